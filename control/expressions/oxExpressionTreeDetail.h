#ifndef OX_CONTROL_OXEXPRESSIONTREEDETAIL_H
#define OX_CONTROL_OXEXPRESSIONTREEDETAIL_H

#include "control/expressions/oxExpressionElement.h"
#include "xml/oxXmlWriter.h"

/// Operand handling that the unary and binary nodes share.
namespace OxExpressionTree {

/// A clone of `element` as an expression node; null for null.
inline OxExpressionElement* cloneOf(OxExpressionElement const* element) {
  if (!element) return nullptr;
  OxXmlObject* copy = element->clone();
  if (auto* typed = dynamic_cast<OxExpressionElement*>(copy)) return typed;
  delete copy;
  return nullptr;
}

/// Both missing, or both present and equal by their own equality().
inline bool sameOperand(OxExpressionElement const* a, OxExpressionElement const* b) {
  if (!a || !b) return !a && !b;
  return a->equality(b);
}

/// The operand as a child element named by its kind.
inline bool writeOperand(OxXmlWriter& writer, OxExpressionElement const& operand) {
  writer.writeStartTag(operand.token());
  const bool result = operand.write(writer);
  writer.writeEndTag();
  return result;
}

}  // namespace OxExpressionTree

#endif
