/*
 * Runs shape queries on fixed input and turns their answers into single pass or fail values. The
 * segment checks reuse one segment and one event; the pair checks reuse one placement, one
 * descriptor and one proximity state. Where checks are gathered into a flag, the call or
 * comparison stands before the flag in the && expression, so that an earlier failure cannot skip
 * it.
 */
#include "geometry/shapes/oxShapeSelfTestFixture.h"

#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxStateCacheKey.h"

namespace OxShapeSelfTest {

// Two one-sided comparisons, unlike an absolute difference, also accept equal infinities, whose
// difference would be NaN. For 1.005 against 1 with a tolerance of 0.01, both 1.005 <= 1.01 and
// 1.015 >= 1 hold.
bool within(double value, double expected, double tolerance) {
  return value <= expected + tolerance && value + tolerance >= expected;
}

bool segmentHit(OxShape const& shape, OxLineSegment& segment, OxVector const& p0, OxVector const& p1,
                OxShapePointEvent& event, bool hit, double distance) {
  segment.setEndpoint0(p0);
  segment.setEndpoint1(p1);
  // The event may still be impacted from an earlier case, which would make a miss look like a hit.
  event.setIsImpacted(false);
  shape.intersectLineSegment(segment, event);
  if (!hit) return !event.isImpacted();
  return event.isImpacted() && within(event.distance(), distance, 1e-8);
}

bool segmentHits(OxShape const& shape, std::initializer_list<SegmentCase> cases) {
  OxLineSegment segment;
  OxShapePointEvent event;
  bool ok = true;
  for (SegmentCase const& c : cases)
    ok = segmentHit(shape, segment, c.from, c.to, event, c.hit, c.distance) && ok;
  return ok;
}

OxTetrahedron sampleTetrahedron() {
  return OxTetrahedron(OxVector(3, 3, 0), OxVector(1, 0, 0), OxVector(5, 0, 0), OxVector(2, 0, -2));
}

OxEllipsoid sampleEllipsoid() {
  OxCoordinateSystemTransformation placement;
  placement.setTranslation(OxVector(5, 5, 5));
  return OxEllipsoid(1, 4, 1, placement);
}

// The rounded ends carry the capsule past its segment: it reaches from y = -1.25 to y = 0.25, and
// from x = -1.25 to x = -0.75.
OxCapsule sampleCapsule() { return OxCapsule(OxLineSegment(OxVector(-1, 0, 0), OxVector(-1, -1, 0)), 0.25); }

namespace {

OxShapeStateCacheKey shapeKey(unsigned int shape) {
  OxShapeStateCacheKey key;
  key.setManipID(0);
  key.setLinkID(0);
  key.setShapeID(shape);
  return key;
}

}  // namespace

PairFixture::PairFixture() : m_active(OxSystemActiveState::testObject()) {
  // The keys name two shapes of one link, differing only in the shape index, and stay the same
  // whichever shapes a check is given.
  m_descriptor.setKey1(shapeKey(0));
  m_descriptor.setKey2(shapeKey(1));
}

double PairFixture::distance(OxShape const& shape, OxShape const& other) {
  return shape.distanceTo(other, m_identity, m_descriptor, state());
}

double PairFixture::witnessDistance(OxShape const& shape, OxShape const& other, OxVector& pointOnShape,
                                    OxVector& pointOnOther) {
  return shape.distanceAndWitnessPointsTo(other, m_identity, m_descriptor, state(), pointOnShape,
                                          pointOnOther);
}

bool PairFixture::intersects(OxShape const& shape, OxShape const& other) {
  return shape.checkIntersect(other, m_identity, m_descriptor, state(), nullptr);
}

bool PairFixture::penetration(OxShape const& shape, OxShape const& other, double depth, double tolerance,
                              OxVector const& pointOnShape, OxVector const& pointOnOther,
                              OxVector const& direction) {
  OxVector p1, p2, n;
  double d = 0.0;
  bool const touched = shape.computePenetrationDistanceAndSupportPoints(other, m_identity, p1, p2, d, n);
  // The values are compared even when the query reports no contact; its false result alone then
  // fails the check.
  bool ok = touched;
  ok = within(d, depth, tolerance) && ok;
  ok = p1.approxEq(pointOnShape, 1e-6) && ok;
  ok = p2.approxEq(pointOnOther, 1e-6) && ok;
  return n.approxEq(direction, 1e-6) && ok;
}

bool PairFixture::contact(OxShape const& shape, OxShape const& other, double depth, double tolerance,
                          OxVector const& direction, unsigned int axis, double axisValue) {
  OxVector p1, p2, n;
  double d = 0.0;
  bool ok = shape.computePenetrationDistanceAndSupportPoints(other, m_identity, p1, p2, d, n);
  ok = within(d, depth, tolerance) && ok;
  ok = n.approxEq(direction, 1e-6) && ok;
  // The second point lies against the direction as seen from the first: for a depth of 0.5 along
  // (1, 0, 0), p2 - p1 must be (-0.5, 0, 0).
  ok = (p2 - p1).approxEq(direction * -depth, 1e-6) && ok;
  return within(p1[axis], axisValue, 1e-6) && ok;
}

}  // namespace OxShapeSelfTest
