// The latched-door demos: the simple door built in code, and the structure's
// door beside the Kelsa arm on small models written into a scratch data
// folder, with the structure or the arm missing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxLatchedDoorLinks.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Gives each test an empty selfTest folder for the demo's output and a data folder without models.
// A test then puts in the structure, the arm or both, and so chooses what the demo finds missing.
class LatchedDoorDemos : public OxSelfTestScratch {
protected:
  void SetUp() override {
    // The base set-up has to run first: create_directory makes a single level, so m_scratch must
    // exist by then. It also returns false for a folder that is already there, so the assertion
    // proves that selfTest is new.
    OxSelfTestScratch::SetUp();
    ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
    ASSERT_FALSE(m_data.path().empty());
  }
  void putStructure(OxSystemSimulation const& model) {
    ASSERT_TRUE(m_data.write("corvath", "as_strct_shut_0508.oxz",
                             OxDemoModelFixture::documentBytes(model, "as_strct_shut_0508.oxz")));
  }
  // A failed ASSERT leaves just this helper, not the test that called it. The test would go on
  // without some of the arm's files, but it is already marked as failed.
  void putArm() {
    for (OxDemoModelFixture::ModelFile const& f : OxDemoModelFixture::latchedDoorKelsaFiles())
      ASSERT_TRUE(m_data.write(f.folder, f.file, f.bytes));
  }
  std::filesystem::path file(char const* name) const { return m_scratch / "selfTest" / name; }
  /// The written scene, read back.
  OxSystemSimulation scene(char const* name) const {
    OxSystemSimulation s;
    // ASSERT cannot be used in a function that returns a value, so a failed read is recorded and
    // the scene is returned as it stands.
    EXPECT_TRUE(s.readFromFile(file(name).string()));
    return s;
  }

  OxDemoDataFolder m_data;
};

/// The simulators' time steps and switches.
void expectSimulators(OxSystemSimulation const& s, unsigned int count, double timeStep) {
  OxDynamicSimulatorSystem::Simulators const& simulators = s.dynamicSimulatorSystem().dynamicSimulators();
  // The count is asserted because the loop indexes the simulators by it.
  ASSERT_EQ(simulators.size(), count);
  for (unsigned int i = 0; i < count; ++i) {
    EXPECT_EQ(simulators[i].timeStep(), timeStep) << i;
    // The first simulator is the one switched on; the others are present but off.
    EXPECT_EQ(simulators[i].isOn(), i == 0) << i;
  }
}

/// Collision forces first, then the latch on links 0 and 1 of manipulator 0.
void expectInteractions(OxManipulatorSystem const& system, double damper) {
  // Both demos share this check. They differ in the latch's damper, 4000 for the simple door and
  // 2000 for the structure's, while the spring constant and the zero gravity are the same.
  OxLinkInteractionsVector const& interactions = system.linkInteractionsVector();
  ASSERT_EQ(interactions.size(), 2u);
  EXPECT_NE(dynamic_cast<OxLinkCollisionForce const*>(&interactions[0]), nullptr);
  auto const* latch = dynamic_cast<OxLatchedDoorLinks const*>(&interactions[1]);
  ASSERT_NE(latch, nullptr);
  EXPECT_EQ(latch->doorLinkIndex(), 0u);
  EXPECT_EQ(latch->handleLinkIndex(), 1u);
  EXPECT_EQ(latch->springConstant(), 1000000.0);
  EXPECT_EQ(latch->damperConstant(), damper);
  EXPECT_EQ(system.environment().upGravityVector(), OxVector(0.0, 0.0, 0.0));
}

TEST_F(LatchedDoorDemos, TheSimpleDoorReadsBackBesideItsSphere) {
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildSimpleLatchedDoorDynamicsDemo()) << capture.text();
  // The whole output is compared, so an added warning or failure line would break the test as
  // well.
  EXPECT_EQ(capture.text(),
            "\tCreate Simple LatchedDoor demo with dynamic simulation\n"
            "\t\tWrite XML File for Simple LatchedDoor Demo\n\t\tRead File\n");
  std::ifstream plain(file("simpleLatchedDoorDynamicSimulation.xml"));
  std::string first;
  std::getline(plain, first);
  // Plain XML starts with an angle bracket, while gzip data starts with other bytes, so this shows
  // that the scene was written uncompressed. An empty or missing file leaves the string empty and
  // fails here too.
  EXPECT_EQ(first.compare(0, 1, "<"), 0) << first;

  OxSystemSimulation const s = scene("simpleLatchedDoorDynamicSimulation.xml");
  OxManipulatorSystem const& system = s.statedSystem().system();
  ASSERT_EQ(system.manipulators().size(), 2u);
  OxIndividualManipulator const& door = system.manipulators()[0];
  EXPECT_EQ(door.label(), "base");
  EXPECT_TRUE(door.isFixedBase());
  // Asserted before linkByIndex is dereferenced for indices 0 and 1.
  ASSERT_EQ(door.jointDof(), 2u);
  EXPECT_EQ(door.linkByIndex(0)->label(), "door");
  EXPECT_EQ(door.linkByIndex(1)->label(), "handle");
  EXPECT_EQ(system.manipulators()[1].label(), "sphere");
  EXPECT_FALSE(system.manipulators()[1].isFixedBase());
  // The pair is named by manipulator index and link label: the door's fixed base in manipulator 0
  // and the sphere in manipulator 1.
  EXPECT_TRUE(system.collisonExclusionMap().isLinkCollisionCandidateExcluded(0, "base", 1, "sphere"));
  expectInteractions(system, 4000.0);
  EXPECT_TRUE(s.dynamicallySimulate());
  expectSimulators(s, 2, 0.002);

  // One actuator, changed for the handle after the door took its copy.
  OxJointActuator const& doorJoint = door.linkByIndex(0)->jointActuator();
  // The two joints must differ in limits and friction. If both links shared one actuator, the door
  // would show the handle's range of 0 to pi and its friction of 10.
  OxJointActuator const& handleJoint = door.linkByIndex(1)->jointActuator();
  EXPECT_EQ(doorJoint.lowerLimit(), -M_PI / 2.0);
  EXPECT_EQ(doorJoint.upperLimit(), M_PI / 2.0);
  EXPECT_EQ(doorJoint.frictionCoefficient(), 1000.0);
  EXPECT_EQ(handleJoint.lowerLimit(), 0.0);
  EXPECT_EQ(handleJoint.upperLimit(), M_PI);
  EXPECT_EQ(handleJoint.frictionCoefficient(), 10.0);

  OxPositionState const& start = s.statedSystem().state().positionStates()[0];
  EXPECT_EQ(start.jointPositions()[0].value(), 0.0);
  // The handle starts at 100 degrees, 100 * pi / 180 = 1.7453..., which lies inside its limits of
  // 0 and pi. The door starts closed at 0.
  EXPECT_EQ(start.jointPositions()[1].value(), 1.7453292519943295);
  // The sphere has a free base, so its place in the scene comes from the base transform and not
  // from joint values.
  EXPECT_EQ(s.statedSystem().state().positionStates()[1].coordSysXForm().translation(),
            OxVector(0.5, -0.5, 0.0));
  EXPECT_EQ(s.visualizationParameters().povParameters().eyepoint(), OxVector(0.0, 0.0, 10.0));
}

TEST_F(LatchedDoorDemos, TheSimpleDoorWithoutTheSelfTestFolderFails) {
  // The folder is still empty here, which remove needs in order to delete a directory. With
  // nowhere to write, the demo gets as far as its file comparison and fails there.
  std::filesystem::remove(m_scratch / "selfTest");
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildSimpleLatchedDoorDynamicsDemo());
  EXPECT_NE(capture.text().find("\tFile comparison failed\n"), std::string::npos) << capture.text();
}

TEST_F(LatchedDoorDemos, TheStructuresDoorStandsBesideTheArm) {
  putStructure(OxDemoModelFixture::corvathModel());
  putArm();
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildLatchedDoorDynamicsDemo()) << capture.text();
  std::string const text = capture.text();
  // A position of 0 means that the output begins with these two lines. What follows them is left
  // open, except that it must not contain the word failed.
  EXPECT_EQ(text.find("\tCreate LatchedDoor demo with dynamic simulation\n\t LatchedDoor Loaded\n"), 0u)
      << text;
  EXPECT_EQ(text.find("failed"), std::string::npos) << text;

  OxSystemSimulation const s = scene("latchedDoorDynamicSimulation.xml.gz");
  OxManipulatorSystem const& system = s.statedSystem().system();
  ASSERT_EQ(system.manipulators().size(), 2u);
  OxIndividualManipulator const& structure = system.manipulators()[0];
  EXPECT_EQ(structure.label(), "shell");
  EXPECT_TRUE(structure.isFixedBase());
  ASSERT_EQ(structure.jointDof(), 2u);
  OxManipulatorLink const& door = *structure.linkByIndex(0);
  OxManipulatorLink const& handle = *structure.linkByIndex(1);
  EXPECT_EQ(door.label(), "door");
  EXPECT_EQ(handle.label(), "handle");
  EXPECT_EQ(double(door.massProperties().mass()), 50.0);
  EXPECT_EQ(double(handle.massProperties().mass()), 2.0);
  // The structure's limits on the light actuators.
  EXPECT_EQ(door.jointActuator().lowerLimit(), -1.5);
  // Limits and inertia come from different places: the range of -1.5 to 0.5 is the structure's
  // own, while 0.001 belongs to the actuator the demo puts on the joint.
  EXPECT_EQ(door.jointActuator().upperLimit(), 0.5);
  EXPECT_EQ(door.jointActuator().inertia(), 0.001);
  EXPECT_EQ(handle.jointActuator().lowerLimit(), -1.0);
  expectInteractions(system, 2000.0);
  expectSimulators(s, 2, 0.02);

  std::vector<std::string> const armLinks = {"H1.3DSbase", "S2.3DSbase", "S3.3DSbase", "E1.3DSbase",
                                             "E2.3DSbase", "W1.3DSbase", "W2.3DSbase"};
  // Counts the excluded pairs by adding each bool as 0 or 1. Three structure links against seven
  // arm links make 21 pairs.
  unsigned int excluded = 0;
  for (char const* link : {"shell", "door", "handle"})
    for (std::string const& arm : armLinks)
      excluded += system.collisonExclusionMap().isLinkCollisionCandidateExcluded(0, link, 1, arm);
  // 20 of the 21 pairs are excluded. The one left in collision checking is the handle against the
  // arm's H1.3DSbase link, as the next check confirms.
  EXPECT_EQ(excluded, 20u);
  EXPECT_FALSE(system.collisonExclusionMap().isLinkCollisionCandidateExcluded(0, "handle", 1, "H1.3DSbase"));

  OxManipulatorSystemState const& state = s.statedSystem().state();
  // About -70 degrees, within the door's limits of -1.5 and 0.5. The handle's -0.4 is likewise
  // above its lower limit of -1.0.
  EXPECT_EQ(state.positionStates()[0].jointPositions()[0].value(), -1.22173);
  EXPECT_EQ(state.positionStates()[0].jointPositions()[1].value(), -0.4);
  EXPECT_EQ(state.positionStates()[1].coordSysXForm().translation(), OxVector(3.1, 1.7, -0.3));
  EXPECT_EQ(state.positionStates()[1].jointPositions()[1].value(), 0.9528);
  EXPECT_EQ(state.positionStates()[1].jointPositions()[3].value(), 0.81294);
  EXPECT_EQ(s.visualizationParameters().povParameters().eyepoint(), OxVector(50.0, 0.0, 0.0));
}

TEST_F(LatchedDoorDemos, WithoutTheArmTheDoorIsWrittenAloneAndTheDemoFails) {
  putStructure(OxDemoModelFixture::corvathModel());
  Ox::PrintCapture capture;
  // The demo reports failure for the missing arm but still writes what it has. The written scene
  // also passes its comparison, so the return value alone does not tell whether a file exists.
  EXPECT_FALSE(OxTestSimulationBuilder::buildLatchedDoorDynamicsDemo());
  EXPECT_NE(capture.text().find("Could not load file ()\n"), std::string::npos) << capture.text();
  EXPECT_EQ(capture.text().find("File comparison failed"), std::string::npos) << capture.text();

  OxSystemSimulation const s = scene("latchedDoorDynamicSimulation.xml.gz");
  EXPECT_EQ(s.statedSystem().system().manipulators().size(), 1u);
  EXPECT_EQ(s.statedSystem().state().positionStates().size(), 1u);
  // There is one simulator per manipulator: two with the arm, one without it.
  expectSimulators(s, 1, 0.02);
}

TEST_F(LatchedDoorDemos, AMissingStructureWritesNothing) {
  putArm();
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildLatchedDoorDynamicsDemo());
  // The exact text shows that the demo stops at the missing structure. The arm's files are in
  // place, yet nothing is reported about them.
  EXPECT_EQ(capture.text(),
            "\tCreate LatchedDoor demo with dynamic simulation\n\tCouldn't load LatchedDoor\n");
  EXPECT_TRUE(std::filesystem::is_empty(m_scratch / "selfTest"));
}

}  // namespace
