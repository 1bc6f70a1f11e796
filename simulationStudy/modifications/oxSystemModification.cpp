#include "simulationStudy/modifications/oxSystemModification.h"

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"

OxSystemModification::~OxSystemModification() = default;

bool OxSystemModification::modifySimulation(OxSystemSimulation& simulation) const {
  OxStatedSystem statedSystem(simulation.statedSystem());
  if (!modifyStatedSystem(statedSystem)) return false;
  simulation.setStatedSystem(statedSystem);
  return true;
}

void OxSystemModification::registerComponents() {
  OxSimulationModification::registerComponents();
  registerComponent(OxSimStudy::OxLinkIndexToken, &minorIndexMember());
}

OxManipulatorLink const* OxSystemModification::addressedLink(OxStatedSystem const& statedSystem) const {
  OxManipulatorSystem::ManipulatorVector const& manipulators = statedSystem.system().manipulators();
  if (manipulatorIndex() >= manipulators.size()) return nullptr;
  return manipulators[manipulatorIndex()].linkByIndex(linkIndex());
}
