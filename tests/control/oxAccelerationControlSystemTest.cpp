/*
 * Tests the acceleration control system and its data matrix against small stated systems built
 * from sample objects. Several tests install descriptions made by pointDescriptions, attach a
 * stated system and then call calculate, which turns the descriptions into joint rates.
 * PrintCapture gathers the printed messages, so that diagnostics are checked along with return
 * values. The control system keeps a pointer to the stated system, which therefore has to live as
 * long as it is attached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/acceleration/oxAccelerationControlData.h"
#include "control/acceleration/oxAccelerationControlSystem.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxJacobianTool.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/control/oxPositionControlTestSystem.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using Descriptions = OxAccelerationControlSystem::Descriptions;

// One description per manipulator of `stated`, each a point on the
// manipulator's last link weighted by the identity; `column` replaces the
// expression of the first when given.
Descriptions pointDescriptions(OxStatedSystem const& stated, unsigned int count,
                               OxExpressionElement const* column = nullptr) {
  Descriptions descriptions(count);
  for (unsigned int i = 0; i < count; ++i) {
    // Descriptions beyond the last manipulator fall back to manipulator 0, so a test can ask for
    // more descriptions than there are manipulators: with one manipulator and a count of 2, both
    // describe manipulator 0.
    unsigned int const m = i < stated.system().manipulators().size() ? i : 0;
    OxPointEndEffector point;
    point.setLinkIdentifier(OxPositionControlTest::tipLabel(stated, m));
    OxEndEffectorSet set;
    set.addEndEffector(point);
    OxControlExpressionContainer container;
    if (i == 0 && column)
      container.setTopElement(*column);
    else
      container.setTopElement(
          OxPositionControlTest::identityCore(stated.system().manipulators()[m].jointDof()));
    descriptions[i].setEndEffectorSet(set);
    descriptions[i].setControlExpression(container);
  }
  return descriptions;
}

// The determinant has a state of its own beside the matrix: it reads as -1 with a printed message
// until it is stored, and assigning a matrix or a vector does not disturb it.
TEST(OxAccelerationControlData, DeterminantIsMinusOneWithAMessageUntilStored) {
  OxAccelerationControlData data;
  {
    Ox::PrintCapture capture;
    EXPECT_EQ(data.primaryDeterminant(), -1.0);
    EXPECT_EQ(capture.text(), "OxAccelerationControlData::primaryDeterminant: determinant not valid.\n");
    EXPECT_EQ(capture.lastType(), 4);
  }
  data.setPrimaryDeterminant(0.5);
  EXPECT_EQ(data.primaryDeterminant(), 0.5);

  // A plain matrix replaces the matrix only; a copy takes everything.
  data = OxReArray(1, 3);
  EXPECT_EQ(data.rows(), 1u);
  EXPECT_EQ(data.primaryDeterminant(), 0.5);
  data = std::vector<double>{1.0, 2.0};
  // A vector of two values becomes a matrix with two rows.
  EXPECT_EQ(data.rows(), 2u);
  OxAccelerationControlData const copy(data);
  EXPECT_EQ(copy, data);
  OxAccelerationControlData sample = OxAccelerationControlData::testObject();
  EXPECT_NE(sample, data);
  sample = data;
  EXPECT_EQ(sample, data);
  EXPECT_NE(OxAccelerationControlData::testObject(), OxAccelerationControlData::nullObject());
  EXPECT_EQ(OxAccelerationControlData::testObject()[1][0], 1.0);
}

// Uses two descriptions against three manipulators, then adds a second mismatch, to show that the
// check goes on after its first finding.
TEST(OxAccelerationControlSystem, IntegrityCheckReportsEveryMismatch) {
  OxStatedSystem stated = OxStatedSystem::testObject();
  stated.mergeWith(OxStatedSystem::testObjectOneManipulator());
  ASSERT_EQ(stated.system().manipulators().size(), 3u);
  ASSERT_EQ(stated.state().positionStates().size(), 3u);
  OxAccelerationControlSystem system;
  system.setControlDescriptions(pointDescriptions(stated, 2));
  // Setting the descriptions has also sized the end-effector velocities, so their number agrees at
  // this point and the manipulator count is the sole mismatch.
  ASSERT_EQ(system.endEffectorVelocities().size(), 2u);
  Ox::PrintCapture capture;
  // Attaching runs the integrity check by itself, which is why the message is there before the
  // test calls the check.
  system.setStatedSystem(&stated);
  EXPECT_EQ(
      capture.text(),
      "OxAccelerationControlSystem::integrityCheck(): the number of control descriptions, 2, does not match "
      "the number of manipulators, 3.\n");
  // Drops the message printed while attaching; the count below then belongs to the explicit call
  // alone.
  capture.clear();
  EXPECT_FALSE(system.integrityCheck());
  EXPECT_EQ(capture.count(), 1);

  // One velocity against two descriptions joins the earlier 2 against 3, so the next check prints
  // two messages.
  OxAccelerationControlSystem::EndEffectorVelocities velocities(1);
  system.setEndEffectorVelocities(velocities);
  capture.clear();
  EXPECT_FALSE(system.integrityCheck());
  EXPECT_NE(
      capture.text().find("the number of control descriptions, 2, does not match the number of end-effector "
                          "velocities, 1.\n"),
      std::string::npos);
  EXPECT_EQ(capture.count(), 2);

  // With nothing attached the check fails silently: false, but no message.
  OxAccelerationControlSystem unattached;
  capture.clear();
  EXPECT_FALSE(unattached.integrityCheck());
  EXPECT_EQ(capture.count(), 0);
}

TEST(OxAccelerationControlSystem, ShortValuesLeaveTheRemainingRatesZero) {
  OxStatedSystem const stated = OxStatedSystem::testObjectOneManipulator();
  // A scalar constant supplies one value where the manipulator has several joints; the first joint
  // takes 0.25 and the others must come out as 0.
  OxExpressionScalarConstant constant;
  constant.setScalar(0.25);
  OxAccelerationControlSystem system;
  system.setControlDescriptions(pointDescriptions(stated, 1, &constant));
  system.setStatedSystem(&stated);
  ASSERT_TRUE(system.integrityCheck());
  EXPECT_TRUE(system.calculate());
  auto const& joints = system.calculatedVelocityStates()[0].jointVelocities();
  unsigned int const dof = stated.system().manipulators()[0].jointDof();
  ASSERT_EQ(joints.size(), dof);
  // With a single joint the loop below would check nothing.
  ASSERT_GT(dof, 1u);
  EXPECT_EQ(joints[0].value(), 0.25);
  for (unsigned int k = 1; k < dof; ++k) EXPECT_EQ(joints[k].value(), 0.0);
  ASSERT_EQ(system.primaryDeterminant().size(), 1u);
  EXPECT_EQ(system.vNullSpace().size(), 1u);

  // The identity core solves the point's zero velocity: zero rates.
  OxAccelerationControlSystem weighted;
  weighted.setControlDescriptions(pointDescriptions(stated, 1));
  weighted.setStatedSystem(&stated);
  EXPECT_TRUE(weighted.calculate());
  EXPECT_TRUE(weighted.exactHandMotion());
}

// No stated system is attached here either, yet the message is about the counts, 2 against 0:
// calculate reports that mismatch rather than the missing system.
TEST(OxAccelerationControlSystem, CalculateNeedsOneVelocityStatePerDescription) {
  OxStatedSystem const stated = OxStatedSystem::testObjectOneManipulator();
  OxAccelerationControlSystem system;
  system.setControlDescriptions(pointDescriptions(stated, 2));
  Ox::PrintCapture capture;
  EXPECT_FALSE(system.calculate());
  EXPECT_EQ(
      capture.text(),
      "OxAccelerationControlSystem::calculate(): the number of control descriptions, 2, does not match the "
      "number of calculated velocity states, 0.\n");
}

TEST(OxAccelerationControlSystem, WithoutAStatedSystemNothingIsComputed) {
  OxStatedSystem const stated = OxStatedSystem::testObjectOneManipulator();
  OxAccelerationControlSystem system;
  system.setControlDescriptions(pointDescriptions(stated, 1));
  {
    // Attached to a stated system of its own that is then dropped: the
    // expressions were connected to what it held.
    std::unique_ptr<OxStatedSystem> gone(new OxStatedSystem(stated));
    gone->detach();
    system.setStatedSystem(gone.get());
  }
  // The stated system was destroyed at the closing brace above while still attached. Detaching has
  // to manage without reading it, and the expressions must no longer refer to its contents
  // afterwards.
  system.setStatedSystem(nullptr);
  OxAccelerationControlSystem copy(system);
  // The copy was taken after detaching, so it shows that copying does not bring back a link to the
  // destroyed system. Both print the message about the missing system, not the one about counts,
  // because one velocity state is still there for the one description.
  for (OxAccelerationControlSystem* detached : {&system, &copy}) {
    Ox::PrintCapture capture;
    EXPECT_FALSE(detached->calculate());
    EXPECT_EQ(capture.text(), "OxAccelerationControlSystem::calculate(): no stated system is attached.\n");
  }
  // Attaching a live system again is enough to make the same object compute.
  system.setStatedSystem(&stated);
  EXPECT_TRUE(system.calculate());
}

// Builds joint rates and the hand velocity that follows from them through the hard Jacobian, then
// disturbs the desired velocity and expects the match to be lost.
TEST(OxAccelerationControlSystem, ExactHandMotionComparesTheHardVelocities) {
  OxStatedSystem const stated = OxStatedSystem::testObjectOneManipulator();
  OxAccelerationControlSystem system;
  // Without a stated system the answer is false; once one is attached but no description exists,
  // there is nothing to violate and the answer is true.
  EXPECT_FALSE(system.exactHandMotion());
  system.setStatedSystem(&stated);
  EXPECT_TRUE(system.exactHandMotion());
  system.setControlDescriptions(pointDescriptions(stated, 1));

  OxIndividualManipulator const& manipulator = stated.system().manipulators()[0];
  OxJacobianTool tool;
  // The tool gets the same manipulator, position state and end-effector set as the control system,
  // so that its Jacobian is the one the comparison rests on.
  tool.setManipulator(&manipulator);
  tool.setPositionState(stated.state().positionStates()[0]);
  tool.setEndEffectorSet(&system.controlDescriptions()[0].endEffectorSet());
  OxReArray J;
  ASSERT_TRUE(tool.getHardJacobian(J));
  // A point end effector gives three rows; the loop over r below relies on it.
  ASSERT_EQ(J.rows(), 3u);
  OxVelocityState rates = stated.state().velocityStates()[0];
  // Gives each joint a different non-zero rate, 0.1, 0.2, 0.3 and so on, so that a mixed-up column
  // would change the result.
  for (unsigned int k = 0; k < rates.jointVelocities().size(); ++k)
    rates.jointVelocities()[k].value() = 0.1 * (k + 1);
  OxManipulatorEndEffectorVelocity desired = system.endEffectorVelocities()[0];
  for (unsigned int r = 0; r < 3; ++r) {
    double v = 0.0;
    // Computes the row of J times the rates, as in 0.1 * J[r][0] + 0.2 * J[r][1] + ...; the
    // shorter of the row and the joint list ends the sum.
    for (unsigned int j = 0; j < J[r].size() && j < rates.jointVelocities().size(); ++j)
      v += J[r][j] * rates.jointVelocities()[j].value();
    desired.generalEndEffectorVelocities()[0][r].value() = v;
  }
  OxAccelerationControlSystem::EndEffectorVelocities velocities(1);
  velocities[0] = desired;
  system.setEndEffectorVelocities(velocities);
  OxAccelerationControlSystem::VelocityStates states(1);
  states[0] = rates;
  system.setCalculatedVelocityStates(states);
  EXPECT_TRUE(system.exactHandMotion());

  // A shift of 2e-12 in one component must already count as a miss, so the comparison may not be
  // looser than that.
  velocities[0].generalEndEffectorVelocities()[0][1].value() += 2e-12;
  system.setEndEffectorVelocities(velocities);
  system.setCalculatedVelocityStates(states);
  EXPECT_FALSE(system.exactHandMotion());

  // More desired components than hard rows.
  velocities[0].generalEndEffectorVelocities()[0].pushBack(OxXmlBasicType<double>(0.0));
  system.setEndEffectorVelocities(velocities);
  system.setCalculatedVelocityStates(states);
  EXPECT_FALSE(system.exactHandMotion());
}

// Two manipulators and two descriptions meet a state that covers the first manipulator alone; the
// system must connect what both sides have and refuse to calculate.
TEST(OxAccelerationControlSystem, StateShorterThanItsSystemConnectsTheCommonManipulators) {
  OxStatedSystem stated = OxStatedSystem::testObject();
  OxManipulatorSystemState state = stated.state();
  // Position and velocity states are cut together so that they still agree with each other.
  state.positionStates().resize(1);
  state.velocityStates().resize(1);
  stated.setState(state);
  OxAccelerationControlSystem system;
  system.setControlDescriptions(pointDescriptions(stated, 2));
  Ox::PrintCapture capture;
  system.setStatedSystem(&stated);
  EXPECT_NE(capture.text().find("the number of states, 1, does not match the number of manipulators, 2."),
            std::string::npos);
  // There are still two active states, but the second has no counterpart in the shortened state,
  // so the test compares the first one.
  ASSERT_EQ(system.activeStates().size(), 2u);
  EXPECT_EQ(system.activeStates()[0].positionState(), state.positionStates()[0]);
  system.resetActiveStates();
  // The calculated velocity states follow the state, not the descriptions: 1 against 2, so
  // calculate returns false.
  EXPECT_EQ(system.calculatedVelocityStates().size(), 1u);
  EXPECT_FALSE(system.calculate());
}

// Covers what copying, comparing and merging do with the attached stated system and the
// descriptions.
TEST(OxAccelerationControlSystem, CopiesShareTheStatedSystem) {
  OxStatedSystem const stated = OxStatedSystem::testObject();
  OxAccelerationControlSystem system = OxAccelerationControlSystem::testObject();
  ASSERT_EQ(system.controlDescriptions().size(), 2u);
  EXPECT_EQ(system.controlDescriptions()[0].endEffectorSet().size(), 2u);
  EXPECT_EQ(system.statedSystem(), nullptr);
  system.setStatedSystem(&stated);
  OxAccelerationControlSystem const copy(system);
  // The copy holds the same address, not a stated system of its own, so the original stated system
  // must outlive both.
  EXPECT_EQ(copy.statedSystem(), &stated);
  EXPECT_EQ(copy, system);
  EXPECT_EQ(copy.activeStates().size(), 2u);
  OxStatedSystem const other = OxStatedSystem::testObject();
  // Attached to another stated system with equal contents, the copy still compares equal: equality
  // does not go by address. Attached to none, it differs.
  OxAccelerationControlSystem moved(system);
  moved.setStatedSystem(&other);
  EXPECT_EQ(moved, system);
  OxAccelerationControlSystem detached(system);
  detached.setStatedSystem(nullptr);
  EXPECT_NE(detached, system);

  OxAccelerationControlSystem merged;
  EXPECT_TRUE(merged.mergeWith(system));
  // Merging the same system twice adds its descriptions twice, 2 + 2 = 4, without removing
  // duplicates, and leaves the end-effector velocities empty.
  EXPECT_TRUE(merged.mergeWith(system));
  EXPECT_EQ(merged.controlDescriptions().size(), 4u);
  EXPECT_EQ(merged.endEffectorVelocities().size(), 0u);
}

// Walks down the sample's expression tree, from the joint rate filter to its unfiltered rates, the
// core there and the diagonal weight matrix inside the core.
TEST(OxAccelerationControlSystem, TheSampleFiltersDiagonallyWeightedCores) {
  OxStatedSystem const stated = OxStatedSystem::testObject();
  OxIndividualManipulator const& first = stated.system().manipulators()[0];
  OxControlExpressionJointRateFilter expected;
  // The reference filter takes its limits from the first manipulator, and both descriptions are
  // compared with it.
  expected.assignParametersFromManip(first);
  OxAccelerationControlSystem const system = OxAccelerationControlSystem::testObject();
  ASSERT_EQ(system.controlDescriptions().size(), 2u);
  for (unsigned int i = 0; i < 2; ++i) {
    // Adds the description's index to any failure message from the loop body.
    SCOPED_TRACE(i);
    auto const* filter = dynamic_cast<OxControlExpressionJointRateFilter const*>(
        system.controlDescriptions()[i].controlExpression().topElement());
    // A fatal assertion, since the pointer is dereferenced next; the casts further down are
    // guarded in the same way.
    ASSERT_NE(filter, nullptr);
    // Every joint kept within its actuator's rate.
    EXPECT_EQ(filter->threshold(), expected.threshold());
    EXPECT_EQ(filter->weights(), expected.weights());
    auto const* core = dynamic_cast<OxControlExpressionCore const*>(filter->unfilteredRates().topElement());
    ASSERT_NE(core, nullptr);
    auto const* diagonal = dynamic_cast<OxExpressionDiagonalMatrix const*>(core->matrix().topElement());
    ASSERT_NE(diagonal, nullptr);
    ASSERT_EQ(diagonal->diagonal().size(), first.jointDof());
    // The weight tells the two descriptions apart: each diagonal entry is 1 in the first and 2 in
    // the second.
    for (unsigned int j = 0; j < first.jointDof(); ++j) EXPECT_EQ(diagonal->diagonal()[j].value(), 1.0 + i);
  }
}

// Writes the sample to XML and reads it into an empty system, which must then equal it.
TEST(OxAccelerationControlSystem, DocumentHoldsTheDescriptions) {
  OxAccelerationControlSystem const system = OxAccelerationControlSystem::testObject();
  std::string text;
  ASSERT_TRUE(system.writeToBuffer(text, OxControl::OxAccelerationControlSystemToken));
  EXPECT_NE(text.find("controlDescriptions"), std::string::npos);
  OxAccelerationControlSystem read;
  // Without a stated system there is nothing to check yet: the document
  // alone decides, so that the system reads as a member of a larger one.
  EXPECT_TRUE(read.readFromBuffer(text));
  EXPECT_EQ(read, system);
  // Malformed XML has to be reported through the return value.
  EXPECT_FALSE(read.readFromBuffer("<broken"));
}

using OxAccelerationControlSelfTest = OxSelfTestScratch;

// Runs the class's own self test, which must succeed without printing the message about a system
// size assumption.
TEST_F(OxAccelerationControlSelfTest, AccelerationControlSystem) {
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxAccelerationControlSystem().selfTest());
  EXPECT_EQ(capture.text().find("incorrect system size assumption"), std::string::npos);
}

}  // namespace
