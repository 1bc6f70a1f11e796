// Closed-form element distances against brute-force sampling of both elements
// (seeded random inputs), the worked cases of the elements, and the handling
// of degenerate elements.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "geometry/elements/oxProximityCore.h"

using namespace OxProximity;

namespace {

// Each test builds its own Rng with a fixed seed, so its inputs do not depend on which other tests
// ran. All draws come from one sequence: adding or removing a draw shifts every later input of
// that test. The engine's output is fixed by the standard, but the distributions are not, so
// another standard library can give other values.
struct Rng {
  std::mt19937 gen;
  explicit Rng(unsigned seed) : gen(seed) {}
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); }
  // Gives a point in the cube from -half to half on each axis. C++ leaves the evaluation order of
  // the three arguments open, so compilers may assign the same draws to different coordinates.
  OxVector point(double half) {
    return OxVector(uniform(-half, half), uniform(-half, half), uniform(-half, half));
  }
  // Draws from the cube and keeps only vectors inside the unit sphere, since normalizing points
  // from the cube's corners would favour the diagonal directions. The lower bound of 1e-4 on the
  // squared length rejects vectors too short to normalize accurately.
  OxVector unit() {
    OxVector v;
    do {
      v = point(1.0);
    } while (v.magSquared() < 1e-4 || v.magSquared() > 1.0);
    return v.unitVector();
  }
};

// Returns n + 1 evenly spaced points, both ends included, so n must be positive. The cast to
// double matters: i / n in integers would be 0 for every point but the last.
std::vector<OxVector> sampleSegment(Segment const& seg, int n) {
  std::vector<OxVector> out;
  for (int i = 0; i <= n; ++i) out.push_back(seg.a + seg.delta * (double(i) / n));
  return out;
}

// Walks the (s, t) grid with s + t <= 1, which covers the triangle with its edges and vertices in
// (n + 1)(n + 2) / 2 points. For n = 300 that is 45451 points, so the cost grows with the square
// of n.
std::vector<OxVector> sampleTriangle(Triangle const& tri, int n) {
  std::vector<OxVector> out;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; i + j <= n; ++j)
      out.push_back(tri.p0 + tri.e0 * (double(i) / n) + tri.e1 * (double(j) / n));
  return out;
}

// Both parameters run over the full range from 0 to 1 independently, which gives (n + 1) squared
// points including the four corners; n = 60 gives 3721.
std::vector<OxVector> sampleRectangle(Rectangle const& rect, int n) {
  std::vector<OxVector> out;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j)
      out.push_back(rect.o + rect.e0 * (double(i) / n) + rect.e1 * (double(j) / n));
  return out;
}

// Places the centre and then concentric rings, the last of them on the rim, for rings * spokes + 1
// points. The normal must have unit length, because v takes its length from it.
std::vector<OxVector> sampleDisk(Disk const& disk, int rings, int spokes) {
  OxVector u = disk.normal.cross(OxVector(1, 0, 0));
  // A normal close to the x axis makes the first cross product nearly zero, and normalizing that
  // would give noise. The y axis is then far from parallel to the normal and serves instead.
  if (u.magSquared() < 1e-6) u = disk.normal.cross(OxVector(0, 1, 0));
  u.normalize();
  OxVector const v = disk.normal.cross(u);
  std::vector<OxVector> out{disk.center};
  for (int i = 1; i <= rings; ++i) {
    double const rho = disk.radius * i / rings;
    for (int k = 0; k < spokes; ++k) {
      double const a = 2.0 * M_PI * k / spokes;
      out.push_back(disk.center + u * (rho * std::cos(a)) + v * (rho * std::sin(a)));
    }
  }
  return out;
}

// Compares every pair, so the cost is the product of both counts: two segments at 401 points each
// take 160801 steps. The samples lie on the elements, so the result can exceed the true squared
// distance but, beyond rounding, not fall below it. An empty list gives infinity.
double bruteSquared(std::vector<OxVector> const& a, std::vector<OxVector> const& b) {
  double best = std::numeric_limits<double>::infinity();
  for (auto const& p : a)
    for (auto const& q : b) best = std::min(best, (p - q).magSquared());
  return best;
}

OxVector trianglePoint(Triangle const& tri, double s, double t) { return tri.p0 + tri.e0 * s + tri.e1 * t; }

bool inTriangleDomain(double s, double t) {
  // A parameter that belongs on an edge may miss it by rounding, so the domain is widened by a
  // small margin on all three sides.
  double const eps = 1e-9;
  return s >= -eps && t >= -eps && s + t <= 1.0 + eps;
}

/// The exact squared distance d2 can be matched by no sample pair doing better
/// (beyond rounding), and lies within the sampling resolution of the best one.
void expectMatchesSampling(double d2, double brute2, double resolution, char const* what) {
  SCOPED_TRACE(what);
  // The roots are compared rather than the squares, so that the margin and the resolution are
  // lengths. If d2 is NaN, both comparisons below are false and the test fails.
  double const d = std::sqrt(d2);
  double const b = std::sqrt(brute2);
  EXPECT_LE(d, b + 1e-9) << "a sample pair is closer than the closed form";
  EXPECT_GE(d, b - resolution) << "the closed form is closer than any sample pair allows";
}

// Triangle takes a vertex and two edge vectors, not three vertices. The edges are drawn directly,
// so the other two vertices can lie up to twice size from around on each axis.
Triangle randomTriangle(Rng& rng, OxVector const& around, double size) {
  OxVector const p0 = around + rng.point(size);
  return Triangle(p0, rng.point(size), rng.point(size));
}

}  // namespace

// ---------------------------------------------------------------------------
// Segments

TEST(ProximitySegment, PointCases) {
  Segment const seg(OxVector(-1, 0, 0), OxVector(1, 0, 0));
  // The value -7 is one that no case here expects, so an output the query leaves unwritten shows
  // up as a mismatch.
  double s = -7;
  // The point at x = 2 projects to (2 + 1) / 2 = 1.5, past the end. The squared distance 1 is
  // measured to the end point (1, 0, 0), while s still reports 1.5, so a caller that needs the
  // nearest point must clamp s itself.
  EXPECT_DOUBLE_EQ(pointSegment(seg, OxVector(2, 0, 0), s), 1.0);
  EXPECT_DOUBLE_EQ(s, 1.5) << "the parameter is the unclamped projection";
  EXPECT_DOUBLE_EQ(pointSegment(seg, OxVector(0.5, 2, 0), s), 4.0);
  EXPECT_DOUBLE_EQ(s, 0.75);

  // With both ends equal there is no direction to project on. The segment query then measures to
  // the point and reports 0, while the line query is expected to return distance 0 with the
  // parameter 1e300, so the two are not interchangeable for such input.
  Segment const point(OxVector(1, 2, 3), OxVector(1, 2, 3));
  EXPECT_DOUBLE_EQ(pointSegment(point, OxVector(1, 2, 5), s), 4.0);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(pointLine(point, OxVector(4, 4, 4), s), 0.0);
  EXPECT_EQ(s, 1e300);
}

TEST(ProximitySegment, SegmentCases) {
  struct Case {
    char const* name;
    OxVector a0, b0, a1, b1;
    double d2, s, t;
  };
  // Each row holds the ends of both segments, then the squared distance and the two parameters. In
  // the parallel row the segments share the stretch from x = 1 to x = 2, where all pairs are
  // equally near; the expected pair is the start of the second segment, t = 0, with its foot at s
  // = 0.5.
  Case const cases[] = {
      {"crossing", {0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, 0.0, 0.5, 0.5},
      {"parallel overlapping", {0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {3, 1, 0}, 1.0, 0.5, 0.0},
      // Both carrier parameters outside: the candidates E and B tie at 2 and
      // the earlier one wins, keeping the unclamped s.
      {"both outside, tie", {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 2, 0}, 2.0, 2.0, 0.0},
      {"two points", {1, 0, 0}, {1, 0, 0}, {1, 3, 4}, {1, 3, 4}, 25.0, 0.0, 0.0},
      // A point against a segment: the segment's parameter is the clamped
      // projection of the point.
      {"point first", {5, 1, 0}, {5, 1, 0}, {0, 0, 0}, {4, 0, 0}, 2.0, 0.0, 1.0},
      {"point second", {0, 0, 0}, {4, 0, 0}, {1, 3, 0}, {1, 3, 0}, 9.0, 0.25, 0.0},
      {"point second before start", {0, 0, 0}, {4, 0, 0}, {-2, 0, 0}, {-2, 0, 0}, 4.0, 0.0, 0.0},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    double s = -7, t = -7;
    double const d2 = segmentSegment(Segment(c.a0, c.b0), Segment(c.a1, c.b1), s, t);
    EXPECT_NEAR(d2, c.d2, 1e-15);
    EXPECT_DOUBLE_EQ(s, c.s);
    EXPECT_DOUBLE_EQ(t, c.t);
    // The overload without parameters must return the same distance as the full one.
    EXPECT_DOUBLE_EQ(segmentSegment(Segment(c.a0, c.b0), Segment(c.a1, c.b1)), d2);
  }
}

TEST(ProximitySegment, LineToLineParallelUsesFootOfFirstPoint) {
  // The lines are parallel, so every point of one is equally far from the other and a convention
  // has to pick the pair. It takes the start of the first line, s = 0, whose foot on the second is
  // at (0 - 1) / 2 = -0.5. Lines have no ends, so that value is not clamped.
  double s = -7, t = -7;
  double const d2 = lineLine(Segment(OxVector(0, 0, 0), OxVector(2, 0, 0)),
                             Segment(OxVector(1, 1, 0), OxVector(3, 1, 0)), s, t);
  EXPECT_DOUBLE_EQ(d2, 1.0);
  EXPECT_EQ(s, 0.0);
  EXPECT_DOUBLE_EQ(t, -0.5);
}

TEST(ProximitySegment, RandomAgainstSampling) {
  Rng rng(11);
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    Segment seg0(rng.point(1.0), rng.point(1.0));
    Segment seg1(rng.point(1.0), rng.point(1.0));
    // Random segments practically never come out parallel or of zero length, so these cases are
    // forced: 30 parallel pairs and 12 points in 300 rounds. The two conditions never hold for the
    // same k.
    if (k % 10 == 0)
      seg1.set(seg0.a + OxVector(0.3, 0.1, -0.2), seg0.b + OxVector(0.3, 0.1, -0.2));  // parallel
    if (k % 25 == 1) seg1.set(seg1.a, seg1.a);                                         // a point
    double s, t;
    double const d2 = segmentSegment(seg0, seg1, s, t);
    // The parameters must name points as far apart as the distance says. Because segmentSegment
    // can report a parameter past an end, such as s = 2 in the tie case above, this relies on
    // pointAt limiting its parameter to the segment.
    double const witness = (seg0.pointAt(s) - seg1.pointAt(t)).magSquared();
    EXPECT_NEAR(std::sqrt(witness), std::sqrt(d2), 1e-9);
    // Segment ends lie in a cube of side 2, so a segment is at most about 3.47 long and 400 steps
    // are at most 0.0087 apart. The nearest sample is within half a step on each segment, which
    // keeps the total error below 0.02.
    expectMatchesSampling(d2, bruteSquared(sampleSegment(seg0, 400), sampleSegment(seg1, 400)), 0.02,
                          "segment-segment");
  }
}

// ---------------------------------------------------------------------------
// Rectangles

TEST(ProximityRectangle, PointCases) {
  Rectangle const rect(OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(0, 3, 0));
  struct Case {
    OxVector p;
    double d2, s, t;
  };
  // Unlike the parameters of pointSegment, these are clamped: (3, 4, 0) lies beyond both edges and
  // gets the corner (2, 3, 0) with s = t = 1 and the squared distance 1 + 1 = 2.
  Case const cases[] = {
      {{1, 1, 5}, 25.0, 0.5, 1.0 / 3.0}, {{3, 4, 0}, 2.0, 1.0, 1.0}, {{-1, -1, 0}, 2.0, 0.0, 0.0}};
  for (auto const& c : cases) {
    double s, t;
    EXPECT_NEAR(pointRectangle(rect, c.p, s, t), c.d2, 1e-14);
    EXPECT_DOUBLE_EQ(s, c.s);
    EXPECT_DOUBLE_EQ(t, c.t);
  }
  // pointAt clamps each parameter separately: (2.0, 0.5) becomes (1, 0.5), which is (2, 1.5, 0).
  EXPECT_TRUE(rect.pointAt(-0.5, -0.5) == OxVector(0, 0, 0));
  EXPECT_TRUE(rect.pointAt(2.0, 0.5) == OxVector(2, 1.5, 0));
  double lo, hi;
  // The range of the corners' dot products with the axis: the corners give 0, 2, 3 and 5. The axis
  // is used at its own length; a unit axis would give 5 / sqrt(2) as the upper end.
  rect.project(OxVector(1, 1, 0), lo, hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 5.0);
}

TEST(ProximityRectangle, ZeroEdgeGivesParameterZero) {
  // Projecting on an edge of zero length would divide 0 by 0. The parameter of such an edge is
  // defined as 0, and the other edge still works as usual: the point (1, 3, 0) gets s = 0.5 and
  // the squared distance 9.
  Rectangle const strip(OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(0, 0, 0));
  double s = -7, t = -7;
  EXPECT_DOUBLE_EQ(pointRectangle(strip, OxVector(1, 3, 0), s, t), 9.0);
  EXPECT_DOUBLE_EQ(s, 0.5);
  EXPECT_EQ(t, 0.0);
  Rectangle const dot(OxVector(1, 1, 1), OxVector(), OxVector());
  EXPECT_DOUBLE_EQ(pointRectangle(dot, OxVector(1, 1, 3), s, t), 4.0);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(t, 0.0);
  // Only the distance and the absence of NaN are required here. The segment passes (1, 1, 3), two
  // above the dot, hence 4.
  double u;
  EXPECT_DOUBLE_EQ(segmentRectangle(dot, Segment(OxVector(0, 1, 3), OxVector(2, 1, 3)), u, s, t), 4.0);
  EXPECT_FALSE(std::isnan(u) || std::isnan(s) || std::isnan(t));
}

TEST(ProximityRectangle, SegmentCases) {
  Rectangle const rect(OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(0, 2, 0));
  struct Case {
    char const* name;
    OxVector a, b;
    double d2, u, s, t;
  };
  // The parameter u belongs to the segment, s and t to the rectangle. The second row passes one
  // unit beyond the edge at x = 2, so s stops at 1 and the nearest point is halfway along both the
  // segment and the edge.
  Case const cases[] = {
      {"pierces", {1, 1, -1}, {1, 1, 1}, 0.0, 0.5, 0.5, 0.5},
      {"beside edge s = 1", {3, 1, -1}, {3, 1, 1}, 1.0, 0.5, 1.0, 0.5},
      // Parallel: P0 gives 1 first among the equals, P1 ties and loses.
      {"parallel", {0.5, 0.5, 1}, {1.5, 0.5, 1}, 1.0, 0.0, 0.25, 0.25},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    double u, s, t;
    EXPECT_NEAR(segmentRectangle(rect, Segment(c.a, c.b), u, s, t), c.d2, 1e-14);
    EXPECT_DOUBLE_EQ(u, c.u);
    EXPECT_DOUBLE_EQ(s, c.s);
    EXPECT_DOUBLE_EQ(t, c.t);
  }
}

TEST(ProximityRectangle, RectangleToRectangleFirstCandidateWinsTies) {
  // Two unit squares face each other at distance 1, so each point of one has a partner that is
  // equally near. Four zeros can only come from the order in which candidates are tried, and a
  // change of that order breaks this test even though the distance stays right.
  Rectangle const a(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0));
  Rectangle const b(OxVector(0, 0, 1), OxVector(1, 0, 0), OxVector(0, 1, 0));
  double s0 = -7, t0 = -7, s1 = -7, t1 = -7;
  EXPECT_DOUBLE_EQ(rectangleRectangle(a, b, s0, t0, s1, t1), 1.0);
  EXPECT_EQ(s0, 0.0);
  EXPECT_EQ(t0, 0.0);
  EXPECT_EQ(s1, 0.0);
  EXPECT_EQ(t1, 0.0);
}

// The cross product makes e1 perpendicular to e0. A direction nearly parallel to e0 leaves almost
// nothing to normalize, so another one is drawn until the product is long enough. The edge lengths
// are drawn from 0.2 up to size, so size must not be below 0.2.
Rectangle randomRectangle(Rng& rng, double size) {
  OxVector const e0 = rng.unit() * rng.uniform(0.2, size);
  OxVector n = rng.unit();
  OxVector e1 = e0.cross(n);
  while (e1.magSquared() < 1e-6) e1 = e0.cross(rng.unit());
  return Rectangle(rng.point(size), e0, e1.unitVector() * rng.uniform(0.2, size));
}

TEST(ProximityRectangle, RandomAgainstSampling) {
  Rng rng(12);
  for (int k = 0; k < 150; ++k) {
    SCOPED_TRACE(k);
    Rectangle const rect = randomRectangle(rng, 1.0);
    Segment seg(rng.point(1.5), rng.point(1.5));
    if (k % 7 == 0) {  // parallel to the rectangle's plane
      // Both ends get the same lift along the normal, which keeps the segment parallel to the
      // plane. The factors from -1 to 2 let its ends fall inside the rectangle or beyond it.
      OxVector const lift = rect.e0.cross(rect.e1).unitVector() * rng.uniform(-0.5, 0.5);
      seg.set(rect.o + rect.e0 * rng.uniform(-1, 2) + lift, rect.o + rect.e1 * rng.uniform(-1, 2) + lift);
    }
    double u, s, t;
    double const d2 = segmentRectangle(rect, seg, u, s, t);
    double const witness = (seg.pointAt(u) - rect.pointAt(s, t)).magSquared();
    EXPECT_NEAR(std::sqrt(witness), std::sqrt(d2), 1e-9);
    expectMatchesSampling(d2, bruteSquared(sampleSegment(seg, 300), sampleRectangle(rect, 60)), 0.06,
                          "segment-rectangle");

    Rectangle const other = randomRectangle(rng, 1.0);
    double s0, t0, s1, t1;
    double const r2 = rectangleRectangle(rect, other, s0, t0, s1, t1);
    EXPECT_NEAR(std::sqrt((rect.pointAt(s0, t0) - other.pointAt(s1, t1)).magSquared()), std::sqrt(r2), 1e-9);
    // With edges of at most 1 and 30 steps, the nearest grid point is within half a cell diagonal,
    // about 0.024, on each rectangle. The two together stay well below 0.12.
    expectMatchesSampling(r2, bruteSquared(sampleRectangle(rect, 30), sampleRectangle(other, 30)), 0.12,
                          "rectangle-rectangle");
  }
}

TEST(ProximityRectangle, TriangleOverlapCases) {
  Rectangle const rect(OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(0, 2, 0));
  // Turns three vertices into the vertex and two edges that the constructor expects, so the cases
  // can be written as plain corner points.
  auto tri = [](OxVector a, OxVector b, OxVector c) { return Triangle(a, b - a, c - a); };
  EXPECT_TRUE(rectangleTriangleOverlap(rect, tri({1, 1, -1}, {2, 1, 1}, {0, 1, 1})));
  EXPECT_FALSE(rectangleTriangleOverlap(rect, tri({1, 1, 1}, {2, 1, 3}, {0, 1, 3})));
  EXPECT_FALSE(rectangleTriangleOverlap(rect, tri({3, 0, 0}, {4, 0, 0}, {3, 1, 0})));
  // The side from (2, 0, 0) to (2, 1, 0) lies on the rectangle's edge x = 2, and touching counts
  // as overlap. The triangle in the line before starts at x = 3 in the same plane and does not
  // touch.
  EXPECT_TRUE(rectangleTriangleOverlap(rect, tri({2, 0, 0}, {3, 0, 0}, {2, 1, 0})));
}

TEST(ProximityRectangle, TriangleOverlapAgreesWithDistance) {
  Rng rng(13);
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    Rectangle const rect = randomRectangle(rng, 1.0);
    Triangle const tri = randomTriangle(rng, OxVector(), 1.0);
    double s, t, u, v;
    double const d = std::sqrt(triangleRectangle(tri, rect, s, t, u, v));
    // Distances above 0 and up to 1e-7 are left unchecked, since rounding may tip the overlap test
    // either way there. Only a clear gap and an exact zero oblige it to agree.
    if (d > 1e-7) {
      EXPECT_FALSE(rectangleTriangleOverlap(rect, tri)) << d;
    }
    if (d == 0.0) {
      EXPECT_TRUE(rectangleTriangleOverlap(rect, tri));
    }
  }
}

// ---------------------------------------------------------------------------
// Triangles

Triangle const unitTriangle(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0));

TEST(ProximityTriangle, PointCases) {
  struct Case {
    OxVector q;
    double d2, s, t;
  };
  // The point (2, 2, 0) lies beyond the slanted edge and gets its midpoint (0.5, 0.5, 0), so the
  // squared distance is 1.5 * 1.5 * 2 = 4.5. The last two points fall in the regions of a vertex.
  Case const cases[] = {{{0.2, 0.2, 1}, 1.0, 0.2, 0.2},
                        {{2, 2, 0}, 4.5, 0.5, 0.5},
                        {{-1, -1, 0}, 2.0, 0.0, 0.0},
                        {{3, 0, 0}, 4.0, 1.0, 0.0}};
  for (auto const& c : cases) {
    double s, t;
    EXPECT_NEAR(pointTriangle(unitTriangle, c.q, s, t), c.d2, 1e-15);
    EXPECT_NEAR(s, c.s, 1e-15);
    EXPECT_NEAR(t, c.t, 1e-15);
  }
}

TEST(ProximityTriangle, SegmentCases) {
  struct Case {
    char const* name;
    OxVector a, b;
    double d2, r, s, t;
  };
  // The parameter r belongs to the segment. In the fourth row the carrier would reach the plane at
  // r = 1.5, so the end at r = 1, one unit above, is nearest. In the parallel row the end at r = 1
  // is 0.5 above and 0.5 beside the edge, which gives 0.25 + 0.25.
  Case const cases[] = {
      {"pierces", {0.25, 0.25, 1}, {0.25, 0.25, -1}, 0.0, 0.5, 0.25, 0.25},
      {"beside vertex", {2, 0, 1}, {2, 0, -1}, 1.0, 0.5, 1.0, 0.0},
      {"parallel", {0.2, -1, 0.5}, {0.2, -0.5, 0.5}, 0.5, 1.0, 0.2, 0.0},
      {"short of the plane", {0.2, 0.2, 3}, {0.2, 0.2, 1}, 1.0, 1.0, 0.2, 0.2},
      {"zero length", {0.2, 0.2, 2}, {0.2, 0.2, 2}, 4.0, 0.0, 0.2, 0.2},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    double r, s, t;
    EXPECT_NEAR(segmentTriangle(unitTriangle, Segment(c.a, c.b), r, s, t), c.d2, 1e-15);
    EXPECT_NEAR(r, c.r, 1e-15);
    EXPECT_NEAR(s, c.s, 1e-15);
    EXPECT_NEAR(t, c.t, 1e-15);
  }
}

TEST(ProximityTriangle, DegenerateUsesTheExtremeVertices) {
  // Origin between the other two: the whole segment from (-1,0,0) to (2,0,0)
  // counts, not only the part from the origin to the farther vertex.
  Triangle const line(OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(-1, 0, 0));
  // The rest of the test is about the path for degenerate triangles, so it stops here if the
  // triangle is not recognized as one.
  ASSERT_TRUE(line.degenerate);
  double s, t;
  EXPECT_DOUBLE_EQ(pointTriangle(line, OxVector(-1, 1, 0), s, t), 1.0);
  EXPECT_TRUE(trianglePoint(line, s, t).approxEq(OxVector(-1, 0, 0), 1e-15));
  double r;
  EXPECT_DOUBLE_EQ(segmentTriangle(line, Segment(OxVector(-0.5, 1, -1), OxVector(-0.5, 1, 1)), r, s, t), 1.0);
  EXPECT_DOUBLE_EQ(r, 0.5);
  // The point is compared instead of the parameters because several pairs name it: with these
  // edges x = 2s - t, so (0, 0.5) and (0.1, 0.7) both give -0.5.
  EXPECT_TRUE(trianglePoint(line, s, t).approxEq(OxVector(-0.5, 0, 0), 1e-15));

  // Here the origin is itself an extreme vertex and the segment runs from x = 0 to x = 3. Using
  // only the first edge, up to x = 1, would give 8 instead of 4.
  Triangle const far(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(3, 0, 0));
  EXPECT_DOUBLE_EQ(pointTriangle(far, OxVector(3, 2, 0), s, t), 4.0);

  Triangle const dot(OxVector(1, 1, 1), OxVector(), OxVector());
  EXPECT_TRUE(dot.degenerate);
  EXPECT_DOUBLE_EQ(pointTriangle(dot, OxVector(1, 1, 4), s, t), 9.0);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(t, 0.0);
  double u, v;
  // A degenerate triangle may be either argument. As the first it contains the unit triangle's
  // edge on the x axis, so the distance is 0; as the second it is a segment two units above.
  EXPECT_DOUBLE_EQ(triangleTriangle(line, unitTriangle, s, t, u, v), 0.0);
  EXPECT_DOUBLE_EQ(
      triangleTriangle(unitTriangle, Triangle(OxVector(0, 0, 2), OxVector(1, 0, 0), OxVector(2, 0, 0)), s, t,
                       u, v),
      4.0);
}

TEST(ProximityTriangle, RandomPointAndSegmentAgainstSampling) {
  Rng rng(14);
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    Triangle const tri = randomTriangle(rng, OxVector(), 1.0);
    OxVector const q = rng.point(2.0);
    double s, t;
    double const p2 = pointTriangle(tri, q, s, t);
    EXPECT_TRUE(inTriangleDomain(s, t)) << s << " " << t;
    EXPECT_NEAR(std::sqrt((trianglePoint(tri, s, t) - q).magSquared()), std::sqrt(p2), 1e-9);
    expectMatchesSampling(p2, bruteSquared({q}, sampleTriangle(tri, 300)), 0.02, "point-triangle");

    Segment seg(rng.point(1.5), rng.point(1.5));
    if (k % 9 == 0) {  // parallel to the plane
      OxVector const lift = tri.e0.cross(tri.e1).unitVector() * rng.uniform(-0.5, 0.5);
      seg.set(tri.p0 + tri.e0 * rng.uniform(-1, 2) + lift, tri.p0 + tri.e1 * rng.uniform(-1, 2) + lift);
    }
    double r;
    double const d2 = segmentTriangle(tri, seg, r, s, t);
    expectMatchesSampling(d2, bruteSquared(sampleSegment(seg, 300), sampleTriangle(tri, 60)), 0.06,
                          "segment-triangle");
    // trianglePoint does not clamp, so the parameters can be turned into points only while they
    // lie in range. The distance itself has been checked by sampling in any case.
    if (inTriangleDomain(s, t) && r >= 0.0 && r <= 1.0) {
      EXPECT_NEAR(std::sqrt((trianglePoint(tri, s, t) - seg.pointAt(r)).magSquared()), std::sqrt(d2), 1e-9);
    }
  }
}

TEST(ProximityTriangle, TriangleCases) {
  double s, t, u, v;
  Triangle const lifted(OxVector(0, 0, 1), OxVector(1, 0, 0), OxVector(0, 1, 0));
  EXPECT_DOUBLE_EQ(triangleTriangle(unitTriangle, lifted, s, t, u, v), 1.0);
  // Its vertices are (0.2, 0.2, -1), (0.2, 0.2, 1) and (0.7, 0.7, -1), so its first edge pierces
  // the unit triangle at (0.2, 0.2, 0). The distance must be exactly 0, and both parameter pairs
  // must name that point.
  Triangle const crossing(OxVector(0.2, 0.2, -1), OxVector(0, 0, 2), OxVector(0.5, 0.5, 0));
  EXPECT_EQ(triangleTriangle(unitTriangle, crossing, s, t, u, v), 0.0);
  EXPECT_NEAR((trianglePoint(unitTriangle, s, t) - trianglePoint(crossing, u, v)).mag(), 0.0, 1e-12);
  Rectangle const square(OxVector(0, 0, 2), OxVector(1, 0, 0), OxVector(0, 1, 0));
  EXPECT_DOUBLE_EQ(triangleRectangle(unitTriangle, square, s, t, u, v), 4.0);
}

TEST(ProximityTriangle, RandomTriangleAndRectangleAgainstSampling) {
  Rng rng(15);
  for (int k = 0; k < 120; ++k) {
    SCOPED_TRACE(k);
    Triangle const a = randomTriangle(rng, OxVector(), 1.0);
    Triangle b = randomTriangle(rng, OxVector(), 1.0);
    // The copy is lifted 0.3 along the normal and shifted along e0. Its edges are exchanged, so
    // the two triangles face opposite ways.
    if (k % 10 == 0)
      b = Triangle(a.p0 + a.e0.cross(a.e1).unitVector() * 0.3 + a.e0 * 0.2, a.e1, a.e0);  // parallel
    double s, t, u, v;
    double const d2 = triangleTriangle(a, b, s, t, u, v);
    // The swapped call writes to its own variables, because the parameters of the first call are
    // still needed for the check of the points below.
    double s2, t2, u2, v2;
    EXPECT_NEAR(triangleTriangle(b, a, s2, t2, u2, v2), d2, 1e-12) << "the order does not matter";
    expectMatchesSampling(d2, bruteSquared(sampleTriangle(a, 40), sampleTriangle(b, 40)), 0.1,
                          "triangle-triangle");
    if (inTriangleDomain(s, t) && inTriangleDomain(u, v)) {
      EXPECT_NEAR((trianglePoint(a, s, t) - trianglePoint(b, u, v)).mag(), std::sqrt(d2), 1e-9);
    }

    Rectangle const rect = randomRectangle(rng, 1.0);
    double const r2 = triangleRectangle(a, rect, s, t, u, v);
    expectMatchesSampling(r2, bruteSquared(sampleTriangle(a, 40), sampleRectangle(rect, 30)), 0.1,
                          "triangle-rectangle");
  }
}

// The triangle-to-triangle and triangle-to-rectangle queries against their
// straightforward form: every edge of each element measured against the other
// in the fixed candidate order, the first strictly smallest winning. The
// rectangle query must agree bit for bit, ties included. The triangle query
// measures well-shaped pairs through their features instead: its distance
// must agree to rounding, and its parameters name points of the two triangles
// that far apart (ties may pick other points).

namespace {

void referenceSubstitute(double const st0[2], double const st1[2], double w, double& s, double& t) {
  double const c = w < 0.0 ? 0.0 : (w > 1.0 ? 1.0 : w);
  s = st0[0] + c * (st1[0] - st0[0]);
  t = st0[1] + c * (st1[1] - st0[1]);
}

double referenceTriangleTriangle(Triangle const& a, Triangle const& b, double& s, double& t, double& u,
                                 double& v) {
  double r, p, q;
  if (a.degenerate) {
    Segment sub;
    double st0[2], st1[2];
    a.substituteSegment(sub, st0, st1);
    double const d = segmentTriangle(b, sub, r, u, v);
    referenceSubstitute(st0, st1, r, s, t);
    return std::fabs(d);
  }
  // Measuring edges is enough: if the triangles cross, an edge of one pierces the other, and
  // otherwise some closest pair has a point on an edge. The order of the edges is part of the
  // result, because it decides ties.
  Segment const edgesA[3] = {{a.p0, a.p1()}, {a.p0, a.p2()}, {a.p1(), a.p2()}};
  Segment const edgesB[3] = {{b.p0, b.p1()}, {b.p0, b.p2()}, {b.p1(), b.p2()}};
  double best = 0.0;
  bool set = false;
  for (int k = 0; k < 6; ++k) {
    double const d =
        k < 3 ? segmentTriangle(b, edgesA[k], r, p, q) : segmentTriangle(a, edgesB[k - 3], r, p, q);
    // Written as a negation so that a NaN distance cannot replace an earlier candidate. The first
    // candidate is taken whatever its value, and if it is NaN it stays, since no later value
    // compares below it.
    if (set && !(d < best)) continue;
    best = d;
    set = true;
    // Turns the position r on the edge into the parameters of the triangle that owns the edge: (r,
    // 0), (0, r) or, on the edge from p1 to p2, (1 - r, r). There r = 0.25 gives (0.75, 0.25). The
    // other triangle receives p and q.
    double const e0 = k % 3 == 0 ? r : (k % 3 == 1 ? 0.0 : 1.0 - r);
    double const e1 = k % 3 == 0 ? 0.0 : r;
    (k < 3 ? s : u) = e0;
    (k < 3 ? t : v) = e1;
    (k < 3 ? u : s) = p;
    (k < 3 ? v : t) = q;
  }
  return std::fabs(best);
}

double referenceTriangleRectangle(Triangle const& a, Rectangle const& rect, double& s, double& t, double& u,
                                  double& v) {
  double r, p, q;
  if (a.degenerate) {
    Segment sub;
    double st0[2], st1[2];
    a.substituteSegment(sub, st0, st1);
    double const d = segmentRectangle(rect, sub, r, u, v);
    referenceSubstitute(st0, st1, r, s, t);
    return d;
  }
  OxVector const c1 = rect.o + rect.e0;
  OxVector const c2 = rect.o + rect.e1;
  // Three triangle edges come first, then the rectangle's sides v = 0, u = 0, v = 1 and u = 1. The
  // decoding of k below depends on this order, and so does the winner of a tie.
  Segment const edges[7] = {{a.p0, a.p1()}, {a.p0, a.p2()},     {a.p1(), a.p2()},  {rect.o, c1},
                            {rect.o, c2},   {c2, c2 + rect.e0}, {c1, c1 + rect.e1}};
  double best = 0.0;
  bool set = false;
  for (int k = 0; k < 7; ++k) {
    double const d =
        k < 3 ? segmentRectangle(rect, edges[k], r, p, q) : segmentTriangle(a, edges[k], r, p, q);
    if (set && !(d < best)) continue;
    best = d;
    set = true;
    if (k < 3) {
      s = k == 0 ? r : (k == 1 ? 0.0 : 1.0 - r);
      t = k == 0 ? 0.0 : r;
      u = p;
      v = q;
    } else {
      // Sides 3 and 5 run along e0, so r is their u, with v fixed at 0 and 1. Sides 4 and 6 run
      // along e1, so r is their v, with u fixed at 0 and 1.
      u = k == 3 || k == 5 ? r : (k == 4 ? 0.0 : 1.0);
      v = k == 3 ? 0.0 : (k == 5 ? 1.0 : r);
      s = p;
      t = q;
    }
  }
  return std::fabs(best);
}

// Comparing bits tells 0.0 from -0.0 and lets a NaN match an identical NaN, neither of which ==
// does. Copying with memcpy avoids reading a double through a pointer to another type.
std::uint64_t bitsOf(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

/// Both forms on one pair, every output compared bit for bit.
template <class Other, class Fast, class Reference>
void expectSameAsReference(Triangle const& a, Other const& b, Fast fast, Reference reference,
                           char const* what, int& failures) {
  // Both arrays start with the same values, so an output that neither form writes counts as equal,
  // while one that only a single form writes does not.
  double f[5] = {-7.0, -7.0, -7.0, -7.0, 0.0};
  double g[5] = {-7.0, -7.0, -7.0, -7.0, 0.0};
  f[4] = fast(a, b, f[0], f[1], f[2], f[3]);
  g[4] = reference(a, b, g[0], g[1], g[2], g[3]);
  for (int i = 0; i < 5; ++i) {
    if (bitsOf(f[i]) == bitsOf(g[i])) continue;
    // Counts every failing pair but prints only the first five. The return after the first
    // differing output makes the counter one of pairs, not of outputs.
    if (++failures <= 5)
      ADD_FAILURE() << what << ": output " << i << " is " << f[i] << " against " << g[i] << " (distance "
                    << f[4] << ")";
    return;
  }
}

/// The point at (s, t), the parameters clamped as an edge parameter is: an
/// edge candidate's parameter past an end names that end's vertex.
OxVector clampedTrianglePoint(Triangle const& tri, double s, double t) {
  // On the edge from p1 to p2 a position of -0.2 becomes (1.2, -0.2). Raising the negative part to
  // 0 gives (1.2, 0), and dividing by the sum gives (1, 0), which is p1. Both steps are needed, in
  // this order.
  s = std::max(0.0, s);
  t = std::max(0.0, t);
  double const sum = s + t;
  if (sum > 1.0) {
    s /= sum;
    t /= sum;
  }
  return trianglePoint(tri, s, t);
}

/// The fast triangle query against the reference on one pair: squared
/// distances within 1e-12 of the squared coordinate scale, and the points the
/// parameters name as far apart as the distance says (within the same
/// margin). Non-finite inputs must give the same kind of answer.
void expectCloseToReference(Triangle const& a, Triangle const& b, int& failures) {
  double f[4] = {-7.0, -7.0, -7.0, -7.0};
  double g[4] = {-7.0, -7.0, -7.0, -7.0};
  double const fast = triangleTriangle(a, b, f[0], f[1], f[2], f[3]);
  double const reference = referenceTriangleTriangle(a, b, g[0], g[1], g[2], g[3]);
  double scale = 0.0;
  bool finite = true;
  for (Triangle const* tri : {&a, &b})
    for (OxVector const& p : {tri->p0, tri->p1(), tri->p2()}) {
      finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
      // The largest absolute coordinate sets the margin. Squared distances grow with its square,
      // so a fixed margin would be too strict for huge triangles and meaningless for tiny ones.
      scale = std::max({scale, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    }
  auto fail = [&](char const* what, double x, double y) {
    if (++failures <= 5)
      ADD_FAILURE() << "triangle-triangle: " << what << " " << x << " against " << y << " (distance " << fast
                    << ", reference " << reference << ")";
  };
  // A reference that overflowed from finite coordinates comes here too. No margin makes sense for
  // such values, so the distances must match bit for bit and the parameters are not compared.
  if (!finite || !std::isfinite(reference)) {
    if (bitsOf(fast) != bitsOf(reference)) fail("distance", fast, reference);
    return;
  }
  double const margin = 1e-12 * scale * scale;
  // The negated form makes a NaN in the fast result fail; a plain test for a difference above the
  // margin would let it pass.
  if (!(std::fabs(fast - reference) <= margin)) return fail("distance", fast, reference);
  if (a.degenerate || b.degenerate) return;  // the substitute segment's parameters are checked elsewhere
  double const apart =
      (clampedTrianglePoint(a, f[0], f[1]) - clampedTrianglePoint(b, f[2], f[3])).magSquared();
  if (!(std::fabs(apart - fast) <= margin)) fail("points apart by", apart, fast);
}

/// Pairs of triangles and of a triangle and a rectangle from a few families
/// that make ties and near-ties common: random ones, small-integer grids
/// (shared vertices, coplanar and collinear cases), parallel and mirrored
/// copies, slightly turned copies, and far, tiny and huge coordinates.
struct PairFamilies {
  // Declared before the lists and seeded with a constant, so each PairFamilies object built with
  // the same library holds the same pairs.
  Rng rng{77};
  std::vector<std::pair<Triangle, Triangle>> triangles;
  std::vector<std::pair<Triangle, Rectangle>> rectangles;

  static Triangle fromPoints(OxVector const& a, OxVector const& b, OxVector const& c) {
    return Triangle(a, b - a, c - a);
  }
  // Integer coordinates from -half to half, both included. Sums and differences of such small
  // integers are exact in a double, so ties on the grid are real ties and not rounding.
  OxVector grid(int half) {
    auto i = [&] { return double(std::uniform_int_distribution<int>(-half, half)(rng.gen)); };
    return OxVector(i(), i(), i());
  }
  Rectangle gridRectangle() {
    // Axis-aligned edges keep the rectangle exact on the grid.
    OxVector const axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    int const i = std::uniform_int_distribution<int>(0, 2)(rng.gen);
    // Adds 1 or 2 modulo 3, so j is always an axis other than i: i = 2 gives 0 or 1. The rectangle
    // therefore has two perpendicular edges.
    int const j = (i + 1 + std::uniform_int_distribution<int>(0, 1)(rng.gen)) % 3;
    double const l0 = std::uniform_int_distribution<int>(1, 2)(rng.gen);
    double const l1 = std::uniform_int_distribution<int>(1, 2)(rng.gen);
    return Rectangle(grid(2), axes[i] * l0, axes[j] * l1);
  }
  // Stores both orders, because the query tries candidates in an order that depends on which
  // triangle comes first.
  void add(Triangle const& a, Triangle const& b) {
    triangles.emplace_back(a, b);
    triangles.emplace_back(b, a);
  }

  // Fills the lists with 39032 triangle pairs and 9000 pairs with a rectangle. All blocks but the
  // first draw from the member rng, so moving or resizing one changes the random pairs of those
  // after it.
  PairFamilies() {
    // The benchmark's own inputs.
    {
      std::mt19937 gen(2026);
      std::uniform_real_distribution<double> u(-1.0, 1.0);
      auto point = [&](double half) { return OxVector(half * u(gen), half * u(gen), half * u(gen)); };
      for (int i = 0; i < 1024; ++i) {
        // These five points are drawn and dropped, but each advances the generator by three
        // numbers. Without them the triangles below would be built from other parts of the
        // sequence.
        point(2.0);
        point(1.5), point(1.5), point(1.5), point(1.5);
        OxVector const a0 = point(1.0), a1 = point(1.0), a2 = point(1.0);
        OxVector const centre = point(2.0);
        OxVector const b0 = centre + point(1.0), b1 = centre + point(1.0), b2 = centre + point(1.0);
        triangles.emplace_back(fromPoints(a0, a1, a2), fromPoints(b0, b1, b2));
      }
    }
    for (int k = 0; k < 3000; ++k) {
      Triangle const a = randomTriangle(rng, OxVector(), 1.0);
      // Odd rounds keep the second triangle near the first, where overlaps are common; even rounds
      // spread it three times as far, where most pairs are apart.
      add(a, randomTriangle(rng, rng.point(k % 2 ? 1.0 : 3.0), 1.0));
      rectangles.emplace_back(a, randomRectangle(rng, 1.0));
    }
    for (int k = 0; k < 6000; ++k) {
      // With half = 1 there are only 27 grid points, so repeated and collinear vertices come up
      // often and the degenerate paths are exercised as well.
      int const half = k % 3 == 0 ? 1 : 2;
      Triangle const a = fromPoints(grid(half), grid(half), grid(half));
      add(a, fromPoints(grid(half), grid(half), grid(half)));
      rectangles.emplace_back(a, gridRectangle());
    }
    for (int k = 0; k < 1000; ++k) {
      Triangle const a = randomTriangle(rng, OxVector(), 1.0);
      // The normal is left at its natural length, twice the triangle's area, so the offsets built
      // from it below scale with the triangle.
      OxVector const n = a.e0.cross(a.e1);
      OxVector const p1 = a.p1(), p2 = a.p2();
      add(a, a);
      add(a, fromPoints(p1, p2, a.p0));                                       // the same, turned
      add(a, Triangle(a.p0 + n * 0.25, a.e0, a.e1));                          // parallel
      add(a, Triangle(a.p0 + a.e0 * 0.3 + a.e1 * 0.2, a.e0, a.e1));           // coplanar, overlapping
      add(a, fromPoints(p1, p2, p1 + p2 - a.p0));                             // sharing an edge
      add(a, fromPoints(p1, p1 + n, p1 + a.e0));                              // sharing a vertex
      add(a, Triangle(a.p0 + n * 1e-9, a.e0 + n * 1e-12, a.e1 - n * 1e-12));  // nearly parallel
      // Each vertex is reflected through p1: p0 goes to p0 + 2 e0, p1 stays, and the two edges are
      // listed in exchanged order. The pair shares only that vertex.
      add(a, Triangle(a.p0 + a.e0 * 2.0, a.e1 * -1.0, a.e0 * -1.0));          // mirrored across P1
      add(a, fromPoints(a.p0, p1, a.p0 + a.e0 * 2.0));                        // collinear
    }
    // At 1e-150 and 1e150 squares still fit in a double, but products of four lengths underflow to
    // 0 or overflow to infinity, so these pairs exercise both limits.
    for (double scale : {1e-150, 1e-6, 1e6, 1e150}) {
      for (int k = 0; k < 200; ++k) {
        Triangle const a = randomTriangle(rng, OxVector(), scale);
        add(a, randomTriangle(rng, rng.point(2.0 * scale), scale));
      }
    }
    // Coordinates that are not numbers, or not finite.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
      Triangle const a = randomTriangle(rng, OxVector(), 1.0);
      add(a, Triangle(OxVector(bad, 0.5, 0.5), a.e0, a.e1));
      add(a, Triangle(a.p0 + OxVector(2, 0, 0), OxVector(0, bad, 1), a.e1));
    }
    for (int k = 0; k < 200; ++k) {
      // Near 1e17 neighbouring doubles are 16 apart, so offsets of about one unit are lost when
      // they are added to a vertex. The edges are passed separately and keep their small values,
      // so vertices and edges no longer agree.
      OxVector const far(1e17, -3e16, 5e16);
      Triangle const a = randomTriangle(rng, far, 1.0);
      add(a, randomTriangle(rng, far + rng.point(2.0), 1.0));
    }
  }
};

}  // namespace

TEST(ProximityTriangle, TriangleAndRectangleMatchTheStraightforwardForm) {
  PairFamilies const pairs;
  int failures = 0;
  for (auto const& p : pairs.triangles) expectCloseToReference(p.first, p.second, failures);
  EXPECT_EQ(failures, 0) << "of " << pairs.triangles.size() << " triangle pairs";
  // The count is reset so that the rectangle pairs get their own total and their own five printed
  // failures.
  failures = 0;
  for (auto const& p : pairs.rectangles)
    expectSameAsReference(p.first, p.second, triangleRectangle, referenceTriangleRectangle,
                          "triangle-rectangle", failures);
  EXPECT_EQ(failures, 0) << "of " << pairs.rectangles.size() << " triangle-rectangle pairs";
}

TEST(ProximityTriangle, OverlapCases) {
  auto tri = [](OxVector a, OxVector b, OxVector c) { return Triangle(a, b - a, c - a); };
  Triangle const base = tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  EXPECT_TRUE(triangleTriangleOverlap(base, tri({1, 0, 0}, {2, 0, 1}, {2, 1, 0}))) << "a shared vertex";
  EXPECT_TRUE(triangleTriangleOverlap(base, tri({1, 0, 0}, {0, 1, 0}, {1, 1, 0}))) << "a shared edge";
  // The sum x + y is at most 1 on the base and at least 2 on the other triangle. Both lie in one
  // plane, so their common normal cannot separate them and a direction within the plane has to.
  EXPECT_FALSE(triangleTriangleOverlap(base, tri({1, 1, 0}, {2, 1, 0}, {1, 2, 0}))) << "coplanar apart";
  EXPECT_FALSE(triangleTriangleOverlap(base, tri({0, 0, 1}, {1, 0, 1}, {0, 1, 1}))) << "parallel apart";
  EXPECT_TRUE(triangleTriangleOverlap(base, tri({0.2, 0.2, -1}, {0.2, 0.2, 1}, {0.7, 0.7, 0})));
}

// A point or a segment posing as a triangle has no normal, so the
// separating axes built from normals vanish: the overlap is decided by the
// distance instead, for either triangle and against a rectangle.
TEST(ProximityTriangle, DegenerateOverlapFollowsTheDistance) {
  auto tri = [](OxVector a, OxVector b, OxVector c) { return Triangle(a, b - a, c - a); };
  Triangle const base = tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  Rectangle const rect(OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(0, 2, 0));
  struct Case {
    char const* name;
    Triangle other;
    bool meetsBase, meetsRect;
  };
  // All these triangles have no area. The last one is the point (1.5, 1.5, 0): its x + y = 3 puts
  // it outside the triangle but inside the 2 by 2 rectangle, which is why the two expectations are
  // separate.
  Case const cases[] = {
      {"a point in the plane, apart", tri({5, 0, 0}, {5, 0, 0}, {5, 0, 0}), false, false},
      {"a point off the plane", tri({0.2, 0.2, 1}, {0.2, 0.2, 1}, {0.2, 0.2, 1}), false, false},
      {"a point inside", tri({0.2, 0.2, 0}, {0.2, 0.2, 0}, {0.2, 0.2, 0}), true, true},
      {"a coplanar segment, apart", tri({5, 0, 0}, {6, 0, 0}, {7, 0, 0}), false, false},
      {"a coplanar segment across", tri({-1, 0.2, 0}, {0.5, 0.2, 0}, {3, 0.2, 0}), true, true},
      {"a segment piercing", tri({0.2, 0.2, -1}, {0.2, 0.2, 0}, {0.2, 0.2, 1}), true, true},
      {"a segment over, apart", tri({0, 0, 1}, {1, 0, 1}, {2, 0, 1}), false, false},
      {"a point beside the triangle, on the rectangle", tri({1.5, 1.5, 0}, {1.5, 1.5, 0}, {1.5, 1.5, 0}),
       false, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(triangleTriangleOverlap(base, c.other), c.meetsBase);
    // The degenerate triangle must be recognized in either position, so both orders are checked.
    EXPECT_EQ(triangleTriangleOverlap(c.other, base), c.meetsBase);
    EXPECT_EQ(rectangleTriangleOverlap(rect, c.other), c.meetsRect);
  }
  Triangle const point = tri({5, 0, 0}, {5, 0, 0}, {5, 0, 0});
  EXPECT_FALSE(triangleTriangleOverlap(point, tri({0, 0, 0}, {0, 0, 0}, {0, 0, 0}))) << "two points apart";
  EXPECT_TRUE(triangleTriangleOverlap(point, point)) << "one point twice";
  // Collinear in decimals: the edge products are rounding noise, and so is
  // the normal the axes would be built from.
  OxVector const along(0.1, 0.2, 0.3);
  // The sliver is centred on (0.2, 0.2, 0), which lies inside both the triangle and the rectangle,
  // and it runs through their plane. Its second edge is 0.3 times the first, so it has no real
  // area.
  Triangle const sliver(OxVector(0.2, 0.2, 0) - along * 0.5, along, along * 0.3);
  EXPECT_TRUE(triangleTriangleOverlap(base, sliver)) << "a sliver through the triangle";
  EXPECT_TRUE(triangleTriangleOverlap(sliver, base)) << "a sliver through the triangle";
  EXPECT_TRUE(rectangleTriangleOverlap(rect, sliver)) << "a sliver through the rectangle";
  // A rectangle with a zero side is a segment.
  Rectangle const strip(OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(0, 0, 0));
  EXPECT_FALSE(rectangleTriangleOverlap(strip, tri({0, 1, 0}, {1, 1, 0}, {0, 2, 0}))) << "strip apart";
  // At y = 0 this triangle spans x from 0.25 to 0.75, which lies on the strip from 0 to 2. The
  // triangle before it starts at y = 1 and stays one unit away.
  EXPECT_TRUE(rectangleTriangleOverlap(strip, tri({0.5, -1, 0}, {1, 1, 0}, {0, 1, 0}))) << "strip across";
}

TEST(ProximityTriangle, OverlapAgreesWithDistance) {
  Rng rng(16);
  for (int k = 0; k < 400; ++k) {
    SCOPED_TRACE(k);
    Triangle const a = randomTriangle(rng, OxVector(), 1.0);
    Triangle const b = randomTriangle(rng, OxVector(), 1.0);
    double s, t, u, v;
    double const d = std::sqrt(triangleTriangle(a, b, s, t, u, v));
    // As with rectangles, tiny positive distances are left undecided; a gap above 1e-7 must mean
    // no overlap and an exact zero must mean overlap.
    if (d > 1e-7) {
      EXPECT_FALSE(triangleTriangleOverlap(a, b)) << d;
    }
    if (d == 0.0) {
      EXPECT_TRUE(triangleTriangleOverlap(a, b));
    }
  }
}

TEST(ProximityTriangle, SegmentPiercing) {
  // In the two cases that check h, it equals the height of the segment's start over the triangle's
  // plane: 1 for the first and 2 for the one that starts at z = 2.
  double h = -1;
  EXPECT_TRUE(
      segmentPiercesTriangle(unitTriangle, Segment(OxVector(0.25, 0.25, 1), OxVector(0.25, 0.25, -1)), h));
  EXPECT_DOUBLE_EQ(h, 1.0);
  EXPECT_TRUE(segmentPiercesTriangle(unitTriangle, Segment(OxVector(0, 0, 1), OxVector(0, 0, -1)), h))
      << "vertex";
  EXPECT_TRUE(segmentPiercesTriangle(unitTriangle, Segment(OxVector(0.5, 0.5, 2), OxVector(0.5, 0.5, 0)), h))
      << "ends on the edge";
  EXPECT_DOUBLE_EQ(h, 2.0);
  // A segment within the plane does not count as piercing, even though this one lies wholly inside
  // the triangle. A caller that needs coplanar contact must use another query.
  EXPECT_FALSE(segmentPiercesTriangle(unitTriangle, Segment(OxVector(0.1, 0.1, 0), OxVector(0.3, 0.1, 0)), h))
      << "in the plane";
  EXPECT_FALSE(
      segmentPiercesTriangle(unitTriangle, Segment(OxVector(0.6, 0.6, 1), OxVector(0.6, 0.6, -1)), h));
  EXPECT_FALSE(segmentPiercesTriangle(Triangle(), Segment(OxVector(0, 0, 1), OxVector(0, 0, -1)), h));
}

// ---------------------------------------------------------------------------
// Disks

Disk const unitDisk{OxVector(0, 0, 0), OxVector(0, 0, 1), 1.0};

TEST(ProximityDisk, PointCases) {
  struct Case {
    OxVector q;
    double d;
    OxVector nearest;
  };
  // The result is a signed distance, not a square: over the disk it is negative on the side the
  // normal points away from. Beside the disk it is measured to the rim, so (4, 0, 4) gives 5 from
  // legs 3 and 4. A point on the axis has no radial direction and must get the centre.
  Case const cases[] = {{{0.5, 0, 2}, 2.0, {0.5, 0, 0}},
                        {{0.5, 0, -2}, -2.0, {0.5, 0, 0}},
                        {{3, 0, 0}, 2.0, {1, 0, 0}},
                        {{4, 0, 4}, 5.0, {1, 0, 0}},
                        {{0, 0, 3}, 3.0, {0, 0, 0}}};
  for (auto const& c : cases) {
    OxVector nearest;
    EXPECT_DOUBLE_EQ(pointDisk(unitDisk, c.q, nearest), c.d);
    EXPECT_TRUE(nearest.approxEq(c.nearest, 1e-15));
  }
}

TEST(ProximityDisk, SegmentCases) {
  struct Case {
    char const* name;
    OxVector a, b;
    double d, r;
    OxVector nearest;
  };
  // These are plain distances. When a stretch of a parallel segment ties, its middle is reported:
  // in the fourth row x = 0.5 to 1 lies over the disk, so the middle 0.75 is at r = 0.25 / 2.5 =
  // 0.1. In the fifth row nothing lies over the disk and r = -2 is a position on the carrier,
  // outside the segment.
  Case const cases[] = {
      {"crosses the disk", {0.5, 0, 1}, {0.5, 0, -1}, 0.0, 0.5, {0.5, 0, 0}},
      {"crosses beside the disk", {3, 0, 1}, {3, 0, -1}, 2.0, 0.5, {1, 0, 0}},
      {"parallel over the disk", {-2, 0, 1}, {2, 0, 1}, 1.0, 0.5, {0, 0, 0}},
      {"parallel, partly over", {0.5, 0, 1}, {3, 0, 1}, 1.0, 0.1, {0.75, 0, 0}},
      {"parallel, beside", {2, 0, 1}, {3, 0, 1}, std::sqrt(2.0), -2.0, {1, 0, 0}},
      {"end over the disk", {0.5, 0, 1}, {3, 0, 5}, 1.0, 0.0, {0.5, 0, 0}},
      {"zero length", {0.5, 0, -2}, {0.5, 0, -2}, 2.0, 0.0, {0.5, 0, 0}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    double r = -7;
    OxVector nearest;
    EXPECT_NEAR(segmentDisk(unitDisk, Segment(c.a, c.b), r, nearest), c.d, 1e-12);
    EXPECT_NEAR(r, c.r, 1e-12);
    EXPECT_TRUE(nearest.approxEq(c.nearest, 1e-12));
  }
}

TEST(ProximityDisk, ObliqueSegmentGetsTheTrueDistance) {
  // The carrier crosses the plane at (0, 1.5, 0), outside the disk; the rim
  // point toward that crossing is 0.343 away, the disk itself only 0.2906.
  double r;
  OxVector nearest;
  double const d = segmentDisk(unitDisk, Segment(OxVector(1, 0, 1), OxVector(-1, 3, -1)), r, nearest);
  // The distance from the rim point (0, 1, 0) to the carrier is sqrt(2 / 17), about 0.343. The
  // bound lies clearly below it, so a result that simply takes that rim point fails.
  EXPECT_LT(d, std::sqrt(2.0 / 17.0) - 0.05);
  EXPECT_NEAR(d, 0.2906, 1e-4);
  EXPECT_NEAR(nearest.magSquared(), 1.0, 1e-12) << "the nearest point lies on the rim";
  EXPECT_NEAR((Segment(OxVector(1, 0, 1), OxVector(-1, 3, -1)).pointAt(r) - nearest).mag(), d, 1e-12);
}

TEST(ProximityDisk, RandomAgainstSampling) {
  Rng rng(17);
  for (int k = 0; k < 200; ++k) {
    SCOPED_TRACE(k);
    // Braces fix the order of the draws from left to right. The normal must be a unit vector,
    // since sampleDisk builds its second axis from it.
    Disk const disk{rng.point(0.5), rng.unit(), rng.uniform(0.1, 1.0)};
    Segment seg(rng.point(1.5), rng.point(1.5));
    if (k % 8 == 0) {  // parallel to the plane
      OxVector const lift = disk.normal * rng.uniform(-1, 1);
      // The cross product with the normal lies in the disk's plane, and so does the second one
      // below. With the common lift, both ends stay at the same height and the segment is
      // parallel.
      OxVector const side = disk.normal.cross(rng.unit());
      seg.set(disk.center + lift + side * rng.uniform(-2, 2),
              disk.center + lift + side.cross(disk.normal) * 1.5);
    }
    double r;
    OxVector nearest;
    double const d = segmentDisk(disk, seg, r, nearest);
    EXPECT_GE(d, 0.0);
    expectMatchesSampling(d * d, bruteSquared(sampleSegment(seg, 400), sampleDisk(disk, 40, 160)), 0.03,
                          "segment-disk");
    // For a parallel segment beside the disk r can lie outside 0 to 1, as the value -2 above
    // shows, so the points are compared only when r is on the segment.
    if (r >= 0.0 && r <= 1.0) {
      EXPECT_NEAR((seg.pointAt(r) - nearest).mag(), d, 1e-9);
    }

    OxVector const q = rng.point(1.5);
    double const p = pointDisk(disk, q, nearest);
    // pointDisk returns a signed value, so its size is compared with the distance to the reported
    // point.
    EXPECT_NEAR(std::fabs(p), (q - nearest).mag(), 1e-9);
    expectMatchesSampling(p * p, bruteSquared({q}, sampleDisk(disk, 100, 400)), 0.02, "point-disk");
  }
}

TEST(ProximityDisk, LineMeetsPlane) {
  // Starting with true shows that the call clears the flag even when it returns false. For the
  // parallel line r must keep its old value, so a caller may read r only after a true result.
  bool inside = true;
  double r = -7;
  OxVector x;
  EXPECT_FALSE(lineMeetsDiskPlane(unitDisk, Segment(OxVector(0, 0, 1), OxVector(1, 0, 1)), inside, r, x));
  EXPECT_FALSE(inside);
  EXPECT_EQ(r, -7.0);
  // The query treats the segment as an infinite line: it meets the plane at r = -1, before its
  // start, and that still counts. The crossing (1, 0, 0) lies exactly on the rim, which the strict
  // inside test excludes.
  EXPECT_TRUE(lineMeetsDiskPlane(unitDisk, Segment(OxVector(1, 0, 1), OxVector(1, 0, 2)), inside, r, x));
  EXPECT_FALSE(inside) << "through the rim is not inside";
  EXPECT_DOUBLE_EQ(r, -1.0);
}
