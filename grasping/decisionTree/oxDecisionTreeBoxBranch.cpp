/*
 * Scores whether an object's top shape is a box; the base class's search compares that score with
 * its break point to pick a child.
 */
#include "grasping/decisionTree/oxDecisionTreeBoxBranch.h"

#include <typeinfo>

#include "geometry/shapes/oxShape.h"
#include "grasping/oxGraspingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxDecisionTreeBoxBranch::~OxDecisionTreeBoxBranch() = default;

OxToken const& OxDecisionTreeBoxBranch::classToken() { return OxGrasping::OxDecisionTreeBoxBranchToken; }

// The null check comes first because typeid on a dereferenced null pointer throws, and the exact
// type match is what makes the static_cast valid.
bool OxDecisionTreeBoxBranch::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDecisionTreeBoxBranch const*>(other);
}

bool OxDecisionTreeBoxBranch::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDecisionTreeBoxBranch.xml", classToken());
}

double OxDecisionTreeBoxBranch::test(OxStatedSystem const& objectSystem, unsigned int objectIndex) const {
  OxShape const* shape = objectShape(objectSystem, objectIndex, "OxDecisionTreeBoxBranch::test()");
  return shape && shape->type() == OxShape::OxBoxType ? 1.0 : 0.0;
}
