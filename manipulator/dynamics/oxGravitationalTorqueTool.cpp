/*
 * Computes the joint torques that hold an arm against gravity, and how one of them changes with
 * the joint positions. The full torque column comes from a single pass from the last link to the
 * first, adding up subtree mass and first moment, while the single torque and the gradient go
 * through the links' composite inertias. Both routes end by pairing a force with a joint's unit
 * motion. Results land in member arrays that later calls overwrite, so callers copy what they want
 * to keep. A manipulator has to be set before a call yields anything but zeros or the arrays as
 * they stand.
 */
#include "manipulator/dynamics/oxGravitationalTorqueTool.h"

#include <cmath>

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/dynamics/oxDynamicsTestArm.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipLinkRecursionDetail.h"
#include "matrixUtilities/oxReArray.h"

namespace {

double jointPosition(OxManipulatorActiveState const& s, std::uint32_t i) {
  return OxManipLinkDetail::jointValue(s.positionState().jointPositions(), i);
}

/// The joint's motion for a unit rate, in its link's DH frame.
OxGeneralMotion const& unitMotion(OxManipulatorLink const& link, OxManipulatorActiveState const& s) {
  // With zero rate and unit acceleration, what is left is the joint's axis at the present
  // position. The result is a reference into the link's kinematics, so use it at once or copy it.
  return link.linkKinematicsContainer().calculateAcceleration(jointPosition(s, link.linkIndex()), 0.0, 1.0);
}

/// The link's frame in its parent's, cached in the active state.
OxCoordinateSystemTransformation const& jointTransform(OxManipulatorLink const& link,
                                                       OxManipulatorActiveState& s) {
  return OxManipLinkDetail::jointTransform(link.linkKinematicsContainer(), s.activePositionState(),
                                           link.linkIndex());
}

}  // namespace

// The scratch list of subtrees is not copied either; gravitationalTorques grows and clears it on
// demand. Both tools then borrow the same manipulator, which must outlive them.
OxGravitationalTorqueTool::OxGravitationalTorqueTool(OxGravitationalTorqueTool const& other)
    : m_manipulator(other.m_manipulator),
      m_activeState(other.m_activeState),
      m_torques(other.m_torques),
      m_gravityVector(other.m_gravityVector) {}

OxGravitationalTorqueTool& OxGravitationalTorqueTool::operator=(OxGravitationalTorqueTool const& other) {
  if (this != &other) {
    m_manipulator = other.m_manipulator;
    m_activeState = other.m_activeState;
    m_torques = other.m_torques;
    m_gravityVector = other.m_gravityVector;
  }
  return *this;
}

// The pointer is stored first because resize reads the joint count through it. With null, resize
// returns early and the arrays keep their old shape and values.
void OxGravitationalTorqueTool::setManipulator(OxIndividualManipulator const* manipulator) {
  m_manipulator = manipulator;
  resize();
}

void OxGravitationalTorqueTool::setPositionState(OxPositionState const& p) {
  m_activeState.setPositionState(p);
}

// Serves as the clearing step of each evaluation as well as the sizing one: links that are skipped
// later rely on the zeros written here.
void OxGravitationalTorqueTool::resize() {
  if (m_manipulator == nullptr) return;
  unsigned int const n = m_manipulator->jointDof();
  m_torques.setToZeros(n, 1);
  m_gradient.setToZeros(n, 1);
}

// Only the orientation enters, since gravity is a direction with a magnitude and does not depend
// on where the link's origin lies.
OxVector OxGravitationalTorqueTool::gravityInLink(OxManipulatorLink const& link,
                                                  OxManipulatorActiveState& s) const {
  return link.dhFrameInSystem(s.activePositionState()).orientation().inverse() * m_gravityVector;
}

OxReArray const& OxGravitationalTorqueTool::gravitationalTorques(OxManipulatorActiveState* s) {
  return gravitationalTorques(s != nullptr ? *s : m_activeState);
}

OxReArray const& OxGravitationalTorqueTool::gravitationalTorques(OxManipulatorActiveState& s) {
  // Clears the gradient too, so a reference kept from gravitationalTorqueGradient reads zeros
  // after this call.
  resize();
  if (m_manipulator == nullptr) return m_torques;
  unsigned int const n = m_torques.rows();
  // One pass from the leaves: the weight of a subtree only needs its mass
  // and first moment, summed in system axes (the composite inertias would
  // carry second moments for nothing). Links come in depth-first order, so
  // every child has a larger index than its parent.
  if (m_subtrees.size() < n) m_subtrees.resize(n);
  OxManipulatorActivePositionState& position = s.activePositionState();
  // The sums are built with +=, so what the last call left must go first.
  for (unsigned int i = 0; i < n; ++i) m_subtrees[i] = Subtree();
  for (unsigned int i = n; i-- > 0;) {
    OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
    // The torque of an index without a link stays at the zero set by resize.
    if (link == nullptr) continue;
    OxRigidBodyMassProperties const& own = link->massPropertiesInDHFrame();
    OxCoordinateSystemTransformation const& frame = link->dhFrameInSystem(position);
    Subtree& t = m_subtrees[i];
    double const m = own.mass().value();
    t.mass += m;
    // Moves the link's first moment to the system origin. With no rotation, mass 2, own moment (1,
    // 0, 0) and translation (3, 0, 0) this adds (7, 0, 0).
    t.firstMoment += frame.orientation() * own.firstMoment() + frame.translation() * m;
    OxManipulatorLink const* parent = link->parentLink();
    // By now t holds the link and its whole subtree, so it can be passed up in one step. A parent
    // index at or above n has no slot and ends the chain.
    if (parent != nullptr && parent->linkIndex() < n) {
      m_subtrees[parent->linkIndex()].mass += t.mass;
      m_subtrees[parent->linkIndex()].firstMoment += t.firstMoment;
    }
    // The subtree's weight at the link's origin in its own axes, on the
    // joint's unit motion.
    OxOrientation const toLocal = frame.orientation().inverse();
    OxVector const g = toLocal * m_gravityVector;
    // Shifts the moment back from the system origin to the link's origin: in the example above, 7
    // - 3 * 2 = 1 along x.
    OxVector const h = toLocal * (t.firstMoment - frame.translation() * t.mass);
    OxGeneralMotion const& unit = unitMotion(*link, s);
    // Force on linear motion plus moment on angular motion. For a hinge about z with h = (1, 0, 0)
    // and g = (0, 9.8, 0), h x g is (0, 0, 9.8) and the torque is 9.8.
    m_torques[i][0] = (g * t.mass).dot(unit.linear()) + h.cross(g).dot(unit.angular());
  }
  return m_torques;
}

double OxGravitationalTorqueTool::gravitationalTorque(unsigned int i, OxManipulatorActiveState* s) {
  return gravitationalTorque(i, s != nullptr ? *s : m_activeState);
}

double OxGravitationalTorqueTool::gravitationalTorque(unsigned int i, OxManipulatorActiveState& s) {
  if (m_manipulator == nullptr || i >= m_manipulator->jointDof()) return 0.0;
  OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
  if (link == nullptr) return 0.0;
  // The subtree's weight at link i's origin, (m g, h x g), on the joint's
  // unit motion.
  OxGeneralForce const f =
      link->crbi(s).calculateForce(OxGeneralMotion(gravityInLink(*link, s), OxVector(0.0, 0.0, 0.0)));
  OxGeneralMotion const& unit = unitMotion(*link, s);
  return f.linear().dot(unit.linear()) + f.angular().dot(unit.angular());
}

OxReArray const& OxGravitationalTorqueTool::gravitationalTorqueGradient(unsigned int i,
                                                                        OxManipulatorActiveState* s) {
  return gravitationalTorqueGradient(i, s != nullptr ? *s : m_activeState);
}

OxReArray const& OxGravitationalTorqueTool::gravitationalTorqueGradient(unsigned int i,
                                                                        OxManipulatorActiveState& s) {
  // Zeroes the whole column, which is what leaves 0 for joints on other branches, as neither walk
  // below visits them. The torques are cleared as well.
  resize();
  if (m_manipulator == nullptr || i >= m_manipulator->jointDof()) return m_gradient;
  OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
  if (link == nullptr) return m_gradient;
  // Copied: the kinematics' answer is overwritten by the next evaluation.
  OxGeneralMotion const unit = unitMotion(*link, s);
  OxManipulatorLink const* parent = link->parentLink();
  if (parent != nullptr && parent->linkIndex() != OxManipLinkDetail::kBaseIndex)
    calculateInboardPartialDerivatives(jointTransform(*link, s) * link->crbi(s).calculateForce(unit), parent,
                                       s, m_gradient);
  // Starts at the link itself, so this walk also writes the diagonal element i; the inboard walk
  // began at the parent.
  calculateOutboardPartialDerivatives(unit, link, s, m_gradient);
  return m_gradient;
}

void OxGravitationalTorqueTool::calculateInboardPartialDerivatives(OxGeneralForce const& f,
                                                                   OxManipulatorLink const* j,
                                                                   OxManipulatorActiveState& s,
                                                                   OxReArray& out) {
  // Iterative: a long chain must not deepen the stack by one frame per link.
  OxGeneralForce force = f;
  while (j != nullptr && j->linkIndex() != OxManipLinkDetail::kBaseIndex) {
    std::uint32_t const index = j->linkIndex();
    // The angular part belongs to the inboard joint of the pair, the force to the outboard one.
    // With axis (0, 0, 1), force (2, 0, 0) and gravity (0, 9.8, 0) the cross product is (0, 2, 0)
    // and the element 19.6. A sliding joint has no angular part and gives 0.
    if (index < out.rows())
      out[index][0] = unitMotion(*j, s).angular().cross(force.linear()).dot(gravityInLink(*j, s));
    // Moved only after use, because the force must be in link j's frame when j's element is
    // formed.
    force = jointTransform(*j, s) * force;
    j = j->parentLink();
  }
}

void OxGravitationalTorqueTool::calculateOutboardPartialDerivatives(OxGeneralMotion const& unit,
                                                                    OxManipulatorLink const* k,
                                                                    OxManipulatorActiveState& s,
                                                                    OxReArray& out) {
  if (k == nullptr) return;
  std::uint32_t const index = k->linkIndex();
  OxGeneralForce const f = k->crbi(s).calculateForce(unitMotion(*k, s));
  // Same product as in the inboard walk with the roles swapped: here the fixed joint is the
  // inboard one, so its axis turns the force of joint k.
  if (index < out.rows()) out[index][0] = unit.angular().cross(f.linear()).dot(gravityInLink(*k, s));
  OxManipulatorLink::LinkVector const& children = k->childLinks();
  for (unsigned int c = 0; c < children.size(); ++c) {
    OxManipulatorLink const& child = children[c];
    // The inverse joint transform carries the unit motion from link k's frame into the child's, as
    // the next level expects.
    calculateOutboardPartialDerivatives(jointTransform(child, s).inverse() * unit, &child, s, out);
  }
}

bool OxGravitationalTorqueTool::selfTest() const {
  double const pi = 3.141592653589793;
  OxIndividualManipulator const arm = OxDynamicsTestArm::build({0.0, 0.0, 0.0}, {0.0, 0.0, 1.0});
  double const q0 = 0.0, q1 = pi / 2, q2 = 1.0;
  OxGravitationalTorqueTool* const tool = new OxGravitationalTorqueTool();
  tool->setManipulator(&arm);
  tool->setPositionState(OxDynamicsTestArm::positionAt(q0, q1, q2));
  tool->setGravityVector(OxVector(-9.8, 0.0, 0.0));
  // Held by value: two references would name the same member array and the comparison below could
  // not fail.
  OxReArray const g1 = tool->gravitationalTorques(nullptr);
  OxReArray const g2 = tool->gravitationalTorques(nullptr);
  bool result = g1.rows() == 3 && g1.columns() == 1 && g1 == g2;
  double const g[3] = {4.9 * (5 * std::sin(q0) + 3 * std::sin(q0 + q1) + std::sin(q0 + q1 + q2)),
                       4.9 * (3 * std::sin(q0 + q1) + std::sin(q0 + q1 + q2)), 4.9 * std::sin(q0 + q1 + q2)};
  for (unsigned int i = 0; result && i < 3; ++i) result = OxDynamicsTestArm::agrees(g2[i][0], g[i], 1e-12);

  // Row j of gradient i: the derivative of torque i by joint j; the planar
  // arm's torque i depends only on the sums of the joint values from 0.
  double const c[3] = {4.9 * (5 * std::cos(q0) + 3 * std::cos(q0 + q1) + std::cos(q0 + q1 + q2)),
                       4.9 * (3 * std::cos(q0 + q1) + std::cos(q0 + q1 + q2)), 4.9 * std::cos(q0 + q1 + q2)};
  // Element (i, j) is c[max(i, j)], as only the angle sums that contain both joints survive the
  // derivative; (0, 2) is c[2].
  double const expected[3][3] = {{c[0], c[1], c[2]}, {c[1], c[1], c[2]}, {c[2], c[2], c[2]}};
  for (unsigned int i = 0; i < 3; ++i) {
    OxReArray const h = tool->gravitationalTorqueGradient(i, nullptr);
    result = result && h.rows() == 3 && h.columns() == 1;
    // A failed shape check stops this loop before h is indexed.
    for (unsigned int j = 0; result && j < 3; ++j)
      result = OxDynamicsTestArm::agrees(h[j][0], expected[i][j], 1e-12);
  }
  delete tool;
  return result;
}
