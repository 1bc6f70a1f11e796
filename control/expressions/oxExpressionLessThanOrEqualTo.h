/*
 * Declares the less-than-or-equal node, a binary node that adds no data of its own: the operands
 * come from the base, so the defaulted copy operations are enough. Fresh objects come either from
 * a static function or, through a base pointer, from a virtual one.
 */
#ifndef OX_CONTROL_OXEXPRESSIONLESSTHANOREQUALTO_H
#define OX_CONTROL_OXEXPRESSIONLESSTHANOREQUALTO_H

#include "control/expressions/oxExpressionBaseBinary.h"

/// 1.0 where left <= right over the overlap of the operands, else 0.0 (NaN
/// gives 0.0). Without both operands the result is empty.
class OxExpressionLessThanOrEqualTo : public OxExpressionBaseBinary {
public:
  OxExpressionLessThanOrEqualTo() = default;
  explicit OxExpressionLessThanOrEqualTo(OxExpressionContainer const* container)
      : OxExpressionBaseBinary(container) {}
  OxExpressionLessThanOrEqualTo(OxExpressionLessThanOrEqualTo const& other) = default;
  ~OxExpressionLessThanOrEqualTo() override;
  OxExpressionLessThanOrEqualTo& operator=(OxExpressionLessThanOrEqualTo const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  // Gives an empty node of the same class, whereas clone() carries this node's state over.
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  // Being static, it can make a node where no instance exists yet, with the same outcome as
  // newObject().
  static OxXmlObject* creator() { return new OxExpressionLessThanOrEqualTo(); }
  static OxExpressionLessThanOrEqualTo nullObject() { return OxExpressionLessThanOrEqualTo(); }
  static OxExpressionLessThanOrEqualTo testObject();
};

#endif
