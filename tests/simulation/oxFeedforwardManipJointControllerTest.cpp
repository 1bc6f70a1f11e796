#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "tests/simulation/oxJointControlFixture.h"
#include "tests/support/oxBuiltOnFilledMemory.h"

namespace {

using namespace OxJointControlTest;
typedef OxFeedforwardManipulatorJointController Controller;

/// A three-joint arm in motion, a desired state apart from it, and the
/// inverse dynamics the controller should feed forward.
struct ComputedTorqueArm {
  OxIndividualManipulator arm;
  OxPositionState q = positions(reals({0.3, -0.4, 0.5}));
  OxVelocityState v = velocities(reals({0.1, 0.2, -0.3}));
  OxPositionState qd = positions(reals({0.2, -0.1, 0.7}));
  OxVelocityState vd = velocities(reals({0.0, 0.5, 0.0}));
  OxStatedSystem stated;

  explicit ComputedTorqueArm(std::vector<double> const& gearRatios = {1.0, 2.0, 0.0}, bool fixedBase = true)
      : arm(labelledArm(gearRatios)) {
    arm.setIsFixedBase(fixedBase);
    stated = statedSystem({arm}, {q}, {v});
  }

  /// Joint-side inverse-dynamics torques for the given accelerations.
  Reals inverseDynamics(Reals const& a) const {
    OxTotalTorqueTool tool;
    tool.setManipulator(&arm);
    tool.setPositionState(q);
    tool.setVelocityState(v);
    OxAccelerationState acceleration;
    acceleration.setJointAccelerations(a);
    tool.setAccelerationState(acceleration);
    tool.setBaseAccelerationFromGravityVector(OxVector(0, g, 0));
    tool.setTotalTorqueType(OxTotalTorqueTool::withLinearTorque);
    OxManipulatorExternalForce const none = noForce(3);
    return (arm.isFixedBase() ? tool.torques(none, nullptr) : tool.torquesNoBaseForce(none, nullptr))
        .jointTorques();
  }
  Reals servoAccelerations(OxIndividualJointController const& servo) const {
    Reals a;
    for (unsigned int i = 0; i < 3; ++i)
      a.pushBack(servo.control(q.jointPositions()[i].value(), qd.jointPositions()[i].value(),
                               v.jointVelocities()[i].value(), vd.jointVelocities()[i].value(), 0.0));
    return a;
  }
  Reals torques(Controller const& c, OxManipulatorTorque torque = OxManipulatorTorque()) const {
    c.calculateControlTorques(q, v, qd, vd, arm, stated, torque);
    return torque.jointTorques();
  }
};

TEST(OxFeedforwardManipulatorJointController, InverseDynamicsOfTheServoAccelerations) {
  for (bool const fixedBase : {true, false}) {
    SCOPED_TRACE(fixedBase ? "fixed base" : "free base");
    ComputedTorqueArm const a({1.0, 2.0, 0.0}, fixedBase);
    Controller controller = Controller::testObject2();
    Reals const tau = a.inverseDynamics(a.servoAccelerations(OxIndividualJointController::testObject()));
    Reals const t = a.torques(controller);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NEAR(t[0].value(), tau[0].value(), 1e-9 * std::abs(tau[0].value()));
    EXPECT_NEAR(t[1].value(), tau[1].value() / 2.0, 1e-9 * std::abs(tau[1].value())) << "gear ratio 2";
    EXPECT_EQ(t[2].value(), 0.0) << "gear ratio 0";
  }
  // The free base moves under the arm, so its torques differ from the fixed one's.
  ComputedTorqueArm const fixed, free({1.0, 2.0, 0.0}, false);
  EXPECT_GT(std::abs(fixed.torques(Controller::testObject2())[0].value() -
                     free.torques(Controller::testObject2())[0].value()),
            1e-3);
}

TEST(OxFeedforwardManipulatorJointController, ServoByLabelAndServosOff) {
  ComputedTorqueArm const a({1.0, 1.0, 1.0});
  OxIndividualJointController const sample = OxIndividualJointController::testObject();
  OxIndividualJointController soft = explicitServo(4.0, 1.0);
  OxIndividualJointController stopped = sample;
  stopped.setIsOn(false);
  Controller controller;
  controller.setDefaultJointController(soft);
  Controller::CollectionMap collection;
  collection.add(OxXmlBasicType<std::string>("link-0"), sample);
  collection.add(OxXmlBasicType<std::string>("Link-1"), sample);
  collection.add(OxXmlBasicType<std::string>("link-2"), stopped);
  controller.setJointControllerCollection(collection);

  // Joint 1's key differs in case, so the default servo drives it; joint 2's
  // servo is off: its acceleration is the clamp of 0 and its torque 0.
  Reals a0 = a.servoAccelerations(sample);
  a0[1] = a.servoAccelerations(soft)[1];
  a0[2] = 0.0;
  Reals const tau = a.inverseDynamics(a0);
  Reals const t = a.torques(controller);
  EXPECT_NEAR(t[0].value(), tau[0].value(), 1e-9 * std::abs(tau[0].value()));
  EXPECT_NEAR(t[1].value(), tau[1].value(), 1e-9 * std::abs(tau[1].value()));
  EXPECT_EQ(t[2].value(), 0.0);
}

TEST(OxFeedforwardManipulatorJointController, OffShortAndEmptyStates) {
  ComputedTorqueArm const a;
  Controller controller = Controller::testObject();
  controller.setIsOn(false);
  EXPECT_EQ(a.torques(controller, torqueOf(reals({5.0, 5.0, 5.0, 5.0}))), reals({0.0, 0.0, 0.0}));

  controller.setIsOn(true);
  OxManipulatorTorque torque = torqueOf(reals({5.0, 5.0, 5.0}));
  controller.calculateControlTorques(a.q, a.v, positions(reals({0.2, -0.1})), a.vd, a.arm, a.stated, torque);
  EXPECT_EQ(torque.jointTorques().size(), 2u);
  controller.calculateControlTorques(a.q, a.v, positions(reals({})), a.vd, a.arm, a.stated, torque);
  EXPECT_EQ(torque.jointTorques().size(), 0u);
}

TEST(OxFeedforwardManipulatorJointController, GivenTorquesThroughHybridDynamics) {
  ComputedTorqueArm const a({1.0, 2.0, 1.0});
  Controller controller = Controller::testObject2();
  Reals const inverse = a.torques(controller);
  // Give every joint the torque the inverse path found: the hybrid path
  // keeps them and reproduces the same motion, so the computed torque of the
  // unflagged joint is the inverse path's motor-side torque again.
  ASSERT_TRUE(controller.setSpecifyControlTorqueFlags({true, false, true}));
  Reals const hybrid = a.torques(controller, torqueOf(inverse));
  ASSERT_EQ(hybrid.size(), 3u);
  EXPECT_EQ(hybrid[0].value(), inverse[0].value());
  EXPECT_EQ(hybrid[2].value(), inverse[2].value());
  EXPECT_NEAR(hybrid[1].value(), inverse[1].value(), 1e-8 * std::abs(inverse[1].value()));

  Controller const unflagged = Controller::testObject2();
  EXPECT_EQ(controller, unflagged) << "the flags are not compared";
  controller.setSpecifyControlTorqueFlags({false, false, false});
  EXPECT_FALSE(controller.anyTorqueSpecified());
  EXPECT_EQ(a.torques(controller, torqueOf(reals({1.0, 1.0, 1.0}))), inverse);
}

TEST(OxFeedforwardManipulatorJointController, BuiltOnUnclearedMemoryActsAsBuiltOnZeroedMemory) {
  // Value-initialisation used to zero a controller before building it. One
  // built on memory full of garbage must read, write and control bit for bit
  // as one built on zeroed memory.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> ratio(0.5, 3.0);
  expectBuiltOnZeroedAndFilledMemoryAlike<Controller>(Controller::classToken(), [&](Controller& zeroed,
                                                                                    Controller& dirty) {
    for (int trial = 0; trial < 4; ++trial) {
      SCOPED_TRACE(trial);
      ComputedTorqueArm const a({ratio(random), ratio(random), 0.0}, trial % 2 == 0);
      // The hybrid path from the third trial on; every trial reuses the work members.
      if (trial == 2) {
        ASSERT_TRUE(zeroed.setSpecifyControlTorqueFlags({true, false, true}));
        ASSERT_TRUE(dirty.setSpecifyControlTorqueFlags({true, false, true}));
      }
      OxManipulatorTorque const given = torqueOf(reals({0.5, -1.0, 2.0}));
      EXPECT_EQ(a.torques(zeroed, given), a.torques(dirty, given));
    }
  });
}

TEST(OxFeedforwardManipulatorJointController, WorkAreasKeptFromEarlierCallsControlAsFreshOnes) {
  // The work areas are made by the first call and kept. A controller used
  // before, on arms of other sizes, bases, servos and torque flags, gives bit
  // for bit the torques of a copy of it, which starts without them.
  std::mt19937 random(11);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::uniform_real_distribution<double> ratio(0.5, 3.0);
  Controller used = Controller::testObject2();
  for (int trial = 0; trial < 24; ++trial) {
    SCOPED_TRACE(trial);
    unsigned int const n = 2 + random() % 3;
    std::vector<double> gears;
    std::vector<bool> flags;
    Reals q, v, qd, vd, given;
    for (unsigned int i = 0; i < n; ++i) {
      gears.push_back(i + 1 == n && random() % 2 ? 0.0 : ratio(random));
      flags.push_back(random() % 3 == 0);
      for (Reals* r : {&q, &v, &qd, &vd, &given}) r->pushBack(OxXmlBasicType<double>(value(random)));
    }
    OxIndividualManipulator arm = labelledArm(gears);
    arm.setIsFixedBase(random() % 2 == 0);
    OxStatedSystem const stated = statedSystem({arm}, {positions(q)}, {velocities(v)});
    ASSERT_TRUE(used.setSpecifyControlTorqueFlags(flags));
    OxIndividualJointController servo = explicitServo(ratio(random), ratio(random));
    servo.setIsOn(random() % 4 != 0);
    used.setDefaultJointController(servo);
    Controller const fresh(used);
    OxManipulatorTorque kept = torqueOf(given), made = torqueOf(given);
    used.calculateControlTorques(positions(q), velocities(v), positions(qd), velocities(vd), arm, stated,
                                 kept);
    fresh.calculateControlTorques(positions(q), velocities(v), positions(qd), velocities(vd), arm, stated,
                                  made);
    EXPECT_EQ(kept.jointTorques(), made.jointTorques());
  }
}

TEST(OxFeedforwardManipulatorJointController, ControlInputsAndSamples) {
  ComputedTorqueArm const a;
  Controller const controller = Controller::testObject();
  OxManipulatorControlInput input;
  input.setGeneralControlInput(OxGeneralForce(OxVector(1, 0, 0), OxVector(0, 0, 2)));
  controller.calculateControlInputs(a.q, a.v, a.qd, a.vd, a.arm, a.stated, input);
  EXPECT_EQ(input.jointControlInputs(), a.torques(controller));
  EXPECT_EQ(input.generalControlInput(), OxGeneralForce(OxVector(1, 0, 0), OxVector(0, 0, 2)));

  EXPECT_EQ(controller.jointControllerCollection().size(), 12u);
  OxIndividualJointController const* last =
      controller.jointControllerCollection().lookupPointer(OxXmlBasicType<std::string>("link-11"));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(*last, OxIndividualJointController::testObject());
  EXPECT_EQ(Controller::testObject2().jointControllerCollection().size(), 0u);
  EXPECT_NE(Controller(), Controller::testObject2());
  Controller copy(controller);
  EXPECT_TRUE(controller.equality(&copy));
  EXPECT_FALSE(controller.equality(nullptr));
}

/// A simulated arm under computed-torque control follows a target that moves
/// at constant rates: the tracking error decays to nothing.
TEST(OxFeedforwardManipulatorJointController, SimulatedArmTracksAMovingTarget) {
  OxIndividualManipulator const arm = labelledArm({1.0, 1.0, 1.0});
  OxStatedSystem const stated = statedSystem({arm}, {}, {});
  Controller const controller = Controller::testObject2();
  OxIndividualDynamicSimulator simulator = OxSimTest::simulator(0.0005, 4);
  OxPositionState p = positions(reals({0.2, -0.3, 0.1}));
  OxVelocityState v = velocities(reals({0.0, 0.0, 0.0}));
  simulator.initialize(arm, p, v);
  double const rates[3] = {0.5, -0.4, 0.8};
  double const step = 0.002;
  OxManipulatorTorque torque;
  double worst = 0.0;
  for (unsigned int k = 0; k < 1000; ++k) {
    double const t = k * step;
    OxPositionState qd = positions(reals({rates[0] * t, rates[1] * t, rates[2] * t}));
    OxVelocityState const vd = velocities(reals({rates[0], rates[1], rates[2]}));
    controller.calculateControlTorques(p, v, qd, vd, arm, stated, torque);
    ASSERT_TRUE(simulator.simulateThrough(stated, arm, p, v, t, torque, noForce(3), t + step));
    if (t + step < 1.5) continue;
    for (unsigned int i = 0; i < 3; ++i)
      worst = std::max(worst, std::abs(p.jointPositions()[i].value() - rates[i] * (t + step)));
  }
  // From errors of 0.3 the critically damped servo (wn = 50) leaves well
  // below a micro-radian after 1.5 s; gravity and coupling are fed forward.
  EXPECT_LT(worst, 1e-4);
}

}  // namespace
