/*
 * Checks that joint actuators give the same results from a whole active manipulator state, where
 * the joint comes from the actuator's link, as from a view that is handed the joint index. Twins
 * holds one set of joint values in both forms, and expectSameAsView runs the list from
 * operationsOf over both, so each operation works on the actuator state its predecessors left.
 * Initialisation has to come first, because a motor velocity is set by index right after it. The
 * other tests cover forwarding through containers, the missing link, and the spring and damper
 * elements.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxDamperProperties.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxMechActComponent.h"
#include "manipulator/actuators/oxMechActComponentContainer.h"
#include "manipulator/actuators/oxOldJointActuator.h"
#include "manipulator/actuators/oxSpringProperties.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "oxActuatorTestSupport.h"

namespace {

/// A chain of three labelled revolute joints.
OxIndividualManipulator chain() {
  OxManipulatorLink links[3];
  char const* const labels[3] = {"first", "testLabel1", "third"};
  for (int k = 0; k < 3; ++k) {
    OxDenavitHartenberg dh;
    dh.setDhA(0.4 + 0.1 * k);
    links[k].setLabel(labels[k]);
    links[k].setLinkKinematics(dh);
  }
  // Links are joined from the tip back to the base, so each one already carries its child when it
  // is added to its own parent.
  links[1].addChild(links[2]);
  links[0].addChild(links[1]);
  OxIndividualManipulator m;
  m.addChild(links[0]);
  return m;
}

/// The same joint values as an active state and as the view's states. The
/// middle joint sits inside its upper stopper zone for the sample
/// actuators (limit 150, zone 0.08), so that every term is at work.
struct Twins {
  ActuatorFixture view{{0.3, 149.95, -0.7}, {0.2, 0.5, -0.4}, {1.0, -2.0, 0.5}};
  OxManipulatorActiveState active;
  Twins() {
    // Copied from the view itself, so the two forms cannot start from different joint values. The
    // middle joint, at 149.95, is 0.03 past the edge of its stopper zone, 150 - 0.08 = 149.92.
    active.setPositionState(view.position);
    active.setVelocityState(view.velocity);
    active.setAccelerationState(view.acceleration);
  }
  // Moves the motor in both forms together; changing only one would make the next state comparison
  // fail. Entry i must already exist in both lists.
  void setMotorVelocity(unsigned int i, double omega) {
    view.actuator.motorVelocities()[i].setValue(omega);
    active.actuatorState().motorVelocities()[i].setValue(omega);
  }
};

/// One operation in both forms: on the active state and on the view at the
/// given index.
struct Operation {
  char const* name;
  std::function<double(OxManipulatorActiveState&)> onActive;
  std::function<double(OxJointActuatorStates const&)> onView;
};

// The lambdas hold the actuator by reference, so the returned list must not outlive it. Operations
// without a result yield 0.0 through the comma operator; they are judged only by the actuator
// state they leave.
template <class Actuator>
std::vector<Operation> operationsOf(Actuator const& a) {
  return {
      {"initializeActuatorStates",
       [&](OxManipulatorActiveState& s) { return a.initializeActuatorStates(s), 0.0; },
       [&](OxJointActuatorStates const& s) { return a.initializeActuatorStates(s), 0.0; }},
      {"stopperTorque", [&](OxManipulatorActiveState& s) { return a.stopperTorque(s); },
       [&](OxJointActuatorStates const& s) { return a.stopperTorque(s); }},
      {"viscousFrictionTorque", [&](OxManipulatorActiveState& s) { return a.viscousFrictionTorque(s); },
       [&](OxJointActuatorStates const& s) { return a.viscousFrictionTorque(s); }},
      {"linearTorque", [&](OxManipulatorActiveState& s) { return a.linearTorque(s); },
       [&](OxJointActuatorStates const& s) { return a.linearTorque(s); }},
      {"dryFrictionTorque", [&](OxManipulatorActiveState& s) { return a.dryFrictionTorque(3.0, s); },
       [&](OxJointActuatorStates const& s) { return a.dryFrictionTorque(3.0, s); }},
      {"outputTorque", [&](OxManipulatorActiveState& s) { return a.outputTorque(0.7, 0.2, s); },
       [&](OxJointActuatorStates const& s) { return a.outputTorque(0.7, 0.2, s); }},
      {"acceleration", [&](OxManipulatorActiveState& s) { return a.acceleration(0.7, s), 0.0; },
       [&](OxJointActuatorStates const& s) { return a.acceleration(0.7, s), 0.0; }},
      {"nonRigidOutputTorque", [&](OxManipulatorActiveState& s) { return a.nonRigidOutputTorque(s); },
       [&](OxJointActuatorStates const& s) { return a.nonRigidOutputTorque(s); }},
  };
}

/// Runs the operations in turn in both forms, the motor moved after the
/// initialisation so that the friction leaves its stick region, and
/// compares results and the actuator states they leave.
template <class Actuator>
void expectSameAsView(Actuator const& actuator, unsigned int joint) {
  Twins t;
  int working = 0;
  for (Operation const& op : operationsOf(actuator)) {
    SCOPED_TRACE(op.name);
    double const viaActive = op.onActive(t.active);
    double const viaView = op.onView(t.view.at(joint));
    EXPECT_EQ(viaActive, viaView);
    // Initialisation and acceleration yield a fixed 0.0, so at most six of the eight operations
    // can count. Asking for four keeps the test from passing on zeros that merely agree.
    if (viaActive != 0.0) ++working;
    EXPECT_TRUE(t.active.actuatorState() == t.view.actuator);
    // The motor moves only after the initialised states have been compared, and the size is
    // asserted first because the velocity is written by index. The operations that follow then see
    // a speed of 7.
    if (std::string(op.name) == "initializeActuatorStates") {
      ASSERT_EQ(t.view.actuator.motorVelocities().size(), 3u);
      t.setMotorVelocity(joint, 7.0);
    }
  }
  EXPECT_GE(working, 4);
  // The results are those of the link's joint, not another's.
  Twins other;
  // The active form initialises the link's joint and the view a different one. Since the joints
  // stand at different positions, for instance 149.95 and 0.3, equal states would mean that the
  // link was ignored.
  actuator.initializeActuatorStates(other.active);
  actuator.initializeActuatorStates(other.view.at(joint == 0 ? 1 : 0));
  EXPECT_FALSE(other.active.actuatorState() == other.view.actuator);
}

TEST(OxActuatorActiveForms, ComponentAndOldActuatorWorkAtTheirLinksJoint) {
  OxIndividualManipulator const m = chain();
  OxManipulatorLink const* link = m.linkByIdentifier("testLabel1");
  // The view is given the index 1 by hand below, so the comparison means something only if the
  // label leads to that same joint.
  ASSERT_EQ(link->linkIndex(), 1u);
  for (bool rigid : {true, false}) {
    SCOPED_TRACE(rigid ? "rigid" : "flexible");
    OxMechanicalActuatorComponent component = OxMechanicalActuatorComponent::testObject();
    component.setIsRigid(rigid);
    component.setJointFlexibilityStiffness(300.0);
    component.setJointFlexibilityDamping(2.0);
    // The actuator refers to a link inside m, which therefore has to outlive it; m is declared
    // outside the loop for the whole test.
    component.setManipulatorLink(link);
    expectSameAsView(component, 1);
    OxOldJointActuator old = OxOldJointActuator::testObject();
    old.setIsRigid(rigid);
    old.setJointFlexibilityStiffness(300.0);
    old.setJointFlexibilityDamping(2.0);
    old.setManipulatorLink(link);
    expectSameAsView(old, 1);

    // Through the base of the old actuator as well.
    Twins t;
    // Calls through the base reference must reach the old actuator's own active forms. Both sides
    // make the same calls in the same order, so the final state comparison covers the writes of
    // all of them.
    OxBaseJointActuator const& base = old;
    base.initializeActuatorStates(t.active);
    old.initializeActuatorStates(t.view.at(1));
    EXPECT_EQ(base.outputTorque(0.7, 0.2, t.active), old.outputTorque(0.7, 0.2, t.view.at(1)));
    EXPECT_EQ(base.linearTorque(t.active), old.linearTorque(t.view.at(1)));
    base.acceleration(0.7, t.active);
    old.acceleration(0.7, t.view.at(1));
    EXPECT_TRUE(t.active.actuatorState() == t.view.actuator);
  }
}

TEST(OxActuatorActiveForms, ContainerAndCompositeActuatorForward) {
  OxIndividualManipulator const m = chain();
  OxManipulatorLink const* link = m.linkByIndex(2);
  OxJointActuator actuator = OxJointActuator::testObject();
  actuator.setManipulatorLink(link);
  Twins t;
  actuator.initializeActuatorStates(t.active);
  actuator.initializeActuatorStates(t.view.at(2));
  EXPECT_TRUE(t.active.actuatorState() == t.view.actuator);
  // Initialising the last joint leaves room for all three, so index 2 can be written below.
  EXPECT_EQ(t.active.actuatorState().motorPositions().size(), 3u);

  OxMechanicalActuatorComponentContainer const& container = actuator.mechanicalComponentContainer();
  t.setMotorVelocity(2, -3.0);
  EXPECT_EQ(container.outputTorque(0.7, 0.2, t.active), container.outputTorque(0.7, 0.2, t.view.at(2)));
  EXPECT_EQ(container.linearTorque(t.active), container.linearTorque(t.view.at(2)));
  // Rules out that the two linear torques agree merely because both are zero.
  EXPECT_NE(container.linearTorque(t.active), 0.0);
  EXPECT_TRUE(t.active.actuatorState() == t.view.actuator);

  // Empty, the container passes the motor torque through.
  OxMechanicalActuatorComponentContainer const empty;
  EXPECT_EQ(empty.outputTorque(0.7, 0.2, t.active), 0.7);
  EXPECT_EQ(empty.linearTorque(t.active), 0.0);
}

TEST(OxActuatorActiveForms, WithoutALinkNothingIsWritten) {
  OxMechanicalActuatorComponent const component = OxMechanicalActuatorComponent::testObject();
  OxOldJointActuator const old = OxOldJointActuator::testObject();
  Twins t;
  // Kept as a copy to compare with at the end, after all the calls that must leave the state
  // alone.
  OxActuatorState const before = t.active.actuatorState();
  Ox::PrintCapture capture;
  EXPECT_EQ(component.outputTorque(0.7, 0.2, t.active), 0.0);
  EXPECT_EQ(capture.text(), "OxMechanicalActuatorComponent::outputTorque()->NULL manipulator link pointer\n");
  EXPECT_EQ(capture.lastType(), 4);
  capture.clear();
  component.initializeActuatorStates(t.active);
  old.initializeActuatorStates(t.active);
  EXPECT_EQ(old.nonRigidOutputTorque(t.active), 0.0);
  // One message for each of the three calls since clear(): two initialisations and one torque.
  EXPECT_EQ(capture.count(), 3);
  EXPECT_TRUE(t.active.actuatorState() == before);
}

TEST(OxActuatorActiveForms, SpringAndDamperReadTheActiveStatesJoints) {
  OxIndividualManipulator const m = chain();
  Twins t;
  OxSpringProperties const spring = OxSpringProperties::testObject();
  OxDamperProperties const damper = OxDamperProperties::testObject();
  // k 10 on (q - 0.5) and c 2 on the rate of the joint labelled testLabel1.
  EXPECT_DOUBLE_EQ(spring.torque(m, t.active), 10.0 * (149.95 - 0.5));
  EXPECT_DOUBLE_EQ(damper.torque(m, t.active), 2.0 * 0.5);
  EXPECT_EQ(spring.torque(m, t.active), spring.torque(m, t.view.position));
  EXPECT_EQ(damper.torque(m, t.active), damper.torque(m, t.view.velocity));
}

}  // namespace
