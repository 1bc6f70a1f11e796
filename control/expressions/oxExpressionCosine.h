/*
 * Declares the cosine node, which adds no data to its unary base and can therefore leave copying
 * to the compiler.
 */
#ifndef OX_CONTROL_OXEXPRESSIONCOSINE_H
#define OX_CONTROL_OXEXPRESSIONCOSINE_H

#include "control/expressions/oxExpressionBaseUnary.h"

/// Element-wise cosine (radians) of the child's value; keeps its last result
/// without a child.
class OxExpressionCosine : public OxExpressionBaseUnary {
public:
  OxExpressionCosine() = default;
  explicit OxExpressionCosine(OxExpressionContainer const* container) : OxExpressionBaseUnary(container) {}
  // The base class clones the operand, so the two nodes share nothing they own.
  OxExpressionCosine(OxExpressionCosine const& other) = default;
  ~OxExpressionCosine() override;
  OxExpressionCosine& operator=(OxExpressionCosine const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  // Matches the form that the container registers under classToken(); the caller owns the new,
  // childless node.
  static OxXmlObject* creator() { return new OxExpressionCosine(); }
  static OxExpressionCosine nullObject() { return OxExpressionCosine(); }
  static OxExpressionCosine testObject();
};

#endif
