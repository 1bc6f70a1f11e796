/*
 * Implements a sphere held as a centre and a radius: closed forms answer point, segment and sphere
 * queries, while most other shapes are handed to the OxShape base. Pair queries carry the other
 * centre through `xf` into this sphere's frame, work there, and map the second witness back with
 * the inverse. Growing and fitting rest on one step that merges two spheres. A tessellated mesh is
 * built on demand from the centre, radius and shape attributes and then cached, so code that
 * changes the centre or radius must also discard that mesh.
 */
#include "geometry/primitives/oxSphere.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxPrimitiveSupport.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

// buildMesh() uses this name twice, for the polygons and for the entry in the surface map; the two
// must match for the polygons to find their colour.
std::string const theBoundingSurface = "Bounding";

}  // namespace

OxSphere::OxSphere() : m_radius(0.0) {}

// The level is converted to unsigned, so it must not be negative: -1 would become the largest
// unsigned value.
OxSphere::OxSphere(OxVector center, double radius, int detailLevel) : m_center(center), m_radius(radius) {
  setDetailLevel(static_cast<unsigned int>(detailLevel));
}

OxSphere::OxSphere(OxSphere const& other)
    : OxShape(other), m_center(other.m_center), m_radius(other.m_radius) {}

OxSphere::~OxSphere() = default;

OxSphere& OxSphere::operator=(OxSphere const& other) {
  if (this != &other) {
    OxShape::operator=(other);
    m_center = other.m_center;
    m_radius = other.m_radius;
  }
  return *this;
}

// The radii are compared exactly, without a tolerance, so spheres that differ only by rounding are
// unequal.
bool OxSphere::operator==(OxSphere const& other) const {
  return OxShape::operator==(other) && center() == other.center() && radius() == other.radius();
}

OxSphere OxSphere::testObject() { return OxSphere(OxVector(-1, 0, 0), 2.5, 3); }

OxXmlObject* OxSphere::clone() const { return new OxSphere(*this); }
OxXmlObject* OxSphere::newObject() const { return new OxSphere(); }

// The typeid test comes before the cast and makes it valid. It also demands the same dynamic
// class, so a class derived from the sphere never equals a plain sphere here.
bool OxSphere::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxSphere const*>(other);
}

// Each check is written as `check && result`, with the old result last, so later checks still run
// after one has failed. Only the containment step further down returns early.
bool OxSphere::selfTest() const {
  using OxXml::withinTolerance;
  OxSphere a;
  a.setCenter(OxVector(-2, 0, 0));
  a.setRadius(0.5);
  bool result =
      OxXml::roundTripSelfTest(a, "OxSphere.xml", classToken(), OxXml::OxRoundTripChecks::WithoutCopy);
  OxSphere b;
  auto place = [](OxSphere& sphere, OxVector const& centre, double radius) {
    sphere.setCenter(centre);
    sphere.setRadius(radius);
  };
  // The shape-pair fixture: the identity placement, shapes 0 and 1 of link 0
  // of manipulator 0, and the proximity state of the sample active state.
  OxCoordinateSystemTransformation const x;
  OxShapeProximityDescriptor const pair(OxShapeStateCacheKey(0, 0, 0), OxShapeStateCacheKey(0, 0, 1));
  OxSystemActiveState active = OxSystemActiveState::testObject();
  OxSystemShapeProximityState& state = active.shapeProximityState();
  OxVector w1, w2;

  // Pair distance, plain, with witness points, and through the cached query.
  place(a, OxVector(1, 0, 0), 0.5);
  place(b, OxVector(1, 3, 0), 0.5);
  // The centres are 3 apart, so 3 - 0.5 - 0.5 = 2.
  result = withinTolerance(a.distanceTo(b, x, pair, state), 2.0, 1e-12) && result;
  place(a, OxVector(1, 0, 0), 0.75);
  place(b, OxVector(1, 3, 0), 0.75);
  result = withinTolerance(a.distanceAndWitnessPointsTo(b, x, pair, state, w1, w2), 1.5, 1e-12) && result;
  // Both witnesses lie on the line of centres: y = 0 + 0.75 on the first sphere and y = 3 - 0.75 =
  // 2.25 on the second.
  result = w1.approxEq(OxVector(1, 0.75, 0), 1e-6) && w2.approxEq(OxVector(1, 2.25, 0), 1e-6) && result;
  OxStatedSystem const stated = OxStatedSystem::testObject9();
  OxIndividualManipulator const& first = stated.system().manipulators()[0];
  OxManipulatorLink const* base = first.linkByIndex(0xFFFFFFFEu);
  OxLinkStateCacheKey link;
  if (base) link.setLinkID(base->linkIndex());
  link.setManipID(first.manipulatorIndex());
  a.setStatedSystem(&stated);
  b.setStatedSystem(&stated);
  state.resizeDatabaseToSystem(stated.system());
  double d = 0.0;
  // The cached query below expects the same two points as the call before it; resetting them keeps
  // leftovers from passing the check.
  w1 = w2 = OxVector();
  // The null test comes first, so a missing link skips the query and fails the test through
  // `answered`.
  bool const answered =
      base != nullptr &&
      a.distanceAndWitnessPointsQuery(b, link, link, x, true, state, false, d, w1, w2, nullptr, nullptr);
  result = answered && withinTolerance(d, 1.5, 1e-12) && result;
  result = w1.approxEq(OxVector(1, 0.75, 0), 1e-6) && w2.approxEq(OxVector(1, 2.25, 0), 1e-6) && result;

  // Symmetric, and unchanged by a rigid motion of both spheres.
  place(a, OxVector(1, 0, 2), 0.25);
  place(b, OxVector(1, 3, 1), 0.25);
  double const d1 = a.distanceTo(b, x, pair, state);
  double const d2 = b.distanceTo(a, x, pair, state);
  OxCoordinateSystemTransformation const g = OxCoordinateSystemTransformation::testObject();
  double const d3 = (g * a).distanceTo(g * b, x, pair, state);
  result = std::fabs(d2 - d1) <= 1e-12 && std::fabs(d3 - d1) <= 1e-12 && result;

  // Apart, then touching: touching spheres intersect at distance 0.
  place(a, OxVector(1, 0, 0), 0.5);
  place(b, OxVector(1, 3, 0), 0.5);
  result = !a.checkIntersect(b, x, pair, state, nullptr) && result;
  // The radii now add up to 2.5 + 0.5 = 3, exactly the distance of the centres. These values have
  // no rounding in binary, so the touching case can be tested by equality.
  a.setRadius(2.5);
  result = a.checkIntersect(b, x, pair, state, nullptr) && result;
  result = withinTolerance(a.distanceTo(b, x, pair, state), 0.0, 1e-12) && result;

  // Segment hits: one entering and ending inside hits where it enters, at
  // z = 2.5; one starting inside (at the centre) hits at 0.
  OxLineSegment s(OxVector(1, 0, 10), OxVector(1, 0, 0));
  OxShapePointEvent e;
  s.setEndpoint1(OxVector(1, 0, 1));
  a.intersectLineSegment(s, e);
  result = e.isImpacted() && withinTolerance(e.distance(), 7.5, 1e-8) && result;
  s.setEndpoint0(OxVector(1, 0, 0));
  e.setIsImpacted(false);
  a.intersectLineSegment(s, e);
  result = e.isImpacted() && withinTolerance(e.distance(), 0.0, 1e-8) && result;
  s.setEndpoint1(OxVector(1, 0.25, 0));
  // A miss leaves the event unchanged, and the previous segment also hit at 0. Without clearing
  // the flag, a miss here would pass as a hit.
  e.setIsImpacted(false);
  a.intersectLineSegment(s, e);
  result = e.isImpacted() && withinTolerance(e.distance(), 0.0, 1e-8) && result;

  // Penetration of spheres of radii 2.5 and 1 three apart.
  place(a, OxVector(1, 0, 0), 2.5);
  place(b, OxVector(1, 3, 0), 1.0);
  OxVector p1, p2, n;
  d = 0.0;
  result = a.computePenetrationDistanceAndSupportPoints(b, x, p1, p2, d, n) && result;
  // The distance is 3 - 2.5 - 1 = -0.5. In an overlap the witnesses pass each other: this sphere's
  // point is at y = 2.5, the other's at y = 3 - 1 = 2.
  result = withinTolerance(d, -0.5, 1e-12) && p1.approxEq(OxVector(1, 2.5, 0), 1e-6) &&
           p2.approxEq(OxVector(1, 2, 0), 1e-6) && n.approxEq(OxVector(0, -1, 0), 1e-6) && result;
  OxSphere copy(a);
  result = a == copy && result;

  // Growing to include another sphere: the smallest enclosing sphere. The
  // containment results guard the rest of the test.
  place(a, OxVector(1, 0, 0), 1.0);
  // Along x the spheres cover 0 to 2 and 1.5 to 2.5. Their union runs from 0 to 2.5, which gives
  // centre 1.25 and radius 1.25.
  place(b, OxVector(2, 0, 0), 0.5);
  bool const containedBefore = a.contains(b);
  a.expandSelfToInclude(b);
  result =
      withinTolerance(a.radius(), 1.25, 1e-12) && a.center().approxEq(OxVector(1.25, 0, 0), 1e-12) && result;
  if (containedBefore || !a.contains(b)) return false;
  copy.setRadius(2.0);
  result = withinTolerance(copy.volume(), 33.510321638291124, 1e-12) && result;

  // A sphere fitted to a mesh contains each of its points.
  OxPolyPhysicalExtent const mesh = OxPolyPhysicalExtent::testObject();
  a.fitFromShape(mesh);
  OxXmlVectorVector const points = mesh.points();
  for (unsigned int i = 0; i < points.size(); ++i) result = a.contains(points[i]) && result;

  // The support point of the tessellation stays near the exact one.
  OxSphere t;
  place(t, OxVector(5, 0, 0), 5.0);
  t.setDetailLevel(3);
  OxVector const direction(1, 1, 2);
  OxVector const exact = t.supportPoint(direction);
  OxVector const tessellated = t.physicalExtent()->supportPoint(direction);
  // The tolerance is a tenth of the support point's distance from the origin, not of the radius.
  // The exact point is about (7.04, 2.04, 4.08), of length 8.39, so about 0.84 is allowed.
  return (exact - tessellated).mag() <= 0.1 * exact.mag() && result;
}

bool OxSphere::xmlInit() { return OxShape::xmlInit(); }
bool OxSphere::read(OxXmlReader& reader) {
  // registerComponents() hands out the members by address, so reading need not pass through the
  // setters that drop the mesh. It is dropped up front, whether or not the read succeeds.
  discardCachedMesh();
  return OxShape::read(reader);
}
bool OxSphere::write(OxXmlWriter& writer) const { return OxShape::write(writer); }

void OxSphere::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxSphere));
  OxShape::registerComponents();
  registerComponent(OxGeom::OxCenterToken, &m_center);
  registerComponent(OxGeom::OxRadiusToken, &m_radius);
}

OxToken const& OxSphere::classToken() { return OxGeom::OxSphereToken; }
OxToken OxSphere::token() const { return classToken(); }

OxVector const& OxSphere::center() const { return m_center.value(); }

void OxSphere::setCenter(OxVector const& center) {
  m_center = center;
  // The mesh is built around the old centre and would otherwise still be served by
  // physicalExtent().
  discardCachedMesh();
}

double OxSphere::radius() const { return m_radius.value(); }

void OxSphere::setRadius(double radius) {
  m_radius = radius;
  discardCachedMesh();
}

double OxSphere::volume() const {
  double const r = radius();
  return 4.1887902047863905 * (r * (r * r));
}

// The direction need not have unit length, as dividing the radius by its length normalises it. For
// a zero direction every surface point is equally valid; the choice is the point farthest from the
// origin, or the one on +z when the centre is the origin. Centre (5, 0, 0) with radius 5 then
// gives (10, 0, 0).
OxVector OxSphere::supportPoint(OxVector const& d) const {
  // GJK calls this per iteration: the plain root of the squared length.
  double const l = std::sqrt(d.magSquared());
  if (l != 0.0) return center() + d * (radius() / l);
  double const lc = center().mag();
  if (lc != 0.0) return center() * (radius() / lc + 1.0);
  return OxVector(0, 0, radius());
}

// Scales about the frame's origin, not about the centre: centre (1, 0, 0) and radius 2.5 with
// factor 2 become (2, 0, 0) and 5.
void OxSphere::scaleBy(double factor) {
  m_center = center() * factor;
  m_radius = radius() * factor;
  discardCachedMesh();
}

void OxSphere::transformBy(OxCoordinateSystemTransformation const& xf) {
  OxShape::transformBy(xf);
  // Only the centre is moved; the radius is kept, which holds for a placement that preserves
  // lengths.
  m_center = xf * center();
  discardCachedMesh();
}

OxSphere operator*(OxCoordinateSystemTransformation const& xf, OxSphere const& sphere) {
  return OxSphere(xf * sphere.center(), sphere.radius(), 3);
}

// --- single-shape queries -----------------------------------------------------

double OxSphere::distanceTo(OxVector const& p) const { return (center() - p).mag() - radius(); }

double OxSphere::distanceTo(OxLineSegment const& s) const { return s.distanceTo(center()) - radius(); }

// Comparing squares avoids a root. The test is strict, so a sphere of radius 0 does not intersect
// even its own centre.
bool OxSphere::checkIntersect(OxVector const& p) const {
  return radius() * radius() > (p - center()).magSquared();
}

// Strict like the point test: a segment that only touches the surface gives false, while
// intersectLineSegment() can still record such a contact as a hit.
bool OxSphere::checkIntersect(OxLineSegment const& s) const {
  return radius() * radius() > s.distanceSquaredTo(center());
}

// The small tolerance admits points that lie on the surface up to rounding, such as those that
// fitToPoints() has just placed there.
bool OxSphere::contains(OxVector const& p) const { return (center() - p).mag() - radius() <= 1e-12; }

bool OxSphere::contains(OxSphere const& o) const {
  return radius() >= (center() - o.center()).mag() + o.radius();
}

void OxSphere::intersectLineSegment(OxLineSegment const& s, OxShapePointEvent& event) const {
  intersectSphereWithLineSegment(center(), radius(), s, event);
}

// Solves |e0 + t d - c|² = r², that is a t² + b t + k = 0, where t runs from 0 at the first end
// point to 1 at the second. The segment is taken by value, and the references below point into
// that local copy.
void OxSphere::intersectSphereWithLineSegment(OxVector const& c, double r, OxLineSegment segment,
                                              OxShapePointEvent& event) {
  OxVector const& e0 = segment.endpoint0();
  OxVector const& d = segment.delta();
  OxVector const f = e0 - c;
  double const a = d.magSquared();
  double const b = 2.0 * d.dot(f);
  double const k = f.magSquared() - r * r;
  double const D = b * b - 4.0 * a * k;
  // A negative discriminant means that the whole line misses the sphere. A segment of length zero
  // is also a miss, even inside the ball, and leaving here keeps the divisions below from dividing
  // by zero.
  if (D < 0.0 || a == 0.0) return;
  double const s = std::sqrt(D);
  double const tExit = (s - b) / (2.0 * a);
  // For radius 2.5 at (1, 0, 0) and a segment from (1, 0, 10) to (1, 0, 1): a = 81, b = -180, k =
  // 93.75, D = 2025 and s = 45. Entry is at 135 / 162 = 0.833 and exit at 225 / 162 = 1.389.
  double const tEntry = (-b - s) / (2.0 * a);
  double t;
  // Roots on both sides of 0 mean that the segment starts inside, so the hit is at its start.
  // Otherwise only an entry within the segment counts: a sphere behind the start has both roots
  // negative, and one past the end has its entry above 1.
  if (tEntry <= 0.0 && 0.0 <= tExit)
    t = 0.0;
  else if (0.0 <= tEntry && tEntry <= 1.0)
    t = tEntry;
  else
    return;
  // The parameter is a fraction of the segment, so the length turns it into a distance: 0.833 of a
  // length of 9 is 7.5.
  OxPrimitive::recordHit(event, t * segment.length());
}

// --- growing and fitting ------------------------------------------------------

void OxSphere::expandSelfToInclude(OxSphere const& o) {
  // When the other sphere already holds this one, the whole object is assigned, including the
  // OxShape part. The merge further down changes only the centre and radius and keeps this
  // sphere's own attributes.
  if (o.contains(*this)) {
    *this = o;
    return;
  }
  if (contains(o)) return;
  OxVector const v = o.center() - center();
  double const L = v.mag();
  // Concentric spheres normally end in one of the containment tests above; this keeps 1 / L finite
  // in any case.
  if (L == 0.0) return;
  double const r = radius(), ro = o.radius();
  // p is this sphere's point farthest from the other, q the other's point farthest from this one,
  // and the new sphere has the line pq as its diameter. Centres 1 and 2 on x with radii 1 and 0.5
  // give p = 0 and q = 2.5, and the radius is (0.5 + (1 + 1)) / 2 = 1.25. The inputs are read
  // before the setters change this sphere.
  OxVector const p = center() - (v * r) * (1.0 / L);
  OxVector const q = o.center() + (v * ro) * (1.0 / L);
  setCenter((p + q) * 0.5);
  setRadius((ro + (r + L)) * 0.5);
}

// The old centre and radius are discarded, and the sphere grows from a ball of radius 0 at the
// first point. The result encloses the points up to rounding but need not be the smallest: (0, 0,
// 0), (2, 0, 0), (1, 2, 0) give radius 1.5 where 1.25 would do.
bool OxSphere::fitToPoints(OxXmlVectorVector const& points) {
  if (points.size() == 0) return false;
  setCenter(points[0]);
  setRadius(0.0);
  for (unsigned int i = 1; i < points.size(); ++i) expandSelfToInclude(OxSphere(points[i], 0.0, 3));
  return true;
}

// A mesh or a capsule replaces the present centre and radius, whereas a sphere is merged with
// them. To fit another sphere alone, the present extent must therefore already lie within it.
bool OxSphere::fitFromShape(OxShape const& o) {
  switch (o.type()) {
    case OxBaseMeshType:
    case OxPolygonMeshType:
    case OxTriangleMeshType: {
      // A failed cast or a mesh without points leaves the switch for the message and the false
      // result, with this sphere unchanged.
      OxBasePhysicalExtent const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&o);
      if (mesh == nullptr || !fitToPoints(mesh->points())) break;
      return true;
    }
    case OxSphereType:
      expandSelfToInclude(static_cast<OxSphere const&>(o));
      return true;
    case OxCapsuleType: {
      // The smallest sphere about the segment's midpoint that holds the
      // capsule: half the axis length plus the capsule's radius.
      OxCapsule const& c = static_cast<OxCapsule const&>(o);
      setCenter(c.lineSegment().center());
      setRadius(0.5 * c.lineSegment().length() + c.radius());
      return true;
    }
    default:
      break;
  }
  Ox::Print::instance().write(
      4, "OxSphere::fitFromShape-->expand from shapeID (%d) to shapeID (%d) not supported", type(), o.type());
  return false;
}

// --- pair queries -------------------------------------------------------------

bool OxSphere::computeDistanceAndWitnessPoints(OxShape const& other,
                                               OxCoordinateSystemTransformation const& xf, bool distanceOnly,
                                               OxVector& pointOnThis, OxVector& pointOnOther,
                                               double& distance, OxVector& direction) const {
  // The type test must stay ahead of the cast and of the first write, because callers rely on the
  // outputs being untouched when the answer is false.
  if (other.type() != OxSphereType) return false;
  OxSphere const& o = static_cast<OxSphere const&>(other);
  OxVector const cOther = xf * o.center();
  direction = center() - cOther;
  double const q = direction.magSquared();
  distance = (std::sqrt(q) - radius()) - o.radius();
  // With distanceOnly set, the direction stays the raw difference of the centres, not a unit
  // vector. Concentric spheres have no direction to normalise: it stays zero, the witnesses keep
  // the caller's values, and the distance is still minus the sum of the radii.
  if (!distanceOnly && q != 0.0) {
    direction.normalize();
    pointOnThis = center() - direction * radius();
    // The point is found in this sphere's frame and then carried into the other's own frame, as
    // the pair contract asks.
    pointOnOther = xf.inverse() * (cOther + direction * o.radius());
  }
  return true;
}

double OxSphere::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                            OxShapeProximityDescriptor const& descriptor,
                            OxSystemShapeProximityState& state) const {
  unsigned int const t = other.type();
  // This relies on the order of the type codes: codes up to OxTriangleMeshType go to the base
  // without being asked whether they are convex. A new type's number therefore decides which
  // branch it takes.
  if (t <= OxTriangleMeshType) return OxShape::distanceTo(other, xf, descriptor, state);
  if (t == OxSphereType) {
    OxSphere const& o = static_cast<OxSphere const&>(other);
    return ((center() - xf * o.center()).mag() - radius()) - o.radius();
  }
  if (other.isConvex()) return OxShape::distanceTo(other, xf, descriptor, state);
  Ox::Print::instance().write(
      4, "OxSphere::distanceTo-->Distance from shapeID (%d) to shapeID (%d) not supported", type(), t);
  return failedDistance();
}

double OxSphere::distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                            OxShapeProximityDescriptor const& descriptor,
                                            OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                            OxVector& pointOnOther) const {
  unsigned int const t = other.type();
  if (t <= OxTriangleMeshType)
    return OxShape::distanceAndWitnessPointsTo(other, xf, descriptor, state, pointOnThis, pointOnOther);
  if (t == OxSphereType) {
    double d = 0.0;
    OxVector direction;
    // The flag can be ignored because the type has just been checked. For concentric spheres the
    // witness points are left as the caller passed them.
    computeDistanceAndWitnessPoints(other, xf, false, pointOnThis, pointOnOther, d, direction);
    return d;
  }
  if (other.isConvex())
    return OxShape::distanceAndWitnessPointsTo(other, xf, descriptor, state, pointOnThis, pointOnOther);
  Ox::Print::instance().write(
      4, "OxSphere::distanceAndWitnessPointsTo-->Distance from shapeID (%d) to shapeID (%d) not supported",
      type(), t);
  return failedDistance();
}

bool OxSphere::checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                              OxShapeProximityDescriptor const& descriptor,
                              OxSystemShapeProximityState& state, ShapeKeyPairList*) const {
  unsigned int const t = other.type();
  if (t == OxSphereType) {
    OxSphere const& o = static_cast<OxSphere const&>(other);
    double const rr = radius() + o.radius();
    // Touching counts as intersecting here, unlike in the point and segment tests above. The
    // collision pair list is an unnamed parameter and is not filled in any branch.
    return rr * rr >= (center() - xf * o.center()).magSquared();
  }
  if (t == OxPolygonMeshType || t == OxTriangleMeshType) {
    // A facet may cross the ball with every vertex outside it: a convex mesh
    // is measured by GJK, any other by the mesh's own distance from the
    // centre carried into its frame.
    if (other.isConvex())
      return meets(OxShape::distanceTo(other, xf, descriptor, state), other, xf, "OxSphere::checkIntersect");
    // The inverse takes the centre into the mesh's frame, where the mesh measures its distance to
    // a point. The comparison is strict, so a ball that just touches such a mesh does not
    // intersect it.
    return other.distanceTo(xf.inverse() * center()) - radius() < 0.0;
  }
  // A code up to OxTriangleMeshType that the branches above did not take is refused here even if
  // the shape is convex. It gets the message and false, which a caller cannot tell from a pair
  // that is apart.
  if (t > OxTriangleMeshType && other.isConvex())
    return meets(OxShape::distanceTo(other, xf, descriptor, state), other, xf, "OxSphere::checkIntersect");
  Ox::Print::instance().write(
      4, "OxSphere::checkIntersect-->Check from shapeID (%d) to shapeID (%d) not supported", type(), t);
  return false;
}

bool OxSphere::computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                          OxCoordinateSystemTransformation const& xf,
                                                          OxVector& pointOnThis, OxVector& pointOnOther,
                                                          double& distance, OxVector& direction) const {
  if (other.type() == OxSphereType) {
    // For concentric spheres the result is true with a zero direction and unset witness points, so
    // a caller must not assume a unit vector.
    computeDistanceAndWitnessPoints(other, xf, false, pointOnThis, pointOnOther, distance, direction);
    return distance <= 0.0;
  }
  return OxShape::computePenetrationDistanceAndSupportPoints(other, xf, pointOnThis, pointOnOther, distance,
                                                             direction);
}

// --- mesh -----------------------------------------------------------------------

void OxSphere::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  OxBasePhysicalExtent* mesh = physicalExtent();
  // The mesh is appended; entries already in the list are kept.
  if (mesh != nullptr) meshes.push_back(mesh);
}

OxBasePhysicalExtent* OxSphere::physicalExtent() const {
  // The builder runs only when a mesh has to be made, so the result reflects the sphere at that
  // moment and stays valid until discardCachedMesh() is called.
  return obtainCachedMesh([this] { return buildMesh(); });
}

// Returns a newly allocated mesh and keeps no pointer to it, so the caller takes ownership.
OxPolyPhysicalExtent* OxSphere::buildMesh() const {
  OxPolyPhysicalExtent* mesh = new OxPolyPhysicalExtent();
  // Copies only the OxShape part of the sphere into the mesh, whose own class is unaffected. It
  // comes first so that it cannot overwrite the geometry and surfaces set below.
  static_cast<OxShape&>(*mesh) = *this;
  icosahedron(*mesh, radius(), center(), detailLevel());
  // At a nonzero level the mesh is drawn in the bounding colour instead of the sphere's own
  // surface, and it brings a surface map that defines that name.
  if (bvhLevel() != 0) {
    mesh->setPolygonSurface(theBoundingSurface);
    SurfaceMap bounding;
    bounding.add(theBoundingSurface, OxDataMap::boundingColor());
    mesh->setSurfaces(bounding);
  } else {
    mesh->setPolygonSurface(surfaceProperty());
  }
  return mesh;
}
