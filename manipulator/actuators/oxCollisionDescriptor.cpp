/*
 * Gives the contact record its comparison, cloning and type-checked equality; none of these
 * follows the link pointers to the links themselves.
 */
#include "manipulator/actuators/oxCollisionDescriptor.h"

#include <typeinfo>

OxCollisionDescriptor::~OxCollisionDescriptor() = default;

bool OxCollisionDescriptor::operator==(OxCollisionDescriptor const& other) const {
  // The separation distances must match exactly, without tolerance, and a not-a-number distance
  // makes a descriptor unequal even to itself.
  return OxXmlCompoundType::operator==(other) && m_link1 == other.m_link1 && m_link2 == other.m_link2 &&
         m_collisionNormal == other.m_collisionNormal && m_contactPointRel1 == other.m_contactPointRel1 &&
         m_contactPointRel2 == other.m_contactPointRel2 &&
         m_separationDistance == other.m_separationDistance && m_shapeOneID == other.m_shapeOneID &&
         m_shapeTwoID == other.m_shapeTwoID && m_closestPointIndex1 == other.m_closestPointIndex1 &&
         m_closestPointIndex2 == other.m_closestPointIndex2 &&
         m_collisionPointSystem == other.m_collisionPointSystem;
}

// The caller owns the new descriptor, which shares the links and the contact materials record with
// this one.
OxXmlObject* OxCollisionDescriptor::clone() const { return new OxCollisionDescriptor(*this); }

OxXmlObject* OxCollisionDescriptor::newObject() const { return new OxCollisionDescriptor(); }

bool OxCollisionDescriptor::selfTest() const { return false; }

bool OxCollisionDescriptor::equality(OxXmlObject const* other) const {
  // Null is ruled out first because typeid of a dereferenced null pointer throws; the type match
  // then makes the cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCollisionDescriptor const*>(other);
}
