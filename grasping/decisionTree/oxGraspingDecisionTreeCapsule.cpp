/*
 * Implements the capsule leaf of a grasping decision tree, where a search ends by handing its
 * stored grasp pipeline to the caller. testObject builds that pipeline through pipelineFor, and
 * selfTest sends such a leaf through the document round trip.
 */
#include "grasping/decisionTree/oxGraspingDecisionTreeCapsule.h"

#include <typeinfo>

#include "grasping/decisionTree/oxGraspingDecisionTreeContainer.h"
#include "grasping/oxGraspingTokens.h"
#include "grasping/stageOne/oxStageICapsuleGraspingRh.h"
#include "xml/oxSelfTestRoundTrip.h"

OxGraspingDecisionTreeCapsule::~OxGraspingDecisionTreeCapsule() = default;

OxToken const& OxGraspingDecisionTreeCapsule::classToken() {
  return OxGrasping::OxGraspingDecisionTreeCapsuleToken;
}

bool OxGraspingDecisionTreeCapsule::equality(OxXmlObject const* other) const {
  // Null is ruled out first because typeid on a dereferenced null pointer throws; the exact type
  // match must then precede the static_cast, which checks nothing itself.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGraspingDecisionTreeCapsule const*>(other);
}

OxGraspingDecisionTreeCapsule OxGraspingDecisionTreeCapsule::testObject() {
  OxGraspingDecisionTreeCapsule leaf;
  leaf.setObjectGraspingModule(pipelineFor(OxStageICapsuleGraspingRh::testObject()));
  return leaf;
}

bool OxGraspingDecisionTreeCapsule::selfTest() const {
  // Equality asks whether the leaves live in a container, so all of them do.
  OxGraspingDecisionTreeContainer const place;
  OxGraspingDecisionTreeCapsule first(&place);
  first = testObject();
  // Set after the assignment, so the leaf ends up in the container whatever testObject's unplaced
  // leaf brought along.
  first.setContainer(&place);
  return OxXml::roundTripSelfTest(
      first, "OxGraspingDecisionTreeCapsule.xml", classToken(), OxXml::OxRoundTripChecks::Full,
      [&place](OxGraspingDecisionTreeCapsule& leaf) { leaf.setContainer(&place); });
}

bool OxGraspingDecisionTreeCapsule::search(OxGraspDescriptor const&, OxStatedSystem const&, unsigned int,
                                           OxStatedSystem const&, unsigned int,
                                           OxObjectGraspingModule& module) const {
  // Overwrites everything the caller's module held; the request, object and hand play no part.
  module = objectGraspingModule();
  return true;
}
