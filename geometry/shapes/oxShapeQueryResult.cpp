/*
 * Copies, compares and clones the values a shape query leaves behind. The XML calls are forwarded
 * to the base, and since no member is registered as a component, the self test's round trip
 * carries no query values. Cloning goes through the copy constructor, so a member added later must
 * be added there, in the assignment and, if it counts for equality, in operator==.
 */
#include "geometry/shapes/oxShapeQueryResult.h"

#include <string>
#include <typeinfo>

#include "geometry/oxGeomTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxShapeQueryResult::OxShapeQueryResult() { m_intersectionPoints.reserve(OxMAX_INTERSECTION_POINTS); }

OxShapeQueryResult::OxShapeQueryResult(OxShapeQueryResult const& other)
    : OxXmlCompoundType(other),
      m_distance(other.m_distance),
      m_intersectionVolume(other.m_intersectionVolume),
      m_collisionOccurred(other.m_collisionOccurred),
      m_intersectionPoints(other.m_intersectionPoints),
      m_witnessPoint1(other.m_witnessPoint1),
      m_witnessPoint2(other.m_witnessPoint2) {
  // Copying a list need not carry over its spare room, so the room is reserved again here.
  m_intersectionPoints.reserve(OxMAX_INTERSECTION_POINTS);
}

OxShapeQueryResult::~OxShapeQueryResult() = default;

OxShapeQueryResult& OxShapeQueryResult::operator=(OxShapeQueryResult const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_distance = other.m_distance;
    m_intersectionVolume = other.m_intersectionVolume;
    m_collisionOccurred = other.m_collisionOccurred;
    m_intersectionPoints = other.m_intersectionPoints;
    m_witnessPoint1 = other.m_witnessPoint1;
    m_witnessPoint2 = other.m_witnessPoint2;
  }
  return *this;
}

OxXmlObject* OxShapeQueryResult::clone() const { return new OxShapeQueryResult(*this); }

OxXmlObject* OxShapeQueryResult::newObject() const { return new OxShapeQueryResult(); }

// The type check has to come before the cast: null or an object of another class, derived ones
// included, gives false.
bool OxShapeQueryResult::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxShapeQueryResult const*>(other);
}

bool OxShapeQueryResult::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxShapeQueryResult.xml", OxGeom::OxShapeQueryResultToken);
}

bool OxShapeQueryResult::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxShapeQueryResult::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxShapeQueryResult::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxShapeQueryResult::registerComponents() {}

// The doubles are compared exactly, without a tolerance, so a NaN distance or volume makes a
// result unequal even to itself.
bool OxShapeQueryResult::operator==(OxShapeQueryResult const& other) const {
  return OxXmlCompoundType::operator==(other) && m_intersectionPoints == other.m_intersectionPoints &&
         m_intersectionVolume == other.m_intersectionVolume && m_distance == other.m_distance &&
         m_witnessPoint1 == other.m_witnessPoint1 && m_witnessPoint2 == other.m_witnessPoint2;
}
