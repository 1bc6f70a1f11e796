/*
 * Keeps the outside forces on one manipulator and answers them by link index, with one reserved
 * index for the base, so that a caller can treat base and links alike. Reading and writing XML are
 * left to the compound base class, which is told of the two members in registerComponents(). A
 * lookup outside the range writes a message and yields a zero force, so callers get no other sign
 * that the index was wrong.
 */
#include "manipulator/state/oxManipulatorExternalForce.h"

#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// The header declares this instantiation extern, so the definition that users of the header link
// against has to be supplied here.
template class OxXmlVectorType<OxGeneralForce>;

OxGeneralForce const OxManipulatorExternalForce::m_theNullGeneralForce;

namespace {
void reportIndex(unsigned int i) {
  // The index is printed as a signed number, so 0xFFFFFFFF shows up as -1 in the message.
  Ox::Print::instance().write(
      4, "OxManipulatorExternalForce::operator[]: index %d out of range.  Returning zero force.\n",
      static_cast<int>(i));
}
}  // namespace

OxManipulatorExternalForce& OxManipulatorExternalForce::operator=(OxManipulatorExternalForce const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_linkForces = other.m_linkForces;
    m_baseForce = other.m_baseForce;
  }
  return *this;
}

OxXmlObject* OxManipulatorExternalForce::clone() const { return new OxManipulatorExternalForce(*this); }

OxXmlObject* OxManipulatorExternalForce::newObject() const { return new OxManipulatorExternalForce(); }

bool OxManipulatorExternalForce::equality(OxXmlObject const* other) const {
  // The exact types must match before the cast: null or an object of a derived class compares
  // unequal to a plain external force.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorExternalForce const*>(other);
}

bool OxManipulatorExternalForce::operator==(OxManipulatorExternalForce const& other) const {
  return OxXmlCompoundType::operator==(other) && m_linkForces == other.m_linkForces &&
         m_baseForce == other.m_baseForce;
}

OxManipulatorExternalForce OxManipulatorExternalForce::testObject() {
  OxManipulatorExternalForce force;
  for (int i = 0; i < 3; ++i) force.m_linkForces.pushBack(OxGeneralForce::testObject());
  force.setBaseForce(OxGeneralForce(OxVector(1, 2, 3), OxVector(-3, -2, -1)));
  return force;
}

bool OxManipulatorExternalForce::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorExternalForce.xml",
                                  OxManip::OxManipulatorExternalForceToken);
}

bool OxManipulatorExternalForce::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxManipulatorExternalForce::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxLinkGeneralForcesToken, &m_linkForces);
  registerComponent(OxManip::OxBaseGeneralForceToken, &m_baseForce);
}

bool OxManipulatorExternalForce::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxManipulatorExternalForce::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

OxGeneralForce const& OxManipulatorExternalForce::operator[](unsigned int i) const {
  // The base index is 4294967294, so without this test a request for the base force would end in
  // the range message and a zero force.
  if (i == m_theBaseIndex) return m_baseForce;
  if (i < m_linkForces.size()) return m_linkForces[i];
  reportIndex(i);
  return m_theNullGeneralForce;
}

OxGeneralForce& OxManipulatorExternalForce::operator[](unsigned int i) {
  if (i == m_theBaseIndex) return m_baseForce;
  if (i < m_linkForces.size()) return m_linkForces[i];
  reportIndex(i);
  // The caller may write through the returned reference, so the shared constant cannot be handed
  // out. The scratch is one object per thread and is zeroed at each out-of-range call: a second
  // such call wipes what was written through the first reference, and both references name the
  // same force.
  thread_local OxGeneralForce t_scratch;
  t_scratch = m_theNullGeneralForce;
  return t_scratch;
}

void OxManipulatorExternalForce::resize(unsigned int n) {
  if (m_linkForces.size() != n) m_linkForces.resize(n);
}

void OxManipulatorExternalForce::setToZeros() {
  m_baseForce = m_theNullGeneralForce;
  // Overwriting in place keeps one entry per link; clearing the vector would make later link
  // lookups fall out of range.
  for (unsigned int i = 0; i < m_linkForces.size(); ++i) m_linkForces[i] = m_theNullGeneralForce;
}
