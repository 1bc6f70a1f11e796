#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/stated/oxPropagationResultData.h"
#include "tests/rovelControlInterface/oxRovelTestFixture.h"

// Poses, obstacle, constraints and reloads of the arm's control interface.
namespace {

using Csx = Ox::coordinateSystemTransformation;
using namespace OxRovelTest;

std::vector<double> valuesAt(Ox::baseControlInterface& arm, double t) {
  std::vector<double> q, qd;
  EXPECT_TRUE(arm.calculateNewJointValuesAndRates(t, q, qd));
  return q;
}

void expectNear(std::vector<double> const& a, std::vector<double> const& b, double tol) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], tol) << "entry " << i;
}

class RovelPoses : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(arm.initializeAll(armJoints(), basePose())); }
  /// Writes the document into the test's folder; its path.
  template <class Document>
  std::string write(Document const& document, OxToken const& root, std::string const& name) {
    std::string const file = RovelDocumentsEnvironment::folder() + "/" + name;
    EXPECT_TRUE(document.writeToFile(file, root));
    return file;
  }
  unsigned int addSphere(Ox::Vector const& at, std::string const& name) {
    return arm.addShape(OxSphere(OxVector(), 0.1, 1), Csx(at), name);
  }

  rovel::controlInterface arm = interfaceOn();
};

TEST_F(RovelPoses, DesiredPoseIsReachedAndComputedPosesMatchTheReachedOnes) {
  std::vector<double> target = armJoints();
  target[1] += 0.15;
  target[4] -= 0.1;
  Csx desired;
  ASSERT_TRUE(arm.computeEndEffectorPose(target, desired));
  EXPECT_FALSE(arm.setDesiredEndEffectorPose(desired, 1));
  ASSERT_TRUE(arm.setDesiredEndEffectorPose(desired, 0));
  std::vector<double> q;
  for (double t = 0.05; t < 3.0; t += 0.05) q = valuesAt(arm, t);
  Csx reached;
  ASSERT_TRUE(arm.getLastActualEndEffectorPose(reached));
  EXPECT_TRUE(reached.approxEq(desired, 1e-4));
  // The pose the step reached is the one its joint values give.
  Csx fromJoints;
  ASSERT_TRUE(arm.computeEndEffectorPose(q, fromJoints));
  EXPECT_TRUE(fromJoints.approxEq(reached, 1e-6));

  // An empty vector computes at the reference model's joints and changes
  // nothing of what the next step returns.
  Csx atReference, atGiven;
  ASSERT_TRUE(arm.computeEndEffectorPose({}, atReference));
  ASSERT_TRUE(arm.computeEndEffectorPose(armJoints(), atGiven));
  EXPECT_TRUE(atReference.approxEq(atGiven, 1e-12));
  expectNear(valuesAt(arm, 3.0), q, 1e-9);
}

TEST_F(RovelPoses, PosesOfAnArmWithoutEndEffectorFail) {
  std::string const file = write(OxEndEffectorSet(), OxEndEffectorSet::classToken(), "emptySet.xml");
  ASSERT_TRUE(arm.loadAndApplyNewEndEffectorSet(file));
  Csx pose = basePose();
  EXPECT_FALSE(arm.computeEndEffectorPose(armJoints(), pose));
  valuesAt(arm, 0.1);
  EXPECT_FALSE(arm.getLastActualEndEffectorPose(pose));
  EXPECT_EQ(pose, basePose());
  EXPECT_FALSE(arm.loadAndApplyNewEndEffectorSet(file + ".missing"));
}

TEST_F(RovelPoses, CraigTableHasOneRowPerJoint) {
  // The builder's walking robot: every link in Craig's convention.
  std::string const robot = RovelDocumentsEnvironment::folder() + "/walkingRobot.xml";
  std::string const robotControl = RovelDocumentsEnvironment::folder() + "/walkingRobotControl.xml";
  OxTestManipulatorBuilder builder;
  OxStatedSystem const walking = OxRovelTestDocuments::statedSystemOf(builder.planar5LinkWalkingRobot());
  ASSERT_TRUE(OxRovelTestDocuments::writeSystem(walking, robot));
  ASSERT_TRUE(
      OxRovelTestDocuments::writeController(OxRovelTestDocuments::controllerFor(walking), robotControl));
  rovel::controlInterface walker;
  walker.setManipulatorSystemFilename(robot);
  walker.setControlSystemFilename(robotControl);
  ASSERT_TRUE(walker.initializeAll({}, Csx()));
  std::vector<std::vector<double> > table;
  ASSERT_TRUE(walker.getCraigDhParameters(table));
  double const pi = M_PI;
  // (a, alpha, d) of constraint0, constraint1, torso, the thighs and shins.
  std::vector<std::vector<double> > const expected = {{0, pi / 2, 0},   {0, pi / 2, 0},   {0.8, pi / 2, 0},
                                                      {0, pi, 0.1},     {0.3918, 0, 0.1}, {0, pi, -0.1},
                                                      {0.3918, 0, -0.1}};
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(table[i].size(), 3u);
    EXPECT_NEAR(table[i][0], expected[i][0], 1e-12);
    // An alpha of a half turn may come back as -pi.
    EXPECT_NEAR(std::fabs(table[i][1]), expected[i][1], 1e-12);
    EXPECT_NEAR(table[i][2], expected[i][2], 1e-12);
  }

  // The links of the builder's main sample and of the sample arm are in
  // Paul's convention: a row each, empty.
  std::string const mainSample = RovelDocumentsEnvironment::folder() + "/mainSample.xml";
  std::string const mainSampleControl = RovelDocumentsEnvironment::folder() + "/mainSampleControl.xml";
  OxStatedSystem const twoArms = OxRovelTestDocuments::statedSystemOf(builder.testManipulator(false));
  ASSERT_TRUE(OxRovelTestDocuments::writeSystem(twoArms, mainSample));
  ASSERT_TRUE(
      OxRovelTestDocuments::writeController(OxRovelTestDocuments::controllerFor(twoArms), mainSampleControl));
  walker.setManipulatorSystemFilename(mainSample);
  walker.setControlSystemFilename(mainSampleControl);
  ASSERT_TRUE(walker.initializeAll({}, Csx()));
  ASSERT_TRUE(walker.getCraigDhParameters(table));
  EXPECT_EQ(table, std::vector<std::vector<double> >(twoArms.system().manipulators()[0].jointDof()));
  ASSERT_TRUE(arm.getCraigDhParameters(table));
  EXPECT_EQ(table, std::vector<std::vector<double> >(7));
}

TEST_F(RovelPoses, ConstraintSettersReachTheEndEffectorAtTheirIndexOnly) {
  arm.setEndEffectorMotionThreshold(0.25, 0);
  EXPECT_EQ(arm.endEffectorMotionThreshold(0), 0.25);
  // Index 1 equals the set's size.
  arm.setEndEffectorMotionThreshold(0.5, 1);
  arm.setIsHardConstraint(false, 1);
  EXPECT_EQ(arm.endEffectorMotionThreshold(1), 0.0);
  EXPECT_EQ(arm.endEffectorMotionThreshold(0), 0.25);
  // A soft end-effector still steps.
  arm.setIsHardConstraint(false, 0);
  expectNear(valuesAt(arm, 0.1), armJoints(), 1e-6);
}

TEST_F(RovelPoses, ObstacleIsAddedMovedAndMeasured) {
  // Only the arm: no obstacle.
  EXPECT_FALSE(arm.setCustomerPose(basePose()));
  EXPECT_EQ(&arm.customerPose(), &Csx::identity());
  double distance = 0.0;
  Ox::Vector onArm, onCustomer;
  EXPECT_FALSE(arm.getLastManipulatorToCustomerDistance(distance, onArm, onCustomer, 1));
  EXPECT_EQ(distance, 1e300);

  // The witness point on the obstacle lies on the surface of the sphere
  // measured to, at the distance from the one on the arm.
  auto measuredTo = [&](Ox::Vector const& centre) {
    ASSERT_TRUE(arm.getLastManipulatorToCustomerDistance(distance, onArm, onCustomer, 1));
    EXPECT_NEAR(onArm.distanceTo(onCustomer), distance, 1e-9);
    EXPECT_NEAR(onCustomer.distanceTo(centre), 0.1, 1e-6);
  };
  EXPECT_EQ(addSphere(Ox::Vector(5, 0, 0), "far"), 1u);
  measuredTo(Ox::Vector(5, 0, 0));
  double const toFar = distance;
  Csx const near(Ox::Vector(3, 0, 0), Ox::Orientation::xRotation(0.3));
  ASSERT_TRUE(arm.setCustomerPose(near));
  EXPECT_TRUE(arm.customerPose().approxEq(near, 1e-12));
  measuredTo(Ox::Vector(3, 0, 0));
  EXPECT_LT(distance, toFar - 1.0);

  // A second obstacle: it is the one moved and the one measured to.
  EXPECT_EQ(addSphere(Ox::Vector(8, 0, 0), "second"), 2u);
  measuredTo(Ox::Vector(8, 0, 0));
  Csx const second(Ox::Vector(4, 0, 0));
  ASSERT_TRUE(arm.setCustomerPose(second));
  EXPECT_TRUE(arm.customerPose().approxEq(second, 1e-12));
  measuredTo(Ox::Vector(4, 0, 0));

  // Stepping goes on, from the reference model's joints.
  expectNear(valuesAt(arm, 0.1), armJoints(), 1e-6);
}

TEST_F(RovelPoses, AddShapeRestartsTheControllerFromTheReferenceModel) {
  std::vector<double> reset = armJoints();
  reset[2] = -0.3;
  ASSERT_TRUE(arm.resetJointAngles(reset));
  expectNear(valuesAt(arm, 0.1), armJoints(), 1e-9);
  addSphere(Ox::Vector(5, 0, 0), "obstacle");
  expectNear(valuesAt(arm, 0.2), reset, 1e-9);
}

TEST_F(RovelPoses, CustomerPoseReferencesBelongToTheirInterface) {
  rovel::controlInterface other = interfaceOn(false);
  ASSERT_TRUE(other.initializeAll({}, Csx()));
  addSphere(Ox::Vector(5, 0, 0), "mine");
  other.addShape(OxSphere(OxVector(), 0.1, 1), Csx(Ox::Vector(0, 6, 0)), "theirs");
  Csx const& mine = arm.customerPose();
  Csx const& theirs = other.customerPose();
  EXPECT_TRUE(mine.approxEq(Csx(Ox::Vector(5, 0, 0)), 1e-12));
  EXPECT_TRUE(theirs.approxEq(Csx(Ox::Vector(0, 6, 0)), 1e-12));
}

TEST_F(RovelPoses, ReloadedControllerKeepsTheObstacleAndAFailedReloadKeepsTheName) {
  OxRovelTestDocuments::Files const files = RovelDocumentsEnvironment::files();
  std::string const name = arm.controlSystemFilename();
  EXPECT_FALSE(arm.loadAndApplyNewControlSystem(files.arm7Control + ".missing"));
  EXPECT_EQ(arm.controlSystemFilename(), name);
  expectNear(valuesAt(arm, 0.1), armJoints(), 1e-9);

  addSphere(Ox::Vector(5, 0, 0), "obstacle");
  std::string const copy = RovelDocumentsEnvironment::folder() + "/arm7ControlCopy.xml";
  std::filesystem::copy_file(files.arm7Control, copy);
  ASSERT_TRUE(arm.loadAndApplyNewControlSystem(copy));
  EXPECT_EQ(arm.controlSystemFilename(), copy);
  expectNear(valuesAt(arm, 0.2), armJoints(), 1e-9);
  // The obstacle still reaches the controller.
  EXPECT_TRUE(arm.setCustomerPose(Csx(Ox::Vector(4, 0, 0))));
  // The stored name initialises the next time.
  EXPECT_TRUE(arm.initializeAll(armJoints(), basePose()));

  // A failed reload before initialisation cannot break it either.
  rovel::controlInterface fresh = interfaceOn();
  EXPECT_FALSE(fresh.loadAndApplyNewControlSystem(files.arm7Control + ".missing"));
  EXPECT_TRUE(fresh.initializeAll(armJoints(), Csx()));
  // A read document without a controller to replace: false, name kept.
  rovel::controlInterface unready = interfaceOn();
  EXPECT_FALSE(unready.loadAndApplyNewControlSystem(copy));
  EXPECT_EQ(unready.controlSystemFilename(), copy);
}

TEST_F(RovelPoses, PropagationResultsComeFromTheLastStep) {
  OxPropagationResultData result;
  valuesAt(arm, 0.1);
  ASSERT_TRUE(arm.getPropagationResults(result));
  EXPECT_FALSE(result.collisionOccurred());
  EXPECT_FALSE(result.hitJointLimit());

  // Before initialisation there are none: the flags are cleared, the
  // indices kept.
  rovel::controlInterface uninitialised = interfaceOn();
  result.setHitJointLimit(true);
  result.setHitSingularity(true);
  result.setCollisionOccurred(true);
  result.setCollidedLink(3);
  result.setOtherCollidedManipulator(2);
  EXPECT_FALSE(uninitialised.getPropagationResults(result));
  EXPECT_FALSE(result.hitJointLimit());
  EXPECT_FALSE(result.hitSingularity());
  EXPECT_FALSE(result.collisionOccurred());
  EXPECT_EQ(result.collidedLink(), 3u);
  EXPECT_EQ(result.otherCollidedManipulator(), 2u);
}

}  // namespace
