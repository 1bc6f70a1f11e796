/*
 * Carries out the visit steps for the classes that are not templates, together with the depth
 * bookkeeping that the template steps share. A step describes its object, calls the
 * processObject() hook and then sends the children through accept(), which leads to the next step.
 * Since depthStack is shared by all nested steps, a step that has called checkDepthTraversal()
 * must also reach afterDepthTraversal(), and a step that returns before the check must not pop.
 */
#include "xml/oxXmlObjectVisitor.h"

#include <cstdint>

#include "foundCore/oxPrint.h"
#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlObject.h"

namespace {
const char* const ObjectLabel = "P11OxXmlObject";
const char* const CompoundLabel = "P17OxXmlCompoundType";
const char* const ExpressionTreeElementLabel = "P27OxBaseExpressionTreeElement";
const char* const VariableCompoundLabel = "P29OxXmlBaseVariableCompoundType";
}  // namespace

OxXmlObjectVisitor::OxXmlObjectVisitor() : currentObject(nullptr), traversalDepth(-1) {}

OxXmlObjectVisitor::~OxXmlObjectVisitor() = default;

void OxXmlObjectVisitor::setTraversalDepth(int depth) { traversalDepth = depth; }

bool OxXmlObjectVisitor::checkDepthTraversal(OxXmlObject* object) {
  depthStack.push_back(object);
  // The entry just appended is counted too: with limit 2 the root sees 2 > 1 and descends, while
  // its children see 2 > 2 and stop. The cast turns -1 into 4294967295, which a real walk does not
  // reach.
  return static_cast<std::uint32_t>(traversalDepth) > depthStack.size();
}

void OxXmlObjectVisitor::afterDepthTraversal() {
  if (!depthStack.empty()) depthStack.pop_back();
}

void OxXmlObjectVisitor::beginStep(OxXmlObject* object, const std::string& label) {
  currentObject = object;
  descriptions.clear();
  descriptions.push_back(label);
}

std::string OxXmlObjectVisitor::countLine(std::size_t count) const {
  return currentToken.token() + " (" + std::to_string(count) + ")";
}

void OxXmlObjectVisitor::visit(OxXmlObject* object) {
  beginStep(object, ObjectLabel);
  descriptions.push_back("This class has not been specialized.\n");
  processObject();
  Ox::Print::instance().write(4, "object = %s\n", ObjectLabel);
}

void OxXmlObjectVisitor::visit(OxXmlCompoundType* compound) {
  beginStep(compound, CompoundLabel);
  if (compound->hasAttributes()) descriptions.push_back("has attributes");
  OxXmlCompoundType::ComponentMap* components = compound->componentMap();
  descriptions.push_back(countLine(components ? components->size() : 0));
  // Nothing has been pushed yet, so this exit needs no pop.
  if (!processObject() || !compound->hasChildren()) return;
  if (checkDepthTraversal(compound) && components) {
    for (auto& entry : *components) {
      // Must be set before accept(), because the child's step puts this token into its own
      // description.
      currentToken = entry.first;
      if (entry.second) entry.second->accept(this);
    }
  }
  afterDepthTraversal();
}

void OxXmlObjectVisitor::visit(OxBaseExpressionTreeElement* element) {
  beginStep(element, ExpressionTreeElementLabel);
  descriptions.push_back(currentToken.token());
  const bool descend = processObject();
  // Checked whatever the hook answered, because the pop at the end of the step is unconditional.
  const bool admitted = checkDepthTraversal(element);
  const OxXmlBaseVariableCompoundType* container = element->container();
  if (descend && admitted && container) {
    currentToken = container->token();
    // The walk may describe the container; it does not change it through
    // the element's constant back-pointer otherwise.
    const_cast<OxXmlBaseVariableCompoundType*>(container)->accept(this);
  }
  // Runs even when the hook returned false, so the element reaches the hook a second time, now
  // described as a compound. The element's own entry is still on the stack and the compound step
  // adds another. With limit 2 at the root, the container is therefore visited (2 > 1) but the
  // components are not (2 > 2).
  visit(static_cast<OxXmlCompoundType*>(element));
  afterDepthTraversal();
}

void OxXmlObjectVisitor::visit(OxXmlBaseVariableCompoundType* container) {
  beginStep(container, VariableCompoundLabel);
  const auto& libraries = container->addLibraries().vectorContainer();
  const std::size_t count = libraries.size();
  descriptions.push_back(countLine(count));
  if (!processObject()) return;
  if (checkDepthTraversal(container)) {
    for (std::size_t i = 0; i < count; ++i) {
      currentToken = OxXml::OxAddLibrariesToken;
      // The names are visited as values; the visit does not change them.
      const_cast<OxXmlBasicType<std::string>&>(libraries[i]).accept(this);
    }
  }
  afterDepthTraversal();
}
