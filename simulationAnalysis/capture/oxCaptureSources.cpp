/*
 * Looks up, for one manipulator index, the entries of the simulation's lists that a capture row
 * reads, and hands them out as pointers that are null where nothing was found. The small look-ups
 * each test their owner pointer and index; `resolve` calls them, then follows the objects found
 * down to their joint and link lists, filling the dynamic or the kinematic members by the mode. No
 * look-up reports a missing entry other than by null, so a caller has to test a pointer before
 * using it.
 */
#include "simulationAnalysis/capture/oxCaptureSources.h"

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/position/oxPosContSystem.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"

namespace {

// The entry at i, or null past the end.
template <class List>
auto entryOf(List const& list, unsigned int i) -> decltype(&list[0]) {
  // With three entries, i = 2 gives the address of the last one and i = 3 gives null. An empty
  // list gives null for every i, as the comparison runs before an element is touched.
  return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

OxIndividualManipulator const* OxCaptureSources::manipulator(unsigned int m) const {
  return system != nullptr ? entryOf(system->manipulators(), m) : nullptr;
}

OxIndividualDynamicSimulator const* OxCaptureSources::simulator(unsigned int m) const {
  return simulators != nullptr ? entryOf(simulators->dynamicSimulators(), m) : nullptr;
}

OxManipulatorActiveState const* OxCaptureSources::simulatedActiveState(unsigned int m) const {
  return simulators != nullptr ? entryOf(simulators->systemActiveState().manipulatorActiveStateVector(), m)
                               : nullptr;
}

OxManipulatorSystemState const* OxCaptureSources::controlState() const {
  OxStatedSystem const* stated = control != nullptr ? control->statedSystem() : nullptr;
  return stated != nullptr ? &stated->state() : nullptr;
}

OxEndEffectorSet const* OxCaptureSources::endEffectorSet(unsigned int m) const {
  if (control == nullptr) return nullptr;
  // Checked here: the velocity control system warns on a bad index, and
  // captures report by result only.
  OxVelocityControlSystem::DescriptionLists const& lists =
      control->velocityControlSystem().controlDescriptionVectors();
  // An index past the lists and a manipulator with an empty list both give null, so the call below
  // is reached only for an m with at least one description. The bound is tested first because
  // `lists[m]` needs a valid m.
  if (m >= lists.size() || lists[m].size() == 0) return nullptr;
  return &control->endEffectorSet(m);
}

OxManipulatorTorque const* OxCaptureSources::appliedTorque(unsigned int m) const {
  return appliedTorques != nullptr ? entryOf(*appliedTorques, m) : nullptr;
}

OxManipulatorControlInput const* OxCaptureSources::controlInput(unsigned int m) const {
  return controlInputs != nullptr ? entryOf(*controlInputs, m) : nullptr;
}

OxEndEffector const* OxManipulatorSources::endEffector(unsigned int e) const {
  if (endEffectorSet == nullptr) return nullptr;
  OxEndEffectorVector const& endEffectors = endEffectorSet->endEffectors();
  // The container holds pointers, so the element itself is returned, where `entryOf` would give
  // the address of its slot.
  return e < endEffectors.size() ? endEffectors.vectorContainer()[e] : nullptr;
}

void OxCaptureSources::resolve(unsigned int m, OxManipulatorSources& out) const {
  out = OxManipulatorSources();  // every source null until found
  // `of` compares this index with its own m to decide whether the entries can be reused, so it is
  // set even when every look-up below finds nothing.
  out.index = m;
  out.manipulator = manipulator(m);
  out.endEffectorSet = endEffectorSet(m);
  if (dynamic) {
    out.simulator = simulator(m);
    out.simulatedActiveState = simulatedActiveState(m);
    out.appliedTorque = appliedTorque(m);
    OxManipulatorControlInput const* input = controlInput(m);
    out.appliedJointTorques =
        out.appliedTorque != nullptr ? &out.appliedTorque->jointTorques().vectorContainer() : nullptr;
    out.jointControlInputs = input != nullptr ? &input->jointControlInputs().vectorContainer() : nullptr;
    // These lists come from the simulator's own active state, while the joint positions and
    // velocities further down come from the simulator system's. The two are looked up separately,
    // so one group can be null while the other is set.
    if (OxIndividualDynamicSimulator const* simulator = out.simulator) {
      OxManipulatorActiveState const& own = simulator->manipulatorActiveState();
      out.jointAccelerations = &simulator->lastAccelerationState().jointAccelerations().vectorContainer();
      out.actuatorOutputTorques = &own.actuatorState().outputTorques().vectorContainer();
      out.linkForceStates = &own.activeForceState().linkForceStates().vectorContainer();
    }
    // The force list has its own length and is checked by itself, not through `out.simulator`.
    if (simulators != nullptr) {
      OxSystemActiveState::ExternalForces const& forces =
          simulators->systemActiveState().generalForceVector();
      if (m < forces.size()) out.externalLinkForces = &forces[m].linkForces().vectorContainer();
    }
    if (OxManipulatorActiveState const* state = out.simulatedActiveState) {
      out.jointPositions = &state->activePositionState().positionState().jointPositions().vectorContainer();
      out.jointVelocities = &state->activeVelocityState().velocityState().jointVelocities().vectorContainer();
    }
    return;
  }
  // This local hides the member of the same name, hence `this->control` below. That member needs
  // no test there: `controlState` gives null without it, and the next line has then returned.
  OxManipulatorSystemState const* control = controlState();
  if (control == nullptr) return;
  if (m < control->positionStates().size()) out.controlPosition = &control->positionStates()[m];
  if (m < control->velocityStates().size()) out.controlVelocity = &control->velocityStates()[m];
  if (out.controlPosition != nullptr)
    out.jointPositions = &out.controlPosition->jointPositions().vectorContainer();
  switch (this->control->velocityStateReturnMode()) {
    case OxPositionControlSystem::POSITION_CONTROL_RESULT:
      if (out.controlVelocity != nullptr)
        out.jointVelocities = &out.controlVelocity->jointVelocities().vectorContainer();
      break;
    // This mode reads a list other than the control state's, so m is checked against that list's
    // size; `controlVelocity` may be set while `jointVelocities` stays null.
    case OxPositionControlSystem::DESIRED_VELOCITY_BASED: {
      OxPositionControlSystem::VelocityStates const& states =
          this->control->noPosControlVelocityStateVector();
      if (m < states.size()) out.jointVelocities = &states[m].jointVelocities().vectorContainer();
      break;
    }
    default:
      break;
  }
}

bool OxCaptureSources::guideFrame(OxXmlVectorType<OxManipulatorEndEffectorPlacement> const& placements,
                                  unsigned int m, unsigned int e, OxEndEffector const& endEffector,
                                  OxIndividualManipulator const& manipulator,
                                  OxManipulatorActivePositionState& state,
                                  OxCoordinateSystemTransformation& frame) {
  if (m >= placements.size() || e >= placements[m].numEndEffectors()) return false;
  // The placement warns about what is missing; the checks come first so
  // that a capture stays silent.
  OxEndEffectorRelativeLinkData const& relative = endEffector.relativeLinkData();
  // Only a relative link is looked up; an end-effector without one goes straight on to the
  // placement.
  if (relative.isRelativeLink() && manipulator.linkByIdentifier(relative.relativeLinkID()) == nullptr)
    return false;
  return placements[m].guideFrameInSystem(e, relative, manipulator, state, frame);
}
