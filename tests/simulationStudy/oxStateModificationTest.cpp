// State modifications: joint and base values and rates, their value layout,
// out-of-range addresses, and seeded random variations.
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxRandom.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/modifications/oxPositionStateModification.h"
#include "simulationStudy/modifications/oxStateRandomModification.h"
#include "simulationStudy/modifications/oxVelocityStateModification.h"

namespace {

// Addresses the manipulator's base instead of a joint. The XML document in a test below spells the
// same value as 4294967294, that is 2^32 - 2, so the two must change together.
unsigned int const Base = OxSimulationModification::BaseIndex;

OxManipulatorSystemState const& stateOf(OxSystemSimulation const& simulation) {
  return simulation.statedSystem().state();
}

// Unwraps the values into plain doubles, in stored order, so that a test can compare length, order
// and content in one expectation.
std::vector<double> valuesOf(OxSimulationModification const& modification) {
  std::vector<double> values;
  for (auto const& v : modification.modificationValues().vectorContainer()) values.push_back(v.value());
  return values;
}

class OxStateModificationTest : public ::testing::Test {
protected:
  // Each test gets a fresh simulation. The asserted sizes are what the tests' indices rely on:
  // manipulator 1 is the last valid one, 2 the first invalid one, and the last joint differs from
  // joint 1. A failed assertion here keeps the test body from running.
  void SetUp() override {
    m_simulation = OxSystemSimulation::testObject();
    ASSERT_EQ(stateOf(m_simulation).positionStates().size(), 2u);
    m_joints = stateOf(m_simulation).positionStates()[0].jointPositions().size();
    ASSERT_GT(m_joints, 2u);
  }
  OxSystemSimulation m_simulation;
  unsigned int m_joints = 0u;
};

TEST_F(OxStateModificationTest, JointValueAndRateReachTheSimulationState) {
  OxPositionStateModification position;
  // The manipulator index is left at its default, which the check on position state 0 shows to be
  // 0; the last joint is the upper end of the valid range.
  position.setLinkIndex(m_joints - 1u);
  position.setJointPosition(-0.4);
  OxVelocityStateModification velocity;
  velocity.setManipulatorIndex(1u);
  velocity.setLinkIndex(1u);
  velocity.setJointVelocity(0.3);
  ASSERT_TRUE(position.modifySimulation(m_simulation));
  ASSERT_TRUE(velocity.modifySimulation(m_simulation));
  EXPECT_DOUBLE_EQ(stateOf(m_simulation).positionStates()[0].jointPositions()[m_joints - 1u].value(), -0.4);
  EXPECT_DOUBLE_EQ(stateOf(m_simulation).velocityStates()[1].jointVelocities()[1].value(), 0.3);
}

TEST_F(OxStateModificationTest, OutOfRangeAddressesLeaveTheStateAlone) {
  struct Case {
    char const* name;
    unsigned int manipulator;
    bool pastLastJoint;
  };
  Case const cases[] = {{"joint past the last", 0u, true}, {"manipulator past the last", 2u, false}};
  // This has to be a copy: stateOf returns a reference into the simulation, and comparing that
  // with itself later would pass whatever had changed.
  OxManipulatorSystemState const before = stateOf(m_simulation);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Only one index is wrong in each case. m_joints is one past the last joint of manipulator 0,
    // while link 0 would be valid if manipulator 2 existed.
    unsigned int const link = c.pastLastJoint ? m_joints : 0u;
    OxPositionStateModification position;
    position.setManipulatorIndex(c.manipulator);
    position.setLinkIndex(link);
    position.setJointPosition(1.0);
    OxVelocityStateModification velocity;
    velocity.setManipulatorIndex(c.manipulator);
    velocity.setLinkIndex(link);
    velocity.setJointVelocity(1.0);
    EXPECT_FALSE(position.modifySimulation(m_simulation));
    EXPECT_FALSE(velocity.modifySimulation(m_simulation));
    EXPECT_EQ(stateOf(m_simulation), before);
  }
}

TEST_F(OxStateModificationTest, BasePlacementAndVelocityFromTheirValues) {
  OxPositionStateModification position;
  position.setLinkIndex(Base);
  // The squares of the four 0.5 components add up to exactly 1, so this is a unit quaternion that
  // normalising would not alter.
  OxCoordinateSystemTransformation const placement(OxVector(0.1, -0.2, 0.3),
                                                   OxOrientation(0.5, 0.5, 0.5, 0.5));
  position.setBasePosition(placement);
  // Translation comes first, then the quaternion. Its equal components cannot show their own
  // order; the layout test below checks that W sits at index 3.
  EXPECT_EQ(valuesOf(position), (std::vector<double>{0.1, -0.2, 0.3, 0.5, 0.5, 0.5, 0.5}));
  OxVelocityStateModification velocity;
  velocity.setLinkIndex(Base);
  velocity.setBaseVelocity(OxGeneralMotion(OxVector(1, 2, 3), OxVector(4, 5, 6)));
  EXPECT_EQ(valuesOf(velocity), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  ASSERT_TRUE(position.modifySimulation(m_simulation));
  ASSERT_TRUE(velocity.modifySimulation(m_simulation));
  EXPECT_TRUE(stateOf(m_simulation).positionStates()[0].coordSysXForm().approxEq(placement, 1e-15));
  EXPECT_EQ(stateOf(m_simulation).velocityStates()[0].generalVelocity(),
            OxGeneralMotion(OxVector(1, 2, 3), OxVector(4, 5, 6)));
}

TEST_F(OxStateModificationTest, ABaseDocumentWithSixValuesKeepsTheIdentity) {
  // The base is moved away first, so that finding the identity at the end proves that the
  // document's modification wrote it.
  OxPositionStateModification moved;
  moved.setLinkIndex(Base);
  moved.setBasePosition(OxCoordinateSystemTransformation(OxVector(1, 1, 1)));
  ASSERT_TRUE(moved.modifySimulation(m_simulation));
  std::string const document =
      "<?xml version=\"1.0\"?>\n"
      "<positionStateModification xmlns=\"http://www.oxtoolkit.org/namespace/ss\">\n"
      " <linkIndex>4294967294</linkIndex>\n"
      " <modificationValues size=\"6\"><group>5 5 5 1 0 0</group></modificationValues>\n"
      "</positionStateModification>\n";
  OxPositionStateModification read;
  ASSERT_TRUE(read.readFromBuffer(document));
  EXPECT_EQ(read.linkIndex(), Base);
  // Seven values are needed for a base position and the document has six, so none is taken over:
  // even the complete translation 5 5 5 is left out.
  EXPECT_EQ(read.basePosition(), OxCoordinateSystemTransformation::identity());
  // A short list is no failure: the modification still applies, with the identity its typed member
  // holds.
  ASSERT_TRUE(read.modifySimulation(m_simulation));
  EXPECT_TRUE(stateOf(m_simulation)
                  .positionStates()[0]
                  .coordSysXForm()
                  .approxEq(OxCoordinateSystemTransformation::identity(), 0.0));
}

TEST(OxStateModificationLayout, SwitchingTheLinkIndexRelaysOutOnlyTheValues) {
  OxPositionStateModification position;
  position.setJointPosition(0.7);
  position.setLinkIndex(Base);
  // Going from a joint to the base stretches the list from one value to seven, keeping 0.7 in
  // front and filling up with zeros.
  EXPECT_EQ(valuesOf(position), (std::vector<double>{0.7, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(position.modificationValueDescriptions().size(), 7u);
  EXPECT_EQ(position.modificationValueDescriptions()[3].value(), "Quaternion W");
  // The new layout is not read back into the typed members: the base position stays the identity,
  // although the list now begins with 0.7 and has an all-zero quaternion.
  EXPECT_EQ(position.basePosition(), OxCoordinateSystemTransformation::identity());
  EXPECT_DOUBLE_EQ(position.jointPosition(), 0.7);
  // While the base is addressed, the joint setter has no effect, so 0.7 remains.
  position.setJointPosition(2.0);
  EXPECT_DOUBLE_EQ(position.jointPosition(), 0.7);

  OxVelocityStateModification velocity;
  velocity.setLinkIndex(Base);
  velocity.setLinkIndex(4u);
  ASSERT_EQ(velocity.modificationValueDescriptions().size(), 1u);
  EXPECT_EQ(velocity.modificationValueDescriptions()[0].value(), "Joint Velocity");
  // The same rule the other way round: with joint 4 addressed, setting a base velocity changes
  // neither the typed member nor the single value.
  velocity.setBaseVelocity(OxGeneralMotion(OxVector(1, 1, 1), OxVector()));
  EXPECT_EQ(velocity.baseVelocity(), OxGeneralMotion());
  EXPECT_EQ(valuesOf(velocity), (std::vector<double>{0.0}));
}

TEST(OxStateModificationLayout, ShortValueListsLeaveTheTypedMembers) {
  OxVelocityStateModification velocity;
  velocity.setLinkIndex(Base);
  velocity.setBaseVelocity(OxGeneralMotion(OxVector(1, 2, 3), OxVector(4, 5, 6)));
  // One value fewer than the six a base velocity needs. The list is stored as given, yet the typed
  // velocity keeps its earlier numbers, so the two may differ.
  OxSimulationModification::Values five;
  for (int i = 0; i < 5; ++i) five.pushBack(OxXmlBasicType<double>(9.0));
  velocity.setModificationValues(five);
  EXPECT_EQ(velocity.modificationValues().size(), 5u);
  EXPECT_EQ(velocity.baseVelocity(), OxGeneralMotion(OxVector(1, 2, 3), OxVector(4, 5, 6)));
}

TEST_F(OxStateModificationTest, SeededRandomVariationsOfEqualSimulationsAreEqual) {
  OxPositionStateRandomVariation wide;
  wide.setDefaultJointPositionOneSigma(0.1);
  OxVelocityStateRandomVariation moving;
  moving.setDefaultJointVelocityOneSigma(0.2);
  OxStateRandomVariation variation;
  variation.setDefaultPositionStateRandomVariation(wide);
  variation.setDefaultVelocityStateRandomVariation(moving);
  // Manipulator 0 has its own, motionless variation; manipulator 1 takes the
  // defaults.
  OxStateRandomVariation::PositionVector still(1u);
  variation.setPositionStateVariations(still);
  OxStateRandomModification random;
  random.setStateRandomVariation(variation);

  OxSystemSimulation other = OxSystemSimulation::testObject();
  OxManipulatorSystemState const before = stateOf(m_simulation);
  OxRandom::seed(41u);
  ASSERT_TRUE(random.modifySimulation(m_simulation));
  // Both runs draw from one generator, so it must be put back to the same seed; otherwise the
  // second run would continue the sequence and differ.
  OxRandom::seed(41u);
  ASSERT_TRUE(random.modifySimulation(other));
  EXPECT_EQ(stateOf(m_simulation), stateOf(other));
  EXPECT_EQ(stateOf(m_simulation).positionStates()[0], before.positionStates()[0]);
  EXPECT_NE(stateOf(m_simulation).positionStates()[1], before.positionStates()[1]);
  // The motionless entry covers only the position of manipulator 0; its velocity has no entry of
  // its own and still varies by the default.
  EXPECT_NE(stateOf(m_simulation).velocityStates()[0], before.velocityStates()[0]);
}

}  // namespace
