/*
 * Gives an expression one operand held as a deep copy, and keeps that copy consistent through
 * copying, comparison and XML input and output. Reading drops the old operand first, then the base
 * reader passes unknown elements back to the token hook, which builds the new one through the
 * container. The container must therefore be set before reading.
 */
#include "geometry/shapes/oxExtentExpressionBaseUnary.h"

#include "foundCore/oxPrint.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

OxExtentExpressionBaseUnary::OxExtentExpressionBaseUnary(OxExtentExpressionBaseUnary const& other)
    : OxShape(other), m_child(cloneOf(other.m_child)) {}

OxExtentExpressionBaseUnary::~OxExtentExpressionBaseUnary() { delete m_child; }

OxExtentExpressionBaseUnary& OxExtentExpressionBaseUnary::operator=(OxExtentExpressionBaseUnary const& other) {
  if (this == &other) return *this;
  // Both reads of `other` come before the delete, so assigning from an expression nested inside
  // the own child still works.
  OxShape* child = cloneOf(other.m_child);
  OxShape::operator=(other);
  delete m_child;
  m_child = child;
  return *this;
}

bool OxExtentExpressionBaseUnary::operator==(OxExtentExpressionBaseUnary const& other) const {
  if (!OxShape::operator==(other)) return false;
  if (!m_child || !other.m_child) return !m_child && !other.m_child;
  return m_child->equality(other.m_child);
}

void OxExtentExpressionBaseUnary::setChild(OxShape const& shape) {
  // Cloned before the old child goes, since `shape` may be that child or lie inside it.
  OxShape* copy = cloneOf(&shape);
  if (copy) copy->setContainer(container());
  delete m_child;
  m_child = copy;
}

void OxExtentExpressionBaseUnary::setContainer(OxXmlBaseVariableCompoundType const* container) {
  OxShape::setContainer(container);
  if (m_child) m_child->setContainer(container);
}

bool OxExtentExpressionBaseUnary::read(OxXmlReader& reader) {
  delete m_child;
  m_child = nullptr;
  return OxShape::read(reader);
}

bool OxExtentExpressionBaseUnary::write(OxXmlWriter& writer) const {
  bool result = OxShape::write(writer);
  if (m_child) {
    writer.writeStartTag(m_child->token());
    // The child's write stands first in the condition, so it runs even after the base part failed.
    result = m_child->write(writer) && result;
    writer.writeEndTag();
  }
  return result;
}

bool OxExtentExpressionBaseUnary::readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) {
  if (!container()) {
    Ox::Print::instance().write(4, "Bad token: %s on line %d\n", token.localName().c_str(),
                                reader.lineCountOfFile());
    return false;
  }
  bool refused = false;
  OxShape* shape = readChildShape(token, reader, refused);
  if (refused) return false;
  // An element that yields no shape without being refused counts as read and leaves the present
  // child alone.
  if (!shape) return true;
  delete m_child;
  m_child = shape;
  return true;
}
