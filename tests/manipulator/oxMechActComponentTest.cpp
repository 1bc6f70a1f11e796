/*
 * Checks an actuator model that carries motor torque to a joint through a gear, with viscous and
 * dry friction, stoppers near the joint limits, and a transmission that is rigid or flexible with
 * backlash. A fixture holds the joint values and the per-joint actuator lists; the component reads
 * both and writes torques, motor accelerations and friction state back into the lists. Motor
 * positions and velocities must first be derived from the joint by initializeActuatorStates,
 * otherwise the calls that need them print a message and yield 0. Later tests cover setter limits,
 * scaling, list sizes, a zero gear ratio, and reading and writing documents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxMechActComponent.h"
#include "manipulator/actuators/oxMechActComponentContainer.h"
#include "manipulator/oxManipTokens.h"
#include "oxActuatorTestSupport.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

double const thePi = 3.14159265358979323846;

/// The worked situation: inertia 1, friction 0.1, gear ratio 10, limits -pi
/// and pi, rigid, joint 0 at 0.5 moving at 0.1.
template <class Actuator>
Actuator workedActuator() {
  // Only parameters are set here; the joint state comes from the fixture. The stick region and
  // static friction keep their defaults, so dry friction adds nothing until a test sets it.
  Actuator a;
  a.setInertia(1);
  a.setFrictionCoefficient(0.1);
  a.setGearRatio(10);
  a.setLowerLimit(-thePi);
  a.setUpperLimit(thePi);
  return a;
}

TEST(OxMechanicalActuatorComponent, WorkedExamples) {
  OxMechanicalActuatorComponent c = workedActuator<OxMechanicalActuatorComponent>();
  ActuatorFixture f({0.5}, {0.1}, {0});
  // The gear ratio maps joint to motor: 0.5 * 10 = 5 and 0.1 * 10 = 1.
  c.initializeActuatorStates(f.at(0));
  EXPECT_EQ(f.actuator.motorPositions()[0].value(), 5);
  EXPECT_EQ(f.actuator.motorVelocities()[0].value(), 1);
  Ox::PrintCapture capture;
  // Viscous friction takes 0.1 * 1 from the motor torque, then the gear multiplies: (3 - 0.1) * 10
  // = 29. The result is also stored in the joint's output torque entry.
  EXPECT_DOUBLE_EQ(c.outputTorque(3, 10, f.at(0)), 29);
  EXPECT_DOUBLE_EQ(f.actuator.outputTorques()[0].value(), 29);

  c.setStaticCoulombFriction(0.5);
  c.setKineticCoulombFrictionPercentage(0.7);
  c.setLimitingVelocityStickRegion(0.01);
  c.setStaticCoulombSpringCoefficient(10);
  c.setStaticCoulombDamperCoefficient(5);
  // Motor speed 1 is above the stick region 0.01, so kinetic friction applies: 0.5 * 0.7 * 10 =
  // 3.5 at the joint, and 29 - 3.5 = 25.5.
  EXPECT_DOUBLE_EQ(c.outputTorque(3, 10, f.at(0)), 25.5);
  EXPECT_FALSE(f.actuator.staticFrictionModes()[0].value());

  // With the joint at rest the motor sticks. Viscous friction vanishes and the full static
  // friction counts, 30 - 0.5 * 10 = 25, while the spring centre is set to the current motor
  // position 5.
  f.setJoint(0, 0.5, 0, 0);
  c.initializeActuatorStates(f.at(0));
  EXPECT_DOUBLE_EQ(c.outputTorque(3, 10, f.at(0)), 25);
  EXPECT_TRUE(f.actuator.staticFrictionModes()[0].value());
  EXPECT_EQ(f.actuator.springDamperCenters()[0].value(), 5);

  c.setIsRigid(false);
  c.setJointFlexibilityStiffness(5000);
  c.setJointFlexibilityDamping(140);
  c.setBacklash(0.1);
  // Initializing puts the motor at exactly 0.5 * 10 with matching speed, so the transmission is
  // neither stretched nor damped and passes no torque, whatever the drive torque 3.
  f.setJoint(0, 0.5, 0.1, 0);
  c.initializeActuatorStates(f.at(0));
  EXPECT_TRUE(f.actuator.nonRigidActuatorFlags()[0].value());
  EXPECT_DOUBLE_EQ(c.outputTorque(3, 10, f.at(0)), 0);

  c.setIsRigid(true);
  f.setJoint(0, 0.5, 0.1, 0.7);
  // A rigid motor follows the joint, so its acceleration is 0.7 * 10 = 7 and does not depend on
  // the torque passed in.
  c.acceleration(3, f.at(0));
  EXPECT_DOUBLE_EQ(f.actuator.motorAccelerations()[0].value(), 7);
  EXPECT_EQ(capture.count(), 0) << capture.text();
}

TEST(OxMechanicalActuatorComponent, StoppersFrictionAndBacklashEdges) {
  OxMechanicalActuatorComponent c;
  c.setLowerLimit(-1);
  c.setUpperLimit(1);
  c.setStopperZone(0.1);
  c.setStopperSpringCoefficient(100);
  c.setStopperDampingCoefficient(2);
  ActuatorFixture f({0}, {0.5}, {0});
  struct Case {
    double q, expected;
  };
  // Exactly at a zone edge: nothing; inside the zones: spring plus damping.
  Case const cases[] = {
      {-0.9, 0},           {0.9, 0}, {0, 0}, {-0.95, 2 * 0.5 - 100 * 0.05}, {0.95, 100 * 0.05 + 2 * 0.5},
      {1.2, 100 * 0.3 + 1}};
  for (Case const& k : cases) {
    f.setJoint(0, k.q, 0.5, 0);
    EXPECT_NEAR(c.stopperTorque(f.at(0)), k.expected, 1e-12) << k.q;
  }
  // Overlapping zones add both contributions.
  c.setStopperZone(1.5);
  // A zone of 1.5 puts the lower edge at 0.5 and the upper edge at -0.5, so position 0 lies half a
  // unit inside both.
  f.setJoint(0, 0, 0, 0);
  EXPECT_NEAR(c.stopperTorque(f.at(0)), -100 * 0.5 + 100 * 0.5, 1e-12);

  // Default stick region: the motor always sticks; Fs 0 gives no friction
  // unless the motor-side torque is exactly 0 (then the spring-damper term).
  OxMechanicalActuatorComponent d;
  d.setStaticCoulombSpringCoefficient(3);
  ActuatorFixture g({0.2}, {0.1}, {0});
  d.initializeActuatorStates(g.at(0));
  g.actuator.motorPositions()[0].setValue(0.5);
  EXPECT_EQ(d.dryFrictionTorque(1.0, g.at(0)), 0);
  // The first sticking evaluation centred the spring at 0.5.
  g.actuator.motorPositions()[0].setValue(0.8);
  // The centre stays where sticking began while the motor moves on to 0.8, which is why the
  // expected value is 3 * 0.3 and not 0.
  EXPECT_DOUBLE_EQ(d.dryFrictionTorque(0.0, g.at(0)), 3 * (0.8 - 0.5));
  // A speed equal to the stick region slides.
  d.setStaticCoulombFriction(2);
  d.setLimitingVelocityStickRegion(0.1);
  // Sliding friction takes the sign of the motor velocity, not of the torque, which is 0 here;
  // reversing the speed below flips the result.
  EXPECT_DOUBLE_EQ(d.dryFrictionTorque(0.0, g.at(0)), 2);
  g.actuator.motorVelocities()[0].setValue(-0.1);
  EXPECT_DOUBLE_EQ(d.dryFrictionTorque(0.0, g.at(0)), -2);

  // Backlash edges: theta at qN and at qN - beta transmit.
  OxMechanicalActuatorComponent n;
  n.setIsRigid(false);
  n.setGearRatio(2);
  n.setJointFlexibilityStiffness(10);
  n.setBacklash(0.4);
  ActuatorFixture h({1}, {0}, {0});
  n.initializeActuatorStates(h.at(0));
  struct Lash {
    double theta, expected;
  };
  // The joint at 1 with ratio 2 gives qN = 2, and beta is 0.4. Between 1.6 and 2.0 the gap passes
  // nothing; below it beta is added back first, so theta 1.0 counts as 1.4 and gives -3, while
  // theta 2.5 gives 2.5.
  Lash const lashes[] = {
      {2.0, 0}, {1.6, 10 * (2.0 / 2 - 1)}, {1.8, 0}, {1.0, 10 * (1.4 / 2 - 1)}, {2.5, 10 * 0.25}};
  for (Lash const& k : lashes) {
    h.actuator.motorPositions()[0].setValue(k.theta);
    EXPECT_NEAR(n.nonRigidOutputTorque(h.at(0)), k.expected, 1e-12) << k.theta;
  }
  // A flexible transmission without inertia takes the rigid branch.
  h.setJoint(0, 1, 0, 0.3);
  n.acceleration(1, h.at(0));
  EXPECT_DOUBLE_EQ(h.actuator.motorAccelerations()[0].value(), 0.6);
  // With inertia: the motor is driven by drive less transmission.
  n.setInertia(0.5);
  h.actuator.motorPositions()[0].setValue(2.5);
  n.acceleration(1, h.at(0));
  // The drive gives 1 * 2 at the joint and the stretched transmission takes 2.5. The difference
  // -0.5 is divided by the ratio and by the inertia, giving -0.5.
  EXPECT_DOUBLE_EQ(h.actuator.motorAccelerations()[0].value(), (1 * 2 - 2.5) / 2 / 0.5);

  // A flexible joint reports no effective inertia although the motor inertia is 0.5. The rigid one
  // below reports inertia times the ratio squared, 0.004 * 40 * 40.
  EXPECT_DOUBLE_EQ(n.effectiveInertia(0.3), 0);
  OxMechanicalActuatorComponent r = OxMechanicalActuatorComponent::testObject();
  EXPECT_DOUBLE_EQ(r.effectiveInertia(12), 0.004 * 1600);
}

TEST(OxMechanicalActuatorComponent, SetterRulesAndScaling) {
  OxMechanicalActuatorComponent c;
  double const nan = std::numeric_limits<double>::quiet_NaN();
  c.setKineticCoulombFrictionPercentage(1.5);
  c.setMaxEfficiency(-0.1);
  c.setLimitingVelocityStickRegion(0);
  c.setBacklash(-1);
  // NaN compares false with everything, so a setter that only tested for values below 0 would let
  // it in.
  c.setStaticCoulombFriction(nan);
  c.setJointFlexibilityDamping(-2);
  // A refused value leaves the field untouched, so one comparison with a default object covers all
  // six calls above.
  EXPECT_TRUE(c == OxMechanicalActuatorComponent());
  // Both ends of the 0 to 1 range need care: 0 is a valid percentage here, whereas a stick region
  // of 0 was refused above.
  c.setKineticCoulombFrictionPercentage(0);
  c.setMaxEfficiency(0.5);
  EXPECT_EQ(c.kineticCoulombFrictionPercentage(), 0);
  EXPECT_EQ(c.maxEfficiency(), 0.5);

  OxMechanicalActuatorComponent s(2, 3, 7, -1, 2, 9, 0.5, 4, 5);
  // The first factor enters by powers: inertia by 2^5 (2 to 64), friction by 2^2 (3 to 12),
  // stopper spring and damping by 2^3. The second multiplies the limits and the stopper zone. Gear
  // ratio and maximum output rate stay as they were.
  s.scaleBy(2, 3);
  EXPECT_EQ(s.inertia(), 64);
  EXPECT_EQ(s.frictionCoefficient(), 12);
  EXPECT_EQ(s.gearRatio(), 7);
  EXPECT_EQ(s.lowerLimit(), -3);
  EXPECT_EQ(s.upperLimit(), 6);
  EXPECT_EQ(s.maxOutputRate(), 9);
  EXPECT_EQ(s.stopperZone(), 1.5);
  EXPECT_EQ(s.stopperSpringCoefficient(), 32);
  EXPECT_EQ(s.stopperDampingCoefficient(), 40);
}

TEST(OxMechanicalActuatorComponent, ListsCheckedOrGrown) {
  Ox::PrintCapture capture;
  OxMechanicalActuatorComponent c = workedActuator<OxMechanicalActuatorComponent>();
  // Joint 1 of a manipulator whose actuator state was never sized.
  ActuatorFixture f({0, 0.5}, {0, 0.1}, {0, 0});
  struct Case {
    char const* name;
    double result;
    char const* message;
  };
  // The calls run while this array is being built, so their messages are already captured by then.
  // The loop therefore clears the capture and repeats each call to match one message with one
  // method.
  Case const cases[] = {
      {"viscous", c.viscousFrictionTorque(f.at(1)),
       "OxMechanicalActuatorComponent::viscousFrictionTorque()->index out of range\n"},
      {"dry", c.dryFrictionTorque(1, f.at(1)),
       "OxMechanicalActuatorComponent::dryFrictionTorque()->index out of range\n"},
      {"non-rigid", c.nonRigidOutputTorque(f.at(1)),
       "OxMechanicalActuatorComponent::nonRigidOutputTorque()->index out of range\n"},
  };
  capture.clear();
  for (Case const& k : cases) {
    capture.clear();
    OxMechanicalActuatorComponent d = c;
    if (std::string(k.name) == "viscous") d.viscousFrictionTorque(f.at(1));
    if (std::string(k.name) == "dry") d.dryFrictionTorque(1, f.at(1));
    if (std::string(k.name) == "non-rigid") d.nonRigidOutputTorque(f.at(1));
    EXPECT_EQ(k.result, 0) << k.name;
    EXPECT_EQ(capture.text(), k.message) << k.name;
  }
  capture.clear();
  c.acceleration(1, f.at(1));
  EXPECT_EQ(capture.text(), "OxMechanicalActuatorComponent::acceleration()->index out of range\n");
  capture.clear();
  // Index 2 is past the two joints, so the call must refuse before it sizes anything.
  c.initializeActuatorStates(f.at(2));
  EXPECT_EQ(capture.text(),
            "OxMechanicalActuatorComponent::initializeActuatorStates()->index out of range\n");
  EXPECT_EQ(f.actuator.motorPositions().size(), 0u);
  capture.clear();
  f.setJoint(0, 4, 0, 0);  // beyond the upper limit: the stopper is out of range too
  // The fixture has no joints, so index 0 is already out of range. The temporary lives until the
  // end of the full expression, long enough for the call.
  c.stopperTorque(ActuatorFixture({}, {}, {}).at(0));
  EXPECT_EQ(capture.text(), "OxMechanicalActuatorComponent::stopperTorque()->index out of range\n");

  // Output torque, centre and motor acceleration lists shorter than the
  // others are grown before they are written.
  capture.clear();
  c.initializeActuatorStates(f.at(1));
  f.actuator.outputTorques().resize(0);
  f.actuator.springDamperCenters().resize(0);
  EXPECT_DOUBLE_EQ(c.outputTorque(3, 10, f.at(1)), 29);
  EXPECT_EQ(f.actuator.outputTorques().size(), 2u);
  EXPECT_EQ(f.actuator.springDamperCenters().size(), 2u);
  c.setIsRigid(false);
  f.actuator.motorAccelerations().resize(0);
  f.actuator.outputTorques().resize(0);
  // A flexible actuator's acceleration needs the transmission torque, so this one call has to grow
  // both emptied lists.
  c.acceleration(3, f.at(1));
  EXPECT_EQ(f.actuator.motorAccelerations().size(), 2u);
  EXPECT_EQ(f.actuator.outputTorques().size(), 2u);
  EXPECT_EQ(capture.count(), 0) << capture.text();

  // A joint the manipulator does not have never sizes the torque list.
  c.setIsRigid(true);
  f.actuator.outputTorques().resize(0);
  // The joint index must be checked before growing: index + 1 would wrap to 0 in 32 bits or ask
  // for over four billion entries. Exactly one message also shows that the call stops there.
  EXPECT_EQ(c.outputTorque(3, 10, f.at(0xFFFFFFFFu)), 0);
  EXPECT_EQ(capture.text(), "OxMechanicalActuatorComponent::outputTorque()->index out of range\n");
  EXPECT_EQ(f.actuator.outputTorques().size(), 0u);
}

TEST(OxMechanicalActuatorComponent, ZeroGearRatioNeverDivides) {
  Ox::PrintCapture capture;
  OxMechanicalActuatorComponent c = workedActuator<OxMechanicalActuatorComponent>();
  c.setStaticCoulombFriction(0.5);
  ActuatorFixture f({0.5}, {0}, {0});
  // The motor state is derived while the ratio is still 10, so the lists are filled and the calls
  // below get as far as the ratio check.
  c.initializeActuatorStates(f.at(0));
  c.setGearRatio(0);
  EXPECT_EQ(c.dryFrictionTorque(3, f.at(0)), 0);
  EXPECT_EQ(capture.count(), 1);
  EXPECT_EQ(capture.lastType(), 4);
  c.setIsRigid(false);
  c.setJointFlexibilityStiffness(10);
  capture.clear();
  EXPECT_EQ(c.outputTorque(3, 0, f.at(0)), 0);
  EXPECT_EQ(capture.count(), 1);
  capture.clear();
  c.acceleration(3, f.at(0));
  EXPECT_EQ(f.actuator.motorAccelerations()[0].value(), 0);
  EXPECT_EQ(capture.count(), 1);
  // Floating-point division by zero raises no error but leaves infinity or NaN behind, so the
  // stored torque is checked as well as the returned values.
  EXPECT_TRUE(std::isfinite(f.actuator.outputTorques()[0].value()));
}

// The linear torque gathers the parameters once for both terms; it must
// stay the exact sum of the two terms computed on their own, in and out of
// the stopper zones, with and without the motor velocity listed.
TEST(OxMechanicalActuatorComponent, LinearTorqueIsStopperPlusViscousFriction) {
  // The fixed seed repeats the same sequence on each run. The limits fall within 0.6 to 1.4 in
  // size, the zones within 0 to 0.4 and the joint within -1.6 to 1.6, so samples land on both
  // sides of the zone edges.
  std::mt19937 random(91);
  std::uniform_real_distribution<double> u(-2.0, 2.0);
  OxMechanicalActuatorComponent c;
  ActuatorFixture f({0}, {0}, {0});
  Ox::PrintCapture capture;
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    c.setGearRatio(5.0 * u(random));
    c.setFrictionCoefficient(u(random));
    c.setLowerLimit(-1.0 + 0.2 * u(random));
    c.setUpperLimit(1.0 + 0.2 * u(random));
    c.setStopperZone(0.1 * (2.0 + u(random)));
    c.setStopperSpringCoefficient(100.0 * u(random));
    c.setStopperDampingCoefficient(10.0 * u(random));
    f.setJoint(0, 0.8 * u(random), u(random), u(random));
    if (k % 10 == 9) {
      // Every tenth pass drops the actuator lists, so viscous friction has no motor velocity to
      // read; the next pass sizes them again.
      f.actuator = OxActuatorState();
    } else {
      c.initializeActuatorStates(f.at(0));
    }
    // The comparison is exact, so regrouping the arithmetic in the combined method can fail here
    // through rounding alone.
    EXPECT_EQ(c.linearTorque(f.at(0)), c.stopperTorque(f.at(0)) + c.viscousFrictionTorque(f.at(0)));
  }
}

TEST(OxMechanicalActuatorComponent, ContainerAndDocuments) {
  OxMechanicalActuatorComponentContainer empty;
  ActuatorFixture f({0.5}, {0.1}, {0});
  // Without an element the container passes the motor torque through unchanged and has no linear
  // torque.
  EXPECT_EQ(empty.outputTorque(3, 10, f.at(0)), 3);
  EXPECT_EQ(empty.linearTorque(f.at(0)), 0);
  OxMechanicalActuatorComponentContainer held = OxMechanicalActuatorComponentContainer::testObject();
  held.element()->initializeActuatorStates(f.at(0));
  // Joint speed 0.1 times ratio 40 is motor speed 4; friction 0.001 and the ratio again give 0.16.
  // The stoppers add nothing at this position.
  EXPECT_DOUBLE_EQ(held.linearTorque(f.at(0)), 0.1 * 40 * 0.001 * 40);

  std::string text;
  ASSERT_TRUE(held.writeToBuffer(text, OxMechanicalActuatorComponentContainer::classToken()));
  EXPECT_NE(text.find("oxMechanicalActuatorComponent>"), std::string::npos);
  OxMechanicalActuatorComponentContainer back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == held);
  EXPECT_FALSE(back == empty);
  EXPECT_TRUE(OxScratchFolder::selfTestOf(held));
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxMechanicalActuatorComponent()));

  // Values a setter refuses are refused from a document, one message each.
  OxMechanicalActuatorComponent const sample = OxMechanicalActuatorComponent::testObject();
  ASSERT_TRUE(sample.writeToBuffer(text, OxMechanicalActuatorComponent::classToken()));
  std::string hostile = text;
  auto replace = [&](std::string const& from, std::string const& to) {
    std::size_t const at = hostile.find(from);
    // ASSERT leaves only this lambda, not the test, but it records a failure if the written form
    // of a value changes and the text is no longer found.
    ASSERT_NE(at, std::string::npos) << from;
    hostile.replace(at, from.size(), to);
  };
  replace("<backlash>0</backlash>", "<backlash>-1</backlash>");
  replace("<kineticCoulombFrictionPercentage>1</kineticCoulombFrictionPercentage>",
          "<kineticCoulombFrictionPercentage>1.5</kineticCoulombFrictionPercentage>");
  replace("<gearRatio>40</gearRatio>", "<gearRatio>0</gearRatio>");
  Ox::PrintCapture capture;
  OxMechanicalActuatorComponent read;
  // Reading reports failure yet keeps what was acceptable: the two refused fields stay at their
  // defaults, while the gear ratio and the stopper spring coefficient are taken from the document.
  EXPECT_FALSE(read.readFromBuffer(hostile));
  EXPECT_EQ(capture.count(), 2) << capture.text();
  EXPECT_EQ(read.backlash(), 0);
  EXPECT_EQ(read.kineticCoulombFrictionPercentage(), 1);
  EXPECT_EQ(read.gearRatio(), 0);  // any gear ratio is accepted
  EXPECT_EQ(read.stopperSpringCoefficient(), 4900);
}

}  // namespace
