/*
 * Checks how OxSimulationInterface sets its desired placements and velocities frame by frame: from
 * a built-in demonstration motion, from placements given by a caller, or from a recording played
 * back. A test initialises the interface from a simulation, chooses modes, calls getState() with a
 * time, and then compares the placements, the returned flag or the state it passed in. TwoArms
 * supplies that setup with a state calculated at time zero. The last two tests take a
 * force-controlled arm instead, to see that initialising and the demonstration leave force control
 * its own end-effector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/endEffectors/oxPointEndEffector.h"
#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/simulation/oxForceControlledArmFixture.h"
#include "viewerCore/model/oxSimulationInterface.h"

namespace {

using Placements = OxSimulationInterface::Placements;

/// The test simulation (two manipulators of two end-effectors each) and a
/// state of it, as the viewer holds them before a frame.
struct TwoArms {
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  OxManipulatorSystemState state;
  OxSimulationInterface iface;
  TwoArms() {
    // base() reads the position states filled here, so this call has to come before any expected
    // position is worked out.
    simulation.calculateState(0.0, state);
    iface.init(simulation);
  }
  // Reads the state as it is at the moment of the call, so a getState() or calculateState() in
  // between may change the answer.
  OxVector base(unsigned int i) const { return state.positionStates()[i].coordSysXForm().translation(); }
  // Offset of manipulator 0 in the system description rather than in the state. The expected
  // points of manipulator 1 carry this same offset too, not one of its own.
  OxVector own0() const {
    return simulation.statedSystem().system().manipulators()[0].coordSysXForm().translation();
  }
  // Frame k of manipulator m as the interface now wants it. Both indices must lie within the
  // current shape, which setDesiredPlacementVector() can change.
  OxVector desired(unsigned int m, unsigned int k) const {
    return iface.desiredPlacementVector()[m].offsetTransformations()[k].translation();
  }
};

// Makes one placement per entry with that many end-effectors: {2, 3} gives two manipulators, the
// first with two and the second with three. The offsets stay as resize() leaves them, because the
// tests using this ask about the shape.
Placements placementsOfShape(std::vector<unsigned int> const& endEffectors) {
  Placements placements;
  for (unsigned int n : endEffectors) {
    OxManipulatorEndEffectorPlacement placement;
    placement.resize(n);
    placements.pushBack(placement);
  }
  return placements;
}

TEST(SimulationInterface, DemonstrationMotionFollowsItsClosedForm) {
  struct Case {
    double t;
    OxVector p0, p1;
    double speed0, speed1;
  };
  double const pi = M_PI;
  // Frame 0 follows y = -0.75 + 0.25 cos(2 pi t / 3), a period of 3 s: at t = 0.75 the cosine is
  // 0, so y = -0.75 and the speed is -pi/6. Frame 1 follows the same swing with twice the period,
  // cos(pi t / 3), and so reaches y = -0.75 with speed -pi/12 at t = 1.5.
  Case const cases[] = {
      {0.0, OxVector(0.5, -0.5, 0.8), OxVector(-0.5, -0.5, 0.8), 0.0, 0.0},
      {0.75, OxVector(0.5, -0.75, 0.8), OxVector(-0.5, -0.5 - 0.5 * (1 - std::cos(pi / 4)) * 0.5, 0.8),
       -(pi / 3) * 0.5, -(pi / 6) * std::sin(pi / 4) * 0.5},
      {1.5, OxVector(0.5, -1.0, 0.8), OxVector(-0.5, -0.75, 0.8), -(pi / 3) * std::sin(pi) * 0.5,
       -(pi / 6) * 0.5},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.t);
    TwoArms arms;
    // The closed form is given relative to manipulator 0, so its base and its own offset are added
    // to get the expected placement. Both are taken before getState() is handed the state.
    OxVector const shift = arms.base(0) + arms.own0();
    // Manipulator 1 is expected to copy the motion of manipulator 0, displaced by the distance
    // between the two bases.
    OxVector const d = arms.base(1) - arms.base(0);
    arms.iface.getState(arms.simulation, arms.state, c.t);
    EXPECT_TRUE(arms.desired(0, 0).approxEq(c.p0 + shift, 1e-12));
    EXPECT_TRUE(arms.desired(0, 1).approxEq(c.p1 + shift, 1e-12));
    EXPECT_TRUE(arms.desired(1, 0).approxEq(c.p0 + shift + d, 1e-12));
    EXPECT_TRUE(arms.desired(1, 1).approxEq(c.p1 + shift + d, 1e-12));
    // The first index is the frame and the second the axis. The motion runs along y, so the x and
    // z speeds looked at below are compared with exactly zero.
    auto const& velocities = arms.iface.desiredVelocityVector()[0].generalEndEffectorVelocities();
    EXPECT_NEAR(velocities[0][1].value(), c.speed0, 1e-12);
    EXPECT_NEAR(velocities[1][1].value(), c.speed1, 1e-12);
    EXPECT_EQ(velocities[0][0].value(), 0.0);
    EXPECT_EQ(velocities[1][2].value(), 0.0);
  }
}

TEST(SimulationInterface, DemonstrationRunsOnlyForItsShapes) {
  struct Case {
    char const* name;
    std::vector<unsigned int> shape;
    bool runs;
  };
  // Only the first two entries differ from one, so the two lists of 35 show that the counts of
  // manipulators 0 and 1 decide the outcome.
  std::vector<unsigned int> thirtyFive(35, 1);
  thirtyFive[0] = thirtyFive[1] = 2;
  std::vector<unsigned int> thirtyFiveThree = thirtyFive;
  thirtyFiveThree[0] = thirtyFiveThree[1] = 3;
  std::vector<unsigned int> thirtyFour(34, 2);
  // Two manipulators run when both have two frames or both have three, but not when they are
  // mixed. With 35 the first two must have two frames each; three is refused there. One, three or
  // 34 manipulators do not run even with two frames each.
  Case const cases[] = {
      {"one manipulator", {2}, false},
      {"two of two", {2, 2}, true},
      {"two of three", {3, 3}, true},
      {"two and three", {2, 3}, false},
      {"three of two", {2, 2, 2}, false},
      {"35, first two of two", thirtyFive, true},
      {"35, first two of three", thirtyFiveThree, false},
      {"34 of two", thirtyFour, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TwoArms arms;
    // Replaces the shape that init() took from the simulation. The simulation itself keeps its two
    // arms, so base(0) and own0() stay usable in each row.
    arms.iface.setDesiredPlacementVector(placementsOfShape(c.shape));
    Ox::PrintCapture quiet;
    arms.iface.getState(arms.simulation, arms.state, 0.0);
    // Where the demonstration puts frame 0 of manipulator 0 at time zero. Each shape in the table
    // has that frame, so this one point tells whether the motion ran.
    OxVector const target = OxVector(0.5, -0.5, 0.8) + arms.base(0) + arms.own0();
    EXPECT_EQ(arms.desired(0, 0).approxEq(target, 1e-12), c.runs);
  }
}

TEST(SimulationInterface, ThirtyFiveManipulatorsFollowManipulatorZero) {
  // The test simulation merged into itself, one manipulator removed.
  Ox::PrintCapture quiet;
  TwoArms arms;
  OxSystemSimulation const two = OxSystemSimulation::testObject();
  // Each merge adds two manipulators, so the count goes 2, 4, ... 36 in 17 merges. 35 is odd and
  // cannot be reached by merging alone, hence the deletion afterwards.
  while (arms.simulation.statedSystem().system().numberOfManipulators() < 36)
    ASSERT_TRUE(arms.simulation.mergeWith(two));
  std::string const last = arms.simulation.statedSystem().system().manipulators()[35].label();
  ASSERT_GE(arms.simulation.deleteManipulator(last), 0);
  ASSERT_EQ(arms.simulation.statedSystem().system().numberOfManipulators(), 35u);
  // The state and the interface were made for two manipulators. Both are rebuilt for 35 before
  // base(i) or desired(i, 0) is read with larger indices.
  arms.simulation.calculateState(0.0, arms.state);
  arms.iface.init(arms.simulation);
  ASSERT_EQ(arms.iface.desiredPlacementVector().size(), 35u);
  arms.iface.getState(arms.simulation, arms.state, 0.0);
  OxVector const p0 = OxVector(0.5, -0.5, 0.8) + arms.base(0) + arms.own0();
  for (unsigned int i = 0; i < 35; ++i) {
    SCOPED_TRACE(i);
    // Adding the difference of the bases turns the target of manipulator 0 into that of
    // manipulator i; for i = 0 it vanishes.
    EXPECT_TRUE(arms.desired(i, 0).approxEq(p0 + arms.base(i) - arms.base(0), 1e-12));
  }
}

TEST(SimulationInterface, ExternalControlStopsTheDemonstrationForGood) {
  TwoArms arms;
  arms.iface.getState(arms.simulation, arms.state, 0.75);
  // At 0.75 s frame 0 is halfway along its swing, so a demonstration still running would show at
  // the later times: at 1.5 s it would stand at y = -1.0 instead of -0.75.
  Placements const moved = arms.iface.desiredPlacementVector();
  arms.iface.setExternalControl(true);
  arms.iface.getState(arms.simulation, arms.state, 1.5);
  arms.iface.getState(arms.simulation, arms.state, 2.0);
  EXPECT_TRUE(arms.iface.desiredPlacementVector() == moved);
}

TEST(SimulationInterface, NoDemonstrationWhileAHardwarePluginIsLoaded) {
  ASSERT_NE(Ox::PluginManager::loadPlugin(std::string(OX_FAKE_PLUGIN_DIR) + "/oxFakeHardwareA"), nullptr);
  TwoArms arms;
  Placements const before = arms.iface.desiredPlacementVector();
  arms.iface.getState(arms.simulation, arms.state, 0.75);
  // Plugins belong to the process and not to this test, so one left loaded would also hold back
  // the demonstration in the tests that follow.
  Ox::PluginManager::unloadAllPlugins();
  EXPECT_TRUE(arms.iface.desiredPlacementVector() == before);
}

TEST(SimulationInterface, RecordingAppendsOneSampleOfEachPerSpacedStep) {
  TwoArms arms;
  arms.iface.setAnimationMode(OxSimulationInterface::Recording);
  // The step at 0.05 comes too soon after 0.0 and is dropped, while 0.2 and 0.4 are kept: three
  // samples from four calls.
  for (double t : {0.0, 0.05, 0.2, 0.4}) arms.iface.getState(arms.simulation, arms.state, t);
  // The paths keep samples at least their minimum spacing (0.1 s) apart.
  EXPECT_EQ(arms.iface.getStatePathSize(), 3u);
  EXPECT_EQ(arms.iface.getGuideFramePathSize(), 3u);
  arms.iface.clearPath();
  EXPECT_EQ(arms.iface.getStatePathSize(), 0u);
  // Time zero lies before the last sample taken, yet it is recorded: clearing also forgets the
  // time from which the spacing is measured. A size of one shows that the guide frame path was
  // emptied as well.
  arms.iface.getState(arms.simulation, arms.state, 0.0);
  EXPECT_EQ(arms.iface.getGuideFramePathSize(), 1u);
}

TEST(SimulationInterface, StatePlaybackLeavesTheSimulationAlone) {
  TwoArms arms;
  arms.iface.setAnimationMode(OxSimulationInterface::Playback);
  EXPECT_FALSE(arms.iface.getState(arms.simulation, arms.state, 0.0));  // nothing recorded
  arms.iface.setAnimationMode(OxSimulationInterface::Recording);
  for (double t : {0.0, 0.5, 1.0}) arms.iface.getState(arms.simulation, arms.state, t);
  arms.iface.setAnimationMode(OxSimulationInterface::Playback);
  OxManipulatorSystemState const before = arms.simulation.statedSystem().state();
  Placements const desiredBefore = arms.simulation.desiredPlacementVector();
  // Playback writes into this separate state, so a change to the simulation's own state could come
  // only from the interface touching the simulation.
  OxManipulatorSystemState played;
  EXPECT_TRUE(arms.iface.getState(arms.simulation, played, 0.5));
  EXPECT_TRUE(arms.simulation.statedSystem().state() == before);
  EXPECT_TRUE(arms.simulation.desiredPlacementVector() == desiredBefore);
  EXPECT_EQ(played.positionStates().size(), 2u);
}

TEST(SimulationInterface, GuideFramePlaybackReplacesOnlyFlaggedManipulators) {
  TwoArms arms;
  // Keeps the demonstration from rewriting the placements during the getState() calls below, so
  // that a difference can come only from playback.
  arms.iface.setExternalControl(true);
  arms.iface.setAnimationMode(OxSimulationInterface::Recording);
  arms.iface.getState(arms.simulation, arms.state, 0.0);
  Placements const recorded = arms.iface.desiredPlacementVector();
  // Live placements that differ from the recording.
  Placements live = recorded;
  for (unsigned int m = 0; m < 2; ++m)
    live[m].setOffsetInSystem(0, OxCoordinateSystemTransformation(OxVector(9.0, m, 0.0)));
  arms.iface.setDesiredPlacementVector(live);
  arms.iface.setAnimationMode(OxSimulationInterface::Playback);
  arms.iface.setAnimationTarget(OxSimulationInterface::GuideFrames);

  // Longer than the system: cut to the smaller size at the next step.
  arms.iface.setGuideFramePathManipulatorFlags({false, false, true, true});
  arms.iface.getState(arms.simulation, arms.state, 0.0);
  EXPECT_TRUE(arms.iface.desiredPlacementVector() == live);
  // Four flags against two manipulators leave the first two, both false. The true ones at
  // positions 2 and 3 are dropped, which is why the live placements came through unchanged.
  EXPECT_EQ(arms.iface.guideFramePathManipulatorFlags(), std::vector<bool>({false, false}));

  arms.iface.setGuideFramePathManipulatorFlags({true, false});
  arms.iface.getState(arms.simulation, arms.state, 0.0);
  // Manipulator 0 returns from x = 9 to its recorded frame, while manipulator 1 keeps the live
  // one.
  EXPECT_TRUE(arms.iface.desiredPlacementVector()[0] == recorded[0]);
  EXPECT_TRUE(arms.iface.desiredPlacementVector()[1] == live[1]);
}

TEST(SimulationInterface, AnEmptiedRecordingReplacesNothing) {
  TwoArms arms;
  arms.iface.setExternalControl(true);
  arms.iface.setAnimationMode(OxSimulationInterface::Recording);
  arms.iface.getState(arms.simulation, arms.state, 0.0);
  arms.iface.setAnimationMode(OxSimulationInterface::Playback);
  arms.iface.setAnimationTarget(OxSimulationInterface::GuideFrames);
  // One flag for each of the two recorded manipulators; once the path is cleared the same call
  // gives 0.
  EXPECT_EQ(arms.iface.initGuideFramePathManipulatorFlags(), 2u);
  arms.iface.getState(arms.simulation, arms.state, 0.0);

  arms.iface.clearPath();
  Placements live = arms.iface.desiredPlacementVector();
  live[0].setOffsetInSystem(0, OxCoordinateSystemTransformation(OxVector(9.0, 0.0, 0.0)));
  arms.iface.setDesiredPlacementVector(live);
  // Set by hand, because initGuideFramePathManipulatorFlags() finds nothing to flag in an empty
  // path. Even flagged manipulators must keep their live placements when there is no sample to
  // take.
  arms.iface.setGuideFramePathManipulatorFlags({true, true});
  arms.iface.getState(arms.simulation, arms.state, 0.0);
  EXPECT_TRUE(arms.iface.desiredPlacementVector() == live);
  EXPECT_EQ(arms.iface.initGuideFramePathManipulatorFlags(), 0u);
}

TEST(SimulationInterface, OtherTargetsAndModes) {
  TwoArms arms;
  arms.iface.setAnimationMode(OxSimulationInterface::Playback);
  arms.iface.setAnimationTarget(static_cast<OxSimulationInterface::OxAnimationTarget>(2));
  EXPECT_FALSE(arms.iface.getState(arms.simulation, arms.state, 0.0));
  arms.iface.setAnimationMode(static_cast<OxSimulationInterface::OxAnimationMode>(3));
  OxManipulatorSystemState const before = arms.state;
  // With this mode value getState() reports success and leaves the caller's state as it was,
  // whereas the target value above makes playback report failure.
  EXPECT_TRUE(arms.iface.getState(arms.simulation, arms.state, 1.0));
  EXPECT_TRUE(arms.state == before);
}

TEST(SimulationInterface, PlacementEditsCheckTheirIndices) {
  TwoArms arms;
  OxCoordinateSystemTransformation const frame(OxVector(1.0, 2.0, 3.0));
  EXPECT_FALSE(arms.iface.setDesiredPlacementSize(2, 1));
  EXPECT_FALSE(arms.iface.setDesiredEndEffectorFrame(2, 0, frame));
  Placements const before = arms.iface.desiredPlacementVector();
  // A frame index beyond the placement is accepted but changes nothing, unlike a manipulator index
  // out of range, which returns false. A caller cannot tell from the result that the frame was
  // ignored.
  EXPECT_TRUE(arms.iface.setDesiredEndEffectorFrame(1, 5, frame));
  EXPECT_TRUE(arms.iface.desiredPlacementVector() == before);
  EXPECT_TRUE(arms.iface.setDesiredEndEffectorFrame(1, 1, frame));
  // The frame is stored just as given, without the base shift that the demonstration adds.
  EXPECT_EQ(arms.desired(1, 1), OxVector(1.0, 2.0, 3.0));
  EXPECT_TRUE(arms.iface.setDesiredPlacementSize(0, 3));
  EXPECT_EQ(arms.iface.desiredPlacementVector()[0].size(), 3u);
}

TEST(SimulationInterface, CopiesKeepTheRecordingAndTestObjectIsInitialised) {
  OxSimulationInterface const test = OxSimulationInterface::testObject();
  EXPECT_EQ(test.desiredPlacementVector().size(), 2u);
  OxSimulationInterface copy(test);
  EXPECT_TRUE(copy.desiredPlacementVector() == test.desiredPlacementVector());
  EXPECT_TRUE(test.selfTest());
  EXPECT_EQ(OxSimulationInterface::nullObject().desiredPlacementVector().size(), 0u);
}

// Re-initialising from a running force-controlled simulation (as the widget
// does after deleting a manipulator) must leave force control in charge of
// its end-effectors: the reading still settles at the desired force.
TEST(SimulationInterface, ReinitialisingAForceControlledSimulationKeepsItsForce) {
  using namespace OxForceArmTest;
  // Frames count from 1, so 0 never matches and gives the run without re-initialising. Frame 5
  // falls at 0.05 s, soon after the start, and frame 200 at 2 s, halfway through the 4 s run.
  for (unsigned int reinitAt : {0u, 5u, 200u}) {
    SCOPED_TRACE(reinitAt);
    OxStatedSystem const stated = spatialArm();
    WallTouch const touch = wallAheadOfTheTip(stated);
    OxSystemSimulation simulation = forceControlled(stated, touch);
    OxSimulationInterface iface;
    iface.setExternalControl(true);
    iface.init(simulation);
    Placements const loaded = iface.desiredPlacementVector();
    OxManipulatorSystemState state;
    for (unsigned int frame = 1; frame <= 400; ++frame) {
      if (frame == reinitAt) {
        iface.init(simulation);
        // The shape must come back as first loaded. An end-effector added by force control must
        // not turn into one more guide frame of the interface.
        ASSERT_EQ(iface.desiredPlacementVector().size(), loaded.size());
        EXPECT_EQ(iface.desiredPlacementVector()[0].size(), loaded[0].size());
      }
      ASSERT_TRUE(iface.getState(simulation, state, 0.01 * frame)) << "frame " << frame;
    }
    EXPECT_NEAR(reading(simulation), kDesiredForce, 0.05);
  }
}

// Force control adds an end-effector to manipulator 0 of a demonstration
// shaped system: the demonstration goes on driving the two guide frames of
// each, force control its own.
TEST(SimulationInterface, TheDemonstrationRunsOnUnderForceControl) {
  using namespace OxForceArmTest;
  OxStatedSystem stated = spatialArm();
  // A copy of the first arm under another label, so that the system has the two manipulators the
  // demonstration asks for.
  OxIndividualManipulator second = stated.system().manipulators()[0];
  second.setLabel("other");
  stated.addManipulator(second, stated.state().positionStates()[0], stated.state().velocityStates()[0]);
  WallTouch const touch = wallAheadOfTheTip(stated);
  OxSystemSimulation simulation = forceControlled(stated, touch);
  // Two point end-effectors on each arm give the two-of-two shape for which the demonstration
  // runs.
  OxSystemSimulation::EndEffectorSets guideFrames(2);
  for (unsigned int i = 0; i < 2; ++i)
    for (char const* link : {"arm.3", "arm.2"}) {
      OxPointEndEffector point;
      point.setLinkIdentifier(link);
      guideFrames[i].addEndEffector(point);
    }
  simulation.setGuideFrameEndEffectorSetVec(guideFrames);
  OxManipulatorSystemState state;
  simulation.calculateState(0.0, state);
  OxSimulationInterface iface;
  iface.init(simulation);
  OxVector const shift = state.positionStates()[0].coordSysXForm().translation() +
                         simulation.statedSystem().system().manipulators()[0].coordSysXForm().translation();
  for (unsigned int frame = 1; frame <= 5; ++frame) {
    SCOPED_TRACE(frame);
    double const t = 0.01 * frame;
    iface.getState(simulation, state, t);
    Placements const& desired = iface.desiredPlacementVector();
    ASSERT_EQ(desired.size(), 2u);
    EXPECT_EQ(desired[0].size(), 2u);
    EXPECT_EQ(desired[1].size(), 2u);
    // At frame 5, t = 0.05 and the angle is about 0.105 rad, so c0 is about 0.9945 and frame 0 has
    // moved less than 0.002 along y. The tolerance of 1e-12 still tells that from standing still.
    double const c0 = std::cos(2.0 * M_PI * t / 3.0);
    OxVector const p0 = 0.5 * ((1.0 + c0) * OxVector(0.5, -0.5, 0.8) + (1.0 - c0) * OxVector(0.5, -1.0, 0.8));
    EXPECT_TRUE(desired[0].offsetTransformations()[0].translation().approxEq(p0 + shift, 1e-12));
    // The simulation's own placement has an entry for each end-effector in its set, force
    // control's included, while the interface keeps to its two guide frames.
    EXPECT_EQ(simulation.desiredPlacementVector()[0].size(), simulation.endEffectorSet(0).size());
  }
}

}  // namespace
