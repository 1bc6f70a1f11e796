// The manipulator's base cases of the link recursions and the whole-tree
// quantities rooted at its base.

#include <algorithm>
#include <memory>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxPlane.h"
#include "manipulator/dynamics/oxMassMatrixTool.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipLinkRecursionDetail.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/state/oxVelocityState.h"
#include "matrixUtilities/oxReArray.h"

using OxManipLinkDetail::kBaseIndex;

// The base's frames and velocities take qualified calls: no class derives
// from the manipulator, the states or the kinematics container, and the
// broad phase and the contact store read them for every body at every step.
OxCoordinateSystemTransformation const& OxIndividualManipulator::dhFrameInSystem(
    OxManipulatorActivePositionState& state) const {
  // One flag guards both frames of the base entry, so a miss has to fill the DH frame and the
  // primary frame together.
  OxLinkPositionState const& entry = state.OxManipulatorActivePositionState::basePositionState();
  if (!entry.OxLinkPositionState::locationInSystemValid()) {
    // The state's base transformation first, the placement after it, each
    // product formed in the entry itself (the state's own member, which its
    // accessor hands out read-only): temporaries would each build and tear
    // down their XML scaffolding and be copied in afterwards.
    OxLinkPositionState& base = const_cast<OxLinkPositionState&>(entry);
    OxCoordinateSystemTransformation& dh = base.dhFrameToSet();
    // Products append on the right, so a point given in base DH axes goes through the state's
    // transform first and through m_coordinateSystemTransform last.
    dh = m_coordinateSystemTransform;
    dh *= state.OxManipulatorActivePositionState::positionState().OxPositionState::coordSysXForm();
    OxCoordinateSystemTransformation& primary = base.primaryFrameToSet();
    primary = dh;
    primary *= OxManipulatorLink::linkKinematicsContainer().OxLinkKinematicsContainer::primaryFrame();
    // Set only after both products are stored, because primaryFrameInSystem tests this flag and
    // then reads the primary frame without forming it.
    base.OxLinkPositionState::setLocationInSystemValid(true);
  }
  return entry.OxLinkPositionState::dhFrame();
}

// The base velocity is an input of the state, already in system axes, so it is handed back without
// a cached entry or a range test.
OxGeneralMotion const& OxIndividualManipulator::dhFrameVelocityInSystem(
    OxManipulatorActiveState& state) const {
  return state.velocityState().generalVelocity();
}

OxGeneralMotion const& OxIndividualManipulator::dhFrameVelocityInLocal(
    OxManipulatorActiveState& state) const {
  OxManipulatorActiveVelocityState& velocity = state.linkTreeVelocity();
  OxLinkVelocityState const& entry = velocity.OxManipulatorActiveVelocityState::baseVelocityState();
  if (!entry.OxLinkMotionState::localDhValid()) {
    // Rotated straight into the entry: no copy of the base motion to turn.
    OxOrientation const r =
        OxIndividualManipulator::dhFrameInSystem(state.OxManipulatorActiveState::activePositionState())
            .orientation()
            .inverse();
    // Only the axes change here, from system to base DH. The reference point stays at the DH
    // origin, so no cross term from an offset appears.
    OxGeneralMotion const& v =
        state.OxManipulatorActiveState::velocityState().OxVelocityState::generalVelocity();
    OxGeneralMotion& local = velocity.entry(kBaseIndex).dhLocalToSet();
    local.linear() = r * v.linear();
    local.angular() = r * v.angular();
  }
  return entry.OxLinkVelocityState::dhFrameVelocityInLocal();
}

OxGeneralMotion const& OxIndividualManipulator::primaryFrameVelocityInSystem(
    OxManipulatorActiveState& state) const {
  OxManipulatorActiveVelocityState& velocity = state.linkTreeVelocity();
  OxLinkVelocityState& entry = velocity.OxManipulatorActiveVelocityState::baseVelocityState();
  if (!entry.OxLinkMotionState::systemPrimaryValid()) {
    // Formed in the entry's own motion (whose only accessor is read-only)
    // rather than in a temporary copied in afterwards.
    OxGeneralMotion& v =
        const_cast<OxGeneralMotion&>(entry.OxLinkVelocityState::primaryFrameVelocityInSystem());
    // This assignment copies the DH-frame motion, so the two transforms below work on the primary
    // entry and leave the cached local velocity alone.
    v = OxIndividualManipulator::dhFrameVelocityInLocal(state);
    // The inverse placement carries the motion to the primary frame's origin and axes; the
    // orientation that follows then only turns it into system axes. The order matters, since the
    // placement is expressed in DH axes.
    v.transformBy(
        OxManipulatorLink::linkKinematicsContainer().OxLinkKinematicsContainer::primaryFrameInverse());
    v.transformBy(
        OxManipulatorLink::primaryFrameInSystem(state.OxManipulatorActiveState::activePositionState())
            .orientation());
    entry.OxLinkMotionState::setSystemPrimaryValid(true);
  }
  return entry.OxLinkVelocityState::primaryFrameVelocityInSystem();
}

OxGeneralMotion const& OxIndividualManipulator::dhFrameAccelerationInLocal(
    OxManipulatorActiveState& state) const {
  // The validity test goes through the const state because taking the writable acceleration part
  // marks the accelerations as filling, which only a miss should do.
  OxManipulatorActiveState const& cstate = state;
  OxLinkAccelerationState const& entry = cstate.linkTreeAcceleration().baseAccelerationState();
  if (!entry.localDhValid()) {
    OxOrientation const r = dhFrameInSystem(state.activePositionState()).orientation().inverse();
    OxGeneralMotion const& a = state.accelerationState().generalAcceleration();
    OxGeneralMotion& local = state.linkTreeAccelerationToSet().entry(kBaseIndex).dhLocalToSet();
    local.linear() = r * a.linear();
    local.angular() = r * a.angular();
  }
  return entry.dhFrameAccelerationInLocal();
}

// The composite inertia of the base covers the whole tree and gives its centre in base DH axes;
// the base frame then maps that point into the system.
OxVector OxIndividualManipulator::getCenterOfMassInSystem(OxManipulatorActiveState& state) const {
  OxVector c;
  crbi(state).getCenterOfMass(c);
  return dhFrameInSystem(state.activePositionState()) * c;
}

OxReArray const& OxIndividualManipulator::crbiSpatialCholeskyDecomposition(
    OxManipulatorActiveState& state) const {
  // Without children the composite inertia equals the base's own mass properties, so their
  // decomposition is used directly and the composite entry is not filled.
  if (childLinks().size() > 0) return crbi(state).spatialCholeskyDecomposition();
  return massPropertiesInDHFrame().spatialCholeskyDecomposition();
}

// Finds the point of the plane from the resultant force f and the moment about p0, as p0 + (n x
// moment) / (f . n). With no motion, mass 2, gravity (0, 0, -10), a plane through the origin with
// normal z and the centre of mass at (0.3, 0, 1), moment is (0, 6, 0), d is -20 and zmp is (0.3,
// 0, 0), straight below the centre of mass.
void OxIndividualManipulator::computeZeroMomentPoint(OxVector const& gravity, OxPlane const& plane,
                                                     OxManipulatorActiveState& state, OxVector& zmp) const {
  OxVector const& p0 = plane.basePoint();
  OxVector const& n = plane.normal();
  OxVector const r = getCenterOfMassInSystem(state) - p0;
  double const totalMass = crbi(state).mass();
  OxGeneralMotion h = compositeSpatialMomentumRateInLocal(state);
  h.transformBy(dhFrameInSystem(state.activePositionState()));
  OxVector const f = gravity * totalMass - h.linear();
  OxVector n0;
  // n0 collects, over all links, the moment about p0 of mass times centre-of-mass acceleration.
  computeMomentFromLinearAcceleration(p0, state, n0);
  OxVector const moment = r.cross(gravity) * totalMass - n0 - h.angular();
  double const d = f.dot(n);
  // When the force has no component along the normal no point is defined, and zmp keeps the value
  // the caller passed in.
  if (d != 0.0) zmp = n.cross(moment) * (1.0 / d) + p0;
}

void OxIndividualManipulator::computeZeroMomentPoint(OxPlane const& plane, OxManipulatorActiveState& state,
                                                     OxVector& zmp) const {
  // With zero gravity only the momentum rates produce force, so weight counts only if the state's
  // accelerations include it. When they are all zero, as at rest, d is 0 and zmp is left
  // unchanged.
  computeZeroMomentPoint(OxVector(0.0, 0.0, 0.0), plane, state, zmp);
}

double OxIndividualManipulator::computeKineticEnergy(OxManipulatorActiveState& state,
                                                     OxMassMatrixTool* tool) const {
  unsigned int const joints = jointDof();
  bool const fixed = isFixedBase();
  // Nothing can move in this case, so no tool is created or reconfigured.
  if (fixed && joints == 0) return 0.0;
  std::unique_ptr<OxMassMatrixTool> temporary;
  if (tool == nullptr) {
    temporary.reset(new OxMassMatrixTool());
    tool = temporary.get();
  }
  // Both settings come before either matrix is requested. A tool supplied by the caller stays set
  // to this manipulator and base mode afterwards.
  tool->setManipulator(this);
  tool->setIsFixedBase(fixed);
  OxReArray const& m = fixed ? tool->massMatrix(state) : tool->extendedMassMatrixInSystem(state);
  // u: the joint rates (missing ones 0), then for a free base its velocity,
  // linear before angular, in system axes.
  unsigned int const n = fixed ? joints : joints + 6;
  // A free base with 7 joints gives n = 13, with the joint rates at 0 to 6 and the base velocity
  // at 7 to 12.
  std::vector<double> u(n, 0.0);
  OxVelocityState const& velocity = state.velocityState();
  unsigned int const rates = std::min(joints, velocity.jointVelocities().size());
  for (unsigned int i = 0; i < rates; ++i) u[i] = velocity.jointVelocities()[i];
  if (!fixed) {
    OxGeneralMotion const& base = velocity.generalVelocity();
    for (unsigned int k = 0; k < 6; ++k) u[joints + k] = base[k];
  }
  // A matrix smaller than n by n yields zero energy instead of being read past its end; of a
  // larger one only the leading block is used.
  if (m.rows() < n || m.columns() < n) return 0.0;
  double energy = 0.0;
  // The sum runs over the full matrix, so each off-diagonal pair counts twice and the final half
  // is right: rows (2, 1) and (1, 3) with u = (1, 2) sum to 18, giving 9.
  for (unsigned int i = 0; i < n; ++i)
    for (unsigned int j = 0; j < n; ++j) energy += u[i] * m[i][j] * u[j];
  return 0.5 * energy;
}

OxArticulatedBodyDynamics const& OxIndividualManipulator::arbd(OxManipulatorExternalForce const& external,
                                                               OxManipulatorTorque const& torque,
                                                               OxManipulatorActiveState& state) const {
  OxManipulatorActiveArticulationState& articulation = state.linkTreeArticulation();
  OxLinkArticulationState& entry = articulation.baseEntryToSet();
  // The entry does not record external or torque. While the flag stays set, a call with other
  // forces gets the body built for the earlier ones.
  if (!entry.arbdValid()) {
    OxGeneralMotion const& v = dhFrameVelocityInLocal(state);
    OxGeneralMotion const& a = dhFrameAccelerationInLocal(state);
    OxRigidBodyMassProperties const& m = massPropertiesInDHFrame();
    OxArticulatedBodyDynamics& body = entry.arbdToSet();
    body.setInertiaFromRigidBody(m);
    // The bias is the force the base needs for its present motion, less the external force on it.
    // It must be in place before the children add their own contributions to the same body.
    body.setBias(m.calculateForce(v, a) - external[kBaseIndex]);
    LinkVector const& children = childLinks();
    for (unsigned int k = 0; k < children.size(); ++k)
      children[k].addArbdToParent(body, external, torque, state);
    entry.setArbdValid(true);
  }
  return articulation.baseArticulationState().arbd();
}

// Ends the links' outward recursion, in which each link starts from its parent's supplemental
// acceleration. The result comes on top of the acceleration in the state, which the bias in arbd
// already accounts for.
OxGeneralMotion const& OxIndividualManipulator::arbiSupplementalDhFrameAccelerationInLocal(
    OxManipulatorExternalForce const& external, OxManipulatorTorque const& torque,
    OxManipulatorActiveState& state) const {
  // Static because the function returns a reference that must outlive the call.
  static OxGeneralMotion const theZeroAcceleration;
  if (isFixedBase()) return theZeroAcceleration;
  OxManipulatorActiveArticulationState& articulation = state.linkTreeArticulation();
  if (!articulation.baseArticulationState().supplementalDhAccelerationValid())
    articulation.setBaseSupplementalDhAcceleration(
        arbd(external, torque, state).calculateAcceleration(torque.generalForce()));
  return articulation.baseSupplementalDhAcceleration();
}

OxGeneralMotion const& OxIndividualManipulator::arbiBaseAccelerationInLocal(
    OxManipulatorExternalForce const& external, OxManipulatorTorque const& torque,
    OxManipulatorActiveState& state) const {
  // This is the supplemental part alone, zero for a fixed base; the base acceleration held in the
  // state is not added.
  return arbiSupplementalDhFrameAccelerationInLocal(external, torque, state);
}
