/*
 * Answers distance, contact, witness and penetration queries for the solid that lies on and below
 * a boundary plane, given by a base point and an outward normal. In pair queries xf carries the
 * other shape into this frame; shapes that can measure a plane themselves get the boundary carried
 * into their frame instead. distanceTo picks the route by type, the contact and witness queries
 * build on its result, and deepestPoint finds the lowest point of a mesh or convex shape. Without
 * a normal the queries report failure. The setters, scaleBy, transformBy and read discard the
 * cached mesh, which is built on request.
 */
#include "geometry/primitives/oxHalfSpace.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxPrimitiveSupport.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxShapeSelfTestFixture.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxSelfTestRoundTrip.h"

OxHalfSpace::OxHalfSpace() = default;

OxHalfSpace::OxHalfSpace(OxVector const& basePoint, OxVector const& normal) {
  m_basePoint = basePoint;
  // A zero normal is refused here without any sign to the caller: the object is then left with no
  // normal, and its distance queries fail until one is set.
  setNormal(normal);
}

OxHalfSpace::OxHalfSpace(OxHalfSpace const& other)
    : OxShape(other), m_basePoint(other.m_basePoint), m_normal(other.m_normal) {}

OxHalfSpace::~OxHalfSpace() = default;

OxHalfSpace& OxHalfSpace::operator=(OxHalfSpace const& other) {
  if (this != &other) {
    OxShape::operator=(other);
    m_basePoint = other.m_basePoint;
    m_normal = other.m_normal;
  }
  return *this;
}

bool OxHalfSpace::operator==(OxHalfSpace const& other) const {
  return OxShape::operator==(other) && m_basePoint == other.m_basePoint && m_normal == other.m_normal;
}

OxHalfSpace OxHalfSpace::testObject() {
  OxHalfSpace h;
  h.setNormal(OxVector(1, 0, 0));
  h.setBasePoint(OxVector(0, 0, 0));
  return h;
}

OxXmlObject* OxHalfSpace::clone() const { return new OxHalfSpace(*this); }
OxXmlObject* OxHalfSpace::newObject() const { return new OxHalfSpace(); }

bool OxHalfSpace::equality(OxXmlObject const* other) const {
  // The exact type match makes the cast valid and also keeps an object of a derived class from
  // comparing equal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxHalfSpace const*>(other);
}

bool OxHalfSpace::selfTest() const {
  using OxShapeSelfTest::within;
  // A default half space has no normal and its document is refused on
  // reading, so the round trip writes the sample, which bounds x <= 0.
  OxHalfSpace a = testObject();
  // Each later check is combined as "check && ok", with the check first, so all of them run even
  // after one has failed.
  bool ok =
      OxXml::roundTripSelfTest(a, "OxHalfSpace.xml", classToken(), OxXml::OxRoundTripChecks::WithoutCopy);
  auto set = [](OxHalfSpace& h, OxVector const& base, OxVector const& normal) {
    h.setBasePoint(base);
    h.setNormal(normal);
  };

  OxVector const q(5, 0, 0);
  set(a, OxVector(0, 0, 0), OxVector(1, 0, 0));
  ok = within(a.distanceTo(q), 5, 1e-5) && ok;
  set(a, OxVector(0, 0, 0), OxVector(1, -1, 0));
  // The normal is scaled to unit length, so the distance is 5 / sqrt(2) = 3.5355.
  ok = within(a.distanceTo(q), 3.5355, 1e-4) && ok;
  set(a, OxVector(0, 0, 0), OxVector(-1, 1, 0));
  ok = within(a.distanceTo(q), 0, 1e-4) && ok;
  OxLineSegment g(OxVector(5, 1, 0), OxVector(5, -1, 0));
  set(a, OxVector(0, 0, 0), OxVector(1, 0, 0));
  ok = within(a.distanceTo(g), 5, 1e-5) && ok;
  g.setEndpoint0(OxVector(-5, 1, 0));
  g.setEndpoint1(OxVector(-5, -1, 0));
  ok = within(a.distanceTo(g), 0, 1e-5) && ok;
  g.setEndpoint0(OxVector(5, 1, 0));
  g.setEndpoint1(OxVector(-5, -1, 0));
  ok = within(a.distanceTo(g), 0, 1e-5) && ok;
  g.setEndpoint0(OxVector(3, 1, 0));
  g.setEndpoint1(OxVector(4, 3, 0));
  // The ends are 3 and 4 above the boundary x = 0, and the nearer one counts.
  ok = within(a.distanceTo(g), 3, 1e-5) && ok;

  OxShapeSelfTest::PairFixture pair;
  OxHalfSpace b;
  set(b, OxVector(10, 0, 0), OxVector(-1, 0, 0));
  // The solids are x <= 0 and x >= 10, facing each other across a gap of 10. Turning the second
  // normal round nests one in the other, which gives 0 below.
  ok = within(pair.distance(a, b), 10, 1e-5) && ok;
  set(b, OxVector(10, 0, 0), OxVector(1, 0, 0));
  ok = within(pair.distance(a, b), 0, 1e-5) && ok;
  OxRectangle const r(OxVector(2, -1, 0), OxVector(0, 2, 0), OxVector(0, 0, 1));
  // The rectangle lies 2 above the boundary and the radius is 4, so 2 - 4 = -2 is raised to 0.
  ok = within(pair.distance(a, OxLozenge(r, 4)), 0, 1e-5) && ok;
  OxBox x;
  x.setCenter(OxVector(0, 0, 0));
  x.setExtents(OxVector(1, 1, 1));
  x.setAxes(OxBox::unitAxes());
  ok = within(pair.distance(a, x), 0, 1e-5) && ok;
  set(a, OxVector(0, 0, 0), OxVector(1, 0, 0));
  ok = within(pair.distance(a, OxShapeSelfTest::sampleTetrahedron()), 1, 1e-9) && ok;
  set(a, OxVector(0, -10, 4), OxVector(0, 1, 0));
  ok = within(pair.distance(a, OxShapeSelfTest::sampleEllipsoid()), 11, 1e-9) && ok;
  // The boundary is now y = -10. The capsule's lower end is at y = -3, 7 above it, less the radius
  // 2.
  ok = within(pair.distance(a, OxCapsule(OxLineSegment(OxVector(-1, 0, 0), OxVector(-1, -3, 0)), 2)), 5,
              1e-9) &&
       ok;
  // Spheres keep their sign: the centre is 1 above the boundary and the radius 2, which gives -1
  // and not 0.
  ok = within(pair.distance(a, OxSphere(OxVector(0, -9, 0), 2, 3)), -1, 1e-9) && ok;

  OxLineSegment g2(OxVector(10, 0, 0), OxVector(-10, 0, 0));
  OxShapePointEvent v;
  set(a, OxVector(1, 1, 1), OxVector(1, 0, 0));
  a.intersectLineSegment(g2, v);
  ok = v.isImpacted() && within(v.distance(), 9, 1e-9) && ok;
  g2.setEndpoints(OxVector(10, 0, 0), OxVector(2, 0, 0));
  // A miss leaves the event untouched, so the flag from the previous hit has to be cleared by
  // hand. This segment ends at x = 2, short of the boundary x = 1.
  v.setIsImpacted(false);
  a.intersectLineSegment(g2, v);
  ok = !v.isImpacted() && ok;

  OxHalfSpace const copied(a);
  return a == copied && ok;
}

bool OxHalfSpace::xmlInit() { return OxShape::xmlInit(); }

bool OxHalfSpace::read(OxXmlReader& reader) {
  // Reading fills the members through their registered components and not through the setters, so
  // the mesh is dropped here.
  discardCachedMesh();
  bool const read = OxShape::read(reader);
  // A floor without a normal bounds nothing: every query would be NaN.
  if (!hasNormal()) {
    Ox::Print::instance().write(4, "OxHalfSpace::read-->the half space has no normal (missing or zero)\n");
    return false;
  }
  return read;
}

bool OxHalfSpace::write(OxXmlWriter& writer) const { return OxShape::write(writer); }

void OxHalfSpace::registerComponents() {
  // The members are registered by address, so reading fills them directly: a normal read this way
  // is not scaled to unit length as in setNormal.
  OxShape::registerComponents();
  registerComponent(OxGeom::OxHalfSpaceBasePointToken, &m_basePoint);
  registerComponent(OxGeom::OxHalfSpaceNormalToken, &m_normal);
}

OxToken const& OxHalfSpace::classToken() { return OxGeom::OxHalfSpaceToken; }
OxToken OxHalfSpace::token() const { return classToken(); }

// --- members --------------------------------------------------------------------------

OxVector const& OxHalfSpace::basePoint() const { return m_basePoint.value(); }
OxVector const& OxHalfSpace::normal() const { return m_normal.value(); }

void OxHalfSpace::setBasePoint(OxVector const& basePoint) {
  m_basePoint = basePoint;
  discardCachedMesh();
}

// Stores the direction at unit length: (0,3,4) becomes (0,0.6,0.8). On a zero vector it returns
// false and keeps the old normal and the cached mesh.
bool OxHalfSpace::setNormal(OxVector const& normal) {
  if (normal.magSquared() == 0.0) {
    Ox::Print::instance().write(4, "OxHalfSpace::setNormal-->a zero normal is refused\n");
    return false;
  }
  m_normal = normal.unitVector();
  discardCachedMesh();
  return true;
}

double OxHalfSpace::volume() const { return 1e300; }

bool OxHalfSpace::hasNormal() const { return normal().magSquared() != 0.0; }

// Returns true when the normal is missing, so a caller can leave on true; where names the query in
// the message.
bool OxHalfSpace::reportNoNormal(char const* where) const {
  if (hasNormal()) return false;
  Ox::Print::instance().write(4, "OxHalfSpace::%s-->the half space has no normal\n", where);
  return true;
}

// Carries the boundary into the other shape's frame. The point takes the whole inverse, the normal
// only its rotation. If xf shifts by (0,5,0), the boundary y = 0 becomes y = -5 there.
OxPlane OxHalfSpace::boundaryIn(OxCoordinateSystemTransformation const& xf) const {
  OxCoordinateSystemTransformation const inverse = xf.inverse();
  return OxPlane(inverse * basePoint(), inverse.orientation() * normal());
}

void OxHalfSpace::scaleBy(double factor) {
  // Scales about the frame's origin. The normal is a direction and keeps its value.
  m_basePoint = basePoint() * factor;
  discardCachedMesh();
}

void OxHalfSpace::transformBy(OxCoordinateSystemTransformation const& xf) {
  OxShape::transformBy(xf);
  m_basePoint = xf * basePoint();
  // Only the rotation applies to the normal; adding the translation would bend it.
  m_normal = xf.orientation() * normal();
  discardCachedMesh();
}

OxHalfSpace operator*(OxCoordinateSystemTransformation const& xf, OxHalfSpace const& halfSpace) {
  OxHalfSpace placed(halfSpace);
  placed.transformBy(xf);
  return placed;
}

bool OxHalfSpace::fitFromShape(OxShape const& shape) {
  Ox::Print::instance().write(
      4, "OxHalfSpace::fitFromShape-->expand from shapeID (%d) to shapeID (%d) not supported", type(),
      shape.type());
  return false;
}

// No finite set of points determines a half space, so this refuses and changes nothing.
bool OxHalfSpace::fitToPoints(OxXmlVectorVector const&) { return false; }

// --- points and segments --------------------------------------------------------------

double OxHalfSpace::distanceTo(OxVector const& p) const {
  if (reportNoNormal("distanceTo")) return failedDistance();
  OxVector const& n = normal();
  double const height = n.dot(p - basePoint());
  // The division by the normal's length is needed because not every normal has passed setNormal.
  // With normal (0,2,0), base at the origin and a point at y = 3, the product is 6 and the
  // distance 3. Points on or below the boundary get exactly 0.
  return height <= 0.0 ? 0.0 : height / std::sqrt(n.magSquared());
}

double OxHalfSpace::distanceTo(OxLineSegment const& s) const {
  // A segment parallel to the boundary is as far as either end; one that
  // crosses it has an end in the solid, at 0.
  return std::min(distanceTo(s.endpoint0()), distanceTo(s.endpoint1()));
}

// The exact comparison is sound because distanceTo returns a literal 0.0 for points in the solid.
bool OxHalfSpace::checkIntersect(OxVector const& p) const { return distanceTo(p) == 0.0; }

bool OxHalfSpace::checkIntersect(OxLineSegment const& s) const { return distanceTo(s) == 0.0; }

void OxHalfSpace::intersectLineSegment(OxLineSegment const& s, OxShapePointEvent& event) const {
  // Without a normal the event is left as it was, just as on a miss.
  if (reportNoNormal("intersectLineSegment")) return;
  OxVector const& e0 = s.endpoint0();
  OxVector const& n = normal();
  // A segment that starts in the solid is in it from its first point.
  if (n.dot(e0 - basePoint()) <= 0.0) {
    OxPrimitive::recordHit(event, 0.0);
    return;
  }
  // From here the start lies strictly above the boundary. A segment from x = 10 to x = -10 against
  // x = 1 gives num = -9 and den = -20, so t = 0.45 and the hit is 0.45 * 20 = 9 from the start.
  // The normal's length cancels in the ratio.
  double const num = (basePoint() - e0).dot(n);
  double const den = s.delta().dot(n);
  // A segment parallel to the boundary that starts above it never reaches it.
  if (den == 0.0) return;
  double const t = num / den;
  if (t < 0.0 || t > 1.0) return;
  OxPrimitive::recordHit(event, t * s.length());
}

// --- pairs ----------------------------------------------------------------------------

bool OxHalfSpace::deepestPoint(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                               double& distance, OxVector& pointOnThis, OxVector& pointOnOther) const {
  // Finds the other shape's lowest point against the normal and its signed height, negative when
  // it is below the boundary. pointOnOther is in the other shape's frame and pointOnThis in this
  // one.
  if (reportNoNormal("deepestPoint")) return false;
  // Scaled to unit length so that heights are true distances, whatever length the stored normal
  // has.
  OxVector const n = normal().unitVector();
  double const level = n.dot(basePoint());
  double best = 1e300;
  if (OxBasePhysicalExtent const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&other)) {
    // Every vertex, not the mesh's support climb: the mesh need not be
    // convex.
    OxXmlVectorVector const& points = mesh->points();
    if (points.size() == 0) {
      Ox::Print::instance().write(4, "OxHalfSpace::deepestPoint-->the mesh has no vertices\n");
      return false;
    }
    for (unsigned int i = 0; i < points.size(); ++i) {
      double const d = n.dot(xf * points[i]) - level;
      // The strict comparison keeps the first vertex among equally low ones.
      if (d < best) {
        best = d;
        pointOnOther = points[i];
      }
    }
  } else if (other.isConvex() && other.type() < OxUnionType) {
    // The support direction is turned into the other shape's frame first, and the point that comes
    // back is mapped by xf before it is measured.
    pointOnOther = other.computeSupportPoint(xf.inverse().orientation() * (-n));
    best = n.dot(xf * pointOnOther) - level;
  } else {
    Ox::Print::instance().write(4, "OxHalfSpace::deepestPoint-->shapeID (%d) is neither convex nor a mesh\n",
                                other.type());
    return false;
  }
  distance = best;
  // Moves the point along the normal onto the boundary: a height of 3 lowers it by 3, a height of
  // -2 raises it by 2.
  pointOnThis = xf * pointOnOther - n * best;
  return true;
}

double OxHalfSpace::distanceToHalfSpace(OxHalfSpace const& other,
                                        OxCoordinateSystemTransformation const& xf) const {
  if (reportNoNormal("distanceTo") || other.reportNoNormal("distanceTo")) return failedDistance();
  OxVector const m = xf.orientation() * other.normal();
  // With the same outward normal one solid contains the other, so they overlap wherever their base
  // points are.
  if (normal() == m) return 0.0;
  // Facing each other: apart by the height of the other's boundary.
  if (normal().cross(m).magSquared() < 1e-300) return distanceTo(xf * other.basePoint());
  // Boundaries that are not parallel cross somewhere, so the two solids always share points.
  return 0.0;
}

// The sign of the result depends on the type. Meshes give a negative depth when they reach below
// the boundary, while tetrahedra, boxes and lozenges stop at 0, so callers test for d <= 0 and not
// for equality.
double OxHalfSpace::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                               OxShapeProximityDescriptor const&, OxSystemShapeProximityState&) const {
  if (reportNoNormal("distanceTo")) return failedDistance();
  unsigned int const t = other.type();
  switch (t) {
    case OxBaseMeshType:
    case OxPolygonMeshType:
    case OxTriangleMeshType: {
      double d = 0.0;
      OxVector onThis, onOther;
      return deepestPoint(other, xf, d, onThis, onOther) ? d : failedDistance();
    }
    case OxSphereType:
    case OxCapsuleType: {
      // Starts as a failure, which stands if the helper sets nothing.
      double d = failedDistance();
      OxPrimitive::ballPartnerDistance(*this, other, xf, d);
      return d;
    }
    case OxEllipsoidType:
      return static_cast<OxEllipsoid const&>(other).distanceTo(boundaryIn(xf));
    case OxTetrahedronType:
      return std::max(static_cast<OxTetrahedron const&>(other).distanceTo(boundaryIn(xf)), 0.0);
    case OxBoxType:
      return std::max(static_cast<OxBox const&>(other).distanceTo(boundaryIn(xf)), 0.0);
    case OxLozengeType: {
      // The rectangle's signed plane distance less the radius; in contact
      // the lozenge is at 0, like the other flat-faced solids.
      OxLozenge const& lozenge = static_cast<OxLozenge const&>(other);
      // A rectangle 5 above the boundary with radius 4 gives 1.
      return std::max(boundaryIn(xf).distanceTo(lozenge.rectangle()) - lozenge.radius(), 0.0);
    }
    case OxHalfSpaceType:
      return distanceToHalfSpace(static_cast<OxHalfSpace const&>(other), xf);
    default:
      break;
  }
  Ox::Print::instance().write(
      4, "OxHalfSpace::distanceTo-->Distance from shapeID (%d) to shapeID (%d) not supported", type(), t);
  return failedDistance();
}

bool OxHalfSpace::checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                 OxShapeProximityDescriptor const& descriptor,
                                 OxSystemShapeProximityState& state, ShapeKeyPairList*) const {
  double const d = distanceTo(other, xf, descriptor, state);
  // The first test keeps a failed query from counting as contact; the second accepts both the
  // signed and the clamped distances.
  return d < failedDistance() && d <= 0.0;
}

double OxHalfSpace::distanceAndWitnessPointsTo(OxShape const& other,
                                               OxCoordinateSystemTransformation const& xf,
                                               OxShapeProximityDescriptor const& descriptor,
                                               OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                               OxVector& pointOnOther) const {
  double const d = distanceTo(other, xf, descriptor, state);
  if (d >= failedDistance()) return d;
  if (other.type() == OxHalfSpaceType) {
    // An unbounded solid may have no lowest point, so the pair is the other's base point and its
    // foot on this boundary. When d is 0 the two need not coincide.
    pointOnOther = static_cast<OxHalfSpace const&>(other).basePoint();
    OxPlane(basePoint(), normal()).calculateProjectionPoint(xf * pointOnOther, pointOnThis);
    return d;
  }
  double deepest = 0.0;
  // Only the points are used. The distance returned stays that of distanceTo, so for a box in
  // contact d is 0 while the points lie as far apart as it is deep.
  if (!deepestPoint(other, xf, deepest, pointOnThis, pointOnOther)) return failedDistance();
  return d;
}

bool OxHalfSpace::computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                             OxCoordinateSystemTransformation const& xf,
                                                             OxVector& pointOnThis, OxVector& pointOnOther,
                                                             double& distance, OxVector& direction) const {
  if (reportNoNormal("computePenetrationDistanceAndSupportPoints")) return false;
  // Points into this solid, against the outward normal. It is set before the pair is examined, so
  // it is filled in even when the result is false.
  direction = -normal().unitVector();
  if (other.type() == OxHalfSpaceType) {
    // Two floors meet wherever they do not face each other apart: no depth.
    OxHalfSpace const& o = static_cast<OxHalfSpace const&>(other);
    distance = distanceToHalfSpace(o, xf);
    if (distance >= failedDistance()) return false;
    pointOnOther = o.basePoint();
    OxPlane(basePoint(), normal()).calculateProjectionPoint(xf * pointOnOther, pointOnThis);
    return distance <= 0.0;
  }
  if (!deepestPoint(other, xf, distance, pointOnThis, pointOnOther)) return false;
  // The distance is signed and touching at 0 counts. For a gap the result is false, but the points
  // and the distance have been filled in.
  return distance <= 0.0;
}

// --- mesh -----------------------------------------------------------------------------

void OxHalfSpace::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  // Nothing is appended without a normal, so the list receives no null entry.
  if (OxBasePhysicalExtent* mesh = physicalExtent()) meshes.push_back(mesh);
}

OxBasePhysicalExtent* OxHalfSpace::physicalExtent() const {
  return obtainCachedMesh([this] { return buildMesh(); });
}

// Stands in for the unbounded solid with a huge box whose top face lies in the boundary.
OxPolyPhysicalExtent* OxHalfSpace::buildMesh() const {
  if (!hasNormal()) return nullptr;
  OxVector const w = normal().unitVector();
  OxVector u(1, 0, 0), v(0, 1, 0);
  // Starts from whichever of the x and y axes is less aligned with the normal, so that removing
  // its part along w cannot leave a zero vector. Both branches give u x v = w: for w = (1,0,0), v
  // stays (0,1,0) and u becomes (0,0,-1).
  if (std::fabs(u.dot(w)) > std::fabs(v.dot(w))) {
    v = (v - w * v.dot(w)).unitVector();
    u = v.cross(w).unitVector();
  } else {
    u = (u - w * u.dot(w)).unitVector();
    v = w.cross(u).unitVector();
  }
  OxXmlVectorVector axes;
  axes.pushBack(u);
  axes.pushBack(v);
  axes.pushBack(w);
  // The centre sits one half extent below the base point. With normal +y and base at the origin
  // the box spans y from -2e12 to 0.
  OxBox const box(basePoint() - w * 1e12, axes, OxVector(1e12, 1e12, 1e12));
  OxPolyPhysicalExtent const* boxMesh = dynamic_cast<OxPolyPhysicalExtent const*>(box.physicalExtent());
  if (boxMesh == nullptr) return nullptr;
  // The box is local to this method, so its mesh is copied and not handed out.
  OxPolyPhysicalExtent* mesh = new OxPolyPhysicalExtent(*boxMesh);
  // Assigns only the OxShape part, giving the mesh this shape's base data while its points and
  // facets stay.
  static_cast<OxShape&>(*mesh) = *this;
  OxPrimitive::finishMesh(*this, *mesh);
  return mesh;
}
