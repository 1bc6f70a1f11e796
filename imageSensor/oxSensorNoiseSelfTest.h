#ifndef OX_IMAGESENSOR_OXSENSORNOISESELFTEST_H
#define OX_IMAGESENSOR_OXSENSORNOISESELFTEST_H

#include <string>

#include "imageSensor/oxSyntheticColorImageSensor.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace OxSensorNoiseSelfTest {

/// The self test of a noise kind: a copy of `sample` prepared for the
/// synthetic sensor's test object (320 x 240, 3 channels), then the document
/// round trip of "./selfTest/<fileName>" with an assigned and a copied object.
template <class Noise>
bool run(Noise const& sample, std::string const& fileName, OxToken const& root) {
  Noise prepared;
  prepared = sample;
  bool const ready = prepared.init(OxSyntheticColorImageSensor::testObject());
  return OxXml::roundTripSelfTest(prepared, fileName, root) && ready;
}

}  // namespace OxSensorNoiseSelfTest

#endif
