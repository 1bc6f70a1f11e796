/*
 * Declares the tree node for a strict element-wise "less than", whose left and right operands live
 * in OxExpressionBaseBinary. The order of the operands matters, and equal elements count as false.
 */
#ifndef OX_CONTROL_OXEXPRESSIONLESSTHAN_H
#define OX_CONTROL_OXEXPRESSIONLESSTHAN_H

#include "control/expressions/oxExpressionBaseBinary.h"

/// 1.0 where left < right over the overlap of the operands, else 0.0 (NaN
/// gives 0.0). Without both operands the result is empty.
class OxExpressionLessThan : public OxExpressionBaseBinary {
public:
  OxExpressionLessThan() = default;
  explicit OxExpressionLessThan(OxExpressionContainer const* container) : OxExpressionBaseBinary(container) {}
  OxExpressionLessThan(OxExpressionLessThan const& other) = default;
  ~OxExpressionLessThan() override;
  OxExpressionLessThan& operator=(OxExpressionLessThan const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  // Returns a reference to the node's own result, so it must not be used after the node is
  // destroyed, and a later evaluation may overwrite it.
  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionLessThan(); }
  static OxExpressionLessThan nullObject() { return OxExpressionLessThan(); }
  static OxExpressionLessThan testObject();
};

#endif
