// The Kelsa arm on a rail, on a rail and a screw, and on the rail of its
// own model beside a floating sphere: on a small ".s3ds" stand-in written
// into a temporary data folder, without it, and with arms that lack what
// the demos take from them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "control/endEffectors/oxLinearConstraintEndEffector.h"
#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxScrewTypeLink.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// The names under which the demos leave their documents; the tests read them back to check what
// was really stored.
char const* const theRailFile = "simulationKelsaOnRail.xml.gz";
char const* const theScrewFile = "simulationKelsaOnRailAndScrew.xml.gz";
char const* const theAvoidanceFile = "simulationKelsaOnRailWithCollisionAvoidance.xml.gz";

// Runs the demo builders on a scratch folder and a temporary data folder. The data folder starts
// without models: a test calls `put` first if its demo is to find an arm, and leaves it out to see
// the demo fail. The demos then write their documents, which the tests read back and compare,
// joint by joint and link by link, with the scene expected. The text printed on the way is checked
// too.
class RailAndScrewDemos : public OxSelfTestScratch {
protected:
  void SetUp() override {
    // The base comes first, because it prepares the scratch folder in which "selfTest" is created.
    OxSelfTestScratch::SetUp();
    ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
    ASSERT_FALSE(m_data.path().empty());
  }
  void put(std::vector<OxDemoModelFixture::ModelFile> const& files) {
    // A failed ASSERT leaves only this helper, not the test that called it. The test goes on,
    // already marked as failed, and its demo will then miss the model.
    for (OxDemoModelFixture::ModelFile const& f : files) ASSERT_TRUE(m_data.write(f.folder, f.file, f.bytes));
  }
  OxDemoDataFolder m_data;
};

/// The demos' own lines: those that begin with a tab.
std::string demoLines(Ox::PrintCapture const& capture) {
  // Loading prints lines of its own, which would make exact comparisons brittle. From "a\n\tb\n"
  // only "\tb\n" is kept, with its line end; a last line without a line end is handled too.
  std::string const text = capture.text();
  std::string lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    // `end` lies one past the line break, so the break is copied with its line and the next search
    // starts on a fresh line.
    end = end == std::string::npos ? text.size() : end + 1;
    if (text[from] == '\t') lines += text.substr(from, end - from);
    from = end;
  }
  return lines;
}

std::vector<double> jointValues(OxSystemSimulation const& s) {
  // Manipulator 0 is the robot in each of these scenes; the floating sphere comes second.
  OxPositionState::JointVector const& q = s.statedSystem().state().positionStates()[0].jointPositions();
  std::vector<double> values;
  for (unsigned int i = 0; i < q.size(); ++i) values.push_back(q[i].value());
  return values;
}

/// The joints of the rail (and screw) at 0, then the arm's loaded pose
/// 0.1, 0.2, ...
void expectPoseOnRail(OxSystemSimulation const& s, unsigned int railJoints, unsigned int armJoints) {
  // With 2 rail joints and 7 arm joints, values 0 and 1 must be 0, value 2 is 0.1 * (2 - 2 + 1) =
  // 0.1 and value 8 is 0.7. The unsigned difference is evaluated only from `railJoints` on, where
  // it cannot wrap.
  std::vector<double> const values = jointValues(s);
  ASSERT_EQ(values.size(), railJoints + armJoints);
  for (unsigned int i = 0; i < values.size(); ++i)
    EXPECT_NEAR(values[i], i < railJoints ? 0.0 : 0.1 * (i - railJoints + 1), 1e-12) << i;
}

// The reference points into `s`, which has to outlive it.
OxIndividualManipulator const& manipulator(OxSystemSimulation const& s, unsigned int i) {
  return s.statedSystem().system().manipulators()[i];
}

/// What both assembled demos share: one manipulator on the fixed rail base,
/// turned, under the model's view moved.
void expectOnRail(OxSystemSimulation const& s, double railLimit) {
  ASSERT_EQ(s.statedSystem().system().manipulators().size(), 1u);
  OxIndividualManipulator const& m = manipulator(s, 0);
  EXPECT_EQ(m.label(), "manipulator");
  EXPECT_TRUE(m.isFixedBase());
  OxManipulatorLink const* rail = m.linkByIdentifier("rail-type");
  ASSERT_NE(rail, nullptr);
  // Index 0 means that the rail moves everything after it: the screw, if there is one, and the
  // arm.
  EXPECT_EQ(rail->linkIndex(), 0u);
  EXPECT_EQ(rail->jointActuator().lowerLimit(), -railLimit);
  EXPECT_EQ(rail->jointActuator().upperLimit(), railLimit);
  // The pointer form of the cast gives null for any other kind of kinematics, which the next check
  // reports instead of crashing.
  auto const* slide = dynamic_cast<OxDenavitHartenberg const*>(rail->linkKinematicsContainer().topElement());
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->jointType(), 1u);
  OxOrientation const& turn = s.statedSystem().state().positionStates()[0].coordSysXForm().orientation();
  // Exact comparison works after a trip through the file, as 0.5 has an exact binary form.
  EXPECT_TRUE(turn == OxOrientation(0.5, -0.5, -0.5, 0.5));
  OxPovParameters const& pov = s.visualizationParameters().povParameters();
  EXPECT_TRUE(pov.eyepoint() == OxVector(0.0, 0.0, 15.0));
  EXPECT_TRUE(pov.centerOfInterest() == OxVector(0.0, 0.3, 0.0));
}

// No test data is put in place here, so each demo has to stop at loading. Its output is compared
// whole: the title, the failure, and no line about writing a file.
TEST_F(RailAndScrewDemos, WithoutTheModelsNothingIsWrittenAndTheResultIsFalse) {
  struct Case {
    char const* title;
    bool (*run)();
  };
  Case const cases[] = {
      {"\tCreate Kel-sa rail demo\n", &OxTestSimulationBuilder::buildKelsaRailDemo},
      {"\tCreate prismatic/screw demo\n", &OxTestSimulationBuilder::buildPrismaticScrewDemo},
      {"\tCreate Kel-sa rail demo with collision avoidance region\n",
       &OxTestSimulationBuilder::buildKelsaRailWithCollisionAvoidanceDemo},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.title);
    Ox::PrintCapture capture;
    EXPECT_FALSE(c.run());
    EXPECT_EQ(demoLines(capture), std::string(c.title) + "\tCouldn't load Kelsa\n");
  }
  // A demo that failed must not leave a partial document behind.
  EXPECT_TRUE(std::filesystem::is_empty(m_scratch / "selfTest"));
}

TEST_F(RailAndScrewDemos, TheRailJointComesBeforeTheArmInItsLoadedPose) {
  // The model has to be in the data folder before the builder runs, since it loads the arm during
  // the call.
  put(OxDemoModelFixture::kelsaFiles("kelsa"));
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildKelsaRailDemo());
  EXPECT_EQ(demoLines(capture),
            "\tCreate Kel-sa rail demo\n\t\tKelsa Loaded\n\t\tWrite XML File for Kel-sa Rail Demo\n"
            "\t\tRead File\n");
  OxSystemSimulation s;
  ASSERT_TRUE(OxDemoFile::read(s, theRailFile));
  expectOnRail(s, 0.75);
  // One rail joint and the arm's seven.
  EXPECT_EQ(manipulator(s, 0).jointDof(), 8u);
  expectPoseOnRail(s, 1, 7);
  // The arm's shoulder turned a quarter about y, set off along its axis.
  auto const* shoulder = dynamic_cast<OxDenavitHartenberg const*>(
      manipulator(s, 0).linkByIdentifier("S1.3DSbase")->linkKinematicsContainer().topElement());
  ASSERT_NE(shoulder, nullptr);
  // This offset and the quarter turn below are set by the rail demo alone; the screw demo's test
  // checks that its shoulder does not have the offset.
  EXPECT_EQ(shoulder->dhD(), -0.035);
  EXPECT_TRUE(
      shoulder->precursor().orientation().approxEq(OxOrientation::yRotation(std::acos(-1.0) / 2), 1e-15));
}

TEST_F(RailAndScrewDemos, TheScrewJointHoldsOneArmJoint) {
  put(OxDemoModelFixture::kelsaFiles("kelsa"));
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildPrismaticScrewDemo());
  EXPECT_EQ(demoLines(capture),
            "\tCreate prismatic/screw demo\n\t\tKelsa Loaded\n\t\tWrite XML File for Rail/Screw Demo\n"
            "\t\tRead File\n");
  OxSystemSimulation s;
  ASSERT_TRUE(OxDemoFile::read(s, theScrewFile));
  expectOnRail(s, 0.5);
  OxIndividualManipulator const& m = manipulator(s, 0);
  // Rail, screw and the arm's seven joints.
  EXPECT_EQ(m.jointDof(), 9u);
  expectPoseOnRail(s, 2, 7);
  OxManipulatorLink const* screw = m.linkByIdentifier("screw-type");
  ASSERT_NE(screw, nullptr);
  // The screw sits between the rail at index 0 and the arm, which starts at index 2.
  EXPECT_EQ(screw->linkIndex(), 1u);
  EXPECT_NE(dynamic_cast<OxScrewTypeLink const*>(screw->linkKinematicsContainer().topElement()), nullptr);
  EXPECT_EQ(screw->jointActuator().lowerLimit(), -0.035);
  EXPECT_EQ(screw->jointActuator().upperLimit(), 0.1);
  auto const* capsule = dynamic_cast<OxCapsule const*>(screw->shapeContainer().topElement());
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->radius(), 0.05);
  // The shoulder keeps its kinematics.
  auto const* shoulder = dynamic_cast<OxDenavitHartenberg const*>(
      m.linkByIdentifier("S1.3DSbase")->linkKinematicsContainer().topElement());
  ASSERT_NE(shoulder, nullptr);
  EXPECT_NE(shoulder->dhD(), -0.035);

  OxEndEffectorSet const& set = s.endEffectorSet(0);
  // Guards the index `size() - 1` below, which would wrap on an empty set, and shows that the hold
  // was added to other end effectors.
  ASSERT_GE(set.size(), 2u);
  // The hold is expected last in the set, so adding another end effector after it in the demo
  // would break this check.
  auto const* hold = dynamic_cast<OxLinearConstraintEndEffector const*>(&set.endEffectors()[set.size() - 1]);
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(hold->linkIdentifier(), "S2.3DSbase");
  EXPECT_EQ(hold->weightedSum(), 0.0);
}

TEST_F(RailAndScrewDemos, TheArmOnItsOwnRailAvoidsTheSphereAndItself) {
  // Eight links, the model's own rail included, so this demo adds no rail joint.
  put(OxDemoModelFixture::kelsaFiles("kelsaOnRail", 8, true));
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildKelsaRailWithCollisionAvoidanceDemo());
  EXPECT_EQ(demoLines(capture),
            "\tCreate Kel-sa rail demo with collision avoidance region\n\t\tKelsa Loaded\n"
            "\t\tWrite XML File for Kel-sa Rail Demo\n\t\tRead File\n");
  OxSystemSimulation s;
  ASSERT_TRUE(OxDemoFile::read(s, theAvoidanceFile));
  ASSERT_EQ(s.statedSystem().system().manipulators().size(), 2u);
  OxIndividualManipulator const& robot = manipulator(s, 0);
  // The base's label goes first, followed by the links in index order. With 8 joints that makes 9
  // labels.
  std::vector<std::string> labels{robot.label()};
  for (unsigned int i = 0; i < robot.jointDof(); ++i) labels.push_back(robot.linkByIndex(i)->label());
  std::vector<std::string> pairs;
  // Starting `b` at `a + 1` visits each unordered pair once, 36 for 9 labels, and never pairs a
  // link with itself.
  for (std::size_t a = 0; a < labels.size(); ++a)
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      // Reset for each pair, so that an earlier result cannot carry over. A pair counts only if
      // the map knows it and has it switched on.
      bool checked = false;
      if (robot.selfCollisionLinkMap().linkCollisionCanditateByIdentifier(labels[a], labels[b], checked) &&
          checked)
        pairs.push_back(labels[a] + "/" + labels[b]);
    }
  // Just these four of the 36 pairs may be checked. Their order follows the loops above: base
  // pairs first, then those of the first link.
  EXPECT_EQ(pairs, (std::vector<std::string>{"Rail.3DSbase/E1.3DSbase", "Rail.3DSbase/W1.3DSbase",
                                             "Rail.3DSbase/W2.3DSbase", "Base_S1.3DSbase/H1.3DSbase"}));
  OxIndividualManipulator const& sphere = manipulator(s, 1);
  EXPECT_EQ(sphere.label(), "avoidanceRegion");
  EXPECT_NE(dynamic_cast<OxSphere const*>(sphere.shapeContainer().topElement()), nullptr);
  EXPECT_TRUE(s.statedSystem().state().positionStates()[1].coordSysXForm().translation() ==
              OxVector(0.3, 0.3, 0.3));
  // No joints are held at 0 here: the model's rail belongs to the loaded pose, which runs from 0.1
  // to 0.8 over eight joints.
  expectPoseOnRail(s, 0, 8);
}

TEST_F(RailAndScrewDemos, EachDemoLoadsTheArmOfItsOwnFolder) {
  // Both folders hold a "kelsa.s3ds"; the screw demo adds its folder to the
  // search path first.
  put(OxDemoModelFixture::kelsaFiles("kelsa"));
  put(OxDemoModelFixture::kelsaFiles("kelsaOnRail", 8, true));
  Ox::PrintCapture capture;
  // The order matters: run the other way round, the avoidance demo would find its own folder first
  // in any case and the test would show nothing.
  EXPECT_TRUE(OxTestSimulationBuilder::buildPrismaticScrewDemo());
  EXPECT_TRUE(OxTestSimulationBuilder::buildKelsaRailWithCollisionAvoidanceDemo());
  OxSystemSimulation s;
  ASSERT_TRUE(OxDemoFile::read(s, theAvoidanceFile));
  ASSERT_EQ(s.statedSystem().system().manipulators().size(), 2u);
  // The base label tells the two models apart; the arm from the "kelsa" folder has seven joints
  // and no rail.
  EXPECT_EQ(manipulator(s, 0).label(), "Rail.3DSbase");
  EXPECT_EQ(manipulator(s, 0).jointDof(), 8u);
}

TEST_F(RailAndScrewDemos, ArmsWithoutWhatTheDemosTakeStopThemWithAMessage) {
  // The shoulder's own link alone below the base, the rest on a branch
  // beside it: the loaded pose has more joints than the arm on the rail.
  std::vector<OxDemoModelFixture::ModelFile> branched = OxDemoModelFixture::kelsaFiles("kelsa");
  // Taken by reference, so that the list is changed in `branched` itself.
  for (OxDemoModelFixture::ModelFile& f : branched)
    if (f.file == "kelsa.3dsList")
      f.bytes =
          "Base_S1.3DS none 1\nS1.3DS Base_S1.3DS 1\nS2.3DS Base_S1.3DS 1\nS3.3DS S2.3DS 1\nE1.3DS S3.3DS 1\n"
          "W1.3DS E1.3DS 1\nW2.3DS W1.3DS 1\nH1.3DS W2.3DS 1\n";
  put(branched);
  for (bool (*demo)() :
       {&OxTestSimulationBuilder::buildKelsaRailDemo, &OxTestSimulationBuilder::buildPrismaticScrewDemo}) {
    Ox::PrintCapture capture;
    EXPECT_FALSE(demo());
    std::string const lines = demoLines(capture);
    // Loading succeeds and the refusal comes after it, so the two lines must follow one another
    // directly.
    EXPECT_NE(lines.find("\t\tKelsa Loaded\n\t\tThe Kelsa pose does not fit the arm on its rail\n"),
              std::string::npos)
        << lines;
  }

  // Six links have indices 0 to 5, so link 6, the last one the scene needs, is absent.
  put(OxDemoModelFixture::kelsaFiles("kelsaOnRail", 6, true));
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildKelsaRailWithCollisionAvoidanceDemo());
  EXPECT_NE(demoLines(capture).find("\t\tThe Kelsa arm has 6 links, the scene needs links 4 to 6\n"),
            std::string::npos)
      << capture.text();
  // Covers all three demos run above, as they share one scratch folder.
  EXPECT_TRUE(std::filesystem::is_empty(m_scratch / "selfTest"));
}

}  // namespace
