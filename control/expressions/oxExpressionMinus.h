#ifndef OX_CONTROL_OXEXPRESSIONMINUS_H
#define OX_CONTROL_OXEXPRESSIONMINUS_H

#include "control/expressions/oxExpressionBaseBinary.h"

/// The difference of two matrices over their overlap (see the sum). A left
/// operand alone is passed on whole; a right operand alone gives its
/// negation.
class OxExpressionMinus : public OxExpressionBaseBinary {
public:
  OxExpressionMinus() = default;
  explicit OxExpressionMinus(OxExpressionContainer const* container) : OxExpressionBaseBinary(container) {}
  OxExpressionMinus(OxExpressionMinus const& other) = default;
  ~OxExpressionMinus() override;
  OxExpressionMinus& operator=(OxExpressionMinus const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionMinus(); }
  static OxExpressionMinus nullObject() { return OxExpressionMinus(); }
  static OxExpressionMinus testObject();
};

#endif
