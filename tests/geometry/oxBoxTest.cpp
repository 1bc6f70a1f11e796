// The oriented box: members kept in step, XML round trips, point and
// segment distances against brute-force sampling on seeded random boxes,
// the segment cast, the line-distance cases, the plane, triangle and
// rectangle tests and distances, its mesh and its fit.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "oxTestShapes.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using Csx = OxCoordinateSystemTransformation;
using oxtest::randomPlacement;
using oxtest::randomVector;
using oxtest::uniform;

OxBox randomBox(std::mt19937& gen) {
  OxOrientation const q(uniform(gen, -1, 1), uniform(gen, -1, 1), uniform(gen, -1, 1), uniform(gen, -1, 1));
  return OxBox(Csx(randomVector(gen, 1.0), q),
               OxVector(uniform(gen, 0.2, 1.5), uniform(gen, 0.2, 1.5), uniform(gen, 0.2, 1.5)));
}

OxBox unitBox(OxVector const& extents = OxVector(1, 1, 1)) { return OxBox(Csx(), extents); }

// The box point of box coordinates x, in the shape's frame.
OxVector toFrame(OxBox const& box, OxVector const& x) {
  return box.center() + box.axis(0) * x.x + box.axis(1) * x.y + box.axis(2) * x.z;
}

// Least distance from p to a dense grid over the box's surface.
double sampledPointDistance(OxBox const& box, OxVector const& p, int n) {
  double best = 1e300;
  oxtest::forBoxSurfaceGrid(box.center(), &box.axes()[0], box.extents(), n,
                            [&](OxVector const& q) { best = std::fmin(best, (q - p).mag()); });
  return best;
}

}  // namespace

// --- building and XML --------------------------------------------------------------

TEST(OxBox, FrameAndAxesStayInStep) {
  OxOrientation q;
  q.setFromAngleAxis(0.7, OxVector(1, 2, 3).unitVector());
  OxBox box(Csx(OxVector(1, 2, 3), q), OxVector(1, 2, 3));
  OxVector c0, c1, c2;
  q.getDcmColumns(c0, c1, c2);
  EXPECT_TRUE(box.axis(0).approxEq(c0, 1e-15) && box.axis(1).approxEq(c1, 1e-15) &&
              box.axis(2).approxEq(c2, 1e-15));
  OxBox fromAxes(OxVector(1, 2, 3), box.axes(), OxVector(1, 2, 3));
  EXPECT_TRUE(fromAxes.primaryFrame().approxEq(box.primaryFrame(), 1e-14));
  box.setCenter(OxVector(4, 5, 6));
  EXPECT_TRUE(box.primaryFrame().orientation() == q) << "setCenter moves the translation only";

  OxBox moved = Csx(OxVector(1, 0, 0), q) * unitBox();
  EXPECT_TRUE(moved.center() == OxVector(1, 0, 0));
  EXPECT_TRUE(moved.axis(0).approxEq(c0, 1e-15));
  OxBox transformed = unitBox();
  transformed.transformBy(Csx(OxVector(1, 0, 0), q));
  EXPECT_TRUE(transformed == moved);

  OxBox scaled(Csx(OxVector(1, 0, 0)), OxVector(1, 1, 1));
  scaled.scaleBy(2.0);
  EXPECT_TRUE(scaled.center() == OxVector(2, 0, 0));
  EXPECT_TRUE(scaled.extents() == OxVector(2, 2, 2));

  OxBox fromAabb;
  fromAabb = OxAxisAlignedBoundingBox(0, 2, 0, 4, 0, 6);
  EXPECT_TRUE(fromAabb.center() == OxVector(1, 2, 3));
  EXPECT_TRUE(fromAabb.extents() == OxVector(1, 2, 3));
  EXPECT_TRUE(fromAabb.primaryFrame().orientation() == OxOrientation());
  EXPECT_DOUBLE_EQ(fromAabb.volume(), 48.0);

  OxBox const cube = OxBox::unitCube(OxDataMap::boundingColor());
  EXPECT_EQ(cube.surfaceProperty(), "cubeColor");
  std::vector<OxVector> v;
  cube.computeVertices(v);
  ASSERT_EQ(v.size(), 8u);
  for (OxVector const& p : v)
    EXPECT_TRUE(std::fabs(p.x) == 0.5 && std::fabs(p.y) == 0.5 && std::fabs(p.z) == 0.5);
  EXPECT_TRUE(v[0] == OxVector(-0.5, -0.5, -0.5) && v[6] == OxVector(0.5, 0.5, 0.5));
}

// Every query reads three axes: a shorter list is refused, not stored to be
// read out of range.
TEST(OxBox, FewerThanThreeAxesAreRefused) {
  OxOrientation q;
  q.setFromAngleAxis(0.4, OxVector(0, 0, 1));
  OxBox box(Csx(OxVector(1, 0, 0), q), OxVector(1, 1, 1));
  OxBox const before = box;
  OxXmlVectorVector two;
  two.pushBack(OxVector(1, 0, 0));
  two.pushBack(OxVector(0, 1, 0));
  {
    Ox::PrintCapture capture;
    box.setAxes(two);
    EXPECT_EQ(capture.text(), "OxBox::setAxes-->a box needs three axes, not 2; the axes are kept");
  }
  EXPECT_TRUE(box == before);

  Ox::PrintCapture capture;
  OxBox const built(OxVector(0, 2, 0), OxXmlVectorVector(), OxVector(1, 1, 1));
  EXPECT_EQ(capture.text(), "OxBox::OxBox-->a box needs three axes, not 0; the box takes the unit axes");
  ASSERT_EQ(built.axes().size(), 3u);
  EXPECT_TRUE(built.axes() == OxBox::unitAxes());
  EXPECT_TRUE(built.center() == OxVector(0, 2, 0));
  EXPECT_TRUE(built.checkIntersect(box, Csx()));
}

TEST(OxBox, XmlRoundTripsAndReadDerivesTheAxes) {
  OxOrientation q;
  q.setFromAngleAxis(1.1, OxVector(0, 1, 1).unitVector());
  OxBox rotated(Csx(OxVector(1e-300, -2.5, 3), q), OxVector(0.25, 1, 7));
  rotated.setSurfaceProperty("steel");
  for (OxBox const& sample : {OxBox::testObject(), rotated, OxBox::unitCube(OxDataMap::boundingColor())}) {
    std::string buffer;
    ASSERT_TRUE(sample.writeToBuffer(buffer, OxBox::classToken()));
    OxBox copy;
    ASSERT_TRUE(copy.readFromBuffer(buffer)) << buffer;
    EXPECT_TRUE(copy == sample) << buffer;
    EXPECT_TRUE(copy.equality(&sample));
  }
  {
    OxScratchFolder const scratch;
    EXPECT_TRUE(OxBox().selfTest());
  }
  OxSphere const sphere;
  EXPECT_FALSE(OxBox().equality(&sphere));
  EXPECT_FALSE(OxBox().equality(nullptr));

  std::string buffer;
  ASSERT_TRUE(rotated.writeToBuffer(buffer, OxBox::classToken()));
  EXPECT_NE(buffer.find("boxExtents"), std::string::npos);
  EXPECT_NE(buffer.find("primaryFrame"), std::string::npos);
  OxBox read;
  ASSERT_TRUE(read.readFromBuffer(buffer));
  EXPECT_TRUE(read.axes() == rotated.axes()) << "the axes are not written; reading derives them";
}

// --- point queries --------------------------------------------------------------------

TEST(OxBox, PointQueriesOfTheWorkedCases) {
  OxBox const box = unitBox(OxVector(1, 2, 3));
  EXPECT_TRUE(box.checkIntersect(OxVector(1 + 0.5e-12, 0, 0)));
  EXPECT_FALSE(box.checkIntersect(OxVector(1 + 2e-12, 0, 0)));
  EXPECT_DOUBLE_EQ(box.distanceTo(OxVector(3, 0, 0)), 2.0);
  EXPECT_DOUBLE_EQ(box.distanceTo(OxVector(2, 3, 4)), std::sqrt(3.0));
  EXPECT_EQ(box.distanceTo(OxVector(0.5, 0.5, 0.5)), 0.0) << "never negative inside";
  OxVector closest;
  EXPECT_DOUBLE_EQ(box.distanceSquaredTo(OxVector(2, 3, 4), closest), 3.0);
  EXPECT_TRUE(closest == OxVector(1, 2, 3));

  OxXmlVectorVector axes;
  axes.pushBack(OxVector(0, 1, 0));
  axes.pushBack(OxVector(-1, 0, 0));
  axes.pushBack(OxVector(0, 0, 1));
  OxBox const turned(OxVector(5, 0, 0), axes, OxVector(1, 1, 1));
  EXPECT_DOUBLE_EQ(turned.distanceSquaredTo(OxVector(5, 3, 0), closest), 4.0);
  EXPECT_TRUE(closest.approxEq(OxVector(1, 0, 0), 1e-15)) << "box coordinates";
  EXPECT_TRUE(toFrame(turned, closest).approxEq(OxVector(5, 1, 0), 1e-15));

  OxBox const flat;
  EXPECT_EQ(flat.volume(), 0.0);
  EXPECT_TRUE(flat.checkIntersect(OxVector()));
}

TEST(OxBox, PointDistanceAgreesWithSurfaceSampling) {
  std::mt19937 gen(11);
  for (int trial = 0; trial < 40; ++trial) {
    OxBox const box = randomBox(gen);
    OxVector const p = randomVector(gen, 3.0);
    SCOPED_TRACE(trial);
    double const d = box.distanceTo(p);
    OxVector closest;
    box.distanceSquaredTo(p, closest);
    if (box.checkIntersect(p)) {
      EXPECT_EQ(d, 0.0);
      continue;
    }
    EXPECT_NEAR((toFrame(box, closest) - p).mag(), d, 1e-12);
    double const sampled = sampledPointDistance(box, p, 60);
    EXPECT_LE(d, sampled + 1e-12);
    EXPECT_GE(d, sampled - 0.05);
  }
}

// --- segment cast ------------------------------------------------------------------------

TEST(OxBox, SegmentCastRecordsTheFirstPointInside) {
  OxBox const box = unitBox(OxVector(1, 2, 3));
  struct Case {
    char const* name;
    OxVector a, b;
    bool hit;
    double distance;
  } const cases[] = {
      {"starts inside", OxVector(0.5, 0, 0), OxVector(5, 0, 0), true, 0.0},
      {"through axis 0", OxVector(-3, 0, 0), OxVector(3, 0, 0), true, 2.0},
      {"axis 2 uses its own extent", OxVector(0, 0, -10), OxVector(0, 0, 10), true, 7.0},
      {"parallel outside slab 1", OxVector(-3, 2.5, 0), OxVector(3, 2.5, 0), false, 0.0},
      {"parallel outside slab 2", OxVector(-3, 0, 3.5), OxVector(3, 0, 3.5), false, 0.0},
      {"ends before the box", OxVector(-5, 0, 0), OxVector(-2, 0, 0), false, 0.0},
      {"box behind the start", OxVector(2, 0, 0), OxVector(5, 0, 0), false, 0.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxShapePointEvent event;
    box.intersectLineSegment(OxLineSegment(c.a, c.b), event);
    EXPECT_EQ(event.isImpacted(), c.hit);
    if (c.hit) {
      EXPECT_NEAR(event.distance(), c.distance, 1e-12);
    }
  }
  OxShapePointEvent event;
  box.intersectLineSegment(OxLineSegment(OxVector(-3, 0, 0), OxVector(3, 0, 0)), event);
  box.intersectLineSegment(OxLineSegment(OxVector(-6, 0, 0), OxVector(3, 0, 0)), event);
  EXPECT_NEAR(event.distance(), 2.0, 1e-12) << "a later, longer cast keeps the stored distance";
  box.intersectLineSegment(OxLineSegment(OxVector(-1.5, 0, 0), OxVector(3, 0, 0)), event);
  EXPECT_NEAR(event.distance(), 0.5, 1e-12);
}

// --- line and segment distances --------------------------------------------------------------

TEST(OxBox, SegmentDistanceCases) {
  OxBox const box = unitBox();
  struct Case {
    char const* name;
    OxVector a, b;
    double squared, t;
  } const cases[] = {
      {"through the box", OxVector(-5, 0, 0), OxVector(5, 0, 0), 0.0, -1.0},
      {"parallel to axis 2", OxVector(2, 2, -5), OxVector(2, 2, 5), 2.0, 0.6},
      {"nearest is the first end", OxVector(3, 0, 0), OxVector(5, 0, 0), 4.0, 0.0},
      {"a point", OxVector(2, 0, 0), OxVector(2, 0, 0), 1.0, 0.0},
      {"all components reflected", OxVector(4, 4, 1), OxVector(2, 2, 0), 2.0, 1.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    double t = -7;
    OxVector closest;
    EXPECT_NEAR(box.distanceSquaredTo(OxLineSegment(c.a, c.b), t, closest), c.squared, 1e-12);
    if (c.t >= 0.0) {
      EXPECT_NEAR(t, c.t, 1e-12);
    }
  }
  double t = 0;
  OxVector closest;
  box.distanceSquaredTo(OxLineSegment(OxVector(2, 2, -5), OxVector(2, 2, 5)), t, closest);
  EXPECT_TRUE(closest.approxEq(OxVector(1, 1, 1), 1e-12));
  EXPECT_TRUE(box.checkIntersect(OxLineSegment(OxVector(-5, 0, 0), OxVector(5, 0, 0))));
  EXPECT_FALSE(box.checkIntersect(OxLineSegment(OxVector(3, 0, 0), OxVector(5, 0, 0))));
  box.distanceSquaredToLine(OxLineSegment(OxVector(4, 4, 1), OxVector(2, 2, 0)), t, closest);
  EXPECT_NEAR(t, 2.0, 1e-12) << "the line passes through the box behind the second end";
}

TEST(OxBox, SegmentDistanceAgreesWithDenseSampling) {
  std::mt19937 gen(5);
  // Directions with zero components reach the face, edge and corner cases.
  auto maybeZero = [&](OxVector v) {
    for (unsigned int i = 0; i < 3; ++i)
      if (uniform(gen, 0, 1) < 0.25) v[i] = 0.0;
    return v;
  };
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    OxBox const box = trial % 2 ? randomBox(gen) : OxBox(Csx(randomVector(gen, 1)), OxVector(0.5, 1, 1.5));
    OxVector const a = randomVector(gen, 3.0);
    OxVector const b = trial % 50 == 7 ? a : a + maybeZero(randomVector(gen, 3.0));
    OxLineSegment const s(a, b);
    double t = 0;
    OxVector closest;
    double const q = box.distanceSquaredTo(s, t, closest);
    ASSERT_GE(t, 0.0);
    ASSERT_LE(t, 1.0);
    double sampled = 1e300;
    int const n = 4000;
    for (int k = 0; k <= n; ++k) sampled = std::fmin(sampled, box.distanceTo(a + (b - a) * (double(k) / n)));
    double const d = std::sqrt(q);
    EXPECT_LE(d, sampled + 1e-9);
    EXPECT_GE(d, sampled - s.length() / n - 1e-9);
    // The reported parameter and box point realise the distance; the plain
    // distance is the same number.
    EXPECT_NEAR(box.distanceTo(a + (b - a) * t), d, 1e-7);
    EXPECT_EQ(box.distanceTo(s), d);
  }
}

// --- planes, triangles and rectangles -------------------------------------------------------------

TEST(OxBox, PlaneTestAndSignedGap) {
  OxBox const box = unitBox();
  EXPECT_DOUBLE_EQ(box.distanceTo(OxPlane(OxVector(0, 0, 3), OxVector(0, 0, 1))), -2.0);
  EXPECT_DOUBLE_EQ(box.distanceTo(OxPlane(OxVector(0, 0, 3), OxVector(0, 0, -1))), 2.0);
  EXPECT_EQ(box.distanceTo(OxPlane(OxVector(0, 0, 0.5), OxVector(0, 1, 1))), 0.0);
  OxPlane const above(OxVector(0, 0, 1.5), OxVector(0, 0, 1));
  EXPECT_TRUE(box.checkIntersect(above, 0.5));
  EXPECT_FALSE(box.checkIntersect(above, 0.4));
  EXPECT_TRUE(box.checkIntersect(OxPlane(OxVector(0, 0, 1), OxVector(0, 0, 1)), 0.0)) << "touching";
}

TEST(OxBox, TriangleAndRectangleCases) {
  OxBox const box = unitBox();
  EXPECT_TRUE(
      box.checkIntersect(OxGeomTriangle(OxVector(0, 0, 0.5), OxVector(3, 0, 0.5), OxVector(0, 3, 0.5))));
  EXPECT_FALSE(
      box.checkIntersect(OxGeomTriangle(OxVector(0, 0, 1.5), OxVector(3, 0, 1.5), OxVector(0, 3, 1.5))));
  EXPECT_FALSE(box.checkIntersect(OxGeomTriangle(OxVector(5, 5, 0), OxVector(6, 5, 0), OxVector(5, 6, 0))));
  EXPECT_DOUBLE_EQ(box.distanceTo(OxGeomTriangle(OxVector(3, 0, 0), OxVector(4, 0, 0), OxVector(3, 1, 0))),
                   2.0);
  EXPECT_EQ(box.distanceTo(OxGeomTriangle(OxVector(0, 0, 0.5), OxVector(3, 0, 0.5), OxVector(0, 3, 0.5))),
            0.0);

  OxRectangle const small(OxVector(-0.5, -0.5, 1.2), OxVector(1, 0, 0), OxVector(0, 1, 0));
  EXPECT_FALSE(box.checkIntersect(small, 0.0));
  EXPECT_TRUE(box.checkIntersect(small, 0.3));
  EXPECT_NEAR(box.distanceTo(small), 0.2, 1e-12);
  OxRectangle const large(OxVector(-3, -3, 1.2), OxVector(6, 0, 0), OxVector(0, 6, 0));
  EXPECT_FALSE(box.checkIntersect(large, 0.3)) << "the tolerance acts on the unnormalised plane axis";
}

TEST(OxBox, TriangleAndRectangleDistancesAgreeWithDenseSampling) {
  std::mt19937 gen(23);
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE(trial);
    OxBox const box = randomBox(gen);
    OxVector const o = randomVector(gen, 2.5);
    OxVector const e0 = randomVector(gen, 1.5);
    // A rectangle's edges are perpendicular.
    OxVector const e1 = e0.cross(randomVector(gen, 1.0)).unitVector() * uniform(gen, 0.2, 2.0);
    int const n = 150;
    double triangleSampled = 1e300, rectangleSampled = 1e300;
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) {
        double const u = double(i) / n, v = double(j) / n;
        OxVector const p = o + e0 * u + e1 * v;
        rectangleSampled = std::fmin(rectangleSampled, box.distanceTo(p));
        if (i + j <= n) triangleSampled = std::fmin(triangleSampled, box.distanceTo(p));
      }
    double const spacing = (e0.mag() + e1.mag()) / n;
    OxGeomTriangle const triangle(o, o + e0, o + e1);
    double const dt = box.distanceTo(triangle);
    EXPECT_LE(dt, triangleSampled + 1e-9);
    EXPECT_GE(dt, triangleSampled - spacing);
    if (box.checkIntersect(triangle)) {
      EXPECT_LE(triangleSampled, spacing);
    }
    OxRectangle const rectangle(o, e0, e1);
    double const dr = box.distanceTo(rectangle);
    EXPECT_LE(dr, rectangleSampled + 1e-9);
    EXPECT_GE(dr, rectangleSampled - spacing);
    if (box.checkIntersect(rectangle, 0.0)) {
      EXPECT_LE(rectangleSampled, spacing);
    }
  }
}

// --- mesh and fit -----------------------------------------------------------------------------------

TEST(OxBox, MeshHasOutwardNormalsAndTheBoundingSurface) {
  std::mt19937 gen(3);
  for (int trial = 0; trial < 6; ++trial) {
    SCOPED_TRACE(trial);
    OxBox box = trial == 0 ? unitBox(OxVector(1, 2, 3)) : randomBox(gen);
    if (trial == 1) box.setBVHLevel(1);
    OxBasePhysicalExtent* mesh = box.physicalExtent();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh, box.physicalExtent()) << "built once";
    ASSERT_EQ(mesh->points().size(), 8u);
    EXPECT_EQ(mesh->totalNumberOfFacets(), 12u);
    EXPECT_TRUE(mesh->isConvex());
    for (unsigned int g = 0; g < mesh->numberOfGroups(); ++g) {
      EXPECT_EQ(mesh->getGroupSurfaceKey(g), trial == 1 ? "Bounding" : box.surfaceProperty());
      for (unsigned int f = 0; f < mesh->numberOfFacetsInGroup(g); ++f) {
        OxPlane const plane = mesh->getFacetPlane(g, f);
        EXPECT_LT(plane.distanceTo(box.center()), 0.0) << "facet " << f << " faces outward";
      }
    }
    std::vector<OxBasePhysicalExtent*> meshes;
    box.physicalExtent(meshes);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0], mesh);
    // The support point comes from the mesh: the farthest vertex.
    OxVector const d = randomVector(gen, 1.0);
    std::vector<OxVector> v;
    box.computeVertices(v);
    double best = -1e300;
    for (OxVector const& p : v) best = std::fmax(best, p.dot(d));
    EXPECT_NEAR(box.supportPoint(d).dot(d), best, 1e-12);
  }
  OxBox const axisBox = unitBox(OxVector(1, 2, 3));
  OxXmlVectorVector const& normals = axisBox.physicalExtent()->normals();
  ASSERT_EQ(normals.size(), 6u);
  OxVector const expected[6] = {OxVector(-1, 0, 0), OxVector(1, 0, 0),  OxVector(0, -1, 0),
                                OxVector(0, 1, 0),  OxVector(0, 0, -1), OxVector(0, 0, 1)};
  for (unsigned int k = 0; k < 6; ++k) EXPECT_TRUE(normals[k].approxEq(expected[k], 1e-15)) << k;
}

TEST(OxBox, FitToPointsHoldsThemAlongTheirPrincipalAxes) {
  OxBox source(Csx(OxVector(1, 1, 1)), OxVector(1, 2, 3));
  std::vector<OxVector> corners;
  source.computeVertices(corners);
  OxXmlVectorVector points;
  for (OxVector const& p : corners) points.pushBack(p);
  OxBox fitted;
  ASSERT_TRUE(fitted.fitToPoints(points));
  EXPECT_TRUE(fitted.center().approxEq(OxVector(1, 1, 1), 1e-12));
  EXPECT_TRUE(fitted.axis(2).approxEq(fitted.axis(0).cross(fitted.axis(1)), 1e-15));
  for (unsigned int i = 0; i < 3; ++i) {
    // Each axis is parallel to one coordinate axis; its extent is that axis's.
    OxVector const& a = fitted.axis(i);
    unsigned int const k = std::fabs(a.x) > 0.9 ? 0 : (std::fabs(a.y) > 0.9 ? 1 : 2);
    EXPECT_NEAR(std::fabs(a[k]), 1.0, 1e-12);
    EXPECT_NEAR(fitted.extent(i), source.extent(k), 1e-12);
  }

  std::mt19937 gen(9);
  OxXmlVectorVector scatter;
  for (int k = 0; k < 50; ++k) scatter.pushBack(randomVector(gen, 2.0) + OxVector(3, 0, 0));
  ASSERT_TRUE(fitted.fitToPoints(scatter));
  for (unsigned int k = 0; k < scatter.size(); ++k) EXPECT_TRUE(fitted.checkIntersect(scatter[k])) << k;

  OxXmlVectorVector one;
  one.pushBack(OxVector(4, 5, 6));
  ASSERT_TRUE(fitted.fitToPoints(one));
  EXPECT_TRUE(fitted.center() == OxVector(4, 5, 6));
  EXPECT_TRUE(fitted.extents() == OxVector());

  OxBox const before = fitted;
  EXPECT_FALSE(fitted.fitToPoints(OxXmlVectorVector())) << "an empty list leaves the box";
  EXPECT_TRUE(fitted == before);
}

TEST(OxBox, FitFromShapeAndBoundingVolumes) {
  Ox::PrintCapture capture;
  OxBox box = unitBox();
  OxBox const before = box;
  EXPECT_FALSE(box.fitFromShape(OxSphere(OxVector(), 1.0, 3)));
  EXPECT_EQ(capture.text(), "OxBox::fitFromShape-->shape conversion not supported");
  EXPECT_EQ(capture.lastType(), 4);
  EXPECT_TRUE(box == before);

  OxPolyPhysicalExtent const mesh = OxPolyPhysicalExtent::testBox(2, 4, 6, "metal");
  ASSERT_TRUE(box.fitFromShape(mesh));
  for (unsigned int k = 0; k < mesh.points().size(); ++k) EXPECT_TRUE(box.checkIntersect(mesh.point(k)));
  EXPECT_NEAR(box.volume(), 48.0, 1e-9);

  OxPolyPhysicalExtent withVolume = mesh;
  EXPECT_TRUE(withVolume.addBoundingVolume(OxShape::OxBoxType));
  ASSERT_NE(withVolume.lowerFidelityRepresentation(), nullptr);
  EXPECT_EQ(withVolume.lowerFidelityRepresentation()->type(), static_cast<unsigned int>(OxShape::OxBoxType));
  OxSphere sphere(OxVector(), 1.0, 3);
  EXPECT_FALSE(sphere.addBoundingVolume(OxShape::OxBoxType));
  EXPECT_EQ(sphere.lowerFidelityRepresentation(), nullptr) << "no unfitted box is linked";
  OxPolyPhysicalExtent empty;
  EXPECT_FALSE(empty.addBoundingVolume(OxShape::OxBoxType));
  EXPECT_EQ(empty.lowerFidelityRepresentation(), nullptr);
}
