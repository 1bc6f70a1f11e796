#ifndef OX_TESTS_GEOMETRY_OXPAIRORACLE_H
#define OX_TESTS_GEOMETRY_OXPAIRORACLE_H

// The primitives' pair queries checked against the shape framework's GJK
// distance of the same pair, over one shape of every type up to the lozenge.

#include <gtest/gtest.h>

#include <vector>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "oxTestShapes.h"

namespace oxtest {

/// One small shape of every type from the polygon mesh to the lozenge, each
/// about the origin of its own frame.
struct PairPartners {
  OxPolyPhysicalExtent mesh = halfBox();
  OxSphere sphere{OxVector(0.1, 0, 0), 0.5, 3};
  OxCapsule capsule{OxLineSegment(OxVector(-0.5, 0, 0), OxVector(0.5, 0.2, 0)), 0.3};
  OxEllipsoid ellipsoid{0.7, 0.3, 0.5};
  OxTetrahedron tetrahedron{OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 0.8, 0), OxVector(0, 0, 0.6)};
  OxBox box{OxCoordinateSystemTransformation(), OxVector(0.4, 0.3, 0.6)};
  OxLozenge lozenge{OxRectangle(OxVector(-0.5, -0.2, 0), OxVector(1, 0, 0), OxVector(0, 0.4, 0)), 0.2};

  std::vector<OxShape const*> all() const {
    return {&mesh, &sphere, &capsule, &ellipsoid, &tetrahedron, &box, &lozenge};
  }
  static OxPolyPhysicalExtent halfBox() {
    OxPolyPhysicalExtent m = OxPolyPhysicalExtent::testBox(2, 1, 2, "metal");
    m.scaleBy(0.5);
    return m;
  }
};

/// Checks the pair distance and test of `self` against GJK, counting the
/// pairs found apart and meeting (those within 1e-6 of contact are left
/// alone). Returns GJK's distance, failedDistance() when GJK failed.
inline double expectAgreesWithGjk(OxShape const& self, OxShape const& other,
                                  OxCoordinateSystemTransformation const& xf, PairArgs& args, int& apart,
                                  int& meeting) {
  double const gjk = self.OxShape::distanceTo(other, xf, args.descriptor, args.database);
  if (gjk == OxShape::failedDistance()) return gjk;
  double const d = self.distanceTo(other, xf, args.descriptor, args.database);
  bool const meets = self.checkIntersect(other, xf, args.descriptor, args.database, nullptr);
  if (gjk > 1e-6) {
    ++apart;
    EXPECT_NEAR(d, gjk, 1e-6);
    EXPECT_FALSE(meets);
  } else if (gjk < -1e-6) {
    ++meeting;
    EXPECT_LE(d, 1e-9);
    EXPECT_TRUE(meets);
  }
  return gjk;
}

}  // namespace oxtest

#endif
