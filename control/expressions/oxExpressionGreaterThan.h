/*
 * Declares the tree node for a strict element-wise "greater than", whose two operands are held by
 * OxExpressionBaseBinary. Its outcome is numeric data like that of other nodes, so a comparison
 * can itself be an operand, as testObject() shows.
 */
#ifndef OX_CONTROL_OXEXPRESSIONGREATERTHAN_H
#define OX_CONTROL_OXEXPRESSIONGREATERTHAN_H

#include "control/expressions/oxExpressionBaseBinary.h"

/// 1.0 where left > right over the overlap of the operands, else 0.0 (NaN
/// gives 0.0). Without both operands the result is empty.
class OxExpressionGreaterThan : public OxExpressionBaseBinary {
public:
  OxExpressionGreaterThan() = default;
  // Explicit, so that a container pointer does not turn silently into a temporary node where a
  // node is expected.
  explicit OxExpressionGreaterThan(OxExpressionContainer const* container)
      : OxExpressionBaseBinary(container) {}
  OxExpressionGreaterThan(OxExpressionGreaterThan const& other) = default;
  ~OxExpressionGreaterThan() override;
  OxExpressionGreaterThan& operator=(OxExpressionGreaterThan const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionGreaterThan(); }
  static OxExpressionGreaterThan nullObject() { return OxExpressionGreaterThan(); }
  static OxExpressionGreaterThan testObject();
};

#endif
