#include "sensCore/processing/oxRunMaxima.h"

#include "sensCore/image/oxWideVectors.h"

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
/// The maxima of 32 bytes; a count known to the compiler unrolls the runs.
template <std::size_t Count>
__attribute__((target("avx2"))) inline void thirtyTwo(unsigned char const* first, std::size_t stride,
                                                      std::size_t count, unsigned char* out) {
  std::size_t const runs = Count > 0 ? Count : count;
  __m256i m = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(first));
  for (std::size_t i = 1; i < runs; ++i)
    m = _mm256_max_epu8(m, _mm256_loadu_si256(reinterpret_cast<__m256i const*>(first + i * stride)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), m);
}

/// Thirty-two bytes a step; the last step starts early so that it ends at n
/// (it rewrites bytes with the same maxima). Count 0: `count` runs.
template <std::size_t Count>
__attribute__((target("avx2"))) void ofRunsWide(unsigned char const* first, std::size_t stride,
                                                std::size_t count, std::size_t n, unsigned char* out) {
  std::size_t b = 0;
  for (; b + 32 <= n; b += 32) thirtyTwo<Count>(first + b, stride, count, out + b);
  if (b < n) thirtyTwo<Count>(first + n - 32, stride, count, out + n - 32);
}

using WideRuns = void (*)(unsigned char const*, std::size_t, std::size_t, std::size_t, unsigned char*);

/// The common small windows get their own unrolled loops.
WideRuns wideRunsOf(std::size_t count) {
  static WideRuns const small[] = {ofRunsWide<0>, ofRunsWide<1>, ofRunsWide<2>, ofRunsWide<3>,
                                   ofRunsWide<4>, ofRunsWide<5>, ofRunsWide<6>, ofRunsWide<7>};
  return count < sizeof small / sizeof small[0] ? small[count] : ofRunsWide<0>;
}

#endif

}  // namespace

void OxRunMaxima::ofRuns(unsigned char const* first, std::size_t stride, std::size_t count, std::size_t n,
                         unsigned char* out) {
#if defined(__x86_64__)
  if (n >= 32 && OxWideVectors::available()) return wideRunsOf(count)(first, stride, count, n, out);
#endif
  ofRunsPlain(first, stride, count, n, out);
}
