/*
 * Keeps the settings of the loader: a converter component and six switches that select the body
 * parts to load. The settings are registered under their tokens, while reading and writing are
 * passed on to the base class. Copying, assignment and comparison go through the same seven
 * members one by one. The switches can be set singly, but the right-hand-only switch also
 * overwrites the other five, so the order of the setter calls matters.
 */
#include "convertSystem/formats/oxSystemCfgLoader.h"

#include <typeinfo>

#include "convertSystem/oxConvertTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

double const OxSystemCfgLoader::m_theCentimetre = 0.01;
// Pi / 180, the factor from degrees to radians: 180 times this is 3.14159.
double const OxSystemCfgLoader::m_theDegree = 0.017453292519943295;

// Everything is loaded by default, the same state that setLoadRightHandOnly(false) produces.
OxSystemCfgLoader::OxSystemCfgLoader()
    : m_loadRightArm(true),
      m_loadLeftArm(true),
      m_loadHead(true),
      m_loadRightFingers(true),
      m_loadLeftFingers(true),
      m_loadRightHandOnly(false) {}

// A new setting has to be added here, in operator=, in operator== and in registerComponents(); one
// left out is silently lost or ignored there.
OxSystemCfgLoader::OxSystemCfgLoader(OxSystemCfgLoader const& other)
    : OxBaseSystemLoader(other),
      m_vecPhysicalExtentConverter(other.m_vecPhysicalExtentConverter),
      m_loadRightArm(other.m_loadRightArm),
      m_loadLeftArm(other.m_loadLeftArm),
      m_loadHead(other.m_loadHead),
      m_loadRightFingers(other.m_loadRightFingers),
      m_loadLeftFingers(other.m_loadLeftFingers),
      m_loadRightHandOnly(other.m_loadRightHandOnly) {}

OxSystemCfgLoader::~OxSystemCfgLoader() = default;

OxSystemCfgLoader& OxSystemCfgLoader::operator=(OxSystemCfgLoader const& other) {
  if (this != &other) {
    OxBaseSystemLoader::operator=(other);
    m_vecPhysicalExtentConverter = other.m_vecPhysicalExtentConverter;
    m_loadRightArm = other.m_loadRightArm;
    m_loadLeftArm = other.m_loadLeftArm;
    m_loadHead = other.m_loadHead;
    m_loadRightFingers = other.m_loadRightFingers;
    m_loadLeftFingers = other.m_loadLeftFingers;
    m_loadRightHandOnly = other.m_loadRightHandOnly;
  }
  return *this;
}

// Returns a raw pointer from new, so the caller has to see to its deletion.
OxXmlObject* OxSystemCfgLoader::clone() const { return new OxSystemCfgLoader(*this); }

OxXmlObject* OxSystemCfgLoader::newObject() const { return new OxSystemCfgLoader(); }

// The exact type is compared first, which makes the static_cast valid and an object of a derived
// class unequal. A null pointer gives false.
bool OxSystemCfgLoader::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemCfgLoader const*>(other);
}

bool OxSystemCfgLoader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemCfgLoader.xml", classToken());
}

bool OxSystemCfgLoader::xmlInit() { return OxBaseSystemLoader::xmlInit(); }

bool OxSystemCfgLoader::read(OxXmlReader& reader) { return OxBaseSystemLoader::read(reader); }

bool OxSystemCfgLoader::write(OxXmlWriter& writer) const { return OxBaseSystemLoader::write(writer); }

// Passes the addresses of this object's own members, so the registration holds for this object
// only and a copy needs its own.
void OxSystemCfgLoader::registerComponents() {
  registerComponent(OxConvert::OxVecPhysicalExtentConverterToken, &m_vecPhysicalExtentConverter);
  registerComponent(OxConvert::OxLoadRightArmToken, &m_loadRightArm);
  registerComponent(OxConvert::OxLoadLeftArmToken, &m_loadLeftArm);
  registerComponent(OxConvert::OxLoadHeadToken, &m_loadHead);
  registerComponent(OxConvert::OxLoadRightFingersToken, &m_loadRightFingers);
  registerComponent(OxConvert::OxLoadLeftFingersToken, &m_loadLeftFingers);
  registerComponent(OxConvert::OxLoadRightHandOnlyToken, &m_loadRightHandOnly);
}

OxToken const& OxSystemCfgLoader::classToken() { return OxConvert::OxSystemCfgLoaderToken; }

OxToken OxSystemCfgLoader::token() const { return classToken(); }

bool OxSystemCfgLoader::operator==(OxSystemCfgLoader const& other) const {
  return OxBaseSystemLoader::operator==(other) &&
         m_vecPhysicalExtentConverter == other.m_vecPhysicalExtentConverter &&
         m_loadRightArm == other.m_loadRightArm && m_loadLeftArm == other.m_loadLeftArm &&
         m_loadHead == other.m_loadHead && m_loadRightFingers == other.m_loadRightFingers &&
         m_loadLeftFingers == other.m_loadLeftFingers && m_loadRightHandOnly == other.m_loadRightHandOnly;
}

OxVecPhysicalExtentConverter const& OxSystemCfgLoader::vecPhysicalExtentConverter() const {
  return m_vecPhysicalExtentConverter;
}

void OxSystemCfgLoader::setVecPhysicalExtentConverter(OxVecPhysicalExtentConverter const& converter) {
  m_vecPhysicalExtentConverter = converter;
}

bool OxSystemCfgLoader::loadRightArm() const { return m_loadRightArm.value(); }

// Changes this one switch and leaves m_loadRightHandOnly as it is, even if the two no longer
// agree. The same holds for the other single setters.
void OxSystemCfgLoader::setLoadRightArm(bool flag) { m_loadRightArm = flag; }

bool OxSystemCfgLoader::loadLeftArm() const { return m_loadLeftArm.value(); }

void OxSystemCfgLoader::setLoadLeftArm(bool flag) { m_loadLeftArm = flag; }

bool OxSystemCfgLoader::loadHead() const { return m_loadHead.value(); }

void OxSystemCfgLoader::setLoadHead(bool flag) { m_loadHead = flag; }

bool OxSystemCfgLoader::loadRightFingers() const { return m_loadRightFingers.value(); }

void OxSystemCfgLoader::setLoadRightFingers(bool flag) { m_loadRightFingers = flag; }

bool OxSystemCfgLoader::loadLeftFingers() const { return m_loadLeftFingers.value(); }

void OxSystemCfgLoader::setLoadLeftFingers(bool flag) { m_loadLeftFingers = flag; }

bool OxSystemCfgLoader::loadRightHandOnly() const { return m_loadRightHandOnly.value(); }

// Resets the other five switches whichever value is given. With true, the right arm and right
// fingers are on and the left arm, head and left fingers off; with false, all five are on. A head
// switched off earlier therefore comes back on, so call this before the single setters.
void OxSystemCfgLoader::setLoadRightHandOnly(bool flag) {
  m_loadRightHandOnly = flag;
  // The arm stays on even for the hand alone, because the fingers are attached to the arm's last
  // link and an empty arm would leave them unattached.
  m_loadRightArm = true;
  m_loadRightFingers = true;
  m_loadLeftArm = !flag;
  m_loadHead = !flag;
  m_loadLeftFingers = !flag;
}
