#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONENDEFFECTORERRORWEIGHTS_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONENDEFFECTORERRORWEIGHTS_H

#include "control/expressions/oxExpressionElement.h"

/// The error weights of the context's hard end-effectors
/// ("endEffectorErrorWeights"): a column with one entry per hard-constraint
/// row, in set order (a point end-effector gives its weight three times, an
/// orientation end-effector its weight for each of its three rows). Soft
/// end-effectors add nothing. The result stays as it was without a control
/// expression container or an end-effector set.
class OxControlExpressionEndEffectorErrorWeights : public OxExpressionElement {
public:
  OxControlExpressionEndEffectorErrorWeights() = default;
  explicit OxControlExpressionEndEffectorErrorWeights(OxExpressionContainer const* container)
      : OxExpressionElement(container) {}
  OxControlExpressionEndEffectorErrorWeights(OxControlExpressionEndEffectorErrorWeights const& other) =
      default;
  OxControlExpressionEndEffectorErrorWeights& operator=(
      OxControlExpressionEndEffectorErrorWeights const& other) = default;
  ~OxControlExpressionEndEffectorErrorWeights() override;

  bool operator==(OxControlExpressionEndEffectorErrorWeights const& other) const {
    return OxExpressionElement::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionEndEffectorErrorWeights(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionEndEffectorErrorWeights(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void setContainer(OxXmlBaseVariableCompoundType const* container) override {
    OxExpressionElement::setContainer(container);
  }

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionEndEffectorErrorWeights(); }
  static OxControlExpressionEndEffectorErrorWeights nullObject() {
    return OxControlExpressionEndEffectorErrorWeights();
  }
  static OxControlExpressionEndEffectorErrorWeights testObject() {
    return OxControlExpressionEndEffectorErrorWeights();
  }
};

#endif
