/*
 * Gives an environment the XML behaviour its base class expects: the two members are registered
 * under tokens, and reading and writing are left to the compound base. Copying, assignment and
 * comparison take the base first and then both members, so a member added later has to be added in
 * those places and in the registration.
 */
#include "manipulator/model/oxSystemEnvironment.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxSystemEnvironment& OxSystemEnvironment::operator=(OxSystemEnvironment const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_coordSysXForm = other.m_coordSysXForm;
    m_upGravityVector = other.m_upGravityVector;
  }
  return *this;
}

OxXmlObject* OxSystemEnvironment::clone() const { return new OxSystemEnvironment(*this); }

OxXmlObject* OxSystemEnvironment::newObject() const { return new OxSystemEnvironment(); }

bool OxSystemEnvironment::equality(OxXmlObject const* other) const {
  // Matching dynamic types make the downcast valid and keep a derived object from equalling a
  // plain environment; null gives false before it is dereferenced.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemEnvironment const*>(other);
}

bool OxSystemEnvironment::operator==(OxSystemEnvironment const& other) const {
  return OxXmlCompoundType::operator==(other) && m_coordSysXForm == other.m_coordSysXForm &&
         m_upGravityVector == other.m_upGravityVector;
}

OxSystemEnvironment OxSystemEnvironment::testObject() {
  OxSystemEnvironment environment;
  environment.setCoordSysXForm(OxCoordinateSystemTransformation::testObject());
  environment.setUpGravityVector(OxVector::testObject());
  return environment;
}

bool OxSystemEnvironment::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemEnvironment.xml", OxManip::OxEnvironmentToken);
}

bool OxSystemEnvironment::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxSystemEnvironment::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxSystemEnvironment));
  OxXmlCompoundType::registerComponents();
  // Passes addresses of this object's own members, which stay valid just as long as the object
  // lives.
  registerComponent(OxManip::OxCoordinateSystemTransformToken, &m_coordSysXForm);
  registerComponent(OxManip::OxUpGravityVectorToken, &m_upGravityVector);
}

bool OxSystemEnvironment::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxSystemEnvironment::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }
