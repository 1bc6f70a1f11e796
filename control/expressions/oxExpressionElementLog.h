/*
 * Declares the tree node for element-wise natural logarithms, with its one child held by
 * OxExpressionBaseUnary. It declares no data of its own, so copying and assignment do whatever the
 * base class does.
 */
#ifndef OX_CONTROL_OXEXPRESSIONELEMENTLOG_H
#define OX_CONTROL_OXEXPRESSIONELEMENTLOG_H

#include "control/expressions/oxExpressionBaseUnary.h"

/// Element-wise natural logarithm of the child's value; keeps its last
/// result without a child.
class OxExpressionElementLog : public OxExpressionBaseUnary {
public:
  OxExpressionElementLog() = default;
  explicit OxExpressionElementLog(OxExpressionContainer const* container)
      : OxExpressionBaseUnary(container) {}
  OxExpressionElementLog(OxExpressionElementLog const& other) = default;
  ~OxExpressionElementLog() override;
  OxExpressionElementLog& operator=(OxExpressionElementLog const& other) = default;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  // The reference is to storage the node keeps between calls, so a later evaluation can change
  // what the caller sees; copy the data to keep it.
  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionElementLog(); }
  static OxExpressionElementLog nullObject() { return OxExpressionElementLog(); }
  static OxExpressionElementLog testObject();
};

#endif
