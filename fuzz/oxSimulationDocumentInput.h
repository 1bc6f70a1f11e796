#ifndef OX_FUZZ_OXSIMULATIONDOCUMENTINPUT_H
#define OX_FUZZ_OXSIMULATIONDOCUMENTINPUT_H

// The classes that the simulation-document target reads documents into,
// shared with its seed generator: the input's first byte picks one (modulo
// their number), the rest is the document.

#include <functional>
#include <memory>
#include <vector>

#include "simulation/dynamics/oxActuatorDynSimulator.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/integrators/oxIntegratorContainer.h"
#include "simulation/oxSimTokens.h"

namespace OxFuzz {

struct SimulationKind {
  char const* name;
  std::function<std::unique_ptr<OxXmlObject>()> make;
  std::function<std::vector<std::unique_ptr<OxXmlObject>>()> samples;
};

template <class T>
std::vector<std::unique_ptr<OxXmlObject>> simulationSamples(std::vector<T> const& objects) {
  std::vector<std::unique_ptr<OxXmlObject>> samples;
  for (T const& o : objects) samples.push_back(std::make_unique<T>(o));
  return samples;
}

inline std::vector<SimulationKind> const& simulationKinds() {
  static std::vector<SimulationKind> const theKinds = {
      {"individualDynamicSimulator", [] { return std::unique_ptr<OxXmlObject>(new OxIndividualDynamicSimulator()); },
       [] {
         OxIndividualDynamicSimulator arbi = OxIndividualDynamicSimulator::testObject();
         arbi.setSimulationType(OxIndividualDynamicSimulator::arbi);
         arbi.setIntegrationOrder(4);
         arbi.setStateVariableBound(10.0);
         return simulationSamples<OxIndividualDynamicSimulator>({OxIndividualDynamicSimulator::testObject(), arbi});
       }},
      {"actuatorDynamicSimulator", [] { return std::unique_ptr<OxXmlObject>(new OxActuatorDynamicSimulator()); },
       [] { return simulationSamples<OxActuatorDynamicSimulator>({OxActuatorDynamicSimulator::testObject()}); }},
      {"integratorContainer", [] { return std::unique_ptr<OxXmlObject>(new OxIntegratorContainer()); },
       [] { return simulationSamples<OxIntegratorContainer>({OxIntegratorContainer::testObject()}); }},
      {"adamsBashforthMoulton", [] { return std::unique_ptr<OxXmlObject>(new OxAdamsBashforthMoulton()); },
       [] {
         OxAdamsBashforthMoulton motion;
         motion.setIntegrationType(OxBaseIntegrator::GENERAL_MOTION);
         motion.setIntegrationOrder(3);
         return simulationSamples<OxAdamsBashforthMoulton>({OxAdamsBashforthMoulton(), motion});
       }},
      {"manipulatorControlInput", [] { return std::unique_ptr<OxXmlObject>(new OxManipulatorControlInput()); },
       [] { return simulationSamples<OxManipulatorControlInput>({OxManipulatorControlInput::testObject()}); }},
  };
  return theKinds;
}

}  // namespace OxFuzz

#endif
