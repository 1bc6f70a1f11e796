// The cylinder and cone primitives: worked cases of their support points,
// point distances, segment hits, pairs, fitting and meshes; point and
// segment distances against brute-force sampling of their surfaces (the
// cylinder signed inside, the cone 0 inside); XML round trips.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxGjk.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "oxPrimitiveTestSupport.h"

namespace {

using oxtest::expectHits;
using oxtest::expectRoundTrip;
using oxtest::PairArgs;
using Csx = OxCoordinateSystemTransformation;
double const thePi = 3.141592653589793;

OxVector randomVector(std::mt19937& gen, double spread) {
  // Each component is drawn on its own, so the points fill a cube of half side spread, not a ball.
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  return OxVector(u(gen), u(gen), u(gen)) * spread;
}

// Surface samples of a frustum with the cap radii r0 and r1 (a cylinder for
// equal ones): both discs and the lateral surface, with density following
// area roughly.
std::vector<OxVector> sampleFrustum(OxLineSegment const& axis, double r0, double r1, std::mt19937& gen,
                                    int count) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  OxVector const w = axis.delta().unitVector();
  // The helper direction must not be parallel to w, or the cross product would vanish; x serves
  // unless w is within |w.x| >= 0.9 of it, then y. For w = (0,0,1) this gives a = (0,1,0) and b =
  // (-1,0,0), two unit vectors across the axis.
  OxVector const a = w.cross(std::fabs(w.x) < 0.9 ? OxVector(1, 0, 0) : OxVector(0, 1, 0)).unitVector();
  OxVector const b = w.cross(a);
  std::vector<OxVector> pts;
  for (int i = 0; i < count; ++i) {
    double const theta = 2.0 * thePi * u(gen);
    OxVector const radial = a * std::cos(theta) + b * std::sin(theta);
    // A third of the samples goes to the side, to cap 0 and to cap 1 in turn, so 60000 samples put
    // 20000 on each.
    int const part = i % 3;
    if (part == 0) {
      double const t = u(gen);
      // The radius runs linearly from r0 at t = 0 to r1 at t = 1, so r1 = 0 closes the side to an
      // apex.
      pts.push_back(axis.endpoint0() + axis.delta() * t + radial * (r0 + t * (r1 - r0)));
    } else {
      double const r = part == 1 ? r0 : r1;
      // The square root spreads the points evenly over the disc: a draw of 0.25 lands at half the
      // radius, the circle that holds a quarter of the area. Without it the samples would crowd
      // round the centre.
      pts.push_back((part == 1 ? axis.endpoint0() : axis.endpoint1()) + radial * (r * std::sqrt(u(gen))));
    }
  }
  return pts;
}

// Squares are compared and one root is taken at the end. As the samples lie on the surface, the
// result can exceed the true distance but, rounding aside, not fall below it.
double nearestSample(std::vector<OxVector> const& samples, OxVector const& p) {
  double best = 1e300;
  for (OxVector const& s : samples) best = std::min(best, (s - p).magSquared());
  return std::sqrt(best);
}

// The mesh's counts, its vertices on the surface, and every facet with a
// plane facing out (the axis midpoint behind it).
void expectMesh(OxShape const& shape, OxVector const& middle, unsigned int points, unsigned int normals,
                unsigned int facets) {
  // The cast gives null for another kind of mesh. The assertion then leaves this helper, though
  // not the test that called it.
  auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(shape.physicalExtent());
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->points().size(), points);
  EXPECT_EQ(mesh->normals().size(), normals);
  EXPECT_EQ(mesh->totalNumberOfFacets(), facets);
  for (unsigned int i = 0; i < mesh->points().size(); ++i)
    EXPECT_NEAR(shape.distanceTo(mesh->points()[i]), 0.0, 1e-12);
  for (unsigned int f = 0; f < mesh->numberOfFacetsInGroup(0); ++f) {
    OxPlane const plane = mesh->getFacetPlane(0, f);
    // A triangle without area has no direction to normalise, so a unit normal also shows that the
    // facet is not degenerate.
    EXPECT_NEAR(plane.normal().mag(), 1.0, 1e-12) << f;
    // The solids are convex and the axis midpoint is inside them, so it lies behind each outward
    // plane; a facet wound the wrong way would give a positive distance.
    EXPECT_LE(plane.distanceTo(middle), 0.0) << f;
  }
}

// Runs along z from the origin to (0, 0, 2), whatever the name says. In the cases below z is
// therefore the height on the axis, with cap 0 at z = 0 and cap 1 at z = 2.
OxLineSegment const theXAxis(OxVector(0, 0, 0), OxVector(0, 0, 2));

}  // namespace

TEST(OxCylinderCone, XmlRoundTripsAndContainers) {
  expectRoundTrip(OxCylinder::testObject());
  expectRoundTrip(OxCone::testObject());
  expectRoundTrip(OxHalfSpace::testObject());
  OxCone cone(OxLineSegment(OxVector(1, 2, 3), OxVector(-4, 5.5, 6)), 0.75, 0.0);
  cone.setSurfaceProperty("steel");
  expectRoundTrip(cone);
  // A coordinate of 1e-300 would come back as 0 from text written with a fixed number of decimals.
  expectRoundTrip(OxHalfSpace(OxVector(1e-300, -2, 3), OxVector(0.3, 0.4, 0)));
  std::string text;
  ASSERT_TRUE(OxCone::testObject().writeToBuffer(text, OxCone::classToken()));
  for (char const* element : {"lineSegment", "radius0", "radius1"})
    EXPECT_NE(text.find(element), std::string::npos);
  OxCylinder const cylinder;
  // Two default objects of different classes must differ, whatever values they share.
  EXPECT_FALSE(OxCone().equality(&cylinder));
  // The containers create the three kinds from their elements.
  for (OxShape const* shape :
       std::vector<OxShape const*>{new OxCylinder(OxCylinder::testObject()), new OxCone(OxCone::testObject()),
                                   new OxHalfSpace(OxHalfSpace::testObject())}) {
    OxShapeContainer container;
    container.setTopElement(*shape);
    std::string doc;
    ASSERT_TRUE(container.writeToBuffer(doc, OxGeom::OxShapeContainerToken));
    OxShapeContainer back;
    ASSERT_TRUE(back.readFromBuffer(doc)) << doc;
    ASSERT_NE(back.topElement(), nullptr);
    EXPECT_EQ(back.topElement()->type(), shape->type());
    EXPECT_TRUE(back.topElement()->equality(container.topElement()));
    // The loop owns the shapes it created with new; the container was handed a reference, not the
    // pointer.
    delete shape;
  }
}

TEST(OxCylinder, WorkedCases) {
  OxCylinder const c(theXAxis, 1.0);
  // A zero direction prefers no point, and the start of the axis is the agreed answer.
  EXPECT_EQ(c.supportPoint(OxVector()), OxVector(0, 0, 0));
  // Square to the axis, all heights from 0 to 2 are equally far along the direction; the tie goes
  // to cap 1. The cone with equal radii below settles the same tie at cap 0.
  EXPECT_TRUE(c.supportPoint(OxVector(1, 0, 0)).approxEq(OxVector(1, 0, 2), 1e-12));
  EXPECT_TRUE(c.supportPoint(OxVector(0, 0, 3)).approxEq(OxVector(0, 0, 2), 1e-12));
  EXPECT_TRUE(c.supportPoint(OxVector(0, 0, -3)).approxEq(OxVector(0, 0, 0), 1e-12));
  EXPECT_DOUBLE_EQ(c.distanceTo(OxVector(0, 0, 3.5)), 1.5);
  EXPECT_DOUBLE_EQ(c.distanceTo(OxVector(0, 0, -0.5)), 0.5);
  EXPECT_DOUBLE_EQ(c.distanceTo(OxVector(3, 0, 1)), 2.0);
  // Inside: minus the depth below the nearest face, lateral or cap.
  EXPECT_DOUBLE_EQ(c.distanceTo(OxVector(0.75, 0, 1)), -0.25);
  // The nearer face decides: this point is 0.9 below the side but 0.1 below cap 1, so the result
  // is -0.1.
  EXPECT_NEAR(c.distanceTo(OxVector(0.1, 0, 1.9)), -0.1, 1e-12);
  EXPECT_NEAR(c.distanceTo(OxVector(0, 0, 1.95)), -0.05, 1e-12);
  EXPECT_TRUE(c.checkIntersect(OxVector(1, 0, 1)));
  // Points exactly on the surface count as inside, here on cap 1 and in the line above on the
  // side.
  EXPECT_TRUE(c.checkIntersect(OxVector(0.5, 0, 2)));
  EXPECT_FALSE(c.checkIntersect(OxVector(0.5, 0, 2.01)));
  EXPECT_DOUBLE_EQ(OxCylinder::testObject().volume(), 12.5 * thePi);
  OxLineSegment g;
  // The point picks the line on the side that faces it, here at y = 1 over the full height. A
  // point on the axis faces no side, so the call further down returns false.
  ASSERT_TRUE(c.computeLineSegmentOnLateralSurface(OxVector(0, 3, 1), g));
  EXPECT_TRUE(g.endpoint0().approxEq(OxVector(0, 1, 0), 1e-12));
  EXPECT_TRUE(g.endpoint1().approxEq(OxVector(0, 1, 2), 1e-12));
  EXPECT_FALSE(c.computeLineSegmentOnLateralSurface(OxVector(0, 0, 5), g));
}

TEST(OxCylinder, SegmentHits) {
  OxCylinder const c(theXAxis, 1.0);
  // The last number is the distance from the segment's start to the first hit. Entering the tube
  // from x = 3 meets the side at x = 1 after 2; the vertical segments start 2 below cap 0 and 2
  // above cap 1. A start inside counts as a hit at 0.
  expectHits(c, {
                    {"starts inside", OxVector(0, 0, 1), OxVector(5, 0, 1), true, 0.0},
                    {"enters the tube", OxVector(3, 0, 1), OxVector(0, 0, 1), true, 2.0},
                    {"parallel through cap 0", OxVector(0.5, 0, -2), OxVector(0.5, 0, 1), true, 2.0},
                    {"down through cap 1", OxVector(0, 0.2, 4), OxVector(0, 0.2, 1), true, 2.0},
                    {"misses", OxVector(3, 0, 1), OxVector(3, 5, 1), false, 0.0},
                });
}

TEST(OxCylinder, PairsFittingAndMesh) {
  PairArgs args;
  OxCylinder const c(theXAxis, 1.0);
  // Cylinders meet cylinders through GJK: the distance is measured, not 0.
  OxCylinder const other(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 1, 0)), 0.5);
  // The second cylinder lies along y at x = 3, so the gap is 3 - 1 - 0.5 = 1.5. At x = 1.2 below,
  // the radii overlap by 0.3.
  EXPECT_NEAR(c.distanceTo(other, Csx(OxVector(3, 0, 1)), args.descriptor, args.database), 1.5, 1e-6);
  PairArgs fresh;
  EXPECT_TRUE(c.checkIntersect(other, Csx(OxVector(1.2, 0, 1)), fresh.descriptor, fresh.database, nullptr));
  // A sphere near the rim of a cap: the capsule about the axis would touch
  // it, the cylinder does not.
  OxSphere const ball(OxVector(), 0.3, 3);
  PairArgs rim;
  // The rim point (1, 0, 2) is 0.25 * sqrt(2), about 0.354, from the ball's centre, more than its
  // radius 0.3. From the axis end the centre is about 1.275 away, less than 1 + 0.3, which is why
  // a capsule would report a touch.
  EXPECT_FALSE(c.checkIntersect(ball, Csx(OxVector(1.25, 0, 2.25)), rim.descriptor, rim.database, nullptr));
  // The centre is 0.5 above cap 1 and within its radius, so 0.5 - 0.3 = 0.2 remains.
  EXPECT_NEAR(c.distanceTo(ball, Csx(OxVector(0.5, 0, 2.5)), rim.descriptor, rim.database), 0.2, 1e-12);

  // A sphere whose centre is inside goes to the GJK penetration.
  OxVector p1, p2, dir;
  double d = 0;
  EXPECT_TRUE(c.computePenetrationDistanceAndSupportPoints(ball, Csx(OxVector(0.8, 0, 1)), p1, p2, d, dir));
  // The centre is 0.2 below the side, and the ball reaches 0.3 further: -(0.2 + 0.3) = -0.5. The
  // iterative result gets a wider tolerance than the closed forms below.
  EXPECT_NEAR(d, -0.5, 1e-6);
  // Outside: the closed form, with the direction from the sphere to the
  // cylinder.
  EXPECT_TRUE(c.computePenetrationDistanceAndSupportPoints(ball, Csx(OxVector(1.2, 0, 1)), p1, p2, d, dir));
  EXPECT_NEAR(d, -0.1, 1e-12);
  EXPECT_TRUE(dir.approxEq(OxVector(-1, 0, 0), 1e-12));
  EXPECT_TRUE(p1.approxEq(OxVector(1, 0, 1), 1e-12));
  // The second point is in the ball's own frame: added to the centre (1.2, 0, 1) it is (0.9, 0,
  // 1), which is 0.1 inside the cylinder's side.
  EXPECT_TRUE(p2.approxEq(OxVector(-0.3, 0, 0), 1e-12));
  OxCapsule const capsule(OxLineSegment(OxVector(0, -1, 0), OxVector(0, 1, 0)), 0.25);
  EXPECT_FALSE(c.computePenetrationDistanceAndSupportPoints(capsule, Csx(OxVector(2, 0, 1)), p1, p2, d, dir));
  // The distance is filled in even when the call returns false: 2 - 1 - 0.25 = 0.75 of clear
  // space.
  EXPECT_NEAR(d, 0.75, 1e-12);

  // A floor along the axis: the witness lies midway between the two rims.
  OxHalfSpace const floor(OxVector(0, -0.9, 0), OxVector(0, 1, 0));
  EXPECT_TRUE(c.computePenetrationDistanceAndSupportPoints(floor, Csx(), p1, p2, d, dir));
  // The floor's surface is at y = -0.9 and the cylinder's lowest line at y = -1, so it sinks in by
  // 0.1. All of that line is equally deep, from z = 0 to 2, hence a witness at z = 1.
  EXPECT_NEAR(d, -0.1, 1e-12);
  EXPECT_TRUE(p1.approxEq(OxVector(0, -1, 1), 1e-12));
  EXPECT_TRUE(p2.approxEq(OxVector(0, -0.9, 1), 1e-12));
  EXPECT_TRUE(dir.approxEq(OxVector(0, 1, 0), 1e-12));
  // Moved down by 2 the floor is at y = -2.9, which is 1.9 below the cylinder.
  EXPECT_NEAR(c.distanceTo(floor, Csx(OxVector(0, -2, 0)), args.descriptor, args.database), 1.9, 1e-12);

  // Fitting: a sphere gives a cylinder of its height that holds it.
  OxCylinder fit;
  ASSERT_TRUE(fit.fitFromShape(OxSphere(OxVector(1, 2, 3), 0.5, 3)));
  EXPECT_EQ(fit.radius(), 0.5);
  // The diagonal direction matters as well as the main ones, since a cylinder that is too short or
  // too thin could still hold some of them.
  for (OxVector const& dirn : {OxVector(1, 0, 0), OxVector(0, 0, 1), OxVector(0, 1, -1)})
    EXPECT_LE(fit.distanceTo(OxVector(1, 2, 3) + dirn.unitVector() * 0.5), 1e-12) << dirn.x;
  ASSERT_TRUE(fit.fitFromShape(c));
  EXPECT_TRUE(fit == c);
  OxPolyPhysicalExtent const box = OxPolyPhysicalExtent::testBox(2, 4, 6, "steel");
  ASSERT_TRUE(fit.fitFromShape(box));
  for (unsigned int i = 0; i < box.points().size(); ++i) EXPECT_LE(fit.distanceTo(box.points()[i]), 1e-9);
  Ox::PrintCapture capture;
  // A half space has no end, so no cylinder can hold it. The numbers in the message are the type
  // of the cylinder, 11, and of the half space, 9.
  EXPECT_FALSE(fit.fitFromShape(floor));
  EXPECT_EQ(capture.text(),
            "OxCylinder::fitFromShape-->expand from shapeID (11) to shapeID (9) not supported");
  // Growing the radius for a point beyond a cap leaves the point outside.
  OxCylinder grown = c;
  OxXmlVectorVector beyond;
  beyond.pushBack(OxVector(0, 0, 3));
  EXPECT_TRUE(grown.expandToInclude(beyond));
  // The point is 1 beyond cap 1, and that distance is added to the radius: 1 + 1 = 2.
  EXPECT_DOUBLE_EQ(grown.radius(), 2.0);
  EXPECT_GT(grown.distanceTo(beyond[0]), 0.0);

  // Meshes: 4 sides at level 0, 32 at the default level 3.
  OxCylinder coarse = c;
  coarse.setDetailLevel(0);
  // With n sides the mesh has 2n + 2 points, n + 2 normals and 4n facets, two on the side and one
  // in each cap per side. So n = 4 gives 10, 6 and 16, and n = 32 gives 66, 34 and 128.
  expectMesh(coarse, c.lineSegment().center(), 10, 6, 16);
  expectMesh(c, c.lineSegment().center(), 66, 34, 128);
}

TEST(OxCone, WorkedCases) {
  OxCone const apex(theXAxis, 1.0, 0.0);
  EXPECT_EQ(apex.supportPoint(OxVector()), OxVector(0, 0, 0));
  // The apex scores 2 along this direction and the rim of cap 0 only 0.1. For (1, 0, 0.2) below,
  // the rim scores 1 against 0.4 for the apex, so the answer changes ends.
  EXPECT_TRUE(apex.supportPoint(OxVector(0.1, 0, 1)).approxEq(OxVector(0, 0, 2), 1e-12));
  EXPECT_TRUE(apex.supportPoint(OxVector(1, 0, 0.2)).approxEq(OxVector(1, 0, 0), 1e-12));
  OxCone const widening(theXAxis, 1.0, 2.0);
  EXPECT_TRUE(widening.supportPoint(OxVector(0, 1, 0)).approxEq(OxVector(0, 2, 2), 1e-12));
  OxCone const even(theXAxis, 1.0, 1.0);
  EXPECT_TRUE(even.supportPoint(OxVector(0, 1, 0)).approxEq(OxVector(0, 1, 0), 1e-12));
  // Inside a cone the distance is 0, not a negative depth as for the cylinder.
  EXPECT_EQ(apex.distanceTo(OxVector(0.2, 0, 1)), 0.0);
  EXPECT_DOUBLE_EQ(apex.distanceTo(OxVector(0, 0, 3.5)), 1.5);
  EXPECT_DOUBLE_EQ(apex.distanceTo(OxVector(0, 0, -0.5)), 0.5);
  OxVector tip;
  // Equal radii make parallel sides that never meet, so there is no tip. In the next case the
  // radius falls from 2 to 1 over a height of 1 and so reaches 0 at z = 2, beyond the end of the
  // axis.
  EXPECT_FALSE(even.getTip(tip));
  ASSERT_TRUE(OxCone(OxLineSegment(OxVector(), OxVector(0, 0, 1)), 2.0, 1.0).getTip(tip));
  EXPECT_TRUE(tip.approxEq(OxVector(0, 0, 2), 1e-12));
  EXPECT_NEAR(OxCone::testObject().volume(), 87.5 * thePi / 3.0, 1e-12);
  OxCone swapped = widening;
  swapped.swapInternals();
  EXPECT_EQ(swapped.radius0(), 2.0);
  EXPECT_EQ(swapped.lineSegment().endpoint0(), OxVector(0, 0, 2));
  // Swapping exchanges the ends and the radii together, so the solid stays where it was: its
  // radius is still 1.75 at height 1.5, which holds 1.4, and 1.1 at height 0.2, which does not.
  EXPECT_TRUE(swapped.checkIntersect(OxVector(1.4, 0, 1.5)));
  EXPECT_FALSE(swapped.checkIntersect(OxVector(1.4, 0, 0.2)));

  OxCone coarse = widening;
  coarse.setDetailLevel(0);
  expectMesh(coarse, widening.lineSegment().center(), 10, 6, 16);
  expectMesh(widening, widening.lineSegment().center(), 66, 34, 128);
  // An apex has no cap and one side triangle per side: the others would
  // have no area and no plane.
  expectMesh(apex, apex.lineSegment().center(), 66, 34, 64);
  // The same counts must come out with the apex at the start of the axis: 128 facets less 32 for
  // the missing cap and 32 for the side triangles that collapse.
  OxCone const pointedAtStart(theXAxis, 0.0, 1.0);
  expectMesh(pointedAtStart, pointedAtStart.lineSegment().center(), 66, 34, 64);
}

TEST(OxCone, SegmentHits) {
  // The radius at height z is 1 - 0.25 z. Hence the hit from x = 3 at height 1 comes after 3 -
  // 0.75 = 2.25, and x = 0.8 at height 1.9 misses a radius of 0.525.
  OxCone const cone(theXAxis, 1.0, 0.5);
  // The lateral surface at height 1 has radius 0.75.
  expectHits(cone,
             {
                 {"starts inside", OxVector(0, 0, 1), OxVector(5, 0, 1), true, 0.0},
                 {"enters the body", OxVector(3, 0, 1), OxVector(0, 0, 1), true, 2.25},
                 {"through cap 0", OxVector(0.2, 0, -2), OxVector(0.2, 0, 1), true, 2.0},
                 {"through cap 1", OxVector(0.1, 0, 4), OxVector(0.1, 0, 1), true, 2.0},
                 {"misses beside the narrow end", OxVector(0.8, -2, 1.9), OxVector(0.8, 2, 1.9), false, 0.0},
             });
  // Equal radii: the body is the cylinder's tube.
  OxCone const even(theXAxis, 1.0, 1.0);
  OxCylinder const cylinder(theXAxis, 1.0);
  std::mt19937 gen(3);
  for (int i = 0; i < 50; ++i) {
    OxLineSegment const s(randomVector(gen, 3), randomVector(gen, 3));
    OxShapePointEvent a, b;
    even.intersectLineSegmentWithBody(s, a);
    cylinder.intersectLineSegmentWithTube(s, b);
    EXPECT_EQ(a.isImpacted(), b.isImpacted());
    // The distances are compared exactly, so for equal radii both routines must agree to the last
    // bit, and in the value they leave when nothing is hit.
    EXPECT_EQ(a.distance(), b.distance());
  }
  // Random segments, for a narrowing and a widening cone: a hit exactly
  // where the first sampled point inside is.
  OxCone const widening(theXAxis, 0.5, 1.0);
  for (int i = 0; i < 400; ++i) {
    OxCone const& shape = i % 2 == 0 ? cone : widening;
    // The shift by 1 in z centres the random segments on the middle of the axis.
    OxLineSegment const s(randomVector(gen, 2.5) + OxVector(0, 0, 1),
                          randomVector(gen, 2.5) + OxVector(0, 0, 1));
    OxShapePointEvent e;
    shape.intersectLineSegment(s, e);
    double first = -1.0;
    // Walks from the start and stops at the first point inside; first stays -1 when no sample is
    // inside.
    for (int k = 0; k <= 4000 && first < 0.0; ++k) {
      OxVector const p = s.endpoint0() + s.delta() * (k / 4000.0);
      if (shape.checkIntersect(p)) first = k / 4000.0 * s.length();
    }
    SCOPED_TRACE(i);
    EXPECT_EQ(e.isImpacted(), first >= 0.0);
    if (first >= 0.0 && e.isImpacted()) {
      // The true entry lies between the first inside sample and the one before it, so the two may
      // differ by one step, a 4000th of the length.
      EXPECT_NEAR(e.distance(), first, s.length() / 4000.0 + 1e-9);
    }
  }
}

TEST(OxCone, PairsAndFitting) {
  OxCone const cone(theXAxis, 1.0, 0.5);
  OxCone const other(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 1, 0)), 0.5, 0.25);
  PairArgs args;
  // Cone pairs are measured through GJK and tested by their distance.
  EXPECT_NEAR(cone.distanceTo(other, Csx(OxVector(3, 0, 0)), args.descriptor, args.database), 1.5, 1e-6);
  PairArgs apart, near;
  EXPECT_FALSE(cone.checkIntersect(other, Csx(OxVector(3, 0, 0)), apart.descriptor, apart.database, nullptr));
  EXPECT_TRUE(cone.checkIntersect(other, Csx(OxVector(1.2, 0, 0)), near.descriptor, near.database, nullptr));
  PairArgs cyl;
  OxCylinder const cylinder(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 1, 0)), 0.5);
  // The cylinder lies across the axis at z = 3, its lowest line at 2.5, which is 0.5 above cap 1.
  EXPECT_NEAR(cone.distanceTo(cylinder, Csx(OxVector(0, 0, 3)), cyl.descriptor, cyl.database), 0.5, 1e-6);
  // Penetration: the closed forms for a ball and a floor.
  OxSphere const ball(OxVector(), 0.5, 3);
  OxVector p1, p2, dir;
  double d = 0;
  EXPECT_TRUE(
      cone.computePenetrationDistanceAndSupportPoints(ball, Csx(OxVector(0, 0, 2.25)), p1, p2, d, dir));
  // The ball's centre is 0.25 above cap 1 and its radius is 0.5, so it reaches 0.25 into the cone,
  // and the direction points from the ball down to the cap.
  EXPECT_NEAR(d, -0.25, 1e-12);
  EXPECT_TRUE(dir.approxEq(OxVector(0, 0, -1), 1e-12));
  // The normal points down, so the solid side is above z = 0.5 and cap 1 at z = 2 is the deepest
  // part, 1.5 in.
  OxHalfSpace const floor(OxVector(0, 0, 0.5), OxVector(0, 0, -1));
  EXPECT_TRUE(cone.computePenetrationDistanceAndSupportPoints(floor, Csx(), p1, p2, d, dir));
  EXPECT_NEAR(d, -1.5, 1e-12);
  // All of cap 1 is equally deep, so just the height of the witness is checked.
  EXPECT_NEAR(p1.z, 2.0, 1e-12);
  // Fitting: only from a cone; anything else is refused, not left unfitted.
  OxCone fit;
  EXPECT_TRUE(fit.fitFromShape(cone));
  EXPECT_TRUE(fit == cone);
  Ox::PrintCapture capture;
  EXPECT_FALSE(fit.fitFromShape(ball));
  EXPECT_EQ(capture.text(), "OxCone::fitFromShape-->expand from shapeID (12) to shapeID (3) not supported");
  EXPECT_FALSE(fit.fitToPoints(OxXmlVectorVector(3)));
  EXPECT_FALSE(fit.expandToInclude(OxXmlVectorVector(3)));
  // The refused calls must leave the earlier fit untouched.
  EXPECT_TRUE(fit == cone);
  OxSphere holder(OxVector(), 1.0, 3);
  // A cone cannot be fitted to a sphere, so the request fails and no bounding volume is attached;
  // a cylinder can be fitted and is kept.
  EXPECT_FALSE(holder.addBoundingVolume(OxShape::OxConeType));
  EXPECT_EQ(holder.lowerFidelityRepresentation(), nullptr);
  EXPECT_TRUE(holder.addBoundingVolume(OxShape::OxCylinderType));
  ASSERT_NE(holder.lowerFidelityRepresentation(), nullptr);
  EXPECT_EQ(holder.lowerFidelityRepresentation()->type(), 11u);
}

// Point distances against the nearest of dense surface samples: the
// cylinder's negative inside, the cone's 0 inside; segment distances
// against the nearest of their sampled points' distances.
TEST(OxCylinderCone, DistancesAgreeWithSampling) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> r(0.2, 1.0), len(0.3, 2.0);
  for (int trial = 0; trial < 12; ++trial) {
    SCOPED_TRACE(trial);
    // A unit direction times a length of 0.3 to 2 keeps the axis from shrinking to a point.
    OxLineSegment const axis(randomVector(gen, 0.5),
                             randomVector(gen, 0.5) + randomVector(gen, 1.0).unitVector() * len(gen));
    // Trials 0, 3, 6 and 9 take r1 = 0, so cones with an apex are covered as well.
    double const r0 = r(gen), r1 = trial % 3 == 0 ? 0.0 : r(gen);
    OxCylinder const cylinder(axis, r0);
    OxCone const cone(axis, r0, r1);
    std::vector<OxVector> const cylinderSurface = sampleFrustum(axis, r0, r0, gen, 60000);
    std::vector<OxVector> const coneSurface = sampleFrustum(axis, r0, r1, gen, 60000);
    for (int k = 0; k < 30; ++k) {
      // Points are drawn within 2 of the axis centre in each coordinate, wide enough to fall both
      // inside and outside the solids.
      OxVector const p = randomVector(gen, 2.0) + axis.center();
      double const sc = nearestSample(cylinderSurface, p) * (cylinder.checkIntersect(p) ? -1.0 : 1.0);
      // The tolerance allows for the gaps between samples: 20000 of them on a side of at most 2 *
      // pi * 1 * 2, about 12.6, are roughly 0.025 apart.
      EXPECT_NEAR(cylinder.distanceTo(p), sc, 0.03) << p.x << " " << p.y << " " << p.z;
      double const sk = cone.checkIntersect(p) ? 0.0 : nearestSample(coneSurface, p);
      EXPECT_NEAR(cone.distanceTo(p), sk, 0.03) << p.x << " " << p.y << " " << p.z;
      // The closed forms agree with GJK on the two convex solids.
      OxVector a, b;
      double g = 0;
      OxGJK gjk;
      // A sphere of radius 0 stands for the point, placed at p by its transformation. Points
      // inside the cone are skipped, as is a query for which GJK returns false.
      OxSphere const point(OxVector(), 0.0, 0);
      if (!cone.checkIntersect(p) && gjk.distance(cone, point, Csx(), Csx(p), false, a, b, g, nullptr)) {
        EXPECT_NEAR(cone.distanceTo(p), g, 1e-6) << p.x << " " << p.y << " " << p.z;
      }
    }
    for (int k = 0; k < 10; ++k) {
      OxLineSegment const s(randomVector(gen, 2.0) + axis.center(), randomVector(gen, 2.0) + axis.center());
      double sampledCylinder = 1e300, sampledCone = 1e300;
      for (int i = 0; i <= 400; ++i) {
        OxVector const q = s.endpoint0() + s.delta() * (i / 400.0);
        // The cylinder's distance is negative inside, so it is cut off at 0 to match the
        // comparison below; the cone's needs no such step.
        sampledCylinder = std::min(sampledCylinder, std::max(cylinder.distanceTo(q), 0.0));
        sampledCone = std::min(sampledCone, cone.distanceTo(q));
      }
      // A distance changes no faster than the point moves. The longest segment is 4 * sqrt(3),
      // about 6.93, and half of one of its 400 steps is about 0.009, well within 0.02.
      EXPECT_NEAR(std::max(cylinder.distanceTo(s), 0.0), sampledCylinder, 0.02) << "cylinder " << k;
      EXPECT_NEAR(cone.distanceTo(s), sampledCone, 0.02) << "cone " << k;
    }
  }
}
