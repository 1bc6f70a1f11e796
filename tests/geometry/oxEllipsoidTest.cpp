// The ellipsoid: XML round trips, signed point and segment distances
// against brute-force sampling on seeded random ellipsoids, the segment
// tests and hits, the plane queries, the support point, its mesh, and its
// pair queries with meshes, spheres, capsules, ellipsoids, triangles and
// rectangles.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "oxTestShapes.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using Csx = OxCoordinateSystemTransformation;
using oxtest::randomPlacement;
using oxtest::randomVector;
using oxtest::uniform;

// Each semi-axis lies between 0.3 and 2.0. C++ leaves the order in which these arguments are
// evaluated open, so one seed may give other shapes under another compiler. Tests built on this
// should compare against sampling, not against stored numbers.
OxEllipsoid randomEllipsoid(std::mt19937& gen) {
  return OxEllipsoid(uniform(gen, 0.3, 2.0), uniform(gen, 0.3, 2.0), uniform(gen, 0.3, 2.0),
                     randomPlacement(gen, 1.0));
}

// Theta runs around the local z axis and phi from pole to pole. The unit sphere point is stretched
// by the semi-axes and then placed, so theta = phi = 0 gives the local point (a, 0, 0). With
// unequal semi-axes the two are parameters, not true angles seen from the centre.
OxVector surfacePoint(OxEllipsoid const& e, double theta, double phi) {
  return e.xform() * OxVector(e.a() * std::cos(theta) * std::cos(phi),
                              e.b() * std::sin(theta) * std::cos(phi), e.c() * std::sin(phi));
}

// Signed distance from p to a dense parametric grid of the surface.
double sampledSignedDistance(OxEllipsoid const& e, OxVector const& p, int n) {
  double best = 1e300;
  // 2n steps of pi/n go once around and n + 1 values of phi include both poles. For n = 300 that
  // is 600 * 301 = 180600 surface points.
  for (int i = 0; i < 2 * n; ++i)
    for (int j = 0; j <= n; ++j)
      best = std::fmin(best, (surfacePoint(e, M_PI * i / n, -M_PI / 2 + M_PI * j / n) - p).mag());
  // The grid yields only a magnitude, so the sign comes from the solid test. As the samples lie on
  // the surface, the magnitude can be too large but, rounding aside, not too small.
  return e.checkIntersect(p) ? -best : best;
}

// The spacing of the parametric grid grows with the semi-axes, so the sampling tolerances are
// scaled by the largest one.
double largestAxis(OxEllipsoid const& e) { return std::fmax(e.a(), std::fmax(e.b(), e.c())); }

using oxtest::PairArgs;

}  // namespace

// --- building and XML --------------------------------------------------------------

TEST(OxEllipsoid, XmlRoundTripsAndReadingRecomputesTheMatrices) {
  std::mt19937 gen(1);
  OxEllipsoid rotated = randomEllipsoid(gen);
  rotated.setSurfaceProperty("rubber");
  // The square of 1e-300 underflows to zero in a double. The last sample therefore checks that
  // writing, reading and comparing still work for a semi-axis whose square cannot be represented.
  for (OxEllipsoid const& sample : {OxEllipsoid::testObject(), rotated, OxEllipsoid(2, 0.5, 1e-300)}) {
    std::string buffer;
    ASSERT_TRUE(sample.writeToBuffer(buffer, OxEllipsoid::classToken()));
    OxEllipsoid copy;
    ASSERT_TRUE(copy.readFromBuffer(buffer)) << buffer;
    EXPECT_TRUE(copy == sample) << buffer;
    EXPECT_TRUE(copy.equality(&sample));
  }
  {
    OxScratchFolder const scratch;  // the self test writes its document
    EXPECT_TRUE(OxEllipsoid().selfTest());
  }
  OxSphere const sphere;
  // The comparison accepts a pointer to another kind of shape and has to answer false for it.
  EXPECT_FALSE(OxEllipsoid().equality(&sphere));

  OxEllipsoid wide;
  wide.setA(2);
  std::string buffer;
  ASSERT_TRUE(wide.writeToBuffer(buffer, OxEllipsoid::classToken()));
  EXPECT_NE(buffer.find("ellipsoidA"), std::string::npos);
  OxEllipsoid read;
  ASSERT_TRUE(read.readFromBuffer(buffer));
  // With a = 2 the matrix holds 1/a² = 0.25 and its inverse a² = 4. Both are exact in binary, so
  // no tolerance is needed.
  EXPECT_EQ(read.aMatrix().row0().x, 0.25);
  EXPECT_EQ(read.inverseAMatrix().row0().x, 4.0);

  OxEllipsoid const unit;
  // This is 4/3 * pi for three semi-axes of 1. The comparison is exact, so even a change in the
  // order of the multiplications could show up here through rounding.
  EXPECT_EQ(unit.volume(), 4.1887902047863905);
  EXPECT_TRUE(unit.aMatrix() == OxSpatialMatrix(1, 0, 0, 0, 1, 0, 0, 0, 1));
  EXPECT_TRUE(unit.inverseAMatrix() == OxSpatialMatrix(1, 0, 0, 0, 1, 0, 0, 0, 1));
}

TEST(OxEllipsoid, PlacementAndScaling) {
  OxEllipsoid e(1, 2, 3, Csx(OxVector(0, 2, 0)));
  // The product returns a placed copy and leaves e at (0, 2, 0). Transforming e in place
  // afterwards must arrive at the same ellipsoid.
  OxEllipsoid const moved = Csx(OxVector(1, 0, 0)) * e;
  EXPECT_TRUE(moved.center() == OxVector(1, 2, 0));
  e.transformBy(Csx(OxVector(1, 0, 0)));
  EXPECT_TRUE(e == moved);
  // Scaling is about the origin of the surrounding frame, not about the centre: the centre goes
  // from (1, 2, 0) to (2, 4, 0) while c goes from 3 to 6. The matrices must follow, hence 1/36
  // below.
  e.scaleBy(2.0);
  EXPECT_TRUE(e.center() == OxVector(2, 4, 0));
  EXPECT_EQ(e.c(), 6.0);
  EXPECT_EQ(e.aMatrix().row2().z, 1.0 / 36.0);
}

// --- point and segment distances ----------------------------------------------------------

TEST(OxEllipsoid, PointDistanceCasesAreSigned) {
  OxEllipsoid const unit;
  EXPECT_NEAR(unit.distanceTo(OxVector(2, 0, 0)), 1.0, 1e-12);
  EXPECT_NEAR(unit.distanceTo(OxVector(0, 0, 0)), -1.0, 1e-11) << "negative inside";
  EXPECT_NEAR(unit.distanceTo(OxVector(0.25, 0, 0)), -0.75, 1e-12);
  OxVector closest;
  // The query also writes the nearest surface point. From (0, 0, 3) that is (0, 0, 1), and the
  // square is (3 - 1)² = 4.
  EXPECT_NEAR(unit.distanceSquaredTo(OxVector(0, 0, 3), closest), 4.0, 1e-12);
  EXPECT_TRUE(closest.approxEq(OxVector(0, 0, 1), 1e-11)) << "a point on an axis";
  EXPECT_NEAR(unit.distanceSquaredTo(OxVector(0, 0, 0.5), closest), 0.25, 1e-12) << "the square is unsigned";

  OxOrientation quarter;
  quarter.setFromAngleAxis(M_PI / 2, OxVector(0, 0, 1));
  // The quarter turn about z carries the local x axis onto y, so the semi-axis of 3 points along
  // y. The top is then (1, 1 + 3, 1) = (1, 4, 1), and (1, 5, 1) lies 1 beyond it.
  OxEllipsoid const turned(3, 1, 1, Csx(OxVector(1, 1, 1), quarter));
  EXPECT_TRUE(turned.supportPoint(OxVector(0, 1, 0)).approxEq(OxVector(1, 4, 1), 1e-12));
  EXPECT_NEAR(turned.distanceTo(OxVector(1, 5, 1)), 1.0, 1e-12);

  EXPECT_TRUE(turned.checkIntersect(OxVector(1, 3.9, 1)));
  // The point is 1.1 from the centre along a semi-axis of 1. It would count as inside if the turn
  // were ignored and the semi-axis of 3 still lay along x.
  EXPECT_FALSE(turned.checkIntersect(OxVector(2.1, 1, 1))) << "the point test measures the solid";
  EXPECT_TRUE(turned.checkIntersect(OxVector(1, 4, 1))) << "the surface belongs to the solid";
}

TEST(OxEllipsoid, NegativeSemiAxesMeasureTheSolidOfTheirMagnitudes) {
  // The solid is x²/a² + y²/b² + z²/c² <= 1: a sign changes nothing of it.
  // A point on the surface of an all-negative one once kept the search for
  // the nearest point doubling a bound of 0 for ever.
  struct Case {
    char const* name;
    OxVector axes;
    OxVector point;
  };
  Case const cases[] = {
      {"all negative, a point on the surface", OxVector(-1, -1, -1), OxVector(1, 0, 0)},
      {"all negative, outside", OxVector(-2, -1, -0.5), OxVector(0.3, 3, -1)},
      {"two negative, inside", OxVector(-2, 1.5, -1), OxVector(0.5, 0.1, -0.2)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxEllipsoid const signedAxes(c.axes.x, c.axes.y, c.axes.z, Csx());
    OxEllipsoid const magnitudes(std::fabs(c.axes.x), std::fabs(c.axes.y), std::fabs(c.axes.z), Csx());
    OxVector closest, expectedClosest;
    double const expected = magnitudes.distanceSquaredTo(c.point, expectedClosest);
    // The results are compared exactly, since a sign must not change even the rounding. In the
    // third case the sum is 0.0625 + 0.0044 + 0.04, about 0.107, which is well inside.
    EXPECT_EQ(signedAxes.distanceSquaredTo(c.point, closest), expected);
    EXPECT_EQ(closest, expectedClosest);
    EXPECT_EQ(signedAxes.distanceTo(c.point), magnitudes.distanceTo(c.point));
  }
}

TEST(OxEllipsoid, PointDistanceAgreesWithSurfaceSampling) {
  std::mt19937 gen(7);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    OxEllipsoid const e = randomEllipsoid(gen);
    // Every third trial takes a point near the centre, so that the negative distances are
    // exercised along with the positive ones.
    OxVector const p = trial % 3 == 0 ? e.center() + randomVector(gen, 0.3) : randomVector(gen, 3.0);
    OxVector closest;
    double const d = e.distanceTo(p);
    e.distanceSquaredTo(p, closest);
    // The nearest point lies on the surface at the distance found, along
    // the surface normal there.
    OxVector const x = e.xform().inverse() * closest;
    // The point is taken back to the local frame because the semi-axes lie along the coordinates
    // there, and the left side of the surface equation can be summed directly.
    EXPECT_NEAR(x.x * x.x / (e.a() * e.a()) + x.y * x.y / (e.b() * e.b()) + x.z * x.z / (e.c() * e.c()), 1.0,
                1e-9);
    EXPECT_NEAR((closest - p).mag(), std::fabs(d), 1e-9);
    double const sampled = sampledSignedDistance(e, p, 300);
    EXPECT_LE(std::fabs(d), std::fabs(sampled) + 1e-9);
    // One grid step is pi/300, about 0.0105, and moves a sample by at most that times the largest
    // semi-axis. The factor 0.015 covers the gap between the true nearest point and the closest
    // sample.
    EXPECT_NEAR(d, sampled, 0.015 * largestAxis(e));
  }
}

TEST(OxEllipsoid, SegmentDistanceAgreesWithDenseSampling) {
  std::mt19937 gen(17);
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE(trial);
    OxEllipsoid const e = randomEllipsoid(gen);
    OxVector const a = randomVector(gen, 3.0);
    // Every fourth trial ends the segment near the centre, so that segments reaching into the
    // solid are covered too.
    OxVector const b = trial % 4 == 0 ? e.center() + randomVector(gen, 0.2) : randomVector(gen, 3.0);
    OxLineSegment const s(a, b);
    int const n = 2000;
    double sampled = 1e300;
    bool anyInside = false;
    for (int k = 0; k <= n; ++k) {
      OxVector const p = a + (b - a) * (double(k) / n);
      sampled = std::fmin(sampled, e.distanceTo(p));
      anyInside = anyInside || e.checkIntersect(p);
    }
    double const d = e.distanceTo(s);
    EXPECT_LE(d, sampled + 1e-9);
    // A signed distance changes by no more than the distance moved, so between two samples it can
    // drop by no more than their spacing. For a segment of length 4 that is 4/2000 = 0.002.
    EXPECT_GE(d, sampled - s.length() / n - 1e-9);
    // One sample inside proves contact. The reverse is not asserted, because a segment can graze
    // the solid between two samples.
    if (anyInside) {
      EXPECT_TRUE(e.checkIntersect(s));
      EXPECT_LE(d, 0.0);
    }
    // Above one spacing, no point between the samples can reach the solid, so the segment is
    // proven to be outside. Only there can the root of the square be compared with the signed
    // distance; inside, squaring loses the sign.
    if (sampled > s.length() / n) {
      EXPECT_FALSE(e.checkIntersect(s));
      EXPECT_NEAR(std::sqrt(e.distanceSquaredTo(s)), d, 1e-6) << "outside, the square agrees";
    }
  }
  OxEllipsoid const unit;
  // A segment inside the solid reports its deepest point, here the centre at -1. The next segment
  // has its nearest point (2, 0, 0) between its ends, so measuring the ends alone would give too
  // much.
  EXPECT_NEAR(unit.distanceTo(OxLineSegment(OxVector(-0.5, 0, 0), OxVector(0.5, 0, 0))), -1.0, 1e-9);
  EXPECT_NEAR(unit.distanceTo(OxLineSegment(OxVector(2, -1, 0), OxVector(2, 1, 0))), 1.0, 1e-9);
}

// --- segment tests and hits ------------------------------------------------------------------------

TEST(OxEllipsoid, SegmentTestsCrossingsAndHits) {
  OxEllipsoid const unit;
  // Both ends are inside and the surface is not crossed, yet this is contact because the test is
  // against the solid.
  EXPECT_TRUE(unit.checkIntersect(OxLineSegment(OxVector(-0.2, 0, 0), OxVector(0.2, 0, 0))));
  EXPECT_FALSE(unit.checkIntersect(OxLineSegment(OxVector(-3, 0, 0), OxVector(-1.5, 0, 0))));
  EXPECT_TRUE(unit.checkIntersect(OxLineSegment(OxVector(-3, 1, 0), OxVector(3, 1, 0)))) << "tangent";
  EXPECT_TRUE(unit.checkIntersect(OxLineSegment(OxVector(0.5, 0, 0), OxVector(0.5, 0, 0)))) << "a point";

  std::vector<OxVector> points;
  // The count starts at a wrong value to show that the query overwrites it.
  unsigned int count = 9;
  EXPECT_TRUE(unit.findIntersect(OxLineSegment(OxVector(-2, 0, 0), OxVector(2, 0, 0)), count, points));
  ASSERT_EQ(count, 2u);
  EXPECT_TRUE(points[0].approxEq(OxVector(-1, 0, 0), 1e-12) && points[1].approxEq(OxVector(1, 0, 0), 1e-12));
  EXPECT_TRUE(unit.findIntersect(OxLineSegment(OxVector(0, 0, 0), OxVector(2, 0, 0)), count, points));
  ASSERT_EQ(count, 1u);
  EXPECT_TRUE(points[0].approxEq(OxVector(1, 0, 0), 1e-12));
  // The second end does not limit the crossings: from the centre towards (0.5, 0, 0) the exit at
  // (1, 0, 0) is still reported. Callers who need hits within the segment have to check the length
  // themselves.
  EXPECT_TRUE(unit.findIntersect(OxLineSegment(OxVector(0, 0, 0), OxVector(0.5, 0, 0)), count, points));
  ASSERT_EQ(count, 1u);
  EXPECT_TRUE(points[0].approxEq(OxVector(1, 0, 0), 1e-12)) << "beyond the second end";
  // The vector keeps its two entries from the first query although only one is current. Read the
  // number of crossings from count, not from the size of the vector.
  EXPECT_EQ(points.size(), 2u) << "never shrunk";
  count = 7;
  // A segment of zero length has no direction. The query then returns true and leaves count as it
  // was, so count means nothing after such a call.
  EXPECT_TRUE(unit.findIntersect(OxLineSegment(OxVector(3, 0, 0), OxVector(3, 0, 0)), count, points));
  EXPECT_EQ(count, 7u);
  // The solid lies behind the start of this segment. The query returns false and, unlike the case
  // above, sets count to 0.
  EXPECT_FALSE(unit.findIntersect(OxLineSegment(OxVector(3, 0, 0), OxVector(5, 0, 0)), count, points));
  EXPECT_EQ(count, 0u);

  // This solid spans x from -1 to 3. A start at x = -4 therefore hits after 3, a segment ending at
  // -1.5 stops 0.5 short, and one at y = 2 misses the semi-axis of 1.
  OxEllipsoid const stretched(2, 1, 1, Csx(OxVector(1, 0, 0)));
  struct Case {
    char const* name;
    OxVector a, b;
    bool hit;
    double distance;
  } const cases[] = {
      {"starts inside", OxVector(1, 0, 0), OxVector(5, 0, 0), true, 0.0},
      {"enters and ends inside", OxVector(-4, 0, 0), OxVector(0, 0, 0), true, 3.0},
      {"enters and leaves", OxVector(-4, 0, 0), OxVector(6, 0, 0), true, 3.0},
      {"stops short", OxVector(-4, 0, 0), OxVector(-1.5, 0, 0), false, 0.0},
      {"passes by", OxVector(-4, 2, 0), OxVector(6, 2, 0), false, 0.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxShapePointEvent event;
    stretched.intersectLineSegment(OxLineSegment(c.a, c.b), event);
    EXPECT_EQ(event.isImpacted(), c.hit);
    // Without a hit the distance in the table is only a filler and is not compared.
    if (c.hit) {
      EXPECT_NEAR(event.distance(), c.distance, 1e-12);
    }
  }
  // The event carries the nearest hit so far. This segment enters at 3.0, which must not replace
  // the stored 2.0, so one event can be passed along several shapes.
  OxShapePointEvent event;
  event.setIsImpacted(true);
  event.setDistance(2.0);
  stretched.intersectLineSegment(OxLineSegment(OxVector(-4, 0, 0), OxVector(0, 0, 0)), event);
  EXPECT_EQ(event.distance(), 2.0) << "a smaller stored distance stays";
}

// --- planes and the support point ------------------------------------------------------------------

TEST(OxEllipsoid, PlaneDistanceIsNegativeWheneverItCrosses) {
  OxPlane const plane(OxVector(0, 0, 0), OxVector(0, 0, 1));
  // A crossing sphere gives |height| - 1 and one wholly below gives height + 1. Both the sphere
  // centred on the plane and the one 2 below give -1.0, so a negative distance alone does not
  // prove contact; checkIntersect tells them apart.
  struct Case {
    char const* name;
    double height, distance;
    bool meets;
  } const cases[] = {
      {"2 above", 2.0, 1.0, false},
      {"0.5 above, crossing", 0.5, -0.5, true},
      {"0.5 below, crossing", -0.5, -0.5, true},
      {"2 below", -2.0, -1.0, false},
      {"centred on the plane", 0.0, -1.0, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxEllipsoid const e(1, 1, 1, Csx(OxVector(0, 0, c.height)));
    EXPECT_NEAR(e.distanceTo(plane), c.distance, 1e-12);
    EXPECT_EQ(e.checkIntersect(plane), c.meets);
  }
  OxEllipsoid const tilted(1, 1, 3, Csx(OxVector(0, 0, 0)));
  // The centre is 5 in front of the plane and the ellipsoid reaches 1 towards it, which leaves 4.
  // With the normal of length 2 used as given, the centre alone would measure 10.
  EXPECT_NEAR(tilted.distanceTo(OxPlane(OxVector(5, 0, 0), OxVector(-2, 0, 0))), 4.0, 1e-12)
      << "the normal is made unit";
}

TEST(OxEllipsoid, SupportPointIsTheFarthestSurfacePoint) {
  std::mt19937 gen(29);
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    OxEllipsoid const e = randomEllipsoid(gen);
    OxVector const d = randomVector(gen, 1.0);
    OxVector const s = e.supportPoint(d);
    double best = -1e300;
    for (int i = 0; i < 400; ++i)
      for (int j = 0; j <= 200; ++j)
        best = std::fmax(best, surfacePoint(e, M_PI * i / 200, -M_PI / 2 + M_PI * j / 200).dot(d));
    // Each sample is a surface point, so the support point must reach at least as far along d. The
    // upper bound can be tight because near the maximum the loss grows with the square of the grid
    // step of pi/200.
    EXPECT_GE(s.dot(d), best - 1e-12);
    EXPECT_LE(s.dot(d), best + 1e-3 * d.mag() * largestAxis(e));
  }
  // A zero direction has no farthest point. The answer falls back to the end of the first
  // semi-axis, so callers get a finite surface point.
  EXPECT_TRUE(OxEllipsoid(2, 1, 1).supportPoint(OxVector()).approxEq(OxVector(2, 0, 0), 1e-15));
}

// --- mesh and fitting ------------------------------------------------------------------------------------

TEST(OxEllipsoid, MeshLiesOnTheSurface) {
  OxEllipsoid e(2, 1, 0.5, Csx(OxVector(1, 0, 0)));
  // Level 0 is the icosahedron without subdivision, which gives the 12 points and 20 facets
  // expected below.
  e.setDetailLevel(0);
  OxBasePhysicalExtent* mesh = e.physicalExtent();
  ASSERT_NE(mesh, nullptr);
  // A second request returns the same object, so the mesh is kept by the shape and not built anew.
  EXPECT_EQ(mesh, e.physicalExtent());
  EXPECT_EQ(mesh->points().size(), 12u);
  EXPECT_EQ(mesh->totalNumberOfFacets(), 20u);
  for (unsigned int i = 0; i < mesh->points().size(); ++i) {
    EXPECT_NEAR(e.distanceTo(mesh->point(i)), 0.0, 1e-12);
    OxVector const n = mesh->normals()[i];
    EXPECT_NEAR(n.mag(), 1.0, 1e-12);
    // Unit length does not show which way a normal points. A step of 0.01 along it must leave the
    // solid, which makes the signed distance positive.
    EXPECT_GT(e.distanceTo(mesh->point(i) + n * 0.01), 0.0) << "normals point out";
  }
  OxEllipsoid bounding;
  // With a level set, the groups of the mesh carry the key "Bounding".
  bounding.setBVHLevel(1);
  OxBasePhysicalExtent* boundingMesh = bounding.physicalExtent();
  for (unsigned int g = 0; g < boundingMesh->numberOfGroups(); ++g)
    EXPECT_EQ(boundingMesh->getGroupSurfaceKey(g), "Bounding");
}

namespace {

/// The sphere mesh as it was made before the unit sphere was kept: every
/// face of the icosahedron subdivided afresh.
OxPolyPhysicalExtent subdividedAfresh(OxShape const& shape, double radius, OxVector centre,
                                      unsigned int depth) {
  // These are the corner coordinates of an icosahedron of radius 1: a² + b² is about 0.276 + 0.724
  // = 1. Each corner is thus its own unit normal.
  double const a = 0.5257311121191336, b = 0.8506508083520399;
  OxVector const corners[12] = {OxVector(-a, 0, b), OxVector(a, 0, b),   OxVector(-a, 0, -b),
                                OxVector(a, 0, -b), OxVector(0, b, a),   OxVector(0, b, -a),
                                OxVector(0, -b, a), OxVector(0, -b, -a), OxVector(b, a, 0),
                                OxVector(-b, a, 0), OxVector(b, -a, 0),  OxVector(-b, -a, 0)};
  // Each row indexes three of the corners. The order of rows and indices decides the order of the
  // generated points and polygons, so it has to stay as it is for the element by element
  // comparison.
  unsigned int const faces[20][3] = {{0, 4, 1},  {0, 9, 4},  {9, 5, 4},  {4, 5, 8},  {4, 8, 1},
                                     {8, 10, 1}, {8, 3, 10}, {5, 3, 8},  {5, 2, 3},  {2, 7, 3},
                                     {7, 10, 3}, {7, 6, 10}, {7, 11, 6}, {11, 0, 6}, {0, 1, 6},
                                     {6, 1, 10}, {9, 0, 11}, {9, 11, 2}, {9, 2, 5},  {7, 2, 11}};
  OxXmlVectorVector points;
  for (OxVector const& corner : corners) points.pushBack(corner);
  OxXmlVectorType<OxPolygonWithKey> polygons;
  for (unsigned int const* face : faces) shape.subdivide(points, polygons, face, static_cast<int>(depth));
  for (unsigned int i = 0; i < polygons.size(); ++i) {
    // Old normal indices are dropped first, so each corner of a polygon ends up with exactly one.
    // There is one normal per point, hence the same index serves both.
    polygons[i].clearNormalIndices();
    for (unsigned int k = 0; k < polygons[i].numPoints(); ++k)
      polygons[i].addNormalIndex(polygons[i].pointIndex(k));
    polygons[i].setSurfaceKey(shape.surfaceProperty());
  }
  // On the unit sphere about the origin a position equals its normal. The copy must be taken
  // before the next line scales and moves the points.
  OxXmlVectorVector const normals(points);
  for (unsigned int i = 0; i < points.size(); ++i) points[i] = points[i] * radius + centre;
  OxPolyPhysicalExtent mesh;
  mesh.setPoints(points);
  mesh.setSurfaces(shape.surfaces());
  mesh.setIsConvex(true);
  mesh.setNormalsAndPolygons(normals, polygons);
  return mesh;
}

}  // namespace

TEST(OxEllipsoid, SphereMeshesEqualAFreshSubdivision) {
  OxSphere shape;
  shape.setSurfaceProperty("metal");
  for (unsigned int depth = 0; depth <= 5; ++depth) {
    SCOPED_TRACE(depth);
    // The second round asks for the same depth again. A unit sphere kept from the first round must
    // not have been altered by the radius and centre applied to it.
    for (int round = 0; round < 2; ++round) {
      OxPolyPhysicalExtent mesh;
      shape.icosahedron(mesh, 2.5, OxVector(1, -2, 0.5), depth);
      OxPolyPhysicalExtent const expected = subdividedAfresh(shape, 2.5, OxVector(1, -2, 0.5), depth);
      EXPECT_TRUE(mesh == expected);
      ASSERT_EQ(mesh.points().size(), expected.points().size());
      for (unsigned int i = 0; i < mesh.points().size(); ++i) {
        // Comparing vertex by vertex names the first difference, and the assertion stops there. At
        // depth 5 there are 10242 vertices that could otherwise each report a failure.
        ASSERT_EQ(mesh.point(i), expected.point(i));
        ASSERT_EQ(mesh.normals()[i], expected.normals()[i]);
      }
    }
  }
}

// Spheres and ellipsoids of one detail level start from one subdivided unit
// sphere, made once: meshes built at the same time on several threads are
// the same, whole (10·4^d + 2 vertices, 20·4^d facets) and carry their own
// surface and placement.
TEST(OxEllipsoid, MeshesOfOneDetailLevelOnSeveralThreads) {
  for (unsigned int depth = 0; depth <= 4; ++depth) {
    SCOPED_TRACE(depth);
    auto build = [depth](double radius, char const* surface) {
      OxSphere sphere(OxVector(1, 2, 3), radius, static_cast<int>(depth));
      sphere.setSurfaceProperty(surface);
      // The mesh is copied out by value because the sphere is local and is gone once the lambda
      // returns.
      return *dynamic_cast<OxPolyPhysicalExtent const*>(sphere.physicalExtent());
    };
    // The vector has its full size before the threads start and each thread writes only its own
    // element, so no lock is needed. The checks wait until all threads are joined.
    std::vector<OxPolyPhysicalExtent> meshes(4);
    std::vector<std::thread> threads;
    for (unsigned int t = 0; t < meshes.size(); ++t)
      threads.emplace_back([&meshes, &build, t] { meshes[t] = build(2.0, "metal"); });
    for (std::thread& thread : threads) thread.join();
    // Each level splits a facet into four, so the shift gives 20 * 4^depth. For depth 2 that is
    // 320 facets and 320/2 + 2 = 162 vertices.
    unsigned int const faces = 20u << (2 * depth);
    for (OxPolyPhysicalExtent const& mesh : meshes) {
      EXPECT_TRUE(mesh == meshes[0]);
      EXPECT_EQ(mesh.points().size(), faces / 2 + 2);
      EXPECT_EQ(mesh.totalNumberOfFacets(), faces);
      EXPECT_EQ(mesh.getGroupSurfaceKey(0), "metal");
    }
    OxPolyPhysicalExtent const other = build(0.5, "wood");
    EXPECT_EQ(other.getGroupSurfaceKey(0), "wood");
    ASSERT_EQ(other.points().size(), meshes[0].points().size());
    for (unsigned int i = 0; i < other.points().size(); ++i) {
      EXPECT_NEAR((other.point(i) - OxVector(1, 2, 3)).mag(), 0.5, 1e-12);
      // The normals depend on neither radius nor surface, so a sphere of radius 0.5 must have the
      // same ones as those of radius 2.
      EXPECT_TRUE(other.normals()[i] == meshes[0].normals()[i]);
    }
  }
}

TEST(OxEllipsoid, FittingIsRefusedAndLinksNothing) {
  Ox::PrintCapture capture;
  OxEllipsoid e(1, 2, 3);
  OxEllipsoid const before = e;
  OxXmlVectorVector points;
  EXPECT_FALSE(e.fitToPoints(points));
  points.pushBack(OxVector(9, 9, 9));
  EXPECT_FALSE(e.fitToPoints(points));
  EXPECT_FALSE(e.fitFromShape(OxSphere(OxVector(), 1.0, 3)));
  // The captured text holds this one message only, so the two refusals of points printed nothing.
  EXPECT_EQ(capture.text(),
            "OxEllipsoid::fitFromShape-->expand from shapeID (5) to shapeID (3) not supported");
  EXPECT_TRUE(e == before);
  OxSphere sphere(OxVector(), 1.0, 3);
  // The refusal must also leave no half-made link behind, which the null lower fidelity
  // representation shows.
  EXPECT_FALSE(sphere.addBoundingVolume(OxShape::OxEllipsoidType));
  EXPECT_EQ(sphere.lowerFidelityRepresentation(), nullptr);
}

// --- pair queries ------------------------------------------------------------------------------------------

TEST(OxEllipsoid, SphereAndCapsulePairsAreSigned) {
  PairArgs args;
  OxEllipsoid const unit;
  OxSphere const ball(OxVector(), 1.0, 3);
  // The placement applies to the second shape. The gap is the centre distance less both radii, 5 -
  // 1 - 1 = 3.
  EXPECT_NEAR(unit.distanceTo(ball, Csx(OxVector(5, 0, 0)), args.descriptor, args.database), 3.0, 1e-12);
  // A centre 0.5 inside: the signed point distance -0.5 minus the radius.
  Csx const inside(OxVector(0.5, 0, 0));
  EXPECT_NEAR(unit.distanceTo(ball, inside, args.descriptor, args.database), -1.5, 1e-12);
  EXPECT_TRUE(unit.checkIntersect(ball, inside, args.descriptor, args.database, nullptr));
  EXPECT_FALSE(unit.checkIntersect(ball, Csx(OxVector(2.5, 0, 0)), args.descriptor, args.database, nullptr));

  OxCapsule const rod(OxLineSegment(OxVector(0, -5, 0), OxVector(0, 5, 0)), 0.5);
  // The rod's axis passes the centre at x = 3, so the gap is 3 - 1 - 0.5 = 1.5. In the next check
  // the axis runs through the centre, giving -1 - 0.5 = -1.5.
  EXPECT_NEAR(unit.distanceTo(rod, Csx(OxVector(3, 0, 0)), args.descriptor, args.database), 1.5, 1e-9);
  EXPECT_NEAR(unit.distanceTo(rod, Csx(), args.descriptor, args.database), -1.5, 1e-9);
  EXPECT_TRUE(unit.checkIntersect(rod, Csx(OxVector(1.4, 0, 0)), args.descriptor, args.database, nullptr));
}

TEST(OxEllipsoid, EllipsoidPairs) {
  PairArgs args;
  OxEllipsoid const unit;
  Csx const apart(OxVector(3, 0, 0));
  EXPECT_FALSE(unit.checkIntersect(unit, apart, args.descriptor, args.database, nullptr));
  EXPECT_NEAR(unit.distanceTo(unit, apart, args.descriptor, args.database), 1.0, 1e-6);
  EXPECT_TRUE(unit.checkIntersect(unit, Csx(), args.descriptor, args.database, nullptr));
  // Overlapping ellipsoids report exactly 0, while a sphere or capsule inside reports a negative
  // depth. Callers cannot read a penetration depth from this pair.
  EXPECT_EQ(unit.distanceTo(unit, Csx(), args.descriptor, args.database), 0.0);
  OxEllipsoid const big(2, 2, 2);
  // The small ellipsoid spans x from 0 to 2 and stays within the big one. Containment counts as
  // contact even though the surfaces do not cross.
  EXPECT_TRUE(big.checkIntersect(unit, Csx(OxVector(1, 0, 0)), args.descriptor, args.database, nullptr));

  // Two long ellipsoids crossing off their line of centres.
  OxEllipsoid const rod(3, 0.2, 0.2);
  OxOrientation quarter;
  quarter.setFromAngleAxis(M_PI / 2, OxVector(0, 0, 1));
  Csx const crossing(OxVector(2, 2, 0), quarter);
  // The second rod stands along y at x = 2 and meets the first near (2, 0, 0). Along the diagonal
  // between the centres both are thin, so a test on that line alone would call them apart.
  EXPECT_TRUE(rod.checkIntersect(rod, crossing, args.descriptor, args.database, nullptr));
  EXPECT_EQ(rod.distanceTo(rod, crossing, args.descriptor, args.database), 0.0);
}

TEST(OxEllipsoid, ClosestPointStepMovesAlongTheSurface) {
  Ox::PrintCapture capture;
  OxOrientation quarter;
  quarter.setFromAngleAxis(M_PI / 2, OxVector(0, 0, 1));
  Csx const placement(OxVector(1, -1, 2), quarter);
  OxEllipsoid const e(2, 1, 1, placement);
  // Local (2, 0, 0) towards local (2, 2, 0): the tangential step of half the
  // joining vector reaches local (2, 1, 0), pulled back onto the surface.
  double step = 0.5;
  OxVector result;
  e.updateClosestPoint(placement * OxVector(2, 0, 0), placement * OxVector(2, 2, 0), step, result);
  // Local (2, 1, 0) has x²/4 + y² = 2, so dividing by the root of 2 brings the sum back to 1 and
  // the point onto the surface.
  EXPECT_TRUE(result.approxEq(placement * (OxVector(2, 1, 0) / std::sqrt(2.0)), 1e-12));
  EXPECT_EQ(step, 0.5);
  // A target along the normal gives no tangential step.
  e.updateClosestPoint(placement * OxVector(0, 0, 1), placement * OxVector(0, 0, 5), step, result);
  EXPECT_TRUE(result.approxEq(placement * OxVector(0, 0, 1), 1e-12));
  std::mt19937 gen(13);
  for (int trial = 0; trial < 10; ++trial) {
    OxEllipsoid const r = randomEllipsoid(gen);
    // Phi stays within 1.5 of zero, just short of the poles at about 1.571.
    OxVector const p = surfacePoint(r, uniform(gen, 0, 6), uniform(gen, -1.5, 1.5));
    r.updateClosestPoint(p, randomVector(gen, 4.0), step, result);
    EXPECT_NEAR(r.distanceTo(result), 0.0, 1e-9) << trial;
  }
  EXPECT_EQ(capture.count(), 0u) << capture.text();
}

TEST(OxEllipsoid, EllipsoidPairDistanceAgreesWithSampling) {
  std::mt19937 gen(31);
  int measured = 0;
  for (int trial = 0; trial < 30; ++trial) {
    SCOPED_TRACE(trial);
    PairArgs args;
    OxEllipsoid const e1 = randomEllipsoid(gen), e2 = randomEllipsoid(gen);
    Csx const xf = randomPlacement(gen, 4.0);
    OxEllipsoid const placed = xf * e2;
    double sampled = 1e300;
    for (int i = 0; i < 120; ++i)
      for (int j = 0; j <= 60; ++j)
        sampled =
            std::fmin(sampled, e1.distanceTo(surfacePoint(placed, M_PI * i / 60, -M_PI / 2 + M_PI * j / 60)));
    bool const meets = e1.checkIntersect(e2, xf, args.descriptor, args.database, nullptr);
    double const d = e1.distanceTo(e2, xf, args.descriptor, args.database);
    // A surface point of the second ellipsoid inside the first proves overlap, and the distance
    // must then be exactly 0.
    if (sampled < 0.0) {
      EXPECT_TRUE(meets);
      EXPECT_EQ(d, 0.0);
    } else if (sampled > 0.1) {
      // Samples between 0 and 0.1 are left unjudged, since a coarse grid can miss a shallow
      // contact. One grid step is pi/60, about 0.052, which the factor 0.06 below covers.
      ++measured;
      EXPECT_FALSE(meets);
      EXPECT_LE(d, sampled + 1e-6);
      EXPECT_GE(d, sampled - 0.06 * largestAxis(e2));
    }
  }
  // This keeps the test from passing without having compared a fair number of separated pairs.
  EXPECT_GT(measured, 5);
}

TEST(OxEllipsoid, MeshPairs) {
  PairArgs args;
  Ox::PrintCapture capture;
  OxEllipsoid const unit;
  OxPolyPhysicalExtent convex = OxPolyPhysicalExtent::testBox(2, 2, 2, "metal");
  ASSERT_TRUE(convex.isConvex());
  // The box spans x from 3 to 5, and the small offsets in y and z keep the nearest point (3, 0, 0)
  // within a face. The gap is 3 - 1 = 2.
  Csx const far(OxVector(4, 0.3, 0.2));
  EXPECT_NEAR(unit.distanceTo(convex, far, args.descriptor, args.database), 2.0, 1e-6)
      << "a convex mesh is measured, not taken as contact";
  EXPECT_FALSE(unit.checkIntersect(convex, far, args.descriptor, args.database, nullptr));
  EXPECT_TRUE(unit.checkIntersect(convex, Csx(OxVector(1.5, 0, 0)), args.descriptor, args.database, nullptr));

  capture.clear();
  OxPolyPhysicalExtent open = convex;
  // The same facets without the convex flag must give the same answers, so the flag may change the
  // way of measuring but not the result.
  open.setIsConvex(false);
  EXPECT_NEAR(unit.distanceTo(open, far, args.descriptor, args.database), 2.0, 1e-6) << "the facet interior";
  EXPECT_TRUE(unit.checkIntersect(open, Csx(OxVector(1.5, 0, 0)), args.descriptor, args.database, nullptr));
  EXPECT_FALSE(unit.checkIntersect(open, far, args.descriptor, args.database, nullptr));
  // The nearest edge of the box runs through (2, 2, 0), at a distance of sqrt(8) from the centre.
  EXPECT_NEAR(unit.distanceTo(open, Csx(OxVector(3, 3, 0)), args.descriptor, args.database),
              std::sqrt(8.0) - 1.0, 1e-6)
      << "an edge";
  EXPECT_EQ(capture.count(), 0u) << capture.text();

  OxPolyPhysicalExtent empty;
  capture.clear();
  // A mesh with no points has nothing to measure, so the query prints a message and returns the
  // failure value. Compare with failedDistance() before using a result.
  EXPECT_EQ(unit.distanceTo(empty, Csx(), args.descriptor, args.database), OxShape::failedDistance());
  EXPECT_EQ(capture.text(), "OxEllipsoid::distanceTo-->POINT_POLYGON NULL POLYGON");
  OxPolyPhysicalExtent single;
  OxXmlVectorVector one;
  one.pushBack(OxVector(3, 0, 0));
  single.setPoints(one);
  // A mesh with one point and no polygons is still measured, as a point: 3 - 1 = 2.
  EXPECT_NEAR(unit.distanceTo(single, Csx(), args.descriptor, args.database), 2.0, 1e-12);

  capture.clear();
  oxtest::TestBlock other;
  other.setType(OxShape::OxTetrahedronType);
  other.setConvex(false);
  EXPECT_EQ(unit.distanceTo(other, Csx(), args.descriptor, args.database), OxShape::failedDistance());
  EXPECT_EQ(capture.text(),
            "OxEllipsoid::distanceTo-->Distance from shapeID (5) to shapeID (6) not supported");
  capture.clear();
  // An unsupported pair answers false and prints a message, so false here does not mean the shapes
  // are apart.
  EXPECT_FALSE(unit.checkIntersect(other, Csx(), args.descriptor, args.database, nullptr));
  EXPECT_EQ(capture.text(),
            "OxEllipsoid::checkIntersect-->Check from shapeID (5) to shapeID (6) not supported");
}

TEST(OxEllipsoid, TriangleAndRectangleCases) {
  // Contact with a facet gives exactly 0, not a negative depth as for points and segments. The
  // plane z = 0.5 cuts the unit sphere in a circle of radius about 0.87, and z = 0.9 in one of
  // about 0.44.
  OxEllipsoid const unit;
  // Centroid inside, every edge outside.
  EXPECT_EQ(unit.distanceTo(OxGeomTriangle(OxVector(-5, -5, 0.5), OxVector(5, -5, 0.5), OxVector(0, 5, 0.5))),
            0.0);
  // The section of the solid by the plane lies inside the triangle, away
  // from its edges, its centroid and every line from the centroid to a
  // corner.
  EXPECT_EQ(
      unit.distanceTo(OxGeomTriangle(OxVector(-1, -3, 0.9), OxVector(30, -3, 0.9), OxVector(-3, 30, 0.9))),
      0.0);
  OxRectangle const side(OxVector(-5, -1, 0), OxVector(3, 0, 0), OxVector(0, 2, 0));
  // That side runs from (-2, -1, 0) to (-2, 1, 0). Its nearest point (-2, 0, 0) is 1 from the
  // surface, which measuring the corners alone would miss.
  EXPECT_NEAR(unit.distanceTo(side), 1.0, 1e-9) << "the side from origin + edge0 to origin + edge0 + edge1";
  // A facet whose normal faces away from the ellipsoid still gives its
  // interior point.
  EXPECT_NEAR(unit.distanceTo(OxGeomTriangle(OxVector(-1, -1, 3), OxVector(-1, 1, 3), OxVector(1, 0, 3))),
              2.0, 1e-9);
  // These are the same corners in the opposite order, which flips the normal. The nearest point
  // (0, 0, 3) lies inside the triangle both times, so the distance stays 2.
  EXPECT_NEAR(unit.distanceTo(OxGeomTriangle(OxVector(-1, -1, 3), OxVector(1, 0, 3), OxVector(-1, 1, 3))),
              2.0, 1e-9);
}

TEST(OxEllipsoid, TriangleDistanceAgreesWithDenseSampling) {
  std::mt19937 gen(41);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    OxEllipsoid const e = randomEllipsoid(gen);
    OxVector const o = randomVector(gen, 3.0), e0 = randomVector(gen, 2.0), e1 = randomVector(gen, 2.0);
    int const n = 100;
    double sampled = 1e300;
    for (int i = 0; i <= n; ++i)
      for (int j = 0; i + j <= n; ++j)
        sampled = std::fmin(sampled, e.distanceTo(o + e0 * (double(i) / n) + e1 * (double(j) / n)));
    // The condition i + j <= n above keeps the samples within the triangle. A point of the
    // triangle is at most one step along each edge from a sample, so this sum bounds how far the
    // samples can overestimate.
    double const spacing = (e0.mag() + e1.mag()) / n;
    double const d = e.distanceTo(OxGeomTriangle(o, o + e0, o + e1));
    if (sampled <= 0.0) {
      EXPECT_EQ(d, 0.0);
    } else {
      // Samples are points of the triangle, so the true distance cannot exceed the smallest of
      // them beyond the numerical tolerance.
      EXPECT_LE(d, sampled + 1e-7);
      EXPECT_GE(d, std::fmin(sampled, 1e300) - spacing);
    }
  }
}
