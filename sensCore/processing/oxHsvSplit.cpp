#include "sensCore/processing/oxHsvSplit.h"

#include <algorithm>
#include <cstdint>

#include "sensCore/image/oxWideVectors.h"
#if defined(__x86_64__)
#include <immintrin.h>
#endif

// With MAX, MIN and DELTA of a pixel's channels and N = DELTA x h its
// position on the colour circle in whole steps, the rule's saturation is
// floor((510 DELTA + MAX) / (2 MAX)) and its hue floor((85 N + DELTA) /
// (2 DELTA)), the rounded 255 h / 6. Both quotients of such integers are
// exact in single precision, whose rounding cannot cross a whole number that
// the exact value misses by at least 1/510. Where the hue's quotient is a
// whole number, the exact value is a tie of the rule's rounding, which its
// double-precision steps may take either way: those pixels follow the rule
// itself.

namespace {

/// The rule's hue at circle position N = position of a DELTA, step by step
/// in double precision: (G - B) from 0 (red), wrapped below 0 to 6 DELTA;
/// (B - R) + 2 DELTA (green); (R - G) + 4 DELTA (blue). Each position has one
/// region and difference; where two regions meet they give the same h.
unsigned char hueByRule(int position, int delta) {
  double h;
  if (position <= delta)
    h = static_cast<double>(position) / delta;
  else if (position <= 3 * delta)
    h = static_cast<double>(position - 2 * delta) / delta + 2.0;
  else if (position <= 5 * delta)
    h = static_cast<double>(position - 4 * delta) / delta + 4.0;
  else
    h = static_cast<double>(position - 6 * delta) / delta;
  double circle = 255.0 * h / 6.0;
  while (circle < 0.0) circle += 255.0;
  while (circle > 255.0) circle -= 255.0;
  return static_cast<unsigned char>(std::min(circle + 0.5, 255.0));
}

/// One bit for every DELTA and position: set where the exact hue is a tie
/// that the rule rounds down, to one below the quotient.
struct TiesRoundedDown {
  TiesRoundedDown() {
    for (int delta = 1; delta < 256; ++delta)
      for (int position = 0; position <= 6 * delta; ++position) {
        int const numerator = 85 * position + delta;
        if (numerator % (2 * delta) == 0 && hueByRule(position, delta) != numerator / (2 * delta)) {
          int const at = index(delta, position);
          words[at / 32] |= 1u << (at % 32);
        }
      }
  }

  /// The positions of DELTA follow those of the smaller DELTAs.
  static int index(int delta, int position) { return 1 + (delta - 1) * (3 * delta + 1) + position; }
  bool down(int delta, int position) const {
    int const at = index(delta, position);
    return (words[at / 32] >> (at % 32)) & 1u;
  }

  std::uint32_t words[(1 + 3 * 255 * 256 + 255) / 32 + 1] = {};
};

/// Made once, on first use.
TiesRoundedDown const& tiesRoundedDown() {
  static TiesRoundedDown const ties;
  return ties;
}

void splitPlain(unsigned char const* p, std::size_t n, unsigned int step, unsigned char* hue,
                unsigned char* saturation, unsigned char* value) {
  for (std::size_t k = 0; k < n; ++k, p += step) {
    int const r = p[0], g = p[1], b = p[2];
    int const mx = std::max(std::max(r, g), b);
    int const delta = mx - std::min(std::min(r, g), b);
    int const fromRed = g - b < 0 ? g - b + 6 * delta : g - b;
    int const position = r == mx ? fromRed : g == mx ? b - r + 2 * delta : r - g + 4 * delta;
    // A DELTA (and MAX) of 0 counts as 1: the quotients are then 1/2 and
    // give hue and saturation 0, as the rule does for black and grey.
    float const d = static_cast<float>(std::max(delta, 1)), m = static_cast<float>(std::max(mx, 1));
    float const circle = (85.0f * static_cast<float>(position) + d) / (d + d);
    int const h = static_cast<int>(circle);
    bool const down = static_cast<float>(h) == circle && tiesRoundedDown().down(delta, position);
    hue[k] = static_cast<unsigned char>(h - down);
    saturation[k] = static_cast<unsigned char>((510.0f * static_cast<float>(delta) + m) / (m + m));
    value[k] = static_cast<unsigned char>(mx);
  }
}

#if defined(__x86_64__)
/// Byte shuffles that gather channel c of sixteen pixels, Step bytes each,
/// from the 16 Step bytes in Step vectors: part[c][v] picks the bytes of
/// vector v.
template <unsigned int Step>
struct ChannelSplit {
  ChannelSplit() {
    alignas(16) signed char masks[3][Step][16];
    for (unsigned int c = 0; c < 3; ++c)
      for (unsigned int v = 0; v < Step; ++v)
        for (unsigned int lane = 0; lane < 16; ++lane) {
          unsigned int const at = Step * lane + c;
          masks[c][v][lane] = static_cast<signed char>(at / 16 == v ? at % 16 : -1);
        }
    for (unsigned int c = 0; c < 3; ++c)
      for (unsigned int v = 0; v < Step; ++v)
        part[c][v] = _mm_load_si128(reinterpret_cast<__m128i const*>(masks[c][v]));
  }
  __m128i part[3][Step];
};

template <unsigned int Step>
ChannelSplit<Step> const& channelSplit() {
  static ChannelSplit<Step> const split;
  return split;
}

/// The eight hues and saturations of one half, ties rounded as the rule
/// rounds them.
__attribute__((target("avx2"))) inline void quotientsEight(__m128i position16, __m128i delta16, __m128i mx16,
                                                           std::uint32_t const* tieWords, __m256i& hue,
                                                           __m256i& saturation) {
  __m256 const one = _mm256_set1_ps(1.0f);
  __m256i const position = _mm256_cvtepi16_epi32(position16), delta = _mm256_cvtepu16_epi32(delta16);
  __m256 const exact = _mm256_cvtepi32_ps(delta);
  __m256 const d = _mm256_max_ps(exact, one);
  __m256 const m = _mm256_max_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(mx16)), one);
  __m256 const n = _mm256_cvtepi32_ps(position);
  __m256 const circle =
      _mm256_div_ps(_mm256_add_ps(_mm256_mul_ps(n, _mm256_set1_ps(85.0f)), d), _mm256_add_ps(d, d));
  hue = _mm256_cvttps_epi32(circle);
  __m256i const ties = _mm256_castps_si256(_mm256_cmp_ps(circle, _mm256_floor_ps(circle), _CMP_EQ_OQ));
  if (!_mm256_testz_si256(ties, ties)) {
    // index = 1 + (DELTA - 1)(3 DELTA + 1) + position, read only for the ties.
    __m256i const one32 = _mm256_set1_epi32(1);
    __m256i const index = _mm256_add_epi32(
        _mm256_add_epi32(one32, position),
        _mm256_mullo_epi32(_mm256_sub_epi32(delta, one32),
                           _mm256_add_epi32(_mm256_add_epi32(delta, _mm256_add_epi32(delta, delta)), one32)));
    __m256i const words = _mm256_mask_i32gather_epi32(
        _mm256_setzero_si256(), reinterpret_cast<int const*>(tieWords), _mm256_srli_epi32(index, 5), ties, 4);
    __m256i const bits =
        _mm256_and_si256(_mm256_srlv_epi32(words, _mm256_and_si256(index, _mm256_set1_epi32(31))), one32);
    hue = _mm256_sub_epi32(hue, bits);
  }
  __m256 const s =
      _mm256_div_ps(_mm256_add_ps(_mm256_mul_ps(exact, _mm256_set1_ps(510.0f)), m), _mm256_add_ps(m, m));
  saturation = _mm256_cvttps_epi32(s);
}

/// Sixteen 32-bit lanes in two vectors, each below 256, as sixteen bytes.
__attribute__((target("avx2"))) inline __m128i narrow(__m256i low, __m256i high) {
  // The packs work within 128-bit halves: the permutation puts the words
  // back in pixel order.
  __m256i const words = _mm256_permute4x64_epi64(_mm256_packus_epi32(low, high), 0xD8);
  return _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
}

template <unsigned int Step>
__attribute__((target("avx2"))) void splitWide(unsigned char const* p, std::size_t n, unsigned char* hue,
                                               unsigned char* saturation, unsigned char* value) {
  ChannelSplit<Step> const& split = channelSplit<Step>();
  std::uint32_t const* const ties = tiesRoundedDown().words;
  std::size_t k = 0;
  for (; k + 16 <= n; k += 16, p += 16 * Step) {
    __m128i in[Step];
    for (unsigned int v = 0; v < Step; ++v)
      in[v] = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 16 * v));
    __m128i channel[3];
    for (unsigned int c = 0; c < 3; ++c) {
      channel[c] = _mm_shuffle_epi8(in[0], split.part[c][0]);
      for (unsigned int v = 1; v < Step; ++v)
        channel[c] = _mm_or_si128(channel[c], _mm_shuffle_epi8(in[v], split.part[c][v]));
    }
    __m128i const mx8 = _mm_max_epu8(_mm_max_epu8(channel[0], channel[1]), channel[2]);
    __m128i const mn8 = _mm_min_epu8(_mm_min_epu8(channel[0], channel[1]), channel[2]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(value + k), mx8);
    __m256i const r = _mm256_cvtepu8_epi16(channel[0]), g = _mm256_cvtepu8_epi16(channel[1]),
                  b = _mm256_cvtepu8_epi16(channel[2]);
    __m256i const mx = _mm256_cvtepu8_epi16(mx8), delta = _mm256_cvtepu8_epi16(_mm_sub_epi8(mx8, mn8));
    __m256i const twice = _mm256_add_epi16(delta, delta), fourTimes = _mm256_add_epi16(twice, twice);
    __m256i const gb = _mm256_sub_epi16(g, b);
    __m256i const wrap =
        _mm256_and_si256(_mm256_cmpgt_epi16(_mm256_setzero_si256(), gb), _mm256_add_epi16(twice, fourTimes));
    __m256i const fromRed = _mm256_add_epi16(gb, wrap);
    __m256i const fromGreen = _mm256_add_epi16(_mm256_sub_epi16(b, r), twice);
    __m256i const fromBlue = _mm256_add_epi16(_mm256_sub_epi16(r, g), fourTimes);
    __m256i const position =
        _mm256_blendv_epi8(_mm256_blendv_epi8(fromBlue, fromGreen, _mm256_cmpeq_epi16(g, mx)), fromRed,
                           _mm256_cmpeq_epi16(r, mx));
    __m256i h[2], s[2];
    quotientsEight(_mm256_castsi256_si128(position), _mm256_castsi256_si128(delta),
                   _mm256_castsi256_si128(mx), ties, h[0], s[0]);
    quotientsEight(_mm256_extracti128_si256(position, 1), _mm256_extracti128_si256(delta, 1),
                   _mm256_extracti128_si256(mx, 1), ties, h[1], s[1]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hue + k), narrow(h[0], h[1]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(saturation + k), narrow(s[0], s[1]));
  }
  splitPlain(p, n - k, Step, hue + k, saturation + k, value + k);
}

#endif

}  // namespace

void OxHsvSplit::split(unsigned char const* pixels, std::size_t n, unsigned int bytesPerPixel,
                       unsigned char* hue, unsigned char* saturation, unsigned char* value) {
#if defined(__x86_64__)
  if (OxWideVectors::available()) {
    if (bytesPerPixel == 3) return splitWide<3>(pixels, n, hue, saturation, value);
    if (bytesPerPixel == 4) return splitWide<4>(pixels, n, hue, saturation, value);
  }
#endif
  splitPlain(pixels, n, bytesPerPixel, hue, saturation, value);
}
