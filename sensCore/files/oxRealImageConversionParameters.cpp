/*
 * Turns real measurements into image bytes, using a lower and an upper bound for each channel and
 * one switch between a linear and a logarithmic curve. The bounds and the switch are registered as
 * XML components, and the base class does the reading and writing. The bounds start empty, and
 * until both lists cover a channel its values convert to 0.
 */
#include "sensCore/files/oxRealImageConversionParameters.h"

#include <cmath>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxRealImageConversionParameters::OxRealImageConversionParameters() : m_logarithmicMapping(false) {}

OxRealImageConversionParameters::OxRealImageConversionParameters(OxRealImageConversionParameters const& other)
    : OxXmlCompoundType(other),
      m_lowerBounds(other.m_lowerBounds),
      m_upperBounds(other.m_upperBounds),
      m_logarithmicMapping(other.m_logarithmicMapping) {}

OxRealImageConversionParameters& OxRealImageConversionParameters::operator=(
    OxRealImageConversionParameters const& other) {
  if (this == &other) return *this;
  OxXmlCompoundType::operator=(other);
  m_lowerBounds = other.m_lowerBounds;
  m_upperBounds = other.m_upperBounds;
  m_logarithmicMapping = other.m_logarithmicMapping;
  return *this;
}

OxRealImageConversionParameters::~OxRealImageConversionParameters() = default;

OxXmlObject* OxRealImageConversionParameters::clone() const {
  return new OxRealImageConversionParameters(*this);
}

OxXmlObject* OxRealImageConversionParameters::newObject() const {
  return new OxRealImageConversionParameters();
}

bool OxRealImageConversionParameters::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxRealImageConversionParameters::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxRealImageConversionParameters::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxRealImageConversionParameters::registerComponents() {
  registerComponent(OxSensorCore::OxLowerBoundsToken, &m_lowerBounds);
  registerComponent(OxSensorCore::OxUpperBoundsToken, &m_upperBounds);
  registerComponent(OxSensorCore::OxLogarithmicMappingToken, &m_logarithmicMapping);
}

// The exact type match comes first, so that the cast to this class is valid and a derived object
// never equals a plain one.
bool OxRealImageConversionParameters::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxRealImageConversionParameters const*>(other);
}

bool OxRealImageConversionParameters::operator==(OxRealImageConversionParameters const& other) const {
  return m_lowerBounds == other.m_lowerBounds && m_upperBounds == other.m_upperBounds &&
         m_logarithmicMapping.value() == other.m_logarithmicMapping.value();
}

OxRealImageConversionParameters::Bounds const& OxRealImageConversionParameters::lowerBounds() const {
  return m_lowerBounds;
}
void OxRealImageConversionParameters::setLowerBounds(Bounds const& bounds) { m_lowerBounds = bounds; }
OxRealImageConversionParameters::Bounds const& OxRealImageConversionParameters::upperBounds() const {
  return m_upperBounds;
}
void OxRealImageConversionParameters::setUpperBounds(Bounds const& bounds) { m_upperBounds = bounds; }
bool OxRealImageConversionParameters::logarithmicMapping() const { return m_logarithmicMapping.value(); }
void OxRealImageConversionParameters::setLogarithmicMapping(bool logarithmic) {
  m_logarithmicMapping.setValue(logarithmic);
}

unsigned char OxRealImageConversionParameters::convertChannelValue(double value, unsigned int channel) const {
  // The two lists may differ in length, so a channel needs an entry in both.
  if (channel >= m_lowerBounds.size() || channel >= m_upperBounds.size()) return 0;
  double const lo = m_lowerBounds[channel].value();
  double const hi = m_upperBounds[channel].value();
  double const d = OxMath::nonZeroPos(hi - lo);
  double byte = 0;
  if (m_logarithmicMapping.value()) {
    // With bounds 10 and 100000, the value 1000 gives b = 148.41 * 990 / 99990 = 1.469, and 51 *
    // ln(2.469) = 46.1 becomes byte 46. At the upper bound b is 148.41 and the result 255.3, which
    // is cut to 255 below.
    double const b = std::exp(5.0) * (value - lo) / d;
    // Far below the lower bound b + 1 is zero or negative and has no logarithm. Between -1 and 0
    // the logarithm is negative and ends as 0 below.
    byte = b > -1.0 ? 51.0 * std::log(b + 1.0) : 0.0;
  } else {
    // The added 0.5 turns the truncating cast into rounding: with bounds 0 and 10 the value 5
    // gives 127.5 + 0.5 and so byte 128.
    byte = (value - lo) * 255.0 / d + 0.5;
  }
  // Values beyond the bounds saturate rather than wrap around.
  if (!(byte > 0)) return 0;
  // The cast is defined only for values that fit a byte, so both limits are tested before it. The
  // negated test above also catches NaN, for which each comparison is false.
  if (byte >= 255) return 255;
  return static_cast<unsigned char>(byte);
}

OxRealImageConversionParameters OxRealImageConversionParameters::testObject() {
  OxRealImageConversionParameters parameters;
  parameters.setLogarithmicMapping(true);
  Bounds upper;
  Bounds lower;
  for (int k = 0; k < 3; ++k) {
    upper.pushBack(OxXmlBasicType<double>(100000));
    lower.pushBack(OxXmlBasicType<double>(10));
  }
  parameters.setUpperBounds(upper);
  parameters.setLowerBounds(lower);
  return parameters;
}

// Tests the fixed test object, so the result does not depend on the bounds held here.
bool OxRealImageConversionParameters::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxRealImageConversionParameters.xml",
                                  OxSensorCore::OxRealImageConversionParametersToken);
}
