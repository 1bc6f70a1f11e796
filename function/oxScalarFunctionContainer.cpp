/*
 * Forwards the scalar function interface to the function it holds, if there is one. An empty
 * container acts as the constant 0: its value, slope and both end values read as 0. The creators
 * registered here decide which kinds can be built from their element names, and a function can
 * also be placed directly with setTopElement.
 */
#include "function/oxScalarFunctionContainer.h"

#include <string>
#include <typeinfo>

#include "function/oxFunctionTokens.h"
#include "function/oxLinearScalarFunction.h"

OxScalarFunctionContainer::~OxScalarFunctionContainer() = default;

OxXmlObject* OxScalarFunctionContainer::clone() const { return new OxScalarFunctionContainer(*this); }

OxXmlObject* OxScalarFunctionContainer::newObject() const { return new OxScalarFunctionContainer(); }

OxXmlObject* OxScalarFunctionContainer::creator() { return new OxScalarFunctionContainer(); }

bool OxScalarFunctionContainer::equality(OxXmlObject const* other) const {
  // The type test guards the cast and has to run before it.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxScalarFunctionContainer const*>(other);
}

bool OxScalarFunctionContainer::selfTest() const {
  std::string buffer;
  OxScalarFunctionContainer const sample = testObject();
  OxScalarFunctionContainer copy;
  // The copy starts out empty, so equality at the end shows that the held function was created
  // again from the text.
  return sample.writeToBuffer(buffer, classToken()) && copy.readFromBuffer(buffer) && copy == sample;
}

OxToken OxScalarFunctionContainer::token() const { return classToken(); }

OxToken const& OxScalarFunctionContainer::classToken() { return OxFunction::OxScalarFunctionContainerToken; }

void OxScalarFunctionContainer::registerComponentCreators() {
  // Pairs the element name with the function that makes a default object of that kind.
  registerComponentCreator(OxLinearScalarFunction::classToken(), &OxLinearScalarFunction::creator);
}

double OxScalarFunctionContainer::evaluate(double x) const {
  OxBaseScalarFunction const* f = topElement();
  // Asks for the top element on each call, so a replaced function takes effect at once.
  return f ? f->evaluate(x) : 0.0;
}

double OxScalarFunctionContainer::derivative(double x) const {
  OxBaseScalarFunction const* f = topElement();
  return f ? f->derivative(x) : 0.0;
}

double OxScalarFunctionContainer::startValue() const {
  OxBaseScalarFunction const* f = topElement();
  return f ? f->startValue() : 0.0;
}

void OxScalarFunctionContainer::setStartValue(double value) {
  // With no function held the value is dropped: startValue still reads 0 afterwards, and a
  // function added later does not receive it.
  if (OxBaseScalarFunction* f = topElement()) f->setStartValue(value);
}

double OxScalarFunctionContainer::endValue() const {
  OxBaseScalarFunction const* f = topElement();
  return f ? f->endValue() : 0.0;
}

void OxScalarFunctionContainer::setEndValue(double value) {
  if (OxBaseScalarFunction* f = topElement()) f->setEndValue(value);
}

OxScalarFunctionContainer OxScalarFunctionContainer::testObject() {
  OxScalarFunctionContainer container;
  // The held line gives -1.5 at 0 and 2.25 at 1, unlike the 0 of an empty container.
  container.setTopElement(OxLinearScalarFunction::testObject());
  return container;
}
