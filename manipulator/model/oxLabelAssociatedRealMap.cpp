#include "manipulator/model/oxLabelAssociatedRealMap.h"

#include <string>
#include <typeinfo>

template class OxLabelAssociatedMap<OxXmlBasicType<double> >;
template class OxLabelAssociatedMap<OxXmlBasicType<bool> >;

OxLabelAssociatedRealMap::~OxLabelAssociatedRealMap() = default;

OxXmlObject* OxLabelAssociatedRealMap::clone() const { return new OxLabelAssociatedRealMap(*this); }

OxXmlObject* OxLabelAssociatedRealMap::newObject() const { return new OxLabelAssociatedRealMap(); }

OxXmlObject* OxLabelAssociatedRealMap::creator() { return new OxLabelAssociatedRealMap(); }

bool OxLabelAssociatedRealMap::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLabelAssociatedRealMap const*>(other);
}

bool OxLabelAssociatedRealMap::selfTest() const {
  std::string buffer;
  OxLabelAssociatedRealMap const sample = testObject();
  OxLabelAssociatedRealMap copy;
  return sample.writeToBuffer(buffer, classToken()) && copy.readFromBuffer(buffer) && copy == sample;
}

OxToken const& OxLabelAssociatedRealMap::classToken() { return OxManip::OxLabelAssociatedRealMapToken; }

OxLabelAssociatedRealMap OxLabelAssociatedRealMap::testObject() {
  OxLabelAssociatedRealMap map;
  for (char const* label : {"steel", "aluminum", "rubber", "wood", "waxed-wood", "teflon", "synovial-joint"})
    map.addLabel(label);
  map.setValue("steel", "steel", 0.74);
  map.setValue("aluminum", "steel", 0.61);
  return map;
}
