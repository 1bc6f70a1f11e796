/*
 * Holds a render window's settings as XML-aware fields that can be copied, compared, read and
 * written. registerComponents pairs each field with a token and hands both to the compound base
 * class, and reading and writing are left wholly to that base. The accessors convert between plain
 * values and the wrapped fields without checking ranges. A new field has to be added to the copy
 * constructor, the assignment, operator== and registerComponents alike, or one of these paths
 * loses it.
 */
#include "rendCore/window/oxRenderWindowParameters.h"

#include <typeinfo>

#include "rendCore/window/oxRenderCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxRenderWindowParameters::OxRenderWindowParameters()
    : m_width(128), m_height(128), m_upperLeftCorner(10, 10), m_numChannels(3), m_usePBuffering(false) {}

// A field left off this list would silently start at its default instead of the source's value.
OxRenderWindowParameters::OxRenderWindowParameters(OxRenderWindowParameters const& other)
    : OxXmlCompoundType(other),
      m_width(other.m_width),
      m_height(other.m_height),
      m_upperLeftCorner(other.m_upperLeftCorner),
      m_numChannels(other.m_numChannels),
      m_backgroundColor(other.m_backgroundColor),
      m_usePBuffering(other.m_usePBuffering) {}

OxRenderWindowParameters::~OxRenderWindowParameters() = default;

OxRenderWindowParameters& OxRenderWindowParameters::operator=(OxRenderWindowParameters const& other) {
  if (this != &other) {
    // A hand-written assignment does not assign the base part by itself; without this call the
    // base would keep its old state.
    OxXmlCompoundType::operator=(other);
    m_width = other.m_width;
    m_height = other.m_height;
    m_upperLeftCorner = other.m_upperLeftCorner;
    m_numChannels = other.m_numChannels;
    m_backgroundColor = other.m_backgroundColor;
    m_usePBuffering = other.m_usePBuffering;
  }
  return *this;
}

OxRenderWindowParameters OxRenderWindowParameters::testObject() {
  OxRenderWindowParameters sample;
  sample.setWidth(128);
  sample.setHeight(128);
  sample.setNumChannels(3);
  ColorBytes black;
  // One byte per channel. The setters above repeat the default values, so this colour is what sets
  // the sample apart from a default-built object.
  for (int i = 0; i < 3; ++i) black.pushBack(OxXmlBasicType<unsigned char>(0));
  sample.setBackgroundColor(black);
  return sample;
}

OxXmlObject* OxRenderWindowParameters::clone() const { return new OxRenderWindowParameters(*this); }

OxXmlObject* OxRenderWindowParameters::newObject() const { return new OxRenderWindowParameters(); }

// Null is ruled out first because typeid of a dereferenced null pointer throws. The exact type
// match makes the cast valid, and it makes an object of a derived class unequal even when all
// fields agree.
bool OxRenderWindowParameters::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxRenderWindowParameters const*>(other);
}

bool OxRenderWindowParameters::operator==(OxRenderWindowParameters const& other) const {
  return OxXmlCompoundType::operator==(other) && m_width == other.m_width && m_height == other.m_height &&
         m_upperLeftCorner == other.m_upperLeftCorner && m_numChannels == other.m_numChannels &&
         m_backgroundColor == other.m_backgroundColor && m_usePBuffering == other.m_usePBuffering;
}

bool OxRenderWindowParameters::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxRenderWindowParameters.xml",
                                  OxRenderCore::OxRenderWindowParametersToken);
}

bool OxRenderWindowParameters::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxRenderWindowParameters::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxRenderWindowParameters::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// The base receives pointers to this object's own members, so they hold only while this object
// lives and never refer to a copy's fields.
void OxRenderWindowParameters::registerComponents() {
  registerComponent(OxRenderCore::OxWidthToken, &m_width);
  registerComponent(OxRenderCore::OxHeightToken, &m_height);
  registerComponent(OxRenderCore::OxUpperLeftCornerToken, &m_upperLeftCorner);
  registerComponent(OxRenderCore::OxNumberChannelsToken, &m_numChannels);
  registerComponent(OxRenderCore::OxBackgroundColorToken, &m_backgroundColor);
  registerComponent(OxRenderCore::OxUsePBufferingToken, &m_usePBuffering);
}

unsigned int OxRenderWindowParameters::width() const { return m_width.value(); }

void OxRenderWindowParameters::setWidth(unsigned int width) { m_width = width; }

unsigned int OxRenderWindowParameters::height() const { return m_height.value(); }

void OxRenderWindowParameters::setHeight(unsigned int height) { m_height = height; }

// Refers to the member itself, so a later setUpperLeftCorner shows through the reference.
OxPixel const& OxRenderWindowParameters::upperLeftCorner() const { return m_upperLeftCorner; }

void OxRenderWindowParameters::setUpperLeftCorner(OxPixel const& corner) { m_upperLeftCorner = corner; }

unsigned int OxRenderWindowParameters::numChannels() const { return m_numChannels.value(); }

void OxRenderWindowParameters::setNumChannels(unsigned int channels) { m_numChannels = channels; }

OxRenderWindowParameters::ColorBytes const& OxRenderWindowParameters::backgroundColor() const {
  return m_backgroundColor;
}

void OxRenderWindowParameters::setBackgroundColor(ColorBytes const& color) { m_backgroundColor = color; }
