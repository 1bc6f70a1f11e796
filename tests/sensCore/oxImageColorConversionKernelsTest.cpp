/*
 * Checks the library's grey and HSV conversions byte for byte against simple loops in the
 * reference namespace. expectSamePlanes runs both sides on one image, each from empty outputs, so
 * the shape of the planes they create is compared along with the contents. One test feeds it an
 * image holding all 2^24 colours, with three and then four bytes a pixel; the other feeds it 200
 * small random images, which bring in odd widths and heights.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "sensCore/image/oxImage.h"
#include "sensCore/processing/oxImageColorConversion.h"

// The grey and HSV planes against the per-pixel double-precision loops they
// replaced, kept here as the oracle, over every colour and on random images.

namespace {

namespace reference {

// A fourth byte is allowed but never read: the loops below step over it.
bool hasRgbBytes(OxImage const& image) {
  unsigned int const n = image.multibytesPerValue();
  return n == 3 || n == 4;
}

bool isPlaneOf(OxImage const& plane, OxImage const& image) {
  return plane.multibytesPerValue() == 1 && plane.bitsPerSubbyteValue() == 0 &&
         plane.imageWidth() == image.imageWidth() && plane.imageHeight() == image.imageHeight();
}

bool RGBToGray(OxImage const& in, OxImage& out) {
  if (!hasRgbBytes(in)) return false;
  if (!isPlaneOf(out, in)) out.zeroImage(1, 0, in.imageWidth(), in.imageHeight());
  // Widened before the multiplication, so that the product is not computed in 32 bits.
  std::size_t const n = static_cast<std::size_t>(in.imageWidth()) * in.imageHeight();
  if (n == 0) return true;
  unsigned int const step = in.multibytesPerValue();
  unsigned char const* p = in.multibytePointer();
  unsigned char* o = out.multibytePointer();
  for (std::size_t k = 0; k < n; ++k, p += step) o[k] = std::max(std::max(p[0], p[1]), p[2]);
  return true;
}

bool rgbToHsv(OxImage const& in, OxXmlVectorType<OxImage>& planes) {
  if (!hasRgbBytes(in)) return false;
  unsigned int const width = in.imageWidth(), height = in.imageHeight();
  if (planes.size() != 3) {
    planes.resize(3);
    for (unsigned int k = 0; k < 3; ++k) planes[k].zeroImage(1, 0, width, height);
  } else {
    for (unsigned int k = 0; k < 3; ++k)
      if (!isPlaneOf(planes[k], in)) planes[k].zeroImage(1, 0, width, height);
  }
  std::size_t const n = static_cast<std::size_t>(width) * height;
  if (n == 0) return true;
  unsigned int const step = in.multibytesPerValue();
  unsigned char const* p = in.multibytePointer();
  unsigned char* hue = planes[0].multibytePointer();
  unsigned char* saturation = planes[1].multibytePointer();
  unsigned char* value = planes[2].multibytePointer();
  for (std::size_t k = 0; k < n; ++k, p += step) {
    int const r = p[0], g = p[1], b = p[2];
    int const mx = std::max(std::max(r, g), b);
    int const mn = std::min(std::min(r, g), b);
    // Black leaves here, before mx is used as a divisor.
    if (mx == 0) {
      hue[k] = saturation[k] = value[k] = 0;
      continue;
    }
    double const delta = mx - mn;
    double const s = 255.0 * delta / mx;
    value[k] = static_cast<unsigned char>(mx);
    // With byte channels the smallest s above zero is 255 * 1 / 255 = 1, so this takes exactly the
    // greys, where delta is 0 and the hue below would divide by zero.
    if (s < 0.1) {
      hue[k] = saturation[k] = 0;
      continue;
    }
    double h;
    if (r == mx)
      h = (g - b) / delta;
    else if (g == mx)
      h = (b - r) / delta + 2.0;
    else
      h = (r - g) / delta + 4.0;
    // A full circle is 255, so pure green, h = 2, gives 85. Colour 255, 0, 1 has h = -1 / 255,
    // thus circle = -0.167; one turn more makes it 254.83, which is stored as 255.
    double circle = 255.0 * h / 6.0;
    while (circle < 0.0) circle += 255.0;
    while (circle > 255.0) circle -= 255.0;
    hue[k] = static_cast<unsigned char>(std::min(circle + 0.5, 255.0));
    saturation[k] = static_cast<unsigned char>(s + 0.5);
  }
  return true;
}

}  // namespace reference

/// One pixel of every colour: 4096 x 4096 pixels.
OxImage everyColour(unsigned int bytes) {
  OxImage image(bytes, 0, 4096, 4096);
  unsigned char* p = image.multibytePointer();
  for (unsigned int c = 0; c < (1u << 24); ++c, p += bytes) {
    p[0] = static_cast<unsigned char>(c >> 16);
    p[1] = static_cast<unsigned char>(c >> 8);
    p[2] = static_cast<unsigned char>(c);
    // The fourth byte changes with the colour, so a conversion that mixed it in would differ from
    // the reference.
    if (bytes == 4) p[3] = static_cast<unsigned char>(c * 7);
  }
  return image;
}

void expectSamePlanes(OxImage const& image) {
  OxImage expectedGrey, actualGrey;
  ASSERT_EQ(reference::RGBToGray(image, expectedGrey), OxImageColorConversion::RGBToGray(image, actualGrey));
  EXPECT_TRUE(expectedGrey == actualGrey);
  OxXmlVectorType<OxImage> expected, actual;
  ASSERT_EQ(reference::rgbToHsv(image, expected), OxImageColorConversion::rgbToHsv(image, actual));
  // The sizes must agree before the loop indexes both vectors. A failed ASSERT leaves this helper
  // but not the test that called it.
  ASSERT_EQ(expected.size(), actual.size());
  for (unsigned int k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE("plane " + std::to_string(k));
    EXPECT_TRUE(expected[k] == actual[k]);
  }
}

TEST(OxImageColorConversionKernels, EveryColourGivesTheSameGreyAndHsv) {
  for (unsigned int bytes : {3u, 4u}) {
    SCOPED_TRACE(std::to_string(bytes) + " bytes a pixel");
    expectSamePlanes(everyColour(bytes));
  }
}

TEST(OxImageColorConversionKernels, RandomImagesGiveTheSameGreyAndHsv) {
  std::mt19937 random(21);
  for (int k = 0; k < 200; ++k) {
    unsigned int const bytes = 3 + random() % 2;
    // The first image is a single pixel; later ones reach 37 x 23.
    unsigned int const width = k == 0 ? 1 : 1 + random() % 37, height = k == 0 ? 1 : 1 + random() % 23;
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", " + std::to_string(bytes));
    OxImage image(bytes, 0, width, height);
    unsigned char* p = image.multibytePointer();
    for (unsigned int i = 0; i < bytes * width * height; ++i)
      p[i] = static_cast<unsigned char>(random() >> 8);
    expectSamePlanes(image);
  }
}

}  // namespace
