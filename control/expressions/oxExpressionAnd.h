/*
 * Declares the logical-and node, which adds its token, factory functions and evaluation to the
 * operand storage of the binary base.
 */
#ifndef OX_CONTROL_OXEXPRESSIONAND_H
#define OX_CONTROL_OXEXPRESSIONAND_H

#include "control/expressions/oxExpressionBaseBinary.h"

/// Element-wise logical and over the overlap of the operands: 1.0 where
/// both are not zero (-0.0 is zero, NaN is not), else 0.0.
class OxExpressionAnd : public OxExpressionBaseBinary {
public:
  OxExpressionAnd() = default;
  explicit OxExpressionAnd(OxExpressionContainer const* container) : OxExpressionBaseBinary(container) {}
  // The base copy constructor clones both operands, so the copy owns its own subtrees and deleting
  // one node leaves the other whole.
  OxExpressionAnd(OxExpressionAnd const& other) = default;
  ~OxExpressionAnd() override;
  OxExpressionAnd& operator=(OxExpressionAnd const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  // Nothing here keeps the new object, so ownership passes to the caller.
  static OxXmlObject* creator() { return new OxExpressionAnd(); }
  static OxExpressionAnd nullObject() { return OxExpressionAnd(); }
  static OxExpressionAnd testObject();
};

#endif
