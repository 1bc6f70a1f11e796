// Humanoid descriptions: the ".cfg" file of a tail, a head, two seven-link
// arms and two five-fingered hands (57 links), its structure file and one
// VEC box, loaded into a system document by the robot-description loader.
// The rows load the whole robot, the robot without fingers and the right
// hand alone. Before timing, the loaded manipulator is checked to hold the
// joints of the parts selected; the heap allocations of one load are
// counted after the timing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/oxAllocationCounter.h"
#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

/// Link lines "<key><i> <name><i><suffix> a alpha d offset unused lower upper".
std::string linkLines(std::string const& key, std::string const& name, std::string const& suffix,
                      unsigned count) {
  std::string text;
  for (unsigned i = 0; i < count; ++i)
    text += key + std::to_string(i) + " " + name + std::to_string(i) + suffix + " 10 90 5 20 0 -30 40\n";
  return text;
}

std::string hand(std::string const& side, std::string const& suffix) {
  std::string text;
  for (char const* finger : {"THUMB", "INDEX", "MIDDLE", "RING", "PINKY"}) {
    std::string const key = "@" + side + "_HAND_" + finger + "_";
    text += key + "TOOL\n" + linkLines(key, std::string(finger) + "_J", suffix, finger[0] == 'T' ? 3 : 4);
  }
  return text;
}

std::string description() {
  std::string text = "# humanoid\n@STRUCT_FILE robot.str\n";
  text += "@RIGHT_ARM_BASE_MATRIX 1 0 0 0\n0 1 0 0\n0 0 1 0\n" + linkLines("@RIGHT_ARM_", "Arm_J", "_R", 7);
  text += hand("RIGHT", "_R");
  text += "@LEFT_ARM_BASE_MATRIX 1 0 0 0\n0 1 0 0\n0 0 1 0\n" + linkLines("@LEFT_ARM_", "Arm_J", "_L", 7);
  text += hand("LEFT", "_L");
  text += "@HEAD_BASE\n" + linkLines("@HEAD_", "Head_J", "", 2);
  text += "@TAIL_BASE\n@TAIL_TOOL\n" + linkLines("@TAIL_", "Tail_J", "", 3);
  return text;
}

/// Entries with a system and a model block for an arm link, the tail's last
/// link, the mounts and the palms.
std::string structure() {
  std::string text = "# structure\n\n";
  for (char const* name : {"Arm_J0_R", "Tail_J2", "Arm_Base_R", "Arm_Base_L", "Head_System", "Palm_Frame_R",
                           "Palm_Frame_L", "Thumb_base_R", "Index_Base_L"})
    text += std::string(name) + "\nSYSTEM\n1 2 3\n10 20 30\nMODEL\npart.vec\n0 0 1\n0 90 0\n";
  return text;
}

/// The three files in a folder of the working folder; the description's path.
std::string writeRobot() {
  std::filesystem::path const folder = "oxCfgLoadBenchRobot";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "robot.cfg", std::ios::binary) << description();
  std::ofstream(folder / "robot.str", std::ios::binary) << structure();
  OxPolyPhysicalExtent box = OxPolyPhysicalExtent::testBox(1, 1, 1, "red");
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("red")), OxDataMap::redColor());
  box.setSurfaces(surfaces);
  OxVecPhysicalExtentConverter().writeExtentToFile(box, (folder / "part.vec").string());
  return (folder / "robot.cfg").string();
}

enum Parts { WholeRobot, NoFingers, RightHandOnly };

OxSystemCfgLoader loaderFor(Parts parts) {
  OxSystemCfgLoader loader;
  if (parts == NoFingers) {
    loader.setLoadRightFingers(false);
    loader.setLoadLeftFingers(false);
  }
  if (parts == RightHandOnly) loader.setLoadRightHandOnly(true);
  return loader;
}

/// Joints of the parts: tail 3, arms 7 each, head 2, fingers 19 a hand.
unsigned jointsOf(Parts parts) {
  switch (parts) {
    case WholeRobot:
      return 3 + 2 * 7 + 2 + 2 * 19;
    case NoFingers:
      return 3 + 2 * 7 + 2;
    case RightHandOnly:
      return 1 + 19;
  }
  return 0;
}

bool loadsAllJoints(OxSystemCfgLoader const& loader, std::string const& path, Parts parts) {
  OxVisualizableStatedSystem document;
  if (!loader.loadVisualizableStatedSystemFromFile(document, path)) return false;
  OxManipulatorSystem const& system = document.statedSystem().system();
  return system.numberOfManipulators() == 1 && system.manipulators()[0].jointDof() == jointsOf(parts);
}

void cfgHumanoidLoad(benchmark::State& state) {
  Ox::Print::instance().setSink([](int, std::string const&) {});
  Parts const parts = static_cast<Parts>(state.range(0));
  std::string const path = writeRobot();
  OxSystemCfgLoader const loader = loaderFor(parts);
  if (!loadsAllJoints(loader, path, parts)) {
    state.SkipWithError("the humanoid did not load with the joints of its parts");
    Ox::Print::instance().setSink(nullptr);
    return;
  }
  for (auto _ : state) {
    OxVisualizableStatedSystem document;
    benchmark::DoNotOptimize(loader.loadVisualizableStatedSystemFromFile(document, path));
  }
  {
    OxVisualizableStatedSystem document;
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    loader.loadVisualizableStatedSystemFromFile(document, path);
    OxBench::countAllocations = false;
    state.counters["allocsPerLoad"] = static_cast<double>(OxBench::allocationCount);
  }
  state.counters["joints"] = jointsOf(parts);
  std::filesystem::remove_all("oxCfgLoadBenchRobot");
  Ox::Print::instance().setSink(nullptr);
}

}  // namespace

BENCHMARK(cfgHumanoidLoad)
    ->ArgName("parts")
    ->Arg(WholeRobot)
    ->Arg(NoFingers)
    ->Arg(RightHandOnly)
    ->Unit(benchmark::kMillisecond);
