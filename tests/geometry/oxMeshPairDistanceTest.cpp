// Distances between meshes that cannot be given: never the hulls' distance,
// which would read as contact inside a concavity.

#include <gtest/gtest.h>

#include <functional>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "tests/geometry/oxMeshFixtures.h"

namespace {

using namespace OxMeshFixtures;

/// A V of two plates along y, open upwards; its hull is the prism they span.
OxPolyPhysicalExtent vee() {
  return mesh({{0, -1, 0}, {0, 1, 0}, {-2, -1, 2}, {-2, 1, 2}, {2, -1, 2}, {2, 1, 2}},
              {{0, 1, 3}, {0, 3, 2}, {0, 4, 5}, {0, 5, 1}});
}

/// A small tetrahedron about (0, 0, 1.5): inside the V's hull, about 1 from
/// either plate.
OxTriPhysicalExtent pebble(bool convex) {
  return triMesh({{-0.05, -0.05, 1.5}, {0.05, -0.05, 1.5}, {0, 0.05, 1.5}, {0, 0, 1.6}},
                 {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}, "", convex);
}

struct Pair {
  OxShapeProximityDescriptor descriptor;
  OxSystemShapeProximityState state;
  Pair() { state.setIsInitialized(true); }
};

TEST(MeshPairDistances, NonConvexPairsAreNotMeasuredByTheirHulls) {
  OxPolyPhysicalExtent const v = vee();
  OxTriPhysicalExtent const stone = pebble(true);
  OxPolyPhysicalExtent convexV = v;
  convexV.setIsConvex(true);
  // The hulls overlap: their distance would report contact 1 away from the
  // plates.
  {
    Pair pair;
    EXPECT_LE(convexV.distanceTo(stone, OxCoordinateSystemTransformation(), pair.descriptor, pair.state),
              1e-9);
  }
  struct Case {
    char const* name;
    std::function<double(Pair&)> measure;
    char const* message;
  };
  OxTriPhysicalExtent const rough = pebble(false);
  Case const cases[] = {
      {"non-convex polygon mesh to a convex one",
       [&](Pair& p) {
         return v.distanceTo(stone, OxCoordinateSystemTransformation(), p.descriptor, p.state);
       },
       "OxPolyPhysicalExtent::distanceTo-->distance between non-convex meshes not supported\n"},
      {"convex triangle mesh to a non-convex one",
       [&](Pair& p) {
         return stone.distanceTo(v, OxCoordinateSystemTransformation(), p.descriptor, p.state);
       },
       "OxTriPhysicalExtent::distanceTo-->distance between non-convex meshes not supported\n"},
      {"both non-convex",
       [&](Pair& p) {
         return rough.distanceTo(v, OxCoordinateSystemTransformation(), p.descriptor, p.state);
       },
       "OxTriPhysicalExtent::distanceTo-->distance between non-convex meshes not supported\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Pair pair;
    Ox::PrintCapture capture;
    EXPECT_EQ(c.measure(pair), OxShape::failedDistance());
    EXPECT_EQ(capture.text(), c.message);
  }
}

}  // namespace
