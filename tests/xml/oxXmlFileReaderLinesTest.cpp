#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "xml/oxXmlFileReaderLines.h"

TEST(OxXmlFileReaderLines, CountsTheLineFeedsAByteLoopCounts) {
  // Ranges of every length up to a few words, at every offset from the
  // readable start, in texts of sparse and dense line feeds (and bytes alike
  // them in the other lanes).
  std::mt19937 generator(61);
  for (int density : {2, 8, 60}) {
    std::string text(300, ' ');
    for (char& c : text) {
      unsigned const roll = generator() % static_cast<unsigned>(density);
      c = roll == 0 ? '\n' : roll == 1 ? '\r' : static_cast<char>('a' + generator() % 26);
    }
    char const* const data = text.data();
    for (std::size_t readable = 0; readable < 40; readable += 3)
      for (std::size_t begin = readable; begin < readable + 40; ++begin)
        for (std::size_t size = 0; size < 70 && begin + size <= text.size(); ++size) {
          int expected = 0;
          for (std::size_t i = begin; i < begin + size; ++i) expected += text[i] == '\n';
          ASSERT_EQ(OxXmlFileReaderLines::countLines(data + begin, data + begin + size, data + readable), expected)
              << "density " << density << ", readable " << readable << ", begin " << begin << ", size " << size;
        }
  }
}

TEST(OxXmlFileReaderLines, CountsTheLineFeedsOfLongRangesAByteLoopCounts) {
  // Blocks of many words: every length around the steps of four words and
  // the rounds of 255, in texts up to all line feeds, whose lanes fill up.
  std::mt19937 generator(67);
  for (int density : {1, 2, 9}) {
    std::string text(20000, ' ');
    for (char& c : text) {
      unsigned const roll = static_cast<unsigned>(generator() % static_cast<unsigned>(density));
      c = roll == 0 ? '\n' : roll == 1 ? '\v' : static_cast<char>('a' + generator() % 26);
    }
    char const* const data = text.data();
    std::vector<std::size_t> sizes;
    for (std::size_t step : {64u, 4080u, 16320u})
      for (std::size_t k = 1; k * step <= 17000 && k <= 4; ++k)
        for (std::size_t near = k * step - 18; near <= k * step + 18; ++near) sizes.push_back(near);
    sizes.push_back(16383);
    sizes.push_back(19990);
    for (std::size_t begin : {0u, 1u, 7u})
      for (std::size_t size : sizes) {
        int expected = 0;
        for (std::size_t i = begin; i < begin + size; ++i) expected += text[i] == '\n';
        ASSERT_EQ(OxXmlFileReaderLines::countLines(data + begin, data + begin + size, data), expected)
            << "density " << density << ", begin " << begin << ", size " << size;
      }
  }
}
