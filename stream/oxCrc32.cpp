#include "stream/oxCrc32.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define OX_CRC32_FOLDING 1
#endif

namespace {

/// The gzip polynomial, bit-reflected.
constexpr std::uint32_t Polynomial = 0xEDB88320u;

struct Table {
  std::array<std::uint32_t, 256> entry{};
  constexpr Table() {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? (c >> 1) ^ Polynomial : c >> 1;
      entry[i] = c;
    }
  }
};

constexpr Table theTable;

/// `crc` here is the inverted running value, as the register holds it.
std::uint32_t tableUpdate(std::uint32_t crc, unsigned char const* data, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) crc = theTable.entry[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return crc;
}

#ifdef OX_CRC32_FOLDING

// The folding constants are powers of x modulo the polynomial, reflected:
// x^(512+32) and x^(512-32) fold four lanes 64 bytes ahead, x^(128+32) and
// x^(128-32) one lane 16 bytes ahead, x^64 folds 96 bits to 64, and the last
// pair is the polynomial and its Barrett quotient for the final reduction.
#define OX_CRC32_TARGET __attribute__((target("pclmul,sse4.1")))

OX_CRC32_TARGET inline __m128i foldInto(__m128i lane, __m128i next, __m128i constants) {
  __m128i const low = _mm_clmulepi64_si128(lane, constants, 0x00);
  __m128i const high = _mm_clmulepi64_si128(lane, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

OX_CRC32_TARGET inline __m128i load(unsigned char const* data) {
  return _mm_loadu_si128(reinterpret_cast<__m128i const*>(data));
}

/// `length` is a multiple of 16, at least 64; `crc` is the inverted running
/// value and so is the result.
OX_CRC32_TARGET std::uint32_t foldingUpdate(std::uint32_t crc, unsigned char const* data,
                                            std::size_t length) {
  __m128i const by64 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
  __m128i const by16 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
  __m128i const by8 = _mm_set_epi64x(0, 0x0163cd6124);
  __m128i const barrett = _mm_set_epi64x(0x01f7011641, 0x01db710641);

  __m128i x0 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x1 = load(data + 16);
  __m128i x2 = load(data + 32);
  __m128i x3 = load(data + 48);
  data += 64;
  length -= 64;
  for (; length >= 64; data += 64, length -= 64) {
    x0 = foldInto(x0, load(data), by64);
    x1 = foldInto(x1, load(data + 16), by64);
    x2 = foldInto(x2, load(data + 32), by64);
    x3 = foldInto(x3, load(data + 48), by64);
  }
  x0 = foldInto(x0, x1, by16);
  x0 = foldInto(x0, x2, by16);
  x0 = foldInto(x0, x3, by16);
  for (; length >= 16; data += 16, length -= 16) x0 = foldInto(x0, load(data), by16);

  __m128i const low32 = _mm_setr_epi32(-1, 0, -1, 0);
  x0 = _mm_xor_si128(_mm_srli_si128(x0, 8), _mm_clmulepi64_si128(x0, by16, 0x10));
  x0 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x0, low32), by8, 0x00), _mm_srli_si128(x0, 4));
  __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(x0, low32), barrett, 0x10);
  quotient = _mm_clmulepi64_si128(_mm_and_si128(quotient, low32), barrett, 0x00);
  return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x0, quotient), 1));
}

bool foldingAvailable() {
  static bool const available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  }();
  return available;
}

#endif

}  // namespace

std::uint32_t OxCrc32ByTable(std::uint32_t crc, unsigned char const* data, std::size_t length) {
  return ~tableUpdate(~crc, data, length);
}

std::uint32_t OxCrc32(std::uint32_t crc, unsigned char const* data, std::size_t length) {
  crc = ~crc;
#ifdef OX_CRC32_FOLDING
  if (length >= 64 && foldingAvailable()) {
    std::size_t const folded = length & ~std::size_t(15);
    crc = foldingUpdate(crc, data, folded);
    data += folded;
    length -= folded;
  }
#endif
  return ~tableUpdate(crc, data, length);
}
