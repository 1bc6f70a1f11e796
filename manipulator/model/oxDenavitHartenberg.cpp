/*
 * Turns a joint value into the frame, unit motion, velocity and acceleration of a link given by
 * Denavit-Hartenberg parameters, and uses them to fold a child's articulated-body dynamics into
 * its parent. calculateTransform() keeps the last frame together with its joint value, and the
 * methods here that change a parameter mark that frame invalid. The sines and cosines of alpha are
 * kept beside alpha and must be refreshed whenever it changes. Const queries write these kept
 * results and return references to them, so a later call can overwrite an earlier answer, and
 * threads sharing one object need their own locking.
 */
#include "manipulator/model/oxDenavitHartenberg.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxAngle.h"
#include "foundCore/oxMath.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxArticulatedBodyDynamics.h"
#include "manipulator/model/oxScalarCode.h"
#include "manipulator/model/oxSelfTestChecks.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

/// max <= min + tolerance: a difference equal to the tolerance passes.
inline bool within(double a, double b, double tolerance) {
  return std::max(a, b) <= std::min(a, b) + tolerance;
}

/// The unit quaternion of Rz(q) Rx(alpha) (Paul) or Rx(alpha) Rz(q) (Craig)
/// from the half-angle cosines and sines of q (ch, sh) and alpha (cha, sha):
/// the product of the two elementary quaternions, four multiplications and
/// no square root or division on the path from q to the frame. Its sign
/// makes one component non-negative, chosen by the signs of C = cos q and
/// ca = cos alpha: q0 (ca > 0, C > 0), q3 (ca > 0 or 0, C <= 0), q1 (ca <= 0,
/// C > 0), q2 (ca < 0, C <= 0); the chosen one is at least 1/2 in size.
inline OxOrientation dhRotation(double ch, double sh, double C, double ca, double cha, double sha,
                                bool craig) {
  // Swapping the order of the two elementary rotations changes only the sign of q2. With q and
  // alpha both pi/2 all four half-angle values are 0.7071, so Paul gives (0.5, 0.5, 0.5, 0.5) and
  // Craig (0.5, 0.5, -0.5, 0.5).
  double const q0 = ch * cha, q1 = ch * sha, q2 = (craig ? -sh : sh) * sha, q3 = sh * cha;
  bool const up = C > 0.0;
  double const chosen = ca > 0.0 ? (up ? q0 : q3) : ca < 0.0 ? (up ? q1 : q2) : (up ? q1 : q3);
  // A quaternion and its negative are the same rotation, so the flip changes only the
  // representation. For q = 2 pi and alpha = 0, ch is -1 and C is 1: q0 = -1 is chosen and
  // negated, which gives the same result as q = 0 up to rounding.
  double const sign = std::copysign(1.0, chosen);
  return OxOrientation(sign * q0, sign * q1, sign * q2, sign * q3);
}

}  // namespace

// The kept sines and cosines start at their values for alpha = 0. The cache starts invalid because
// m_lastJointValue is already 0, and a first call with q = 0 would otherwise return a frame that
// was never computed.
OxDenavitHartenberg::OxDenavitHartenberg()
    : m_jointType(Rotational),
      m_dhType(Paul),
      m_theta(0.0),
      m_d(0.0),
      m_a(0.0),
      m_alpha(0.0),
      m_sinAlpha(0.0),
      m_cosAlpha(1.0),
      m_sinHalfAlpha(0.0),
      m_cosHalfAlpha(1.0),
      m_lastJointValue(0.0),
      m_cacheValid(false) {}

OxDenavitHartenberg::OxDenavitHartenberg(OxDenavitHartenberg const& other)
    : OxLinkKinematics(other),
      m_jointType(other.m_jointType),
      m_dhType(other.m_dhType),
      m_precursor(other.m_precursor),
      m_theta(other.m_theta),
      m_d(other.m_d),
      m_a(other.m_a),
      m_alpha(other.m_alpha),
      m_sinAlpha(other.m_sinAlpha),
      m_cosAlpha(other.m_cosAlpha),
      m_sinHalfAlpha(other.m_sinHalfAlpha),
      m_cosHalfAlpha(other.m_cosHalfAlpha),
      m_lastJointValue(other.m_lastJointValue),
      m_cacheValid(other.m_cacheValid) {}

OxDenavitHartenberg& OxDenavitHartenberg::operator=(OxDenavitHartenberg const& other) {
  if (this != &other) {
    OxLinkKinematics::operator=(other);
    m_jointType = other.m_jointType;
    m_dhType = other.m_dhType;
    m_precursor = other.m_precursor;
    m_theta = other.m_theta;
    m_d = other.m_d;
    m_a = other.m_a;
    m_alpha = other.m_alpha;
    // These follow from alpha alone, so copying them along with it keeps them in step without
    // calling cacheAlphaValues().
    m_sinAlpha = other.m_sinAlpha;
    m_cosAlpha = other.m_cosAlpha;
    m_sinHalfAlpha = other.m_sinHalfAlpha;
    m_cosHalfAlpha = other.m_cosHalfAlpha;
    m_lastJointValue = other.m_lastJointValue;
    m_cacheValid = other.m_cacheValid;
  }
  return *this;
}

OxDenavitHartenberg::~OxDenavitHartenberg() = default;

// Compares the stored parameters exactly. The values derived from alpha and the cached frame are
// left out, so having computed a frame does not make two equal links differ.
bool OxDenavitHartenberg::operator==(OxDenavitHartenberg const& other) const {
  return OxLinkKinematics::operator==(other) && m_jointType.value() == other.m_jointType.value() &&
         m_dhType.value() == other.m_dhType.value() && m_precursor == other.m_precursor &&
         m_theta == other.m_theta && m_d == other.m_d && m_a == other.m_a && m_alpha == other.m_alpha;
}

OxXmlObject* OxDenavitHartenberg::clone() const { return new OxDenavitHartenberg(*this); }

OxXmlObject* OxDenavitHartenberg::newObject() const { return new OxDenavitHartenberg(); }

OxXmlObject* OxDenavitHartenberg::creator() { return new OxDenavitHartenberg(); }

bool OxDenavitHartenberg::equality(OxXmlObject const* other) const {
  // The null test comes first because typeid on a dereferenced null pointer throws. Demanding the
  // same dynamic type makes the static_cast valid and keeps an object of a derived class from
  // comparing equal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDenavitHartenberg const*>(other);
}

// Compares frames with matrices written out as {row, column, value}, column 3 being the origin.
// One object runs through all the frame cases, so they also check that the setters drop the cached
// frame. Each later check stands to the left of "&& ok", so it still runs after an earlier one has
// failed.
bool OxDenavitHartenberg::selfTest() const {
  using OxSelfTestChecks::matrixEntriesWithin;
  double const alpha = 1.0471975511965976;
  double const c = std::cos(1.0), s = std::sin(1.0);
  double const ca = std::cos(alpha), sa = std::sin(alpha);
  OxDenavitHartenberg a;

  // Prismatic paul: theta from dhTheta, d from the joint value.
  a.setJointType(Prismatic);
  a.setDhTheta(OxAngle(1.0));
  a.setDhA(3.0);
  a.setDhAlpha(OxAngle(alpha));
  bool ok = matrixEntriesWithin(a.calculateTransform(2.0),
                                {{0, 3, 3 * c},
                                 {1, 3, 3 * s},
                                 {2, 3, 2},
                                 {0, 0, c},
                                 {0, 1, -s * ca},
                                 {0, 2, s * sa},
                                 {1, 0, s},
                                 {1, 1, c * ca},
                                 {1, 2, -c * sa},
                                 {2, 0, 0},
                                 {2, 1, sa},
                                 {2, 2, ca}},
                                1e-12);
  // Rotational paul: the same frame, theta from the joint value, d from dhD.
  a.setJointType(Rotational);
  a.setDhA(3.0);
  a.setDhAlpha(OxAngle(alpha));
  a.setDhD(2.0);
  ok = matrixEntriesWithin(
           a.calculateTransform(1.0),
           {{0, 3, 3 * c}, {1, 3, 3 * s}, {2, 3, 2}, {0, 0, c}, {0, 1, -s * ca}, {0, 2, s * sa}}, 1e-12) &&
       ok;
  // Craig at the same joint value: the cached frame must not be reused.
  a.setJointType(Rotational);
  a.setDhA(3.0);
  a.setDhAlpha(OxAngle(alpha));
  a.setDhD(2.0);
  a.setDhType(Craig);
  ok = matrixEntriesWithin(a.calculateTransform(1.0),
                           {{0, 3, 3},
                            {1, 3, -2 * sa},
                            {2, 3, 2 * ca},
                            {0, 0, c},
                            {0, 1, -s},
                            {0, 2, 0},
                            {1, 0, s * ca},
                            {1, 1, c * ca},
                            {1, 2, -sa}},
                           1e-12) &&
       ok;
  // General at joint value 0 is the precursor itself.
  OxCoordinateSystemTransformation const precursor(OxVector(1, 2, 3), OxOrientation(1, 2, 3, 4));
  a.setJointType(Rotational);
  a.setPrecursor(precursor);
  a.setDhType(General);
  ok = a.calculateTransform(0.0).approxEq(precursor, 1e-12) && ok;

  // A hand-built generalPaul link through its document.
  a.setJointType(Prismatic);
  a.setDhTheta(OxAngle(1.0));
  a.setDhD(2.0);
  a.setDhA(3.141592653589793);
  a.setDhAlpha(OxAngle(-1e-8));
  a.setDhType(GeneralPaul);
  a.setPrecursor(OxCoordinateSystemTransformation::testObject());
  a.setPrimaryFrame(OxCoordinateSystemTransformation(OxVector(2, 3, 4), OxOrientation(1, 2, 3, 4)));
  ok = OxXml::roundTripSelfTest(a, "OxDenavitHartenberg.xml", classToken(),
                                OxXml::OxRoundTripChecks::FileOnly) &&
       ok;

  // The closed-form articulated-body step equals the generic one.
  OxArticulatedBodyDynamics own = OxArticulatedBodyDynamics::testObject();
  OxArticulatedBodyDynamics generic = OxArticulatedBodyDynamics::testObject();
  // Copied before either step runs, so both reductions start from the same child while the two
  // parents change.
  OxArticulatedBodyDynamics const child(own);
  a.addChildArbdToParent(own, child, 1.2, 1.5, 5.0);
  // The qualified name bypasses the override and runs the base version on the same link.
  a.OxLinkKinematics::addChildArbdToParent(generic, child, 1.2, 1.5, 5.0);
  return own.approxEq(generic, 1e-8) && ok;
}

bool OxDenavitHartenberg::xmlInit() {
  registerJointTypeEnumerations();
  registerDhTypeEnumerations();
  return OxLinkKinematics::xmlInit();
}

void OxDenavitHartenberg::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxDenavitHartenberg));
  OxLinkKinematics::registerComponents();
  registerComponent(OxManip::OxJointTypeToken, &m_jointType);
  registerComponent(OxManip::OxDhTypeToken, &m_dhType);
  registerComponent(OxManip::OxPrecursorToken, &m_precursor);
  registerComponent(OxManip::OxDhAToken, &m_a);
  registerComponent(OxManip::OxDhDToken, &m_d);
  registerComponent(OxManip::OxDhAlphaToken, &m_alpha);
  registerComponent(OxManip::OxDhThetaToken, &m_theta);
}

// Reading fills the registered members directly and bypasses the setters, so the work of
// setDhAlpha() is repeated here. It is done whatever the result, since a failed read may already
// have changed some of the members.
bool OxDenavitHartenberg::read(OxXmlReader& reader) {
  bool const result = OxLinkKinematics::read(reader);
  cacheAlphaValues();
  primaryFrameRead();
  m_cacheValid = false;
  return result;
}

bool OxDenavitHartenberg::write(OxXmlWriter& writer) const { return OxLinkKinematics::write(writer); }

OxToken OxDenavitHartenberg::token() const { return classToken(); }

OxToken const& OxDenavitHartenberg::classToken() { return OxManip::OxDenavitHartenbergToken; }

OxDenavitHartenberg OxDenavitHartenberg::nullObject() { return OxDenavitHartenberg(); }

OxDenavitHartenberg OxDenavitHartenberg::testObject() {
  OxDenavitHartenberg dh;
  dh.setJointType(Prismatic);
  dh.setDhTheta(1.0);
  // A prismatic joint takes its offset from the joint value, so this number does not enter the
  // frame; it does take part in comparison and in the document.
  dh.setDhD(2.0);
  dh.setDhA(3.14159265358979323846);
  dh.setDhAlpha(-1e-8);
  dh.setPrimaryFrame(OxCoordinateSystemTransformation(OxVector(12, -3, -4), OxOrientation(-1, 2, -1, 4)));
  return dh;
}

// The strings are the spelling of the values in documents, so renaming one affects documents
// already written.
void OxDenavitHartenberg::registerJointTypeEnumerations() {
  m_jointType.setEnumString(Rotational, "rotational");
  m_jointType.setEnumString(Prismatic, "prismatic");
}

void OxDenavitHartenberg::registerDhTypeEnumerations() {
  m_dhType.setEnumString(Paul, "paul");
  m_dhType.setEnumString(GeneralPaul, "generalPaul");
  m_dhType.setEnumString(Craig, "craig");
  m_dhType.setEnumString(GeneralCraig, "generalCraig");
  m_dhType.setEnumString(General, "general");
}

unsigned int OxDenavitHartenberg::jointType() const { return m_jointType.value(); }

void OxDenavitHartenberg::setJointType(unsigned int type) {
  m_jointType.setValue(type);
  m_cacheValid = false;
}

unsigned int OxDenavitHartenberg::dhType() const { return m_dhType.value(); }

void OxDenavitHartenberg::setDhType(unsigned int type) {
  m_dhType.setValue(type);
  m_cacheValid = false;
}

OxCoordinateSystemTransformation const& OxDenavitHartenberg::precursor() const { return m_precursor; }

// The precursor is stored for every D-H type, but the frame of a plain Paul or Craig link does not
// use it.
void OxDenavitHartenberg::setPrecursor(OxCoordinateSystemTransformation const& precursor) {
  m_precursor = precursor;
  m_cacheValid = false;
}

OxXmlBasicType<OxAngle> const& OxDenavitHartenberg::dhTheta() const { return m_theta; }

// Theta shapes the frame only for a prismatic joint of a Paul or Craig form; a rotational joint
// puts the joint value in its place.
void OxDenavitHartenberg::setDhTheta(OxAngle const& theta) {
  m_theta.setValue(theta);
  m_cacheValid = false;
}

double OxDenavitHartenberg::dhD() const { return m_d.value(); }

// The counterpart of theta: d enters the frame only for a rotational joint of a Paul or Craig
// form.
void OxDenavitHartenberg::setDhD(double d) {
  m_d.setValue(d);
  m_cacheValid = false;
}

double OxDenavitHartenberg::dhA() const { return m_a.value(); }

void OxDenavitHartenberg::setDhA(double a) {
  m_a.setValue(a);
  m_cacheValid = false;
}

OxXmlBasicType<OxAngle> const& OxDenavitHartenberg::dhAlpha() const { return m_alpha; }

void OxDenavitHartenberg::setDhAlpha(OxAngle const& alpha) {
  m_alpha.setValue(alpha);
  // Without this the next frame would combine the new alpha with the sines and cosines of the old
  // one.
  cacheAlphaValues();
  m_cacheValid = false;
}

// The full-angle values serve the frame origins and the motions, the half-angle values serve
// dhRotation(). Both sets must come from the same alpha, or the origin and the rotation of a frame
// would disagree.
void OxDenavitHartenberg::cacheAlphaValues() {
  double const alpha = m_alpha.value().value();
  m_sinAlpha = std::sin(alpha);
  m_cosAlpha = std::cos(alpha);
  m_sinHalfAlpha = std::sin(0.5 * alpha);
  m_cosHalfAlpha = std::cos(0.5 * alpha);
}

bool OxDenavitHartenberg::approxEq(OxDenavitHartenberg const& other, double tolerance) const {
  return OxLinkKinematics::approxEq(other, tolerance) && jointType() == other.jointType() &&
         within(m_theta.value(), other.m_theta.value(), tolerance) &&
         within(m_alpha.value(), other.m_alpha.value(), tolerance) &&
         within(m_a.value(), other.m_a.value(), tolerance) &&
         within(m_d.value(), other.m_d.value(), tolerance);
}

OxCoordinateSystemTransformation const& OxDenavitHartenberg::calculateTransform(double q) const {
  // The joint value is compared exactly, and the flag covers what it cannot show, a changed
  // parameter. A NaN never equals itself, so it is computed anew on each call.
  if (m_cacheValid && q == m_lastJointValue) return m_transformCache;
  m_lastJointValue = q;
  // transformBy() multiplies onto what it is given, so the cache has to restart from the identity
  // or the previous frame would be compounded into the new one.
  m_transformCache = OxCoordinateSystemTransformation();
  transformBy(m_transformCache, q);
  m_cacheValid = true;
  return m_transformCache;
}

// Appends this link's frame to xf on the right: first the precursor, if the type uses one, then
// the joint step. xf is therefore an input as well as the result.
OX_SCALAR_CODE void OxDenavitHartenberg::transformBy(OxCoordinateSystemTransformation& xf, double q) const {
  // The enumeration values are read through their inline conversion: this
  // runs for every link at every step.
  unsigned int const kind = static_cast<unsigned int const&>(m_dhType);
  unsigned int const joint = static_cast<unsigned int const&>(m_jointType);
  // This test relies on General being the highest enumerator. xf is left as it came, so
  // calculateTransform() then yields the identity.
  if (kind > General) {
    Ox::Print::instance().write(4, "OxDenavitHartenberg::calculateTransform() bad D-H type:\n");
    return;
  }
  // Here the precursor replaces the D-H parameters: the joint turns about, or slides along, the z
  // axis of the frame the precursor leads to.
  if (kind == General) {
    if (joint == Rotational) {
      xf *= m_precursor;
      xf *= OxCoordinateSystemTransformation(OxOrientation::zRotation(q));
    } else if (joint == Prismatic) {
      xf *= m_precursor;
      xf *= OxCoordinateSystemTransformation(OxVector(0.0, 0.0, q));
    }
    return;
  }
  if (kind == GeneralPaul || kind == GeneralCraig) xf *= m_precursor;
  bool const craig = kind == Craig || kind == GeneralCraig;
  double const a = m_a.value();
  // The DH step is composed on the outboard side (t += R v, R = R r) by the
  // inline product, which on an identity xf is a plain assignment.
  if (joint == Rotational) {
    // One sine and cosine of the half angle give the rotation and, by the
    // double-angle forms, cos q and sin q for the origin.
    double const ch = std::cos(0.5 * q);
    double const sh = std::sin(0.5 * q);
    // For q = pi/3, ch is 0.866 and sh is 0.5, so C = 0.366 * 1.366 = 0.5 and S = 2 * 0.5 * 0.866
    // = 0.866.
    double const C = (ch - sh) * (ch + sh);
    double const S = 2.0 * sh * ch;
    double const d = m_d.value();
    // Paul moves d along the inboard z axis, turns by q and then goes a along the turned x axis;
    // Craig goes a along x, tilts by alpha and then moves d along the tilted z axis. With a = 3, d
    // = 2, alpha = 0 and q = pi/2 the origin is (0, 3, 2) for Paul and (3, 0, 2) for Craig.
    OxVector const origin = craig ? OxVector(a, -d * m_sinAlpha, d * m_cosAlpha) : OxVector(a * C, a * S, d);
    OxOrientation const r = dhRotation(ch, sh, C, m_cosAlpha, m_cosHalfAlpha, m_sinHalfAlpha, craig);
    if (xf.mode() == OxCoordinateSystemTransformation::Identity) {
      // The transform cache starts at the identity: store the step itself,
      // a general transformation.
      xf = OxCoordinateSystemTransformation(origin, r);
    } else {
      xf *= OxCoordinateSystemTransformation(origin, r);
    }
  } else if (joint == Prismatic) {
    // The roles swap for a prismatic joint: theta is a fixed parameter and q stands where d stood.
    // The rotation is thus the same at every joint value.
    double const theta = m_theta.value().value();
    OxOrientation const rz = OxOrientation::zRotation(theta);
    OxOrientation const rx = OxOrientation::xRotation(m_alpha.value().value());
    if (craig) {
      xf *= OxCoordinateSystemTransformation(OxVector(a, -q * m_sinAlpha, q * m_cosAlpha), rx * rz);
    } else {
      xf *= OxCoordinateSystemTransformation(OxVector(a * std::cos(theta), a * std::sin(theta), q), rz * rx);
    }
  } else {
    Ox::Print::instance().write(4, "OxDenavitHartenberg::calculateTransform() bad joint type:\n");
    xf.setMode(OxCoordinateSystemTransformation::General);
  }
}

// Gives the motion of the link frame at joint rate 1, expressed in that frame itself. Seen from
// there the joint axis does not move, so the joint value is not needed and its parameter has no
// name.
void OxDenavitHartenberg::getUnitFrameMotion(OxGeneralMotion& m, double) const {
  unsigned int const kind = static_cast<unsigned int const&>(m_dhType);
  unsigned int const joint = static_cast<unsigned int const&>(m_jointType);
  if (kind > General) {
    Ox::Print::instance().write(4, "OxDenavitHartenberg::getUnitFrameMotion() bad D-H type:\n");
    return;
  }
  bool const paul = kind == Paul || kind == GeneralPaul;
  if (joint == Rotational) {
    if (paul) {
      double const a = m_a.value();
      // In the link frame the Paul joint axis is u = (0, sin alpha, cos alpha) and the origin lies
      // a along x from it, so the linear part is u x (a, 0, 0). With a = 3 and alpha = pi/2 the
      // linear part is (0, 0, -3) and the angular part (0, 1, 0).
      m.linear() = OxVector(0.0, a * m_cosAlpha, -a * m_sinAlpha);
      m.angular() = OxVector(0.0, m_sinAlpha, m_cosAlpha);
    } else {
      // For Craig and General the joint axis is the link's own z axis and passes through its
      // origin, so turning does not move the origin.
      m.linear() = OxVector();
      m.angular() = OxVector(0.0, 0.0, 1.0);
    }
  } else if (joint == Prismatic) {
    m.linear() = paul ? OxVector(0.0, m_sinAlpha, m_cosAlpha) : OxVector(0.0, 0.0, 1.0);
    m.angular() = OxVector();
  } else if (kind != General) {
    Ox::Print::instance().write(4, "OxDenavitHartenberg::getUnitFrameMotion() bad joint type:\n");
  }
}

// Scalar code: the unit motion was just stored in 8-byte parts, and wider
// loads of it could not take those stores' values forwarded; each stalled.
OX_SCALAR_CODE OxGeneralMotion const& OxDenavitHartenberg::calculateVelocity(double q, double qd) const {
  // The unit motion is stored afresh before the scaling below, so the rates of successive calls do
  // not multiply up.
  getUnitFrameMotion(m_velocity, q);
  // The Jacobian asks for the unit rate, and x * 1 is x for every double.
  if (qd != 1.0) {
    m_velocity.linear() *= qd;
    m_velocity.angular() *= qd;
  }
  return m_velocity;
}

OxGeneralMotion const& OxDenavitHartenberg::calculateAcceleration(double, double qd, double qdd) const {
  unsigned int const kind = static_cast<unsigned int const&>(m_dhType);
  unsigned int const joint = static_cast<unsigned int const&>(m_jointType);
  if (kind > General) {
    Ox::Print::instance().write(4, "OxDenavitHartenberg::accelerationFromJointVelocity() bad D-H type:\n");
    return m_acceleration;
  }
  bool const paul = kind == Paul || kind == GeneralPaul;
  if (joint == Rotational) {
    if (paul) {
      double const a = m_a.value();
      // The x entry is the centripetal part, pointing from the origin back to the joint axis; the
      // others are the unit motion times qdd. With a = 2, qd = 3 and qdd = 0 the linear part is
      // (-18, 0, 0).
      m_acceleration.linear() = OxVector(-a * qd * qd, a * m_cosAlpha * qdd, -a * m_sinAlpha * qdd);
      m_acceleration.angular() = OxVector(0.0, m_sinAlpha * qdd, m_cosAlpha * qdd);
    } else {
      m_acceleration.linear() = OxVector();
      m_acceleration.angular() = OxVector(0.0, 0.0, qdd);
    }
  } else if (joint == Prismatic) {
    m_acceleration.linear() =
        paul ? OxVector(0.0, m_sinAlpha * qdd, m_cosAlpha * qdd) : OxVector(0.0, 0.0, qdd);
    m_acceleration.angular() = OxVector();
  } else if (paul) {
    Ox::Print::instance().write(4, "OxDenavitHartenberg::accelerationFromJointVelocity() bad joint type:\n");
  }
  return m_acceleration;
}

// Adds the terms that depend on the joint rate to the accelerations handed in. The rotational
// formula needs w in the link frame and without this joint's own rate, because the qd squared part
// is added separately. When no term applies, out receives the given accelerations unchanged.
void OxDenavitHartenberg::accelerationFromJointVelocity(double qd, OxVector const& w,
                                                        OxVector const& linearAcceleration,
                                                        OxVector const& angularAcceleration,
                                                        OxGeneralMotion& out) const {
  OxVector linear;
  OxVector angular;
  unsigned int const kind = static_cast<unsigned int const&>(m_dhType);
  unsigned int const joint = static_cast<unsigned int const&>(m_jointType);
  if (kind > General) {
    Ox::Print::instance().write(4, "OxDenavitHartenberg::accelerationFromJointVelocity() bad D-H type:\n");
  } else {
    bool const paul = kind == Paul || kind == GeneralPaul;
    if (joint == Rotational) {
      if (paul) {
        double const a = m_a.value();
        double const sa = m_sinAlpha;
        double const ca = m_cosAlpha;
        // This is 2 w x (qd u x r) + qd * qd * u x (u x r), with u the joint axis and r = (a, 0,
        // 0). For w = 0, a = 2 and qd = 3 it is (-18, 0, 0), the same centripetal term as in
        // calculateAcceleration().
        linear = OxVector(-(qd + 2.0 * sa * w.y + 2.0 * ca * w.z), 2.0 * sa * w.x, 2.0 * ca * w.x) * (qd * a);
        angular = w.cross(OxVector(0.0, sa, ca)) * qd;
      } else {
        angular = w.cross(OxVector(0.0, 0.0, 1.0)) * qd;
      }
    } else if (joint == Prismatic) {
      OxVector const u = paul ? OxVector(0.0, m_sinAlpha, m_cosAlpha) : OxVector(0.0, 0.0, 1.0);
      // Only the Coriolis term appears: sliding along an axis fixed in the link adds no
      // centripetal part and does not change the angular velocity.
      linear = w.cross(u) * (2.0 * qd);
    } else if (paul) {
      Ox::Print::instance().write(4,
                                  "OxDenavitHartenberg::accelerationFromJointVelocity() bad joint type:\n");
    }
  }
  out.linear() = linear + linearAcceleration;
  out.angular() = angular + angularAcceleration;
}

// Scales the lengths only; theta, alpha and the precursor's rotation do not depend on the unit, so
// the kept sines stay valid. Joint values are not held here, and a prismatic one has to be scaled
// by its owner.
void OxDenavitHartenberg::scaleBy(double factor) {
  m_precursor.setTranslation(m_precursor.translation() * factor);
  m_d.setValue(m_d.value() * factor);
  m_a.setValue(m_a.value() * factor);
  m_cacheValid = false;
}

// Puts xf in front of the whole link frame, so the new frame is xf times the old one. A plain Paul
// or Craig link has no precursor in effect and turns into its general form, which dhType() reports
// from then on.
void OxDenavitHartenberg::transformBy(OxCoordinateSystemTransformation const& xf) {
  if (dhType() == Paul || dhType() == Craig) {
    m_dhType.setValue(dhType() == Paul ? GeneralPaul : GeneralCraig);
    // The stored precursor was ignored until now but may hold something, and switching the type
    // alone would bring it into effect.
    m_precursor.setToIdentity();
  }
  m_precursor = xf * m_precursor;
  m_cacheValid = false;
}

void OxDenavitHartenberg::changeInboardFrameBy(OxCoordinateSystemTransformation const& xf) {
  if (dhType() == Paul || dhType() == Craig) {
    m_dhType.setValue(dhType() == Paul ? GeneralPaul : GeneralCraig);
    m_precursor.setToIdentity();
  }
  // Multiplied on the right, so xf lands between the precursor and the joint step, whereas
  // transformBy() puts it before the precursor. For a link that was plain Paul or Craig the two
  // methods give the same result.
  m_precursor *= xf;
  m_cacheValid = false;
}

// Tells whether the joint value is a length that goes along with scaleBy(): 0 for an angle, 1 for
// a sliding distance.
double OxDenavitHartenberg::jointParameterScalability() const {
  switch (jointType()) {
    case Rotational:
      return 0.0;
    case Prismatic:
      return 1.0;
    default:
      Ox::Print::instance().write(
          4, "OxDenavitHartenberg::jointParameterScalability(): unknown joint type (%d).",
          static_cast<int>(jointType()));
      return 0.0;
  }
}

bool OxDenavitHartenberg::addChildArbdToParent(OxArticulatedBodyDynamics& parent,
                                               OxArticulatedBodyDynamics const& child, double q,
                                               double torque, double effectiveInertia) const {
  return addChildArbdToParentAt(parent, child, q, calculateTransform(q), torque, effectiveInertia);
}

// For a caller that already has the frame; transform must be the one belonging to q, which is not
// checked.
bool OxDenavitHartenberg::addChildArbdToParentAt(OxArticulatedBodyDynamics& parent,
                                                 OxArticulatedBodyDynamics const& child, double q,
                                                 OxCoordinateSystemTransformation const& transform,
                                                 double torque, double effectiveInertia) const {
  OxGeneralMotion s;
  getUnitFrameMotion(s, q);
  // Scratch of this thread, overwritten whole by the reduction: making and
  // destroying one per link costs as much as the reduction itself. Nothing
  // below calls back into this function.
  static thread_local OxArticulatedBodyDynamics reduced;
  // The reduction comes before the change of frame because the unit motion s is expressed in the
  // link frame, like the child. Only after transformBy() are the values in the parent's frame and
  // fit to be added.
  reduced.setToTransformedValue(child, s, effectiveInertia, torque);
  reduced.transformBy(transform);
  parent += reduced;
  return true;
}

double OxDenavitHartenberg::upperBoundDhFrameDistance(OxJointActuator const& actuator) const {
  switch (jointType()) {
    case Rotational: {
      double const reach = calculateTransform(actuator.upperLimit()).translation().mag();
      // The Paul origin swings on a circle of radius |a| about the joint axis.
      bool const paul = dhType() == Paul || dhType() == GeneralPaul;
      // The circle's other points lie at most one diameter from the origin at the upper limit,
      // hence 2|a|: a reach of 5 with a = -3 gives 11. For the other types the origin stays put
      // while the joint turns, so one position is enough.
      return paul ? reach + 2.0 * std::fabs(m_a.value()) : reach;
    }
    case Prismatic: {
      // The origin slides along a straight line, on which the distance from a fixed point is
      // greatest at one end of the range, so the two limits suffice. Distances of 4 and 1 give 4.
      // Each magnitude is taken at once because the next call overwrites the frame returned by
      // reference.
      double const lower = calculateTransform(actuator.lowerLimit()).translation().mag();
      double const upper = calculateTransform(actuator.upperLimit()).translation().mag();
      return std::max(lower, upper);
    }
    default:
      Ox::Print::instance().write(4,
                                  "OxDenavitHartenberg::upperBoundDhFrameDistance-->Joint Type (%d) unknown",
                                  static_cast<int>(jointType()));
      return 0.0;
  }
}
