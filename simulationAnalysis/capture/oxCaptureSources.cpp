#include "simulationAnalysis/capture/oxCaptureSources.h"

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/position/oxPosContSystem.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"

namespace {

// The entry at i, or null past the end.
template <class List>
auto entryOf(List const& list, unsigned int i) -> decltype(&list[0]) {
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
  if (m >= lists.size() || lists[m].size() == 0) return nullptr;
  return &control->endEffectorSet(m);
}

OxEndEffector const* OxCaptureSources::endEffector(unsigned int m, unsigned int e) const {
  OxEndEffectorSet const* set = endEffectorSet(m);
  if (set == nullptr) return nullptr;
  OxEndEffectorVector const& endEffectors = set->endEffectors();
  return e < endEffectors.size() ? endEffectors.vectorContainer()[e] : nullptr;
}

OxManipulatorTorque const* OxCaptureSources::appliedTorque(unsigned int m) const {
  return appliedTorques != nullptr ? entryOf(*appliedTorques, m) : nullptr;
}

OxManipulatorControlInput const* OxCaptureSources::controlInput(unsigned int m) const {
  return controlInputs != nullptr ? entryOf(*controlInputs, m) : nullptr;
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
  if (relative.isRelativeLink() && manipulator.linkByIdentifier(relative.relativeLinkID()) == nullptr)
    return false;
  return placements[m].guideFrameInSystem(e, relative, manipulator, state, frame);
}
