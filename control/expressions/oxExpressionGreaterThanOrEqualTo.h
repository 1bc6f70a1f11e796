/*
 * Declares the tree node for an element-wise "greater than or equal", with both operands kept in
 * OxExpressionBaseBinary. It has no data members of its own, so equality between two such nodes
 * rests on the base class once their types match.
 */
#ifndef OX_CONTROL_OXEXPRESSIONGREATERTHANOREQUALTO_H
#define OX_CONTROL_OXEXPRESSIONGREATERTHANOREQUALTO_H

#include "control/expressions/oxExpressionBaseBinary.h"

/// 1.0 where left >= right over the overlap of the operands, else 0.0 (NaN
/// gives 0.0). Without both operands the result is empty.
class OxExpressionGreaterThanOrEqualTo : public OxExpressionBaseBinary {
public:
  // Negating this node's outcome is not the same as a "less than" node: for NaN both comparisons
  // give 0.0.
  OxExpressionGreaterThanOrEqualTo() = default;
  explicit OxExpressionGreaterThanOrEqualTo(OxExpressionContainer const* container)
      : OxExpressionBaseBinary(container) {}
  OxExpressionGreaterThanOrEqualTo(OxExpressionGreaterThanOrEqualTo const& other) = default;
  ~OxExpressionGreaterThanOrEqualTo() override;
  OxExpressionGreaterThanOrEqualTo& operator=(OxExpressionGreaterThanOrEqualTo const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  // Needs no instance, unlike newObject(), so it can serve as a plain function pointer for making
  // nodes.
  static OxXmlObject* creator() { return new OxExpressionGreaterThanOrEqualTo(); }
  static OxExpressionGreaterThanOrEqualTo nullObject() { return OxExpressionGreaterThanOrEqualTo(); }
  static OxExpressionGreaterThanOrEqualTo testObject();
};

#endif
