/*
 * Does the arithmetic, indexing, array conversion and XML reading and writing of a six-number
 * wrench. The operators treat the linear and angular vectors separately, while the array functions
 * go through operator[] and setScalarValue, so the scalar order is fixed in those two. Reading and
 * writing are left to the compound base, which is told of the two vectors in registerComponents.
 * The changes of frame are inline in the header, and selfTest checks them here.
 */
#include "geometry/spatial/oxGeneralForce.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/oxManipTokens.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"

OxGeneralForce const OxGeneralForce::m_theZeroGeneralForce(OxVector::zeroVector(), OxVector::zeroVector());

OxGeneralForce OxGeneralForce::testObject() {
  return OxGeneralForce(OxVector(101, 102, 103), OxVector(-1e-20, 100000, 1e-10));
}

OxXmlObject* OxGeneralForce::clone() const { return new OxGeneralForce(*this); }

OxXmlObject* OxGeneralForce::newObject() const { return new OxGeneralForce(); }

// The exact type test must come before the cast, since static_cast checks nothing at run time. An
// object of a derived class is therefore unequal to a plain OxGeneralForce holding the same
// numbers.
bool OxGeneralForce::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGeneralForce const*>(other);
}

bool OxGeneralForce::selfTest() const {
  double const tolerance = 1e-12;
  // Doubles nearest sqrt 2, sqrt 3, pi and sqrt 5: values a short decimal
  // form would not carry exactly.
  double const s2 = 1.4142135623730951;
  double const s3 = 1.7320508075688772;
  double const p = 3.141592653589793;
  double const s5 = 2.23606797749979;
  OxVector const t(1, 2, 3);
  OxOrientation const q(0.5, 0.5, 0.5, 0.5);
  OxCoordinateSystemTransformation const xf(t, q);

  OxGeneralForce a, b, c;
  a.linear() = OxVector(-1, 2, -3) * s2;
  a.angular() = OxVector(1, 2, 3) * s3;
  b.linear() = OxVector(-1, 2, -3) * p;
  b.angular() = OxVector(10, 20, 30) * s5;
  OxGeneralForce const sample = a;
  c = a - a;
  bool result = c.approxEq(nullObject(), tolerance);
  c = ((a + b) - a) - b;
  // The new check stands to the left of && result here and below, so it still runs after an
  // earlier one has failed.
  result = c.approxEq(nullObject(), tolerance) && result;
  b = a + a;
  c = a;
  c += a;
  result = c.approxEq(b, tolerance) && result;

  // The free product and the in-place transformation agree, and equal a
  // rotation followed by a shift of the reference point.
  a = OxGeneralForce(OxVector(1, 2, 3), OxVector(11, 31, 21));
  // b has to be computed first, since transformBy overwrites a.
  b = xf * a;
  a.transformBy(xf);
  result = b.approxEq(a, tolerance) && result;
  a = OxGeneralForce(OxVector(1, 2, 3), OxVector(4, 5, 6));
  c = a;
  b = xf * a;
  a.transformBy(xf);
  result = b.approxEq(a, tolerance) && result;
  // The rotation comes first because t is given in the outer frame. Shifting first would add t x
  // (1, 2, 3) = 0 and end with the moment R (4, 5, 6) = (6, 4, 5) instead of (7, 11, 0).
  c.transformBy(q);
  c.transformBy(t);
  result = c.approxEq(a, tolerance) && result;
  // R (1, 2, 3), R (4, 5, 6) + t x R (1, 2, 3) with R (a, b, c) = (c, a, b).
  result = b.approxEq(OxGeneralForce(OxVector(3, 1, 2), OxVector(7, 11, 0)), tolerance) && result;
  result = (-a).approxEq(nullObject() - a, tolerance) && result;

  // The document carries every double exactly; scaling is the same both ways.
  a = sample;
  result = OxXml::roundTripSelfTest(a, "OxGeneralForce.xml", OxManip::OxGeneralForceToken) && result;
  b = a * 2.5;
  a *= 2.5;
  return a == b && result;
}

bool OxGeneralForce::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxGeneralForce::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxGeneralForce::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// The base receives pointers to this object's own members, so they are good only while the object
// lives.
void OxGeneralForce::registerComponents() {
  registerComponent(OxManip::OxLinearToken, &m_linear);
  registerComponent(OxManip::OxAngularToken, &m_angular);
}

void OxGeneralForce::setToZero() {
  linear() = OxVector();
  angular() = OxVector();
}

bool OxGeneralForce::operator==(OxGeneralForce const& other) const {
  return OxXmlCompoundType::operator==(other) && m_linear == other.m_linear && m_angular == other.m_angular;
}

// One tolerance bounds force and moment alike, though their units differ. The base part, which
// operator== includes, is not compared.
bool OxGeneralForce::approxEq(OxGeneralForce const& other, double tolerance) const {
  return linear().approxEq(other.linear(), tolerance) && angular().approxEq(other.angular(), tolerance);
}

double OxGeneralForce::operator[](unsigned int i) const {
  if (i < 3) return linear()[i];
  if (i < 6) return angular()[i - 3];
  return 0.0;
}

void OxGeneralForce::setScalarValue(unsigned int i, double value) {
  if (i < 3)
    linear()[i] = value;
  else if (i < 6)
    angular()[i - 3] = value;
}

void OxGeneralForce::copyToArray(OxReArray& a) const {
  a.setToZeros(6, 1);
  for (unsigned int i = 0; i < 6; ++i) a[i][0] = (*this)[i];
}

// A shorter array changes only the scalars it has: a 4 x 1 array sets the force and moment x and
// leaves moment y and z as they were.
void OxGeneralForce::copyFromArray(OxReArray const& a) {
  if (a.columns() == 0) return;
  unsigned int const n = std::min(a.rows(), 6u);
  for (unsigned int i = 0; i < n; ++i) setScalarValue(i, a[i][0]);
}

// Meaningful only for two wrenches about the same origin in the same frame, which is not checked
// here. The result is built from two vectors, so its base part is a default one, not a copy of
// this object's.
OxGeneralForce OxGeneralForce::operator+(OxGeneralForce const& other) const {
  return OxGeneralForce(linear() + other.linear(), angular() + other.angular());
}

OxGeneralForce OxGeneralForce::operator-(OxGeneralForce const& other) const {
  return OxGeneralForce(linear() - other.linear(), angular() - other.angular());
}

OxGeneralForce& OxGeneralForce::operator+=(OxGeneralForce const& other) {
  linear() += other.linear();
  angular() += other.angular();
  return *this;
}

OxGeneralForce& OxGeneralForce::operator-=(OxGeneralForce const& other) {
  linear() -= other.linear();
  angular() -= other.angular();
  return *this;
}

// s is a copy, so passing one of this force's own components still scales both vectors by the same
// number.
OxGeneralForce& OxGeneralForce::operator*=(double s) {
  linear() *= s;
  angular() *= s;
  return *this;
}

OxGeneralForce OxGeneralForce::operator*(double const& s) const {
  return OxGeneralForce(linear() * s, angular() * s);
}

OxGeneralForce operator-(OxGeneralForce const& f) { return OxGeneralForce(-f.linear(), -f.angular()); }
