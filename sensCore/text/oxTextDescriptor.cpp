/*
 * Keeps the values of a text line and lets the compound base store them as XML. registerComponents
 * pairs the address of each member with a token, and read, write and xmlInit merely forward to the
 * base, so nothing here parses or formats. Copying, assignment and comparison name the members one
 * by one. A new member therefore has to be added to the registration, the copy constructor, the
 * assignment and operator== alike.
 */
#include "sensCore/text/oxTextDescriptor.h"

#include <typeinfo>

#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxTextDescriptor::OxTextDescriptor()
    : m_renderingMode(0), m_fontId(0), m_text(std::string()), m_pointSize(12) {}

// Delegates first, so that mode 0, font 0 and 12 points come from the default constructor alone;
// the body then replaces text and position.
OxTextDescriptor::OxTextDescriptor(std::string const& text, OxPixel const& position) : OxTextDescriptor() {
  m_text = text;
  m_position = position;
}

OxTextDescriptor::OxTextDescriptor(OxTextDescriptor const& other)
    : OxXmlCompoundType(other),
      m_renderingMode(other.m_renderingMode),
      m_fontId(other.m_fontId),
      m_text(other.m_text),
      m_position(other.m_position),
      m_pointSize(other.m_pointSize) {}

OxTextDescriptor& OxTextDescriptor::operator=(OxTextDescriptor const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_renderingMode = other.m_renderingMode;
    m_fontId = other.m_fontId;
    m_text = other.m_text;
    m_position = other.m_position;
    m_pointSize = other.m_pointSize;
  }
  return *this;
}

OxTextDescriptor::~OxTextDescriptor() = default;

OxTextDescriptor OxTextDescriptor::testObject() {
  OxTextDescriptor descriptor("test", OxPixel(0, 50));
  descriptor.setPointSize(8);
  return descriptor;
}

OxXmlObject* OxTextDescriptor::clone() const { return new OxTextDescriptor(*this); }

OxXmlObject* OxTextDescriptor::newObject() const { return new OxTextDescriptor(); }

// The order of the tests matters: typeid on a dereferenced null pointer throws, and the cast is
// valid only once the types match. The match is exact, so an object of a derived class is unequal
// even if all values agree.
bool OxTextDescriptor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxTextDescriptor const*>(other);
}

// Covers the XML round trip, assignment and copying. The last object differs from the others in
// its text alone, so the final test fails if operator== stops looking at m_text.
bool OxTextDescriptor::selfTest() const {
  OxTextDescriptor const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxTextDescriptor.xml", OxSensorCore::OxTextDescriptorToken);
  OxTextDescriptor assigned;
  assigned = sample;
  OxTextDescriptor copied(sample);
  result = result && assigned == sample && copied == sample;
  OxTextDescriptor changed(sample);
  changed.setText("new text");
  return result && changed != copied;
}

bool OxTextDescriptor::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxTextDescriptor::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxTextDescriptor::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Registers addresses, not values, so the registration refers to the members of this very object.
void OxTextDescriptor::registerComponents() {
  registerComponent(OxSensorCore::OxTextRenderingModeToken, &m_renderingMode);
  registerComponent(OxSensorCore::OxFontIdToken, &m_fontId);
  registerComponent(OxSensorCore::OxTextStringToken, &m_text);
  registerComponent(OxSensorCore::OxBottomLeftTextPositionToken, &m_position);
  registerComponent(OxSensorCore::OxFontPointSizeToken, &m_pointSize);
}

unsigned int const& OxTextDescriptor::renderingMode() const { return m_renderingMode.value(); }
void OxTextDescriptor::setRenderingMode(unsigned int mode) { m_renderingMode = mode; }
unsigned int const& OxTextDescriptor::font() const { return m_fontId.value(); }
void OxTextDescriptor::setFont(unsigned int font) { m_fontId = font; }
std::string const& OxTextDescriptor::text() const { return m_text.value(); }
void OxTextDescriptor::setText(std::string const& text) { m_text = text; }
OxPixel const& OxTextDescriptor::textPosition() const { return m_position; }
void OxTextDescriptor::setTextPosition(OxPixel const& position) { m_position = position; }
unsigned int const& OxTextDescriptor::pointSize() const { return m_pointSize.value(); }
void OxTextDescriptor::setPointSize(unsigned int pointSize) { m_pointSize = pointSize; }

bool OxTextDescriptor::operator==(OxTextDescriptor const& other) const {
  return OxXmlCompoundType::operator==(other) && m_renderingMode == other.m_renderingMode &&
         m_fontId == other.m_fontId && m_text.value() == other.m_text.value() &&
         m_position == other.m_position && m_pointSize == other.m_pointSize;
}
