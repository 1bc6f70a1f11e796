/*
 * Runs the reframing tool's resample and a plain per-pixel version on the same random cases and
 * expects equal return values and equal output images. The reference settles the output's byte
 * count, fills it with the colour, checks for refusals and only then copies sampled pixels, so
 * refused calls have an output to compare too. One seeded generator feeds all the draws, so adding
 * or removing a draw changes every case after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImagePoint.h"
#include "sensCore/processing/oxReframingTool.h"
#include "visualization/oxColor.h"

// Resampling against the per-pixel loop it replaced, kept here as the
// oracle: random rectangles inside, across and outside the input, masks,
// fill colours and output sizes down to one pixel.

namespace {

namespace reference {

// Rounds to the nearest byte and clamps: 0.25 gives 64.25 and so 64, 0.5 gives 128. The negated
// comparison also sends a NaN to 0, which a plain test for v <= 0 would let through to the cast.
unsigned char colorByte(double component) {
  double const v = component * 255.0 + 0.5;
  if (!(v > 0.0)) return 0;
  return v >= 255.0 ? 255 : static_cast<unsigned char>(v);
}

bool resample(OxImage const& in, OxImage& out, OxImagePoint const& topLeft, OxImagePoint const& bottomRight,
              OxImage const* mask, OxColor const& color) {
  unsigned char const fill[4] = {colorByte(color.red()), colorByte(color.green()), colorByte(color.blue()),
                                 colorByte(color.alpha())};
  unsigned int const b = in.multibytesPerValue();
  // An output with another byte count is re-created at its own width and height. This comes before
  // the refusal of unsupported byte counts, so a refused call can still change the output.
  if (out.multibytesPerValue() != b)
    out.zeroImage(b, out.bitsPerSubbyteValue(), out.imageWidth(), out.imageHeight());
  if (b != 1 && b != 3 && b != 4) {
    return false;
  }
  long long const W = out.imageWidth(), H = out.imageHeight();
  std::size_t const outPixels = static_cast<std::size_t>(W) * H;
  unsigned char* target = out.multibytePointer();
  if (target != nullptr) {
    // One memset is enough when the bytes of a fill pixel are all equal. Alpha counts only when
    // there are four bytes a pixel, and a one-byte image takes the red component.
    if (b == 1 || (fill[0] == fill[1] && fill[1] == fill[2] && (b == 3 || fill[2] == fill[3]))) {
      std::memset(target, fill[0], outPixels * b);
    } else {
      for (std::size_t k = 0; k < outPixels; ++k) std::memcpy(target + k * b, fill, b);
    }
  }
  double const x1 = topLeft.x(), y1 = topLeft.y();
  double const dx = bottomRight.x() - x1, dy = bottomRight.y() - y1;
  long long const inWidth = in.imageWidth(), inHeight = in.imageHeight();
  // Comes after the fill, so a rectangle without height leaves an output wholly in the colour. The
  // zero test must stay ahead of the division by dy.
  if (H == 0 || dy == 0.0 || inWidth == 0 || inHeight == 0 || target == nullptr) return false;
  double const s = dx / dy;
  double left, top, right, bottom;
  // The rectangle keeps its shape. If it is wider in proportion than the output, the bands go
  // above and below, otherwise left and right. For 20 x 10 into 20 x 20, s is 2, h is 10 and m is
  // 5, so the picture lies between 5 and 15.
  if (s > static_cast<double>(W) / static_cast<double>(H)) {
    double const h = static_cast<double>(W) / std::max(s, 1e-300);
    double const m = (H - h) / 2.0;
    left = 0.0;
    right = static_cast<double>(W);
    top = m;
    bottom = H - m;
  } else {
    double const m = (W - H * s) / 2.0;
    left = m;
    right = W - m;
    top = 0.0;
    bottom = static_cast<double>(H);
  }
  double const iw = 1.0 / std::max(right - left, 1e-300), ih = 1.0 / std::max(bottom - top, 1e-300);
  // The casts to whole numbers below are undefined for infinities and NaN, so such edges must
  // leave here.
  if (!std::isfinite(left + right + top + bottom)) return false;
  // Takes the pixels whose centres lie between the edges: 5 and 15 give 5 to 14. Corners swapped
  // on one axis make s negative and put left beyond right, so the loop over X is empty and just
  // the colour remains.
  long long const firstX = std::max(0LL, static_cast<long long>(std::ceil(left - 0.5)));
  long long const lastX = std::min(W - 1, static_cast<long long>(std::floor(right - 0.5)));
  long long const firstY = std::max(0LL, static_cast<long long>(std::ceil(top - 0.5)));
  long long const lastY = std::min(H - 1, static_cast<long long>(std::floor(bottom - 0.5)));
  unsigned char const* source = in.multibytePointer();
  unsigned char const* maskBytes = mask != nullptr ? mask->multibytePointer() : nullptr;
  std::size_t const maskSize = mask != nullptr ? mask->multibyteArraySize() : 0;
  // Samples are clamped to the input: a rectangle reaching past the image, or
  // a sample on its far edge, repeats the border pixels.
  auto clamped = [](double v, long long size) {
    if (!(v > 0.0)) return 0LL;
    // The upper bound is tested before the cast, since a double too large for a long long must not
    // be converted.
    return v >= static_cast<double>(size - 1) ? size - 1 : static_cast<long long>(v);
  };
  for (long long Y = firstY; Y <= lastY; ++Y) {
    // Maps the centre of the output row into the rectangle: with top 5, bottom 15 and a dy of 10
    // from y1 0, row 5 samples at 0.5 and reads source row 0. With both corners swapped the steps
    // run backwards and the picture is turned by half a turn.
    long long const sy = clamped(y1 + (Y + 0.5 - top) * ih * dy, inHeight);
    for (long long X = firstX; X <= lastX; ++X) {
      long long const sx = clamped(x1 + (X + 0.5 - left) * iw * dx, inWidth);
      unsigned char* o = target + (Y * W + X) * b;
      if (mask != nullptr) {
        // Source pixels the mask does not cover count as masked out.
        std::size_t const m =
            (static_cast<std::size_t>(sy) * mask->imageWidth() + sx) * mask->multibytesPerValue();
        // The first byte of a mask value decides, so the second byte of a two-byte mask has no
        // effect.
        if (maskBytes == nullptr || m >= maskSize || maskBytes[m] == 0) {
          std::memcpy(o, fill, b);
          continue;
        }
      }
      std::memcpy(o, source + (sy * inWidth + sx) * b, b);
    }
  }
  return true;
}

}  // namespace reference

OxImage randomImage(std::mt19937& random, unsigned int bytes, unsigned int width, unsigned int height) {
  OxImage image(bytes, 0, width, height);
  unsigned char* p = image.multibytePointer();
  for (unsigned int k = 0; k < bytes * width * height; ++k) p[k] = static_cast<unsigned char>(random() >> 8);
  return image;
}

TEST(OxReframingToolKernels, ResamplingMatchesThePerPixelLoop) {
  std::mt19937 random(31);
  std::uniform_real_distribution<double> coordinate(-5.0, 45.0);
  OxReframingTool const tool;
  for (int k = 0; k < 400; ++k) {
    unsigned int const bytes = std::vector<unsigned int>{1, 3, 4}[random() % 3];
    unsigned int const width = 1 + random() % 40, height = 1 + random() % 30;
    // Output sides may be 0, which exercises the early refusal, while input sides start at 1.
    unsigned int const outWidth = random() % 33, outHeight = random() % 25;
    OxImage const in = randomImage(random, bytes, width, height);
    // The mask's size is drawn independently of the input's, so it can be smaller or larger than
    // the image it masks.
    OxImage const mask = randomImage(random, 1 + random() % 2, 1 + random() % 45, 1 + random() % 35);
    bool const masked = random() % 3 == 0;
    // C++ leaves open which of the two coordinates is drawn first, so the same case number may
    // stand for different rectangles under different compilers.
    OxImagePoint const a(coordinate(random), coordinate(random));
    OxImagePoint const b = random() % 4 == 0 ? OxImagePoint(width, height)
                                             : OxImagePoint(coordinate(random), coordinate(random));
    OxColor const color(random() % 2 * 0.5, 0.25, random() % 2 * 0.25, 1.0);
    SCOPED_TRACE(std::to_string(k) + ": " + std::to_string(width) + " x " + std::to_string(height) +
                 " into " + std::to_string(outWidth) + " x " + std::to_string(outHeight));
    // Both outputs start with the same random bytes, so a pixel that one side writes and the other
    // leaves alone shows as a difference.
    OxImage expected = randomImage(random, bytes, outWidth, outHeight), actual = expected;
    EXPECT_EQ(reference::resample(in, expected, a, b, masked ? &mask : nullptr, color),
              tool.resample(in, actual, a, b, masked ? &mask : nullptr, color));
    EXPECT_TRUE(expected == actual);
  }
}

}  // namespace
