/*
 * Declares the negation node, a unary node that holds no data beyond its base. Its single operand
 * is set through the base, and value() is const although it refreshes the result storage kept
 * there.
 */
#ifndef OX_CONTROL_OXEXPRESSIONNEGATIVE_H
#define OX_CONTROL_OXEXPRESSIONNEGATIVE_H

#include "control/expressions/oxExpressionBaseUnary.h"

/// The negation of the child's value; keeps its last result without a child.
class OxExpressionNegative : public OxExpressionBaseUnary {
public:
  OxExpressionNegative() = default;
  // Only passes the container on to the base, leaving the child unset.
  explicit OxExpressionNegative(OxExpressionContainer const* container) : OxExpressionBaseUnary(container) {}
  OxExpressionNegative(OxExpressionNegative const& other) = default;
  ~OxExpressionNegative() override;
  OxExpressionNegative& operator=(OxExpressionNegative const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  // Makes an empty node without needing an instance; newObject() does the same through a base
  // pointer.
  static OxXmlObject* creator() { return new OxExpressionNegative(); }
  static OxExpressionNegative nullObject() { return OxExpressionNegative(); }
  static OxExpressionNegative testObject();
};

#endif
