#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "xml/oxXmlRealText.h"

namespace {

std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

/// parse() of the range against strtod on a NUL-terminated copy: the same
/// answer, the same value bits, and the value untouched without a number.
void expectReadsAsStrtod(std::string const& text) {
  double const untouched = -7.25;
  double expected = untouched;
  bool const expectedFound = OxXmlRealText::parseWithStrtod(text.c_str(), expected);
  double found = untouched;
  ASSERT_EQ(OxXmlRealText::parse(text.data(), text.data() + text.size(), found), expectedFound);
  ASSERT_EQ(bitsOf(found), bitsOf(expected));
}

}  // namespace

TEST(OxXmlRealText, EveryTextOfOneOrTwoBytesReadsAsStrtodReadsIt) {
  // Lone digits take a way of their own; their neighbours in the byte order,
  // signs, points, blanks and NUL bytes must not.
  for (int a = 0; a < 256; ++a) {
    SCOPED_TRACE(a);
    expectReadsAsStrtod(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) {
      std::string text(2, static_cast<char>(a));
      text[1] = static_cast<char>(b);
      expectReadsAsStrtod(text);
    }
  }
}
