#include "sensCore/processing/oxImageFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "render/oxSimpleWindow.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/image/oxWideVectors.h"
#include "sensCore/processing/oxContrastGradient.h"
#include "sensCore/processing/oxImageColorConversion.h"
#include "sensCore/processing/oxPixelChannel.h"
#include "sensCore/processing/oxRunMaxima.h"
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

/// Pixels a block of the fixed-size inner loops below handles: the compiler
/// turns a loop of a known count into vector code also at -O2, where loops
/// of an unknown count stay scalar.
constexpr std::size_t kBlock = 16;

/// The low-pass taps of one tap count in integers. Each single-precision
/// weight is a power of two times r, the rounded reciprocal of the weights'
/// sum, so the tap sum taken in double is exactly r x S, S being the integer
/// sum of power times byte (at most 41 bits). Its truncation is S / sum,
/// except that an exact multiple of the sum truncates one lower when r was
/// rounded down. A tap count known to the compiler unrolls the taps and turns
/// the division into a multiplication.
template <unsigned int N>
struct FixedTaps {
  static constexpr int sum = 3 * (1 << (N / 2)) - 2;
  static constexpr bool roundedDown = static_cast<double>(1.0f / static_cast<float>(sum)) * sum < 1.0;
  /// The narrowest lanes that hold 255 times the sum.
  using Sum = std::conditional_t<255 * sum <= 0xffff, std::uint16_t, std::uint32_t>;

  /// Tap i weighs 2^shifts()[i]; later powers overwrite earlier ones.
  static constexpr std::array<unsigned int, N + 1> shifts() {
    std::array<unsigned int, N + 1> s{};
    for (unsigned int m = 0; m <= N / 2 && N > 0; ++m) s[m] = s[N - 1 - m] = m;
    return s;
  }

  static Sum quotient(Sum s) {
    Sum const q = static_cast<Sum>(s / sum);
    if constexpr (roundedDown) return static_cast<Sum>(q - ((s != 0) & (q * sum == s)));
    return q;
  }
};

/// Filters positions [0, count) of the N runs `lines` (each tap reads its
/// own run at the same position) into out[0, count). Inlined into each
/// instruction-set variant below.
template <unsigned int N, std::size_t Block, class Value>
[[gnu::always_inline]] inline void lowPassBlocks(Value const* const* lines, std::size_t count,
                                                 unsigned char* out) {
  using Taps = FixedTaps<N>;
  using Sum = typename Taps::Sum;
  constexpr std::array<unsigned int, N + 1> shifts = Taps::shifts();
  if (count < Block) {
    for (std::size_t k = 0; k < count; ++k) {
      Sum acc = 0;
      for (unsigned int i = 0; i < N; ++i) acc = static_cast<Sum>(acc + (Sum(lines[i][k]) << shifts[i]));
      out[k] = static_cast<unsigned char>(Taps::quotient(acc));
    }
    return;
  }
  for (std::size_t k = 0; k < count; k += Block) {
    // The last block starts earlier so that it ends at `count`.
    std::size_t const at = std::min(k, count - Block);
    Sum acc[Block] = {};
    // Taps i and N - 1 - i weigh the same: their sum is shifted once.
#pragma GCC unroll 16
    for (unsigned int i = 0; i < N / 2; ++i) {
      Value const* const left = lines[i] + at;
      Value const* const right = lines[N - 1 - i] + at;
      for (std::size_t j = 0; j < Block; ++j)
        acc[j] = static_cast<Sum>(acc[j] + (static_cast<Sum>(Sum(left[j]) + Sum(right[j])) << shifts[i]));
    }
    if constexpr (N % 2 == 1) {
      Value const* const middle = lines[N / 2] + at;
      for (std::size_t j = 0; j < Block; ++j)
        acc[j] = static_cast<Sum>(acc[j] + (Sum(middle[j]) << shifts[N / 2]));
    }
    unsigned char* const o = out + at;
    for (std::size_t j = 0; j < Block; ++j) o[j] = static_cast<unsigned char>(Taps::quotient(acc[j]));
  }
}

/// Sixteen 16-bit lanes, each holding the even or the odd byte of a pair.
typedef std::uint16_t PairedWords __attribute__((vector_size(32)));

/// The same filter 32 bytes a step where the sums fit 16 bits: the even
/// and the odd bytes are summed in the 16-bit lanes they already lie in, and
/// put back there, so that no byte is shuffled to widen or narrow. (No
/// function takes or returns the vectors, so that the variants for each
/// instruction set share one calling convention.)
template <unsigned int N>
[[gnu::always_inline]] inline void lowPassPairs(unsigned char const* const* lines, std::size_t count,
                                                unsigned char* out) {
  using Taps = FixedTaps<N>;
  using Words = PairedWords;
  constexpr std::size_t Bytes = sizeof(Words);
  constexpr std::array<unsigned int, N + 1> shifts = Taps::shifts();
  constexpr auto sum = static_cast<std::uint16_t>(Taps::sum);
  if (count < Bytes) return lowPassBlocks<N, kBlock>(lines, count, out);
  for (std::size_t k = 0; k < count; k += Bytes) {
    // The last block starts earlier so that it ends at `count`.
    std::size_t const at = std::min(k, count - Bytes);
    Words even = {}, odd = {};
    // Taps i and N - 1 - i weigh the same: their sum is shifted once.
#pragma GCC unroll 16
    for (unsigned int i = 0; i < N / 2; ++i) {
      Words left, right;
      std::memcpy(&left, lines[i] + at, Bytes);
      std::memcpy(&right, lines[N - 1 - i] + at, Bytes);
      even += ((left & 0xff) + (right & 0xff)) << shifts[i];
      odd += ((left >> 8) + (right >> 8)) << shifts[i];
    }
    if constexpr (N % 2 == 1) {
      Words middle;
      std::memcpy(&middle, lines[N / 2] + at, Bytes);
      even += (middle & 0xff) << shifts[N / 2];
      odd += (middle >> 8) << shifts[N / 2];
    }
    Words const evenQuotient = even / sum, oddQuotient = odd / sum;
    Words bytes = evenQuotient | (oddQuotient << 8);
    if constexpr (Taps::roundedDown) {
      // An exact multiple of the sum truncates one lower. The comparisons
      // give all-ones lanes, one less where added.
      auto const evenExact = (even != 0) & (evenQuotient * sum == even);
      auto const oddExact = (odd != 0) & (oddQuotient * sum == odd);
      bytes = (evenQuotient + reinterpret_cast<Words const&>(evenExact)) |
              ((oddQuotient + reinterpret_cast<Words const&>(oddExact)) << 8);
    }
    std::memcpy(out + at, &bytes, Bytes);
  }
}

template <unsigned int N, std::size_t Block, class Value>
[[gnu::always_inline]] inline void lowPassAny(Value const* const* lines, std::size_t count,
                                              unsigned char* out) {
  if constexpr (std::is_same_v<Value, unsigned char> && sizeof(typename FixedTaps<N>::Sum) == 2)
    lowPassPairs<N>(lines, count, out);
  else
    lowPassBlocks<N, Block>(lines, count, out);
}

template <unsigned int N, class Value>
void lowPassRun(Value const* const* lines, std::size_t count, unsigned char* out) {
  lowPassAny<N, kBlock>(lines, count, out);
}

#if defined(__x86_64__)
/// The same with 256-bit vectors, on blocks twice as long so that the
/// compiler fills them.
template <unsigned int N, class Value>
__attribute__((target("avx2"))) void lowPassRunWide(Value const* const* lines, std::size_t count,
                                                    unsigned char* out) {
  lowPassAny<N, 2 * kBlock>(lines, count, out);
}

#endif

template <class Value>
using LowPassRun = void (*)(Value const* const*, std::size_t, unsigned char*);

template <class Value, unsigned int... N>
LowPassRun<Value> lowPassRunOf(unsigned int nTaps, std::integer_sequence<unsigned int, N...>) {
  static constexpr LowPassRun<Value> runs[] = {&lowPassRun<N, Value>...};
#if defined(__x86_64__)
  static constexpr LowPassRun<Value> wideRuns[] = {&lowPassRunWide<N, Value>...};
  if (OxWideVectors::available()) return wideRuns[nTaps];
#endif
  return runs[nTaps];
}

/// The filter of nTaps taps (at most maxNumTaps).
template <class Value>
LowPassRun<Value> lowPassRunOf(unsigned int nTaps) {
  return lowPassRunOf<Value>(nTaps,
                             std::make_integer_sequence<unsigned int, OxImageFilter::maxNumTaps + 1>());
}

/// The horizontal low-pass of single rows: byte `channel` of the interleaved
/// `source` into the one-byte plane `destination`, columns [border, width -
/// border). With ringRows > 0 the plane holds only that many rows, row y in
/// row y % ringRows.
class HorizontalLowPass {
public:
  HorizontalLowPass(OxImage const& image, unsigned char const* source, unsigned char* destination,
                    unsigned int spacing, unsigned int nTaps, unsigned int channel, std::size_t ringRows = 0)
      : m_run(lowPassRunOf<unsigned char>(nTaps)),
        m_ringRows(ringRows),
        m_source(source),
        m_channel(channel),
        m_destination(destination),
        m_width(image.imageWidth()),
        m_border(static_cast<std::size_t>(nTaps) * spacing / 2) {
    // The channel of a row as a contiguous line, per thread, so that the
    // taps run over neighbouring values.
    thread_local std::vector<unsigned char> lineValues;
    if (lineValues.size() < m_width) lineValues.resize(m_width);
    m_line = lineValues.data();
    for (unsigned int i = 0; i < nTaps; ++i)
      m_lines[i] =
          m_line + m_border + (static_cast<long long>(i) - nTaps / 2) * static_cast<long long>(spacing);
  }

  void row(std::size_t y) const {
    if (2 * m_border >= m_width) return;
    unsigned char const* const in = m_source + 3 * y * m_width;
    OxPixelChannel::gather(in, m_width, m_channel, m_line);
    std::size_t const slot = m_ringRows > 0 ? y % m_ringRows : y;
    m_run(m_lines, m_width - 2 * m_border, m_destination + slot * m_width + m_border);
  }

private:
  LowPassRun<unsigned char> m_run;
  std::size_t m_ringRows;
  unsigned char const* m_source;
  unsigned int m_channel;
  unsigned char* m_destination;
  std::size_t m_width, m_border;
  unsigned char* m_line = nullptr;
  unsigned char const* m_lines[OxImageFilter::maxNumTaps] = {};
};

/// The vertical low-pass of single rows: the plane `source` into byte
/// `channel` of the interleaved `destination`, rows [firstRow, endRow) and
/// columns [border, width - border). With ringRows > 0 the plane holds only
/// that many rows, row y in row y % ringRows.
class VerticalLowPass {
public:
  VerticalLowPass(OxImage const& image, unsigned char const* source, unsigned char* destination,
                  unsigned int spacing, unsigned int nTaps, unsigned int channel, std::size_t ringRows = 0)
      : m_run(lowPassRunOf<unsigned char>(nTaps)),
        m_ringRows(ringRows),
        m_source(source),
        m_destination(destination),
        m_channel(channel),
        m_width(image.imageWidth()),
        m_height(image.imageHeight()),
        m_border(static_cast<std::size_t>(nTaps) * spacing / 2),
        m_spacing(spacing),
        m_nTaps(nTaps) {
    // The filtered row, per thread, before it is spread into the channel.
    thread_local std::vector<unsigned char> filtered;
    if (filtered.size() < m_width) filtered.resize(m_width);
    m_filtered = filtered.data();
  }

  bool empty() const { return 2 * m_border >= m_width || 2 * m_border >= m_height; }
  std::size_t firstRow() const { return empty() ? 0 : m_border; }
  std::size_t endRow() const { return empty() ? 0 : m_height - m_border; }
  /// How many rows below its own a row reads.
  std::size_t reachBelow() const {
    return m_nTaps == 0 ? 0 : static_cast<std::size_t>(m_nTaps - 1 - m_nTaps / 2) * m_spacing;
  }

  void row(std::size_t y) const {
    unsigned char const* lines[OxImageFilter::maxNumTaps];
    for (unsigned int i = 0; i < m_nTaps; ++i) {
      std::size_t const row =
          static_cast<std::size_t>(static_cast<long long>(y) + (static_cast<long long>(i) - m_nTaps / 2) *
                                                                   static_cast<long long>(m_spacing));
      lines[i] = m_source + (m_ringRows > 0 ? row % m_ringRows : row) * m_width + m_border;
    }
    std::size_t const run = m_width - 2 * m_border;
    m_run(lines, run, m_filtered);
    OxPixelChannel::scatter(m_filtered, run, m_channel, m_destination + 3 * (y * m_width + m_border));
  }

private:
  LowPassRun<unsigned char> m_run;
  std::size_t m_ringRows;
  unsigned char const* m_source;
  unsigned char* m_destination;
  unsigned int m_channel;
  std::size_t m_width, m_height, m_border;
  unsigned int m_spacing, m_nTaps;
  unsigned char* m_filtered = nullptr;
};

/// Sums of a pixel's three bytes, or its green byte alone, of every pixel.
/// The channels are gathered a chunk at a time into contiguous runs, whose
/// sums the compiler vectorises.
void sampleValues(unsigned char const* bytes, std::size_t n, bool greenOnly, unsigned short* values) {
  constexpr std::size_t chunk = 16 * kBlock;
  unsigned char runs[3][chunk];
  for (std::size_t k = 0; k < n; k += chunk) {
    std::size_t const m = std::min(chunk, n - k);
    unsigned char const* const p = bytes + 3 * k;
    unsigned short* const v = values + k;
    if (greenOnly) {
      OxPixelChannel::gather(p, m, 1, runs[1]);
      if (m == chunk)
        for (std::size_t j = 0; j < chunk; ++j) v[j] = runs[1][j];
      else
        for (std::size_t j = 0; j < m; ++j) v[j] = runs[1][j];
      continue;
    }
    for (unsigned int c = 0; c < 3; ++c) OxPixelChannel::gather(p, m, c, runs[c]);
    if (m == chunk) {
      // A count known to the compiler, as in the blocks above.
      for (std::size_t j = 0; j < chunk; ++j)
        v[j] = static_cast<unsigned short>(runs[0][j] + runs[1][j] + runs[2][j]);
      continue;
    }
    for (std::size_t j = 0; j < m; ++j)
      v[j] = static_cast<unsigned short>(runs[0][j] + runs[1][j] + runs[2][j]);
  }
}

/// Per-thread plane of sample values: no allocation once it reaches the
/// image's size.
unsigned short* samplePlane(OxImage const& image, bool greenOnly) {
  thread_local std::vector<unsigned short> values;
  std::size_t const n = static_cast<std::size_t>(image.imageWidth()) * image.imageHeight();
  if (values.size() < n) values.resize(n);
  sampleValues(image.multibytePointer(), n, greenOnly, values.data());
  return values.data();
}

unsigned int gradient(OxImage const& image, float* out, bool alongX, long long offset, bool greenOnly,
                      float threshold) {
  if (!isRgb(image) || out == nullptr) return 0;
  Interior const interior(image);
  if (interior.empty()) return 0;
  long long const reach = offset < 0 ? -offset : offset;
  if (reach > (alongX ? interior.mx : interior.my)) return 0;
  unsigned short const* values = samplePlane(image, greenOnly);
  long long const width = interior.width;
  unsigned int count = 0;
  for (long long y = interior.y0(); y < interior.y1(); ++y) {
    float* const row = out + y * width;
    OxContrastGradient::row(values, width, y, interior.x0(), interior.x1(), alongX, offset, row);
    for (long long x = interior.x0(); x < interior.x1(); ++x) count += std::fabs(row[x]) > threshold;
  }
  return count;
}

unsigned int sobel(OxImage const& image, unsigned char* out, long long offset, bool offsetForm) {
  if (!isRgb(image) || out == nullptr) return 0;
  Interior const interior(image);
  if (interior.empty() || offset > std::min(interior.mx, interior.my)) return 0;
  unsigned short const* values = samplePlane(image, offsetForm);
  long long const width = interior.width;
  // Per-thread rows of both gradients: no allocation once they reach the
  // image's width.
  thread_local std::vector<float> rowsX, rowsY;
  thread_local std::vector<unsigned char> strengths;
  if (rowsX.size() < interior.width) {
    rowsX.resize(interior.width);
    rowsY.resize(interior.width);
    strengths.resize(interior.width);
  }
  float* const gx = rowsX.data();
  float* const gy = rowsY.data();
  unsigned char* const strength = strengths.data();
  long long const x0 = interior.x0(), x1 = interior.x1();
  unsigned int count = 0;
  for (long long y = interior.y0(); y < interior.y1(); ++y) {
    OxContrastGradient::row(values, width, y, x0, x1, true, offset, gx);
    OxContrastGradient::row(values, width, y, x0, x1, false, offset, gy);
    count += OxContrastGradient::strengths(gx + x0, gy + x0, x1 - x0, strength + x0);
    unsigned char* const o = out + 3 * y * width;
    OxPixelChannel::spread(strength + x0, static_cast<std::size_t>(x1 - x0), o + 3 * x0);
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
  // Re-creating the output would drop an input that is also the output.
  if (&in == &out) {
    OxImage const source = in;
    return addFrame(source, out, frameWidth);
  }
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
  if (&in == &out) {
    OxImage const source = in;
    return deFrame(source, out, frameWidth);
  }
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
  HorizontalLowPass const pass(image, source, destination, spacing, nTaps, channel);
  for (std::size_t y = 0; y < image.imageHeight(); ++y) pass.row(y);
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
  VerticalLowPass const pass(image, source, destination, spacing, nTaps, channel);
  for (std::size_t y = pass.firstRow(); y < pass.endRow(); ++y) pass.row(y);
  return true;
}

bool OxImageFilter::lowPassFilter(OxImage& image, unsigned int spacing, unsigned int nTapsX,
                                  unsigned int nTapsY, unsigned int channel) {
  std::size_t const n = static_cast<std::size_t>(image.imageWidth()) * image.imageHeight();
  if (n == 0 || !isRgb(image)) return true;
  // One plane per thread, kept between calls so that it is allocated once.
  thread_local std::vector<unsigned char> lpfIntermediateDataVector;
  if (lpfIntermediateDataVector.size() != n) lpfIntermediateDataVector.resize(n);
  unsigned char* const plane = lpfIntermediateDataVector.data();
  unsigned char* bytes = image.multibytePointer();
  if (nTapsX > maxNumTaps || nTapsY > maxNumTaps || channel > 2) {
    // A refused pass reports itself; the other runs alone.
    lpfX(image, bytes, plane, spacing, nTapsX, channel);
    lpfY(image, plane, bytes, spacing, nTapsY, channel);
    return true;
  }
  // Both passes in one sweep down the image: a row is filtered down as soon
  // as the rows below it that it needs have been filtered across, so that
  // the image rows and plane rows are still in cache. The horizontal pass of
  // a row reads only that row, and every row is filtered across before it is
  // written, so the result is that of the two passes one after the other.
  // When the vertical pass reads no column the horizontal pass leaves, a
  // ring of the rows that one vertical row reads serves as the plane and
  // stays in cache; otherwise the whole plane keeps the columns it reads.
  bool const ring =
      static_cast<std::size_t>(nTapsX) * spacing / 2 <= static_cast<std::size_t>(nTapsY) * spacing / 2;
  std::size_t const ringRows =
      ring ? (nTapsY == 0 ? 1 : static_cast<std::size_t>(nTapsY - 1) * spacing + 1) : 0;
  thread_local std::vector<unsigned char> ringPlane;
  std::size_t const width = image.imageWidth(), height = image.imageHeight();
  if (ring && ringPlane.size() < ringRows * width) ringPlane.resize(ringRows * width);
  unsigned char* const rows = ring ? ringPlane.data() : plane;
  HorizontalLowPass const across(image, bytes, rows, spacing, nTapsX, channel, ringRows);
  VerticalLowPass const down(image, rows, bytes, spacing, nTapsY, channel, ringRows);
  std::size_t across0 = 0;
  for (std::size_t y = down.firstRow(); y < down.endRow(); ++y) {
    for (; across0 <= std::min(height - 1, y + down.reachBelow()); ++across0) across.row(across0);
    down.row(y);
  }
  if (!ring)
    for (; across0 < height; ++across0) across.row(across0);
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
  std::size_t const rowBytes = static_cast<std::size_t>(3 * width);
  std::size_t const first = static_cast<std::size_t>(3 * fx),
                    run = static_cast<std::size_t>(3 * (width - 2 * fx));
  if (windowWidth == 0 || windowHeight == 0) {
    // An empty window has no maximum: its bytes stay 0.
    for (long long y = ey; y < height - ey; ++y) std::memset(out + y * rowBytes + first, 0, run);
    return true;
  }
  // Separably: the maxima down the window's rows of every byte of the row,
  // then across the window's pixels. A window inside the image reads image
  // pixels only.
  thread_local std::vector<unsigned char> columnMaxima;
  if (columnMaxima.size() < rowBytes) columnMaxima.resize(rowBytes);
  unsigned char* const down = columnMaxima.data();
  for (long long y = ey; y < height - ey; ++y) {
    OxRunMaxima::ofRuns(bytes + (y - ey) * rowBytes, rowBytes, windowHeight, rowBytes, down);
    OxRunMaxima::ofRuns(down, 3, windowWidth, run, out + y * rowBytes + first);
  }
  return true;
}

bool OxImageFilter::reduce2(OxImage const& image, unsigned char* out) {
  if (!isRgb(image)) return true;
  std::size_t const width = image.imageWidth(), height = image.imageHeight();
  // Both passes end on a pair of source samples, which needs three of them.
  if (width < 3 || height < 3 || out == nullptr) return false;
  std::size_t const halfWidth = width / 2, rows = (height - 1) / 2, row = 3 * halfWidth;
  // The horizontally halved rows that one output row needs, in a per-thread
  // ring of three, so that each is made once and read while still in cache.
  thread_local std::vector<unsigned char> ringRows;
  if (ringRows.size() < 3 * row) ringRows.resize(3 * row);
  unsigned char* const ring = ringRows.data();
  unsigned char const* bytes = image.multibytePointer();
  std::size_t const smoothed = width >= 5 ? (width - 5) / 2 + 1 : 0;
  std::size_t const paired = (width - 1) / 2 - 1;
  auto halve = [&](std::size_t y, unsigned char* t) {
    unsigned char const* s = bytes + 3 * width * y;
    // Each odd source pixel ends one window and starts the next.
    unsigned int a0 = s[3], a1 = s[4], a2 = s[5];
    for (std::size_t i = 0; i < smoothed; ++i) {
      unsigned char const* q = s + 6 * i + 6;
      unsigned int const c0 = q[3], c1 = q[4], c2 = q[5];
      t[3 * i] = static_cast<unsigned char>((a0 + 2u * q[0] + c0) >> 2);
      t[3 * i + 1] = static_cast<unsigned char>((a1 + 2u * q[1] + c1) >> 2);
      t[3 * i + 2] = static_cast<unsigned char>((a2 + 2u * q[2] + c2) >> 2);
      a0 = c0;
      a1 = c1;
      a2 = c2;
    }
    for (int c = 0; c < 3; ++c) {
      t[3 * paired + c] = static_cast<unsigned char>((s[3 * (width - 2) + c] + s[3 * (width - 1) + c]) / 2);
      if (paired + 1 < halfWidth) t[3 * (paired + 1) + c] = 0;
    }
  };
  auto slot = [&](std::size_t y) { return ring + (y % 3) * row; };
  if (rows > 1) halve(0, slot(0));
  for (std::size_t k = 0; k + 1 < rows; ++k) {
    unsigned char const* const t0 = slot(2 * k);
    unsigned char* const t1 = slot(2 * k + 1);
    unsigned char* const t2 = slot(2 * k + 2);
    halve(2 * k + 1, t1);
    halve(2 * k + 2, t2);
    unsigned char* const o = out + k * row;
    std::size_t i = 0;
    for (; i + kBlock <= row; i += kBlock) {
      unsigned char v[kBlock];
      for (std::size_t j = 0; j < kBlock; ++j)
        v[j] = static_cast<unsigned char>((t0[i + j] + 2 * t1[i + j] + t2[i + j]) >> 2);
      std::memcpy(o + i, v, kBlock);
    }
    for (; i < row; ++i) o[i] = static_cast<unsigned char>((t0[i] + 2 * t1[i] + t2[i]) >> 2);
  }
  unsigned char* const u = ring;
  unsigned char* const w = ring + row;
  halve(height - 2, u);
  halve(height - 1, w);
  unsigned char* const o = out + (rows - 1) * row;
  for (std::size_t i = 0; i < row; ++i) o[i] = static_cast<unsigned char>((u[i] + w[i]) >> 1);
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
  if (std::isnan(threshold1) || std::isnan(threshold2)) {
    Ox::Print::instance().write(4, "OxImageFilter::cannyEdge -- a threshold is not a number\n");
    return false;
  }
  // OpenCV floors the thresholds to int, which wraps those beyond its range
  // (a high one to the lowest, finding every edge); no gradient of bytes
  // comes near this bound, so the cut changes no edge.
  double const bound = 1e9;
  threshold1 = std::clamp(threshold1, -bound, bound);
  threshold2 = std::clamp(threshold2, -bound, bound);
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
