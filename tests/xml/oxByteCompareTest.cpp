#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "xml/oxByteCompare.h"

// Every length up to past the longest short compare, with the one differing
// byte at every position (the overlapping loads must see each of them), and
// ranges at every offset of a text, against memcmp.
TEST(OxByteCompare, AgreesWithMemcmpForEveryLengthAndDifference) {
  std::mt19937 generator(23);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text(64, '\0');
  for (char& c : text) c = static_cast<char>(byte(generator));
  for (std::size_t offset = 0; offset < 8; ++offset) {
    for (std::size_t n = 0; n <= 24; ++n) {
      std::string const a = text.substr(offset, n);
      std::string b = a;
      SCOPED_TRACE(testing::Message() << "offset " << offset << " length " << n);
      EXPECT_TRUE(OxByteCompare::equal(text.data() + offset, b.data(), n));
      for (std::size_t at = 0; at < n; ++at) {
        for (char flip : {'\x01', '\x80'}) {
          b = a;
          b[at] = static_cast<char>(b[at] ^ flip);
          ASSERT_EQ(OxByteCompare::equal(text.data() + offset, b.data(), n),
                    std::memcmp(text.data() + offset, b.data(), n) == 0)
              << "at " << at;
        }
      }
    }
  }
}

TEST(OxByteCompare, StringsOfOtherLengthsDiffer) {
  struct Case {
    std::string a, b;
    bool equal;
  } const cases[] = {
      {"", "", true},
      {"element", "element", true},
      {"element", "elements", false},
      {"pointIndices", "pointIndicex", false},
      {"surfaceKeyPolygonVectorPairVector", "surfaceKeyPolygonVectorPairVector", true},
      {"surfaceKeyPolygonVectorPairVector", "surfaceKeyPolygonVectorPairVectos", false},
      {std::string("a\0b", 3), std::string("a\0c", 3), false},
  };
  for (Case const& c : cases) EXPECT_EQ(OxByteCompare::equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

// Every length of each fixed-size case and past them, from every offset of a
// text into a buffer whose bytes around the target must stay, against memcpy.
TEST(OxByteCompare, ShortCopiesCopyWhatMemcpyCopies) {
  std::mt19937 generator(29);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text(96, '\0');
  for (char& c : text) c = static_cast<char>(byte(generator));
  for (std::size_t offset = 0; offset < 16; ++offset) {
    for (std::size_t n = 0; n <= 80; ++n) {
      SCOPED_TRACE(testing::Message() << "offset " << offset << " length " << n);
      std::string expected(96, '#');
      std::string copied = expected;
      std::memcpy(&expected[8], text.data() + offset, n);
      OxByteCompare::copy(&copied[8], text.data() + offset, n);
      ASSERT_EQ(copied, expected);
    }
  }
}
