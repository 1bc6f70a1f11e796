/*
 * Models a truncated cone from an axis segment and the radii at its two ends, and answers support,
 * containment, distance and segment hit queries from those three values. The point containment
 * test comes first in both the point distance and the segment hit search; the distance to a
 * segment is in turn a minimum of point distances along it. Segment hits are gathered in one
 * event, the lateral surface before the flat caps. The polygon mesh is built on demand through a
 * cache, so the setters, scaling, placing, swapping the ends and reading each discard it. The self
 * test checks these queries and the pair penetrations against cases worked by hand.
 */
#include "geometry/primitives/oxCone.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxCircle.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxPrimitiveSupport.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeSelfTestFixture.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxSelfTestRoundTrip.h"

OxCone::OxCone() : m_radius0(0.0), m_radius1(0.0) {}

OxCone::OxCone(OxLineSegment const& axis, double const& radius0, double const& radius1)
    : m_axis(axis), m_radius0(radius0), m_radius1(radius1) {}

OxCone::OxCone(OxCone const& other)
    : OxShape(other), m_axis(other.m_axis), m_radius0(other.m_radius0), m_radius1(other.m_radius1) {}

OxCone::~OxCone() = default;

OxCone& OxCone::operator=(OxCone const& other) {
  if (this != &other) {
    OxShape::operator=(other);
    m_axis = other.m_axis;
    m_radius0 = other.m_radius0;
    m_radius1 = other.m_radius1;
  }
  return *this;
}

bool OxCone::operator==(OxCone const& other) const {
  return OxShape::operator==(other) && m_axis == other.m_axis && radius0() == other.radius0() &&
         radius1() == other.radius1();
}

OxCone OxCone::testObject() { return OxCone(OxLineSegment(OxVector(-1, 0, 0), OxVector(1, 0, 0)), 2.5, 5.0); }

OxXmlObject* OxCone::clone() const { return new OxCone(*this); }
OxXmlObject* OxCone::newObject() const { return new OxCone(); }

bool OxCone::equality(OxXmlObject const* other) const {
  // The exact type is compared before the cast, so null or an object of a derived class compares
  // unequal and the static_cast only ever sees a cone.
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxCone const*>(other);
}

bool OxCone::selfTest() const {
  OxCone a;
  OxLineSegment axis;
  axis.setEndpoint0(OxVector(-2, 0, 0));
  a.setLineSegment(axis);
  a.setRadius0(0.5);
  a.setRadius1(1.0);
  bool ok = OxXml::roundTripSelfTest(a, "OxCone.xml", classToken());

  {
    OxCone f;
    f.setLineSegment(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 2)));
    f.setRadius0(4);
    f.setRadius1(2);
    f.setDetailLevel(6);
    OxVector const direction(1, -2, 5);
    OxBasePhysicalExtent const* mesh = f.physicalExtent();
    // Here f0 is 4 sqrt(5), about 8.94, and f1 is 10 + 2 sqrt(5), about 14.47, so cap 1 wins with
    // the point (0.894, -1.789, 2). Detail level 6 gives the mesh 256 sides, which brings its rim
    // close enough to the true circle for the tolerance of 0.01.
    if (!mesh || !f.supportPoint(direction).approxEq(mesh->supportPoint(direction), 0.01)) {
      Ox::Print::instance().write(4, "OxCone support point calculation failed.\n");
      ok = false;
    }
  }

  // Segment hits on the cone around the z axis, radius 2 at z = 5 and 4 at
  // z = -5; reversing its internal order changes nothing.
  OxCone e;
  e.setLineSegment(OxLineSegment(OxVector(0, 0, 5), OxVector(0, 0, -5)));
  e.setRadius0(2);
  e.setRadius1(4);
  using OxShapeSelfTest::segmentHits;
  // The first two segments enter through the caps at z = 5 and z = -5, the third through the side,
  // where the radius at z = 0 is 3 and the path from x = 10 is therefore 7.
  ok = segmentHits(e, {{{0, 1, 15}, {0, 1, -5}, true, 10},
                       {{0, 3, -15}, {0, 3, 5}, true, 10},
                       {{10, 0, 0}, {-10, 0, 0}, true, 7}}) &&
       ok;
  e.swapInternals();
  ok = segmentHits(e, {{{0, 10, 0}, {0, -10, 0}, true, 7}}) && ok;
  e.swapInternals();
  // At z = 0 the radius is 3, so a line at x = 4 passes beside the cone.
  ok = segmentHits(e, {{{4, 10, 0}, {4, -10, 0}, false, 0}}) && ok;
  e.swapInternals();
  // Three misses, then three hits at 0: the misses pass above the cap at z = 5, stop at y = 4
  // short of the side at y = 3, or start beyond the cap and move away. The last three segments
  // start inside, which counts as a hit at once, even though the second and third never leave the
  // cone.
  ok = segmentHits(e, {{{0, 10, 6}, {0, -10, 6}, false, 0},
                       {{0, 10, 0}, {0, 4, 0}, false, 0},
                       {{0, 0, 6}, {0, 0, 10}, false, 0},
                       {{0, 0, 0}, {10, 0, 2}, true, 0},
                       {{0, 0, 0}, {0, 0, 2}, true, 0},
                       {{0, 0, 0}, {0, 1, 2}, true, 0}}) &&
       ok;
  // Equal radii have no apex, so this exercises the cylinder branch of the body test: the side is
  // at y = 2, a path of 8 from y = 10.
  e.setRadius0(2);
  e.setRadius1(2);
  ok = segmentHits(e, {{{0, 10, 0}, {0, -10, 0}, true, 8}}) && ok;

  // Penetration with lozenges, spheres, capsules and half spaces.
  OxShapeSelfTest::PairFixture pair;
  // Reuses the one cone through its setters, so each new geometry also drops the mesh cached for
  // the previous one.
  auto reshape = [&e](OxVector const& from, OxVector const& to, double r0, double r1) {
    e.setLineSegment(OxLineSegment(from, to));
    e.setRadius0(r0);
    e.setRadius1(r1);
  };
  OxRectangle plate;
  plate.setOrigin(OxVector(5, 0, 5));
  plate.setEdge0(OxVector(-10, 0, 0));
  plate.setEdge1(OxVector(0, 0, -10));
  OxLozenge lozenge;
  lozenge.setRectangle(plate);
  lozenge.setRadius(2);
  // Lozenges go to the general routine: its depth is good to about 1e-9, and
  // where the cone's side lies on the plate it picks one of the deepest points.
  reshape({0, 3, 0}, {5, 3, 0}, 2, 0.5);
  // The lozenge reaches up to y = 2 and the wide end of the cone down to 3 - 2 = 1, hence the
  // depth of 1.
  ok = pair.contact(e, lozenge, -1, 1e-6, {0, 1, 0}, 1, 1) && ok;
  // In the plane z = 0 the side facing the plate is the line x = 6 + y / 3. Its distance from the
  // plate's edge at x = 5 is 3 / sqrt(10), about 0.949, and taking off the lozenge radius 2 gives
  // about -1.051.
  reshape({8, 3, 0}, {8, -3, 0}, 1, 3);
  // The side meets the plate's rounded edge: (5.9, -0.3, 0) on the cone,
  // (6.897366596, -0.632455532, 0) on the lozenge, which the general routine
  // finds to about 1e-5 across the contact.
  ok = pair.contact(e, lozenge, 3 / OxMath::sqrt(10.0) - 2, 1e-6, {0.948683298, -0.316227766, 0}, 0, 5.9) &&
       ok;
  reshape({0, 5, 0}, {0, 1, 0}, 2, 0.5);
  ok = pair.contact(e, lozenge, -1, 1e-6, {0, 1, 0}, 1, 1) && ok;

  // Shared by the sphere centred at (0, 3, 0) and the capsule through that point parallel to z.
  // The centre is 0.980581 from the slanted side, so a radius of 2 leaves -1.019419; q1 is the
  // foot on the cone and q2 is the centre moved by 2 along the normal.
  OxVector const q1(-0.1923076923, 2.03846153846, 0), q2(-0.3922322703, 1.03883864862, 0);
  OxVector const slanted(-0.196116135138, -0.980580675691, 0);
  reshape({-5, 0, 0}, {5, 0, 0}, 3, 1);
  OxSphere sphere(OxVector(-5, 4, 0), 2, 3);
  // The sphere's centre is 1 above the rim point (-5, 3, 0), so the signed distance is 1 - 2 = -1.
  ok = pair.penetration(e, sphere, -1, 1e-12, {-5, 3, 0}, {-5, 2, 0}, {0, -1, 0}) && ok;
  sphere.setCenter(OxVector(-6, 0, 0));
  ok = pair.penetration(e, sphere, -1, 1e-12, {-5, 0, 0}, {-4, 0, 0}, {1, 0, 0}) && ok;
  sphere.setCenter(OxVector(0, 3, 0));
  ok = pair.penetration(e, sphere, -1.019419324309, 1e-6, q1, q2, slanted) && ok;
  reshape({-5, 0, 0}, {5, 0, 0}, 3, 1);
  OxCapsule capsule(OxLineSegment(OxVector(-5, 4, 0), OxVector(5, 4, 0)), 2);
  ok = pair.penetration(e, capsule, -1, 1e-12, {-5, 3, 0}, {-5, 2, 0}, {0, -1, 0}) && ok;
  // The capsule now lies on the cone's axis line beyond cap 0. Its nearer end is 1 from the cap's
  // plane, which again gives 1 - 2 = -1, this time along the axis.
  capsule.setLineSegment(OxLineSegment(OxVector(-6, 0, 0), OxVector(-10, 0, 0)));
  ok = pair.penetration(e, capsule, -1, 1e-12, {-5, 0, 0}, {-4, 0, 0}, {1, 0, 0}) && ok;
  capsule.setLineSegment(OxLineSegment(OxVector(0, 3, -3), OxVector(0, 3, 3)));
  ok = pair.penetration(e, capsule, -1.019419324309, 1e-6, q1, q2, slanted) && ok;

  OxHalfSpace floor;
  floor.setBasePoint(OxVector(0, 0, 0));
  floor.setNormal(OxVector(0, 1, 0));
  reshape({0, 1, 0}, {5, 1, 0}, 2, 0.5);
  ok = pair.penetration(e, floor, -1, 1e-6, {0, -1, 0}, {0, 0, 0}, {0, 1, 0}) && ok;
  // The tip is the deepest point.
  reshape({0, 5, 0}, {0, -1, 0}, 2, 0);
  ok = pair.penetration(e, floor, -1, 1e-6, {0, -1, 0}, {0, 0, 0}, {0, 1, 0}) && ok;
  return ok;
}

bool OxCone::xmlInit() { return OxShape::xmlInit(); }
bool OxCone::read(OxXmlReader& reader) {
  // Reading fills the registered members directly and bypasses the setters, so the mesh of the old
  // geometry has to be dropped here.
  discardCachedMesh();
  return OxShape::read(reader);
}
bool OxCone::write(OxXmlWriter& writer) const { return OxShape::write(writer); }

void OxCone::registerComponents() {
  OxShape::registerComponents();
  // Members are registered by address under their tokens, which is how the base class read and
  // write reach the axis and both radii.
  registerComponent(OxGeom::OxLineSegmentToken, &m_axis);
  registerComponent(OxGeom::OxRadius0Token, &m_radius0);
  registerComponent(OxGeom::OxRadius1Token, &m_radius1);
}

OxToken const& OxCone::classToken() { return OxGeom::OxConeToken; }
OxToken OxCone::token() const { return classToken(); }

OxLineSegment const& OxCone::lineSegment() const { return m_axis; }

void OxCone::setLineSegment(OxLineSegment const& axis) {
  m_axis = axis;
  discardCachedMesh();
}

double const& OxCone::radius0() const { return m_radius0.value(); }

void OxCone::setRadius0(double const& radius) {
  m_radius0 = radius;
  discardCachedMesh();
}

double const& OxCone::radius1() const { return m_radius1.value(); }

void OxCone::setRadius1(double const& radius) {
  m_radius1 = radius;
  discardCachedMesh();
}

double OxCone::volume() const {
  double const r0 = radius0(), r1 = radius1();
  // With equal radii the bracket becomes 3 r^2 and the result is the cylinder's pi r^2 L. The test
  // object, with L = 2 and radii 2.5 and 5, gives a bracket of 43.75 and a volume of about 91.63.
  return 1.0471975511965976 * m_axis.length() * (r0 * r0 + r0 * r1 + r1 * r1);
}

void OxCone::swapInternals() {
  m_axis.swapEndpoints();
  double const r0 = radius0();
  m_radius0 = radius1();
  // The old radius0 must be held in a local, because the line before has already overwritten the
  // member.
  m_radius1 = r0;
  discardCachedMesh();
}

bool OxCone::getTip(OxVector& tip) const {
  double const r0 = radius0(), r1 = radius1();
  if (r0 == r1) return false;
  // The radius r0 + t (r1 - r0) vanishes at t = r0 / (r0 - r1). Radii 4 and 2 give t = 2, one axis
  // length beyond endpoint1; radii 2 and 4 give t = -1, before endpoint0. No ordering of the radii
  // is needed, only that they differ.
  tip = m_axis.endpoint0() + m_axis.delta() * (r0 / (r0 - r1));
  return true;
}

void OxCone::scaleBy(double factor) {
  // Scaling is about the frame's origin, not the cone's centre, so a cone away from the origin
  // also moves. The radii take the same factor, which keeps the half-angle.
  m_axis = OxLineSegment(m_axis.endpoint0() * factor, m_axis.endpoint1() * factor);
  m_radius0 = radius0() * factor;
  m_radius1 = radius1() * factor;
  discardCachedMesh();
}

void OxCone::transformBy(OxCoordinateSystemTransformation const& xf) {
  OxShape::transformBy(xf);
  // Only the axis is placed; the radii stay as they are, so the transformation is taken to
  // preserve lengths.
  m_axis.transformBy(xf);
  discardCachedMesh();
}

OxCone operator*(OxCoordinateSystemTransformation const& xf, OxCone const& cone) {
  return OxCone(xf * cone.lineSegment(), cone.radius0(), cone.radius1());
}

OxVector OxCone::supportPoint(OxVector const& d) const {
  if (d.magSquared() == 0.0) return m_axis.endpoint0();
  OxVector const u = m_axis.delta().unitVector();
  double const halfL = 0.5 * m_axis.length();
  OxVector const c = m_axis.center();
  double const s = d.dot(u);
  double const w = d.magSquared() - s * s;
  // Length of the part of d across the axis. Rounding can push w slightly below 0 when d is nearly
  // parallel to the axis, and the guard keeps the root real.
  double const rho = w > 0.0 ? std::sqrt(w) : 0.0;
  // f0 and f1 are the largest values of d.x over the two cap discs: the value at the cap's centre
  // plus rho times the radius. A linear function on the cone peaks on one of these rims, so
  // comparing the two is enough.
  double const f0 = d.dot(c) - halfL * s + rho * radius0();
  double const f1 = d.dot(c) + halfL * s + rho * radius1();
  bool const first = f0 >= f1;
  OxVector const cap = c + u * (first ? -halfL : halfL);
  // d - u * s has length rho, so dividing by rho turns the radius into an offset of exactly that
  // length. For d along the axis there is no such direction and the cap's centre is returned.
  if (w > 0.0) return cap + (d - u * s) * ((first ? radius0() : radius1()) / rho);
  return cap;
}

OxCircle OxCone::circularCap(unsigned int i) const {
  OxVector const& D = m_axis.delta();
  // The axis runs from cap 0 to cap 1, so outward is -D at one end and D at the other. Any i other
  // than 0 selects cap 1.
  return i == 0 ? OxCircle(OxPlane(m_axis.endpoint0(), -D), radius0())
                : OxCircle(OxPlane(m_axis.endpoint1(), D), radius1());
}

// --- points and segments --------------------------------------------------------------

bool OxCone::computeLineSegmentOnLateralSurface(OxVector const& p, OxLineSegment& generator) const {
  bool inside = false;
  return computeLineSegmentOnLateralSurface(p, generator, inside);
}

bool OxCone::computeLineSegmentOnLateralSurface(OxVector const& p, OxLineSegment& generator,
                                                bool& inside) const {
  inside = false;
  double t = 0.0;
  double const d2 = m_axis.distanceSquaredFromLineTo(p, t);
  // t is measured on the endless axis line and may lie outside 0 to 1. The generator is still
  // produced then; only the inside flag depends on this range.
  bool const between = 0.0 <= t && t <= 1.0;
  if (!(d2 > 0.0)) {
    inside = between;
    return false;
  }
  OxVector const w = p - (m_axis.endpoint0() + m_axis.delta() * t);
  double const rho = radius0() + t * (radius1() - radius0());
  inside = between && w.magSquared() < rho * rho;
  OxVector const n = w.unitVector();
  // Both ends are offset along the same radial direction n, each by its own radius, so the segment
  // lies on the lateral surface in the half-plane of the point.
  generator = OxLineSegment(m_axis.endpoint0() + n * radius0(), m_axis.endpoint1() + n * radius1());
  return true;
}

double OxCone::distanceTo(OxVector const& p) const {
  OxVector nearest;
  return distanceTo(p, nearest);
}

double OxCone::distanceTo(OxVector const& p, OxVector& nearest) const {
  OxVector const& A = m_axis.endpoint0();
  double const L2 = m_axis.lengthSquared();
  if (L2 == 0.0) return (p - A).mag();
  if (checkIntersect(p)) return 0.0;
  // In the half-plane through the axis and p (axial h, radial rho) the cone
  // is a trapezoid; the nearest point lies on cap 0's edge, the generator or
  // cap 1's edge, whichever is nearest. (The generator's own projection
  // alone misses a point beyond a cap that lies within the generator's
  // reach.)
  double const L = std::sqrt(L2);
  OxVector const u = m_axis.delta() * (1.0 / L);
  double const h = (p - A).dot(u);
  OxVector const radialPart = p - A - u * h;
  double const rho = std::sqrt(radialPart.magSquared());
  // A point on the axis line has no radial direction to normalise, so a direction across the axis
  // is taken instead of dividing by zero.
  OxVector const e = rho > 0.0 ? radialPart * (1.0 / rho) : OxPrimitive::across(u);
  double const r0 = radius0(), r1 = radius1();
  // Clamping rho to the cap's radius gives the point straight below on the disc when the point is
  // over the cap, and the rim otherwise. Cap 0 seeds the search, and the strict comparisons below
  // keep the earlier candidate on a tie.
  double bestRho = std::min(rho, r0), bestH = 0.0;
  double best = (bestRho - rho) * (bestRho - rho) + h * h;
  double const cap1Rho = std::min(rho, r1);
  double const cap1 = (cap1Rho - rho) * (cap1Rho - rho) + (L - h) * (L - h);
  if (cap1 < best) {
    best = cap1;
    bestRho = cap1Rho;
    bestH = L;
  }
  double const dr = r1 - r0;
  // Projects (rho, h) onto the generator from (r0, 0) to (r1, L) and clamps to its ends. For radii
  // 3 and 1, L = 10 and a point at h = 5, rho = 3, tau is 50 / 104 = 0.4808, the foot is at radius
  // 2.0385 and height 4.8077, and the distance is 0.9806.
  double const tau = std::min(1.0, std::max(0.0, ((rho - r0) * dr + h * L) / (dr * dr + L2)));
  double const sideRho = r0 + tau * dr, sideH = tau * L;
  double const side = (sideRho - rho) * (sideRho - rho) + (sideH - h) * (sideH - h);
  if (side < best) {
    best = side;
    bestRho = sideRho;
    bestH = sideH;
  }
  nearest = A + u * bestH + e * bestRho;
  return std::sqrt(best);
}

double OxCone::distanceTo(OxLineSegment const& segment) const {
  double t = 0.0;
  OxVector nearest;
  return distanceTo(segment, t, nearest);
}

double OxCone::distanceTo(OxLineSegment const& q, double& t, OxVector& nearest) const {
  if (m_axis.lengthSquared() == 0.0) return std::sqrt(q.distanceSquaredTo(m_axis.endpoint0(), t));
  if (q.lengthSquared() == 0.0) {
    t = 0.0;
    return distanceTo(q.endpoint0(), nearest);
  }
  // The distance to the convex solid is convex along the segment.
  OxVector scratch;
  // The trial points write their nearest point to scratch, so the caller's nearest is touched only
  // by the final evaluation at the minimum.
  auto along = [&](double x) { return distanceTo(q.endpoint0() + q.delta() * x, scratch); };
  double at = 0.0;
  double const d = OxPrimitive::minimizeOverUnitInterval(along, at);
  // Inside, t and nearest are left as they were.
  if (d <= 0.0) return 0.0;
  t = at;
  return distanceTo(q.endpoint0() + q.delta() * t, nearest);
}

bool OxCone::checkIntersect(OxVector const& p) const {
  OxVector const& D = m_axis.delta();
  // Rejects points outside the slab between the cap planes. Within it the nearest axis point is
  // the foot of the perpendicular, so d2 below is a purely radial distance, to be compared with
  // the radius at t.
  if ((p - m_axis.endpoint0()).dot(D) < 0.0 || (p - m_axis.endpoint1()).dot(D) > 0.0) return false;
  double t = 0.0;
  double const d2 = m_axis.distanceSquaredTo(p, t);
  double const rho = radius0() + t * (radius1() - radius0());
  return d2 <= rho * rho;
}

bool OxCone::checkIntersect(OxLineSegment const& segment) const {
  // Uses a fresh event, so an impact recorded by an earlier query cannot leak into the answer.
  OxShapePointEvent event;
  intersectLineSegment(segment, event);
  return event.isImpacted();
}

// --- segment hits ---------------------------------------------------------------------

void OxCone::intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const {
  if (checkIntersect(segment.endpoint0())) {
    event.setDistance(0.0);
    event.setIsImpacted(true);
    return;
  }
  intersectLineSegmentWithBody(segment, event);
  // Nothing can come before a hit at distance 0, so the caps need no test. Otherwise they are
  // always tested, since the segment may cross a cap before it meets the side.
  if (event.isImpacted() && event.distance() == 0.0) return;
  intersectLineSegmentWithCaps(segment, event);
}

void OxCone::intersectLineSegmentWithCaps(OxLineSegment const& segment, OxShapePointEvent& event) const {
  OxVector const& P0 = segment.endpoint0();
  OxVector const& b = segment.delta();
  OxVector const& D = m_axis.delta();
  double const bD = b.dot(D);
  // A segment parallel to the caps never crosses their planes at a single point, and the division
  // below would fail.
  if (bD == 0.0) return;
  double best = -1.0;
  OxVector const centre[2] = {m_axis.endpoint0(), m_axis.endpoint1()};
  double const r[2] = {radius0(), radius1()};
  for (int i = 0; i < 2; ++i) {
    double const tau = (centre[i] - P0).dot(D) / bD;
    if (tau < 0.0 || tau > 1.0) continue;
    OxVector const X = P0 + b * tau;
    // The comparison is strict, so the rim does not count here and a cap of radius 0 can never be
    // hit; the body test accepts its end circles. From (0, 1, 15) to (0, 1, -5) with caps at z = 5
    // and z = -5, the fractions are 0.5 and 1, and the smaller times the length 20 gives 10.
    if ((X - centre[i]).magSquared() < r[i] * r[i] && (best < 0.0 || tau < best)) best = tau;
  }
  if (best >= 0.0) OxPrimitive::recordHit(event, best * segment.length());
}

void OxCone::intersectLineSegmentWithBody(OxLineSegment const& segment, OxShapePointEvent& event) const {
  if (radius0() == radius1()) {
    OxCylinder::intersectCylindricalTubeWithLineSegment(m_axis, radius0(), segment, event);
    return;
  }
  // Worked from the wider end A (radius R0) towards the narrower B (R1),
  // whichever end of the axis that is; nothing is copied.
  bool const swapped = radius1() > radius0();
  OxVector const& A = swapped ? m_axis.endpoint1() : m_axis.endpoint0();
  double const R0 = swapped ? radius1() : radius0();
  double const R1 = swapped ? radius0() : radius1();
  OxVector const D = swapped ? -m_axis.delta() : m_axis.delta();
  // The radii differ at this point, so the divisor R0 - R1 is positive and the apex lies beyond B,
  // or at B when R1 is 0. Radii 4 and 2 on an axis from z = -5 to z = 5 put T at z = 15, with H =
  // 20 as its distance from A.
  OxVector const T = A + D * (R0 / (R0 - R1));
  double const L2 = m_axis.lengthSquared();
  double const L = std::sqrt(L2);
  double const L4 = L2 * L2;
  double const H = R0 * L / (R0 - R1);
  double const k = (R0 - R1) * (R0 - R1) + L2;
  OxVector const& P0 = segment.endpoint0();
  OxVector const& b = segment.delta();
  OxVector const w0 = P0 - T;
  double const h = b.dot(D), v = w0.dot(D);
  // Points P0 + sigma b on the double cone of apex T and the frustum's
  // half-angle.
  double const alpha = h * h * k - b.magSquared() * L4;
  double const beta = 2.0 * (v * h * k - w0.dot(b) * L4);
  double const gamma = v * v * k - w0.magSquared() * L4;
  double const delta = beta * beta - 4.0 * alpha * gamma;
  if (delta < 0.0 || alpha == 0.0) return;
  double const root = std::sqrt(delta);
  double best = -1.0;
  // Both roots are tried because the smaller may lie on a part of the double cone outside the
  // frustum. From (10, 0, 0) to (-10, 0, 0) with the cone above, the roots are 0.35 and 0.65, and
  // 0.35 * 20 gives the hit at 7.
  for (double sigma : {(-beta + root) / (2.0 * alpha), (-beta - root) / (2.0 * alpha)}) {
    if (sigma < 0.0 || sigma > 1.0) continue;
    // On the frustum's own part of the lateral surface.
    double const along = -(P0 + b * sigma - T).dot(D);
    // along is the axial distance from T times L, so the frustum covers L (H - L) to H L, here 100
    // to 200; the point at z = 0 gives 150. Points on the mirrored half beyond the apex come out
    // negative and drop out as well.
    if (along < L * (H - L) || along > H * L) continue;
    if (best < 0.0 || sigma < best) best = sigma;
  }
  if (best >= 0.0) OxPrimitive::recordHit(event, best * segment.length());
}

// --- mesh -----------------------------------------------------------------------------

void OxCone::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  if (OxBasePhysicalExtent* mesh = physicalExtent()) meshes.push_back(mesh);
}

OxBasePhysicalExtent* OxCone::physicalExtent() const {
  return obtainCachedMesh([this] { return buildMesh(); });
}

OxPolyPhysicalExtent* OxCone::buildMesh() const {
  OxPolyPhysicalExtent* mesh = new OxPolyPhysicalExtent();
  // Assigns only the OxShape part, so the mesh takes over the cone's general shape attributes,
  // while its geometry comes from the call that follows.
  static_cast<OxShape&>(*mesh) = *this;
  OxPrimitive::buildRoundMesh(*this, m_axis, radius0(), radius1(), false, *mesh);
  return mesh;
}
