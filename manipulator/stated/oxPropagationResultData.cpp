/*
 * Stores the outcome of a propagation or collision check for one manipulator as six XML
 * components. Three flags say what happened and three indices name the colliding pair; the flags
 * can be cleared alone, which leaves the indices of an earlier collision behind.
 */
#include "manipulator/stated/oxPropagationResultData.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// Matches the extern template declaration in the header: units that include it do not instantiate
// the vector themselves and link against this one instantiation.
template class OxXmlVectorType<OxPropagationResultData>;

OxPropagationResultData::OxPropagationResultData(OxPropagationResultData const& other)
    : OxXmlCompoundType(other),
      m_collisionOccurred(other.m_collisionOccurred),
      m_collidedLink(other.m_collidedLink),
      m_otherCollidedLink(other.m_otherCollidedLink),
      m_otherCollidedManipulator(other.m_otherCollidedManipulator),
      m_hitJointLimit(other.m_hitJointLimit),
      m_hitSingularity(other.m_hitSingularity) {}

// Writes through the wrappers' values, so the members whose addresses registerComponents passes on
// stay where they are.
OxPropagationResultData& OxPropagationResultData::operator=(OxPropagationResultData const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_collisionOccurred.value() = other.m_collisionOccurred.value();
    m_collidedLink.value() = other.m_collidedLink.value();
    m_otherCollidedLink.value() = other.m_otherCollidedLink.value();
    m_otherCollidedManipulator.value() = other.m_otherCollidedManipulator.value();
    m_hitJointLimit.value() = other.m_hitJointLimit.value();
    m_hitSingularity.value() = other.m_hitSingularity.value();
  }
  return *this;
}

OxPropagationResultData::~OxPropagationResultData() = default;

// The indices count even when no collision is flagged. A record that collided on link 3 and was
// then reset still differs from a default one, whose collidedLink is 0.
bool OxPropagationResultData::operator==(OxPropagationResultData const& other) const {
  return OxXmlCompoundType::operator==(other) &&
         m_collisionOccurred.value() == other.m_collisionOccurred.value() &&
         m_collidedLink.value() == other.m_collidedLink.value() &&
         m_otherCollidedLink.value() == other.m_otherCollidedLink.value() &&
         m_otherCollidedManipulator.value() == other.m_otherCollidedManipulator.value() &&
         m_hitJointLimit.value() == other.m_hitJointLimit.value() &&
         m_hitSingularity.value() == other.m_hitSingularity.value();
}

void OxPropagationResultData::reset() {
  m_collisionOccurred.value() = false;
  m_hitJointLimit.value() = false;
  m_hitSingularity.value() = false;
}

OxToken const& OxPropagationResultData::classToken() { return OxManip::OxPropagationResultDataToken; }

OxPropagationResultData OxPropagationResultData::testObject() {
  OxPropagationResultData result;
  result.setHitJointLimit(true);
  result.setHitSingularity(true);
  return result;
}

OxXmlObject* OxPropagationResultData::clone() const { return new OxPropagationResultData(*this); }

OxXmlObject* OxPropagationResultData::newObject() const { return new OxPropagationResultData(); }

// Null or an object of another dynamic type gives false before the cast is reached, so the cast
// only sees an object of this very class.
bool OxPropagationResultData::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPropagationResultData const*>(other);
}

// The sample differs from a default record in one flag, so it is not equal to a freshly made
// object before anything has been read into it.
bool OxPropagationResultData::selfTest() const {
  OxPropagationResultData sample;
  sample.setHitJointLimit(true);
  return OxXml::roundTripSelfTest(sample, "OxPropagationResultData.xml",
                                  OxManip::OxPropagationResultDataToken);
}

// The registration order differs from the declaration order: the joint limit and singularity flags
// come ahead of the collision fields.
void OxPropagationResultData::registerComponents() {
  registerComponent(OxManip::OxHitJointLimitToken, &m_hitJointLimit);
  registerComponent(OxManip::OxHitSingularityToken, &m_hitSingularity);
  registerComponent(OxManip::OxCollisionOccurredToken, &m_collisionOccurred);
  registerComponent(OxManip::OxCollidedLinkToken, &m_collidedLink);
  registerComponent(OxManip::OxOtherCollidedLinkToken, &m_otherCollidedLink);
  registerComponent(OxManip::OxOtherCollidedManipulatorToken, &m_otherCollidedManipulator);
}
