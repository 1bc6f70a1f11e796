/*
 * Owns the two operand subtrees of a binary expression node through raw pointers, null standing
 * for an absent operand. Copies and setters store clones, and the destructor deletes them. Reading
 * fills the left slot first and then the right, and writing goes in the same order, which
 * preserves the sides over a round trip.
 */
#include "control/expressions/oxExpressionBaseBinary.h"

#include "control/expressions/oxExpressionTreeDetail.h"
#include "xml/oxXmlWriter.h"

OxExpressionBaseBinary::OxExpressionBaseBinary(OxExpressionBaseBinary const& other)
    : OxExpressionElement(other),
      m_left(OxExpressionTree::cloneOf(other.m_left)),
      m_right(OxExpressionTree::cloneOf(other.m_right)) {}

OxExpressionBaseBinary::~OxExpressionBaseBinary() {
  delete m_left;
  delete m_right;
}

OxExpressionBaseBinary& OxExpressionBaseBinary::operator=(OxExpressionBaseBinary const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    // Both clones are made before the old operands are deleted, because other may itself lie
    // inside one of them.
    OxExpressionElement* left = OxExpressionTree::cloneOf(other.m_left);
    OxExpressionElement* right = OxExpressionTree::cloneOf(other.m_right);
    delete m_left;
    delete m_right;
    m_left = left;
    m_right = right;
  }
  return *this;
}

bool OxExpressionBaseBinary::operator==(OxExpressionBaseBinary const& other) const {
  return OxExpressionElement::operator==(other) && OxExpressionTree::sameOperand(m_left, other.m_left) &&
         OxExpressionTree::sameOperand(m_right, other.m_right);
}

// Both slots are emptied first because readValueFromSpecialToken() goes by whether m_left is set;
// an old left operand would push the first one read to the right.
bool OxExpressionBaseBinary::read(OxXmlReader& reader) {
  delete m_left;
  delete m_right;
  m_left = nullptr;
  m_right = nullptr;
  return OxExpressionElement::read(reader);
}

bool OxExpressionBaseBinary::write(OxXmlWriter& writer) const {
  bool result = OxExpressionElement::write(writer);
  // The write stands left of && so that an earlier failure does not skip it, while the result
  // still ends up false.
  if (m_left) result = OxExpressionTree::writeOperand(writer, *m_left) && result;
  if (m_right) result = OxExpressionTree::writeOperand(writer, *m_right) && result;
  return result;
}

bool OxExpressionBaseBinary::writeSchema(OxXmlSchema& schema) const {
  bool result = OxExpressionElement::writeSchema(schema);
  result = writeOperandSchema(schema) && result;
  return writeOperandSchema(schema) && result;
}

bool OxExpressionBaseBinary::readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) {
  bool accepted = false;
  OxExpressionElement* operand = readOperand(token, reader, accepted);
  if (!container()) return false;
  // Operands are placed in order of arrival: A, B, C would leave A on the left and C on the right,
  // with B deleted.
  if (!m_left) {
    m_left = operand;
  } else {
    delete m_right;
    m_right = operand;
  }
  return accepted;
}

// The operands get the same container as this node, not the node itself.
void OxExpressionBaseBinary::setContainer(OxXmlBaseVariableCompoundType const* container) {
  OxExpressionElement::setContainer(container);
  if (m_left) m_left->setContainer(container);
  if (m_right) m_right->setContainer(container);
}

void OxExpressionBaseBinary::setLeft(OxExpressionElement const& left) {
  // Cloned before the delete, as the argument may be the current left operand or a node within it.
  OxExpressionElement* copy = OxExpressionTree::cloneOf(&left);
  delete m_left;
  m_left = copy;
  if (m_left) m_left->setContainer(container());
}

void OxExpressionBaseBinary::setRight(OxExpressionElement const& right) {
  OxExpressionElement* copy = OxExpressionTree::cloneOf(&right);
  delete m_right;
  m_right = copy;
  if (m_right) m_right->setContainer(container());
}
