/*
 * Answers geometric queries on a solid cylinder held as an axis segment and a radius, and keeps a
 * tessellated mesh of it for callers that need one. Point distance is the base of the distance
 * queries: it sorts a point by its place along the axis, and segment distance searches over it.
 * Segment hits combine a pass over the lateral surface with one over the two caps, both reporting
 * into one event that keeps the nearer hit. The mesh is built on demand from the axis and radius,
 * so code that changes either must discard the cached one. The self-test checks these paths
 * against values worked out by hand.
 */
#include "geometry/primitives/oxCylinder.h"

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
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxPrimitiveSupport.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeSelfTestFixture.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxSelfTestRoundTrip.h"

OxCylinder::OxCylinder() : m_radius(0.0) {}

OxCylinder::OxCylinder(OxLineSegment axis, double radius) : m_axis(axis), m_radius(radius) {}

OxCylinder::OxCylinder(OxCylinder const& other)
    : OxShape(other), m_axis(other.m_axis), m_radius(other.m_radius) {}

OxCylinder::~OxCylinder() = default;

OxCylinder& OxCylinder::operator=(OxCylinder const& other) {
  if (this != &other) {
    OxShape::operator=(other);
    m_axis = other.m_axis;
    m_radius = other.m_radius;
  }
  return *this;
}

// The radius is compared exactly, with no tolerance, and the base shape attributes count too: two
// cylinders of the same geometry but different attributes are unequal.
bool OxCylinder::operator==(OxCylinder const& other) const {
  return OxShape::operator==(other) && m_axis == other.m_axis && radius() == other.radius();
}

OxCylinder OxCylinder::testObject() {
  return OxCylinder(OxLineSegment(OxVector(-1, 0, 0), OxVector(1, 0, 0)), 2.5);
}

OxXmlObject* OxCylinder::clone() const { return new OxCylinder(*this); }
OxXmlObject* OxCylinder::newObject() const { return new OxCylinder(); }

// The null test must come first, because typeid on a dereferenced null pointer throws. Comparing
// the exact dynamic types makes the static_cast valid and keeps an object of a derived class from
// equalling a plain cylinder.
bool OxCylinder::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCylinder const*>(other);
}

// Later results are combined with ok as the last operand, so a failed check does not stop the
// following ones from running, and one failure is enough to make the final answer false.
bool OxCylinder::selfTest() const {
  using OxShapeSelfTest::within;
  OxCylinder a;
  OxLineSegment axis(OxVector(2, 0, 0), OxVector(0, 0, 0));
  a.setLineSegment(axis);
  a.setRadius(1.2);
  bool ok =
      OxXml::roundTripSelfTest(a, "OxCylinder.xml", classToken(), OxXml::OxRoundTripChecks::WithoutCopy);

  // The exact support point against the one of the tessellated mesh.
  for (OxVector const& direction : {OxVector(1, 2, 0.5), OxVector(-1, 10, -5)}) {
    // Level 6 gives 4 * 2^6 = 256 sides, fine enough for the mesh's support vertex to lie within
    // 0.01 of the exact rim point in these two directions.
    a.setDetailLevel(6);
    OxBasePhysicalExtent const* mesh = a.physicalExtent();
    if (!mesh || !a.supportPoint(direction).approxEq(mesh->supportPoint(direction), 0.01)) {
      Ox::Print::instance().write(4, "OxCylinder support point calculation failed.\n");
      ok = false;
    }
  }
  {
    OxCylinder d;
    d.setLineSegment(OxLineSegment(OxVector(1, 2, 0), OxVector(-1, -2, 5)));
    d.setRadius(2);
    // With 4 * 2^3 = 32 sides the nearest mesh vertex can sit well to the side of the exact rim
    // point, so the tolerance is a tenth of that point's magnitude.
    d.setDetailLevel(3);
    OxVector const direction(1, 1, 1);
    OxBasePhysicalExtent const* mesh = d.physicalExtent();
    OxVector const exact = d.supportPoint(direction);
    ok = mesh && (exact - mesh->supportPoint(direction)).mag() <= 0.1 * exact.mag() && ok;
  }

  // Segment hits on the cylinder around the z axis from -5 to 5, radius 2.
  OxCylinder e;
  e.setLineSegment(OxLineSegment(OxVector(0, 0, 5), OxVector(0, 0, -5)));
  e.setRadius(2);
  // Each row holds the start, the end, whether a hit is expected and its distance from the start.
  // From (0, -10, 0) towards +y the surface is met at y = -2, hence 8; at x = 3 the segment passes
  // outside the radius of 2; a start inside gives 0.
  ok = OxShapeSelfTest::segmentHits(e, {{{0, 0, 15}, {0, 0, -5}, true, 10},
                                        {{0, 0, -15}, {0, 0, 5}, true, 10},
                                        {{0, -10, 0}, {0, 10, 0}, true, 8},
                                        {{3, -10, 0}, {3, 10, 0}, false, 0},
                                        {{0, -10, 0}, {0, -3, 0}, false, 0},
                                        {{0, 0, 0}, {10, 0, 2}, true, 0},
                                        {{0, 0, 0}, {0, 0, 2}, true, 0},
                                        {{0, 0, 0}, {0, 1, 2}, true, 0}}) &&
       ok;

  // The capsule sample's mesh with a bounding cylinder, kept as a document.
  {
    OxCapsule const sampleCapsule = OxCapsule::testObject();
    auto const* poly = dynamic_cast<OxPolyPhysicalExtent const*>(sampleCapsule.physicalExtent());
    if (poly) {
      OxPolyPhysicalExtent bounded(*poly);
      ok = bounded.addBoundingVolume(OxCylinderType) && ok;
      ok = bounded.writeToFilePlain(OxXml::selfTestPath("OxCapsuleWitBoundingCylinder.xml"),
                                    OxPolyPhysicalExtent::classToken()) &&
           ok;
    } else {
      ok = false;
    }
  }

  // Point and segment distances.
  a.setLineSegment(OxLineSegment(OxVector(0, 0, -5), OxVector(0, 0, 5)));
  a.setRadius(2);
  // The first three points cover the side (3 - 2 = 1), a cap (7 - 5 = 2) and the rim: (0, 5, 9) is
  // 3 out and 4 up from (0, 2, 5), hence 5.
  ok = within(a.distanceTo(OxVector(0, 3, 2)), 1, 1e-9) && ok;
  ok = within(a.distanceTo(OxVector(0, 0, 7)), 2, 1e-9) && ok;
  ok = within(a.distanceTo(OxVector(0, 5, 9)), 5, 1e-9) && ok;
  ok = within(a.distanceTo(OxLineSegment(OxVector(-2, 3, 0), OxVector(2, 3, 0))), 1, 1e-9) && ok;
  ok = within(a.distanceTo(OxLineSegment(OxVector(-2, 0, 6), OxVector(2, 0, 6))), 1, 1e-9) && ok;
  // This slanted segment is nearest to the rim, not to a face: its closest point to (0, 2, 5) is
  // (0, 3.5, 6.5) at t = 0.3, about 2.1213 away.
  OxLineSegment const offRim(OxVector(0, 5, 5), OxVector(0, 0, 10));
  ok = within(a.distanceTo(offRim), offRim.distanceTo(OxVector(0, 2, 5)), 1e-9) && ok;

  // Penetration with spheres, capsules, lozenges and half spaces.
  OxShapeSelfTest::PairFixture pair;
  OxSphere sphere(OxVector(0, 3, 2), 2, 3);
  ok = pair.penetration(a, sphere, -1, 1e-12, {0, 2, 2}, {0, 1, 2}, {0, -1, 0}) && ok;
  sphere.setCenter(OxVector(0, 0, 6));
  ok = pair.penetration(a, sphere, -1, 1e-12, {0, 0, 5}, {0, 0, 4}, {0, 0, -1}) && ok;
  sphere.setCenter(OxVector(0, 5, 9));
  sphere.setRadius(6);
  // The centre is 5 from the rim point (0, 2, 5), so a radius of 6 gives 5 - 6 = -1. Going 6 from
  // the centre along (0, -0.6, -0.8) reaches the sphere's witness (0, 1.4, 4.2).
  ok = pair.penetration(a, sphere, -1, 1e-12, {0, 2, 5}, {0, 1.4, 4.2}, {0, -0.6, -0.8}) && ok;
  OxCapsule capsule(OxLineSegment(OxVector(-2, 3, 2), OxVector(2, 3, 2)), 2);
  ok = pair.penetration(a, capsule, -1, 1e-12, {0, 2, 2}, {0, 1, 2}, {0, -1, 0}) && ok;
  capsule.setLineSegment(OxLineSegment(OxVector(-2, 0, 6), OxVector(2, 0, 6)));
  // The capsule's axis lies across the cap: every point of the cap under it
  // is deepest.
  ok = pair.contact(a, capsule, -1, 1e-12, {0, 0, -1}, 2, 5) && ok;
  capsule.setLineSegment(offRim);
  capsule.setRadius(4);
  ok = pair.penetration(a, capsule, offRim.distanceTo(OxVector(0, 2, 5)) - 4, 1e-12, {0, 2, 5},
                        {0, 0.6715728752538, 3.6715728752538}, {0, -0.7071067811865, -0.7071067811865}) &&
       ok;

  OxRectangle plate;
  plate.setOrigin(OxVector(-10, -3, -10));
  plate.setEdge0(OxVector::xVector(20));
  plate.setEdge1(OxVector::zVector(20));
  OxLozenge lozenge;
  lozenge.setRectangle(plate);
  lozenge.setRadius(3);
  a.setLineSegment(OxLineSegment(OxVector(0, 0, 0), OxVector(2, 2, 0)));
  a.setRadius(OxMath::sqrt(2.0));
  // The plate at y = -3 with radius 3 has its top at y = 0. The axis rises at 45 degrees from the
  // origin, so the rim of cap 0 dips to (1, -1, 0), one unit below that top.
  ok = pair.penetration(a, lozenge, -1, 1e-6, {1, -1, 0}, {1, 0, 0}, {0, 1, 0}) && ok;
  a.setLineSegment(OxLineSegment(OxVector(0, 5, 0), OxVector(0, -1, 0)));
  a.setRadius(2);
  // The cap rests on the plate: the general routine picks one of its points.
  ok = pair.contact(a, lozenge, -1, 1e-6, {0, 1, 0}, 1, -1) && ok;
  plate.setOrigin(OxVector(5, 0, 5));
  plate.setEdge0(OxVector(-10, 0, 0));
  plate.setEdge1(OxVector(0, 0, -10));
  lozenge.setRectangle(plate);
  lozenge.setRadius(2);
  a.setLineSegment(OxLineSegment(OxVector(8, 3, 0), OxVector(8, -3, 0)));
  // Lozenges go to the general routine, whose depth is good to about 1e-9
  // and whose witness to about 1e-5 along this shallow curved contact.
  ok = pair.contact(a, lozenge, -1, 1e-6, {1, 0, 0}, 0, 6) && ok;

  OxHalfSpace floor;
  floor.setBasePoint(OxVector(0, 0, 0));
  floor.setNormal(OxVector(0, 1, 0));
  a.setLineSegment(OxLineSegment(OxVector(0, 0, 0), OxVector(2, 2, 0)));
  a.setRadius(OxMath::sqrt(2.0));
  ok = pair.penetration(a, floor, -1, 1e-6, {1, -1, 0}, {1, 0, 0}, {0, 1, 0}) && ok;
  a.setLineSegment(OxLineSegment(OxVector(0, 5, 0), OxVector(0, -1, 0)));
  a.setRadius(2);
  ok = pair.penetration(a, floor, -1, 1e-6, {0, -1, 0}, {0, 0, 0}, {0, 1, 0}) && ok;
  // Lying flat: the midpoint of the lowest line.
  a.setLineSegment(OxLineSegment(OxVector(-2, 1, 0), OxVector(2, 1, 0)));
  // The axis lies at height 1 with radius 2, so the lowest line is at y = -1.
  ok = pair.penetration(a, floor, -1, 1e-6, {0, -1, 0}, {0, 0, 0}, {0, 1, 0}) && ok;
  return ok;
}

bool OxCylinder::xmlInit() { return OxShape::xmlInit(); }
bool OxCylinder::read(OxXmlReader& reader) {
  // The axis and radius are registered by address, so reading can change them without passing
  // through the setters; the cached mesh has to be dropped here instead.
  discardCachedMesh();
  return OxShape::read(reader);
}
bool OxCylinder::write(OxXmlWriter& writer) const { return OxShape::write(writer); }

void OxCylinder::registerComponents() {
  OxShape::registerComponents();
  registerComponent(OxGeom::OxLineSegmentToken, &m_axis);
  registerComponent(OxGeom::OxRadiusToken, &m_radius);
}

OxToken const& OxCylinder::classToken() { return OxGeom::OxCylinderToken; }
OxToken OxCylinder::token() const { return classToken(); }

OxLineSegment const& OxCylinder::lineSegment() const { return m_axis; }

// A caller gets only a const reference from lineSegment(), so a change of axis comes through here,
// where the mesh built for the old axis is dropped.
void OxCylinder::setLineSegment(OxLineSegment const& axis) {
  m_axis = axis;
  discardCachedMesh();
}

double OxCylinder::radius() const { return m_radius.value(); }

void OxCylinder::setRadius(double radius) {
  m_radius = radius;
  discardCachedMesh();
}

double OxCylinder::volume() const {
  double const r = radius();
  return 3.141592653589793 * r * r * m_axis.length();
}

// The scaling is about the frame's origin, not the cylinder's centre, so the solid may also move:
// an axis from (1, 0, 0) to (3, 0, 0) with radius 1 and factor 2 becomes (2, 0, 0) to (6, 0, 0)
// with radius 2.
void OxCylinder::scaleBy(double factor) {
  m_axis = OxLineSegment(m_axis.endpoint0() * factor, m_axis.endpoint1() * factor);
  m_radius = radius() * factor;
  discardCachedMesh();
}

// The radius is left alone, which suits a transformation made of rotation and translation.
void OxCylinder::transformBy(OxCoordinateSystemTransformation const& xf) {
  OxShape::transformBy(xf);
  m_axis.transformBy(xf);
  discardCachedMesh();
}

OxCylinder operator*(OxCoordinateSystemTransformation const& xf, OxCylinder const& cylinder) {
  return OxCylinder(xf * cylinder.lineSegment(), cylinder.radius());
}

OxVector OxCylinder::supportPoint(OxVector const& d) const {
  if (d.magSquared() == 0.0) return m_axis.endpoint0();
  OxVector const u = m_axis.delta().unitVector();
  double const halfL = 0.5 * m_axis.length();
  OxVector const c = m_axis.center();
  double const s = d.dot(u);
  double const w = d.magSquared() - s * s;
  OxVector const cap = c + u * ((s >= 0.0 ? 1.0 : -1.0) * halfL);
  // Along the axis w is 0, or slightly negative from rounding; the test keeps it out of the square
  // root and the division. A direction square to the axis has s = 0 and takes the cap at
  // endpoint1.
  if (w > 0.0) return cap + (d - u * s) * (radius() / std::sqrt(w));
  return cap;
}

// --- caps -----------------------------------------------------------------------------

OxCircle OxCylinder::circularCap(unsigned int i) const {
  // D runs from cap 0 to cap 1, so it must be negated for cap 0 to point outwards. Any index other
  // than 0 yields cap 1.
  OxVector const& D = m_axis.delta();
  return OxCircle(OxPlane(i == 0 ? m_axis.endpoint0() : m_axis.endpoint1(), i == 0 ? -D : D), radius());
}

double OxCylinder::distanceToCircularCap(OxVector const& point, unsigned int i, OxVector& nearest) const {
  return circularCap(i).distanceTo(point, nearest);
}

double OxCylinder::distanceToCircularCap(OxLineSegment const& segment, unsigned int i, double& t,
                                         OxVector& nearest) const {
  return circularCap(i).distanceTo(segment, t, nearest);
}

// --- points and segments --------------------------------------------------------------

double OxCylinder::distanceTo(OxVector const& p) const {
  double s = 0.0;
  OxVector nearest;
  return distanceTo(p, s, nearest);
}

// The axis parameter s sorts the point: at or beyond an end the cap's disc decides, between the
// ends the radial distance rho does. With the axis from z = -5 to 5 and radius 2, (0, 3, 2) gives
// s = 0.7, rho = 3 and distance 1, while (0, 0, 2) gives -2.
double OxCylinder::distanceTo(OxVector const& p, double& s, OxVector& nearest) const {
  OxVector const& A = m_axis.endpoint0();
  double const L2 = m_axis.lengthSquared();
  // Without an axis direction there are no cap planes to measure from, so the plain distance to
  // the end point is returned and the radius takes no part.
  if (L2 == 0.0) {
    s = 0.0;
    return (p - A).mag();
  }
  double const d2 = m_axis.distanceSquaredTo(p, s);
  if (s <= 0.0) return distanceToCircularCap(p, 0, nearest);
  if (s >= 1.0) return distanceToCircularCap(p, 1, nearest);
  OxVector const a = A + m_axis.delta() * s;
  // Here s lies strictly between 0 and 1, so the distance to the axis segment is also the distance
  // to the axis line, and rho is truly radial.
  double const rho = std::sqrt(d2);
  double const r = radius();
  // A point on the axis has no radial direction of its own, and dividing by rho would fail; a
  // direction across the axis stands in, so nearest still lands on the lateral surface.
  OxVector const radial =
      rho > 0.0 ? (p - a) * (1.0 / rho) : OxPrimitive::across(m_axis.delta().unitVector());
  if (rho > r) {
    nearest = a + radial * r;
    return rho - r;
  }
  // Inside: minus the depth below the nearest face, a cap or the lateral
  // surface.
  double const L = std::sqrt(L2);
  OxVector const u = m_axis.delta() * (1.0 / L);
  // All three depths are lengths, so they compare directly. With L = 10, r = 2, s = 0.95 and rho =
  // 0.5 they are 1.5, 9.5 and 0.5: cap 1 is nearest and the result is -0.5. Ties go to the lateral
  // surface first, then to cap 0.
  double const lateral = r - rho, below0 = s * L, below1 = (1.0 - s) * L;
  if (lateral <= below0 && lateral <= below1) {
    nearest = a + radial * r;
    return -lateral;
  }
  if (below0 <= below1) {
    nearest = p - u * below0;
    return -below0;
  }
  nearest = p + u * below1;
  return -below1;
}

double OxCylinder::distanceTo(OxLineSegment const& segment) const {
  double s = 0.0, t = 0.0;
  OxVector nearest;
  return distanceTo(segment, s, t, nearest);
}

double OxCylinder::distanceTo(OxLineSegment const& q, double& s, double& t, OxVector& nearest) const {
  if (m_axis.lengthSquared() == 0.0) {
    s = 0.0;
    return std::sqrt(q.distanceSquaredTo(m_axis.endpoint0(), t));
  }
  // A segment of length 0 is a single point, so there is nothing to search and t is set to 0.
  if (q.lengthSquared() == 0.0) {
    t = 0.0;
    return distanceTo(q.endpoint0(), s, nearest);
  }
  // The signed distance to a convex solid is convex along the segment: its
  // least value is found by a search rather than by the nearest points of
  // the two axes, which miss the nearest cap rim of a wide, flat cylinder.
  double axial = 0.0;
  OxVector scratch;
  // Trial positions write to axial and scratch, keeping the caller's s and nearest out of the
  // search.
  auto along = [&](double x) { return distanceTo(q.endpoint0() + q.delta() * x, axial, scratch); };
  OxPrimitive::minimizeOverUnitInterval(along, t);
  // Evaluating once more at the final t makes s, nearest and the returned distance all belong to
  // the same point of the segment.
  return distanceTo(q.endpoint0() + q.delta() * t, s, nearest);
}

bool OxCylinder::checkIntersect(OxVector const& p) const {
  // The two dot products place the point between the cap planes without a division or a unit
  // vector. Between them the distance to the segment is the radial one; comparing with <= counts
  // surface points as inside.
  OxVector const& D = m_axis.delta();
  return 0.0 <= (p - m_axis.endpoint0()).dot(D) && (p - m_axis.endpoint1()).dot(D) <= 0.0 &&
         m_axis.distanceSquaredTo(p) <= radius() * radius();
}

bool OxCylinder::checkIntersect(OxLineSegment const& segment) const {
  OxShapePointEvent event;
  intersectLineSegment(segment, event);
  return event.isImpacted();
}

bool OxCylinder::computeLineSegmentOnLateralSurface(OxVector const& p, OxLineSegment& generator) const {
  double t = 0.0;
  // The distance is taken to the infinite axis line, so a point beyond a cap still gets a
  // generator. With the axis from z = -5 to 5 and radius 2, (0, 3, 9) gives the line from (0, 2,
  // -5) to (0, 2, 5).
  if (!(m_axis.distanceSquaredFromLineTo(p, t) > 0.0)) return false;
  OxVector const n = (p - (m_axis.endpoint0() + m_axis.delta() * t)).unitVector() * radius();
  generator = OxLineSegment(m_axis.endpoint0() + n, m_axis.endpoint1() + n);
  return true;
}

// --- segment hits ---------------------------------------------------------------------

void OxCylinder::intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const {
  intersectLineSegmentWithTube(segment, event);
  // Nothing can be nearer than 0. Any other tube hit must still be weighed against the caps: from
  // (0, 0, 7) to (0, 4, -1), with the axis from z = -5 to 5 and radius 2, the tube reports the
  // exit at about 4.47, but the cap is met at about 2.24.
  if (event.isImpacted() && event.distance() == 0.0) return;
  intersectLineSegmentWithCaps(segment, event);
}

void OxCylinder::intersectLineSegmentWithTube(OxLineSegment const& segment, OxShapePointEvent& event) const {
  intersectCylindricalTubeWithLineSegment(m_axis, radius(), segment, event);
}

void OxCylinder::intersectLineSegmentWithCaps(OxLineSegment const& segment, OxShapePointEvent& event) const {
  circularCap(0).intersectLineSegment(segment, event);
  circularCap(1).intersectLineSegment(segment, event);
}

void OxCylinder::intersectCylindricalTubeWithLineSegment(OxLineSegment axis, double radius,
                                                         OxLineSegment segment, OxShapePointEvent& event) {
  OxVector const& A = axis.endpoint0();
  OxVector const& B = axis.endpoint1();
  OxVector const D = B - A;
  double const LL = D.magSquared();
  OxVector const& P0 = segment.endpoint0();
  OxVector const b = segment.endpoint1() - P0;
  auto betweenPlanes = [&](OxVector const& X) {
    double const s = (X - A).dot(D);
    return 0.0 <= s && s <= LL;
  };
  // A point X lies at distance |D x (X - A)| / |D| from the axis line. Along the segment that
  // cross product is e + t * c, so setting its square to LL * radius^2 gives alpha t^2 + beta t +
  // gamma = 0 without normalising D.
  OxVector const c = D.cross(b);
  OxVector const e = D.cross(P0 - A);
  double const alpha = c.magSquared();
  double const beta = 2.0 * c.dot(e);
  double const gamma = e.magSquared() - LL * radius * radius;
  // A segment parallel to the axis, or of length 0, cannot cross the lateral surface, and the
  // division by alpha below would fail. Only a start inside counts; entry through an end is left
  // to the caps.
  if (alpha == 0.0) {
    if (betweenPlanes(P0) && axis.distanceSquaredTo(P0) <= radius * radius)
      OxPrimitive::recordHit(event, 0.0);
    return;
  }
  double const delta = beta * beta - 4.0 * alpha * gamma;
  // A negative discriminant means the line misses the infinite tube; 0 is a tangent line and goes
  // on as a touch.
  if (delta < 0.0) return;
  double const root = std::sqrt(delta);
  double const t1 = (-beta + root) / (2.0 * alpha);
  double const t2 = (-beta - root) / (2.0 * alpha);
  // As alpha is positive, t2 is the entry and t1 the exit. Zero between them puts the start inside
  // the infinite tube, and the two dot products put it between the cap planes.
  if (t2 <= 0.0 && 0.0 <= t1 && 0.0 <= (P0 - A).dot(D) && (P0 - B).dot(D) <= 0.0) {
    OxPrimitive::recordHit(event, 0.0);
    return;
  }
  double const length = b.mag();
  // The entry is tried first; the exit matters when the entry lies before the start or outside the
  // cap planes. For the segment from (0, -10, 0) to (0, 10, 0) and radius 2, t2 = 0.4 and t1 =
  // 0.6, so the hit is at 0.4 * 20 = 8.
  for (double t : {t2, t1})
    if (0.0 <= t && t <= 1.0 && betweenPlanes(P0 + b * t)) {
      OxPrimitive::recordHit(event, t * length);
      return;
    }
}

// --- mesh -----------------------------------------------------------------------------

void OxCylinder::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  // The list receives the cached mesh itself, not a copy, so its entry is tied to this cylinder's
  // cache.
  if (OxBasePhysicalExtent* mesh = physicalExtent()) meshes.push_back(mesh);
}

OxBasePhysicalExtent* OxCylinder::physicalExtent() const {
  return obtainCachedMesh([this] { return buildMesh(); });
}

OxPolyPhysicalExtent* OxCylinder::buildMesh() const {
  OxPolyPhysicalExtent* mesh = new OxPolyPhysicalExtent();
  // The cast limits the assignment to the base part, giving the mesh the cylinder's shape
  // attributes.
  static_cast<OxShape&>(*mesh) = *this;
  OxPrimitive::buildRoundMesh(*this, m_axis, radius(), radius(), true, *mesh);
  return mesh;
}
