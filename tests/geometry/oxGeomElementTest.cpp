// The geometric element classes: XML round trips, construction rules, frames,
// messages and the worked cases that the closed-form core does not see
// (lines, planes, events, the class-level parameter rules).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxCircle.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLine.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/oxGeomTokens.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// A quarter turn about z, scalar part first, followed by the shift (1, 2, 3). It takes x to y and
// y to -x: the point (1, 0, 0) goes to (0, 1, 0) and ends at (1, 3, 3). Since sqrt(0.5) is
// rounded, many of the checks on turned vectors allow 1e-15.
OxCoordinateSystemTransformation const quarterTurnZ(OxVector(1, 2, 3),
                                                    OxOrientation(std::sqrt(0.5), 0, 0, std::sqrt(0.5)));

// Writes the sample, reads it into a default-constructed T and compares the two both by operator==
// and by the equality that takes a pointer. A failed ASSERT leaves only this helper, so the
// calling test goes on with its next type.
template <class T>
void expectRoundTrip(T const& sample, OxToken const& root) {
  std::string buffer;
  ASSERT_TRUE(sample.writeToBuffer(buffer, root));
  T copy;
  ASSERT_TRUE(copy.readFromBuffer(buffer)) << buffer;
  EXPECT_TRUE(copy == sample) << buffer;
  EXPECT_TRUE(copy.equality(&sample));
  {
    OxScratchFolder const scratch;  // the self test writes its document
    EXPECT_TRUE(sample.selfTest());
  }
  // The caller owns the clone. The check before the delete is an EXPECT, which does not return, so
  // the clone is released even when it differs.
  OxXmlObject* clone = sample.clone();
  EXPECT_TRUE(clone->equality(&sample));
  delete clone;
}

}  // namespace

TEST(GeomElementXml, TestObjectsRoundTrip) {
  expectRoundTrip(OxLine::testObject(), OxGeom::OxLineToken);
  expectRoundTrip(OxLineSegment::testObject(), OxGeom::OxLineSegmentToken);
  expectRoundTrip(OxPlane::testObject(), OxGeom::OxPlaneToken);
  expectRoundTrip(OxRectangle::testObject(), OxGeom::OxRectangleToken);
  expectRoundTrip(OxGeomTriangle::testObject(), OxGeom::OxGeomTriangleToken);
  expectRoundTrip(OxCircle::testObject(), OxGeom::OxCircleToken);
  expectRoundTrip(OxShapePointEvent::testObject(), OxGeom::OxCircleToken);
}

TEST(GeomElementXml, EqualityIsExactAndTyped) {
  EXPECT_FALSE(OxLine(OxVector(), OxVector(1, 0, 0)) == OxLine(OxVector(), OxVector(0, 1, 0)));
  // An offset of 1e-300 is enough to make two lines unequal; there is no tolerance.
  EXPECT_FALSE(OxLine(OxVector(), OxVector(1, 0, 0)) == OxLine(OxVector(0, 0, 1e-300), OxVector(1, 0, 0)));
  OxLineSegment const seg = OxLineSegment::testObject();
  OxLine const line;
  // Comparing with an object of another class, or with null, answers false instead of failing.
  EXPECT_FALSE(seg.equality(&line));
  EXPECT_FALSE(seg.equality(nullptr));
}

TEST(GeomElementXml, ReadingNormalisesDirectionsAndRefreshesCaches) {
  std::string buffer;
  // The direction is written with its length of 2 and scaled to 1 on reading. A line therefore
  // comes back unchanged only if its direction was a unit vector before.
  ASSERT_TRUE(OxLine(OxVector(1, 1, 1), OxVector(2, 0, 0)).writeToBuffer(buffer, OxGeom::OxLineToken));
  OxLine line;
  ASSERT_TRUE(line.readFromBuffer(buffer));
  EXPECT_TRUE(line.unitVector() == OxVector(1, 0, 0));
  EXPECT_TRUE(OxLine(OxVector(), OxVector(2, 0, 0)).unitVector() == OxVector(2, 0, 0))
      << "the constructor keeps it";

  OxPlane plane;
  // Unlike the line, the plane normalises in its setter and in its constructor too.
  plane.setNormalVector(OxVector(0, 0, 2));
  EXPECT_TRUE(plane.normal() == OxVector(0, 0, 1));
  EXPECT_TRUE(OxPlane(OxVector(), OxVector(0, 0, 2)).normal() == OxVector(0, 0, 1));

  OxLineSegment segment;
  ASSERT_TRUE(
      OxLineSegment(OxVector(1, 0, 0), OxVector(4, 4, 0)).writeToBuffer(buffer, OxGeom::OxLineSegmentToken));
  // The length and delta kept in the default segment must be replaced on reading: (1, 0, 0) to (4,
  // 4, 0) gives delta (3, 4, 0) and squared length 9 + 16 = 25.
  ASSERT_TRUE(segment.readFromBuffer(buffer));
  EXPECT_DOUBLE_EQ(segment.lengthSquared(), 25.0);
  EXPECT_TRUE(segment.delta() == OxVector(3, 4, 0));
  EXPECT_DOUBLE_EQ(segment.distanceSquaredTo(OxVector(4, 4, 2)), 4.0);
}

TEST(GeomLine, Distances) {
  // Starting at -7 shows that the parameters are really written, even where the result is 0.
  double s = -7, t = -7;
  OxLine const x;
  // Antiparallel lines have no unique closest pair; both parameters are then set to 0.
  EXPECT_DOUBLE_EQ(x.distanceSquared(OxLine(OxVector(0, 1, 0), OxVector(-1, 0, 0)), s, t), 1.0);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(t, 0.0);
  EXPECT_DOUBLE_EQ(x.distanceSquared(OxLine(OxVector(2, 0, 1), OxVector(0, 1, 0)), s, t), 1.0);
  EXPECT_DOUBLE_EQ(s, 2.0);
  EXPECT_DOUBLE_EQ(t, 0.0);
  EXPECT_DOUBLE_EQ(x.distanceSquaredFromLineTo(OxVector(3, 4, 0), t), 16.0);
  EXPECT_DOUBLE_EQ(t, 3.0);
  EXPECT_TRUE(x.pointOnLineClosestTo(OxVector(3, 4, 0)) == OxVector(3, 0, 0));
}

TEST(GeomLine, Transformations) {
  // A shift moves the point, (-1, 0, 0) to (0, 2, 3), and leaves the direction alone. The quarter
  // turn below first takes the point to (0, -1, 0), then shifts it to (1, 1, 3).
  OxLine const moved = OxCoordinateSystemTransformation(OxVector(1, 2, 3)) * OxLine::testObject();
  EXPECT_TRUE(moved.point() == OxVector(0, 2, 3));
  EXPECT_TRUE(moved.unitVector() == OxVector(1, 0, 0));
  OxLine const turned = quarterTurnZ * OxLine::testObject();
  EXPECT_TRUE(turned.point().approxEq(OxVector(1, 1, 3), 1e-15));
  EXPECT_TRUE(turned.unitVector().approxEq(OxVector(0, 1, 0), 1e-15));
}

TEST(GeomLineSegment, EndpointIndexOutOfRange) {
  OxLineSegment const seg = OxLineSegment::testObject();
  Ox::PrintCapture capture;
  EXPECT_TRUE(seg.endpoint(0) == OxVector(-1, 0, 0));
  EXPECT_EQ(capture.count(), 0);
  // An index out of range prints a message and still returns a valid point, the second endpoint.
  // The valid call before it must print nothing.
  EXPECT_TRUE(seg.endpoint(2) == OxVector(1, 0, 0));
  EXPECT_EQ(capture.text(), "OxLineSegment::endpoint(): index 2 out of range.\n");
  EXPECT_EQ(capture.lastType(), 4);
}

TEST(GeomLineSegment, MutatorsKeepTheCache) {
  OxLineSegment seg = OxLineSegment::testObject();
  seg.swapEndpoints();
  EXPECT_TRUE(seg.endpoint0() == OxVector(1, 0, 0));
  // Swapping the ends reverses delta but not the length, so the two cached values have to be
  // treated differently.
  EXPECT_TRUE(seg.delta() == OxVector(-2, 0, 0));
  EXPECT_DOUBLE_EQ(seg.length(), 2.0);
  OxLineSegment slanted(OxVector(0.1, 0.2, 0.3), OxVector(-0.7, 1.9, 2.3));
  double const before = slanted.lengthSquared();
  slanted.transformBy(quarterTurnZ);
  // Squaring the turned delta anew could differ in the last bits, and exact equality would then
  // fail. Delta, by contrast, must equal the difference of the new endpoints exactly, so it has to
  // be taken from them and not rotated by itself.
  EXPECT_EQ(slanted.lengthSquared(), before) << "a rigid motion keeps the cached length";
  EXPECT_TRUE(slanted.endpoint0().approxEq(OxVector(0.8, 2.1, 3.3), 1e-15));
  EXPECT_TRUE(slanted.delta() == slanted.endpoint1() - slanted.endpoint0());
  seg.setEndpoints(OxVector(0, 0, 0), OxVector(0, 0, 2));
  OxVector p;
  seg.computePointOnLineSegment(0.25, p);
  EXPECT_TRUE(p == OxVector(0, 0, 0.5));
  // The parameter is clamped to the segment, so 7 gives the second endpoint.
  seg.computePointOnLineSegment(7, p);
  EXPECT_TRUE(p == OxVector(0, 0, 2));
  EXPECT_TRUE(seg.center() == OxVector(0, 0, 1));
}

TEST(GeomLineSegment, Queries) {
  OxLineSegment const seg = OxLineSegment::testObject();
  double s;
  // The distance is measured to the nearest end, but s is the unclamped parameter on the line: (2
  // - (-1)) / 2 = 1.5. A caller that wants the nearest point must clamp s first.
  EXPECT_DOUBLE_EQ(seg.distanceSquaredTo(OxVector(2, 0, 0), s), 1.0);
  EXPECT_DOUBLE_EQ(s, 1.5);
  EXPECT_DOUBLE_EQ(seg.distanceTo(OxVector(0, 3, 4)), 5.0);
  OxLineSegment const other(OxVector(0, 1, -1), OxVector(0, 1, 1));
  double t;
  EXPECT_DOUBLE_EQ(seg.distanceSquaredTo(other, s, t), 1.0);
  EXPECT_DOUBLE_EQ(s, 0.5);
  EXPECT_DOUBLE_EQ(t, 0.5);
  EXPECT_DOUBLE_EQ(seg.distanceTo(other), 1.0);
  EXPECT_DOUBLE_EQ(seg.nondegenerateDistanceSquaredTo(other), 1.0);
  EXPECT_DOUBLE_EQ(seg.distanceSquaredLineToLine(other, s, t), 1.0);
  OxLineSegment const point(OxVector(4, 4, 4), OxVector(4, 4, 4));
  // A segment of zero length defines no line. The query then returns 0 and sets the parameter to
  // 1e300, although the squared distance from the origin to the point is 48, so this 0 does not
  // mean contact.
  EXPECT_EQ(point.distanceSquaredFromLineTo(OxVector(), s), 0.0);
  EXPECT_EQ(s, 1e300);
}

TEST(GeomPlane, PointAndSegmentDistances) {
  OxPlane const plane;
  // The distance is signed: positive on the side the normal points to, negative behind it. The
  // default plane passes through the origin with its normal along x, so the result is the x
  // coordinate.
  EXPECT_DOUBLE_EQ(plane.distanceTo(OxVector(2, 5, 5)), 2.0);
  EXPECT_DOUBLE_EQ(plane.distanceTo(OxVector(-3, 0, 0)), -3.0);
  EXPECT_EQ(plane.distanceTo(OxVector(0, 7, 1)), 0.0);
  struct Case {
    OxVector a, b;
    double d;
  };
  // A segment that crosses or touches the plane gives 0; otherwise the result is the smaller
  // signed distance of its two ends. In front that is the nearer end, x = 1 and 3 giving 1, but
  // behind it is the deeper one, x = -1 and -3 giving -3.
  Case const cases[] = {{{1, 0, 0}, {-1, 0, 0}, 0.0},   {{1, 0, 0}, {3, 0, 0}, 1.0},
                        {{-1, 0, 0}, {-3, 0, 0}, -3.0}, {{0, 0, 0}, {0, 1, 0}, 0.0},
                        {{2, 0, 0}, {2, 1, 0}, 2.0},    {{0, 0, 0}, {2, 0, 0}, 0.0}};
  for (auto const& c : cases) EXPECT_DOUBLE_EQ(plane.distanceTo(OxLineSegment(c.a, c.b)), c.d);
  OxVector foot;
  OxPlane(OxVector(0, 0, 1), OxVector(0, 0, 1)).calculateProjectionPoint(OxVector(3, 4, 5), foot);
  EXPECT_TRUE(foot == OxVector(3, 4, 1));
}

TEST(GeomPlane, RectangleTriangleAndCircle) {
  OxPlane const floor(OxVector(0, 0, 0), OxVector(0, 0, 1));
  EXPECT_EQ(floor.distanceTo(OxRectangle(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 0, 1))), 0.0);
  EXPECT_DOUBLE_EQ(floor.distanceTo(OxRectangle(OxVector(0, 0, 2), OxVector(1, 0, 0), OxVector(0, 0, 1))),
                   2.0);
  // The rule for segments holds here too: vertices at heights -1, -3 and -2 give -3, the deepest
  // one.
  EXPECT_DOUBLE_EQ(
      floor.distanceTo(OxGeomTriangle(OxVector(0, 0, -1), OxVector(1, 0, -3), OxVector(0, 1, -2))), -3.0);
  // One vertex on the plane already counts as an intersection; with the lowest vertex at 0.5 there
  // is none.
  EXPECT_TRUE(floor.checkIntersect(OxGeomTriangle(OxVector(0, 0, 0), OxVector(1, 0, 1), OxVector(0, 1, 1))));
  EXPECT_FALSE(
      floor.checkIntersect(OxGeomTriangle(OxVector(0, 0, 0.5), OxVector(1, 0, 1), OxVector(0, 1, 1))));

  OxVector direction, point;
  OxCircle const flat(OxPlane(OxVector(1, 2, 3), OxVector(0, 0, 1)), 2.0);
  // With the circle parallel to the plane no rim point is lowest, so the direction is zero and the
  // point is the centre dropped onto the plane.
  EXPECT_DOUBLE_EQ(floor.distanceTo(flat, direction, point), 3.0);
  EXPECT_TRUE(direction == OxVector(0, 0, 0));
  EXPECT_TRUE(point == OxVector(1, 2, 0));
  // Tilted by 45 degrees about x: the lowest rim point dips below the centre.
  OxCircle const tilted(OxPlane(OxVector(0, 0, 3), OxVector(0, -1, 1)), 2.0);
  // The direction is the unit vector from the centre to the lowest rim point. Going 2 along it
  // lowers the height by 2 sqrt(0.5) = sqrt(2), from 3 to about 1.586. The returned point is that
  // rim point projected onto the plane, not the rim point itself.
  EXPECT_NEAR(floor.distanceTo(tilted, direction, point), 3.0 - std::sqrt(2.0), 1e-15);
  EXPECT_TRUE(direction.approxEq(OxVector(0, -std::sqrt(0.5), -std::sqrt(0.5)), 1e-15));
  EXPECT_TRUE(point.approxEq(OxVector(0, -std::sqrt(2.0), 0), 1e-15));
}

TEST(GeomPlane, Transformations) {
  OxPlane const moved = quarterTurnZ * OxPlane(OxVector(1, 0, 0), OxVector(1, 0, 0));
  EXPECT_TRUE(moved.basePoint().approxEq(OxVector(1, 3, 3), 1e-15));
  EXPECT_TRUE(moved.normal().approxEq(OxVector(0, 1, 0), 1e-15));
  // The orientation alone turns the base point about the origin and adds no shift: (1, 0, 0) goes
  // to (0, 1, 0), not to (1, 3, 3).
  OxPlane const turned = quarterTurnZ.orientation() * OxPlane(OxVector(1, 0, 0), OxVector(1, 0, 0));
  EXPECT_TRUE(turned.basePoint().approxEq(OxVector(0, 1, 0), 1e-15));
}

TEST(GeomRectangle, SettersAndTransformation) {
  OxRectangle rect;
  // The second and third arguments are corner points, and the edges are their differences from the
  // first. setEdges further down takes the edge vectors themselves.
  rect.setFromPoints(OxVector(1, 1, 1), OxVector(2, 1, 1), OxVector(1, 2, 1));
  EXPECT_TRUE(rect.origin() == OxVector(1, 1, 1));
  EXPECT_TRUE(rect.edge0() == OxVector(1, 0, 0));
  EXPECT_TRUE(rect.edge1() == OxVector(0, 1, 0));
  EXPECT_DOUBLE_EQ(rect.distanceTo(OxVector(1.5, 1.5, 4)), 3.0);
  rect.setOrigin(OxVector(0, 0, 0));
  rect.setEdges(OxVector(2, 0, 0), OxVector(0, 2, 0));
  double u, s, t;
  EXPECT_DOUBLE_EQ(rect.distanceSquaredTo(OxLineSegment(OxVector(3, 1, -1), OxVector(3, 1, 1)), u, s, t),
                   1.0);
  EXPECT_DOUBLE_EQ(rect.distanceTo(OxRectangle(OxVector(0, 0, 3), OxVector(1, 0, 0), OxVector(0, 1, 0))),
                   3.0);
  // The triangle stands upright in the plane y = 1 with one corner below the rectangle and two
  // above. No corner touches it; the cut runs from x = 0.5 to x = 1.5.
  EXPECT_TRUE(rect.checkIntersect(OxGeomTriangle(OxVector(1, 1, -1), OxVector(2, 1, 1), OxVector(0, 1, 1))));
  OxRectangle const moved = quarterTurnZ * rect;
  EXPECT_TRUE(moved.origin() == OxVector(1, 2, 3));
  EXPECT_TRUE(moved.edge0().approxEq(OxVector(0, 2, 0), 1e-15));
  OxVector p;
  // The first parameter is clamped from 2 to 1. From the origin (1, 2, 3) the whole of edge (0, 2,
  // 0) and half of edge (-2, 0, 0) lead to (0, 4, 3).
  moved.computePointOnRectangle(2, 0.5, p);
  EXPECT_TRUE(p.approxEq(OxVector(0, 4, 3), 1e-15));
}

TEST(GeomTriangle, DegenerateFlagRules) {
  OxGeomTriangle tri;
  EXPECT_FALSE(tri.isDegenerate());
  // Each call that changes an edge has to work out the flag again, in both directions: parallel
  // edges set it and independent ones clear it. The origin has no part in it.
  tri.setEdges(OxVector(1, 0, 0), OxVector(2, 0, 0));
  EXPECT_TRUE(tri.isDegenerate());
  tri.setEdge0(OxVector(0, 1, 0));
  EXPECT_FALSE(tri.isDegenerate());
  tri.setEdge1(OxVector(0, 3, 0));
  EXPECT_TRUE(tri.isDegenerate());
  tri.setOrigin(OxVector(5, 5, 5));
  EXPECT_TRUE(tri.isDegenerate()) << "moving the origin keeps the flag";
  tri.setPoints(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0));
  EXPECT_FALSE(tri.isDegenerate());
  EXPECT_TRUE(OxGeomTriangle(OxVector(0, 0, 0), OxVector(1, 1, 1), OxVector(2, 2, 2)).isDegenerate());
  EXPECT_FALSE(OxGeomTriangle(OxVector(0, 0, 0), OxVector(1, 1, 1), OxVector(2, 2, 2)) == OxGeomTriangle())
      << "the flag takes part in equality";
}

TEST(GeomTriangle, FlaggedTriangleWritesNoParameters) {
  // P0 between P1 and P2: the whole segment from P2 to P1 counts.
  OxGeomTriangle const line(OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(-1, 0, 0));
  ASSERT_TRUE(line.isDegenerate());
  double r = -7, s = -7, t = -7, u = -7;
  // The nearest point is P2 at (-1, 0, 0). Measuring only from P0 to P1 would give 2 instead of 1.
  EXPECT_DOUBLE_EQ(line.distanceSquaredTo(OxVector(-1, 1, 0), s, t), 1.0);
  EXPECT_DOUBLE_EQ(
      line.distanceSquaredTo(OxLineSegment(OxVector(-0.5, 1, -1), OxVector(-0.5, 1, 1)), r, s, t), 1.0);
  EXPECT_DOUBLE_EQ(line.distanceSquaredTo(
                       OxRectangle(OxVector(-1, 0, 2), OxVector(1, 0, 0), OxVector(0, 1, 0)), s, t, u, r),
                   4.0);
  EXPECT_DOUBLE_EQ(line.distanceSquaredTo(OxGeomTriangle::testObject(), s, t, u, r), 0.0);
  // None of the four queries above wrote a parameter. A caller has to check isDegenerate() before
  // using them, since they may still hold older values.
  EXPECT_EQ(r, -7.0);
  EXPECT_EQ(s, -7.0);
  EXPECT_EQ(t, -7.0);
  EXPECT_EQ(u, -7.0);

  // An unflagged triangle with parallel edges (the default one) is measured
  // the same way, with parameters.
  OxGeomTriangle const zero;
  EXPECT_DOUBLE_EQ(zero.distanceSquaredTo(OxVector(0, 3, 4), s, t), 25.0);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(t, 0.0);
}

// Collinear vertices in decimal coordinates leave a cross product of
// rounding noise rather than zero: the triangle is still a segment, and its
// distances are those of the segment between its extreme vertices.
TEST(GeomTriangle, RoundedCollinearVerticesMeasureAsTheirSegment) {
  OxVector const p0(0, 0, 0), p1(0.1, 0.2, 0.3), p2(0.3, 0.6, 0.9);
  // Guards the premise: if the cross product came out as exactly zero, the triangle would not
  // exercise the case of rounding noise.
  ASSERT_NE((p1 - p0).cross(p2 - p0).magSquared(), 0.0);
  OxGeomTriangle const sliver(p0, p1, p2);
  // Repeating p2 makes the two edges identical, so their cross product is exactly zero and the
  // flag is set. This triangle supplies the expected distances.
  OxGeomTriangle const segment(p0, p2, p2);
  ASSERT_TRUE(segment.isDegenerate());
  OxGeomTriangle const wall(OxVector(1, 0, 0), OxVector(1, 1, 0), OxVector(1, 0, 1));
  OxRectangle const floor(OxVector(-1, -1, -1), OxVector(2, 0, 0), OxVector(0, 2, 0));
  // Both distances are worked out while the table is built; the loop below only compares them.
  struct Case {
    char const* name;
    double got, want;
  };
  Case const cases[] = {
      {"point beside", sliver.distanceTo(OxVector(0, 1, 0)), segment.distanceTo(OxVector(0, 1, 0))},
      {"point across", sliver.distanceTo(OxVector(-1, 2, 0.5)), segment.distanceTo(OxVector(-1, 2, 0.5))},
      {"segment", sliver.distanceTo(OxLineSegment(OxVector(0, 1, -1), OxVector(0, 1, 1))),
       segment.distanceTo(OxLineSegment(OxVector(0, 1, -1), OxVector(0, 1, 1)))},
      {"triangle", sliver.distanceTo(wall), segment.distanceTo(wall)},
      {"from a triangle", wall.distanceTo(sliver), wall.distanceTo(segment)},
      {"rectangle", sliver.distanceTo(floor), segment.distanceTo(floor)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.got, c.want, 1e-12);
  }
  // By hand: (0, 1, 0) is sqrt(1 - 0.36 / 1.26) from the line through p0
  // and p2.
  EXPECT_NEAR(sliver.distanceTo(OxVector(0, 1, 0)), std::sqrt(1.0 - 0.36 / 1.26), 1e-12);
}

TEST(GeomTriangle, SegmentHitsFillTheEvent) {
  OxGeomTriangle const floor = OxGeomTriangle::testObject();
  OxGeomTriangle const roof(OxVector(0, 0, 1), OxVector(1, 0, 1), OxVector(0, 1, 1));
  OxLineSegment const down(OxVector(0.25, 0.25, 3), OxVector(0.25, 0.25, -1));
  // One event collects the hits of both faces. Going down from z = 3, the roof is met after 2 and
  // the floor after 3, so the event must keep the smaller distance whichever face comes first.
  for (int order = 0; order < 2; ++order) {
    OxShapePointEvent event;
    (order == 0 ? floor : roof).intersectLineSegment(down, event);
    (order == 0 ? roof : floor).intersectLineSegment(down, event);
    EXPECT_TRUE(event.isImpacted());
    EXPECT_DOUBLE_EQ(event.distance(), 2.0) << "the nearer face wins in either order";
  }
  OxShapePointEvent event;
  // Three cases that must leave the event untouched: a segment lying in the plane of the triangle,
  // the default triangle, and one whose vertices are collinear.
  floor.intersectLineSegment(OxLineSegment(OxVector(0.1, 0.1, 0), OxVector(0.5, 0.1, 0)), event);
  OxGeomTriangle().intersectLineSegment(down, event);
  OxGeomTriangle(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(2, 0, 0)).intersectLineSegment(down, event);
  EXPECT_FALSE(event.isImpacted());
  floor.intersectLineSegment(OxLineSegment(OxVector(1, 0, 1), OxVector(1, 0, 0)), event);
  EXPECT_TRUE(event.isImpacted()) << "ending exactly on a vertex is a hit";
  EXPECT_DOUBLE_EQ(event.distance(), 1.0);
  EXPECT_TRUE(floor.checkIntersect(OxLineSegment(OxVector(1, 0, 1), OxVector(1, 0, 0))));
  // The segment ends in the plane of the triangle at (1, 1, 0), beyond the edge x + y = 1, so it
  // misses.
  EXPECT_FALSE(floor.checkIntersect(OxLineSegment(OxVector(1, 1, 1), OxVector(1, 1, 0))));
}

TEST(GeomTriangle, QueriesAndTransformation) {
  OxGeomTriangle const tri = OxGeomTriangle::testObject();
  double r, s, t, u, v;
  // The nearest point is (0.5, 0.5, 0) on the slanted edge, which gives 1.5 * 1.5 * 2 = 4.5.
  EXPECT_DOUBLE_EQ(tri.distanceSquaredTo(OxVector(2, 2, 0), s, t), 4.5);
  EXPECT_DOUBLE_EQ(tri.distanceTo(OxVector(0.2, 0.2, 1)), 1.0);
  EXPECT_DOUBLE_EQ(tri.distanceSquaredTo(OxLineSegment(OxVector(2, 0, 1), OxVector(2, 0, -1)), r, s, t), 1.0);
  EXPECT_DOUBLE_EQ(tri.distanceTo(OxLineSegment(OxVector(2, 0, 1), OxVector(2, 0, -1))), 1.0);
  OxGeomTriangle const lifted(OxVector(0, 0, 1), OxVector(1, 0, 1), OxVector(0, 1, 1));
  EXPECT_DOUBLE_EQ(tri.distanceSquaredTo(lifted, s, t, u, v), 1.0);
  // Every candidate ties at 1: the first one (edge P0-P1, its first parallel
  // candidate) keeps its parameters.
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(u, 0.0);
  EXPECT_EQ(v, 0.0);
  EXPECT_DOUBLE_EQ(tri.distanceTo(lifted), 1.0);
  OxRectangle const square(OxVector(0, 0, 2), OxVector(1, 0, 0), OxVector(0, 1, 0));
  EXPECT_DOUBLE_EQ(tri.distanceSquaredTo(square, s, t, u, v), 4.0);
  EXPECT_DOUBLE_EQ(tri.distanceTo(square), 2.0);
  EXPECT_FALSE(tri.checkIntersect(lifted));
  // The triangles share only the vertex (1, 0, 0); touching counts as intersecting.
  EXPECT_TRUE(tri.checkIntersect(OxGeomTriangle(OxVector(1, 0, 0), OxVector(2, 0, 1), OxVector(2, 1, 0))));
  double lo, hi;
  // The axis is not normalised: the vertices give the plain dot products 0, 1 and 2, so the
  // interval is 0 to 2.
  tri.projectTriangle(OxVector(1, 2, 0), lo, hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 2.0);

  OxGeomTriangle const moved = OxCoordinateSystemTransformation(OxVector(1, 2, 3)) * tri;
  EXPECT_TRUE(moved.origin() == OxVector(1, 2, 3));
  EXPECT_TRUE(moved.edge0() == OxVector(1, 0, 0));
  OxGeomTriangle const turned = quarterTurnZ * tri;
  EXPECT_TRUE(turned.edge0().approxEq(OxVector(0, 1, 0), 1e-15));
}

TEST(GeomCircle, QueriesHitsAndTransformation) {
  OxCircle const disk(OxPlane(OxVector(0, 0, 0), OxVector(0, 0, 1)), 1.0);
  OxLineSegment const down(OxVector(0.5, 0, 1), OxVector(0.5, 0, -1));
  double r;
  OxVector nearest;
  // The segment pierces the disk, so the distance is 0. r is the parameter along the segment, 0.5
  // for its middle, and not a length.
  EXPECT_EQ(disk.distanceTo(down, r, nearest), 0.0);
  EXPECT_DOUBLE_EQ(r, 0.5);
  EXPECT_TRUE(nearest == OxVector(0.5, 0, 0));
  EXPECT_DOUBLE_EQ(disk.distanceTo(OxLineSegment(OxVector(3, 0, 1), OxVector(3, 0, -1))), 2.0);
  // Outside the rim the distance runs to the nearest rim point: 3 across and 4 up from (1, 0, 0)
  // give 5. The point below the disk in the next check gets a negative distance.
  EXPECT_DOUBLE_EQ(disk.distanceTo(OxVector(4, 0, 4)), 5.0);
  EXPECT_DOUBLE_EQ(disk.distanceTo(OxVector(0.5, 0, -2), nearest), -2.0);

  OxShapePointEvent event;
  disk.intersectLineSegment(down, event);
  EXPECT_TRUE(event.isImpacted());
  EXPECT_DOUBLE_EQ(event.distance(), 1.0);
  OxShapePointEvent miss;
  disk.intersectLineSegment(OxLineSegment(OxVector(1, 0, 1), OxVector(1, 0, -1)), miss);
  EXPECT_FALSE(miss.isImpacted()) << "through the rim is not a hit";

  OxVector foot;
  // A foot exactly on the rim counts as inside for the projection, whereas the segment through the
  // rim above was no hit. The two queries treat the boundary differently.
  EXPECT_TRUE(disk.calculateProjectionPoint(OxVector(1, 0, 5), foot));
  EXPECT_FALSE(disk.calculateProjectionPoint(OxVector(1, 0.1, 5), foot));
  bool inside;
  OxVector x;
  // The segment runs from z = 1 to z = 2 and never reaches the plane. The query extends it to a
  // full line, so it still reports an intersection.
  EXPECT_TRUE(
      disk.lineIntersectionWithPlane(OxLineSegment(OxVector(1, 0, 1), OxVector(1, 0, 2)), inside, r, x));
  EXPECT_FALSE(inside);
  disk.pointOnEdge(OxVector(0, 1, 0), x);
  EXPECT_TRUE(x == OxVector(0, 1, 0));

  OxCircle const moved = quarterTurnZ * OxCircle(OxPlane(OxVector(1, 0, 0), OxVector(1, 0, 0)), 2.0);
  EXPECT_TRUE(moved.center().approxEq(OxVector(1, 3, 3), 1e-15));
  EXPECT_TRUE(moved.normal().approxEq(OxVector(0, 1, 0), 1e-15));
  EXPECT_EQ(moved.radius(), 2.0);
  EXPECT_TRUE((quarterTurnZ.orientation() * disk).normal() == OxVector(0, 0, 1));
}

TEST(ShapePointEvent, FillingRule) {
  OxShapePointEvent event;
  EXPECT_FALSE(event.isImpacted());
  // A fresh event also has distance 0, so only isImpacted() tells it from a hit at distance 0. The
  // first hit must be taken although 2.0 is larger than that 0; after it a hit is kept only if it
  // is nearer, so 3.0 is dropped and 1.5 replaces 2.0.
  EXPECT_EQ(event.distance(), 0.0);
  event.recordHit(2.0);
  event.recordHit(3.0);
  EXPECT_EQ(event.distance(), 2.0);
  event.recordHit(1.5);
  EXPECT_EQ(event.distance(), 1.5);
  EXPECT_TRUE(event.isImpacted());
  OxShapePointEvent copy(event);
  EXPECT_TRUE(copy == event);
  // The distances are still the same here, so the flag alone makes the two events unequal.
  copy.setIsImpacted(false);
  EXPECT_FALSE(copy == event);
}
