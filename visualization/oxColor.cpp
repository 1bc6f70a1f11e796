#include "visualization/oxColor.h"

#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "visualization/oxIntegerColor.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

// The double nearest 1/255; multiplying by it (not dividing by 255) is the
// conversion rule, so that stored documents keep their last bits.
double const theByteScale = 0.00392156862745098;

}  // namespace

OxColor::OxColor() : m_red(0.0), m_green(0.0), m_blue(0.0), m_alpha(0.0) {}

OxColor::OxColor(double red, double green, double blue, double alpha)
    : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}

OxColor::OxColor(OxIntegerColor const& color)
    : m_red(color.red() * theByteScale),
      m_green(color.green() * theByteScale),
      m_blue(color.blue() * theByteScale),
      m_alpha(color.alpha() * theByteScale) {}

OxColor::OxColor(OxColor const& other)
    : OxXmlCompoundType(other),
      m_red(other.m_red),
      m_green(other.m_green),
      m_blue(other.m_blue),
      m_alpha(other.m_alpha) {}

OxColor::~OxColor() = default;

OxColor& OxColor::operator=(OxColor const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_red = other.m_red;
    m_green = other.m_green;
    m_blue = other.m_blue;
    m_alpha = other.m_alpha;
  }
  return *this;
}

OxColor OxColor::testObject() { return OxColor(0.5, 0.6, 0.7, 0.8); }

OxXmlObject* OxColor::clone() const { return new OxColor(*this); }

OxXmlObject* OxColor::newObject() const { return new OxColor(); }

bool OxColor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxColor const*>(other);
}

bool OxColor::selfTest() const {
  if (!OxXml::roundTripSelfTest(testObject(), "OxColor.xml", OxVis::OxColorToken)) return false;

  OxColor first(0.1, 0.2, 0.2, 0.0);
  OxColor second(first);
  if (first < second) return false;
  second = OxColor(0.2, 0.3, 0.2, 0.0);
  if (!(first < second)) return false;
  first = OxColor(0.3, 0.3, 0.2, 0.0);
  return !(first < second);
}

bool OxColor::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxColor::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxColor::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxColor::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxColor));
  registerComponent(OxVis::OxRedToken, &m_red);
  registerComponent(OxVis::OxGreenToken, &m_green);
  registerComponent(OxVis::OxBlueToken, &m_blue);
  registerComponent(OxVis::OxAlphaToken, &m_alpha);
}

double OxColor::red() const { return m_red.value(); }

void OxColor::setRed(double red) { m_red = red; }

double OxColor::green() const { return m_green.value(); }

void OxColor::setGreen(double green) { m_green = green; }

double OxColor::blue() const { return m_blue.value(); }

void OxColor::setBlue(double blue) { m_blue = blue; }

double OxColor::alpha() const { return m_alpha.value(); }

void OxColor::setAlpha(double alpha) { m_alpha = alpha; }

void OxColor::setRgbaByByteNumber(unsigned int byteNumber, double value) {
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
      Ox::Print::instance().write(4, "OxColor::setRgbaByByteNumber(): bad byte number: %d\n",
                                  static_cast<int>(byteNumber));
      break;
  }
}

bool OxColor::operator==(OxColor const& other) const {
  return OxXmlCompoundType::operator==(other) && m_red == other.m_red && m_green == other.m_green &&
         m_blue == other.m_blue && m_alpha == other.m_alpha;
}

bool OxColor::operator<(OxColor const& other) const {
  if (m_red < other.m_red) return true;
  if (m_red != other.m_red) return false;
  if (m_green < other.m_green) return true;
  if (m_green != other.m_green) return false;
  if (m_blue < other.m_blue) return true;
  if (m_blue != other.m_blue) return false;
  return m_alpha < other.m_alpha;
}
