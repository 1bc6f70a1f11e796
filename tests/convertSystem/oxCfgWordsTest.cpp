// The line reader of the robot description loader reads words and numbers
// as a string stream of the line does: the same words, the same count of
// numbers and the same bits of each, on lines that end a number early, run
// numbers into each other, overflow, underflow or hold no number at all.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "convertSystem/formats/oxCfgWords.h"

namespace {

struct Reading {
  std::string key, name;
  std::size_t count = 0;
  double values[7] = {};
};

/// Two words, then up to seven numbers (the link line's layout).
Reading byStream(std::string const& line) {
  Reading r;
  std::istringstream words(line);
  words >> r.key >> r.name;
  for (; r.count < 7; ++r.count) {
    double value = 0.0;
    if (!(words >> value)) break;
    r.values[r.count] = value;
  }
  return r;
}

Reading byWords(std::string const& line) {
  Reading r;
  OxCfgWords words(line);
  if (words.word(r.key)) words.word(r.name);
  r.count = words.numbers(r.values, 7);
  return r;
}

void expectSame(std::string const& line) {
  Reading const s = byStream(line), w = byWords(line);
  EXPECT_EQ(w.key, s.key) << line;
  EXPECT_EQ(w.name, s.name) << line;
  ASSERT_EQ(w.count, s.count) << line;
  for (std::size_t i = 0; i < s.count; ++i)
    EXPECT_EQ(std::memcmp(&w.values[i], &s.values[i], sizeof(double)), 0) << line << " value " << i;
  for (std::size_t i = s.count; i < 7; ++i) EXPECT_EQ(w.values[i], 0.0) << line;
}

}  // namespace

TEST(OxCfgWords, ReadsAsTheStringStreamDoes) {
  std::string const lines[] = {
      "@RIGHT_ARM_0 Arm_J0_R 10 90 5 20 0 -30 40",
      "\t@KEY  name\r\n 1 2\v3\f4",
      "@KEY",
      "@KEY   ",
      "@KEY name",
      "@KEY name   ",
      "k n 10abc 5",
      "k n 1.5.3 -2-3+4",
      "k n 007 -0 +0.0 .5 -.5 5. 0e5 1e-3",
      "k n 1e 2",
      "k n 1e+ 2",
      "k n 1E+5e3 1.5e 2",
      "k n 1e5.3",
      "k n . - + e5 .e5",
      "k n 0x1p3 inf nan",
      "k n 1e400 2",
      "k n -1e400 2",
      "k n 1e-400 4.9e-324 2.5e-324 2.2250738585072011e-308",
      "k n 0.1 0.2 0.3 123456789012345678901234567890 1.7976931348623157e308 3",
      "k n 1,5 2",
      std::string("k n 1\0 2", 8),
      "k n \xff 1",
      "k n 00000000000000000000000000001.25 -000.5",
  };
  for (std::string const& line : lines) expectSame(line);
}

TEST(OxCfgWords, ReadsRandomLinesAsTheStringStreamDoes) {
  std::mt19937 random(11);
  std::string const alphabet = "0123456789+-.eE \t\nx,a";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 40);
  for (int trial = 0; trial < 5000; ++trial) {
    std::string line = "k n ";
    for (std::size_t i = length(random); i > 0; --i) line += alphabet[pick(random)];
    expectSame(line);
  }
}

TEST(OxCfgWords, NumbersAroundTheExactQuotientsLimitsReadAsTheStreamDoes) {
  // Up to 15 digits, the decimals among them, are converted without strtod:
  // numbers at that limit and past it, with leading zeros, signs and points.
  std::string const lines[] = {
      "k n 123456789012345 1234567890123456 12345678901234567 9007199254740993 9007199254740993.5",
      "k n 0.12345678901234 0.123456789012345 0.1234567890123456 0.12345678901234567",
      "k n 0.0000000000000000000001 0.00000000000000000000001 0.0000000000000000000000123",
      "k n 0.3000000000000000444 0.30000000000000004 8.98846567431158 -0.000000000000000001",
      "k n 4503599627370496.5 4503599627370497.5 2251799813685248.25 -1234567.12345678",
      "k n 000000000000000000000000000000000000012345678901234.5 -0000.99999999999999999999",
      "k n 999999999999999 9999999999999999 99999999999999999.9 0.999999999999999999999999",
  };
  for (std::string const& line : lines) expectSame(line);
}

TEST(OxCfgWords, RandomDigitRunsReadAsTheStreamDoes) {
  std::mt19937 random(17);
  for (int trial = 0; trial < 4000; ++trial) {
    std::string line = "k n";
    for (int value = 0; value < 7; ++value) {
      line += random() % 3 == 0 ? "\t" : " ";
      if (random() % 3 == 0) line += '-';
      if (random() % 4 == 0) line += std::string(random() % 6, '0');
      int const digits = 1 + static_cast<int>(random() % 24);
      int const point = static_cast<int>(random() % (digits + 2));
      for (int i = 0; i < digits; ++i) {
        if (i == point) line += '.';
        line += static_cast<char>('0' + random() % 10);
      }
    }
    expectSame(line);
  }
}
