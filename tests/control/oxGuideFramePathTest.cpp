/*
 * Checks playback of recorded end-effector placements. Samples are added with their times, and
 * `getFrameVec` then fills its output for a requested time from the nearest sample, by linear
 * interpolation, or along a transition back to the first sample when the path repeats. The path
 * keeps a time index between calls, so the order of requests matters: on a path that does not
 * repeat, a time before the indexed sample fails unless it is at or before the first sample, which
 * restarts playback.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/oxControlTokens.h"
#include "control/paths/oxGuideFramePath.h"
#include "function/oxUnitaryMapContainer.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using Placements = OxGuideFramePath::Placements;

// Uses x both as a distance and as an angle, so one number predicts the translation and the
// rotation of an interpolated frame.
OxCoordinateSystemTransformation along(double x) {
  return OxCoordinateSystemTransformation(OxVector(x, 0.0, 0.0), OxOrientation::zRotation(x));
}

// Two manipulators; the first has `frames` end-effectors, all at x, the
// second one at 2x.
Placements sample(double x, unsigned int frames = 1) {
  Placements placements(2);
  for (unsigned int i = 0; i < frames; ++i) placements[0].addOffsetTransformation(along(x));
  placements[1].addOffsetTransformation(along(2.0 * x));
  return placements;
}

double xOf(Placements const& p, unsigned int manipulator, unsigned int frame = 0) {
  return p[manipulator].offsetTransformations()[frame].translation().x;
}

TEST(OxGuideFramePath, NearestAndLinearBetweenSamples) {
  OxGuideFramePath path;
  path.add(sample(0.0), 0.0);
  path.add(sample(1.0), 1.0);
  EXPECT_EQ(path.lastTimeIndex(), 1u);
  Placements out;
  // Recording leaves the index at the last sample; playback starts at the first.
  EXPECT_FALSE(path.getFrameVec(0.5, out, OxGuideFramePath::NEAREST_SAMPLE));
  ASSERT_TRUE(path.getFrameVec(0.0, out, OxGuideFramePath::NEAREST_SAMPLE));
  // At 0.5 both samples are equally near and the earlier one wins; 0.51 is already nearer to the
  // second.
  ASSERT_TRUE(path.getFrameVec(0.5, out, OxGuideFramePath::NEAREST_SAMPLE));
  EXPECT_EQ(out, path.manFrameVec2D()[0]);
  ASSERT_TRUE(path.getFrameVec(0.51, out, OxGuideFramePath::NEAREST_SAMPLE));
  EXPECT_EQ(out, path.manFrameVec2D()[1]);
  // Returning the second sample does not advance the index, because 0.51 still lies in the first
  // interval.
  EXPECT_EQ(path.lastTimeIndex(), 0u);

  // A quarter of the way from 0 to 1 gives 0.25 for the first manipulator. The second runs from 0
  // to 2, so its position and angle are both 0.5.
  ASSERT_TRUE(path.getFrameVec(0.25, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_DOUBLE_EQ(xOf(out, 0), 0.25);
  EXPECT_DOUBLE_EQ(xOf(out, 1), 0.5);
  EXPECT_TRUE(out[1].offsetTransformations()[0].orientation().approxEq(OxOrientation::zRotation(0.5), 1e-12));

  EXPECT_FALSE(path.getFrameVec(0.5, out, static_cast<OxGuideFramePath::OxInterpolationMethod>(2)));
  // A time past the end succeeds and moves the index to the last sample, which is why 0.5 is
  // refused next.
  ASSERT_TRUE(path.getFrameVec(3.0, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  EXPECT_EQ(path.lastTimeIndex(), 1u);
  EXPECT_FALSE(path.getFrameVec(0.5, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  // A time before the first sample restarts playback and gives that sample unchanged, without
  // extrapolating.
  ASSERT_TRUE(path.getFrameVec(-2.0, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  EXPECT_EQ(out, path.manFrameVec2D()[0]);
}

TEST(OxGuideFramePath, PlacementsOfDifferentSizesStayAtTheEarlierSample) {
  OxGuideFramePath path;
  path.add(sample(0.0, 2), 0.0);
  path.add(sample(1.0, 3), 1.0);
  Placements out;
  ASSERT_TRUE(path.getFrameVec(0.0, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  ASSERT_TRUE(path.getFrameVec(0.5, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  // Two frames cannot be paired with three, so the first manipulator keeps the earlier sample. The
  // second has one frame in both samples and is still interpolated, halfway between 0 and 2.
  EXPECT_EQ(out[0], path.manFrameVec2D()[0][0]);
  EXPECT_DOUBLE_EQ(xOf(out, 1), 1.0);
}

TEST(OxGuideFramePath, EmptyOrMismatchedPathHasNoFrames) {
  OxGuideFramePath path;
  // The output starts with recognisable content, so the test can show that a failed request leaves
  // it untouched.
  Placements out = sample(3.0);
  Placements const before = out;
  EXPECT_FALSE(path.getFrameVec(0.0, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  path.add(sample(0.0), 0.0);
  path.add(sample(1.0), 1.0);
  OxGuideFramePath::Times times = path.timeVec();
  // Three times now stand against two samples, and the path refuses to play rather than pair them
  // up.
  times.pushBack(OxXmlBasicType<double>(2.0));
  path.setTimeVec(times);
  EXPECT_FALSE(path.getFrameVec(1.5, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  EXPECT_EQ(out, before);
}

TEST(OxGuideFramePath, TransitionSizesItsOutputToTheSamples) {
  OxGuideFramePath path;
  path.add(sample(0.0), 0.0);
  path.add(sample(0.05), 0.05);
  path.add(sample(1.0), 1.0);
  // The sample at 0.05 follows the first too closely and is not kept, so the path runs from 0 to
  // 1.
  EXPECT_EQ(path.getSize(), 2u);
  path.setRepeatPath(true);
  path.setTransitionPeriod(2.0);
  path.setUnitaryMapContainer(OxUnitaryMapContainer::testObject());
  // The transition lasts from 1 s to 3 s, so 1.5 s is (1.5 - 1) / 2 = 0.25 of it. The map turns
  // that fraction into the weight u, which leads from the last sample at x = 1 back to the first
  // at 0, hence 1 - u.
  double const u = path.unitaryMapContainer().evaluate(0.25);

  Placements out(5);
  ASSERT_TRUE(path.getFrameVec(1.5, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_DOUBLE_EQ(xOf(out, 0), 1.0 - u);
  EXPECT_DOUBLE_EQ(xOf(out, 1), 2.0 * (1.0 - u));
  EXPECT_EQ(path.lastTimeIndex(), 0u);
  // A cycle is 3 s long.
  ASSERT_TRUE(path.getFrameVec(3.5, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  EXPECT_DOUBLE_EQ(xOf(out, 0), 0.5);
}

// The cycle ends at the last sample's time plus the transition period, here 0 + 0, although the
// samples span a second. There is no length to wrap the time by, so playback goes on as for a path
// that does not repeat and holds the last sample at 0.5.
TEST(OxGuideFramePath, ARepeatingPathWithACycleOfNoLengthPlaysWithoutRepeating) {
  OxGuideFramePath path;
  path.add(sample(-1.0), -1.0);
  path.add(sample(0.0), 0.0);
  path.setTransitionPeriod(0.0);
  Placements out;
  // Played from its start, as a path read from a document is.
  ASSERT_TRUE(path.getFrameVec(-1.0, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  path.setRepeatPath(true);
  EXPECT_TRUE(path.getFrameVec(-0.25, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_DOUBLE_EQ(xOf(out, 0), -0.25);
  EXPECT_TRUE(path.getFrameVec(0.5, out, OxGuideFramePath::LINEAR_INTERPOLATION));
  EXPECT_EQ(out, path.manFrameVec2D()[1]);
}

TEST(OxGuideFramePath, DocumentRoundTripKeepsTheRunTimeMembers) {
  OxGuideFramePath path;
  path.add(sample(0.0), 0.0);
  path.add(sample(1.0), 1.0);
  path.setTransitionPeriod(0.5);
  std::string text;
  ASSERT_TRUE(path.writeToBuffer(text, OxControl::OxGuideFramePathToken));
  EXPECT_NE(text.find("guideFramePath"), std::string::npos);
  OxGuideFramePath read;
  // Set to a value of its own before reading, to show that reading a document leaves this member
  // alone.
  read.setMinTimeBetweenSample(0.5);
  ASSERT_TRUE(read.readFromBuffer(text));
  EXPECT_EQ(read.minTimeBetweenSample(), 0.5);
  EXPECT_EQ(read.timeVec(), path.timeVec());
  EXPECT_EQ(read.manFrameVec2D(), path.manFrameVec2D());
  EXPECT_EQ(read.transitionPeriod(), 0.5);
  read.setMinTimeBetweenSample(0.1);
  Placements out;
  // Called for its effect on the time index, which moves to the last sample, where recording left
  // the index of `path`.
  read.getFrameVec(9.0, out, OxGuideFramePath::LINEAR_INTERPOLATION);
  EXPECT_EQ(read, path);
  read.reset();
  EXPECT_EQ(read.getSize(), 0u);
  EXPECT_EQ(read.timeVec().size(), 0u);
}

using OxGuideFramePathSelfTest = OxSelfTestScratch;

TEST_F(OxGuideFramePathSelfTest, GuideFramePath) {
  EXPECT_EQ(OxGuideFramePath::testObject().getSize(), 1u);
  EXPECT_TRUE(OxGuideFramePath().selfTest());
}

}  // namespace
