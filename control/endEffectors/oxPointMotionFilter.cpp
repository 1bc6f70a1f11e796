/*
 * Computes a limited corrective velocity for a point from its position error. Both the 3D and the
 * planar entry pass the stored gain and threshold to OxGeneralMotionFilter::pointLaw(), so there
 * is one law to maintain. The object keeps only these two settings and no state between steps, so
 * calls may come in any order.
 */
#include "control/endEffectors/oxPointMotionFilter.h"

#include <cmath>
#include <typeinfo>

#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/endEffectors/oxGeneralMotionFilterCases.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxVector.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxPointMotionFilter::OxPointMotionFilter(OxPointMotionFilter const& other)
    : OxXmlCompoundType(other), m_threshold(other.m_threshold), m_linearGain(other.m_linearGain) {}

OxPointMotionFilter& OxPointMotionFilter::operator=(OxPointMotionFilter const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_threshold.value() = other.m_threshold.value();
    m_linearGain.value() = other.m_linearGain.value();
  }
  return *this;
}

bool OxPointMotionFilter::operator==(OxPointMotionFilter const& other) const {
  // The doubles are compared exactly, with no tolerance, so thresholds 1.5 and 1.5000001 make two
  // filters unequal.
  return OxXmlCompoundType::operator==(other) && m_threshold.value() == other.m_threshold.value() &&
         m_linearGain.value() == other.m_linearGain.value();
}

OxPointMotionFilter OxPointMotionFilter::nullObject() {
  OxPointMotionFilter result;
  result.setThreshold(1.0e300);
  result.setLinearGain(1.0);
  return result;
}

OxPointMotionFilter OxPointMotionFilter::testObject() {
  OxPointMotionFilter result;
  result.setThreshold(1.5);
  result.setLinearGain(64.0);
  return result;
}

OxXmlObject* OxPointMotionFilter::clone() const { return new OxPointMotionFilter(*this); }

OxXmlObject* OxPointMotionFilter::newObject() const { return new OxPointMotionFilter(); }

bool OxPointMotionFilter::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPointMotionFilter const*>(other);
}

bool OxPointMotionFilter::selfTest() const {
  bool const result =
      OxXml::roundTripSelfTest(testObject(), "OxPointMotionFilter.xml", OxControl::OxPointMotionFilterToken);
  OxPointMotionFilter a = testObject();
  a.setLinearGain(0.2);
  a.setThreshold(1.0);
  // The lambda gives the shared cases a plain callable; it holds `a` by reference, so it runs with
  // the gain 0.2 and threshold 1.0 set above, not the sample values.
  auto vector = [&a](OxVector const& c, OxVector const& d, OxVector const& f, double dt, OxVector& out) {
    return a.calculate3DVelocity(c, d, f, dt, out);
  };
  return OxGeneralMotionFilterCases::pointCases(vector, 0.01) && result;
}

bool OxPointMotionFilter::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxPointMotionFilter::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxPointMotionFilter::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxPointMotionFilter::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxPointMotionFilter));
  registerComponent(OxControl::OxThresholdToken, &m_threshold);
  registerComponent(OxControl::OxLinearGainToken, &m_linearGain);
}

bool OxPointMotionFilter::calculate3DVelocity(OxVector const& actual, OxVector const& desired,
                                              OxVector const& feedForward, double timeStep,
                                              OxVector& result) const {
  // With gain 200, threshold 1 and a step of 0.01, k is 200 / 2 = 100. An error of 0.005 gives
  // 0.5, while 0.05 gives 5 and is cut to 1; a feed-forward of 0.1 along the error then makes 0.6
  // and 1.1. Settings are read through the virtual getters, so an override takes effect.
  OxGeneralMotionFilter::pointLaw(linearGain(), threshold(), actual, desired, feedForward, timeStep, result);
  return true;
}

bool OxPointMotionFilter::calculate2DVelocity(OxPlanarVector const& actual, OxPlanarVector const& desired,
                                              OxPlanarVector const& feedForward, double timeStep,
                                              OxPlanarVector& result) const {
  OxVector out;
  // Zero z values keep the length limit purely planar: with k = 1 and threshold 2.5, an error of
  // (3, 4) has length 5 and becomes (1.5, 2).
  OxGeneralMotionFilter::pointLaw(linearGain(), threshold(), OxVector(actual.x(), actual.y(), 0.0),
                                  OxVector(desired.x(), desired.y(), 0.0),
                                  OxVector(feedForward.x(), feedForward.y(), 0.0), timeStep, out);
  // The result is written only after the law has run on copies, so `result` may be the same object
  // as one of the inputs.
  result.setX(out.x);
  result.setY(out.y);
  return true;
}
