// The demo data files read by the test and demo simulation builders. The
// scratch data folder holds a good copy of each model the builders read (the
// tests' stand-ins); the input replaces one file, which is loaded by the
// all-format loader its name chooses, and every builder that reads that file
// runs on a fresh builder. A builder must neither end the process nor index
// past a table, whatever the file holds.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/oxDemoModelsInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoModelFixtures.h"

namespace {

/// A builder that reads a file of the demo data; a file may have several.
struct Reader {
  char const* file;
  OxSystemSimulation* (OxTestSimulationBuilder::*build)();
};

/// The pendulum is read only after the robot loaded: the robot's good copy
/// stays in the data folder.
Reader const theReaders[] = {
    {"tarn3half.xml", &OxTestSimulationBuilder::testSimulationWithForceControlSarvo},
    {"/fullBody/kerrit_V3.2_full.cfg", &OxTestSimulationBuilder::testSimulationWithForceControl},
    {"/fullBody/kerrit_V3.2_full.cfg", &OxTestSimulationBuilder::testSimulationHalvikWithFingers},
    {"/fullBody/kerrit_V3.2_full.cfg", &OxTestSimulationBuilder::testSimulationHalvikWithCollisionAvoidance},
    {"/fullBody/kerrit_V3.2_full.cfg",
     &OxTestSimulationBuilder::testSimulationHalvikWithEnvCollisionAvoidance},
    {"/fullBody/kerrit_V3.2_full.cfg", &OxTestSimulationBuilder::testSimulationWithGrasping},
    {"Sarvo.xml.gz", &OxTestSimulationBuilder::testSimulationWithForceControlSarvo},
    {"tamselWithHead2.oxz", &OxTestSimulationBuilder::tamselGraspingTest},
    {"tamselWithHead2.oxz", &OxTestSimulationBuilder::testSimulationTAMSELWithCollisionAvoidance},
    {"tamselHeadStart.oxz", &OxTestSimulationBuilder::testSimulationTAMSELWithCollisionAvoidanceAndPoll},
    {"sphereWithMap.3ds", &OxTestSimulationBuilder::testSimulationDeformationWithTexturedSphere},
    {"skinTorso.3ds", &OxTestSimulationBuilder::testSimulationTissueMarkingWithTorso},
    {"bendedPlate.3DS", &OxTestSimulationBuilder::testSimulationCutting},
};

/// The demos that read a file of the demo data.
struct DemoReader {
  char const* file;
  bool (*demo)();
};

DemoReader const theDemoReaders[] = {
    {"tamselOnRail.oxz", &OxTestSimulationBuilder::buildTAMSEL0nRailWithCollisionAvoidanceDemo},
    {"stick_model.oxz", &OxTestSimulationBuilder::buildVANTORWalkingSimulation},
    {"lowden.s3ds", &OxTestSimulationBuilder::buildLowdenCollisionAvoidanceDemo},
    {"rovel.oxz", &OxTestSimulationBuilder::buildBiHandedRovelDemo},
    {"as_strct_shut_0508.oxz", &OxTestSimulationBuilder::buildLatchedDoorDynamicsDemo},
    {"kelsa.s3ds", &OxTestSimulationBuilder::buildLatchedDoorDynamicsDemo},
    {"tamselWithLegs_straight.oxz", &OxTestSimulationBuilder::buildTAMSELWithGantryCollisionAvoidanceDemo},
    {"tamselWithLegs_straight.oxz",
     &OxTestSimulationBuilder::buildTAMSELWithAvoidanceZoneAndTwoHandedGraspingDemo},
    {"kelsa.s3ds", &OxTestSimulationBuilder::buildKelsaRailDemo},
    {"kelsa.s3ds", &OxTestSimulationBuilder::buildPrismaticScrewDemo},
    {"kelsa.s3ds", &OxTestSimulationBuilder::buildKelsaRailWithCollisionAvoidanceDemo},
    {"pelmar.oxz", &OxTestSimulationBuilder::buildPelmarRobotDynamicSimulationDemo},
    {"oska.xml.gz", &OxTestSimulationBuilder::buildOskaDynamicSimulationDemo},
    {"tamselWithLegs2_28.oxz", &OxTestSimulationBuilder::buildTAMSELLiftingTrevanDemo},
    {"trevan2.oxz", &OxTestSimulationBuilder::buildTAMSELLiftingTrevanDemo},
    {"tarn3.pntp", &OxTestSimulationBuilder::buildPendulumDynamicsDemo},
    {"ferrowDask.oxz", &OxTestSimulationBuilder::buildFerrowPlanarDemo},
    {"wendal.ASE", &OxTestSimulationBuilder::buildWendalModrelPlanarDemo},
    {"brisco_r2.oxz", &OxTestSimulationBuilder::buildWendalModrelPlanarDemo},
    {"kelsa.s3ds", &OxTestSimulationBuilder::buildSatelliteDemo},
    {"dallow.s3ds", &OxTestSimulationBuilder::buildSatelliteDemo},
};

std::string const& dataFolder() {
  static std::string const folder = OxFuzz::scratchFolder() + "/data";
  return folder;
}

std::string pathOf(OxFuzzDemoModels::DataFile const& file) {
  return dataFolder() + "/norix/" + file.folder + "/" + file.file;
}

/// The good copy of a file, empty when the tests have no stand-in for it.
std::string const& goodCopy(std::size_t selector) {
  static std::vector<std::string> const copies = [] {
    std::vector<std::string> bytes(OxFuzzDemoModels::theDataFileCount);
    for (OxDemoModelFixture::ModelFile const& model : OxDemoModelFixture::allModelFiles()) {
      std::size_t const i = OxFuzzDemoModels::selectorOf(model.folder, model.file);
      if (i < bytes.size()) bytes[i] = model.bytes;
    }
    return bytes;
  }();
  return copies[selector];
}

/// Puts the good copy back, or removes the file when there is none.
void restore(std::size_t selector) {
  std::string const path = pathOf(OxFuzzDemoModels::theDataFiles[selector]);
  if (goodCopy(selector).empty()) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  } else {
    OxFuzz::writeFile(path, goodCopy(selector));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  OxFuzz::keepFetchesLocal();
  // The demos write into "./selfTest"; the working folder is the scratch one.
  std::filesystem::create_directories(OxFuzz::scratchFolder() + "/selfTest");
  if (chdir(OxFuzz::scratchFolder().c_str()) != 0) OxFuzz::fail("cannot enter the scratch folder");
  setenv("OX_DATA_DIRECTORY", dataFolder().c_str(), 1);
  for (std::size_t i = 0; i < OxFuzzDemoModels::theDataFileCount; ++i) {
    std::filesystem::create_directories(
        std::filesystem::path(pathOf(OxFuzzDemoModels::theDataFiles[i])).parent_path());
    restore(i);
  }
  // The files a description names are not data files of their own: they
  // stay good while the description is fuzzed.
  for (OxDemoModelFixture::ModelFile const& model : OxDemoModelFixture::allModelFiles()) {
    if (OxFuzzDemoModels::selectorOf(model.folder, model.file) < OxFuzzDemoModels::theDataFileCount) continue;
    std::string const path = dataFolder() + "/norix/" + model.folder + "/" + model.file;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    OxFuzz::writeFile(path, model.bytes);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t const selector = data[0] % OxFuzzDemoModels::theDataFileCount;
  OxFuzzDemoModels::DataFile const& file = OxFuzzDemoModels::theDataFiles[selector];
  OxFuzz::writeFile(pathOf(file), std::string(reinterpret_cast<char const*>(data) + 1, size - 1));

  OxSystemSimulation loaded;
  OxDemoModel::load(loaded, file.folder, file.file);
  for (Reader const& reader : theReaders) {
    if (std::string(reader.file) != file.file) continue;
    OxTestSimulationBuilder builder;
    (builder.*reader.build)();
  }
  for (DemoReader const& reader : theDemoReaders)
    if (std::string(reader.file) == file.file) reader.demo();

  restore(selector);
  return 0;
}
