/*
 * Ties a sensor's list of noise models to the four concrete kinds by registering a creator under
 * each kind's element name. Its test object holds one model of each kind, so the self test takes
 * every registered creator's kind through the document.
 */
#include "imageSensor/oxSensorNoiseVector.h"

#include <typeinfo>

#include "imageSensor/oxDefectivePixelsNoise.h"
#include "imageSensor/oxFixedPatternNoise.h"
#include "imageSensor/oxGaussianBlur.h"
#include "imageSensor/oxImgSensorTokens.h"
#include "imageSensor/oxRandomNoise.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSensorNoiseVector::~OxSensorNoiseVector() = default;

OxToken const& OxSensorNoiseVector::classToken() { return OxImgSensor::OxSensorNoiseVectorToken; }

// A new noise kind has to be added here to be created from its element, and to testObject() to be
// covered by the self test.
void OxSensorNoiseVector::registerComponentCreators() {
  registerComponentCreator(OxDefectivePixelsNoise::classToken(), &OxDefectivePixelsNoise::creator);
  registerComponentCreator(OxFixedPatternNoise::classToken(), &OxFixedPatternNoise::creator);
  registerComponentCreator(OxGaussianBlur::classToken(), &OxGaussianBlur::creator);
  registerComponentCreator(OxRandomNoise::classToken(), &OxRandomNoise::creator);
}

bool OxSensorNoiseVector::equality(OxXmlObject const* other) const {
  // Requires the same dynamic type, so an object of a derived class is unequal even with the same
  // models.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSensorNoiseVector const*>(other);
}

bool OxSensorNoiseVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSensorNoiseVector.xml", classToken());
}

OxSensorNoiseVector OxSensorNoiseVector::testObject() {
  OxSensorNoiseVector models;
  models.pushBack(OxGaussianBlur::testObject());
  models.pushBack(OxFixedPatternNoise::testObject());
  models.pushBack(OxRandomNoise::testObject());
  models.pushBack(OxDefectivePixelsNoise::testObject());
  return models;
}
