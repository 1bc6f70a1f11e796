/*
 * Grades an object as a capsule by its top shape or its bounding volumes, for the base class's
 * search to choose a child.
 */
#include "grasping/decisionTree/oxDecisionTreeCapsuleBranch.h"

#include <typeinfo>

#include "geometry/shapes/oxShape.h"
#include "grasping/oxGraspObject.h"
#include "grasping/oxGraspingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxDecisionTreeCapsuleBranch::~OxDecisionTreeCapsuleBranch() = default;

OxToken const& OxDecisionTreeCapsuleBranch::classToken() {
  return OxGrasping::OxDecisionTreeCapsuleBranchToken;
}

bool OxDecisionTreeCapsuleBranch::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDecisionTreeCapsuleBranch const*>(other);
}

bool OxDecisionTreeCapsuleBranch::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDecisionTreeCapsuleBranch.xml", classToken());
}

double OxDecisionTreeCapsuleBranch::test(OxStatedSystem const& objectSystem, unsigned int objectIndex) const {
  OxShape const* shape = objectShape(objectSystem, objectIndex, "OxDecisionTreeCapsuleBranch::test()");
  OxShape const* match = OxGraspObject::shapeOrBoundingVolumeOfType(shape, OxShape::OxCapsuleType);
  // Has to precede the comparison below: with no shape, two null pointers would compare equal and
  // score 1.0.
  if (!match) return 0.0;
  // Pointer identity tells the top shape itself from a bounding volume found in its place.
  return match == shape ? 1.0 : 0.8;
}
