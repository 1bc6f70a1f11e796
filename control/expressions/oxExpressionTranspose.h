/*
 * Declares a unary node that adds only a token and an evaluation to the shared base; with no data
 * of its own, it can default its copy operations.
 */
#ifndef OX_CONTROL_OXEXPRESSIONTRANSPOSE_H
#define OX_CONTROL_OXEXPRESSIONTRANSPOSE_H

#include "control/expressions/oxExpressionBaseUnary.h"

/// The transpose of the child's value; keeps its last result without a child.
class OxExpressionTranspose : public OxExpressionBaseUnary {
public:
  OxExpressionTranspose() = default;
  explicit OxExpressionTranspose(OxExpressionContainer const* container) : OxExpressionBaseUnary(container) {}
  OxExpressionTranspose(OxExpressionTranspose const& other) = default;
  ~OxExpressionTranspose() override;
  OxExpressionTranspose& operator=(OxExpressionTranspose const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  // Starts without a child, unlike clone(), which copy-constructs from this node; both return a
  // newly allocated object.
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  // The reference leads to the node's own result, which the next evaluation with a child
  // overwrites.
  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionTranspose(); }
  static OxExpressionTranspose nullObject() { return OxExpressionTranspose(); }
  static OxExpressionTranspose testObject();
};

#endif
