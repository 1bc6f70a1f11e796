#ifndef OX_FOUNDCORE_OXDECIMALREAL_H
#define OX_FOUNDCORE_OXDECIMALREAL_H

#include <charconv>
#include <cstdint>
#include <system_error>

/// Decimal text to the nearest double, without the cost of the general
/// library conversion for the plain decimals that documents hold.
class OxDecimalReal {
public:
  /// Exactly what std::from_chars(first, last, value) gives for a double in
  /// the general format, for every text: the same value bits, end and error,
  /// and `value` untouched on an error. Plain decimals (an optional '-',
  /// digits with an optional point, an optional exponent) whose value is a
  /// normal double are converted here, correctly rounded (ties to even);
  /// everything else (infinities, not-a-number, texts without digits, values
  /// out of range or subnormal, and the rare texts whose rounding the fast
  /// methods cannot decide) goes to std::from_chars itself.
  ///
  /// Inline in front: the short decimals of most files ("-0.25", "12.5",
  /// "3"; at most 19 digits and 22 decimals, no exponent, a digit string of
  /// at most 2^53) are one exact quotient of two exact doubles, hence
  /// correctly rounded, without a call.
  static std::from_chars_result fromChars(char const* first, char const* last, double& value) {
    char const* p = first;
    bool const negative = p != last && *p == '-';
    if (negative) ++p;
    char const* const integerStart = p;
    std::uint64_t digits = 0;
    for (; p != last && isDigit(*p) && p - integerStart < 19; ++p) digits = digits * 10 + digitValue(*p);
    if (p == integerStart) return general(first, last, value);
    char const* fractionStart = p;
    if (p != last && *p == '.') {
      fractionStart = ++p;
      std::ptrdiff_t const room = 19 - (fractionStart - 1 - integerStart);
      for (; p != last && isDigit(*p) && p - fractionStart < room; ++p) digits = digits * 10 + digitValue(*p);
    }
    std::ptrdiff_t const decimals = p - fractionStart;
    // More digits than were kept, or an exponent, take the general way.
    if ((p != last && (isDigit(*p) || *p == 'e' || *p == 'E')) || digits > (std::uint64_t(1) << 53) ||
        decimals > 22)
      return general(first, last, value);
    double const magnitude = static_cast<double>(digits) / exactPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return {p, std::errc()};
  }

private:
  static bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
  static unsigned digitValue(char c) { return static_cast<unsigned>(c - '0'); }
  static constexpr double exactPowersOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  /// Every text the front does not take.
  static std::from_chars_result general(char const* first, char const* last, double& value);
};

#endif
