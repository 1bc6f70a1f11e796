/*
 * Describes an infinite plane by a base point and a unit normal and measures signed distances from
 * it, positive on the side the normal points to. Rectangles and triangles are broken into edges,
 * which go through smallestEdgeValue to the segment overload and from there to the point overload;
 * circles have a closed formula. The constructor taking a normal, setNormalVector and read all
 * normalise it, and the projection and circle formulas rely on that.
 */
#include "geometry/elements/oxPlane.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "geometry/elements/oxCircle.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/oxGeomTokens.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

// Zero is a result of its own, so a point exactly on the plane counts as being on neither side.
int signOf(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

}  // namespace

OxPlane::OxPlane() : m_basePoint(OxVector::zeroVector()), m_normal(OxVector::xVector()) {}

OxPlane::OxPlane(OxVector const& basePoint, OxVector const& normal)
    : m_basePoint(basePoint), m_normal(normal) {
  // The caller may pass a normal of another length, for example (0, 2, 0), which is stored as (0,
  // 1, 0).
  m_normal.value().normalize();
}

OxPlane::OxPlane(OxPlane const& other)
    : OxXmlCompoundType(other), m_basePoint(other.m_basePoint), m_normal(other.m_normal) {}

OxPlane::~OxPlane() = default;

OxPlane& OxPlane::operator=(OxPlane const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_basePoint = other.m_basePoint;
    m_normal = other.m_normal;
  }
  return *this;
}

OxPlane OxPlane::testObject() { return OxPlane(OxVector::testObject(), OxVector(1, 0, 0)); }

OxXmlObject* OxPlane::clone() const { return new OxPlane(*this); }

OxXmlObject* OxPlane::newObject() const { return new OxPlane(); }

// An object of a derived class does not compare equal, and a null pointer gives false before
// typeid could throw on it.
bool OxPlane::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxPlane const*>(other);
}

bool OxPlane::selfTest() const {
  using OxXml::withinTolerance;
  double const tolerance = 1e-5;
  bool result = OxXml::roundTripSelfTest(OxPlane(), "OxPlane.xml", OxGeom::OxPlaneToken,
                                         OxXml::OxRoundTripChecks::WithoutCopy);
  // Signed distances from the plane x = 0: positive on the normal's side.
  OxPlane a;
  // Restores the plane x = 0 before each group of checks, so that none depends on what an earlier
  // one left behind.
  auto xZero = [&a] {
    a.setBasePoint(OxVector(0, 0, 0));
    a.setNormalVector(OxVector(1, 0, 0));
  };
  xZero();
  result = withinTolerance(a.distanceTo(OxVector(5, 0, 0)), 5.0, tolerance) && result;
  result = withinTolerance(a.distanceTo(OxVector(-5, 0, 0)), -5.0, tolerance) && result;
  xZero();
  OxLineSegment s(OxVector(5, 1, 0), OxVector(5, -1, 0));
  result = withinTolerance(a.distanceTo(s), 5.0, tolerance) && result;
  xZero();
  s.setEndpoint0(OxVector(-5, 1, 0));
  s.setEndpoint1(OxVector(-5, -1, 0));
  result = withinTolerance(a.distanceTo(s), -5.0, tolerance) && result;
  xZero();
  s.setEndpoint0(OxVector(5, 1, 0));
  s.setEndpoint1(OxVector(-5, -1, 0));
  result = withinTolerance(a.distanceTo(s), 0.0, tolerance) && result;

  // Rectangles: touching along an edge, one away, and one parallel 20 away.
  // They are measured from this test's own plane, so that the result does not
  // depend on the plane the test is called on.
  OxRectangle q(OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(0, 1, 0));
  result = withinTolerance(a.distanceTo(q), 0.0, tolerance) && result;
  q.setOrigin(OxVector(1, 0, 0));
  result = withinTolerance(a.distanceTo(q), 1.0, tolerance) && result;
  // The edges now run along y and z, so every corner has x = 20 and the rectangle is parallel to
  // the plane.
  q.setOrigin(OxVector(20, 0, -1));
  q.setEdge0(OxVector(0, 4, 0));
  q.setEdge1(OxVector(0, 0, 5));
  result = withinTolerance(a.distanceTo(q), 20.0, tolerance) && result;

  // A circle of radius 2 centred 1 above the plane y = 0 reaches 1 below it;
  // then a circle parallel to the plane, 1 below it, whose rim point for the
  // zero direction is its centre.
  OxPlane p2(OxVector(0, 1, 0), OxVector(1, 0, 0));
  OxCircle k(p2, 2.0);
  a.setBasePoint(OxVector(0, 0, 0));
  a.setNormalVector(OxVector(0, 1, 0));
  for (int i = 0; i < 2; ++i) {
    if (i == 1) {
      p2.setBasePoint(OxVector(0, -1, 0));
      p2.setNormalVector(OxVector(0, 1, 0));
      k.setPlane(p2);
    }
    OxVector u, w, rim;
    double const d = a.distanceTo(k, u, w);
    k.pointOnEdge(u, rim);
    result = withinTolerance(d, -1.0, 1e-9) && result;
    result = rim.approxEq(OxVector(0, -1, 0), 1e-6) && result;
    result = w.approxEq(OxVector(0, 0, 0), 1e-6) && result;
  }
  return OxXml::copySelfTest(a) && result;
}

bool OxPlane::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxPlane::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  // The base class fills the normal without passing through setNormalVector, so it is normalised
  // here, after a failed read as well.
  m_normal.value().normalize();
  return result;
}

bool OxPlane::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxPlane::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxPlane));
  registerComponent(OxGeom::OxPlaneBasePointToken, &m_basePoint);
  registerComponent(OxGeom::OxPlaneNormalVectorToken, &m_normal);
}

bool OxPlane::operator==(OxPlane const& other) const {
  return OxXmlCompoundType::operator==(other) && m_basePoint == other.m_basePoint &&
         m_normal == other.m_normal;
}

OxVector const& OxPlane::basePoint() const { return m_basePoint.value(); }

void OxPlane::setBasePoint(OxVector const& basePoint) { m_basePoint = basePoint; }

OxVector const& OxPlane::normal() const { return m_normal.value(); }

void OxPlane::setNormalVector(OxVector const& normal) {
  m_normal = normal;
  m_normal.value().normalize();
}

double OxPlane::distanceTo(OxVector const& p) const {
  OxVector const& n = normal();
  double const dn = n.dot(p - basePoint());
  // Dividing by the squared length of the normal cancels any rounding error in its unit length.
  // For the plane x = 0 and p = (-5, 0, 0), dn is -5, the foot is the origin and the result is -1
  // * 5 = -5.
  OxVector const foot = p - n * (dn / n.magSquared());
  return signOf(dn) * (foot - p).mag();
}

double OxPlane::distanceTo(OxLineSegment const& segment) const {
  OxVector const& a = segment.endpoint0();
  double const along = normal().dot(segment.delta());
  // A segment parallel to the plane, or one of zero length, has the same height throughout, so end
  // point 0 alone decides.
  if (std::fabs(along) < 1e-300) return normal().dot(a - basePoint()) == 0.0 ? 0.0 : distanceTo(a);
  double const ha = distanceTo(a);
  double const hb = distanceTo(segment.endpoint1());
  // Differing signs mean that the segment crosses the plane or touches it with one end: heights 5
  // and -5 give 0, and so do 5 and 0.
  if (signOf(ha) != signOf(hb)) return 0.0;
  return hb > ha ? ha : hb;
}

namespace {

/// The plane's segment rule over a closed list of edges: the first value
/// starts, a strictly smaller one replaces it, an exact 0 ends the search.
double smallestEdgeValue(OxPlane const& plane, OxVector const (*edges)[2], int count) {
  OxLineSegment edge;
  double best = 0.0;
  for (int i = 0; i < count; ++i) {
    // One segment object serves all edges; setEndpoints also refreshes the difference that the
    // segment overload reads.
    edge.setEndpoints(edges[i][0], edges[i][1]);
    double const d = plane.distanceTo(edge);
    // The test for the first edge is needed because best starts at 0, which positive heights could
    // not undercut: edges at 5 and 3 have to give 3, not 0.
    if (i == 0 || d < best) best = d;
    if (best == 0.0) break;
  }
  return best;
}

}  // namespace

double OxPlane::distanceTo(OxRectangle const& rectangle) const {
  OxVector const o = rectangle.origin();
  OxVector const& e0 = rectangle.edge0();
  OxVector const& e1 = rectangle.edge1();
  // The four sides are enough, since a plane that cuts the rectangle also cuts its boundary, and
  // the smallest height of a flat polygon is found at a corner.
  OxVector const edges[4][2] = {{o, o + e0}, {o, o + e1}, {o + e1, o + e1 + e0}, {o + e1 + e0, o + e0}};
  return smallestEdgeValue(*this, edges, 4);
}

double OxPlane::distanceTo(OxGeomTriangle const& triangle) const {
  OxVector const v0 = triangle.origin();
  OxVector const& f0 = triangle.edge0();
  OxVector const& f1 = triangle.edge1();
  // The third edge joins the two corners away from the origin and closes the triangle.
  OxVector const edges[3][2] = {{v0, v0 + f0}, {v0, v0 + f1}, {v0 + f1, v0 + f0}};
  return smallestEdgeValue(*this, edges, 3);
}

double OxPlane::distanceTo(OxCircle const& circle, OxVector& direction, OxVector& planePoint) const {
  OxVector const& c = circle.center();
  OxVector const& m = circle.normal();
  double const r = circle.radius();
  OxVector const& n = normal();
  double const dc = (c - basePoint()).dot(n);
  OxVector const w = m.cross(n);
  // For unit normals k is the sine of the angle between the circle's plane and this one, so k * r
  // is how far the rim reaches below the centre.
  double const k = w.mag();
  direction = OxVector::zeroVector();
  OxVector x = c;
  // Parallel planes leave no lowest rim point: the direction stays zero, the centre is projected
  // instead, and the result is the height of the centre.
  if (k > 1e-300) {
    // This double cross product lies in the circle's plane and points against this plane's normal,
    // towards the lowest rim point. With m = (1, 0, 0), n = (0, 1, 0), centre (0, 1, 0) and radius
    // 2 on the plane y = 0, it is (0, -1, 0), the rim point is (0, -1, 0) and the result is 1 - 2
    // = -1.
    direction = m.cross(w).unitVector();
    x = c + direction * r;
  }
  calculateProjectionPoint(x, planePoint);
  return dc - k * r;
}

bool OxPlane::checkIntersect(OxGeomTriangle const& triangle) const {
  OxVector const& n = normal();
  OxVector const v0 = triangle.origin();
  double const d0 = n.dot(v0);
  double const d1 = n.dot(v0 + triangle.edge0());
  double const d2 = n.dot(v0 + triangle.edge1());
  double const lowest = d0 < d1 ? (d0 < d2 ? d0 : d2) : (d1 < d2 ? d1 : d2);
  return n.dot(basePoint()) >= lowest;
}

void OxPlane::calculateProjectionPoint(OxVector const& p, OxVector& out) const {
  // Unlike the point distance, this does not divide by the squared length of the normal and so
  // depends on it being a unit vector.
  out = p - normal() * normal().dot(p - basePoint());
}

OxPlane operator*(OxOrientation const& r, OxPlane const& plane) {
  // The base point turns about the origin together with the normal, and the constructor normalises
  // the rotated normal again, so rounding does not build up over repeated rotations.
  return OxPlane(r * plane.basePoint(), r * plane.normal());
}

OxPlane operator*(OxCoordinateSystemTransformation const& xf, OxPlane const& plane) {
  // The base point takes the whole transformation, the normal only its orientation, since a shift
  // does not change a direction.
  return OxPlane(xf * plane.basePoint(), xf.orientation() * plane.normal());
}
