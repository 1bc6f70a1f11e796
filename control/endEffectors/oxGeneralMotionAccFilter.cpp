/*
 * Runs the base filter's motion and point laws under acceleration names and adds no state of its
 * own. Each calculate method hands its inputs and the inherited parameters to a static law in the
 * base class, which writes the result. Equality compares exact dynamic types before the cast, so a
 * plain base filter with identical values still counts as different.
 */
#include "control/endEffectors/oxGeneralMotionAccFilter.h"

#include <typeinfo>

#include "control/endEffectors/oxGeneralMotionFilterCases.h"
#include "control/oxControlTokens.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxSelfTestRoundTrip.h"

OxGeneralMotionAccFilter OxGeneralMotionAccFilter::nullObject() {
  OxGeneralMotionAccFilter result;
  // Assigning through the base reference fills just the inherited part, which here holds every
  // parameter.
  static_cast<OxGeneralMotionFilter&>(result) = OxGeneralMotionFilter::nullObject();
  return result;
}

OxGeneralMotionAccFilter OxGeneralMotionAccFilter::testObject() {
  OxGeneralMotionAccFilter result;
  static_cast<OxGeneralMotionFilter&>(result) = OxGeneralMotionFilter::testObject();
  // The base sample has weight 0.4; 0.5 sets this sample apart from it.
  result.setAngularWeight(0.5);
  return result;
}

OxXmlObject* OxGeneralMotionAccFilter::clone() const { return new OxGeneralMotionAccFilter(*this); }

OxXmlObject* OxGeneralMotionAccFilter::newObject() const { return new OxGeneralMotionAccFilter(); }

bool OxGeneralMotionAccFilter::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGeneralMotionAccFilter const*>(other);
}

bool OxGeneralMotionAccFilter::selfTest() const {
  bool result = OxXml::roundTripSelfTest(testObject(), "OxGeneralMotionAccFilter.xml",
                                         OxControl::OxGeneralMotionAccelerationFilterToken);
  // The shared cases change gains, weight, threshold and offset, so they work on a local copy. The
  // lambdas capture it by reference because they must see those changes.
  OxGeneralMotionAccFilter a = testObject();
  auto vector = [&a](OxVector const& c, OxVector const& d, OxVector const& f, double dt, OxVector& out) {
    return a.calculateAcceleration(c, d, f, dt, out);
  };
  auto motion = [&a](OxCoordinateSystemTransformation const& c, OxCoordinateSystemTransformation const& d,
                     OxGeneralMotion const& f, double dt,
                     OxGeneralMotion& out) { return a.calculateGeneralAccMotion(c, d, f, dt, out); };
  // The cases stand left of && so that they run even after a failed round trip.
  return OxGeneralMotionFilterCases::run(a, vector, motion) && result;
}

bool OxGeneralMotionAccFilter::calculateGeneralAccMotion(OxCoordinateSystemTransformation const& current,
                                                         OxCoordinateSystemTransformation const& desired,
                                                         OxGeneralMotion const& feedForward, double timeStep,
                                                         OxGeneralMotion& result) const {
  generalMotionLaw(*this, current, desired, feedForward, timeStep, result);
  return true;
}

bool OxGeneralMotionAccFilter::calculateAcceleration(OxVector const& current, OxVector const& desired,
                                                     OxVector const& feedForward, double timeStep,
                                                     OxVector& result) const {
  pointLaw(linearGain(), threshold(), current, desired, feedForward, timeStep, result);
  return true;
}
