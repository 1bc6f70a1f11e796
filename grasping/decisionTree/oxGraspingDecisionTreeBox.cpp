/*
 * Ends a decision tree search by copying out the module stored in the leaf, without looking at the
 * object or hand. The test object fills that module with a pipeline built around the box
 * calculator, which the self test then writes and reads back as XML.
 */
#include "grasping/decisionTree/oxGraspingDecisionTreeBox.h"

#include <typeinfo>

#include "grasping/decisionTree/oxGraspingDecisionTreeContainer.h"
#include "grasping/oxGraspingTokens.h"
#include "grasping/stageOne/oxStageIBoxGraspingRh.h"
#include "xml/oxSelfTestRoundTrip.h"

OxGraspingDecisionTreeBox::~OxGraspingDecisionTreeBox() = default;

OxToken const& OxGraspingDecisionTreeBox::classToken() { return OxGrasping::OxGraspingDecisionTreeBoxToken; }

bool OxGraspingDecisionTreeBox::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGraspingDecisionTreeBox const*>(other);
}

OxGraspingDecisionTreeBox OxGraspingDecisionTreeBox::testObject() {
  OxGraspingDecisionTreeBox leaf;
  leaf.setObjectGraspingModule(pipelineFor(OxStageIBoxGraspingRh::testObject()));
  return leaf;
}

bool OxGraspingDecisionTreeBox::selfTest() const {
  // Equality asks whether the leaves live in a container, so all of them do.
  OxGraspingDecisionTreeContainer const place;
  // The container is declared before the leaf, so it is destroyed after it and the address given
  // here stays valid throughout the test.
  OxGraspingDecisionTreeBox first(&place);
  first = testObject();
  first.setContainer(&place);
  return OxXml::roundTripSelfTest(first, "OxGraspingDecisionTreeBox.xml", classToken(),
                                  OxXml::OxRoundTripChecks::Full,
                                  [&place](OxGraspingDecisionTreeBox& leaf) { leaf.setContainer(&place); });
}

// Succeeds even if no module was ever set on the leaf; the caller's module is then overwritten
// with whatever the leaf holds by default.
bool OxGraspingDecisionTreeBox::search(OxGraspDescriptor const&, OxStatedSystem const&, unsigned int,
                                       OxStatedSystem const&, unsigned int,
                                       OxObjectGraspingModule& module) const {
  module = objectGraspingModule();
  return true;
}
