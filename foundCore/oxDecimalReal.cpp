#include "foundCore/oxDecimalReal.h"

#include <cstdint>
#include <cstring>

using OxDecimalDigits::eightCharacters;
using OxDecimalDigits::EightZeros;
using OxDecimalDigits::lastCharacters;
using OxDecimalDigits::leadingDigitCount;
using OxDecimalDigits::leadingDigitsValue;
using OxDecimalDigits::nonDigitBytes;

namespace {

__extension__ typedef unsigned __int128 Uint128;

// The decimal exponents the product method covers: below MinPower even
// 19 nines give less than the least normal double, above MaxPower even one
// digit overflows. Both ends go to the library conversion.
constexpr int MinPower = -326;
constexpr int MaxPower = 308;

/// 5^q truncated to 128 bits: 5^q lies in [m, m + 1) * 2^binaryExponent,
/// m = high * 2^64 + low with its top bit set.
struct PowerOfFive {
  std::uint64_t high;
  std::uint64_t low;
  int binaryExponent;
};

struct PowerTable {
  PowerOfFive entry[MaxPower - MinPower + 1];
};

/// A non-negative integer of 36 little-endian 32-bit limbs: room for 5^308
/// (716 bits) and for 2^1120, whose quotient by 5^326 keeps more than 128 bits.
constexpr int Limbs = 36;
constexpr int ReciprocalScale = 32 * (Limbs - 1);
struct BigNumber {
  std::uint32_t limb[Limbs];
};

constexpr int bitLength(BigNumber const& n) {
  for (int i = Limbs - 1; i >= 0; --i) {
    if (n.limb[i] == 0) continue;
    int bits = 0;
    for (std::uint32_t v = n.limb[i]; v != 0; v >>= 1) ++bits;
    return 32 * i + bits;
  }
  return 0;
}

/// The entry of n * 2^scale: m = floor(n / 2^(length - 128)), n's 128
/// leading bits (zeros below its bit 0 when n is shorter).
constexpr PowerOfFive leadingBits(BigNumber const& n, int scale) {
  int const lowest = bitLength(n) - 128;
  PowerOfFive power{0, 0, lowest + scale};
  for (int i = 127; i >= 0; --i) {
    int const index = lowest + i;
    std::uint64_t const bit = index >= 0 ? (n.limb[index / 32] >> (index % 32)) & 1u : 0u;
    if (i >= 64)
      power.high |= bit << (i - 64);
    else
      power.low |= bit << i;
  }
  return power;
}

constexpr void multiplyByFive(BigNumber& n) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : n.limb) {
    std::uint64_t const product = std::uint64_t(limb) * 5 + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
}

/// n := floor(n / 5). Repeated, it gives floor(n / 5^k) exactly.
constexpr void divideByFive(BigNumber& n) {
  std::uint64_t remainder = 0;
  for (int i = Limbs - 1; i >= 0; --i) {
    std::uint64_t const current = (remainder << 32) | n.limb[i];
    n.limb[i] = static_cast<std::uint32_t>(current / 5);
    remainder = current % 5;
  }
}

constexpr PowerTable makePowerTable() {
  PowerTable table{};
  BigNumber power{};
  power.limb[0] = 1;
  for (int q = 0; q <= MaxPower; ++q) {
    table.entry[q - MinPower] = leadingBits(power, 0);
    multiplyByFive(power);
  }
  // floor(2^ReciprocalScale / 5^k) by repeated exact division; its leading
  // bits are floor(5^-k * 2^j) for the j that leaves 128 of them, since
  // floors of quotients compose.
  BigNumber reciprocal{};
  reciprocal.limb[Limbs - 1] = 1;
  for (int q = -1; q >= MinPower; --q) {
    divideByFive(reciprocal);
    table.entry[q - MinPower] = leadingBits(reciprocal, -ReciprocalScale);
  }
  return table;
}

constexpr PowerTable powersOfFive = makePowerTable();

constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

/// The bits of the normal double nearest to (top + f) * 2^binaryExponent,
/// top's leading bit being bit 63 or 62, 0 <= f < 1 and `fractionNonzero`
/// saying whether f > 0; false when that double would be subnormal or
/// infinite.
[[gnu::always_inline]] inline bool roundToDouble(std::uint64_t top, bool fractionNonzero, int binaryExponent,
                                                 std::uint64_t& bits) {
  int const belowRoundBit = 9 + static_cast<int>(top >> 63);
  std::uint64_t const kept = top >> belowRoundBit;  // the 53 bits and the round bit
  bool const aboveHalf = (top & ((std::uint64_t(1) << belowRoundBit) - 1)) != 0 || fractionNonzero;
  bool const roundUp = (kept & 1) != 0 && (aboveHalf || (kept & 2) != 0);
  std::uint64_t mantissa = (kept >> 1) + (roundUp ? 1 : 0);
  int biasedExponent = belowRoundBit + 1 + binaryExponent + 52 + 1023;
  if (biasedExponent < 1) return false;  // subnormal: fewer mantissa bits
  if (mantissa == std::uint64_t(1) << 53) {
    mantissa >>= 1;
    ++biasedExponent;
  }
  if (biasedExponent > 2046) return false;
  bits = (std::uint64_t(biasedExponent) << 52) | (mantissa & ((std::uint64_t(1) << 52) - 1));
  return true;
}

/// The bits of the normal double nearest to the decimal d * 10^exponent,
/// where `significand` holds d's first 19 significant digits (> 0) and
/// `truncated` says that nonzero digits followed them; exponent in
/// [MinPower, MaxPower]. False when the product cannot decide the rounding
/// or the double is not normal.
///
/// With w the significand shifted to set its top bit and m the power's 128
/// bits, the exact value is w' * m' * 2^(...) with m <= m' < m + 1, and
/// w' = w unless truncated. P = w * m is a 192-bit product with its top bit
/// at 191 or 190; its top 54 bits are the mantissa and the round bit, and
/// the error lies far below them.
[[gnu::always_inline]] inline bool productEstimate(std::uint64_t significand, int exponent, bool truncated,
                                                   std::uint64_t& bits) {
  PowerOfFive const& power = powersOfFive.entry[exponent - MinPower];
  int const leadingZeros = __builtin_clzll(significand);
  std::uint64_t const normalized = significand << leadingZeros;
  Uint128 const high = Uint128(normalized) * power.high;
  Uint128 const low = Uint128(normalized) * power.low;
  Uint128 const upper = high + (low >> 64);  // bits 64 to 191 of P
  std::uint64_t const top = static_cast<std::uint64_t>(upper >> 64);
  std::uint64_t const middle = static_cast<std::uint64_t>(upper);
  int const binaryExponent = 128 + power.binaryExponent + exponent - leadingZeros;
  if (truncated) {
    // The exact value lies strictly between P and P + (w + 2^lz) (m + 1) - w m
    // < P + 2^133 (w >= 10^18 leaves lz <= 4), and P is below (upper + 1) 2^64
    // since `upper` drops P's lowest 64 bits: the value is below
    // (upper + 2^70) 2^64, and rounds as both ends do when they round alike.
    Uint128 const upperEnd = upper + (Uint128(1) << 70);
    if (upperEnd < upper) return false;
    std::uint64_t bitsAbove = 0;
    return roundToDouble(top, true, binaryExponent, bits) &&
           roundToDouble(static_cast<std::uint64_t>(upperEnd >> 64), true, binaryExponent, bitsAbove) &&
           bitsAbove == bits;
  }
  // For 0 <= exponent <= 55, 5^exponent has at most 128 bits: m is exact and
  // so is P, ties included.
  if (exponent >= 0 && exponent <= 55)
    return roundToDouble(top, (middle | static_cast<std::uint64_t>(low)) != 0, binaryExponent, bits);
  // Else the exact value lies in (P, P + 2^64): its bits below `top` are
  // nonzero, and can carry into `top` only when they are all ones in P.
  if (middle == ~std::uint64_t(0)) return false;
  return roundToDouble(top, true, binaryExponent, bits);
}

/// The double nearest to the decimal whose first 19 significant digits are
/// `significand` (> 0) times 10^exponent; `truncated` says that nonzero
/// digits followed. False when it cannot be decided here.
[[gnu::always_inline]] inline bool nearestDouble(std::uint64_t significand, std::int64_t exponent,
                                                 bool truncated, double& magnitude) {
  if (!truncated && significand <= (std::uint64_t(1) << 53) && exponent >= -22 && exponent <= 22) {
    // Both operands are exact doubles: one correctly rounded operation.
    double const digits = static_cast<double>(significand);
    magnitude = exponent < 0 ? digits / exactPowersOfTen[-exponent] : digits * exactPowersOfTen[exponent];
    return true;
  }
  if (exponent < MinPower || exponent > MaxPower) return false;
  std::uint64_t bits = 0;
  if (!productEstimate(significand, static_cast<int>(exponent), truncated, bits)) return false;
  std::memcpy(&magnitude, &bits, sizeof magnitude);
  return true;
}

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

bool areEightDigits(std::uint64_t chunk) { return leadingDigitCount(chunk) == 8; }

/// The eight characters at p of a text [first, last) of at least eight:
/// those after last are zero bytes.
std::uint64_t charactersIn(char const* p, char const* last) {
  return last - p >= 8 ? eightCharacters(p) : lastCharacters(p, last);
}

/// The end of the digits at p, noting in `nonzero` whether one is not '0'.
/// A text of at least eight characters (`words`) is read by words to its
/// end.
char const* skipDigits(char const* p, char const* last, bool words, bool& nonzero) {
  while (last - p >= 8 || (words && p != last)) {
    std::uint64_t const chunk = charactersIn(p, last);
    int const digits = leadingDigitCount(chunk);
    if (digits == 0) return p;
    nonzero = nonzero || ((chunk ^ EightZeros) << (8 * (8 - digits))) != 0;
    p += digits;
    if (digits < 8) return p;
  }
  for (; p != last && isDigit(*p); ++p) nonzero = nonzero || *p != '0';
  return p;
}

/// Appends to `significand` the leading digits of `chunk`, the word at p, as
/// many as `room` allows, and moves p and room past them (`powers` holds 10^0
/// to 10^8). Returns their count.
[[gnu::always_inline]] inline int takeLeadingDigits(std::uint64_t chunk, std::uint64_t const* powers,
                                                    char const*& p, int& room, std::uint64_t& significand) {
  int const digits = leadingDigitCount(chunk);
  int const taken = digits < room ? digits : room;
  if (taken > 0) {
    significand = significand * powers[taken] + leadingDigitsValue(chunk, taken);
    p += taken;
    room -= taken;
  }
  return taken;
}

/// Adds the exponent written at p (after the digits) to `exponent` and
/// returns its end; p itself when there is none.
inline char const* readExponent(char const* p, char const* last, std::int64_t& exponent) {
  // An exponent needs at least one digit; else the number ends before the 'e'.
  if (p == last || (*p != 'e' && *p != 'E')) return p;
  char const* e = p + 1;
  bool const negativeExponent = e != last && *e == '-';
  if (e != last && (*e == '-' || *e == '+')) ++e;
  if (e == last || !isDigit(*e)) return p;
  // Capped where no text's own digits could bring the value back into
  // range: there the library takes it.
  std::int64_t written = 0;
  for (; e != last && isDigit(*e); ++e)
    if (written < (std::int64_t(1) << 56)) written = written * 10 + (*e - '0');
  exponent += negativeExponent ? -written : written;
  return e;
}

/// The end of longFraction: an exponent after the digits at p, then the
/// nearest double of significand * 10^exponent.
[[gnu::always_inline]] inline std::from_chars_result finishLong(char const* first, char const* last,
                                                                char const* p, std::uint64_t significand,
                                                                std::int64_t exponent, bool truncated,
                                                                bool negative, double& value) {
  p = readExponent(p, last, exponent);
  double magnitude = 0.0;
  if (!nearestDouble(significand, exponent, truncated, magnitude)) return std::from_chars(first, last, value);
  value = negative ? -magnitude : magnitude;
  return {p, std::errc()};
}

}  // namespace

std::from_chars_result OxDecimalReal::general(char const* first, char const* last, double& value) {
  char const* p = first;
  bool const words = last - first >= 8;
  bool const negative = p != last && *p == '-';
  if (negative) ++p;
  char const* const integerStart = p;
  while (p != last && *p == '0') ++p;
  // The first 19 significant digits are kept, exact in 64 bits; of the rest
  // only their count and whether one is nonzero matter.
  std::uint64_t significand = 0;
  std::int64_t exponent = 0;
  bool truncated = false;
  char const* const significantStart = p;
  for (; p != last && isDigit(*p); ++p) significand = significand * 10 + digitValue(*p);
  std::ptrdiff_t const integerDigits = p - significantStart;
  if (integerDigits > 19) {
    // Rare: read the integer part again, keeping 19 digits.
    significand = 0;
    for (char const* q = significantStart; q != significantStart + 19; ++q)
      significand = significand * 10 + digitValue(*q);
    skipDigits(significantStart + 19, p, false, truncated);
    exponent = integerDigits - 19;
  }
  int room = integerDigits > 19 ? 0 : 19 - static_cast<int>(integerDigits);
  bool hasDigits = p != integerStart;
  if (p != last && *p == '.') {
    char const* const fractionStart = ++p;
    if (significand == 0)
      while (p != last && *p == '0') ++p;
    // Whole words of eight digits, then the rest of the room in one word
    // where the text has eight characters, else digit by digit.
    for (std::uint64_t chunk; room >= 8 && last - p >= 8 && areEightDigits(chunk = eightCharacters(p));
         p += 8, room -= 8)
      significand = significand * 100000000 + leadingDigitsValue(chunk, 8);
    if (room > 0 && (last - p >= 8 || (words && p != last))) {
      takeLeadingDigits(charactersIn(p, last), smallPowersOfTen, p, room, significand);
    } else {
      for (; room > 0 && p != last && isDigit(*p); ++p, --room)
        significand = significand * 10 + digitValue(*p);
    }
    // Each decimal before the dropped ones, leading zero or kept digit, is
    // one power of ten less.
    exponent -= p - fractionStart;
    if (room == 0 && p != last) p = skipDigits(p, last, words, truncated);
    hasDigits = hasDigits || p != fractionStart;
  }
  if (!hasDigits) return std::from_chars(first, last, value);
  p = readExponent(p, last, exponent);
  double magnitude = 0.0;
  if (significand != 0 && !nearestDouble(significand, exponent, truncated, magnitude))
    return std::from_chars(first, last, value);
  value = negative ? -magnitude : magnitude;
  return {p, std::errc()};
}

std::from_chars_result OxDecimalReal::longFraction(char const* first, char const* last,
                                                   std::uint64_t integerChunk, int integerDigits,
                                                   char const* fraction, bool negative, double& value) {
  // The first 19 significant digits are kept, as general() keeps them: the
  // product's error bound for a cut text needs all of them.
  std::uint64_t significand = leadingDigitsValue(integerChunk, integerDigits);
  char const* p = fraction;
  int room = 19;
  if (significand != 0) {
    // Leading zeros of the integer part are no significant digits.
    room -= integerDigits - (__builtin_ctzll(integerChunk ^ EightZeros) >> 3);
  } else {
    // The zeros after the point; a ninth zero is rare enough for general().
    std::uint64_t const zeros = eightCharacters(p) ^ EightZeros;
    if (zeros == 0) return general(first, last, value);
    p += __builtin_ctzll(zeros) >> 3;
    // Mostly 19 digits or more follow (a real below one, printed): three
    // words, the last one overlapping the second, hold the 19 kept.
    if (last - p >= 19) {
      std::uint64_t const high = eightCharacters(p);
      std::uint64_t const middle = eightCharacters(p + 8);
      std::uint64_t const low = eightCharacters(p + 11);
      if ((nonDigitBytes(high) | nonDigitBytes(middle) | nonDigitBytes(low)) == 0) {
        significand = leadingDigitsValue(high, 8) * 100000000000u + leadingDigitsValue(middle, 8) * 1000u +
                      leadingDigitsValue(low, 8) % 1000u;
        p += 19;
        std::int64_t const exponent = -(p - fraction);
        // Mostly one digit or none is left.
        bool truncated = false;
        for (; p != last && isDigit(*p); ++p) truncated = truncated || *p != '0';
        return finishLong(first, last, p, significand, exponent, truncated, negative, value);
      }
    }
  }
  // The text holds eight characters from the fraction on: a word can be read
  // anywhere in it, with zero bytes after its end: word by word while a
  // whole word of digits fits the room.
  while (takeLeadingDigits(charactersIn(p, last), smallPowersOfTen, p, room, significand) == 8) {}
  // Every character from the fraction to here is a decimal: a zero after the
  // point or a kept digit.
  std::int64_t const exponent = -(p - fraction);
  bool truncated = false;
  if (room == 0) p = skipDigits(p, last, true, truncated);
  return finishLong(first, last, p, significand, exponent, truncated, negative, value);
}
