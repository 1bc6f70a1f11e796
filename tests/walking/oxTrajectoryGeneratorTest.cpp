/*
 * Checks the linear and cycloid foot trajectory generators on short moves whose curves can be
 * worked out by hand. A request turns a start pose, an end pose, a total time and a time step into
 * N + 1 samples, where N is the time divided by the step, rounded half up. The last sample is the
 * end pose itself, while the earlier ones keep the start's orientation. A refused request returns
 * false, prints a message and leaves the caller's list alone. The later tests read generators from
 * documents and check that comparisons and copies take in their members.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "tests/support/oxSelfTestScratch.h"
#include "walking/oxCycloidTrajGenerator.h"
#include "walking/oxLinearTrajGenerator.h"
#include "walking/oxTrajGeneratorVector.h"

// The linear and cycloid foot trajectories: sample counts, the sampled
// curves, refusals, and the generator vector's document form.

namespace {

// One full turn: the cycloid's phase runs from 0 to this value while the time fraction runs from 0
// to 1.
double const theTwoPi = 6.283185307179586;
typedef OxBaseTrajectoryGenerator::Samples Samples;

OxCoordinateSystemTransformation at(double x, double y, double z) {
  return OxCoordinateSystemTransformation(OxVector(x, y, z));
}

// The default direction is y because the moves that rely on it travel along x: the lift then shows
// in y alone.
OxCycloidTrajectoryGenerator cycloid(double height, OxVector const& direction = OxVector(0.0, 1.0, 0.0)) {
  OxCycloidTrajectoryGenerator generator;
  generator.setTrajectoryHeight(height);
  generator.setDirectionVector(direction);
  return generator;
}

TEST(OxLinearTrajectoryGenerator, SamplesTheStraightLineAndEndsOnTheEnd) {
  OxOrientation turned;
  turned.setFrom321Euler(0.5, 0.0, 0.0);
  // Only the end is turned, so a sample that blended the orientation on the way would no longer
  // equal the start's.
  OxCoordinateSystemTransformation const end(OxVector(1.0, 0.0, 0.0), turned);
  Samples samples;
  ASSERT_TRUE(OxLinearTrajectoryGenerator().generateTrajectory(at(0, 0, 0), end, 1.0, 0.01, samples));
  ASSERT_EQ(samples.size(), 101u);
  // Stops one short of the last sample, which carries the end's orientation. Sample 25, for
  // instance, has to stand at x = 0.25.
  for (unsigned int j = 0; j + 1 < samples.size(); ++j) {
    EXPECT_NEAR(samples[j].translation().x, 0.01 * j, 1e-6) << j;
    EXPECT_EQ(samples[j].orientation(), OxOrientation()) << j;
  }
  EXPECT_EQ(samples.back(), end);
}

TEST(OxLinearTrajectoryGenerator, RefusesBadTimesAndLeavesTheSamples) {
  std::string const positive =
      "OxLinearTrajectoryGenerator::generateTrajectory - totalTime and timeStep must be positive\n.";
  std::string const greater =
      "OxLinearTrajectoryGenerator::generateTrajectory - totalTime must be greater than timeStep\n.";
  // The zero-time case is also shorter than its step, yet it expects the message about positive
  // values, so that check has to come first. The last case fails on its count: 1.0 / 1e-9 is a
  // billion.
  struct Case {
    char const* name;
    double totalTime, timeStep;
    std::string message;
  } const cases[] = {{"shorter than a step", 0.05, 0.1, greater},
                     {"no time", 0.0, 0.1, positive},
                     {"negative step", 1.0, -0.1, positive},
                     {"a billion samples", 1.0, 1e-9,
                      "OxLinearTrajectoryGenerator::generateTrajectory - 1e+09 samples are more than the "
                      "1000000 allowed\n"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled with a recognisable pose, so that a refusal that cleared, resized or overwrote the
    // list would show.
    Samples samples(3, at(7, 7, 7));
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxLinearTrajectoryGenerator().generateTrajectory(at(0, 0, 0), at(1, 0, 0), c.totalTime,
                                                                  c.timeStep, samples));
    EXPECT_EQ(capture.text(), c.message);
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0], at(7, 7, 7));
  }
  // One step exactly: start and end.
  Samples samples;
  // The limit itself is accepted: a total time is too short only when it is below the step.
  EXPECT_TRUE(OxLinearTrajectoryGenerator().generateTrajectory(at(0, 0, 0), at(1, 0, 0), 0.1, 0.1, samples));
  EXPECT_EQ(samples.size(), 2u);
}

TEST(OxTrajectoryGenerators, CountSamplesRoundingHalfUpAndReplaceTheList) {
  OxLinearTrajectoryGenerator const linear;
  OxCycloidTrajectoryGenerator const lifting = cycloid(0.1);
  OxBaseTrajectoryGenerator const* generators[] = {&linear, &lifting};
  for (OxBaseTrajectoryGenerator const* generator : generators) {
    SCOPED_TRACE(generator->token().localName());
    Samples samples;
    // Truncating 2.5 would give N = 2 and three samples. Rounding also keeps the count right when
    // a quotient lands a hair below a whole number.
    ASSERT_TRUE(generator->generateTrajectory(at(0, 0, 0), at(1, 0, 0), 2.5, 1.0, samples));
    EXPECT_EQ(samples.size(), 4u);  // 2.5 intervals give N = 3
    ASSERT_TRUE(generator->generateTrajectory(at(0, 0, 0), at(1, 0, 0), 1.0, 0.01, samples));
    EXPECT_EQ(samples.size(), 101u);
    // The list is passed on without being cleared. Going from 101 samples to 11 shows that a call
    // replaces the old contents; appending would give 112.
    ASSERT_TRUE(generator->generateTrajectory(at(0, 0, 0), at(1, 0, 0), 1.0, 0.1, samples));
    EXPECT_EQ(samples.size(), 11u);
    EXPECT_EQ(samples.back(), at(1, 0, 0));
    ASSERT_TRUE(generator->generateTrajectory(at(0, 0, 0), at(1, 0, 0), 1.0, 0.01, samples));
    EXPECT_EQ(samples.size(), 101u);
  }
}

TEST(OxCycloidTrajectoryGenerator, FollowsTheCycloidWithItsPeakAtMidSwing) {
  Samples samples;
  ASSERT_TRUE(cycloid(0.1).generateTrajectory(at(0, 0, 0), at(1, 0, 0), 1.0, 0.01, samples));
  ASSERT_EQ(samples.size(), 101u);
  unsigned int highest = 0;
  // At t = 0.25 the formulas give x = 0.25 - 1 / 6.283, about 0.091, and y = 0.05: the foot rises
  // before it has moved far. The factor 0.05 is half the height, since 1 - cos reaches 2 at
  // mid-swing.
  for (unsigned int i = 0; i < samples.size(); ++i) {
    double const t = 0.01 * i;
    EXPECT_NEAR(samples[i].translation().x, t - std::sin(theTwoPi * t) / theTwoPi, 1e-6) << i;
    EXPECT_NEAR(samples[i].translation().y, 0.05 * (1.0 - std::cos(theTwoPi * t)), 1e-6) << i;
    EXPECT_NEAR(samples[i].translation().z, 0.0, 1e-12) << i;
    if (samples[i].translation().y > samples[highest].translation().y) highest = i;
  }
  EXPECT_EQ(highest, 50u);
  EXPECT_NEAR(samples[50].translation().y, 0.1, 1e-12);

  // Half the time at the same step gives 50 intervals. The curve depends on the fraction of the
  // time that has passed, so the middle is now sample 25, again at half the travel.
  ASSERT_TRUE(cycloid(0.1).generateTrajectory(at(0, 0, 0), at(1, 0, 0), 0.5, 0.01, samples));
  ASSERT_EQ(samples.size(), 51u);
  EXPECT_NEAR(samples[0].translation().x, 0.0, 1e-12);
  EXPECT_NEAR(samples[25].translation().x, 0.5, 1e-6);
  EXPECT_EQ(samples.back(), at(1, 0, 0));
}

TEST(OxCycloidTrajectoryGenerator, KeepsTheStartOrientationAndLiftsPerpendicularToTheTravel) {
  // Travel along (1, 1, 0)/sqrt 2 with a direction tilted towards it: the
  // lift is the perpendicular part, normalised, so the peak is the height.
  OxOrientation turned;
  turned.setFrom321Euler(0.3, 0.2, 0.1);
  OxCoordinateSystemTransformation const start(OxVector(1.0, 2.0, 3.0), turned);
  // The end keeps the default orientation, so it differs from the turned start and the two cannot
  // be confused.
  OxCoordinateSystemTransformation const end(OxVector(2.0, 3.0, 3.0));
  Samples samples;
  ASSERT_TRUE(cycloid(0.2, OxVector(1.0, 0.0, 1.0)).generateTrajectory(start, end, 1.0, 0.1, samples));
  ASSERT_EQ(samples.size(), 11u);
  // Half the travel, then the full height along (1, 0, 1) less its part
  // along the travel, (0.5, -0.5, 1), normalised.
  OxVector const lift = OxVector(0.5, -0.5, 1.0).unitVector();
  OxVector const peak = samples[5].translation() - start.translation();
  // In numbers, the lift (0.5, -0.5, 1) has length 1.225, so 0.2 along it adds about (0.082,
  // -0.082, 0.163) to half the travel (0.5, 0.5, 0). Leaving out the normalising would raise the
  // foot by more than the height.
  EXPECT_TRUE(peak.approxEq(OxVector(0.5, 0.5, 0.0) + lift * 0.2, 1e-12));
  for (unsigned int i = 0; i + 1 < samples.size(); ++i) EXPECT_EQ(samples[i].orientation(), turned) << i;
}

TEST(OxCycloidTrajectoryGenerator, SettlesTheDegenerateRequests) {
  // With no travel there is nothing to be perpendicular to, so the direction is used as it is.
  // With the direction along the travel the perpendicular part is zero and cannot be normalised;
  // the foot then slides flat, half of (1, 0, 0) at the middle sample.
  struct Case {
    char const* name;
    OxCoordinateSystemTransformation end;
    OxVector direction;
    OxVector expectedPeak;  // sample 5 of 11, relative to the start
  } const cases[] = {
      {"no travel: lifts in place", at(1, 2, 3), OxVector(0, 0, 1), OxVector(0, 0, 0.2)},
      {"direction along the travel: no lift", at(2, 2, 3), OxVector(2, 0, 0), OxVector(0.5, 0, 0)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Samples samples;
    ASSERT_TRUE(cycloid(0.2, c.direction).generateTrajectory(at(1, 2, 3), c.end, 1.0, 0.1, samples));
    ASSERT_EQ(samples.size(), 11u);
    OxVector const peak = samples[5].translation() - OxVector(1, 2, 3);
    EXPECT_TRUE(peak.approxEq(c.expectedPeak, 1e-12)) << peak.x << " " << peak.y << " " << peak.z;
    EXPECT_EQ(samples.back(), c.end);
  }
  // Refused like the linear generator's: nothing is sampled from no time.
  std::string const positive =
      "OxCycloidTrajectoryGenerator::generateTrajectory - totalTime and timeStep must be positive\n.";
  // One bad value per pair: no total time, no step, a negative total time.
  double const times[][2] = {{0.0, 0.1}, {1.0, 0.0}, {-1.0, 0.1}};
  for (auto const& t : times) {
    Samples samples(2);
    Ox::PrintCapture capture;
    EXPECT_FALSE(cycloid(0.2).generateTrajectory(at(0, 0, 0), at(1, 0, 0), t[0], t[1], samples));
    EXPECT_EQ(capture.text(), positive);
    EXPECT_EQ(samples.size(), 2u);
  }
}

TEST(OxCycloidTrajectoryGenerator, StoresUnitDirectionsAndIgnoresTheZeroVector) {
  OxCycloidTrajectoryGenerator generator;
  // A zero vector has no direction to normalise, so the setter keeps the value it had, here the
  // default y axis.
  generator.setDirectionVector(OxVector(0.0, 0.0, 0.0));
  EXPECT_EQ(generator.directionVector(), OxVector(0.0, 1.0, 0.0));
  generator.setDirectionVector(OxVector(0.0, 0.0, 2.0));
  EXPECT_EQ(generator.directionVector(), OxVector(0.0, 0.0, 1.0));
  // Read as written, and still lifting by the height alone.
  std::string const document =
      "<ct:cycloidTrajectoryGenerator xmlns:ct=\"" + OxControl::OxControlNamespace +
      "\"><ct:generateOrientationFlag>1</ct:generateOrientationFlag>"
      "<ct:trajectoryHeight>0.1</ct:trajectoryHeight><ct:directionVector x=\"0\" y=\"0\" z=\"5\"/>"
      "</ct:cycloidTrajectoryGenerator>";
  OxCycloidTrajectoryGenerator read;
  ASSERT_TRUE(read.readFromBuffer(document));
  // Reading stores the vector as written, without the setter's normalising, so generateTrajectory
  // cannot count on unit length. Scaling by the stored vector would lift the foot to 0.1 * 5 = 0.5
  // instead of 0.1.
  EXPECT_EQ(read.directionVector(), OxVector(0.0, 0.0, 5.0));
  EXPECT_TRUE(read.generateOrientationFlag());
  Samples samples;
  ASSERT_TRUE(read.generateTrajectory(at(0, 0, 0), at(1, 0, 0), 1.0, 0.1, samples));
  EXPECT_NEAR(samples[5].translation().z, 0.1, 1e-12);
}

TEST(OxTrajectoryGeneratorVector, ReadsBothKindsInDocumentOrder) {
  std::string const document = "<ct:trajectoryGeneratorVector xmlns:ct=\"" + OxControl::OxControlNamespace +
                               "\"><ct:linearTrajectoryGenerator/><ct:cycloidTrajectoryGenerator>"
                               "<ct:trajectoryHeight>0.25</ct:trajectoryHeight>"
                               "</ct:cycloidTrajectoryGenerator></ct:trajectoryGeneratorVector>";
  OxTrajectoryGeneratorVector vector;
  ASSERT_TRUE(vector.readFromBuffer(document));
  ASSERT_EQ(vector.size(), 2u);
  EXPECT_EQ(vector[0].token(), OxLinearTrajectoryGenerator::classToken());
  // The vector hands out its elements as the base class, so the cast both proves the kind and
  // gives access to the height. 0.25 is exact in binary, which allows the exact comparison.
  auto const* lifting = dynamic_cast<OxCycloidTrajectoryGenerator const*>(&vector[1]);
  ASSERT_NE(lifting, nullptr);
  EXPECT_EQ(lifting->trajectoryHeight(), 0.25);
}

TEST(OxTrajectoryGenerators, RoundTripAndCompareEveryMember) {
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxLinearTrajectoryGenerator()));
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxCycloidTrajectoryGenerator()));
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxTrajectoryGeneratorVector()));
  OxCycloidTrajectoryGenerator const sample = OxCycloidTrajectoryGenerator::testObject();
  // Three copies, each changed in a single member, so a comparison that skipped that member would
  // fail here. This needs the test object to differ from the values set below.
  OxCycloidTrajectoryGenerator flagged = sample, higher = sample, turned = sample;
  flagged.setGenerateOrientationFlag(true);
  higher.setTrajectoryHeight(0.02);
  turned.setDirectionVector(OxVector(1.0, 0.0, 0.0));
  EXPECT_NE(flagged, sample);
  EXPECT_NE(higher, sample);
  EXPECT_NE(turned, sample);
  OxTrajectoryGeneratorVector const vector = OxTrajectoryGeneratorVector::testObject();
  OxTrajectoryGeneratorVector copy = vector;
  copy[0].setGenerateOrientationFlag(true);  // deep: the original keeps its flag
  EXPECT_FALSE(vector[0].generateOrientationFlag());
  EXPECT_NE(copy, vector);
}

}  // namespace
