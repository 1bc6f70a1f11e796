/*
 * Marks, rotates, scales, dewarps, overlays and filters three-byte pixels, and judges whether an
 * image is bright and structured enough. The operations do not depend on each other; they share
 * the border rule of Margins and the sampler sampleMax. Some change the image in place, others
 * read it and write a destination that the caller supplies and that must be large enough. Many
 * answer true for a format they do not handle, so true does not prove that a pixel changed.
 */
#include "sensCore/camera/oxImageCalibration.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundCore/oxPrint.h"
#include "render/oxSimpleWindow.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/oxSensCoreLimits.h"
#include "sensCore/processing/oxImageFilter.h"

namespace {

bool isRgb(OxImage const& image) { return image.multibytesPerValue() == 3; }

// The first factor is widened, so the whole product is formed in size_t and does not wrap in a
// narrower type.
std::size_t byteCount(OxImage const& image) {
  return std::size_t(image.imageWidth()) * image.imageHeight() * image.multibytesPerValue();
}

/// The pixels an operation that skips the border works on.
struct Margins {
  // A 640 x 480 image gets mx = 16 and my = 48, so columns 16 to 623 and rows 48 to 431 are worked
  // on. The minimum of 8 keeps neighbours two pixels away inside the image.
  explicit Margins(OxImage const& image)
      : width(image.imageWidth()),
        height(image.imageHeight()),
        mx(std::max<long long>(8, width / 40)),
        my(std::max<long long>(8, height / 10)) {}

  // These are signed, so that for a small image `height - my` goes negative and the loops stay
  // empty; an unsigned difference would wrap.
  long long width, height, mx, my;
};

/// The 2x2 maximum at anchor (sx, sy) into `out`: red the largest red of
/// the four, green and blue at least that and the lower right neighbour's.
/// Neighbours past the last column or row repeat the edge; false, nothing
/// written, for an anchor outside the image.
bool sampleMax(unsigned char const* bytes, long long width, long long height, long long sx, long long sy,
               unsigned char* out) {
  if (sx < 0 || sy < 0 || sx >= width || sy >= height) return false;
  long long const nx = std::min(sx + 1, width - 1), ny = std::min(sy + 1, height - 1);
  unsigned char const* p00 = bytes + 3 * (sy * width + sx);
  unsigned char const* p10 = bytes + 3 * (sy * width + nx);
  unsigned char const* p01 = bytes + 3 * (ny * width + sx);
  unsigned char const* p11 = bytes + 3 * (ny * width + nx);
  unsigned char const m = std::max(std::max(p00[0], p10[0]), std::max(p01[0], p11[0]));
  // Reds 10, 20, 30 and 40 with a lower right green of 25 and blue of 90 give (40, 40, 90).
  out[0] = m;
  out[1] = std::max(m, p11[1]);
  out[2] = std::max(m, p11[2]);
  return true;
}

// The sum runs from 0 to 765; the caller must keep x and y inside the image.
int rgbSum(unsigned char const* bytes, long long width, long long x, long long y) {
  unsigned char const* p = bytes + 3 * (y * width + x);
  return p[0] + p[1] + p[2];
}

}  // namespace

bool OxImageCalibration::markImage(OxImage& image, unsigned int x, unsigned int y, unsigned int size) {
  return markImage(image, x, y, size, 0, 255, 0);
}

bool OxImageCalibration::markImage(OxImage& image, unsigned int x, unsigned int y, unsigned int size,
                                   unsigned char red, unsigned char green, unsigned char blue) {
  // The side is rounded down to an even number: size 5 gives h = 2 and covers columns x - 2 to x +
  // 1.
  unsigned int const h = size / 2;
  // The tests against h come before the unsigned subtractions x - h and y - h, which would wrap
  // otherwise. A mark that crosses the left or top edge is therefore dropped whole, while one that
  // crosses the right or bottom edge is cut.
  if (!isRgb(image) || size < 2 || x < h || y < h) return true;
  long long const width = image.imageWidth(), height = image.imageHeight();
  long long const x1 = std::min<long long>(width, x + (long long)h),
                  y1 = std::min<long long>(height, y + (long long)h);
  if (x - h >= x1 || y - h >= y1) return true;
  unsigned char* bytes = image.multibytePointer();
  for (long long row = y - h; row < y1; ++row)
    for (long long column = x - h; column < x1; ++column) {
      unsigned char* p = bytes + 3 * (row * width + column);
      p[0] = red;
      p[1] = green;
      p[2] = blue;
    }
  return true;
}

// The destination receives rows of `height` pixels, `width` of them, and needs three bytes for
// each; the image itself keeps its pixels and size.
bool OxImageCalibration::rotate90(OxImage& image, unsigned char* destination, int direction) {
  if (!isRgb(image) || destination == nullptr) return true;
  long long const width = image.imageWidth(), height = image.imageHeight();
  unsigned char const* bytes = static_cast<OxImage const&>(image).multibytePointer();
  for (long long i = 0; i < height; ++i)
    for (long long j = 0; j < width; ++j) {
      // Direction 1 turns clockwise, any other value counterclockwise. In an image 3 wide and 2
      // high, the top left pixel goes to position 1 (top right) for direction 1, and to position 4
      // (bottom left) otherwise.
      long long const to = direction == 1 ? j * height + (height - 1 - i) : (width - 1 - j) * height + i;
      std::memcpy(destination + 3 * to, bytes + 3 * (i * width + j), 3);
    }
  return true;
}

bool OxImageCalibration::findDots(OxImage& image, unsigned int, unsigned int) {
  if (!isRgb(image)) return true;
  long long const width = image.imageWidth(), height = image.imageHeight();
  if (width == 0 || height == 0) return true;
  long long const cy = static_cast<long long>((height - 1) * 0.5),
                  cx = static_cast<long long>((width - 1) * 0.5);
  // A quarter of the height is used on both axes, so the window is a square about the centre. For
  // 640 x 480, h is 120 and the window covers rows 119 to 358 and columns 199 to 438.
  long long const h = height / 4;
  long long const row0 = std::max(0LL, cy - h), row1 = std::min(height, cy + h);
  long long const column0 = std::max(0LL, cx - h), column1 = std::min(width, cx + h);
  unsigned char* bytes = image.multibytePointer();
  for (long long row = row0; row < row1; ++row)
    for (long long column = column0; column < column1; ++column) {
      unsigned char* p = bytes + 3 * (row * width + column);
      // A bright green value moves into the red channel and the pixel loses green and blue, so a
      // second run over the same image finds nothing more to change.
      if (p[1] > 127) {
        p[0] = p[1];
        p[1] = 0;
        p[2] = 0;
      }
    }
  return true;
}

bool OxImageCalibration::checkLuminance(OxImage& image) {
  if (!isRgb(image)) return true;
  long long const width = image.imageWidth(), height = image.imageHeight();
  long long const row0 = width / 6, row1 = height - width / 6;
  long long const column0 = height / 3, column1 = width - height / 3;
  // An image too small or too narrow for the margins fails here, which also keeps the count below
  // from being zero in the division.
  if (row0 >= row1 || column0 >= column1) return false;
  unsigned char const* bytes = static_cast<OxImage const&>(image).multibytePointer();
  std::uint64_t sum = 0;
  for (long long row = row0; row < row1; ++row)
    for (long long column = column0; column < column1; ++column) sum += rgbSum(bytes, width, column, row);
  std::uint64_t const count = std::uint64_t(row1 - row0) * std::uint64_t(column1 - column0);
  // The mean is that of red + green + blue, so the limit of 164 is out of 765. The division drops
  // the fraction: a mean of 164.9 still fails and 165 passes.
  return sum / count > 164;
}

bool OxImageCalibration::checkStructure(OxImage& image) {
  // This test has to come before the two float buffers are allocated, since the image size alone
  // decides how large they get.
  if (!OxSensCoreLimits::conversionWithinCaps("OxImageCalibration::checkStructure", sizeof(float),
                                              image.imageWidth(), image.imageHeight()))
    return false;
  std::size_t const pixels = std::size_t(image.imageWidth()) * image.imageHeight();
  std::vector<float> horizontal(pixels), vertical(pixels);
  unsigned int const verticalCount = OxImageFilter::gradX(image, horizontal.data());
  Ox::Print::instance().write(0, "checkStructure():  verticalStructureCnt = %d \n",
                              static_cast<int>(verticalCount));
  unsigned int const horizontalCount = OxImageFilter::gradY(image, vertical.data());
  Ox::Print::instance().write(0, "checkStructure():  horizontalStructureCnt = %d \n",
                              static_cast<int>(horizontalCount));
  // Both directions must exceed a thousandth of the pixels: 640 x 480 has 307200, so 307 is not
  // enough and 308 is. Below 1000 pixels the limit is 0 and one hit in each direction suffices.
  std::size_t const needed = pixels / 1000;
  return verticalCount > needed && horizontalCount > needed;
}

float OxImageCalibration::calibrateCameraLens(OxImage& image, unsigned int, unsigned int, float p, float q) {
  unsigned int const dots = OxImageFilter::diagonalPointFilter(image, true);
  OxSimpleWindow::displayImage(image, 2.0, "OxSimpleWindow", 0, 0);
  OxSimpleWindow::displayImage(image, 2.0, "OxSimpleWindow", 0, 0);
  // From 13 to 23999 dots are accepted. The failure value -1 cannot be confused with a result,
  // because q enters squared and the result is not negative.
  if (dots < 13 || dots > 23999) {
    Ox::Print::instance().write(
        4, "OxImageCalibration::calibrateCameraLens() Consistent target dot set not found");
    return -1.0f;
  }
  unsigned int const width = image.imageWidth();
  // Widths below 1360 other than 1280 give k = 0 and thus a result of 0.
  float const k = width >= 1360 ? 137.0f : width == 1280 ? 112.7f : 0.0f;
  float const factor = (q / p) * k / 10.0f;
  // Altogether this is (q / p) squared times k / 10, divided by the width, so p must not be 0.
  // With p = q and a width of 1280 it is 11.27 / 1280, about 0.0088.
  return q * factor / p / static_cast<float>(width);
}

// Returns the number of pixels that are darker than their four diagonal neighbours and writes
// their strength as green. The destination is not cleared first, so its border keeps what the
// caller had there.
int OxImageCalibration::diagonalPointFilterDualImage(OxImage& image, unsigned char* destination) {
  if (!isRgb(image) || destination == nullptr) return 0;
  Margins const m(image);
  if (m.my >= m.height - m.my) return 0;
  unsigned char const* bytes = static_cast<OxImage const&>(image).multibytePointer();
  int count = 0;
  for (long long y = m.my; y < m.height - m.my; ++y)
    for (long long x = m.mx; x < m.width - m.mx; ++x) {
      int const centre = rgbSum(bytes, m.width, x, y);
      int const corners = rgbSum(bytes, m.width, x - 2, y - 2) + rgbSum(bytes, m.width, x + 2, y - 2) +
                          rgbSum(bytes, m.width, x - 2, y + 2) + rgbSum(bytes, m.width, x + 2, y + 2);
      int const sum = corners + centre;
      // An even area gives 0, because the corners then sum to four times the centre; the test for
      // a zero sum avoids 0 / 0 in black areas.
      double const r = sum == 0 ? 0.0 : double(corners - 4 * centre) / sum;
      unsigned char value = 0;
      if (r > 0.1) {
        ++count;
        // With a centre of 150 and corners of 300 each, r = 600 / 1350 = 0.444 and the value is
        // 184. A black centre gives r = 1 and 256, which the limit brings back to 255.
        value = static_cast<unsigned char>(std::min(255.0, std::trunc(128.0 + 128.0 * r)));
      }
      // The result lands two pixels left of and above the centre it was computed for; the margin
      // of at least 8 keeps that position inside the image.
      unsigned char* out = destination + 3 * ((y - 2) * m.width + x - 2);
      out[0] = 0;
      out[1] = value;
      out[2] = 0;
    }
  return count;
}

bool OxImageCalibration::brightSpeckleRemove(OxImage& image, float ratio) {
  if (!isRgb(image)) return true;
  // A ratio of 0 selects the default 1.2.
  if (ratio == 0.0f) ratio = 1.2f;
  Margins const m(image);
  unsigned char* bytes = image.multibytePointer();
  long long const rowBytes = 3 * m.width;
  for (long long y = m.my; y < m.height - m.my; ++y)
    for (long long x = m.mx; x < m.width - m.mx; ++x) {
      unsigned char* p = bytes + y * rowBytes + 3 * x;
      for (int c = 0; c < 3; ++c) {
        // An offset of 6 bytes is two pixels. The image changes while it is scanned, so the two
        // upper neighbours may already be corrected values, while the two lower ones are still
        // original.
        float const mean = 0.25f * float(p[c - 2 * rowBytes - 6] + p[c - 2 * rowBytes + 6] +
                                         p[c + 2 * rowBytes - 6] + p[c + 2 * rowBytes + 6]);
        // v / mean > ratio, written so that a zero mean needs no division.
        if (p[c] > 240 && float(p[c]) > ratio * mean) p[c] = static_cast<unsigned char>(mean);
      }
    }
  return true;
}

bool OxImageCalibration::scaleROI(OxImage& image, unsigned char* destination, float scale, unsigned int x,
                                  unsigned int y, unsigned int w, unsigned int h) {
  return scaleROI(image, destination, scale, scale, x, y, w, h);
}

bool OxImageCalibration::scaleROI(OxImage& image, unsigned char* destination, float scaleX, float scaleY,
                                  unsigned int x, unsigned int y, unsigned int w, unsigned int h) {
  if (destination == nullptr) return true;
  // Clearing comes before the format test, so even an unhandled image leaves a black destination,
  // which must hold as many bytes as the image.
  std::memset(destination, 0, byteCount(image));
  if (!isRgb(image)) return true;
  long long const width = image.imageWidth(), height = image.imageHeight();
  // The output region, cut at the image's right and bottom edges.
  double const columns = std::trunc(double(w) * scaleX + 0.5), rows = std::trunc(double(h) * scaleY + 0.5);
  // Written as negations so that a NaN scale ends here too. A scale of 0 rounds to no columns or
  // rows and returns before anything is divided by it.
  if (!(columns > 0.0) || !(rows > 0.0) || x >= width || y >= height) return true;
  // The cut is made in double, so a huge scaled size is limited before it becomes an integer.
  long long const nw = std::min<double>(columns, double(width - x)),
                  nh = std::min<double>(rows, double(height - y));
  unsigned char const* bytes = static_cast<OxImage const&>(image).multibytePointer();
  for (long long r = 0; r < nh; ++r) {
    long long const sy = static_cast<long long>(std::floor(y + r / scaleY));
    for (long long c = 0; c < nw; ++c) {
      // Each output pixel looks up its source, so enlarging leaves no gaps: at scale 2 and x =
      // 100, output columns 0 and 1 both sample column 100.
      long long const sx = static_cast<long long>(std::floor(x + c / scaleX));
      sampleMax(bytes, width, height, sx, sy, destination + 3 * ((y + r) * width + x + c));
    }
  }
  return true;
}

// Turns the region about its corner (x, y), counterclockwise for a positive angle in radians. With
// a null destination only the box is computed. The box outputs are also set when the box misses
// the image, but not when the angle is not finite.
bool OxImageCalibration::rotateROI(OxImage& image, unsigned char* destination, float angle, unsigned int x,
                                   unsigned int y, unsigned int w, unsigned int h, unsigned int& boxX,
                                   unsigned int& boxY, unsigned int& boxWidth, unsigned int& boxHeight) {
  // Its sine and cosine would be NaN, and the box sizes made of them no integers.
  if (!std::isfinite(angle)) {
    Ox::Print::instance().write(4, "OxImageCalibration::rotateROI - the angle %g is not finite\n",
                                static_cast<double>(angle));
    return false;
  }
  if (destination != nullptr) std::memset(destination, 0, byteCount(image));
  float const s = std::sin(angle), c = std::cos(angle);
  // For 100 x 50 at (200, 300) and an angle of 0.5, the sine is 0.479 and the cosine 0.878: the
  // box is 111 wide and 91 high, starts at column 200 and rises to row 252.
  long long const outW = static_cast<long long>(w * c + std::fabs(s) * h);
  long long const outH = static_cast<long long>(h * c + std::fabs(s) * w);
  long long const outX = angle >= 0 ? (long long)x : static_cast<long long>(x - h * std::fabs(s));
  long long const outY = angle >= 0 ? static_cast<long long>(y - w * s) : (long long)y;
  boxX = static_cast<unsigned int>(outX);
  boxY = static_cast<unsigned int>(outY);
  boxWidth = static_cast<unsigned int>(outW);
  boxHeight = static_cast<unsigned int>(outH);
  if (!isRgb(image) || destination == nullptr) return true;
  long long const width = image.imageWidth(), height = image.imageHeight();
  // Only the part of the box inside the image is visited, so writing to the destination needs no
  // further test.
  long long const j0 = std::max(0LL, outX), j1 = std::min(width, outX + outW);
  long long const i0 = std::max(0LL, outY), i1 = std::min(height, outY + outH);
  if (j0 >= j1 || i0 >= i1) {
    Ox::Print::instance().write(
        4,
        "OxImageCalibration::rotateROI - the rotated box (%lld, %lld) %lld x %lld has no "
        "pixel in the %lld x %lld image\n",
        outX, outY, outW, outH, width, height);
    return false;
  }
  unsigned char const* bytes = static_cast<OxImage const&>(image).multibytePointer();
  float const fx = static_cast<float>(x), fy = static_cast<float>(y);
  for (long long i = i0; i < i1; ++i)
    for (long long j = j0; j < j1; ++j) {
      // The row difference is reversed because rows count downwards while the angle is measured
      // upwards.
      float const dx = static_cast<float>(j - (long long)x), dy = static_cast<float>((long long)y - i);
      float const rho = std::sqrt(dx * dx + dy * dy);
      // The turn is undone to find the source of an output pixel; at the pivot rho is 0 and the
      // pixel samples itself. The source is tested against the image, not against the w by h
      // region, so the box corners can show surrounding pixels.
      float const phi = std::atan2(dy, dx) - angle;
      long long const sx = static_cast<long long>(fx + rho * std::cos(phi));
      long long const sy = static_cast<long long>(fy - rho * std::sin(phi));
      sampleMax(bytes, width, height, sx, sy, destination + 3 * (i * width + j));
    }
  return true;
}

bool OxImageCalibration::overlayROI(OxImage& image, unsigned char* source, unsigned int sourceX,
                                    unsigned int sourceY, unsigned int imageX, unsigned int imageY,
                                    unsigned int width, unsigned int height, unsigned char red,
                                    unsigned char green, unsigned char blue, float alpha) {
  // Outside [0, 1] (or not a number) the blend leaves the byte range, and
  // converting it to a byte is undefined.
  if (!(alpha >= 0.0f && alpha <= 1.0f)) {
    Ox::Print::instance().write(
        4, "OxImageCalibration::overlayROI - the blend alpha %g is not between 0 and 1\n",
        static_cast<double>(alpha));
    return false;
  }
  // Three bytes are read and written per pixel, so smaller pixels would
  // run past the rows.
  if (image.multibytesPerValue() < 3 || source == nullptr) return true;
  // Signed arithmetic makes an offset beyond the edge give a negative count, and the loops then do
  // nothing.
  long long const imageWidth = image.imageWidth(), imageHeight = image.imageHeight();
  long long const rowBytes = imageWidth * image.multibytesPerValue();
  long long const columns = std::min({(long long)width, imageWidth - sourceX, imageWidth - imageX});
  long long const rows = std::min({(long long)height, imageHeight - sourceY, imageHeight - imageY});
  unsigned char const tint[3] = {red, green, blue};
  unsigned char* bytes = columns > 0 && rows > 0 ? image.multibytePointer() : nullptr;
  for (long long i = 0; i < rows; ++i)
    for (long long j = 0; j < columns; ++j) {
      unsigned char const* from = source + (sourceY + i) * rowBytes + 3 * (sourceX + j);
      unsigned char* to = bytes + (imageY + i) * rowBytes + 3 * (imageX + j);
      // Scales the source sum of 0 to 765 to a weight from 0 to 1. With alpha 0.5, a tint of 201
      // and an image value of 100, a white source pixel gives 100.5 + 50, stored as 150; a black
      // one gives 50, so it darkens the image.
      float const beta = float(from[0] + from[1] + from[2]) * 0.0013071896f;
      for (int k = 0; k < 3; ++k)
        to[k] = static_cast<unsigned char>(alpha * tint[k] * beta + (1.0f - alpha) * to[k]);
    }
  return true;
}

bool OxImageCalibration::barrelDewarp(OxImage& image, unsigned char* destination, float k) {
  if (destination == nullptr) return true;
  std::memset(destination, 0, byteCount(image));
  if (!isRgb(image)) return true;
  Margins const m(image);
  if (m.my >= m.height - m.my) return true;
  float const cx = (m.width - 1) * 0.5f, cy = (m.height - 1) * 0.5f;
  unsigned char const* bytes = static_cast<OxImage const&>(image).multibytePointer();
  for (long long y = m.my; y < m.height - m.my; ++y)
    for (long long x = m.mx; x < m.width - m.mx; ++x) {
      float const dx = x - cx, dy = y - cy;
      float const rho = std::sqrt(dx * dx + dy * dy);
      // With k = 0 the factor is 1 and each pixel samples its own place. With k = 0.000001, a
      // pixel 500 from the centre gets about 1.25 and samples 625 away. The distance is in pixels,
      // so small values of k already act strongly.
      float const f = std::fabs(k * rho * rho + 1.0f - k);
      float const ax = std::floor(cx + f * dx), ay = std::floor(cy + f * dy);
      // A far-flung anchor does not fit an integer; it lies outside anyway.
      if (!(ax >= 0.0f && ay >= 0.0f && ax < m.width && ay < m.height)) continue;
      sampleMax(bytes, m.width, m.height, (long long)ax, (long long)ay, destination + 3 * (y * m.width + x));
    }
  return true;
}

bool OxImageCalibration::transformDepthCoords(OxImage&, unsigned int n, int* xs, int* ys, int*, float*,
                                              float*, float* angles, float c, float* a, float* b, float*) {
  // Just the five arrays used below are required; with no points, null pointers are accepted.
  if (n > 0 && (xs == nullptr || ys == nullptr || angles == nullptr || a == nullptr || b == nullptr)) {
    Ox::Print::instance().write(
        4, "OxImageCalibration::transformDepthCoords - %u points without their arrays\n", n);
    return false;
  }
  for (unsigned int i = 0; i < n; ++i) {
    float const angle = angles[i], px = static_cast<float>(xs[i]), py = static_cast<float>(ys[i]);
    // The point is rotated by its own angle. At angle 0, (3, 4) gives a = 3 and b = 4; at a
    // quarter turn it gives a = -4 and b = -c.
    a[i] = px * std::cos(angle) - py * std::sin(angle);
    float const t = px * std::sin(angle) + py * std::cos(angle);
    b[i] = t * std::cos(angle) - c * std::sin(angle);
  }
  return true;
}

bool OxImageCalibration::transformDepthCoords(OxImage&, double p1, double p2, double p3, double p4, double,
                                              double p6, double p7, double& o1, double& o2, double& o3) {
  double const theta = p6;
  // p7 is a divisor here and below and must not be 0; the angles p4 and p6 are in radians.
  double const phi = std::atan((p1 * std::sin(theta) + p2 * std::cos(theta)) / p7);
  o3 = p3 * std::cos(p4);
  o1 = (p3 * std::cos(p4) / p7) * (p1 * std::cos(theta) - p2 * std::sin(theta));
  // With p1 = 1, p2 = 2, p3 = 10, p7 = 2 and both angles 0, phi is an eighth of a turn and the
  // outputs are 5, -10 and 10. The divisor vanishes when phi + p4 reaches a quarter turn.
  o2 = -(p3 * std::sin(p4) + p3 * std::sin(phi) / std::cos(phi + p4));
  return true;
}
