/*
 * Measures, thresholds, joins and projects images through their raw byte arrays. The block
 * statistics reach the pixels through a clipped view that reads either the top-down or the
 * bottom-up array, and the fractional rectangle mean is built from those block means plus
 * single-pixel means. The joins copy whole rows when both layouts agree and otherwise fall back to
 * pasting pixel by pixel. Nothing is kept here between calls; results go into the return value or
 * the caller's output argument.
 */
#include "sensCore/processing/oxImageManip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundCore/oxMath.h"
#include "matrixUtilities/oxReArray.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxImagePoint.h"
#include "sensCore/image/oxImageRectangle.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/oxSensCoreLimits.h"

namespace {

/// The block's pixels inside the image, walked row by row over whichever
/// array is current (the bottom-up copy in place).
struct ClippedBlock {
  // Every early return leaves `rows` at 0, so callers loop zero times over an empty image or a
  // block wholly outside it and need no check of their own unless they divide.
  ClippedBlock(OxImage const& image, OxImageBlock const& block) {
    unsigned int const width = image.imageWidth(), height = image.imageHeight();
    if (width == 0 || height == 0) return;
    unsigned int const x0 = block.topLeft().x(), y0 = block.topLeft().y();
    // Both corners are inclusive and only the far one needs clamping, as coordinates are unsigned.
    // With width 20, columns 18 to 25 become 18 to 19; a block starting at 20 gets x1 = 19 < x0
    // and is empty.
    unsigned int const x1 = std::min(block.bottomRight().x(), width - 1);
    unsigned int const y1 = std::min(block.bottomRight().y(), height - 1);
    if (x1 < x0 || y1 < y0) return;
    std::size_t const b = image.multibytesPerValue();
    // The length of the block's part of a row, not the distance between rows; that is `step`. It
    // is 0 for an image with no whole bytes per pixel, which is treated as empty below.
    rowBytes = (x1 - x0 + 1) * b;
    rows = y1 - y0 + 1;
    bool const flipped = image.needToCopyFromFlipped();
    unsigned char const* bytes = flipped ? image.flippedMultibytePointer() : image.multibytePointer();
    if (bytes == nullptr || rowBytes == 0) {
      rows = 0;
      return;
    }
    std::ptrdiff_t const imageRow = static_cast<std::ptrdiff_t>(width * b);
    // In the bottom-up array image row y lies at height - y - 1, so walking down the image means
    // stepping backwards. With height 5 and y0 = 1 the walk starts at stored row 3 and goes on to
    // row 2.
    if (flipped) {
      first = bytes + b * (x0 + static_cast<std::size_t>(height - y0 - 1) * width);
      step = -imageRow;
    } else {
      first = bytes + b * (x0 + static_cast<std::size_t>(y0) * width);
      step = imageRow;
    }
  }
  // The index is made signed before the multiplication because `step` is negative for the
  // bottom-up array. Valid only for i < rows.
  unsigned char const* row(std::size_t i) const { return first + static_cast<std::ptrdiff_t>(i) * step; }

  unsigned char const* first = nullptr;
  std::ptrdiff_t step = 0;
  std::size_t rowBytes = 0, rows = 0;
};

// `v` is the image byte and `t` the threshold, in that order. An unknown code matches nothing, so
// the thresholding below then yields an all-zero mask rather than an error.
bool compare(unsigned int code, unsigned char v, unsigned char t) {
  switch (code) {
    case 0:
      return v < t;
    case 1:
      return v <= t;
    case 2:
      return v == t;
    case 3:
      return v >= t;
    case 4:
      return v > t;
    case 5:
      return v != t;
    default:
      return false;
  }
}

/// Copies every pixel's bytes and bits of `source` into `target` at an offset.
void pastePixels(OxImage const& source, OxImage& target, unsigned int atX, unsigned int atY) {
  // The target must have at least as many bytes and bits a pixel as the source and room for it at
  // the offset; the joins ensure this by sizing their result with the maxima. Target bytes beyond
  // the source's count keep their value, so a 1-byte source writes only the first byte of a 3-byte
  // pixel.
  unsigned int const bytes = source.multibytesPerValue(), bits = source.bitsPerSubbyteValue();
  unsigned int const targetBytes = target.multibytesPerValue();
  unsigned int const width = source.imageWidth(), height = source.imageHeight();
  unsigned char const* in = source.multibytePointer();
  unsigned char* out = target.multibytePointer();
  for (unsigned int y = 0; y < height; ++y) {
    for (unsigned int x = 0; x < width; ++x) {
      // Widening to size_t comes before the multiplication, so the offset of a large image does
      // not wrap at 32 bits.
      std::size_t const from = (static_cast<std::size_t>(y) * width + x) * bytes;
      std::size_t const to =
          ((static_cast<std::size_t>(y) + atY) * target.imageWidth() + x + atX) * targetBytes;
      if (bytes > 0) std::memcpy(out + to, in + from, bytes);
      // Only set bits are written, which relies on the target's bits starting out as zero.
      for (unsigned int bit = 0; bit < bits; ++bit)
        if (source.subbyteBit(x, y, bit)) target.setSubbyteBit(x + atX, y + atY, bit, true);
    }
  }
}

// Images with sub-byte bits are excluded because the fast paths move the byte arrays alone and
// would drop those bits.
bool sameFastLayout(OxImage const& a, OxImage const& b) {
  return a.bitsPerSubbyteValue() == 0 && b.bitsPerSubbyteValue() == 0 &&
         a.multibytesPerValue() == b.multibytesPerValue();
}

}  // namespace

// Each byte is judged by itself, so the channels of one pixel may end up different. A byte equal
// to the level turns on in both directions: with level 100 and `above`, 100 becomes 255 and 99
// becomes 0.
bool OxImageManip::threshold(OxImage& image, double level, bool above) {
  std::size_t const n = image.multibyteArraySize();
  unsigned char* bytes = image.multibytePointer();
  for (std::size_t k = 0; k < n; ++k) {
    bool const on = above ? bytes[k] >= level : bytes[k] <= level;
    bytes[k] = on ? 255 : 0;
  }
  return true;
}

// Adds up all bytes of all pixels. The order of rows does not affect a sum, so the bottom-up array
// serves equally well when there is no top-down one.
double OxImageManip::sum(OxImage const& image) {
  unsigned char const* bytes = image.multibytePointer();
  if (bytes == nullptr) bytes = image.flippedMultibytePointer();
  if (bytes == nullptr || image.imageWidth() == 0) return 0.0;
  std::size_t const n = static_cast<std::size_t>(image.imageWidth()) * image.imageHeight();
  unsigned int const b = image.multibytesPerValue();
  double total = 0.0;
  for (std::size_t k = 0; k < n; ++k, bytes += b) {
    unsigned int pixel = 0;
    for (unsigned int c = 0; c < b; ++c) pixel += bytes[c];
    total += pixel;
  }
  return total;
}

// Averages over the bytes of the pixel, ignoring sub-byte bits; a pixel without bytes gives 0
// instead of a division by zero.
double OxImageManip::pixelMean(OxImage const& image, OxPixel const& pixel) {
  unsigned int const b = image.multibytesPerValue();
  if (b == 0) return 0.0;
  double total = 0.0;
  for (unsigned int c = 0; c < b; ++c) total += image.multibyteValue(pixel, c);
  return total / b;
}

// The root of the summed squares of all bytes, with no division by their number, so it grows with
// the image size.
double OxImageManip::norm(OxImage const& image) {
  std::size_t const n = static_cast<std::size_t>(image.numValues()) * image.multibytesPerValue();
  unsigned char const* bytes = image.multibytePointer();
  double total = 0.0;
  for (std::size_t k = 0; k < n && bytes != nullptr; ++k) total += double(bytes[k]) * bytes[k];
  return std::sqrt(total);
}

OxImage OxImageManip::joinBottom(OxImage const& upper, OxImage const& lower) {
  upper.copyFromFlippedIfNeeded();
  OxImage result(std::max(upper.multibytesPerValue(), lower.multibytesPerValue()),
                 std::max(upper.bitsPerSubbyteValue(), lower.bitsPerSubbyteValue()),
                 std::max(upper.imageWidth(), lower.imageWidth()), upper.imageHeight() + lower.imageHeight());
  // With equal widths and layouts the rows have the same length, so the lower array can follow the
  // upper one in a single copy. Unequal widths need the paste, since each row of the narrower
  // image must start at the wider row's stride.
  if (sameFastLayout(upper, lower) && upper.imageWidth() == lower.imageWidth()) {
    std::size_t const first = upper.multibyteArraySize(), second = lower.multibyteArraySize();
    unsigned char* out = result.multibytePointer();
    if (first > 0) std::memcpy(out, upper.multibytePointer(), first);
    if (second > 0) std::memcpy(out + first, lower.multibytePointer(), second);
    return result;
  }
  pastePixels(upper, result, 0, 0);
  pastePixels(lower, result, 0, upper.imageHeight());
  return result;
}

OxImage OxImageManip::joinRight(OxImage const& left, OxImage const& right) {
  left.copyFromFlippedIfNeeded();
  OxImage result(std::max(left.multibytesPerValue(), right.multibytesPerValue()),
                 std::max(left.bitsPerSubbyteValue(), right.bitsPerSubbyteValue()),
                 left.imageWidth() + right.imageWidth(), std::max(left.imageHeight(), right.imageHeight()));
  // Equal heights let one loop index serve both images. The rows interleave: for one-byte images 2
  // and 3 pixels wide, row i of the result starts at byte 5i and its right part at 5i + 2.
  if (sameFastLayout(left, right) && left.imageHeight() == right.imageHeight()) {
    std::size_t const b = left.multibytesPerValue();
    std::size_t const leftRow = left.imageWidth() * b, rightRow = right.imageWidth() * b;
    unsigned char* out = result.multibytePointer();
    unsigned char const* a = left.multibytePointer();
    unsigned char const* c = right.multibytePointer();
    for (std::size_t i = 0; i < left.imageHeight() && out != nullptr; ++i) {
      if (leftRow > 0) std::memcpy(out + i * (leftRow + rightRow), a + i * leftRow, leftRow);
      if (rightRow > 0) std::memcpy(out + i * (leftRow + rightRow) + leftRow, c + i * rightRow, rightRow);
    }
    return result;
  }
  pastePixels(left, result, 0, 0);
  pastePixels(right, result, left.imageWidth(), 0);
  return result;
}

// Sums squares over the part of the block inside the image; a block with no such part gives 0.
double OxImageManip::blockNorm(OxImage const& image, OxImageBlock const& block) {
  ClippedBlock const clipped(image, block);
  double total = 0.0;
  for (std::size_t i = 0; i < clipped.rows; ++i) {
    unsigned char const* p = clipped.row(i);
    // Each row is summed exactly in integers and converted once, which limits rounding to the
    // additions between rows.
    std::uint64_t row = 0;
    for (std::size_t k = 0; k < clipped.rowBytes; ++k) row += static_cast<std::uint64_t>(p[k]) * p[k];
    total += static_cast<double>(row);
  }
  return OxMath::sqrt(total);
}

// The mean is per byte, not per pixel: a 2 x 2 block of 2-byte pixels with bytes adding up to 8
// gives 8 / (2 rows * 4 bytes) = 1. The divisor is the clipped size, so pixels outside the image
// do not pull the mean down.
double OxImageManip::blockMean(OxImage const& image, OxImageBlock const& block) {
  ClippedBlock const clipped(image, block);
  if (clipped.rows == 0) return 0.0;
  double total = 0.0;
  for (std::size_t i = 0; i < clipped.rows; ++i) {
    unsigned char const* p = clipped.row(i);
    std::uint64_t row = 0;
    for (std::size_t k = 0; k < clipped.rowBytes; ++k) row += p[k];
    total += static_cast<double>(row);
  }
  return total / (static_cast<double>(clipped.rows) * static_cast<double>(clipped.rowBytes));
}

// Builds a one-byte mask that is 255 where at least one channel passes its own threshold, not
// where all do. There must be exactly one threshold per byte of a pixel.
bool OxImageManip::threshold(OxImage const& image, std::vector<unsigned char> const& thresholds,
                             unsigned int code, OxImage& out) {
  unsigned int const b = image.multibytesPerValue();
  if (thresholds.size() != b) return false;
  // Comes before the copy and the resizing, so a refusal leaves `out` as it was.
  if (!OxSensCoreLimits::conversionWithinCaps("OxImageManip::threshold", 1, image.imageWidth(),
                                              image.imageHeight()))
    return false;
  // The input is read from a copy so that it may also be the output.
  OxImage const source = image;
  out.zeroImage(1, 0, source.imageWidth(), source.imageHeight());
  std::size_t const n = static_cast<std::size_t>(source.imageWidth()) * source.imageHeight();
  // An empty image, or one without bytes, still succeeds, with `out` already reshaped to an
  // all-zero mask.
  if (n == 0 || b == 0) return true;
  unsigned char const* in = source.multibytePointer();
  unsigned char* mask = out.multibytePointer();
  for (std::size_t k = 0; k < n; ++k, in += b) {
    for (unsigned int c = 0; c < b; ++c) {
      if (compare(code, in[c], thresholds[c])) {
        mask[k] = 255;
        break;
      }
    }
  }
  return true;
}

// Area-weighted mean in which pixel x covers the span from x to x + 1, so pixels cut by an edge
// count by the fraction covered. The part outside the image is left out of both sum and weight.
double OxImageManip::rectangleMean(OxImage const& image, OxImageRectangle const& rectangle) {
  OxImageRectangle r = rectangle;
  image.copyFromFlippedIfNeeded();
  unsigned int const width = image.imageWidth(), height = image.imageHeight();
  unsigned int const b = image.multibytesPerValue();
  if (width == 0 || height == 0 || b == 0) return 0.0;
  double left = r.topLeft().x(), top = r.topLeft().y(), right = r.bottomRight().x(),
         bottom = r.bottomRight().y();
  if (!image.containsRectangle(r)) {
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, static_cast<double>(width));
    bottom = std::min(bottom, static_cast<double>(height));
    // Catches rectangles wholly outside, whose clamped edges cross over. Written as negations so
    // that a NaN edge also ends here, before the casts to unsigned.
    if (!(bottom >= top) || !(right >= left)) return 0.0;
    // The overlap weights below are taken from `r`, so it must carry the clipped edges too.
    r.set(OxImagePoint(left, top), OxImagePoint(right, bottom));
  }
  // Columns x0 to x1 - 1 and rows y0 to y1 - 1 are the pixels covered completely. Edges at 0.5 and
  // 3.25 give x0 = 1 and x1 = 3, so columns 1 and 2 are whole.
  unsigned int const x0 = static_cast<unsigned int>(std::ceil(left)),
                     y0 = static_cast<unsigned int>(std::ceil(top));
  unsigned int const x1 = static_cast<unsigned int>(std::floor(right)),
                     y1 = static_cast<unsigned int>(std::floor(bottom));
  double sum = 0.0, weight = 0.0;
  // No pixel is covered completely in at least one direction, so each touched pixel is weighted by
  // its overlap. From (0.9, 0.9) to (1.1, 1.1), four pixels overlap by 0.01 each; if only pixel
  // (1, 1) is non-zero, with mean 2, the result is 0.5.
  if (x0 >= x1 || y0 >= y1) {
    unsigned int const firstX = x0 > 0 ? x0 - 1 : 0, lastX = std::min(x1, width - 1);
    unsigned int const firstY = y0 > 0 ? y0 - 1 : 0, lastY = std::min(y1, height - 1);
    if (firstY > lastY) return 0.0;
    for (unsigned int y = firstY; y <= lastY; ++y) {
      for (unsigned int x = firstX; x <= lastX; ++x) {
        OxPixel const pixel(x, y);
        double const w = r.overlapWith(pixel);
        sum += b * pixelMean(image, pixel) * w;
        weight += w;
      }
    }
  } else {
    // Widths of the partly covered strips, each from 0 up to but not including 1. Edges at 0.5 and
    // 3.25 give fl = 0.5, fr = 0.25 and m = 2, which add up to the full 2.75.
    double const fl = x0 - left, fr = right - x1, ft = y0 - top, fb = bottom - y1;
    double const n = y1 - y0, m = x1 - x0;
    // The weight is added even when the block lies outside the image and its mean is 0, so the
    // calls for the strips must be guarded by the border tests.
    auto addBlock = [&](unsigned int ax, unsigned int ay, unsigned int bx, unsigned int by, double w) {
      sum += b * blockMean(image, OxImageBlock(OxPixel(ax, ay), OxPixel(bx, by))) * w;
      weight += w;
    };
    // Signed coordinates let x0 - 1 arrive as -1 and be rejected; in unsigned arithmetic it would
    // wrap.
    auto addPixel = [&](long long x, long long y, double w) {
      if (x < 0 || y < 0 || x >= width || y >= height) return;
      OxPixel const pixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
      sum += b * pixelMean(image, pixel) * w;
      weight += w;
    };
    // Nine pieces make up the rectangle: the whole pixels, four strips along the edges and four
    // corner pixels.
    addBlock(x0, y0, x1 - 1, y1 - 1, m * n);
    if (y0 > 0) addBlock(x0, y0 - 1, x1 - 1, y0 - 1, m * ft);
    if (y1 < height) addBlock(x0, y1, x1 - 1, y1, m * fb);
    if (x0 > 0) addBlock(x0 - 1, y0, x0 - 1, y1 - 1, n * fl);
    if (x1 < width) addBlock(x1, y0, x1, y1 - 1, n * fr);
    addPixel(static_cast<long long>(x0) - 1, static_cast<long long>(y0) - 1, fl * ft);
    addPixel(x1, static_cast<long long>(y0) - 1, fr * ft);
    addPixel(static_cast<long long>(x0) - 1, y1, fl * fb);
    addPixel(x1, y1, fr * fb);
  }
  // A rectangle without area collects no weight and gives 0 instead of dividing by zero.
  if (weight == 0.0) return 0.0;
  return sum / (b * weight);
}

// Counts non-zero pixels along parallel lines, one column of `out` per angle in radians and one
// row per bin. A pixel's value does not matter beyond being non-zero.
bool OxImageManip::radon(OxImage const& image, std::vector<double> const& angles, OxReArray& out) {
  if (image.multibytesPerValue() != 1 || image.bitsPerSubbyteValue() != 0) return false;
  long long const width = image.imageWidth(), height = image.imageHeight();
  // An empty image projects onto the bins of a single pixel.
  long long const cx = width > 0 ? (width - 1) / 2 : 0, cy = height > 0 ? (height - 1) / 2 : 0;
  // For an even size the centre is rounded down, so the far side is the longer one and sets the
  // radius.
  double const dx = width > 0 ? static_cast<double>(width - 1 - cx) : 0.0;
  double const dy = height > 0 ? static_cast<double>(height - 1 - cy) : 0.0;
  // k bounds the distance of any pixel from the centre, and the spare bins leave room for the
  // split between neighbours. A 4 x 3 image has dx = 2 and dy = 1, so k = 3, with 9 bins and the
  // centre in bin 4.
  long long const k = static_cast<long long>(std::ceil(OxMath::sqrt(dx * dx + dy * dy)));
  out.setToZeros(static_cast<unsigned int>(2 * k + 3), static_cast<unsigned int>(angles.size()));
  if (width == 0 || height == 0) return true;
  std::vector<double> cosines(angles.size()), sines(angles.size());
  for (std::size_t j = 0; j < angles.size(); ++j) {
    cosines[j] = std::cos(angles[j]);
    sines[j] = std::sin(angles[j]);
  }
  unsigned char const* bytes = image.multibytePointer();
  for (long long row = 0; row < height; ++row) {
    for (long long col = 0; col < width; ++col) {
      if (bytes[row * width + col] == 0) continue;
      // Rows count downwards, so y is flipped to point up and angles turn anticlockwise.
      double const x = static_cast<double>(col - cx), y = static_cast<double>(cy - row);
      for (std::size_t j = 0; j < angles.size(); ++j) {
        double const s = x * cosines[j] + y * sines[j] + static_cast<double>(k + 1);
        // An infinite or NaN angle has no usable cosine; skipping it leaves that column zero and
        // avoids converting NaN to an index.
        if (!std::isfinite(s)) continue;
        // The pixel's unit count is split linearly between the two nearest bins: s = 3.25 adds
        // 0.75 to bin 3 and 0.25 to bin 4, so each column with a finite angle adds up to the
        // number of non-zero pixels.
        double const i = std::floor(s), f = s - i;
        std::size_t const bin = static_cast<std::size_t>(i);
        out[bin][j] += 1.0 - f;
        out[bin + 1][j] += f;
      }
    }
  }
  return true;
}

// Compares only as many channels as both the pixel and the reference have; with none in common the
// answer is 0. A reference value above 255 matches no byte, so every pixel then counts.
unsigned int OxImageManip::nonmatchingPixelCount(OxImage const& image,
                                                 std::vector<unsigned int> const& reference) {
  unsigned int const b = image.multibytesPerValue();
  std::size_t const n = std::min<std::size_t>(b, reference.size());
  if (n == 0) return 0;
  unsigned char const* bytes =
      image.needToCopyFromFlipped() ? image.flippedMultibytePointer() : image.multibytePointer();
  if (bytes == nullptr) return 0;
  unsigned int count = 0;
  for (std::size_t v = 0; v < image.numValues(); ++v, bytes += b) {
    for (std::size_t c = 0; c < n; ++c) {
      if (bytes[c] != reference[c]) {
        ++count;
        // Leaves the channel loop at the first difference, so a pixel counts once however many
        // channels differ.
        break;
      }
    }
  }
  return count;
}

// `counts` is replaced, not added to, and is left alone when the layout is refused. An empty image
// gives 256 zeros.
bool OxImageManip::histogram(OxImage const& image, std::vector<unsigned int>& counts) {
  if (image.multibytesPerValue() != 1 || image.bitsPerSubbyteValue() != 0) return false;
  counts.assign(256, 0);
  unsigned char const* bytes = image.multibytePointer();
  std::size_t const n = static_cast<std::size_t>(image.imageWidth()) * image.imageHeight();
  for (std::size_t k = 0; k < n && bytes != nullptr; ++k) ++counts[bytes[k]];
  return true;
}

bool OxImageManip::selfTest() const {
  // The checks are chained with &&, so after a failure the later ones are not run, and the values
  // in `counts` and `projections` are read only once the call filling them has succeeded.
  bool result = true;
  auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };

  OxImage const empty(3, 1, 121, 102);
  result = result && pixelMean(empty, OxPixel(2, 2)) == 0.0 &&
           blockMean(empty, OxImageBlock(OxPixel(1, 1), OxPixel(3, 3))) == 0.0 &&
           rectangleMean(empty, OxImageRectangle(OxImagePoint(0, 0), OxImagePoint(2.2, 2.2))) == 0.0;

  OxImage image(2, 2, 20, 20);
  image.setMultibyteValue(1, 1, 1, 4);
  image.setMultibyteValue(2, 2, 0, 4);
  image.setMultibyteValue(3, 3, 0, 155);
  auto mean = [&](double ax, double ay, double bx, double by) {
    return rectangleMean(image, OxImageRectangle(OxImagePoint(ax, ay), OxImagePoint(bx, by)));
  };
  // Pixel (1, 1) has mean 2 and so has (2, 2). The rectangles cover whole pixels, the inside of a
  // single pixel, an edge between two pixels and a corner shared by four.
  result = result && pixelMean(image, OxPixel(2, 2)) == 2.0 &&
           blockMean(image, OxImageBlock(OxPixel(1, 1), OxPixel(2, 2))) == 1.0 &&
           near(mean(1, 1, 3, 3), 1.0) && near(mean(1.1, 1.1, 1.2, 1.3), 2.0) &&
           near(mean(1.1, 0.9, 1.2, 1.1), 1.0) && near(mean(0.9, 0.9, 1.1, 1.1), 0.5);

  OxImage counted(2, 2, 20, 20);
  counted.setMultibyteValue(1, 1, 1, 4);
  counted.setMultibyteValue(2, 2, 0, 4);
  counted.setMultibyteValue(3, 3, 0, 155);
  counted.setMultibyteValue(3, 3, 1, 155);
  // Pixel (1, 1) differs from zero only in its second byte, so it is missed by the one-channel
  // reference and found by the two-channel one.
  result = result && nonmatchingPixelCount(counted, {0}) == 2 && nonmatchingPixelCount(counted, {0, 0}) == 3;

  OxImage grey(1, 0, 2, 2);
  unsigned char const levels[4] = {0, 0, 85, 170};
  std::memcpy(grey.multibytePointer(), levels, 4);
  std::vector<unsigned int> counts;
  result = result && histogram(grey, counts) && counts[0] == 2 && counts[85] == 1 && counts[170] == 1;

  OxImage cross(1, 0, 3, 3);
  for (unsigned int k : {1u, 3u, 4u, 5u, 7u}) cross.multibytePointer()[k] = 1;
  OxReArray projections;
  double const pi = 3.14159265358979323846;
  // At angle 0 the centre column of the cross, three pixels, projects onto the centre bin; for 3 x
  // 3 pixels k is 2, which puts that bin at 3.
  result = result && radon(cross, {0.0, pi / 2.0, pi / 4.0}, projections) && near(projections[3][0], 3.0);
  return result;
}
