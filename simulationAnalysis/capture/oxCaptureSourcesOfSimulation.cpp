// The one place where the captures meet the simulation's interface.
#include "simulation/oxSystemSimulation.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"

// Stores addresses into the simulation and copies only the two mode flags, so the simulation must
// outlive this object. The sources of both modes are set whatever `dynamic` says.
OxCaptureSources::OxCaptureSources(OxSystemSimulation const& simulation)
    : dynamic(simulation.dynamicallySimulate()),
      useControlTorques(simulation.useControlTorquesInDynamicSimulation()),
      system(&simulation.statedSystem().system()),
      simulators(&simulation.dynamicSimulatorSystem()),
      control(&simulation.positionControlSystem()),
      appliedTorques(&simulation.lastAppliedTorques()),
      controlInputs(&simulation.lastComputedControlInputs()) {}
