/*
 * Stores a line as a point and a direction and answers closest-point questions about it. The
 * distance and foot-point methods project with plain dot products and do not divide by the
 * direction's length, so they hold only while m_unitVector has length 1. The XML side works
 * through registerComponents, which hands both members to the base class by address. The
 * line-to-line distance falls back on the point-to-line one when the directions are parallel.
 */
#include "geometry/elements/oxLine.h"

#include <string>
#include <typeinfo>

#include "geometry/oxGeomTokens.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxSelfTestRoundTrip.h"

OxLine::OxLine() : m_point(OxVector::zeroVector()), m_unitVector(OxVector::xVector()) {}

// A direction that is not of unit length spoils the queries: with point (0, 0, 0) and direction
// (2, 0, 0), the point (1, 0, 0) gives t = 2 and a squared distance of 9 instead of 0.
OxLine::OxLine(OxVector const& point, OxVector const& unitVector)
    : m_point(point), m_unitVector(unitVector) {}

OxLine::OxLine(OxLine const& other)
    : OxXmlCompoundType(other), m_point(other.m_point), m_unitVector(other.m_unitVector) {}

OxLine::~OxLine() = default;

OxLine& OxLine::operator=(OxLine const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_point = other.m_point;
    m_unitVector = other.m_unitVector;
  }
  return *this;
}

OxLine OxLine::testObject() { return OxLine(OxVector(-1, 0, 0), OxVector(1, 0, 0)); }

OxXmlObject* OxLine::clone() const { return new OxLine(*this); }

OxXmlObject* OxLine::newObject() const { return new OxLine(); }

// The null test comes first because typeid on a dereferenced null pointer throws. The dynamic
// types must match, so an object of a derived class does not equal a plain line.
bool OxLine::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxLine const*>(other);
}

bool OxLine::selfTest() const {
  using OxXml::withinTolerance;
  bool result = OxXml::roundTripSelfTest(testObject(), "OxLine.xml", OxGeom::OxLineToken);
  OxLine a;
  OxLine b;
  b.setPoint(OxVector(0, 1, 0));
  b.setUnitVector(OxVector(1, 0, 0));
  double s = 0.0;
  double t = 0.0;
  // Parallel lines one apart; then points off, far along and on the line.
  result = withinTolerance(a.distanceSquared(b, s, t), 1.0, 1e-10) && result;
  result = withinTolerance(a.distanceSquaredFromLineTo(OxVector(0, 1, 0)), 1.0, 1e-12) && result;
  result = withinTolerance(a.distanceSquaredFromLineTo(OxVector(110, 0, 0)), 0.0, 1e-12) && result;
  result = withinTolerance(a.distanceSquaredFromLineTo(OxVector(0, 0, 0)), 0.0, 1e-12) && result;
  return a.pointOnLineClosestTo(OxVector(2, 1, 1)).approxEq(OxVector(2, 0, 0), 1e-8) && result;
}

bool OxLine::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxLine::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  // The base class fills the member without passing through setUnitVector, so the unit length has
  // to be restored here.
  m_unitVector.value().normalize();
  return result;
}

bool OxLine::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxLine::registerComponents() {
  registerComponent(OxGeom::OxPointToken, &m_point);
  registerComponent(OxGeom::OxUnitVectorToken, &m_unitVector);
}

bool OxLine::operator==(OxLine const& other) const {
  return OxXmlCompoundType::operator==(other) && m_point == other.m_point &&
         m_unitVector == other.m_unitVector;
}

void OxLine::setPoint(OxVector const& point) { m_point = point; }

OxVector const& OxLine::point() const { return m_point.value(); }

void OxLine::setUnitVector(OxVector const& unitVector) {
  m_unitVector = unitVector;
  m_unitVector.value().normalize();
}

OxVector const& OxLine::unitVector() const { return m_unitVector.value(); }

void OxLine::transformBy(OxCoordinateSystemTransformation const& xf) {
  xf.transform(m_point.value());
  // A direction is a difference of two points, so a translation cancels out of it. The rotation
  // keeps its length, which is why no normalisation follows.
  xf.orientation().transform(m_unitVector.value());
}

double OxLine::distanceSquaredFromLineTo(OxVector const& p) const {
  double t;
  return distanceSquaredFromLineTo(p, t);
}

double OxLine::distanceSquaredFromLineTo(OxVector const& p, double& t) const {
  OxVector const d = p - point();
  t = unitVector().dot(d);
  return (unitVector() * t - d).magSquared();
}

double OxLine::distanceSquared(OxLine const& other, double& s, double& t) const {
  OxVector const& u0 = unitVector();
  OxVector const& u1 = other.unitVector();
  double const b = u0.dot(u1);
  double const den = 1.0 - b * b;
  // Directions equal or opposite up to rounding: the stationary parameters
  // of a determinant that is only rounding noise are arbitrary.
  if (den <= 1e-14) {
    s = 0.0;
    return other.distanceSquaredFromLineTo(point(), t);
  }
  OxVector const w = point() - other.point();
  double const A = u0.dot(w);
  double const B = u1.dot(w);
  // Setting both derivatives of |w + s u0 - t u1|^2 to zero gives these quotients. For the x axis
  // and the line through (3, 0, 2) along y: A = -3, B = 0, b = 0, den = 1, hence s = 3, t = 0 and
  // a squared distance of 4.
  s = (b * B - A) / den;
  t = (B - b * A) / den;
  return (w + u0 * s - u1 * t).magSquared();
}

OxVector OxLine::pointOnLineClosestTo(OxVector p) const {
  return point() + unitVector() * unitVector().dot(p - point());
}

OxLine operator*(OxCoordinateSystemTransformation const& xf, OxLine const& line) {
  OxLine out(line);
  out.transformBy(xf);
  return out;
}
