// The demo-model fuzz target's good copies of the demo data: where the target
// puts a smaller stand-in in place of the tests' own, the builders must still
// get as far on it, or the target never fuzzes what lies beyond; where it only
// writes the stand-in more compactly, the model read must be the tests' own.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/oxDemoModelsInput.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

class DemoModelsInput : public OxSelfTestScratch {
protected:
  OxDemoDataFolder m_data;
};

/// Both force-control builders merge the pendulum into the robot's scene,
/// which takes a pendulum of three links at least.
TEST_F(DemoModelsInput, ThePendulumCarriesTheForceControlBuildersToTheMerge) {
  ASSERT_FALSE(m_data.path().empty());
  std::vector<OxDemoModelFixture::ModelFile> files = OxDemoModelFixture::humanoidFiles();
  files.push_back(OxDemoModelFixture::modelFile("Sarvo.xml.gz"));
  files.push_back(OxDemoModelFixture::modelFile("tarn3half.xml"));
  std::vector<OxDemoModelFixture::ModelFile> const standIns = OxFuzzDemoModels::standIns();
  for (OxDemoModelFixture::ModelFile const& file : files) {
    auto const standIn = std::find_if(standIns.begin(), standIns.end(), [&](auto const& model) {
      return model.folder == file.folder && model.file == file.file;
    });
    ASSERT_NE(standIn, standIns.end()) << file.file;
    ASSERT_TRUE(m_data.write(file.folder, file.file, standIn->bytes));
  }
  OxSystemSimulation* (OxTestSimulationBuilder::*const builders[])() = {
      &OxTestSimulationBuilder::testSimulationWithForceControl,
      &OxTestSimulationBuilder::testSimulationWithForceControlSarvo};
  for (auto build : builders) {
    OxTestSimulationBuilder builder;
    OxSystemSimulation* simulation = (builder.*build)();
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->statedSystem().system().manipulators().size(), 2u);
  }
}

/// The simulations the target writes unindented read as the tests' models:
/// a more compact text that changed a model would fuzz other builds than the
/// tests check.
TEST_F(DemoModelsInput, TheStandInSimulationsReadAsTheTestsOwn) {
  ASSERT_FALSE(m_data.path().empty());
  std::vector<OxDemoModelFixture::ModelFile> const tests = OxDemoModelFixture::allModelFiles();
  std::vector<OxDemoModelFixture::ModelFile> const standIns = OxFuzzDemoModels::standIns();
  ASSERT_EQ(standIns.size(), tests.size());
  auto const endsWith = [](std::string const& name, std::string const& end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  unsigned int compared = 0;
  for (std::size_t i = 0; i < tests.size(); ++i) {
    OxDemoModelFixture::ModelFile const& test = tests[i];
    ASSERT_EQ(standIns[i].folder + "/" + standIns[i].file, test.folder + "/" + test.file);
    if (!endsWith(test.file, ".oxz") && !endsWith(test.file, ".xml.gz")) continue;
    std::string texts[2];
    for (int k = 0; k < 2; ++k) {
      ASSERT_TRUE(m_data.write(test.folder, test.file, k == 0 ? test.bytes : standIns[i].bytes));
      OxSystemSimulation simulation;
      ASSERT_TRUE(OxDemoModel::load(simulation, test.folder, test.file)) << test.file;
      simulation.writeToBuffer(texts[k], OxSim::OxSimulationToken);
    }
    // Compared whole: a printed difference of two model texts would run to megabytes.
    EXPECT_TRUE(texts[1] == texts[0]) << test.folder << "/" << test.file << " reads as another model";
    ++compared;
  }
  EXPECT_GE(compared, 14u);
}

}  // namespace
