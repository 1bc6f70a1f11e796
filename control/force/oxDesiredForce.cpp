/*
 * Carries one desired force as a document object: the wrench, the link it belongs to, its type and
 * two values kept for editors. The members registered here form its document content, and
 * xmlInit() gives the type numbers their document labels. Copying and comparing cover the same
 * five members, so a new member has to be added to both as well as to the registration.
 */
#include "control/force/oxDesiredForce.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxDesiredForce::OxDesiredForce(OxDesiredForce const& other)
    : OxXmlCompoundType(other),
      m_force(other.m_force),
      m_pointOfApplication(other.m_pointOfApplication),
      m_parameterVector(other.m_parameterVector),
      m_linkName(other.m_linkName),
      m_type(other.m_type) {}

OxDesiredForce& OxDesiredForce::operator=(OxDesiredForce const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_force = other.m_force;
    m_pointOfApplication = other.m_pointOfApplication;
    m_parameterVector = other.m_parameterVector;
    m_linkName = other.m_linkName;
    m_type = other.m_type;
  }
  return *this;
}

// The type is compared by its number, so the labels set in xmlInit() play no part in it.
bool OxDesiredForce::operator==(OxDesiredForce const& other) const {
  return OxXmlCompoundType::operator==(other) && m_force == other.m_force &&
         m_pointOfApplication.value() == other.m_pointOfApplication.value() &&
         m_parameterVector == other.m_parameterVector && m_linkName == other.m_linkName &&
         m_type.value() == other.m_type.value();
}

// The exact class must match, not just a common base, which is what makes the downcast valid. A
// null argument compares unequal.
bool OxDesiredForce::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDesiredForce const*>(other);
}

bool OxDesiredForce::xmlInit() {
  m_type.setEnumString(SCALAR, "scalar");
  m_type.setEnumString(GENERAL_PRIMARY, "generalPrimary");
  return OxXmlCompoundType::xmlInit();
}

void OxDesiredForce::registerComponents() {
  registerComponent(OxControl::OxForceToken, &m_force);
  registerComponent(OxControl::OxPointOfApplicationToken, &m_pointOfApplication);
  registerComponent(OxControl::OxParameterVectorToken, &m_parameterVector);
  registerComponent(OxControl::OxLinkNameToken, &m_linkName);
  registerComponent(OxControl::OxTypeToken, &m_type);
}

// Whatever the caller had in the list is replaced, and the position of a name equals its type
// number, so "general_primary" at 1 stands for GENERAL_PRIMARY. The document labels are those of
// xmlInit().
void OxDesiredForce::possibleTypes(std::vector<std::string>& names) const {
  names.resize(2);
  names[0] = "scalar";
  names[1] = "general_primary";
}

OxDesiredForce OxDesiredForce::testObject() {
  OxDesiredForce force;
  force.setForce(OxGeneralForce::testObject());
  force.setLinkName("sholder");
  ParameterVector parameters;
  for (double value : {1.0, -2.5, -1.2}) parameters.pushBack(OxXmlBasicType<double>(value));
  force.setParaVector(parameters);
  force.setPointOfApplication(OxXmlVector::testObject().value());
  force.setType(SCALAR);
  return force;
}

// Works on the sample object, so the state of the object it is called on does not matter. The
// element token is passed in because the class has none of its own.
bool OxDesiredForce::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDesiredForce.xml", OxControl::OxDesiredForceToken);
}
