/*
 * Holds a single number, the maximum count of GJK iterations, as a component that can be copied,
 * compared and written as XML. The methods here store the number and do not apply it.
 */
#include "manipulator/stated/oxSystemProcessingParameters.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxSystemProcessingParameters::OxSystemProcessingParameters(OxSystemProcessingParameters const& other)
    : OxXmlCompoundType(other), m_maxGjkIterations(other.m_maxGjkIterations) {}

OxSystemProcessingParameters& OxSystemProcessingParameters::operator=(
    OxSystemProcessingParameters const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    // The number is copied into the existing wrapper, so the wrapper's address, which
    // registerComponents hands out, stays the same.
    m_maxGjkIterations.value() = other.m_maxGjkIterations.value();
  }
  return *this;
}

OxSystemProcessingParameters::~OxSystemProcessingParameters() = default;

bool OxSystemProcessingParameters::operator==(OxSystemProcessingParameters const& other) const {
  return OxXmlCompoundType::operator==(other) &&
         m_maxGjkIterations.value() == other.m_maxGjkIterations.value();
}

OxToken const& OxSystemProcessingParameters::classToken() {
  return OxManip::OxSystemProcessingParametersToken;
}

OxSystemProcessingParameters OxSystemProcessingParameters::testObject() {
  OxSystemProcessingParameters parameters;
  // The value goes through the setter into the one registered member, so it takes part in both the
  // XML and the comparison.
  parameters.setMaxGJKIterations(110);
  return parameters;
}

OxXmlObject* OxSystemProcessingParameters::clone() const { return new OxSystemProcessingParameters(*this); }

OxXmlObject* OxSystemProcessingParameters::newObject() const { return new OxSystemProcessingParameters(); }

bool OxSystemProcessingParameters::equality(OxXmlObject const* other) const {
  // Both sides must have exactly the same dynamic type: a null pointer or an object of a derived
  // class gives false before any number is compared.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemProcessingParameters const*>(other);
}

bool OxSystemProcessingParameters::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemProcessingParameters.xml", classToken());
}

void OxSystemProcessingParameters::registerComponents() {
  // typeid names the class rather than the object, so it stays this class even when the call comes
  // from a derived object.
  OxXml::registersComponentsAlike(*this, typeid(OxSystemProcessingParameters));
  registerComponent(OxManip::OxMaxGjkIterationsToken, &m_maxGjkIterations);
}
