/*
 * Implements the sphere leaf of a grasping decision tree, the one leaf whose result depends on the
 * request. A search starts from the stored pipeline and may exchange its first stage, while the
 * leaf itself stays unchanged.
 */
#include "grasping/decisionTree/oxGraspingDecisionTreeSphere.h"

#include <typeinfo>

#include "grasping/decisionTree/oxGraspingDecisionTreeContainer.h"
#include "grasping/oxGraspingTokens.h"
#include "grasping/stageOne/oxStageINewSphereGraspingRh.h"
#include "grasping/stageOne/oxStageISphereGraspingRh.h"
#include "xml/oxSelfTestRoundTrip.h"

OxGraspingDecisionTreeSphere::~OxGraspingDecisionTreeSphere() = default;

OxToken const& OxGraspingDecisionTreeSphere::classToken() {
  return OxGrasping::OxGraspingDecisionTreeSphereToken;
}

bool OxGraspingDecisionTreeSphere::equality(OxXmlObject const* other) const {
  // The order matters: typeid throws on a dereferenced null pointer, and the static_cast relies on
  // the types having matched exactly.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGraspingDecisionTreeSphere const*>(other);
}

OxGraspingDecisionTreeSphere OxGraspingDecisionTreeSphere::testObject() {
  OxGraspingDecisionTreeSphere leaf;
  leaf.setObjectGraspingModule(pipelineFor(OxStageISphereGraspingRh::testObject()));
  return leaf;
}

bool OxGraspingDecisionTreeSphere::selfTest() const {
  // Equality asks whether the leaves live in a container, so all of them do.
  OxGraspingDecisionTreeContainer const place;
  OxGraspingDecisionTreeSphere first(&place);
  first = testObject();
  // Repeated after the assignment because testObject returns a leaf that was never placed in a
  // container.
  first.setContainer(&place);
  return OxXml::roundTripSelfTest(
      first, "OxGraspingDecisionTreeSphere.xml", classToken(), OxXml::OxRoundTripChecks::Full,
      [&place](OxGraspingDecisionTreeSphere& leaf) { leaf.setContainer(&place); });
}

bool OxGraspingDecisionTreeSphere::search(OxGraspDescriptor const& request, OxStatedSystem const&,
                                          unsigned int, OxStatedSystem const&, unsigned int,
                                          OxObjectGraspingModule& module) const {
  module = objectGraspingModule();
  // Must follow the copy above, which would otherwise overwrite the new stage I. Only that stage
  // is replaced, so stages II and III still come from the stored module. The match is
  // case-sensitive: "newalgorithm" or an empty type keeps the stored sphere grasp.
  if (request.graspType == "newAlgorithm") {
    OxStageIGraspingContainer stageI;
    stageI.setElement(OxStageINewSphereGraspingRh::testObject());
    module.setStageIGraspingContainer(stageI);
  }
  return true;
}
