#ifndef OX_CONTROL_OXEXPRESSIONBASEUNARY_H
#define OX_CONTROL_OXEXPRESSIONBASEUNARY_H

#include "control/expressions/oxExpressionElement.h"

/// A node with one optional, owned operand, written as the node's one child
/// element named by the operand's kind. Operands are created by the
/// container the node is read into, so a node read on its own skips them.
class OxExpressionBaseUnary : public OxExpressionElement {
public:
  OxExpressionBaseUnary() = default;
  explicit OxExpressionBaseUnary(OxExpressionContainer const* container) : OxExpressionElement(container) {}
  /// Clones the other's child.
  OxExpressionBaseUnary(OxExpressionBaseUnary const& other);
  ~OxExpressionBaseUnary() override;
  OxExpressionBaseUnary& operator=(OxExpressionBaseUnary const& other);
  /// Element parts, then both childless or equal children.
  bool operator==(OxExpressionBaseUnary const& other) const;

  /// Deletes the child, then reads the node; the child element becomes the
  /// new child.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) override;
  /// Stores the container and hands it on to the child.
  void setContainer(OxXmlBaseVariableCompoundType const* container) override;

  OxExpressionElement const* child() const { return m_child; }
  /// Holds a clone of `child`, pointed at this node's current container.
  void setChild(OxExpressionElement const& child);

private:
  OxExpressionElement* m_child = nullptr;
};

#endif
