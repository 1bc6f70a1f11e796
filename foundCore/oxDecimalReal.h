#ifndef OX_FOUNDCORE_OXDECIMALREAL_H
#define OX_FOUNDCORE_OXDECIMALREAL_H

#include <charconv>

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
  static std::from_chars_result fromChars(char const* first, char const* last, double& value);
};

#endif
