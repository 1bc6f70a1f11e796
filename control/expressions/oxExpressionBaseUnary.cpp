/*
 * Keeps a node's single operand as a heap object that the node alone owns: copies are clones, and
 * replacing the operand or destroying the node deletes the old one. Reading starts with no
 * operand, and readValueFromSpecialToken() fills it from a child element with the help of the
 * container, which setContainer() passes down the tree.
 */
#include "control/expressions/oxExpressionBaseUnary.h"

#include "control/expressions/oxExpressionTreeDetail.h"
#include "xml/oxXmlWriter.h"

OxExpressionBaseUnary::OxExpressionBaseUnary(OxExpressionBaseUnary const& other)
    : OxExpressionElement(other), m_child(OxExpressionTree::cloneOf(other.m_child)) {}

OxExpressionBaseUnary::~OxExpressionBaseUnary() { delete m_child; }

OxExpressionBaseUnary& OxExpressionBaseUnary::operator=(OxExpressionBaseUnary const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    OxExpressionElement* copy = OxExpressionTree::cloneOf(other.m_child);
    delete m_child;
    m_child = copy;
  }
  return *this;
}

bool OxExpressionBaseUnary::operator==(OxExpressionBaseUnary const& other) const {
  return OxExpressionElement::operator==(other) && OxExpressionTree::sameOperand(m_child, other.m_child);
}

bool OxExpressionBaseUnary::read(OxXmlReader& reader) {
  delete m_child;
  m_child = nullptr;
  return OxExpressionElement::read(reader);
}

bool OxExpressionBaseUnary::write(OxXmlWriter& writer) const {
  bool result = OxExpressionElement::write(writer);
  // The operand is written even when the element part failed; the failure still shows in the
  // result.
  if (m_child) result = OxExpressionTree::writeOperand(writer, *m_child) && result;
  return result;
}

bool OxExpressionBaseUnary::writeSchema(OxXmlSchema& schema) const {
  const bool result = OxExpressionElement::writeSchema(schema);
  return writeOperandSchema(schema) && result;
}

bool OxExpressionBaseUnary::readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) {
  bool accepted = false;
  OxExpressionElement* operand = readOperand(token, reader, accepted);
  // Without a container readOperand() creates nothing and the current child stays. With one, its
  // result replaces the child, so a refused element leaves the node childless.
  if (!container()) return false;
  delete m_child;
  m_child = operand;
  return accepted;
}

void OxExpressionBaseUnary::setContainer(OxXmlBaseVariableCompoundType const* container) {
  OxExpressionElement::setContainer(container);
  if (m_child) m_child->setContainer(container);
}

void OxExpressionBaseUnary::setChild(OxExpressionElement const& child) {
  // Cloned before the delete, because `child` may be the very operand held here, as in
  // node.setChild(*node.child()).
  OxExpressionElement* copy = OxExpressionTree::cloneOf(&child);
  delete m_child;
  m_child = copy;
  if (m_child) m_child->setContainer(container());
}
