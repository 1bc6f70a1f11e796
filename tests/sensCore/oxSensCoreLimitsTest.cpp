// The image caps on conversions whose output is sized from an image's
// declared dimensions: an image of no bytes a pixel reads with any size up to
// the side cap, and a conversion must not allocate what it claims.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundCore/oxPrint.h"
#include "sensCore/camera/oxImageCalibration.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/oxSensCoreLimits.h"
#include "sensCore/processing/oxImageColorConversion.h"
#include "sensCore/processing/oxImageManip.h"
#include "sensCore/processing/oxReframingTool.h"
#include "visualization/oxColor.h"

namespace {

/// Restores the caps a test lowers.
class ConversionCaps : public testing::Test {
protected:
  ~ConversionCaps() override {
    OxSensCoreLimits::setMaxImageSide(OxSensCoreLimits::DefaultMaxImageSide);
    OxSensCoreLimits::setMaxPixelBytes(OxSensCoreLimits::DefaultMaxPixelBytes);
  }

  /// A document's image of `side` x `side` pixels and no bytes a pixel.
  static OxImage declared(unsigned int side) {
    OxImage image;
    std::string const size = std::to_string(side);
    EXPECT_TRUE(image.readFromBuffer("<image><multibytesPerValue>0</multibytesPerValue><imageWidth>" + size +
                                     "</imageWidth><imageHeight>" + size + "</imageHeight></image>"));
    return image;
  }

  static std::string refusal(char const* caller, unsigned int side, unsigned int bytes) {
    return std::string(caller) + "(): " + std::to_string(side) + " x " + std::to_string(side) +
           " pixels of " + std::to_string(bytes) + " bytes exceed the image caps of " +
           std::to_string(OxSensCoreLimits::maxImageSide()) + " pixels a side and " +
           std::to_string(OxSensCoreLimits::maxPixelBytes()) + " bytes\n";
  }
};

TEST_F(ConversionCaps, ConversionsBeyondTheCapsFailWithAMessageAndChangeNothing) {
  OxSensCoreLimits::setMaxPixelBytes(1000);
  OxImage const image = declared(100);
  struct Case {
    char const* name;
    std::function<bool(OxImage&)> convert;
    std::string message;
  } const cases[] = {
      {"to RGB", [](OxImage& i) { return i.convertSelfToRGB(); },
       refusal("OxImage::convertSelfToRGB", 100, 3)},
      {"display buffer",
       [](OxImage& i) {
         unsigned char* const buffer = OxImageColorConversion::displayBuffer(i);
         delete[] buffer;
         return buffer != nullptr;
       },
       refusal("OxImage::convertSelfToRGB", 100, 3)},
      {"mask",
       [](OxImage& i) {
         OxImage mask;
         return OxImageManip::threshold(i, {}, 0, mask) || mask.imageWidth() != 0;
       },
       refusal("OxImageManip::threshold", 100, 1)},
      {"resampled into",
       [](OxImage& i) {
         OxImage const source(4, 0, 2, 2);
         return OxReframingTool().resample(source, i, OxPixel(0, 0), OxPixel(1, 1), nullptr, OxColor());
       },
       refusal("OxReframingTool::resample", 100, 4)},
      {"structure", [](OxImage& i) { return OxImageCalibration::checkStructure(i); },
       refusal("OxImageCalibration::checkStructure", 100, 4)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImage subject = image;
    Ox::PrintCapture capture;
    EXPECT_FALSE(c.convert(subject));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(subject, image);
  }
  // Within the caps the same image converts.
  OxSensCoreLimits::setMaxPixelBytes(30000);
  OxImage subject = image;
  EXPECT_TRUE(subject.convertSelfToRGB());
  EXPECT_EQ(subject.multibytesPerValue(), 3u);
  EXPECT_EQ(subject.numChannelValues(), 30000u);
}

// The largest image a document may declare without bytes would take about
// 13 GB in RGB.
TEST_F(ConversionCaps, AnImageOfTheLargestSideWithoutBytesIsNotConvertedToRgb) {
  OxImage image = declared(65535);
  ASSERT_EQ(image.imageWidth(), 65535u);
  Ox::PrintCapture capture;
  EXPECT_FALSE(image.convertSelfToRGB());
  EXPECT_EQ(capture.text(), refusal("OxImage::convertSelfToRGB", 65535, 3));
  EXPECT_EQ(image.multibytesPerValue(), 0u);
  EXPECT_EQ(image.numChannelValues(), 0u);
}

}  // namespace
