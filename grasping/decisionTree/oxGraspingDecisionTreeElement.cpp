/*
 * Provides what branches and leaves of the decision tree share: a stored object grasping module
 * that is copied, assigned and compared along with the tree-element part. pipelineFor assembles
 * the module that the leaves' test objects store.
 */
#include "grasping/decisionTree/oxGraspingDecisionTreeElement.h"

#include "grasping/oxGraspingTokens.h"
#include "grasping/stages/oxStageIIGraspingPassThrough.h"
#include "grasping/stages/oxStageIIIGraspingPassThrough.h"

OxGraspingDecisionTreeElement::OxGraspingDecisionTreeElement(OxGraspingDecisionTreeElement const& other)
    : OxBaseExpressionTreeElement(other), m_objectGraspingModule(other.m_objectGraspingModule) {}

OxGraspingDecisionTreeElement& OxGraspingDecisionTreeElement::operator=(
    OxGraspingDecisionTreeElement const& other) {
  if (this != &other) {
    OxBaseExpressionTreeElement::operator=(other);
    m_objectGraspingModule = other.m_objectGraspingModule;
  }
  return *this;
}

OxGraspingDecisionTreeElement::~OxGraspingDecisionTreeElement() = default;

bool OxGraspingDecisionTreeElement::operator==(OxGraspingDecisionTreeElement const& other) const {
  // Compares only the shared parts; the leaves' equality adds the check that both objects are of
  // the same class.
  return OxBaseExpressionTreeElement::operator==(other) &&
         m_objectGraspingModule == other.m_objectGraspingModule;
}

void OxGraspingDecisionTreeElement::registerComponents() {
  OxBaseExpressionTreeElement::registerComponents();
  // Registers the address of this object's own member, so reading fills this node's module.
  // Branches register only their break point instead, which keeps the module out of their
  // documents.
  registerComponent(OxGrasping::OxObjectGraspingModuleToken, &m_objectGraspingModule);
}

OxObjectGraspingModule OxGraspingDecisionTreeElement::pipelineFor(
    OxBaseStageIGraspingModule const& calculator) {
  OxStageIGraspingContainer stageI;
  stageI.setElement(calculator);
  OxStageIIGraspingContainer stageII;
  stageII.setElement(OxStageIIGraspingPassThrough::testObject());
  OxStageIIIGraspingContainer stageIII;
  stageIII.setElement(OxStageIIIGraspingPassThrough::testObject());
  OxObjectGraspingModule module;
  module.setStageIGraspingContainer(stageI);
  module.setStageIIGraspingContainer(stageII);
  module.setStageIIIGraspingContainer(stageIII);
  return module;
}
