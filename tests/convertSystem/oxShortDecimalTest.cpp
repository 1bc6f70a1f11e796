// The short-decimal conversion against std::from_chars, the conversion it
// stands in front of: value bits, end and error on random decimal texts of
// every length around the fast path's limits, with and without exponents,
// signs and trailing characters, and on the texts that must be refused.

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include "convertSystem/formats/oxShortDecimal.h"

namespace {

void expectSameAsFromChars(std::string const& text) {
  SCOPED_TRACE(text);
  double const untouched = -12345.678;
  double ours = untouched, theirs = untouched;
  char const* const first = text.data();
  char const* const last = first + text.size();
  std::from_chars_result const a = oxFromChars(first, last, ours);
  std::from_chars_result const b = std::from_chars(first, last, theirs);
  EXPECT_EQ(a.ec, b.ec);
  EXPECT_EQ(a.ptr - first, b.ptr - first);
  EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << ours << " vs " << theirs;
}

std::string randomDigits(std::mt19937& random, unsigned count) {
  std::string digits;
  for (unsigned i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

TEST(ShortDecimal, AgreesWithFromCharsOnRandomDecimals) {
  std::mt19937 random(2026);
  char const* const signs[] = {"", "", "-", "+", "--"};
  char const* const tails[] = {"", "", " 1", ":", ".", ".5", "e", "e5", "E-3", "e+400", "x", "-2", "\t"};
  for (int trial = 0; trial < 200000; ++trial) {
    std::string text = signs[random() % 5];
    // Integer and decimal parts of 0 to 24 digits: across the 19-digit and
    // 22-decimal limits and the 2^53 bound on the digit string.
    unsigned const integer = random() % 25;
    text += random() % 4 == 0 ? std::string(random() % 4, '0') : std::string();
    text += randomDigits(random, integer);
    if (random() % 4 != 0) text += "." + randomDigits(random, random() % 25);
    text += tails[random() % 13];
    expectSameAsFromChars(text);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(ShortDecimal, EdgesOfTheFastPath) {
  char const* const texts[] = {
      "",        "-",         ".",        ".5",       "-.5",      "5.",       "0",        "-0",
      "-0.0000", "0.0000",    "inf",      "-nan",     "1e22",     "9007199254740992",
      "9007199254740993",     "900719925474099.3",    "0.1000000000000000055511151231257827",
      "1234567890123456789",  "12345678901234567890", "0.0000000000000000000001",
      "0.00000000000000000000001",                    "4.35",     "0.1",      "0.3",
      "123456.789e1",         "1.7976931348623157",   "2.2250738585072014",   "1:",
  };
  for (char const* text : texts) expectSameAsFromChars(text);
}

}  // namespace
