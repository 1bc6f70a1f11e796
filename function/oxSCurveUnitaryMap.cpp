/*
 * Computes an S-curve on [0, 1] from two rational quadratics that meet at the centre. Both
 * evaluate and derivative first call half, which picks the piece holding s and cleans the stored
 * parameters, then work in the local position u = (s - start) / width. The setters store whatever
 * they are given, so code that computes with the parameters must take them through half.
 */
#include "function/oxSCurveUnitaryMap.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "function/oxFunctionTokens.h"

namespace {

// Steeper end slopes would overflow the derivative's products (an infinite
// one the map's own); at this one each end is already a step to rounding.
constexpr double SteepestSlope = 1e150;

// A NaN fails the comparison and becomes 0, as a negative slope does.
double usableSlope(double slope) { return slope > 0.0 ? std::min(slope, SteepestSlope) : 0.0; }

// The monotone rational quadratic from (0, 0) slope d0 to (1, 1) slope d1.
// Its denominator stays >= 1/2 for slopes >= 0, so it never divides by 0.
double rational(double u, double d0, double d1) {
  // With u = 0.5, d0 = 0 and d1 = 2, w is 0.25 and the result 0.25 / 1 = 0.25. The smallest
  // denominator occurs at u = 0.5 with both slopes 0: 1 - 2 * 0.25 = 0.5.
  double const w = u * (1.0 - u);
  return (u * u + d0 * w) / (1.0 + (d0 + d1 - 2.0) * w);
}

double rationalDerivative(double u, double d0, double d1) {
  double const w = u * (1.0 - u);
  double const dw = 1.0 - 2.0 * u;
  double const n = u * u + d0 * w;
  double const dn = 2.0 * u + d0 * dw;
  double const d = 1.0 + (d0 + d1 - 2.0) * w;
  double const dd = (d0 + d1 - 2.0) * dw;
  // The quotient rule; it gives d0 at u = 0 and d1 at u = 1. With both slopes at the limit, d
  // reaches about 5e149 and its square 2.5e299, still within a double.
  return (dn * d - n * dd) / (d * d);
}

}  // namespace

OxSCurveUnitaryMap::OxSCurveUnitaryMap(OxSCurveUnitaryMap const& other)
    : OxUnitaryMap(other),
      m_center(other.m_center),
      m_initialSlope(other.m_initialSlope),
      m_finalSlope(other.m_finalSlope),
      m_centerSlope(other.m_centerSlope) {}

OxSCurveUnitaryMap& OxSCurveUnitaryMap::operator=(OxSCurveUnitaryMap const& other) {
  if (this != &other) {
    OxUnitaryMap::operator=(other);
    m_center.value() = other.m_center.value();
    m_initialSlope.value() = other.m_initialSlope.value();
    m_finalSlope.value() = other.m_finalSlope.value();
    m_centerSlope.value() = other.m_centerSlope.value();
  }
  return *this;
}

OxSCurveUnitaryMap::~OxSCurveUnitaryMap() = default;

bool OxSCurveUnitaryMap::operator==(OxSCurveUnitaryMap const& other) const {
  return OxUnitaryMap::operator==(other) && m_center == other.m_center &&
         m_initialSlope == other.m_initialSlope && m_finalSlope == other.m_finalSlope &&
         m_centerSlope == other.m_centerSlope;
}

OxXmlObject* OxSCurveUnitaryMap::clone() const { return new OxSCurveUnitaryMap(*this); }

OxXmlObject* OxSCurveUnitaryMap::newObject() const { return new OxSCurveUnitaryMap(); }

OxXmlObject* OxSCurveUnitaryMap::creator() { return new OxSCurveUnitaryMap(); }

bool OxSCurveUnitaryMap::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSCurveUnitaryMap const*>(other);
}

bool OxSCurveUnitaryMap::selfTest() const {
  std::string buffer;
  OxSCurveUnitaryMap const sample = testObject();
  OxSCurveUnitaryMap copy;
  return sample.writeToBuffer(buffer, classToken()) && copy.readFromBuffer(buffer) && copy == sample;
}

OxToken OxSCurveUnitaryMap::token() const { return classToken(); }

OxToken const& OxSCurveUnitaryMap::classToken() { return OxFunction::OxSCurveUnitaryMapToken; }

void OxSCurveUnitaryMap::registerComponents() {
  OxUnitaryMap::registerComponents();
  registerComponent(OxFunction::OxCenterToken, &m_center);
  registerComponent(OxFunction::OxInitialSlopeToken, &m_initialSlope);
  registerComponent(OxFunction::OxFinalSlopeToken, &m_finalSlope);
  registerComponent(OxFunction::OxCenterSlopeToken, &m_centerSlope);
}

void OxSCurveUnitaryMap::half(double s, double& start, double& width, double& d0, double& d1) const {
  // The NaN test stands apart because a NaN centre is to mean the middle.
  double const c = std::isnan(center()) ? 0.5 : clampToUnit(center());
  // A centre at an end leaves one half of zero width: the other covers all.
  if ((s < c || c >= 1.0) && c > 0.0) {
    start = 0.0;
    width = c;
    d0 = usableSlope(initialSlope());
    d1 = usableSlope(centerSlope());
  } else {
    start = c;
    width = 1.0 - c;
    d0 = usableSlope(centerSlope());
    d1 = usableSlope(finalSlope());
  }
}

double OxSCurveUnitaryMap::evaluate(double s) const {
  s = clampToUnit(s);
  double start, width, d0, d1;
  half(s, start, width, d0, d1);
  // For the test object at s = 0.65, the second half gives u = 0.5, d0 = 4 and d1 = 0.25, so 1.25
  // / 1.5625 = 0.8 and the result is 0.3 + 0.7 * 0.8 = 0.86.
  return start + width * rational((s - start) / width, d0, d1);
}

double OxSCurveUnitaryMap::derivative(double s) const {
  // Written as a negation so that NaN also gives 0. The ends themselves give 0 whatever the end
  // slopes are, matching the flat run outside, where evaluate limits s.
  if (!(s > 0.0 && s < 1.0)) return 0.0;
  double start, width, d0, d1;
  half(s, start, width, d0, d1);
  // Each half maps its width onto the same width, so the slope in s is the
  // slope in u.
  return rationalDerivative((s - start) / width, d0, d1);
}

OxSCurveUnitaryMap OxSCurveUnitaryMap::testObject() {
  // The four values differ from each other and from the defaults, so the self test notices a
  // member that is lost or swapped.
  OxSCurveUnitaryMap map;
  map.setCenter(0.3);
  map.setInitialSlope(0.5);
  map.setFinalSlope(0.25);
  map.setCenterSlope(4.0);
  return map;
}
