/*
 * Checks a manipulator's joint controller against torques worked out separately: gravity from a
 * gravity tool of the test's own, plus the servo called directly. GravityArm holds the arm, the
 * actual and desired states and those gravity torques, and its helpers run the controller or a
 * single servo on them. The tests then cover gear ratios, lookup by label, output limits, given
 * torques, states of unequal length and copies. The last one compares long-lived controllers bit
 * for bit with fresh ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "manipulator/dynamics/oxGravitationalTorqueTool.h"
#include "simulation/control/oxManipJointController.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "tests/simulation/oxJointControlFixture.h"
#include "tests/support/oxBuiltOnFilledMemory.h"

namespace {

using namespace OxJointControlTest;

/// A three-joint arm away from its rest position, a desired state apart from
/// it, and the joint-side gravity torques of the actual configuration.
struct GravityArm {
  OxIndividualManipulator arm;
  OxPositionState q = positions(reals({0.3, -0.4, 0.5}));
  OxVelocityState v = velocities(reals({0.1, 0.2, -0.3}));
  OxPositionState qd = positions(reals({0.2, -0.1, 0.7}));
  OxVelocityState vd = velocities(reals({0.0, 0.5, 0.0}));
  // Built from arm, q and v, so it must stay declared after them: members are initialised in the
  // order of their declaration, not in that of the initialiser list.
  OxStatedSystem stated;
  std::vector<double> gravity;

  explicit GravityArm(std::vector<double> const& gearRatios = {1.0, 2.0, 0.0})
      : arm(labelledArm(gearRatios)), stated(statedSystem({arm}, {q}, {v})) {
    OxGravitationalTorqueTool tool;
    tool.setManipulator(&arm);
    tool.setPositionState(q);
    // The same upward vector that statedSystem uses by default, so the reference and the
    // controller see equal gravity.
    tool.setGravityVector(OxVector(0, g, 0));
    OxReArray const& t = tool.gravitationalTorques(nullptr);
    // Copied out because t refers to the result of a tool that ends with the constructor. The loop
    // and the states above are fixed at three joints, so the gear ratio list needs three entries
    // too.
    for (unsigned int i = 0; i < 3; ++i) gravity.push_back(t[i][0]);
  }

  Reals torques(OxManipulatorJointController const& c, OxPositionState const& qq,
                OxVelocityState const& vv) const {
    OxManipulatorTorque torque;
    c.calculateControlTorques(qq, vv, qd, vd, arm, stated, torque);
    return torque.jointTorques();
  }
  Reals torques(OxManipulatorJointController const& c) const { return torques(c, q, v); }
  // The servo's share for joint i, computed without the controller, from the same actual and
  // desired values that torques() passes on.
  double servo(OxIndividualJointController const& s, unsigned int i) const {
    return s.control(q.jointPositions()[i].value(), qd.jointPositions()[i].value(),
                     v.jointVelocities()[i].value(), vd.jointVelocities()[i].value(), 0.0);
  }
};

OxManipulatorJointController::CollectionMap collection(std::vector<std::string> const& labels,
                                                       OxIndividualJointController const& servo) {
  OxManipulatorJointController::CollectionMap map;
  for (std::string const& label : labels) map.add(OxXmlBasicType<std::string>(label), servo);
  return map;
}

TEST(OxManipulatorJointController, GravityCompensationOnTheMotorSide) {
  GravityArm const a;
  // Guards the test itself: with gravity torques near zero the comparisons below would hold even
  // without any compensation.
  ASSERT_GT(std::abs(a.gravity[0]), 1.0);
  OxManipulatorJointController controller;
  // Gear ratio 2 halves the torque; gear ratio 0 keeps the joint-side value.
  Reals const t = a.torques(controller);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_NEAR(t[0].value(), a.gravity[0], 1e-12);
  // The second gear ratio is 2, so a joint-side torque of 6, for example, would ask 3 of the
  // motor.
  EXPECT_NEAR(t[1].value(), a.gravity[1] / 2.0, 1e-12);
  EXPECT_NEAR(t[2].value(), a.gravity[2], 1e-12);

  controller.setIsOn(false);
  // Switching off removes the gravity share too, but the result still has one zero for each joint.
  EXPECT_EQ(a.torques(controller), reals({0.0, 0.0, 0.0}));
}

TEST(OxManipulatorJointController, ServoOnTopOfGravityByExactLabel) {
  GravityArm const a;
  OxIndividualJointController servo = OxIndividualJointController::testObject();
  // Low enough for joint 2's servo to reach it, as asserted further down.
  servo.setMaximumOutput(20.0);
  OxManipulatorJointController controller;
  controller.setJointControllerCollection(collection({"link-0", "LINK-1", "link-2"}, servo));
  Reals const t = a.torques(controller);
  EXPECT_NEAR(t[0].value(), a.gravity[0] + a.servo(servo, 0), 1e-9);
  EXPECT_NEAR(t[1].value(), a.gravity[1] / 2.0, 1e-12) << "a key differing only in case finds no entry";
  // The servo's share is limited, gravity comes on top of it.
  ASSERT_EQ(a.servo(servo, 2), 20.0);
  EXPECT_NEAR(t[2].value(), a.gravity[2] + 20.0, 1e-9);
}

TEST(OxManipulatorJointController, SpecifiedTorquesKeepGravityAlone) {
  // Gear ratios of 1 make motor-side and joint-side torques equal, so the gravity values can be
  // compared without division.
  GravityArm const a({1.0, 1.0, 1.0});
  OxIndividualJointController const servo = OxIndividualJointController::testObject();
  OxManipulatorJointController controller;
  controller.setJointControllerCollection(collection({"link-0", "link-1", "link-2"}, servo));
  // The list is shorter than the arm: joint 0 is servoed, joint 1 is given, and joint 2 has no
  // flag of its own.
  ASSERT_TRUE(controller.setSpecifyControlTorqueFlags({false, true}));
  Reals const t = a.torques(controller);
  EXPECT_NEAR(t[0].value(), a.gravity[0] + a.servo(servo, 0), 1e-9);
  EXPECT_NEAR(t[1].value(), a.gravity[1], 1e-12);
  EXPECT_NEAR(t[2].value(), a.gravity[2], 1e-12) << "beyond the flag list counts as given";

  // All flags false: every joint is servoed again.
  controller.setSpecifyControlTorqueFlags({false, false});
  // Joint 2 still lies beyond the flag list, yet it is servoed now. A missing flag counts as given
  // just when some flag in the list is true.
  EXPECT_NEAR(a.torques(controller)[2].value(), a.gravity[2] + a.servo(servo, 2), 1e-9);
}

TEST(OxManipulatorJointController, ShortestStateSetsTheCount) {
  GravityArm const a;
  OxManipulatorJointController controller;
  // Four old values go in and two must come out. The velocity state has two joints against three
  // in the other states, and the shortest one sets the size.
  OxManipulatorTorque torque = torqueOf(reals({9.0, 9.0, 9.0, 9.0}));
  controller.calculateControlTorques(a.q, velocities(reals({0.0, 0.0})), a.qd, a.vd, a.arm, a.stated, torque);
  ASSERT_EQ(torque.jointTorques().size(), 2u);
  EXPECT_NEAR(torque.jointTorques()[0].value(), a.gravity[0], 1e-12);

  OxManipulatorControlInput input;
  input.setGeneralControlInput(OxGeneralForce(OxVector(1, 2, 3), OxVector(4, 5, 6)));
  controller.calculateControlInputs(a.q, a.v, a.qd, a.vd, a.arm, a.stated, input);
  EXPECT_EQ(input.jointControlInputs(), a.torques(controller));
  // Just the joint inputs are replaced; the general force set beforehand must pass through
  // untouched.
  EXPECT_EQ(input.generalControlInput(), OxGeneralForce(OxVector(1, 2, 3), OxVector(4, 5, 6)));
}

TEST(OxManipulatorJointController, EqualityAndCopies) {
  OxManipulatorJointController const sample = OxManipulatorJointController::testObject();
  EXPECT_EQ(sample.jointControllerCollection().size(), 12u);
  OxManipulatorJointController copy(sample);
  copy.setSpecifyControlTorqueFlags({true});
  EXPECT_EQ(copy, sample) << "the flags are not compared";
  EXPECT_TRUE(copy.anyTorqueSpecified());
  OxManipulatorJointController assigned;
  assigned = copy;
  // Equality ignores the flags, so whether assignment copies them has to be checked directly.
  EXPECT_EQ(assigned.specifyControlTorqueFlags(), std::vector<bool>{true});
  assigned.setIsOn(false);
  EXPECT_NE(assigned, sample);
}

TEST(OxManipulatorJointController, EveryControllerComputesWithAGravityToolOfItsOwn) {
  // The oracle is a controller made for the call: its tool is fresh, as every
  // controller's was when the tool came with the controller. Long-lived
  // controllers, copies, assigned ones and one built on garbage take turns
  // on two arms of different shapes at random configurations and must give
  // the same bits.
  GravityArm const a;
  OxIndividualManipulator const arms[] = {a.arm, labelledArm({0.5, 3.0, 1.0, 2.0})};
  OxIndividualJointController servo = OxIndividualJointController::testObject();
  servo.setMaximumOutput(40.0);
  // Link 1, and link 3 of the longer arm, have no servo, so each comparison mixes joints with
  // servo and gravity and joints with gravity alone.
  OxManipulatorJointController::CollectionMap const servos = collection({"link-0", "link-2"}, servo);
  std::vector<std::unique_ptr<OxManipulatorJointController> > pool;
  pool.push_back(std::make_unique<OxManipulatorJointController>());
  // A member the constructor left unset would keep the fill bytes and could show up as a different
  // torque.
  pool.push_back(builtOnMemoryFilledWith<OxManipulatorJointController>(0xA5));
  for (auto const& c : pool) c->setJointControllerCollection(servos);
  std::mt19937 random(20261230);
  std::uniform_real_distribution<double> angle(-1.5, 1.5);
  auto torques = [&](OxManipulatorJointController const& c, OxIndividualManipulator const& arm,
                     OxPositionState const& q, OxVelocityState const& v) {
    OxManipulatorTorque torque;
    c.calculateControlTorques(q, v, a.qd, a.vd, arm, a.stated, torque);
    return torque.jointTorques();
  };
  for (int call = 0; call < 60; ++call) {
    SCOPED_TRACE(call);
    // Happens at calls 3, 10, ..., 59, so nine copies join the two starting controllers. Each is
    // made from a pool member that may already have computed for either arm.
    if (call % 7 == 3) pool.push_back(std::make_unique<OxManipulatorJointController>(*pool[random() % pool.size()]));
    // Runs at calls 5, 16, 27, 38 and 49. The two indices are drawn separately and may coincide,
    // so self-assignment has to work as well.
    if (call % 11 == 5) *pool[random() % pool.size()] = *pool[random() % pool.size()];
    OxIndividualManipulator const& arm = arms[random() % 2];
    Reals q, v;
    for (unsigned int j = 0; j < arm.jointDof(); ++j) {
      q.pushBack(OxXmlBasicType<double>(angle(random)));
      v.pushBack(OxXmlBasicType<double>(angle(random)));
    }
    OxManipulatorJointController fresh;
    fresh.setJointControllerCollection(servos);
    Reals const expected = torques(fresh, arm, positions(q), velocities(v));
    ASSERT_EQ(expected.size(), 3u) << "the desired state has three joints";
    // Compared exactly and not within a tolerance: anything left over from an earlier arm or
    // configuration would show even in the last bit.
    EXPECT_EQ(torques(*pool[random() % pool.size()], arm, positions(q), velocities(v)), expected);
  }
}
}  // namespace
