/*
 * Checks the torques, scaling, error messages and reading of OxOldJointActuator, largely against
 * numbers that can be worked out by hand. The actuator holds the constants, while the joint motion
 * and the actuator state belong to an ActuatorFixture, whose at(i) is what the operations take for
 * joint i. The state is set up with initializeActuatorStates() before an output torque is asked
 * for, and again once the joint has been moved. Ox::PrintCapture collects what is printed, so that
 * silence can be checked as well as exact messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuatorContainer.h"
#include "manipulator/actuators/oxOldJointActuator.h"
#include "manipulator/oxManipTokens.h"
#include "oxActuatorTestSupport.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

TEST(OxOldJointActuator, WorkedExamples) {
  OxOldJointActuator a(1, 0.1, 10, -3.14159265358979, 3.14159265358979, 1e300, 0, -1e300, 1e300, 0, 0);
  ActuatorFixture f({0.5}, {0.1}, {0});
  Ox::PrintCapture capture;
  a.initializeActuatorStates(f.at(0));
  // The drive torque 3 times the gear ratio 10 gives 30. The joint rate 0.1 is 1 at the motor, so
  // the viscous friction 0.1 * 1 counts as 1 at the joint, which leaves 29.
  EXPECT_DOUBLE_EQ(a.outputTorque(3, 1, f.at(0)), 29);
  a.setStaticCoulombFriction(0.5);
  a.setKineticCoulombFrictionPercentage(0.7);
  a.setLimitingVelocityStickRegion(0.01);
  a.setStaticCoulombSpringCoefficient(10);
  a.setStaticCoulombDamperCoefficient(5);
  // The joint moves faster than the stick region of 0.01, so the kinetic share of the friction
  // acts: 0.5 * 0.7 * 10 = 3.5, and 29 - 3.5 = 25.5.
  EXPECT_DOUBLE_EQ(a.outputTorque(3, 1, f.at(0)), 25.5);
  f.setJoint(0, 0.5, 0, 0);
  a.initializeActuatorStates(f.at(0));
  // At rest there is no viscous part. Holding would take (30 - 1) / 10 = 2.9, more than the static
  // limit of 0.5, so the friction gives only 0.5 * 10 = 5 and 25 remain.
  EXPECT_DOUBLE_EQ(a.outputTorque(3, 1, f.at(0)), 25);
  a.setIsRigid(false);
  a.setJointFlexibilityStiffness(5000);
  a.setJointFlexibilityDamping(140);
  a.setBacklash(0.1);
  f.setJoint(0, 0.5, 0.1, 0);
  a.initializeActuatorStates(f.at(0));
  // The drive torque is still 3, but with a flexible joint and backlash none of it reaches the
  // output just after the states are initialised.
  EXPECT_DOUBLE_EQ(a.outputTorque(3, 1, f.at(0)), 0);
  EXPECT_EQ(capture.count(), 0) << capture.text();

  // The friction sees the linear torque too: sticking with Fs large enough
  // to hold, the held torque differs from the component's by it.
  OxOldJointActuator s(1, 0.1, 10, -1, 1, 1e300, 0, -1e300, 1e300, 0, 0);
  // This limit is far above the 2.8 needed to hold, so the friction is not cut off as it was at
  // 0.5.
  s.setStaticCoulombFriction(100);
  ActuatorFixture g({0.5}, {0.1}, {0});
  s.initializeActuatorStates(g.at(0));
  // drive 30, linear 1, friction holds m = (30 - 1 - 1) / 10 = 2.8.
  EXPECT_DOUBLE_EQ(s.outputTorque(3, 1, g.at(0)), 30 - 1 - 28);

  ActuatorFixture none({0}, {0}, {0});
  capture.clear();
  s.viscousFrictionTorque(none.at(0));
  EXPECT_EQ(capture.text(), "OxOldJointActuator::viscousFrictionTorque()->index out of range\n");
}

TEST(OxOldJointActuator, ListsTooShortAreReportedByTheOperation) {
  OxOldJointActuator const a(1, 0.1, 10, -3.14159265358979, 3.14159265358979, 1e300, 0, -1e300, 1e300, 0, 0);
  // Joint 1 of a manipulator whose actuator state was never sized.
  ActuatorFixture f({0, 0.5}, {0, 0.1}, {0, 0});
  struct Case {
    char const* name;
    std::function<double()> call;
    char const* message;
  };
  Case const cases[] = {
      {"dry", [&] { return a.dryFrictionTorque(1, f.at(1)); },
       "OxOldJointActuator::dryFrictionTorque()->index out of range\n"},
      {"non-rigid", [&] { return a.nonRigidOutputTorque(f.at(1)); },
       "OxOldJointActuator::nonRigidOutputTorque()->index out of range\n"},
      {"stopper", [&] { return a.stopperTorque(ActuatorFixture({}, {}, {}).at(0)); },
       "OxOldJointActuator::stopperTorque()->index out of range\n"},
      {"acceleration",
       [&] {
         a.acceleration(1, f.at(1));
         return 0.0;
       },
       "OxOldJointActuator::acceleration()->index out of range\n"},
      {"initialisation",
       [&] {
         // The fixture has joints 0 and 1, so index 2 is past the end even for the call that sets
         // up the state.
         a.initializeActuatorStates(f.at(2));
         return 0.0;
       },
       "OxOldJointActuator::initializeActuatorStates()->index out of range\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    EXPECT_EQ(c.call(), 0.0);
    EXPECT_EQ(capture.text(), c.message);
    // The cases share f, so a failing call must not grow the list: the cases after it rely on its
    // being empty.
    EXPECT_EQ(f.actuator.motorPositions().size(), 0u);
  }
}

TEST(OxOldJointActuator, MembersBoundsAndScaling) {
  OxOldJointActuator a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
  EXPECT_EQ(a.inertia(), 1);
  EXPECT_EQ(a.frictionCoefficient(), 2);
  EXPECT_EQ(a.gearRatio(), 3);
  EXPECT_EQ(a.lowerLimit(), 4);
  EXPECT_EQ(a.upperLimit(), 5);
  EXPECT_EQ(a.maxOutputRate(), 6);
  EXPECT_EQ(a.stopperZone(), 7);
  EXPECT_EQ(a.minTorque(), 8);
  EXPECT_EQ(a.maxTorque(), 9);
  EXPECT_EQ(a.stopperSpringCoefficient(), 10);
  EXPECT_EQ(a.stopperDampingCoefficient(), 11);
  // The limits at the joint are the motor's times the gear ratio: 8 * 3 = 24 and 9 * 3 = 27.
  EXPECT_EQ(a.minOutputTorque(), 24);
  EXPECT_EQ(a.maxOutputTorque(), 27);
  // The factor 2 enters the torques by its third power, 8 * 8 = 64 and 9 * 8 = 72, and the inertia
  // by its fifth, 1 * 32 = 32.
  a.scaleBy(2, 1);
  EXPECT_EQ(a.minTorque(), 64);
  EXPECT_EQ(a.maxTorque(), 72);
  EXPECT_EQ(a.inertia(), 32);

  OxOldJointActuator const sample = OxOldJointActuator::testObject();
  EXPECT_EQ(sample.minTorque(), -30);
  EXPECT_EQ(sample.maxTorque(), 30);
  EXPECT_EQ(sample.gearRatio(), 40);
  EXPECT_EQ(sample.staticCoulombDamperCoefficient(), 140);
  EXPECT_EQ(sample.token().localName(), "jointActuator");
  EXPECT_TRUE(OxScratchFolder::selfTestOf(sample));

  OxOldJointActuator rules;
  // Each setter gets a value outside its range, a negative backlash, a zero stick region and a
  // share above 1, and must keep the value it had.
  rules.setBacklash(-1);
  rules.setLimitingVelocityStickRegion(0);
  rules.setKineticCoulombFrictionPercentage(1.5);
  EXPECT_TRUE(rules == OxOldJointActuator());
}

TEST(OxOldJointActuator, ContainerRoundTripAndBadDocuments) {
  OxJointActuatorContainer const sample = OxJointActuatorContainer::testObject();
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxJointActuatorContainer::classToken()));
  EXPECT_NE(text.find("jointActuator>"), std::string::npos) << text;
  OxJointActuatorContainer back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == sample);
  EXPECT_FALSE(back == OxJointActuatorContainer());
  EXPECT_TRUE(OxScratchFolder::selfTestOf(sample));
  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(sample.equality(clone.get()));

  Ox::PrintCapture capture;
  EXPECT_FALSE(back.readFromBuffer(""));
  EXPECT_FALSE(back.readFromBuffer(text.substr(0, text.size() / 2)));
  OxOldJointActuator old = OxOldJointActuator::testObject();
  ASSERT_TRUE(old.writeToBuffer(text, OxOldJointActuator::classToken()));
  std::size_t const at = text.find("<staticCoulombFriction>0</staticCoulombFriction>");
  ASSERT_NE(at, std::string::npos) << text;
  // The count 48 is the length of the element searched for above and has to change with it.
  text.replace(at, 48, "<staticCoulombFriction>-2</staticCoulombFriction>");
  OxOldJointActuator read;
  // The failed reads above may have printed too; clearing makes the count below cover this one
  // read.
  capture.clear();
  EXPECT_FALSE(read.readFromBuffer(text));
  EXPECT_EQ(read.staticCoulombFriction(), 0);
  EXPECT_EQ(read.maxTorque(), 30);
  EXPECT_EQ(capture.count(), 1);
}

}  // namespace
