#include "sensCore/image/oxRowCopy.h"

#include <cstdint>
#include <cstring>

#include "sensCore/image/oxWideVectors.h"
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline void move32(unsigned char* to, unsigned char const* from) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                      _mm256_loadu_si256(reinterpret_cast<__m256i const*>(from)));
}

__attribute__((target("avx2"))) inline void move32Aligned(unsigned char* to, unsigned char const* from) {
  _mm256_store_si256(reinterpret_cast<__m256i*>(to),
                     _mm256_loadu_si256(reinterpret_cast<__m256i const*>(from)));
}

/// The first 32 bytes, then from the first 32-byte boundary of `to` on 128
/// and then 32 bytes a step into whole lines, so that no store straddles
/// two cache lines; the last 32 are stored from the end. The first and last
/// moves store again over bytes already copied.
__attribute__((target("avx2"))) void copyWide(unsigned char* to, unsigned char const* from, std::size_t n) {
  move32(to, from);
  std::size_t k = 32 - (reinterpret_cast<std::uintptr_t>(to) & 31);
  for (; k + 128 <= n; k += 128)
    for (std::size_t j = 0; j < 128; j += 32) move32Aligned(to + k + j, from + k + j);
  for (; k + 32 <= n; k += 32) move32Aligned(to + k, from + k);
  if (k < n) move32(to + n - 32, from + n - 32);
}

#endif

}  // namespace

void OxRowCopy::copy(unsigned char* to, unsigned char const* from, std::size_t n) {
#if defined(__x86_64__)
  if (n >= 32 && OxWideVectors::available()) return copyWide(to, from, n);
#endif
  if (n > 0) std::memcpy(to, from, n);
}
