#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "convertSystem/formats/oxAseTokenizer.h"

// Words and numbers across the buffer's refills read as formatted extraction
// reads them.
TEST(OxAseTokenizer, AgreesWithFormattedExtractionAcrossRefills) {
  std::mt19937 random(7);
  std::string text;
  std::vector<std::string> words;
  while (text.size() < 300000) {
    std::string word;
    unsigned const length = 1 + random() % 40;
    for (unsigned i = 0; i < length; ++i) word += static_cast<char>('!' + random() % 90);
    if (random() % 3 == 0) word = std::to_string(random());
    words.push_back(word);
    text += word;
    text += std::string(1 + random() % 3, " \t\n"[random() % 3]);
  }
  std::istringstream stream(text);
  OxAseTokenizer tokenizer(stream);
  std::string word;
  for (std::string const& expected : words) {
    ASSERT_TRUE(tokenizer.word(word));
    ASSERT_EQ(word, expected);
  }
  EXPECT_FALSE(tokenizer.word(word));
  EXPECT_EQ(word, words.back());

  // A number takes the front of a word and leaves the rest as the next word.
  std::string numbers;
  for (int i = 0; i < 20000; ++i) numbers += std::to_string(i) + ":  -" + std::to_string(i) + ".5e1 ";
  std::istringstream numberStream(numbers);
  OxAseTokenizer numberWords(numberStream);
  for (int i = 0; i < 20000; ++i) {
    unsigned n = 0;
    ASSERT_TRUE(numberWords.unsignedNumber(n));
    ASSERT_EQ(n, static_cast<unsigned>(i));
    ASSERT_TRUE(numberWords.word(word));
    ASSERT_EQ(word, ":");
    ASSERT_FALSE(numberWords.unsignedNumber(n));  // a sign is no unsigned number
    double x = 0;
    ASSERT_TRUE(numberWords.real(x));
    ASSERT_EQ(x, -(i + 0.5) * 10);
  }
  unsigned n = 0;
  EXPECT_FALSE(numberWords.unsignedNumber(n));
}

// A number longer than most, written with leading zeros, reads whole also
// where the buffer ends inside it: every place of the end in a number is met
// as the text is shifted by leading blanks.
TEST(OxAseTokenizer, LongNumbersReadWholeAcrossRefills) {
  std::string numbers;
  int const count = 140;
  for (int k = 0; k < count; ++k) {
    std::string const digits = std::to_string(k) + ".5e1";
    numbers += std::string(1000 - digits.size(), '0') + digits + " ";
  }
  for (std::size_t shift = 0; shift < 1001; ++shift) {
    std::istringstream stream(std::string(shift, ' ') + numbers);
    OxAseTokenizer tokenizer(stream);
    for (int k = 0; k < count; ++k) {
      double x = -1.0;
      ASSERT_TRUE(tokenizer.real(x)) << shift << " " << k;
      ASSERT_EQ(x, 10.0 * k + 5.0) << shift << " " << k;
    }
    double x = 0.0;
    EXPECT_FALSE(tokenizer.real(x));
  }
}
