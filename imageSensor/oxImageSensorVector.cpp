/*
 * Ties the list of image sensors to the concrete kinds it can hold, by registering a creator under
 * each kind's element name, and supplies its comparison and self test.
 */
#include "imageSensor/oxImageSensorVector.h"

#include <typeinfo>

#include "imageSensor/oxColorImageSensor.h"
#include "imageSensor/oxImgSensorTokens.h"
#include "imageSensor/oxSyntheticColorImageSensor.h"
#include "xml/oxSelfTestRoundTrip.h"

OxImageSensorVector::~OxImageSensorVector() = default;

OxToken const& OxImageSensorVector::classToken() { return OxImgSensor::OxImageSensorVectorToken; }

// A new sensor kind needs its own entry here, since reading creates elements by these names.
void OxImageSensorVector::registerComponentCreators() {
  registerComponentCreator(OxColorImageSensor::classToken(), &OxColorImageSensor::creator);
  registerComponentCreator(OxSyntheticColorImageSensor::classToken(), &OxSyntheticColorImageSensor::creator);
}

OxImageSensorVector OxImageSensorVector::testObject() {
  OxImageSensorVector sensors;
  sensors.pushBack(OxColorImageSensor::testObject());
  sensors.pushBack(OxSyntheticColorImageSensor::testObject());
  return sensors;
}

bool OxImageSensorVector::equality(OxXmlObject const* other) const {
  // The null test must come first, as typeid on a dereferenced null pointer throws; the exact type
  // match then makes the static_cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxImageSensorVector const*>(other);
}

bool OxImageSensorVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxImageSensorVector.xml", classToken());
}
