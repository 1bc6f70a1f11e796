// The lozenge: XML round trips, its worked cases, signed point and segment
// distances and their tests against brute-force sampling of the rectangle,
// segment hits against marching along the segment, its mesh, and its pair
// queries with every lower type against GJK on seeded random placements.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "oxPairOracle.h"
#include "oxTestShapes.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using Csx = OxCoordinateSystemTransformation;
using oxtest::randomPlacement;
using oxtest::randomVector;
using oxtest::uniform;
using oxtest::PairArgs;


// A lozenge with perpendicular edges in a random placement.
OxLozenge randomLozenge(std::mt19937& gen) {
  // The cross product is perpendicular to e0 whatever the second random vector is, and unitVector
  // drops its length, so the second edge's length comes from uniform alone, between 0.2 and 2.0.
  OxVector const e0 = randomVector(gen, 1.5);
  OxVector const e1 = e0.cross(randomVector(gen, 1.0)).unitVector() * uniform(gen, 0.2, 2.0);
  return OxLozenge(OxRectangle(randomVector(gen, 1.0), e0, e1), uniform(gen, 0.1, 0.8));
}

// Signed distance from p by a dense grid over the rectangle: the distance to
// the lozenge's surface is the rectangle's distance less the radius.
double sampledDistance(OxLozenge const& z, OxVector const& p, int n) {
  OxRectangle const& r = z.rectangle();
  double best = 1e300;
  // Both loops include n, so the rectangle's far edges and corners are sampled: (n + 1) squared
  // points. Each sample lies on the rectangle, so apart from rounding the result can only be too
  // large; callers use it as an upper bound.
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j)
      best = std::fmin(best, (r.origin() + r.edge0() * (double(i) / n) + r.edge1() * (double(j) / n) - p).mag());
  return best - z.radius();
}

// As the cases below show, its rectangle has its origin at 0 and unit edges along x and y, with
// radius 2.5. The expected numbers further down are worked out from these values.
OxLozenge const theTest = OxLozenge::testObject();

}  // namespace

// --- building and XML ------------------------------------------------------------------------

TEST(OxLozenge, XmlRoundTripsAndContainersCreateIt) {
  std::mt19937 gen(1);
  OxLozenge placed = randomLozenge(gen);
  placed.setSurfaceProperty("felt");
  // The property is set before this list is built, so the third sample carries a surface property
  // and random coordinates through the XML as well.
  for (OxLozenge const& sample : {OxLozenge(), theTest, placed}) {
    std::string buffer;
    ASSERT_TRUE(sample.writeToBuffer(buffer, OxLozenge::classToken()));
    OxLozenge copy;
    ASSERT_TRUE(copy.readFromBuffer(buffer)) << buffer;
    EXPECT_TRUE(copy == sample) << buffer;
    EXPECT_TRUE(copy.equality(&sample));
  }
  {
    // The inner block keeps the scratch folder alive until selfTest has returned.
    OxScratchFolder const scratch;
    EXPECT_TRUE(OxLozenge().selfTest());
  }
  OxSphere const sphere;
  // equality takes a pointer to a shape, so another type and a null pointer must both give false.
  EXPECT_FALSE(OxLozenge().equality(&sphere));
  EXPECT_FALSE(OxLozenge().equality(nullptr));

  std::string buffer;
  ASSERT_TRUE(theTest.writeToBuffer(buffer, OxLozenge::classToken()));
  for (char const* element : {"lozenge", "rectangle", "radius"})
    EXPECT_NE(buffer.find(element), std::string::npos) << element;

  OxShapeContainer container;
  container.setTopElement(placed);
  std::string text;
  ASSERT_TRUE(container.writeToBuffer(text, OxGeom::OxShapeContainerToken));
  OxShapeContainer read;
  ASSERT_TRUE(read.readFromBuffer(text)) << text;
  ASSERT_NE(read.topElement(), nullptr);
  // The reader is given only the text, so the type shows that the container made a lozenge from
  // the element it found there.
  EXPECT_EQ(read.topElement()->type(), static_cast<unsigned int>(OxShape::OxLozengeType));
  EXPECT_TRUE(read.topElement()->equality(container.topElement())) << text;
}

TEST(OxLozenge, WorkedCases) {
  double const r = 2.5, pi = 3.14159265358979323846;
  // The four rounded corners make up one whole ball, 4/3 pi r^3. The slab over the unit square is
  // 1 * 1 * 2r = 5, and the four half cylinders of length 1 along the edges add 4 * pi r^2 / 2 = 2
  // pi r^2.
  EXPECT_NEAR(theTest.volume(), 4.188790204775919 * r * r * r + 2 * r + 2 * pi * r * r, 1e-12);
  // Along z the four corners tie at 0, and along -x the corners o and o + e1 tie, so these two
  // lines fix the tie order. The radius is then added along the direction: (0, 1, 0) becomes
  // (-2.5, 1, 0). A zero direction gives the zero vector.
  EXPECT_TRUE(theTest.supportPoint(OxVector(0, 0, 1)) == OxVector(1, 1, 2.5)) << "ties keep o + e0 + e1";
  EXPECT_TRUE(theTest.supportPoint(OxVector(-1, 0, 0)) == OxVector(-2.5, 1, 0)) << "o + e1 before o";
  EXPECT_TRUE(theTest.supportPoint(OxVector()) == OxVector());

  OxLozenge moved = Csx(OxVector(1, 2, 3)) * theTest;
  EXPECT_TRUE(moved.rectangle().origin() == OxVector(1, 2, 3));
  EXPECT_TRUE(moved.rectangle().edge0() == theTest.rectangle().edge0());
  OxLozenge transformed = theTest;
  transformed.transformBy(Csx(OxVector(1, 2, 3)));
  EXPECT_TRUE(transformed.rectangle() == moved.rectangle());
  // Scaling acts about the coordinate origin, so the position already moved to (1, 2, 3) doubles
  // along with the radius.
  transformed.scaleBy(2.0);
  EXPECT_TRUE(transformed.rectangle().origin() == OxVector(2, 4, 6));
  EXPECT_EQ(transformed.radius(), 5.0);

  PairArgs args;
  OxSphere const ball(OxVector(0.5, 0.5, 3), 1.0, 3);
  // The sphere's centre is 3 above the inside of the rectangle, so the distance is 3 - 2.5 - 1 =
  // -0.5. Overlap with a sphere is a negative depth, unlike the 0 given for boxes.
  EXPECT_NEAR(theTest.distanceTo(ball, Csx(), args.descriptor, args.database), -0.5, 1e-12);
  EXPECT_TRUE(theTest.checkIntersect(ball, Csx(), args.descriptor, args.database, nullptr));
}

// --- point and segment queries ----------------------------------------------------------------------

TEST(OxLozenge, PointAndSegmentDistancesAreSignedAndTested) {
  std::mt19937 gen(7);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    OxLozenge const z = randomLozenge(gen);
    OxVector const p = randomVector(gen, 2.5);
    double const sampled = sampledDistance(z, p, 200);
    double const d = z.distanceTo(p);
    // A point of the rectangle is at most half a grid step from a sample along each edge, so the
    // grid overestimates by no more than half of this sum. If the 200 here and in the call above
    // differ, the lower bound loses its meaning.
    double const spacing = (z.rectangle().edge0().mag() + z.rectangle().edge1().mag()) / 200;
    EXPECT_LE(d, sampled + 1e-12);
    EXPECT_GE(d, sampled - spacing);
    EXPECT_EQ(z.checkIntersect(p), d <= 0.0);

    // Every third segment ends close to a corner of the rectangle, so that segments which reach
    // the solid occur as well as ones that miss it.
    OxVector const q = trial % 3 == 0 ? z.rectangle().origin() + randomVector(gen, 0.1) : randomVector(gen, 2.5);
    OxLineSegment const s(p, q);
    double marched = 1e300;
    for (int k = 0; k <= 400; ++k) marched = std::fmin(marched, z.distanceTo(p + (q - p) * (k / 400.0)));
    double const ds = z.distanceTo(s);
    EXPECT_LE(ds, marched + 1e-12);
    // The distance to a solid changes no faster than the point moves. The closest point of the
    // segment is within half a step of a sample, so one whole step is a sufficient margin.
    EXPECT_GE(ds, marched - s.length() / 400);
    EXPECT_EQ(z.checkIntersect(s), ds <= 0.0);
  }
  EXPECT_NEAR(theTest.distanceTo(OxVector(0.5, 0.5, 0)), -2.5, 1e-15) << "negative inside";
  EXPECT_TRUE(theTest.checkIntersect(OxVector(0.5, 0.5, 2.5))) << "the surface belongs to the solid";
  EXPECT_FALSE(theTest.checkIntersect(OxVector(0.5, 0.5, 2.6)));
  // Both ends are outside the solid, but the middle passes over the rectangle at height 1, below
  // the radius of 2.5. At height 3 the next segment clears the face by 0.5.
  EXPECT_TRUE(theTest.checkIntersect(OxLineSegment(OxVector(-5, 0.5, 1), OxVector(5, 0.5, 1))));
  EXPECT_FALSE(theTest.checkIntersect(OxLineSegment(OxVector(-5, 0.5, 3), OxVector(5, 0.5, 3))));
}

TEST(OxLozenge, SegmentHitIsTheFirstPointInside) {
  struct Case {
    char const* name;
    OxVector a, b;
    bool hit;
    double distance;
  } const cases[] = {
      {"down onto the face", OxVector(0.5, 0.5, 10), OxVector(0.5, 0.5, -10), true, 7.5},
      {"starts inside", OxVector(0.5, 0.5, 1), OxVector(0.5, 0.5, 10), true, 0.0},
      {"onto a corner ball", OxVector(-10, -10, 0), OxVector(0, 0, 0), true, 10 * std::sqrt(2.0) - 2.5},
      {"onto an edge tube", OxVector(0.5, -10, 0), OxVector(0.5, 0, 0), true, 7.5},
      {"stops short", OxVector(0.5, 0.5, 10), OxVector(0.5, 0.5, 3), false, 0.0},
      {"passes by", OxVector(-10, 4, 0), OxVector(10, 4, 0), false, 0.0},
  };
  // Distances run from the first end of the segment. The face is met at 10 - 2.5 = 7.5, the corner
  // ball at 10 * sqrt(2) - 2.5, about 11.64, and the edge tube at y = -2.5, again after 7.5. The
  // last case runs at y = 4, which is 3 from the nearest edge and so outside the radius.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxShapePointEvent event;
    theTest.intersectLineSegment(OxLineSegment(c.a, c.b), event);
    EXPECT_EQ(event.isImpacted(), c.hit);
    if (c.hit) {
      EXPECT_NEAR(event.distance(), c.distance, 1e-9);
    }
  }
  OxShapePointEvent event;
  // The event already holds a hit at 1.0. This segment meets the face at 7.5, which must not
  // replace it.
  event.setIsImpacted(true);
  event.setDistance(1.0);
  theTest.intersectLineSegment(OxLineSegment(OxVector(0.5, 0.5, 10), OxVector(0.5, 0.5, -10)), event);
  EXPECT_EQ(event.distance(), 1.0) << "a nearer stored hit stays";

  std::mt19937 gen(11);
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE(trial);
    OxLozenge const z = randomLozenge(gen);
    OxVector const a = randomVector(gen, 3.0), b = randomVector(gen, 3.0);
    OxLineSegment const s(a, b);
    int const n = 4000;
    int first = -1;
    // The loop stops at the first sample in the solid; first stays -1 if there is none.
    for (int k = 0; k <= n && first < 0; ++k)
      if (z.distanceTo(a + (b - a) * (double(k) / n)) <= 0.0) first = k;
    OxShapePointEvent hit;
    z.intersectLineSegment(s, hit);
    if (first < 0) {
      // A graze between two samples is the only hit marching may miss.
      if (hit.isImpacted()) {
        // The reported hit is then confirmed by the segment's own distance, which must come down
        // to the surface.
        EXPECT_LE(z.distanceTo(s), 1e-9);
      }
      continue;
    }
    ASSERT_TRUE(hit.isImpacted());
    // The surface is crossed between the last sample outside and the first one inside, which
    // brackets the hit to one step. With first = 0 the segment starts inside, and the upper bound
    // forces the distance to 0.
    EXPECT_LE(hit.distance(), s.length() * first / n + 1e-9);
    EXPECT_GE(hit.distance(), s.length() * (first - 1) / n - 1e-9);
  }
}

// --- mesh and fitting -------------------------------------------------------------------------------

TEST(OxLozengeMesh, LiesOnTheSurfaceAndFacesOutward) {
  std::mt19937 gen(3);
  for (unsigned int level : {0u, 1u, 3u}) {
    SCOPED_TRACE(level);
    OxLozenge z = level == 1 ? randomLozenge(gen) : theTest;
    // The detail and BVH levels are set before physicalExtent is first called, because the mesh is
    // built once and then handed out again.
    z.setDetailLevel(level);
    if (level == 1) z.setBVHLevel(1);
    OxBasePhysicalExtent* mesh = z.physicalExtent();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh, z.physicalExtent()) << "built once";
    unsigned int const F = 4u << level, A = F / 2 + 1;
    // The terms are the corner ball, the tubes along the four edges with A - 1 strips of two
    // triangles each, and two triangles for each flat face. Level 0 has F = 4 and A = 3, giving 8
    // + 16 + 4 = 28; level 3 has F = 32 and A = 17, giving 512 + 128 + 4 = 644.
    EXPECT_EQ(mesh->totalNumberOfFacets(), 4 * 2 * (1u << (2 * level)) + 4 * 2 * (A - 1) + 4);
    for (unsigned int i = 0; i < mesh->points().size(); ++i) {
      EXPECT_NEAR(z.distanceTo(mesh->point(i)), 0.0, 1e-12) << i;
      EXPECT_NEAR(mesh->normals()[i].mag(), 1.0, 1e-12);
      // A small step along the normal must leave the solid, which an inward normal would not do.
      EXPECT_GT(z.distanceTo(mesh->point(i) + mesh->normals()[i] * 0.01), 0.0) << "normal " << i;
    }
    // A closed convex surface: every point lies on or behind every facet.
    for (unsigned int g = 0; g < mesh->numberOfGroups(); ++g) {
      // The lozenge given a BVH level names its groups "Bounding" in place of its surface
      // property.
      EXPECT_EQ(mesh->getGroupSurfaceKey(g), level == 1 ? "Bounding" : z.surfaceProperty());
      for (unsigned int f = 0; f < mesh->numberOfFacetsInGroup(g); ++f) {
        OxPlane const plane = mesh->getFacetPlane(g, f);
        for (unsigned int i = 0; i < mesh->points().size(); i += 7)
          ASSERT_LE(plane.distanceTo(mesh->point(i)), 1e-9) << "facet " << f;
      }
    }
  }
  OxLozenge flat = theTest;
  flat.setDetailLevel(0);
  EXPECT_EQ(flat.physicalExtent()->totalNumberOfFacets(), 28u);
  OxLozenge fine = theTest;
  // 644 is the count for level 3, so the test object comes with that detail level.
  EXPECT_EQ(fine.physicalExtent()->totalNumberOfFacets(), 644u);
}

TEST(OxLozenge, FittingIsRefusedAndLinksNothing) {
  Ox::PrintCapture capture;
  OxLozenge z = theTest;
  EXPECT_FALSE(z.fitToPoints(OxXmlVectorVector()));
  EXPECT_FALSE(z.fitFromShape(OxSphere(OxVector(), 1.0, 3)));
  // The capture covers both refused calls and the text is compared whole, so fitToPoints refuses
  // without a message and only fitFromShape reports.
  EXPECT_EQ(capture.text(), "OxLozenge::fitFromShape-->expand from shapeID (8) to shapeID (3) not supported");
  EXPECT_TRUE(z == theTest);
  OxSphere sphere(OxVector(), 1.0, 3);
  EXPECT_FALSE(sphere.addBoundingVolume(OxShape::OxLozengeType));
  EXPECT_EQ(sphere.lowerFidelityRepresentation(), nullptr);
}

// --- pair queries ------------------------------------------------------------------------------------

TEST(OxLozengePairs, EveryLowerTypeAgreesWithGjk) {
  oxtest::PairPartners const partners;
  // The shape framework reports its own record keeping; no message is read.
  Ox::PrintCapture capture;
  std::mt19937 gen(17);
  for (OxShape const* other : partners.all()) {
    SCOPED_TRACE(other->type());
    // expectAgreesWithGjk counts the separated and the overlapping placements here. The checks
    // after the loop need more than three of each, so a partner type cannot pass on one kind
    // alone.
    int apart = 0, meeting = 0;
    for (int trial = 0; trial < 50; ++trial) {
      SCOPED_TRACE(trial);
      PairArgs args;
      OxLozenge const z = randomLozenge(gen);
      Csx const xf = randomPlacement(gen, 1.8);
      double const gjk = oxtest::expectAgreesWithGjk(z, *other, xf, args, apart, meeting);
      // Without a reference distance there is nothing to compare the witness points or the depth
      // with.
      if (gjk == OxShape::failedDistance()) continue;
      // Witness points lie on the two surfaces, as far apart as the distance.
      OxVector onThis, onOther;
      double const dw = z.distanceAndWitnessPointsTo(*other, xf, args.descriptor, args.database, onThis, onOther);
      if (gjk > 1e-6) {
        EXPECT_NEAR(dw, gjk, 1e-6);
        // onOther is in the other shape's frame, so xf has to bring it into the lozenge's frame
        // before the two points are compared.
        EXPECT_NEAR((onThis - xf * onOther).mag(), dw, 1e-6);
        EXPECT_NEAR(z.distanceTo(onThis), 0.0, 1e-6);
      }
      // Penetration: a closed form answers whether they are in contact, the
      // generic path whether it computed; either way the depth's sign is
      // the distance's.
      OxVector direction;
      // 1e300 marks a depth that was never written, which the separated case below leaves out.
      // Distances within 1e-6 of 0 are checked by neither branch, since rounding may decide their
      // sign.
      double depth = 1e300;
      bool const computed =
          z.computePenetrationDistanceAndSupportPoints(*other, xf, onThis, onOther, depth, direction);
      if (gjk < -1e-6) {
        EXPECT_TRUE(computed);
        EXPECT_LT(depth, 0.0);
      } else if (gjk > 1e-6 && computed && depth != 1e300) {
        EXPECT_GT(depth, 0.0);
      }
    }
    EXPECT_GT(apart, 3);
    EXPECT_GT(meeting, 3);
  }
}

TEST(OxLozengePairs, ClosedFormsAndTheirFallbacks) {
  PairArgs args;
  OxVector onThis, onOther, normal;
  double d = 0.0;
  // A sphere above the face, given in a frame shifted by (10, 0, 0).
  Csx const shifted(OxVector(10, 0, 0));
  OxSphere const ball(OxVector(-9.5, 0.5, 4), 1.0, 3);
  ASSERT_TRUE(theTest.computeDistanceAndWitnessPoints(ball, shifted, false, onThis, onOther, d, normal));
  // The shift puts the sphere's centre at (0.5, 0.5, 4), so the gap is 4 - 2.5 - 1 = 0.5. The
  // witness points are at height 2.5 on the lozenge and at 4 - 1 = 3 on the sphere.
  EXPECT_NEAR(d, 0.5, 1e-12);
  EXPECT_TRUE(onThis.approxEq(OxVector(0.5, 0.5, 2.5), 1e-12));
  EXPECT_TRUE(onOther.approxEq(OxVector(-9.5, 0.5, 3), 1e-12)) << "in the sphere's frame";
  EXPECT_TRUE(normal.approxEq(OxVector(0, 0, -1), 1e-12)) << "from the other shape towards the lozenge";
  // A centre on the rectangle still gets a unit direction.
  OxSphere const onFace(OxVector(0.5, 0.5, 0), 1.0, 3);
  ASSERT_TRUE(theTest.computeDistanceAndWitnessPoints(onFace, Csx(), false, onThis, onOther, d, normal));
  // The centre is at distance 0 from the rectangle, which leaves 0 - 2.5 - 1 = -3.5 and a zero
  // vector between the closest points, so the direction cannot come from normalising that vector.
  EXPECT_NEAR(d, -3.5, 1e-12);
  EXPECT_NEAR(normal.mag(), 1.0, 1e-12);

  // A capsule whose axis crosses the rectangle goes to GJK.
  OxCapsule const through(OxLineSegment(OxVector(0.5, 0.5, -3), OxVector(0.5, 0.5, 3)), 0.5);
  // Here false means that no closed form applies, not that the shapes are apart; the two calls
  // below still answer with a negative depth.
  EXPECT_FALSE(theTest.computeDistanceAndWitnessPoints(through, Csx(), false, onThis, onOther, d, normal));
  EXPECT_LT(theTest.distanceAndWitnessPointsTo(through, Csx(), args.descriptor, args.database, onThis, onOther),
            0.0);
  EXPECT_TRUE(theTest.computePenetrationDistanceAndSupportPoints(through, Csx(), onThis, onOther, d, normal));
  EXPECT_LT(d, 0.0);

  // Overlapping boxes and ellipsoids answer 0, never a depth.
  OxBox const box(Csx(OxVector(0.5, 0.5, 2)), OxVector(1, 1, 1));
  EXPECT_EQ(theTest.distanceTo(box, Csx(), args.descriptor, args.database), 0.0);
  EXPECT_EQ(theTest.distanceTo(OxEllipsoid(1, 2, 1), Csx(), args.descriptor, args.database), 0.0);
  // The box reaches 1 to each side of its centre. Moved up by 3 it spans heights 4 to 6, so the
  // gap is 4 - 2.5 = 1.5; unmoved it spans 1 to 3 and overlaps.
  EXPECT_NEAR(theTest.distanceTo(box, Csx(OxVector(0, 0, 3)), args.descriptor, args.database), 1.5, 1e-12);

  // Two lozenges stacked, 1 apart between their surfaces.
  OxLozenge const other(OxRectangle(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0)), 0.5);
  EXPECT_NEAR(theTest.distanceTo(other, Csx(OxVector(0, 0, 4)), args.descriptor, args.database), 1.0, 1e-12);
  EXPECT_FALSE(theTest.checkIntersect(other, Csx(OxVector(0, 0, 4)), args.descriptor, args.database, nullptr));
  // At a shift of 3 the surfaces just touch, 3 - 2.5 - 0.5 = 0, and touching counts as an
  // intersection.
  EXPECT_TRUE(theTest.checkIntersect(other, Csx(OxVector(0, 0, 3)), args.descriptor, args.database, nullptr));

  // An open mesh is measured over its facets.
  OxPolyPhysicalExtent open = OxPolyPhysicalExtent::testBox(10, 10, 10, "metal");
  open.setIsConvex(false);
  EXPECT_FALSE(theTest.checkIntersect(open, Csx(), args.descriptor, args.database, nullptr))
      << "wholly inside the open surface, away from its facets";
  // The box is 10 wide about its centre, so a shift of 5 brings its lower face to height 0,
  // through the rectangle itself.
  EXPECT_TRUE(theTest.checkIntersect(open, Csx(OxVector(0, 0, 5)), args.descriptor, args.database, nullptr));
}

TEST(OxLozengePairs, UnsupportedTypesAreReported) {
  PairArgs args;
  Ox::PrintCapture capture;
  oxtest::TestBlock other;
  // The block only claims the grid mesh type, which is enough because the lozenge chooses its pair
  // query by type number.
  other.setType(OxShape::OxGridMeshType);
  other.setConvex(false);
  EXPECT_EQ(theTest.distanceTo(other, Csx(), args.descriptor, args.database), OxShape::failedDistance());
  EXPECT_EQ(capture.text(), "OxLozenge::distanceTo-->Distance from shapeID (8) to shapeID (10) not supported");
  // Each message is compared whole, so the capture has to be emptied between the queries.
  capture.clear();
  EXPECT_FALSE(theTest.checkIntersect(other, Csx(), args.descriptor, args.database, nullptr));
  EXPECT_EQ(capture.text(), "OxLozenge::checkIntersect-->Check from shapeID (8) to shapeID (10) not supported");
  capture.clear();
  // The marker values show, at the end of the test, that a refused query leaves both witness
  // points as the caller set them.
  OxVector onThis(7, 7, 7), onOther(8, 8, 8);
  EXPECT_EQ(theTest.distanceAndWitnessPointsTo(other, Csx(), args.descriptor, args.database, onThis, onOther),
            OxShape::failedDistance());
  EXPECT_EQ(capture.text(),
            "OxLozenge::distanceAndWitnessPointsTo-->Distance from shapeID (8) to shapeID (10) not supported");
  EXPECT_TRUE(onThis == OxVector(7, 7, 7) && onOther == OxVector(8, 8, 8));
}
