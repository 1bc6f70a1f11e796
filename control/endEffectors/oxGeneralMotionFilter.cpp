/*
 * Computes a limited corrective velocity from the difference between a current and a desired
 * placement, or between two points. The static laws hold the arithmetic, and the calculate methods
 * feed them this object's parameters. Both laws go through the same order: error times effective
 * gain, then the limit, then the feed-forward, which is therefore never clipped. The remaining
 * code copies, compares, registers and self-tests the five parameters.
 */
#include "control/endEffectors/oxGeneralMotionFilter.h"

#include <cmath>
#include <typeinfo>

#include "control/endEffectors/oxGeneralMotionFilterCases.h"
#include "control/oxControlTokens.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// This is the cosine of half the error angle: acos(0.99) is about 0.1415, so the switch lies near
// 0.283 rad of rotation. There 2 sin(0.1415) = 0.2821 stands in for 0.2831, about 0.3 % short.
double const OxGeneralMotionFilter::m_theCosThreshold = 0.99;

OxGeneralMotionFilter::OxGeneralMotionFilter(OxGeneralMotionFilter const& other)
    : OxXmlCompoundType(other),
      m_offset(other.m_offset),
      m_angularWeight(other.m_angularWeight),
      m_threshold(other.m_threshold),
      m_linearGain(other.m_linearGain),
      m_angularGain(other.m_angularGain) {}

OxGeneralMotionFilter& OxGeneralMotionFilter::operator=(OxGeneralMotionFilter const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    // Assignment goes through value(), so it replaces the stored values inside this object's own
    // members. A new parameter must be added here, in the copy constructor, in operator== and in
    // registerComponents().
    m_offset.value() = other.m_offset.value();
    m_angularWeight.value() = other.m_angularWeight.value();
    m_threshold.value() = other.m_threshold.value();
    m_linearGain.value() = other.m_linearGain.value();
    m_angularGain.value() = other.m_angularGain.value();
  }
  return *this;
}

bool OxGeneralMotionFilter::operator==(OxGeneralMotionFilter const& other) const {
  return OxXmlCompoundType::operator==(other) && m_offset.value() == other.m_offset.value() &&
         m_angularWeight.value() == other.m_angularWeight.value() &&
         m_threshold.value() == other.m_threshold.value() &&
         m_linearGain.value() == other.m_linearGain.value() &&
         m_angularGain.value() == other.m_angularGain.value();
}

OxGeneralMotionFilter OxGeneralMotionFilter::nullObject() {
  OxGeneralMotionFilter result;
  result.setAngularWeight(1.0);
  // Squared in the laws, 1e300 overflows to infinity; no magnitude compares greater, so the limit
  // never acts.
  result.setThreshold(1e300);
  result.setLinearGain(1.0);
  result.setAngularGain(1.0);
  return result;
}

OxGeneralMotionFilter OxGeneralMotionFilter::testObject() {
  OxGeneralMotionFilter result;
  result.setOffset(OxVector::xVector(0.0));
  result.setAngularWeight(0.4);
  result.setThreshold(1.5);
  result.setLinearGain(64.0);
  result.setAngularGain(64.0);
  return result;
}

OxXmlObject* OxGeneralMotionFilter::clone() const { return new OxGeneralMotionFilter(*this); }

OxXmlObject* OxGeneralMotionFilter::newObject() const { return new OxGeneralMotionFilter(); }

bool OxGeneralMotionFilter::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGeneralMotionFilter const*>(other);
}

bool OxGeneralMotionFilter::selfTest() const {
  bool result = OxXml::roundTripSelfTest(testObject(), "OxGeneralMotionFilter.xml",
                                         OxControl::OxGeneralMotionFilterToken);
  OxGeneralMotionFilter a = testObject();
  auto vector = [&a](OxVector const& c, OxVector const& d, OxVector const& f, double dt, OxVector& out) {
    return a.calculateVelocity(c, d, f, dt, out);
  };
  auto motion = [&a](OxCoordinateSystemTransformation const& c, OxCoordinateSystemTransformation const& d,
                     OxGeneralMotion const& f, double dt,
                     OxGeneralMotion& out) { return a.calculateGeneralMotion(c, d, f, dt, out); };
  // The cases overwrite the parameters of the local copy, and they run before the round-trip
  // result is combined.
  return OxGeneralMotionFilterCases::run(a, vector, motion) && result;
}

bool OxGeneralMotionFilter::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxGeneralMotionFilter::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxGeneralMotionFilter::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxGeneralMotionFilter::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxGeneralMotionFilter));
  registerComponent(OxControl::OxOffsetToken, &m_offset);
  registerComponent(OxControl::OxAngularWeightToken, &m_angularWeight);
  registerComponent(OxControl::OxThresholdToken, &m_threshold);
  registerComponent(OxControl::OxLinearGainToken, &m_linearGain);
  registerComponent(OxControl::OxAngularGainToken, &m_angularGain);
}

double OxGeneralMotionFilter::effectiveGain(double gain, double timeStep) {
  // With gain 200, a step of 0.001 gives product 0.2 and keeps 200; a step of 0.01 gives product 2
  // and returns 100, which is 1/0.01. A zero or negative product also leaves the gain unchanged.
  double const product = gain * timeStep;
  // A product that is not a number divides by 1, like a small one.
  return gain / (product > 1.0 ? product : 1.0);
}

OxVector OxGeneralMotionFilter::rotationError(double q0, OxVector const& u) {
  // The sign of q0 turns u towards the shorter rotation. At exactly 0, a half turn, s is 0 and the
  // result is the zero vector.
  double const s = q0 > 0.0 ? 2.0 : (q0 < 0.0 ? -2.0 : 0.0);
  if (q0 > m_theCosThreshold || q0 < -m_theCosThreshold) return u * s;
  // The shorter rotation: q and -q give the same error on both sides of the
  // switch.
  double const theta = std::acos(std::fabs(q0));
  // Here |q0| is at most 0.99, so sin(theta) is at least about 0.14 and the division is well
  // defined. A turn of 1 rad about z has q0 = cos 0.5 and u.z = sin 0.5; theta is 0.5 and the
  // result is 1 along z.
  return u * (s * theta / std::sin(theta));
}

void OxGeneralMotionFilter::generalMotionLaw(OxGeneralMotionFilter const& parameters,
                                             OxCoordinateSystemTransformation const& current,
                                             OxCoordinateSystemTransformation const& desired,
                                             OxGeneralMotion const& feedForward, double timeStep,
                                             OxGeneralMotion& result) {
  // This is the desired placement seen from the current frame, so both errors below are in
  // current-frame axes.
  OxCoordinateSystemTransformation const R = current.inverse() * desired;
  OxOrientation const& q = R.orientation();
  OxVector w = rotationError(q.q0(), OxVector(q.q1(), q.q2(), q.q3())) *
               effectiveGain(parameters.angularGain(), timeStep);
  OxVector const& p = parameters.offset();
  // The linear error is the displacement of the offset point, not of the origin: a pure rotation
  // about an axis through p gives zero here.
  OxVector v = (R * p - p) * effectiveGain(parameters.linearGain(), timeStep);
  double const weight = parameters.angularWeight();
  double const limit = parameters.threshold() * parameters.threshold();
  // The weight scales angular speed so that it can be summed with linear speed. One common factor
  // then shrinks both and keeps their ratio. With v = 0, w = 0.3 and weight 4, n2 is 1.44; against
  // a limit of 1 the scale is 1/1.2 and w becomes 0.25.
  double const n2 = v.magSquared() + weight * weight * w.magSquared();
  if (n2 > limit) {
    double const scale = std::sqrt(limit / n2);
    v *= scale;
    w *= scale;
  }
  // Converts the velocity of the offset point into that of the frame's origin. It must follow the
  // clipping, because the limit applies to the point's velocity and w has to be the scaled one.
  v -= w.cross(p);
  OxOrientation const& Rc = current.orientation();
  // The correction is rotated out of the current frame before the feed-forward is added, so the
  // feed-forward must already be in the frame of the placements.
  OxVector const linear = Rc * v + feedForward.linear();
  OxVector const angular = Rc * w + feedForward.angular();
  result.linear() = linear;
  result.angular() = angular;
}

void OxGeneralMotionFilter::pointLaw(double gain, double threshold, OxVector const& current,
                                     OxVector const& desired, OxVector const& feedForward, double timeStep,
                                     OxVector& result) {
  OxVector r = (desired - current) * effectiveGain(gain, timeStep);
  double const m2 = r.magSquared();
  double const limit = threshold * threshold;
  // The test implies m2 > 0, so the division cannot be by zero. From x = 1 to x = 10 with gain
  // 0.2, step 1 and threshold 1, r is 1.8, m2 is 3.24 and r is cut to 1.
  if (m2 > limit) r *= std::sqrt(limit / m2);
  result = r + feedForward;
}

bool OxGeneralMotionFilter::calculateGeneralMotion(OxCoordinateSystemTransformation const& current,
                                                   OxCoordinateSystemTransformation const& desired,
                                                   OxGeneralMotion const& feedForward, double timeStep,
                                                   OxGeneralMotion& result) const {
  generalMotionLaw(*this, current, desired, feedForward, timeStep, result);
  return true;
}

bool OxGeneralMotionFilter::calculateVelocity(OxVector const& current, OxVector const& desired,
                                              OxVector const& feedForward, double timeStep,
                                              OxVector& result) const {
  // Offset, angular weight and angular gain play no part for a bare point.
  pointLaw(linearGain(), threshold(), current, desired, feedForward, timeStep, result);
  return true;
}
