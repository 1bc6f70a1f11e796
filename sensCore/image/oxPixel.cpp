/*
 * Stores a pixel's two unsigned coordinates and moves them in and out as XML attributes or as a
 * fixed binary pair. The XML path runs through the members registered with the base class, while
 * the binary path goes through x(), y() and set() and does not involve the base.
 */
#include "sensCore/image/oxPixel.h"

#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>
#include <typeinfo>

#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxPixel::OxPixel(OxPixel const& other) : OxXmlCompoundType(other), m_x(other.x()), m_y(other.y()) {}

OxPixel& OxPixel::operator=(OxPixel const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_x = other.m_x;
    m_y = other.m_y;
  }
  return *this;
}

OxPixel::~OxPixel() = default;

OxXmlObject* OxPixel::clone() const { return new OxPixel(*this); }

OxXmlObject* OxPixel::newObject() const { return new OxPixel(); }

bool OxPixel::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxPixel const*>(other);
}

bool OxPixel::selfTest() const {
  bool result = OxXml::roundTripSelfTest(testObject(), "OxPixel.xml", OxSensorCore::OxPixelToken);
  OxPixel a;
  a.set(30, 40);
  OxPixel b;
  b.setX(30);
  b.setY(40);
  return a.x() == 30 && a.y() == 40 && a == b && result;
}

bool OxPixel::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxPixel::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxPixel::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxPixel::registerComponents() {
  registerAttributeComponent(OxSensorCore::OxXToken, &m_x);
  registerAttributeComponent(OxSensorCore::OxYToken, &m_y);
}

unsigned int OxPixel::x() const { return m_x.value(); }
void OxPixel::setX(unsigned int x) { m_x.value() = x; }
unsigned int OxPixel::y() const { return m_y.value(); }
void OxPixel::setY(unsigned int y) { m_y.value() = y; }

void OxPixel::set(unsigned int x, unsigned int y) {
  setX(x);
  setY(y);
}

// The reference leads straight into the member, so a write through it does not pass through setX()
// or setY().
unsigned int& OxPixel::operator[](unsigned int i) { return i == 0 ? m_x.value() : m_y.value(); }

bool OxPixel::writeBin(std::ostream& out) const {
  // The fixed-width copy sets the size of the record at 8 bytes. On a little-endian host, pixel
  // (1, 2) becomes 01 00 00 00 02 00 00 00.
  std::uint32_t const values[2] = {x(), y()};
  out.write(reinterpret_cast<char const*>(values), sizeof(values));
  return out.good();
}

bool OxPixel::readBin(std::istream& in) {
  std::uint32_t values[2];
  // The bytes land in a local array first, so that set() runs only once all 8 have arrived.
  if (!in.read(reinterpret_cast<char*>(values), sizeof(values))) return false;
  set(values[0], values[1]);
  return true;
}

double OxPixel::distanceTo(OxPixel const& other) const {
  // Subtracting the unsigned values directly would wrap whenever the other pixel lies to the left
  // or above. From (4, 6) to (1, 2) the differences are -3 and -4, and the distance is 5.
  double const dx = static_cast<double>(other.x()) - static_cast<double>(x());
  double const dy = static_cast<double>(other.y()) - static_cast<double>(y());
  return std::sqrt(dx * dx + dy * dy);
}

bool OxPixel::operator==(OxPixel const& other) const {
  return OxXmlCompoundType::operator==(other) && x() == other.x() && y() == other.y();
}
