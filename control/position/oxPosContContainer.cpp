/*
 * Gives access to one position control system, which may be of several kinds, and stands in an
 * empty one when none is held. The creators registered here pair each kind's class token with the
 * function that makes it. Reading through a const container leaves it empty, while access through
 * a non-const one, including mergeWith(), first gives it an element.
 */
#include "control/position/oxPosContContainer.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "control/position/oxPosContSystemWithAcc.h"
#include "control/position/oxPosContSystemWithSim.h"
#include "walking/oxPosContSystemWithConv.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxToken const& OxPositionControlContainer::classToken() { return OxControl::OxPositionControlSystemToken; }

OxToken OxPositionControlContainer::token() const { return classToken(); }

void OxPositionControlContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxPositionControlContainer));
  // One line per kind; walking's system with placement converters lives in
  // the walking library and comes by its class token and creator.
  registerComponentCreator(OxPositionControlSystem::classToken(), &OxPositionControlSystem::creator);
  registerComponentCreator(OxPositionControlSystemWithAcceleration::classToken(),
                           &OxPositionControlSystemWithAcceleration::creator);
  registerComponentCreator(OxPositionControlSystemWithSimulation::classToken(),
                           &OxPositionControlSystemWithSimulation::creator);
  registerComponentCreator(OxPositionControlSystemWithConverter::classToken(),
                           &OxPositionControlSystemWithConverter::creator);
}

bool OxPositionControlContainer::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPositionControlContainer const*>(other);
}

// One constant object, built on the first call, serves every container, so nothing may be changed
// through it.
OxPositionControlSystem const& OxPositionControlContainer::theEmptyControlSystem() {
  static OxPositionControlSystem const empty;
  return empty;
}

// For an empty container the reference is to the shared object, so it does not follow an element
// set later.
OxPositionControlSystem const& OxPositionControlContainer::controlSystem() const {
  OxPositionControlSystem const* held = element();
  return held ? *held : theEmptyControlSystem();
}

// The element is set first because the caller may change what it gets, and the shared empty system
// is const. Calling this on an empty container therefore changes the container.
OxPositionControlSystem& OxPositionControlContainer::controlSystem() {
  if (!element()) setElement(theEmptyControlSystem());
  return *element();
}

// An empty target is filled before the merge and stays filled even if the merge returns false. The
// other side goes through the const overload and is not filled.
bool OxPositionControlContainer::mergeWith(OxPositionControlContainer const& other) {
  return controlSystem().mergeWith(other.controlSystem());
}

bool OxPositionControlContainer::selfTest() const {
  OxPositionControlContainer holdingPlain;
  OxPositionControlSystem plain;
  plain.setTimeStep(0.012);
  plain.setMaxIterations(16);
  holdingPlain.setElement(plain);
  OxPositionControlContainer holdingAcceleration;
  holdingAcceleration.setElement(OxPositionControlSystemWithAcceleration::testObject());
  OxPositionControlContainer holdingSimulation;
  holdingSimulation.setElement(OxPositionControlSystemWithSimulation::testObject());
  bool result = true;
  struct Sample {
    OxPositionControlContainer const* container;
    char const* fileName;
  } const samples[] = {{&holdingPlain, "OxPositionControlContainer.xml"},
                       {&holdingAcceleration, "OxPositionControlContainerWithAcceleration.xml"},
                       {&holdingSimulation, "OxPositionControlContainerWithSimulation.xml"}};
  // The round trip stands to the left of && so that it still runs after an earlier one has failed.
  for (Sample const& s : samples)
    result = OxXml::roundTripSelfTest(*s.container, s.fileName, classToken()) && result;
  // The same order applies here: the container's own test object is tried whatever the loop found,
  // and one failure among the four makes the result false.
  return OxXml::roundTripSelfTest(testObject(), "OxPositionControlContainerEmpty.xml", classToken()) &&
         result;
}
