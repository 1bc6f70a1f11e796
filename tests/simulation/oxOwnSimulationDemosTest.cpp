// The two demos that build a simulation of their own: the pendulum model's
// load, and the sample manipulator with inertia-free, frictional motors
// written for dynamic simulation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/convertSystem/oxConversionToolFiles.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Supplies the data folder for the pendulum's model files. The selfTest folder is left to the
// tests, as one of them needs it to be absent.
class OwnSimulationDemos : public OxSelfTestScratch {
protected:
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    ASSERT_FALSE(m_data.path().empty());
  }
  OxDemoDataFolder m_data;
};

TEST_F(OwnSimulationDemos, PendulumTellsWhetherItsModelLoaded) {
  std::string const title = "\tCreate 3-link pendulum dynamics demo\n";
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxTestSimulationBuilder::buildPendulumDynamicsDemo());
    EXPECT_EQ(capture.text(), title);
  }
  // A three-link point-polygon model beside its indirection file.
  ASSERT_TRUE(m_data.write("tarn3", "tarn3.pntp", "pp: tarn3.pp\nsys: tarn3.sys\nstate: tarn3.state\n"));
  ASSERT_TRUE(
      m_data.write("tarn3", "tarn3.sys", OxConversionFiles::systemText(OxConversionFiles::rotational(3))));
  ASSERT_TRUE(m_data.write("tarn3", "tarn3.state", OxConversionFiles::stateText(3)));
  std::string blocks;
  // Four blocks for three joints: one for the base and one for each link.
  for (double z : {0.0, 1.0, 2.0, 3.0}) blocks += OxConversionFiles::squareBlock(z);
  ASSERT_TRUE(m_data.write("tarn3", "tarn3.pp", blocks));
  {
    Ox::PrintCapture capture;
    EXPECT_TRUE(OxTestSimulationBuilder::buildPendulumDynamicsDemo());
    // Only the start of the text is fixed here, since loading may print lines of its own after the
    // title.
    EXPECT_EQ(capture.text().find(title), 0u) << capture.text();
    EXPECT_NE(capture.text().find("\t\tTarn3 Loaded\n"), std::string::npos) << capture.text();
  }
  // Overwrites just the indirection file, which now names a file that was never written. The other
  // three files are still there, so the result depends on what the indirection file says and not
  // on what lies beside it.
  ASSERT_TRUE(m_data.write("tarn3", "tarn3.pntp", "pp: gone.pp\n"));
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildPendulumDynamicsDemo());
  EXPECT_EQ(capture.text().find("Tarn3 Loaded"), std::string::npos) << capture.text();
}

TEST_F(OwnSimulationDemos, ZeroMotorInertiaFileHoldsFrictionalMotorsUnderDynamicSimulation) {
  ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildZeroMotorInertiaDynamicSimTestDemo());
  // On success this demo prints nothing, not even a title.
  EXPECT_EQ(capture.text(), "");
  OxSystemSimulation s;
  ASSERT_TRUE(s.readFromFile((m_scratch / "selfTest" / "dynamicSimTester.xml.gz").string()));

  OxManipulatorSystem const& system = s.statedSystem().system();
  ASSERT_EQ(system.manipulators().size(), 1u);
  EXPECT_EQ(system.environment().upGravityVector(), OxVector(0.0, 0.0, 9.8));
  OxIndividualManipulator const& arm = system.manipulators()[0];
  // Without joints the loop below would check nothing and the test would still pass.
  ASSERT_GT(arm.jointDof(), 0u);
  for (unsigned int i = 0; i < arm.jointDof(); ++i) {
    SCOPED_TRACE(i);
    OxJointActuator const& motor = arm.linkByIndex(i)->jointActuator();
    EXPECT_EQ(motor.inertia(), 0.0);
    EXPECT_EQ(motor.gearRatio(), 1.0);
    EXPECT_EQ(motor.frictionCoefficient(), 0.1);
    // The limits are compared exactly, so pi must be written with enough digits to be read back as
    // the same double.
    EXPECT_EQ(motor.lowerLimit(), -M_PI);
    EXPECT_EQ(motor.upperLimit(), M_PI);
  }
  OxDynamicSimulatorSystem const& simulators = s.dynamicSimulatorSystem();
  ASSERT_GE(simulators.dynamicSimulators().size(), 1u);
  OxIndividualDynamicSimulator const& first = simulators.dynamicSimulators()[0];
  EXPECT_EQ(first.timeStep(), 0.001);
  // With steps of 0.001 this leaves ten steps between two evaluations of the mass matrix.
  EXPECT_EQ(first.timeBetweenMassMatrixEvaluations(), 0.01);
  EXPECT_EQ(first.simulationType(), 1u);
  // The individual simulator, the simulator system and the whole simulation share a step of 0.001,
  // so one simulation step covers one step of each simulator.
  EXPECT_EQ(simulators.dynamicSystemTimeStep(), 0.001);
  EXPECT_TRUE(s.dynamicallySimulate());
  EXPECT_EQ(s.timeStep(), 0.001);
  // Dynamic simulation is on while position control is off; a file with both on would fail here.
  EXPECT_FALSE(s.positionControlSystem().isOn());
}

TEST_F(OwnSimulationDemos, ZeroMotorInertiaWithoutTheFolderReportsTheFailedWrite) {
  Ox::PrintCapture capture;
  // No selfTest folder was created, so the write has nowhere to go. The message gives the path
  // relative to the working directory, and the test above finds the same file under m_scratch.
  EXPECT_FALSE(OxTestSimulationBuilder::buildZeroMotorInertiaDynamicSimTestDemo());
  EXPECT_NE(capture.text().find("\t\tFile write failed: ./selfTest/dynamicSimTester.xml.gz\n"),
            std::string::npos)
      << capture.text();
}

}  // namespace
