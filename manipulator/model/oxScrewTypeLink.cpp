/*
 * Composes a fixed precursor transform with a helical motion along and about z, and derives
 * velocity and acceleration from the same pitch. calculateTransform keeps its last result under
 * the joint value it was asked for. Whatever changes the precursor or the pitch must therefore
 * clear m_cacheValid, as the setters, scaling, frame changes and read do. The calculate methods
 * return references to members that the next call overwrites, so a caller that needs two results
 * must copy the first.
 */
#include "manipulator/model/oxScrewTypeLink.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxOrientation.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// The flag has to start false: the stored joint value 0.0 would otherwise match a first request
// for q = 0 and return a transform that was never computed.
OxScrewTypeLink::OxScrewTypeLink() : m_pitch(1.0), m_lastJointValue(0.0), m_cacheValid(false) {}

OxScrewTypeLink::OxScrewTypeLink(OxScrewTypeLink const& other)
    : OxLinkKinematics(other),
      m_precursor(other.m_precursor),
      m_pitch(other.m_pitch),
      m_lastJointValue(other.m_lastJointValue),
      m_cacheValid(other.m_cacheValid) {}

OxScrewTypeLink& OxScrewTypeLink::operator=(OxScrewTypeLink const& other) {
  if (this != &other) {
    OxLinkKinematics::operator=(other);
    m_precursor = other.m_precursor;
    m_pitch = other.m_pitch;
    m_lastJointValue = other.m_lastJointValue;
    m_cacheValid = other.m_cacheValid;
  }
  return *this;
}

OxScrewTypeLink::~OxScrewTypeLink() = default;

bool OxScrewTypeLink::operator==(OxScrewTypeLink const& other) const {
  return OxLinkKinematics::operator==(other) && m_precursor == other.m_precursor && m_pitch == other.m_pitch;
}

OxXmlObject* OxScrewTypeLink::clone() const { return new OxScrewTypeLink(*this); }

OxXmlObject* OxScrewTypeLink::newObject() const { return new OxScrewTypeLink(); }

OxXmlObject* OxScrewTypeLink::creator() { return new OxScrewTypeLink(); }

bool OxScrewTypeLink::equality(OxXmlObject const* other) const {
  // The null test comes first because typeid on a dereferenced null pointer throws. Requiring the
  // exact same type makes the cast valid and keeps a derived link from equalling a plain one.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxScrewTypeLink const*>(other);
}

bool OxScrewTypeLink::selfTest() const {
  OxScrewTypeLink a;
  // The values differ from the constructor's defaults (pitch 1.0), so a field lost in the round
  // trip shows up. The test works on this local link, not on the object it is called on.
  a.setPitch(10.0);
  a.setPrecursor(OxCoordinateSystemTransformation::testObject());
  a.setPrimaryFrame(OxCoordinateSystemTransformation(OxVector(2, 3, 4), OxOrientation(1, 2, 3, 4)));
  return OxXml::roundTripSelfTest(a, "OxScrewTypeLink.xml", classToken(), OxXml::OxRoundTripChecks::FileOnly);
}

bool OxScrewTypeLink::xmlInit() { return OxLinkKinematics::xmlInit(); }

void OxScrewTypeLink::registerComponents() {
  OxLinkKinematics::registerComponents();
  // The reader fills the members through these pointers without passing the setters, which is why
  // read() has to clear the cache itself.
  registerComponent(OxManip::OxPrecursorToken, &m_precursor);
  registerComponent(OxManip::OxPitchToken, &m_pitch);
}

bool OxScrewTypeLink::read(OxXmlReader& reader) {
  bool const result = OxLinkKinematics::read(reader);
  // Runs after the base read because it works from the frame just read, and runs whatever that
  // read returned.
  primaryFrameRead();
  m_cacheValid = false;
  return result;
}

bool OxScrewTypeLink::write(OxXmlWriter& writer) const { return OxLinkKinematics::write(writer); }

OxToken OxScrewTypeLink::token() const { return classToken(); }

OxToken const& OxScrewTypeLink::classToken() { return OxManip::OxScrewTypeLinkToken; }

OxScrewTypeLink OxScrewTypeLink::nullObject() { return OxScrewTypeLink(); }

OxScrewTypeLink OxScrewTypeLink::testObject() { return OxScrewTypeLink(); }

OxCoordinateSystemTransformation const& OxScrewTypeLink::calculateTransform(double q) const {
  // The comparison is exact, so even a tiny change of q recomputes. A NaN joint value equals
  // nothing and is computed anew on each call.
  if (m_cacheValid && q == m_lastJointValue) return m_transformCache;
  m_lastJointValue = q;
  // transformBy multiplies onto what it is given, so the previous result must be reset first.
  m_transformCache.setToIdentity();
  transformBy(m_transformCache, q);
  m_cacheValid = true;
  return m_transformCache;
}

void OxScrewTypeLink::transformBy(OxCoordinateSystemTransformation& xf, double q) const {
  // Appends to the caller's transform, which lets a chain be accumulated link by link. With pitch
  // 0.5 and q = 0.5 the frame moves 0.5 along z and turns 2 pi * 0.5 * 0.5 = pi/2.
  xf *= precursor();
  xf.outboardTransformBy(OxVector(0.0, 0.0, q), OxOrientation::zRotation(TwoPi * m_pitch.value() * q));
}

OxGeneralMotion const& OxScrewTypeLink::calculateVelocity(double, double qd) const {
  m_velocity.linear() = OxVector(0.0, 0.0, qd);
  // With pitch 0.5 and qd = 2 the angular rate is 2 pi * 0.5 * 2 = 2 pi, about 6.28 radians per
  // unit of time.
  m_velocity.angular() = OxVector(0.0, 0.0, TwoPi * m_pitch.value() * qd);
  return m_velocity;
}

OxGeneralMotion const& OxScrewTypeLink::calculateAcceleration(double, double, double qdd) const {
  m_acceleration.linear() = OxVector(0.0, 0.0, qdd);
  m_acceleration.angular() = OxVector(0.0, 0.0, TwoPi * m_pitch.value() * qdd);
  return m_acceleration;
}

void OxScrewTypeLink::scaleBy(double factor) {
  m_precursor.setTranslation(m_precursor.translation() * factor);
  // Pitch is turns per length, so it shrinks as lengths grow. Pitch 10 scaled by 2 becomes 5: the
  // old joint at q = 0.1 and the new one at q = 0.2 both make one turn.
  m_pitch.setValue(m_pitch.value() / OxMath::nonZeroPos(factor));
  m_cacheValid = false;
}

void OxScrewTypeLink::transformBy(OxCoordinateSystemTransformation const& xf) {
  // Multiplied from the left, so the whole joint, its screw axis included, is moved by xf.
  m_precursor = xf * m_precursor;
  m_cacheValid = false;
}

double OxScrewTypeLink::jointParameterScalability() const { return 1.0; }

void OxScrewTypeLink::changeInboardFrameBy(OxCoordinateSystemTransformation const& xf) {
  // Multiplied from the right, so xf lands between the precursor and the screw motion and shifts
  // the axis within the precursor's own frame.
  m_precursor *= xf;
  m_cacheValid = false;
}

OxCoordinateSystemTransformation const& OxScrewTypeLink::precursor() const { return m_precursor; }

void OxScrewTypeLink::setPrecursor(OxCoordinateSystemTransformation const& precursor) {
  m_precursor = precursor;
  m_cacheValid = false;
}

double OxScrewTypeLink::pitch() const { return m_pitch.value(); }

void OxScrewTypeLink::setPitch(double pitch) {
  m_pitch.setValue(pitch);
  m_cacheValid = false;
}

bool OxScrewTypeLink::approxEq(OxScrewTypeLink const& other, double tolerance) const {
  return OxLinkKinematics::approxEq(other, tolerance) && std::fabs(pitch() - other.pitch()) <= tolerance;
}

double OxScrewTypeLink::upperBoundDhFrameDistance(OxJointActuator const& actuator) const {
  // The origin moves on a straight line, so its distance is largest at a limit.
  double const lower = calculateTransform(actuator.lowerLimit()).translation().mag();
  // Both calls return the same cached object, so each length is taken as a number before the next
  // call overwrites it. The cache is left at the upper limit.
  double const upper = calculateTransform(actuator.upperLimit()).translation().mag();
  return std::max(lower, upper);
}
