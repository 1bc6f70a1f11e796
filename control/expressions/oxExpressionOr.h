#ifndef OX_CONTROL_OXEXPRESSIONOR_H
#define OX_CONTROL_OXEXPRESSIONOR_H

#include "control/expressions/oxExpressionBaseBinary.h"

/// Element-wise logical or over the overlap of the operands: 1.0 where
/// either is not zero (-0.0 is zero, NaN is not), else 0.0.
class OxExpressionOr : public OxExpressionBaseBinary {
public:
  OxExpressionOr() = default;
  explicit OxExpressionOr(OxExpressionContainer const* container) : OxExpressionBaseBinary(container) {}
  OxExpressionOr(OxExpressionOr const& other) = default;
  ~OxExpressionOr() override;
  OxExpressionOr& operator=(OxExpressionOr const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionOr(); }
  static OxExpressionOr nullObject() { return OxExpressionOr(); }
  static OxExpressionOr testObject();
};

#endif
