#ifndef OX_CONTROL_OXEXPRESSIONELEMENT_H
#define OX_CONTROL_OXEXPRESSIONELEMENT_H

#include "control/velocity/oxVelocityControlData.h"
#include "xml/oxBaseExpressionTreeElement.h"

class OxExpressionContainer;
class OxXmlReader;

/// A node of an expression tree. value() recomputes the node's result from
/// its operands (and the context its container carries) at every call and
/// hands out a reference to the node's own result object, which stays valid
/// as long as the node and keeps its contents until the next evaluation.
///
/// The result is working storage: it is neither compared, copied nor
/// written. A copy starts with an empty result; assignment keeps the
/// target's.
class OxExpressionElement : public OxBaseExpressionTreeElement {
public:
  OxExpressionElement() = default;
  explicit OxExpressionElement(OxExpressionContainer const* container);
  OxExpressionElement(OxExpressionElement const& other) : OxBaseExpressionTreeElement(other) {}
  ~OxExpressionElement() override;
  OxExpressionElement& operator=(OxExpressionElement const& other);

  /// The tree-element part only (containers by presence).
  bool operator==(OxExpressionElement const& other) const {
    return OxBaseExpressionTreeElement::operator==(other);
  }

  void registerComponents() override;

  virtual OxVelocityControlData const& value() const = 0;

  /// How deep operands may nest in a document; deeper ones are skipped.
  static unsigned int maxReadDepth() { return 256; }
  /// Opens the read of a tree (a container's). A tree read inside a node
  /// (a core's matrix, a filter's weights) counts as one level of operand
  /// nesting; false, with a message, when that level is too deep. Every true
  /// call is matched by leaveTreeRead().
  static bool enterTreeRead(OxXmlReader& reader);
  static void leaveTreeRead();

protected:
  /// The result object that value() fills.
  OxVelocityControlData& result() const { return m_result; }
  /// A new operand for the child element `token`, created by the container
  /// and read from `reader`; null (the element then skipped) when the node
  /// is in no container, the kind is unknown or not an expression node, or
  /// the operands nest too deep.
  OxExpressionElement* readOperand(OxToken const& token, OxXmlReader& reader, bool& accepted) const;
  /// The schema of the kinds an operand may be: the container's, when the
  /// node has one.
  bool writeOperandSchema(OxXmlSchema& schema) const;

private:
  mutable OxVelocityControlData m_result;
};

#endif
