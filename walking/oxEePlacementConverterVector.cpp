/*
 * Makes the list of placement converters readable from a document and searchable by manipulator.
 * Registered creators tell the base vector which kinds it can build, and findConverterIndex maps a
 * manipulator index to a position in the list.
 */
#include "walking/oxEePlacementConverterVector.h"

#include <typeinfo>

#include "walking/oxHexapodEePlacementConverter.h"
#include "walking/oxWalkingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxEndEffectorPlacementConverterVector::classToken() {
  return OxWalking::OxEndEffectorPlacementConverterVectorToken;
}

// Another kind of converter needs its own entry here, or the vector has no creator for that kind's
// element when reading.
void OxEndEffectorPlacementConverterVector::registerComponentCreators() {
  registerComponentCreator(OxHexapodEndEffectorPlacementConverter::classToken(),
                           &OxHexapodEndEffectorPlacementConverter::creator);
}

bool OxEndEffectorPlacementConverterVector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxEndEffectorPlacementConverterVector const*>(other);
}

bool OxEndEffectorPlacementConverterVector::findConverterIndex(unsigned int manipulatorIndex,
                                                               unsigned int& converterIndex) const {
  Container const& converters = vectorContainer();
  for (unsigned int k = 0; k < converters.size(); ++k) {
    // Empty entries are skipped before they are dereferenced. If positions 1 and 3 both serve the
    // manipulator, the result is 1.
    if (converters[k] && converters[k]->manipulatorIndex() == manipulatorIndex) {
      converterIndex = k;
      return true;
    }
  }
  return false;
}

OxEndEffectorPlacementConverterVector OxEndEffectorPlacementConverterVector::testObject() {
  OxEndEffectorPlacementConverterVector vector;
  vector.pushBack(OxHexapodEndEffectorPlacementConverter::testObject());
  return vector;
}

bool OxEndEffectorPlacementConverterVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxEndEffectorPlacementConverterVector.xml", classToken());
}
