/*
 * Declares a unary node that adds its own token and evaluation to the shared base and holds no
 * data itself, which is why copying can be defaulted.
 */
#ifndef OX_CONTROL_OXEXPRESSIONSINE_H
#define OX_CONTROL_OXEXPRESSIONSINE_H

#include "control/expressions/oxExpressionBaseUnary.h"

/// Element-wise sine (radians) of the child's value; keeps its last result
/// without a child.
class OxExpressionSine : public OxExpressionBaseUnary {
public:
  OxExpressionSine() = default;
  explicit OxExpressionSine(OxExpressionContainer const* container) : OxExpressionBaseUnary(container) {}
  OxExpressionSine(OxExpressionSine const& other) = default;
  ~OxExpressionSine() override;
  OxExpressionSine& operator=(OxExpressionSine const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  // Const for the caller, yet each call with a child rewrites the node's result. The reference
  // leads to that result, so copy it to keep the values past the next evaluation.
  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionSine(); }
  static OxExpressionSine nullObject() { return OxExpressionSine(); }
  static OxExpressionSine testObject();
};

#endif
