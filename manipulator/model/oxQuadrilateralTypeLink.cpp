/*
 * Solves a planar four-bar closure for a link with one joint value and derives the link's
 * transform, rates and corner frames from it. A call to calculateTransform runs transformBy on the
 * cached matrix, which also stores the angle, slider length and closure constant for that joint
 * value. Velocity starts by calling the transform, and acceleration by calling the velocity, so
 * each finds the stored values matching its own arguments. Frame B has a second cache with its own
 * joint value, and frame C is built on frame B. Setters and other edits to the geometry must drop
 * both caches through invalidateAllTransforms. The const calculations write these shared mutable
 * members, so concurrent calls on one object interfere with each other.
 */
#include "manipulator/model/oxQuadrilateralTypeLink.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxSelfTestChecks.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

inline bool within(double a, double b, double tolerance) {
  return std::max(a, b) <= std::min(a, b) + tolerance;
}

/// The rotation by the angle with this cosine and sine about z.
inline OxOrientation zTurn(double c, double s) {
  // The columns are the turned x and y axes and the unchanged z axis. Nothing is normalised here,
  // so the pair must satisfy c * c + s * s = 1 for the result to be a rotation.
  OxOrientation r;
  r.setFromDcmColumns(OxVector(c, s, 0.0), OxVector(-s, c, 0.0), OxVector(0.0, 0.0, 1.0));
  return r;
}

}  // namespace

// All lengths start at 0, so d2 is 0 and a transform taken before the lengths are set goes through
// the degenerate branch: it prints the message and adds no shift or turn to the precursor. Both
// caches start invalid, so the first request always computes.
OxQuadrilateralTypeLink::OxQuadrilateralTypeLink()
    : m_jointType(FixedSliderJoint),
      m_nominalLength(0.0),
      m_d1(0.0),
      m_d2(0.0),
      m_opposite(0.0),
      m_zA(0.0),
      m_zB(0.0),
      m_zC(0.0),
      m_lastJointValue(0.0),
      m_cacheValid(false),
      m_frameBJointValue(0.0),
      m_frameBValid(false),
      m_sliderLength(0.0),
      m_sideA(0.0),
      m_sinTheta(0.0),
      // Until a closure succeeds the kept angle is 0, a proper rotation.
      m_cosTheta(1.0),
      m_closure(0.0),
      m_thetaDot(0.0),
      m_thetaDDot(0.0),
      m_jacobian(0.0),
      m_deadPoint(false) {}

// m_cacheValid vouches for m_transformCache, which is inherited, so copying the flag relies on the
// base copy bringing that matrix along. The members are listed by hand: a new one has to be added
// here and in operator=.
OxQuadrilateralTypeLink::OxQuadrilateralTypeLink(OxQuadrilateralTypeLink const& other)
    : OxLinkKinematics(other),
      m_jointType(other.m_jointType),
      m_precursor(other.m_precursor),
      m_nominalLength(other.m_nominalLength),
      m_d1(other.m_d1),
      m_d2(other.m_d2),
      m_opposite(other.m_opposite),
      m_zA(other.m_zA),
      m_zB(other.m_zB),
      m_zC(other.m_zC),
      m_lastJointValue(other.m_lastJointValue),
      m_cacheValid(other.m_cacheValid),
      m_frameB(other.m_frameB),
      m_frameC(other.m_frameC),
      m_frameBJointValue(other.m_frameBJointValue),
      m_frameBValid(other.m_frameBValid),
      m_sliderLength(other.m_sliderLength),
      m_sideA(other.m_sideA),
      m_sinTheta(other.m_sinTheta),
      m_cosTheta(other.m_cosTheta),
      m_closure(other.m_closure),
      m_thetaDot(other.m_thetaDot),
      m_thetaDDot(other.m_thetaDDot),
      m_jacobian(other.m_jacobian),
      m_deadPoint(other.m_deadPoint) {}

// Copies the same members as the copy constructor, including the closure values, so that the
// assigned object has the same fallback configuration at a dead point as its source.
OxQuadrilateralTypeLink& OxQuadrilateralTypeLink::operator=(OxQuadrilateralTypeLink const& other) {
  if (this != &other) {
    OxLinkKinematics::operator=(other);
    m_jointType = other.m_jointType;
    m_precursor = other.m_precursor;
    m_nominalLength = other.m_nominalLength;
    m_d1 = other.m_d1;
    m_d2 = other.m_d2;
    m_opposite = other.m_opposite;
    m_zA = other.m_zA;
    m_zB = other.m_zB;
    m_zC = other.m_zC;
    m_lastJointValue = other.m_lastJointValue;
    m_cacheValid = other.m_cacheValid;
    m_frameB = other.m_frameB;
    m_frameC = other.m_frameC;
    m_frameBJointValue = other.m_frameBJointValue;
    m_frameBValid = other.m_frameBValid;
    m_sliderLength = other.m_sliderLength;
    m_sideA = other.m_sideA;
    m_sinTheta = other.m_sinTheta;
    m_cosTheta = other.m_cosTheta;
    m_closure = other.m_closure;
    m_thetaDot = other.m_thetaDot;
    m_thetaDDot = other.m_thetaDDot;
    m_jacobian = other.m_jacobian;
    m_deadPoint = other.m_deadPoint;
  }
  return *this;
}

OxQuadrilateralTypeLink::~OxQuadrilateralTypeLink() = default;

bool OxQuadrilateralTypeLink::operator==(OxQuadrilateralTypeLink const& other) const {
  return OxLinkKinematics::operator==(other) && m_jointType.value() == other.m_jointType.value() &&
         m_precursor == other.m_precursor && m_nominalLength == other.m_nominalLength && m_d1 == other.m_d1 &&
         m_d2 == other.m_d2 && m_opposite == other.m_opposite && m_zA == other.m_zA && m_zB == other.m_zB &&
         m_zC == other.m_zC;
}

// The object comes from new and nothing here keeps a pointer to it, so its deletion is left to
// whoever receives it. The same holds for newObject and creator, which return a default object
// instead of a copy.
OxXmlObject* OxQuadrilateralTypeLink::clone() const { return new OxQuadrilateralTypeLink(*this); }

OxXmlObject* OxQuadrilateralTypeLink::newObject() const { return new OxQuadrilateralTypeLink(); }

OxXmlObject* OxQuadrilateralTypeLink::creator() { return new OxQuadrilateralTypeLink(); }

bool OxQuadrilateralTypeLink::equality(OxXmlObject const* other) const {
  // The null test must come before typeid, and the exact type match is what makes the static_cast
  // valid. An object of a further derived class therefore compares unequal even when the members
  // agree.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxQuadrilateralTypeLink const*>(other);
}

bool OxQuadrilateralTypeLink::selfTest() const {
  using OxSelfTestChecks::matrixEntriesWithin;
  using OxSelfTestChecks::motionEntriesWithin;
  OxQuadrilateralTypeLink a = testObject();
  bool ok = OxXml::roundTripSelfTest(a, "OxQuadrilateralTypeLink.xml", OxManip::OxQuadrilateralTypeLinkToken);
  // Setting the type and lengths again makes the numeric checks below independent of what the
  // round trip left in the object.
  a.setJointType(FixedSliderJoint);
  a.setNominalLength(1.0);
  a.setD1Length(0.5);
  a.setD2Length(0.5);
  a.setOppositeLength(1.0);

  // Joint value 0: the link frame turned +90 degrees about z at x 1, frames
  // A and B unturned at (1, 0) and (1, 0.5).
  ok = matrixEntriesWithin(a.calculateTransform(0),
                           {{0, 3, 1},
                            {1, 3, 0},
                            {2, 3, 0},
                            {0, 0, 0},
                            {0, 1, -1},
                            {0, 2, 0},
                            {1, 0, 1},
                            {1, 1, 0},
                            {1, 2, 0},
                            {2, 0, 0},
                            {2, 1, 0},
                            {2, 2, 1}},
                           1e-12) &&
       ok;
  // Each check stands to the left of && ok, so it still runs after an earlier one has failed.
  ok = matrixEntriesWithin(a.frameATransform(0),
                           {{0, 3, 1}, {1, 3, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}}, 1e-12) &&
       ok;
  ok = matrixEntriesWithin(a.frameBTransform(0),
                           {{0, 3, 1}, {1, 3, 0.5}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}}, 1e-12) &&
       ok;
  // The fixed slider moves along the inboard +x axis at the rate and turns
  // about +z at twice it. Link motions are given in the DH frame (as the
  // dynamics carry them into the parent's), which is turned by 90 degrees
  // here: the slider's motion is taken into it from the inboard frame.
  OxOrientation const toDh = a.calculateTransform(0).orientation().inverse();
  // With theta at 90 degrees, inboard +x is -y in the DH frame, so this is (0, -0.5, 0), the same
  // as (qd cos theta, -qd sin theta).
  OxVector const v = toDh * OxVector(0.5, 0, 0);
  OxVector const dv = toDh * OxVector(0.8, 0, 0);
  ok = motionEntriesWithin(a.calculateVelocity(0, 0.5),
                           {{0, v.x}, {1, v.y}, {2, v.z}, {3, 0}, {4, 0}, {5, 1}}, 1e-12) &&
       ok;
  // The numerator is 1 * 0.8 + 0.25 - 0.5 + 0.25 = 0.8, and dividing by the Jacobian 0.5 gives
  // 1.6.
  ok = motionEntriesWithin(a.calculateAcceleration(0, 0.5, 0.8),
                           {{0, dv.x}, {1, dv.y}, {2, dv.z}, {3, 0}, {4, 0}, {5, 1.6}}, 1e-12) &&
       ok;

  // The pivoted slider: the same frames at 0, no x motion, turning about -z.
  a.setJointType(PivotedSliderJoint);
  // At joint value 0 the slider and the opposite side are both 1, so exchanging their roles leaves
  // the closure unchanged.
  ok = matrixEntriesWithin(a.calculateTransform(0), {{0, 3, 1}, {0, 0, 0}, {0, 1, -1}, {1, 0, 1}, {1, 1, 0}},
                           1e-12) &&
       ok;
  ok = matrixEntriesWithin(a.frameBTransform(0),
                           {{0, 3, 1}, {1, 3, 0.5}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}}, 1e-12) &&
       ok;
  // J is 0.5 * (0.5 * 0 + 1 * 1) = 0.5 and the rate term is -1 * 0.5, which gives -1.
  ok = motionEntriesWithin(a.calculateVelocity(0, 0.5), {{0, 0}, {5, -1}}, 1e-12) && ok;
  ok = motionEntriesWithin(a.calculateAcceleration(0, 0.5, 0.8), {{0, 0}, {5, -1.6}}, 1e-12) && ok;

  // Away from 0, against values given to ten decimals.
  a.setJointType(FixedSliderJoint);
  // Here a = 0.5 and b = 1, so c = -0.25, S = 0.5 and D = 0.4375. The plus root then gives sine
  // 0.4114 and cosine 0.9114.
  ok = matrixEntriesWithin(a.calculateTransform(-0.5),
                           {{0, 3, 0.5},
                            {0, 0, 0.9114378278},
                            {0, 1, -0.4114378278},
                            {1, 0, 0.4114378278},
                            {1, 1, 0.9114378278}},
                           1e-9) &&
       ok;
  // B lies at (0.5 + 0.5 * 0.9114, 0.5 * 0.4114). With C at (0, 0.5) and b = 1, the x axis from C
  // to B has y component 0.2057 - 0.5 = -0.2943.
  ok = matrixEntriesWithin(a.frameBTransform(-0.5),
                           {{0, 3, 0.9557189139},
                            {1, 3, 0.2057189139},
                            {0, 0, 0.9557189139},
                            {0, 1, 0.2942810861},
                            {1, 0, -0.2942810861},
                            {1, 1, 0.9557189139}},
                           1e-9) &&
       ok;
  a.setJointType(PivotedSliderJoint);
  // Now a = 1 and b = 0.75, so c = 0.9375, S = 1.25 and D = 0.3711. An angle beyond 90 degrees
  // results, which covers a negative cosine.
  ok = matrixEntriesWithin(a.calculateTransform(-0.25),
                           {{0, 3, 1},
                            {0, 0, -0.5063301414},
                            {0, 1, -0.8623397172},
                            {1, 0, 0.8623397172},
                            {1, 1, -0.5063301414}},
                           1e-9) &&
       ok;
  // b is 0.75 here, so unlike the checks above this one would notice a missing division by b in
  // frame B's orientation.
  return matrixEntriesWithin(a.frameBTransform(-0.25),
                             {{0, 3, 0.7468349293},
                              {1, 3, 0.4311698586},
                              {0, 0, 0.9957799057333334},
                              {0, 1, 0.09177352186666665},
                              {1, 0, -0.09177352186666665},
                              {1, 1, 0.9957799057333334}},
                             1e-9) &&
         ok;
}

bool OxQuadrilateralTypeLink::xmlInit() {
  registerJointTypeEnumerations();
  return OxLinkKinematics::xmlInit();
}

void OxQuadrilateralTypeLink::registerComponents() {
  // The nine members registered below are the ones this class adds to the comparison in
  // operator==. A new defining member belongs in both places, and a new length also in scaleBy and
  // approxEq.
  OxLinkKinematics::registerComponents();
  registerComponent(OxManip::OxJointTypeToken, &m_jointType);
  registerComponent(OxManip::OxPrecursorToken, &m_precursor);
  registerComponent(OxManip::OxNominalSliderLengthToken, &m_nominalLength);
  registerComponent(OxManip::OxD1LengthToken, &m_d1);
  registerComponent(OxManip::OxD2LengthToken, &m_d2);
  registerComponent(OxManip::OxOppositeLengthToken, &m_opposite);
  registerComponent(OxManip::OxZDistanceAToken, &m_zA);
  registerComponent(OxManip::OxZDistanceBToken, &m_zB);
  registerComponent(OxManip::OxZDistanceCToken, &m_zC);
}

bool OxQuadrilateralTypeLink::read(OxXmlReader& reader) {
  bool const result = OxLinkKinematics::read(reader);
  primaryFrameRead();
  // The members were registered by address and can change in a read without passing a setter, so
  // the caches are dropped here, whether or not the read succeeded.
  invalidateAllTransforms();
  return result;
}

bool OxQuadrilateralTypeLink::write(OxXmlWriter& writer) const { return OxLinkKinematics::write(writer); }

OxToken OxQuadrilateralTypeLink::token() const { return classToken(); }

OxToken const& OxQuadrilateralTypeLink::classToken() { return OxManip::OxQuadrilateralTypeLinkToken; }

OxQuadrilateralTypeLink OxQuadrilateralTypeLink::nullObject() { return OxQuadrilateralTypeLink(); }

// These lengths give round numbers at joint value 0: c = 0.5, S = 1.25 and e = 1, hence theta = 90
// degrees.
OxQuadrilateralTypeLink OxQuadrilateralTypeLink::testObject() {
  OxQuadrilateralTypeLink link;
  link.setJointType(FixedSliderJoint);
  link.setNominalLength(1.0);
  link.setD1Length(0.5);
  link.setD2Length(0.5);
  link.setOppositeLength(1.0);
  return link;
}

OxQuadrilateralTypeLink OxQuadrilateralTypeLink::testObject2() {
  OxQuadrilateralTypeLink link = testObject();
  link.setJointType(PivotedSliderJoint);
  return link;
}

// Only the two flags are cleared. The stored angle, side, rate and acceleration survive on purpose
// of the dead point handling, which falls back on them after a geometry change too.
void OxQuadrilateralTypeLink::invalidateAllTransforms() {
  m_cacheValid = false;
  m_frameBValid = false;
}

// The closure constant depends on the joint value, so calculateTransform must have run for the
// configuration meant, and a must not be 0.
double OxQuadrilateralTypeLink::cosThetaFromSinTheta(double s, double a) const {
  return (s * m_d1.value() - m_closure) / a;
}

OxCoordinateSystemTransformation const& OxQuadrilateralTypeLink::calculateTransform(double q) const {
  // The joint value is compared exactly, so a hit needs the identical double. The returned
  // reference is to the one cache matrix, which the next call with another value overwrites.
  if (m_cacheValid && q == m_lastJointValue) return m_transformCache;
  m_lastJointValue = q;
  // transformBy multiplies onto what it is given, so the previous result has to be cleared first.
  m_transformCache.setToIdentity();
  transformBy(m_transformCache, q);
  // The flag is set even if transformBy reported a problem, so asking again for the same joint
  // value returns the kept matrix without a second message.
  m_cacheValid = true;
  return m_transformCache;
}

void OxQuadrilateralTypeLink::transformBy(OxCoordinateSystemTransformation& xf, double q) const {
  double const L = m_nominalLength.value() + q;
  // The precursor goes on first, so everything after it is expressed in the inboard frame. With an
  // unknown joint type it is the only thing applied.
  xf *= precursor();
  double a = 0.0;
  double b = 0.0;
  // Both joint types share one closure and differ only in which side slides. With nominal length
  // 1, opposite length 1 and q = -0.25, a fixed slider has a = 0.75 and b = 1, a pivoted one a = 1
  // and b = 0.75.
  switch (jointType()) {
    case FixedSliderJoint:
      a = L;
      b = m_opposite.value();
      break;
    case PivotedSliderJoint:
      a = m_opposite.value();
      b = L;
      break;
    default:
      Ox::Print::instance().write(4, "OxQuadrilateralTypeLink::transformBy() bad joint type:\n");
      return;
  }
  double const d1 = m_d1.value();
  double const d2 = m_d2.value();
  double const S = a * a + d1 * d1;
  // The closure constant is divided by d2 and both roots by S, so either being 0 has to be caught
  // before the arithmetic below.
  if (d2 == 0.0 || S == 0.0) {
    // No closure: the linkage is degenerate. The last valid configuration
    // stands instead of an infinite or NaN frame.
    Ox::Print::instance().write(
        4,
        "OxQuadrilateralTypeLink::transformBy() dead point: d2Length and a^2 + d1Length^2 must be nonzero\n");
    // The stored side is used instead of the new a, so that position and angle come from the same
    // earlier closure.
    xf.outboardTransformBy(OxVector(m_sideA, 0.0, m_zA.value()), zTurn(m_cosTheta, m_sinTheta));
    return;
  }
  // Setting the distance from B to C equal to b and expanding the squares leaves d1 sin theta - a
  // cos theta = c. For a = b = 1 and d1 = d2 = 0.5, c is 0.5.
  double const c = (a * a + d1 * d1 + d2 * d2 - b * b) / (2.0 * d2);
  double D = S - c * c;
  // The equation has a real angle only while c * c <= S; otherwise the sides cannot meet. Clamping
  // keeps the square root real and makes the two roots coincide.
  if (D < 0.0) {
    Ox::Print::instance().write(4, "OxQuadrilateralTypeLink::transformBy()-Invalid joint position\n");
    D = 0.0;
  }
  double const e = OxMath::sqrt(D);
  // These are the two sines that solve the closure, one for each way the linkage can be assembled.
  // With c = 0.5, S = 1.25 and e = 1 they are 1 and -0.6.
  double const sPlus = (d1 * c + a * e) / S;
  double const sMinus = (d1 * c - a * e) / S;
  double cPlus, cMinus;
  // The short form takes the cosine straight from the closure equation but divides by a. The other
  // form is the same root written over S, which is nonzero here, so it also covers a slider at or
  // behind the origin.
  if (a > 0.0) {
    cPlus = (sPlus * d1 - c) / a;
    cMinus = (sMinus * d1 - c) / a;
  } else {
    cPlus = (e * d1 - a * c) / S;
    cMinus = (-a * c - e * d1) / S;
  }
  double sinTheta, cosTheta;
  // The cosines differ by 2 * d1 * e / S, so a positive d1 selects the plus root unless e is 0,
  // where both are equal. The minus root matters only when d1 is not positive and sMinus is not
  // negative.
  if (sMinus < 0.0 || cPlus > cMinus) {
    sinTheta = sPlus;
    cosTheta = cPlus;
  } else {
    sinTheta = sMinus;
    cosTheta = cMinus;
  }
  // The stored closure values serve the velocity, the acceleration and the
  // corner frames at the cached joint value; a transform composed elsewhere
  // (the link recursions call this directly) must not overwrite them.
  if (&xf == &m_transformCache) {
    m_sliderLength = L;
    m_sideA = a;
    m_closure = c;
    m_sinTheta = sinTheta;
    m_cosTheta = cosTheta;
  }
  xf.outboardTransformBy(OxVector(a, 0.0, m_zA.value()), zTurn(cosTheta, sinTheta));
}

OxGeneralMotion const& OxQuadrilateralTypeLink::calculateVelocity(double q, double qd) const {
  // Brings the stored slider length, sine and cosine to this joint value; they may belong to
  // another one until then.
  calculateTransform(q);
  double const L = m_sliderLength;
  double const d2 = m_d2.value();
  double J = 0.0;
  double rate = 0.0;
  switch (jointType()) {
    case FixedSliderJoint:
      // Differentiating the closure equation with a = L moving and b fixed gives J * thetaDot = (L
      // + d2 cos theta) * qd. At L = 1, theta = 90 degrees and qd = 0.5 this is 0.5 / 0.5 = 1.
      J = d2 * (m_d1.value() * m_cosTheta + L * m_sinTheta);
      rate = (L + d2 * m_cosTheta) * qd;
      // The slider runs along the inboard x axis; the DH frame is turned by
      // theta against it.
      m_velocity.linear() = OxVector(qd * m_cosTheta, -qd * m_sinTheta, 0.0);
      break;
    case PivotedSliderJoint:
      // Here b = L moves and a is fixed, so only the term from b * b remains on the right, which
      // is where the minus sign comes from: a longer slider reduces theta while J is positive.
      J = d2 * (m_d1.value() * m_cosTheta + m_opposite.value() * m_sinTheta);
      rate = -L * qd;
      m_velocity.linear() = OxVector();
      break;
    default:
      Ox::Print::instance().write(4, "OxQuadrilateralTypeLink::calculateVelocity() bad joint type:\n");
      m_velocity.angular() = OxVector(0.0, 0.0, m_thetaDot);
      return m_velocity;
  }
  // Apart from rounding, J is d2 times plus or minus the e of the closure, so it vanishes where
  // the two roots meet. The test is for exact 0, so close to that point the rate can become very
  // large.
  m_deadPoint = J == 0.0;
  if (m_deadPoint) {
    Ox::Print::instance().write(4,
                                "OxQuadrilateralTypeLink::calculateVelocity() dead point: zero Jacobian\n");
  } else {
    // Written only for a nonzero J, so jacobian() and the acceleration never see the zero.
    m_jacobian = J;
    m_thetaDot = rate / J;
  }
  m_velocity.angular() = OxVector(0.0, 0.0, m_thetaDot);
  return m_velocity;
}

OxGeneralMotion const& OxQuadrilateralTypeLink::calculateAcceleration(double q, double qd, double qdd) const {
  // Supplies the angular rate, the Jacobian and the dead point flag used below, and through the
  // transform also the closure values.
  calculateVelocity(q, qd);
  double const L = m_sliderLength;
  double const d2 = m_d2.value();
  double const td = m_thetaDot;
  double numerator = 0.0;
  switch (jointType()) {
    case FixedSliderJoint:
      // This is the time derivative of J * thetaDot = rate with the J-dot term moved to the right.
      // Two equal terms in qd * thetaDot combine into the factor 2, and d1 sin theta - a cos theta
      // is replaced by the stored closure constant.
      numerator =
          (L + d2 * m_cosTheta) * qdd + qd * qd - 2.0 * d2 * m_sinTheta * td * qd + d2 * m_closure * td * td;
      m_acceleration.linear() = OxVector(qdd * m_cosTheta, -qdd * m_sinTheta, 0.0);
      break;
    case PivotedSliderJoint:
      // With a fixed there is no mixed qd * thetaDot term; the rest follows from the same
      // differentiation.
      numerator = -L * qdd - qd * qd + d2 * m_closure * td * td;
      m_acceleration.linear() = OxVector();
      break;
    default:
      Ox::Print::instance().write(4, "OxQuadrilateralTypeLink::calculateAcceleration() bad joint type:\n");
      m_acceleration.angular() = OxVector(0.0, 0.0, 0.0);
      return m_acceleration;
  }
  // At a dead point the velocity kept its last valid rate; the acceleration
  // keeps its last valid value likewise.
  if (!m_deadPoint) m_thetaDDot = numerator / m_jacobian;
  m_acceleration.angular() = OxVector(0.0, 0.0, m_thetaDDot);
  return m_acceleration;
}

OxCoordinateSystemTransformation const& OxQuadrilateralTypeLink::frameATransform(double q) const {
  double x = 0.0;
  switch (jointType()) {
    case FixedSliderJoint:
      x = q + m_nominalLength.value();
      break;
    case PivotedSliderJoint:
      x = m_opposite.value();
      break;
    default:
      Ox::Print::instance().write(4, "OxQuadrilateralTypeLink::frameATransform() bad joint type:\n");
      return m_frameA;
  }
  // Frame A depends on neither theta nor the closure, so it is simply rebuilt on each call and
  // also follows the joint value at a dead point.
  m_frameA = precursor() * OxCoordinateSystemTransformation(OxVector(x, 0.0, m_zA.value()));
  return m_frameA;
}

OxCoordinateSystemTransformation const& OxQuadrilateralTypeLink::frameBTransform(double q) const {
  // The separate joint value is needed because calculateTransform may since have moved to another
  // value without touching frame B.
  if (m_frameBValid && q == m_frameBJointValue) return m_frameB;
  // The position below needs the sine and cosine for this joint value. It also moves the transform
  // cache to q, which changes what sinTheta() and cosTheta() return.
  calculateTransform(q);
  double a = 0.0;
  double b = 0.0;
  double const L = m_nominalLength.value() + q;
  switch (jointType()) {
    case FixedSliderJoint:
      a = L;
      b = m_opposite.value();
      break;
    case PivotedSliderJoint:
      a = m_opposite.value();
      b = L;
      break;
    default:
      Ox::Print::instance().write(4, "OxQuadrilateralTypeLink::frameBTransform() bad joint type:\n");
      return m_frameB;
  }
  double const d2 = m_d2.value();
  OxVector const position(a + d2 * m_cosTheta, d2 * m_sinTheta, m_zB.value());
  double u0, u1;
  // The x axis of frame B points from C to B, so its components are B minus C divided by their
  // distance b. With b = 0 the points coincide and give no direction; the axis is then taken 90
  // degrees behind theta.
  if (b > 0.0) {
    u0 = (a + d2 * m_cosTheta) / b;
    u1 = (d2 * m_sinTheta - m_d1.value()) / b;
  } else {
    u0 = m_sinTheta;
    u1 = -m_cosTheta;
  }
  m_frameB = precursor() * OxCoordinateSystemTransformation(position, zTurn(u0, u1));
  m_frameBJointValue = q;
  m_frameBValid = true;
  return m_frameB;
}

OxCoordinateSystemTransformation const& OxQuadrilateralTypeLink::frameCTransform(double q) const {
  double const L = m_nominalLength.value() + q;
  // Redone on every call, with frame B coming from its own cache when possible. The shift stands
  // on the right of the product, so it runs along frame B's own x axis.
  m_frameC = frameBTransform(q) * OxCoordinateSystemTransformation(OxVector(-L, 0.0, 0.0));
  return m_frameC;
}

void OxQuadrilateralTypeLink::scaleBy(double factor) {
  // Only the precursor's translation is scaled, since a rotation has no length. The joint value is
  // a length too: theta stays the same only if callers scale q by the same factor, because q is
  // added to the nominal length.
  m_precursor.setTranslation(m_precursor.translation() * factor);
  for (OxXmlBasicType<double>* length : {&m_nominalLength, &m_d1, &m_d2, &m_opposite, &m_zA, &m_zB, &m_zC})
    length->setValue(length->value() * factor);
  invalidateAllTransforms();
}

void OxQuadrilateralTypeLink::transformBy(OxCoordinateSystemTransformation const& xf) {
  // Multiplying on the left applies xf in the frame the precursor starts from, whereas
  // changeInboardFrameBy multiplies on the right and applies it in the inboard frame.
  m_precursor = xf * m_precursor;
  invalidateAllTransforms();
}

double OxQuadrilateralTypeLink::jointParameterScalability() const { return 1.0; }

void OxQuadrilateralTypeLink::changeInboardFrameBy(OxCoordinateSystemTransformation const& xf) {
  m_precursor *= xf;
  invalidateAllTransforms();
}

void OxQuadrilateralTypeLink::registerJointTypeEnumerations() {
  m_jointType.setEnumString(FixedSliderJoint, "fixedSliderJoint");
  m_jointType.setEnumString(PivotedSliderJoint, "pivotedSliderJoint");
}

unsigned int OxQuadrilateralTypeLink::jointType() const { return m_jointType.value(); }

void OxQuadrilateralTypeLink::setJointType(unsigned int type) {
  // Any number is accepted here; a value outside the two joint types is reported only when a
  // transform, rate or corner frame is asked for.
  m_jointType.setValue(type);
  invalidateAllTransforms();
}

OxCoordinateSystemTransformation const& OxQuadrilateralTypeLink::precursor() const { return m_precursor; }

void OxQuadrilateralTypeLink::setPrecursor(OxCoordinateSystemTransformation const& precursor) {
  m_precursor = precursor;
  invalidateAllTransforms();
}

double OxQuadrilateralTypeLink::nominalLength() const { return m_nominalLength.value(); }

void OxQuadrilateralTypeLink::setNominalLength(double length) {
  m_nominalLength.setValue(length);
  invalidateAllTransforms();
}

double OxQuadrilateralTypeLink::d1Length() const { return m_d1.value(); }

void OxQuadrilateralTypeLink::setD1Length(double length) {
  m_d1.setValue(length);
  invalidateAllTransforms();
}

double OxQuadrilateralTypeLink::d2Length() const { return m_d2.value(); }

void OxQuadrilateralTypeLink::setD2Length(double length) {
  m_d2.setValue(length);
  invalidateAllTransforms();
}

double OxQuadrilateralTypeLink::oppositeLength() const { return m_opposite.value(); }

void OxQuadrilateralTypeLink::setOppositeLength(double length) {
  m_opposite.setValue(length);
  invalidateAllTransforms();
}

double OxQuadrilateralTypeLink::zDistanceA() const { return m_zA.value(); }

void OxQuadrilateralTypeLink::setZDistanceA(double z) {
  m_zA.setValue(z);
  invalidateAllTransforms();
}

double OxQuadrilateralTypeLink::zDistanceB() const { return m_zB.value(); }

void OxQuadrilateralTypeLink::setZDistanceB(double z) {
  m_zB.setValue(z);
  invalidateAllTransforms();
}

double OxQuadrilateralTypeLink::zDistanceC() const { return m_zC.value(); }

void OxQuadrilateralTypeLink::setZDistanceC(double z) {
  m_zC.setValue(z);
  invalidateAllTransforms();
}

bool OxQuadrilateralTypeLink::approxEq(OxQuadrilateralTypeLink const& other, double tolerance) const {
  // The joint type has no tolerance and must match exactly, since the same lengths describe a
  // different mechanism under the other type.
  return OxLinkKinematics::approxEq(other, tolerance) && jointType() == other.jointType() &&
         within(nominalLength(), other.nominalLength(), tolerance) &&
         within(d1Length(), other.d1Length(), tolerance) && within(d2Length(), other.d2Length(), tolerance) &&
         within(oppositeLength(), other.oppositeLength(), tolerance) &&
         within(zDistanceA(), other.zDistanceA(), tolerance) &&
         within(zDistanceB(), other.zDistanceB(), tolerance) &&
         within(zDistanceC(), other.zDistanceC(), tolerance);
}

double OxQuadrilateralTypeLink::upperBoundDhFrameDistance(OxJointActuator const&) const { return 0.0; }
