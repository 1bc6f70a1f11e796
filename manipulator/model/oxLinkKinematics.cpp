#include "manipulator/model/oxLinkKinematics.h"

#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/dynamics/oxArticulatedBodyDynamics.h"
#include "manipulator/dynamics/oxArticulatedBodyInertia.h"
#include "manipulator/oxManipTokens.h"

namespace {

/// Component i of q, its sign taken so that q lies on the side of the
/// reference: q and -q are one rotation, and a difference across a sign flip
/// would be of order one.
inline double aligned(OxOrientation const& q, OxOrientation const& reference, unsigned int i) {
  double const dot = q[0] * reference[0] + q[1] * reference[1] + q[2] * reference[2] + q[3] * reference[3];
  return dot < 0.0 ? -q[i] : q[i];
}

}  // namespace

OxLinkKinematics::OxLinkKinematics(OxLinkKinematics const& other)
    : OxBaseExpressionTreeElement(other),
      m_primaryFrame(other.m_primaryFrame),
      m_primaryFrameInverse(other.m_primaryFrameInverse),
      m_transformCache(other.m_transformCache),
      m_velocity(other.m_velocity),
      m_acceleration(other.m_acceleration) {}

OxLinkKinematics& OxLinkKinematics::operator=(OxLinkKinematics const& other) {
  if (this != &other) {
    OxBaseExpressionTreeElement::operator=(other);
    m_primaryFrame = other.m_primaryFrame;
    m_primaryFrameInverse = other.m_primaryFrameInverse;
    m_transformCache = other.m_transformCache;
    m_velocity = other.m_velocity;
    m_acceleration = other.m_acceleration;
  }
  return *this;
}

OxLinkKinematics::~OxLinkKinematics() = default;

bool OxLinkKinematics::operator==(OxLinkKinematics const& other) const {
  return OxBaseExpressionTreeElement::operator==(other) && m_primaryFrame == other.m_primaryFrame &&
         m_primaryFrameInverse == other.m_primaryFrameInverse;
}

void OxLinkKinematics::registerComponents() {
  OxBaseExpressionTreeElement::registerComponents();
  registerComponent(OxManip::OxPrimaryFrameToken, &m_primaryFrame);
}

bool OxLinkKinematics::approxEq(OxLinkKinematics const& other, double tolerance) const {
  return m_primaryFrame.approxEq(other.m_primaryFrame, tolerance);
}

OxCoordinateSystemTransformation const& OxLinkKinematics::primaryFrame() const { return m_primaryFrame; }

OxCoordinateSystemTransformation const& OxLinkKinematics::primaryFrameInverse() const {
  return m_primaryFrameInverse;
}

void OxLinkKinematics::setPrimaryFrame(OxCoordinateSystemTransformation const& frame) {
  m_primaryFrame = frame;
  m_primaryFrameInverse = frame.inverse();
}

void OxLinkKinematics::primaryFrameRead() { m_primaryFrameInverse = m_primaryFrame.inverse(); }

OxGeneralMotion const& OxLinkKinematics::calculateVelocity(double q, double qd) const {
  // Fourth-order central differences: with the step of 1e-3 both the
  // truncation and the rounding stay near 1e-12, so that the acceleration can
  // difference these velocities again.
  double const h = VelocityStep;
  OxCoordinateSystemTransformation const plus2 = calculateTransform(q + 2.0 * h);
  OxCoordinateSystemTransformation const plus = calculateTransform(q + h);
  OxCoordinateSystemTransformation const minus = calculateTransform(q - h);
  OxCoordinateSystemTransformation const minus2 = calculateTransform(q - 2.0 * h);
  // Asked last, so that a one-entry transform cache is left holding q.
  OxCoordinateSystemTransformation const& at = calculateTransform(q);
  OxOrientation const& r = at.orientation();

  double const scale = 1.0 / (12.0 * h);
  double dq[4];
  for (unsigned int i = 0; i < 4; ++i)
    dq[i] = (8.0 * (aligned(plus.orientation(), r, i) - aligned(minus.orientation(), r, i)) -
             (aligned(plus2.orientation(), r, i) - aligned(minus2.orientation(), r, i))) *
            scale;
  // The body rate 2 conj(r) dq.
  OxVector const w(2.0 * (-r[1] * dq[0] + r[0] * dq[1] + r[3] * dq[2] - r[2] * dq[3]),
                   2.0 * (-r[2] * dq[0] - r[3] * dq[1] + r[0] * dq[2] + r[1] * dq[3]),
                   2.0 * (-r[3] * dq[0] + r[2] * dq[1] - r[1] * dq[2] + r[0] * dq[3]));
  OxVector const dt =
      ((plus.translation() - minus.translation()) * 8.0 - (plus2.translation() - minus2.translation())) *
      scale;
  OxVector const v = r.inverse() * dt;
  m_velocity.linear() = v * qd;
  m_velocity.angular() = w * qd;
  return m_velocity;
}

OxGeneralMotion const& OxLinkKinematics::calculateAcceleration(double q, double qd, double qdd) const {
  // The velocity is rotated into the parent frame, where its time derivative
  // is the acceleration, and differenced there: in q by a fourth-order
  // central difference, in qd (in which a velocity is linear) by a central
  // one. The step is larger than the velocity's own, so that the velocity's
  // rounding does not dominate the second difference.
  double const h = AccelerationStep;
  OxGeneralMotion plus2 = calculateVelocity(q + 2.0 * h, qd);
  OxGeneralMotion plus = calculateVelocity(q + h, qd);
  OxGeneralMotion minus = calculateVelocity(q - h, qd);
  OxGeneralMotion minus2 = calculateVelocity(q - 2.0 * h, qd);
  OxGeneralMotion ratePlus = calculateVelocity(q, qd + h);
  OxGeneralMotion rateMinus = calculateVelocity(q, qd - h);
  plus2.transformBy(calculateTransform(q + 2.0 * h).orientation());
  plus.transformBy(calculateTransform(q + h).orientation());
  minus.transformBy(calculateTransform(q - h).orientation());
  minus2.transformBy(calculateTransform(q - 2.0 * h).orientation());
  OxOrientation const r = calculateTransform(q).orientation();
  ratePlus.transformBy(r);
  rateMinus.transformBy(r);

  OxGeneralMotion& a = m_acceleration;
  double const sq = qd / (12.0 * h);
  double const sqd = qdd / (2.0 * h);
  a.linear() = ((plus.linear() - minus.linear()) * 8.0 - (plus2.linear() - minus2.linear())) * sq +
               (ratePlus.linear() - rateMinus.linear()) * sqd;
  a.angular() = ((plus.angular() - minus.angular()) * 8.0 - (plus2.angular() - minus2.angular())) * sq +
                (ratePlus.angular() - rateMinus.angular()) * sqd;
  a.transformBy(r.inverse());
  return a;
}

double OxLinkKinematics::torqueRequiredToExert(double q, OxGeneralForce const& force) const {
  OxGeneralMotion const& s = calculateAcceleration(q, 0.0, 1.0);
  return s.linear().dot(force.linear()) + s.angular().dot(force.angular());
}

double OxLinkKinematics::unitAccelerationTorque(double q, OxArticulatedBodyInertia const& inertia) const {
  // s^T I s with the one unit motion, as torqueRequiredToExert forms it.
  OxGeneralMotion const& s = calculateAcceleration(q, 0.0, 1.0);
  OxGeneralForce const f = inertia.calculateForceSparse(s);
  return s.linear().dot(f.linear()) + s.angular().dot(f.angular());
}

bool OxLinkKinematics::addChildArbdToParentAt(OxArticulatedBodyDynamics& parent,
                                              OxArticulatedBodyDynamics const& child, double q,
                                              OxCoordinateSystemTransformation const& /*transform*/,
                                              double torque, double effectiveInertia) const {
  return addChildArbdToParent(parent, child, q, torque, effectiveInertia);
}

bool OxLinkKinematics::addChildArbdToParent(OxArticulatedBodyDynamics& parent,
                                            OxArticulatedBodyDynamics const& child, double q, double torque,
                                            double effectiveInertia) const {
  // Copies: a numerical acceleration re-evaluates the transform.
  OxCoordinateSystemTransformation const x = calculateTransform(q);
  OxArticulatedBodyDynamics reduced(child);
  reduced.transformBy(x);
  OxGeneralMotion s = calculateAcceleration(q, 0.0, 1.0);
  s.transformBy(x);
  parent.joinWith(reduced, s, effectiveInertia, torque);
  return true;
}
