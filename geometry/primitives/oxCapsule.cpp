/*
 * A capsule is held as an axis segment and a radius, and nearly every query reduces to a distance
 * from the segment with radii taken off. Pair queries receive xf, which carries the other shape
 * into this capsule's frame; spheres and capsules get closed forms, and other convex shapes go to
 * the shape framework. The fitting code chooses an axis first and then only widens the radius
 * until everything is held. The mesh is built from the axis and radius on demand and cached, so
 * code that changes either one must also discard it.
 */
#include "geometry/primitives/oxCapsule.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxProximityCore.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxPrimitiveSupport.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/shapes/oxShapeSelfTestFixture.h"
#include "geometry/spatial/oxSpatialMatrix.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxCapsule::OxCapsule() : m_radius(0.0) {}

OxCapsule::OxCapsule(OxLineSegment const& axis, double radius) : m_axis(axis), m_radius(radius) {}

OxCapsule::OxCapsule(OxCapsule const& other)
    : OxShape(other), m_axis(other.m_axis), m_radius(other.m_radius) {}

OxCapsule::~OxCapsule() = default;

OxCapsule& OxCapsule::operator=(OxCapsule const& other) {
  if (this != &other) {
    OxShape::operator=(other);
    m_axis = other.m_axis;
    m_radius = other.m_radius;
  }
  return *this;
}

// The radii are compared exactly, without a tolerance, so two capsules that differ only by
// rounding are unequal.
bool OxCapsule::operator==(OxCapsule const& other) const {
  return OxShape::operator==(other) && m_axis == other.m_axis && radius() == other.radius();
}

OxCapsule OxCapsule::testObject() {
  return OxCapsule(OxLineSegment(OxVector(-1, 0, 0), OxVector(1, 0, 0)), 2.5);
}

OxXmlObject* OxCapsule::clone() const { return new OxCapsule(*this); }
OxXmlObject* OxCapsule::newObject() const { return new OxCapsule(); }

// Null gives false, and the exact type match has to come before the cast: an object of another
// class derived from the same base must not be read as a capsule.
bool OxCapsule::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCapsule const*>(other);
}

// Each check is written with ok as the last operand, so it still runs after an earlier one has
// failed and a single run reports every message.
bool OxCapsule::selfTest() const {
  using OxShapeSelfTest::within;
  // Going through the setters drops the cached mesh, which lets the same capsule object be reused
  // for one case after another.
  auto set = [](OxCapsule& c, OxVector const& p, OxVector const& q, double r) {
    c.setLineSegment(OxLineSegment(p, q));
    c.setRadius(r);
  };
  OxCapsule a;
  OxLineSegment axis;
  axis.setEndpoint0(OxVector(-2, 0, 0));
  a.setLineSegment(axis);
  a.setRadius(0.5);
  bool ok = OxXml::roundTripSelfTest(a, "OxCapsule.xml", classToken(), OxXml::OxRoundTripChecks::WithoutCopy);

  // The exact support point against the one of the tessellated mesh.
  for (OxVector const& direction : {OxVector(1.5, 0.1, 0), OxVector(-1.5, 0, -0.1)}) {
    OxCapsule c(a);
    c.setDetailLevel(2);
    OxBasePhysicalExtent const* mesh = c.physicalExtent();
    if (!mesh || !c.supportPoint(direction).approxEq(mesh->supportPoint(direction), 0.1)) {
      Ox::Print::instance().write(4, "OxCapsule support point calculation failed.\n");
      ok = false;
    }
  }

  OxShapeSelfTest::PairFixture pair;
  OxCapsule b;
  set(a, {-1, 0, 0}, {1, 0, 0}, 0.5);
  set(b, {-1, 3, 0}, {1, 3, 0}, 0.5);
  // The axes are parallel and 3 apart; less the two radii of 0.5 that leaves 2.
  ok = within(pair.distance(a, b), 2, 1e-12) && ok;
  b.setLineSegment(OxLineSegment(OxVector(0, 3, -1), OxVector(0, 3, 1)));
  OxVector w1, w2;
  // Now the axes cross at right angles, so the nearest pair is unique, (0, 0, 0) and (0, 3, 0),
  // and the witness points can be checked as well as the distance.
  ok = within(pair.witnessDistance(a, b, w1, w2), 2, 1e-12) && ok;
  ok = w1.approxEq(OxVector(0, 0.5, 0), 1e-6) && w2.approxEq(OxVector(0, 2.5, 0), 1e-6) && ok;
  set(b, {-1, 3, 0}, {1, 3, 0}, 0.5);
  ok = !pair.intersects(a, b) && ok;
  b.setRadius(3);
  ok = pair.intersects(a, b) && ok;
  // Touching a sphere counts as meeting it.
  OxSphere s1(OxVector(10, 0, 0), 5, 3), s2(OxVector(10, 0, 0), 5, 3);
  set(a, {0, 0, 0}, {4, 0, 0}, 1);
  // The axis ends at x = 4, 6 from the sphere's centre, and 6 - 1 - 5 = 0.
  ok = within(pair.distance(a, s1), 0, 1e-12) && ok;
  ok = pair.intersects(a, s2) && ok;

  // The pair distance is symmetric and unchanged by one rigid motion of both.
  set(a, {-1, 0.5, 0}, {1, 0, 0}, 0.3);
  set(b, {-1, 3, 4}, {1, 3, 0}, 0.2);
  double const d1 = pair.distance(a, b), d2 = pair.distance(b, a);
  OxCoordinateSystemTransformation const motion = OxCoordinateSystemTransformation::testObject();
  double const d3 = pair.distance(motion * a, motion * b);
  ok = std::fabs(d1 - d2) <= 1e-12 && ok;
  ok = std::fabs(d1 - d3) <= 1e-12 && ok;

  {
    OxPolyPhysicalExtent box = OxPolyPhysicalExtent::testBox(1, 1, 1, "box");
    set(b, {2, 0, 0}, {4, 0, 0}, 0.5);
    OxStatedSystem const stated = OxStatedSystem::testObject();
    b.setStatedSystem(&stated);
    box.setStatedSystem(&stated);
    pair.state().resizeDatabaseToSystem(stated.system());
    // The capsule's near cap reaches x = 1.5, so a gap of 1 means the box's face at x = 0.5. The
    // tolerance is wide because this pair goes through the framework, not a closed form.
    ok = within(pair.distance(b, box), 1, 0.1) && ok;
  }

  // Penetration of capsules and a sphere.
  set(a, {3, -1, 0}, {3, 3, 0}, 1.5);
  set(b, {1, 5, 0}, {5, 5, 0}, 1);
  ok = pair.penetration(a, b, -0.5, 1e-12, {3, 4.5, 0}, {3, 4, 0}, {0, -1, 0}) && ok;
  b.setLineSegment(OxLineSegment(OxVector(-2, 5, 0), OxVector(2, 5, 0)));
  double const r5 = OxMath::sqrt(5.0);
  // The nearest core points are the ends (3, 3, 0) and (2, 5, 0), whose difference is (1, -2, 0)
  // with length r5. This covers a normal that is not along a coordinate axis.
  ok = pair.penetration(a, b, r5 - 2.5, 1e-9, {3 - 1.5 / r5, 3 + 3 / r5, 0}, {2 + 1 / r5, 5 - 2 / r5, 0},
                        {1 / r5, -2 / r5, 0}) &&
       ok;
  b.setLineSegment(OxLineSegment(OxVector(1, 1, -2), OxVector(5, 1, -2)));
  ok = pair.penetration(a, b, -0.5, 1e-12, {3, 1, -1.5}, {3, 1, -1}, {0, 0, 1}) && ok;
  s2.setCenter(OxVector(3, 1, -2));
  s2.setRadius(1);
  ok = pair.penetration(a, s2, -0.5, 1e-12, {3, 1, -1.5}, {3, 1, -1}, {0, 0, 1}) && ok;

  OxCapsule d(a);
  ok = a == d && ok;
  d.setRadius(2);
  d.setLineSegment(OxLineSegment());
  // The default segment has no length, so only the ball of radius 2 is left: 4/3 * pi * 8.
  ok = within(d.volume(), 33.510321638291124, 1e-12) && ok;

  // Segment hits on the capsule around the z axis from -5 to 5, radius 2.
  OxLineSegment l;
  l.setEndpoint0(OxVector(0, 0, 5));
  l.setEndpoint1(OxVector(0, 0, -5));
  d.setLineSegment(l);
  d.setRadius(2);
  // The hits at 8 are the top cap at z = 7 seen from 15, its mirror image, and the wall at y = -2
  // seen from -10. The two misses pass beside the wall and stop short of it, and the last three
  // segments start inside, which counts as a hit at distance 0.
  ok = OxShapeSelfTest::segmentHits(d, {{{0, 0, 15}, {0, 0, -5}, true, 8},
                                        {{0, 0, -15}, {0, 0, 5}, true, 8},
                                        {{0, -10, 0}, {0, 10, 0}, true, 8},
                                        {{3, -10, 0}, {3, 10, 0}, false, 0},
                                        {{0, -10, 0}, {0, -3, 0}, false, 0},
                                        {{0, 0, 0}, {10, 0, 2}, true, 0},
                                        {{0, 0, 0}, {0, 0, 2}, true, 0},
                                        {{0, 0, 0}, {0, 1, 2}, true, 0}}) &&
       ok;

  OxCapsule e;
  set(e, {1, 2, 0}, {-1, -2, 5}, 2);
  // The slanting axis exercises the rotation in buildMesh; the mesh's support point may differ
  // from the exact one by a tenth of that point's distance from the origin.
  e.setDetailLevel(3);
  OxVector const u(1, 1, 1);
  OxBasePhysicalExtent const* mesh = e.physicalExtent();
  OxVector const p = e.supportPoint(u);
  return mesh && !((p - mesh->supportPoint(u)).mag() > 0.1 * p.mag()) && ok;
}

bool OxCapsule::xmlInit() { return OxShape::xmlInit(); }
// registerComponents hands out the addresses of the axis and radius, so reading can change them
// without passing through the setters. The mesh therefore has to be discarded here.
bool OxCapsule::read(OxXmlReader& reader) {
  discardCachedMesh();
  return OxShape::read(reader);
}
bool OxCapsule::write(OxXmlWriter& writer) const { return OxShape::write(writer); }

void OxCapsule::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxCapsule));
  OxShape::registerComponents();
  registerComponent(OxGeom::OxLineSegmentToken, &m_axis);
  registerComponent(OxGeom::OxRadiusToken, &m_radius);
}

OxToken const& OxCapsule::classToken() { return OxGeom::OxCapsuleToken; }
OxToken OxCapsule::token() const { return classToken(); }

OxLineSegment const& OxCapsule::lineSegment() const { return m_axis; }

// The cached mesh holds points computed from the old axis, so it must go with it. The same holds
// for the radius, for scaling and for moving the capsule.
void OxCapsule::setLineSegment(OxLineSegment const& axis) {
  m_axis = axis;
  discardCachedMesh();
}

double OxCapsule::radius() const { return m_radius.value(); }

void OxCapsule::setRadius(double radius) {
  m_radius = radius;
  discardCachedMesh();
}

// The wall's cylinder plus one whole ball, since the two half-sphere caps together make a sphere.
// An axis of no length leaves just the ball.
double OxCapsule::volume() const {
  double const r = radius();
  double const pi = 3.14159265358979323846;
  return pi * m_axis.length() * r * r + (4.0 / 3.0) * pi * r * r * r;
}

// The direction need not be of unit length; selfTest passes (1.5, 0.1, 0) and (1, 1, 1).
OxVector OxCapsule::supportPoint(OxVector const& d) const {
  return supportPointOf(m_axis.endpoint0(), m_axis.endpoint1(), radius(), d);
}

// Scales about the frame's origin, not the capsule's middle, so the capsule moves as well: an axis
// from x = 1 to x = 3 scaled by 2 runs from 2 to 6.
void OxCapsule::scaleBy(double f) {
  m_axis.setEndpoints(m_axis.endpoint0() * f, m_axis.endpoint1() * f);
  m_radius = radius() * f;
  discardCachedMesh();
}

// The motion is rigid, so the radius stays as it is. The mesh is still discarded because its
// points are stored in the placed position.
void OxCapsule::transformBy(OxCoordinateSystemTransformation const& xf) {
  OxShape::transformBy(xf);
  m_axis.transformBy(xf);
  discardCachedMesh();
}

// Only the axis and radius carry over. The result is a fresh shape, so settings kept in the
// OxShape part, such as the detail level, are not copied from c.
OxCapsule operator*(OxCoordinateSystemTransformation const& xf, OxCapsule const& c) {
  return OxCapsule(xf * c.lineSegment(), c.radius());
}

// --- single-shape queries -------------------------------------------------------

double OxCapsule::distanceTo(OxVector const& p) const { return m_axis.distanceTo(p) - radius(); }

// The result is signed. It falls to -radius when the segment touches the axis and goes no lower,
// however far the segment runs through the capsule.
double OxCapsule::distanceTo(OxLineSegment const& s) const { return m_axis.distanceTo(s) - radius(); }

// Squares are compared to spare the root. The test is strict, so a point exactly on the surface is
// outside and a capsule of radius 0 holds no point; the pair test against spheres and capsules
// counts touching instead.
bool OxCapsule::checkIntersect(OxVector const& p) const {
  return m_axis.distanceSquaredTo(p) < radius() * radius();
}

bool OxCapsule::checkIntersect(OxLineSegment const& s) const {
  return m_axis.distanceSquaredTo(s) < radius() * radius();
}

// The capsule is tried as two end balls and the tube between them, all writing to the same event,
// which has to end up with the nearest hit. In selfTest the segment from z = 15 down to -5 meets
// the upper ball after 8 and the lower one after 18, and 8 is expected.
void OxCapsule::intersectLineSegment(OxLineSegment const& s, OxShapePointEvent& event) const {
  OxSphere::intersectSphereWithLineSegment(m_axis.endpoint0(), radius(), s, event);
  // A hit at distance 0 means the segment starts inside, and no later part can give a nearer one.
  if (event.isImpacted() && event.distance() == 0.0) return;
  OxSphere::intersectSphereWithLineSegment(m_axis.endpoint1(), radius(), s, event);
  if (event.isImpacted() && event.distance() == 0.0) return;
  OxCylinder::intersectCylindricalTubeWithLineSegment(m_axis, radius(), s, event);
}

// --- growing and fitting --------------------------------------------------------

bool OxCapsule::expandToInclude(OxXmlVectorVector const& points) {
  // The axis's own segment record and the radius in locals: each point then
  // costs one distance call, not the two virtual calls of distanceTo and
  // radius() and the axis's chain of calls. The steps are distanceTo's, the
  // root taken as OxMath::sqrt takes it.
  OxProximity::Segment axis;
  axis.a = m_axis.endpoint0();
  axis.b = m_axis.endpoint1();
  axis.delta = m_axis.delta();
  axis.lengthSquared = m_axis.lengthSquared();
  double r = m_radius.value();
  bool grew = false;
  // Each point is measured against the radius as grown so far, so r ends as the larger of the old
  // radius and the farthest point's distance. From radius 1, points at 1.5 and 3 from the axis add
  // 0.5 and then 1.5, giving 3.
  for (unsigned int i = 0; i < points.size(); ++i) {
    double const squared = OxProximity::pointSegment(axis, points[i]);
    double const d = (squared > 0.0 ? std::sqrt(squared) : 0.0) - r;
    if (d > 0.0) {
      r = r + d;
      grew = true;
    }
  }
  // The member is written once, after the loop, and the mesh is kept when every point was already
  // inside. An empty list also returns false.
  if (grew) {
    m_radius = r;
    discardCachedMesh();
  }
  return grew;
}

// Distance to a convex body is greatest at an end of a segment, so the two endpoints suffice. The
// axis stays put and only the radius grows. With radius 1, a far endpoint 4 from the axis and an
// other radius of 0.5, e = 3 + 0.5 and the radius becomes 4.5.
bool OxCapsule::expandToInclude(OxCapsule const& other) {
  double const e =
      std::max(distanceTo(other.lineSegment().endpoint0()), distanceTo(other.lineSegment().endpoint1())) +
      other.radius();
  if (!(e > 0.0)) return false;
  setRadius(radius() + e);
  return true;
}

// Finds the points' principal axes, boxes the points in that frame, lays the capsule along the
// box's longest side and finally widens it to take in what still sticks out. It returns true for
// any input; no points give a capsule of zero radius.
bool OxCapsule::fitToPoints(OxXmlVectorVector const& points) {
  unsigned int const n = points.size();
  if (n == 0) {
    setLineSegment(OxLineSegment());
    setRadius(0.0);
    return true;
  }
  OxVector c;
  for (unsigned int i = 0; i < n; ++i) c += points[i];
  c = c * (1.0 / n);
  OxSecondMoment scatter;
  double xx = 0, yy = 0, zz = 0, xy = 0, xz = 0, yz = 0;
  for (unsigned int i = 0; i < n; ++i) {
    OxVector const d = points[i] - c;
    xx += d.x * d.x, yy += d.y * d.y, zz += d.z * d.z;
    xy += d.x * d.y, xz += d.x * d.z, yz += d.y * d.z;
  }
  // The sums are not divided by n: scaling a symmetric matrix leaves its eigenvectors as they
  // were.
  scatter.set(xx, yy, zz, xy, xz, yz);
  // The principal axes as an orthonormal right-handed frame: the
  // eigenvectors of repeated eigenvalues need not be orthogonal, and the
  // basis may be a reflection, which no orientation represents.
  OxVector values, a0, a1, a2;
  scatter.spatialMatrix().getSymmetricEigensystem(values, a0, a1, a2);
  if (a0.magSquared() == 0.0) a0 = OxVector(1, 0, 0);
  a0.normalize();
  // Removes the part of a1 along a0. If almost nothing is left, the two were parallel and a
  // coordinate axis takes its place: x, unless a0 already lies close to x, then y. The second
  // projection is needed for that replacement, which is not yet perpendicular to a0.
  a1 -= a0 * a1.dot(a0);
  if (a1.magSquared() < 1e-24) a1 = std::fabs(a0.x) < 0.9 ? OxVector(1, 0, 0) : OxVector(0, 1, 0);
  a1 -= a0 * a1.dot(a0);
  a1.normalize();
  a2 = a0.cross(a1);
  OxOrientation R;
  R.setFromDcmColumns(a0, a1, a2);
  OxOrientation const Rinv = R.inverse();
  // The bounds start inside out so that the first point sets both; n is at least 1 here.
  OxVector hi(-1e300, -1e300, -1e300), lo(1e300, 1e300, 1e300);
  for (unsigned int i = 0; i < n; ++i) {
    // The points are turned about the origin without subtracting the mean, so R alone brings the
    // box's middle m back to its place.
    OxVector const q = Rinv * points[i];
    for (unsigned int k = 0; k < 3; ++k) {
      hi[k] = std::max(hi[k], q[k]);
      lo[k] = std::min(lo[k], q[k]);
    }
  }
  OxVector const m = (hi + lo) * 0.5;
  OxVector const ext = hi - lo;
  // Ties go to the later axis. The chosen side is never shorter than the others, which keeps the
  // half length computed below from being negative.
  unsigned int axis = 2;
  if (ext.x > ext.y && ext.x > ext.z)
    axis = 0;
  else if (ext.y > ext.z)
    axis = 1;
  double const r0 = 0.5 * std::max(ext[(axis + 1) % 3], ext[(axis + 2) % 3]);
  OxVector h;
  // The segment is shortened by the radius at each end so that the caps finish at the box's end
  // faces. Extents 10, 4 and 2 give a radius of 2 and a half length of 3, reaching 5 each way.
  h[axis] = ext[axis] / 2.0 - r0;
  m_axis.setEndpoints(R * (m - h), R * (m + h));
  m_radius = r0;
  discardCachedMesh();
  // The box's corners can lie outside the rounded capsule, so the radius must be grown once axis
  // and radius are in place. A cube of side 2 gives a ball of radius 1, which corner points widen
  // to the root of 3.
  expandToInclude(points);
  return true;
}

namespace {

/// The union branch of OxCapsule::fitFromShape: the capsule is unchanged
/// when it fails.
bool fitToUnion(OxCapsule& capsule, OxExtentUnion const& u) {
  OxShape const* left = u.left();
  OxShape const* right = u.right();
  if (!left && !right) {
    Ox::Print::instance().write(4, "OxCapsule::fitFromShape-->the union has no operands");
    return false;
  }
  // With a single operand the fit is simply that operand's.
  if (!left || !right) return capsule.fitFromShape(left ? *left : *right);
  // Each operand's capsule grown to hold the other's: the smaller one wins,
  // the right operand's when they are equal.
  OxCapsule a;
  OxCapsule b;
  // Both fits go into locals, so a failure of either leaves the caller's capsule alone. An operand
  // may itself be a union, which recurses through fitFromShape.
  if (!a.fitFromShape(*left) || !b.fitFromShape(*right)) return false;
  // Growing keeps each capsule's own axis, so the two results can differ a lot. For balls of
  // radius 1 and 3 with centres 10 apart, the first grows to radius 13 and the second to 11, and
  // the second is chosen.
  OxCapsule grownA(a);
  grownA.expandToInclude(b);
  OxCapsule grownB(b);
  grownB.expandToInclude(a);
  OxCapsule const& chosen = grownB.volume() > grownA.volume() ? grownA : grownB;
  // Axis and radius are set one by one instead of assigning the whole capsule, so the target keeps
  // its own OxShape settings.
  capsule.setLineSegment(chosen.lineSegment());
  capsule.setRadius(chosen.radius());
  return true;
}

}  // namespace

// Returns false with the capsule unchanged when the shape cannot be fitted. A capsule argument is
// assigned whole, OxShape part included, while the other cases replace only the axis and radius.
bool OxCapsule::fitFromShape(OxShape const& o) {
  switch (o.type()) {
    case OxBaseMeshType:
    case OxPolygonMeshType:
    case OxTriangleMeshType: {
      OxBasePhysicalExtent const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&o);
      // A failed cast leaves the switch and ends in the unsupported message below.
      if (mesh == nullptr) break;
      mesh->usedPoints(m_scratch);
      return fitToPoints(m_scratch);
    }
    case OxSphereType: {
      OxSphere const& s = static_cast<OxSphere const&>(o);
      // Both ends at the centre make the capsule a ball, so the fit is exact.
      setLineSegment(OxLineSegment(s.center(), s.center()));
      setRadius(s.radius());
      return true;
    }
    case OxCapsuleType:
      *this = static_cast<OxCapsule const&>(o);
      return true;
    case OxConeType: {
      OxCone const& cone = static_cast<OxCone const&>(o);
      setLineSegment(cone.lineSegment());
      // The larger end radius holds the cone along its whole length; the caps then reach past both
      // of its ends.
      setRadius(std::max(cone.radius0(), cone.radius1()));
      return true;
    }
    case OxUnionType:
      return fitToUnion(*this, static_cast<OxExtentUnion const&>(o));
    default:
      break;
  }
  Ox::Print::instance().write(
      4, "OxCapsule::fitFromShape-->expand from shapeID (%d) to shapeID (%d) not supported", o.type(),
      type());
  return false;
}

// --- pair queries ---------------------------------------------------------------

bool OxCapsule::computeDistanceAndWitnessPoints(OxShape const& other,
                                                OxCoordinateSystemTransformation const& xf, bool distanceOnly,
                                                OxVector& pointOnThis, OxVector& pointOnOther,
                                                double& distance, OxVector& normal) const {
  // Only spheres and capsules are handled. Any other type returns false with the outputs
  // untouched, which tells the callers to take their general route.
  double const r = radius();
  if (other.type() == OxSphereType) {
    OxSphere const& s = static_cast<OxSphere const&>(other);
    OxVector const c = xf * s.center();
    double t = 0.0;
    double const sq = m_axis.distanceSquaredTo(c, t);
    // Here the sphere's radius comes off first, while distanceTo takes it off last, so the two
    // results can differ in the last digit.
    distance = (std::sqrt(sq) - s.radius()) - r;
    if (!distanceOnly) {
      OxVector a;
      m_axis.computePointOnLineSegment(t, a);
      OxVector n = a - c;
      n.normalize();
      pointOnThis = a - n * r;
      // The point on the other shape is returned in that shape's own frame, while pointOnThis and
      // the normal stay in this capsule's frame.
      pointOnOther = xf.inverse() * (c + n * s.radius());
      normal = n;
    }
    return true;
  }
  if (other.type() == OxCapsuleType) {
    OxCapsule const& o = static_cast<OxCapsule const&>(other);
    OxLineSegment const placed = xf * o.lineSegment();
    double s = 0.0, t = 0.0;
    // s runs along this axis and t along the placed one; each must be used with its own segment
    // below.
    double const sq = m_axis.distanceSquaredTo(placed, s, t);
    distance = (std::sqrt(sq) - r) - o.radius();
    if (!distanceOnly) {
      OxVector a, b;
      m_axis.computePointOnLineSegment(s, a);
      placed.computePointOnLineSegment(t, b);
      // n points from the other core towards this one, hence the minus for this surface and the
      // plus for the other. With core points (3, 3, 0) and (3, 5, 0) and radii 1.5 and 1, n is (0,
      // -1, 0) and the points are (3, 4.5, 0) and (3, 4, 0).
      OxVector n = a - b;
      n.normalize();
      pointOnThis = a - n * r;
      pointOnOther = xf.inverse() * (b + n * o.radius());
      normal = n;
    }
    return true;
  }
  return false;
}

double OxCapsule::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                             OxShapeProximityDescriptor const& descriptor,
                             OxSystemShapeProximityState& state) const {
  unsigned int const t = other.type();
  // The type ids are ordered, with the mesh types lowest, so this one comparison sends them all to
  // the framework.
  if (t <= OxTriangleMeshType) return OxShape::distanceTo(other, xf, descriptor, state);
  if (t == OxSphereType) {
    OxSphere const& s = static_cast<OxSphere const&>(other);
    return (m_axis.distanceTo(xf * s.center()) - radius()) - s.radius();
  }
  if (t == OxCapsuleType) {
    OxCapsule const& o = static_cast<OxCapsule const&>(other);
    double const d = m_axis.distanceTo(xf * o.lineSegment()) - radius() - o.radius();
    double const larger = std::max(radius(), o.radius());
    // Overlap is reported no deeper than the larger radius: crossing axes with radii 1 and 0.5
    // give d = -1.5, returned as -1. The sphere case above has no such limit.
    return (d < 0.0 && -d > larger) ? -larger : d;
  }
  if (other.isConvex()) return OxShape::distanceTo(other, xf, descriptor, state);
  Ox::Print::instance().write(
      4, "OxCapsule::distanceTo-->Distance from shapeID (%d) to shapeID (%d) not supported", type(), t);
  return failedDistance();
}

double OxCapsule::distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                             OxShapeProximityDescriptor const& descriptor,
                                             OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                             OxVector& pointOnOther) const {
  unsigned int const t = other.type();
  if (t == OxSphereType || t == OxCapsuleType) {
    double d = 0.0;
    OxVector normal;
    // The closed form does not limit the overlap as distanceTo does, so for deeply overlapping
    // capsules this value can be the lower of the two.
    if (computeDistanceAndWitnessPoints(other, xf, false, pointOnThis, pointOnOther, d, normal)) return d;
  }
  if (t <= OxCapsuleType || other.isConvex())
    return OxShape::distanceAndWitnessPointsTo(other, xf, descriptor, state, pointOnThis, pointOnOther);
  Ox::Print::instance().write(
      4, "OxCapsule::distanceAndWitnessPointsTo-->Distance from shapeID (%d) to shapeID (%d) not supported",
      type(), t);
  return failedDistance();
}

bool OxCapsule::checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                               OxShapeProximityDescriptor const& descriptor,
                               OxSystemShapeProximityState& state, ShapeKeyPairList*) const {
  unsigned int const t = other.type();
  double const r = radius();
  if (t == OxSphereType) {
    OxSphere const& s = static_cast<OxSphere const&>(other);
    double const rr = r + s.radius();
    // Touching counts as meeting, hence <=. The squares avoid a root.
    return m_axis.distanceSquaredTo(xf * s.center()) <= rr * rr;
  }
  if (t == OxCapsuleType) {
    OxCapsule const& o = static_cast<OxCapsule const&>(other);
    double const rr = r + o.radius();
    return m_axis.distanceSquaredTo(xf * o.lineSegment()) <= rr * rr;
  }
  if (t <= OxTriangleMeshType) {
    if (other.isConvex())
      return meets(OxShape::distanceTo(other, xf, descriptor, state), other, xf, "OxCapsule::checkIntersect");
    // A mesh that is not convex is asked for its own distance to the axis, and the radius is taken
    // off afterwards. The inverse carries the axis into the mesh's frame, so the mesh's points
    // need not be moved.
    return other.distanceTo(xf.inverse() * m_axis) - r <= 0.0;
  }
  if (other.isConvex())
    return meets(OxShape::distanceTo(other, xf, descriptor, state), other, xf, "OxCapsule::checkIntersect");
  Ox::Print::instance().write(
      4, "OxCapsule::checkIntersect-->Check from shapeID (%d) to shapeID (%d) not supported", type(), t);
  // An unsupported pair also answers false, so only the printed message tells it from shapes that
  // are apart.
  return false;
}

bool OxCapsule::computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                           OxCoordinateSystemTransformation const& xf,
                                                           OxVector& pointOnThis, OxVector& pointOnOther,
                                                           double& distance, OxVector& normal) const {
  // Touching counts as penetration. For a sphere or capsule the outputs are filled even when the
  // answer is false, with distance then holding the positive gap.
  if (computeDistanceAndWitnessPoints(other, xf, false, pointOnThis, pointOnOther, distance, normal))
    return !(distance > 0.0);
  return OxPrimitive::generalPenetration(*this, other, xf, pointOnThis, pointOnOther, distance, normal);
}

// --- mesh -------------------------------------------------------------------------

void OxCapsule::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  // The list receives the pointer that physicalExtent() returns, not a copy, so it should be
  // fetched again after the capsule changes.
  OxBasePhysicalExtent* mesh = physicalExtent();
  if (mesh != nullptr) meshes.push_back(mesh);
}

namespace {

std::string const theBoundingSurface = "Bounding";

// Subdivides the four base triangles of a unit half sphere, whose five base
// points are already at the end of the point list, and appends its facets;
// the facets' normal indices are their point indices. Each cap is built in a
// list of its own: the subdivision re-uses any point it finds, and a capsule
// of radius 1 and no length would hand the lower cap the upper cap's points.
void buildCap(OxShape const& shape, OxXmlVectorVector& points, OxXmlVectorType<OxPolygonWithKey>& facets,
              OxXmlVectorVector const& base, unsigned int level) {
  // Point 0 is the pole and 1 to 4 go round the rim. buildMesh lists the lower cap's rim in the
  // opposite sense, so this one table gives outward-facing triangles on both caps.
  static unsigned int const corners[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}};
  unsigned int const offset = points.size();
  OxXmlVectorVector cap(base);
  OxXmlVectorType<OxPolygonWithKey> capFacets;
  for (auto const& c : corners) shape.subdivide(cap, capFacets, c, static_cast<int>(level));
  for (unsigned int i = 0; i < cap.size(); ++i) points.pushBack(cap[i]);
  for (unsigned int f = 0; f < capFacets.size(); ++f) {
    OxPolygonWithKey const& built = capFacets[f];
    OxPolygonWithKey facet;
    for (unsigned int k = 0; k < built.numPoints(); ++k) {
      // The facet indices count within the cap's own list and are shifted to where its points land
      // in the shared one.
      facet.addPointIndex(built.pointIndex(k) + offset);
      facet.addNormalIndex(built.pointIndex(k) + offset);
    }
    facets.pushBack(facet);
  }
}

// The rim is looked up among the unit points, so that neither a large nor a
// tiny radius changes which points the tolerance takes.
unsigned int rimIndex(OxXmlVectorVector const& points, unsigned int begin, unsigned int end,
                      OxVector const& p) {
  // The caller limits the range to one cap, because both caps have rim points at the same unit
  // positions. 0xFFFFFFFF stands for not found.
  for (unsigned int i = begin; i < end; ++i)
    if (points[i].approxEq(p, 1e-6)) return i;
  return 0xFFFFFFFFu;
}

}  // namespace

OxBasePhysicalExtent* OxCapsule::physicalExtent() const {
  return obtainCachedMesh([this] { return buildMesh(); });
}

// Builds the capsule upright on the z axis, the lower cap centred at the origin and the upper one
// at height L, then turns it onto the axis and moves it to endpoint0. Caps and wall share the rim
// points.
OxPolyPhysicalExtent* OxCapsule::buildMesh() const {
  OxPolyPhysicalExtent* mesh = new OxPolyPhysicalExtent();
  // Copies only the OxShape part, so the mesh starts out with the capsule's shape settings.
  static_cast<OxShape&>(*mesh) = *this;
  double const L = m_axis.length();
  double const r = radius();
  unsigned int const level = detailLevel();

  OxXmlVectorVector points, normals;
  OxXmlVectorType<OxPolygonWithKey> facets;
  OxXmlVectorVector upperBase, lowerBase;
  for (OxVector const& p :
       {OxVector(0, 0, 1), OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(-1, 0, 0), OxVector(0, -1, 0)})
    upperBase.pushBack(p);
  for (OxVector const& p :
       {OxVector(0, 0, -1), OxVector(1, 0, 0), OxVector(0, -1, 0), OxVector(-1, 0, 0), OxVector(0, 1, 0)})
    lowerBase.pushBack(p);
  buildCap(*this, points, facets, upperBase, level);
  // Marks where the upper cap's points end, so it must be taken between the two calls; the rim
  // lookup and the lift by L both split the list here.
  unsigned int const upper = points.size();
  buildCap(*this, points, facets, lowerBase, level);
  // On a unit sphere a point is its own outward normal, so the copy has to be made before the
  // points are scaled and lifted.
  normals = points;

  // Each level halves the four quarter arcs of the rim: 4 points at level 0, 16 at level 2.
  unsigned int const N = 4u << level;
  std::vector<unsigned int> U(N), D(N);
  for (unsigned int k = 0; k < N; ++k) {
    double const a = k * 6.283185307179586 / N;
    OxVector const onRim(std::cos(a), std::sin(a), 0);
    U[k] = rimIndex(points, 0, upper, onRim);
    D[k] = rimIndex(points, upper, points.size(), onRim);
  }
  for (unsigned int i = 0; i < points.size(); ++i)
    points[i] = points[i] * r + (i < upper ? OxVector(0, 0, L) : OxVector());
  // A single missing rim point would put 0xFFFFFFFF into a facet as an index, so the wall is built
  // only when all are found.
  bool rimsFound = true;
  for (unsigned int k = 0; k < N; ++k) rimsFound = rimsFound && U[k] != 0xFFFFFFFFu && D[k] != 0xFFFFFFFFu;
  if (rimsFound) {
    for (unsigned int k = 0; k < N; ++k) {
      unsigned int const k1 = (k + 1) % N;
      // The wall strip between two neighbouring angles, split into two triangles wound to face
      // outward. k1 wraps round so that the last strip closes on the first.
      unsigned int const tris[2][3] = {{U[k], D[k], D[k1]}, {U[k], D[k1], U[k1]}};
      for (auto const& t : tris) {
        OxPolygonWithKey facet;
        for (unsigned int v : t) {
          facet.addPointIndex(v);
          facet.addNormalIndex(v);
        }
        facets.pushBack(facet);
      }
    }
  } else {
    Ox::Print::instance().write(4, "OxCapsule::physicalExtent(): the caps give no rim of %u points\n", N);
  }

  OxVector u = m_axis.delta();
  u.normalize();
  double const phi = (u.x == 0.0 && u.y == 0.0) ? 1.5707963267948966 : std::atan2(u.y, u.x);
  // Rounding can push u.z slightly past 1, where asin gives NaN, so such values are mapped to a
  // right angle directly.
  double const theta =
      std::fabs(u.z) < 1.0 ? std::asin(u.z) : (u.z > 0.0 ? 1.5707963267948966 : -1.5707963267948966);
  // The y rotation tips the upright capsule away from z and the z rotation then turns it to its
  // heading. For an axis along x both angles are 0, so only the quarter turn from z to x remains.
  OxOrientation const R =
      OxOrientation::zRotation(phi) * OxOrientation::yRotation(1.5707963267948966 - theta);
  // Normals are directions and are only turned; the points are also moved.
  for (unsigned int i = 0; i < normals.size(); ++i) normals[i] = R * normals[i];
  for (unsigned int i = 0; i < points.size(); ++i) points[i] = R * points[i] + m_axis.endpoint0();

  mesh->setPoints(points);
  mesh->setNormalsAndPolygons(normals, facets);
  // With a nonzero bvhLevel the mesh gets the bounding surface and colour in place of the
  // capsule's own surface.
  if (bvhLevel() != 0) {
    mesh->setPolygonSurface(theBoundingSurface);
    SurfaceMap bounding;
    bounding.add(theBoundingSurface, OxDataMap::boundingColor());
    mesh->setSurfaces(bounding);
  } else {
    mesh->setPolygonSurface(surfaceProperty());
  }
  // Queries that branch on isConvex, as checkIntersect does, can then treat the mesh as a convex
  // body.
  mesh->setIsConvex(true);
  return mesh;
}
