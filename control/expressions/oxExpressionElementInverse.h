/*
 * Declares an expression tree node that takes one child and yields the reciprocal of each element
 * of its value. The class adds no data members, so the child and the result are left to the base
 * class and the defaulted copy operations suffice.
 */
#ifndef OX_CONTROL_OXEXPRESSIONELEMENTINVERSE_H
#define OX_CONTROL_OXEXPRESSIONELEMENTINVERSE_H

#include "control/expressions/oxExpressionBaseUnary.h"

/// Element-wise reciprocal of the child's value; keeps its last result
/// without a child.
class OxExpressionElementInverse : public OxExpressionBaseUnary {
public:
  OxExpressionElementInverse() = default;
  explicit OxExpressionElementInverse(OxExpressionContainer const* container)
      : OxExpressionBaseUnary(container) {}
  OxExpressionElementInverse(OxExpressionElementInverse const& other) = default;
  ~OxExpressionElementInverse() override;
  OxExpressionElementInverse& operator=(OxExpressionElementInverse const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  // Static, so it can be passed as a plain function pointer where no instance exists yet; the
  // caller owns the new node.
  static OxXmlObject* creator() { return new OxExpressionElementInverse(); }
  static OxExpressionElementInverse nullObject() { return OxExpressionElementInverse(); }
  static OxExpressionElementInverse testObject();
};

#endif
