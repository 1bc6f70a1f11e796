/*
 * Checks how a stated system, meaning a manipulator system with its position and velocity states,
 * moves to a given time and answers collision, distance and line queries. propagateTo writes the
 * new state, the results and an active state to its arguments, while propagateSelfTo changes the
 * held state. Mode 0 moves without checking, mode 1 puts all manipulators back after a collision,
 * and mode 2 puts back just the colliding ones. Queries read positions from an active state, which
 * has to be loaded first, by setNonredundantState or by a collision-handling propagation; a null
 * one falls back on the system's own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemPointEvent.h"
#include "oxStatedSceneFixture.h"

using namespace OxStatedScene;

namespace {

// Link index by which results and point events name a manipulator's base body. Links count from 0,
// and a floating ball has none, so a hit on one reports this value.
unsigned int const kBase = 0xFFFFFFFEu;
OxVector const kZero(0.0, 0.0, 0.0);

OxStatedSystem statedOf(OxManipulatorSystem const& system, OxManipulatorSystemState const& state) {
  OxStatedSystem stated;
  stated.setSystem(system);
  stated.setState(state);
  return stated;
}

/// Floating balls of radius 0.4 starting at x = starts[i] on the x axis and
/// moving along x at speeds[i] for one second.
struct Balls {
  OxStatedSystem stated;
  // Both lists need one entry per ball, since the loop runs over starts and indexes speeds
  // unchecked. A start value is the ball's centre, so two balls overlap when their centres are
  // less than 0.8 apart.
  explicit Balls(std::vector<double> const& starts, std::vector<double> const& speeds) {
    std::vector<OxIndividualManipulator> bodies;
    std::vector<OxPositionState> positions;
    std::vector<OxVelocityState> velocities;
    for (unsigned int i = 0; i < starts.size(); ++i) {
      bodies.push_back(floatingBody(ball(kZero, 0.4), "ball" + std::to_string(i)));
      positions.push_back(positionAt(OxVector(starts[i], 0, 0), {}));
      velocities.push_back(velocityOf(OxVector(speeds[i], 0, 0), kZero, {}));
    }
    stated = statedOf(systemOf(bodies), stateOf(positions, velocities));
  }
  double x(OxManipulatorSystemState const& s, unsigned int i) const {
    return s.positionStates()[i].coordSysXForm().translation().x;
  }
};

// The active state may be longer than out, because a test may reuse one that served a larger
// scene; only the common front part is compared. A failed size assertion leaves this helper before
// the loop can index past the end, but does not end the calling test.
void expectActiveStateDescribes(OxSystemActiveState const& active, OxManipulatorSystemState const& out) {
  ASSERT_GE(active.manipulatorActiveStateVector().size(), out.positionStates().size());
  for (unsigned int i = 0; i < out.positionStates().size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(active.manipulatorActiveStateVector()[i].positionState(), out.positionStates()[i]);
  }
}

}  // namespace

TEST(OxStatedSystemPropagation, JointsIntegrateAndClampAtTheirLimits) {
  struct Case {
    char const* name;
    double q, rate, dt, upper, expected;
    bool hit;
  };
  // The joint goes to q + rate * dt and is clamped to [-1.0, upper]: 0.5 + 2.0 * 0.25 = 1.0 stays
  // free, but ends at 0.8 under that limit. A step of no time still clamps, so 0.9 comes back as
  // 0.8 and is reported. In the last case -0.5 - 2.0 * 0.5 = -1.5 is raised to -1.0.
  Case const cases[] = {
      {"free", 0.5, 2.0, 0.25, 1e300, 1.0, false},
      {"beyond the upper limit", 0.5, 2.0, 0.25, 0.8, 0.8, true},
      {"exactly at the limit", 0.4, 2.0, 0.2, 0.8, 0.8, true},
      {"no time, inside", 0.5, 2.0, 0.0, 0.8, 0.5, false},
      {"no time, outside", 0.9, 0.0, 0.0, 0.8, 0.8, true},
      {"below the lower limit", -0.5, -2.0, 0.5, 1e300, -1.0, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorSystem system = systemOf({arm({ball(kZero, 0.1)}, ball(kZero, 0.1), 1.0, "arm")});
    // The flag picks the side: true sets the lower limit, false the upper one.
    ASSERT_TRUE(system.setJointLimit(0, "arm-link0", true, -1.0));
    ASSERT_TRUE(system.setJointLimit(0, "arm-link0", false, c.upper));
    OxPositionState const start = positionAt(OxVector(1, 2, 3), {c.q});
    OxStatedSystem stated = statedOf(system, stateOf({start}, {velocityOf(kZero, kZero, {c.rate})}, 2.0));
    OxManipulatorSystemState out;
    OxStatedSystem::PropagationResults results;
    OxSystemActiveState active;
    // The target is an absolute time, not a step: the state starts at 2.0, so the joint moves for
    // c.dt.
    stated.propagateTo(2.0 + c.dt, out, results, active);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(out.positionStates()[0].jointPositions()[0].value(), c.expected, 1e-15);
    EXPECT_EQ(results[0].hitJointLimit(), c.hit);
    EXPECT_FALSE(results[0].collisionOccurred());
    EXPECT_EQ(out.positionStates()[0].coordSysXForm(), start.coordSysXForm());
    EXPECT_EQ(out.time(), 2.0 + c.dt);
    // The held state is not touched by propagateTo.
    EXPECT_EQ(stated.state().positionStates()[0], start);
  }
}

TEST(OxStatedSystemPropagation, BaseMovesByItsLinearAndAngularVelocity) {
  OxStatedSystem stated = statedOf(systemOf({floatingBody(ball(kZero, 0.1), "b")}),
                                   stateOf({positionAt(OxVector(1, 0, 0), {})},
                                           {velocityOf(OxVector(1, 2, 0), OxVector(0, 0, M_PI), {})}));
  // Half a second at (1, 2, 0) takes the origin from (1, 0, 0) to (1.5, 1, 0). The turn is about
  // the body's own origin; about the world origin it would have moved the translation as well.
  stated.propagateSelfTo(0.5, nullptr);
  OxCoordinateSystemTransformation const& base = stated.state().positionStates()[0].coordSysXForm();
  EXPECT_TRUE(base.translation().approxEq(OxVector(1.5, 1.0, 0.0), 1e-14));
  // A quarter turn about z: x goes to y.
  EXPECT_TRUE((base.orientation() * OxVector(1, 0, 0)).approxEq(OxVector(0, 1, 0), 1e-12));
  EXPECT_EQ(stated.state().time(), 0.5);
}

TEST(OxStatedSystemPropagation, OnlyManipulatorsWithBothStatesArePropagated) {
  // Two positions but a single velocity: manipulator 1 has nothing to move it, so it keeps its
  // place and gets no results entry.
  OxStatedSystem stated = statedOf(
      systemOf({floatingBody(ball(kZero, 0.1), "a"), floatingBody(ball(kZero, 0.1), "b")}),
      stateOf({positionAt(kZero, {}), positionAt(kZero, {})}, {velocityOf(OxVector(1, 0, 0), kZero, {})}));
  OxStatedSystem::PropagationResults results;
  // Five entries to start with, so the first call has to shorten the list and not merely grow it.
  results.resize(5);
  for (unsigned int mode : {0u, 1u, 2u}) {
    SCOPED_TRACE(mode);
    OxManipulatorSystemState out;
    OxSystemActiveState active;
    stated.propagateTo(1.0, out, results, active, mode, 1.0, 1u);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(out.positionStates()[0].coordSysXForm().translation(), OxVector(1, 0, 0));
    EXPECT_EQ(out.positionStates()[1].coordSysXForm().translation(), kZero);
  }
}

TEST(OxStatedSystemPropagation, ModeZeroAndUnknownModesLeaveCollidingPositions) {
  for (unsigned int mode : {0u, 7u}) {
    SCOPED_TRACE(mode);
    // Both balls arrive at 0, a full overlap.
    Balls balls({-1.0, 1.0}, {1.0, -1.0});
    OxManipulatorSystemState out;
    OxStatedSystem::PropagationResults results;
    OxSystemActiveState active;
    balls.stated.propagateTo(1.0, out, results, active, mode, 1.0, 1u);
    EXPECT_EQ(balls.x(out, 0), 0.0);
    EXPECT_EQ(balls.x(out, 1), 0.0);
    EXPECT_FALSE(results[0].collisionOccurred());
    EXPECT_FALSE(results[1].collisionOccurred());
    // Only a mode other than 0 sizes the active state; none loads it.
    EXPECT_EQ(active.manipulatorActiveStateVector().size(), mode == 0 ? 0u : 2u);
    // Loading the end positions by hand and running the check shows that the overlap is real, so
    // the false flags above mean that no check was made.
    active.setNonredundantState(out);
    EXPECT_TRUE(balls.stated.checkForCollisions(active, 1.0, 1u, results));
  }
}

TEST(OxStatedSystemPropagation, ModeOnePutsEveryManipulatorBack) {
  // Ball 0 runs into the resting ball 3; 1 and 2 move freely far away.
  Balls balls({-1.0, 10.0, 20.0, 0.5}, {1.0, 1.0, -1.0, 0.0});
  OxManipulatorSystemState out;
  OxStatedSystem::PropagationResults results;
  OxSystemActiveState active;
  balls.stated.propagateTo(1.0, out, results, active, 1, 1.0, 1u);
  ASSERT_EQ(results.size(), 4u);
  // Ball 0 arrives at 0, only 0.5 from ball 3. That one collision sends all four back and marks
  // all four, although balls 1 and 2 touch nothing; for those two no partner is tested.
  for (unsigned int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out.positionStates()[i], balls.stated.state().positionStates()[i]);
    EXPECT_TRUE(results[i].collisionOccurred());
  }
  EXPECT_EQ(results[0].collidedLink(), kBase);
  EXPECT_EQ(results[0].otherCollidedManipulator(), 3u);
  EXPECT_EQ(results[3].otherCollidedManipulator(), 0u);
  // Time advances even though the positions were put back.
  EXPECT_EQ(out.time(), 1.0);
  expectActiveStateDescribes(active, out);

  // Free motion is kept.
  Balls free({-3.0, 3.0}, {1.0, -1.0});
  // The arguments still hold the four-ball outcome, so the call also has to clear the old true
  // flag of entry 0. The balls end at -2 and 2, well apart.
  free.stated.propagateTo(1.0, out, results, active, 1, 1.0, 1u);
  EXPECT_EQ(free.x(out, 0), -2.0);
  EXPECT_FALSE(results[0].collisionOccurred());
  expectActiveStateDescribes(active, out);
}

TEST(OxStatedSystemPropagation, ModeTwoPutsBackOnlyTheCollidingManipulators) {
  Balls balls({-1.0, 1.0, 10.0}, {1.0, -1.0, 1.0});
  OxManipulatorSystemState out;
  OxStatedSystem::PropagationResults results;
  OxSystemActiveState active;
  // Balls 0 and 1 meet at 0 and return to -1 and 1, each naming the other as partner. Ball 2 keeps
  // its new place, 10 + 1 = 11.
  balls.stated.propagateTo(1.0, out, results, active, 2, 1.0, 1u);
  EXPECT_EQ(balls.x(out, 0), -1.0);
  EXPECT_EQ(balls.x(out, 1), 1.0);
  EXPECT_EQ(balls.x(out, 2), 11.0);
  EXPECT_TRUE(results[0].collisionOccurred());
  EXPECT_EQ(results[0].collidedLink(), kBase);
  EXPECT_EQ(results[0].otherCollidedLink(), kBase);
  EXPECT_EQ(results[0].otherCollidedManipulator(), 1u);
  EXPECT_TRUE(results[1].collisionOccurred());
  EXPECT_EQ(results[1].otherCollidedManipulator(), 0u);
  EXPECT_FALSE(results[2].collisionOccurred());
  expectActiveStateDescribes(active, out);
}

// Mode 2 checks in passes, because a manipulator that was put back can stand in the way of one
// that moved on. Each case ends the passes differently, and the active state must match out in
// each of them.
TEST(OxStatedSystemPropagation, ModeTwoExitsLeaveNoCollidingPositionsBehind) {
  struct Case {
    char const* name;
    std::vector<double> starts, speeds, expected;
    std::vector<bool> reported;
  };
  // In the cascade the first pass sees centres 0, 1 and 1, where ball 0 is free. The second sees
  // 0, 0 and 2 and sends ball 0 back to -1. Ball 2 touches nothing by then but stays reported, so
  // flags add up over the passes. In the last case ball 2 still moves from 5 to 6 while the other
  // two rest in contact.
  Case const cases[] = {
      // 1 and 2 meet at x = 1; once 1 is back at 0, ball 0 (moving to 0)
      // meets it in the next pass.
      {"cascade", {-1.0, 0.0, 2.0}, {1.0, 1.0, -1.0}, {-1.0, 0.0, 2.0}, {true, true, true}},
      // Every manipulator collides in the first pass.
      {"all collide", {-1.0, 1.0}, {1.0, -1.0}, {-1.0, 1.0}, {true, true}},
      // 0 and 1 overlap from the start: no pass is ever free of collisions.
      {"passes run out", {0.0, 0.5, 5.0}, {0.0, 0.0, 1.0}, {0.0, 0.5, 6.0}, {true, true, false}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Balls balls(c.starts, c.speeds);
    OxManipulatorSystemState out;
    OxStatedSystem::PropagationResults results;
    OxSystemActiveState active;
    balls.stated.propagateTo(1.0, out, results, active, 2, 1.0, 1u);
    for (unsigned int i = 0; i < c.expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(balls.x(out, i), c.expected[i]);
      EXPECT_EQ(results[i].collisionOccurred(), c.reported[i]);
    }
    expectActiveStateDescribes(active, out);
  }
}

TEST(OxStatedSystemPropagation, PropagateSelfWithCollisionsAdvancesTheHeldState) {
  Balls balls({-1.0, 1.0, 10.0}, {1.0, -1.0, 1.0});
  OxStatedSystem::PropagationResults results;
  balls.stated.propagateSelfTo(1.0, results, nullptr, 2, 1.0, 1u);
  EXPECT_EQ(balls.x(balls.stated.state(), 0), -1.0);
  EXPECT_EQ(balls.x(balls.stated.state(), 2), 11.0);
  EXPECT_EQ(balls.stated.state().time(), 1.0);
  expectActiveStateDescribes(balls.stated.ownActiveState(), balls.stated.state());
  // Without a mode argument the motion is plain: ball 0 reaches 0 although ball 1 arrives there
  // too. This also shows that being put back left the velocity alone, and that the step runs from
  // the held time 1.0; a step from 0 would end at 1.0.
  balls.stated.propagateSelfTo(2.0, results, nullptr);
  EXPECT_EQ(balls.x(balls.stated.state(), 0), 0.0);
}

TEST(OxStatedSystemPropagation, CollisionToleranceIsAMetricThreshold) {
  // The balls overlap in both checks, so only the threshold changes the answer.
  Balls balls({0.0, 0.5}, {0.0, 0.0});
  OxSystemActiveState active;
  active.setNonredundantState(balls.stated.state());
  OxStatedSystem::PropagationResults results;
  EXPECT_TRUE(balls.stated.checkForCollisions(active, 1.0, 1u, results));
  // The links' metric is 1: a higher threshold tests no pair.
  EXPECT_FALSE(balls.stated.checkForCollisions(active, 1.5, 1u, results));
}

TEST(OxStatedSystemPropagation, CheckForCollisionsClearsEveryEntryAndKeepsTheLength) {
  Balls balls({0.0, 5.0}, {0.0, 0.0});
  OxSystemActiveState active;
  active.setNonredundantState(balls.stated.state());
  OxStatedSystem::PropagationResults results;
  results.resize(4);
  // Four entries for two manipulators, filled with leftovers. The check resets the flag in each,
  // also past the last manipulator, but leaves the link index at 7, so that index means something
  // only while the flag is true.
  for (unsigned int i = 0; i < 4; ++i) {
    results[i].setCollisionOccurred(true);
    results[i].setCollidedLink(7);
  }
  EXPECT_FALSE(balls.stated.checkForCollisions(active, 1.0, 1u, results));
  ASSERT_EQ(results.size(), 4u);
  for (unsigned int i = 0; i < 4; ++i) {
    EXPECT_FALSE(results[i].collisionOccurred());
    EXPECT_EQ(results[i].collidedLink(), 7u);
  }
  // Without manipulators nothing is found, even when the active state passed in describes two.
  OxStatedSystem const empty;
  EXPECT_FALSE(empty.checkForCollisions(active, 1.0, 1u, results));
}

TEST(OxStatedSystemPropagation, SelfCollisionFollowsTheSelfCollisionMap) {
  // Two links of one arm folded onto each other.
  OxIndividualManipulator folded =
      arm({ball(kZero, 0.3), ball(kZero, 0.3)}, ball(OxVector(0, 5, 0), 0.1), 0.2, "arm");
  OxStatedSystem stated = statedOf(systemOf({folded}), stateOf({positionAt(kZero, {0, 0})}));
  OxStatedSystem::PropagationResults results;
  // The links overlap, but the arm's map does not mark them as a pair to test, so nothing is
  // reported.
  EXPECT_FALSE(stated.generateCollisionReport(results, 1u));
  OxManipulatorSelfCollisionLinkMap map = folded.selfCollisionLinkMap();
  ASSERT_TRUE(map.setLinkCollisionCanditateByIdentifier("arm-link0", "arm-link1", true));
  folded.setSelfCollisionLinkMap(map);
  // The system was built from a copy of the arm made before the map changed, so it has to be built
  // again for the change to count.
  stated = statedOf(systemOf({folded}), stateOf({positionAt(kZero, {0, 0})}));
  EXPECT_TRUE(stated.generateCollisionReport(results, 1u));
  EXPECT_TRUE(results[0].collisionOccurred());
  // A self collision names the arm itself as the other manipulator. Which link is reported first
  // is left open, hence min and max below.
  EXPECT_EQ(results[0].otherCollidedManipulator(), 0u);
  EXPECT_EQ(std::min(results[0].collidedLink(), results[0].otherCollidedLink()), 0u);
  EXPECT_EQ(std::max(results[0].collidedLink(), results[0].otherCollidedLink()), 1u);
}

TEST(OxStatedSystemPropagation, DistancesAgreeWithSampledCapsules) {
  // Two one-link arms carrying capsules, at random joint angles.
  OxCapsule const rod = boundedCapsule(OxVector(0, 0, 0), OxVector(1, 0, 0), 0.1);
  // The base balls lie 3 to either side in y so that they never decide the distance: the rods'
  // fixed ends are 1.26 apart, which keeps the rods within 1.06 of each other, while a base ball
  // stays at least 2.1 from the other arm.
  OxManipulatorSystem const system = systemOf({arm({rod}, ball(OxVector(0, -3, 0), 0.1), 0.0, "a"),
                                               arm({rod}, ball(OxVector(0, 3, 0), 0.1), 0.0, "b")});
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> angle(-M_PI, M_PI);
  for (int trial = 0; trial < 10; ++trial) {
    SCOPED_TRACE(trial);
    double const qa = angle(gen);
    double const qb = angle(gen);
    // The z offset of 0.25 exceeds the sum of the radii, 0.2, so the rods cannot touch at any pair
    // of angles.
    OxVector const baseB(1.2, 0.3, 0.25);
    OxStatedSystem stated = statedOf(system, stateOf({positionAt(kZero, {qa}), positionAt(baseB, {qb})}));
    OxSystemActiveState active;
    active.setNonredundantState(stated.state());
    OxVector const a0(0, 0, 0), a1(std::cos(qa), std::sin(qa), 0);
    OxVector const b0 = baseB, b1 = baseB + OxVector(std::cos(qb), std::sin(qb), 0);
    double const sampled = sampledCapsuleDistance(a0, a1, b0, b1, 0.2);
    double const d = stated.distanceBetweenManipulators(0, 1, 0.0, 1e300, &active, 1u);
    EXPECT_NEAR(d, sampled, 5e-3);
    // Sampling looks at finitely many points and can only overestimate, so the computed distance
    // may exceed the sampled one by no more than rounding.
    EXPECT_LE(d, sampled + 1e-9);
    OxVector pa, pb;
    double const dw =
        stated.distanceAndWitnessPointsBetweenManipulators(0, 1, 0.0, 1e300, pa, pb, &active, 1u);
    EXPECT_NEAR(dw, d, 1e-12);
    EXPECT_NEAR((pa - pb).mag(), std::fabs(d), 1e-6);
  }
}

TEST(OxStatedSystemPropagation, DistanceQueriesRespectIndicesAndCutoff) {
  Balls balls({0.0, 3.0}, {0.0, 0.0});
  OxSystemActiveState active;
  active.setNonredundantState(balls.stated.state());
  // Among two balls index 2 does not exist, and the query answers with its cutoff. The witness
  // points of the next query must then keep their old values.
  EXPECT_EQ(balls.stated.distanceBetweenManipulators(0, 2, 0.0, 7.5, &active, 1u), 7.5);
  OxVector pa(9, 9, 9), pb(9, 9, 9);
  EXPECT_EQ(balls.stated.distanceAndWitnessPointsBetweenManipulators(2, 0, 0.0, 7.5, pa, pb, &active, 1u),
            7.5);
  EXPECT_EQ(pa, OxVector(9, 9, 9));
  // Centres 3.0 apart less 2 * 0.4 gives 2.2. The witness points lie on the facing surfaces, at
  // 0.4 and 3.0 - 0.4 = 2.6.
  EXPECT_NEAR(balls.stated.distanceBetweenManipulators(0, 1, 0.0, 10.0, &active, 1u), 2.2, 1e-12);
  EXPECT_NEAR(balls.stated.distanceAndWitnessPointsBetweenManipulators(0, 1, 0.0, 10.0, pa, pb, &active, 1u),
              2.2, 1e-12);
  EXPECT_TRUE(pa.approxEq(OxVector(0.4, 0, 0), 1e-9));
  EXPECT_TRUE(pb.approxEq(OxVector(2.6, 0, 0), 1e-9));
  // Before any collision-handling propagation the own active state knows no
  // manipulator: the cutoff comes back.
  EXPECT_EQ(balls.stated.distanceBetweenManipulators(0, 1, 0.0, 10.0, nullptr, 1u), 10.0);
}

TEST(OxStatedSystemPropagation, LineSegmentFindsTheNearestManipulator) {
  Balls balls({3.5, 2.5}, {0.0, 0.0});
  OxLineSegment const segment(OxVector(0, 0, 0), OxVector(10, 0, 0));
  OxSystemPointEvent event;
  // Set beforehand so that the call has to clear it. The system's own active state has not been
  // loaded by a propagation, so there is nothing to hit.
  event.setIsImpacted(true);
  balls.stated.intersectLineSegment(segment, event, nullptr, 1u);
  EXPECT_FALSE(event.isImpacted());

  OxSystemActiveState active;
  active.setNonredundantState(balls.stated.state());
  balls.stated.intersectLineSegment(segment, event, &active, 1u);
  ASSERT_TRUE(event.isImpacted());
  // The ball at 2.5 comes first along the segment although it is second in the list.
  EXPECT_EQ(event.manipulatorID(), 1u);
  EXPECT_EQ(event.linkID(), kBase);
  double const nearest = event.distance();

  Balls swapped({2.5, 3.5}, {0.0, 0.0});
  OxSystemPointEvent other;
  // The query reads positions from the active state, so it has to be loaded again for the swapped
  // scene. The order of the bodies may change the index but not the distance.
  active.setNonredundantState(swapped.stated.state());
  swapped.stated.intersectLineSegment(segment, other, &active, 1u);
  ASSERT_TRUE(other.isImpacted());
  EXPECT_EQ(other.manipulatorID(), 0u);
  EXPECT_NEAR(other.distance(), nearest, 1e-12);
}

TEST(OxStatedSystemPropagation, CollisionReportTestsTheHeldState) {
  Balls balls({0.0, 0.5}, {0.0, 0.0});
  OxStatedSystem::PropagationResults results;
  EXPECT_TRUE(balls.stated.generateCollisionReport(results, 1u));
  EXPECT_TRUE(results[0].collisionOccurred());
  EXPECT_TRUE(results[1].collisionOccurred());
  // The report works from the held state, so changing one held position is enough to separate the
  // balls.
  balls.stated.setIndividualPositionState(1, positionAt(OxVector(5, 0, 0), {}));
  EXPECT_FALSE(balls.stated.generateCollisionReport(results, 1u));
}

namespace {

/// The collision check as one query per manipulator, each walking the whole
/// candidate list: the reference for the single walk.
bool collisionsManipulatorByManipulator(OxStatedSystem const& stated, OxSystemActiveState& active,
                                        double tolerance, OxStatedSystem::PropagationResults& results) {
  auto const& manipulators = stated.system().manipulators();
  // Grows the list but never shortens it, as checkForCollisions does, so the test can compare the
  // sizes.
  if (results.size() < manipulators.size()) results.resize(manipulators.size());
  for (unsigned int i = 0; i < results.size(); ++i) results[i].setCollisionOccurred(false);
  bool any = false;
  for (unsigned int i = 0; i < manipulators.size(); ++i) {
    unsigned int link = 0, otherLink = 0, otherManipulator = 0;
    // On a miss the link and partner fields keep what an earlier call wrote; only the flag has
    // been reset.
    if (!manipulators[i].inCollision(active, stated.system(), true, true, 1u, 0.0, tolerance, link, otherLink,
                                     otherManipulator))
      continue;
    results[i].setCollisionOccurred(true);
    results[i].setCollidedLink(link);
    results[i].setOtherCollidedLink(otherLink);
    results[i].setOtherCollidedManipulator(otherManipulator);
    any = true;
  }
  return any;
}

}  // namespace

TEST(OxStatedSystemPropagation, CheckForCollisionsAgreesWithOneQueryPerManipulator) {
  // Three folding arms close enough to reach each other; the first may also
  // hit itself, so pairs inside one arm and between arms both compete for
  // each arm's first collision.
  auto threeLinkArm = [](std::string const& label) {
    OxCapsule const link = boundedCapsule(kZero, OxVector(0.5, 0, 0), 0.08);
    return arm({link, link, link}, ball(kZero, 0.1), 0.5, label);
  };
  OxIndividualManipulator selfColliding = threeLinkArm("a");
  OxManipulatorSelfCollisionLinkMap map = selfColliding.selfCollisionLinkMap();
  ASSERT_TRUE(map.setLinkCollisionCanditateByIdentifier("a-link0", "a-link2", true));
  selfColliding.setSelfCollisionLinkMap(map);
  // The bases are 0.90 and 0.92 apart, less than the combined length of three 0.5 links.
  std::vector<OxVector> const bases = {kZero, OxVector(0.9, 0, 0), OxVector(0.45, 0.8, 0)};
  OxStatedSystem stated = statedOf(systemOf({selfColliding, threeLinkArm("b"), threeLinkArm("c")}),
                                   stateOf({positionAt(bases[0], {0, 0, 0}), positionAt(bases[1], {0, 0, 0}),
                                            positionAt(bases[2], {0, 0, 0})}));
  // The fixed seed repeats the engine's sequence, but how it maps to angles is up to the standard
  // library, so the counts at the end can differ between libraries.
  std::mt19937 random(20261228);
  std::uniform_real_distribution<double> angle(-M_PI, M_PI);
  // One active state per method, loaded with the same positions, so that neither answer can rest
  // on what the other method left behind.
  OxSystemActiveState single;
  OxSystemActiveState perManipulator;
  OxStatedSystem::PropagationResults got;
  OxStatedSystem::PropagationResults expected;
  unsigned int colliding = 0;
  unsigned int differingHits = 0;
  for (unsigned int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    OxManipulatorSystemState state = stated.state();
    for (unsigned int i = 0; i < 3; ++i)
      state.positionStates()[i] = positionAt(bases[i], {angle(random), angle(random), angle(random)});
    stated.setState(state);
    single.setNonredundantState(state);
    perManipulator.setNonredundantState(state);
    // Tolerance 1.0 measures every pair, 1.5 none (the links' metric is 1).
    double const tolerance = trial % 10 == 9 ? 1.5 : 1.0;
    bool const any = stated.checkForCollisions(single, tolerance, 1u, got);
    ASSERT_EQ(any, collisionsManipulatorByManipulator(stated, perManipulator, tolerance, expected));
    ASSERT_EQ(got.size(), expected.size());
    for (unsigned int i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].collisionOccurred(), expected[i].collisionOccurred());
      // Without a collision the remaining fields hold leftovers, which the two methods need not
      // share.
      if (!expected[i].collisionOccurred()) continue;
      EXPECT_EQ(got[i].collidedLink(), expected[i].collidedLink());
      EXPECT_EQ(got[i].otherCollidedLink(), expected[i].otherCollidedLink());
      EXPECT_EQ(got[i].otherCollidedManipulator(), expected[i].otherCollidedManipulator());
    }
    colliding += any;
    // Counts trials where arms 0 and 1 both collide but arm 0's first hit is itself or arm 2, so
    // the pair of arms 0 and 1 does not settle both entries at once.
    differingHits += expected[0].collisionOccurred() && expected[1].collisionOccurred() &&
                     expected[0].otherCollidedManipulator() != 1;
  }
  // The random states must reach the cases the walk orders differently.
  EXPECT_GT(colliding, 40u);
  EXPECT_GT(differingHits, 5u);
}

// The own active state describes the manipulators of the last propagation:
// after a deletion it must not hand one manipulator's kinematics to another.
// The queries that fall back on it answer as in a stated system built with
// the remaining manipulators alone, before and after the next propagation.
TEST(OxStatedSystemPropagation, QueriesOnTheOwnActiveStateAfterADeletionMeasureTheRemainingManipulators) {
  OxCapsule const rod = boundedCapsule(OxVector(0, 0, 0), OxVector(1, 0, 0), 0.1);
  std::vector<OxIndividualManipulator> const all = {body(ball(kZero, 0.2), "a"),
                                                    arm({rod, rod}, ball(kZero, 0.1), 1.0, "b"),
                                                    body(ball(kZero, 0.3), "c")};
  std::vector<OxPositionState> const at = {positionAt(OxVector(0, 5, 0), {}), positionAt(kZero, {0.3, -0.4}),
                                           positionAt(OxVector(4, 0, 0), {})};
  // Deleting 0 or 1 shifts the later indices down, deleting 2 shifts none. With the jointed arm in
  // the middle, a mix-up would give a single body the kinematics of an arm.
  for (unsigned int deleted = 0; deleted < 3; ++deleted) {
    SCOPED_TRACE(deleted);
    OxStatedSystem stated = statedOf(systemOf(all), stateOf(at));
    OxStatedSystem::PropagationResults results;
    // No time passes and nothing moves; the call loads the own active state with all three
    // manipulators before the deletion.
    stated.propagateSelfTo(0.0, results, nullptr, 2, 1.0, 1u);
    ASSERT_EQ(stated.deleteManipulator(all[deleted].label()), static_cast<int>(deleted));

    std::vector<OxIndividualManipulator> left = all;
    std::vector<OxPositionState> leftAt = at;
    left.erase(left.begin() + deleted);
    leftAt.erase(leftAt.begin() + deleted);
    OxStatedSystem fresh = statedOf(systemOf(left), stateOf(leftAt));
    // The fresh system has not been propagated, so it returns the cutoff, 100. The other one must
    // do the same instead of measuring with what it stored before the deletion.
    EXPECT_EQ(stated.distanceBetweenManipulators(0, 1, 0.0, 100.0, nullptr, 1u),
              fresh.distanceBetweenManipulators(0, 1, 0.0, 100.0, nullptr, 1u));

    stated.propagateSelfTo(0.0, results, nullptr, 2, 1.0, 1u);
    fresh.propagateSelfTo(0.0, results, nullptr, 2, 1.0, 1u);
    double const expected = fresh.distanceBetweenManipulators(0, 1, 0.0, 100.0, nullptr, 1u);
    // Keeps the comparison from passing on two cutoffs. With b deleted, the balls at (0, 5, 0) and
    // (4, 0, 0) are sqrt(41) - 0.2 - 0.3, about 5.9, apart.
    ASSERT_LT(expected, 100.0);
    EXPECT_NEAR(stated.distanceBetweenManipulators(0, 1, 0.0, 100.0, nullptr, 1u), expected, 1e-12);
  }
}
