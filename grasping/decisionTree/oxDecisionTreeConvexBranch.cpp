/*
 * Scores whether an object's top shape is convex, which decides the child that the base class's
 * search descends into.
 */
#include "grasping/decisionTree/oxDecisionTreeConvexBranch.h"

#include <typeinfo>

#include "geometry/shapes/oxShape.h"
#include "grasping/oxGraspingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxDecisionTreeConvexBranch::~OxDecisionTreeConvexBranch() = default;

OxToken const& OxDecisionTreeConvexBranch::classToken() {
  return OxGrasping::OxDecisionTreeConvexBranchToken;
}

// An object of a class derived from this one compares unequal, since typeid looks at the dynamic
// type of both sides.
bool OxDecisionTreeConvexBranch::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDecisionTreeConvexBranch const*>(other);
}

bool OxDecisionTreeConvexBranch::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDecisionTreeConvexBranch.xml", classToken());
}

double OxDecisionTreeConvexBranch::test(OxStatedSystem const& objectSystem, unsigned int objectIndex) const {
  OxShape const* shape = objectShape(objectSystem, objectIndex, "OxDecisionTreeConvexBranch::test()");
  // The null test short-circuits, so isConvex() is not called when objectShape() has refused the
  // index.
  return shape && shape->isConvex() ? 1.0 : 0.0;
}
