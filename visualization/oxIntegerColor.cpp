/*
 * Keeps a colour as four 8-bit channels and converts it to and from a single packed unsigned
 * integer. integerValue and setFromIntegerValue are inverses with red in the highest byte, while
 * setFromIntegerValueReverse reads the opposite byte order. The channels are also reachable by
 * number, stored as XML components, and ordered by operator< so that colours can be sorted. The
 * self test covers the round trip, the ordering and the packing.
 */
#include "visualization/oxIntegerColor.h"

#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "visualization/oxVisTokens.h"

// All channels start at 0, alpha included, so the default is not an opaque black.
OxIntegerColor::OxIntegerColor() : m_red(0), m_green(0), m_blue(0), m_alpha(0) {}

OxIntegerColor::OxIntegerColor(unsigned char red, unsigned char green, unsigned char blue,
                               unsigned char alpha)
    : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}

// Expects red in the top byte, as integerValue produces it; the zeros in the initialiser list are
// overwritten at once.
OxIntegerColor::OxIntegerColor(unsigned int value) : m_red(0), m_green(0), m_blue(0), m_alpha(0) {
  setFromIntegerValue(value);
}

OxIntegerColor::OxIntegerColor(OxIntegerColor const& other)
    : OxXmlCompoundType(other),
      m_red(other.m_red),
      m_green(other.m_green),
      m_blue(other.m_blue),
      m_alpha(other.m_alpha) {}

OxIntegerColor::~OxIntegerColor() = default;

OxIntegerColor& OxIntegerColor::operator=(OxIntegerColor const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_red = other.m_red;
    m_green = other.m_green;
    m_blue = other.m_blue;
    m_alpha = other.m_alpha;
  }
  return *this;
}

OxIntegerColor OxIntegerColor::testObject() { return OxIntegerColor(128, 132, 164, 188); }

OxXmlObject* OxIntegerColor::clone() const { return new OxIntegerColor(*this); }

OxXmlObject* OxIntegerColor::newObject() const { return new OxIntegerColor(); }

// The exact type match, tested after null, is what makes the static_cast valid.
bool OxIntegerColor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxIntegerColor const*>(other);
}

bool OxIntegerColor::selfTest() const {
  if (!OxXml::roundTripSelfTest(testObject(), "OxIntegerColor.xml", OxVis::OxIntegerColorToken)) return false;

  // Equal colours must not be less than each other. After that green decides (20 against 30) while
  // red ties, and finally red decides (30 against 10) while green and blue tie.
  OxIntegerColor first(10, 20, 30, 0);
  OxIntegerColor second(first);
  if (first < second) return false;
  second = OxIntegerColor(10, 30, 30, 0);
  if (!(first < second)) return false;
  first = OxIntegerColor(30, 30, 30, 0);
  if (first < second) return false;

  // Four different channel values make a swapped or misplaced byte show up as an inequality.
  OxIntegerColor const packed(30, 40, 50, 60);
  OxIntegerColor unpacked;
  unpacked.setFromIntegerValue(packed.integerValue());
  return unpacked == packed;
}

bool OxIntegerColor::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxIntegerColor::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxIntegerColor::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxIntegerColor::registerComponents() {
  registerComponent(OxVis::OxRedToken, &m_red);
  registerComponent(OxVis::OxGreenToken, &m_green);
  registerComponent(OxVis::OxBlueToken, &m_blue);
  registerComponent(OxVis::OxAlphaToken, &m_alpha);
}

unsigned char OxIntegerColor::red() const { return m_red.value(); }

void OxIntegerColor::setRed(unsigned char red) { m_red = red; }

unsigned char OxIntegerColor::green() const { return m_green.value(); }

void OxIntegerColor::setGreen(unsigned char green) { m_green = green; }

unsigned char OxIntegerColor::blue() const { return m_blue.value(); }

void OxIntegerColor::setBlue(unsigned char blue) { m_blue = blue; }

unsigned char OxIntegerColor::alpha() const { return m_alpha.value(); }

void OxIntegerColor::setAlpha(unsigned char alpha) { m_alpha = alpha; }

// Each channel is widened to unsigned before shifting; otherwise it would be promoted to int, and
// a red of 128 or more would shift into the sign bit. Channels 30, 40, 50, 60 are 0x1E, 0x28,
// 0x32, 0x3C and give 0x1E28323C.
unsigned int OxIntegerColor::integerValue() const {
  return (static_cast<unsigned int>(red()) << 24) | (static_cast<unsigned int>(green()) << 16) |
         (static_cast<unsigned int>(blue()) << 8) | static_cast<unsigned int>(alpha());
}

void OxIntegerColor::setFromIntegerValue(unsigned int value) {
  setRed(static_cast<unsigned char>((value >> 24) & 0xFFu));
  setGreen(static_cast<unsigned char>((value >> 16) & 0xFFu));
  setBlue(static_cast<unsigned char>((value >> 8) & 0xFFu));
  setAlpha(static_cast<unsigned char>(value & 0xFFu));
}

// Takes red from the lowest byte and alpha from the highest: 0x1E28323C becomes red 60, green 50,
// blue 40, alpha 30. Feeding it a result of integerValue therefore reverses the channels.
void OxIntegerColor::setFromIntegerValueReverse(unsigned int value) {
  setRed(static_cast<unsigned char>(value & 0xFFu));
  setGreen(static_cast<unsigned char>((value >> 8) & 0xFFu));
  setBlue(static_cast<unsigned char>((value >> 16) & 0xFFu));
  setAlpha(static_cast<unsigned char>((value >> 24) & 0xFFu));
}

// Numbers run in the order red, green, blue, alpha, so byte 0 is the most significant byte of
// integerValue, not the lowest.
void OxIntegerColor::setRgbaByByteNumber(unsigned int byteNumber, unsigned char value) {
  switch (byteNumber) {
    case 0:
      setRed(value);
      break;
    case 1:
      setGreen(value);
      break;
    case 2:
      setBlue(value);
      break;
    case 3:
      setAlpha(value);
      break;
    default:
      // A number above 3 is reported and the colour stays as it was; the caller gets no return
      // value to test.
      Ox::Print::instance().write(4, "OxIntegerColor::setRgbaByByteNumber(): bad byte number: %d\n",
                                  static_cast<int>(byteNumber));
      break;
  }
}

bool OxIntegerColor::operator==(OxIntegerColor const& other) const {
  return OxXmlCompoundType::operator==(other) && m_red == other.m_red && m_green == other.m_green &&
         m_blue == other.m_blue && m_alpha == other.m_alpha;
}

// Compares channel by channel in the order red, green, blue, alpha, and a later channel counts
// only when all earlier ones are equal. This gives the same order as comparing the integerValue
// results.
bool OxIntegerColor::operator<(OxIntegerColor const& other) const {
  if (m_red < other.m_red) return true;
  if (m_red != other.m_red) return false;
  if (m_green < other.m_green) return true;
  if (m_green != other.m_green) return false;
  if (m_blue < other.m_blue) return true;
  if (m_blue != other.m_blue) return false;
  return m_alpha < other.m_alpha;
}
