#ifndef OX_CONTROL_OXEXPRESSIONELEMENTROOT_H
#define OX_CONTROL_OXEXPRESSIONELEMENTROOT_H

#include "control/expressions/oxExpressionBaseBinary.h"

/// Every element of the left value to the root of the index, element (0, 0)
/// of the right value: pow(x, 1 / index). An index of 0 passes the left
/// value on whole; without an index (no right operand, or a right value
/// without a first element) the square root is taken. Without a left
/// operand the result is empty.
class OxExpressionElementRoot : public OxExpressionBaseBinary {
public:
  OxExpressionElementRoot() = default;
  explicit OxExpressionElementRoot(OxExpressionContainer const* container)
      : OxExpressionBaseBinary(container) {}
  OxExpressionElementRoot(OxExpressionElementRoot const& other) = default;
  ~OxExpressionElementRoot() override;
  OxExpressionElementRoot& operator=(OxExpressionElementRoot const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionElementRoot(); }
  static OxExpressionElementRoot nullObject() { return OxExpressionElementRoot(); }
  static OxExpressionElementRoot testObject();
};

#endif
