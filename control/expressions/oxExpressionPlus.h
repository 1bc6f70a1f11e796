#ifndef OX_CONTROL_OXEXPRESSIONPLUS_H
#define OX_CONTROL_OXEXPRESSIONPLUS_H

#include "control/expressions/oxExpressionBaseBinary.h"

/// The sum of two matrices over their overlap: the result has the left
/// operand's shape and, where the right one reaches, its entries added (a
/// 1 x 1 right operand is not broadcast). One operand alone is passed on
/// whole, determinant included.
class OxExpressionPlus : public OxExpressionBaseBinary {
public:
  OxExpressionPlus() = default;
  explicit OxExpressionPlus(OxExpressionContainer const* container) : OxExpressionBaseBinary(container) {}
  OxExpressionPlus(OxExpressionPlus const& other) = default;
  ~OxExpressionPlus() override;
  OxExpressionPlus& operator=(OxExpressionPlus const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionPlus(); }
  static OxExpressionPlus nullObject() { return OxExpressionPlus(); }
  static OxExpressionPlus testObject();
};

#endif
