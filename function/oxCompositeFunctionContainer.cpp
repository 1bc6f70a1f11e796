/*
 * Owns the choice of vector-valued function kinds and forwards evaluation to the one held. The
 * registered creators tie an element name to a kind, and the top element, if there is one, does
 * the computing.
 */
#include "function/oxCompositeFunctionContainer.h"

#include <string>
#include <typeinfo>

#include "function/oxFunctionTokens.h"
#include "function/oxTableFunctionInterpolator.h"

// evaluate returns a reference, so the empty result needs storage that outlives the call.
std::vector<double> const OxCompositeFunctionContainer::m_theEmptyOutput;

OxCompositeFunctionContainer::~OxCompositeFunctionContainer() = default;

OxXmlObject* OxCompositeFunctionContainer::clone() const { return new OxCompositeFunctionContainer(*this); }

OxXmlObject* OxCompositeFunctionContainer::newObject() const { return new OxCompositeFunctionContainer(); }

OxXmlObject* OxCompositeFunctionContainer::creator() { return new OxCompositeFunctionContainer(); }

bool OxCompositeFunctionContainer::equality(OxXmlObject const* other) const {
  // The exact type match makes the cast valid and must come first; an object of a derived class
  // compares unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCompositeFunctionContainer const*>(other);
}

bool OxCompositeFunctionContainer::selfTest() const {
  std::string buffer;
  OxCompositeFunctionContainer const sample = testObject1();
  OxCompositeFunctionContainer copy;
  // Writes the sample, reads it into an empty container and compares; the first failing step ends
  // the test.
  return sample.writeToBuffer(buffer, classToken()) && copy.readFromBuffer(buffer) && copy == sample;
}

OxToken OxCompositeFunctionContainer::token() const { return classToken(); }

OxToken const& OxCompositeFunctionContainer::classToken() { return OxFunction::OxCompositeFunctionContainerToken; }

void OxCompositeFunctionContainer::registerComponentCreators() {
  // A new function kind needs its own line here to be created from its element name.
  registerComponentCreator(OxTableFunctionInterpolator::classToken(), &OxTableFunctionInterpolator::creator);
}

std::vector<double> const& OxCompositeFunctionContainer::evaluate(std::vector<double> const& input,
                                                                  bool& inRange) const {
  // The result refers to the held element's storage, so the next evaluation may overwrite it.
  if (OxCompositeFunctionElement const* f = topElement()) return f->evaluate(input, inRange);
  inRange = false;
  return m_theEmptyOutput;
}

OxCompositeFunctionContainer OxCompositeFunctionContainer::testObject1() {
  OxCompositeFunctionContainer container;
  container.setTopElement(OxTableFunctionInterpolator::testObject());
  return container;
}
