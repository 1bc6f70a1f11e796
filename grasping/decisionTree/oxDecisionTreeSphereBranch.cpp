/*
 * Grades an object as a sphere by its top shape or its bounding volumes, for the base class's
 * search to choose a child.
 */
#include "grasping/decisionTree/oxDecisionTreeSphereBranch.h"

#include <typeinfo>

#include "geometry/shapes/oxShape.h"
#include "grasping/oxGraspObject.h"
#include "grasping/oxGraspingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxDecisionTreeSphereBranch::~OxDecisionTreeSphereBranch() = default;

OxToken const& OxDecisionTreeSphereBranch::classToken() {
  return OxGrasping::OxDecisionTreeSphereBranchToken;
}

bool OxDecisionTreeSphereBranch::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDecisionTreeSphereBranch const*>(other);
}

bool OxDecisionTreeSphereBranch::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDecisionTreeSphereBranch.xml", classToken());
}

double OxDecisionTreeSphereBranch::test(OxStatedSystem const& objectSystem, unsigned int objectIndex) const {
  OxShape const* shape = objectShape(objectSystem, objectIndex, "OxDecisionTreeSphereBranch::test()");
  OxShape const* match = OxGraspObject::shapeOrBoundingVolumeOfType(shape, OxShape::OxSphereType);
  if (!match) return 0.0;
  // The two grades let the break point set the strictness: at 0.5 both 0.8 and 1.0 go right, at
  // 0.9 only a top shape that is itself a sphere does.
  return match == shape ? 1.0 : 0.8;
}
