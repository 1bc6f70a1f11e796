#include "imageSensor/oxImageSensorVector.h"

#include <typeinfo>

#include "imageSensor/oxImgSensorTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxImageSensorVector::~OxImageSensorVector() = default;

OxToken const& OxImageSensorVector::classToken() { return OxImgSensor::OxImageSensorVectorToken; }

void OxImageSensorVector::registerComponentCreators() {}

bool OxImageSensorVector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxImageSensorVector const*>(other);
}

bool OxImageSensorVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxImageSensorVector.xml", classToken());
}
