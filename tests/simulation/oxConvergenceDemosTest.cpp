// The convergence demos: written, read back, compared, and the first
// end-effector driven to a moved target; without the self-test folder the
// comparison and the convergence both fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundCore/oxPrint.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

class ConvergenceDemos : public OxSelfTestScratch {};

// One row of the table: the heading a demo prints first, the file it writes, the line expected
// when the read-back fails, and the builder function that does it all and returns success.
struct Demo {
  char const* title;
  char const* file;
  char const* failureLine;
  bool (*run)();
};

// The failure lines are matched as printed, tabs included; the velocity demo's has one tab where
// the others have two.
Demo const theDemos[] = {
    {"\tTest Floating Base Simulation\n", "floatingBaseSimulation.xml", "\t\tFile comparison failed\n",
     &OxTestSimulationBuilder::buildFloatingBaseDemo},
    {"\tTest Fixed Base Simulation\n", "fixedBaseSimulation.xml", "\t\tFile comparison failed\n",
     &OxTestSimulationBuilder::buildFixedBaseDemo},
    {"\tTest Fixed Base Simulation With Acceleration Control\n", "simulationWithAccelerationControl.xml",
     "\t\tFile comparison failed\n", &OxTestSimulationBuilder::buildFixedBaseAccelerationControlDemo},
    {"\tTest Fixed Base Simulation With Position Simulation Control\n",
     "simulationWithPositionSimulationControl.xml", "\t\tFile comparison failed\n",
     &OxTestSimulationBuilder::buildFixedBaseSimulationPositionControlDemo},
    {"\tTest Fixed Base Simulation With Velocity Simulation Control\n",
     "simulationWithVelocitySimulationControl.xml", "\tFile comparison failed\n",
     &OxTestSimulationBuilder::buildFixedBaseSimulationVelocityControlDemo},
};

// The demos share one scratch folder, which works because each writes a file name of its own.
TEST_F(ConvergenceDemos, ReadBackEqualAndReachTheMovedTarget) {
  ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
  for (Demo const& d : theDemos) {
    SCOPED_TRACE(d.file);
    // Created anew for each demo, so the text searched below holds the output of that demo alone.
    Ox::PrintCapture capture;
    EXPECT_TRUE(d.run());
    std::string const text = capture.text();
    // Position 0 means that the heading opens the output, not merely that it appears somewhere.
    EXPECT_EQ(text.find(d.title), 0u) << text;
    EXPECT_EQ(text.find("File comparison failed"), std::string::npos) << text;
    EXPECT_EQ(text.find("Convergence failed"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(m_scratch / "selfTest" / d.file));
  }
}

// With nowhere to write, each demo must still run to its end and report both failures instead of
// stopping at the first.
TEST_F(ConvergenceDemos, WithoutTheFolderTheComparisonAndTheConvergenceFail) {
  for (Demo const& d : theDemos) {
    SCOPED_TRACE(d.file);
    Ox::PrintCapture capture;
    EXPECT_FALSE(d.run());
    std::string const text = capture.text();
    EXPECT_NE(text.find(d.failureLine), std::string::npos) << text;
    // The read-back simulation is empty: nothing to step.
    std::string const last = "\t\tConvergence failed\n";
    // Keeps the unsigned subtraction below from wrapping when a demo prints too little.
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
  }
}

}  // namespace
