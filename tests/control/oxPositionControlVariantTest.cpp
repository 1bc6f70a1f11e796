#include <gtest/gtest.h>

#include <string>

#include "control/endEffectors/oxEndEffector.h"
#include "control/oxControlTokens.h"
#include "control/position/oxPosContSystemWithAcc.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/control/oxPositionControlTestSystem.h"
#include "tests/support/oxSelfTestScratch.h"

// The acceleration-corrected position control system on the two-arm sample
// stated system: the correction of the commands against the plain system,
// the checks before indexing, the remembered placements and the document.

namespace {

using namespace OxPositionControlTest;

typedef OxPositionControlSystem::Values Values;

/// Joint accelerations 1, 2, 3, ... written into manipulator 0's active
/// state of `system`'s velocity control system.
void accelerate(OxPositionControlSystem const& system, double scale) {
  OxManipulatorActiveState& state = system.velocityControlSystem().activeStates()[0];
  OxAccelerationState a = state.accelerationState();
  auto& qdd = a.jointAccelerations();
  qdd.resize(system.statedSystem()->system().manipulators()[0].jointDof());
  for (unsigned int k = 0; k < qdd.size(); ++k) qdd[k].value() = scale * (k + 1);
  state.setAccelerationState(a);
}

class OxPositionControlWithAccelerationTest : public ::testing::Test {
protected:
  void SetUp() override {
    stated = OxStatedSystem::testObject();
    attach(plain, stated, pointControl(stated));
    attach(corrected, stated, pointControl(stated));
    // A target away from the tip, so that the commands are not zero.
    for (OxPositionControlSystem* system : {&plain, static_cast<OxPositionControlSystem*>(&corrected)}) {
      OxCoordinateSystemTransformation target = system->actualPlacement(0, 0);
      target.setTranslation(target.translation() + OxVector(0.01, -0.02, 0.005));
      ASSERT_TRUE(system->setDesiredPlacement(0, 0, target));
    }
  }

  Values const& command(OxPositionControlSystem const& system) const {
    return system.commandedVelocities()[0].generalEndEffectorVelocities()[0];
  }

  OxStatedSystem stated;
  OxPositionControlSystem plain;
  OxPositionControlSystemWithAcceleration corrected;
};

TEST_F(OxPositionControlWithAccelerationTest, CorrectsTheCommandsByHalfAStepOfAcceleration) {
  struct Case {
    char const* name;
    double scale;
  } const cases[] = {{"at rest the commands are the plain system's", 0.0},
                     {"accelerating, they are smaller by 0.5 a dt", 1.0},
                     {"decelerating, larger", -2.5}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    accelerate(plain, c.scale);
    accelerate(corrected, c.scale);
    ASSERT_TRUE(plain.calculateGeneralMotion(0));
    ASSERT_TRUE(corrected.calculateGeneralMotion(0));
    Values const& base = command(plain);
    Values const& result = command(corrected);
    ASSERT_EQ(base.size(), 3u);
    ASSERT_EQ(result.size(), 3u);

    OxEndEffector const& point = corrected.endEffectorSet(0).endEffectors()[0];
    Values a;
    point.calculateAcceleration(corrected.statedSystem()->system().manipulators()[0],
                                corrected.velocityControlSystem().activeStates()[0], a, 0);
    ASSERT_EQ(a.size(), 3u);
    double norm = 0.0;
    for (unsigned int k = 0; k < 3; ++k) {
      norm += a[k].value() * a[k].value();
      EXPECT_NE(base[k].value(), 0.0);
      EXPECT_NEAR(result[k].value(), base[k].value() - 0.5 * a[k].value() * corrected.timeStep(), 1e-15);
    }
    if (c.scale != 0.0)
      EXPECT_GT(norm, 0.0);
    else
      EXPECT_EQ(norm, 0.0);
  }
}

TEST_F(OxPositionControlWithAccelerationTest, ChecksBeforeItIndexes) {
  Ox::PrintCapture capture;
  // A manipulator past the descriptions: the plain system's message.
  EXPECT_FALSE(corrected.calculateGeneralMotion(5));
  EXPECT_NE(capture.text().find("OxPositionControlSystem::calculateGeneralMotion(): The control description "
                                "size, 2, is too small for the index, 5\n"),
            std::string::npos)
      << capture.text();
  // No stated system at all.
  OxPositionControlSystemWithAcceleration bare;
  bare.setVelocityControlSystem(pointControl(stated));
  EXPECT_FALSE(bare.calculateGeneralMotion(0));
  // Desired velocities or placements that lack the manipulator.
  OxPositionControlSystemWithAcceleration noVelocities(corrected);
  noVelocities.setDesiredVelocityVector(OxPositionControlSystem::Velocities());
  EXPECT_FALSE(noVelocities.calculateGeneralMotion(0));
  // (An empty vector equals a fresh copy's empty last vector, so it goes in
  // past the override.)
  OxPositionControlSystemWithAcceleration noPlacements(corrected);
  noPlacements.OxPositionControlSystem::setDesiredPlacementVector(OxPositionControlSystem::Placements());
  ASSERT_TRUE(noPlacements.desiredPlacementVector().size() == 0u);
  EXPECT_FALSE(noPlacements.calculateGeneralMotion(0));
  // A manipulator without end-effectors has nothing to correct.
  EXPECT_TRUE(corrected.calculateGeneralMotion(1));
}

TEST_F(OxPositionControlWithAccelerationTest, RemembersTheLastDesiredPlacements) {
  OxPositionControlSystem::Placements const wanted = corrected.desiredPlacementVector();
  ASSERT_NE(wanted, corrected.actualPlacementVector());
  corrected.setDesiredPlacementVector(wanted);
  EXPECT_EQ(corrected.desiredPlacementVector(), wanted);
  corrected.setSafePlacementVector();
  EXPECT_EQ(corrected.desiredPlacementVector(), corrected.actualPlacementVector());
  // The same vector again is the last one given: it is not taken up again.
  corrected.setDesiredPlacementVector(wanted);
  EXPECT_EQ(corrected.desiredPlacementVector(), corrected.actualPlacementVector());
  // A copy starts without a last vector.
  OxPositionControlSystemWithAcceleration copy(corrected);
  copy.setDesiredPlacementVector(wanted);
  EXPECT_EQ(copy.desiredPlacementVector(), wanted);
}

TEST_F(OxPositionControlWithAccelerationTest, StepsTowardsTheTargetAsThePlainSystemDoes) {
  OxManipulatorSystemState plainState, correctedState;
  ASSERT_TRUE(plain.calculateState(0.08, plainState));
  ASSERT_TRUE(corrected.calculateState(0.08, correctedState));
  OxVector const target = corrected.desiredPlacement(0, 0).translation();
  OxVector const a = plain.actualPlacement(0, 0).translation();
  OxVector const b = corrected.actualPlacement(0, 0).translation();
  // Both get there; the moving arm's velocity-product accelerations make
  // the corrected path differ a little.
  EXPECT_LT(a.distanceTo(target), 1e-4);
  EXPECT_LT(b.distanceTo(target), 1e-4);
  EXPECT_GT(a.distanceTo(b), 0.0);
  EXPECT_LT(a.distanceTo(b), 1e-5);
}

TEST(OxPositionControlWithAcceleration, DocumentCopiesAndComparison) {
  OxPositionControlSystemWithAcceleration const defaults;
  EXPECT_EQ(defaults.accContWeight(), 0.2);
  EXPECT_EQ(defaults.token(), OxControl::OxPositionControlSystemWithAccelerationToken);
  EXPECT_EQ(OxPositionControlSystemWithAcceleration::classToken().localName(),
            "positionControlSystemWithAcceleration");

  OxPositionControlSystemWithAcceleration sample = OxPositionControlSystemWithAcceleration::testObject();
  EXPECT_EQ(sample.timeStep(), 0.012);
  EXPECT_EQ(sample.maxIterations(), 16u);
  EXPECT_TRUE(sample.useTwoPasses());
  sample.setAccContWeight(0.65);
  sample.setCollisionAvoidanceMode(OxPositionControlSystem::SYSTEM_COLLISION);

  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxPositionControlSystemWithAcceleration::classToken()));
  EXPECT_NE(text.find("accContWeight"), std::string::npos) << text;
  OxPositionControlSystemWithAcceleration back;
  back.readFromBuffer(text);  // false without a stated system, as the plain system's
  EXPECT_EQ(back, sample);
  EXPECT_EQ(back.accContWeight(), 0.65);

  OxPositionControlSystemWithAcceleration assigned;
  assigned = sample;
  EXPECT_EQ(assigned, sample);
  EXPECT_EQ(OxPositionControlSystemWithAcceleration(sample), sample);
  EXPECT_NE(sample, OxPositionControlSystemWithAcceleration::testObject());

  // Not equal to a plain system with the same members.
  OxPositionControlSystemWithAcceleration const& plainMembers =
      OxPositionControlSystemWithAcceleration::testObject();
  OxPositionControlSystem const plain(plainMembers);
  EXPECT_FALSE(plainMembers.equality(&plain));
  EXPECT_FALSE(plainMembers.equality(nullptr));
  EXPECT_TRUE(plainMembers.equality(&plainMembers));

  // Connected to a plant, an assigned copy starts from the same velocities as
  // a copy-constructed one: initialisation runs no acceleration correction.
  OxPositionControlSystemWithAcceleration connected = OxPositionControlSystemWithAcceleration::testObject();
  OxStatedSystem const plant = OxStatedSystem::testObjectOneManipulator();
  connected.setStatedSystem(&plant);
  OxPositionControlSystemWithAcceleration assignedConnected;
  assignedConnected = connected;
  EXPECT_EQ(assignedConnected, connected);
  EXPECT_EQ(OxPositionControlSystemWithAcceleration(connected), connected);

  OxScratchFolder scratch;
  EXPECT_TRUE(sample.selfTest());
}

}  // namespace
