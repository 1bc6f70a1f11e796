/*
 * Keeps three propagation settings as XML components, so that they are copied, compared, read and
 * written together through the compound base class. Each setting sits in a typed wrapper that
 * registerComponents ties to its token.
 */
#include "manipulator/stated/oxPropagationDescriptor.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"

OxPropagationDescriptor::OxPropagationDescriptor(OxPropagationDescriptor const& other)
    : OxXmlCompoundType(other),
      m_checkForCollisions(other.m_checkForCollisions),
      m_collisionDetectionTolerance(other.m_collisionDetectionTolerance),
      m_collisionDetectionFidelity(other.m_collisionDetectionFidelity) {}

// Assigns only the wrapped values. The wrappers stay in place, and it is their addresses that
// registerComponents hands out.
OxPropagationDescriptor& OxPropagationDescriptor::operator=(OxPropagationDescriptor const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_checkForCollisions.value() = other.m_checkForCollisions.value();
    m_collisionDetectionTolerance.value() = other.m_collisionDetectionTolerance.value();
    m_collisionDetectionFidelity.value() = other.m_collisionDetectionFidelity.value();
  }
  return *this;
}

OxPropagationDescriptor::~OxPropagationDescriptor() = default;

// The tolerance is compared exactly, with no margin: 0.001 and 0.0010001 make two descriptors
// unequal.
bool OxPropagationDescriptor::operator==(OxPropagationDescriptor const& other) const {
  return OxXmlCompoundType::operator==(other) &&
         m_checkForCollisions.value() == other.m_checkForCollisions.value() &&
         m_collisionDetectionTolerance.value() == other.m_collisionDetectionTolerance.value() &&
         m_collisionDetectionFidelity.value() == other.m_collisionDetectionFidelity.value();
}

OxXmlObject* OxPropagationDescriptor::clone() const { return new OxPropagationDescriptor(*this); }

OxXmlObject* OxPropagationDescriptor::newObject() const { return new OxPropagationDescriptor(); }

// The typeid test comes before the cast and makes it valid. An object of a derived class therefore
// compares unequal even when the three values agree, and null gives false.
bool OxPropagationDescriptor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPropagationDescriptor const*>(other);
}

// This class's self test is fixed to report false.
bool OxPropagationDescriptor::selfTest() const { return false; }

// Pairs each token with the address of this object's own member, so every object, a clone
// included, needs a registration of its own.
void OxPropagationDescriptor::registerComponents() {
  registerComponent(OxManip::OxCheckForCollisionsToken, &m_checkForCollisions);
  registerComponent(OxManip::OxCollisionDetectionToleranceToken, &m_collisionDetectionTolerance);
  registerComponent(OxManip::OxCollisionDetectionFidelityToken, &m_collisionDetectionFidelity);
}
