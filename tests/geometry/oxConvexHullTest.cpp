/*
 * Checks a convex hull class, and the free qHull functions under it, on small point sets whose
 * hulls can be worked out by hand, mostly the eight corners of a cube of side 2. The cube suits
 * this because its six square sides split into 12 triangles and its centre is plainly inside. One
 * hull object is asked for the same answer as flags, points, index triangles, polygons and
 * polytope faces, and these forms are compared with one another. Further tests cover the planar
 * hull, buffer sizes kept between calls, input that has no hull, and several threads working at
 * once.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "foundCore/oxRandom.h"
#include "geometry/convex/oxConvexHull.h"
#include "geometry/convex/oxGjkTriangle.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/meshes/oxTriangle.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxXmlVectorType.h"

namespace {

OxXmlVectorVector cubeCorners() {
  OxXmlVectorVector points;
  // Bits 0, 1 and 2 of i choose the signs of x, y and z, so corner 5 (binary 101) is (1, -1, 1).
  // Tests that push another point after these eight rely on it getting index 8.
  for (int i = 0; i < 8; ++i) points.pushBack(OxVector(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
  return points;
}

TEST(OxConvexHull, CubeCornersAreAllOnTheHull) {
  OxXmlVectorVector const corners = cubeCorners();
  std::vector<double> buffer;
  for (OxVector const& p : corners.vectorContainer()) buffer.insert(buffer.end(), {p.x, p.y, p.z});
  // Room for 6 * 8 + 12 = 60 ints, the same size the hull object reports as its index capacity for
  // eight points further down.
  std::vector<int> indices(6 * 8 + 12, -1);
  int* pIndices = indices.data();
  int count = 0;
  EXPECT_TRUE(qHull(buffer.data(), 8, pIndices, count));
  EXPECT_EQ(count, 12);

  OxConvexHull hull;
  std::vector<bool> onHull;
  ASSERT_TRUE(hull.computeConvexHull(corners, onHull));
  EXPECT_EQ(onHull, std::vector<bool>(8, true));
  OxXmlVectorVector hullPoints;
  ASSERT_TRUE(hull.computeConvexHull(corners, hullPoints));
  EXPECT_EQ(hullPoints, corners);
}

TEST(OxConvexHull, CentreIsNotOnTheHull) {
  OxXmlVectorVector points = cubeCorners();
  points.pushBack(OxVector(0, 0, 0));
  OxConvexHull hull;
  std::vector<bool> onHull;
  ASSERT_TRUE(hull.computeConvexHull(points, onHull));
  EXPECT_FALSE(onHull[8]);
  OxXmlVectorVector hullPoints;
  ASSERT_TRUE(hull.computeConvexHull(points, hullPoints));
  EXPECT_EQ(hullPoints, cubeCorners());
}

// The polygons turn against qhull's order, which puts their right-hand
// normals outwards (as the meshes' point test needs); every corner of each
// triangle is a cube corner.
TEST(OxConvexHull, PolygonsReverseQhullsOrder) {
  OxXmlVectorVector points = cubeCorners();
  points.pushBack(OxVector(0, 0, 0));
  OxConvexHull hull;
  // Starting with three polygons shows that a result replaces the old size: 12 must come back, not
  // 15.
  OxXmlVectorType<OxPolygon> polygons(3);
  ASSERT_TRUE(hull.computeConvexHull(points, polygons));
  ASSERT_EQ(polygons.size(), 12u);
  for (unsigned j = 0; j < polygons.size(); ++j) {
    OxPolygon const& p = polygons[j];
    ASSERT_EQ(p.numPoints(), 3u);
    OxVector const a = points[p.pointIndex(0)];
    OxVector const b = points[p.pointIndex(1)];
    OxVector const c = points[p.pointIndex(2)];
    // The centre is point 8, so an index of 8 would mean that an interior point became a corner.
    for (unsigned k = 0; k < 3; ++k) EXPECT_LT(p.pointIndex(k), 8u);
    OxVector const centroid = (a + b + c) * (1.0 / 3.0);
    // The cube surrounds the origin, so an outward normal and the facet's centroid point the same
    // way. For (1,-1,-1), (1,1,-1), (1,1,1) the cross product is (4,0,0) and the centroid (1, 1/3,
    // -1/3), which gives 4; the opposite order of corners gives -4.
    EXPECT_GT((b - a).cross(c - a).dot(centroid), 0.0);
  }
}

// One qhull facet (a, b, c) is the index triangle and the polygon (c, b, a)
// and the polytope face (a, b, c); the face list keeps what its old entries
// held beyond the indices.
TEST(OxConvexHull, EveryFormCarriesTheSameFacets) {
  OxXmlVectorVector const corners = cubeCorners();
  std::vector<OxVector> points;
  for (unsigned i = 0; i < corners.size(); ++i) points.push_back(corners[i]);
  // An interior point at index 8, which no facet may name and whose flag must be false.
  points.push_back(OxVector(0.1, 0.2, -0.1));
  OxXmlVectorVector xmlPoints;
  for (OxVector const& p : points) xmlPoints.pushBack(p);

  OxConvexHull hull;
  OxXmlVectorType<OxTriangle> triangles;
  OxXmlVectorType<OxPolygon> polygons;
  // Longer than the result, so the list has to shrink from 20 to 12; the 7.0 put in entry 0 shows
  // whether that entry survives the call.
  std::vector<OxGJKTriangle> faces(20);
  faces[0].squaredDistance = 7.0;
  ASSERT_TRUE(hull.computeConvexHull(xmlPoints, triangles));
  ASSERT_TRUE(hull.computeConvexHull(xmlPoints, polygons));
  ASSERT_TRUE(hull.computeConvexHull(points, faces, nullptr));
  ASSERT_EQ(triangles.size(), 12u);
  ASSERT_EQ(polygons.size(), 12u);
  ASSERT_EQ(faces.size(), 12u);
  EXPECT_EQ(faces[0].squaredDistance, 7.0);
  for (unsigned j = 0; j < 12; ++j) {
    SCOPED_TRACE(j);
    for (unsigned k = 0; k < 3; ++k) {
      // Reading the face backwards with 2 - k undoes the reversal. Comparing by j also demands
      // that the separate calls list their facets in the same order.
      EXPECT_EQ(triangles[j].pointIndex(k), faces[j].vertices[2 - k]);
      EXPECT_EQ(polygons[j].pointIndex(k), faces[j].vertices[2 - k]);
      EXPECT_LT(faces[j].vertices[k], 8u);
    }
  }
  std::vector<bool> onHull;
  ASSERT_TRUE(hull.computeConvexHull(points, faces, &onHull));
  EXPECT_EQ(onHull, (std::vector<bool>{true, true, true, true, true, true, true, true, false}));
}

TEST(OxConvexHull, PlanarHullGivesCornersInIncreasingOrder) {
  // Five x, y pairs: the interior point (0.5, 0.5) comes first, so the corners have indices 1 to 4
  // and index 0 must be absent.
  double const square[] = {0.5, 0.5, 0, 0, 1, 0, 1, 1, 0, 1};
  OxConvexHull hull;
  std::vector<unsigned> indices;
  ASSERT_TRUE(hull.compute2DConvexHull(square, 5, indices));
  EXPECT_EQ(indices, (std::vector<unsigned>{1, 2, 3, 4}));
}

TEST(OxConvexHull, BuffersGrowAndAreReused) {
  OxConvexHull hull;
  OxXmlVectorVector points = cubeCorners();
  std::vector<bool> onHull;
  ASSERT_TRUE(hull.computeConvexHull(points, onHull));
  // Three doubles a point give 8 * 3 = 24, and the index buffer holds 6 * 8 + 12 = 60. A ninth
  // point raises these to 27 and 6 * 9 + 12 = 66.
  EXPECT_EQ(hull.pointBufferCapacity(), 24u);
  EXPECT_EQ(hull.indexBufferCapacity(), 60u);
  points.pushBack(OxVector(0, 0, 5));
  ASSERT_TRUE(hull.computeConvexHull(points, onHull));
  EXPECT_EQ(hull.pointBufferCapacity(), 27u);
  EXPECT_EQ(hull.indexBufferCapacity(), 66u);
  ASSERT_TRUE(hull.computeConvexHull(cubeCorners(), onHull));
  // Going back to eight points keeps the larger buffer, while the flags still follow the current
  // input with 8 entries.
  EXPECT_EQ(hull.pointBufferCapacity(), 27u);
  EXPECT_EQ(onHull.size(), 8u);
}

TEST(OxConvexHull, DegenerateAndEmptySetsFail) {
  OxConvexHull hull;
  std::vector<bool> onHull;
  OxXmlVectorType<OxPolygon> polygons;
  EXPECT_FALSE(hull.computeConvexHull(OxXmlVectorVector(), onHull));
  OxXmlVectorVector two;
  two.pushBack(OxVector(0, 0, 0));
  two.pushBack(OxVector(1, 0, 0));
  EXPECT_FALSE(hull.computeConvexHull(two, polygons));
  OxXmlVectorVector withNan = cubeCorners();
  // One NaN coordinate among otherwise good corners is enough to make the call fail.
  withNan[3].x = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(hull.computeConvexHull(withNan, onHull));
  OxXmlVectorType<OxTriangle> triangles;
  EXPECT_FALSE(hull.computeConvexHull(two, triangles));
  std::vector<OxGJKTriangle> faces(2);
  std::vector<OxVector> const three = {OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0)};
  EXPECT_FALSE(hull.computeConvexHull(three, faces, nullptr));
  // Three points span no volume, and the failed call must leave the caller's list at its old
  // length.
  EXPECT_EQ(faces.size(), 2u);
  std::vector<unsigned> indices;
  double const line[] = {0, 0, 1, 0};
  EXPECT_FALSE(hull.compute2DConvexHull(line, 2, indices));

  // The wrappers say when qhull gave up, after freeing what it held.
  double threeBuffer[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  std::vector<int> ids(6 * 4 + 12, -5);
  int* pIds = ids.data();
  // A nonzero start value, so that the 0 expected after the failure must have been written by the
  // call.
  int count = 9;
  EXPECT_FALSE(qHull(threeBuffer, 3, pIds, count));
  EXPECT_EQ(count, 0);
  double lineBuffer[] = {0, 0, 1, 0, 2, 0};
  count = 9;
  // (0,0), (1,0) and (2,0) lie on one line, which the planar form reports as -1. The square after
  // it returns 4, so a failed run does not spoil the next one.
  EXPECT_EQ(qHull(lineBuffer, 3, 2, pIds, count), -1);
  EXPECT_EQ(count, 0);
  double squareBuffer[] = {0, 0, 1, 0, 1, 1, 0, 1};
  EXPECT_EQ(qHull(squareBuffer, 4, 2, pIds, count), 4);
}

// Each hull has its own qhull state, so hulls on several threads agree with
// one run alone.
TEST(OxConvexHull, HullsOnSeveralThreads) {
  OxRandom::seed(7);
  OxXmlVectorVector points;
  for (int i = 0; i < 500; ++i) {
    // Three separate statements fix the order of the draws; as arguments of one constructor call
    // they could be evaluated in any order, giving other points for the same seed.
    double const x = OxRandom::uniformRandom() * 2 - 1;
    double const y = OxRandom::uniformRandom() * 2 - 1;
    double const z = OxRandom::uniformRandom() * 2 - 1;
    points.pushBack(OxVector(x, y, z));
  }
  std::vector<bool> expected;
  ASSERT_TRUE(OxConvexHull().computeConvexHull(points, expected));
  // Sized before the threads start, so the outer vector never reallocates under them and each
  // thread writes its own element.
  std::vector<std::vector<bool>> results(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      OxConvexHull hull;
      for (int k = 0; k < 10; ++k) hull.computeConvexHull(points, results[t]);
    });
  // Joining comes before the results are read, and a std::thread destroyed while still joinable
  // would end the program.
  for (std::thread& thread : threads) thread.join();
  for (auto const& r : results) EXPECT_EQ(r, expected);
}

}  // namespace
