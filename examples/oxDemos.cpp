// Builds the toolkit's demo simulations in the working folder: each demo
// writes its files under "./selfTest/" (made when missing; the ferrow demo
// writes into the data folder). Without
// arguments it lists the demos; "all" runs every one, "dataFree" those
// that need no model files from the data folder (OX_DATA_DIRECTORY).
// A demo passes when it returns true and every file it names was written:
// it reads back as a simulation.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "simulation/demos/oxDemoFile.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"

namespace {

bool objectsOnTable() { return OxSystemSimulation().demo(); }

struct Demo {
  char const* name;
  bool (*run)();
  bool needsModels;
  std::vector<char const*> files;
};

using Builder = OxTestSimulationBuilder;

std::vector<Demo> const& demos() {
  static std::vector<Demo> const table = {
      {"objectsOnTable", objectsOnTable, false, {"simulationThreeObjectsOnTable.xml"}},
      {"collisionReasoning",
       Builder::buildCollisionReasoningDemo,
       false,
       {"simulationCollisionReasoning.xml", "graspingTable.xml"}},
      {"defaultManipulatorsCollisionAvoidance",
       Builder::buildDefaultManipulatorsCollisionAvoidanceDemo,
       false,
       {"simulationDefaultManipulatorsWithCollisionAvoidance.xml.gz"}},
      {"floatingBase", Builder::buildFloatingBaseDemo, false, {"floatingBaseSimulation.xml"}},
      {"fixedBase", Builder::buildFixedBaseDemo, false, {"fixedBaseSimulation.xml"}},
      {"fixedBaseAccelerationControl",
       Builder::buildFixedBaseAccelerationControlDemo,
       false,
       {"simulationWithAccelerationControl.xml"}},
      {"fixedBaseSimulationPositionControl",
       Builder::buildFixedBaseSimulationPositionControlDemo,
       false,
       {"simulationWithPositionSimulationControl.xml"}},
      {"fixedBaseSimulationVelocityControl",
       Builder::buildFixedBaseSimulationVelocityControlDemo,
       false,
       {"simulationWithVelocitySimulationControl.xml"}},
      {"tamselGrasping", Builder::buildTAMSELGraspingDemo, true, {"simulationTAMSELGrasing.xml.gz"}},
      {"tamselCollisionAvoidance", Builder::buildTAMSELWithCollisionAvoidanceDemo, true, {}},
      {"tamselPollCollisionAvoidance", Builder::buildTAMSELWithPollCollisionAvoidanceDemo, true, {}},
      {"tamselOnRailCollisionAvoidance",
       Builder::buildTAMSEL0nRailWithCollisionAvoidanceDemo,
       true,
       {"simulationTAMSELOnRailWithCollisionAvoidance.xml.gz"}},
      {"halvikCollisionAvoidance",
       Builder::halvikCollisionAvoidanceDemo,
       true,
       {"halvikCollisionAvoidance.xml.gz"}},
      {"halvikForceControl", Builder::halvikForceControlDemo, true, {"halvikForceControl.xml.gz"}},
      {"tamselGantryCollisionAvoidance",
       Builder::buildTAMSELWithGantryCollisionAvoidanceDemo,
       true,
       {"simulationTAMSELWithGantryCollisionAvoidance.xml.gz"}},
      {"tamselTwoHandedGrasping",
       Builder::buildTAMSELWithAvoidanceZoneAndTwoHandedGraspingDemo,
       true,
       {"simulationTAMSELWithCollisionAvoidanceAndGraspingShoulder.xml.gz"}},
      {"kelsaRail", Builder::buildKelsaRailDemo, true, {"simulationKelsaOnRail.xml.gz"}},
      {"prismaticScrew", Builder::buildPrismaticScrewDemo, true, {"simulationKelsaOnRailAndScrew.xml.gz"}},
      {"kelsaRailCollisionAvoidance",
       Builder::buildKelsaRailWithCollisionAvoidanceDemo,
       true,
       {"simulationKelsaOnRailWithCollisionAvoidance.xml.gz"}},
      {"pelmarDynamics",
       Builder::buildPelmarRobotDynamicSimulationDemo,
       true,
       {"pelmarDynamicSimulation.xml.gz"}},
      {"oskaDynamics", Builder::buildOskaDynamicSimulationDemo, true, {"oskaDynamicSimulation.xml.gz"}},
      {"tamselLiftingTrevan",
       Builder::buildTAMSELLiftingTrevanDemo,
       true,
       {"simulationTAMSELPlanar.xml.gz", "simulationTAMSELTrevanGrasping.xml.gz"}},
      {"vantorWalking", Builder::buildVANTORWalkingSimulation, true, {"vantorWalkingSimulation.xml.gz"}},
      {"lowdenCollisionAvoidance",
       Builder::buildLowdenCollisionAvoidanceDemo,
       true,
       {"simulationLowdenWithCollisionAvoidance.xml.gz"}},
      {"fixedBaseGrasping",
       Builder::buildFixedBaseGraspingDemo,
       true,
       {"simulationWithGrasping.xml.gz", "simulationWithGraspingFinish.xml.gz"}},
      {"biHandedRovel", Builder::buildBiHandedRovelDemo, true, {"rovelBiHandedSimulation.xml.gz"}},
      {"simpleLatchedDoor",
       Builder::buildSimpleLatchedDoorDynamicsDemo,
       false,
       {"simpleLatchedDoorDynamicSimulation.xml"}},
      {"latchedDoor", Builder::buildLatchedDoorDynamicsDemo, true, {"latchedDoorDynamicSimulation.xml.gz"}},
      {"pendulumDynamics", Builder::buildPendulumDynamicsDemo, true, {}},
      {"zeroMotorInertia",
       Builder::buildZeroMotorInertiaDynamicSimTestDemo,
       false,
       {"dynamicSimTester.xml.gz"}},
      {"ferrowPlanar", Builder::buildFerrowPlanarDemo, true, {}},
      {"wendalBriscoPlanar",
       Builder::buildWendalModrelPlanarDemo,
       true,
       {"simulationWendalWithBriscoArm.xml.gz"}},
      {"thirtyFiveManipulators", Builder::build35ManipulatorDemo, false, {"simulationWith35Manips.xml.gz"}},
      {"satellite", Builder::buildSatelliteDemo, true, {"satelliteDemo.xml.gz"}},
      {"buckyball", Builder::buildBuckyballDemo, false, {"buckyball.xml"}},
  };
  return table;
}

void list() {
  std::printf("usage: oxDemos all | dataFree | NAME...\n\ndemos (files under ./selfTest/):\n");
  for (Demo const& demo : demos()) {
    std::printf("  %-40s%s", demo.name, demo.needsModels ? " [needs model files]" : "");
    for (char const* file : demo.files) std::printf(" %s", file);
    std::printf("\n");
  }
}

// Runs one demo from a clean slate of its own files, so that a file left by
// an earlier run cannot pass for one this run did not write.
bool run(Demo const& demo) {
  std::error_code ignored;
  for (char const* file : demo.files)
    std::filesystem::remove(std::filesystem::path("selfTest") / file, ignored);
  bool ok = demo.run();
  // The demos that only write do not check their writes: a file is taken as
  // written when it reads back, not merely when something stands under its
  // name.
  for (char const* file : demo.files) {
    OxSystemSimulation readBack;
    if (!OxDemoFile::read(readBack, file)) {
      std::printf("%s: ./selfTest/%s was not written\n", demo.name, file);
      ok = false;
    }
  }
  std::printf("%s: %s\n", demo.name, ok ? "passed" : "FAILED");
  return ok;
}

Demo const* find(char const* name) {
  for (Demo const& demo : demos())
    if (std::strcmp(demo.name, name) == 0) return &demo;
  return nullptr;
}

// The list and the report are the run's result: when they cannot be
// written (a full device, a closed pipe), the run fails.
int reported(int status) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "oxDemos: cannot write the standard output\n");
  return status == 0 ? 1 : status;
}

int runDemos(int argc, char** argv) {
  if (argc < 2) {
    list();
    return 0;
  }
  std::vector<Demo const*> chosen;
  for (int i = 1; i < argc; ++i) {
    bool const all = std::strcmp(argv[i], "all") == 0;
    if (all || std::strcmp(argv[i], "dataFree") == 0) {
      for (Demo const& demo : demos())
        if (all || !demo.needsModels) chosen.push_back(&demo);
    } else if (Demo const* demo = find(argv[i])) {
      chosen.push_back(demo);
    } else {
      std::fprintf(stderr, "oxDemos: no demo named \"%s\"\n", argv[i]);
      list();
      return 2;
    }
  }
  std::error_code error;
  std::filesystem::create_directories("selfTest", error);
  if (error) {
    std::fprintf(stderr, "oxDemos: cannot make ./selfTest: %s\n", error.message().c_str());
    return 1;
  }
  int failed = 0;
  for (Demo const* demo : chosen) failed += run(*demo) ? 0 : 1;
  if (failed) std::printf("%d of %zu demos failed\n", failed, chosen.size());
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) { return reported(runDemos(argc, argv)); }
