// The half-space primitive: the worked cases of its point, segment and pair
// queries, segment hits, its stand-in mesh, the refusal of a zero normal,
// meshes measured by their vertices, and the deepest point of convex shapes
// against brute-force sampling of their surfaces.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "oxPrimitiveTestSupport.h"

namespace {

using oxtest::PairArgs;
using Csx = OxCoordinateSystemTransformation;

OxHalfSpace const theFloor(OxVector(0, -2, 0), OxVector(0, 1, 0));

double pairDistance(OxHalfSpace const& h, OxShape const& other, Csx const& xf) {
  PairArgs args;
  return h.distanceTo(other, xf, args.descriptor, args.database);
}

}  // namespace

TEST(OxHalfSpace, PointAndSegmentCasesOfTheFloor) {
  EXPECT_DOUBLE_EQ(theFloor.distanceTo(OxVector(0, 0, 0)), 2.0);
  EXPECT_DOUBLE_EQ(theFloor.distanceTo(OxVector(5, -3, 1)), 0.0);
  EXPECT_TRUE(theFloor.checkIntersect(OxVector(5, -3, 1)));
  EXPECT_FALSE(theFloor.checkIntersect(OxVector(0, 0, 0)));
  struct Case {
    char const* name;
    double y0, y1;
    double distance;
  };
  for (Case const c : {Case{"parallel above", 1, 1, 3}, Case{"parallel inside", -3, -3, 0},
                       Case{"rising", -1, 2, 1}, Case{"crossing", -3, 2, 0}}) {
    SCOPED_TRACE(c.name);
    OxLineSegment const s(OxVector(0, c.y0, 0), OxVector(4, c.y1, 1));
    EXPECT_DOUBLE_EQ(theFloor.distanceTo(s), c.distance);
    EXPECT_EQ(theFloor.checkIntersect(s), c.distance == 0.0);
  }
  // A normal read as written, not of unit length, gives the same distances.
  std::string const doc = "<halfSpace xmlns=\"" + OxGeom::OxGeomNamespace +
                          "\"><halfSpaceBasePoint x=\"0\" y=\"-2\" z=\"0\"/>"
                          "<halfSpaceNormalVector x=\"0\" y=\"2\" z=\"0\"/></halfSpace>";
  OxHalfSpace read;
  ASSERT_TRUE(read.readFromBuffer(doc)) << doc;
  EXPECT_EQ(read.normal(), OxVector(0, 2, 0));
  EXPECT_DOUBLE_EQ(read.distanceTo(OxVector(0, 0, 0)), 2.0);
  EXPECT_DOUBLE_EQ(read.distanceTo(OxLineSegment(OxVector(0, 1, 0), OxVector(3, 1, 0))), 3.0);
}

TEST(OxHalfSpace, SegmentHits) {
  OxShapePointEvent e;
  theFloor.intersectLineSegment(OxLineSegment(OxVector(0, 1, 0), OxVector(0, -3, 0)), e);
  EXPECT_TRUE(e.isImpacted());
  EXPECT_DOUBLE_EQ(e.distance(), 3.0);
  // A segment that starts in the solid is in it from its first point.
  OxShapePointEvent inside;
  theFloor.intersectLineSegment(OxLineSegment(OxVector(0, -3, 0), OxVector(0, -5, 0)), inside);
  EXPECT_TRUE(inside.isImpacted());
  EXPECT_EQ(inside.distance(), 0.0);
  OxShapePointEvent leaving;
  leaving.setDistance(7.0);
  leaving.setIsImpacted(true);
  theFloor.intersectLineSegment(OxLineSegment(OxVector(0, -3, 0), OxVector(0, 5, 0)), leaving);
  EXPECT_EQ(leaving.distance(), 0.0);
  // A miss, and an impacted event with a smaller distance, stay as they were.
  OxShapePointEvent miss;
  theFloor.intersectLineSegment(OxLineSegment(OxVector(0, 1, 0), OxVector(0, 3, 0)), miss);
  EXPECT_FALSE(miss.isImpacted());
  OxShapePointEvent nearer;
  nearer.setDistance(2.0);
  nearer.setIsImpacted(true);
  theFloor.intersectLineSegment(OxLineSegment(OxVector(0, 1, 0), OxVector(0, -3, 0)), nearer);
  EXPECT_EQ(nearer.distance(), 2.0);
}

TEST(OxHalfSpace, PairCasesByType) {
  EXPECT_DOUBLE_EQ(pairDistance(theFloor, OxSphere(OxVector(0, -1.5, 0), 1.0, 3), Csx()), -0.5);
  EXPECT_TRUE([] {
    PairArgs a;
    return theFloor.checkIntersect(OxSphere(OxVector(0, -1.5, 0), 1.0, 3), Csx(), a.descriptor, a.database,
                                   nullptr);
  }());
  EXPECT_DOUBLE_EQ(pairDistance(theFloor, OxSphere(OxVector(0, -9, 0), 1.5, 3), Csx()), -1.5);
  EXPECT_NEAR(pairDistance(theFloor, OxCapsule(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 3, 0)), 0.5),
                           Csx(OxVector(7, 1, 0))),
              2.5, 1e-12);
  // Flat-faced solids wholly in the solid are at 0, not negative.
  OxTetrahedron const t = OxTetrahedron::testObject();
  EXPECT_EQ(pairDistance(theFloor, t, Csx(OxVector(0, -10, 0))), 0.0);
  EXPECT_NEAR(pairDistance(theFloor, t, Csx(OxVector(0, 1, 0))), 3.0, 1e-12);
  OxBox const box(Csx(OxVector(0, -10, 0)), OxVector(1, 1, 1));
  EXPECT_EQ(pairDistance(theFloor, box, Csx()), 0.0);
  EXPECT_NEAR(pairDistance(theFloor, box, Csx(OxVector(0, 12, 0))), 3.0, 1e-12);
  EXPECT_NEAR(pairDistance(theFloor, OxEllipsoid(1, 2, 3), Csx(OxVector(0, 3, 0))), 3.0, 1e-9);
  EXPECT_DOUBLE_EQ(pairDistance(theFloor, OxLozenge::testObject(), Csx(OxVector(0, 4, 0))), 3.5);
  EXPECT_EQ(pairDistance(theFloor, OxLozenge::testObject(), Csx()), 0.0);

  // Two half spaces: equal normals, facing apart, overlapping, at an angle.
  OxHalfSpace const ceiling(OxVector(0, 0, 0), OxVector(0, -1, 0));
  EXPECT_EQ(pairDistance(theFloor, OxHalfSpace(OxVector(3, 9, 1), OxVector(0, 1, 0)), Csx()), 0.0);
  EXPECT_DOUBLE_EQ(pairDistance(theFloor, ceiling, Csx(OxVector(0, 3, 0))), 5.0);
  EXPECT_EQ(pairDistance(theFloor, ceiling, Csx(OxVector(0, -4, 0))), 0.0);
  EXPECT_EQ(pairDistance(theFloor, OxHalfSpace(OxVector(), OxVector(1, 1, 0)), Csx()), 0.0);

  // A kind above the half space's own computes its pairs itself.
  Ox::PrintCapture capture;
  OxCylinder const cylinder(OxLineSegment(OxVector(), OxVector(1, 0, 0)), 1.0);
  EXPECT_EQ(pairDistance(theFloor, cylinder, Csx()), OxShape::failedDistance());
  EXPECT_EQ(capture.text(),
            "OxHalfSpace::distanceTo-->Distance from shapeID (9) to shapeID (11) not supported");
}

TEST(OxHalfSpace, MeshesAreMeasuredByTheirVertices) {
  // A large box mesh: GJK against the stand-in box of 1e12 would lose the
  // digits that the vertices keep.
  OxPolyPhysicalExtent const box = OxPolyPhysicalExtent::testBox(2, 2, 2, "steel");
  EXPECT_DOUBLE_EQ(pairDistance(theFloor, box, Csx(OxVector(0, 0.25, 0))), 1.25);
  EXPECT_DOUBLE_EQ(pairDistance(theFloor, box, Csx(OxVector(0, -2.5, 0))), -1.5);
  // Through the dispatcher, both orders, a non-convex mesh without its box
  // engine included.
  OxPolyPhysicalExtent concaveMesh = box;
  OxPolyPhysicalExtent const& concave = concaveMesh;
  concaveMesh.setIsConvex(false);
  for (OxPolyPhysicalExtent const* mesh : {&box, &concave}) {
    oxtest::TestProximityState state(2, 2, 3);
    double d = 0;
    OxVector w1, w2;
    OxLinkStateCacheKey const l1(1, 0), l2(0, 0);
    ASSERT_TRUE(mesh->distanceAndWitnessPointsQuery(theFloor, l1, l2, Csx(OxVector(0, -0.5, 0)), true, state,
                                                    false, d, w1, w2, nullptr, nullptr));
    EXPECT_DOUBLE_EQ(d, 1.5);
    EXPECT_NEAR(w1.y, -1.0, 1e-12);  // the mesh's lowest vertex, its frame
    EXPECT_NEAR(w2.y, -2.0, 1e-12);  // its foot on the floor
  }
  PairArgs args;
  Ox::PrintCapture capture;
  EXPECT_EQ(pairDistance(theFloor, OxPolyPhysicalExtent(), Csx()), OxShape::failedDistance());
  EXPECT_NE(capture.text().find("no vertices"), std::string::npos);
}

TEST(OxHalfSpace, ZeroNormalIsRefusedAndReported) {
  Ox::PrintCapture capture;
  OxHalfSpace h;
  EXPECT_FALSE(h.setNormal(OxVector()));
  EXPECT_EQ(capture.text(), "OxHalfSpace::setNormal-->a zero normal is refused\n");
  EXPECT_FALSE(h.hasNormal());
  // Every query of the degenerate default reports and answers the failure
  // value, never NaN; it has no mesh and hands none to the support path.
  EXPECT_EQ(h.distanceTo(OxVector(1, 2, 3)), OxShape::failedDistance());
  EXPECT_FALSE(h.checkIntersect(OxVector(1, 2, 3)));
  EXPECT_EQ(pairDistance(h, OxSphere(OxVector(), 1, 3), Csx()), OxShape::failedDistance());
  EXPECT_EQ(h.physicalExtent(), nullptr);
  EXPECT_EQ(h.supportPoint(OxVector(1, 0, 0)), OxVector());
  OxVector p1, p2, dir;
  double d = 0;
  EXPECT_FALSE(
      h.computePenetrationDistanceAndSupportPoints(OxSphere(OxVector(), 1, 3), Csx(), p1, p2, d, dir));
  OxCylinder const cylinder(OxLineSegment(OxVector(), OxVector(1, 0, 0)), 1.0);
  PairArgs args;
  EXPECT_EQ(cylinder.distanceTo(h, Csx(), args.descriptor, args.database), OxShape::failedDistance());
  // Documents without a normal, or with a zero one, are refused.
  std::string written;
  ASSERT_TRUE(OxHalfSpace().writeToBuffer(written, OxHalfSpace::classToken()));
  std::string const zero = "<halfSpace xmlns=\"" + OxGeom::OxGeomNamespace +
                           "\"><halfSpaceNormalVector x=\"0\" y=\"0\" z=\"0\"/></halfSpace>";
  for (std::string const& doc : {written, zero}) {
    capture.clear();
    OxHalfSpace back;
    EXPECT_FALSE(back.readFromBuffer(doc)) << doc;
    EXPECT_NE(capture.text().find("OxHalfSpace::read-->the half space has no normal"), std::string::npos);
  }
  // Inside a shape container the refusal is reported and fails the read; the
  // container does not take the degenerate half space.
  capture.clear();
  OxShapeContainer container;
  EXPECT_FALSE(container.readFromBuffer("<shapeContainer xmlns=\"" + OxGeom::OxGeomNamespace + "\">" +
                                        "<halfSpace/></shapeContainer>"));
  EXPECT_NE(capture.text().find("OxHalfSpace::read-->the half space has no normal"), std::string::npos);
  EXPECT_EQ(container.topElement(), nullptr);
  // The degenerate half space keeps reporting instead of answering.
  EXPECT_EQ(OxHalfSpace().distanceTo(OxVector()), OxShape::failedDistance());
}

TEST(OxHalfSpace, MeshIsALargeBoxUnderTheBoundary) {
  // A floor, a wall facing x and a ceiling: whichever axis the normal is
  // near, the other two span the box's faces.
  for (unsigned int axis : {2u, 0u, 1u}) {
    SCOPED_TRACE(axis);
    OxVector normal;
    normal[axis] = axis == 1 ? -1.0 : 1.0;
    OxHalfSpace const h(OxVector(), normal);
    OxBasePhysicalExtent const* mesh = h.physicalExtent();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(h.physicalExtent(), mesh);
    OxXmlVectorVector const& points = mesh->points();
    ASSERT_EQ(points.size(), 8u);
    for (unsigned int i = 0; i < points.size(); ++i) {
      OxVector const p = points[i];
      double const height = p.dot(normal);
      EXPECT_TRUE(height == 0.0 || height == -2e12) << i;
      EXPECT_EQ(std::fabs(p[(axis + 1) % 3]), 1e12) << i;
      EXPECT_EQ(std::fabs(p[(axis + 2) % 3]), 1e12) << i;
    }
  }
  OxHalfSpace const h(OxVector(), OxVector(0, 0, 1));
  EXPECT_EQ(h.volume(), 1e300);
  OxHalfSpace scaled = theFloor;
  scaled.scaleBy(2.0);
  EXPECT_EQ(scaled.basePoint(), OxVector(0, -4, 0));
  EXPECT_EQ(scaled.normal(), OxVector(0, 1, 0));
  OxOrientation q;
  q.setFromAngleAxis(1.5707963267948966, OxVector(0, 0, 1));
  OxHalfSpace const moved = Csx(OxVector(1, 0, 0), q) * theFloor;
  EXPECT_TRUE(moved.basePoint().approxEq(OxVector(3, 0, 0), 1e-12));
  EXPECT_TRUE(moved.normal().approxEq(OxVector(-1, 0, 0), 1e-12));
}

// The deepest point of every convex kind against the least plane height of
// dense samples of its surface (its fine tessellation), signed: negative
// below the boundary. The penetration answers with the same point.
TEST(OxHalfSpace, DeepestPointsAgreeWithSampling) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  OxSphere sphere(OxVector(0.2, 0, 0), 0.7, 5);
  OxCapsule capsule(OxLineSegment(OxVector(), OxVector(0.5, 1, 0)), 0.4);
  capsule.setDetailLevel(5);
  OxCylinder cylinder(OxLineSegment(OxVector(), OxVector(0, 0.5, 1)), 0.6);
  cylinder.setDetailLevel(7);
  OxCone cone(OxLineSegment(OxVector(), OxVector(1, 0, 0.5)), 0.8, 0.2);
  cone.setDetailLevel(7);
  OxEllipsoid ellipsoid(0.5, 0.8, 1.1);
  ellipsoid.setDetailLevel(5);
  OxTetrahedron const tetrahedron = OxTetrahedron::testObject();
  OxBox const box(Csx(OxVector(0.1, 0, 0)), OxVector(0.5, 0.2, 0.9));
  OxLozenge lozenge = OxLozenge::testObject();
  lozenge.setRadius(0.3);
  lozenge.setDetailLevel(5);
  OxShape const* shapes[] = {&sphere, &capsule, &cylinder, &cone, &ellipsoid, &tetrahedron, &box, &lozenge};
  for (int trial = 0; trial < 30; ++trial) {
    OxHalfSpace const h(OxVector(u(gen), u(gen), u(gen)), OxVector(u(gen), u(gen), u(gen)));
    Csx const xf(OxVector(u(gen), u(gen), u(gen)), OxOrientation(u(gen), u(gen), u(gen), u(gen)));
    OxVector const n = h.normal();
    for (OxShape const* shape : shapes) {
      SCOPED_TRACE(shape->type());
      OxXmlVectorVector const& samples = shape->physicalExtent()->points();
      double sampled = 1e300;
      for (unsigned int i = 0; i < samples.size(); ++i)
        sampled = std::min(sampled, n.dot(xf * samples[i] - h.basePoint()));
      double d = 0;
      OxVector onThis, onOther, direction;
      ASSERT_TRUE(h.deepestPoint(*shape, xf, d, onThis, onOther));
      EXPECT_LE(d, sampled + 1e-12);
      EXPECT_GE(d, sampled - 2e-3);
      EXPECT_NEAR(n.dot(onThis - h.basePoint()), 0.0, 1e-12);
      bool const contact =
          h.computePenetrationDistanceAndSupportPoints(*shape, xf, onThis, onOther, d, direction);
      EXPECT_EQ(contact, d <= 0.0);
      EXPECT_LE(d, sampled + 1e-12);
      EXPECT_TRUE(direction.approxEq(-n, 1e-12));
    }
  }
}
