// The decimal conversion against std::from_chars, the conversion it must
// equal: value bits, end and error, and the value untouched on an error, on
// printed doubles, random digit strings, exact midpoints between doubles,
// the edges of the double range and every prefix of such texts.

#include "foundCore/oxDecimalReal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace {

/// Empty when the two conversions agree on the range, else what differs.
std::string disagreement(char const* first, char const* last) {
  double const untouched = -12345.678;
  double ours = untouched, theirs = untouched;
  std::from_chars_result const a = OxDecimalReal::fromChars(first, last, ours);
  std::from_chars_result const b = std::from_chars(first, last, theirs);
  if (a.ec == b.ec && a.ptr == b.ptr && std::memcmp(&ours, &theirs, sizeof ours) == 0) return {};
  char report[160];
  std::snprintf(report, sizeof report, ": value %.17g / %.17g, end %td / %td, error %d / %d", ours, theirs,
                a.ptr - first, b.ptr - first, static_cast<int>(a.ec), static_cast<int>(b.ec));
  return "\"" + std::string(first, last) + "\"" + report;
}

/// Collects the first disagreements of a test instead of one failure per text.
class Agreement {
public:
  void check(std::string const& text) { check(text.data(), text.data() + text.size()); }
  void check(char const* first, char const* last) {
    if (m_failures >= 5) return;
    std::string const difference = disagreement(first, last);
    if (difference.empty()) return;
    ADD_FAILURE() << "fromChars differs from std::from_chars on " << difference;
    ++m_failures;
  }

private:
  int m_failures = 0;
};

std::string randomDigits(std::mt19937_64& random, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

TEST(DecimalReal, AgreesOnPrintedDoubles) {
  std::mt19937_64 random(2027);
  Agreement agreement;
  char const* const formats[] = {"%.17g", "%.20g", "%.25g"};
  char text[64];
  for (int trial = 0; trial < 60000; ++trial) {
    std::uint64_t const bits = random();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    for (char const* format : formats) {
      std::snprintf(text, sizeof text, format, value);
      agreement.check(text);
    }
  }
}

TEST(DecimalReal, AgreesOnRandomDigitStrings) {
  std::mt19937_64 random(2028);
  Agreement agreement;
  char const* const signs[] = {"", "", "-", "+", "--"};
  char const* const exponentMarks[] = {"e", "E", "e+", "e-"};
  char const* const tails[] = {"", "", "", " 1", ".", ".5", "e", "e+", "x", "-2", ":", "/"};
  for (int trial = 0; trial < 150000; ++trial) {
    std::string text = signs[random() % 5];
    if (random() % 4 == 0) text += std::string(random() % 30, '0');
    int const count = 1 + static_cast<int>(random() % 40);
    std::string const digits = randomDigits(random, count);
    // The point anywhere, or absent.
    std::size_t const point = random() % (digits.size() + 2);
    if (point > digits.size())
      text += digits;
    else
      text += digits.substr(0, point) + "." + digits.substr(point);
    if (random() % 4 != 0) {
      int const exponent = static_cast<int>(random() % 661) - 350;
      std::string const mark = exponentMarks[random() % 4];
      bool const signedMark = mark.back() == '+' || mark.back() == '-';
      text += mark + std::to_string(signedMark ? std::abs(exponent) : exponent);
    }
    text += tails[random() % 12];
    agreement.check(text);
  }
}

TEST(DecimalReal, AgreesAtMidpointsBetweenDoubles) {
  // A long double holds the midpoint of two neighbouring doubles exactly, and
  // the C library prints it exactly given enough digits.
  if (std::numeric_limits<long double>::digits < 64) GTEST_SKIP() << "long double is too short";
  std::mt19937_64 random(2029);
  Agreement agreement;
  char text[900];
  for (int trial = 0; trial < 8000; ++trial) {
    std::uint64_t bits = random() >> 1;
    if (trial % 4 == 0) bits >>= 11;  // subnormals and the smallest normals
    double low = 0.0;
    std::memcpy(&low, &bits, sizeof low);
    if (!std::isfinite(low) || low == DBL_MAX) continue;
    long double const midpoint = (static_cast<long double>(low) + std::nextafter(low, INFINITY)) / 2;
    std::snprintf(text, sizeof text, "%.780Le", midpoint);
    std::string const exact = text;
    std::size_t const e = exact.find('e');
    std::string mantissa = exact.substr(0, e);
    std::string const exponent = exact.substr(e);
    while (mantissa.back() == '0') mantissa.pop_back();
    agreement.check(mantissa + exponent);                                   // the tie itself
    agreement.check(mantissa + "1" + exponent);                             // just above
    agreement.check(mantissa.substr(0, mantissa.size() - 1) + exponent);    // just below
    agreement.check(mantissa.substr(0, 21) + exponent);                     // 20 digits
    agreement.check("-" + mantissa.substr(0, 26) + "0000000" + exponent);   // 25 digits and zeros
  }
}

TEST(DecimalReal, AgreesOnDocumentDecimals) {
  // What the writers print: values of moderate size at 17 to 22 digits
  // (integer parts of one to seven digits, long fractions, sometimes an
  // exponent), each in a buffer of its own size so that no read passes its
  // end unseen, and again followed by what follows it in a document.
  std::mt19937_64 random(2032);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  Agreement agreement;
  char const* const formats[] = {"%.17g", "%.18g", "%.19g", "%.20g", "%.22g", "%.19e"};
  char const* const followers[] = {"\"", "  12", " y=\"1\"/>"};
  char text[64];
  for (int trial = 0; trial < 60000; ++trial) {
    double const value = mantissa(random) * std::pow(10.0, static_cast<int>(random() % 12) - 4) *
                         (random() % 2 == 0 ? 1.0 : -1.0);
    int const length = std::snprintf(text, sizeof text, formats[trial % 6], value);
    std::string const exact(text, static_cast<std::size_t>(length));
    std::unique_ptr<char[]> const alone(new char[exact.size()]);
    std::memcpy(alone.get(), exact.data(), exact.size());
    agreement.check(alone.get(), alone.get() + exact.size());
    agreement.check(exact + followers[trial % 3]);
  }
}

TEST(DecimalReal, AgreesOnLongFractionsBelowOne) {
  // "0." or "-0.", up to nine zeros, then 17 to 26 digits (the last ones
  // often zeros or a single nonzero one), sometimes an exponent or a
  // follower: the reals below one that documents hold, at and around the 19
  // digits that are kept, each in a buffer of its own size.
  std::mt19937_64 random(2033);
  Agreement agreement;
  char const* const tails[] = {"", "", "", "e-3", "E+12", "e", "e+", "\"", " 5", "5e-400", "e400"};
  for (int trial = 0; trial < 120000; ++trial) {
    std::string text = random() % 2 == 0 ? "0." : "-0.";
    text += std::string(random() % 10, '0');
    text += static_cast<char>('1' + random() % 9);
    int const count = 16 + static_cast<int>(random() % 10);
    std::string digits = randomDigits(random, count);
    // Cut texts whose rest is zeros, or one digit after zeros.
    if (random() % 3 == 0) {
      std::size_t const keep = 17 + random() % 3;
      if (keep < digits.size()) {
        digits.replace(keep, std::string::npos, digits.size() - keep, '0');
        if (random() % 2 == 0) digits.back() = static_cast<char>('0' + random() % 10);
      }
    }
    text += digits + tails[random() % 11];
    std::unique_ptr<char[]> const alone(new char[text.size()]);
    std::memcpy(alone.get(), text.data(), text.size());
    agreement.check(alone.get(), alone.get() + text.size());
  }
}

TEST(DecimalReal, AgreesOnShortTies) {
  // Midpoints with few decimals: n + 1/2 for n in [2^52, 2^53), n + k/4 in
  // [2^51, 2^52) and n + k/8 in [2^50, 2^51), both even and odd n, short
  // enough for the fast paths.
  std::mt19937_64 random(2031);
  Agreement agreement;
  char const* const fractions[][4] = {{".5", ".5", ".5", ".5"},
                                      {".25", ".75", ".25", ".75"},
                                      {".125", ".375", ".625", ".875"}};
  for (int trial = 0; trial < 20000; ++trial) {
    int const kind = trial % 3;
    std::uint64_t const integer = (std::uint64_t(1) << (52 - kind)) + (random() >> (12 + kind));
    agreement.check(std::to_string(integer) + fractions[kind][random() % 4]);
  }
}

TEST(DecimalReal, AgreesAtTheEdgesOfTheRange) {
  std::string const zeros(400, '0');
  std::string const texts[] = {
      // subnormals, the least normal and the subnormal boundary
      "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324", "1e-324",
      "2.2250738585072014e-308", "2.2250738585072011e-308", "2.2250738585072012e-308",
      "2.225073858507201136057409796709131975934819546351645648e-308", "4e-320", "-1e-310",
      // the largest double, the midpoint above it and beyond
      "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
      "1.797693134862315807937289714053034150799341327710376e308", "179769313486231570" + zeros.substr(0, 291),
      "1e308", "1e309", "-1e400", "1e-400", "1e99999999999999999999", "1e-99999999999999999999",
      // zeros, with and without exponents
      "0", "-0", "-0.0", "0.0000", "0e999", "-0e-999", "-.0e5", "0." + zeros, "00000000000000000000000.0",
      // leading zeros and the exponent's bookkeeping
      "0000000000000000000000012.5", "0." + zeros + "1e401", "1" + zeros + "e-400", "0.000000000000000000000000000001",
      // the fast paths' limits
      "9007199254740992", "9007199254740993", "9007199254740993.0000000000000000001", "1e22", "1e23",
      "1234567890123456789", "12345678901234567890", "9999999999999999999", "99999999999999999999",
      "123456789012345678901234567890", "0.1", "0.3", "4.35", "8.98846567431158e307",
      // grammar
      "", "-", ".", "-.", ".5", "-.5", "5.", "5.e1", "e5", ".e5", "1e", "1e+", "1e-", "1.5E+3", "1.5e+-3",
      "+1", " 1", "--1", "1..5", "1,5", "0x1p3", "inf", "-infinity", "nan", "nan(0x1)", "INF"};
  Agreement agreement;
  for (std::string const& text : texts) agreement.check(text);
}

TEST(DecimalReal, AgreesOnTextsCutShort) {
  // Every prefix: the end of the number at every place it can be cut.
  std::mt19937_64 random(2030);
  Agreement agreement;
  char text[64];
  for (int trial = 0; trial < 3000; ++trial) {
    std::uint64_t const bits = random();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    int const length = std::snprintf(text, sizeof text, trial % 2 == 0 ? "%.20g" : "%.22e", value);
    for (int end = 0; end <= length; ++end) agreement.check(text, text + end);
  }
}

}  // namespace
