#ifndef OX_CONTROL_OXEXPRESSIONTIMES_H
#define OX_CONTROL_OXEXPRESSIONTIMES_H

#include "control/expressions/oxExpressionBaseBinary.h"

/// The matrix product of the operands; a 1 x 1 operand scales the other.
/// Mismatched inner sizes use the shorter length. Without both operands the
/// result is empty; with an empty operand (not scaled) it keeps what it held.
class OxExpressionTimes : public OxExpressionBaseBinary {
public:
  OxExpressionTimes() = default;
  explicit OxExpressionTimes(OxExpressionContainer const* container) : OxExpressionBaseBinary(container) {}
  OxExpressionTimes(OxExpressionTimes const& other) = default;
  ~OxExpressionTimes() override;
  OxExpressionTimes& operator=(OxExpressionTimes const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionTimes(); }
  static OxExpressionTimes nullObject() { return OxExpressionTimes(); }
  static OxExpressionTimes testObject();
};

#endif
