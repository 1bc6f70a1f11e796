// Seeds of the control interface target: the tests' documents, a 7-joint and
// a 4-joint arm with their controllers and the 7-joint arm's simulation, the
// links' meshes replaced by spheres (the interface reads kinematics, and the
// meshes made every seed some 400 KB). Members at their defaults are left
// out, as the reader fills them in: the fuzzer's speed follows the size.

#include <string>

#include "fuzz/oxRovelInterfaceInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "fuzz/support/oxSphereLinks.h"
#include "simulation/oxSimTokens.h"
#include "tests/rovelControlInterface/oxRovelTestDocuments.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlWriter.h"

namespace {

std::string written(OxXmlObject const& object, OxToken const& root) {
  std::string text;
  object.writeToBuffer(text, root);
  return text;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  using namespace OxRovelTestDocuments;
  OxXmlWriter::setDefaultForWriteDefaultDataFlag(false);
  for (unsigned int joints : {7u, 4u}) {
    OxStatedSystem const stated = statedSystemOf(OxFuzz::withSphereLinks(serialArm(joints)));
    OxVisualizableStatedSystem document;
    document.setStatedSystem(stated);
    OxPositionControlContainer const controller = controllerFor(stated);
    std::string const name = "arm" + std::to_string(joints);
    seeds.add(name, OxFuzzRovelInterface::joinDocuments(
                        written(document, OxVis::OxVisualizableStatedSystemToken),
                        written(controller, OxPositionControlContainer::classToken())));
    if (joints == 7) {
      OxSystemSimulation simulation;
      simulation.setPositionControlContainer(controller);
      simulation.setStatedSystem(stated);
      seeds.add(name + "Simulation",
                OxFuzzRovelInterface::simulationInput(written(simulation, OxSim::OxSimulationToken)));
    }
  }
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
