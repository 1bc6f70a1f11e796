#ifndef OX_FUNCTION_OXBASESCALARFUNCTION_H
#define OX_FUNCTION_OXBASESCALARFUNCTION_H

#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxXmlBasicType.h"

/// A real function of one real variable, shaped between a start value and an
/// end value: each kind says how its input runs from the one to the other
/// (for the kinds here the input 0 gives the start value and 1 the end
/// value). Held by an OxScalarFunctionContainer, which creates the kinds from
/// their element names. XML members "startValue" and "endValue" (default 0).
class OxBaseScalarFunction : public OxBaseExpressionTreeElement {
public:
  OxBaseScalarFunction() = default;
  OxBaseScalarFunction(OxBaseScalarFunction const& other);
  ~OxBaseScalarFunction() override;
  OxBaseScalarFunction& operator=(OxBaseScalarFunction const& other);
  /// The element base and both values, exactly.
  bool operator==(OxBaseScalarFunction const& other) const;

  void registerComponents() override;

  virtual double startValue() const { return m_startValue.value(); }
  virtual void setStartValue(double value) { m_startValue.value() = value; }
  virtual double endValue() const { return m_endValue.value(); }
  virtual void setEndValue(double value) { m_endValue.value() = value; }

  /// The function's value at x.
  virtual double evaluate(double x) const = 0;
  /// Its first derivative at x.
  virtual double derivative(double x) const = 0;

private:
  OxXmlBasicType<double> m_startValue{0.0};
  OxXmlBasicType<double> m_endValue{0.0};
};

#endif
