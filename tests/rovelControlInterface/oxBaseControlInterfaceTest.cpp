/*
 * Checks the arm's control interface from naming its documents through initialisation to stepping,
 * with documents written once by a global test environment. A typical test initialises an
 * interface with joint values and a base pose, steps it to increasing times, and compares the
 * joint values with those given. The interface keeps a reference model, which resets change at
 * once, and a controller, which takes the model over at the next setTime. Failing calls are tested
 * for what they leave untouched, mostly by handing in recognisable values and comparing them
 * afterwards. Two randomised tests compare the interface exactly with a second way of setting up
 * the same arm.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

#include "control/position/oxPosContContainer.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxSleep.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rovelControlInterface/rovelConvert.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "tests/rovelControlInterface/oxRovelTestFixture.h"

// Lifecycle, initialisation and stepping of the arm's control interface.
namespace {

::testing::Environment* const theDocuments =
    ::testing::AddGlobalTestEnvironment(new RovelDocumentsEnvironment);

using Csx = Ox::coordinateSystemTransformation;
using namespace OxRovelTest;

// Differs from a real result both in length, two entries against seven, and in its values, so any
// write by a failing call shows.
std::vector<double> const theSentinel{-7.0, -7.0};

/// Steps to t and returns the joint values.
std::vector<double> valuesAt(Ox::baseControlInterface& arm, double t) {
  std::vector<double> q, qd;
  // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
  // that returns one. After a failed step the caller gets whatever q holds.
  EXPECT_TRUE(arm.calculateNewJointValuesAndRates(t, q, qd));
  return q;
}

void expectNear(std::vector<double> const& a, std::vector<double> const& b, double tol) {
  // Stops before the loop could read past the shorter vector. It leaves this helper only; the
  // calling test goes on.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], tol) << "entry " << i;
}

/// The arm's end-effector pose at its reference joint values.
Csx referencePose(Ox::baseControlInterface const& arm) {
  // An empty joint vector means the reference model's own joints, so this shows what a reset did
  // before the controller has taken it over.
  Csx pose;
  EXPECT_TRUE(arm.computeEndEffectorPose({}, pose));
  return pose;
}

TEST(RovelControlInterface, BeforeInitialisationEveryOperationFailsAndChangesNothing) {
  rovel::controlInterface arm = interfaceOn();
  std::vector<double> q = theSentinel, qd = theSentinel;
  EXPECT_FALSE(arm.calculateNewJointValuesAndRates(0.1, q, qd));
  EXPECT_EQ(q, theSentinel);
  EXPECT_EQ(qd, theSentinel);
  EXPECT_FALSE(arm.setTime(1.0));
  EXPECT_FALSE(arm.resetAll(armJoints(), basePose()));
  EXPECT_FALSE(arm.resetJointAngles(armJoints()));
  EXPECT_FALSE(arm.setDesiredEndEffectorPose(basePose(), 0));
  // Filled with a pose other than the default, so that the comparison below notices an overwritten
  // or cleared one.
  Csx pose = basePose();
  EXPECT_FALSE(arm.getLastActualEndEffectorPose(pose));
  EXPECT_FALSE(arm.computeEndEffectorPose(armJoints(), pose));
  EXPECT_EQ(pose, basePose());
  // The table is the exception among the outputs: the failing call empties it, where the pose, the
  // vectors and the distance keep their values.
  std::vector<std::vector<double> > table(2, std::vector<double>(3, 1.0));
  EXPECT_FALSE(arm.getCraigDhParameters(table));
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(arm.endEffectorMotionThreshold(0), 0.0);
  // These setters return nothing. Before initialisation they must simply have no effect, and the
  // initialisation at the end must still succeed after them.
  arm.setIsHardConstraint(false, 0);
  arm.setEndEffectorMotionThreshold(0.5, 0);
  EXPECT_FALSE(arm.setCustomerPose(basePose()));
  // Compares addresses: without an obstacle the reference is to the shared identity itself and not
  // to an equal pose.
  EXPECT_EQ(&arm.customerPose(), &Csx::identity());
  double distance = 5.0;
  Ox::Vector a(1, 2, 3), b(4, 5, 6);
  EXPECT_FALSE(arm.getLastManipulatorToCustomerDistance(distance, a, b, 1));
  EXPECT_EQ(distance, 5.0);
  EXPECT_EQ(a, Ox::Vector(1, 2, 3));
  // The file exists, but no initialised arm is there to take an end-effector set.
  EXPECT_FALSE(arm.loadAndApplyNewEndEffectorSet(RovelDocumentsEnvironment::files().arm7Control));
  // The documents are still found afterwards.
  EXPECT_TRUE(arm.initializeAll(armJoints(), basePose()));
}

TEST(RovelControlInterface, SteppingGivesSevenEntriesWhateverTheVectorsHeld) {
  rovel::controlInterface arm = interfaceOn();
  ASSERT_TRUE(arm.initializeAll(armJoints(), basePose()));
  // Shorter and longer vectors than the result are both covered: each must come back with seven
  // entries and none of the nines.
  for (std::size_t size : {std::size_t(0), std::size_t(3), std::size_t(12)}) {
    std::vector<double> q(size, 9.0), qd(size, 9.0);
    // The times grow with the size, 0.05, 0.2 and 0.65, so that the interface is stepped forwards.
    ASSERT_TRUE(arm.calculateNewJointValuesAndRates(0.05 * (size + 1), q, qd));
    // Nothing desired moves the arm: it holds the values it was given.
    expectNear(q, armJoints(), 1e-9);
    expectNear(qd, std::vector<double>(7, 0.0), 1e-9);
  }
}

TEST(RovelControlInterface, JointValuesBeyondTheArmAreIgnoredAndAnEmptyVectorKeepsTheDocuments) {
  rovel::controlInterface arm = interfaceOn();
  std::vector<double> longer = armJoints();
  // Ten values for seven joints; the last three must have no effect.
  longer.insert(longer.end(), {1.0, 1.0, 1.0});
  ASSERT_TRUE(arm.initializeAll(longer, basePose()));
  expectNear(valuesAt(arm, 0.1), armJoints(), 1e-9);

  // The document holds every joint at the middle of its limits.
  OxStatedSystem const document = OxRovelTestDocuments::statedSystemOf(OxRovelTestDocuments::serialArm(7));
  // Read from a freshly built copy of the arm, so the expected joints do not come from the
  // interface under test.
  std::vector<double> midpoints;
  for (unsigned int i = 0; i < 7; ++i)
    midpoints.push_back(document.state().positionStates()[0].jointPositions()[i].value());
  // Initialising again with no joint values must bring back the document's own and not keep those
  // of the first initialisation.
  ASSERT_TRUE(arm.initializeAll({}, Csx()));
  Csx const atOrigin = referencePose(arm);
  Csx atMidpoints;
  ASSERT_TRUE(arm.computeEndEffectorPose(midpoints, atMidpoints));
  EXPECT_TRUE(atOrigin.approxEq(atMidpoints, 1e-12));
  // The base pose applies all the same.
  ASSERT_TRUE(arm.initializeAll({}, basePose()));
  // The base pose multiplies from the left: the end-effector pose on a base is the base times the
  // pose at the origin.
  EXPECT_TRUE(referencePose(arm).approxEq(basePose() * atOrigin, 1e-9));
}

TEST(RovelControlInterface, ArmOfFewerJointsReportsZerosBeyondItsJoints) {
  rovel::controlInterface arm = interfaceOn(false);
  // Seven values go to an arm of four joints, so the last three are dropped on the way in and
  // reported as zero on the way out.
  ASSERT_TRUE(arm.initializeAll(armJoints(), Csx()));
  std::vector<double> q(7, 9.0), qd(7, 9.0);
  ASSERT_TRUE(arm.calculateNewJointValuesAndRates(0.1, q, qd));
  expectNear(q, {0.3, -0.4, 0.5, -0.2, 0.0, 0.0, 0.0}, 1e-9);
  // The padding is compared exactly, since these zeros are filled in and not computed.
  for (unsigned int i = 4; i < 7; ++i) {
    EXPECT_EQ(q[i], 0.0);
    EXPECT_EQ(qd[i], 0.0);
  }
}

TEST(RovelControlInterface, SystemFilePresentOnlyUnderDataIsFound) {
  // A run folder beside a data folder, so that "../data/" names the latter.
  std::filesystem::path const root = std::filesystem::path(RovelDocumentsEnvironment::folder()) / "fallback";
  // Both folders are needed: "../data/" is resolved from the folder the test runs in, which
  // therefore has to be a sibling of data.
  std::filesystem::create_directories(root / "run");
  std::filesystem::create_directories(root / "data");
  OxRovelTestDocuments::Files const files = RovelDocumentsEnvironment::files();
  std::filesystem::copy_file(files.arm7, root / "data" / "arm.xml");
  std::filesystem::copy_file(files.arm7Control, root / "data" / "armControl.xml");
  // The working directory belongs to the whole process. The results are collected in variables and
  // checked after it is restored, so that a failed check cannot leave later tests in the wrong
  // folder.
  std::filesystem::path const before = std::filesystem::current_path();
  // The paths built from root are used again after this change, which works only if the documents
  // folder is an absolute path.
  std::filesystem::current_path(root / "run");
  rovel::controlInterface arm;
  arm.setManipulatorSystemFilename("arm.xml");
  arm.setControlSystemFilename("armControl.xml");
  bool const found = arm.initializeAll(armJoints(), Csx());
  // A controller reload looks under the data folder too, just as initialisation does.
  bool const reloaded = arm.loadAndApplyNewControlSystem("armControl.xml");
  bool const setReloadFindsNothing = !arm.loadAndApplyNewEndEffectorSet("missingSet.xml");
  // The configuration file is read under its name alone.
  std::filesystem::copy_file(files.simulation, root / "data" / "simulation.xml");
  rovel::controlInterface configured;
  // A copy lies in the data folder, yet this must fail: the fallback applies to the system and
  // controller names and not to this one.
  configured.setConfigurationFilename("simulation.xml");
  bool const configurationFound = configured.initializeAll(armJoints(), Csx());
  std::filesystem::current_path(before);
  EXPECT_TRUE(found);
  EXPECT_TRUE(reloaded);
  EXPECT_TRUE(setReloadFindsNothing);
  EXPECT_FALSE(configurationFound);
}

TEST(RovelControlInterface, UnreadableOrEmptyDocumentsLeaveItUninitialised) {
  OxRovelTestDocuments::Files const files = RovelDocumentsEnvironment::files();
  // A readable document of the right kind that holds no manipulator, so the failure cannot come
  // from reading it.
  std::string const emptySystem = RovelDocumentsEnvironment::folder() + "/emptySystem.xml";
  ASSERT_TRUE(OxRovelTestDocuments::writeSystem(OxStatedSystem(), emptySystem));
  struct Case {
    char const* name;
    std::string system, control;
  };
  // One name is wrong at a time. In the third case the file exists and can be read, but its
  // content is a controller where a system is expected.
  Case const cases[] = {
      {"missing system", files.arm7 + ".missing", files.arm7Control},
      {"missing controller", files.arm7, files.arm7Control + ".missing"},
      {"controller as system", files.arm7Control, files.arm7Control},
      {"system of no manipulator", emptySystem, files.arm7Control},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    rovel::controlInterface arm = interfaceOn();
    // The interface works before the bad names are set. The failed initialisation must then
    // discard the earlier arm, which the refused setTime and step below show.
    ASSERT_TRUE(arm.initializeAll(armJoints(), Csx()));
    arm.setManipulatorSystemFilename(c.system);
    arm.setControlSystemFilename(c.control);
    EXPECT_FALSE(arm.initializeAll(armJoints(), Csx()));
    EXPECT_FALSE(arm.setTime(0.0));
    std::vector<double> q = theSentinel, qd = theSentinel;
    EXPECT_FALSE(arm.calculateNewJointValuesAndRates(0.1, q, qd));
    EXPECT_EQ(q, theSentinel);
  }
}

TEST(RovelControlInterface, ConfigurationFileAloneIsReadWhenNamed) {
  OxRovelTestDocuments::Files const files = RovelDocumentsEnvironment::files();
  rovel::controlInterface arm;
  // Wrong on purpose: a different arm and a controller file that does not exist. Success with
  // seven joints shows that neither name was used.
  arm.setManipulatorSystemFilename(files.arm4);
  arm.setControlSystemFilename(files.arm4Control + ".missing");
  arm.setConfigurationFilename(files.simulation);
  ASSERT_TRUE(arm.initializeAll(armJoints(), Csx()));
  expectNear(valuesAt(arm, 0.1), armJoints(), 1e-9);
  // initializeJointAngles runs the same initialisation.
  std::vector<double> other = armJoints();
  // One joint differs from the first initialisation, so that values left over from it would show.
  other[6] = -0.5;
  ASSERT_TRUE(arm.initializeJointAngles(other));
  expectNear(valuesAt(arm, 0.1), other, 1e-9);
  // An unreadable configuration file does not fall back on the other names.
  arm.setManipulatorSystemFilename(files.arm7);
  // Both document names are now valid, so the failure below can come from nothing but the
  // configuration file.
  arm.setControlSystemFilename(files.arm7Control);
  arm.setConfigurationFilename(files.simulation + ".missing");
  EXPECT_FALSE(arm.initializeAll(armJoints(), Csx()));
  EXPECT_FALSE(arm.setTime(0.0));
}

TEST(RovelControlInterface, EachConfigurationFileIsReadIntoANewSimulation) {
  OxRovelTestDocuments::Files const files = RovelDocumentsEnvironment::files();
  // The arm's simulation without its plant: read anew, it holds no arm.
  std::ifstream in(files.simulation);
  // The parentheses around the first iterator keep this from being parsed as the declaration of a
  // function.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The line break and the single space are part of the pattern, so it matches the closing tag at
  // that indentation and not one nested deeper.
  std::string const close = "\n </statedSystem>";
  std::size_t const from = text.find("\n <statedSystem");
  std::size_t const to = text.find(close, from);
  // Covers both searches: if the opening tag was not found, from is npos, and a search starting
  // there finds nothing either.
  ASSERT_NE(to, std::string::npos);
  // The length runs from the start of the element to the end of its closing tag. With from 100, to
  // 500 and the 17 characters of close, 417 characters go.
  text.erase(from, to + close.size() - from);
  std::string const noPlant = RovelDocumentsEnvironment::folder() + "/noPlant.xml";
  // The temporary stream is destroyed at the end of the statement, so the file is flushed and
  // closed before the interface reads it.
  std::ofstream(noPlant) << text;

  rovel::controlInterface arm;
  arm.setConfigurationFilename(noPlant);
  // Fails on its own first, so that the same failure after the good file is due to the missing
  // plant and to nothing else.
  EXPECT_FALSE(arm.initializeAll(armJoints(), Csx()));
  arm.setConfigurationFilename(files.simulation);
  ASSERT_TRUE(arm.initializeAll(armJoints(), Csx()));
  // Nothing of the arm read before remains.
  arm.setConfigurationFilename(noPlant);
  EXPECT_FALSE(arm.initializeAll(armJoints(), Csx()));
  EXPECT_FALSE(arm.setTime(0.0));
}

TEST(RovelControlInterface, AConfigurationFileDrivesTheArmAsItsSystemAndControllerDocumentsDo) {
  // The simulation document holds the 7-joint arm and its controller: read
  // from it or from their own documents, the arm steps alike, bit for bit,
  // from random joints and base poses towards random desired poses.
  OxRovelTestDocuments::Files const files = RovelDocumentsEnvironment::files();
  rovel::controlInterface fromDocuments = interfaceOn();
  rovel::controlInterface fromConfiguration;
  fromConfiguration.setConfigurationFilename(files.simulation);
  // A fixed seed gives the same joints and poses in each run, so a failing round can be repeated.
  std::mt19937 random(11);
  std::uniform_real_distribution<double> angle(-0.6, 0.6);
  auto joints = [&] {
    std::vector<double> q(7);
    for (double& value : q) value = angle(random);
    return q;
  };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    std::vector<double> const start = joints();
    // Separate variables fix the order of the draws; as arguments of one call they could be
    // evaluated in any order.
    double const x = angle(random), y = angle(random), z = angle(random), turn = angle(random);
    Csx const base(Ox::Vector(x, y, z), Ox::Orientation::zRotation(turn));
    ASSERT_TRUE(fromDocuments.initializeAll(start, base));
    ASSERT_TRUE(fromConfiguration.initializeAll(start, base));
    Csx desired;
    // Computed from joint values of the arm itself, the desired pose is one the arm can take. One
    // interface computes it and both receive the same value.
    ASSERT_TRUE(fromDocuments.computeEndEffectorPose(joints(), desired));
    ASSERT_TRUE(fromDocuments.setDesiredEndEffectorPose(desired, 0));
    ASSERT_TRUE(fromConfiguration.setDesiredEndEffectorPose(desired, 0));
    // Four steps, 0.1 to 0.4. The bound lies between two steps, so rounding in the repeated
    // addition cannot add or drop one.
    for (double t = 0.1; t < 0.45; t += 0.1) {
      std::vector<double> q, qd, configuredQ, configuredQd;
      ASSERT_TRUE(fromDocuments.calculateNewJointValuesAndRates(t, q, qd));
      ASSERT_TRUE(fromConfiguration.calculateNewJointValuesAndRates(t, configuredQ, configuredQd));
      // Exact equality is intended: both arms should run the same arithmetic on the same numbers,
      // so a tolerance would hide a difference in how they were set up.
      EXPECT_EQ(configuredQ, q);
      EXPECT_EQ(configuredQd, qd);
    }
    Csx reached, configuredReached;
    ASSERT_TRUE(fromDocuments.getLastActualEndEffectorPose(reached));
    ASSERT_TRUE(fromConfiguration.getLastActualEndEffectorPose(configuredReached));
    EXPECT_TRUE(configuredReached == reached);
  }
}

/// The arm as initialisation once set it up: the documents read, the
/// stated system and the controller copies of what was read, the controller
/// handed the model with the given joints and base.
struct CopiedModel {
  OxStatedSystem model;
  OxPositionControlContainer controller;
  // Starts as the state given to the model and is then handed to the controller at each step,
  // which leaves the new joint values in it.
  OxManipulatorSystemState state;

  CopiedModel(std::string const& systemFile, std::string const& controlFile, std::vector<double> const& joints,
              Csx const& base) {
    // What is read lives only as long as this constructor. The members have to be copies that
    // stand on their own.
    OxVisualizableStatedSystem document;
    OxPositionControlContainer read;
    EXPECT_TRUE(document.readFromFile(systemFile));
    EXPECT_TRUE(read.readFromFile(controlFile));
    model = document.statedSystem();
    controller = read;
    state = model.state();
    // Refers into the local state and not into the model, so the changes reach the model through
    // setState below.
    OxPositionState::JointVector& q = state.positionStates()[0].jointPositions();
    // Stops at the shorter of the two, so extra values are ignored and joints without a value keep
    // the document's.
    for (unsigned int i = 0; i < q.size() && i < joints.size(); ++i) q[i].value() = joints[i];
    state.positionStates()[0].setCoordSysXForm(rovelConvert(base));
    model.setState(state);
    // Comes last, when the model already holds the joints and the base. The controller is given
    // the address of the member, not a model of its own.
    controller.setStatedSystem(&model);
  }
};

TEST(RovelControlInterface, AnArmSetUpFromWhatItReadStepsAsOneSetUpFromCopies) {
  // The interface keeps the controller it read and makes the pose cache
  // when a pose is first asked for: from random joints, bases and desired
  // poses, on one interface switching between the arms, its steps and poses
  // equal those of a model and controller copied from the documents, bit
  // for bit.
  OxRovelTestDocuments::Files const files = RovelDocumentsEnvironment::files();
  std::mt19937 random(23);
  std::uniform_real_distribution<double> angle(-0.6, 0.6);
  auto joints = [&](unsigned int n) {
    std::vector<double> q(n);
    for (double& value : q) value = angle(random);
    return q;
  };
  rovel::controlInterface arm;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    // Rounds 0, 2, 3 and 5 use the seven-joint arm, 1 and 4 the four-joint one. The interface thus
    // changes arms in both directions and also initialises the same arm twice in a row.
    bool const seven = round % 3 != 1;
    unsigned int const n = seven ? 7 : 4;
    std::string const system = seven ? files.arm7 : files.arm4;
    std::string const control = seven ? files.arm7Control : files.arm4Control;
    arm.setManipulatorSystemFilename(system);
    arm.setControlSystemFilename(control);
    std::vector<double> const start = joints(n);
    // The order in which these arguments are drawn is left to the compiler. That does no harm, as
    // both setups get the one resulting base.
    Csx const base(Ox::Vector(angle(random), angle(random), angle(random)), Ox::Orientation::zRotation(angle(random)));
    ASSERT_TRUE(arm.initializeAll(start, base));
    CopiedModel copied(system, control, start, base);
    std::vector<double> const goal = joints(n);
    Csx desired;
    // The first pose asked for since this round's initialisation. A pose cache left from the arm
    // before would show here.
    ASSERT_TRUE(arm.computeEndEffectorPose(goal, desired));
    // Copied from the model so that it carries the base pose; just the joint values are then
    // replaced by the goal.
    OxPositionState position = copied.model.state().positionStates()[0];
    for (unsigned int i = 0; i < n; ++i) position.jointPositions()[i].value() = goal[i];
    OxManipulatorActiveState fresh;
    fresh.setPositionState(position);
    OxCoordinateSystemTransformation placement;
    ASSERT_TRUE(copied.controller.calcEndEffectorPlacement(0, 0, fresh, placement));
    // The two poses are equal bit for bit, so the desired poses set below are the same for both
    // although each is passed in its own type.
    EXPECT_TRUE(rovelConvert(placement) == desired);
    ASSERT_TRUE(arm.setDesiredEndEffectorPose(desired, 0));
    ASSERT_TRUE(copied.controller.setDesiredPlacement(0, 0, placement));
    for (double t = 0.1; t < 0.45; t += 0.1) {
      std::vector<double> q, qd;
      ASSERT_TRUE(arm.calculateNewJointValuesAndRates(t, q, qd));
      // The state is both input and result, so each step goes on from the one before, as the
      // interface does internally.
      copied.controller.calculateState(t, copied.state);
      for (unsigned int i = 0; i < 7; ++i) {
        // The four-joint arm has no entries 4 to 6 in its state. The check on i avoids reading
        // past its end and expects the zeros the interface reports there.
        double const value = i < n ? copied.state.positionStates()[0].jointPositions()[i].value() : 0.0;
        double const rate = i < n ? copied.state.velocityStates()[0].jointVelocities()[i].value() : 0.0;
        EXPECT_EQ(q[i], value) << "joint " << i << " at " << t;
        EXPECT_EQ(qd[i], rate) << "joint " << i << " at " << t;
      }
    }
  }
}

TEST(RovelControlInterface, ResetReachesTheControllerAtTheNextSetTime) {
  rovel::controlInterface arm = interfaceOn();
  ASSERT_TRUE(arm.initializeAll(armJoints(), basePose()));
  ASSERT_TRUE(arm.setTime(1.0));
  expectNear(valuesAt(arm, 1.05), armJoints(), 1e-9);
  // Two joints change clearly, so the old and the new values cannot be confused within the
  // tolerance.
  std::vector<double> reset = armJoints();
  reset[0] = -0.6;
  reset[3] = 0.4;
  ASSERT_TRUE(arm.resetJointAngles(reset));
  // The reset has changed the reference model only; the controller still steps from the joints it
  // had.
  expectNear(valuesAt(arm, 1.1), armJoints(), 1e-9);
  // Now the controller takes over the reference model, and the step after it starts from the reset
  // values.
  ASSERT_TRUE(arm.setTime(2.0));
  expectNear(valuesAt(arm, 2.05), reset, 1e-9);
  // resetJointAngles kept the base pose; resetAll replaces it.
  Csx const atBase = referencePose(arm);
  ASSERT_TRUE(arm.resetAll(reset, Csx()));
  // The joints are the same before and after, so the poses differ by the base alone: the base
  // times the new pose must give the old one.
  EXPECT_TRUE(atBase.approxEq(basePose() * referencePose(arm), 1e-9));
}

TEST(RovelControlInterface, CopiesAreUninitialisedAndSelfAssignmentChangesNothing) {
  rovel::controlInterface arm = interfaceOn();
  arm.setConfigurationFilename("");
  ASSERT_TRUE(arm.initializeAll(armJoints(), basePose()));
  rovel::controlInterface copy(arm);
  // The file names are copied but the model is not, so the copy refuses to step until it is
  // initialised itself.
  EXPECT_EQ(copy.manipulatorSystemFilename(), arm.manipulatorSystemFilename());
  EXPECT_EQ(copy.controlSystemFilename(), arm.controlSystemFilename());
  std::vector<double> q = theSentinel, qd = theSentinel;
  EXPECT_FALSE(copy.setTime(0.0));
  EXPECT_FALSE(copy.calculateNewJointValuesAndRates(0.1, q, qd));
  EXPECT_FALSE(copy.resetAll(armJoints(), basePose()));
  // Needed for the assignment below as well: the copy is now initialised, so its refusal
  // afterwards shows that assigning dropped its model.
  EXPECT_TRUE(copy.initializeAll(armJoints(), Csx()));

  rovel::controlInterface& self = arm;
  arm = self;
  // Assignment leaves its target uninitialised, so without special treatment assigning an
  // interface to itself would lose the arm.
  EXPECT_TRUE(arm.setTime(0.0));
  // Assignment leaves the target uninitialised, the source untouched.
  copy = arm;
  EXPECT_FALSE(copy.setTime(0.0));
  EXPECT_TRUE(arm.setTime(0.0));
  // The plain build has no window: turning rendering off changes nothing.
  arm.turnOffRendering();
  EXPECT_TRUE(arm.initializeAll(armJoints(), basePose()));
  expectNear(valuesAt(arm, 0.1), armJoints(), 1e-9);
}

TEST(RovelControlInterface, SleepTruncatesToMillisecondsAndClampsWhatCannotBeSlept) {
  struct Case {
    char const* name;
    double seconds;
    unsigned int ms;
  };
  // The fraction is cut off, not rounded: 0.0015 s is 1.5 ms and gives 1, and 0.0009 s gives 0.
  // 1e12 s would be 1e15 ms, far beyond an unsigned int. Converting such a value, a negative one
  // or a NaN directly is undefined in C++, so these cases need the clamp.
  Case const cases[] = {
      {"1.5 ms", 0.0015, 1u},
      {"zero", 0.0, 0u},
      {"below a millisecond", 0.0009, 0u},
      {"two seconds", 2.0, 2000u},
      {"negative", -0.5, 0u},
      {"not a number", std::nan(""), 0u},
      {"beyond the counter", 1e12, UINT_MAX},
      {"infinite", std::numeric_limits<double>::infinity(), UINT_MAX},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so it holds the calls of that case alone. It has to take the place
    // of real sleeping: UINT_MAX milliseconds are about 49 days.
    Ox::SleepRecord record;
    Ox::baseControlInterface::sleep(c.seconds);
    // One call is expected in every case, also where the duration comes out as 0.
    EXPECT_EQ(record.calls(), std::vector<unsigned int>{c.ms});
  }
}

TEST(RovelControlInterface, TwoInterfacesKeepTheirModelsApart) {
  rovel::controlInterface seven = interfaceOn();
  rovel::controlInterface four = interfaceOn(false);
  ASSERT_TRUE(seven.initializeAll(armJoints(), basePose()));
  ASSERT_TRUE(four.initializeAll({0.1, 0.1, 0.1, 0.1}, Csx()));
  expectNear(valuesAt(seven, 0.1), armJoints(), 1e-9);
  expectNear(valuesAt(four, 0.1), {0.1, 0.1, 0.1, 0.1, 0.0, 0.0, 0.0}, 1e-9);
  // The second step of the first arm, after the other one has stepped, would show any state the
  // two had in common.
  expectNear(valuesAt(seven, 0.2), armJoints(), 1e-9);
}

TEST(RovelControlInterface, AStepThatFailsAfterANewModelReportsThatModelsJointValues) {
  rovel::controlInterface arm = interfaceOn();
  ASSERT_TRUE(arm.initializeAll(armJoints(), basePose()));
  expectNear(valuesAt(arm, 0.1), armJoints(), 1e-9);
  // A controller without descriptions cannot step the four-joint arm: the
  // step reports the state it starts from, never the previous arm's.
  std::string const noDescriptions = RovelDocumentsEnvironment::folder() + "/noDescriptions.xml";
  // A default container is a readable document, so initialisation succeeds and the refusal comes
  // only when stepping.
  ASSERT_TRUE(OxRovelTestDocuments::writeController(OxPositionControlContainer(), noDescriptions));
  arm.setManipulatorSystemFilename(RovelDocumentsEnvironment::files().arm4);
  arm.setControlSystemFilename(noDescriptions);
  ASSERT_TRUE(arm.initializeAll({0.1, 0.1, 0.1, 0.1}, Csx()));
  // Catches the controller's message, which is the sign that the step was refused: valuesAt
  // expects the call itself to return true.
  Ox::PrintCapture refusal;
  // The previous arm had other values in all seven entries, so leftovers would show both in the
  // first four and in the zeros.
  expectNear(valuesAt(arm, 0.2), {0.1, 0.1, 0.1, 0.1, 0.0, 0.0, 0.0}, 1e-9);
  EXPECT_NE(refusal.text().find("does not equal the number of manipulators"), std::string::npos);
}

}  // namespace

// Stands outside the unnamed namespace but can still use its helpers and aliases, whose names stay
// visible for the rest of the source file.
TEST(RovelControlInterface, ValuesThatAreNotFiniteAreRefusedBeforeTheyReachTheArm) {
  double const nan = std::nan("");
  double const inf = std::numeric_limits<double>::infinity();
  for (double bad : {nan, inf, -inf}) {
    SCOPED_TRACE(bad);
    std::vector<double> joints = armJoints();
    // Within the joints of both sample arms, so the value cannot be passed over as an extra one.
    joints[2] = bad;
    // A single bad coordinate among finite ones must be enough for a refusal.
    Csx const badBase(Ox::Vector(0.1, bad, 0.3), Ox::Orientation::zRotation(0.4));

    rovel::controlInterface arm = interfaceOn();
    EXPECT_FALSE(arm.initializeAll(joints, basePose()));
    // A refused initialisation leaves the interface uninitialised, whether the joints or the base
    // were at fault.
    EXPECT_FALSE(arm.setTime(0.0));
    EXPECT_FALSE(arm.initializeAll(armJoints(), badBase));
    EXPECT_FALSE(arm.setTime(0.0));

    ASSERT_TRUE(arm.initializeAll(armJoints(), basePose()));
    Csx const reference = referencePose(arm);
    // Starts as the reference pose, so the exact comparison after the failed call shows whether
    // the pose was written to.
    Csx pose = reference;
    EXPECT_FALSE(arm.computeEndEffectorPose(joints, pose));
    EXPECT_TRUE(pose.approxEq(reference, 0.0));
    EXPECT_FALSE(arm.resetAll(joints, basePose()));
    EXPECT_FALSE(arm.resetAll(armJoints(), badBase));
    EXPECT_FALSE(arm.resetJointAngles(joints));
    // A bad time is refused like a bad joint value, both here and when stepping.
    EXPECT_FALSE(arm.setTime(bad));
    std::vector<double> q = theSentinel, qd = theSentinel;
    EXPECT_FALSE(arm.calculateNewJointValuesAndRates(bad, q, qd));
    EXPECT_EQ(q, theSentinel);
    EXPECT_EQ(qd, theSentinel);
    // Nothing of the refused values reached the model or the controller.
    EXPECT_TRUE(referencePose(arm).approxEq(reference, 0.0));
    // Hands the reference model to the controller, so a refused value that had slipped into the
    // model would now appear in the step.
    ASSERT_TRUE(arm.setTime(1.0));
    expectNear(valuesAt(arm, 1.05), armJoints(), 1e-9);
  }
  // A value beyond the arm's joints is ignored, as any extra value is.
  rovel::controlInterface arm = interfaceOn(false);
  // The fifth value lies beyond the four joints, so the check for finite values must not extend to
  // it.
  EXPECT_TRUE(arm.initializeAll({0.1, 0.1, 0.1, 0.1, nan}, Csx()));
  EXPECT_TRUE(arm.resetJointAngles({0.2, 0.2, 0.2, 0.2, inf}));
}
