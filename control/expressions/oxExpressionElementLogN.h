#ifndef OX_CONTROL_OXEXPRESSIONELEMENTLOGN_H
#define OX_CONTROL_OXEXPRESSIONELEMENTLOGN_H

#include "control/expressions/oxExpressionBaseBinary.h"

/// Element-wise logarithm of the left value to the base, element (0, 0) of
/// the right value. Without a base (no right operand, or a right value
/// without a first element) the natural logarithm; without a left operand
/// the result is empty.
class OxExpressionElementLogN : public OxExpressionBaseBinary {
public:
  OxExpressionElementLogN() = default;
  explicit OxExpressionElementLogN(OxExpressionContainer const* container)
      : OxExpressionBaseBinary(container) {}
  OxExpressionElementLogN(OxExpressionElementLogN const& other) = default;
  ~OxExpressionElementLogN() override;
  OxExpressionElementLogN& operator=(OxExpressionElementLogN const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionElementLogN(); }
  static OxExpressionElementLogN nullObject() { return OxExpressionElementLogN(); }
  static OxExpressionElementLogN testObject();
};

#endif
