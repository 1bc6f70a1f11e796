#ifndef OX_XML_OXBYTECOMPARE_H
#define OX_XML_OXBYTECOMPARE_H

#include <cstdint>
#include <cstring>

namespace OxByteCompare {

/// [a, a + n) and [b, b + n) hold the same bytes. Names and tags are mostly
/// shorter than seventeen bytes: those are compared with two overlapping
/// loads of each, without the call and set-up of memcmp.
inline bool equal(char const* a, char const* b, std::size_t n) {
  if (n > 16) return std::memcmp(a, b, n) == 0;
  if (n >= 8) {
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&a1, a + n - 8, 8);
    std::memcpy(&b1, b + n - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  if (n >= 4) {
    std::uint32_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 4);
    std::memcpy(&b0, b, 4);
    std::memcpy(&a1, a + n - 4, 4);
    std::memcpy(&b1, b + n - 4, 4);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

/// Copies n bytes (at most 32) from `in` to `out`, which do not overlap, with
/// two overlapping fixed-size copies in place of a call.
inline void copyShort(char* out, char const* in, std::size_t n) {
  if (n >= 16) {
    char first[16], last[16];
    std::memcpy(first, in, 16);
    std::memcpy(last, in + n - 16, 16);
    std::memcpy(out, first, 16);
    std::memcpy(out + n - 16, last, 16);
  } else if (n >= 8) {
    std::uint64_t first, last;
    std::memcpy(&first, in, 8);
    std::memcpy(&last, in + n - 8, 8);
    std::memcpy(out, &first, 8);
    std::memcpy(out + n - 8, &last, 8);
  } else if (n >= 4) {
    std::uint32_t first, last;
    std::memcpy(&first, in, 4);
    std::memcpy(&last, in + n - 4, 4);
    std::memcpy(out, &first, 4);
    std::memcpy(out + n - 4, &last, 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) out[i] = in[i];
  }
}

/// Two strings of equal length and bytes.
template <class String>
inline bool equal(String const& a, String const& b) {
  return a.size() == b.size() && equal(a.data(), b.data(), a.size());
}

}  // namespace OxByteCompare

#endif
