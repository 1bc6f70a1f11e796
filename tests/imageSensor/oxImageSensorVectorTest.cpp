/*
 * Checks that image sensors, sensor descriptors and noise models survive being written to a
 * document and read back, on their own, inside a vector and inside a whole simulation. A table
 * pairs a sample factory for each kind with the root token it is written under, and one loop
 * drives them all through the OxXmlObject interface. Further tests cover the deep copy made by the
 * sensor vector and the dropping of an element whose tag is not known. The random generator is
 * seeded at the start of the round trips, so that a failure there can be repeated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "imageSensor/oxColorImageSensor.h"
#include "imageSensor/oxColorImageSensorDescriptor.h"
#include "imageSensor/oxDefectivePixelsNoise.h"
#include "imageSensor/oxFixedPatternNoise.h"
#include "imageSensor/oxGaussianBlur.h"
#include "imageSensor/oxImageSensorVector.h"
#include "imageSensor/oxImgSensorTokens.h"
#include "imageSensor/oxRandomNoise.h"
#include "imageSensor/oxSensorNoiseVector.h"
#include "imageSensor/oxSyntheticColorImageSensor.h"
#include "imageSensor/oxSyntheticImageSensorDescriptor.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

/// A noise model prepared for the synthetic sensor's test object.
template <class Noise>
std::unique_ptr<OxXmlObject> prepared(Noise noise) {
  // The parameter is a copy, so init can fill the tables of a temporary test object before the
  // result moves to the heap.
  noise.init(OxSyntheticColorImageSensor::testObject());
  return std::make_unique<Noise>(noise);
}

// A sample is a factory and not an object: it is built when the loop reaches its kind, and the
// caller owns it.
struct Kind {
  char const* name;
  std::function<std::unique_ptr<OxXmlObject>()> sample;
  OxToken root;
};

std::vector<Kind> kinds() {
  // With sigma 0.5 the sample differs from a default blur, whose sigma is 2.0, so a read that lost
  // the value would fail the comparison. The lambda below captures the blur by value because this
  // local is gone once kinds() has returned.
  OxGaussianBlur narrow;
  narrow.setSigma(0.5);
  return {
      {"colour sensor", [] { return std::make_unique<OxColorImageSensor>(OxColorImageSensor::testObject()); },
       OxImgSensor::OxColorImageSensorToken},
      {"synthetic sensor",
       [] {
         return std::make_unique<OxSyntheticColorImageSensor>(OxSyntheticColorImageSensor::testObject());
       },
       OxImgSensor::OxSyntheticColorImageSensorToken},
      {"colour descriptor",
       [] {
         return std::make_unique<OxColorImageSensorDescriptor>(OxColorImageSensorDescriptor::testObject());
       },
       OxImgSensor::OxColorImageSensorDescriptorToken},
      {"synthetic descriptor",
       [] {
         return std::make_unique<OxSyntheticImageSensorDescriptor>(
             OxSyntheticImageSensorDescriptor::testObject());
       },
       OxImgSensor::OxSyntheticImageSensorDescriptorToken},
      {"sensor vector",
       [] { return std::make_unique<OxImageSensorVector>(OxImageSensorVector::testObject()); },
       OxImgSensor::OxImageSensorVectorToken},
      {"noise vector",
       [] { return std::make_unique<OxSensorNoiseVector>(OxSensorNoiseVector::testObject()); },
       OxImgSensor::OxSensorNoiseVectorToken},
      {"defective pixels", [] { return prepared(OxDefectivePixelsNoise::testObject()); },
       OxImgSensor::OxDefectivePixelsNoiseToken},
      {"fixed pattern", [] { return prepared(OxFixedPatternNoise::testObject()); },
       OxImgSensor::OxFixedPatternNoiseToken},
      {"gaussian blur", [narrow] { return std::make_unique<OxGaussianBlur>(narrow); },
       OxImgSensor::OxGaussianBlurToken},
      {"random noise", [] { return std::make_unique<OxRandomNoise>(OxRandomNoise::testObject()); },
       OxImgSensor::OxRandomNoiseToken},
  };
}

TEST(OxImageSensorDocuments, EveryKindRoundTrips) {
  OxRandom::seed(1);
  for (Kind const& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<OxXmlObject> const sample = kind.sample();
    std::string text;
    ASSERT_TRUE(sample->writeToBuffer(text, kind.root));
    // newObject() gives an object of the sample's own class through the base pointer, and the
    // unique_ptr takes ownership of it.
    std::unique_ptr<OxXmlObject> const back(sample->newObject());
    ASSERT_TRUE(back->readFromBuffer(text));
    EXPECT_TRUE(back->equality(sample.get()));
    // The comparison comes before this read, so it does not depend on what a refused read leaves
    // in the object.
    EXPECT_FALSE(back->readFromBuffer(""));
    // Catches what the next read prints about the broken text. Half of the document ends before
    // the root element is closed, so the read has to fail.
    Ox::PrintCapture quiet;
    std::unique_ptr<OxXmlObject> const cut(sample->newObject());
    EXPECT_FALSE(cut->readFromBuffer(text.substr(0, text.size() / 2)));
  }
}

TEST(OxImageSensorDocuments, SensorsRoundTripInASimulation) {
  OxRandom::seed(2);
  OxImageSensorVector sensors = OxImageSensorVector::testObject();
  OxSyntheticColorImageSensor blurred(64, 48, 15.0);
  OxSensorNoiseVector models;
  models.pushBack(OxGaussianBlur::testObject());
  models.pushBack(OxDefectivePixelsNoise::testObject());
  // The models are set before the sensor is pushed, so the vector receives a sensor that already
  // carries both of them.
  blurred.setSensorNoiseVector(models);
  sensors.pushBack(blurred);
  OxSystemSimulation simulation;
  simulation.setImageSensorVector(sensors);
  std::string text;
  ASSERT_TRUE(simulation.writeToBuffer(text, OxSim::OxSimulationToken));
  OxSystemSimulation back;
  ASSERT_TRUE(back.readFromBuffer(text));
  // The test object brings two sensors and the blurred one makes three. Checking the token at
  // index 1 shows that a sensor comes back as its own class, not merely as some sensor.
  ASSERT_EQ(back.imageSensorVector().size(), 3u);
  EXPECT_EQ(back.imageSensorVector(), sensors);
  EXPECT_EQ(back.imageSensorVector()[1].token(), OxImgSensor::OxSyntheticColorImageSensorToken);
}

TEST(OxImageSensorVector, OwnsAndComparesItsSensors) {
  OxImageSensorVector sensors;
  sensors.pushBack(OxColorImageSensor(10, 10, 1.0));
  sensors.pushBack(OxSyntheticColorImageSensor(20, 20, 1.0));
  OxImageSensorVector copy(sensors);
  EXPECT_EQ(copy, sensors);
  // Equal values at different addresses: the copy owns sensors of its own, so the exchange below
  // must not reach the original.
  EXPECT_NE(&copy[0], &sensors[0]);
  // Only the width changes, from 20 to 30, and the class stays the same, so the inequality has to
  // come from comparing the values of the sensors.
  copy.exchange(1, OxSyntheticColorImageSensor(30, 20, 1.0));
  EXPECT_NE(copy, sensors);
  OxImageSensorVector assigned;
  assigned = copy;
  EXPECT_EQ(assigned, copy);
  EXPECT_TRUE(assigned.equality(&copy));
  EXPECT_NE(OxImageSensorVector(), sensors);
}

TEST(OxImageSensorVector, AnUnknownSensorIsDropped) {
  OxImageSensorVector one;
  one.pushBack(OxColorImageSensor::testObject());
  std::string text;
  ASSERT_TRUE(one.writeToBuffer(text, OxImageSensorVector::classToken()));
  // Leaving out the opening bracket lets the search match both the start and the end tag, which
  // keeps the changed document well formed. The replacement has the same length and does not
  // contain the searched text, so searching on from at + 1 cannot find the same place twice.
  std::string const kind = "colorImageSensor>";
  for (std::size_t at = text.find(kind); at != std::string::npos; at = text.find(kind, at + 1))
    text.replace(at, kind.size(), "depthImageSensor>");
  Ox::PrintCapture messages;
  OxImageSensorVector unknown;
  // The result of the read is left unchecked on purpose of this test's scope: it asks for a
  // message and for no sensor in the vector.
  unknown.readFromBuffer(text);
  EXPECT_GT(messages.count(), 0);
  EXPECT_EQ(unknown.size(), 0u);
}

using OxImageSensorSelfTest = OxSelfTestScratch;

TEST_F(OxImageSensorSelfTest, EveryClass) {
  EXPECT_TRUE(OxColorImageSensor().selfTest());
  EXPECT_TRUE(OxSyntheticColorImageSensor().selfTest());
  EXPECT_TRUE(OxColorImageSensorDescriptor().selfTest());
  EXPECT_TRUE(OxSyntheticImageSensorDescriptor().selfTest());
  EXPECT_TRUE(OxImageSensorVector().selfTest());
  EXPECT_TRUE(OxSensorNoiseVector().selfTest());
  EXPECT_TRUE(OxDefectivePixelsNoise().selfTest());
  EXPECT_TRUE(OxFixedPatternNoise().selfTest());
  EXPECT_TRUE(OxGaussianBlur().selfTest());
  EXPECT_TRUE(OxRandomNoise().selfTest());
  // Shows that a self test really wrote its document, and that it did so below the scratch
  // directory of the fixture.
  EXPECT_TRUE(std::filesystem::exists(m_scratch / "selfTest" / "OxSyntheticColorImageSensor.xml"));
}

}  // namespace
