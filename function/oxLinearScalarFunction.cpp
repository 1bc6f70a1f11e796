/*
 * Evaluates a straight line through the two end values kept by the base class, which also
 * registers and compares them. This class adds the formula, its constant slope and the object
 * plumbing.
 */
#include "function/oxLinearScalarFunction.h"

#include <string>
#include <typeinfo>

#include "function/oxFunctionTokens.h"

// A virtual call inside a constructor reaches this class's version, so an override of the setters
// further down is not used.
OxLinearScalarFunction::OxLinearScalarFunction(double startValue, double endValue) {
  setStartValue(startValue);
  setEndValue(endValue);
}

OxLinearScalarFunction::~OxLinearScalarFunction() = default;

OxXmlObject* OxLinearScalarFunction::clone() const { return new OxLinearScalarFunction(*this); }

OxXmlObject* OxLinearScalarFunction::newObject() const { return new OxLinearScalarFunction(); }

OxXmlObject* OxLinearScalarFunction::creator() { return new OxLinearScalarFunction(); }

bool OxLinearScalarFunction::equality(OxXmlObject const* other) const {
  // Calling the base comparison is enough because this class stores nothing of its own.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxBaseScalarFunction::operator==(*static_cast<OxLinearScalarFunction const*>(other));
}

bool OxLinearScalarFunction::selfTest() const {
  std::string buffer;
  OxLinearScalarFunction const sample = testObject();
  OxLinearScalarFunction copy;
  return sample.writeToBuffer(buffer, classToken()) && copy.readFromBuffer(buffer) && copy.equality(&sample);
}

OxToken OxLinearScalarFunction::token() const { return classToken(); }

OxToken const& OxLinearScalarFunction::classToken() { return OxFunction::OxLinearScalarFunctionToken; }

double OxLinearScalarFunction::evaluate(double x) const {
  // At 1, start + (end - start) can round away from the end value, which a
  // joint driven between its limits would then miss.
  if (x == 1.0) return endValue();
  // From -1.5 to 2.25, x = 0.5 gives -1.5 + 3.75 * 0.5 = 0.375; x = 2 continues the line to 6.
  return startValue() + (endValue() - startValue()) * x;
}

// The slope does not depend on x, so it holds outside [0, 1] too.
double OxLinearScalarFunction::derivative(double) const { return endValue() - startValue(); }

OxLinearScalarFunction OxLinearScalarFunction::testObject() { return OxLinearScalarFunction(-1.5, 2.25); }
