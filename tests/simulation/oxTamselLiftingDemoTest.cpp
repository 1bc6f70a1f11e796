// The TAMSEL lifting demo: the planar robot file and the scene of the robot,
// the person and the ground plate, on small stand-in models written into a
// temporary data folder, without them, and with a robot of no end-effector.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "control/endEffectors/oxPlanarEndEffector.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

char const* const theRobotFile = "tamselWithLegs2_28.oxz";
char const* const thePersonFile = "trevan2.oxz";

class TamselLiftingDemo : public OxSelfTestScratch {
protected:
  // The selfTest folder is made inside m_scratch, which the base class has to set up first. It
  // must not exist yet, so files found there later come from the demo.
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
    ASSERT_FALSE(m_data.path().empty());
  }
  // The folder is a parameter because the robot and the person lie in different ones. The file
  // name goes to documentBytes as well as to the data folder.
  void put(std::string const& folder, std::string const& file, OxSystemSimulation const& model) {
    ASSERT_TRUE(m_data.write(folder, file, OxDemoModelFixture::documentBytes(model, file)));
  }
  // Tells whether the file exists and nothing about its content, which the tests check by reading
  // it back.
  bool written(char const* name) const { return std::filesystem::exists(m_scratch / "selfTest" / name); }
  OxDemoDataFolder m_data;
};

OxIndividualManipulator const& manipulator(OxSystemSimulation const& s, unsigned int i) {
  return s.statedSystem().system().manipulators()[i];
}

/// The end-effector set of the robot's simulation after the swap: the
/// first and the last are gone and a planar one on the base ends the set.
void expectPlanarSwap(OxEndEffectorSet const& before, OxEndEffectorSet const& after) {
  // The guard keeps the unsigned subtraction from wrapping for a set of none or one. Five
  // end-effectors give kept = 3 and a new set of four: the old 1, 2 and 3, then the planar one at
  // index 3.
  unsigned int const kept = before.size() >= 2 ? before.size() - 2 : 0;
  ASSERT_EQ(after.size(), kept + 1);
  // The old index is one ahead because the first end-effector has been dropped.
  for (unsigned int i = 0; i < kept; ++i)
    EXPECT_TRUE(after.endEffectors()[i] == before.endEffectors()[i + 1]);
  auto const* planar = dynamic_cast<OxPlanarEndEffector const*>(&after.endEffectors()[kept]);
  ASSERT_NE(planar, nullptr);
  EXPECT_EQ(planar->linkIdentifier(), "base");
}

TEST_F(TamselLiftingDemo, WithoutAModelTheDemoStopsAndSaysWhere) {
  {
    // The block ends this capture before the next one starts, so the second run is judged by its
    // own output.
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxTestSimulationBuilder::buildTAMSELLiftingTrevanDemo());
    EXPECT_NE(capture.text().find("Could not open TAMSEL  model, check path: \n"), std::string::npos)
        << capture.text();
    EXPECT_TRUE(std::filesystem::is_empty(m_scratch / "selfTest"));
  }
  // With the robot in place and the person still missing, the demo gets past its first input and
  // stops at the second.
  put("tamsel", theRobotFile, OxDemoModelFixture::leggedTamselModel());
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildTAMSELLiftingTrevanDemo());
  EXPECT_NE(capture.text().find("Could not open trevan model, check path: \n"), std::string::npos)
      << capture.text();
  // The planar file was finished before the person was looked for, and the failure does not take
  // it back.
  EXPECT_TRUE(written("simulationTAMSELPlanar.xml.gz"));
  EXPECT_FALSE(written("simulationTAMSELTrevanGrasping.xml.gz"));
}

TEST_F(TamselLiftingDemo, ThePlanarFileAndTheLiftingScene) {
  // This copy stays unchanged in the test, as the reference for both documents below.
  OxSystemSimulation const robot = OxDemoModelFixture::leggedTamselModel();
  // The swap takes away the first and the last end-effector. With fewer than two, the comparison
  // would have no such pair to follow.
  ASSERT_GE(robot.endEffectorSet(0).size(), 2u);
  put("tamsel", theRobotFile, robot);
  put("trevan", thePersonFile, OxDemoModelFixture::chainArmModel("trevan", 3));
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildTAMSELLiftingTrevanDemo());
  std::string const text = capture.text();
  // Base and three links merge; each link's capsule gives its mass, then
  // the base's.
  std::string const merges = "Merging Unions\nMerging Unions\nMerging Unions\nMerging Unions\n";
  // The four lines must stand directly behind one another, one for the base and one for each of
  // three links.
  EXPECT_NE(text.find(merges), std::string::npos) << text;
  std::size_t const radius = text.find("Capsule Radius (");
  ASSERT_NE(radius, std::string::npos) << text;
  // Each line is searched for from the first radius on, so it must come after that radius. The
  // order of the four among themselves is not checked.
  for (char const* line : {"Adding Mass Properties to link (0)\n", "Adding Mass Properties to link (1)\n",
                           "Adding Mass Properties to link (2)\n", "Adding Mass Properties to base\n"})
    EXPECT_NE(text.find(line, radius), std::string::npos) << line;

  OxSystemSimulation planar;
  ASSERT_TRUE(OxDemoFile::read(planar, "simulationTAMSELPlanar.xml.gz"));
  expectPlanarSwap(robot.endEffectorSet(0), planar.endEffectorSet(0));
  // The swap concerns control alone: the robot's model and state must come out equal to those put
  // in.
  EXPECT_TRUE(planar.statedSystem() == robot.statedSystem());

  OxSystemSimulation s;
  ASSERT_TRUE(OxDemoFile::read(s, "simulationTAMSELTrevanGrasping.xml.gz"));
  OxManipulatorSystem const& system = s.statedSystem().system();
  // The order is robot, person, ground plate, and the indices 0, 1 and 2 in the rest of the test
  // rely on it.
  ASSERT_EQ(system.manipulators().size(), 3u);
  EXPECT_EQ(manipulator(s, 0).label(), "base");
  EXPECT_EQ(manipulator(s, 1).label(), "trevan");
  EXPECT_EQ(manipulator(s, 2).label(), "ground-plane");
  EXPECT_FALSE(manipulator(s, 1).isFixedBase());
  EXPECT_TRUE(manipulator(s, 2).isFixedBase());
  EXPECT_TRUE(system.environment().upGravityVector() == OxVector(0.0, 0.0, 1.8));
  EXPECT_EQ(system.linkInteractionsVector().size(), 1u);
  // Robot and plate are left out of the collision tests as a pair, while robot and person remain
  // in them.
  EXPECT_TRUE(system.collisonExclusionMap().isManipulatorCollisionExcluded(0, 2));
  EXPECT_FALSE(system.collisonExclusionMap().isManipulatorCollisionExcluded(0, 1));
  EXPECT_TRUE(s.statedSystem().state().positionStates()[1].coordSysXForm().translation() ==
              OxVector(2.0, 0.0, 2.0));

  // A person link weighs its capsule's volume at the density of flesh.
  OxManipulatorLink const& link = *manipulator(s, 1).linkByIndex(1);
  auto const* capsule =
      dynamic_cast<OxCapsule const*>(link.shapeContainer().topElement()->lowerFidelityRepresentation());
  ASSERT_NE(capsule, nullptr);
  double const r = capsule->radius();
  // The volume is a cylinder plus the two half spheres at its ends. A radius of 0.1 and a length
  // of 0.5 give 0.015708 + 0.004189 = 0.019897, and so a mass of about 14.92.
  double const volume = M_PI * r * r * capsule->lineSegment().length() + 4.0 / 3.0 * M_PI * r * r * r;
  // The tolerance grows with the volume and allows the density an error of 1e-9. That is tight
  // enough to tell 750.000001 from 750.
  EXPECT_NEAR(link.massProperties().mass(), 750.000001 * volume, 1e-9 * volume);
  EXPECT_EQ(link.jointActuator().inertia(), 0.1);
  EXPECT_EQ(link.jointActuator().frictionCoefficient(), 0.01);

  // There is one simulator for each manipulator, in the same order. Just the person's is on, while
  // the switch for the whole simulation, checked further down, is off.
  auto const& simulators = s.dynamicSimulatorSystem().dynamicSimulators();
  ASSERT_EQ(simulators.size(), 3u);
  EXPECT_FALSE(simulators[0].isOn());
  EXPECT_TRUE(simulators[1].isOn());
  EXPECT_FALSE(simulators[2].isOn());
  for (unsigned int i = 0; i < simulators.size(); ++i) EXPECT_EQ(simulators[i].simulationType(), 3u);
  EXPECT_FALSE(s.dynamicallySimulate());
  EXPECT_EQ(s.timeStep(), 0.0008);

  // The robot's own descriptions, on and floating; the others off.
  auto const& lists = s.positionControlSystem().velocityControlSystem().controlDescriptionVectors();
  ASSERT_EQ(lists.size(), 3u);
  // The scene keeps as many descriptions for the robot as its model came with.
  EXPECT_EQ(lists[0].size(),
            robot.positionControlSystem().velocityControlSystem().controlDescriptionVectors()[0].size());
  for (unsigned int m = 0; m < lists.size(); ++m)
    for (unsigned int d = 0; d < lists[m].size(); ++d) {
      // The comparisons supply the expected flags: list 0 is on and floating, list 1 off and
      // floating, list 2 off and fixed.
      EXPECT_EQ(lists[m][d].isOn(), m == 0) << m;
      EXPECT_EQ(lists[m][d].isFixedBase(), m == 2) << m;
    }
  expectPlanarSwap(robot.endEffectorSet(0), s.endEffectorSet(0));
  EXPECT_EQ(s.positionControlSystem().collisionAvoidanceMode(), 0u);
}

TEST_F(TamselLiftingDemo, ARobotWithoutEndEffectorsIsRefused) {
  OxSystemSimulation robot = OxDemoModelFixture::leggedTamselModel();
  // Replacing the set with an empty one leaves the rest of the robot as it was, so the missing
  // end-effectors are what the demo has to object to.
  robot.setEndEffectorSet(OxEndEffectorSet(), 0);
  ASSERT_EQ(robot.endEffectorSet(0).size(), 0u);
  put("tamsel", theRobotFile, robot);
  // The person is supplied as well, so that its absence cannot be the reason for the refusal.
  put("trevan", thePersonFile, OxDemoModelFixture::chainArmModel("trevan", 3));
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildTAMSELLiftingTrevanDemo());
  EXPECT_NE(capture.text().find("The TAMSEL robot has no end-effector to replace\n"), std::string::npos)
      << capture.text();
  // Even the planar file is absent: the refusal comes before the first write.
  EXPECT_TRUE(std::filesystem::is_empty(m_scratch / "selfTest"));
}

}  // namespace
