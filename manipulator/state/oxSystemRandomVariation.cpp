/*
 * Keeps, per manipulator index and link label, the variation that applies to a link, and answers
 * lookups. Adding and setting grow the outer list on demand, while lookups leave it as it is and
 * fall back: a missing map yields a shared empty one, a missing entry the object's default
 * variation. Copying, comparison and XML registration cover the same two members, the list and the
 * default, so a new member has to be added to each of them.
 */
#include "manipulator/state/oxSystemRandomVariation.h"

#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxRandomVariationDetail.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// The header declares both instantiations extern, which keeps other translation units from making
// their own; their code comes from these two lines.
template class OxXmlMapType<OxXmlBasicType<std::string>, OxLinkPropertyRandomVariation>;
template class OxXmlVectorType<OxSystemRandomVariation::LinkVariationMap>;

// Handed out by reference for an index beyond the list, so it has to outlive the call; a local map
// would dangle.
OxSystemRandomVariation::LinkVariationMap const OxSystemRandomVariation::m_theDefaultManipRandomVariation;

OxSystemRandomVariation::OxSystemRandomVariation() : m_default(OxLinkPropertyRandomVariation::testObject()) {}

OxSystemRandomVariation::OxSystemRandomVariation(OxSystemRandomVariation const& other)
    : OxXmlCompoundType(other), m_manipulators(other.m_manipulators), m_default(other.m_default) {}

OxSystemRandomVariation& OxSystemRandomVariation::operator=(OxSystemRandomVariation const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_manipulators = other.m_manipulators;
    m_default = other.m_default;
  }
  return *this;
}

OxXmlObject* OxSystemRandomVariation::clone() const { return new OxSystemRandomVariation(*this); }

OxXmlObject* OxSystemRandomVariation::newObject() const { return new OxSystemRandomVariation(); }

bool OxSystemRandomVariation::equality(OxXmlObject const* other) const {
  // The exact type match comes first: it makes the static_cast valid, and an object of a derived
  // class counts as different even with equal members.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemRandomVariation const*>(other);
}

bool OxSystemRandomVariation::operator==(OxSystemRandomVariation const& other) const {
  return OxXmlCompoundType::operator==(other) && m_manipulators == other.m_manipulators &&
         m_default == other.m_default;
}

void OxSystemRandomVariation::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxSystemRandomVariation));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxManipulatorRandomVariationVectorToken, &m_manipulators);
  registerComponent(OxManip::OxDefaultLinkPropertyRandomVariationToken, &m_default);
}

OxSystemRandomVariation OxSystemRandomVariation::testObject() {
  OxSystemRandomVariation variation;
  variation.addLinkPropertyRandomVariation(0, "link-0", OxLinkPropertyRandomVariation::testObject());
  return variation;
}

OxSystemRandomVariation::LinkVariationMap const& OxSystemRandomVariation::manipulatorRandomVariation(
    unsigned int index) const {
  return index < m_manipulators.size() ? m_manipulators[index] : m_theDefaultManipRandomVariation;
}

void OxSystemRandomVariation::setManipulatorRandomVariation(unsigned int index, LinkVariationMap const& map) {
  // With one map stored, index 3 resizes the list to 4 and leaves empty maps at 1 and 2.
  if (index >= m_manipulators.size()) m_manipulators.resize(index + 1);
  m_manipulators[index] = map;
}

OxLinkPropertyRandomVariation const& OxSystemRandomVariation::linkPropertyRandomVariation(
    unsigned int index, std::string const& label) const {
  if (index < m_manipulators.size()) {
    // The reference returned refers to the stored entry or to m_default itself, not to a copy, so
    // a caller must not hold it across changes to this object.
    OxLinkPropertyRandomVariation const* entry =
        m_manipulators[index].lookupPointer(OxXmlBasicType<std::string>(label));
    if (entry != nullptr) return *entry;
  }
  return m_default;
}

void OxSystemRandomVariation::addLinkPropertyRandomVariation(unsigned int index, std::string const& label,
                                                             OxLinkPropertyRandomVariation const& variation) {
  if (index >= m_manipulators.size()) m_manipulators.resize(index + 1);
  m_manipulators[index].add(OxXmlBasicType<std::string>(label), variation);
}

bool OxSystemRandomVariation::removeLinkPropertyRandomVariation(unsigned int index,
                                                                std::string const& label) {
  // Refused before any access, so that a removal does not grow the list as an addition would.
  if (index >= m_manipulators.size()) return false;
  return m_manipulators[index].erase(OxXmlBasicType<std::string>(label));
}

bool OxSystemRandomVariation::selfTest() const {
  OxSystemRandomVariation sample = testObject();
  bool ok =
      OxXml::roundTripSelfTest(sample, "OxSystemRandomVariation.xml", OxManip::OxSystemRandomVariationToken);
  ok = sample.manipulatorRandomVariation(0).size() == 1 && ok;
  // The call stands left of && so that it runs even after an earlier failure; the size check that
  // follows needs the entry gone.
  ok = sample.removeLinkPropertyRandomVariation(0, "link-0") && ok;
  ok = sample.manipulatorRandomVariation(0).size() == 0 && ok;
  OxLinkPropertyRandomVariation const variation = OxLinkPropertyRandomVariation::testObject();
  sample.addLinkPropertyRandomVariation(0, "link-0", variation);
  ok = sample.manipulatorRandomVariation(0).size() == 1 && ok;
  // An index beyond the list grows it.
  sample.addLinkPropertyRandomVariation(1, "link-0", variation);
  return sample.manipulatorRandomVariationVector().size() == 2 && ok;
}
