#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/meshes/oxTriangle.h"
#include "geometry/spatial/oxXmlVectorVector.h"

namespace {

OxXmlVectorVector pointsOf(std::vector<OxVector> const& list) {
  OxXmlVectorVector points;
  for (OxVector const& v : list) points.pushBack(v);
  return points;
}

/// A polygon over all the points, in their order.
OxPolygon polygonOn(OxXmlVectorVector const& points) {
  OxPolygon p;
  for (unsigned int i = 0; i < points.size(); ++i) p.addPointIndex(i);
  p.setPointCollectionPointer(&points);
  return p;
}

OxTriangle triangleOn(OxXmlVectorVector const& points, unsigned int a = 0, unsigned int b = 1,
                      unsigned int c = 2) {
  OxTriangle t;
  t.setPointIndices(a, b, c);
  t.setPointCollectionPointer(&points);
  return t;
}

class UnitSquare : public ::testing::Test {
protected:
  OxXmlVectorVector square = pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  OxXmlVectorVector reversed = pointsOf({{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}});
  OxXmlVectorVector corner = pointsOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  OxPolygon polygon = polygonOn(square);
  OxPolygon flipped = polygonOn(reversed);
  OxTriangle triangle = triangleOn(corner);
};

TEST_F(UnitSquare, PointTest) {
  struct Case {
    char const* name;
    OxVector p;
    bool square, flipped;
  };
  Case const cases[] = {
      {"centre", {0.5, 0.5, 0}, true, true},
      {"above", {0.5, 0.5, 1}, false, true},
      {"behind", {0.5, 0.5, -1}, true, false},
      {"on the first edge", {0.5, 0, 0}, true, true},
      {"at a vertex", {0, 0, 0}, false, false},
      {"on the first edge's line beyond it", {1.5, 0, 0}, false, false},
      {"beside", {2, 0.5, 0}, false, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(polygon.checkIntersect(c.p), c.square);
    EXPECT_EQ(flipped.checkIntersect(c.p), c.flipped);
  }
  EXPECT_TRUE(triangle.checkIntersect(OxVector(0.25, 0.25, 0)));
  EXPECT_FALSE(triangle.checkIntersect(OxVector(0.25, 0.25, -1)));
  EXPECT_FALSE(triangle.checkIntersect(OxVector(0.25, 0.25, 1e-3)));
  EXPECT_FALSE(triangle.checkIntersect(OxVector(0.6, 0.6, 0)));
}

TEST_F(UnitSquare, PointDistance) {
  struct Case {
    char const* name;
    OxVector p;
    double distance;
  };
  Case const cases[] = {
      {"over the facet", {0.5, 0.5, 2}, 2},
      {"under the facet", {0.5, 0.5, -2}, -2},
      {"beside, above", {3, 0.5, 1}, std::sqrt(5.0)},
      {"beside, below", {3, 0.5, -1}, -std::sqrt(5.0)},
      // In the plane beside the facet: the distance to the edge, not 0.
      {"beside, in the plane", {3, 0.5, 0}, 2},
      {"in the facet", {0.5, 0.5, 0}, 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(polygon.distanceTo(c.p), c.distance, 1e-12);
  }
  EXPECT_NEAR(triangle.distanceTo(OxVector(0.2, 0.2, 3)), 3, 1e-12);
  EXPECT_NEAR(triangle.distanceTo(OxVector(1, 1, 0)), std::sqrt(0.5), 1e-12);
}

TEST_F(UnitSquare, SegmentTestAndDistance) {
  struct Case {
    char const* name;
    OxVector a, b;
    bool touches;
  };
  Case const cases[] = {
      {"through the middle", {0.5, 0.5, 1}, {0.5, 0.5, -1}, true},
      {"stops short", {0.5, 0.5, 1}, {0.5, 0.5, 0.5}, false},
      {"in the plane across the facet", {-1, 0.5, 0}, {2, 0.5, 0}, true},
      {"parallel just above", {-1, 0.5, 1e-3}, {2, 0.5, 1e-3}, false},
      {"a point segment in the facet", {0.5, 0.5, 0}, {0.5, 0.5, 0}, true},
      {"crosses the plane beside the facet", {3, 0.5, 1}, {3, 0.5, -1}, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxLineSegment const s(c.a, c.b);
    EXPECT_EQ(polygon.checkIntersect(s), c.touches);
    if (c.touches) {
      EXPECT_EQ(polygon.distanceTo(s), 0.0);
    }
  }
  EXPECT_NEAR(polygon.distanceTo(OxLineSegment(OxVector(0.2, 0.2, 3), OxVector(0.8, 0.8, 1))), 1, 1e-12);
  EXPECT_NEAR(polygon.distanceTo(OxLineSegment(OxVector(0.2, 0.2, -3), OxVector(0.8, 0.8, -1))), -1, 1e-12);
  // In the plane beside the facet: the distance to the edge, not 0.
  EXPECT_NEAR(polygon.distanceTo(OxLineSegment(OxVector(2, 0, 0), OxVector(2, 1, 0))), 1, 1e-12);
  EXPECT_TRUE(triangle.checkIntersect(OxLineSegment(OxVector(0.2, 0.2, 1), OxVector(0.2, 0.2, -1))));
  EXPECT_FALSE(triangle.checkIntersect(OxLineSegment(OxVector(0.7, 0.7, 1), OxVector(0.7, 0.7, -1))));
}

TEST_F(UnitSquare, FacetAgainstFacetUsesEdgesOnly) {
  OxXmlVectorVector big = pointsOf({{-5, -5, 0}, {5, -5, 0}, {0, 5, 0}});
  OxXmlVectorVector small = pointsOf({{-0.1, -0.1, 0.5}, {0.1, -0.1, 0.5}, {0, 0.1, 0.5}});
  OxTriangle const a = triangleOn(big);
  OxTriangle const b = triangleOn(small);
  EXPECT_GT(a.distanceTo(b), 0.5);
  EXPECT_FALSE(b.checkIntersect(a));

  // A triangle piercing the square through its middle.
  OxXmlVectorVector pierce = pointsOf({{0.5, 0.5, -1}, {0.6, 0.5, 1}, {0.4, 0.6, 1}});
  OxTriangle const spike = triangleOn(pierce);
  OxPolygon const spikePolygon = polygonOn(pierce);
  EXPECT_TRUE(spikePolygon.checkIntersect(polygon));
  EXPECT_FALSE(polygon.checkIntersect(spikePolygon));
  EXPECT_TRUE(spike.checkIntersect(OxGeomTriangle(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0))));
  EXPECT_TRUE(
      spikePolygon.checkIntersect(OxGeomTriangle(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0))));
  EXPECT_NEAR(triangle.distanceTo(polygon), 0, 1e-15);
  EXPECT_EQ(triangle.distanceTo(OxPolygon()), 1e300);
  EXPECT_EQ(polygon.distanceTo(OxPolygon()), 1e300);
  EXPECT_FALSE(OxPolygon().checkIntersect(polygon));
}

TEST_F(UnitSquare, RectangleDistanceMeasuresTheFourSides) {
  // A square facet beside the rectangle's side from the origin along edge 1:
  // the rectangle's outline is 0.5 away.
  OxRectangle const r(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0));
  OxXmlVectorVector beside = pointsOf({{-1.5, 0.4, 0}, {-0.5, 0.4, 0}, {-0.5, 0.6, 0}, {-1.5, 0.6, 0}});
  EXPECT_NEAR(polygonOn(beside).distanceTo(r), 0.5, 1e-12);
  // Three vertices: the geometric triangle's distance, which sees faces.
  OxXmlVectorVector over = pointsOf({{0.4, 0.4, 2}, {0.6, 0.4, 2}, {0.5, 0.6, 2}});
  EXPECT_NEAR(polygonOn(over).distanceTo(r), 2, 1e-12);
  EXPECT_NEAR(triangleOn(over).distanceTo(r), 2, 1e-12);
  OxGeomTriangle const t(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0));
  EXPECT_NEAR(polygonOn(over).distanceTo(t), 2, 1e-12);
  EXPECT_NEAR(triangleOn(over).distanceTo(t), 2, 1e-12);
  // Four vertices against a triangle: edges only.
  EXPECT_NEAR(polygonOn(beside).distanceTo(t), 0.5, 1e-12);
}

TEST(FacetQueries, WithoutPointCollection) {
  OxPolygon p;
  p.setPointIndices(3, 0u, 1u, 2u);
  OxTriangle t;
  OxRectangle const r;
  OxGeomTriangle const g;
  OxLineSegment const s(OxVector(0, 0, 0), OxVector(1, 0, 0));
  Ox::PrintCapture capture;
  EXPECT_TRUE(p.checkIntersect(OxVector()));
  EXPECT_EQ(p.distanceTo(OxVector()), 1e300);
  EXPECT_EQ(p.distanceTo(s), 0.0);
  EXPECT_EQ(p.distanceTo(r), 1.0);
  EXPECT_EQ(p.distanceTo(g), 0.0);
  EXPECT_EQ(capture.text(),
            "OxPolygon::checkIntersect (point) -->m_pPointCollection NULL\n"
            "OxPolygon::distanceTo (point) -->m_pPointCollection NULL\n"
            "OxPolygon::distanceTo (line) -->m_pPointCollection NULL\n"
            "OxPolygon::distanceTo (OxRectangle)-->m_pPointCollection NULL\n"
            "OxPhysicalExtent::distanceTo triangle-->m_pPointCollection NULL\n");
  capture.clear();
  EXPECT_TRUE(t.checkIntersect(OxVector()));
  EXPECT_EQ(t.distanceTo(OxVector()), 1e300);
  EXPECT_EQ(t.distanceTo(s), 0.0);
  EXPECT_EQ(t.distanceTo(r), 1.0);
  EXPECT_EQ(t.distanceTo(g), 0.0);
  EXPECT_EQ(capture.text(),
            "OxTriangle::checkIntersect (point) -->m_pPointCollection NULL"
            "OxTriangle::distanceTo (point) -->m_pPointCollection NULL"
            "OxTriangle::distanceTo (line) -->m_pPointCollection NULL"
            "OxTriangle::distanceTo (OxRectangle)-->m_pPointCollection NULL"
            "OxPhysicalExtent::distanceTo triangle-->m_pPointCollection NULL");
}

TEST(FacetQueries, VertexIndicesOutsideThePointsAreRefused) {
  OxXmlVectorVector points = pointsOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  OxPolygon p;
  p.setPointIndices(3, 0u, 1u, 7u);
  p.setPointCollectionPointer(&points);
  OxTriangle const t = triangleOn(points, 0, 9, 2);
  OxRectangle const r(OxVector(0, 0, 5), OxVector(1, 0, 0), OxVector(0, 1, 0));
  OxLineSegment const s(OxVector(0.2, 0.2, 1), OxVector(0.2, 0.2, -1));
  Ox::PrintCapture capture;
  EXPECT_FALSE(p.checkIntersect(OxVector(0.1, 0.1, 0)));
  EXPECT_EQ(p.distanceTo(OxVector(0.1, 0.1, 0)), 1e300);
  EXPECT_FALSE(p.checkIntersect(s));
  EXPECT_EQ(p.distanceTo(s), 1e300);
  EXPECT_EQ(p.distanceTo(r), 1e300);
  EXPECT_FALSE(t.checkIntersect(s));
  EXPECT_EQ(t.distanceTo(OxVector(0.1, 0.1, 0)), 1e300);
  EXPECT_EQ(t.distanceTo(r), 1e300);
  EXPECT_EQ(t.distanceTo(p), 1e300);
  EXPECT_NE(capture.text().find("OxPolygon::checkIntersect (point) -->vertex index 7 outside the 3 points\n"),
            std::string::npos)
      << capture.text();
  EXPECT_NE(
      capture.text().find("OxTriangle::distanceTo (OxRectangle) -->vertex index 9 outside the 3 points\n"),
      std::string::npos)
      << capture.text();

  // Two vertices make no plane.
  OxPolygon line;
  line.setPointIndices(2, 0u, 1u);
  line.setPointCollectionPointer(&points);
  capture.clear();
  EXPECT_EQ(line.distanceTo(OxVector(0, 0, 1)), 1e300);
  EXPECT_EQ(capture.text(), "OxPolygon::distanceTo (point) -->2 vertices, a facet needs 3\n");
}

TEST(FacetQueries, FacetWithoutAreaMeasuresItsEdges) {
  OxXmlVectorVector points = pointsOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  OxTriangle const t = triangleOn(points);
  OxPolygon const p = polygonOn(points);
  EXPECT_NEAR(t.distanceTo(OxVector(1, 3, 4)), 5, 1e-12);
  EXPECT_NEAR(p.distanceTo(OxVector(1, 3, 4)), 5, 1e-12);
  EXPECT_FALSE(t.checkIntersect(OxVector(1, 0, 0)));
}

TEST(FacetQueries, TrianglePointTestToleratesRoundingOfItsPlane) {
  // A tilted triangle far from the origin: projections into its plane land
  // off it by rounding, and still count as in the triangle.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> u(-1, 1);
  int inside = 0;
  for (int k = 0; k < 200; ++k) {
    OxVector const base(1000 + u(random), -500 + u(random), 250 + u(random));
    OxXmlVectorVector points =
        pointsOf({base, base + OxVector(0.3, 0.1, 0.7), base + OxVector(-0.2, 0.9, 0.4)});
    OxTriangle const t = triangleOn(points);
    OxVector const n = (points[1] - points[0]).cross(points[2] - points[0]).unitVector();
    OxVector const onFacet = points[0] + (points[1] - points[0]) * 0.3 + (points[2] - points[0]) * 0.3;
    OxVector const above = onFacet + n * 0.25;
    if (t.checkIntersect(above - n * t.plane().distanceTo(above))) ++inside;
    EXPECT_NEAR(t.distanceTo(above), 0.25, 1e-9);
    EXPECT_FALSE(t.checkIntersect(onFacet + n * 1e-6));
  }
  EXPECT_EQ(inside, 200);
}

// Brute force: sample a convex facet densely and measure against the samples.

std::vector<OxVector> samples(std::vector<OxVector> const& facet, int k) {
  std::vector<OxVector> out;
  for (std::size_t j = 2; j < facet.size(); ++j) {
    OxVector const a = facet[0], b = facet[j - 1], c = facet[j];
    for (int i = 0; i <= k; ++i)
      for (int l = 0; i + l <= k; ++l)
        out.push_back(a + (b - a) * (double(i) / k) + (c - a) * (double(l) / k));
  }
  return out;
}

/// A random convex polygon: n points on an ellipse, turned and moved.
std::vector<OxVector> randomFacet(std::mt19937& random, unsigned int n) {
  std::uniform_real_distribution<double> u(-1, 1);
  OxVector const e0 = OxVector(u(random), u(random), u(random)).unitVector();
  OxVector const e1 = e0.cross(OxVector(u(random), u(random), u(random))).unitVector();
  OxVector const c(u(random), u(random), u(random));
  double const ra = 0.5 + 0.5 * std::fabs(u(random)), rb = 0.3 + 0.5 * std::fabs(u(random));
  double const start = u(random);
  std::vector<OxVector> facet;
  for (unsigned int i = 0; i < n; ++i) {
    double const angle = start + 2 * M_PI * i / n;
    facet.push_back(c + e0 * (ra * std::cos(angle)) + e1 * (rb * std::sin(angle)));
  }
  return facet;
}

double maxEdge(std::vector<OxVector> const& facet) {
  double m = 0;
  for (std::size_t i = 0; i < facet.size(); ++i)
    m = std::fmax(m, (facet[(i + 1) % facet.size()] - facet[i]).mag());
  return m;
}

TEST(FacetQueries, DistancesAgreeWithBruteForceSampling) {
  std::mt19937 random(20261219);
  std::uniform_real_distribution<double> u(-2, 2);
  int const k = 60;
  for (unsigned int n : {3u, 3u, 4u, 5u, 7u}) {
    for (int trial = 0; trial < 6; ++trial) {
      std::vector<OxVector> const facet = randomFacet(random, n);
      OxXmlVectorVector const points = pointsOf(facet);
      OxPolygon const polygon = polygonOn(points);
      OxTriangle const triangle = triangleOn(points);
      std::vector<OxVector> const cloud = samples(facet, k);
      double const h = maxEdge(facet) / k;
      OxVector const normal = (facet[1] - facet[0]).cross(facet[2] - facet[0]).unitVector();
      for (int q = 0; q < 20; ++q) {
        OxVector const p(u(random), u(random), u(random));
        double brute = 1e300;
        for (OxVector const& s : cloud) brute = std::fmin(brute, (s - p).mag());
        double const side = normal.dot(p - facet[0]);
        double const d = polygon.distanceTo(p);
        EXPECT_LE(std::fabs(d), brute + 1e-12);
        EXPECT_GE(std::fabs(d), brute - h);
        EXPECT_EQ(d < 0, side < 0);
        if (n == 3) {
          EXPECT_NEAR(triangle.distanceTo(p), d, 1e-12);
        }

        OxVector const p2(u(random), u(random), u(random));
        OxLineSegment const s(p, p2);
        double bruteSegment = 1e300;
        for (int j = 0; j <= 100; ++j) {
          OxVector const x = p + (p2 - p) * (j / 100.0);
          for (OxVector const& c : cloud) bruteSegment = std::fmin(bruteSegment, (c - x).mag());
        }
        double const ds = polygon.distanceTo(s);
        double const segmentStep = (p2 - p).mag() / 100;
        if (polygon.checkIntersect(s)) {
          EXPECT_EQ(ds, 0.0);
          EXPECT_LE(bruteSegment, h + segmentStep);
        } else {
          EXPECT_LE(std::fabs(ds), bruteSegment + 1e-12);
          EXPECT_GE(std::fabs(ds), bruteSegment - h - segmentStep);
        }
        if (n == 3) {
          EXPECT_NEAR(triangle.distanceTo(s), ds, 1e-12);
        }
      }
    }
  }
}

TEST(FacetQueries, EdgeDistancesAgreeWithBruteForceSampling) {
  std::mt19937 random(4242);
  auto edgeSamples = [](std::vector<OxVector> const& facet) {
    std::vector<OxVector> out;
    for (std::size_t i = 0; i < facet.size(); ++i)
      for (int j = 0; j < 200; ++j)
        out.push_back(facet[i] + (facet[(i + 1) % facet.size()] - facet[i]) * (j / 200.0));
    return out;
  };
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<OxVector> const a = randomFacet(random, 3 + trial % 4);
    std::vector<OxVector> const b = randomFacet(random, 3);
    OxXmlVectorVector const pa = pointsOf(a), pb = pointsOf(b);
    std::vector<OxVector> const sa = edgeSamples(a), sb = edgeSamples(b);
    double brute = 1e300;
    for (OxVector const& x : sa)
      for (OxVector const& y : sb) brute = std::fmin(brute, (x - y).mag());
    double const h = (maxEdge(a) + maxEdge(b)) / 200;
    double const d = polygonOn(pa).distanceTo(polygonOn(pb));
    EXPECT_LE(d, brute + 1e-12);
    EXPECT_GE(d, brute - h);
    EXPECT_NEAR(triangleOn(pb).distanceTo(polygonOn(pa)), d, 1e-12);
    if (a.size() == 3) {
      EXPECT_NEAR(triangleOn(pa).distanceTo(triangleOn(pb)), d, 1e-12);
    }
  }
}

}  // namespace
