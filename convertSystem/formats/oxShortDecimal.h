#ifndef OX_CONVERTSYSTEM_FORMATS_OXSHORTDECIMAL_H
#define OX_CONVERTSYSTEM_FORMATS_OXSHORTDECIMAL_H

#include <charconv>
#include <cstdint>
#include <system_error>

/// The short decimals that exporters write ("-0.2500", "12.5", "3"), read
/// without the general conversion: an optional '-', at least one digit, and
/// an optional '.' with the digits after it; at most 19 digits in
/// all, a digit string of at most 2^53 and at most 22 decimals. Then the
/// digit string and the power of ten are both exact doubles, and their one
/// correctly rounded quotient is the correctly rounded value of the text.
/// Gives the end of the number, or null, `value` untouched, for any other
/// text (exponents, long digit strings, "inf", ".5"), which the general
/// conversion must take.
inline char const* oxShortDecimal(char const* first, char const* last, double& value) {
  static double const powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  char const* p = first;
  bool const negative = p < last && *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  int count = 0;
  auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
  char const* const integerStart = p;
  for (; p < last && isDigit(*p); ++p, ++count) {
    if (count == 19) return nullptr;
    digits = digits * 10 + static_cast<unsigned>(*p - '0');
  }
  if (p == integerStart) return nullptr;
  int decimals = 0;
  if (p < last && *p == '.') {
    ++p;
    for (; p < last && isDigit(*p); ++p, ++count, ++decimals) {
      if (count == 19) return nullptr;
      digits = digits * 10 + static_cast<unsigned>(*p - '0');
    }
  }
  // An exponent or a second point would make the general conversion read on.
  if (p < last && (*p == 'e' || *p == 'E' || *p == '.')) return nullptr;
  if (digits > (std::uint64_t(1) << 53) || decimals > 22) return nullptr;
  double const magnitude = static_cast<double>(digits) / powersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return p;
}

/// std::from_chars for a double in the general format, with the short
/// decimals taken first: the same value, end and error for every text.
inline std::from_chars_result oxFromChars(char const* first, char const* last, double& value) {
  if (char const* const end = oxShortDecimal(first, last, value)) return {end, std::errc()};
  return std::from_chars(first, last, value);
}

#endif
