#ifndef OX_FUNCTION_OXSCALARFUNCTIONCONTAINER_H
#define OX_FUNCTION_OXSCALARFUNCTIONCONTAINER_H

#include "function/oxBaseScalarFunction.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// Holds at most one scalar function, created from its element name
/// ("linearScalarFunction"), and forwards to it. An empty container (the
/// default) evaluates to 0 with derivative 0, reports start and end values
/// of 0 and ignores the setters; isEmpty() lets a caller refuse it.
/// Element "scalarFunctionContainer".
class OxScalarFunctionContainer : public OxBaseExpressionTreeContainer<OxBaseScalarFunction> {
public:
  OxScalarFunctionContainer() = default;
  OxScalarFunctionContainer(OxScalarFunctionContainer const& other) = default;
  OxScalarFunctionContainer& operator=(OxScalarFunctionContainer const& other) = default;
  ~OxScalarFunctionContainer() override;

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  OxToken token() const override;
  void registerComponentCreators() override;

  virtual bool isEmpty() const { return topElement() == nullptr; }
  virtual double evaluate(double x) const;
  virtual double derivative(double x) const;
  virtual double startValue() const;
  virtual void setStartValue(double value);
  virtual double endValue() const;
  virtual void setEndValue(double value);

  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxScalarFunctionContainer nullObject() { return OxScalarFunctionContainer(); }
  /// Holds the linear function's test object.
  static OxScalarFunctionContainer testObject();
};

#endif
