/*
 * Holds the image filters to exact equality with plain loops in the reference namespace: dilation,
 * the two low-pass passes, gradients, Sobel and halving. A test makes a random image, fills the
 * expected and the actual output with the same random bytes or marker value, runs both versions
 * and compares whole buffers. Pixels that a filter must leave alone are thereby checked too. The
 * generators have fixed seeds, and the last test chains the two low-pass passes to check the
 * combined filter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "sensCore/image/oxImage.h"
#include "sensCore/processing/oxImageFilter.h"

// The filters' row-pointer loops against the straightforward per-pixel loops
// they replaced, kept here as the oracle: every byte and every float must be
// the same, on random images of odd and tiny sizes, with all their borders.

namespace {

namespace reference {

bool isRgb(OxImage const& image) { return image.multibytesPerValue() == 3; }

// The pixels the gradients work on, inside a margin of a fortieth of the size but at least 8. An
// image of 400 x 20 has margins 10 and 8, which leaves columns 10 to 389 and rows 8 to 11.
struct Interior {
  explicit Interior(OxImage const& image)
      : width(image.imageWidth()),
        height(image.imageHeight()),
        mx(std::max(8u, width / 40)),
        my(std::max(8u, height / 40)) {}
  // Both ends meet at twice the margin: a side of 16 pixels leaves nothing, one of 17 a single row
  // or column. The factor is 64 bits wide so that the doubling cannot overflow.
  bool empty() const { return 2ull * my >= height || 2ull * mx >= width; }
  long long x0() const { return mx; }
  // One past the last column, in a signed type because callers combine these bounds with offsets
  // that may be negative.
  long long x1() const { return static_cast<long long>(width) - mx; }
  long long y0() const { return my; }
  long long y1() const { return static_cast<long long>(height) - my; }

  // width and height must stay declared before mx and my: members are initialised in this order,
  // and the margins are computed from the first two.
  unsigned int width, height, mx, my;
};

/// Tap weights of the low-pass filter: powers of two rising to the middle,
/// normalised to sum 1.
void tapWeights(unsigned int n, float* weights) {
  // Fills from both ends at once: 5 taps give 1, 2, 4, 2, 1. With an even count the last step
  // crosses the middle and overwrites the pair before it, so 4 taps give 1, 4, 4, 1. No taps at
  // all skip the loop, which would otherwise index below zero.
  for (unsigned int m = 0; m <= n / 2 && n > 0; ++m) weights[m] = weights[n - 1 - m] = std::ldexp(1.0f, m);
  // The closed form of the sum for odd and even counts alike: 4 and 5 taps both have n / 2 = 2,
  // and 3 * 4 - 2 = 10.
  float const sum = 3.0f * std::ldexp(1.0f, n / 2) - 2.0f;
  for (unsigned int i = 0; i < n; ++i) weights[i] /= sum;
}

// The tap sums are exact in double: at most 15 products of a byte and a
// single-precision weight within a few binary orders of each other need about
// 40 bits, so extended precision would give the same bytes.
unsigned char weightedByte(double sum) {
  // Written as a negation so that NaN gives 0 too. Clamping has to come before the cast, which is
  // undefined for values a byte cannot hold. The cast truncates, so 254.99 becomes 254.
  if (!(sum > 0.0)) return 0;
  return sum >= 255.0 ? 255 : static_cast<unsigned char>(sum);
}

/// Shared scheme of the gradients: the six samples of a Sobel kernel without
/// its middle line, offset columns (or rows) away, normalised by their sum.
unsigned int gradient(OxImage const& image, float* out, bool alongX, long long offset, bool greenOnly,
                      float threshold) {
  // A refused image and an image without strong gradients both return 0; the refusals leave out
  // untouched.
  if (!isRgb(image) || out == nullptr) return 0;
  Interior const interior(image);
  if (interior.empty()) return 0;
  // A negative offset swaps the two sides and so turns the sign of the gradient; its size is what
  // counts for the margin.
  long long const reach = offset < 0 ? -offset : offset;
  // The margin must cover the reach, or samples would come from outside the image. The step of one
  // pixel across the direction is covered by the minimum margin of 8.
  if (reach > (alongX ? interior.mx : interior.my)) return 0;
  unsigned char const* bytes = image.multibytePointer();
  long long const width = interior.width;
  auto sample = [&](long long x, long long y) -> int {
    unsigned char const* p = bytes + 3 * (y * width + x);
    return greenOnly ? p[1] : p[0] + p[1] + p[2];
  };
  // Lower limit of the divisor. It damps gradients in dark windows and prevents a division by zero
  // in black ones.
  float const floor = 108.0f * 3.0f;
  unsigned int count = 0;
  for (long long y = interior.y0(); y < interior.y1(); ++y) {
    for (long long x = interior.x0(); x < interior.x1(); ++x) {
      int negative[3], positive[3];
      for (int j = -1; j <= 1; ++j) {
        negative[j + 1] = alongX ? sample(x - offset, y + j) : sample(x + j, y - offset);
        positive[j + 1] = alongX ? sample(x + offset, y + j) : sample(x + j, y + offset);
      }
      // In the green form, 0 on one side and 200 on the other give sum 600 and weighted 800, so g
      // is 1.33. With 50 in place of 200 the sum is 150, the floor of 324 is used instead, and g
      // is 200 / 324 = 0.62.
      int const sum = negative[0] + negative[1] + negative[2] + positive[0] + positive[1] + positive[2];
      int const weighted =
          (positive[0] + 2 * positive[1] + positive[2]) - (negative[0] + 2 * negative[1] + negative[2]);
      float const norm = static_cast<float>(sum) > floor ? static_cast<float>(sum) : floor;
      float const g = static_cast<float>(weighted) / norm;
      // Only interior pixels are stored, so the margin keeps what the caller had there.
      out[y * width + x] = g;
      if (std::fabs(g) > threshold) ++count;
    }
  }
  return count;
}

// Adds the absolute gradients of both directions and writes the result as a grey into all three
// channels. The count returned is the number of pixels above the threshold.
unsigned int sobel(OxImage const& image, unsigned char* out, long long offset, bool offsetForm) {
  if (!isRgb(image) || out == nullptr) return 0;
  Interior const interior(image);
  // An offset too large for either margin has to be refused here: gradient would return without
  // writing, and the work arrays could still hold values from an earlier call.
  if (interior.empty() || offset > std::min(interior.mx, interior.my)) return 0;
  // Per-thread work arrays: no allocation once they reach the image's size.
  thread_local std::vector<float> gradientsX, gradientsY;
  std::size_t const n = static_cast<std::size_t>(interior.width) * interior.height;
  if (gradientsX.size() < n) {
    gradientsX.resize(n);
    gradientsY.resize(n);
  }
  float* const gx = gradientsX.data();
  float* const gy = gradientsY.data();
  // offsetForm also selects the green channel alone. The counts returned by both calls are not
  // used, so the threshold of 0 has no effect on the result.
  gradient(image, gx, true, offset, offsetForm, 0.0f);
  gradient(image, gy, false, offset, offsetForm, 0.0f);
  unsigned int count = 0;
  long long const width = interior.width;
  for (long long y = interior.y0(); y < interior.y1(); ++y) {
    for (long long x = interior.x0(); x < interior.x1(); ++x) {
      long long const k = y * width + x;
      float const m = std::fabs(gx[k]) + std::fabs(gy[k]);
      unsigned char value = 0;
      // Just above 0.04 the product is 5.12, so the smallest value other than 0 is 5. From m = 2
      // on, 128 m is 256 or more and is stored as 255.
      if (m > 0.04f) {
        float const scaled = std::floor(128.0f * m);
        value = scaled > 255.0f ? 255 : static_cast<unsigned char>(scaled);
        ++count;
      }
      // Pixels under the threshold are written as 0, not skipped; the margin alone is left as it
      // was.
      std::memset(out + 3 * k, value, 3);
    }
  }
  return count;
}
// The horizontal pass: reads one channel of the interleaved source and writes it as a plane of one
// byte a pixel. Columns inside the border are not written.
bool lpfX(OxImage const& image, unsigned char const* source, unsigned char* destination, unsigned int spacing,
          unsigned int nTaps, unsigned int channel) {
  // Comes first because the arrays below have room for maxNumTaps entries. The order of the checks
  // also shows in the result: too many taps fail for an image of any kind, while a bad channel
  // fails only for a three-byte one.
  if (nTaps > OxImageFilter::maxNumTaps) {
    return false;
  }
  if (!isRgb(image)) return true;
  if (channel > 2) return false;
  float weights[OxImageFilter::maxNumTaps];
  long long offsets[OxImageFilter::maxNumTaps];
  tapWeights(nTaps, weights);
  // Byte distances from the centre pixel, three bytes a column: 5 taps with spacing 2 give -12,
  // -6, 0, 6, 12. An even count reaches one step further to the left than to the right.
  for (unsigned int i = 0; i < nTaps; ++i)
    offsets[i] = (static_cast<long long>(i) - nTaps / 2) * static_cast<long long>(spacing) * 3;
  long long const width = image.imageWidth(), height = image.imageHeight();
  // Multiplying before halving keeps the border at least as wide as the reach, (nTaps / 2) *
  // spacing: for 5 taps with spacing 2 these are 5 and 4.
  long long const border = static_cast<long long>(nTaps) * spacing / 2;
  for (long long y = 0; y < height; ++y) {
    unsigned char const* row = source + 3 * y * width + channel;
    unsigned char* plane = destination + y * width;
    // The bounds are signed, so an image narrower than two borders runs the loop zero times.
    for (long long x = border; x < width - border; ++x) {
      double sum = 0.0;
      for (unsigned int i = 0; i < nTaps; ++i)
        sum += static_cast<double>(weights[i]) * row[3 * x + offsets[i]];
      plane[x] = weightedByte(sum);
    }
  }
  return true;
}

// The vertical pass, the counterpart of lpfX: reads the plane and writes one channel of an
// interleaved image, leaving the other two channels as they are.
bool lpfY(OxImage const& image, unsigned char const* source, unsigned char* destination, unsigned int spacing,
          unsigned int nTaps, unsigned int channel) {
  if (nTaps > OxImageFilter::maxNumTaps) {
    return false;
  }
  if (!isRgb(image)) return true;
  if (channel > 2) return false;
  float weights[OxImageFilter::maxNumTaps];
  long long offsets[OxImageFilter::maxNumTaps];
  tapWeights(nTaps, weights);
  long long const width = image.imageWidth(), height = image.imageHeight();
  // The same steps as in lpfX, but in whole rows of the plane, which has one byte a pixel.
  for (unsigned int i = 0; i < nTaps; ++i)
    offsets[i] = (static_cast<long long>(i) - nTaps / 2) * static_cast<long long>(spacing) * width;
  long long const border = static_cast<long long>(nTaps) * spacing / 2;
  for (long long y = border; y < height - border; ++y) {
    unsigned char const* plane = source + y * width;
    unsigned char* row = destination + 3 * y * width + channel;
    // The border is left out at the sides too. With the same taps and spacing in both passes, the
    // columns lpfX did not write are therefore never read.
    for (long long x = border; x < width - border; ++x) {
      double sum = 0.0;
      for (unsigned int i = 0; i < nTaps; ++i) sum += static_cast<double>(weights[i]) * plane[x + offsets[i]];
      row[3 * x] = weightedByte(sum);
    }
  }
  return true;
}

// Each channel becomes its maximum over the window. An image that is not three bytes a pixel, a
// null output or a window too large for the image returns true with nothing written.
bool dilate(OxImage const& image, unsigned int windowWidth, unsigned int windowHeight, unsigned char* out) {
  if (!isRgb(image) || out == nullptr) return true;
  long long const width = image.imageWidth(), height = image.imageHeight();
  // An even window is not centred: a width of 4 gives fx = 2 and covers x - 2 to x + 1. A size of
  // 0 has no samples, so the maxima stay at 0 and the whole output becomes black.
  long long const fx = windowWidth / 2, ey = windowHeight / 2;
  if (ey >= height - ey || fx >= width - fx) return true;
  unsigned char const* bytes = image.multibytePointer();
  // Separable: the row maxima first, then the maxima of those down the
  // columns, each as a running maximum over whole byte runs so that the
  // compiler can vectorise it.
  thread_local std::vector<unsigned char> rowMaxima;
  std::size_t const rowBytes = static_cast<std::size_t>(3 * width);
  std::size_t const n = rowBytes * static_cast<std::size_t>(height);
  // The buffer only grows, so it can hold rows of an earlier image; the fill below clears each run
  // before maxima are taken.
  if (rowMaxima.size() < n) rowMaxima.resize(n);
  unsigned char* const rowMax = rowMaxima.data();
  std::size_t const first = static_cast<std::size_t>(3 * fx),
                    last = static_cast<std::size_t>(3 * (width - fx));
  // Covers the rows at the top and bottom as well, because the column pass reads up to ey rows
  // beyond the ones it writes.
  for (long long y = 0; y < height; ++y) {
    unsigned char const* const in = bytes + y * rowBytes;
    unsigned char* const m = rowMax + y * rowBytes;
    std::fill(m + first, m + last, 0);
    for (unsigned int i = 0; i < windowWidth; ++i) {
      // shifted[k] is the byte i pixels to the right of the window's left end. The shift is a
      // multiple of three bytes, so red is compared with red.
      unsigned char const* const shifted = in + 3 * static_cast<std::size_t>(i) - first;
      for (std::size_t k = first; k < last; ++k) m[k] = std::max(m[k], shifted[k]);
    }
  }
  // Writes only pixels whose window lies inside the image; the frame around them keeps the
  // caller's bytes.
  for (long long y = ey; y < height - ey; ++y) {
    unsigned char* const o = out + y * rowBytes;
    std::fill(o + first, o + last, 0);
    for (unsigned int j = 0; j < windowHeight; ++j) {
      unsigned char const* const m = rowMax + (y - ey + j) * rowBytes;
      for (std::size_t k = first; k < last; ++k) o[k] = std::max(o[k], m[k]);
    }
  }
  return true;
}

// Halves the image in two passes, columns into a work buffer and then rows into out, each
// smoothing with weights 1, 2, 1. A format other than three bytes a pixel returns true and writes
// nothing; an image under 3 pixels in either direction returns false.
bool reduce2(OxImage const& image, unsigned char* out) {
  if (!isRgb(image)) return true;
  std::size_t const width = image.imageWidth(), height = image.imageHeight();
  // Both passes end on a pair of source samples, which needs three of them.
  if (width < 3 || height < 3 || out == nullptr) return false;
  std::size_t const halfWidth = width / 2, rows = (height - 1) / 2;
  thread_local std::vector<unsigned char> halved;
  if (halved.size() < 3 * halfWidth * height) halved.resize(3 * halfWidth * height);
  unsigned char const* bytes = image.multibytePointer();
  // The number of output pixels with a full 1, 2, 1 window; the width is tested first because
  // width - 5 would wrap around in an unsigned type. Width 8 gives 2: pixel 0 from columns 1, 2, 3
  // and pixel 1 from columns 3, 4, 5.
  std::size_t const smoothed = width >= 5 ? (width - 5) / 2 + 1 : 0;
  // The next output pixel, a plain mean of the last two columns. For width 8 this is pixel 2, from
  // columns 6 and 7.
  std::size_t const paired = (width - 1) / 2 - 1;
  for (std::size_t y = 0; y < height; ++y) {
    unsigned char const* s = bytes + 3 * width * y;
    unsigned char* t = halved.data() + 3 * halfWidth * y;
    for (std::size_t i = 0; i < smoothed; ++i)
      for (int c = 0; c < 3; ++c)
        t[3 * i + c] = static_cast<unsigned char>(
            (s[3 * (2 * i + 1) + c] + 2 * s[3 * (2 * i + 2) + c] + s[3 * (2 * i + 3) + c]) / 4);
    // An even width has one output column more than the two rules fill, so it is set to 0
    // explicitly: the buffer is reused and may hold old bytes. For width 8 that is column 3.
    for (int c = 0; c < 3; ++c) {
      t[3 * paired + c] = static_cast<unsigned char>((s[3 * (width - 2) + c] + s[3 * (width - 1) + c]) / 2);
      if (paired + 1 < halfWidth) t[3 * (paired + 1) + c] = 0;
    }
  }
  std::size_t const row = 3 * halfWidth;
  // Row k uses buffer rows 2k, 2k + 1 and 2k + 2, starting from row 0, whereas the columns start
  // from 1. The last output row is left for the pair below.
  for (std::size_t k = 0; k + 1 < rows; ++k) {
    unsigned char const* t = halved.data() + 2 * k * row;
    for (std::size_t i = 0; i < row; ++i)
      out[k * row + i] = static_cast<unsigned char>((t[i] + 2 * t[row + i] + t[2 * row + i]) / 4);
  }
  // The last row is the mean of the final two, whatever the parity: height 7 pairs rows 5 and 6,
  // height 8 pairs 6 and 7 and does not use row 5.
  unsigned char const* last = halved.data() + (height - 2) * row;
  for (std::size_t i = 0; i < row; ++i)
    out[(rows - 1) * row + i] = static_cast<unsigned char>((last[i] + last[row + i]) / 2);
  return true;
}

}  // namespace reference

/// Random bytes in one of three mixes: uniform, mostly 0 and 255 (clamps,
/// exact multiples, black windows), or small values (sums below the
/// gradients' floor).
void fillRandom(std::mt19937& random, unsigned char* p, std::size_t n, unsigned int mix) {
  for (std::size_t k = 0; k < n; ++k) {
    // The two lowest bits pick the case and the value comes from bit 8 upwards, so the choice does
    // not shape the value.
    unsigned int const r = random();
    if (mix == 1)
      p[k] = (r & 3) == 0 ? 0 : (r & 3) == 1 ? 255 : static_cast<unsigned char>(r >> 8);
    else if (mix == 2)
      p[k] = static_cast<unsigned char>((r >> 8) & 7);
    else
      p[k] = static_cast<unsigned char>(r >> 8);
  }
}

OxImage randomImage(std::mt19937& random, unsigned int width, unsigned int height) {
  OxImage image(3, 0, width, height);
  if (width > 0 && height > 0)
    fillRandom(random, image.multibytePointer(), 3ull * width * height, random() % 3);
  return image;
}

// Start contents for output buffers. As both sides get the same bytes, a write to a pixel that
// should stay untouched is likely to show.
std::vector<unsigned char> garbage(std::mt19937& random, std::size_t n) {
  std::vector<unsigned char> bytes(n);
  fillRandom(random, bytes.data(), n, 0);
  return bytes;
}

/// Image sizes: the tiny and one-pixel-wide ones first, then random ones,
/// some wide enough for margins above 8.
std::vector<std::pair<unsigned int, unsigned int>> sizes(std::mt19937& random, unsigned int count,
                                                         unsigned int largest) {
  // 17 x 17 has exactly one interior pixel, while 400 x 20 and 21 x 401 get a margin of 10 along
  // their longer side.
  std::vector<std::pair<unsigned int, unsigned int>> all = {
      {1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 3}, {17, 17}, {18, 19}, {33, 5}, {400, 20}, {21, 401}};
  while (all.size() < count) all.emplace_back(1 + random() % largest, 1 + random() % largest);
  return all;
}

std::string shapeOf(unsigned int width, unsigned int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

TEST(OxImageFilterKernels, DilationMatchesTheWindowMaxima) {
  std::mt19937 random(11);
  for (auto const& [width, height] : sizes(random, 300, 40)) {
    OxImage const image = randomImage(random, width, height);
    // Windows beyond the unrolled small ones too.
    unsigned int const kw = random() % 10, kh = random() % 10;
    SCOPED_TRACE(shapeOf(width, height) + ", window " + shapeOf(kw, kh));
    std::vector<unsigned char> expected = garbage(random, 3ull * width * height), actual = expected;
    // Checks the return value as well, since an oversized window must leave the buffer unchanged
    // and still report success.
    EXPECT_EQ(reference::dilate(image, kw, kh, expected.data()),
              OxImageFilter::dilate(image, kw, kh, actual.data()));
    EXPECT_EQ(expected, actual);
  }
}

TEST(OxImageFilterKernels, LowPassPassesMatchTheWeightedSums) {
  std::mt19937 random(12);
  for (auto const& [width, height] : sizes(random, 400, 60)) {
    OxImage const image = randomImage(random, width, height);
    // The ranges include the edges: no taps, spacing 0, where all taps read the same pixel, and
    // channel 3, which must be refused with the output untouched.
    unsigned int const taps = random() % 17, spacing = random() % 4, channel = random() % 4;
    SCOPED_TRACE(shapeOf(width, height) + ", " + std::to_string(taps) + " taps, spacing " +
                 std::to_string(spacing) + ", channel " + std::to_string(channel));
    std::size_t const n = static_cast<std::size_t>(width) * height;
    std::vector<unsigned char> expected = garbage(random, n), actual = expected;
    EXPECT_EQ(reference::lpfX(image, image.multibytePointer(), expected.data(), spacing, taps, channel),
              OxImageFilter::lpfX(image, image.multibytePointer(), actual.data(), spacing, taps, channel));
    EXPECT_EQ(expected, actual);
    // The vertical pass gets a random plane instead of the first pass's result, so that a fault in
    // one pass is not reported for the other.
    std::vector<unsigned char> const plane = garbage(random, n);
    expected = garbage(random, 3 * n);
    actual = expected;
    EXPECT_EQ(reference::lpfY(image, plane.data(), expected.data(), spacing, taps, channel),
              OxImageFilter::lpfY(image, plane.data(), actual.data(), spacing, taps, channel));
    EXPECT_EQ(expected, actual);
  }
}

TEST(OxImageFilterKernels, LowPassOfEveryTapCountMatchesOnSaturatedImages) {
  // All-255 windows are the exact multiples whose truncation depends on how
  // the weights were rounded.
  std::mt19937 random(13);
  for (unsigned int taps = 0; taps <= OxImageFilter::maxNumTaps; ++taps) {
    SCOPED_TRACE(std::to_string(taps) + " taps");
    // Wide enough that every tap count has rows of whole vector blocks.
    OxImage image(3, 0, 101, 37);
    // The first five rows are then overwritten with a mix of 0, 255 and random bytes; the other 32
    // stay at 255. If rounded weights sum to slightly under 1, such a row gives 254 instead of
    // 255, and both sides must agree on it.
    image.setTo(255);
    fillRandom(random, image.multibytePointer(), 3 * 101 * 5, 1);
    std::vector<unsigned char> expected(101 * 37, 7), actual = expected;
    reference::lpfX(image, image.multibytePointer(), expected.data(), 1, taps, 1);
    OxImageFilter::lpfX(image, image.multibytePointer(), actual.data(), 1, taps, 1);
    EXPECT_EQ(expected, actual);
  }
}

TEST(OxImageFilterKernels, GradientsAndSobelMatchBitForBit) {
  std::mt19937 random(14);
  for (auto const& [width, height] : sizes(random, 200, 70)) {
    OxImage const image = randomImage(random, width, height);
    // Runs from -2 to 10: negative, zero and, for margins of 8, too large.
    int const offset = static_cast<int>(random() % 13) - 2;
    SCOPED_TRACE(shapeOf(width, height) + ", offset " + std::to_string(offset));
    std::size_t const n = static_cast<std::size_t>(width) * height;
    // Even forms go along x, odd ones along y. Forms 0 and 1 sum the channels with offset 1 and
    // threshold 0.1; forms 2 and 3 use green alone with the random offset and threshold 0.04.
    for (int form = 0; form < 4; ++form) {
      SCOPED_TRACE(form);
      bool const alongX = form % 2 == 0, offsetForm = form >= 2;
      // No gradient can be -7, as its size never exceeds 2, so cells that were not written stay
      // recognisable.
      std::vector<float> expected(n, -7.0f), actual = expected;
      unsigned int const expectedCount =
          offsetForm ? reference::gradient(image, expected.data(), alongX, offset, true, 0.04f)
                     : reference::gradient(image, expected.data(), alongX, 1, false, 0.1f);
      unsigned int const actualCount = offsetForm
                                           ? (alongX ? OxImageFilter::gradX(image, actual.data(), offset)
                                                     : OxImageFilter::gradY(image, actual.data(), offset))
                                           : (alongX ? OxImageFilter::gradX(image, actual.data())
                                                     : OxImageFilter::gradY(image, actual.data()));
      EXPECT_EQ(expectedCount, actualCount);
      // Compares the bits, which also tells 0 from -0, a difference that == on floats would hide.
      EXPECT_EQ(0, std::memcmp(expected.data(), actual.data(), n * sizeof(float)));
    }
    // Sobel gets 0 in place of a negative offset. Offset 0 compares each side with itself, so its
    // interior comes out black.
    unsigned int const k = static_cast<unsigned int>(std::max(offset, 0));
    std::vector<unsigned char> expected = garbage(random, 3 * n), actual = expected;
    EXPECT_EQ(reference::sobel(image, expected.data(), 1, false),
              OxImageFilter::sobelFilter(image, actual.data()));
    EXPECT_EQ(expected, actual);
    // Continues on the buffers of the first comparison, which are equal if that one passed.
    EXPECT_EQ(reference::sobel(image, expected.data(), k, true),
              OxImageFilter::sobelFilter(image, actual.data(), k));
    EXPECT_EQ(expected, actual);
  }
}

TEST(OxImageFilterKernels, HalvingMatchesBothPasses) {
  std::mt19937 random(15);
  for (auto const& [width, height] : sizes(random, 300, 50)) {
    OxImage const image = randomImage(random, width, height);
    SCOPED_TRACE(shapeOf(width, height));
    // Room for the halved image and five bytes more that neither side may change. The maximum
    // keeps at least one row's worth for heights of 1 and 2, which are refused.
    std::size_t const n = 3ull * (width / 2) * std::max(1u, (height - 1) / 2) + 5;
    std::vector<unsigned char> expected = garbage(random, n), actual = expected;
    EXPECT_EQ(reference::reduce2(image, expected.data()), OxImageFilter::reduce2(image, actual.data()));
    EXPECT_EQ(expected, actual);
  }
}

TEST(OxImageFilterKernels, LowPassFilterInOneSweepMatchesBothPasses) {
  // Horizontal borders no wider than the vertical ones: the vertical pass
  // then reads only plane columns that this call filtered.
  std::mt19937 random(16);
  for (auto const& [width, height] : sizes(random, 300, 60)) {
    unsigned int const spacing = random() % 4, tapsY = random() % 16, channel = random() % 3;
    // Lowered below until its border is no wider than the vertical one. With spacing 1 and tapsY 4
    // the border is 2, so 9 taps drop to 5, as 5 / 2 is 2. The loop ends at 0 taps at the latest.
    unsigned int tapsX = random() % 16;
    while (tapsX * spacing / 2 > tapsY * spacing / 2) --tapsX;
    SCOPED_TRACE(shapeOf(width, height) + ", taps " + std::to_string(tapsX) + " and " +
                 std::to_string(tapsY) + ", spacing " + std::to_string(spacing) + ", channel " +
                 std::to_string(channel));
    OxImage expected = randomImage(random, width, height);
    // Copied before the reference passes, because they change their image in place.
    OxImage actual = expected;
    std::vector<unsigned char> plane(static_cast<std::size_t>(width) * height);
    // The horizontal pass must be finished before the second one starts to overwrite the image it
    // reads from. The second pass then takes its samples from the plane alone.
    reference::lpfX(expected, expected.multibytePointer(), plane.data(), spacing, tapsX, channel);
    reference::lpfY(expected, plane.data(), expected.multibytePointer(), spacing, tapsY, channel);
    EXPECT_TRUE(OxImageFilter::lowPassFilter(actual, spacing, tapsX, tapsY, channel));
    EXPECT_TRUE(expected == actual);
  }
}

}  // namespace
