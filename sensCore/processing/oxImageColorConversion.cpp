/*
 * Converts pixel bytes between RGB, YUV, HSV, grey and BMP order, and evens out the exposure and
 * colour cast of an RGB image. The grey and HSV conversions first check the input's pixel size,
 * give the output planes a matching shape where they lack one, and then pass raw byte arrays to a
 * per-pixel kernel. The colour correction measures four rectangles, takes its gains from the two
 * that agree best, and rescales the pixels in place. Pixel rows are addressed as packed, without
 * padding; the BMP buffer alone has padded rows.
 */
#include "sensCore/processing/oxImageColorConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "foundCore/oxPrint.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/processing/oxHsvSplit.h"

namespace {

// Drops the fraction, so 254.9 gives 254. The range tests come first because converting a double
// outside the byte's range is undefined.
unsigned char truncatedByte(double v) {
  if (v > 255.0) return 255;
  if (v < 0.0) return 0;
  return static_cast<unsigned char>(v);
}

// The half is added after the range tests: the largest value left, 255.0, becomes 255.5 and still
// truncates to 255.
unsigned char roundedByte(double v) {
  if (v > 255.0) return 255;
  if (v < 0.0) return 0;
  return static_cast<unsigned char>(v + 0.5);
}

bool hasRgbBytes(OxImage const& image) {
  unsigned int const n = image.multibytesPerValue();
  return n == 3 || n == 4;
}

// Tells whether an existing plane can be overwritten as it stands; otherwise the callers re-create
// it.
bool isPlaneOf(OxImage const& plane, OxImage const& image) {
  return plane.multibytesPerValue() == 1 && plane.bitsPerSubbyteValue() == 0 &&
         plane.imageWidth() == image.imageWidth() && plane.imageHeight() == image.imageHeight();
}

// Statistics of one sampled rectangle: `total` counts its pixels, `valid` those with green above
// 20. `red` and `blue` are means of R/G and B/G over the valid pixels, `intensity` the mean over
// all of them.
struct Spot {
  unsigned int total = 0;
  unsigned int valid = 0;
  float red = 0.0f;
  float blue = 0.0f;
  float intensity = 0.0f;
};

// Spot sums stay in single precision on purpose: the ratios and the threshold
// of the colour correction follow from them.
bool sampleSpot(unsigned char const* bytes, unsigned int width, unsigned int x0, unsigned int y0,
                unsigned int w, unsigned int h, Spot& spot) {
  // The ratios are averaged pixel by pixel, so a bright pixel weighs no more than a dim one. The
  // counts add to what `spot` holds, so it must arrive zeroed, and the rectangle must lie inside
  // the image.
  float redSum = 0.0f, blueSum = 0.0f, intensitySum = 0.0f;
  for (unsigned int y = y0; y < y0 + h; ++y) {
    for (unsigned int x = x0; x < x0 + w; ++x) {
      // Widened before the multiplication, so that the offset of a large image does not wrap at 32
      // bits.
      unsigned char const* p = bytes + 3 * (static_cast<std::size_t>(y) * width + x);
      float const r = p[0], g = p[1], b = p[2];
      ++spot.total;
      intensitySum += (r + g + b) * 0.3333f;
      // Keeps the division away from zero and from dark pixels with coarse ratios. Such pixels
      // still count in `total` and in the intensity.
      if (g > 20.0f) {
        ++spot.valid;
        redSum += r / g;
        blueSum += b / g;
      }
    }
  }
  // Also covers an empty rectangle, so neither division below can be by zero.
  if (spot.valid < 1) return false;
  spot.red = redSum / static_cast<float>(spot.valid);
  spot.blue = blueSum / static_cast<float>(spot.valid);
  spot.intensity = intensitySum / static_cast<float>(spot.total);
  return true;
}

/// o[k] = max(R, G, B) of pixel k, Step bytes a pixel; a pixel step known to
/// the compiler keeps the loop free of index arithmetic.
template <unsigned int Step>
void brightestChannels(unsigned char const* p, std::size_t n, unsigned char* o) {
  for (std::size_t k = 0; k < n; ++k, p += Step) {
    unsigned int const r = p[0], g = p[1], b = p[2];
    unsigned int const rg = r > g ? r : g;
    o[k] = static_cast<unsigned char>(rg > b ? rg : b);
  }
}

#if defined(__x86_64__)
/// Sixteen RGB pixels at a time: the byte stream's maxima over each byte and
/// its next two (byte shifts across the three loaded vectors), then every
/// third of them gathered by byte shuffles. The compiler vectorises the
/// strided loop above only with costly per-lane inserts.
__attribute__((target("ssse3"))) void brightestRgbShuffled(unsigned char const* p, std::size_t n,
                                                           unsigned char* o) {
  // An index of -1 yields a zero byte, so the three shuffles can be joined by OR. Pixels start at
  // every third byte of the 48: six in the first vector (0 to 15), five in the second (18 is its
  // byte 2) and five in the third (33 is its byte 1).
  __m128i const fromFirst = _mm_setr_epi8(0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  __m128i const fromSecond = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14, -1, -1, -1, -1, -1);
  __m128i const fromThird = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 4, 7, 10, 13);
  std::size_t k = 0;
  for (; k + 16 <= n; k += 16, p += 48) {
    __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p));
    __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 16));
    __m128i const c = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 32));
    // The sixth pixel starts at byte 15 of `a`, so its green and blue are the first two bytes of
    // `b`; the aligned shifts bring them in.
    __m128i const ma = _mm_max_epu8(_mm_max_epu8(a, _mm_alignr_epi8(b, a, 1)), _mm_alignr_epi8(b, a, 2));
    __m128i const mb = _mm_max_epu8(_mm_max_epu8(b, _mm_alignr_epi8(c, b, 1)), _mm_alignr_epi8(c, b, 2));
    // Zeros may be shifted in here: the last pixel starts at byte 13 and ends at byte 15, so no
    // gathered maximum needs a later byte.
    __m128i const mc = _mm_max_epu8(_mm_max_epu8(c, _mm_srli_si128(c, 1)), _mm_srli_si128(c, 2));
    __m128i const brightest =
        _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(ma, fromFirst), _mm_shuffle_epi8(mb, fromSecond)),
                     _mm_shuffle_epi8(mc, fromThird));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + k), brightest);
  }
  // Handles the last 0 to 15 pixels, which keeps the 48-byte loads from running past the input.
  brightestChannels<3>(p, n - k, o + k);
}
#endif

void brightestRgb(unsigned char const* p, std::size_t n, unsigned char* o) {
#if defined(__x86_64__)
  // Asked once and kept; the shuffled loop must not run on a processor without these instructions.
  static bool const shuffles = __builtin_cpu_supports("ssse3");
  if (shuffles) return brightestRgbShuffled(p, n, o);
#endif
  brightestChannels<3>(p, n, o);
}

// Symmetric measure of disagreement, 1 for equal positive values: 0.5 against 1 gives 2. A zero
// argument gives infinity or NaN, which the caller filters out.
float ratioSpread(float a, float b) { return std::max(a / b, b / a); }

}  // namespace

void OxImageColorConversion::rgbToYuv(unsigned char const* rgb, unsigned char* yuv) {
  // All three inputs are read before any output is written, so both pointers may name the same
  // array. White gives Y = 0.859 x 255 + 16 = 235.045, stored as 235.
  double const r = rgb[0], g = rgb[1], b = rgb[2];
  yuv[0] = truncatedByte(0.257 * r + 0.504 * g + 0.098 * b + 16.0);
  yuv[1] = truncatedByte(-0.148 * r - 0.291 * g + 0.439 * b + 128.0);
  yuv[2] = truncatedByte(0.439 * r - 0.368 * g - 0.071 * b + 128.0);
}

void OxImageColorConversion::yuvToRgb(unsigned char const* yuv, unsigned char* rgb) {
  // Luma below 16 turns negative here and is clamped later. Y = 235 with neutral chroma 128 gives
  // 1.164 x 219 = 254.916, rounded to 255.
  double const y = static_cast<int>(yuv[0]) - 16;
  double const u = static_cast<int>(yuv[1]) - 128;
  double const v = static_cast<int>(yuv[2]) - 128;
  rgb[0] = roundedByte(1.164 * y + 1.596 * v);
  rgb[1] = roundedByte(1.164 * y - 0.813 * v - 0.391 * u);
  rgb[2] = roundedByte(1.164 * y + 2.018 * u);
}

bool OxImageColorConversion::unpackRGGB(OxImage& image, unsigned char* out) {
  // An image of bits only holds no mosaic bytes to read.
  if (image.multibytesPerValue() == 0) {
    Ox::Print::instance().write(4, " UnpackRGGB -- source image has no bytes a pixel \n");
    return false;
  }
  if (image.multibytesPerValue() != 1)
    Ox::Print::instance().write(4, " UnpackRGGB -- source image has more than one channel \n");
  unsigned int const width = image.imageWidth();
  // A 5 x 5 mosaic has 2 x 2 cells; each cell yields one pixel without interpolation. Row
  // addresses still use the full width, which steps over the odd column.
  unsigned int const cells = width / 2, cellRows = image.imageHeight() / 2;
  // An image too small for one cell counts as success and leaves `out` untouched, as does a null
  // pixel pointer below.
  if (cells == 0 || cellRows == 0) return true;
  unsigned char const* mosaic = image.multibytePointer();
  if (mosaic == nullptr) return true;
  for (unsigned int cy = 0; cy < cellRows; ++cy) {
    unsigned char const* top = mosaic + static_cast<std::size_t>(2 * cy) * width;
    unsigned char const* bottom = top + width;
    unsigned char* o = out + static_cast<std::size_t>(cy) * cells * 3;
    for (unsigned int cx = 0; cx < cells; ++cx, o += 3) {
      o[0] = top[2 * cx];
      o[1] = top[2 * cx + 1];
      o[2] = bottom[2 * cx + 1];
    }
  }
  return true;
}

unsigned char* OxImageColorConversion::displayBuffer(OxImage& image) {
  // This changes the caller's image, and the pointer and sizes must be read after it to describe
  // the converted pixels.
  image.convertSelfToRGB();
  unsigned char const* bytes = image.multibytePointer();
  if (bytes == nullptr || image.multibyteArraySize() == 0 || image.multibytesPerValue() != 3) return nullptr;
  std::size_t const width = image.imageWidth(), height = image.imageHeight();
  // Row bits rounded up to whole 32-bit words: width 5 needs 15 bytes, and (120 + 31) / 32 = 4
  // words make 16.
  std::size_t const rowSize = ((24 * width + 31) / 32) * 4;
  unsigned char* buffer = new unsigned char[rowSize * height];
  for (std::size_t y = 0; y < height; ++y) {
    unsigned char const* in = bytes + 3 * width * y;
    // The first image row goes to the last buffer row, giving the bottom-up order.
    unsigned char* o = buffer + rowSize * (height - 1 - y);
    for (std::size_t x = 0; x < width; ++x, in += 3, o += 3) {
      o[0] = in[2];
      o[1] = in[1];
      o[2] = in[0];
    }
    // Defined padding, so that a written BMP holds no stale heap bytes.
    std::memset(o, 0, rowSize - 3 * width);
  }
  return buffer;
}

bool OxImageColorConversion::spotSampleImg(OxImage const& image, float& intensity, float& redRatio,
                                           float& blueRatio) {
  unsigned int const width = image.imageWidth(), height = image.imageHeight();
  // The fractions are single-precision constants, but their products with
  // the size are exact: 0.7f is just below 0.7, so 0.7f x 640 truncates to
  // 447, where the product rounded to single precision would give 448.
  double const W = width, H = height;
  // For 640 x 480 the spots start at x = 64 and 447, y = 48 and 335, and measure 96 x 72. Since
  // 0.7 + 0.15 is below 1, they stay inside the image. A side under 7 pixels makes them empty, and
  // the sampling fails.
  unsigned int const spotX[2] = {static_cast<unsigned int>(0.1f * W), static_cast<unsigned int>(0.7f * W)};
  unsigned int const spotY[2] = {static_cast<unsigned int>(0.1f * H), static_cast<unsigned int>(0.7f * H)};
  unsigned int const w = static_cast<unsigned int>(0.15f * W), h = static_cast<unsigned int>(0.15f * H);
  // The outputs keep the caller's values; `colorCorrectRGB` starts its ratios at 0 and so
  // recognises this case.
  if (image.multibytesPerValue() != 3) return true;
  unsigned char const* bytes = image.multibytePointer();
  if (bytes == nullptr) return false;
  Spot spots[4];
  // Spots 0 and 1 are the upper left and right, 2 and 3 the lower ones. One spot without a valid
  // pixel fails the whole sampling.
  for (unsigned int s = 0; s < 4; ++s)
    if (!sampleSpot(bytes, width, spotX[s % 2], spotY[s / 2], w, h, spots[s])) return false;
  // Identical spots score 3, one for each ratio; a pair scoring 1000 or more is not accepted.
  float best = 1000.0f;
  int chosenA = -1, chosenB = -1;
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      Spot const& sa = spots[a];
      Spot const& sb = spots[b];
      // Both spots need more than a quarter of valid pixels: of 96 x 72 = 6912, at least 1729.
      if (sa.valid <= sa.total / 4 || sb.valid <= sb.total / 4) continue;
      float const score = ratioSpread(sa.red, sb.red) + ratioSpread(sa.blue, sb.blue) +
                          ratioSpread(sa.intensity, sb.intensity);
      // A mean ratio of 0 makes the score infinite or NaN, which is rejected here. On equal scores
      // the earlier pair stays.
      if (std::isfinite(score) && score < best) {
        best = score;
        chosenA = a;
        chosenB = b;
      }
    }
  }
  if (chosenA < 0) return false;
  Spot const& sa = spots[chosenA];
  Spot const& sb = spots[chosenB];
  intensity = (sa.intensity + sb.intensity) * 0.5f;
  redRatio = (sa.red + sb.red) * 0.5f;
  blueRatio = (sa.blue + sb.blue) * 0.5f;
  return true;
}

bool OxImageColorConversion::RGBToGray(OxImage const& in, OxImage& out) {
  if (!hasRgbBytes(in)) return false;
  // Re-creating the output would drop an input that is also the output.
  if (&in == &out) {
    OxImage const source = in;
    return RGBToGray(source, out);
  }
  // Must precede fetching the output pointer. A plane of the right shape is reused, since every
  // byte of it is overwritten.
  if (!isPlaneOf(out, in)) out.zeroImage(1, 0, in.imageWidth(), in.imageHeight());
  std::size_t const n = static_cast<std::size_t>(in.imageWidth()) * in.imageHeight();
  // The output already has its empty shape here, and no pixel pointer is needed.
  if (n == 0) return true;
  if (in.multibytesPerValue() == 3)
    brightestRgb(in.multibytePointer(), n, out.multibytePointer());
  else
    brightestChannels<4>(in.multibytePointer(), n, out.multibytePointer());
  return true;
}

bool OxImageColorConversion::rgbToHsv(OxImage const& in, OxXmlVectorType<OxImage>& planes) {
  if (!hasRgbBytes(in)) return false;
  unsigned int const width = in.imageWidth(), height = in.imageHeight();
  if (planes.size() != 3) {
    planes.resize(3);
    for (unsigned int k = 0; k < 3; ++k) planes[k].zeroImage(1, 0, width, height);
  } else {
    // Only planes of another shape are re-created; the order is hue, saturation, value.
    for (unsigned int k = 0; k < 3; ++k)
      if (!isPlaneOf(planes[k], in)) planes[k].zeroImage(1, 0, width, height);
  }
  std::size_t const n = static_cast<std::size_t>(width) * height;
  if (n == 0) return true;
  OxHsvSplit::split(in.multibytePointer(), n, in.multibytesPerValue(), planes[0].multibytePointer(),
                    planes[1].multibytePointer(), planes[2].multibytePointer());
  return true;
}

bool OxImageColorConversion::colorCorrectRGB(OxImage& image) {
  float intensity = 0.0f, redRatio = 0.0f, blueRatio = 0.0f;
  // Zero ratios mean that nothing was sampled or that red or blue is absent from the spots; the
  // gains below would divide by them.
  if (!spotSampleImg(image, intensity, redRatio, blueRatio) || redRatio <= 0.0f || blueRatio <= 0.0f)
    return false;
  // Pixels must be 15% brighter than the sampled spots to survive, and brighter than 20 in any
  // case.
  float const threshold = std::max(20.0f, 1.15f * intensity);
  float const greenGain = 40.0f / intensity;
  // Scales the spots' average colour to about 40 in each channel. With intensity 100 and ratios 2
  // and 0.5 the gains are 0.2, 0.4 and 0.8, so (200, 100, 50), whose mean of about 116.7 passes
  // the threshold of 115, becomes (40, 40, 40).
  float const gains[3] = {greenGain * (1.0f / redRatio), greenGain, greenGain * (1.0f / blueRatio)};
  std::size_t const n = static_cast<std::size_t>(image.imageWidth()) * image.imageHeight();
  unsigned char* p = image.multibytePointer();
  for (std::size_t k = 0; k < n; ++k, p += 3) {
    // Taken before the channel loop, which overwrites the bytes it depends on.
    float const mean = (static_cast<float>(p[0]) + p[1] + p[2]) * 0.3333f;
    for (unsigned int c = 0; c < 3; ++c) {
      if (!(mean > threshold)) {
        p[c] = 0;
        continue;
      }
      float const scaled = static_cast<float>(p[c]) * gains[c];
      // The limit is tested before the conversion, as a float above the byte's range has no
      // defined result.
      p[c] = scaled >= 255.0f ? 255 : static_cast<unsigned char>(scaled);
    }
  }
  return true;
}

bool OxImageColorConversion::selfTest() const {
  OxImage image(3, 0, 2, 2);
  unsigned char const colours[4][3] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (unsigned int k = 0; k < 4; ++k)
    image.set3ByteValue(k % 2, k / 2, colours[k][0], colours[k][1], colours[k][2]);
  OxXmlVectorType<OxImage> planes;
  if (!rgbToHsv(image, planes)) return false;
  // White has no channel spread, hence hue and saturation 0. Pure green lies a third of the way
  // round the 255-step circle, at 85, and blue two thirds, at 170.
  unsigned char const hue[4] = {0, 0, 85, 170}, saturation[4] = {0, 255, 255, 255};
  for (unsigned int k = 0; k < 4; ++k) {
    if (planes[0].multibytePointer()[k] != hue[k] || planes[1].multibytePointer()[k] != saturation[k] ||
        planes[2].multibytePointer()[k] != 255)
      return false;
  }
  return true;
}
