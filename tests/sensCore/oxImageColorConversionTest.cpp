/*
 * Pins the colour conversions to values worked out by hand: YUV both ways, HSV planes, grey, Bayer
 * unpacking, the display buffer and the spot-based colour correction. The tests build small images
 * whose results can be followed on paper, then check refusals, reshaped outputs and printed
 * messages as well. Spot sampling and correction belong together: the sampled intensity and the
 * red and blue ratios to green are checked first, then the corrected pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/processing/oxImageColorConversion.h"

namespace {

OxImage filledImage(unsigned int width, unsigned int height, unsigned char r, unsigned char g,
                    unsigned char b) {
  OxImage image(3, 0, width, height);
  for (unsigned int y = 0; y < height; ++y)
    for (unsigned int x = 0; x < width; ++x) image.set3ByteValue(x, y, r, g, b);
  return image;
}

}  // namespace

TEST(OxImageColorConversion, YuvOfBlackWhiteAndClampedValues) {
  // forward chooses the direction: true runs rgbToYuv, false yuvToRgb.
  struct Case {
    char const* name;
    bool forward;
    unsigned char in[3], out[3];
  } const cases[] = {
      {"black to yuv", true, {0, 0, 0}, {16, 128, 128}},
      {"white's luma truncates", true, {255, 255, 255}, {235, 128, 128}},
      {"studio black", false, {16, 128, 128}, {0, 0, 0}},
      {"studio white rounds up", false, {235, 128, 128}, {255, 255, 255}},
      {"below studio black clamps", false, {0, 128, 128}, {0, 0, 0}},
      // 65.535 + 16, -37.74 + 128 and 111.945 + 128, truncated.
      {"red to yuv", true, {255, 0, 0}, {81, 90, 239}},
      // y 112, u -64, v 72: 245.28, 96.856 and 1.216, rounded.
      {"chroma back to rgb", false, {128, 64, 200}, {245, 97, 1}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // No expected triple has 1, 2 or 3 in the same position, so a byte the conversion leaves
    // unwritten shows.
    unsigned char out[3] = {1, 2, 3};
    if (c.forward)
      OxImageColorConversion::rgbToYuv(c.in, out);
    else
      OxImageColorConversion::yuvToRgb(c.in, out);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 3), std::vector<unsigned char>(c.out, c.out + 3));
  }
}

TEST(OxImageColorConversion, HsvPlanesOfPrimariesGreysAndBlack) {
  OxImage image(4, 0, 6, 1);
  // Each row holds a colour and its expected hue, saturation and value. The hue circle spans 255,
  // so green at a third gives 85 and blue at two thirds 170. The last colour lies just short of a
  // full turn: -1 / 255 * 255 / 6 = -0.167, plus 255 is 254.83, which rounds to 255 and does not
  // wrap to 0.
  struct Pixel {
    unsigned char r, g, b, hue, saturation, value;
  } const pixels[] = {{255, 0, 0, 0, 255, 255}, {0, 255, 0, 85, 255, 255}, {0, 0, 255, 170, 255, 255},
                      {90, 90, 90, 0, 0, 90},   {0, 0, 0, 0, 0, 0},        {255, 0, 1, 255, 255, 255}};
  for (unsigned int x = 0; x < 6; ++x) image.set3ByteValue(x, 0, pixels[x].r, pixels[x].g, pixels[x].b);
  OxXmlVectorType<OxImage> planes;
  ASSERT_TRUE(OxImageColorConversion::rgbToHsv(image, planes));
  ASSERT_EQ(planes.size(), 3u);
  for (unsigned int x = 0; x < 6; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(planes[0].multibyteValue(x, 0, 0), pixels[x].hue);
    EXPECT_EQ(planes[1].multibyteValue(x, 0, 0), pixels[x].saturation);
    EXPECT_EQ(planes[2].multibyteValue(x, 0, 0), pixels[x].value);
  }
  // Planes of the wrong shape are re-created, two-byte inputs refused.
  planes[1].zeroImage(3, 0, 2, 2);
  // Only plane 1 has a wrong shape here, while the vector already has three entries, so a check of
  // the vector's size alone would not be enough.
  ASSERT_TRUE(OxImageColorConversion::rgbToHsv(image, planes));
  EXPECT_EQ(planes[1].multibytesPerValue(), 1u);
  EXPECT_EQ(planes[1].imageWidth(), 6u);
  EXPECT_FALSE(OxImageColorConversion::rgbToHsv(OxImage(2, 0, 3, 3), planes));
  EXPECT_TRUE(OxImageColorConversion().selfTest());
}

TEST(OxImageColorConversion, GreyIsTheBrightestChannel) {
  OxImage const image = filledImage(3, 2, 10, 200, 30);
  // Starts with the wrong byte count and size, so the call has to reshape it.
  OxImage grey(3, 0, 1, 1);
  ASSERT_TRUE(OxImageColorConversion::RGBToGray(image, grey));
  EXPECT_EQ(grey.multibytesPerValue(), 1u);
  EXPECT_EQ(grey.imageWidth(), 3u);
  EXPECT_EQ(grey.imageHeight(), 2u);
  // The result is the maximum of 10, 200 and 30, not a mean or a weighted luma.
  for (unsigned int k = 0; k < 6; ++k) EXPECT_EQ(grey.multibytePointer()[k], 200);
  EXPECT_FALSE(OxImageColorConversion::RGBToGray(OxImage(1, 0, 3, 3), grey));
}

TEST(OxImageColorConversion, AnImageTurnedGreyInPlaceBecomesItsPlane) {
  for (unsigned int bytes : {3u, 4u}) {
    OxImage image(bytes, 0, 16, 16);
    for (unsigned int k = 0; k < image.numChannelValues(); ++k)
      image.multibytePointer()[k] = static_cast<unsigned char>(7 * k + 1);
    OxImage grey;
    // The plane to compare with has to be made first, because the next call overwrites the
    // colours.
    ASSERT_TRUE(OxImageColorConversion::RGBToGray(image, grey));
    // Input and output are one object. An implementation that reshaped its output before reading
    // the input would lose the pixels here.
    ASSERT_TRUE(OxImageColorConversion::RGBToGray(image, image)) << bytes;
    EXPECT_TRUE(image == grey) << bytes;
  }
}

TEST(OxImageColorConversion, UnpackRggbDropsTheOddColumnAndRow) {
  OxImage mosaic(1, 0, 5, 3);
  for (unsigned int k = 0; k < 15; ++k) mosaic.multibytePointer()[k] = static_cast<unsigned char>(k + 1);
  // The 5 x 3 mosaic has 2 x 1 whole cells, which fill six bytes; the seventh stays 99 unless the
  // call writes too far.
  std::vector<unsigned char> out(7, 99);
  Ox::PrintCapture capture;
  ASSERT_TRUE(OxImageColorConversion::unpackRGGB(mosaic, out.data()));
  EXPECT_EQ(capture.count(), 0);
  // Cell 0: R = (0,0), G = (1,0), B = (1,1); cell 1 from columns 2 and 3.
  EXPECT_EQ(out, (std::vector<unsigned char>{1, 2, 7, 3, 4, 9, 99}));

  OxImage rgb = filledImage(4, 2, 1, 2, 3);
  // More than one channel brings a printed message but no refusal. The 4 x 2 image again has two
  // cells, so six bytes of out are enough.
  ASSERT_TRUE(OxImageColorConversion::unpackRGGB(rgb, out.data()));
  EXPECT_EQ(capture.text(), " UnpackRGGB -- source image has more than one channel \n");
  EXPECT_EQ(capture.lastType(), 4);
}

TEST(OxImageColorConversion, UnpackRggbRefusesAnImageOfBitsOnly) {
  OxImage mosaic(0, 1, 2048, 2048);
  // Room for the 1024 x 1024 cells of the mosaic, so that the check below covers the whole output
  // area.
  std::vector<unsigned char> out(1024 * 1024 * 3, 99);
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxImageColorConversion::unpackRGGB(mosaic, out.data()));
  EXPECT_EQ(capture.text(), " UnpackRGGB -- source image has no bytes a pixel \n");
  EXPECT_TRUE(out == std::vector<unsigned char>(1024 * 1024 * 3, 99)) << "nothing written";
}

TEST(OxImageColorConversion, DisplayBufferIsBottomUpBgrWithPaddedRows) {
  OxImage image(3, 0, 3, 2);
  image.set3ByteValue(0, 0, 1, 2, 3);
  image.set3ByteValue(2, 1, 7, 8, 9);
  // The caller owns the returned array, which the smart pointer releases with delete[].
  std::unique_ptr<unsigned char[]> buffer(OxImageColorConversion::displayBuffer(image));
  ASSERT_TRUE(buffer);
  // Rows of 12 bytes; image row 1 comes first.
  EXPECT_EQ(buffer[6], 9);
  // Three pixels take 9 bytes, padded to 12. Pixel (2,1) is in the row stored first, at bytes 6 to
  // 8, and its 7, 8, 9 comes out as 9, 8, 7.
  EXPECT_EQ(buffer[7], 8);
  EXPECT_EQ(buffer[8], 7);
  EXPECT_EQ(buffer[12], 3);
  EXPECT_EQ(buffer[13], 2);
  EXPECT_EQ(buffer[14], 1);

  OxImage grey(1, 0, 2, 1);
  grey.multibytePointer()[1] = 50;
  std::unique_ptr<unsigned char[]> greyBuffer(OxImageColorConversion::displayBuffer(grey));
  ASSERT_TRUE(greyBuffer);
  // Pixel 1 occupies bytes 3 to 5, so the single grey byte is repeated over the three channels.
  EXPECT_EQ(greyBuffer[3], 50);
  EXPECT_EQ(greyBuffer[5], 50);
  OxImage empty;
  EXPECT_EQ(OxImageColorConversion::displayBuffer(empty), nullptr);
}

TEST(OxImageColorConversion, SpotSamplingTakesTheBestPairOfUsableSpots) {
  // 640 x 20: the right spots start at column 447 (0.7f times 640 is just
  // below 448), rows 2 and 13, 96 x 3 pixels each. The left spots agree
  // exactly but only 19 of their 96 columns have green above 20, no more
  // than a quarter: they are not usable. The right spots differ in
  // brightness, and column 447 is black, inside both of them.
  OxImage image(3, 0, 640, 20);
  for (unsigned int y = 0; y < 20; ++y)
    for (unsigned int x = 0; x < 640; ++x) {
      // The left half has 150 in every fifth column and black between. The right half is 90 above
      // row 10 and 100 from there on, apart from the black column 447.
      unsigned char const grey = x < 320 ? (x % 5 == 0 ? 150 : 0) : x == 447 ? 0 : y < 10 ? 90 : 100;
      image.set3ByteValue(x, y, grey, grey, grey);
    }
  float intensity = 0, red = 0, blue = 0;
  ASSERT_TRUE(OxImageColorConversion::spotSampleImg(image, intensity, red, blue));
  // The mean of the two right spots, each with 3 black pixels out of 288.
  EXPECT_NEAR(intensity, (90 + 100) * 0.5 * 3 * 0.3333 * 285 / 288, 0.01);
  // The three channels are equal throughout, so both ratios to green are 1 however the brightness
  // varies.
  EXPECT_FLOAT_EQ(red, 1.0f);
  EXPECT_FLOAT_EQ(blue, 1.0f);
}

TEST(OxImageColorConversion, ColourCorrectionBalancesFromTheSpots) {
  OxImage image = filledImage(20, 20, 100, 50, 25);
  image.set3ByteValue(10, 10, 200, 100, 50);  // outside every spot, brighter than the threshold
  float intensity = 0, red = 0, blue = 0;
  ASSERT_TRUE(OxImageColorConversion::spotSampleImg(image, intensity, red, blue));
  // The channels sum to 100 + 50 + 25 = 175. The ratios are taken to green: 100 / 50 = 2 for red
  // and 25 / 50 = 0.5 for blue.
  EXPECT_NEAR(intensity, 175 * 0.3333, 1e-3);
  EXPECT_FLOAT_EQ(red, 2.0f);
  EXPECT_FLOAT_EQ(blue, 0.5f);
  ASSERT_TRUE(OxImageColorConversion::colorCorrectRGB(image));
  // The pixel 200, 100, 50 has the same proportions as the spots, so balancing must bring its
  // three channels to one value.
  EXPECT_EQ(image.multibyteValue(10, 10, 0), 68);
  EXPECT_EQ(image.multibyteValue(10, 10, 1), 68);
  EXPECT_EQ(image.multibyteValue(10, 10, 2), 68);
  EXPECT_EQ(image.multibyteValue(0, 0, 0), 0);

  // Green is 20 everywhere, which is not above 20, so no spot is usable and the image must come
  // back unchanged.
  OxImage dark = filledImage(20, 20, 100, 20, 100);
  OxImage const before = dark;
  EXPECT_FALSE(OxImageColorConversion::colorCorrectRGB(dark));
  EXPECT_TRUE(dark == before);
  OxImage grey(1, 0, 20, 20);
  // The two functions differ on a one-byte image: sampling reports success, while correcting
  // refuses it.
  EXPECT_TRUE(OxImageColorConversion::spotSampleImg(grey, intensity, red, blue));
  EXPECT_FALSE(OxImageColorConversion::colorCorrectRGB(grey));
}
