/*
 * Tests the colour image sensor and the synthetic kind derived from it: defaults, noise tables,
 * equality, documents and the frame taken from a manipulator link. The noise models hold tables
 * whose size depends on the image, and the tests follow when these are drawn. Setting a noise
 * vector draws them for the current image size, changing the image size alone leaves them as they
 * are, and reading a document keeps the stored entries and adds those still lacking. Tests that
 * draw random values and compare them later seed the generator first.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "imageSensor/oxColorImageSensor.h"
#include "imageSensor/oxDefectivePixelsNoise.h"
#include "imageSensor/oxFixedPatternNoise.h"
#include "imageSensor/oxImageSensorVector.h"
#include "imageSensor/oxSyntheticColorImageSensor.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

// Returns the first fixed-pattern model. The reference points into the sensor's own noise vector,
// so setting a new vector may leave it dangling.
OxFixedPatternNoise const& fixedPatternOf(OxImageSensor const& sensor) {
  for (OxSensorNoise const* model : sensor.sensorNoiseVector().vectorContainer())
    if (auto const* pattern = dynamic_cast<OxFixedPatternNoise const*>(model)) return *pattern;
  // Static, so that there is still something to refer to after the failure has been recorded.
  static OxFixedPatternNoise const none;
  ADD_FAILURE() << "no fixed-pattern model";
  return none;
}

TEST(OxImageSensor, DefaultsOfBothKinds) {
  OxColorImageSensor const colour;
  OxSyntheticColorImageSensor const synthetic;
  // The cast gives both pointers the same type, without which the braced list could not be
  // deduced. It also puts the synthetic sensor through the same checks of the shared defaults.
  for (OxColorImageSensor const* sensor : {&colour, static_cast<OxColorImageSensor const*>(&synthetic)}) {
    EXPECT_EQ(sensor->width(), 1u);
    EXPECT_EQ(sensor->height(), 1u);
    EXPECT_EQ(sensor->numChannels(), 3u);
    EXPECT_EQ(sensor->frameRate(), 1.0);
    EXPECT_EQ(sensor->fieldOfView(), 0.15);
    EXPECT_EQ(sensor->label(), "");
    EXPECT_EQ(sensor->manipulatorIndex(), 0u);
    EXPECT_EQ(sensor->linkIdentifier(), "");
    EXPECT_EQ(sensor->frame(), OxCoordinateSystemTransformation());
    EXPECT_EQ(sensor->descriptor().viewDistance(), 1.0);
    EXPECT_EQ(sensor->sensorNoiseVector().size(), 0u);
  }
  EXPECT_EQ(colour.displayType(), "colorImageSensorDisplay");
  EXPECT_EQ(synthetic.displayType(), "syntheticColorImageSensorDisplay");
  EXPECT_FALSE(colour.isNoiseApplicable());
  EXPECT_TRUE(synthetic.isNoiseApplicable());
  EXPECT_EQ(synthetic.syntheticDescriptor().viewDistance(), 1.0);
  EXPECT_EQ(colour.token().token(), "colorImageSensor");
  EXPECT_EQ(synthetic.token().token(), "syntheticColorImageSensor");

  OxSyntheticColorImageSensor const sized(640, 480, 25.0);
  EXPECT_EQ(sized.width(), 640u);
  EXPECT_EQ(sized.height(), 480u);
  EXPECT_EQ(sized.frameRate(), 25.0);
  EXPECT_EQ(sized.numChannels(), 3u);
  EXPECT_EQ(sized.displayType(), "syntheticColorImageSensorDisplay");
}

TEST(OxImageSensor, TablesFollowOnlyANewNoiseVector) {
  OxRandom::seed(3);
  OxSyntheticColorImageSensor sensor = OxSyntheticColorImageSensor::testObject();
  OxSensorNoiseVector const drawn = sensor.sensorNoiseVector();
  // One entry per pixel, 320 * 240 = 76800, not one per channel.
  ASSERT_EQ(fixedPatternOf(sensor).intensityVariations().size(), 76800u);

  sensor.setImageSize(10, 10);
  EXPECT_EQ(sensor.width(), 10u);
  EXPECT_EQ(sensor.height(), 10u);
  // A smaller image does not redraw the tables, so they may be larger than the image until a noise
  // vector is set again.
  EXPECT_EQ(sensor.sensorNoiseVector(), drawn);

  OxSyntheticColorImageSensor copy(sensor);
  EXPECT_EQ(copy, sensor);
  // Passes the sensor its own vector, so the setter has to cope with an argument that is the
  // member it replaces. The redraw follows the current size, 10 * 10 = 100.
  sensor.setSensorNoiseVector(sensor.sensorNoiseVector());
  EXPECT_EQ(fixedPatternOf(sensor).intensityVariations().size(), 100u);
  // The copy has its own models; redrawing in the original does not reach them.
  EXPECT_EQ(fixedPatternOf(copy).intensityVariations().size(), 76800u);
  EXPECT_NE(copy, sensor);
}

TEST(OxImageSensor, SettingTheNoiseVectorDrawsTheDefects) {
  OxColorImageSensor sensor;
  // The size has to be set first, because the defects are placed within the image as it is when
  // the vector arrives.
  sensor.setImageSize(320, 240);
  OxSensorNoiseVector models;
  models.pushBack(OxDefectivePixelsNoise::testObject());
  sensor.setSensorNoiseVector(models);
  auto const& defects = dynamic_cast<OxDefectivePixelsNoise const&>(sensor.sensorNoiseVector()[0]);
  EXPECT_EQ(defects.deadPixelLocations().size(), 200u);
  EXPECT_EQ(defects.hotPixelLocations().size(), 300u);
  // The sensor draws in its own copy, and the caller's models stay undrawn.
  EXPECT_EQ(models[0], OxDefectivePixelsNoise::testObject());
}

TEST(OxImageSensor, EqualityHoldsOneWayBetweenKinds) {
  OxColorImageSensor colour(320, 240, 30.0);
  OxSyntheticColorImageSensor const synthetic(320, 240, 30.0);
  // The sizes and rates agree, but the display types differ.
  EXPECT_FALSE(colour.equality(&synthetic));
  std::string text;
  ASSERT_TRUE(colour.writeToBuffer(text, OxColorImageSensor::classToken()));
  std::string const own = "colorImageSensorDisplay";
  // The leading > makes the search hit the element's content and not a tag name that begins with
  // the same letters.
  std::size_t const where = text.find(">" + own);
  ASSERT_NE(where, std::string::npos) << text;
  text.replace(where + 1, own.size(), synthetic.displayType());
  OxColorImageSensor withSyntheticDisplay;
  ASSERT_TRUE(withSyntheticDisplay.readFromBuffer(text));
  EXPECT_EQ(withSyntheticDisplay.displayType(), "syntheticColorImageSensorDisplay");

  // With the display type made equal, the plain sensor accepts the synthetic one, which is also a
  // colour sensor. The reverse fails because a plain sensor is not a synthetic one, so the order
  // of the operands matters.
  EXPECT_TRUE(withSyntheticDisplay.equality(&synthetic));
  EXPECT_FALSE(synthetic.equality(&withSyntheticDisplay));
  EXPECT_FALSE(withSyntheticDisplay.equality(nullptr));
  OxColorImageSensorDescriptor const descriptor;
  EXPECT_FALSE(withSyntheticDisplay.equality(&descriptor));
}

TEST(OxImageSensor, ReadingDrawsOnlyWhatTheFileLacks) {
  OxRandom::seed(9);
  OxSyntheticColorImageSensor sensor(2, 2, 30.0);
  OxSensorNoiseVector models;
  models.pushBack(OxFixedPatternNoise::testObject());
  sensor.setSensorNoiseVector(models);
  OxFixedPatternNoise const small = fixedPatternOf(sensor);
  ASSERT_EQ(small.intensityVariations().size(), 4u);
  // Leaves a table of 4 entries beside an image of 16 pixels, and the document is written in that
  // state.
  sensor.setImageSize(4, 4);
  std::string text;
  ASSERT_TRUE(sensor.writeToBuffer(text, OxSyntheticColorImageSensor::classToken()));
  OxSyntheticColorImageSensor back;
  ASSERT_TRUE(back.readFromBuffer(text));
  auto const& table = fixedPatternOf(back).intensityVariations();
  ASSERT_EQ(table.size(), 16u);
  // The four stored values come first and unchanged; the other twelve are drawn on reading.
  for (unsigned int p = 0; p < 4; ++p) EXPECT_EQ(table[p], small.intensityVariations()[p]);
  OxSyntheticColorImageSensor again;
  // This document holds the full table of 16, so nothing is left to draw and the second read must
  // reproduce the sensor exactly.
  ASSERT_TRUE(again.readFromBuffer([&] {
    std::string full;
    back.writeToBuffer(full, OxSyntheticColorImageSensor::classToken());
    return full;
  }()));
  EXPECT_EQ(again, back);
}

TEST(OxImageSensor, HostileSizesFailTheRead) {
  OxSyntheticColorImageSensor sensor(4, 3, 30.0);
  OxSensorNoiseVector models;
  models.pushBack(OxFixedPatternNoise::testObject());
  OxDefectivePixelsNoise defects;
  // The image has 4 * 3 = 12 pixels, so 12 dead ones is the largest number that fits, and it is
  // accepted without a message.
  defects.setNumDeadPixels(12);
  models.pushBack(defects);
  Ox::PrintCapture messages;
  sensor.setSensorNoiseVector(models);
  EXPECT_EQ(messages.count(), 0) << messages.text();
  std::string text;
  ASSERT_TRUE(sensor.writeToBuffer(text, OxSyntheticColorImageSensor::classToken()));
  std::string const width = "width>4<";
  std::size_t const where = text.find(width);
  ASSERT_NE(where, std::string::npos) << text;
  std::string hostile = text;
  // The width itself fits in 32 bits, but 4000000000 * 3 = 12000000000 pixels does not; a 32-bit
  // product would wrap to 3410065408.
  hostile.replace(where, width.size(), "width>4000000000<");

  OxSyntheticColorImageSensor back;
  EXPECT_FALSE(back.readFromBuffer(hostile));
  // A failed read does not restore the object: the new width is already in place while the table
  // still has the 12 entries from the document.
  EXPECT_EQ(back.width(), 4000000000u);
  EXPECT_EQ(fixedPatternOf(back).intensityVariations().size(), 12u);
  EXPECT_NE(messages.text().find("OxFixedPatternNoise::init"), std::string::npos) << messages.text();
  EXPECT_NE(messages.text().find("OxDefectivePixelsNoise::init"), std::string::npos) << messages.text();

  // In a vector the sensor that failed is left out.
  OxImageSensorVector sensors;
  sensors.pushBack(OxColorImageSensor::testObject());
  sensors.pushBack(back);
  ASSERT_TRUE(sensors.writeToBuffer(text, OxImageSensorVector::classToken()));
  OxImageSensorVector read;
  // The read reports failure although the vector is usable afterwards, holding the sensor that was
  // read without error.
  EXPECT_FALSE(read.readFromBuffer(text));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_TRUE(read[0].equality(&sensors[0]));
}

TEST(OxImageSensor, FrameFollowsTheLabelledLink) {
  OxStatedSystem const stated = OxStatedSystem::testObject();
  ASSERT_GT(stated.system().manipulators().size(), 0u);
  OxIndividualManipulator const manipulator = stated.system().manipulators()[0];
  OxManipulatorActiveState active;
  active.setPositionState(stated.state().positionStates()[0]);

  OxColorImageSensor sensor = OxColorImageSensor::testObject();
  sensor.setLinkIdentifier("link-4");
  sensor.setFrame(OxCoordinateSystemTransformation::testObject());
  OxLinkAttachment attachment;
  attachment.setLinkIdentifier("link-4");
  attachment.setFrame(OxCoordinateSystemTransformation::testObject());
  OxCoordinateSystemTransformation expected, frame;
  // The expected frame comes from a link attachment with the same link and offset, so the sensor
  // must place itself as an attachment does.
  attachment.calculatePlacement(manipulator, active, expected);
  sensor.calculateFrame(manipulator, active, frame);
  EXPECT_EQ(frame, expected);
  // Rules out a match in which both calls had merely left their frames at the default.
  EXPECT_NE(frame, OxCoordinateSystemTransformation());

  sensor.setLinkIdentifier("no-such-link");
  // Filled with a value other than the default, so that resetting the frame on an unknown label
  // would be noticed as well as moving it.
  OxCoordinateSystemTransformation unchanged = OxCoordinateSystemTransformation::testObject();
  Ox::PrintCapture messages;
  sensor.calculateFrame(manipulator, active, unchanged);
  EXPECT_EQ(unchanged, OxCoordinateSystemTransformation::testObject());
  EXPECT_EQ(messages.text(),
            "OxAttachment::calculateFramePlacement():  bad label on link attachment: no-such-link.\n");
}

}  // namespace
