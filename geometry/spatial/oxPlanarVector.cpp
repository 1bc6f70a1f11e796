/*
 * Implements a two-component vector as an XML compound object, with arithmetic, length and
 * distance, exact and tolerant comparison, and XML and binary forms. The geometry reads the
 * coordinates through the virtual accessors x() and y(), while assignment and operator== work on
 * the stored components themselves. mag() gives a scaled length, and unitVector() builds on it;
 * magSquared() and the distances use plain squares, so their usable range is smaller.
 */
#include "geometry/spatial/oxPlanarVector.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "geometry/oxGeomTokens.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxPlanarVector::OxPlanarVector(OxPlanarVector const& other)
    : OxXmlCompoundType(other), m_x(other.m_x.value()), m_y(other.m_y.value()) {}

OxPlanarVector::~OxPlanarVector() = default;

OxPlanarVector& OxPlanarVector::operator=(OxPlanarVector const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_x = other.m_x;
    m_y = other.m_y;
  }
  return *this;
}

OxXmlObject* OxPlanarVector::clone() const { return new OxPlanarVector(*this); }

OxXmlObject* OxPlanarVector::newObject() const { return new OxPlanarVector(); }

// The exact types must match before the cast, so a null pointer compares unequal, and so does a
// derived object held against a plain one.
bool OxPlanarVector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPlanarVector const*>(other);
}

// Each check stands to the left of "&& result", so it still runs after an earlier one has failed.
bool OxPlanarVector::selfTest() const {
  using OxXml::withinTolerance;
  double const tolerance = 1e-12;
  bool result = OxXml::roundTripSelfTest(testObject(), "OxPlanarVector.xml", OxGeom::OxPlanarVectorToken);
  // The length is scaled by the larger component: exactly 0 for the zero
  // vector, and no underflow to 0 for a tiny one.
  OxPlanarVector a(0, 0);
  result = a.mag() == 0.0 && result;
  result = withinTolerance(a.unitVector().mag(), 0.0, tolerance) && result;
  a = OxPlanarVector(1e-300, 0);
  result = a.mag() != 0.0 && result;
  result = withinTolerance(a.unitVector().mag(), 1.0, tolerance) && result;
  a = OxPlanarVector(1, 0) + OxPlanarVector(0, 2);
  result = withinTolerance(a[0], 1.0, tolerance) && withinTolerance(a[1], 2.0, tolerance) && result;
  // g is (2, 4), so a becomes (6, 12).
  OxPlanarVector const g(2 * a.x(), 2 * a.y());
  a = OxPlanarVector(3 * g.x(), 3 * g.y());
  result = withinTolerance(a.x(), 6.0, tolerance) && withinTolerance(a.y(), 12.0, tolerance) && result;
  // Writes through the non-const operator[]; with (-1, -2) both sides of the last check come to 5.
  a[0] = -1;
  a[1] = -2;
  return withinTolerance(a.dot(a), a.mag() * a.mag(), tolerance) && result;
}

bool OxPlanarVector::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxPlanarVector::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxPlanarVector::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxPlanarVector::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxPlanarVector));
  registerAttributeComponent(OxManip::OxVectorXToken, &m_x);
  registerAttributeComponent(OxManip::OxVectorYToken, &m_y);
}

double OxPlanarVector::x() const { return m_x.value(); }
void OxPlanarVector::setX(double x) { m_x.value() = x; }
double OxPlanarVector::y() const { return m_y.value(); }
void OxPlanarVector::setY(double y) { m_y.value() = y; }

double OxPlanarVector::dot(OxPlanarVector const& other) const { return x() * other.x() + y() * other.y(); }

double OxPlanarVector::magSquared() const { return dot(*this); }

// For (3, 4) the scale m is 4, the scaled components are 0.75 and 1, and the result is 4 *
// sqrt(1.5625) = 5. The early return for m == 0 keeps 1 / m from dividing by zero.
double OxPlanarVector::mag() const {
  double const ax = std::fabs(x());
  double const ay = std::fabs(y());
  double const m = ay < ax ? ax : ay;
  if (m == 0.0) return 0.0;
  double const k = 1.0 / m;
  double const sx = x() * k;
  double const sy = y() * k;
  return m * OxMath::sqrt(sx * sx + sy * sy);
}

OxPlanarVector OxPlanarVector::unitVector() const {
  double const l = mag();
  if (l == 0.0) return OxPlanarVector();
  double const k = 1.0 / l;
  return OxPlanarVector(x() * k, y() * k);
}

// Comparing squares saves a root and makes the sign of tolerance irrelevant. With tolerance 0.1 a
// difference of (0.03, 0.04) passes, since 0.0025 does not exceed 0.01.
bool OxPlanarVector::approxEq(OxPlanarVector const& other, double tolerance) const {
  double const dx = x() - other.x();
  double const dy = y() - other.y();
  return !(dx * dx + dy * dy > tolerance * tolerance);
}

// Unlike mag() this does not scale, so a component difference beyond about 1.3e154 overflows to
// infinity, and distanceTo() inherits that limit.
double OxPlanarVector::distanceSquaredTo(OxPlanarVector const& other) const {
  double const dx = x() - other.x();
  double const dy = y() - other.y();
  return dx * dx + dy * dy;
}

double OxPlanarVector::distanceTo(OxPlanarVector const& other) const {
  return OxMath::sqrt(distanceSquaredTo(other));
}

void OxPlanarVector::setToProjectionOf(OxVector const& v) {
  setX(v.x);
  setY(v.y);
}

bool OxPlanarVector::writeBin(std::ostream& out) const {
  double const values[2] = {x(), y()};
  out.write(reinterpret_cast<char const*>(values), sizeof(values));
  return out.good();
}

// The local array takes the bytes first; the components are set only after all 16 have arrived,
// which is what keeps the vector intact on failure.
bool OxPlanarVector::readBin(std::istream& in) {
  double values[2];
  if (!in.read(reinterpret_cast<char*>(values), sizeof(values))) return false;
  setX(values[0]);
  setY(values[1]);
  return true;
}

OxPlanarVector OxPlanarVector::operator+(OxPlanarVector const& other) const {
  return OxPlanarVector(x() + other.x(), y() + other.y());
}

OxPlanarVector OxPlanarVector::operator-(OxPlanarVector const& other) const {
  return OxPlanarVector(x() - other.x(), y() - other.y());
}

OxPlanarVector& OxPlanarVector::operator+=(OxPlanarVector const& other) {
  setX(x() + other.x());
  setY(y() + other.y());
  return *this;
}

OxPlanarVector& OxPlanarVector::operator-=(OxPlanarVector const& other) {
  setX(x() - other.x());
  setY(y() - other.y());
  return *this;
}

// k is taken by value, so one of this vector's own components can be passed: changing x does not
// alter the factor then used for y.
OxPlanarVector& OxPlanarVector::operator*=(double k) {
  setX(x() * k);
  setY(y() * k);
  return *this;
}

// Includes the base class part in the comparison and applies no tolerance; approxEq() is the one
// for computed values.
bool OxPlanarVector::operator==(OxPlanarVector const& other) const {
  return OxXmlCompoundType::operator==(other) && m_x == other.m_x && m_y == other.m_y;
}
