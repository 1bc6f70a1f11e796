/*
 * Finds the box that holds an image's content, scales it into an output of given size with its
 * proportions kept, and copies plain subimages. The reframing calls run getBounds and then
 * resample, so the box is found before the output is written. Pixel boxes include their last row
 * and column, while the points given to resample are edges, one further on. Sampling picks single
 * source pixels without blending. The methods keep no state in the tool; only a per-thread array
 * of source columns outlives a call.
 */
#include "sensCore/processing/oxReframingTool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxImagePoint.h"
#include "sensCore/image/oxImageRectangle.h"
#include "sensCore/image/oxImageRegion.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/oxSensCoreLimits.h"
#include "visualization/oxColor.h"

namespace {

/// The bytes as they are stored now: the bottom-up copy when it is current.
unsigned char const* currentBytes(OxImage const& image) {
  return image.needToCopyFromFlipped() ? image.flippedMultibytePointer() : image.multibytePointer();
}

/// Storage rows become image rows for an image searched in its bottom-up copy.
void returnBox(OxImage const& image, long long left, long long top, long long right, long long bottom,
               OxPixel& topLeft, OxPixel& bottomRight) {
  // With 100 rows, storage rows 10 to 20 become image rows 79 to 89. A crossed box, top greater
  // than bottom, means nothing was found and is passed on unmirrored.
  if (image.needToCopyFromFlipped() && top <= bottom) {
    long long const last = static_cast<long long>(image.imageHeight()) - 1;
    long long const flippedTop = last - bottom;
    bottom = last - top;
    top = flippedTop;
  }
  // A search around row or column 0 can end at -1, which would become a huge unsigned number
  // without the clamp.
  auto clamp = [](long long v) { return static_cast<unsigned int>(std::max(0LL, v)); };
  topLeft.set(clamp(left), clamp(top));
  bottomRight.set(clamp(right), clamp(bottom));
}

unsigned char colorByte(double component) {
  double const v = component * 255.0 + 0.5;
  // The negated test sends NaN to 0 as well. Both limits are settled before the cast, which is
  // undefined for values out of range.
  if (!(v > 0.0)) return 0;
  return v >= 255.0 ? 255 : static_cast<unsigned char>(v);
}

}  // namespace

OxReframingTool::~OxReframingTool() = default;

bool OxReframingTool::reframe(OxImage const& in, OxImage& out, std::vector<unsigned char> const& background,
                              OxImage const* mask, OxColor const& color) const {
  OxPixel topLeft, bottomRight;
  return reframeAndGetBounds(in, out, topLeft, bottomRight, background, mask, color);
}

bool OxReframingTool::reframeAndGetBounds(OxImage const& in, OxImage& out, OxImageBlock& bounds,
                                          std::vector<unsigned char> const& background, OxImage const* mask,
                                          OxColor const& color) const {
  OxPixel topLeft, bottomRight;
  bool const result = reframeAndGetBounds(in, out, topLeft, bottomRight, background, mask, color);
  // Set whatever the result: after an early refusal the block comes from default pixels, not from
  // a found box.
  bounds.set(topLeft, bottomRight);
  return result;
}

bool OxReframingTool::reframeAndGetBounds(OxImage const& in, OxImage& out, OxPixel& topLeft,
                                          OxPixel& bottomRight, std::vector<unsigned char> const& background,
                                          OxImage const* mask, OxColor const& color) const {
  if (out.imageWidth() == 0 || out.imageHeight() == 0 || in.imageWidth() == 0 || in.imageHeight() == 0)
    return false;
  if (!getBounds(in, topLeft, bottomRight, background)) return false;
  // An input of background alone arrives here with the crossed box (0, 1) to (1, 0). Its height
  // becomes 0 + 1 - 1 = 0, for which resample, with a pixel size it handles, fills the output and
  // returns false.
  return resample(in, out, topLeft, bottomRight, mask, color);
}

bool OxReframingTool::resample(OxImage const& in, OxImage& out, OxPixel const& topLeft,
                               OxPixel const& bottomRight, OxImage const* mask, OxColor const& color) const {
  // Adding 1 turns the inclusive last pixel into the far edge: columns 10 to 19 span 10 to 20, and
  // a single pixel has width 1 instead of 0.
  return resample(in, out, OxImagePoint(topLeft.x(), topLeft.y()),
                  OxImagePoint(bottomRight.x() + 1.0, bottomRight.y() + 1.0), mask, color);
}

// A forward scan finds the first content byte and so the top row, a backward scan the bottom row;
// columns are then tried from both sides inwards. An image of background alone still returns true,
// with a crossed box.
bool OxReframingTool::getBounds(OxImage const& in, OxPixel& topLeft, OxPixel& bottomRight,
                                std::vector<unsigned char> const& background) const {
  std::size_t const width = in.imageWidth(), height = in.imageHeight();
  if (width == 0 || height == 0) return false;
  std::size_t const b = in.multibytesPerValue();
  unsigned char const* bytes = currentBytes(in);
  std::size_t const rowBytes = width * b, n = rowBytes * height;
  // Without a background any non-zero byte is content. With one, channels beyond its length are
  // ignored: given {1, 0, 0}, a fourth byte never counts.
  auto content = [&](std::size_t k) {
    std::size_t const c = k % b;
    if (background.empty()) return bytes[k] != 0;
    return c < background.size() && bytes[k] != background[c];
  };
  long long left = 0, right = 1, top = 1, bottom = 0;
  // n above 0 also means b above 0, which `content` needs for its k % b.
  if (bytes != nullptr && n > 0) {
    std::size_t first = 0;
    while (first < n && !content(first)) ++first;
    if (first < n) {
      // The backward scan needs no lower limit, since it stops at `first` at the latest.
      std::size_t last = n - 1;
      while (!content(last)) --last;
      std::size_t const firstRow = first / rowBytes, lastRow = last / rowBytes;
      auto columnHasContent = [&](std::size_t x) {
        for (std::size_t y = firstRow; y <= lastRow; ++y)
          for (std::size_t c = 0; c < b; ++c)
            if (content(y * rowBytes + x * b + c)) return true;
        return false;
      };
      // The columns of the first and last content bytes are known to be occupied, so the scans can
      // stop there. Either may be further left: content at (120, 0) and (5, 10) gives 120 for the
      // first and 5 for the last.
      std::size_t const knownLeft = std::min((first % rowBytes) / b, (last % rowBytes) / b);
      std::size_t const knownRight = std::max((first % rowBytes) / b, (last % rowBytes) / b);
      std::size_t l = 0;
      while (l < knownLeft && !columnHasContent(l)) ++l;
      std::size_t r = width - 1;
      while (r > knownRight && !columnHasContent(r)) --r;
      left = static_cast<long long>(l);
      right = static_cast<long long>(r);
      top = static_cast<long long>(firstRow);
      bottom = static_cast<long long>(lastRow);
    }
  }
  returnBox(in, left, top, right, bottom, topLeft, bottomRight);
  return true;
}

// The corners come in as a window and leave as a box. From the window's middle row and column the
// search walks outwards until the first unoccupied one, then makes the box about square. The box
// may grow past the window, which only limits the pixels tested in each row and column.
bool OxReframingTool::getBounds(OxImage const& in, OxPixel& topLeft, OxPixel& bottomRight) const {
  long long const width = in.imageWidth(), height = in.imageHeight();
  if (width == 0 || height == 0) return false;
  long long const b = in.multibytesPerValue();
  unsigned char const* bytes = currentBytes(in);
  long long const wx0 = topLeft.x(), wy0 = topLeft.y(), wx1 = bottomRight.x(), wy1 = bottomRight.y();
  // Rows and columns outside the image hold nothing.
  auto rowOccupied = [&](long long r) {
    if (bytes == nullptr || r < 0 || r >= height) return false;
    for (long long x = wx0; x < std::min(wx1, width); ++x)
      for (long long c = 0; c < b; ++c)
        if (bytes[(r * width + x) * b + c] != 0) return true;
    return false;
  };
  auto columnOccupied = [&](long long x) {
    if (bytes == nullptr || b == 0 || x < 0 || x >= width) return false;
    for (long long r = wy0; r <= std::min(wy1, height - 1); ++r)
      if (bytes[(r * width + x) * b] != 0) return true;
    return false;
  };
  // An empty run comes back with low above high. For an unoccupied middle m these are m + 1 and m
  // - 1, whose mean is still m, so the squaring below stays centred there.
  auto run = [](long long middle, long long last, auto occupied, long long& low, long long& high) {
    if (middle > last) {
      low = middle + 1;
      high = last;
      return;
    }
    if (!occupied(middle)) {
      low = middle + 1;
      high = middle - 1;
      return;
    }
    low = middle;
    while (low > 0 && occupied(low - 1)) --low;
    high = middle;
    while (high < last && occupied(high + 1)) ++high;
  };
  long long top, bottom, left, right;
  run((wy0 + wy1) / 2, height - 1, rowOccupied, top, bottom);
  run((wx0 + wx1) / 2, width - 1, columnOccupied, left, right);
  // The shorter side gets the longer one's extent about its own centre, cut at the image border.
  // Columns 20 to 59 with rows 40 to 49 give e = 44, f = 19 and rows 25 to 63; integer halves make
  // that 39 rows for 40 columns.
  if (right - left > bottom - top) {
    long long const e = (top + bottom) / 2, f = (right - left) / 2;
    top = std::max(e - f, 0LL);
    bottom = std::min(e + f, height - 1);
  } else {
    long long const e = (left + right) / 2, f = (bottom - top) / 2;
    left = std::max(e - f, 0LL);
    right = std::min(e + f, width - 1);
  }
  returnBox(in, left, top, right, bottom, topLeft, bottomRight);
  return true;
}

bool OxReframingTool::resample(OxImage const& in, OxImage& out, OxImagePoint const& topLeft,
                               OxImagePoint const& bottomRight, OxImage const* mask,
                               OxColor const& color) const {
  // The output is filled before the input is sampled: an image resampled into
  // itself is read from a holder of its bytes.
  if (&in == &out) {
    OxImage const source = in;
    return OxReframingTool::resample(source, out, topLeft, bottomRight, mask, color);
  }
  // One-byte images use the red component alone, and 3-byte ones ignore alpha.
  unsigned char const fill[4] = {colorByte(color.red()), colorByte(color.green()), colorByte(color.blue()),
                                 colorByte(color.alpha())};
  unsigned int const b = in.multibytesPerValue();
  // The copies below move b bytes between equal layouts, so the output takes the input's pixel
  // size but keeps its own width and height. The cap check comes first, so a refused conversion
  // leaves the output as it was.
  if (out.multibytesPerValue() != b) {
    if (!OxSensCoreLimits::conversionWithinCaps("OxReframingTool::resample", b, out.imageWidth(),
                                                out.imageHeight()))
      return false;
    out.zeroImage(b, out.bitsPerSubbyteValue(), out.imageWidth(), out.imageHeight());
  }
  if (b != 1 && b != 3 && b != 4) {
    Ox::Print::instance().write(4, "OxReframingTool::resample do not handle this case. ");
    return false;
  }
  long long const W = out.imageWidth(), H = out.imageHeight();
  // Fetched after zeroImage, which may have replaced the bytes.
  unsigned char* target = out.multibytePointer();
  // Grey 128 with alpha 255 can use memset for 3-byte pixels, but not for 4-byte ones, where the
  // alpha differs.
  bool const oneFillByte =
      b == 1 || (fill[0] == fill[1] && fill[1] == fill[2] && (b == 3 || fill[2] == fill[3]));
  auto fillPixels = [&](std::size_t first, std::size_t count) {
    if (count == 0) return;
    if (oneFillByte) {
      std::memset(target + first * b, fill[0], count * b);
    } else {
      for (std::size_t k = first; k < first + count; ++k) std::memcpy(target + k * b, fill, b);
    }
  };
  double const x1 = topLeft.x(), y1 = topLeft.y();
  double const dx = bottomRight.x() - x1, dy = bottomRight.y() - y1;
  long long const inWidth = in.imageWidth(), inHeight = in.imageHeight();
  if (H == 0 || dy == 0.0 || inWidth == 0 || inHeight == 0 || target == nullptr) {
    if (target != nullptr) fillPixels(0, static_cast<std::size_t>(W) * H);
    return false;
  }
  double const s = dx / dy;
  double left, top, right, bottom;
  // A box relatively wider than the output gets the full width and bars above and below: 10 by 5
  // into 128 by 128 has s = 2, h = 64, m = 32. Otherwise it gets the full height and bars at the
  // sides: 10 by 20 into 128 by 64 has s = 0.5, m = (128 - 32) / 2 = 48 and spans columns 48 to
  // 80.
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
  // NaN in any corner reaches this sum through s, and must be caught before the integer casts
  // below, which are undefined for it.
  if (!std::isfinite(left + right + top + bottom)) {
    fillPixels(0, static_cast<std::size_t>(W) * H);
    return false;
  }
  // A pixel is sampled when its centre lies in the area: 48 to 80 gives ceil(47.5) = 48 to
  // floor(79.5) = 79.
  long long const firstX = std::max(0LL, static_cast<long long>(std::ceil(left - 0.5)));
  long long const lastX = std::min(W - 1, static_cast<long long>(std::floor(right - 0.5)));
  long long const firstY = std::max(0LL, static_cast<long long>(std::ceil(top - 0.5)));
  long long const lastY = std::min(H - 1, static_cast<long long>(std::floor(bottom - 0.5)));
  // The box counts image rows, so the source is read through multibytePointer and not through
  // currentBytes.
  unsigned char const* source = in.multibytePointer();
  unsigned char const* maskBytes = mask != nullptr ? mask->multibytePointer() : nullptr;
  std::size_t const maskSize = mask != nullptr ? mask->multibyteArraySize() : 0;
  // Samples are clamped to the input: a rectangle reaching past the image, or
  // a sample on its far edge, repeats the border pixels.
  auto clamped = [](double v, long long size) {
    if (!(v > 0.0)) return 0LL;
    return v >= static_cast<double>(size - 1) ? size - 1 : static_cast<long long>(v);
  };
  // Only the pixels outside the sampled area keep the fill.
  std::size_t const rowPixels = static_cast<std::size_t>(W);
  // A thin box can miss every pixel centre: 1 by 1000 into 128 by 128 spans about 63.94 to 64.06,
  // so firstX is 64 and lastX 63. The output is then all fill and the result still true.
  if (firstX > lastX || firstY > lastY) {
    fillPixels(0, rowPixels * static_cast<std::size_t>(H));
    return true;
  }
  std::size_t const left0 = static_cast<std::size_t>(firstX), right0 = static_cast<std::size_t>(lastX) + 1;
  fillPixels(0, static_cast<std::size_t>(firstY) * rowPixels + left0);
  // Joins each row's right bar to the next row's left bar: with columns 48 to 79 of 128 sampled,
  // 128 - 80 + 48 = 96 pixels at once.
  for (long long Y = firstY; Y < lastY; ++Y)
    fillPixels(static_cast<std::size_t>(Y) * rowPixels + right0, rowPixels - right0 + left0);
  fillPixels(static_cast<std::size_t>(lastY) * rowPixels + right0,
             (static_cast<std::size_t>(H - lastY) * rowPixels) - right0);
  // The source column of each output column is the same on every row: found
  // once per call, into a per-thread array.
  thread_local std::vector<long long> sourceColumns;
  std::size_t const columns = right0 - left0;
  // The array only grows, so entries beyond `columns` may be left from a larger call and must not
  // be read.
  if (sourceColumns.size() < columns) sourceColumns.resize(columns);
  long long* const sx = sourceColumns.data();
  // Maps pixel centres back: for source edges 10 to 20 over 48 to 80, X = 48 gives 10.16, column
  // 10, and X = 79 gives 19.84, column 19.
  for (long long X = firstX; X <= lastX; ++X)
    sx[X - firstX] = clamped(x1 + (X + 0.5 - left) * iw * dx, inWidth);
  for (long long Y = firstY; Y <= lastY; ++Y) {
    long long const sy = clamped(y1 + (Y + 0.5 - top) * ih * dy, inHeight);
    unsigned char const* const sourceRow = source + sy * inWidth * b;
    unsigned char* const o = target + (Y * W + firstX) * b;
    if (mask != nullptr) {
      for (std::size_t i = 0; i < columns; ++i) {
        // Source pixels the mask does not cover count as masked out.
        std::size_t const m =
            (static_cast<std::size_t>(sy) * mask->imageWidth() + sx[i]) * mask->multibytesPerValue();
        // The mask is looked up at the source pixel, and the first byte there decides. A mask
        // without bytes masks everything out, whereas a null mask lets every pixel through.
        bool const masked = maskBytes == nullptr || m >= maskSize || maskBytes[m] == 0;
        std::memcpy(o + i * b, masked ? fill : sourceRow + sx[i] * b, b);
      }
    } else if (b == 3) {
      for (std::size_t i = 0; i < columns; ++i) std::memcpy(o + 3 * i, sourceRow + 3 * sx[i], 3);
    } else if (b == 4) {
      for (std::size_t i = 0; i < columns; ++i) std::memcpy(o + 4 * i, sourceRow + 4 * sx[i], 4);
    } else {
      for (std::size_t i = 0; i < columns; ++i) o[i] = sourceRow[sx[i]];
    }
  }
  return true;
}

// Copies pixels one to one. The bounding rectangle is widened to whole pixels with both ends
// included, so 1.2 to 3.4 gives columns 1 to 4. Refusals come before the output is touched.
bool OxReframingTool::extractSubimage(OxImage const& in, OxImage& out, OxImageRegion const& region) const {
  // The output is re-created before the rows are copied.
  if (&in == &out) {
    OxImage const source = in;
    return OxReframingTool::extractSubimage(source, out, region);
  }
  OxImageRectangle const r = region.boundingRectangle();
  if (!in.containsRectangle(r)) return false;
  double const x0 = std::floor(r.topLeft().x()), x1 = std::ceil(r.bottomRight().x());
  double const y0 = std::floor(r.topLeft().y()), y1 = std::ceil(r.bottomRight().y());
  // Rounding up can carry a corner out of the image, such as 127.5 to 128 in 128 columns, so the
  // limits are tested again. The negated form refuses NaN too.
  if (!(x1 < in.imageWidth() && y1 < in.imageHeight() && x0 <= x1 && y0 <= y1)) return false;
  std::size_t const left = static_cast<std::size_t>(x0), top = static_cast<std::size_t>(y0);
  unsigned int const W = static_cast<unsigned int>(x1 - x0) + 1, H = static_cast<unsigned int>(y1 - y0) + 1;
  std::size_t const b = in.multibytesPerValue();
  out.zeroImage(static_cast<unsigned int>(b), in.bitsPerSubbyteValue(), W, H);
  if (b == 0) return true;
  unsigned char const* source = in.multibytePointer();
  unsigned char* target = out.multibytePointer();
  for (std::size_t i = 0; i < H; ++i)
    std::memcpy(target + i * W * b, source + ((top + i) * in.imageWidth() + left) * b, W * b);
  return true;
}

bool OxReframingTool::masking(OxImage const&, OxImage const*) const { return true; }

bool OxReframingTool::edgeing(OxImage const&) const { return true; }

// Runs small drawn images through the reframing and extraction; && skips the remaining calls after
// the first failure.
bool OxReframingTool::selfTest() const {
  OxReframingTool const tool, other;
  OxColor const color = OxColor::testObject();
  std::vector<unsigned char> const black = {0, 0, 0};
  bool result = true;
  auto boxIs = [](OxPixel const& a, OxPixel const& b, unsigned int x0, unsigned int y0, unsigned int x1,
                  unsigned int y1) { return a.x() == x0 && a.y() == y0 && b.x() == x1 && b.y() == y1; };
  auto everywhere = [](OxImage const& image, unsigned int channel, unsigned char value) {
    for (unsigned int y = 0; y < image.imageHeight(); ++y)
      for (unsigned int x = 0; x < image.imageWidth(); ++x)
        if (image.multibyteValue(x, y, channel) != value) return false;
    return image.imageWidth() > 0;
  };

  OxImage image(3, 0, 128, 128), out(3, 0, 128, 128);
  OxPixel a, b;
  image.setMultibyteValue(5, 10, 2, 2);
  result = result && tool.reframeAndGetBounds(image, out, a, b, black, nullptr, color) &&
           boxIs(a, b, 5, 10, 5, 10);
  image.setMultibyteValue(127, 20, 1, 1);
  result = result && tool.reframeAndGetBounds(image, out, a, b, black, nullptr, color) &&
           boxIs(a, b, 5, 10, 127, 20);
  image.setMultibyteValue(127, 20, 1, 0);
  // The first content byte now lies right of the last one, which needs the min and max of the
  // known columns in getBounds.
  image.setMultibyteValue(120, 0, 1, 1);
  result = result && tool.reframeAndGetBounds(image, out, a, b, black, nullptr, color) &&
           boxIs(a, b, 5, 0, 120, 10);

  OxImage step4(3, 0, 128, 128);
  // Channel 0 equals the background {1, 0, 0} everywhere, so only the 15s in channel 1 bound the
  // box.
  for (unsigned int y = 0; y < 128; ++y)
    for (unsigned int x = 0; x < 128; ++x) step4.setMultibyteValue(x, y, 0, 1);
  for (unsigned int y = 30; y < 40; ++y)
    for (unsigned int x = 10; x < 20; ++x) step4.setMultibyteValue(x, y, 1, 15);
  result = result && tool.reframe(step4, out, {1, 0, 0}, nullptr, color) && everywhere(out, 1, 15);

  // The 10 by 5 block has the output's proportions, so no fill may show.
  OxImage step5(3, 0, 100, 55), wide(3, 0, 128, 64);
  for (unsigned int y = 30; y < 35; ++y)
    for (unsigned int x = 10; x < 20; ++x) step5.setMultibyteValue(x, y, 2, 25);
  result = result && tool.reframe(step5, wide, black, nullptr, color) && everywhere(wide, 2, 25);

  OxImage step6(3, 0, 140, 160), tall(3, 0, 64, 128);
  for (unsigned int y = 30; y < 50; ++y)
    for (unsigned int x = 10; x < 20; ++x) step6.setMultibyteValue(x, y, 0, 1);
  result = result && tool.reframe(step6, tall, black, nullptr, color) && everywhere(tall, 0, 1);

  OxImage boxed(3, 0, 128, 64);
  result = result && tool.reframe(step6, boxed, black, nullptr, OxColor(0, 0, 0, 1));
  for (unsigned int x = 0; x < 128 && result; ++x) {
    // The block covers columns 48 to 80 of the output; the columns at its two edges are not
    // compared.
    unsigned char const expected = x >= 49 && x <= 79 ? 1 : 0;
    if (x == 48 || x == 80) continue;
    for (unsigned int y = 0; y < 64; ++y) result = result && boxed.multibyteValue(x, y, 0) == expected;
  }

  OxImage step8(3, 0, 128, 128), cut;
  for (unsigned int y = 50; y < 75; ++y)
    for (unsigned int x = 50; x < 75; ++x) step8.setMultibyteValue(x, y, 0, 200);
  OxImageRegion region;
  // Both ends count: 72 - 60 + 1 = 13 columns and 73 - 60 + 1 = 14 rows.
  region.setBoundingRectangle(OxImageRectangle(OxImagePoint(60, 60), OxImagePoint(72, 73)));
  result = result && tool.extractSubimage(step8, cut, region) && cut.imageWidth() == 13 &&
           cut.imageHeight() == 14 && everywhere(cut, 0, 200);

  OxImage step9(3, 0, 128, 128);
  // (1, 1) and (1, 101) land in corners of the cut and (51, 101) one column outside it, so a shift
  // by one would show.
  unsigned int const spots[7][2] = {{10, 10}, {5, 6}, {22, 1}, {1, 1}, {1, 2}, {1, 101}, {51, 101}};
  for (unsigned int i = 0; i < 7; ++i) step9.setMultibyteValue(spots[i][0], spots[i][1], i % 3, 255);
  region.setBoundingRectangle(OxImageRectangle(OxImagePoint(1, 1), OxImagePoint(50, 101)));
  result = result && other.extractSubimage(step9, cut, region) && cut.imageWidth() == 50 &&
           cut.imageHeight() == 101;
  for (unsigned int y = 0; y < cut.imageHeight() && result; ++y)
    for (unsigned int x = 0; x < cut.imageWidth(); ++x)
      for (unsigned int c = 0; c < 3; ++c)
        result = result && cut.multibyteValue(x, y, c) == step9.multibyteValue(x + 1, y + 1, c);
  return result;
}
