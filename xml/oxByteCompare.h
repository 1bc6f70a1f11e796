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

/// Copies n bytes from `in` to `out`, which do not overlap. Names and
/// numbers are short: two overlapping fixed-size copies beat a call. The
/// shortest texts (attribute names, facet indices) are the most frequent, so
/// the sizes are tested from the smallest up.
inline void copy(char* out, char const* in, std::size_t n) {
  if (n < 4) {
    if (n >= 2) {
      std::memcpy(out, in, 2);
      std::memcpy(out + n - 2, in + n - 2, 2);
    } else if (n == 1) {
      out[0] = in[0];
    }
  } else if (n < 8) {
    std::memcpy(out, in, 4);
    std::memcpy(out + n - 4, in + n - 4, 4);
  } else if (n < 16) {
    std::memcpy(out, in, 8);
    std::memcpy(out + n - 8, in + n - 8, 8);
  } else if (n <= 32) {
    std::memcpy(out, in, 16);
    std::memcpy(out + n - 16, in + n - 16, 16);
  } else if (n <= 64) {
    std::memcpy(out, in, 32);
    std::memcpy(out + n - 32, in + n - 32, 32);
  } else {
    std::memcpy(out, in, n);
  }
}

/// Two strings of equal length and bytes.
template <class String>
inline bool equal(String const& a, String const& b) {
  return a.size() == b.size() && equal(a.data(), b.data(), a.size());
}

}  // namespace OxByteCompare

#endif
