/*
 * Ends a decision tree search by handing out the module stored in the leaf, whatever the object or
 * hand. The test object fills that module with a pipeline built around the barbell calculator, and
 * the self test sends such a leaf through XML with the leaves placed in one container.
 */
#include "grasping/decisionTree/oxGraspingDecisionTreeBarbell.h"

#include <typeinfo>

#include "grasping/decisionTree/oxGraspingDecisionTreeContainer.h"
#include "grasping/oxGraspingTokens.h"
#include "grasping/stageOne/oxStageIBarbellGraspingRh.h"
#include "xml/oxSelfTestRoundTrip.h"

OxGraspingDecisionTreeBarbell::~OxGraspingDecisionTreeBarbell() = default;

OxToken const& OxGraspingDecisionTreeBarbell::classToken() {
  return OxGrasping::OxGraspingDecisionTreeBarbellToken;
}

bool OxGraspingDecisionTreeBarbell::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGraspingDecisionTreeBarbell const*>(other);
}

OxGraspingDecisionTreeBarbell OxGraspingDecisionTreeBarbell::testObject() {
  OxGraspingDecisionTreeBarbell leaf;
  leaf.setObjectGraspingModule(pipelineFor(OxStageIBarbellGraspingRh::testObject()));
  return leaf;
}

bool OxGraspingDecisionTreeBarbell::selfTest() const {
  // Equality asks whether the leaves live in a container, so all of them do.
  OxGraspingDecisionTreeContainer const place;
  OxGraspingDecisionTreeBarbell first(&place);
  first = testObject();
  // Set again after the assignment, because the test object was built without a container and the
  // assignment may have carried that over.
  first.setContainer(&place);
  return OxXml::roundTripSelfTest(
      first, "OxGraspingDecisionTreeBarbell.xml", classToken(), OxXml::OxRoundTripChecks::Full,
      [&place](OxGraspingDecisionTreeBarbell& leaf) { leaf.setContainer(&place); });
}

// The request and both systems go unused: the branches above have already made the choice, so
// reaching this leaf is enough to succeed.
bool OxGraspingDecisionTreeBarbell::search(OxGraspDescriptor const&, OxStatedSystem const&, unsigned int,
                                           OxStatedSystem const&, unsigned int,
                                           OxObjectGraspingModule& module) const {
  module = objectGraspingModule();
  return true;
}
