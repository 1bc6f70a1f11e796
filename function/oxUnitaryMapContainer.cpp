/*
 * Evaluates a blend through the map it holds, or as a clamped straight line when it holds none.
 * Value and slope make the same choice on topElement(), so they describe the same curve in both
 * cases.
 */
#include "function/oxUnitaryMapContainer.h"

#include <string>
#include <typeinfo>

#include "function/oxFunctionTokens.h"
#include "function/oxSCurveUnitaryMap.h"

OxUnitaryMapContainer::~OxUnitaryMapContainer() = default;

OxXmlObject* OxUnitaryMapContainer::clone() const { return new OxUnitaryMapContainer(*this); }

OxXmlObject* OxUnitaryMapContainer::newObject() const { return new OxUnitaryMapContainer(); }

OxXmlObject* OxUnitaryMapContainer::creator() { return new OxUnitaryMapContainer(); }

bool OxUnitaryMapContainer::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxUnitaryMapContainer const*>(other);
}

bool OxUnitaryMapContainer::selfTest() const {
  std::string buffer;
  OxUnitaryMapContainer const sample = testObject();
  OxUnitaryMapContainer copy;
  return sample.writeToBuffer(buffer, classToken()) && copy.readFromBuffer(buffer) && copy == sample;
}

OxToken OxUnitaryMapContainer::token() const { return classToken(); }

OxToken const& OxUnitaryMapContainer::classToken() { return OxFunction::OxUnitaryMapContainerToken; }

void OxUnitaryMapContainer::registerComponentCreators() {
  // A further kind of map needs its own token and creator registered here before a document can
  // name it.
  registerComponentCreator(OxSCurveUnitaryMap::classToken(), &OxSCurveUnitaryMap::creator);
}

double OxUnitaryMapContainer::evaluate(double s) const {
  OxUnitaryMap const* map = topElement();
  // With no map held, -0.5 gives 0, 0.3 stays 0.3 and 2 gives 1.
  return map ? map->evaluate(s) : OxUnitaryMap::clampToUnit(s);
}

double OxUnitaryMapContainer::derivative(double s) const {
  OxUnitaryMap const* map = topElement();
  if (map) return map->derivative(s);
  // Slope of the clamped line: 1 strictly between the ends, 0 at 0, at 1 and beyond. NaN fails
  // both comparisons and gives 0.
  return s > 0.0 && s < 1.0 ? 1.0 : 0.0;
}

OxUnitaryMapContainer OxUnitaryMapContainer::testObject() {
  OxUnitaryMapContainer container;
  container.setTopElement(OxSCurveUnitaryMap::testObject());
  return container;
}
