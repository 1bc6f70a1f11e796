#ifndef OX_FOUNDCORE_OXDECIMALREAL_H
#define OX_FOUNDCORE_OXDECIMALREAL_H

#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

/// Eight characters at a time: the word-wide digit steps of the conversion.
namespace OxDecimalDigits {

constexpr std::uint64_t EightZeros = 0x3030303030303030u;

/// The 8 characters at p as one integer, the first in the lowest byte.
inline std::uint64_t eightCharacters(char const* p) {
  std::uint64_t chunk = 0;
  std::memcpy(&chunk, p, sizeof chunk);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  chunk = __builtin_bswap64(chunk);
#endif
  return chunk;
}

/// The characters of [p, last), fewer than eight, in the form of
/// eightCharacters with zero bytes (no digits) after them. Reads the eight
/// bytes that end at last, which the text must hold: a short value is read
/// by words without a byte beyond its end.
inline std::uint64_t lastCharacters(char const* p, char const* last) {
  std::ptrdiff_t const n = last - p;
  return n <= 0 ? 0 : eightCharacters(last - 8) >> (8 * (8 - n));
}

/// The top bit of every byte of `chunk` from its first that is no digit on
/// (the first character in the lowest byte); zero when all 8 are digits.
inline std::uint64_t nonDigitBytes(std::uint64_t chunk) {
  // After the xor a digit byte is 0 to 9; adding 0x76 sets the top bit of
  // every other byte (or it was set). A byte with its top bit set may carry
  // into the next one, but only into later characters than itself.
  std::uint64_t const x = chunk ^ EightZeros;
  return ((x + 0x7676767676767676u) | x) & 0x8080808080808080u;
}

/// How many of the 8 characters of `chunk` (the first in the lowest byte)
/// are digits before the first that is not one.
inline int leadingDigitCount(std::uint64_t chunk) {
  std::uint64_t const nonDigits = nonDigitBytes(chunk);
  return nonDigits == 0 ? 8 : __builtin_ctzll(nonDigits) >> 3;
}

/// The value of the digits that fill the top of `v`, one a byte from 0 to 9
/// and the first in the lowest of them, below zero bytes: neighbouring
/// digits, pairs and quadruples merged in place, no lane overflowing, each
/// merge one product whose part above the lanes kept is shifted out.
inline std::uint64_t topDigitsValue(std::uint64_t v) {
  v = ((v * (10 * 256 + 1)) >> 8) & 0x00FF00FF00FF00FFu;
  v = ((v * (100 * 65536 + 1)) >> 16) & 0x0000FFFF0000FFFFu;
  return (v * (10000 * (std::uint64_t(1) << 32) + 1)) >> 32;
}

/// The value of the first `count` (1 to 8) digits of `chunk`: the later
/// bytes shifted out, zeros shifted in before the digits.
inline std::uint64_t leadingDigitsValue(std::uint64_t chunk, int count) {
  return topDigitsValue((chunk ^ EightZeros) << (8 * (8 - count)));
}

}  // namespace OxDecimalDigits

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
  /// at most 2^53) are a whole number or one exact quotient of two exact
  /// doubles, hence correctly rounded, without a call: the front is always
  /// taken inline.
  [[gnu::always_inline]] static std::from_chars_result fromChars(char const* first, char const* last,
                                                                 double& value) {
    using namespace OxDecimalDigits;
    char const* p = first;
    bool const negative = p != last && *p == '-';
    if (negative) ++p;
    // Most often both parts are shorter than eight digits with eight
    // characters to read at each: a word each, no loop.
    if (last - p >= 8) {
      std::uint64_t const integerChunk = eightCharacters(p);
      int const integerDigits = leadingDigitCount(integerChunk);
      if (integerDigits > 0 && integerDigits < 8) {
        char const* q = p + integerDigits;
        std::uint64_t fractionChunk = 0;
        int decimals = 0;
        bool whole = true;
        if (*q == '.') {
          ++q;
          if (last - q >= 8) {
            fractionChunk = eightCharacters(q);
            decimals = leadingDigitCount(fractionChunk);
            // Printed doubles carry 17 to 20 digits: read on by words from
            // here, where the loops below would read them one by one.
            if (decimals == 8)
              return longFraction(first, last, integerChunk, integerDigits, q, negative, value);
            q += decimals;
          } else {
            whole = false;
          }
        }
        // Fewer than 16 digits: the digit string is below 2^53.
        if (whole && (q == last || (*q != 'e' && *q != 'E'))) {
          double const magnitude = shortDecimal(integerChunk, integerDigits, fractionChunk, decimals);
          value = negative ? -magnitude : magnitude;
          return {q, std::errc()};
        }
      }
    }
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

  /// The value of a short decimal: its integer digits the first
  /// `integerDigits` (1 to 7) characters of `integerChunk`, its decimals the
  /// first `decimals` (0 to 7) of `fractionChunk` (words of eightCharacters).
  /// A whole number is exact as a double; any other is one quotient of two
  /// exact doubles, hence correctly rounded.
  [[gnu::always_inline]] static double shortDecimal(std::uint64_t integerChunk, int integerDigits,
                                                    std::uint64_t fractionChunk, int decimals) {
    using namespace OxDecimalDigits;
    if (decimals == 0)
      return static_cast<double>(static_cast<std::int64_t>(leadingDigitsValue(integerChunk, integerDigits)));
    // Where both parts fit one word, the fraction's characters after the
    // integer's make one digit string: one conversion for both.
    int const all = integerDigits + decimals;
    std::uint64_t const digits =
        all <= 8 ? leadingDigitsValue((integerChunk & ((std::uint64_t(1) << (8 * integerDigits)) - 1)) |
                                          (fractionChunk << (8 * integerDigits)),
                                      all)
                 : leadingDigitsValue(integerChunk, integerDigits) * smallPowersOfTen[decimals] +
                       leadingDigitsValue(fractionChunk, decimals);
    return static_cast<double>(static_cast<std::int64_t>(digits)) / exactPowersOfTen[decimals];
  }

private:
  static bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
  static unsigned digitValue(char c) { return static_cast<unsigned>(c - '0'); }
  static constexpr std::uint64_t smallPowersOfTen[9] = {1,      10,      100,      1000,     10000,
                                                        100000, 1000000, 10000000, 100000000};
  static constexpr double exactPowersOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  /// Every text the front does not take.
  static std::from_chars_result general(char const* first, char const* last, double& value);
  /// A text whose integer part, the first `integerDigits` (1 to 7) digits of
  /// `integerChunk`, is followed by a point and eight digits at `fraction`:
  /// what the writers print. Goes on from there, by words; anything unusual
  /// takes general().
  static std::from_chars_result longFraction(char const* first, char const* last, std::uint64_t integerChunk,
                                             int integerDigits, char const* fraction, bool negative,
                                             double& value);
};

#endif
