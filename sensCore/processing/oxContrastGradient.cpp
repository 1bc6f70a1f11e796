#include "sensCore/processing/oxContrastGradient.h"

#include <algorithm>
#include <cmath>

#include "sensCore/image/oxWideVectors.h"
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr float kFloor = 108.0f * 3.0f;

/// The samples of column i: n0..n2 on the negative side, p0..p2 on the
/// positive one, the middle ones weighing twice.
struct Samples {
  int n0, n1, n2, p0, p1, p2;
};

/// The rows a gradient of row y reads: along x the rows above, at and below,
/// sampled `offset` columns left and right; along y the rows `offset` above
/// and below, sampled one column left, at and right.
struct Rows {
  Rows(unsigned short const* values, long long width, long long y, bool alongX, long long offset)
      : a(values + (alongX ? y - 1 : y - offset) * width),
        b(values + y * width),
        c(values + (alongX ? y + 1 : y + offset) * width) {}
  unsigned short const *a, *b, *c;
};

void rowPlain(Rows const& r, long long x0, long long x1, bool alongX, long long offset, float* g) {
  for (long long i = x0; i < x1; ++i) {
    Samples const s = alongX ? Samples{r.a[i - offset], r.b[i - offset], r.c[i - offset],
                                       r.a[i + offset], r.b[i + offset], r.c[i + offset]}
                             : Samples{r.a[i - 1], r.a[i], r.a[i + 1], r.c[i - 1], r.c[i], r.c[i + 1]};
    int const sum = s.n0 + s.n1 + s.n2 + s.p0 + s.p1 + s.p2;
    int const weighted = (s.p0 + 2 * s.p1 + s.p2) - (s.n0 + 2 * s.n1 + s.n2);
    float const total = static_cast<float>(sum);
    g[i] = static_cast<float>(weighted) / (total > kFloor ? total : kFloor);
  }
}

unsigned int strengthsPlain(float const* gx, float const* gy, long long n, unsigned char* out) {
  unsigned int count = 0;
  for (long long k = 0; k < n; ++k) {
    float const m = std::fabs(gx[k]) + std::fabs(gy[k]);
    bool const edge = m > 0.04f;
    count += edge;
    // m is below 20, so the truncation to int is floor(128 m).
    out[k] = edge ? static_cast<unsigned char>(std::min(255, static_cast<int>(128.0f * m))) : 0;
  }
  return count;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline __m256i load16(unsigned short const* p) {
  return _mm256_loadu_si256(reinterpret_cast<__m256i const*>(p));
}

/// Eight weighted sums over their floored sums, in single precision as the
/// plain loop divides them.
__attribute__((target("avx2"))) inline void divideEight(__m128i weighted, __m128i sum, float* g) {
  __m256 const w = _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(weighted));
  __m256 const s = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(sum));
  // max_ps(s, floor) is s > floor ? s : floor.
  _mm256_storeu_ps(g, _mm256_div_ps(w, _mm256_max_ps(s, _mm256_set1_ps(kFloor))));
}

/// Sixteen columns from `at`. Sums (at most 6 x 765) and weighted sums
/// (within +-4 x 765) fit 16-bit lanes exactly.
__attribute__((target("avx2"))) inline void sixteen(Rows const& r, long long at, bool alongX,
                                                    long long offset, float* g) {
  __m256i n0, n1, n2, p0, p1, p2;
  if (alongX) {
    n0 = load16(r.a + at - offset);
    n1 = load16(r.b + at - offset);
    n2 = load16(r.c + at - offset);
    p0 = load16(r.a + at + offset);
    p1 = load16(r.b + at + offset);
    p2 = load16(r.c + at + offset);
  } else {
    n0 = load16(r.a + at - 1);
    n1 = load16(r.a + at);
    n2 = load16(r.a + at + 1);
    p0 = load16(r.c + at - 1);
    p1 = load16(r.c + at);
    p2 = load16(r.c + at + 1);
  }
  __m256i const outer = _mm256_add_epi16(_mm256_add_epi16(n0, n2), _mm256_add_epi16(p0, p2));
  __m256i const sum = _mm256_add_epi16(outer, _mm256_add_epi16(n1, p1));
  __m256i const negative = _mm256_add_epi16(_mm256_add_epi16(n0, n2), _mm256_add_epi16(n1, n1));
  __m256i const positive = _mm256_add_epi16(_mm256_add_epi16(p0, p2), _mm256_add_epi16(p1, p1));
  __m256i const weighted = _mm256_sub_epi16(positive, negative);
  divideEight(_mm256_castsi256_si128(weighted), _mm256_castsi256_si128(sum), g + at);
  divideEight(_mm256_extracti128_si256(weighted, 1), _mm256_extracti128_si256(sum, 1), g + at + 8);
}

/// Sixteen columns a step; the last step starts early so that it ends at x1
/// (it rewrites columns with the same floats).
__attribute__((target("avx2"))) void rowWide(Rows const& r, long long x0, long long x1, bool alongX,
                                             long long offset, float* g) {
  long long x = x0;
  for (; x + 16 <= x1; x += 16) sixteen(r, x, alongX, offset, g);
  if (x < x1) sixteen(r, x1 - 16, alongX, offset, g);
}

/// Eight strengths as 32-bit lanes; `count` gains their edges.
__attribute__((target("avx2"))) inline __m256i strengthEight(float const* gx, float const* gy,
                                                             unsigned int& count) {
  __m256 const sign = _mm256_set1_ps(-0.0f);
  __m256 const m =
      _mm256_add_ps(_mm256_andnot_ps(sign, _mm256_loadu_ps(gx)), _mm256_andnot_ps(sign, _mm256_loadu_ps(gy)));
  __m256 const edge = _mm256_cmp_ps(m, _mm256_set1_ps(0.04f), _CMP_GT_OQ);
  count += static_cast<unsigned int>(__builtin_popcount(_mm256_movemask_ps(edge)));
  __m256i const scaled = _mm256_cvttps_epi32(_mm256_mul_ps(m, _mm256_set1_ps(128.0f)));
  return _mm256_and_si256(_mm256_min_epi32(scaled, _mm256_set1_epi32(255)), _mm256_castps_si256(edge));
}

__attribute__((target("avx2"))) unsigned int strengthsWide(float const* gx, float const* gy, long long n,
                                                           unsigned char* out) {
  unsigned int count = 0;
  long long k = 0;
  for (; k + 16 <= n; k += 16) {
    __m256i const low = strengthEight(gx + k, gy + k, count);
    __m256i const high = strengthEight(gx + k + 8, gy + k + 8, count);
    // The packs work within 128-bit halves: the permutation puts the
    // sixteen words back in pixel order before they narrow to bytes.
    __m256i const words = _mm256_permute4x64_epi64(_mm256_packus_epi32(low, high), 0xD8);
    __m128i const bytes = _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), bytes);
  }
  return count + strengthsPlain(gx + k, gy + k, n - k, out + k);
}

#endif

}  // namespace

void OxContrastGradient::row(unsigned short const* values, long long width, long long y, long long x0,
                             long long x1, bool alongX, long long offset, float* g) {
  Rows const rows(values, width, y, alongX, offset);
#if defined(__x86_64__)
  if (x1 - x0 >= 16 && OxWideVectors::available()) return rowWide(rows, x0, x1, alongX, offset, g);
#endif
  rowPlain(rows, x0, x1, alongX, offset, g);
}

unsigned int OxContrastGradient::strengths(float const* gx, float const* gy, long long n,
                                           unsigned char* out) {
#if defined(__x86_64__)
  if (OxWideVectors::available()) return strengthsWide(gx, gy, n, out);
#endif
  return strengthsPlain(gx, gy, n, out);
}
