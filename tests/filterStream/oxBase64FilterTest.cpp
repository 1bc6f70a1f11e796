/*
 * Checks base 64 coding through the filter object's vector calls, the static string calls and
 * whole filter lists. The helpers encoded and decoded wrap one call each and start the output with
 * a stray 'x', so a call that appended instead of replacing would give a wrong result. decoded
 * also hands back the printed messages, which the tables compare word for word. A slow decoder
 * that takes one character at a time serves as the yardstick for randomly disturbed texts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "filterStream/oxBase64Filter.h"
#include "filterStream/oxFilterStream.h"
#include "foundCore/oxPrint.h"

using Ox::OxBase64Filter;

namespace {

std::vector<char> bytes(std::string const& s) { return std::vector<char>(s.begin(), s.end()); }

std::string text(std::vector<char> const& v) { return std::string(v.begin(), v.end()); }

std::string encoded(std::string const& in) {
  std::vector<char> out{'x'};
  EXPECT_TRUE(OxBase64Filter(true).encode(bytes(in), out));
  return text(out);
}

struct Decoded {
  bool ok;
  std::string out;
  std::string messages;
};

Decoded decoded(std::string const& in) {
  // Has to exist before the call, since it collects what the decoder prints while it runs.
  Ox::PrintCapture capture;
  std::vector<char> out{'x'};
  bool const ok = OxBase64Filter(false).decode(bytes(in), out);
  return {ok, text(out), capture.text()};
}

/// The decoding rules one character at a time: white space skipped, a pad
/// in the third or fourth place of a group ends the data, any other byte
/// outside the alphabet and a lone last character fail (false).
bool decodedByteByByte(std::string const& in, std::string& out) {
  static char const alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  out.clear();
  int group[4] = {};
  int filled = 0;
  for (char const c : in) {
    // strchr also finds the terminator of the alphabet, so a zero byte would pass as a 65th
    // character if it were not ruled out first.
    char const* const at = c == '\0' ? nullptr : std::strchr(alphabet, c);
    if (at) {
      group[filled++] = static_cast<int>(at - alphabet);
      if (filled == 4) {
        // Four values of six bits make three bytes, and each cast drops the bits above the eighth.
        // "Zm9v" gives 25, 38, 61, 47, hence 102, 111, 111, which is "foo".
        out += static_cast<char>(group[0] << 2 | group[1] >> 4);
        out += static_cast<char>(group[1] << 4 | group[2] >> 2);
        out += static_cast<char>(group[2] << 6 | group[3]);
        filled = 0;
      }
    } else if (c == '=' && filled >= 2) {
      // Nothing after the pad is looked at. With fewer than two characters in the group a pad
      // falls to the next branch and fails there.
      break;
    } else if (!std::strchr(" \t\n\r\f\v", c) || c == '\0') {
      // The condition names the zero byte separately because strchr finds it in any string. Groups
      // decoded so far are thrown away.
      out.clear();
      return false;
    }
  }
  // One character carries six bits, too few for a byte.
  if (filled == 1) {
    out.clear();
    return false;
  }
  // Two left characters give one byte, three give two, and the spare low bits are ignored. "Zm8"
  // is 25, 38, 60 and yields 102 and 111, "fo".
  if (filled >= 2) out += static_cast<char>(group[0] << 2 | group[1] >> 4);
  if (filled == 3) out += static_cast<char>(group[1] << 4 | group[2] >> 2);
  return true;
}

}  // namespace

// Lengths 0 to 6 meet each ending: no pad, two pads, one pad.
TEST(OxBase64Filter, EncodesTheRfc4648Vectors) {
  struct Case {
    char const* plain;
    char const* base64;
  } const cases[] = {{"", ""},
                     {"f", "Zg=="},
                     {"fo", "Zm8="},
                     {"foo", "Zm9v"},
                     {"foob", "Zm9vYg=="},
                     {"fooba", "Zm9vYmE="},
                     {"foobar", "Zm9vYmFy"}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(encoded(c.plain), c.base64);
    Decoded const d = decoded(c.base64);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.out, c.plain);
  }
}

TEST(OxBase64Filter, EncodesOnOneLineWithoutLineEnd) {
  // 57 bytes are 19 groups of three and become 19 * 4 = 76 characters, the length at which MIME
  // encoders break the line.
  std::string const out = encoded(std::string(57, 'a'));
  EXPECT_EQ(out.size(), 76u);
  EXPECT_EQ(out.find('\n'), std::string::npos);
}

TEST(OxBase64Filter, RoundTripsEveryByteValue) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  // 256, 255 and 254 leave 1, 0 and 2 bytes after the last whole group, so each tail form occurs.
  for (std::size_t length : {256u, 255u, 254u}) {
    SCOPED_TRACE(length);
    std::string const in = all.substr(0, length);
    Decoded const d = decoded(encoded(in));
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.out, in);
  }
}

TEST(OxBase64Filter, DecodingSkipsWhiteSpaceAndStopsAtThePad) {
  struct Case {
    char const* name;
    char const* in;
    char const* out;
  } const cases[] = {
      {"line breaks and blanks", "Zm9v\r\nYm Fy\n", "foobar"},
      {"tabs inside a group", "Z\tm\t9\tv", "foo"},
      {"blank inside a group before whole groups", "Zm 9vYmFyYmF6", "foobarbaz"},
      {"pad ends the data", "Zm8=Zm9v", "fo"},
      {"pad in the fourth place", "Zm9vYmE=YmFy", "fooba"},
      {"unpadded tail of three", "Zm8", "fo"},
      {"unpadded tail of two", "Zg", "f"},
      {"only white space", " \n\t", ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded const d = decoded(c.in);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.out, c.out);
    EXPECT_EQ(d.messages, "");
  }
}

TEST(OxBase64Filter, DecodingDisturbedTextMatchesTheRulesTakenByteByByte) {
  // Whole groups take a short way: blanks, pads and foreign bytes put
  // anywhere shift the groups against it.
  std::mt19937 random(64);
  // The terminator of this array is kept out of the draw by the "sizeof inserted - 1" below.
  char const inserted[] = " \t\n\r\v\f=A+/*-_";
  for (int trial = 0; trial < 4000; ++trial) {
    std::string data(random() % 40, '\0');
    for (char& c : data) c = static_cast<char>(random());
    std::string in;
    OxBase64Filter::encodeText(data.data(), data.size(), in);
    for (int edits = static_cast<int>(random() % 4); edits > 0; --edits) {
      // The place may be just past the end, where inserting is possible but erasing is not.
      std::size_t const at = random() % (in.size() + 1);
      if (random() % 3 == 0 && at < in.size())
        in.erase(at, 1);
      else
        in.insert(at, random() % 2 == 0 ? std::string(1 + random() % 5, ' ')
                                        : std::string(1, inserted[random() % (sizeof inserted - 1)]));
    }
    SCOPED_TRACE(in);
    std::string expected, actual = "x";
    bool const expectedOk = decodedByteByByte(in, expected);
    ASSERT_EQ(OxBase64Filter::decodeText(in.data(), in.size(), actual), expectedOk);
    ASSERT_EQ(actual, expected);
  }
}

TEST(OxBase64Filter, DecodingRefusesForeignBytesAndALoneTail) {
  struct Case {
    char const* name;
    // A std::string, so that the zero byte case can state its length of 4 and is not cut at the
    // zero.
    std::string in;
    char const* message;
  } const cases[] = {
      {"star", "Zm9*", "decode: unexpected character 0x2a at offset 3\n"},
      {"url-safe minus", "Zm-v", "decode: unexpected character 0x2d at offset 2\n"},
      {"zero byte", std::string("Zm\0v", 4), "decode: unexpected character 0x00 at offset 2\n"},
      {"high byte", "Zm9v\xc3\xa9", "decode: unexpected character 0xc3 at offset 4\n"},
      {"pad first", "=Zm9", "decode: unexpected character 0x3d at offset 0\n"},
      {"pad second", "Z===", "decode: unexpected character 0x3d at offset 1\n"},
      {"lone tail", "Zm9vY", "decode: a single base 64 character at the end\n"},
      {"lone tail before blanks", "Zm9vY \n", "decode: a single base 64 character at the end\n"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded const d = decoded(c.in);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.out, "");
    EXPECT_EQ(d.messages, c.message);
  }
}

TEST(OxBase64Filter, AFailedDecodeFailsTheFilterCall) {
  Ox::OxFilters list;
  list.addBase64Decode();
  Ox::PrintCapture capture;
  std::string out = "kept";
  // The decoder's own line comes first, then the one of the filter call. The decoder empties its
  // output on failure, yet the caller's string stays as it was.
  EXPECT_FALSE(Ox::OxFilterStream().filterOutput(list, std::string("Zm9*"), out));
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(capture.text(), "decode: unexpected character 0x2a at offset 3\nbase 64 filter failed\n");
  out = "kept";
  capture.clear();
  EXPECT_FALSE(Ox::OxFilterStream().filterInput(list, std::string("Zm9vY"), out));
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(capture.text(), "decode: a single base 64 character at the end\nbase 64 filter failed\n");
}
