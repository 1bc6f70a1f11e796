#ifndef OX_FUNCTION_OXLINEARSCALARFUNCTION_H
#define OX_FUNCTION_OXLINEARSCALARFUNCTION_H

#include "function/oxBaseScalarFunction.h"

/// f(x) = start + (end - start) x: the start value at 0, the end value at 1,
/// extended as a straight line beyond them. Element "linearScalarFunction".
class OxLinearScalarFunction : public OxBaseScalarFunction {
public:
  OxLinearScalarFunction() = default;
  OxLinearScalarFunction(double startValue, double endValue);
  OxLinearScalarFunction(OxLinearScalarFunction const& other) = default;
  OxLinearScalarFunction& operator=(OxLinearScalarFunction const& other) = default;
  ~OxLinearScalarFunction() override;

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  OxToken token() const override;

  double evaluate(double x) const override;
  double derivative(double x) const override;

  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxLinearScalarFunction nullObject() { return OxLinearScalarFunction(); }
  /// From -1.5 to 2.25.
  static OxLinearScalarFunction testObject();
};

#endif
