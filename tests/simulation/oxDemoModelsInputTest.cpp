// The demo-model fuzz target's good copies of the demo data: where the target
// puts a smaller stand-in in place of the tests' own, the builders must still
// get as far on it, or the target never fuzzes what lies beyond.

#include <gtest/gtest.h>

#include "fuzz/oxDemoModelsInput.h"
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
  for (OxDemoModelFixture::ModelFile const& file : files)
    ASSERT_TRUE(m_data.write(file.folder, file.file, OxFuzzDemoModels::targetBytes(file)));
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

}  // namespace
