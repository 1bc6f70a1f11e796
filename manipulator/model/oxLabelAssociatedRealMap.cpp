/*
 * Gives the double-valued label table its virtual copy, creation and comparison functions, plus a
 * sample table and a self test. The test writes and reads the sample through XML, then checks
 * values on a copy; lookups and index checks stay in the base template.
 */
#include "manipulator/model/oxLabelAssociatedRealMap.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

template class OxLabelAssociatedMap<OxXmlBasicType<double> >;
template class OxLabelAssociatedMap<OxXmlBasicType<bool> >;

OxLabelAssociatedRealMap::~OxLabelAssociatedRealMap() = default;

OxXmlObject* OxLabelAssociatedRealMap::clone() const { return new OxLabelAssociatedRealMap(*this); }

OxXmlObject* OxLabelAssociatedRealMap::newObject() const { return new OxLabelAssociatedRealMap(); }

OxXmlObject* OxLabelAssociatedRealMap::creator() { return new OxLabelAssociatedRealMap(); }

bool OxLabelAssociatedRealMap::equality(OxXmlObject const* other) const {
  // The typeid test comes before the cast, so the downcast only runs on an object of exactly this
  // dynamic type.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLabelAssociatedRealMap const*>(other);
}

bool OxLabelAssociatedRealMap::selfTest() const {
  bool result = OxXml::roundTripSelfTest(testObject(), "OxLabelAssociatedRealMap.xml",
                                         OxManip::OxLabelAssociatedRealMapToken);
  // A copy keeps the sample's values exactly, and the table is symmetric.
  OxLabelAssociatedRealMap const copy(testObject());
  result = result && copy.value("steel", "steel").value() == 0.74;
  result = result && copy.value("aluminum", "steel").value() == 0.61;
  // Labels are numbered from 0 as added, so this asks for (0, 1), which is swapped to the stored
  // entry (1, 0).
  return result && copy.value("steel", "aluminum").value() == 0.61;
}

OxToken const& OxLabelAssociatedRealMap::classToken() { return OxManip::OxLabelAssociatedRealMapToken; }

OxLabelAssociatedRealMap OxLabelAssociatedRealMap::testObject() {
  OxLabelAssociatedRealMap map;
  for (char const* label : {"steel", "aluminum", "rubber", "wood", "waxed-wood", "teflon", "synovial-joint"})
    map.addLabel(label);
  // Both labels must already have rows, because setValue refuses unknown ones.
  map.setValue("steel", "steel", 0.74);
  map.setValue("aluminum", "steel", 0.61);
  return map;
}
