/*
 * Implements a six-number spatial motion, scalars 0-2 linear and 3-5 angular, with its arithmetic,
 * array copies, XML form and raw binary form. The XML side works through the compound base and the
 * members registered with it, while writeBin and readBin bypass that and depend on using the same
 * order of parts. selfTest sends one sample through both forms and compares the outcome with
 * operator== instead of a tolerance.
 */
#include "geometry/spatial/oxGeneralMotion.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <typeinfo>

#include "geometry/spatial/oxSpatialSelfTestChecks.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/oxManipTokens.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// Built during static initialisation, so initialisers of globals in other source files may run
// before it exists.
OxGeneralMotion const OxGeneralMotion::m_theZeroGeneralMotion(OxVector::zeroVector(), OxVector::zeroVector());

OxGeneralMotion OxGeneralMotion::testObject() {
  return OxGeneralMotion(OxVector(1, 2, 3), OxVector(-3, -2, -1));
}

OxXmlObject* OxGeneralMotion::clone() const { return new OxGeneralMotion(*this); }

OxXmlObject* OxGeneralMotion::newObject() const { return new OxGeneralMotion(); }

bool OxGeneralMotion::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGeneralMotion const*>(other);
}

// The expected linear part (1, 14, -6) is (3, 1, 2) - (6, 4, 5) x (1, 2, 3) = (3, 1, 2) - (2, -13,
// 8). Unlike a force, a motion changes its linear part when the reference point moves and keeps
// its angular part.
bool OxGeneralMotion::selfTest() const {
  OxGeneralMotion const sample = OxSpatialSelfTestChecks::irrationalSample<OxGeneralMotion>();
  bool result = OxSpatialSelfTestChecks::arithmeticHolds(sample);
  // R (1, 2, 3) - R (4, 5, 6) x t, R (4, 5, 6), with R (a, b, c) = (c, a, b).
  result =
      OxSpatialSelfTestChecks::transformationHolds(OxGeneralMotion(OxVector(1, 14, -6), OxVector(6, 4, 5))) &&
      result;

  // The document and the 48-byte binary form carry every double exactly.
  OxGeneralMotion a = sample;
  OxGeneralMotion b;
  result = OxXml::roundTripSelfTest(a, "OxGeneralMotion.xml", OxManip::OxGeneralMotionToken) && result;
  std::string const binary = OxXml::selfTestPath("test.bin");
  bool binaryDone = false;
  {
    // The enclosing block ends the stream's life: its destructor flushes and closes the file
    // before the file is opened for reading below.
    std::ofstream out(binary, std::ios::binary | std::ios::trunc);
    binaryDone = a.writeBin(out) && out.good();
  }
  if (binaryDone) {
    std::ifstream in(binary, std::ios::binary);
    b = OxGeneralMotion();
    binaryDone = b.readBin(in) && !in.fail();
  }
  result = binaryDone && a == b && result;
  b = a * 2.5;
  a *= 2.5;
  return a == b && result;
}

bool OxGeneralMotion::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxGeneralMotion::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxGeneralMotion::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxGeneralMotion::registerComponents() {
  // The typeid names the class outright, so it stays OxGeneralMotion even when the object is of a
  // derived class.
  OxXml::registersComponentsAlike(*this, typeid(OxGeneralMotion));
  registerComponent(OxManip::OxLinearToken, &m_linear);
  registerComponent(OxManip::OxAngularToken, &m_angular);
}

bool OxGeneralMotion::operator==(OxGeneralMotion const& other) const {
  return OxXmlCompoundType::operator==(other) && m_linear == other.m_linear && m_angular == other.m_angular;
}

bool OxGeneralMotion::approxEq(OxGeneralMotion const& other, double tolerance) const {
  return linear().approxEq(other.linear(), tolerance) && angular().approxEq(other.angular(), tolerance);
}

// Index 4, for example, is angular()[1]. The result is a copy, so changing a scalar by index takes
// setScalarValue.
double OxGeneralMotion::operator[](unsigned int i) const {
  if (i < 3) return linear()[i];
  if (i < 6) return angular()[i - 3];
  return 0.0;
}

// Since i is unsigned, a negative argument wraps to a huge index and is ignored too.
void OxGeneralMotion::setScalarValue(unsigned int i, double value) {
  if (i < 3)
    linear()[i] = value;
  else if (i < 6)
    angular()[i - 3] = value;
}

void OxGeneralMotion::copyToArray(OxReArray& a) const {
  a.setToZeros(6, 1);
  for (unsigned int i = 0; i < 6; ++i) a[i][0] = (*this)[i];
}

void OxGeneralMotion::copyFromArray(OxReArray const& a) {
  // Without a column there is no a[i][0] to read. Surplus data is no error: of an 8 x 2 array,
  // rows 6 and 7 and column 1 are ignored.
  if (a.columns() == 0) return;
  unsigned int const n = std::min(a.rows(), 6u);
  for (unsigned int i = 0; i < n; ++i) setScalarValue(i, a[i][0]);
}

// Both motions must share a frame and a reference point, because the linear part depends on that
// point.
OxGeneralMotion OxGeneralMotion::operator+(OxGeneralMotion const& other) const {
  return OxGeneralMotion(linear() + other.linear(), angular() + other.angular());
}

OxGeneralMotion OxGeneralMotion::operator-(OxGeneralMotion const& other) const {
  return OxGeneralMotion(linear() - other.linear(), angular() - other.angular());
}

OxGeneralMotion& OxGeneralMotion::operator+=(OxGeneralMotion const& other) {
  linear() += other.linear();
  angular() += other.angular();
  return *this;
}

OxGeneralMotion& OxGeneralMotion::operator-=(OxGeneralMotion const& other) {
  linear() -= other.linear();
  angular() -= other.angular();
  return *this;
}

OxGeneralMotion& OxGeneralMotion::operator*=(double s) {
  linear() *= s;
  angular() *= s;
  return *this;
}

OxGeneralMotion OxGeneralMotion::operator*(double const& s) const {
  return OxGeneralMotion(linear() * s, angular() * s);
}

// Linear goes first, and readBin relies on that order. If the first part fails, the second is not
// attempted.
bool OxGeneralMotion::writeBin(std::ostream& out) const {
  return m_linear.writeBin(out) && m_angular.writeBin(out);
}

bool OxGeneralMotion::readBin(std::istream& in) {
  // Temporaries, so that a short stream leaves the motion unchanged.
  OxXmlVector linearPart;
  OxXmlVector angularPart;
  // A stream that ends within the angular part has already filled linearPart, yet the motion keeps
  // both old values. The stream itself is not rewound.
  if (!linearPart.readBin(in) || !angularPart.readBin(in)) return false;
  m_linear = linearPart;
  m_angular = angularPart;
  return true;
}

// Forwards to the member operator, so s * m and m * s give identical results.
OxGeneralMotion operator*(double s, OxGeneralMotion const& m) { return m * s; }

OxGeneralMotion operator-(OxGeneralMotion const& m) { return OxGeneralMotion(-m.linear(), -m.angular()); }
