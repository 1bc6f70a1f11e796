/*
 * Pins down exact values and edge cases of the environment, acceleration, torque, actuator and
 * external force classes. The tests set small known values, then check what resizing, copying,
 * comparing and refused input do to them. Where a class hands out a shared null object, addresses
 * are compared as well as values, since an equal copy would hide the difference. Printed
 * diagnostics are captured so that their wording and number can be checked too.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxExternalForceDescription.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/state/oxVelocityState.h"
#include "matrixUtilities/oxReArray.h"
#include "oxStateTestSupport.h"

namespace {

using OxStateTest::doubles;

TEST(OxSystemEnvironment, DefaultsAndSetters) {
  OxSystemEnvironment environment;
  EXPECT_EQ(environment, OxSystemEnvironment::nullObject());
  EXPECT_EQ(environment.coordSysXForm(), OxCoordinateSystemTransformation());
  EXPECT_EQ(environment.coordSysXForm().mode(), OxCoordinateSystemTransformation::Identity);
  EXPECT_EQ(environment.upGravityVector(), OxVector(0, 0, 0));
  environment.setUpGravityVector(OxVector(0, 0, 9.8));
  EXPECT_EQ(environment.upGravityVector(), OxVector(0, 0, 9.8));
  EXPECT_NE(environment, OxSystemEnvironment());

  OxSystemEnvironment const sample = OxSystemEnvironment::testObject();
  EXPECT_EQ(sample.coordSysXForm(), OxCoordinateSystemTransformation::testObject());
  EXPECT_EQ(sample.upGravityVector(), OxVector::testObject());
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxManip::OxEnvironmentToken));
  // Fixes the order of the two elements in the text. The second pattern leaves off the closing
  // bracket, so it matches with or without attributes.
  EXPECT_LT(text.find("<coordinateSystemTransform>"), text.find("<upGravityVector")) << text;
  OxSystemEnvironment copy;
  copy = sample;
  EXPECT_EQ(copy, sample);
}

TEST(OxAccelerationState, ResizeZeroStateAndApproxEq) {
  OxAccelerationState a;
  a.setJointAccelerations(doubles({1, 2}));
  a.resize(3);
  // Growing keeps the leading values and appends zeros; shrinking, below, drops the tail.
  EXPECT_EQ(a.jointAccelerations(), doubles({1, 2, 0}));
  a.resize(1);
  EXPECT_EQ(a.jointAccelerations(), doubles({1}));

  OxVelocityState v = OxVelocityState::testObject();
  v.setJointVelocities(doubles({1, 2, 3, 4, 5}));
  // The joint count comes from the velocity state and the values do not: five rates of 1 to 5 give
  // five zeros and a zero base motion.
  OxAccelerationState const zero = OxAccelerationState::zeroCompatibleState(v);
  EXPECT_EQ(zero.jointAccelerations(), doubles({0, 0, 0, 0, 0}));
  EXPECT_EQ(zero.generalAcceleration(), OxGeneralMotion());

  OxAccelerationState b = OxAccelerationState::testObject();
  OxAccelerationState c = b;
  // Joint 2 goes from -3.2 to -2.95. Both have a magnitude between 2 and 4, where doubles share
  // one spacing, so adding 0.25 is exact and the difference equals the tolerance without rounding.
  c.jointAccelerations()[2].value() += 0.25;
  EXPECT_TRUE(b.approxEq(c, 0.25)) << "a difference of exactly the tolerance passes";
  EXPECT_FALSE(b.approxEq(c, 0.125));
  OxAccelerationState longer = b;
  longer.resize(5);
  EXPECT_FALSE(b.approxEq(longer, 1.0)) << "different counts, equal common values";
  c = b;
  // Only the base motion differs now, by 1 against a tolerance of 0.5, which shows that it is
  // compared along with the joints.
  c.generalAcceleration().angular().z += 1;
  EXPECT_FALSE(b.approxEq(c, 0.5));

  EXPECT_EQ(b.generalAcceleration(), OxGeneralMotion(OxVector(1, 2, 3), OxVector(-3, -2, -1)));
  EXPECT_EQ(b.jointAccelerations(), doubles({1.2, 2.2, -3.2, 0.2}));
}

TEST(OxAccelerationStateAndTorque, SettersFromArrays) {
  OxReArray column(4, 1);
  // The factor 10.0 makes this a double calculation, so row 0 gives -5 although i is unsigned.
  for (unsigned int i = 0; i < 4; ++i) column[i][0] = 10.0 * i - 5;
  OxManipulatorTorque torque;
  ASSERT_TRUE(torque.setJointTorques(column));
  EXPECT_EQ(torque.jointTorques(), doubles({-5, 5, 15, 25}));
  OxAccelerationState acceleration;
  ASSERT_TRUE(acceleration.setJointAccelerations(column));
  EXPECT_EQ(acceleration.jointAccelerations(), doubles({-5, 5, 15, 25}));

  // Two rows but no columns, so there is no value to take. Both setters must refuse before
  // changing anything, which the old values checked below confirm.
  OxReArray noColumn(2, 0);
  Ox::PrintCapture capture;
  EXPECT_FALSE(torque.setJointTorques(noColumn));
  EXPECT_FALSE(acceleration.setJointAccelerations(noColumn));
  EXPECT_EQ(torque.jointTorques(), doubles({-5, 5, 15, 25}));
  EXPECT_EQ(acceleration.jointAccelerations(), doubles({-5, 5, 15, 25}));
  EXPECT_EQ(
      capture.text(),
      "OxManipulatorTorque::setJointTorques(): row 0 of the 2-row array holds no value; nothing set\n"
      "OxAccelerationState::setJointAccelerations(): row 0 of the 2-row array holds no value; nothing set\n");

  OxManipulatorTorque const sample = OxManipulatorTorque::testObject();
  EXPECT_EQ(sample.generalForce(), OxGeneralForce(OxVector(1, 2, 3), OxVector(-3, -2, -1)));
  EXPECT_EQ(sample.jointTorques(), doubles({1, 2, -3, 0}));
}

TEST(OxActuatorState, ResizeKeepsThePowerConverterStates) {
  OxActuatorState s;
  // Added before the resize: if resize treated this vector like the per-joint ones, its size would
  // become 2 instead of staying 1.
  s.powerConverterStates().pushBack(doubles({1, 2}));
  s.resize(2);
  EXPECT_EQ(s.outputTorques(), doubles({0, 0}));
  EXPECT_EQ(s.motorPositions(), doubles({0, 0}));
  EXPECT_EQ(s.motorVelocities(), doubles({0, 0}));
  EXPECT_EQ(s.motorAccelerations(), doubles({0, 0}));
  EXPECT_EQ(s.springDamperCenters(), doubles({0, 0}));
  EXPECT_EQ(s.lastVelocities(), doubles({0, 0}));
  EXPECT_EQ(s.reverseMotionPositions(), doubles({0, 0}));
  ASSERT_EQ(s.nonRigidActuatorFlags().size(), 2u);
  ASSERT_EQ(s.staticFrictionModes().size(), 2u);
  EXPECT_FALSE(s.nonRigidActuatorFlags()[1].value());
  EXPECT_FALSE(s.staticFrictionModes()[0].value());
  EXPECT_EQ(s.powerConverterStates().size(), 1u);
  EXPECT_EQ(OxActuatorState().powerConverterStates().size(), 0u);

  OxActuatorState const sample = OxActuatorState::testObject();
  EXPECT_EQ(sample.springDamperCenters(), doubles({0.5}));
  EXPECT_EQ(sample.lastVelocities(), doubles({1.4}));
  EXPECT_EQ(sample.motorPositions(), doubles({0}));
  EXPECT_EQ(sample.staticFrictionModes().size(), 1u);

  OxActuatorState changed = sample;
  EXPECT_EQ(changed, sample);
  // A single flag is enough to make two states unequal, so equality covers the flag vectors and
  // not just the numbers.
  changed.staticFrictionModes()[0].value() = true;
  EXPECT_NE(changed, sample);
}

// A resize to the size most vectors already have must still mend the one
// that differs, and leave the values of a matching state alone.
TEST(OxActuatorState, ResizeToTheSameSizeKeepsValuesAndMendsAStrayVector) {
  OxActuatorState s;
  s.resize(3);
  s.lastVelocities()[2].value() = 1.5;
  s.staticFrictionModes()[1].value() = true;
  s.resize(3);
  EXPECT_EQ(s.lastVelocities(), doubles({0, 0, 1.5}));
  EXPECT_TRUE(s.staticFrictionModes()[1].value());

  // One vector is now shorter than the rest. A resize that looked at a single other vector and
  // returned early would leave it at one entry.
  s.reverseMotionPositions().resize(1);
  s.resize(3);
  EXPECT_EQ(s.reverseMotionPositions(), doubles({0, 0, 0}));
  EXPECT_EQ(s.lastVelocities(), doubles({0, 0, 1.5}));

  // The same in the other direction: a vector that is too long must be cut back to 3.
  s.nonRigidActuatorFlags().resize(5);
  s.resize(3);
  EXPECT_EQ(s.nonRigidActuatorFlags().size(), 3u);
}

TEST(OxManipulatorExternalForce, IndexingResizeAndZeros) {
  OxManipulatorExternalForce force = OxManipulatorExternalForce::testObject();
  OxManipulatorExternalForce const& constForce = force;
  ASSERT_EQ(force.linkForces().size(), 3u);
  // 0xFFFFFFFE is -2 as a signed 32-bit number and selects the base force. Indices 0 to 2 select
  // the three link forces, and other values are out of range.
  EXPECT_EQ(constForce[0xFFFFFFFEu], OxGeneralForce(OxVector(1, 2, 3), OxVector(-3, -2, -1)));
  EXPECT_EQ(&constForce[0xFFFFFFFEu], &force.baseForce());
  EXPECT_EQ(constForce[2], OxGeneralForce::testObject());

  {
    Ox::PrintCapture capture;
    EXPECT_EQ(constForce[3], OxGeneralForce());
    // The const form answers with the shared zero force itself. Each out-of-range access prints
    // its own line, hence two lines for the two calls.
    EXPECT_EQ(&constForce[3], &OxManipulatorExternalForce::m_theNullGeneralForce);
    EXPECT_EQ(capture.text(),
              "OxManipulatorExternalForce::operator[]: index 3 out of range.  Returning zero force.\n"
              "OxManipulatorExternalForce::operator[]: index 3 out of range.  Returning zero force.\n");
    EXPECT_EQ(capture.lastType(), 4);
  }
  {
    // The modifiable form checks the range too; a write through the answer
    // reaches neither the forces nor the shared zero force.
    Ox::PrintCapture capture;
    OxManipulatorExternalForce const before = force;
    // Index 7 is evaluated once, here; the later uses of the reference print nothing more. With
    // the access at 0xFFFFFFFF that makes the count of two checked below.
    OxGeneralForce& outside = force[7];
    EXPECT_EQ(outside, OxGeneralForce());
    outside.linear() = OxVector(5, 5, 5);
    EXPECT_EQ(force, before);
    EXPECT_EQ(OxManipulatorExternalForce::m_theNullGeneralForce, OxGeneralForce());
    EXPECT_EQ(force[0xFFFFFFFFu], OxGeneralForce()) << "each answer starts at zero";
    EXPECT_EQ(capture.count(), 2);
    // The message shows the index as a signed number, so 0xFFFFFFFF appears as -1.
    EXPECT_NE(capture.text().find("index -1 out of range"), std::string::npos);
  }
  force[1].angular() = OxVector(0, 0, 1);
  EXPECT_EQ(force.linkForces()[1].angular(), OxVector(0, 0, 1));
  force[0xFFFFFFFEu].linear() = OxVector(9, 9, 9);
  EXPECT_EQ(force.baseForce().linear(), OxVector(9, 9, 9));

  force.resize(5);
  ASSERT_EQ(force.linkForces().size(), 5u);
  EXPECT_EQ(force.linkForces()[0], OxGeneralForce::testObject());
  EXPECT_EQ(force.linkForces()[4], OxGeneralForce());
  force.setToZeros();
  // Zeroing clears the values but keeps the number of links.
  EXPECT_EQ(force.linkForces().size(), 5u);
  for (unsigned int i = 0; i < 5; ++i) EXPECT_EQ(force.linkForces()[i], OxGeneralForce());
  EXPECT_EQ(force.baseForce(), OxGeneralForce());
  force.resize(2);
  EXPECT_EQ(force.linkForces().size(), 2u);
}

TEST(OxExternalForceDescription, RepresentativeSegment) {
  OxExternalForceDescription d;
  // Force f = (1,0,0) and moment t = (0,0,2). The foot point is f x t divided by f.f, which is
  // (0,-2,0), and the far end adds f to give (1,-2,0). Check: (0,-2,0) x (1,0,0) = (0,0,2).
  d.setExternalLinkForce(OxGeneralForce(OxVector(1, 0, 0), OxVector(0, 0, 2)));
  d.setValid(true);
  OxLineSegment const& segment = d.representativeForceVector();
  EXPECT_EQ(segment.endpoint0(), OxVector(0, -2, 0));
  EXPECT_EQ(segment.endpoint1(), OxVector(1, -2, 0));
  EXPECT_NE(&segment, &OxExternalForceDescription::m_TheNullLineSegment);

  // The foot point is where the line of action passes nearest the origin: the
  // force's moment about it vanishes.
  OxExternalForceDescription general;
  OxVector const f(0.3, -1.2, 2.0), r(1.5, 0.25, -0.75);
  // The moment r x f puts the line of action through r. Here r.f = 0.45 - 0.3 - 1.5 = -1.35, so r
  // is not itself the foot point; the result must be perpendicular to f and still give the same
  // moment.
  general.setExternalLinkForce(OxGeneralForce(f, r.cross(f)));
  general.setValid(true);
  OxVector const p0 = general.representativeForceVector().endpoint0();
  EXPECT_NEAR(p0.dot(f), 0.0, 1e-14);
  EXPECT_TRUE(p0.cross(f).approxEq(r.cross(f), 1e-14));

  // A zero force has no line of action, so even a valid description answers with the shared null
  // segment.
  OxExternalForceDescription zero;
  zero.setValid(true);
  EXPECT_EQ(&zero.representativeForceVector(), &OxExternalForceDescription::m_TheNullLineSegment);
  // Here the force is usable but the valid flag was never set, and that alone gives the null
  // segment.
  OxExternalForceDescription invalid;
  invalid.setExternalLinkForce(OxGeneralForce(OxVector(1, 0, 0), OxVector(0, 0, 2)));
  EXPECT_EQ(&invalid.representativeForceVector(), &OxExternalForceDescription::m_TheNullLineSegment);
  EXPECT_EQ(OxExternalForceDescription::m_TheNullLineSegment, OxLineSegment::nullObject());

  // Equality ignores the flag; copies carry force, point and flag.
  EXPECT_EQ(invalid, d);
  OxExternalForceDescription copy(d);
  EXPECT_TRUE(copy.valid());
  EXPECT_EQ(copy, d);
  OxExternalForceDescription assigned;
  assigned = d;
  EXPECT_TRUE(assigned.valid());
  // Unlike the flag, the application point takes part in equality.
  assigned.setForceApplicationPoint(OxVector(0, 1, 0));
  EXPECT_NE(assigned, d);

  // Nothing of it is in the XML form.
  std::string text;
  ASSERT_TRUE(d.writeToBuffer(text, OxManip::OxExternalForceDescriptionToken));
  // The source had a force and a set flag, yet reading its text leaves a default object: not valid
  // and with no force.
  OxExternalForceDescription read;
  ASSERT_TRUE(read.readFromBuffer(text));
  EXPECT_FALSE(read.valid());
  EXPECT_EQ(read, OxExternalForceDescription());
}

}  // namespace
