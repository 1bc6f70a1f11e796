/*
 * Keeps a rectangle, given by a corner and two edge vectors, as XML components and answers
 * distance, overlap and projection queries about it. The origin and edge components are the state
 * that is read and compared; m_geometry is a plain copy of their values, and the queries work on
 * that copy alone. Code that changes a component therefore has to bring the copy up to date before
 * the next query, either field by field as the single setters do or through updateCache(). The
 * queries themselves are thin forwards to OxProximity, with square roots taken only in the
 * distanceTo overloads.
 */
#include "geometry/elements/oxRectangle.h"

#include <string>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/oxGeomTokens.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxRectangle::OxRectangle() = default;

OxRectangle::OxRectangle(OxVector const& origin, OxVector const& edge0, OxVector const& edge1)
    : m_origin(origin), m_edge0(edge0), m_edge1(edge1), m_geometry(origin, edge0, edge1) {}

// Members are listed by hand, so one added later must also be added here and in operator=, and in
// operator== if it counts for equality.
OxRectangle::OxRectangle(OxRectangle const& other)
    : OxXmlCompoundType(other),
      m_origin(other.m_origin),
      m_edge0(other.m_edge0),
      m_edge1(other.m_edge1),
      m_geometry(other.m_geometry) {}

OxRectangle::~OxRectangle() = default;

OxRectangle& OxRectangle::operator=(OxRectangle const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_origin = other.m_origin;
    m_edge0 = other.m_edge0;
    m_edge1 = other.m_edge1;
    m_geometry = other.m_geometry;
  }
  return *this;
}

OxRectangle OxRectangle::testObject() {
  OxRectangle sample;
  sample.setEdge0(OxVector(-1, 0, 0));
  sample.setEdge1(OxVector(1, 0, 0));
  sample.setOrigin(OxVector(0, 0, 0));
  return sample;
}

OxXmlObject* OxRectangle::clone() const { return new OxRectangle(*this); }

OxXmlObject* OxRectangle::newObject() const { return new OxRectangle(); }

// Null gives false. The exact dynamic type is compared first, which makes the static_cast valid
// and keeps an object of a derived class from equalling a plain rectangle.
bool OxRectangle::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxRectangle const*>(other);
}

bool OxRectangle::selfTest() const {
  using OxXml::withinTolerance;
  OxRectangle a;
  a.setEdge0(OxVector(-1, 0, 0));
  a.setEdge1(OxVector(-1, 0, 0));
  bool result = OxXml::roundTripSelfTest(a, "OxRectangle.xml", OxGeom::OxRectangleToken);
  // Generic in the figure, because the triangle and the rectangle share these three setter names.
  auto set = [](auto& figure, OxVector const& o, OxVector const& e0, OxVector const& e1) {
    figure.setOrigin(o);
    figure.setEdge0(e0);
    figure.setEdge1(e1);
  };

  // Triangles: overlapping in one plane, apart, inside, on one side of the
  // rectangle's plane, through it, and against a parallelogram.
  OxGeomTriangle t(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0));
  set(a, OxVector(-1, -1, 0), OxVector(2, 0, 0), OxVector(0, 2, 0));
  // The check stands left of `&& result` so that it still runs after an earlier failure; the other
  // way round, short-circuiting would skip it.
  result = a.checkIntersect(t) && result;
  t.setOrigin(OxVector(2, 0, 0));
  result = !a.checkIntersect(t) && result;
  set(a, OxVector(2.2, 0.2, 0), OxVector(0.1, 0, 0), OxVector(0, 0.1, 0));
  // The triangle now spans (2, 0), (3, 0), (2, 1). The far corner (2.3, 0.3) of the small square
  // has offsets 0.3 + 0.3 = 0.6 < 1, so the square lies wholly inside and no edges cross.
  result = a.checkIntersect(t) && result;
  set(t, OxVector(1, 0, 1), OxVector(0, 2, 0), OxVector(0, 0, 2));
  set(a, OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(0, 2, 0));
  // The triangle stands in the plane x = 1 with z from 1 to 3, leaving a gap of 1 above the
  // rectangle at z = 0.
  result = !a.checkIntersect(t) && result;
  set(t, OxVector(1, 0, 1), OxVector(0, 2, 0), OxVector(0, 0, -2));
  set(a, OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(0, 2, 0));
  // With the edge turned downwards z runs from 1 to -1, and the triangle cuts z = 0 from (1, 0, 0)
  // to (1, 1, 0), within the rectangle.
  result = a.checkIntersect(t) && result;
  set(a, OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(1, 1, 0));
  result = a.checkIntersect(t) && result;

  // Rectangle to rectangle: the corner (0, 2, 1) of b is sqrt 3 from a.
  OxRectangle b;
  set(b, OxVector(0, 2, 1), OxVector(0, 2, 1), OxVector(1, 1, 1));
  result = withinTolerance(a.distanceTo(b), OxMath::sqrt(3.0), 1e-6) && result;
  set(a, OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(2, 2, 0));
  // The nearest point is still (1, 1, 0), but it is now the middle of edge1 instead of a corner;
  // the difference (-1, 1, 1) again has length sqrt 3.
  result = withinTolerance(a.distanceTo(b), OxMath::sqrt(3.0), 1e-6) && result;

  // A rigid motion followed by its inverse gives the rectangle back.
  a = testObject();
  OxCoordinateSystemTransformation x = OxCoordinateSystemTransformation::testObject();
  b = a;
  b.transformBy(x);
  b.transformBy(x.inverse());
  result = a.origin().approxEq(b.origin(), 1e-9) && a.edge0().approxEq(b.edge0(), 1e-9) &&
           a.edge1().approxEq(b.edge1(), 1e-9) && result;

  // A segment whose end point 1 lies 2 above the inside of a, before and
  // after both are moved by the same rigid motion.
  set(a, OxVector(0, 0, 0), OxVector(1.5, 0, 0), OxVector(0, 1.5, 0));
  OxLineSegment s;
  s.setEndpoints(OxVector(2.75, 2.75, 3), OxVector(0.75, 0.75, 2));
  result = withinTolerance(a.distanceTo(s), 2.0, 1e-6) && result;
  OxOrientation o;
  // The angle is pi / 4 in radians, a turn of 45 degrees about the x axis.
  o.setFromAngleAxis(0.7853981633974483, OxVector(1, 0, 0));
  x.setTranslation(OxVector(1.4, 0, 0));
  x.setOrientation(o);
  OxLineSegment const s2 = x * s;
  b = x * a;
  return withinTolerance(b.distanceTo(s2), 2.0, 1e-6) && result;
}

bool OxRectangle::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxRectangle::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  // Runs even when reading fails, so the cache matches whatever values the components hold
  // afterwards.
  updateCache();
  return result;
}

bool OxRectangle::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxRectangle::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxRectangle));
  // Components are registered by address, so they can be filled without passing through the
  // setters; this is why read() refreshes the cache. m_geometry is derived and stays unregistered.
  registerComponent(OxGeom::OxRectangleEdge0Token, &m_edge0);
  registerComponent(OxGeom::OxRectangleEdge1Token, &m_edge1);
  registerComponent(OxGeom::OxRectangleOriginToken, &m_origin);
}

void OxRectangle::updateCache() {
  m_geometry.o = m_origin.value();
  m_geometry.e0 = m_edge0.value();
  m_geometry.e1 = m_edge1.value();
}

// m_geometry is left out because it only repeats the three members compared here.
bool OxRectangle::operator==(OxRectangle const& other) const {
  return OxXmlCompoundType::operator==(other) && m_origin == other.m_origin && m_edge0 == other.m_edge0 &&
         m_edge1 == other.m_edge1;
}

// p0 becomes the origin and p1 and p2 its two neighbouring corners; the fourth corner is p1 + p2 -
// p0. For (1, 1, 0), (3, 1, 0), (1, 2, 0) the edges are (2, 0, 0) and (0, 1, 0), and the fourth
// corner is (3, 2, 0).
void OxRectangle::setFromPoints(OxVector const& p0, OxVector const& p1, OxVector const& p2) {
  m_origin = p0;
  m_edge0 = p1 - p0;
  m_edge1 = p2 - p0;
  updateCache();
}

OxVector const& OxRectangle::edge0() const { return m_edge0.value(); }

void OxRectangle::setEdge0(OxVector const& edge) {
  m_edge0 = edge;
  m_geometry.e0 = edge;
}

OxVector const& OxRectangle::edge1() const { return m_edge1.value(); }

void OxRectangle::setEdge1(OxVector const& edge) {
  m_edge1 = edge;
  m_geometry.e1 = edge;
}

// Edges are stored as given, neither normalised nor checked, while the geometry queries take them
// as perpendicular.
void OxRectangle::setEdges(OxVector const& edge0, OxVector const& edge1) {
  m_edge0 = edge0;
  m_edge1 = edge1;
  updateCache();
}

OxVector OxRectangle::origin() const { return m_origin.value(); }

void OxRectangle::setOrigin(OxVector const& origin) {
  m_origin = origin;
  m_geometry.o = origin;
}

double OxRectangle::distanceTo(OxRectangle const& other) const {
  return OxMath::sqrt(distanceSquaredTo(other));
}

double OxRectangle::distanceSquaredTo(OxRectangle const& other) const {
  double s0, t0, s1, t1;
  return OxProximity::rectangleRectangle(m_geometry, other.m_geometry, s0, t0, s1, t1);
}

// (s0, t0) belong to this rectangle and (s1, t1) to the other.
double OxRectangle::distanceSquaredTo(OxRectangle const& other, double& s0, double& t0, double& s1,
                                      double& t1) const {
  return OxProximity::rectangleRectangle(m_geometry, other.m_geometry, s0, t0, s1, t1);
}

double OxRectangle::distanceTo(OxLineSegment const& segment) const {
  return OxMath::sqrt(distanceSquaredTo(segment));
}

double OxRectangle::distanceSquaredTo(OxLineSegment const& segment) const {
  double u, s, t;
  return OxProximity::segmentRectangle(m_geometry, segment.geometry(), u, s, t);
}

double OxRectangle::distanceSquaredTo(OxLineSegment const& segment, double& u, double& s, double& t) const {
  return OxProximity::segmentRectangle(m_geometry, segment.geometry(), u, s, t);
}

double OxRectangle::distanceTo(OxVector const& p) const { return OxMath::sqrt(distanceSquaredTo(p)); }

double OxRectangle::distanceSquaredTo(OxVector const& p) const {
  double s, t;
  return OxProximity::pointRectangle(m_geometry, p, s, t);
}

double OxRectangle::distanceSquaredTo(OxVector const& p, double& s, double& t) const {
  return OxProximity::pointRectangle(m_geometry, p, s, t);
}

bool OxRectangle::checkIntersect(OxGeomTriangle const& triangle) const {
  return OxProximity::rectangleTriangleOverlap(m_geometry, triangle.geometry());
}

// The axis is not normalised, so the interval scales with its length: a unit square at the origin
// gives [0, 2] on the axis (2, 0, 0).
void OxRectangle::projectRectangle(OxVector const& axis, double& minimum, double& maximum) const {
  m_geometry.project(axis, minimum, maximum);
}

// Edges are differences of points, so the translation cancels and only the rotation applies to
// them. The values are changed in place, past the setters, hence the cache update at the end.
void OxRectangle::transformBy(OxCoordinateSystemTransformation const& xf) {
  xf.transform(m_origin.value());
  xf.orientation().transform(m_edge0.value());
  xf.orientation().transform(m_edge1.value());
  updateCache();
}

// Parameters outside [0, 1] are clamped: (1.5, -0.2) gives the corner origin + edge0.
void OxRectangle::computePointOnRectangle(double s, double t, OxVector& out) const {
  out = m_geometry.pointAt(s, t);
}

OxRectangle operator*(OxCoordinateSystemTransformation const& xf, OxRectangle const& rectangle) {
  OxRectangle out(rectangle);
  out.transformBy(xf);
  return out;
}
