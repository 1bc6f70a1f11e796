/*
 * Holds the settings of one highlight category and turns them, together with a time, into a
 * blinking colour. The on switch and the priority are only stored here; the object that compares
 * categories reads them before it calls getDisplayColor, which itself checks neither. Frequency,
 * user colour and the user-colour switch drive getDisplayColor. All five settings are registered
 * as XML components and take part in copying and comparison.
 */
#include "visualization/oxDisplayOptionsParameters.h"

#include <cmath>
#include <typeinfo>

#include "xml/oxSelfTestRoundTrip.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlRegistersAlike.h"

OxDisplayOptionsParameters::OxDisplayOptionsParameters()
    : m_frequency(0.0),
      m_userColor(0.5, 0.5, 0.5, 1.0),
      m_useUserColor(false),
      m_priority(0u),
      m_isOn(false) {}

OxDisplayOptionsParameters::OxDisplayOptionsParameters(OxDisplayOptionsParameters const& other)
    : OxXmlCompoundType(other),
      m_frequency(other.m_frequency),
      m_userColor(other.m_userColor),
      m_useUserColor(other.m_useUserColor),
      m_priority(other.m_priority),
      m_isOn(other.m_isOn) {}

OxDisplayOptionsParameters::~OxDisplayOptionsParameters() = default;

// Assigns the base part first and then each setting. A new setting also needs a line in the copy
// constructor, registerComponents and operator==.
OxDisplayOptionsParameters& OxDisplayOptionsParameters::operator=(OxDisplayOptionsParameters const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_frequency = other.m_frequency;
    m_userColor = other.m_userColor;
    m_useUserColor = other.m_useUserColor;
    m_priority = other.m_priority;
    m_isOn = other.m_isOn;
  }
  return *this;
}

// Frequency, colour and priority differ from the constructor's defaults, so the round trip carries
// values that a newly made object does not already have.
OxDisplayOptionsParameters OxDisplayOptionsParameters::testObject() {
  OxDisplayOptionsParameters p;
  p.setIsOn(false);
  p.setUserColor(OxColor(0.6, 0.2, 0.1, 1.0));
  p.setUseUserColor(false);
  p.setFrequency(5.0);
  p.setPriority(2u);
  return p;
}

OxXmlObject* OxDisplayOptionsParameters::clone() const { return new OxDisplayOptionsParameters(*this); }

OxXmlObject* OxDisplayOptionsParameters::newObject() const { return new OxDisplayOptionsParameters(); }

// Null is ruled out before typeid dereferences the pointer, and the exact type match justifies the
// cast.
bool OxDisplayOptionsParameters::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDisplayOptionsParameters const*>(other);
}

bool OxDisplayOptionsParameters::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDisplayOptionsParameters.xml",
                                  OxVis::OxDisplayOptionsParametersToken);
}

bool OxDisplayOptionsParameters::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxDisplayOptionsParameters::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxDisplayOptionsParameters::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxDisplayOptionsParameters::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxDisplayOptionsParameters));
  registerComponent(OxVis::OxFrequencyToken, &m_frequency);
  registerComponent(OxVis::OxUserColorToken, &m_userColor);
  registerComponent(OxVis::OxUseUserColorToken, &m_useUserColor);
  registerComponent(OxVis::OxPriorityToken, &m_priority);
  registerComponent(OxVis::OxIsOnToken, &m_isOn);
}

bool OxDisplayOptionsParameters::isOn() const { return m_isOn.value(); }

void OxDisplayOptionsParameters::setIsOn(bool flag) { m_isOn = flag; }

bool OxDisplayOptionsParameters::useUserColor() const { return m_useUserColor.value(); }

void OxDisplayOptionsParameters::setUseUserColor(bool flag) { m_useUserColor = flag; }

OxXmlBasicType<double> OxDisplayOptionsParameters::frequency() const { return m_frequency; }

// Any value is accepted. Since the phase restarts with each whole second and stays below the
// frequency, a positive frequency of 0.5 or less never reaches the visible half.
void OxDisplayOptionsParameters::setFrequency(OxXmlBasicType<double> const& frequency) {
  m_frequency = frequency;
}

OxColor const& OxDisplayOptionsParameters::userColor() const { return m_userColor; }

void OxDisplayOptionsParameters::setUserColor(OxColor const& color) { m_userColor = color; }

OxXmlBasicType<unsigned int> OxDisplayOptionsParameters::priority() const { return m_priority; }

// Larger numbers win when categories compete; the value has no effect on the colour or the
// blinking.
void OxDisplayOptionsParameters::setPriority(OxXmlBasicType<unsigned int> const& priority) {
  m_priority = priority;
}

void OxDisplayOptionsParameters::getDisplayColor(float* rgba, double const& time) const {
  // The integer parts are taken in double precision: the same values as a
  // 32-bit truncation wherever that is defined, and no undefined conversion
  // for huge times or frequencies or for a time that is not a number.
  double const phase = (time - std::trunc(time)) * m_frequency.value();
  // At frequency 5, time 2.35 gives phase 0.35 * 5 = 1.75 and fraction 0.75, so the colour is
  // written; time 2.25 gives phase 1.25 and fraction 0.25, so it is not.
  double const fraction = phase - std::trunc(phase);
  // Written as a negated comparison so that a fraction that is not a number also returns; fraction
  // < 0.5 would be false for it and let it through. An infinite time ends here too, as infinity
  // minus infinity is not a number.
  if (!(fraction >= 0.5)) return;
  OxColor const& c = m_userColor;
  if (m_useUserColor.value()) {
    rgba[0] = static_cast<float>(c.red());
    rgba[1] = static_cast<float>(c.green());
    rgba[2] = static_cast<float>(c.blue());
  } else {
    // The complement turns user colour (0.6, 0.2, 0.1) into (0.4, 0.8, 0.9). It relies on channels
    // between 0 and 1, as nothing is clamped here.
    rgba[0] = static_cast<float>(1.0 - c.red());
    rgba[1] = static_cast<float>(1.0 - c.green());
    rgba[2] = static_cast<float>(1.0 - c.blue());
  }
  // Alpha is taken over unchanged in both cases, so complementing the colour does not alter its
  // opacity.
  rgba[3] = static_cast<float>(c.alpha());
}

bool OxDisplayOptionsParameters::operator==(OxDisplayOptionsParameters const& other) const {
  return OxXmlCompoundType::operator==(other) && m_frequency == other.m_frequency &&
         m_userColor == other.m_userColor && m_useUserColor == other.m_useUserColor &&
         m_priority == other.m_priority && m_isOn == other.m_isOn;
}
