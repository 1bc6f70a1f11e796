// The box sweep: grid counts, serpentine order, orientations, timing, the
// entries it keeps, and the sweeps it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "simulationStudy/paths/oxBoxEndEffectorPathGenerator.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

using Generator = OxBoxEndEffectorPathGenerator;
using Range = Generator::AngleRange;

// The x, y and z components of each vector bound the angles about the x, y and z axes, so one
// range holds all three.
Range angleRange(OxVector const& lower, OxVector const& upper) {
  return Range(OxXmlVector(lower), OxXmlVector(upper));
}

/// An axis-aligned box about the origin with the given half-extents and
/// resolutions, no far or near offset unless set later.
Generator boxGenerator(OxVector const& h, OxVector const& r, Range const& angles, OxVector const& s) {
  // `h` holds half-extents, `r` the linear and `s` the angular resolutions. An axis with
  // half-extent 0 still gets one position, which is how a test gets a single plane or row.
  Generator g;
  g.setWorkEnvelope(OxVector(), OxBox::unitAxes(), h);
  g.setLinearResolutions(r);
  g.setAngularWorkEnvelope(angles);
  g.setAngularResolutions(s);
  return g;
}

/// The 36-placement serpentine sweep: one plane of 3 x 3 points, four
/// orientations each, one second apart.
Generator serpentineGenerator() {
  // From -0.1 to 0.1 in steps of 0.1 gives 3 positions along x and along y, and z gives 1. The
  // angles add up over the axes instead of multiplying: 2 about x, 1 about y and 1 about z make 4
  // per position, so 3 * 3 * 4 = 36.
  Generator g = boxGenerator(OxVector(0.1, 0.1, 0.0), OxVector(0.1, 0.1, 0.1),
                             angleRange(OxVector(), OxVector(0.5, 0.0, 0.0)), OxVector(0.5, 1.0, 1.0));
  g.setTimeBetweenNearPoints(1.0);
  g.setTimeBetweenFarPoints(10.0);
  return g;
}

// Reads manipulator 0 and end-effector 0 of entry `k`. The reference points into `path`, so it is
// good only while that path is neither resized nor destroyed.
OxCoordinateSystemTransformation const& placementAt(Generator::Path const& path, unsigned int k) {
  return path[k][0].offsetTransformations()[0];
}

TEST(OxBoxEndEffectorPathGenerator, SerpentinePlaneVisitsPositionsOrientationsAndTimesInOrder) {
  Generator g = serpentineGenerator();
  Generator::Times times;
  Generator::Path path;
  ASSERT_TRUE(g.generateSimulationTimesAndEndEffectorPath(times, path));
  ASSERT_EQ(times.size(), 36u);
  ASSERT_EQ(path.size(), 36u);
  // The middle row runs from 0.1 back to -0.1, so neighbouring positions differ in one coordinate
  // only.
  double const positions[9][2] = {{-0.1, -0.1}, {0, -0.1},   {0.1, -0.1}, {0.1, 0},  {0, 0},
                                  {-0.1, 0},    {-0.1, 0.1}, {0, 0.1},    {0.1, 0.1}};
  // Per position: 0 and 0.5 about x, then 0 about y, 0 about z.
  OxOrientation expected[4];
  // The other three elements keep their default, the zero rotation: the first angle about x and
  // the single angles about y and z are all 0.
  expected[1].setFromAngleAxis(0.5, OxVector(1, 0, 0));
  for (unsigned int k = 0; k < 36u; ++k) {
    SCOPED_TRACE(k);
    // The near time of 1 s also separates orientations at one position. The far time of 10 s does
    // not appear, because a single plane has no change of plane.
    EXPECT_DOUBLE_EQ(times[k].value(), static_cast<double>(k));
    OxCoordinateSystemTransformation const& p = placementAt(path, k);
    // Four placements share a position, so k / 4 selects the position and k % 4 the orientation; k
    // = 13 is position 3 at (0.1, 0) with the 0.5 rotation about x.
    EXPECT_NEAR(p.translation().x, positions[k / 4][0], 1e-12);
    EXPECT_NEAR(p.translation().y, positions[k / 4][1], 1e-12);
    EXPECT_NEAR(p.translation().z, 0.0, 1e-12);
    OxOrientation const& q = p.orientation();
    OxOrientation const& e = expected[k % 4];
    EXPECT_NEAR(q.q0(), e.q0(), 1e-12);
    EXPECT_NEAR(q.q1(), e.q1(), 1e-12);
    EXPECT_NEAR(q.q2(), e.q2(), 1e-12);
    EXPECT_NEAR(q.q3(), e.q3(), 1e-12);
  }
}

TEST(OxBoxEndEffectorPathGenerator, SecondPlaneStartsAfterTheFarTimeAgainFromTheCorner) {
  Generator g = serpentineGenerator();
  // Half-extent 0.05 with resolution 0.1 gives planes at z = -0.05 and 0.05, which doubles the 36
  // placements to 72.
  g.setWorkEnvelope(OxVector(), OxBox::unitAxes(), OxVector(0.1, 0.1, 0.05));
  Generator::Times times;
  Generator::Path path;
  ASSERT_TRUE(g.generateDenseLinearSparseAngularPath(times, path));
  ASSERT_EQ(times.size(), 72u);
  EXPECT_DOUBLE_EQ(times[35].value(), 35.0);
  // The near time after the last placement of a plane is still added before the far time, so the
  // second plane starts at 46 and not at 45.
  EXPECT_DOUBLE_EQ(times[36].value(), 35.0 + 1.0 + 10.0);
  EXPECT_NEAR(placementAt(path, 35).translation().z, -0.05, 1e-12);
  OxVector const& first = placementAt(path, 36).translation();
  EXPECT_NEAR(first.x, -0.1, 1e-12);
  EXPECT_NEAR(first.y, -0.1, 1e-12);
  EXPECT_NEAR(first.z, 0.05, 1e-12);
  // The first row of the second plane runs forward again.
  EXPECT_NEAR(placementAt(path, 40).translation().x, 0.0, 1e-12);
}

TEST(OxBoxEndEffectorPathGenerator, RowsStopAtTheFaceAndReverse) {
  struct Case {
    char const* name;
    double r;
    std::vector<double> forward, backward;
  };
  // The row is 2.0 long. At 0.9 it holds 2.22 steps and gives 3 positions, ending at 0.8 short of
  // the face. At 0.75 it holds 2.67 steps and gives 4, the last held at 1.0 instead of 1.25. The
  // way back starts from the opposite face, at 1.0 even where the forward row ended at 0.8.
  Case const cases[] = {{"r = 0.9", 0.9, {-1.0, -0.1, 0.8}, {1.0, 0.1, -0.8}},
                        {"r = 0.75", 0.75, {-1.0, -0.25, 0.5, 1.0}, {1.0, 0.25, -0.5, -1.0}}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Two rows along x (h_y = r / 2 gives n_y = 2), one orientation about
    // each axis: three placements per point.
    Generator g = boxGenerator(OxVector(1.0, c.r / 2, 0.0), OxVector(c.r, c.r, c.r),
                               angleRange(OxVector(), OxVector()), OxVector(1, 1, 1));
    Generator::Times times;
    Generator::Path path;
    ASSERT_TRUE(g.generateDenseLinearSparseAngularPath(times, path));
    unsigned int const n = static_cast<unsigned int>(c.forward.size());
    ASSERT_EQ(path.size(), 2u * n * 3u);
    for (unsigned int i = 0; i < n; ++i) {
      EXPECT_NEAR(placementAt(path, 3 * i).translation().x, c.forward[i], 1e-12) << "forward " << i;
      // The second row begins after the n points of the first, and each point takes three
      // placements, so its point i sits at entry 3 * (n + i).
      EXPECT_NEAR(placementAt(path, 3 * (n + i)).translation().x, c.backward[i], 1e-12) << "backward " << i;
    }
  }
}

TEST(OxBoxEndEffectorPathGenerator, SampleSweepsTheBoxAndSurvivesTheDocumentRoundTrip) {
  Generator sample = Generator::testObject();
  Generator::Times times;
  Generator::Path path;
  ASSERT_TRUE(sample.generateSimulationTimesAndEndEffectorPath(times, path));
  EXPECT_EQ(times.size(), 1056u);
  EXPECT_EQ(path.size(), 1056u);
  // The last time depends on the start, the near and far times and the number of planes together,
  // so a change to any of these in the sample shows up here.
  EXPECT_DOUBLE_EQ(times[1055].value(), 2135.0);
  OxScratchFolder const scratch;
  // The round trip below is given a bare file name, so the scratch folder has to be there first.
  ASSERT_FALSE(scratch.path().empty());
  EXPECT_TRUE(OxXml::roundTripSelfTest(sample, "generator.xml", Generator::classToken()));
}

TEST(OxBoxEndEffectorPathGenerator, PlacementsAreMappedThroughTheBoxFrame) {
  Generator g = boxGenerator(OxVector(0.1, 0.0, 0.0), OxVector(0.2, 1, 1), angleRange(OxVector(), OxVector()),
                             OxVector(1, 1, 1));
  OxXmlVectorVector axes(3);
  // A box turned a quarter turn about z and moved to (1, 2, 3).
  axes[0] = OxVector(0, 1, 0);
  axes[1] = OxVector(-1, 0, 0);
  axes[2] = OxVector(0, 0, 1);
  // Replaces the unit frame set by boxGenerator() and keeps the half-extents. Two positions along
  // x with three orientations each make the 6 entries checked below.
  g.setWorkEnvelope(OxVector(1, 2, 3), axes, OxVector(0.1, 0.0, 0.0));
  Generator::Times times;
  Generator::Path path;
  ASSERT_TRUE(g.generateDenseLinearSparseAngularPath(times, path));
  ASSERT_EQ(path.size(), 6u);
  OxCoordinateSystemTransformation const& first = placementAt(path, 0);
  // The first local point is (-0.1, 0, 0). The box's x axis points along world y, so the offset
  // lands there: (1, 2 - 0.1, 3).
  EXPECT_TRUE(first.translation().approxEq(OxVector(1.0, 2.0 - 0.1, 3.0), 1e-12));
  // The box's rotation must reach the orientation as well as the position: a placement with zero
  // local angles turns the x axis onto world y.
  OxVector const xAxis = first.orientation() * OxVector(1, 0, 0);
  EXPECT_TRUE(xAxis.approxEq(OxVector(0, 1, 0), 1e-12));
}

TEST(OxBoxEndEffectorPathGenerator, KeepsOtherManipulatorsAndGrowsTheAddressedPlacement) {
  Generator g = serpentineGenerator();
  // Manipulator 1 and end-effector 2 do not exist yet in any entry, so the generator has to create
  // them along with the slots before them.
  g.setManipulatorIndex(1u);
  g.setEndEffectorIndex(2u);
  OxManipulatorEndEffectorPlacement other;
  OxCoordinateSystemTransformation marker(OxVector(7, 7, 7));
  other.addOffsetTransformation(marker);
  Generator::SystemPlacement entry;
  entry.pushBack(other);
  Generator::Path path;
  // Only entry 0 exists beforehand. Its manipulator 0 must keep the marker, while the entries the
  // sweep adds get an empty manipulator 0 as filler.
  path.pushBack(entry);
  Generator::Times times;
  ASSERT_TRUE(g.generateDenseLinearSparseAngularPath(times, path));
  ASSERT_EQ(path.size(), 36u);
  EXPECT_EQ(path[0][0].offsetTransformations()[0], marker);
  EXPECT_EQ(path[1][0].numEndEffectors(), 0u);
  for (unsigned int k : {0u, 35u}) {
    ASSERT_EQ(path[k].size(), 2u);
    ASSERT_EQ(path[k][1].numEndEffectors(), 3u);
    // End-effectors 0 and 1 are only there to make room for index 2, and the filler is the
    // identity, not a copy of the sweep's placement.
    EXPECT_EQ(path[k][1].offsetTransformations()[0], OxCoordinateSystemTransformation::identity());
  }
  EXPECT_NEAR(path[35][1].offsetTransformations()[2].translation().x, 0.1, 1e-12);
}

TEST(OxBoxEndEffectorPathGenerator, RefusesBadSweepsBeforeTouchingTheOutputs) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    char const* name;
    OxVector h, r, lower, upper, s;
    char const* message;
  };
  OxVector const one(1, 1, 1);
  // NaN compares false with everything, so a test for negative values alone would let it through.
  // Half-extents of 1e3 at 1e-3 give about 2e6 positions per axis, which fits 32 bits, but the
  // product of the three, near 8e18, is refused. At 1e12 a single axis already needs 2e12
  // positions, more than 32 bits can count.
  Case const cases[] = {
      {"negative half-extent", OxVector(0.1, -0.1, 0), one, OxVector(), OxVector(), one,
       "half-extent along y"},
      {"NaN half-extent", OxVector(0.1, 0.1, nan), one, OxVector(), OxVector(), one, "half-extent along z"},
      {"zero linear resolution", OxVector(0.1, 0.1, 0), OxVector(0, 1, 1), OxVector(), OxVector(), one,
       "resolutions along x"},
      {"negative angular resolution", OxVector(0.1, 0.1, 0), one, OxVector(), OxVector(), OxVector(1, 1, -1),
       "resolutions along z"},
      {"inverted angles", OxVector(0.1, 0.1, 0), one, OxVector(0, 0.5, 0), OxVector(0, 0.2, 0), one,
       "angular range about y"},
      {"too many placements", OxVector(1e3, 1e3, 1e3), OxVector(1e-3, 1e-3, 1e-3), OxVector(), OxVector(),
       one, "exceeds"},
      {"count beyond 32 bits", OxVector(1e12, 0, 0), one, OxVector(), OxVector(), one, "too many positions"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Generator g = boxGenerator(c.h, c.r, angleRange(c.lower, c.upper), c.s);
    Generator::Times times;
    // One time already present makes both clearing and appending visible: after a refusal the size
    // must still be 1.
    times.pushBack(OxXmlBasicType<double>(4.0));
    Generator::Path path;
    Ox::PrintCapture messages;
    EXPECT_FALSE(g.generateDenseLinearSparseAngularPath(times, path));
    EXPECT_NE(messages.text().find(c.message), std::string::npos) << messages.text();
    EXPECT_EQ(times.size(), 1u);
    EXPECT_EQ(path.size(), 0u);
  }
}

TEST(OxBoxEndEffectorPathGenerator, RefusesTimesOrAFrameThatAreNotFinite) {
  double const inf = std::numeric_limits<double>::infinity();
  struct Case {
    char const* name;
    double start, far, near;
    OxVector centre;
    char const* message;
  };
  // The sweep has a single plane and so would never add the far time, yet an infinite one is still
  // refused: the settings are checked whether or not the sweep uses them.
  Case const cases[] = {
      {"NaN start time", std::nan(""), 10.0, 1.0, OxVector(), "must be finite"},
      {"infinite far time", 0.0, inf, 1.0, OxVector(), "must be finite"},
      {"infinite near time", 0.0, 10.0, -inf, OxVector(), "must be finite"},
      {"NaN centre", 0.0, 10.0, 1.0, OxVector(0, std::nan(""), 0), "frame must be finite"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Generator g = serpentineGenerator();
    g.setStartTime(c.start);
    g.setTimeBetweenFarPoints(c.far);
    g.setTimeBetweenNearPoints(c.near);
    // Same axes and half-extents as in serpentineGenerator(), so only the centre can make the
    // frame invalid.
    g.setWorkEnvelope(c.centre, OxBox::unitAxes(), OxVector(0.1, 0.1, 0.0));
    Generator::Times times;
    times.pushBack(OxXmlBasicType<double>(4.0));
    Generator::Path path;
    Ox::PrintCapture messages;
    EXPECT_FALSE(g.generateDenseLinearSparseAngularPath(times, path));
    EXPECT_NE(messages.text().find(c.message), std::string::npos) << messages.text();
    EXPECT_EQ(times.size(), 1u);
    EXPECT_EQ(path.size(), 0u);
  }
}

TEST(OxBoxEndEffectorPathGenerator, RefusesIndicesTheEntriesCannotGrowTo) {
  // Every entry grows to hold the addressed manipulator and end-effector:
  // the largest index cannot be counted up to, and large ones would make
  // the 36 entries hold more than the placements a sweep may produce.
  unsigned int const largest = std::numeric_limits<unsigned int>::max();
  struct Case {
    char const* name;
    unsigned int manipulator, endEffector;
  };
  // Adding 1 to the largest 32-bit index wraps to 0, so a size computed that way would look small.
  // Index 30000 needs 30001 slots in each of the 36 entries, 1,080,036 in all.
  Case const cases[] = {
      {"largest manipulator index", largest, 0u},
      {"largest end-effector index", 0u, largest},
      {"manipulator index past the cap", 30000u, 0u},
      {"end-effector index past the cap", 0u, 30000u},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Generator g = serpentineGenerator();
    g.setManipulatorIndex(c.manipulator);
    g.setEndEffectorIndex(c.endEffector);
    Generator::Times times;
    times.pushBack(OxXmlBasicType<double>(4.0));
    Generator::Path path;
    Ox::PrintCapture messages;
    EXPECT_FALSE(g.generateDenseLinearSparseAngularPath(times, path));
    // The trailing space keeps this from matching "exceeds", the word looked for when the sweep
    // itself has too many placements.
    EXPECT_NE(messages.text().find("exceed "), std::string::npos) << messages.text();
    EXPECT_EQ(times.size(), 1u);
    EXPECT_EQ(path.size(), 0u);
  }
}

TEST(OxBoxEndEffectorPathGenerator, InnerStepsWithoutAGenerationProduceNothing) {
  Generator g = serpentineGenerator();
  Generator::Times times;
  // Three slots in each output leave room to write, so a counter still at 0 cannot be put down to
  // a lack of space.
  times.resize(3u);
  Generator::Path path;
  path.resize(3u);
  double t = 0.0;
  unsigned int counter = 0u;
  // Both steps are called directly, with no surrounding generateDenseLinearSparseAngularPath();
  // they must then leave the running time and the counter alone.
  g.generatePathOnXyPlane(t, times, 0.0, counter, path);
  g.generateSparseAngularPath(t, times, OxVector(), counter, path);
  EXPECT_EQ(counter, 0u);
  EXPECT_EQ(t, 0.0);
}

TEST(OxBoxEndEffectorPathGenerator, CopiesCompareByTheNineMembers) {
  Generator const sample = Generator::testObject();
  Generator copy(sample);
  EXPECT_EQ(copy, sample);
  // Changing one setting must break the equality, which also shows that the copy does not share
  // its settings with the sample.
  copy.setTimeBetweenNearPoints(3.0);
  EXPECT_NE(copy, sample);
  Generator assigned;
  assigned = sample;
  EXPECT_EQ(assigned, sample);
}

}  // namespace
