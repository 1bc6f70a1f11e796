#include "sensCore/image/oxImagePoint.h"

#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// Truncation of a pixel coordinate: 0 below zero, for NaN and for infinity,
/// modulo 2^32 above (a plain conversion of such values would be undefined).
unsigned int pixelCoordinate(double value) {
  if (!(value > 0.0) || !std::isfinite(value)) return 0;
  double const wrapped = std::fmod(std::floor(value), 4294967296.0);
  return static_cast<unsigned int>(static_cast<std::uint64_t>(wrapped));
}

}  // namespace

OxImagePoint::OxImagePoint(OxImagePoint const& other)
    : OxXmlCompoundType(other), m_x(other.x()), m_y(other.y()) {}

OxImagePoint& OxImagePoint::operator=(OxImagePoint const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_x = other.m_x;
    m_y = other.m_y;
  }
  return *this;
}

OxImagePoint::~OxImagePoint() = default;

OxXmlObject* OxImagePoint::clone() const { return new OxImagePoint(*this); }

OxXmlObject* OxImagePoint::newObject() const { return new OxImagePoint(); }

bool OxImagePoint::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxImagePoint const*>(other);
}

bool OxImagePoint::selfTest() const {
  using OxXml::withinTolerance;
  bool result = OxXml::roundTripSelfTest(testObject(), "OxImagePoint.xml", OxSensorCore::OxImagePointToken);
  OxImagePoint a;
  a.set(30, 40);
  OxImagePoint b;
  b.setX(30);
  b.setY(40);
  result = a.x() == 30 && a.y() == 40 && a == b && result;
  double const tolerance = 1e-9;
  OxPixel const pixel(3, 4);
  a.setToTopLeftCorner(pixel);
  result = withinTolerance(a.x(), 3, tolerance) && withinTolerance(a.y(), 4, tolerance) && result;
  a.setToCenter(pixel);
  result = withinTolerance(a.x(), 3.5, tolerance) && withinTolerance(a.y(), 4.5, tolerance) && result;
  a.setToBottomRightCorner(pixel);
  result = withinTolerance(a.x(), 4, tolerance) && withinTolerance(a.y(), 5, tolerance) && result;
  OxPixel const expected(5, 6);
  OxPixel found;
  a.setToTopLeftCorner(expected);
  a.getPixelContaining(found);
  result = found == expected && result;
  a.setToCenter(expected);
  found.set(0, 0);
  a.getPixelContaining(found);
  return found == expected && result;
}

bool OxImagePoint::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxImagePoint::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxImagePoint::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxImagePoint::registerComponents() {
  registerAttributeComponent(OxSensorCore::OxXToken, &m_x);
  registerAttributeComponent(OxSensorCore::OxYToken, &m_y);
}

double OxImagePoint::x() const { return m_x.value(); }
void OxImagePoint::setX(double x) { m_x.value() = x; }
double OxImagePoint::y() const { return m_y.value(); }
void OxImagePoint::setY(double y) { m_y.value() = y; }

void OxImagePoint::set(double x, double y) {
  setX(x);
  setY(y);
}

void OxImagePoint::setToTopLeftCorner(OxPixel const& pixel) {
  set(static_cast<double>(pixel.x()), static_cast<double>(pixel.y()));
}

void OxImagePoint::setToBottomRightCorner(OxPixel const& pixel) {
  set(static_cast<double>(pixel.x()) + 1.0, static_cast<double>(pixel.y()) + 1.0);
}

void OxImagePoint::setToCenter(OxPixel const& pixel) {
  set(static_cast<double>(pixel.x()) + 0.5, static_cast<double>(pixel.y()) + 0.5);
}

void OxImagePoint::getPixelContaining(OxPixel& pixel) const {
  pixel.setX(pixelCoordinate(x()));
  pixel.setY(pixelCoordinate(y()));
}

double OxImagePoint::distanceTo(OxImagePoint const& other) const {
  double const dx = x() - other.x();
  double const dy = y() - other.y();
  return OxMath::sqrt(dx * dx + dy * dy);
}

bool OxImagePoint::operator==(OxImagePoint const& other) const {
  return OxXmlCompoundType::operator==(other) && x() == other.x() && y() == other.y();
}
