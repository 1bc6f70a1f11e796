#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONCOLUMNTABLEFUNCTION_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONCOLUMNTABLEFUNCTION_H

#include <vector>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxExpressionElement.h"
#include "function/oxCompositeFunctionContainer.h"

/// A column mapped through a vector-valued table function
/// ("columnTableFunction"): the first column of the value of the input tree
/// ("inputValues", evaluated in the context of the outermost container) is
/// the function's input, and the function's values ("tableFunction") form
/// the result column, whatever their number. Without a function the result
/// becomes zeros of its previous shape, with a warning at every evaluation.
class OxControlExpressionColumnTableFunction : public OxExpressionElement {
public:
  OxControlExpressionColumnTableFunction();
  explicit OxControlExpressionColumnTableFunction(OxControlExpressionContainer const* container);
  /// Copies both containers; the input vector and the result start empty.
  OxControlExpressionColumnTableFunction(OxControlExpressionColumnTableFunction const& other);
  OxControlExpressionColumnTableFunction& operator=(OxControlExpressionColumnTableFunction const& other);
  ~OxControlExpressionColumnTableFunction() override;

  /// The element part and both containers.
  bool operator==(OxControlExpressionColumnTableFunction const& other) const;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionColumnTableFunction(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionColumnTableFunction(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// Stores the owner and hands it on to the input tree.
  void setContainer(OxXmlBaseVariableCompoundType const* owner) override;

  OxVelocityControlData const& value() const override;
  virtual OxControlExpressionContainer const& inputValuesContainer() const { return m_inputValues; }
  virtual void setInputValuesContainer(OxControlExpressionContainer const& container);
  virtual void setInputValuesElement(OxExpressionElement const& element);
  virtual OxCompositeFunctionContainer const& tableFunctionContainer() const { return m_tableFunction; }
  virtual void setTableFunctionContainer(OxCompositeFunctionContainer const& container) {
    m_tableFunction = container;
  }
  virtual void setTableFunctionElement(OxCompositeFunctionElement const& element) {
    m_tableFunction.setTopElement(element);
  }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionColumnTableFunction(); }
  static OxControlExpressionColumnTableFunction nullObject() {
    return OxControlExpressionColumnTableFunction();
  }
  /// Twelve inputs of 0.25 and the composite function container's test object.
  static OxControlExpressionColumnTableFunction testObject();

private:
  /// Points the input tree at this element's container (its own without one).
  void pointInputTree();

  OxControlExpressionContainer m_inputValues;
  OxCompositeFunctionContainer m_tableFunction;
  mutable std::vector<double> m_input;
};

#endif
