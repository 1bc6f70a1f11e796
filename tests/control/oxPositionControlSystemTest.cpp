/*
 * Drives position control systems through calculateState() or single steps and checks the own
 * time, the own state and the state handed back, which can lie ahead of the own one. The fixture
 * attaches one system to the two-arm sample; tests that vary settings often attach a fresh one.
 * pointControl() gives manipulator 0 one point end-effector and manipulator 1 none. The own time
 * advances in whole steps and the remainder is propagated into the returned state, which is where
 * many expected times come from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "control/oxControlTokens.h"
#include "control/position/oxPosContSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/control/oxPositionControlTestSystem.h"
#include "tests/support/oxAllocationCount.h"
#include "tests/support/oxSelfTestScratch.h"

// Position control on the two-arm sample stated system: stepping and the
// final propagation, the restarts, the return modes, the two passes with
// the singularity test, the stops at joint limits and the accessors.

namespace {

using namespace OxPositionControlTest;

// The step that attached systems start with. Most tests do not set it, so their expected times
// depend on the two being equal.
double const kDt = 0.008;

// Starts each test from a newly attached `system`. The static helpers take the system or the rates
// as arguments, so they serve the additional systems that tests create.
class OxPositionControlSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    stated = OxStatedSystem::testObject();
    attach(system, stated, pointControl(stated));
  }

  /// Point end-effector 0 of manipulator 0 sent by `offset` from where it is.
  void moveTarget(OxVector const& offset) {
    // Starts from the actual placement, not the desired one, so the offset is the position error
    // the controller sees at the moment of the call.
    OxCoordinateSystemTransformation target = system.actualPlacement(0, 0);
    target.setTranslation(target.translation() + offset);
    ASSERT_TRUE(system.setDesiredPlacement(0, 0, target));
  }

  OxVector tip() const { return system.actualPlacement(0, 0).translation(); }

  /// Point end-effector 0 of `p`'s manipulator 0 sent 0.1 m along every axis
  /// with a desired velocity, which the returned rates would follow.
  static void askToMoveAtAVelocity(OxPositionControlSystem& p) {
    OxCoordinateSystemTransformation target = p.actualPlacement(0, 0);
    target.setTranslation(target.translation() + OxVector(0.1, 0.1, 0.1));
    ASSERT_TRUE(p.setDesiredPlacement(0, 0, target));
    // Three values, one per axis of a point. The desired velocity is 0.2 along y alone, while the
    // placement asks for motion along all three axes.
    OxPositionControlSystem::Values feedForward(3);
    feedForward[1].value() = 0.2;
    ASSERT_TRUE(p.setDesiredVelocity(0, 0, feedForward));
  }

  // Largest magnitude among the joint rates and the six base rates, so 0 means that neither the
  // joints nor the base move. A NaN rate does not raise it, because std::max keeps its first
  // argument when the comparison is false.
  static double maxRate(OxVelocityState const& v) {
    double m = 0.0;
    for (unsigned int k = 0; k < v.jointVelocities().size(); ++k)
      m = std::max(m, std::fabs(v.jointVelocities()[k].value()));
    for (unsigned int k = 0; k < 6; ++k) m = std::max(m, std::fabs(v.generalVelocity()[k]));
    return m;
  }

  OxStatedSystem stated;
  OxPositionControlSystem system;
};

TEST_F(OxPositionControlSystemTest, ConnectsAndHoldsWhereItIs) {
  ASSERT_NE(system.statedSystem(), nullptr);
  EXPECT_NE(system.statedSystem(), &stated);  // a copy of its own
  EXPECT_TRUE(system.integrityCheck());
  ASSERT_EQ(system.desiredPlacementVector().size(), 2u);
  EXPECT_EQ(system.endEffectorTools().size(), 2u);
  EXPECT_EQ(system.propagationResultDataVector().size(), 2u);
  EXPECT_EQ(system.desiredPlacementVector()[0], system.actualPlacementVector()[0]);
  EXPECT_EQ(system.desiredVelocityVector()[0].generalEndEffectorVelocities()[0].size(), 3u);
  // Told to stay, the arm does not move.
  OxManipulatorSystemState state;
  ASSERT_TRUE(system.calculateState(0.1, state));
  EXPECT_TRUE(tip().approxEq(system.desiredPlacement(0, 0).translation(), 1e-12));
  EXPECT_LT(maxRate(state.velocityStates()[0]), 1e-9);
}

TEST_F(OxPositionControlSystemTest, StepsAreCappedAndTheRestIsPropagated) {
  // 0.1 s is 12.5 steps of 0.008 s, which calls for 11 steps. Capped at ten, the own time ends at
  // 0.08, and the propagation covers at most two more steps, up to 0.096. With room for 11 the own
  // time is 0.088, and the remaining 0.012 s, one and a half steps, is propagated in full.
  struct Case {
    char const* name;
    unsigned int maxIterations;
    double ownTime, returnedTime;
  } const cases[] = {{"ten steps, propagation capped", 10, 0.08, 0.096},
                     {"eleven steps to t", 20, 0.088, 0.1}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxPositionControlSystem p;
    attach(p, stated, pointControl(stated));
    p.setMaxIterations(c.maxIterations);
    OxManipulatorSystemState state;
    ASSERT_TRUE(p.calculateState(0.1, state));
    EXPECT_NEAR(p.time(), c.ownTime, 1e-12);
    EXPECT_NEAR(state.time(), c.returnedTime, 1e-12);
  }
}

TEST_F(OxPositionControlSystemTest, ATargetOnTheTimeGridTakesAllItsSteps) {
  // k steps ahead: k - 1 steps, whatever the rounding of k * kDt.
  for (unsigned int k : {2u, 11u, 15u, 22u, 30u}) {
    SCOPED_TRACE(k);
    OxPositionControlSystem p;
    attach(p, stated, pointControl(stated));
    p.setMaxIterations(50);
    OxManipulatorSystemState state;
    ASSERT_TRUE(p.calculateState(k * kDt, state));
    EXPECT_NEAR(p.time(), (k - 1) * kDt, 1e-12);
  }
}

TEST_F(OxPositionControlSystemTest, RestartsOnlyForATimeMoreThanOneStepBack) {
  moveTarget(OxVector(0.0, 0.0, 0.05));
  OxManipulatorSystemState state;
  ASSERT_TRUE(system.calculateState(0.1, state));
  ASSERT_NEAR(system.time(), 0.08, 1e-12);
  // Copied now, because the last case below restarts the system and this state, at 0.08 s, is
  // needed again after it.
  OxManipulatorSystemState const reached = system.statedSystem()->state();
  // The cases run in this order on one system. The first two are propagated 5 ms forward and 5 ms
  // back from 0.08 s without a step. The third lies 30 ms back, more than one step of 8 ms, so it
  // starts over at time 0: 0.05 s is 6.25 steps, five are taken, and the own time is 0.04 s.
  struct Case {
    char const* name;
    double t, ownTime;
  } const cases[] = {{"within one step ahead", 0.085, 0.08},
                     {"less than a step back", 0.075, 0.08},
                     {"more than a step back", 0.05, 0.04}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(system.calculateState(c.t, state));
    EXPECT_NEAR(state.time(), c.t, 1e-12);
    EXPECT_NEAR(system.time(), c.ownTime, 1e-12);
  }
  // The last case restarted from the initial state: it took the steps that
  // a fresh system takes to that time.
  OxPositionControlSystem fresh;
  attach(fresh, stated, pointControl(stated));
  // The restart keeps the desired placements, so the fresh system needs the same ones to take the
  // same path.
  fresh.setDesiredPlacementVector(system.desiredPlacementVector());
  ASSERT_TRUE(fresh.calculateState(0.05, state));
  EXPECT_TRUE(system.statedSystem()->state().approxEq(fresh.statedSystem()->state(), 1e-12));
  // Without steps the state is the own one propagated by its rates.
  system.setCurrentState(reached);
  ASSERT_TRUE(system.calculateState(0.075, state));
  OxManipulatorSystemState expected;
  // 0.075 lies 5 ms before the own time of 0.08, so the expected state comes from propagating
  // backwards.
  system.statedSystem()->propagateTo(0.075, expected, nullptr);
  EXPECT_TRUE(state.approxEq(expected, 1e-15));
}

// A solve outside stepping after setCurrentState works on the kinematics of
// the new state, as a system attached at that state does.
TEST_F(OxPositionControlSystemTest, ASolveAfterSetCurrentStateIsThatOfTheNewState) {
  OxPositionControlSystem::Values feedForward(3);
  feedForward[0].value() = 0.1;
  feedForward[2].value() = -0.2;
  OxManipulatorSystemState moved = stated.state();
  moved.positionStates()[0].jointPositions()[0].value() += 0.4;
  moved.positionStates()[0].jointPositions()[1].value() -= 0.3;
  ASSERT_TRUE(system.setDesiredVelocity(0, 0, feedForward));
  OxPositionControlSystem::VelocityStates before, after, expected;
  // Solved once before the state changes, so that kinematics are already in place which the second
  // solve must not reuse. That `before` differs from the expected rates shows below that old
  // kinematics would be noticed.
  system.calculateVelocityStateNoPositionControl(before);
  system.setCurrentState(moved);
  system.calculateVelocityStateNoPositionControl(after);

  OxStatedSystem movedStated = stated;
  movedStated.setState(moved);
  // The reference reaches the new state by being attached to it, so it has no earlier solve to
  // carry over.
  OxPositionControlSystem fresh;
  attach(fresh, movedStated, pointControl(movedStated));
  ASSERT_TRUE(fresh.setDesiredVelocity(0, 0, feedForward));
  fresh.calculateVelocityStateNoPositionControl(expected);
  ASSERT_EQ(after.size(), expected.size());
  EXPECT_GT(maxRate(expected[0]), 1e-3);
  EXPECT_FALSE(before[0].approxEq(expected[0], 1e-6));
  for (unsigned int i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i].approxEq(expected[i], 1e-12)) << i;
}

TEST_F(OxPositionControlSystemTest, OffZeroStepAndNoSystem) {
  moveTarget(OxVector(0.0, 0.05, 0.0));
  OxManipulatorSystemState state;
  // A step of exactly zero is accepted: the call succeeds and returns the own state unchanged, as
  // it does for a system that is switched off.
  system.setTimeStep(0.0);
  ASSERT_TRUE(system.calculateState(0.1, state));
  EXPECT_EQ(state, system.statedSystem()->state());
  EXPECT_EQ(system.time(), 0.0);
  system.setTimeStep(kDt);
  system.setIsOn(false);
  ASSERT_TRUE(system.calculateState(0.1, state));
  EXPECT_EQ(state, system.statedSystem()->state());

  // Without a stated system the result depends on the switch: on, the call fails; off, it succeeds
  // because nothing is asked of it. The caller's state stays as it was in both cases.
  OxPositionControlSystem empty;
  OxManipulatorSystemState untouched = OxManipulatorSystemState::testObject();
  OxManipulatorSystemState const before = untouched;
  EXPECT_FALSE(empty.calculateState(0.1, untouched));
  empty.setIsOn(false);
  EXPECT_TRUE(empty.calculateState(0.1, untouched));
  EXPECT_EQ(untouched, before);
  EXPECT_EQ(empty.time(), 0.0);
}

TEST_F(OxPositionControlSystemTest, ATimeStepThatIsNotFiniteIsRefused) {
  moveTarget(OxVector(0.0, 0.05, 0.0));
  for (double dt : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(dt);
    system.setTimeStep(dt);
    // The sample state stands for whatever the caller passed in; a refused call must not write to
    // it.
    OxManipulatorSystemState state = OxManipulatorSystemState::testObject();
    OxManipulatorSystemState const before = state;
    Ox::PrintCapture capture;
    EXPECT_FALSE(system.calculateState(0.1, state));
    EXPECT_EQ(capture.text(), "OxPositionControlSystem::calculateState(): the time step " +
                                  std::string(std::isnan(dt) ? "nan" : "inf") +
                                  " s is not finite; nothing is calculated.\n");
    EXPECT_EQ(state, before);
    EXPECT_EQ(system.time(), 0.0);
  }
}

TEST_F(OxPositionControlSystemTest, ANegativeTimeStepIsRefused) {
  // Divided by the zero guard it made the most steps, each stepping the own
  // time back, so that every call for a later time went further back.
  moveTarget(OxVector(0.0, 0.05, 0.0));
  system.setTimeStep(-kDt);
  // Kept to show that the refusal comes before the first step: the whole own state is compared
  // afterwards, not just its time.
  OxManipulatorSystemState const own = system.statedSystem()->state();
  OxManipulatorSystemState state = OxManipulatorSystemState::testObject();
  OxManipulatorSystemState const before = state;
  Ox::PrintCapture capture;
  EXPECT_FALSE(system.calculateState(0.1, state));
  EXPECT_EQ(capture.text(), "OxPositionControlSystem::calculateState(): the time step -0.008"
                                " s is not positive; nothing is calculated.\n");
  EXPECT_EQ(state, before);
  EXPECT_EQ(system.time(), 0.0);
  EXPECT_EQ(system.statedSystem()->state(), own);
}

// A time that is no time, or an own time that is not finite, gives no count
// of steps and a state of NaN positions; an infinite target with a finite own
// time is only capped.
TEST_F(OxPositionControlSystemTest, TimesThatGiveNoStepCountAreRefused) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  // The first two cases have a target that is refused while the own time is valid. In the other
  // three the own time is at fault, and the message names it even where the target is infinite
  // too.
  struct Case {
    char const* name;
    double t, ownTime;
    char const* message;
  } const cases[] = {
      {"a target that is not a number", nan, 0.0,
       "OxPositionControlSystem::calculateState(): no state is calculated at the time nan s.\n"},
      {"a target before every time", -inf, 0.0,
       "OxPositionControlSystem::calculateState(): no state is calculated at the time -inf s.\n"},
      {"an own time that is not a number", 0.1, nan,
       "OxPositionControlSystem::calculateState(): the own state's time nan s is not finite; "
       "nothing is calculated.\n"},
      {"an own time before every time", 0.1, -inf,
       "OxPositionControlSystem::calculateState(): the own state's time -inf s is not finite; "
       "nothing is calculated.\n"},
      {"both infinite", inf, inf,
       "OxPositionControlSystem::calculateState(): the own state's time inf s is not finite; "
       "nothing is calculated.\n"}};
  moveTarget(OxVector(0.0, 0.05, 0.0));
  system.setTimeStep(kDt);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, because a refused call leaves the own time as it is and the
    // previous case's value would remain.
    system.setTime(c.ownTime);
    OxManipulatorSystemState const own = system.statedSystem()->state();
    OxManipulatorSystemState state = OxManipulatorSystemState::testObject();
    OxManipulatorSystemState const before = state;
    Ox::PrintCapture capture;
    EXPECT_FALSE(system.calculateState(c.t, state));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(state, before);
    OxManipulatorSystemState const& after = system.statedSystem()->state();
    // NaN is not equal to itself, so an unchanged NaN time needs a test of its own. For the same
    // reason the positions are compared separately instead of the whole state.
    EXPECT_TRUE(after.time() == own.time() || (std::isnan(after.time()) && std::isnan(own.time())));
    EXPECT_EQ(after.positionStates(), own.positionStates());
  }
  system.setTime(0.0);
  OxManipulatorSystemState state;
  // An infinite target hits both caps: ten steps bring the own time to 0.08, and two further steps
  // of propagation bring the returned state to 0.096.
  ASSERT_TRUE(system.calculateState(inf, state));
  EXPECT_NEAR(system.time(), 10 * kDt, 1e-12);
  EXPECT_NEAR(state.time(), 12 * kDt, 1e-12);
}

TEST_F(OxPositionControlSystemTest, VelocityReturnModes) {
  OxPositionControlSystem reference;
  attach(reference, stated, pointControl(stated));
  OxManipulatorSystemState expected;
  // Gives a position error along x and a desired velocity along y. With both present, the rates
  // with position control differ from those of the desired velocity alone, so modes 0 and 1 can be
  // told apart.
  auto prepare = [](OxPositionControlSystem& p) {
    OxCoordinateSystemTransformation target = p.actualPlacement(0, 0);
    target.setTranslation(target.translation() + OxVector(0.05, 0.0, 0.0));
    p.setDesiredPlacement(0, 0, target);
    OxPositionControlSystem::Values feedForward(3);
    feedForward[1].value() = 0.2;
    p.setDesiredVelocity(0, 0, feedForward);
  };
  prepare(reference);
  ASSERT_TRUE(reference.calculateState(0.1, expected));
  ASSERT_GT(maxRate(expected.velocityStates()[0]), 1e-3);

  // 0 returns the rates of position control, 1 those of the desired velocities alone, 2 zeros. 3
  // is unknown: it prints a message and behaves as 0.
  for (unsigned int mode : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(mode);
    OxPositionControlSystem p;
    attach(p, stated, pointControl(stated));
    prepare(p);
    p.setVelocityStateReturnMode(mode);
    OxManipulatorSystemState state;
    Ox::PrintCapture capture;
    ASSERT_TRUE(p.calculateState(0.1, state));
    // The mode affects the rates that are handed back, not the motion, so the positions agree with
    // the reference in all four cases.
    EXPECT_TRUE(state.positionStates()[0] == expected.positionStates()[0]);
    if (mode == 1) {
      EXPECT_EQ(state.velocityStates(), p.noPosControlVelocityStateVector());
      // Rates of the feed-forward alone: not those of the correction.
      EXPECT_GT(maxRate(state.velocityStates()[0]), 1e-3);
      EXPECT_FALSE(state.velocityStates()[0] == expected.velocityStates()[0]);
    } else if (mode == 2) {
      for (unsigned int i = 0; i < state.velocityStates().size(); ++i)
        EXPECT_EQ(maxRate(state.velocityStates()[i]), 0.0);
    } else {
      EXPECT_EQ(state.velocityStates(), expected.velocityStates());
    }
    EXPECT_EQ(capture.text(), mode == 3
                                  ? "OxPositionControlSystem::calculateState()-> bad velocity state return "
                                    "mode: 3; using the position control result.\n"
                                  : "");
  }
}

TEST_F(OxPositionControlSystemTest, ReachesATargetInFiftySteps) {
  system.setTimeStep(0.02);
  OxCoordinateSystemTransformation target;
  target.setTranslation(OxVector(1.5, 0.5, 0.8));
  ASSERT_TRUE(system.setDesiredPlacement(0, 0, target));
  // The distance at the start has to be well above the final tolerance of 1e-5, or the arrival
  // would prove nothing.
  double const start = (tip() - target.translation()).mag();
  ASSERT_GT(start, 0.1);
  // Fifty single steps of 0.02 s make up the 1.0 s checked below. The argument is true at the last
  // step alone.
  for (int k = 0; k < 50; ++k) system.moveForwardOneTimeStep(k == 49);
  EXPECT_NEAR(system.time(), 1.0, 1e-12);
  EXPECT_TRUE(tip().approxEq(target.translation(), 1e-5)) << tip().x << " " << tip().y << " " << tip().z;
  // The other arm had nothing to do.
  EXPECT_EQ(system.statedSystem()->state().positionStates()[1], stated.state().positionStates()[1]);
}

TEST_F(OxPositionControlSystemTest, AJointLimitPutsTheManipulatorBackAtRest) {
  // Joint 0 of manipulator 0 may not move at all.
  OxStatedSystem limited = stated;
  double const q0 = stated.state().positionStates()[0].jointPositions()[0].value();
  std::string const label = limited.system().manipulators()[0].linkByIndex(0)->label();
  // The two calls set the lower and the upper limit, 1e-9 to either side of the present value, so
  // practically any motion of this joint leaves the range.
  ASSERT_TRUE(limited.setJointLimit(0, label, true, q0 - 1e-9));
  ASSERT_TRUE(limited.setJointLimit(0, label, false, q0 + 1e-9));
  for (bool twoPasses : {false, true}) {
    SCOPED_TRACE(twoPasses ? "two passes" : "one pass");
    OxPositionControlSystem p;
    attach(p, limited, pointControl(limited));
    p.setUseTwoPasses(twoPasses);
    // This mode would hand back the rates of the desired velocity even though the arm stands
    // still. The check at the end of the loop shows that a stopped manipulator returns zero rates
    // here too.
    p.setVelocityStateReturnMode(OxPositionControlSystem::DESIRED_VELOCITY_BASED);
    // A fatal assertion inside a helper ends the helper alone; this macro ends the test as well.
    ASSERT_NO_FATAL_FAILURE(askToMoveAtAVelocity(p));
    OxManipulatorSystemState state;
    // Two steps ahead means one step taken and the other propagated, so the flags and the state
    // below are those of a single step.
    ASSERT_TRUE(p.calculateState(2 * kDt, state));  // exactly one step
    ASSERT_NEAR(p.time(), kDt, 1e-15);
    EXPECT_TRUE(p.propagationResultDataVector()[0].hitJointLimit());
    EXPECT_FALSE(p.propagationResultDataVector()[1].hitJointLimit());
    // The whole manipulator goes back to its position before the step, not just the joint at its
    // limit. Manipulator 1 reports no hit.
    EXPECT_EQ(p.statedSystem()->state().positionStates()[0], limited.state().positionStates()[0]);
    EXPECT_EQ(maxRate(p.statedSystem()->state().velocityStates()[0]), 0.0);
    EXPECT_EQ(maxRate(state.velocityStates()[0]), 0.0);  // return mode 1 too
  }
}

TEST_F(OxPositionControlSystemTest, ACollisionInASinglePassStepReturnsNoRates) {
  // The second arm placed on the first: they collide in every state.
  OxStatedSystem overlapping = stated;
  OxManipulatorSystemState start = overlapping.state();
  // Copies the joint positions and the base placement, so both arms occupy the same space from the
  // start.
  start.positionStates()[1] = start.positionStates()[0];
  overlapping.setState(start);
  OxPositionControlSystem p;
  attach(p, overlapping, pointControl(overlapping));
  p.setUseTwoPasses(false);
  // 2 is the value of MANIPULATOR_COLLISION.
  p.setCollisionAvoidanceMode(2);
  p.setVelocityStateReturnMode(OxPositionControlSystem::DESIRED_VELOCITY_BASED);
  ASSERT_NO_FATAL_FAILURE(askToMoveAtAVelocity(p));
  OxManipulatorSystemState state;
  ASSERT_TRUE(p.calculateState(2 * kDt, state));  // exactly one step
  ASSERT_TRUE(p.propagationResultDataVector()[0].collisionOccurred());
  // The step is undone: the arm is back at the positions it had when the collision test failed.
  EXPECT_EQ(p.statedSystem()->state().positionStates()[0], start.positionStates()[0]);
  EXPECT_EQ(maxRate(state.velocityStates()[0]), 0.0);
}

TEST_F(OxPositionControlSystemTest, StopsExactlyTheManipulatorsThatHitALimitOrCollided) {
  OxManipulatorSystemState const before = system.statedSystem()->state();
  // The state after an imagined step: joint 1 of both manipulators has moved by 0.1 and turns at a
  // rate of 2.0, which is the value maxRate() reports while a manipulator is left alone.
  OxManipulatorSystemState moved = before;
  for (unsigned int i = 0; i < 2; ++i) {
    moved.positionStates()[i].jointPositions()[1].value() += 0.1;
    moved.velocityStates()[i].jointVelocities()[1].value() = 2.0;
  }
  struct Case {
    char const* name;
    bool limit, collision;
  } const cases[] = {{"joint limit", true, false}, {"collision", false, true}, {"neither", false, false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxStatedSystem ss = *system.statedSystem();
    ss.setState(moved);
    // The flags are set for manipulator 1 alone. Manipulator 0 keeps its default result and must
    // come through with the moved position and rate.
    OxPositionControlSystem::PropagationResults results(2);
    results[1].setHitJointLimit(c.limit);
    results[1].setCollisionOccurred(c.collision);
    system.resetAndStopManipulatorsAtLimits(ss, results, before);
    EXPECT_EQ(ss.state().positionStates()[0], moved.positionStates()[0]);
    EXPECT_EQ(ss.state().velocityStates()[0], moved.velocityStates()[0]);
    bool const stopped = c.limit || c.collision;
    EXPECT_EQ(ss.state().positionStates()[1], (stopped ? before : moved).positionStates()[1]);
    EXPECT_EQ(maxRate(ss.state().velocityStates()[1]), stopped ? 0.0 : 2.0);
  }
}

/// The singularity test between the passes on hand-made determinants and
/// null spaces.
TEST_F(OxPositionControlSystemTest, DeterminantSignsDecideBetweenAveragingAndStopping) {
  // A null space of two directions in three joints, the columns (1, 0, 0.5) and (0, 1, 0).
  // `flipped` negates the second column: it spans the same space with the opposite orientation,
  // which turns the sign of the determinant without any singularity in between.
  OxReArray N(3, 2);
  N[0][0] = 1.0, N[1][1] = 1.0, N[2][0] = 0.5;
  OxReArray flipped = N;
  for (unsigned int r = 0; r < 3; ++r) flipped[r][1] = -flipped[r][1];
  OxManipulatorSystemState before = system.statedSystem()->state();
  OxManipulatorSystemState after = before;
  // The rates are 0.2 in the first pass and 0.4 in the second, so averaging gives 0.3 and stopping
  // gives 0. No other outcome matches the expected values below.
  for (unsigned int i = 0; i < 2; ++i) {
    auto& q0 = before.velocityStates()[i].jointVelocities();
    auto& q1 = after.velocityStates()[i].jointVelocities();
    for (unsigned int k = 0; k < q0.size(); ++k) q0[k].value() = 0.2, q1[k].value() = 0.4;
    after.positionStates()[i].jointPositions()[0].value() += 0.3;
  }
  after.setTime(before.time() + kDt);
  // An exact zero in either pass is a singularity. A sign change counts as one if the magnitude
  // does not grow, as from 0.3 to -0.2 or to -0.3; if it grows, as from 0.2 to -0.3, it counts
  // only without a null space. A flip of the null space explains the sign change and cancels it.
  struct Case {
    char const* name;
    double det1, det2;
    bool flip, singular;
    bool square = false;  // no null space: the determinants are the Jacobian's own
  } const cases[] = {{"sign change", 0.3, -0.2, false, true},
                     {"sign change, magnitude kept", 0.3, -0.3, false, true},
                     // Leaving a singularity: the sign at it, or the turn of
                     // the null space beside it, is no passage.
                     {"sign change, growing", 0.2, -0.3, false, false},
                     {"starting on the singularity", 1e-12, -0.3, false, false},
                     // Without a null space a sign change is a passage.
                     {"sign change, growing, no null space", 0.2, -0.3, false, true, true},
                     {"flipped null space", 0.3, -0.2, true, false},
                     {"same sign", 0.3, 0.2, false, false},
                     {"zero in the first pass", 0.0, 0.2, false, true},
                     {"zero in the second pass", 0.3, 0.0, false, true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxPositionControlSystem::Determinants det1(2), det2(2);
    det1[0].value() = c.det1, det2[0].value() = c.det2;
    // Manipulator 1 has the same determinant in both passes, so it must be averaged in each case,
    // whatever happens to manipulator 0.
    det1[1].value() = det2[1].value() = 1.0;
    std::vector<OxReArray> const N1 = {c.square ? OxReArray() : N, N};
    std::vector<OxReArray> const N2 = {c.square ? OxReArray() : c.flip ? flipped : N, N};
    // Runs before the filter, because it corrects the signs of the second determinants for a
    // turned null space. In the flipped case -0.2 is then compared as 0.2 with 0.3. The next check
    // shows that magnitudes are left alone.
    system.processDeterminants(det2, N1, N2);
    EXPECT_EQ(std::fabs(det2[0].value()), std::fabs(c.det2));
    OxManipulatorSystemState out = after;
    system.multipassFilter(before, after, det1, det2, out);
    // The filter puts positions and time back to the start and leaves the filtered rates, so that
    // the actual step can be made from there.
    EXPECT_EQ(out.positionStates(), before.positionStates());
    EXPECT_EQ(out.time(), before.time());
    EXPECT_EQ(system.propagationResultDataVector()[0].hitSingularity(), c.singular);
    EXPECT_FALSE(system.propagationResultDataVector()[1].hitSingularity());
    double const expected = c.singular ? 0.0 : 0.3;
    auto const& q0 = out.velocityStates()[0].jointVelocities();
    auto const& q1 = out.velocityStates()[1].jointVelocities();
    for (unsigned int k = 0; k < q0.size(); ++k) EXPECT_NEAR(q0[k].value(), expected, 1e-15);
    for (unsigned int k = 0; k < q1.size(); ++k) EXPECT_NEAR(q1[k].value(), 0.3, 1e-15);
    // The cases share one system, so a flag left set would be read by the next case. The step also
    // moves the system on, which does no harm here: `before` and `after` are copies made ahead of
    // the loop.
    system.moveForwardOneTimeStep(false);  // clears the flags
  }
}

TEST_F(OxPositionControlSystemTest, AFailedSolveStopsTheManipulatorInTheSecondPass) {
  // A core without weighting cannot be solved: zero rates, determinant 0.
  OxControlExpressionCore const unsolvable;
  OxPositionControlSystem p;
  attach(p, stated, pointControl(stated, 1.5, &unsolvable));
  OxCoordinateSystemTransformation target = p.actualPlacement(0, 0);
  target.setTranslation(target.translation() + OxVector(0.1, 0.0, 0.0));
  ASSERT_TRUE(p.setDesiredPlacement(0, 0, target));
  // Makes a single step, with two passes as the system starts out. The failed solve counts as a
  // zero determinant, and the arm stays where it was although its target lies 0.1 m away.
  p.moveForwardOneTimeStep(true);
  EXPECT_TRUE(p.propagationResultDataVector()[0].hitSingularity());
  EXPECT_EQ(p.statedSystem()->state().positionStates()[0], stated.state().positionStates()[0]);
}

TEST_F(OxPositionControlSystemTest, SensedBasesAreAssimilatedByElapsedTime) {
  // Manipulator 0 floats, manipulator 1 stays fixed.
  OxStatedSystem free = stated;
  OxIndividualManipulator arm = free.system().manipulators()[0];
  arm.setIsFixedBase(false);
  // Puts the changed arm in the place of the old one with the same positions and rates, so the
  // free base is the one difference from the sample.
  ASSERT_TRUE(free.exchangeManipulator(0, arm, stated.state().positionStates()[0],
                                       stated.state().velocityStates()[0]));
  ASSERT_FALSE(free.system().manipulators()[0].isFixedBase());
  ASSERT_TRUE(free.system().manipulators()[1].isFixedBase());
  OxPositionControlSystem p;
  attach(p, free, pointControl(free));
  OxManipulatorSystemState sensed = p.statedSystem()->state();
  // The sensed state differs in the base, by 1.0 along x, and in joint 0. The base shift of 1.0
  // makes the distance moved equal to the weight. The joint difference must have no effect.
  for (unsigned int i = 0; i < 2; ++i) {
    OxCoordinateSystemTransformation& base = sensed.positionStates()[i].coordSysXForm();
    base.setTranslation(base.translation() + OxVector(1.0, 0.0, 0.0));
    sensed.positionStates()[i].jointPositions()[0].value() += 0.5;
  }
  OxManipulatorSystemState const start = p.statedSystem()->state();
  // The weights follow 1 - 0.02^t with t the elapsed time in seconds: 0 for no time, 1 -
  // 0.02^0.008 = 0.0308115 after one control step, and 0.98 after a full second.
  struct Case {
    double elapsed, weight;
  } const cases[] = {{0.0, 0.0}, {0.008, 0.0308115}, {1.0, 0.98}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.elapsed);
    // Puts the base back, since otherwise the shift from the previous case would add to this one.
    p.setCurrentState(start);
    p.setSensedState(sensed, c.elapsed);
    OxManipulatorSystemState const& now = p.statedSystem()->state();
    OxVector const moved = now.positionStates()[0].coordSysXForm().translation() -
                           start.positionStates()[0].coordSysXForm().translation();
    EXPECT_NEAR(moved.x, c.weight, 1e-7);
    EXPECT_EQ(now.positionStates()[0].jointPositions(), start.positionStates()[0].jointPositions());
    EXPECT_EQ(now.positionStates()[1], start.positionStates()[1]);  // fixed base
  }
}

TEST_F(OxPositionControlSystemTest, SingleValueAccessorsReportBadIndices) {
  OxManipulatorEndEffectorPlacement const placement = OxManipulatorEndEffectorPlacement::testObject();
  OxManipulatorEndEffectorVelocity const velocity;
  OxPositionControlSystem::Values const values(3);
  OxManipulatorActiveState active;
  OxCoordinateSystemTransformation frame;
  // Each call returns true if the operation reacted to the bad index as it should: a getter with
  // the identity, a setter with false. Setters without a result return true here and are judged by
  // their message and by the unchanged desires after the loop. The sample has two manipulators, so
  // index 5 is out of range.
  struct Case {
    char const* name;
    std::function<bool()> call;  // false where the operation fails
    std::string message;
  } const cases[] = {
      {"desired placement, manipulator",
       [&] { return system.desiredPlacement(5, 0) == OxCoordinateSystemTransformation::identity(); },
       "OxPositionControlSystem::desiredPlacement(), bad manipulator index (5)."},
      {"desired placement, end-effector",
       [&] { return system.desiredPlacement(0, 7) == OxCoordinateSystemTransformation::identity(); },
       "OxPositionControlSystem::desiredPlacement(), bad end-effector index (7)."},
      {"set placement",
       [&] {
         system.setDesiredPlacement(placement, 5);
         return true;
       },
       "OxPositionControlSystem::setDesiredPlacement(): index 5 is to big for the placement size (2).\n"},
      {"set frame, manipulator", [&] { return !system.setDesiredPlacement(5, 0, frame); },
       "OxPositionControlSystem::setDesiredPlacement(): bad manipulator (5).\n"},
      {"set frame, end-effector", [&] { return !system.setDesiredPlacement(0, 4, frame); },
       "OxManipulatorEndEffectorPlacement::setOffsetInSystem(), bad index (4)."},
      {"add placement",
       [&] {
         system.addDesiredPlacement(5, placement);
         return true;
       },
       "OxPositionControlSystem::addDesiredPlacement(): index 5 is to big for the placement size (2).\n"},
      {"set velocity",
       [&] {
         system.setDesiredVelocity(velocity, 5);
         return true;
       },
       "OxPositionControlSystem::setDesiredVelocity(): index 5 is to big for the placement size (2).\n"},
      {"set values, manipulator", [&] { return !system.setDesiredVelocity(5, 0, values); },
       "OxPositionControlSystem::setDesiredVelocity(): bad manipulator (5).\n"},
      {"set values, end-effector", [&] { return !system.setDesiredVelocity(0, 3, values); }, ""},
      {"actual placement",
       [&] { return system.actualPlacement(0, 7) == OxCoordinateSystemTransformation::identity(); },
       "OxPositionControlSystem::actualPlacement(): bad manipulator and end effector (0, 7).\n"},
      {"placement, manipulator", [&] { return !system.calcEndEffectorPlacement(5, 0, active, frame); },
       "OxPositionControlSystem::calcAllEndEffectorPlacements(): invalid manipulator index 5\n"},
      {"placement, end-effector", [&] { return !system.calcEndEffectorPlacement(0, 2, active, frame); },
       "OxPositionControlSystem::calcAllEndEffectorPlacements(): invalid end-effector index 2\n"},
  };
  // Taken before the calls and compared after all of them, so a setter that wrote to some valid
  // entry in place of the bad one would be noticed.
  OxPositionControlSystem::Placements const placements = system.desiredPlacementVector();
  OxPositionControlSystem::Velocities const velocities = system.desiredVelocityVector();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    EXPECT_TRUE(c.call());
    EXPECT_EQ(capture.text(), c.message);
  }
  EXPECT_EQ(system.desiredPlacementVector(), placements);
  EXPECT_EQ(system.desiredVelocityVector(), velocities);
}

TEST_F(OxPositionControlSystemTest, PartsOfADescriptionForNoManipulatorKeepEveryonesDesires) {
  // Moves the desired placement away from the actual one. Desires that were set up anew from the
  // present pose would otherwise look the same as desires that were kept.
  moveTarget(OxVector(0.05, 0.0, 0.0));
  OxPositionControlSystem::Placements const placements = system.desiredPlacementVector();
  OxEndEffectorSet const set = system.endEffectorSet(0);
  OxControlExpressionContainer const container = system.controlExpressionContainer(0);
  OxIndividualVelocityControlDescription const description = system.individualVelocityControlDescription(0);
  struct Case {
    char const* name;
    std::function<void()> call;
  } const cases[] = {
      {"end-effector set", [&] { system.setEndEffectorSet(set, 5); }},
      {"expression container", [&] { system.setControlExpressionContainer(container, 5); }},
      {"description", [&] { system.setIndividualVelocityControlDescription(description, 5); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    c.call();
    EXPECT_EQ(system.desiredPlacementVector(), placements);
  }
}

TEST_F(OxPositionControlSystemTest, PlacementsAndVelocitiesInRange) {
  OxCoordinateSystemTransformation frame;
  ASSERT_TRUE(system.calcEndEffectorPlacement(0, 0, system.velocityControlSystem().activeStates()[0], frame));
  EXPECT_EQ(frame, system.actualPlacement(0, 0));
  // Adds to manipulator 1, which has no end-effector, so desired placements may outnumber the
  // end-effectors.
  system.addDesiredPlacement(1, OxManipulatorEndEffectorPlacement::testObject());
  EXPECT_EQ(system.desiredPlacementVector()[1].size(), 2u);
  EXPECT_EQ(system.desiredPlacement(1, 1), OxCoordinateSystemTransformation::testObject());
  OxPositionControlSystem::Values values(3);
  values[2].value() = 0.5;
  ASSERT_TRUE(system.setDesiredVelocity(0, 0, values));
  // Zeroes the values and shapes them by the end-effector sets: one triple for the point of
  // manipulator 0, and no entries for manipulator 1.
  system.zeroDesiredVelocityVector();
  ASSERT_EQ(system.desiredVelocityVector().size(), 2u);
  EXPECT_EQ(system.desiredVelocityVector()[0].generalEndEffectorVelocities()[0][2].value(), 0.0);
  EXPECT_EQ(system.desiredVelocityVector()[1].generalEndEffectorVelocities().size(), 0u);
}

TEST_F(OxPositionControlSystemTest, APlacementAtANewStateAllocatesNothingOnceWarm) {
  if (!OxAllocationCount::counts()) GTEST_SKIP() << "this build cannot count allocations";
  OxManipulatorActiveState& active = system.velocityControlSystem().activeStates()[0];
  OxPositionState position = active.positionState();
  OxCoordinateSystemTransformation frame;
  // The first call may allocate its working storage; the counted call below then finds it in
  // place.
  ASSERT_TRUE(system.calcEndEffectorPlacement(0, 0, active, frame));
  OxCoordinateSystemTransformation const first = frame;
  position.jointPositions()[0].value() += 0.25;
  // Done outside the counted block, so that storing the position state does not enter the count.
  active.setPositionState(position);
  {
    // Counts from its construction, and the braces confine it to the one call under test.
    OxAllocationCount const count;
    ASSERT_TRUE(system.calcEndEffectorPlacement(0, 0, active, frame));
    EXPECT_EQ(count.count(), 0u);
  }
  // A call that returned the old frame would allocate nothing either, so the frame has to have
  // changed.
  EXPECT_FALSE(frame.approxEq(first, 1e-6));
  // The end-effector's own placement at the new state, from the identity.
  OxCoordinateSystemTransformation expected;
  system.endEffectorSet(0).endEffectors()[0].calculatePlacement(
      system.statedSystem()->system().manipulators()[0], active, expected);
  EXPECT_EQ(frame, expected);
}

TEST_F(OxPositionControlSystemTest, CommandsThatCannotBeFormedAreZero) {
  moveTarget(OxVector(0.1, 0.0, 0.0));
  system.calculateVelocityState();
  // A reference into the system: after the next calculation it shows the new command. The sizes
  // are checked before the loop reads the values.
  auto const& commanded = system.commandedVelocities()[0].generalEndEffectorVelocities()[0];
  ASSERT_GT(std::fabs(commanded[0].value()), 1e-3);
  // Missing desired velocities: no command, not the last one.
  system.setDesiredVelocity(OxManipulatorEndEffectorVelocity(), 0);
  system.calculateVelocityState();
  ASSERT_EQ(commanded.size(), 3u);
  for (unsigned int k = 0; k < commanded.size(); ++k) EXPECT_EQ(commanded[k].value(), 0.0);
  EXPECT_EQ(maxRate(system.statedSystem()->state().velocityStates()[0]), 0.0);

  // Zero commands are shaped for the set even where none was formed yet.
  OxPointEndEffector point;
  point.setLinkIdentifier(tipLabel(stated, 1));
  OxEndEffectorSet set;
  set.addEndEffector(point);
  system.setEndEffectorSet(set, 1);
  system.setDesiredVelocity(OxManipulatorEndEffectorVelocity(), 1);
  system.calculateVelocityState();
  auto const& second = system.commandedVelocities()[1].generalEndEffectorVelocities();
  ASSERT_EQ(second.size(), 1u);
  ASSERT_EQ(second[0].size(), 3u);
  for (unsigned int k = 0; k < 3; ++k) EXPECT_EQ(second[0][k].value(), 0.0);

  // A target relative to a link that does not exist holds the end-effector.
  system.zeroDesiredVelocityVector();
  OxEndEffectorRelativeLinkData relative;
  relative.setIsRelativeLink(true);
  relative.setRelativeLinkID("nowhere");
  ASSERT_TRUE(system.setEndEffectorRelativeLinkData(0, 0, relative));
  Ox::PrintCapture capture;
  system.calculateVelocityState();
  EXPECT_NE(capture.text().find("bad reference link ID: nowhere"), std::string::npos);
  auto const& held = system.commandedVelocities()[0].generalEndEffectorVelocities()[0];
  ASSERT_EQ(held.size(), 3u);
  for (unsigned int k = 0; k < held.size(); ++k) EXPECT_EQ(held[k].value(), 0.0);
}

TEST_F(OxPositionControlSystemTest, DescriptionsThatDoNotMatchTheManipulators) {
  OxVelocityControlSystem one = pointControl(stated);
  unsigned int const last = 1;
  // Leaves one description for two manipulators.
  ASSERT_TRUE(one.deleteControlDescriptions(last));
  OxPositionControlSystem p;
  p.setVelocityControlSystem(one);
  Ox::PrintCapture capture;
  // The mismatch is found here, when the stated system arrives. The desired placements still get
  // one entry per manipulator, but the tools stay unconnected.
  p.setStatedSystem(&stated);
  EXPECT_EQ(capture.text(),
            "OxPositionControlSystem::initializeStates(): the number of control descriptions, 1, "
            "does not equal the number of manipulators,2.\n");
  EXPECT_EQ(p.desiredPlacementVector().size(), 2u);
  EXPECT_EQ(p.endEffectorTools()[0].manipulator(), nullptr);
  capture.clear();
  EXPECT_FALSE(p.integrityCheck());
  EXPECT_EQ(capture.text(),
            "OxPositionControlSystem::integrityCheck(): the number of control descriptions, 1, "
            "does not match the number of manipulators, 2.\n");
  OxManipulatorSystemState state = OxManipulatorSystemState::testObject();
  OxManipulatorSystemState const before = state;
  capture.clear();
  // Tries to initialise again, prints the same message and refuses. The caller's state and the own
  // time do not change.
  EXPECT_FALSE(p.calculateState(0.1, state));
  EXPECT_EQ(capture.text(),
            "OxPositionControlSystem::initializeStates(): the number of control descriptions, 1, "
            "does not equal the number of manipulators,2.\n");
  EXPECT_EQ(state, before);
  EXPECT_EQ(p.time(), 0.0);
}

TEST_F(OxPositionControlSystemTest, TakesItsOwnStatedSystemAgain) {
  moveTarget(OxVector(0.0, 0.0, 0.05));
  OxManipulatorSystemState state;
  ASSERT_TRUE(system.calculateState(0.1, state));
  // A full copy, because the system it is taken from is replaced in the next line.
  OxStatedSystem const expected = *system.statedSystem();
  // The argument points at the object the system itself owns. It has to be copied before the old
  // one is released, or the copy would read freed memory.
  system.setStatedSystem(system.statedSystem());
  ASSERT_NE(system.statedSystem(), nullptr);
  // Taken over as it was (the hold command then gives it new rates).
  EXPECT_EQ(system.statedSystem()->system(), expected.system());
  EXPECT_EQ(system.statedSystem()->state().positionStates(), expected.state().positionStates());
  // The state reached so far becomes the new initial state, the one a later restart goes back to.
  EXPECT_EQ(system.initialState(), expected.state());
  EXPECT_TRUE(system.integrityCheck());
}

TEST_F(OxPositionControlSystemTest, ReleasingTheStatedSystem) {
  // Null detaches: the velocity control system loses its stated system too, the own time reads 0,
  // and a later calculation fails.
  system.setStatedSystem(nullptr);
  EXPECT_EQ(system.statedSystem(), nullptr);
  EXPECT_EQ(system.velocityControlSystem().statedSystem(), nullptr);
  EXPECT_EQ(system.time(), 0.0);
  OxManipulatorSystemState state;
  EXPECT_FALSE(system.calculateState(0.1, state));
  EXPECT_FALSE(system.integrityCheck());
  // Copying must also work when there is no stated system to duplicate.
  OxPositionControlSystem const copy(system);
  EXPECT_EQ(copy, system);
}

TEST_F(OxPositionControlSystemTest, CopiesOwnTheirStatedSystem) {
  moveTarget(OxVector(0.0, 0.0, 0.05));
  OxManipulatorSystemState state;
  ASSERT_TRUE(system.calculateState(0.05, state));
  OxPositionControlSystem copy(system);
  ASSERT_NE(copy.statedSystem(), system.statedSystem());
  EXPECT_EQ(copy.statedSystem()->system(), system.statedSystem()->system());
  EXPECT_EQ(copy.statedSystem()->state().positionStates(), system.statedSystem()->state().positionStates());
  // The tools point at manipulators, so the copy's tools have to point into the copy's own stated
  // system. Pointers to the source's manipulators would dangle once the source is gone.
  EXPECT_EQ(copy.endEffectorTools()[0].manipulator(), &copy.statedSystem()->system().manipulators()[0]);
  OxPositionControlSystem assigned;
  assigned = system;
  EXPECT_EQ(assigned, copy);
  double const t = system.time();
  // Both systems stand at 0.04 s after the call for 0.05 s. The copy goes on by six steps to 0.088
  // s, and the source must stay where it is.
  ASSERT_TRUE(copy.calculateState(0.1, state));
  EXPECT_EQ(system.time(), t);
  EXPECT_GT(copy.time(), t);
}

TEST_F(OxPositionControlSystemTest, DocumentRoundTrip) {
  system.setTimeStep(0.012);
  system.setMaxIterations(16);
  system.setUseTwoPasses(false);
  system.setCollisionAvoidanceMode(OxPositionControlSystem::MANIPULATOR_COLLISION);
  system.setVelocityStateReturnMode(OxPositionControlSystem::ZERO_VELOCITY);
  system.setCollisionBreakdownThreshold(0.5);
  system.setBvhPrecisionLevel(3);
  system.setDefaultFeedbackAssimilationRate(0.5);
  std::string text;
  ASSERT_TRUE(system.writeToBuffer(text, OxPositionControlSystem::classToken()));
  // The two modes are written as words, not as numbers; the surrounding brackets make sure the
  // whole element text is matched.
  EXPECT_NE(text.find(">manipulator<"), std::string::npos) << text;
  EXPECT_NE(text.find(">zero<"), std::string::npos) << text;
  OxPositionControlSystem read;
  // The stated system is not in the document: nothing to check yet.
  EXPECT_TRUE(read.readFromBuffer(text));
  EXPECT_EQ(read.statedSystem(), nullptr);
  EXPECT_EQ(read.velocityStateReturnMode(), OxPositionControlSystem::ZERO_VELOCITY);
  read.setStatedSystem(&stated);
  // Both systems are bound again to the same stated system, so their states start alike and the
  // comparison comes down to what the document carried.
  system.setStatedSystem(&stated);
  EXPECT_TRUE(read.integrityCheck());
  EXPECT_EQ(read, system);
}

TEST(OxPositionControlSamples, HoldTheVelocityControlSamplesWithTheirVelocitiesShaped) {
  struct Case {
    char const* name;
    OxPositionControlSystem sample;
    OxVelocityControlSystem velocityControl;
    unsigned int manipulators;
  };
  Case const cases[] = {
      {"main", OxPositionControlSystem::testObject(), OxVelocityControlSystem::testObject(), 2},
      {"one manipulator", OxPositionControlSystem::testObjectOneManipulator(),
       OxVelocityControlSystem::testObjectOneManipulator(), 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.sample.statedSystem(), nullptr);
    EXPECT_EQ(c.sample.timeStep(), 0.012);
    EXPECT_EQ(c.sample.maxIterations(), 16u);
    EXPECT_TRUE(c.sample.useTwoPasses());
    OxVelocityControlSystem const& v = c.sample.velocityControlSystem();
    // Its descriptions, one per manipulator of the sample stated system,
    // run at the position control's step.
    OxVelocityControlSystem stepped = c.velocityControl;
    stepped.setSystemTimeStep(0.012);
    ASSERT_EQ(v.getNumSupportedManipulators(), c.manipulators);
    // One zero velocity per end-effector of the sample's two-leaf set.
    ASSERT_EQ(v.endEffectorVelocities().size(), c.manipulators);
    for (unsigned int i = 0; i < c.manipulators; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(v.controlDescriptions(i), stepped.controlDescriptions(i));
      auto const& velocities = v.endEffectorVelocities()[i].generalEndEffectorVelocities();
      ASSERT_EQ(velocities.size(), 2u);
      // The two leaves have different sizes, three values and six, so entries in the wrong order
      // would be noticed.
      EXPECT_EQ(velocities[0].size(), 3u);
      EXPECT_EQ(velocities[1].size(), 6u);
    }
  }
}

TEST(OxPositionControlSamples, TheMainSampleDrivesTheSampleSystemToTheTarget) {
  // Both manipulators of the sample stated system need a description, or
  // position control refuses every step.
  OxStatedSystem const stated = OxStatedSystem::testObject();
  OxPositionControlSystem system = OxPositionControlSystem::testObject();
  Ox::PrintCapture capture;
  system.setStatedSystem(&stated);
  ASSERT_TRUE(system.integrityCheck());
  OxVector const target(1.5, 0.5, 0.8);
  ASSERT_TRUE(system.setDesiredPlacement(0, 0, OxCoordinateSystemTransformation(target)));
  // The sample's set has a second end-effector, which gets a target of its own instead of holding
  // its starting placement.
  ASSERT_TRUE(system.setDesiredPlacement(0, 1, OxCoordinateSystemTransformation(OxVector(0.5, 0.5, 0.8))));
  OxManipulatorSystemState state;
  // The own time lags behind the asked time by one to two steps of 0.012 s: the call for 0.02 s
  // takes no step, the one for 0.04 s takes two and reaches 0.024 s. The last call asks for 0.98
  // s.
  for (unsigned int i = 0; i < 50; ++i) ASSERT_TRUE(system.calculateState(0.02 * i, state));
  EXPECT_EQ(capture.text(), "");
  EXPECT_TRUE(system.actualPlacement(0, 0).translation().approxEq(target, 1e-5));
}

TEST(OxPositionControlSamples, TheOneManipulatorSampleHoldsItsArmWhereItIs) {
  OxStatedSystem const stated = OxStatedSystem::testObjectOneManipulator();
  OxPositionControlSystem system = OxPositionControlSystem::testObjectOneManipulator();
  Ox::PrintCapture capture;
  system.setStatedSystem(&stated);
  ASSERT_TRUE(system.integrityCheck());
  // End-effector 1 is the leaf with six values. Its target is the placement taken up when the
  // stated system was set, so it should not move.
  OxCoordinateSystemTransformation const start = system.actualPlacement(0, 1);
  OxManipulatorSystemState state;
  ASSERT_TRUE(system.calculateState(0.1, state));
  EXPECT_EQ(capture.text(), "");
  EXPECT_TRUE(system.actualPlacement(0, 1).translation().approxEq(start.translation(), 1e-9));
}

TEST(OxPositionControlDefaults, TheDefaultDescriptionComesFromTheVelocityControlSystem) {
  OxStatedSystem const stated = OxStatedSystem::testObject();
  OxPositionControlSystem system;
  // A bare velocity control system given the same calls is the reference for the descriptions made
  // through position control.
  OxVelocityControlSystem expected;
  auto const& manipulators = stated.system().manipulators();
  for (unsigned int i = 0; i < manipulators.size(); ++i) {
    ASSERT_TRUE(system.addDefaultControlDescription(manipulators[i], i));
    ASSERT_TRUE(expected.addDefaultControlDescription(manipulators[i], i));
  }
  ASSERT_EQ(system.velocityControlSystem().getNumSupportedManipulators(), manipulators.size());
  for (unsigned int i = 0; i < manipulators.size(); ++i)
    EXPECT_EQ(system.velocityControlSystem().controlDescriptions(i), expected.controlDescriptions(i)) << i;
  // Bound to the stated system, it controls every manipulator with them.
  system.setStatedSystem(&stated);
  EXPECT_TRUE(system.integrityCheck());
  ASSERT_EQ(system.endEffectorTools().size(), manipulators.size());
  // Compares addresses: the tools must refer to the system's own sets, not to copies of them, so
  // that a later change of a set reaches them.
  for (unsigned int i = 0; i < manipulators.size(); ++i)
    EXPECT_EQ(system.endEffectorTools()[i].endEffectorSet(), &system.endEffectorSet(i)) << i;
  OxManipulatorSystemState state;
  EXPECT_TRUE(system.calculateState(0.05, state));
}

using OxPositionControlSelfTest = OxSelfTestScratch;

// TEST_F takes the suite name from the fixture, so the alias above gives the shared scratch
// fixture a name of its own in this program.
TEST_F(OxPositionControlSelfTest, PositionControlSystem) {
  EXPECT_TRUE(OxPositionControlSystem().selfTest());
}

}  // namespace
