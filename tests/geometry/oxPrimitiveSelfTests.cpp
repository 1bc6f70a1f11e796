// The self tests of the ellipsoid and the sphere: one test per class, each
// from a scratch working folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "tests/geometry/oxSelfTestCases.h"

namespace {

using GeometryPrimitiveSelfTest = OxSelfTestScratch;

OX_SELF_TEST_WITH_DOCUMENT(GeometryPrimitiveSelfTest, OxEllipsoid, "OxEllipsoid.xml")

OX_SELF_TEST_WITH_DOCUMENT(GeometryPrimitiveSelfTest, OxSphere, "OxSphere.xml")

/// Two ellipsoids answer their distance themselves: a database that was never
/// sized does not make it fail, and the pair is found to far better than the
/// convex engine's tolerance (the value is that of a dense sampling).
TEST_F(GeometryPrimitiveSelfTest, EllipsoidPairNeedsNoSizedDatabaseAndIsPrecise) {
  OxEllipsoid a(1, 1, 1, OxCoordinateSystemTransformation(OxVector(0, 5, 0)));
  OxEllipsoid const b(1, 0.5, 1, OxCoordinateSystemTransformation(OxVector(2, 0, 0)));
  OxShapeProximityDescriptor const pair(OxShapeStateCacheKey(0, 0, 0), OxShapeStateCacheKey(0, 0, 1));
  OxSystemShapeProximityState unsized;
  EXPECT_NEAR(a.distanceTo(b, OxCoordinateSystemTransformation(), pair, unsized), 3.8062832463393, 1e-11);
  // Placed through the pair transformation instead, the same answer.
  a.setXform(OxCoordinateSystemTransformation());
  OxEllipsoid const c(1, 0.5, 1, OxCoordinateSystemTransformation());
  EXPECT_NEAR(a.distanceTo(c, OxCoordinateSystemTransformation(OxVector(2, -5, 0)), pair, unsized),
              3.8062832463393, 1e-11);
}

}  // namespace
