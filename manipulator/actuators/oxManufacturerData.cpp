/*
 * Supplies the type-checked comparison, the XML registration and the filled sample for a pair of
 * texts naming a maker and a part.
 */
#include "manipulator/actuators/oxManufacturerData.h"

#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxXmlRegistersAlike.h"

bool OxManufacturerData::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManufacturerData const*>(other);
}

void OxManufacturerData::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxManufacturerData));
  // The two members are registered by address, so each object has to register its own.
  registerComponent(OxManip::OxManufacturerToken, &m_manufacturer);
  registerComponent(OxManip::OxPartNumberToken, &m_partNumber);
}

OxManufacturerData OxManufacturerData::testObject() {
  OxManufacturerData sample;
  sample.setManufacturer("maxon");
  sample.setPartNumber("118777");
  return sample;
}
