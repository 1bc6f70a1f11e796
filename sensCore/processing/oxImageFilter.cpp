#include "sensCore/processing/oxImageFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "render/oxSimpleWindow.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/processing/oxImageColorConversion.h"
#include "visualization/oxColor.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

bool isRgb(OxImage const& image) { return image.multibytesPerValue() == 3; }

/// The pixels away from the border that the gradient, Sobel and point filters
/// process: columns x0 <= x < x1, rows y0 <= y < y1.
struct Interior {
  explicit Interior(OxImage const& image)
      : width(image.imageWidth()),
        height(image.imageHeight()),
        mx(std::max(8u, width / 40)),
        my(std::max(8u, height / 40)) {}
  bool empty() const { return 2ull * my >= height || 2ull * mx >= width; }
  long long x0() const { return mx; }
  long long x1() const { return static_cast<long long>(width) - mx; }
  long long y0() const { return my; }
  long long y1() const { return static_cast<long long>(height) - my; }

  unsigned int width, height, mx, my;
};

/// Tap weights of the low-pass filter: powers of two rising to the middle,
/// normalised to sum 1.
void tapWeights(unsigned int n, float* weights) {
  for (unsigned int m = 0; m <= n / 2 && n > 0; ++m) weights[m] = weights[n - 1 - m] = std::ldexp(1.0f, m);
  float const sum = 3.0f * std::ldexp(1.0f, n / 2) - 2.0f;
  for (unsigned int i = 0; i < n; ++i) weights[i] /= sum;
}

// The tap sums are exact in double: at most 15 products of a byte and a
// single-precision weight within a few binary orders of each other need about
// 40 bits, so extended precision would give the same bytes.
unsigned char weightedByte(double sum) {
  if (!(sum > 0.0)) return 0;
  return sum >= 255.0 ? 255 : static_cast<unsigned char>(sum);
}

/// Shared scheme of the gradients: the six samples of a Sobel kernel without
/// its middle line, offset columns (or rows) away, normalised by their sum.
unsigned int gradient(OxImage const& image, float* out, bool alongX, long long offset, bool greenOnly,
                      float threshold) {
  if (!isRgb(image) || out == nullptr) return 0;
  Interior const interior(image);
  if (interior.empty()) return 0;
  long long const reach = offset < 0 ? -offset : offset;
  if (reach > (alongX ? interior.mx : interior.my)) return 0;
  unsigned char const* bytes = image.multibytePointer();
  long long const width = interior.width;
  auto sample = [&](long long x, long long y) -> int {
    unsigned char const* p = bytes + 3 * (y * width + x);
    return greenOnly ? p[1] : p[0] + p[1] + p[2];
  };
  float const floor = 108.0f * 3.0f;
  unsigned int count = 0;
  for (long long y = interior.y0(); y < interior.y1(); ++y) {
    for (long long x = interior.x0(); x < interior.x1(); ++x) {
      int negative[3], positive[3];
      for (int j = -1; j <= 1; ++j) {
        negative[j + 1] = alongX ? sample(x - offset, y + j) : sample(x + j, y - offset);
        positive[j + 1] = alongX ? sample(x + offset, y + j) : sample(x + j, y + offset);
      }
      int const sum = negative[0] + negative[1] + negative[2] + positive[0] + positive[1] + positive[2];
      int const weighted =
          (positive[0] + 2 * positive[1] + positive[2]) - (negative[0] + 2 * negative[1] + negative[2]);
      float const norm = static_cast<float>(sum) > floor ? static_cast<float>(sum) : floor;
      float const g = static_cast<float>(weighted) / norm;
      out[y * width + x] = g;
      if (std::fabs(g) > threshold) ++count;
    }
  }
  return count;
}

unsigned int sobel(OxImage const& image, unsigned char* out, long long offset, bool offsetForm) {
  if (!isRgb(image) || out == nullptr) return 0;
  Interior const interior(image);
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
  if (offsetForm) {
    OxImageFilter::gradX(image, gx, static_cast<int>(offset));
    OxImageFilter::gradY(image, gy, static_cast<int>(offset));
  } else {
    OxImageFilter::gradX(image, gx);
    OxImageFilter::gradY(image, gy);
  }
  unsigned int count = 0;
  long long const width = interior.width;
  for (long long y = interior.y0(); y < interior.y1(); ++y) {
    for (long long x = interior.x0(); x < interior.x1(); ++x) {
      long long const k = y * width + x;
      float const m = std::fabs(gx[k]) + std::fabs(gy[k]);
      unsigned char value = 0;
      if (m > 0.04f) {
        float const scaled = std::floor(128.0f * m);
        value = scaled > 255.0f ? 255 : static_cast<unsigned char>(scaled);
        ++count;
      }
      std::memset(out + 3 * k, value, 3);
    }
  }
  return count;
}

unsigned char pointValue(double q, bool clampBelow) {
  double const v = 64.0 + 190.0 * q;
  if (clampBelow && v < 0.0) return 0;
  return v > 255.0 ? 255 : static_cast<unsigned char>(v);
}

void setGreenOnly(unsigned char* p, unsigned char v) {
  p[0] = 0;
  p[1] = v;
  p[2] = 0;
}

bool fitsFramed(unsigned long long width, unsigned long long height, unsigned long long bytes) {
  unsigned long long const limit = std::numeric_limits<unsigned int>::max();
  return width <= limit && height <= limit && width * height <= limit && width * height * bytes <= limit;
}

}  // namespace

bool OxImageFilter::addFrame(OxImage const& in, OxImage& out, unsigned int frameWidth) {
  unsigned long long const width = in.imageWidth() + 2ull * frameWidth;
  unsigned long long const height = in.imageHeight() + 2ull * frameWidth;
  unsigned int const bytes = in.multibytesPerValue();
  if (!fitsFramed(width, height, std::max(1u, bytes))) return false;
  out.zeroImage(bytes, 0, static_cast<unsigned int>(width), static_cast<unsigned int>(height));
  std::size_t const row = static_cast<std::size_t>(in.imageWidth()) * bytes;
  if (row == 0 || in.imageHeight() == 0) return true;
  unsigned char const* source = in.multibytePointer();
  unsigned char* target = out.multibytePointer();
  for (std::size_t y = 0; y < in.imageHeight(); ++y)
    std::memcpy(target + ((y + frameWidth) * width + frameWidth) * bytes, source + y * row, row);
  return true;
}

bool OxImageFilter::deFrame(OxImage const& in, OxImage& out, unsigned int frameWidth) {
  if (2ull * frameWidth > in.imageWidth() || 2ull * frameWidth > in.imageHeight()) return false;
  unsigned int const width = in.imageWidth() - 2 * frameWidth, height = in.imageHeight() - 2 * frameWidth;
  unsigned int const bytes = in.multibytesPerValue();
  out.zeroImage(bytes, 0, width, height);
  std::size_t const row = static_cast<std::size_t>(width) * bytes;
  if (row == 0 || height == 0) return true;
  unsigned char const* source = in.multibytePointer();
  unsigned char* target = out.multibytePointer();
  for (std::size_t y = 0; y < height; ++y)
    std::memcpy(target + y * row, source + ((y + frameWidth) * in.imageWidth() + frameWidth) * bytes, row);
  return true;
}

bool OxImageFilter::lpfX(OxImage const& image, unsigned char const* source, unsigned char* destination,
                         unsigned int spacing, unsigned int nTaps, unsigned int channel) {
  if (nTaps > maxNumTaps) {
    Ox::Print::instance().write(4, "OxImageFilter::lpfX -- requested nTaps %d exceeds maxNumTaps %d\n",
                                static_cast<int>(nTaps), static_cast<int>(maxNumTaps));
    return false;
  }
  if (!isRgb(image)) return true;
  if (channel > 2) return false;
  float weights[maxNumTaps];
  long long offsets[maxNumTaps];
  tapWeights(nTaps, weights);
  for (unsigned int i = 0; i < nTaps; ++i)
    offsets[i] = (static_cast<long long>(i) - nTaps / 2) * static_cast<long long>(spacing) * 3;
  long long const width = image.imageWidth(), height = image.imageHeight();
  long long const border = static_cast<long long>(nTaps) * spacing / 2;
  for (long long y = 0; y < height; ++y) {
    unsigned char const* row = source + 3 * y * width + channel;
    unsigned char* plane = destination + y * width;
    for (long long x = border; x < width - border; ++x) {
      double sum = 0.0;
      for (unsigned int i = 0; i < nTaps; ++i)
        sum += static_cast<double>(weights[i]) * row[3 * x + offsets[i]];
      plane[x] = weightedByte(sum);
    }
  }
  return true;
}

bool OxImageFilter::lpfY(OxImage const& image, unsigned char const* source, unsigned char* destination,
                         unsigned int spacing, unsigned int nTaps, unsigned int channel) {
  if (nTaps > maxNumTaps) {
    Ox::Print::instance().write(4, "OxImageFilter::lpfY -- requested nTaps %d exceeds maxNumTaps %d\n",
                                static_cast<int>(nTaps), static_cast<int>(maxNumTaps));
    return false;
  }
  if (!isRgb(image)) return true;
  if (channel > 2) return false;
  float weights[maxNumTaps];
  long long offsets[maxNumTaps];
  tapWeights(nTaps, weights);
  long long const width = image.imageWidth(), height = image.imageHeight();
  for (unsigned int i = 0; i < nTaps; ++i)
    offsets[i] = (static_cast<long long>(i) - nTaps / 2) * static_cast<long long>(spacing) * width;
  long long const border = static_cast<long long>(nTaps) * spacing / 2;
  for (long long y = border; y < height - border; ++y) {
    unsigned char const* plane = source + y * width;
    unsigned char* row = destination + 3 * y * width + channel;
    for (long long x = border; x < width - border; ++x) {
      double sum = 0.0;
      for (unsigned int i = 0; i < nTaps; ++i) sum += static_cast<double>(weights[i]) * plane[x + offsets[i]];
      row[3 * x] = weightedByte(sum);
    }
  }
  return true;
}

bool OxImageFilter::lowPassFilter(OxImage& image, unsigned int spacing, unsigned int nTapsX,
                                  unsigned int nTapsY, unsigned int channel) {
  std::size_t const n = static_cast<std::size_t>(image.imageWidth()) * image.imageHeight();
  if (n == 0 || !isRgb(image)) return true;
  // One plane per thread, kept between calls so that it is allocated once.
  thread_local std::vector<unsigned char> lpfIntermediateDataVector;
  if (lpfIntermediateDataVector.size() != n) lpfIntermediateDataVector.resize(n);
  unsigned char* bytes = image.multibytePointer();
  lpfX(image, bytes, lpfIntermediateDataVector.data(), spacing, nTapsX, channel);
  lpfY(image, lpfIntermediateDataVector.data(), bytes, spacing, nTapsY, channel);
  return true;
}

bool OxImageFilter::edgePreservingLPF(OxImage& image, unsigned int spacing, unsigned int nTapsX,
                                      unsigned int nTapsY, unsigned int channel) {
  if (!isRgb(image) || channel > 2) return true;
  unsigned int const width = image.imageWidth(), height = image.imageHeight();
  std::size_t const n = static_cast<std::size_t>(width) * height;
  if (n == 0) return true;
  OxImage smooth(3, 0, width, height);
  std::memcpy(smooth.multibytePointer(), image.multibytePointer(), 3 * n);
  lowPassFilter(smooth, spacing, nTapsX, nTapsY, channel);
  std::vector<unsigned char> edges(3 * n, 0);
  sobelFilter(smooth, edges.data(), spacing);
  unsigned char const* smoothed = smooth.multibytePointer();
  unsigned char* bytes = image.multibytePointer();
  for (std::size_t k = 0; k < n; ++k)
    if (edges[3 * k + channel] <= 23) bytes[3 * k + channel] = smoothed[3 * k + channel];
  return true;
}

unsigned int OxImageFilter::gradX(OxImage const& image, float* out) {
  return gradient(image, out, true, 1, false, 0.1f);
}

unsigned int OxImageFilter::gradY(OxImage const& image, float* out) {
  return gradient(image, out, false, 1, false, 0.1f);
}

unsigned int OxImageFilter::gradX(OxImage const& image, float* out, int offset) {
  return gradient(image, out, true, offset, true, 0.04f);
}

unsigned int OxImageFilter::gradY(OxImage const& image, float* out, int offset) {
  return gradient(image, out, false, offset, true, 0.04f);
}

unsigned int OxImageFilter::sobelFilter(OxImage const& image, unsigned char* out) {
  return sobel(image, out, 1, false);
}

unsigned int OxImageFilter::sobelFilter(OxImage const& image, unsigned char* out, unsigned int offset) {
  return sobel(image, out, offset, true);
}

unsigned int OxImageFilter::edgeFilter(OxImage const& image, unsigned char* out) {
  return sobelFilter(image, out, 2);
}

bool OxImageFilter::pointFilter(OxImage& image, bool polarity) {
  if (!isRgb(image)) return true;
  Interior const interior(image);
  if (2ull * interior.my >= interior.height) return true;
  int const c = polarity ? 1 : -1;
  int const weights[5] = {c, c, -4 * c, c, c};
  unsigned char* bytes = image.multibytePointer();
  long long const width = interior.width;
  auto intensity = [&](long long x, long long y) {
    unsigned char const* p = bytes + 3 * (y * width + x);
    return p[0] + p[1] + p[2];
  };
  for (long long y = interior.y0(); y < interior.y1(); ++y) {
    for (long long p = interior.x0() - 2; p <= interior.x1() - 3; ++p) {
      int weighted = 0, sum = 0;
      for (int i = 0; i < 5; ++i) {
        int const v = intensity(p + i, y);
        weighted += weights[i] * v;
        sum += v;
      }
      setGreenOnly(bytes + 3 * (y * width + p), sum == 0 ? 0 : pointValue(double(weighted) / sum, true));
    }
  }
  for (long long x = interior.x0(); x < interior.x1(); ++x) {
    for (long long r = interior.y0() - 2; r <= interior.y1() - 3; ++r) {
      int weighted = 0, sum = 0;
      for (int i = 0; i < 5; ++i) {
        int const v = intensity(x, r + i);
        weighted -= weights[i] * v;
        sum += v;
      }
      double const q = sum == 0 ? 0.0 : double(weighted) / sum;
      setGreenOnly(bytes + 3 * (r * width + x), q > 0.1 ? pointValue(q, false) : 0);
    }
  }
  return true;
}

unsigned int OxImageFilter::diagonalPointFilter(OxImage& image, bool polarity) {
  if (!isRgb(image)) return 0;
  Interior const interior(image);
  if (2ull * interior.my >= interior.height) return 0;
  int const c = polarity ? 1 : -1;
  unsigned char* bytes = image.multibytePointer();
  long long const width = interior.width;
  // The channel sums of every pixel first: each pixel is read by its
  // diagonal neighbours before the one at (+2, +2) overwrites it, so the
  // sums taken up front are those the in-place pass would see.
  thread_local std::vector<int> sums;
  std::size_t const n = static_cast<std::size_t>(width) * interior.height;
  if (sums.size() < n) sums.resize(n);
  for (std::size_t k = 0; k < n; ++k) sums[k] = bytes[3 * k] + bytes[3 * k + 1] + bytes[3 * k + 2];
  unsigned int count = 0;
  for (long long y = interior.y0(); y < interior.y1(); ++y) {
    int const* above = sums.data() + (y - 2) * width;
    int const* row = sums.data() + y * width;
    int const* below = sums.data() + (y + 2) * width;
    unsigned char* out = bytes + 3 * ((y - 2) * width - 2);
    for (long long x = interior.x0(); x < interior.x1(); ++x) {
      int const corners = above[x - 2] + above[x + 2] + below[x - 2] + below[x + 2];
      int const weighted = c * (corners - 4 * row[x]);
      int const sum = corners + row[x];
      unsigned char v = 0;
      // q = weighted / sum > 0.1, decided in integers.
      if (sum != 0 && 10ll * weighted > sum) {
        ++count;
        double const scaled = std::floor(128.0 * (double(weighted) / sum) + 128.0);
        v = scaled > 255.0 ? 255 : static_cast<unsigned char>(scaled);
      }
      setGreenOnly(out + 3 * x, v);
    }
  }
  return count;
}

bool OxImageFilter::dilate(OxImage const& image, unsigned int windowWidth, unsigned int windowHeight,
                           unsigned char* out) {
  if (!isRgb(image) || out == nullptr) return true;
  long long const width = image.imageWidth(), height = image.imageHeight();
  long long const fx = windowWidth / 2, ey = windowHeight / 2;
  if (ey >= height - ey || fx >= width - fx) return true;
  unsigned char const* bytes = image.multibytePointer();
  // Separable: the row maxima first, then the maxima of those down the
  // columns, each as a running maximum over whole byte runs so that the
  // compiler can vectorise it.
  thread_local std::vector<unsigned char> rowMaxima;
  std::size_t const rowBytes = static_cast<std::size_t>(3 * width);
  std::size_t const n = rowBytes * static_cast<std::size_t>(height);
  if (rowMaxima.size() < n) rowMaxima.resize(n);
  unsigned char* const rowMax = rowMaxima.data();
  std::size_t const first = static_cast<std::size_t>(3 * fx),
                    last = static_cast<std::size_t>(3 * (width - fx));
  for (long long y = 0; y < height; ++y) {
    unsigned char const* const in = bytes + y * rowBytes;
    unsigned char* const m = rowMax + y * rowBytes;
    std::fill(m + first, m + last, 0);
    for (unsigned int i = 0; i < windowWidth; ++i) {
      unsigned char const* const shifted = in + 3 * static_cast<std::size_t>(i) - first;
      for (std::size_t k = first; k < last; ++k) m[k] = std::max(m[k], shifted[k]);
    }
  }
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

bool OxImageFilter::reduce2(OxImage const& image, unsigned char* out) {
  if (!isRgb(image)) return true;
  std::size_t const width = image.imageWidth(), height = image.imageHeight();
  // Both passes end on a pair of source samples, which needs three of them.
  if (width < 3 || height < 3 || out == nullptr) return false;
  std::size_t const halfWidth = width / 2, rows = (height - 1) / 2;
  thread_local std::vector<unsigned char> halved;
  if (halved.size() < 3 * halfWidth * height) halved.resize(3 * halfWidth * height);
  unsigned char const* bytes = image.multibytePointer();
  std::size_t const smoothed = width >= 5 ? (width - 5) / 2 + 1 : 0;
  std::size_t const paired = (width - 1) / 2 - 1;
  for (std::size_t y = 0; y < height; ++y) {
    unsigned char const* s = bytes + 3 * width * y;
    unsigned char* t = halved.data() + 3 * halfWidth * y;
    for (std::size_t i = 0; i < smoothed; ++i)
      for (int c = 0; c < 3; ++c)
        t[3 * i + c] = static_cast<unsigned char>(
            (s[3 * (2 * i + 1) + c] + 2 * s[3 * (2 * i + 2) + c] + s[3 * (2 * i + 3) + c]) / 4);
    for (int c = 0; c < 3; ++c) {
      t[3 * paired + c] = static_cast<unsigned char>((s[3 * (width - 2) + c] + s[3 * (width - 1) + c]) / 2);
      if (paired + 1 < halfWidth) t[3 * (paired + 1) + c] = 0;
    }
  }
  std::size_t const row = 3 * halfWidth;
  for (std::size_t k = 0; k + 1 < rows; ++k) {
    unsigned char const* t = halved.data() + 2 * k * row;
    for (std::size_t i = 0; i < row; ++i)
      out[k * row + i] = static_cast<unsigned char>((t[i] + 2 * t[row + i] + t[2 * row + i]) / 4);
  }
  unsigned char const* last = halved.data() + (height - 2) * row;
  for (std::size_t i = 0; i < row; ++i)
    out[(rows - 1) * row + i] = static_cast<unsigned char>((last[i] + last[row + i]) / 2);
  return true;
}

bool OxImageFilter::fillBlocks(OxImage& image, OxXmlVectorType<OxImageBlock> const& blocks,
                               OxColor const& color) {
  unsigned int const width = image.imageWidth(), height = image.imageHeight();
  unsigned int const bytesPerValue = image.multibytesPerValue();
  if (width == 0 || height == 0 || bytesPerValue == 0) {
    Ox::Print::instance().write(4, "OxImageFilter::filBlocks - Improperly formed OxImage.\n");
    return false;
  }
  double const components[4] = {color.red(), color.green(), color.blue(), color.alpha()};
  unsigned char bytes[4];
  for (int c = 0; c < 4; ++c)
    bytes[c] = static_cast<unsigned char>(std::min(255.0, std::max(0.0, components[c] * 255.0)));
  unsigned int const colored = std::min(bytesPerValue, 4u);
  unsigned char* data = image.multibytePointer();
  for (unsigned int b = 0; b < blocks.size(); ++b) {
    unsigned int const x1 = std::min(blocks[b].bottomRight().x(), width - 1);
    unsigned int const y1 = std::min(blocks[b].bottomRight().y(), height - 1);
    unsigned int const x0 = std::min(blocks[b].topLeft().x(), x1);
    unsigned int const y0 = std::min(blocks[b].topLeft().y(), y1);
    for (std::size_t y = y0; y <= y1; ++y)
      for (std::size_t x = x0; x <= x1; ++x)
        std::memcpy(data + (y * width + x) * bytesPerValue, bytes, colored);
  }
  return true;
}

bool OxImageFilter::cannyEdge(OxImage const& in, OxImage& out, double threshold1, double threshold2) {
  if (in.multibytesPerValue() != 1) return false;
  int const width = static_cast<int>(in.imageWidth()), height = static_cast<int>(in.imageHeight());
  if (out.imageWidth() != in.imageWidth() || out.imageHeight() != in.imageHeight() ||
      out.multibytesPerValue() != 1)
    out.zeroImage(1, 0, in.imageWidth(), in.imageHeight());
  if (width == 0 || height == 0) return true;
  // Both headers step rows by the width: the images' rows are packed.
  cv::Mat const source(height, width, CV_8UC1, const_cast<unsigned char*>(in.multibytePointer()),
                       static_cast<std::size_t>(width));
  cv::Mat edges(height, width, CV_8UC1, out.multibytePointer(), static_cast<std::size_t>(width));
  try {
    cv::Canny(source, edges, threshold1, threshold2, 3);
  } catch (cv::Exception const& e) {
    Ox::Print::instance().write(4, "OxImageFilter::cannyEdge -- %s\n", e.what());
    return false;
  }
  return true;
}

bool OxImageFilter::selfTest() const {
  std::string const data = OxFileUtil::getDataDirectory();
  OxImage shuttle;
  if (!OxImageReaderWriter::read(shuttle, data + "/render/Space_Shuttle.jpg")) return false;
  OxImage edges(3, 0, shuttle.imageWidth(), shuttle.imageHeight());
  sobelFilter(shuttle, edges.multibytePointer(), 2);
  if (!OxImageReaderWriter::write(edges, OxXml::selfTestPath("oxImageFilter_shuttleEdge.jpg"))) return false;
  OxXmlVectorType<OxImageBlock> blocks;
  blocks.pushBack(OxImageBlock(OxPixel(20, 10), OxPixel(120, 60)));
  blocks.pushBack(OxImageBlock(OxPixel(20, 110), OxPixel(120, 160)));
  if (!fillBlocks(shuttle, blocks, OxColor(0, 0, 0, 0))) return false;
  if (!OxImageReaderWriter::write(shuttle, OxXml::selfTestPath("oxImageFilter_block.jpg"))) return false;
  OxImage target;
  if (!OxImageReaderWriter::read(target, data + "/sensor/cal_target.tif")) return false;
  if (!OxSimpleWindow::displayImage(target, 0.4, "OxImage", 100, 100)) return false;
  OxXmlVectorType<OxImage> planes;
  if (!OxImageColorConversion::rgbToHsv(target, planes)) return false;
  OxImage structure;
  if (!planes[2].subtract(planes[1], structure)) return false;
  if (!OxSimpleWindow::displayImage(structure, 0.4, "OxImage", 100, 100)) return false;
  OxImage canny;
  if (!cannyEdge(structure, canny, 75, 250)) return false;
  return OxSimpleWindow::displayImage(canny, 0.4, "OxImage", 100, 100);
}
