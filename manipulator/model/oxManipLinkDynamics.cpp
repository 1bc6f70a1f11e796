// The link tree's dynamics recursions: the Newton-Euler force each link
// needs from its parent, composite rigid-body inertias, the joint's spring
// and damper torque and the link's external-force vector.

#include <cstdint>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipLinkRecursionDetail.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"

using OxManipLinkDetail::kBaseIndex;

namespace {

OxGeneralForce const theDummyGeneralForce;
OxRigidBodyMassProperties const theDummyCrbi = OxRigidBodyMassProperties::nullObject();

}  // namespace

OxGeneralForce const& OxManipulatorLink::dhFrameForceInLocal(OxManipulatorExternalForce const& external,
                                                             OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveState const& cstate = state;
  if (i != kBaseIndex && i >= cstate.activeForceState().size()) {
    Ox::Print::instance().write(4, "OxManipulatorLink::dhFrameForceInLocal(): force index out of range.\n");
    return theDummyGeneralForce;
  }
  if (i != kBaseIndex && i >= cstate.activeAccelerationState().size()) {
    Ox::Print::instance().write(4, "OxManipulatorLink::dhFrameForceInLocal(): acc. index out of range.\n");
    return theDummyGeneralForce;
  }
  OxLinkForceState const& entry = cstate.activeForceState().entry(i);
  if (!entry.localDhValid()) {
    OxGeneralMotion const& a = dhFrameAccelerationInLocal(state);
    OxGeneralMotion const& v = dhFrameVelocityInLocal(state);
    OxGeneralForce f = massPropertiesInDHFrame().calculateForce(v, a);
    f -= external[i];
    OxManipulatorActivePositionState& position = state.activePositionState();
    LinkVector const& children = childLinks();
    for (unsigned int k = 0; k < children.size(); ++k) {
      OxManipulatorLink const& child = children[k];
      std::uint32_t const ck = child.linkIndex();
      OxGeneralForce const& childForce = child.dhFrameForceInLocal(external, state);
      // A child outside the state has reported and given no force.
      if (ck >= position.linkPositionStates().size()) continue;
      f += OxManipLinkDetail::jointTransform(child.linkKinematicsContainer(), position, ck) * childForce;
    }
    state.activeForceState().setLinkDhForceInLocal(i, f);
  }
  return entry.dhFrameForceInLocal();
}

OxRigidBodyMassProperties const& OxManipulatorLink::crbi(OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveMassState& mass = state.activeMassState();
  if (i != kBaseIndex && i >= mass.linkMassStates().size()) {
    Ox::Print::instance().write(4, "OxManipulatorLink::crbi(): index (%d) out of range.\n",
                                static_cast<int>(i));
    return theDummyCrbi;
  }
  OxLinkMassState const& entry = mass.entry(i);
  if (!entry.crbiValid()) {
    OxRigidBodyMassProperties inertia(massPropertiesInDHFrame());
    OxManipulatorActivePositionState& position = state.activePositionState();
    LinkVector const& children = childLinks();
    for (unsigned int k = 0; k < children.size(); ++k) {
      OxManipulatorLink const& child = children[k];
      std::uint32_t const ck = child.linkIndex();
      OxRigidBodyMassProperties const& childInertia = child.crbi(state);
      if (ck >= position.linkPositionStates().size()) continue;
      inertia += transform(OxManipLinkDetail::jointTransform(child.linkKinematicsContainer(), position, ck),
                           childInertia);
    }
    mass.setCrbi(i, inertia);
  }
  return entry.crbi();
}

double OxManipulatorLink::totalLocalTorque(OxManipulatorActiveState& state) const {
  OxIndividualManipulator const* owner = manipulator();
  if (owner == nullptr) {
    Ox::Print::instance().write(4, "OxManipulatorLink::totalLocalTorque()->NULL manipulator pointer");
    return 0.0;
  }
  return springProperties().torque(*owner, state.positionState()) +
         damperProperties().torque(*owner, state.velocityState());
}

OxLineSegment const& OxManipulatorLink::forceVectorInLocal(OxManipulatorActiveState const& state) const {
  return state.activeForceState().externalForceDescription(linkIndex()).representativeForceVector();
}
