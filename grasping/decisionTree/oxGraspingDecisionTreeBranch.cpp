/*
 * Implements the inner node of the decision tree, which owns two optional children and a break
 * point and takes its score from the virtual test(). A search follows a single path: each branch
 * picks one child until a leaf fills the module or an empty position fails. Copying a branch
 * copies its whole subtree. Reading creates the children through the container, so that must be
 * set before child elements arrive.
 */
#include "grasping/decisionTree/oxGraspingDecisionTreeBranch.h"

#include <memory>

#include "foundCore/oxPrint.h"
#include "grasping/oxGraspObject.h"
#include "grasping/oxGraspingTokens.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

namespace {

// Nesting of the branches being read on this thread: a hostile document
// must not exhaust the stack.
thread_local unsigned int t_readDepth = 0;

// The caller owns the result. A clone that is not a tree element is deleted here and reported as
// null, so it cannot leak.
OxGraspingDecisionTreeElement* cloneOf(OxGraspingDecisionTreeElement const* element) {
  if (!element) return nullptr;
  OxXmlObject* copy = element->clone();
  if (auto* typed = dynamic_cast<OxGraspingDecisionTreeElement*>(copy)) return typed;
  delete copy;
  return nullptr;
}

// Two empty positions are equal, while an empty and a filled one differ; otherwise the child's own
// virtual equality decides, which recurses through nested branches.
bool sameChild(OxGraspingDecisionTreeElement const* a, OxGraspingDecisionTreeElement const* b) {
  if (!a || !b) return !a && !b;
  return a->equality(b);
}

// The child's token becomes its tag name, the same token from which the container creates the
// object again on reading.
bool writeChild(OxXmlWriter& writer, OxGraspingDecisionTreeElement const& child) {
  writer.writeStartTag(child.token());
  bool const result = child.write(writer);
  writer.writeEndTag();
  return result;
}

}  // namespace

OxGraspingDecisionTreeBranch::OxGraspingDecisionTreeBranch(OxGraspingDecisionTreeBranch const& other)
    : OxGraspingDecisionTreeElement(other),
      m_left(cloneOf(other.m_left)),
      m_right(cloneOf(other.m_right)),
      m_breakPoint(other.m_breakPoint) {}

OxGraspingDecisionTreeBranch& OxGraspingDecisionTreeBranch::operator=(
    OxGraspingDecisionTreeBranch const& other) {
  if (this != &other) {
    // Everything is read from the source before the old children go: the
    // source may be one of them.
    OxGraspingDecisionTreeElement* left = cloneOf(other.m_left);
    OxGraspingDecisionTreeElement* right = cloneOf(other.m_right);
    OxGraspingDecisionTreeElement::operator=(other);
    m_breakPoint = other.m_breakPoint;
    // Deleted last, since other may live inside one of these subtrees and must survive until its
    // children and break point have been copied.
    delete m_left;
    delete m_right;
    m_left = left;
    m_right = right;
  }
  return *this;
}

OxGraspingDecisionTreeBranch::~OxGraspingDecisionTreeBranch() {
  delete m_left;
  delete m_right;
}

bool OxGraspingDecisionTreeBranch::operator==(OxGraspingDecisionTreeBranch const& other) const {
  return OxGraspingDecisionTreeElement::operator==(other) && sameChild(m_left, other.m_left) &&
         sameChild(m_right, other.m_right) && m_breakPoint.value() == other.m_breakPoint.value();
}

// Calls the OxBaseExpressionTreeElement version directly, so anything
// OxGraspingDecisionTreeElement itself would register is passed over for branches.
void OxGraspingDecisionTreeBranch::registerComponents() {
  OxBaseExpressionTreeElement::registerComponents();
  registerComponent(OxGrasping::OxBreakPointToken, &m_breakPoint);
}

// The old children go first because readValueFromSpecialToken() fills the left position only while
// it is empty; a leftover child would push the new first one to the right.
bool OxGraspingDecisionTreeBranch::read(OxXmlReader& reader) {
  delete m_left;
  delete m_right;
  m_left = nullptr;
  m_right = nullptr;
  return OxGraspingDecisionTreeElement::read(reader);
}

bool OxGraspingDecisionTreeBranch::write(OxXmlWriter& writer) const {
  bool result = OxGraspingDecisionTreeElement::write(writer);
  // Left is written before right because reading tells them apart by order alone. The call stands
  // before "&& result" so that an earlier failure does not keep a child from being written.
  if (m_left) result = writeChild(writer, *m_left) && result;
  if (m_right) result = writeChild(writer, *m_right) && result;
  return result;
}

bool OxGraspingDecisionTreeBranch::writeSchema(OxXmlSchema& schema) const {
  bool result = OxGraspingDecisionTreeElement::writeSchema(schema);
  if (OxXmlBaseVariableCompoundType const* owner = container()) {
    result = owner->writeSchema(schema) && result;
    result = owner->writeSchema(schema) && result;
  }
  return result;
}

bool OxGraspingDecisionTreeBranch::readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) {
  OxXmlBaseVariableCompoundType const* owner = container();
  if (!owner) {
    Ox::Print::instance().write(4, "Bad token: %s on line %d\n", token.localName().c_str(),
                                reader.lineCountOfFile());
    return false;
  }
  OxGraspingDecisionTreeElement* element = nullptr;
  // The counter is the number of enclosing child reads. With a limit of 2, a root read directly
  // gets its children at depth 0 and its grandchildren at depth 1, while the next level is
  // refused.
  if (t_readDepth >= maxReadDepth()) {
    Ox::Print::instance().write(
        4,
        "OxGraspingDecisionTreeBranch::read(): branches nested deeper than %u levels are "
        "skipped (line %d)\n",
        maxReadDepth(), reader.lineCountOfFile());
  } else {
    std::unique_ptr<OxXmlObject> object(owner->newObjectFromToken(token));
    element = dynamic_cast<OxGraspingDecisionTreeElement*>(object.get());
    if (element) {
      // Ownership is given up only after the cast has succeeded; an object of another type is
      // still deleted by the unique_ptr.
      object.release();
      // Needed before read(): a nested branch without a container would reject its own child
      // elements as bad tokens.
      element->setContainer(owner);
      ++t_readDepth;
      element->read(reader);
      --t_readDepth;
    }
  }
  if (!m_left) {
    m_left = element;
  } else {
    delete m_right;
    m_right = element;
  }
  return element != nullptr;
}

// Passes the container on to the whole subtree, as each nested branch does the same for its
// children.
void OxGraspingDecisionTreeBranch::setContainer(OxXmlBaseVariableCompoundType const* container) {
  OxGraspingDecisionTreeElement::setContainer(container);
  if (m_left) m_left->setContainer(container);
  if (m_right) m_right->setContainer(container);
}

bool OxGraspingDecisionTreeBranch::search(OxGraspDescriptor const& request,
                                          OxStatedSystem const& objectSystem, unsigned int objectIndex,
                                          OxStatedSystem const& handSystem, unsigned int handIndex,
                                          OxObjectGraspingModule& module) const {
  double const score = test(objectSystem, objectIndex);
  // A score equal to the break point goes right. With a break point of 0.9, a score of 0.8 goes
  // left and 1.0 goes right.
  OxGraspingDecisionTreeElement const* child = m_breakPoint.value() > score ? m_left : m_right;
  // An empty position has nothing to configure: the search fails there.
  if (!child) return false;
  return child->search(request, objectSystem, objectIndex, handSystem, handIndex, module);
}

// Stores a copy, so the caller keeps its element. Copying before the delete allows the current
// left child, or a node below it, to be passed in.
void OxGraspingDecisionTreeBranch::setLeft(OxGraspingDecisionTreeElement const& element) {
  OxGraspingDecisionTreeElement* copy = cloneOf(&element);
  delete m_left;
  m_left = copy;
  if (m_left) m_left->setContainer(container());
}

void OxGraspingDecisionTreeBranch::setRight(OxGraspingDecisionTreeElement const& element) {
  OxGraspingDecisionTreeElement* copy = cloneOf(&element);
  delete m_right;
  m_right = copy;
  if (m_right) m_right->setContainer(container());
}

// The index is checked before the lookup, and caller names the test in that check. Null means a
// refused index or no top shape, so callers have to handle it.
OxShape const* OxGraspingDecisionTreeBranch::objectShape(OxStatedSystem const& objectSystem,
                                                         unsigned int objectIndex, char const* caller) {
  if (!OxGraspObject::checkIndex(objectSystem, objectIndex, caller)) return nullptr;
  return OxGraspObject::topShape(objectSystem, objectIndex);
}
