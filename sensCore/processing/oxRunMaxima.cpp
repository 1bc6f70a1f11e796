#include "sensCore/processing/oxRunMaxima.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

void ofRunsPlain(unsigned char const* first, std::size_t stride, std::size_t count, std::size_t n,
                 unsigned char* out) {
  for (std::size_t b = 0; b < n; ++b) {
    unsigned char m = first[b];
    for (std::size_t i = 1; i < count; ++i) {
      unsigned char const v = first[b + i * stride];
      m = v > m ? v : m;
    }
    out[b] = m;
  }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline void thirtyTwo(unsigned char const* first, std::size_t stride,
                                                      std::size_t count, unsigned char* out) {
  __m256i m = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(first));
  for (std::size_t i = 1; i < count; ++i)
    m = _mm256_max_epu8(m, _mm256_loadu_si256(reinterpret_cast<__m256i const*>(first + i * stride)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), m);
}

/// Thirty-two bytes a step; the last step starts early so that it ends at n
/// (it rewrites bytes with the same maxima).
__attribute__((target("avx2"))) void ofRunsWide(unsigned char const* first, std::size_t stride,
                                                std::size_t count, std::size_t n, unsigned char* out) {
  std::size_t b = 0;
  for (; b + 32 <= n; b += 32) thirtyTwo(first + b, stride, count, out + b);
  if (b < n) thirtyTwo(first + n - 32, stride, count, out + n - 32);
}

bool hasWideVectors() {
  static bool const wide = __builtin_cpu_supports("avx2");
  return wide;
}
#endif

}  // namespace

void OxRunMaxima::ofRuns(unsigned char const* first, std::size_t stride, std::size_t count, std::size_t n,
                         unsigned char* out) {
#if defined(__x86_64__)
  if (n >= 32 && hasWideVectors()) return ofRunsWide(first, stride, count, n, out);
#endif
  ofRunsPlain(first, stride, count, n, out);
}
