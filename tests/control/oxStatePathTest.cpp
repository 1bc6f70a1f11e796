/*
 * Exercises a recorded path of system states: adding samples, playing them back by interpolation,
 * repeating with a blended return to the first state, and reading and writing as a document.
 * Playback depends on the calls before it, because getState() searches forward from a stored time
 * index and add() leaves that index at the newest sample. Several tests therefore first ask for a
 * time at or before the first state, which rewinds the index. The samples come from stateAt(),
 * whose joint values and times are simple enough to work the expected results out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/oxControlTokens.h"
#include "control/paths/oxStatePath.h"
#include "function/oxUnitaryMapContainer.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// One manipulator with two joints, the base moved along x by `x` and turned
// about z by `angle`; joint rates (q0, -q0).
OxManipulatorSystemState stateAt(double t, double q0, double q1, double x = 0.0, double angle = 0.0) {
  OxPositionState position;
  position.jointPositions().pushBack(OxXmlBasicType<double>(q0));
  position.jointPositions().pushBack(OxXmlBasicType<double>(q1));
  position.setCoordSysXForm(
      OxCoordinateSystemTransformation(OxVector(x, 0.0, 0.0), OxOrientation::zRotation(angle)));
  OxVelocityState velocity;
  velocity.jointVelocities().pushBack(OxXmlBasicType<double>(q0));
  velocity.jointVelocities().pushBack(OxXmlBasicType<double>(-q0));
  OxManipulatorSystemState state;
  state.positionStates().pushBack(position);
  state.velocityStates().pushBack(velocity);
  state.setTime(t);
  return state;
}

double joint(OxManipulatorSystemState const& s, unsigned int k) {
  return s.positionStates()[0].jointPositions()[k].value();
}

double rate(OxManipulatorSystemState const& s, unsigned int k) {
  return s.velocityStates()[0].jointVelocities()[k].value();
}

TEST(OxStatePath, InterpolatesForwardAndResetsAtTheEnds) {
  OxStatePath path;
  path.add(stateAt(0.0, 0.0, 1.0));
  path.add(stateAt(1.0, 1.0, 2.0));
  path.add(stateAt(2.0, 3.0, 0.0));
  ASSERT_EQ(path.getSize(), 3u);
  // Recording leaves the index at the last state; playback starts at the first.
  EXPECT_EQ(path.lastTimeIndex(), 2u);
  OxManipulatorSystemState out;
  // Rewinds the index from 2 to 0; without it the request for 1.5 would lie behind the index and
  // fail.
  ASSERT_TRUE(path.getState(0.0, out, OxStatePath::LINEAR_INTERPOLATION));
  ASSERT_TRUE(path.getState(1.5, out, OxStatePath::LINEAR_INTERPOLATION));
  OxManipulatorSystemState expected;
  expected.linearInterpolation(path.stateVector()[1], path.stateVector()[2], 1.5);
  EXPECT_EQ(out, expected);
  // Time 1.5 is halfway between the states at 1 and 2, where joint 0 is 1.0 and 3.0.
  EXPECT_DOUBLE_EQ(joint(out, 0), 2.0);
  EXPECT_EQ(out.time(), 1.5);
  EXPECT_EQ(path.lastTimeIndex(), 1u);

  // Searched forward only: an earlier time inside the span fails untouched.
  OxManipulatorSystemState const before = out;
  // The index now stands at the state for time 1.0, so 0.5 is behind it although the path covers
  // that time.
  EXPECT_FALSE(path.getState(0.5, out, OxStatePath::LINEAR_INTERPOLATION));
  EXPECT_EQ(out, before);

  // A time before the first state is not an error: it gives the first state with its own time and
  // sets the index back to 0. A time past the end likewise gives the last state.
  ASSERT_TRUE(path.getState(-1.0, out, OxStatePath::LINEAR_INTERPOLATION));
  EXPECT_EQ(out, path.stateVector()[0]);
  EXPECT_EQ(path.lastTimeIndex(), 0u);
  ASSERT_TRUE(path.getState(7.0, out, OxStatePath::LINEAR_INTERPOLATION));
  EXPECT_EQ(out, path.stateVector()[2]);
  EXPECT_EQ(path.lastTimeIndex(), 2u);

  // The rewind makes 0.5 reachable again, so the failure that follows can only come from the
  // interpolation method.
  path.getState(0.0, out, OxStatePath::LINEAR_INTERPOLATION);
  EXPECT_FALSE(path.getState(0.5, out, static_cast<OxStatePath::OxInterpolationMethod>(1)));
}

TEST(OxStatePath, EmptyPathHasNoState) {
  OxStatePath path;
  // Filled with values beforehand, so that a failed call that wrote to the output would show.
  OxManipulatorSystemState out = stateAt(4.0, 1.0, 1.0);
  OxManipulatorSystemState const before = out;
  EXPECT_FALSE(path.getState(0.0, out, OxStatePath::LINEAR_INTERPOLATION));
  path.setRepeatPath(true);
  EXPECT_FALSE(path.getState(0.0, out, OxStatePath::LINEAR_INTERPOLATION));
  EXPECT_EQ(out, before);
}

TEST(OxStatePath, AddKeepsTheMinimumSpacing) {
  OxStatePath path;
  path.add(stateAt(0.0, 0.0, 0.0));
  // Only 0.05 s after the previous sample, less than the minimum of 0.1 s, so it is dropped
  // without notice.
  path.add(stateAt(0.05, 1.0, 0.0));
  EXPECT_EQ(path.getSize(), 1u);
  // The spacing is measured from the last sample kept, at 0.0, not from the dropped one at 0.05.
  path.add(stateAt(0.1, 1.0, 0.0));
  EXPECT_EQ(path.getSize(), 2u);
  EXPECT_EQ(path.lastTimeIndex(), 1u);
  path.reset();
  EXPECT_EQ(path.getSize(), 0u);
  EXPECT_EQ(path.lastTimeIndex(), 0u);

  // Times summed from 0.1 s steps fall a rounding error short of 0.1 apart
  // (0.7 - 0.6 < 0.1 in doubles); every one of them is still a sample.
  double t = 0.0;
  // The time is accumulated on purpose: computing it as i * 0.1 would not build up the same
  // rounding error.
  for (int i = 0; i <= 20; ++i, t += 0.1) path.add(stateAt(t, i, 0.0));
  EXPECT_EQ(path.getSize(), 21u);
}

TEST(OxStatePath, RepeatingPathBlendsBackToTheFirstState) {
  OxStatePath path;
  path.add(stateAt(0.0, 0.0, 1.0, 0.0, 0.0));
  path.add(stateAt(2.0, 4.0, 3.0, 2.0, 0.4));
  path.setRepeatPath(true);
  path.setUnitaryMapContainer(OxUnitaryMapContainer::testObject());
  OxUnitaryMapContainer const& map = path.unitaryMapContainer();
  OxStatePath::StateVector const& states = path.stateVector();

  OxManipulatorSystemState out;
  ASSERT_TRUE(path.getState(2.5, out, OxStatePath::LINEAR_INTERPOLATION));
  // The transition lasts 1 s after the last state at 2.0, so 2.5 is at fraction 0.5, which the map
  // turns into the blend weight u.
  double const u = map.evaluate(0.5);
  // The rates are a forward difference over 0.01 s, so the blend is evaluated a second time at
  // fraction 0.51.
  double const uAhead = map.evaluate((2.5 + 0.01 - 2.0) / 1.0);
  EXPECT_EQ(out.time(), 2.5);
  EXPECT_EQ(path.lastTimeIndex(), 0u);
  // The blend runs from the last state back to the first: joint 0 goes from 4 to 0, joint 1 from 3
  // to 1.
  EXPECT_DOUBLE_EQ(joint(out, 0), (1.0 - u) * 4.0);
  EXPECT_DOUBLE_EQ(joint(out, 1), (1.0 - u) * 3.0 + u * 1.0);
  EXPECT_NEAR(rate(out, 0), ((1.0 - uAhead) * 4.0 - (1.0 - u) * 4.0) / 0.01, 1e-9);
  OxPositionState here, ahead;
  here.linearInterpolation(states[1].positionStates()[0], states[0].positionStates()[0], u);
  ahead.linearInterpolation(states[1].positionStates()[0], states[0].positionStates()[0], uAhead);
  EXPECT_EQ(out.positionStates()[0], here);
  OxVelocityState expected;
  path.computeVelocityState(0.01, here, ahead, expected);
  EXPECT_EQ(out.velocityStates()[0], expected);
  // The base returns from x = 2 to 0 and from an angle of 0.4 to 0, so both velocities are
  // negative.
  EXPECT_LT(expected.generalVelocity().linear().x, 0.0);
  EXPECT_LT(expected.generalVelocity().angular().z, 0.0);

  // The last 0.01 s of the transition rest.
  ASSERT_TRUE(path.getState(2.995, out, OxStatePath::LINEAR_INTERPOLATION));
  // Resting means zeros for both joints, not an empty rate vector.
  EXPECT_EQ(out.velocityStates()[0].jointVelocities().size(), 2u);
  EXPECT_EQ(rate(out, 0), 0.0);
  EXPECT_EQ(rate(out, 1), 0.0);
  EXPECT_EQ(out.velocityStates()[0].generalVelocity(), OxGeneralMotion());

  // One cycle is 3 s: 3.5 is 0.5 s into the recorded span.
  ASSERT_TRUE(path.getState(3.5, out, OxStatePath::LINEAR_INTERPOLATION));
  // Past the cycle the reported time is wrapped, whereas inside the transition it was 2.5 as
  // asked. Joint 0 is a quarter of the way from 0 to 4.
  EXPECT_DOUBLE_EQ(out.time(), 0.5);
  EXPECT_DOUBLE_EQ(joint(out, 0), 1.0);
}

TEST(OxStatePath, ARepeatingPathWithACycleOfNoLengthPlaysWithoutRepeating) {
  // The last state's time plus the transition period is 0: nothing to wrap by.
  struct Case {
    char const* name;
    std::vector<double> times;
    double period;
  } const cases[] = {
      {"one state at 0 without a transition", {0.0}, 0.0},
      {"states at -2 and -1 with a transition of 1 s", {-2.0, -1.0}, 1.0},
      {"states at -1 and 0 without a transition", {-1.0, 0.0}, 0.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxStatePath path;
    // Joint 0 is twice the time, so the interpolated value at any time inside the span is known
    // without looking at the states.
    for (double t : c.times) path.add(stateAt(t, 2.0 * t, 1.0));
    path.setTransitionPeriod(c.period);
    OxManipulatorSystemState out;
    // Played from its start, as a path read from a document is.
    ASSERT_TRUE(path.getState(-5.0, out, OxStatePath::LINEAR_INTERPOLATION));
    path.setRepeatPath(true);
    // For the states at -2 and -1 this is -1.5, with joint 0 at -3; for the single state it is
    // that state's own time.
    double const middle = 0.5 * (c.times.front() + c.times.back());
    EXPECT_TRUE(path.getState(middle, out, OxStatePath::LINEAR_INTERPOLATION));
    ASSERT_EQ(out.positionStates().size(), 1u);
    EXPECT_DOUBLE_EQ(joint(out, 0), 2.0 * middle);
    EXPECT_EQ(out.time(), middle);
    // Beyond the last state the path holds there as it does without repeating, since it has
    // neither a blend nor a wrap.
    EXPECT_TRUE(path.getState(c.times.back() + 0.5, out, OxStatePath::LINEAR_INTERPOLATION));
    EXPECT_EQ(out, path.stateVector()[path.getSize() - 1]);
  }
}

TEST(OxStatePath, VelocityStateIsTheForwardDifference) {
  OxStatePath const path;
  OxPositionState const from = stateAt(0.0, 1.0, 2.0, 0.0, 0.3).positionStates()[0];
  OxPositionState const to = stateAt(0.0, 1.5, 1.0, 0.2, 0.3 + 1e-6).positionStates()[0];
  OxVelocityState out;
  // Each rate is the change divided by 0.1 s: 0.5 gives 5, -1 gives -10, the 0.2 shift along x
  // gives 2, and the turn of 1e-6 gives 1e-5.
  path.computeVelocityState(0.1, from, to, out);
  ASSERT_EQ(out.jointVelocities().size(), 2u);
  EXPECT_DOUBLE_EQ(out.jointVelocities()[0].value(), 5.0);
  EXPECT_DOUBLE_EQ(out.jointVelocities()[1].value(), -10.0);
  EXPECT_NEAR(out.generalVelocity().linear().x, 2.0, 1e-12);
  EXPECT_NEAR(out.generalVelocity().angular().z, 1e-5, 1e-10);
  EXPECT_NEAR(out.generalVelocity().angular().x, 0.0, 1e-12);

  OxVelocityState const before = out;
  // A time step of zero has no difference quotient, so the output must be left alone. The two
  // poses are swapped so that a result written anyway would be likely to differ.
  path.computeVelocityState(0.0, to, from, out);
  EXPECT_EQ(out, before);
}

TEST(OxStatePath, DocumentRoundTripKeepsTheRunTimeMembers) {
  OxStatePath path;
  path.add(stateAt(0.0, 0.0, 1.0));
  path.add(stateAt(1.0, 1.0, 2.0));
  path.setTransitionPeriod(0.25);
  path.setUnitaryMapContainer(OxUnitaryMapContainer::testObject());
  std::string text;
  ASSERT_TRUE(path.writeToBuffer(text, OxControl::OxStatePathToken));
  EXPECT_NE(text.find("statePath"), std::string::npos);

  OxStatePath read;
  // Set before reading, to show that the document does not overwrite it.
  read.setRepeatPath(true);
  ASSERT_TRUE(read.readFromBuffer(text));
  EXPECT_TRUE(read.repeatPath());
  EXPECT_EQ(read.lastTimeIndex(), 0u);
  EXPECT_EQ(read.minTimeBetweenSample(), 0.1);
  EXPECT_EQ(read.getSize(), 2u);
  EXPECT_EQ(read.transitionPeriod(), 0.25);
  // The index is compared, the repeat flag is not.
  EXPECT_NE(read, path);
  OxManipulatorSystemState out;
  // Both are rewound to index 0 and then compare equal, although only one of them repeats.
  read.getState(-1.0, out, OxStatePath::LINEAR_INTERPOLATION);
  path.getState(-1.0, out, OxStatePath::LINEAR_INTERPOLATION);
  EXPECT_EQ(read, path);
  EXPECT_FALSE(path.readFromBuffer(""));
}

TEST(OxStatePath, ReadingAShorterPathLeavesNoStaleIndex) {
  OxStatePath path;
  for (int i = 0; i < 4; ++i) path.add(stateAt(i, i, 0.0));
  OxManipulatorSystemState out;
  ASSERT_TRUE(path.getState(0.0, out, OxStatePath::LINEAR_INTERPOLATION));
  ASSERT_TRUE(path.getState(2.5, out, OxStatePath::LINEAR_INTERPOLATION));
  // Index 2 is valid for the four states here, but would lie beyond the two states about to be
  // read.
  EXPECT_EQ(path.lastTimeIndex(), 2u);
  OxStatePath shorter;
  shorter.add(stateAt(0.0, 9.0, 0.0));
  shorter.add(stateAt(1.0, 8.0, 0.0));
  std::string text;
  ASSERT_TRUE(shorter.writeToBuffer(text, OxControl::OxStatePathToken));
  ASSERT_TRUE(path.readFromBuffer(text));
  ASSERT_TRUE(path.getState(0.5, out, OxStatePath::LINEAR_INTERPOLATION));
  // Halfway between 9 and 8, both from the new states; the index must have gone back to the start
  // for this time to be found.
  EXPECT_DOUBLE_EQ(joint(out, 0), 8.5);
  // The spacing is taken from the new last sample at 1.0, so 1.5 is far enough away and is kept.
  path.add(stateAt(1.5, 7.0, 0.0));
  EXPECT_EQ(path.getSize(), 3u);
}

using OxStatePathSelfTest = OxSelfTestScratch;

TEST_F(OxStatePathSelfTest, StatePath) {
  EXPECT_EQ(OxStatePath::testObject().getSize(), 1u);
  EXPECT_TRUE(OxStatePath().selfTest());
}

}  // namespace
