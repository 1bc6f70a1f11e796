// Force control inside a running simulation: a four-joint arm pushes its tip
// against a spring wall, read by a sensor double from the plant's state or
// by a touch sensor from the penalty contacts of a ball on the tip with a
// wall body, and the contact force settles at the desired one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/force/oxTouchSensorProcessor.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "simulation/oxSimTokens.h"
#include "tests/simulation/oxForceControlledArmFixture.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

using OxForceArmTest::forceControlled;
using OxForceArmTest::kDesiredForce;
using OxForceArmTest::reading;
using OxForceArmTest::sensorAlongX;
using OxForceArmTest::spatialArm;
using OxForceArmTest::tipFrameOf;
using OxForceArmTest::wallAheadOfTheTip;
using OxForceArmTest::WallTouch;

/// Runs the simulation through `seconds` in calls of 0.1 s; the readings
/// of the last second.
std::vector<double> runTo(OxSystemSimulation& simulation, unsigned int seconds) {
  std::vector<double> last;
  OxManipulatorSystemState state;
  for (unsigned int call = 1; call <= 10 * seconds; ++call) {
    EXPECT_TRUE(simulation.calculateState(0.1 * call, state)) << "at " << 0.1 * call;
    if (call + 10 > 10 * seconds) last.push_back(reading(simulation));
  }
  return last;
}

TEST(OxSystemSimulationForceTest, ContactForceSettlesAtTheDesiredForce) {
  OxStatedSystem const stated = spatialArm();
  WallTouch const touch = wallAheadOfTheTip(stated);
  OxSystemSimulation simulation = forceControlled(stated, touch);
  runTo(simulation, 4);
  EXPECT_NEAR(reading(simulation), kDesiredForce, 0.05);
}

TEST(OxSystemSimulationForceTest, ARefusedDesiredPlacementLeavesTheForcePlacementsAppendedOnce) {
  OxStatedSystem const stated = spatialArm();
  WallTouch const touch = wallAheadOfTheTip(stated);
  OxSystemSimulation simulation = forceControlled(stated, touch);
  OxManipulatorSystemState state;
  ASSERT_TRUE(simulation.calculateState(0.1, state));
  unsigned int const held = simulation.desiredPlacementVector()[0].size();
  ASSERT_GT(held, 0u);

  // Manipulator 1 does not exist: the container refuses the placement.
  simulation.setDesiredPlacement(OxManipulatorEndEffectorPlacement(), 1);
  EXPECT_TRUE(simulation.calculateState(0.2, state));
  EXPECT_EQ(simulation.desiredPlacementVector()[0].size(), held);
}

// New guide-frame sets replace the merged ones in position control, and with
// them the desired placements the force placements were appended to: the
// next steps must append them again rather than look for them there.
TEST(OxSystemSimulationForceTest, NewGuideFrameSetsOnARunningSimulationKeepForceControlGoing) {
  OxStatedSystem const stated = spatialArm();
  WallTouch const touch = wallAheadOfTheTip(stated);
  OxSystemSimulation simulation = forceControlled(stated, touch);
  OxManipulatorSystemState state;
  ASSERT_TRUE(simulation.calculateState(0.1, state));

  OxSystemSimulation::EndEffectorSets const sets = simulation.guideFrameEndEffectorSetVec();
  ASSERT_EQ(sets.size(), 1u);
  simulation.setGuideFrameEndEffectorSetVec(sets);
  for (double t : {0.2, 0.3}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(simulation.calculateState(t, state));
    // The guide frames and, after them, force control's one end-effector.
    EXPECT_EQ(simulation.endEffectorSet(0).size(), sets[0].size() + 1);
    EXPECT_EQ(simulation.desiredPlacementVector()[0].size(), sets[0].size() + 1);
  }
}

/// Replaces what position control drives manipulator 0 with; `guides`: the
/// user's end-effectors, without force control's.
struct Replacing {
  char const* name;
  std::function<void(OxSystemSimulation&, OxEndEffectorSet const& guides)> replace;
};

// A setter that gives manipulator 0 a description or set without force
// control's end-effector starts position control again from the user's
// end-effectors: force control must merge its own in again and append its
// placements after theirs.
TEST(OxSystemSimulationForceTest, ReplacedDescriptionsOnARunningSimulationKeepForceControlGoing) {
  std::vector<Replacing> const cases = {
      {"setEndEffectorSet",
       [](OxSystemSimulation& s, OxEndEffectorSet const& guides) { s.setEndEffectorSet(guides, 0); }},
      {"setIndividualVelocityControlDescription",
       [](OxSystemSimulation& s, OxEndEffectorSet const& guides) {
         OxIndividualVelocityControlDescription d = s.individualVelocityControlDescription(0);
         d.setEndEffectorSet(guides);
         s.setIndividualVelocityControlDescription(d, 0);
       }},
      {"setControlDescriptions",
       [](OxSystemSimulation& s, OxEndEffectorSet const& guides) {
         OxVelocityControlSystem velocity = s.positionControlSystem().velocityControlSystem();
         velocity.setEndEffectorSet(guides, 0);
         s.setControlDescriptions(velocity);
       }},
      {"setActiveControlDescription",
       [](OxSystemSimulation& s, OxEndEffectorSet const& guides) {
         OxIndividualVelocityControlDescription d = s.individualVelocityControlDescription(0);
         d.setEndEffectorSet(guides);
         EXPECT_TRUE(s.addControlDescription(d, 0));
         EXPECT_TRUE(s.setActiveControlDescription(0, 1u));
       }},
      {"deleteControlDescription",
       [](OxSystemSimulation& s, OxEndEffectorSet const& guides) {
         OxIndividualVelocityControlDescription d = s.individualVelocityControlDescription(0);
         d.setEndEffectorSet(guides);
         EXPECT_TRUE(s.addControlDescription(d, 0));
         EXPECT_TRUE(s.deleteControlDescription(0, 0u));
       }},
      {"setPositionControlSystem",
       [](OxSystemSimulation& s, OxEndEffectorSet const& guides) {
         OxPositionControlSystem system = s.positionControlSystem();
         system.setEndEffectorSet(guides, 0);
         s.setPositionControlSystem(system);
       }},
      {"setPositionControlSystemWithState",
       [](OxSystemSimulation& s, OxEndEffectorSet const& guides) {
         OxPositionControlSystem system = s.positionControlSystem();
         system.setEndEffectorSet(guides, 0);
         s.setPositionControlSystemWithState(system);
       }},
      {"setPositionControlContainerWithState",
       [](OxSystemSimulation& s, OxEndEffectorSet const& guides) {
         OxPositionControlContainer container = s.positionControlContainer();
         container.setEndEffectorSet(guides, 0);
         s.setPositionControlContainerWithState(container);
       }},
  };
  for (Replacing const& c : cases) {
    SCOPED_TRACE(c.name);
    OxStatedSystem const stated = spatialArm();
    WallTouch const touch = wallAheadOfTheTip(stated);
    OxSystemSimulation simulation = forceControlled(stated, touch);
    OxManipulatorSystemState state;
    ASSERT_TRUE(simulation.calculateState(0.1, state));
    OxEndEffectorSet const guides = simulation.guideFrameEndEffectorSetVec()[0];

    c.replace(simulation, guides);
    for (double t : {0.2, 0.3}) {
      SCOPED_TRACE(t);
      EXPECT_TRUE(simulation.calculateState(t, state));
      EXPECT_EQ(simulation.endEffectorSet(0).size(), guides.size() + 1);
      EXPECT_EQ(simulation.desiredPlacementVector()[0].size(), guides.size() + 1);
    }
    EXPECT_TRUE(simulation.guideFrameEndEffectorSetVec()[0] == guides);
  }
}

/// The arm with a ball of radius 1 cm on its tip, and a fixed wall whose
/// face lies 2 cm ahead of the ball along x; penalty contacts of stiffness
/// 100 N/m and damping 5 N s/m between them, without friction.
OxStatedSystem armBeforeAWall() {
  OxCapsule ball(OxLineSegment(OxVector(), OxVector()), 0.01);
  ball.setIdentifier("tipBall");
  OxStatedSystem stated = spatialArm(&ball);
  double const face = tipFrameOf(stated).translation().x + 0.01 + 0.02;
  OxIndividualManipulator wall;
  wall.setLabel("wall");
  wall.setShape(OxBox(OxCoordinateSystemTransformation(), OxVector(0.1, 1.0, 1.0)));
  wall.setIsFixedBase(true);
  OxPositionState at;
  at.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(face + 0.1, 0, 0)));
  stated.addManipulator(wall, at, OxVelocityState());

  OxMassSpringCollisionForceProcessor contacts;
  contacts.setDefaultSpringConstant(200.0);
  contacts.setDefaultDamperConstant(10.0);
  OxCollisionForceContainer processor;
  processor.setTopElement(contacts);
  OxLinkCollisionForce collisions;
  collisions.setCollisionForceContainer(processor);
  OxLinkInteractionsVector interactions;
  interactions.pushBack(collisions);
  OxManipulatorSystem system = stated.system();
  system.setLinkInteractionsVector(interactions);
  stated.setSystem(system);
  return stated;
}

/// The arm before the wall under force control with a touch sensor on its
/// tip ball.
OxSystemSimulation touchingSimulation() {
  OxStatedSystem const stated = armBeforeAWall();
  OxTouchSensorProcessor touch;
  touch.setLinkName("arm.3");
  touch.setSensorShapeName("tipBall");
  touch.setSensorFrame(sensorAlongX(stated));
  return forceControlled(stated, touch);
}

TEST(OxSystemSimulationForceTest, ATouchSensorStartedClearOfItsSurfaceReachesItAndSettles) {
  OxSystemSimulation simulation = touchingSimulation();
  std::vector<double> const last = runTo(simulation, 4);
  ASSERT_FALSE(last.empty());
  for (double r : last) EXPECT_NEAR(r, kDesiredForce, 0.02 * kDesiredForce);
}

/// Runs from the simulation's own time to `seconds` in calls of 0.1 s; the
/// last reading.
double runOnTo(OxSystemSimulation& simulation, double seconds) {
  OxManipulatorSystemState state;
  for (double t = simulation.simulationTime() + 0.1; t < seconds + 0.05; t += 0.1)
    EXPECT_TRUE(simulation.calculateState(t, state)) << "at " << t;
  return reading(simulation);
}

/// Carries a simulation on into a new one; null when that fails.
struct Carrying {
  char const* name;
  std::function<std::unique_ptr<OxSystemSimulation>(OxSystemSimulation const&)> carry;
};

// Force control merges its end-effectors and placements into position
// control while it runs: a simulation carried on from a running one must
// keep them apart from the user's guide frames and reach the same force.
TEST(OxSystemSimulationForceTest, ARunningSimulationCarriedOnKeepsItsGuideFramesAndReachesTheForce) {
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  std::vector<Carrying> const cases = {
      {"copy construction",
       [](OxSystemSimulation const& from) { return std::make_unique<OxSystemSimulation>(from); }},
      {"assignment",
       [](OxSystemSimulation const& from) {
         auto to = std::make_unique<OxSystemSimulation>();
         *to = from;
         return to;
       }},
      {"document",
       [](OxSystemSimulation const& from) {
         auto to = std::make_unique<OxSystemSimulation>();
         if (!OxXml::writeAndReadLiterally(from, *to, "simulation.xml", OxSim::OxSimulationToken)) to.reset();
         return to;
       }},
  };
  for (Carrying const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSystemSimulation original = touchingSimulation();
    OxSystemSimulation::EndEffectorSets const guideFrames = original.guideFrameEndEffectorSetVec();
    runOnTo(original, 0.5);

    std::unique_ptr<OxSystemSimulation> carried = c.carry(original);
    ASSERT_NE(carried, nullptr);
    EXPECT_TRUE(carried->guideFrameEndEffectorSetVec() == guideFrames);
    EXPECT_NEAR(runOnTo(*carried, 4.0), kDesiredForce, 0.02 * kDesiredForce);
    // Force control has merged its end-effector in once more, or kept it.
    EXPECT_TRUE(carried->endEffectorSet(0) == original.endEffectorSet(0));

    // A viewer holds its guide frames where they stand: one desired
    // placement for each guide-frame end-effector.
    std::unique_ptr<OxSystemSimulation> held = c.carry(original);
    ASSERT_NE(held, nullptr);
    OxSystemSimulation::Placements placements = held->actualPlacementVector();
    for (unsigned int i = 0; i < placements.size(); ++i)
      placements[i].resize(held->guideFrameEndEffectorSetVec()[i].size());
    held->setDesiredPlacementVector(placements);
    EXPECT_NEAR(runOnTo(*held, 4.0), kDesiredForce, 0.02 * kDesiredForce);
  }
}

/// The arm between two fixed blocks far from it, "block0" before it and
/// "block2" after it: the arm is manipulator 1.
OxStatedSystem armBetweenBlocks() {
  OxStatedSystem const arm = spatialArm();
  OxStatedSystem stated = OxSimTest::statedWith(OxVector(0, 0, 1));
  auto addBlock = [&stated](std::string const& label, double y) {
    OxIndividualManipulator block;
    block.setLabel(label);
    block.setShape(OxBox(OxCoordinateSystemTransformation(), OxVector(0.1, 0.1, 0.1)));
    block.setIsFixedBase(true);
    OxPositionState at;
    at.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0, y, 0)));
    stated.addManipulator(block, at, OxVelocityState());
  };
  addBlock("block0", 5.0);
  stated.addManipulator(arm.system().manipulators()[0], arm.state().positionStates()[0],
                        arm.state().velocityStates()[0]);
  addBlock("block2", -5.0);
  return stated;
}

// Force control has merged its end-effector into the arm's set: after a
// deletion, a copy and a document must still tell the arm's guide frames
// from the merged set, wherever the arm has moved to.
TEST(OxSystemSimulationForceTest, DeletingAManipulatorWhileForceControlRunsKeepsEveryGuideFrameSet) {
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  struct Deletion {
    char const* label;
    int index;
  };
  for (Deletion const& d : {Deletion{"block0", 0}, Deletion{"arm", 1}, Deletion{"block2", 2}}) {
    SCOPED_TRACE(d.label);
    OxStatedSystem const stated = armBetweenBlocks();
    OxSystemSimulation simulation = forceControlled(stated, wallAheadOfTheTip(stated, 1), 1);
    OxSystemSimulation::EndEffectorSets expected = simulation.guideFrameEndEffectorSetVec();
    ASSERT_EQ(expected.size(), 3u);
    OxManipulatorSystemState state;
    ASSERT_TRUE(simulation.calculateState(0.1, state));
    ASSERT_FALSE(simulation.endEffectorSet(1) == expected[1]);

    ASSERT_EQ(simulation.deleteManipulator(d.label), d.index);
    expected.erase(static_cast<unsigned int>(d.index));
    EXPECT_TRUE(simulation.guideFrameEndEffectorSetVec() == expected);
    OxSystemSimulation const copy(simulation);
    EXPECT_TRUE(copy.guideFrameEndEffectorSetVec() == expected);
    OxSystemSimulation read;
    OxXml::writeAndReadLiterally(simulation, read, "simulation.xml", OxSim::OxSimulationToken);
    EXPECT_TRUE(read.guideFrameEndEffectorSetVec() == expected);
  }
}

// A running force-controlled simulation merged into another brings its
// guide frames, not the sets force control has merged its end-effectors
// into: taken for guide frames, those would be shown and written as the
// user's and merged in a second time.
TEST(OxSystemSimulationForceTest, ARunningSimulationMergedInBringsItsGuideFrames) {
  OxSystemSimulation running = touchingSimulation();
  OxSystemSimulation::EndEffectorSets const guideFrames = running.guideFrameEndEffectorSetVec();
  OxManipulatorSystemState state;
  ASSERT_TRUE(running.calculateState(0.1, state));
  ASSERT_FALSE(running.endEffectorSet(0) == guideFrames[0]);

  OxSystemSimulation merged = OxSimulationTest::simulationOf(OxSimulationTest::arms({2}));
  OxSystemSimulation::EndEffectorSets expected = merged.guideFrameEndEffectorSetVec();
  for (unsigned int i = 0; i < guideFrames.size(); ++i) expected.pushBack(guideFrames[i]);
  ASSERT_TRUE(merged.mergeWith(running));
  EXPECT_TRUE(merged.guideFrameEndEffectorSetVec() == expected);
  EXPECT_TRUE(OxSystemSimulation(merged).guideFrameEndEffectorSetVec() == expected);
}

}  // namespace
