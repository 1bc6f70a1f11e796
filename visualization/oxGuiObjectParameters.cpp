/*
 * Stores two marker sizes, an axis length and a sphere radius, as XML components, with plain
 * double accessors around the wrapped values. Nothing is computed from them here, and the setters
 * and the reader feed the same two members.
 */
#include "visualization/oxGuiObjectParameters.h"

#include <typeinfo>

#include "xml/oxSelfTestRoundTrip.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlRegistersAlike.h"

OxGUIObjectParameters::OxGUIObjectParameters() : m_guideFrameAxisLength(0.2), m_coiSphereRadius(0.05) {}

OxGUIObjectParameters::OxGUIObjectParameters(OxGUIObjectParameters const& other)
    : OxXmlCompoundType(other),
      m_guideFrameAxisLength(other.m_guideFrameAxisLength),
      m_coiSphereRadius(other.m_coiSphereRadius) {}

OxGUIObjectParameters::~OxGUIObjectParameters() = default;

// The self-assignment test skips needless copying. Base part and both sizes are copied, matching
// what operator== compares.
OxGUIObjectParameters& OxGUIObjectParameters::operator=(OxGUIObjectParameters const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_guideFrameAxisLength = other.m_guideFrameAxisLength;
    m_coiSphereRadius = other.m_coiSphereRadius;
  }
  return *this;
}

OxXmlObject* OxGUIObjectParameters::clone() const { return new OxGUIObjectParameters(*this); }

OxXmlObject* OxGUIObjectParameters::newObject() const { return new OxGUIObjectParameters(); }

// Compares through base pointers: null gives false before typeid could throw, and a different
// dynamic type gives false before the cast.
bool OxGUIObjectParameters::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGUIObjectParameters const*>(other);
}

bool OxGUIObjectParameters::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxGUIObjectParameters.xml",
                                  OxVis::OxGuiObjectParametersToken);
}

bool OxGUIObjectParameters::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxGUIObjectParameters::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxGUIObjectParameters::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Registers the members by address, so whatever is read for these tokens lands directly in this
// object's fields.
void OxGUIObjectParameters::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxGUIObjectParameters));
  registerComponent(OxVis::OxGuideFrameAxisLengthToken, &m_guideFrameAxisLength);
  registerComponent(OxVis::OxCOISphereRadiusToken, &m_coiSphereRadius);
}

double OxGUIObjectParameters::guideFrameAxisLength() const { return m_guideFrameAxisLength.value(); }

// Takes the length as given, so zero, negative and non-finite values are stored too; the radius
// setter does the same.
void OxGUIObjectParameters::setGuideFrameAxisLength(double length) { m_guideFrameAxisLength = length; }

double OxGUIObjectParameters::COISphereRadius() const { return m_coiSphereRadius.value(); }

void OxGUIObjectParameters::setCOISphereRadius(double radius) { m_coiSphereRadius = radius; }

// Sizes are compared without a tolerance, so values that differ only by rounding make the objects
// unequal.
bool OxGUIObjectParameters::operator==(OxGUIObjectParameters const& other) const {
  return OxXmlCompoundType::operator==(other) && m_guideFrameAxisLength == other.m_guideFrameAxisLength &&
         m_coiSphereRadius == other.m_coiSphereRadius;
}
