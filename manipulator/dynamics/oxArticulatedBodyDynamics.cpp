/*
 * Pairs an articulated inertia with a bias force, the force needed at zero acceleration, so that
 * force = bias + inertia * acceleration. Frame changes, sums and joint reductions treat the two
 * together, since the relation holds only while both are in the same frame. joinWith() and
 * setToTransformedValue() carry a child's pair across a joint: the inertia step runs first and
 * yields the vector and pivot with which the bias is corrected. The free transform() functions
 * work on copies through the members.
 */
#include "manipulator/dynamics/oxArticulatedBodyDynamics.h"

#include <string>
#include <typeinfo>

#include "foundCore/oxOrientation.h"
#include "manipulator/dynamics/oxAlgebraSelfTestSteps.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/oxManipTokens.h"
#include "matrixUtilities/oxReArray.h"

OxXmlObject* OxArticulatedBodyDynamics::clone() const { return new OxArticulatedBodyDynamics(*this); }

OxXmlObject* OxArticulatedBodyDynamics::newObject() const { return new OxArticulatedBodyDynamics(); }

// The exact types must match before the cast, so an object of a derived class is never equal to a
// plain record, and null is equal to nothing.
bool OxArticulatedBodyDynamics::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxArticulatedBodyDynamics const*>(other);
}

// Reuses `a`, `b` and `c` from step to step, so several steps depend on what the one before left
// in them.
bool OxArticulatedBodyDynamics::selfTest() const {
  OxSecondMoment const k(5, 5, 5, 1, 1, 1);
  OxSpatialMatrix const s0 = OxSpatialMatrix::testObject();
  OxGeneralForce const bias(OxVector(1, 2, 3), OxVector(4, 5, 6));
  OxArticulatedBodyDynamics const other(
      OxArticulatedBodyInertia(k, OxSecondMoment(15, 25, 35, 2, 1, 0), s0, false), bias);
  OxArticulatedBodyDynamics a;
  OxArticulatedBodyDynamics b;
  bool result = OxDynamicsSelfTest::documentAndAlgebraHold(a, b, "OxArticulatedBodyDynamics.xml",
                                                           OxManip::OxArticulatedBodyDynamicsToken, other);
  OxArticulatedBodyDynamics c;

  OxArticulatedBodyInertia const i0 = OxArticulatedBodyInertia::testObject();
  a = OxArticulatedBodyDynamics(i0, bias);
  // Differs from `a` in one bias component, 4 for 3, so equality has to look at the bias and not
  // just the inertia.
  b = OxArticulatedBodyDynamics(i0, OxGeneralForce(OxVector(1, 2, 4), OxVector(4, 5, 6)));
  result = result && !(a == b);

  // The transformation moves the inertia and the bias; the inverse brings both back.
  OxCoordinateSystemTransformation const t(OxVector(11, 21, 4), OxOrientation(1, -2, 1, 12));
  // The free function must agree with the member before the way back is tried.
  b = transform(t, a);
  c = a;
  c.transformBy(t);
  result = result && b.approxEq(c, 1e-12);
  c = transform(t.inverse(), b);
  result = result && a.approxEq(c, 1e-12);

  // With a bias the record's force is not the rigid body's.
  OxRigidBodyMassProperties const body = OxRigidBodyMassProperties::testObject();
  OxGeneralMotion const m(OxVector(1, 2, 4), OxVector(-1, -4, -3));
  // Replaces the inertia and counts on the bias given above staying in place.
  a.setInertiaFromRigidBody(body);
  result = result && !body.calculateForce(m).approxEq(a.calculateForce(m), 1e-12);

  a.set(OxArticulatedBodyInertia(OxSecondMoment(5, 4, 3, 0, 1, 1), OxSecondMoment(25, 25, 25, 3, 2, 1), s0,
                                 false),
        OxGeneralForce(OxVector(1, 2, 3), OxVector(-4, -5, -6)));
  OxReArray array;
  a.getInertiaArray(array);
  b.setInertiaFromArray(array);
  // The array carries the inertia alone; without this line `b` would keep its transformed bias and
  // the comparison would fail.
  b.setBias(a.bias());
  result = result && a == b;

  // The force of a sum of records is the sum of their forces.
  OxSpatialMatrix const s5(1, 2, 3, 4, 5, 6, 7, 8, 9);
  b.set(OxArticulatedBodyInertia(OxSecondMoment(51, 41, 31, 1, 2, 4), OxSecondMoment(25, 26, 27, 4, 2, -2),
                                 s5, false),
        OxGeneralForce(OxVector(10, 22, 33), OxVector(4, -5, -6)));
  OxGeneralMotion const n(OxVector(1, 5, 15), OxVector(1, 2, 3));
  // Holds because force is linear in the pair: (I1 + I2) * n + (b1 + b2) is the sum of the two
  // forces at the same acceleration n.
  c = a + b;
  return result && c.calculateForce(n).approxEq(a.calculateForce(n) + b.calculateForce(n), 1e-12);
}

bool OxArticulatedBodyDynamics::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxArticulatedBodyDynamics::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxArticulatedBodyDynamics::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Registers the addresses of this object's own members, so the registration means nothing for a
// copy, which has to register its own.
void OxArticulatedBodyDynamics::registerComponents() {
  registerComponent(OxManip::OxInertiaToken, &m_inertia);
  registerComponent(OxManip::OxBiasToken, &m_bias);
}

// In this and the next two forms both parts must move by the same transformation; moving one alone
// would leave a record that mixes two frames.
OxArticulatedBodyDynamics& OxArticulatedBodyDynamics::transformBy(OxCoordinateSystemTransformation const& t) {
  m_inertia.transformBy(t);
  m_bias.transformBy(t);
  return *this;
}

OxArticulatedBodyDynamics& OxArticulatedBodyDynamics::transformBy(OxOrientation const& q) {
  m_inertia.transformBy(q);
  m_bias.transformBy(q);
  return *this;
}

OxArticulatedBodyDynamics& OxArticulatedBodyDynamics::transformBy(OxVector const& r) {
  m_inertia.transformBy(r);
  m_bias.transformBy(r);
  return *this;
}

// Adds a child to this record across a joint with motion axis `s` and joint torque `tau`. No frame
// is changed here, so the child and `s` must already be expressed in this record's frame.
OxArticulatedBodyDynamics& OxArticulatedBodyDynamics::joinWith(OxArticulatedBodyDynamics const& child,
                                                               OxGeneralMotion const& s, double const& k,
                                                               double const& tau) {
  // Copied first because `child` may be this very record, whose bias changes below.
  OxGeneralForce const childBias = child.m_bias;
  OxGeneralForce u;
  double d = 0.0;
  // Fills `u` and `d`, which the bias correction needs, so it has to come first.
  m_inertia.joinWith(child.m_inertia, s, k, u, d);
  m_bias += childBias;
  // The inertia step reduced nothing unless D is positive.
  if (d > 0.0) {
    // The joint torque left after the child's bias along the axis. With tau 5, s . bias 2 and d
    // 1.5 the rest is 3, and the bias gains 2 * u on top of the child's own.
    double const rest = tau - (s.linear().dot(childBias.linear()) + s.angular().dot(childBias.angular()));
    m_bias += u * (rest / d);
  }
  return *this;
}

// The same reduction as joinWith(), but the outcome replaces this record instead of being added to
// it. Despite the name, the child's bias is not moved to another frame.
OxArticulatedBodyDynamics& OxArticulatedBodyDynamics::setToTransformedValue(
    OxArticulatedBodyDynamics const& child, OxGeneralMotion const& s, double const& k, double const& tau) {
  OxGeneralForce const childBias = child.m_bias;
  OxGeneralForce u;
  double d = 0.0;
  m_inertia.setToTransformedValue(child.m_inertia, s, k, u, d);
  m_bias = childBias;
  // A pivot that is zero, negative or NaN skips the correction and leaves the child's bias as it
  // is; it also avoids a division by zero.
  if (d > 0.0) {
    double const rest = tau - (s.linear().dot(childBias.linear()) + s.angular().dot(childBias.angular()));
    m_bias += u * (rest / d);
  }
  return *this;
}

OxGeneralForce OxArticulatedBodyDynamics::calculateForce(OxGeneralMotion const& a) const {
  return m_bias + m_inertia.calculateForce(a);
}

// The reverse of calculateForce(), so the bias comes off before the inertia is inverted. In one
// dimension, bias 3 and inertia 2 turn acceleration 4 into force 11, and (11 - 3) / 2 gives 4
// again.
OxGeneralMotion OxArticulatedBodyDynamics::calculateAcceleration(OxGeneralForce const& f) const {
  return m_inertia.calculateAcceleration(f - m_bias);
}

// The tolerance applies to the inertia and the bias separately, not to a combined error.
bool OxArticulatedBodyDynamics::approxEq(OxArticulatedBodyDynamics const& other, double tol) const {
  return m_inertia.approxEq(other.m_inertia, tol) && m_bias.approxEq(other.m_bias, tol);
}

// Exact comparison, the base class's part included; after arithmetic approxEq() is the one to use.
bool OxArticulatedBodyDynamics::operator==(OxArticulatedBodyDynamics const& other) const {
  return OxXmlCompoundType::operator==(other) && m_inertia == other.m_inertia && m_bias == other.m_bias;
}

// The sum describes two bodies moving with one common acceleration, so both records must be in the
// same frame; this is not checked.
OxArticulatedBodyDynamics OxArticulatedBodyDynamics::operator+(OxArticulatedBodyDynamics const& other) const {
  return OxArticulatedBodyDynamics(m_inertia + other.m_inertia, m_bias + other.m_bias);
}

OxArticulatedBodyDynamics OxArticulatedBodyDynamics::operator-(OxArticulatedBodyDynamics const& other) const {
  return OxArticulatedBodyDynamics(m_inertia - other.m_inertia, m_bias - other.m_bias);
}

OxArticulatedBodyDynamics& OxArticulatedBodyDynamics::operator+=(OxArticulatedBodyDynamics const& other) {
  m_inertia += other.m_inertia;
  m_bias += other.m_bias;
  return *this;
}

// Undoes += up to rounding. The difference need not be the inertia of a real body, and nothing
// here tests for that.
OxArticulatedBodyDynamics& OxArticulatedBodyDynamics::operator-=(OxArticulatedBodyDynamics const& other) {
  m_inertia -= other.m_inertia;
  m_bias -= other.m_bias;
  return *this;
}

OxArticulatedBodyDynamics OxArticulatedBodyDynamics::testObject() {
  OxArticulatedBodyInertia const inertia(OxSecondMoment(5.2, 4.2, 3.2, 0.1, 1.1, 2.1),
                                         OxSecondMoment(25, 25, 25, 3, 2, 1), OxSpatialMatrix::testObject(),
                                         false);
  return OxArticulatedBodyDynamics(inertia, OxGeneralForce(OxVector(-1, -2, -3), OxVector(4, 5, 6)));
}

// Takes a copy, so the argument stays as it was; the two overloads below do the same.
OxArticulatedBodyDynamics transform(OxVector const& r, OxArticulatedBodyDynamics const& d) {
  OxArticulatedBodyDynamics result(d);
  result.transformBy(r);
  return result;
}

OxArticulatedBodyDynamics transform(OxOrientation const& q, OxArticulatedBodyDynamics const& d) {
  OxArticulatedBodyDynamics result(d);
  result.transformBy(q);
  return result;
}

OxArticulatedBodyDynamics transform(OxCoordinateSystemTransformation const& t,
                                    OxArticulatedBodyDynamics const& d) {
  OxArticulatedBodyDynamics result(d);
  result.transformBy(t);
  return result;
}
