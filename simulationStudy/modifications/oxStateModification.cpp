/*
 * Lets derived kinds work on a bare system state: modifyState gets a copy, and only a true result
 * sends that copy to the simulation. The shared minor index is registered here as the link index.
 */
#include "simulationStudy/modifications/oxStateModification.h"

#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"

OxStateModification::~OxStateModification() = default;

bool OxStateModification::modifySimulation(OxSystemSimulation& simulation) const {
  OxManipulatorSystemState state(simulation.statedSystem().state());
  if (!modifyState(state)) return false;
  simulation.setCurrentState(state);
  return true;
}

void OxStateModification::registerComponents() {
  OxSimulationModification::registerComponents();
  registerComponent(OxSimStudy::OxLinkIndexToken, &minorIndexMember());
}
