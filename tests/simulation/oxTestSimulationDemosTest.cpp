// The demos that write test simulations: the data-free scenes' files, the
// reasoning scene's history carried into the grasping table, and the demos
// whose models are missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundCore/oxPrint.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Each test gets its own selfTest folder inside the scratch directory, which is where the tests
// look for the scenes the builders write. The data folder object lives as long as the fixture.
class TestSimulationDemos : public OxSelfTestScratch {
protected:
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    // create_directory returns false when the folder already exists, so this also requires a
    // scratch directory with no selfTest folder from an earlier run. A fatal failure in SetUp
    // keeps the test body from running.
    ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
    ASSERT_FALSE(m_data.path().empty());
  }
  std::filesystem::path file(char const* name) const { return m_scratch / "selfTest" / name; }
  OxDemoDataFolder m_data;
};

TEST_F(TestSimulationDemos, CollisionReasoningCarriesItsHistoryIntoTheTable) {
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildCollisionReasoningDemo());
  // Position 0 means the title has to be the first thing printed, so an earlier message fails the
  // check.
  EXPECT_EQ(capture.text().find("\tTest Collision Reasoning\n"), 0u) << capture.text();
  OxSystemSimulation reasoning;
  ASSERT_TRUE(reasoning.readFromFile(file("simulationCollisionReasoning.xml").string()));
  OxTestSimulationBuilder fresh;
  // The file is compared with a scene built in memory by a new builder, so a value lost in writing
  // or reading shows up here if operator== looks at it.
  EXPECT_TRUE(reasoning == *fresh.testCollisionReasoning());
  OxSystemSimulation table;
  ASSERT_TRUE(table.readFromFile(file("graspingTable.xml").string()));
  OxTestSimulationBuilder other;
  // The same table built on its own must differ from the file. Equality here would mean that
  // nothing of the reasoning scene had reached the table.
  EXPECT_FALSE(table == *other.testSimulationWithGraspingTableOnly());
}

TEST_F(TestSimulationDemos, DefaultManipulatorsReadBackEqual) {
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildDefaultManipulatorsCollisionAvoidanceDemo());
  std::string const text = capture.text();
  EXPECT_EQ(text.find("\tCreate default 12-Link manipulators demo with collision avoidance region\n"), 0u);
  // Both lines are searched as one string, so a message printed between the write and the read
  // breaks the match.
  EXPECT_NE(text.find("\t\tWrite 12-Link Manipulator Collision Avoidance Demo\n\t\tRead File\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("failed"), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::exists(file("simulationDefaultManipulatorsWithCollisionAvoidance.xml.gz")));
}

TEST_F(TestSimulationDemos, MissingModelsFailOnlyTheTamselAvoidanceDemos) {
  struct Case {
    char const* name;
    // A plain function pointer is enough because the builder's demo functions are static.
    bool (*run)();
    char const* title;
    bool result;
  };
  Case const cases[] = {
      {"TAMSEL grasping", &OxTestSimulationBuilder::buildTAMSELGraspingDemo, "\t\tLoad TAMSEL CFG\n", true},
      {"TAMSEL self avoidance", &OxTestSimulationBuilder::buildTAMSELWithCollisionAvoidanceDemo,
       "\tCouldn't load TAMSEL\n", false},
      {"TAMSEL pole avoidance", &OxTestSimulationBuilder::buildTAMSELWithPollCollisionAvoidanceDemo,
       "\tCouldn't load TAMSEL\n", false},
      {"humanoid avoidance", &OxTestSimulationBuilder::halvikCollisionAvoidanceDemo,
       "\tCreate halvik collision avoidance demo\n", true},
      {"humanoid force control", &OxTestSimulationBuilder::halvikForceControlDemo,
       "\tCreate halvik force control demo\n", true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture is made anew for each row, so position 0 is the start of that demo's own output.
    // For the two TAMSEL avoidance rows the error message itself must come first.
    Ox::PrintCapture capture;
    EXPECT_EQ(c.run(), c.result);
    EXPECT_EQ(capture.text().find(c.title), 0u) << capture.text();
  }
  // The TAMSEL avoidance builders write only when their model loads.
  EXPECT_FALSE(std::filesystem::exists(file("simulationTAMSELWithCollisionAvoidance.xml.gz")));
  EXPECT_FALSE(std::filesystem::exists(file("simulationTAMSELWithPollCollisionAvoidance.xml.gz")));
  // The humanoid demo returns true and must also leave its file, in contrast to the two above.
  EXPECT_TRUE(std::filesystem::exists(file("halvikForceControl.xml.gz")));
}

}  // namespace
