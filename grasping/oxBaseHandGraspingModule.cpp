/*
 * Copies, compares and registers the state common to hand grasping modules. The copy operations
 * and the comparison cover all four members, while registration covers just the three that belong
 * in a document.
 */
#include "grasping/oxBaseHandGraspingModule.h"

#include "grasping/oxGraspingTokens.h"

// Written out by hand, so a new member has to be added here, in operator= and in operator==. One
// missing from this list would be default-constructed without any compile error.
OxBaseHandGraspingModule::OxBaseHandGraspingModule(OxBaseHandGraspingModule const& other)
    : OxBaseExpressionTreeElement(other),
      m_objectGraspingModule(other.m_objectGraspingModule),
      m_handDescription(other.m_handDescription),
      m_linkIdentifiers(other.m_linkIdentifiers),
      m_decisionTree(other.m_decisionTree) {}

OxBaseHandGraspingModule& OxBaseHandGraspingModule::operator=(OxBaseHandGraspingModule const& other) {
  if (this != &other) {
    OxBaseExpressionTreeElement::operator=(other);
    m_objectGraspingModule = other.m_objectGraspingModule;
    m_handDescription = other.m_handDescription;
    m_linkIdentifiers = other.m_linkIdentifiers;
    m_decisionTree = other.m_decisionTree;
  }
  return *this;
}

OxBaseHandGraspingModule::~OxBaseHandGraspingModule() = default;

bool OxBaseHandGraspingModule::operator==(OxBaseHandGraspingModule const& other) const {
  return OxBaseExpressionTreeElement::operator==(other) && m_handDescription == other.m_handDescription &&
         m_linkIdentifiers == other.m_linkIdentifiers && m_decisionTree == other.m_decisionTree &&
         m_objectGraspingModule == other.m_objectGraspingModule;
}

void OxBaseHandGraspingModule::registerComponents() {
  // The base part registers first, then the members by address. The object grasping module is left
  // out, so reading a document does not fill it.
  OxBaseExpressionTreeElement::registerComponents();
  registerComponent(OxGrasping::OxHandDescriptorToken, &m_handDescription);
  registerComponent(OxGrasping::OxLinkIdentifiersToken, &m_linkIdentifiers);
  registerComponent(OxGrasping::OxGraspingDecisionTreeToken, &m_decisionTree);
}
