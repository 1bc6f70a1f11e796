#ifndef OX_CONTROL_OXEXPRESSIONELEMENTPOW_H
#define OX_CONTROL_OXEXPRESSIONELEMENTPOW_H

#include "control/expressions/oxExpressionBaseBinary.h"

/// Every element of the left value raised to the exponent, element (0, 0)
/// of the right value whatever its shape. Without an exponent (no right
/// operand, or a right value without a first element) the left value is
/// passed on whole; without a left operand the result is empty.
class OxExpressionElementPow : public OxExpressionBaseBinary {
public:
  OxExpressionElementPow() = default;
  explicit OxExpressionElementPow(OxExpressionContainer const* container)
      : OxExpressionBaseBinary(container) {}
  OxExpressionElementPow(OxExpressionElementPow const& other) = default;
  ~OxExpressionElementPow() override;
  OxExpressionElementPow& operator=(OxExpressionElementPow const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionElementPow(); }
  static OxExpressionElementPow nullObject() { return OxExpressionElementPow(); }
  static OxExpressionElementPow testObject();
};

#endif
