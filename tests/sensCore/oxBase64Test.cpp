/*
 * Checks encoding and decoding against fixed pairs and a round trip over all 256 byte values, then
 * pins down what decoding makes of malformed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "sensCore/files/oxBase64.h"

TEST(OxBase64, EncodesGroupsOfThreeWithPadding) {
  struct Case {
    std::string bytes;
    char const* text;
  } const cases[] = {{"", ""},        {"M", "TQ=="},          {"Ma", "TWE="},
                     {"Man", "TWFu"}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\xfe", 3), "AP/+"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Base64::encode(c.bytes), c.text);
    EXPECT_EQ(Base64::decode(c.text), c.bytes);
  }
  std::string all;
  for (int v = 0; v < 256; ++v) all += static_cast<char>(v);
  EXPECT_EQ(Base64::decode(Base64::encode(all)), all);
  // The old content must be replaced, not appended to.
  std::string out = "stale";
  Base64::encode("M", out);
  EXPECT_EQ(out, "TQ==");
}

// A character outside the alphabet counts as all ones, so "*" in the fourth place gives ff. A lone
// last "T" is 010011 followed by 11, which is 4f.
TEST(OxBase64, DecodingIsLenientAndStopsAtPadding) {
  struct Case {
    char const* name;
    std::string text;
    std::string bytes;
  } const cases[] = {
      {"stops at = in place 3", "TQ==TWFu", "M"},
      {"stops at = in place 4", "TWE=TWFu", "Ma"},
      // In the first or second place "=" is just outside the alphabet.
      {"= in place 1", "=WFu", "\xfd\x61\x6e"},
      {"a blank is not skipped", "TW Fu", "Mo\xc5\xbb"},
      {"outside in place 4", "TWF*", "Ma\xff"},
      {"two characters", "TW", "M"},
      {"single last character", "TWFuT", "Man\x4f"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Base64::decode(c.text), c.bytes);
  }
}
