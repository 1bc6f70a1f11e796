/*
 * Implements a triangle stored as one vertex and two edge vectors, with its XML form and its
 * distance, overlap and hit queries. The state exists twice: as the XML members, which are
 * registered and compared, and as a plain record that the OxProximity functions work on. Whatever
 * changes the members must bring the record up to date before the next query, which the setters
 * and read do. The degenerate flag, derived from the edges, decides whether a query hands its
 * parameters to the caller and whether a segment can hit at all. Plain distances are roots of the
 * squared ones.
 */
#include "geometry/elements/oxGeomTriangle.h"

#include <string>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/oxGeomTokens.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxSelfTestRoundTrip.h"

// Fills the record without going through updateFlag, so m_degenerate stays false here although the
// edges are zero; the record still makes its own test in updateDegenerate.
OxGeomTriangle::OxGeomTriangle() { updateCache(); }

OxGeomTriangle::OxGeomTriangle(OxVector const& p0, OxVector const& p1, OxVector const& p2)
    : m_origin(p0), m_edge0(p1 - p0), m_edge1(p2 - p0) {
  // The cross product vanishes when the edges are parallel or one is zero, as with (5, 0, 0) and
  // (2, 0, 0). The flag must be set before updateCache, which merges it into the record.
  m_degenerate = m_edge0.value().cross(m_edge1.value()).magSquared() == 0.0;
  updateCache();
}

// The record is copied rather than rebuilt, which suffices because the source keeps it in step
// with its own members.
OxGeomTriangle::OxGeomTriangle(OxGeomTriangle const& other)
    : OxXmlCompoundType(other),
      m_origin(other.m_origin),
      m_edge0(other.m_edge0),
      m_edge1(other.m_edge1),
      m_degenerate(other.m_degenerate),
      m_geometry(other.m_geometry) {}

OxGeomTriangle::~OxGeomTriangle() = default;

OxGeomTriangle& OxGeomTriangle::operator=(OxGeomTriangle const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_origin = other.m_origin;
    m_edge0 = other.m_edge0;
    m_edge1 = other.m_edge1;
    m_degenerate = other.m_degenerate;
    m_geometry = other.m_geometry;
  }
  return *this;
}

OxGeomTriangle OxGeomTriangle::testObject() {
  OxGeomTriangle sample;
  sample.setPoints(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0));
  return sample;
}

OxXmlObject* OxGeomTriangle::clone() const { return new OxGeomTriangle(*this); }

OxXmlObject* OxGeomTriangle::newObject() const { return new OxGeomTriangle(); }

// Null is ruled out before typeid, which would throw on a dereferenced null pointer; the exact
// type match then justifies the cast.
bool OxGeomTriangle::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGeomTriangle const*>(other);
}

bool OxGeomTriangle::selfTest() const {
  using OxXml::withinTolerance;
  double const tolerance = 1e-12;
  // A triangle with a zero first edge is flagged degenerate; the flag is not
  // written, so the read-back triangle must rebuild it from the edges read.
  OxGeomTriangle a;
  // After this call the flag is already set, and the next setter recomputes it: zero crossed with
  // (1, 0, 0) is still zero, so it stays set.
  a.setEdge0(OxVector(0, 0, 0));
  a.setEdge1(OxVector(1, 0, 0));
  OxGeomTriangle b;
  bool result = OxXml::writeAndReadLiterally(a, b, OxXml::selfTestPath("OxGeomTriangle.xml"),
                                             OxGeom::OxGeomTriangleToken) &&
                a == b && b.isDegenerate();

  a.setPoints(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0));
  result = !a.isDegenerate() && result;
  // Points: a vertex, on the hypotenuse, beyond a vertex, beyond an edge.
  result = withinTolerance(a.distanceSquaredTo(OxVector(0, 0, 0)), 0.0, tolerance) && result;
  result = withinTolerance(a.distanceSquaredTo(OxVector(0.5, 0.5, 0)), 0.0, tolerance) && result;
  result = withinTolerance(a.distanceSquaredTo(OxVector(1.5, 0, 0)), 0.25, tolerance) && result;
  // The closest point is (0.5, 0.5, 0) on the hypotenuse, giving 0.25 + 0.25 = 0.5.
  result = withinTolerance(a.distanceSquaredTo(OxVector(1, 1, 0)), 0.5, tolerance) && result;

  // A segment through exactly the boundary edge is a hit; one stopping short
  // and one passing beside are not.
  OxLineSegment s(OxVector(0.5, 0.5, 1), OxVector(0.5, 0.5, -1));
  OxShapePointEvent e;
  a.intersectLineSegment(s, e);
  // The segment is 2 long and meets the plane halfway, so the expected 1.0 is a length along it,
  // not the parameter 0.5.
  result = e.isImpacted() && withinTolerance(e.distance(), 1.0, 1e-8) && result;
  s.setEndpoints(OxVector(0.5, 0.5, 1), OxVector(0.5, 0.5, 0.1));
  // A miss does not clear the event, so the previous hit is removed by hand before each further
  // segment.
  e.setIsImpacted(false);
  a.intersectLineSegment(s, e);
  result = !e.isImpacted() && result;
  s.setEndpoints(OxVector(1.5, 1.5, 1), OxVector(1.5, 1.5, -1));
  e.setIsImpacted(false);
  a.intersectLineSegment(s, e);
  result = !e.isImpacted() && result;

  // Segments: along an edge, beside it, far beside it, above it.
  OxLineSegment s2(OxVector(0, 0, 0), OxVector(1, 0, 0));
  result = withinTolerance(a.distanceSquaredTo(s2), 0.0, tolerance) && result;
  s2.setEndpoint0(OxVector(0, -2, 0));
  s2.setEndpoint1(OxVector(1, -2, 0));
  result = withinTolerance(a.distanceSquaredTo(s2), 4.0, tolerance) && result;
  s2.setEndpoint0(OxVector(0, 6, 0));
  s2.setEndpoint1(OxVector(1, 6, 0));
  // The nearest pair is the segment's end (0, 6, 0) and the vertex (0, 1, 0), so the squared
  // distance is 5 * 5 = 25.
  result = withinTolerance(a.distanceSquaredTo(s2), 25.0, tolerance) && result;
  s2.setEndpoint0(OxVector(0, 0, 1));
  s2.setEndpoint1(OxVector(0, 1, 1));
  result = withinTolerance(a.distanceSquaredTo(s2), 1.0, tolerance) && result;

  // Triangles: sharing a vertex, one apart in the plane, 4 above.
  b.setPoints(OxVector(1, 0, 0), OxVector(2, 0, 0), OxVector(1, 1, 0));
  result = withinTolerance(a.distanceSquaredTo(b), 0.0, tolerance) && result;
  b.setPoints(OxVector(2, 0, 0), OxVector(3, 0, 0), OxVector(2, 1, 0));
  result = withinTolerance(a.distanceSquaredTo(b), 1.0, tolerance) && result;
  b.setPoints(OxVector(0, 0, 4), OxVector(1, 0, 4), OxVector(0, 1, 4));
  result = withinTolerance(a.distanceSquaredTo(b), 16.0, tolerance) && result;
  // A collinear triangle is measured as its longest segment from the origin.
  b.setPoints(OxVector(0, 0, 0), OxVector(5, 0, 0), OxVector(2, 0, 0));
  // The third vertex lies between the other two, so the triangle counts as the segment from x = 0
  // to x = 5, and (2, 2, 0) is 2 away from it.
  result = b.isDegenerate() && withinTolerance(b.distanceTo(OxVector(2, 2, 0)), 2.0, tolerance) && result;
  return OxXml::copySelfTest(a) && result;
}

bool OxGeomTriangle::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxGeomTriangle::read(OxXmlReader& reader) {
  // The result is held back instead of returned at once, so that flag and record are rebuilt after
  // a failed read too and match whatever the members then hold.
  bool const result = OxXmlCompoundType::read(reader);
  // The flag is not written: rebuilt from the edges read, a flagged triangle
  // reads back flagged (and so equal), and no stale flag survives new edges.
  updateFlag();
  return result;
}

bool OxGeomTriangle::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Only the three vectors are registered; the flag and the record follow from them and are rebuilt
// after reading.
void OxGeomTriangle::registerComponents() {
  registerComponent(OxGeom::OxTriangleOriginToken, &m_origin);
  registerComponent(OxGeom::OxTriangleEdge0Token, &m_edge0);
  registerComponent(OxGeom::OxTriangleEdge1Token, &m_edge1);
}

// The comparison with zero is exact, so edges that are merely almost parallel are not flagged. The
// flag is settled first because updateCache reads it.
void OxGeomTriangle::updateFlag() {
  m_degenerate = m_edge0.value().cross(m_edge1.value()).mag() == 0.0;
  updateCache();
}

// The vectors must be copied before updateDegenerate, which judges the record as it stands.
void OxGeomTriangle::updateCache() {
  m_geometry.p0 = m_origin.value();
  m_geometry.e0 = m_edge0.value();
  m_geometry.e1 = m_edge1.value();
  m_geometry.updateDegenerate();
  // The flag can only add to the record's own finding. The record may thus be degenerate while
  // m_degenerate is false, and the queries then still pass parameters to the caller.
  m_geometry.degenerate = m_geometry.degenerate || m_degenerate;
}

// The record is left out because it is derived from the members compared here.
bool OxGeomTriangle::operator==(OxGeomTriangle const& other) const {
  return OxXmlCompoundType::operator==(other) && m_origin == other.m_origin && m_edge0 == other.m_edge0 &&
         m_edge1 == other.m_edge1 && m_degenerate == other.m_degenerate;
}

OxVector const& OxGeomTriangle::edge0() const { return m_edge0.value(); }

void OxGeomTriangle::setEdge0(OxVector const& edge) {
  m_edge0 = edge;
  updateFlag();
}

OxVector const& OxGeomTriangle::edge1() const { return m_edge1.value(); }

void OxGeomTriangle::setEdge1(OxVector const& edge) {
  m_edge1 = edge;
  updateFlag();
}

// Both edges are replaced before the one update, so the flag is never worked out from a mix of one
// old and one new edge.
void OxGeomTriangle::setEdges(OxVector const& edge0, OxVector const& edge1) {
  m_edge0 = edge0;
  m_edge1 = edge1;
  updateFlag();
}

void OxGeomTriangle::setPoints(OxVector const& p0, OxVector const& p1, OxVector const& p2) {
  m_origin = p0;
  m_edge0 = p1 - p0;
  m_edge1 = p2 - p0;
  updateFlag();
}

OxVector OxGeomTriangle::origin() const { return m_origin.value(); }

// The edges are relative to the origin, so all three vertices move together and the flag cannot
// change. Only p0 of the record needs refreshing; without that, queries would still measure from
// the old place.
void OxGeomTriangle::setOrigin(OxVector const& origin) {
  m_origin = origin;
  m_geometry.p0 = origin;
}

double OxGeomTriangle::distanceTo(OxVector const& q) const { return OxMath::sqrt(distanceSquaredTo(q)); }

double OxGeomTriangle::distanceSquaredTo(OxVector const& q) const {
  double s, t;
  return OxProximity::pointTriangle(m_geometry, q, s, t);
}

// The parameters go through locals so that a flagged triangle leaves s and t alone while the
// distance is still returned. A caller that reads them afterwards should initialise them or ask
// isDegenerate first.
double OxGeomTriangle::distanceSquaredTo(OxVector const& q, double& s, double& t) const {
  double ss, tt;
  double const d = OxProximity::pointTriangle(m_geometry, q, ss, tt);
  if (!m_degenerate) {
    s = ss;
    t = tt;
  }
  return d;
}

void OxGeomTriangle::intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const {
  if (m_degenerate) return;
  double hit;
  // The value goes to the event unscaled, since it is already a distance along the segment.
  if (OxProximity::segmentPiercesTriangle(m_geometry, segment.geometry(), hit)) event.recordHit(hit);
}

bool OxGeomTriangle::checkIntersect(OxLineSegment const& segment) const {
  // The limit corresponds to a distance of 1e-150, so practically only a computed zero passes; a
  // gap of 1e-10 squares to 1e-20 and counts as no contact. Being based on distance, the test also
  // covers flagged triangles and segments lying in the plane.
  return distanceSquaredTo(segment) <= 1e-300;
}

double OxGeomTriangle::distanceTo(OxGeomTriangle const& other) const {
  return OxMath::sqrt(distanceSquaredTo(other));
}

double OxGeomTriangle::distanceSquaredTo(OxGeomTriangle const& other) const {
  double s, t, u, v;
  return OxProximity::triangleTriangle(m_geometry, other.m_geometry, s, t, u, v);
}

double OxGeomTriangle::distanceSquaredTo(OxGeomTriangle const& other, double& s, double& t, double& u,
                                         double& v) const {
  // Only this triangle's flag is consulted. When it is set, all four parameters stay in locals,
  // including u and v, which belong to the other triangle.
  if (!m_degenerate) return OxProximity::triangleTriangle(m_geometry, other.m_geometry, s, t, u, v);
  double ss, tt, uu, vv;
  return OxProximity::triangleTriangle(m_geometry, other.m_geometry, ss, tt, uu, vv);
}

double OxGeomTriangle::distanceSquaredTo(OxRectangle const& rectangle, double& s, double& t, double& u,
                                         double& v) const {
  if (!m_degenerate) return OxProximity::triangleRectangle(m_geometry, rectangle.geometry(), s, t, u, v);
  double ss, tt, uu, vv;
  return OxProximity::triangleRectangle(m_geometry, rectangle.geometry(), ss, tt, uu, vv);
}

double OxGeomTriangle::distanceTo(OxRectangle const& rectangle) const {
  return OxMath::sqrt(distanceSquaredTo(rectangle));
}

double OxGeomTriangle::distanceSquaredTo(OxRectangle const& rectangle) const {
  double s, t, u, v;
  return OxProximity::triangleRectangle(m_geometry, rectangle.geometry(), s, t, u, v);
}

double OxGeomTriangle::distanceSquaredTo(OxLineSegment const& segment, double& r, double& s,
                                         double& t) const {
  // For a flagged triangle r is withheld as well, although it describes the segment and not the
  // triangle.
  if (!m_degenerate) return OxProximity::segmentTriangle(m_geometry, segment.geometry(), r, s, t);
  double rr, ss, tt;
  return OxProximity::segmentTriangle(m_geometry, segment.geometry(), rr, ss, tt);
}

double OxGeomTriangle::distanceTo(OxLineSegment const& segment) const {
  return OxMath::sqrt(distanceSquaredTo(segment));
}

double OxGeomTriangle::distanceSquaredTo(OxLineSegment const& segment) const {
  double r, s, t;
  return OxProximity::segmentTriangle(m_geometry, segment.geometry(), r, s, t);
}

// The axis length scales the interval: the unit right triangle of testObject on the axis (2, 0, 0)
// spans 0 to 2.
void OxGeomTriangle::projectTriangle(OxVector const& axis, double& minimum, double& maximum) const {
  OxProximity::projectTriangle(m_geometry, axis, minimum, maximum);
}

// Decided by an overlap test rather than by the distance, so the limit used for segments plays no
// part here.
bool OxGeomTriangle::checkIntersect(OxGeomTriangle const& other) const {
  return OxProximity::triangleTriangleOverlap(m_geometry, other.m_geometry);
}

// Vertices are transformed, not edges, because an edge is a difference and must not pick up a
// shift. Moved by (5, 0, 0), the points (0, 0, 0) and (1, 0, 0) become (5, 0, 0) and (6, 0, 0),
// and the edge is (1, 0, 0) again. The constructor works out the flag afresh from the new edges.
OxGeomTriangle operator*(OxCoordinateSystemTransformation const& xf, OxGeomTriangle const& triangle) {
  OxVector const p0 = triangle.origin();
  return OxGeomTriangle(xf * p0, xf * (p0 + triangle.edge0()), xf * (p0 + triangle.edge1()));
}
