#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "xml/oxXmlTextScan.h"

namespace {

// The scans as the tokenizer made them before they compared sixteen bytes
// at a time.

bool previousIsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

char const* previousSkipSpace(char const* p, char const* stop) {
  for (;;) {
    for (; stop - p >= 8; p += 8) {
      std::uint64_t x;
      std::memcpy(&x, p, 8);
      if (x != 0x2020202020202020ull) break;
    }
    if (p == stop || !previousIsSpace(*p)) break;
    ++p;
  }
  return p;
}

char const* previousNameStop(char const* p, char const* end, char a, char b) {
  while (p != end && !previousIsSpace(*p) && *p != a && *p != b) ++p;
  return p;
}

char const* previousEither(char const* p, char const* end, char a, char b) {
  char const* const found = static_cast<char const*>(std::memchr(p, a, static_cast<std::size_t>(end - p)));
  char const* const stop = found ? found : end;
  char const* const other = static_cast<char const*>(std::memchr(p, b, static_cast<std::size_t>(stop - p)));
  return other ? other : stop;
}

/// The element name's stops as the tokenizer found them before it took every
/// stop of a load at once: one name scan from each stop on.
OxXmlTextScan::ElementNameStops previousElementName(char const* p, char const* end, char const* readable) {
  OxXmlTextScan::ElementNameStops name{end, nullptr, nullptr, false};
  for (char const* stop = p;; ++stop) {
    stop = OxXmlTextScan::findNameStop(stop, end, readable, '#', ':');
    if (stop == end || previousIsSpace(*stop)) {
      name.end = stop;
      return name;
    }
    if (*stop == '#') {
      if (!name.hash) {
        name.hash = stop;
        name.colon = nullptr;
        name.colonInName = false;
      }
    } else if (!name.colon) {
      name.colon = stop;
    } else {
      name.colonInName = true;
    }
  }
}

void expectElementNameAgrees(char const* begin, char const* end, char const* readable) {
  OxXmlTextScan::ElementNameStops const expected = previousElementName(begin, end, readable);
  OxXmlTextScan::ElementNameStops const found = OxXmlTextScan::scanElementName(begin, end, readable);
  ASSERT_EQ(found.end, expected.end);
  ASSERT_EQ(found.hash, expected.hash);
  ASSERT_EQ(found.colon, expected.colon);
  ASSERT_EQ(found.colonInName, expected.colonInName);
}

/// Mostly blanks or mostly name bytes, with a few of every kind that stops
/// a scan, and bytes above 127.
std::string randomText(std::mt19937& generator, bool blank) {
  static char const stops[] = {' ', '\t', '\n',   '\r',   '#',    ':', '=',
                               '<', '\0', '\x85', '\xa0', '\x0b', '"', '&'};
  // Long enough for the steps of 64 bytes of the counting scan.
  std::uniform_int_distribution<int> length(0, 200);
  std::uniform_int_distribution<int> kind(0, 19);
  std::uniform_int_distribution<std::size_t> stop(0, std::size(stops) - 1);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::string text(static_cast<std::size_t>(length(generator)), ' ');
  for (char& c : text) {
    int const k = kind(generator);
    if (k == 0)
      c = stops[stop(generator)];
    else if (!blank)
      c = static_cast<char>(letter(generator));
    else if (k == 1)
      c = '\n';
  }
  return text;
}

/// The counting scan against the two scans it merges.
void expectCountingScanAgrees(char const* begin, char const* end) {
  char const* const stop = previousEither(begin, end, '<', '\0');
  int lines = 7;
  ASSERT_EQ(OxXmlTextScan::findEitherCountingLines(begin, end, '<', '\0', lines), stop);
  ASSERT_EQ(lines, 7 + std::count(begin, stop, '\n'));
}

}  // namespace

TEST(OxXmlTextScan, ScansStopWhereTheByteLoopsStopped) {
  std::mt19937 generator(91);
  for (int i = 0; i < 600; ++i) {
    std::string const text = randomText(generator, i % 2 == 0);
    // Every start, so that the last sixteen-byte step falls anywhere.
    for (std::size_t from = 0; from <= text.size(); ++from) {
      SCOPED_TRACE(testing::Message() << "text " << i << " from " << from);
      char const* const begin = text.data() + from;
      char const* const end = text.data() + text.size();
      ASSERT_EQ(OxXmlTextScan::skipSpace(begin, end), previousSkipSpace(begin, end));
      ASSERT_EQ(OxXmlTextScan::skipSeparator(begin, end), previousSkipSpace(begin, end));
      ASSERT_EQ(OxXmlTextScan::findNameStop(begin, end, '#', ':'), previousNameStop(begin, end, '#', ':'));
      ASSERT_EQ(OxXmlTextScan::findNameStop(begin, end, '=', ':'), previousNameStop(begin, end, '=', ':'));
      ASSERT_EQ(OxXmlTextScan::findEither(begin, end, '"', '&'), previousEither(begin, end, '"', '&'));
      expectCountingScanAgrees(begin, end);
    }
  }
}

TEST(OxXmlTextScan, LongTextsCountEveryLineFeed) {
  // More line feeds than a byte lane holds, before and after the stop.
  std::string const feeds(16 * 600 + 5, '\n');
  for (std::string const& text : {feeds, feeds + "<" + feeds, feeds + std::string(1, '\0') + "x",
                                  std::string(7000, 'a') + "\n" + feeds + "<"}) {
    SCOPED_TRACE(text.size());
    for (std::size_t from : {std::size_t(0), std::size_t(3), std::size_t(17)})
      expectCountingScanAgrees(text.data() + from, text.data() + text.size());
  }
}

TEST(OxXmlTextScan, ScansReadNothingBeyondTheirRange) {
  // A range that ends where a longer text goes on with bytes that would stop
  // the scan: the result is the range's end.
  std::string const text = std::string(40, ' ') + "x" + std::string(40, 'a') + " ";
  for (std::size_t size = 0; size <= 40; ++size) {
    SCOPED_TRACE(size);
    EXPECT_EQ(OxXmlTextScan::skipSpace(text.data(), text.data() + size), text.data() + size);
    EXPECT_EQ(OxXmlTextScan::skipSeparator(text.data(), text.data() + size), text.data() + size);
    char const* const name = text.data() + 41;
    EXPECT_EQ(OxXmlTextScan::findNameStop(name, name + size, '#', ':'), name + size);
    EXPECT_EQ(OxXmlTextScan::findEither(name, name + size, 'x', ' '), name + size);
  }
}

TEST(OxXmlTextScan, ScansThatLoadPastTheirEndStopWhereTheByteLoopsStopped) {
  // Ranges that end anywhere inside a text that goes on, with bytes that
  // would stop the scan: nothing from the range's end on is found.
  std::mt19937 generator(47);
  for (int i = 0; i < 300; ++i) {
    std::string const text = randomText(generator, i % 2 == 0);
    char const* const readable = text.data() + text.size();
    for (std::size_t from = 0; from <= text.size(); ++from) {
      for (std::size_t to = from; to <= text.size() && to <= from + 40; ++to) {
        SCOPED_TRACE(testing::Message() << "text " << i << " from " << from << " to " << to);
        char const* const begin = text.data() + from;
        char const* const end = text.data() + to;
        ASSERT_EQ(OxXmlTextScan::findNameStop(begin, end, readable, '#', ':'),
                  previousNameStop(begin, end, '#', ':'));
        ASSERT_EQ(OxXmlTextScan::findNameStop(begin, end, readable, '=', ':'),
                  previousNameStop(begin, end, '=', ':'));
      }
    }
  }
}

TEST(OxXmlTextScan, ElementNamesSplitWhereAScanFromEachStopSplitThem) {
  // Names with prefixes, namespaces and junk before and after a blank, cut
  // anywhere inside a text that goes on (the block after a tag) or ending
  // with it; the separators of one load and of the next alike.
  std::mt19937 generator(53);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> letter('a', 'z');
  static char const stops[] = {'#', ':', ':', ' ', '\t', '\n', '\r', '\x0b', '\x01', '\xa0', '>'};
  std::uniform_int_distribution<std::size_t> stop(0, std::size(stops) - 1);
  std::uniform_int_distribution<int> length(0, 70);
  for (int i = 0; i < 400; ++i) {
    std::string text(static_cast<std::size_t>(length(generator)), 'a');
    for (char& c : text) c = kind(generator) < 2 ? stops[stop(generator)] : static_cast<char>(letter(generator));
    char const* const readable = text.data() + text.size();
    for (std::size_t from = 0; from <= text.size(); ++from) {
      for (std::size_t to = from; to <= text.size() && to <= from + 40; ++to) {
        SCOPED_TRACE(testing::Message() << "text " << i << " from " << from << " to " << to);
        char const* const begin = text.data() + from;
        char const* const end = text.data() + to;
        expectElementNameAgrees(begin, end, readable);
        expectElementNameAgrees(begin, end, end);
      }
    }
  }
}
