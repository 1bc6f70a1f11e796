#ifndef OX_CONTROL_OXEXPRESSIONBASEBINARY_H
#define OX_CONTROL_OXEXPRESSIONBASEBINARY_H

#include "control/expressions/oxExpressionElement.h"

/// A node with two optional, owned operands, written as child elements named
/// by their kinds, left before right and without wrappers: the order tells
/// them apart. When read, the first operand element fills the left operand
/// and every later one replaces the right.
class OxExpressionBaseBinary : public OxExpressionElement {
public:
  OxExpressionBaseBinary() = default;
  explicit OxExpressionBaseBinary(OxExpressionContainer const* container) : OxExpressionElement(container) {}
  /// Clones both operands of the other.
  OxExpressionBaseBinary(OxExpressionBaseBinary const& other);
  ~OxExpressionBaseBinary() override;
  OxExpressionBaseBinary& operator=(OxExpressionBaseBinary const& other);
  /// Element parts, then left operands, then right operands.
  bool operator==(OxExpressionBaseBinary const& other) const;

  /// Deletes both operands, then reads the node.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) override;
  /// Stores the container and hands it on to left, then right.
  void setContainer(OxXmlBaseVariableCompoundType const* container) override;

  OxExpressionElement const* left() const { return m_left; }
  OxExpressionElement const* right() const { return m_right; }
  /// Hold a clone of the operand, pointed at this node's current container.
  void setLeft(OxExpressionElement const& left);
  void setRight(OxExpressionElement const& right);

private:
  OxExpressionElement* m_left = nullptr;
  OxExpressionElement* m_right = nullptr;
};

#endif
