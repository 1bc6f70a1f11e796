/*
 * Checks how OxFacetIndexXml reads and writes index elements against two yardsticks:
 * expectedFor(), which restates the rules on a list of words, and reference routines kept here
 * that do the same work in a plainer way. Random generators build whole, odd and damaged
 * documents, and each side gets its own reader or writer over the same input. For reading, the
 * result, the list, the printed messages and the place where the reader stops all have to agree;
 * for writing, the output text does. The seeds are fixed, so a failing trial comes back on the
 * next run with the same standard library, but adding or removing one draw changes the trials
 * after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxFacetIndexXml.h"
#include "xml/oxToken.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

namespace {

// The entries count only when the result is Read; after a refusal the tests compare the list with
// what it held before. The message is the whole captured print, newline included, and is empty for
// a good element.
struct Expected {
  OxFacetIndexXml::Result result;
  std::vector<unsigned int> entries;
  std::string message;
};

// What an index element must give, worked out from its words: the count
// check first, then the first bad word among the counted ones.
Expected expectedFor(const std::vector<std::string>& words, unsigned int count) {
  Expected expected{OxFacetIndexXml::Result::Read, {}, ""};
  char text[200];
  // Only too few words are an error. With a count of 3, the words 1 2 3 x read as 1, 2, 3 and the
  // fourth is never looked at.
  if (words.size() < count) {
    std::snprintf(text, sizeof text, "OxTest::readIndexArray(): indices: expected %u indices, got %u\n",
                  count, static_cast<unsigned int>(words.size()));
    return {OxFacetIndexXml::Result::Refused, {}, text};
  }
  for (unsigned int i = 0; i < count; ++i) {
    const std::string& word = words[i];
    // The checks on digits and length come before std::stoull, which would otherwise throw on "x"
    // or on a very long number. Leading zeros count towards the ten characters, so "00000000001"
    // is bad although its value is 1.
    bool good =
        !word.empty() && word.size() <= 10 && word.find_first_not_of("0123456789") == std::string::npos;
    const unsigned long long value = good ? std::stoull(word) : 0;
    // Ten digits reach 9999999999, so length alone does not keep a value within 32 bits:
    // 4294967295 passes and 4294967296 does not.
    good = good && value <= 0xFFFFFFFFull;
    if (!good) {
      std::snprintf(text, sizeof text, "OxTest::readIndexArray(): indices: bad index \"%s\"\n", word.c_str());
      return {OxFacetIndexXml::Result::Refused, {}, text};
    }
    expected.entries.push_back(static_cast<unsigned int>(value));
  }
  return expected;
}

// Of 41 equally likely choices one gives a bad word and one the largest index; 18 give a number up
// to 999 and 21 one up to 100000. Bad words stay rare so that many lists still read to the end.
std::string randomWord(std::mt19937& generator) {
  static const char* const bad[] = {"12a", "-1", "4294967296", "99999999999", "+3", "0x10", "1.5"};
  std::uniform_int_distribution<int> pick(0, 40);
  const int choice = pick(generator);
  if (choice == 0) return bad[std::uniform_int_distribution<int>(0, 6)(generator)];
  if (choice == 1) return "4294967295";
  return std::to_string(
      std::uniform_int_distribution<unsigned int>(0, choice < 20 ? 999 : 100000)(generator));
}

// The previous reading, kept to hold the current one to it: the count from
// a copy of the attribute's text, every word parsed twice.
namespace previous {

using OxFacetIndexXml::Result;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Leaves value alone on failure. At most ten digits are accumulated, so v cannot overflow its 64
// bits before the range check. An empty range is refused, which is also how a missing size is
// caught.
bool parseIndex(const char* begin, const char* end, unsigned int& value) {
  if (begin == end || end - begin > 10) return false;
  unsigned long long v = 0;
  for (const char* p = begin; p != end; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + static_cast<unsigned long long>(*p - '0');
  }
  if (v > 0xFFFFFFFFull) return false;
  value = static_cast<unsigned int>(v);
  return true;
}

// Calls take(begin, end) for each blank-separated word, stops after limit words and returns how
// many it met. Text behind the limit is not examined, and a limit of 0 visits nothing.
template <class Take>
std::size_t forEachWord(const std::string& text, std::size_t limit, Take take) {
  const char* p = text.data();
  const char* const last = p + text.size();
  std::size_t words = 0;
  while (p < last && words < limit) {
    while (p < last && isSpace(*p)) ++p;
    const char* const start = p;
    while (p < last && !isSpace(*p)) ++p;
    // Blanks at the end of the text leave start at last, and they must not count as one more word.
    if (p > start) {
      take(start, p);
      ++words;
    }
  }
  return words;
}

// Here open is the number of elements entered but not yet closed. If skipLevels() gets past them
// the caller can go on behind the index element, hence Refused; if not, there is nothing to go on
// with, hence Ended.
Result backToFacet(OxXmlReader& reader, int open) {
  return OxFacetIndexXml::skipLevels(reader, open) ? Result::Refused : Result::Ended;
}

// A nonzero exact fixes the number of indices; 0 means that the element's own size decides. The
// list is changed only when the result is Read.
Result readIndexElement(OxXmlReader& reader, const char* owner, unsigned int exact,
                        std::vector<unsigned int>& out) {
  Ox::Print& print = Ox::Print::instance();
  const int event = reader.readXml();
  if (event != 1 && event != 3) {
    print.write(4, "%s::readIndexArray(): expected an index element, found none (line %d)\n", owner,
                reader.lineCountOfFile());
    return Result::Ended;
  }
  // Copied because the reader moves on to the next event below, and the message about an
  // unexpected child needs both this name and the child's.
  const std::string name = reader.element().localName();
  int open = event == 1 ? 1 : 0;
  std::string sizeText;
  bool haveSize = false;
  if (!reader.attributeName(OxXml::OxCountToken).empty()) {
    sizeText = reader.attributeValue(OxXml::OxCountToken);
    haveSize = true;
  }
  // The attribute named by OxCountToken has priority. Without it the first value taken here serves
  // as the size, whatever its name, and the loop still runs until no attribute remains.
  while (reader.remainingNumOfAttributes() > 0) {
    const std::string& value = reader.attributeValue();
    if (!haveSize) {
      sizeText = value;
      haveSize = true;
    }
  }
  unsigned int count = exact;
  // With an exact count the size text is not parsed at all, so size="x" is no error then. Without
  // one, an element that has no attributes fails here with an empty size in the message.
  if (exact == 0) {
    unsigned int size = 0;
    if (!parseIndex(sizeText.data(), sizeText.data() + sizeText.size(), size)) {
      print.write(4, "%s::readIndexArray(): %s: bad size \"%s\"\n", owner, name.c_str(), sizeText.c_str());
      return backToFacet(reader, open);
    }
    // Checked before the list is resized, so a size from a document cannot ask for more than
    // MaxCount entries.
    if (size > OxFacetIndexXml::MaxCount) {
      print.write(4, "%s::readIndexArray(): %s: %u indices, more than %u\n", owner, name.c_str(), size,
                  OxFacetIndexXml::MaxCount);
      return backToFacet(reader, open);
    }
    count = size;
  }
  // Stays null for a self-closed or empty element. That counts as zero words, so such an element
  // is read as an empty list if the count is 0 and refused otherwise.
  const std::string* content = nullptr;
  if (event == 1) {
    const int inner = reader.readXml();
    if (inner == 4) {
      open = 0;
      content = &reader.content();
    } else if (inner == 2) {
      open = 0;
    } else if (inner == 1 || inner == 3) {
      print.write(4, "%s::readIndexArray(): %s: unexpected element %s\n", owner, name.c_str(),
                  reader.element().localName().c_str());
      // A child that was opened leaves two levels to skip, its own and the index element's; a
      // self-closed child leaves only the index element's.
      return backToFacet(reader, inner == 1 ? 2 : 1);
    } else {
      print.write(4, "%s::readIndexArray(): %s: the document ends inside the element\n", owner, name.c_str());
      return Result::Ended;
    }
  }
  const char* badBegin = nullptr;
  const char* badEnd = nullptr;
  // The walk goes on counting after a bad word, because a short list is reported ahead of a bad
  // index. With a count of 3, "1 x" gives "expected 3 indices, got 2" and not a message about x.
  // Only the first bad word is remembered.
  const std::size_t words = content ? forEachWord(*content, count,
                                                  [&](const char* begin, const char* end) {
                                                    unsigned int index = 0;
                                                    if (!badBegin && !parseIndex(begin, end, index)) {
                                                      badBegin = begin;
                                                      badEnd = end;
                                                    }
                                                  })
                                    : 0;
  if (words < count) {
    print.write(4, "%s::readIndexArray(): %s: expected %u indices, got %u\n", owner, name.c_str(), count,
                static_cast<unsigned int>(words));
    return Result::Refused;
  }
  if (badBegin) {
    const std::string bad(badBegin, badEnd);
    print.write(4, "%s::readIndexArray(): %s: bad index \"%s\"\n", owner, name.c_str(), bad.c_str());
    return Result::Refused;
  }
  // By now all counted words have been parsed once without error, so a refused element has not
  // touched the list. The second walk uses the same limit and therefore fills exactly count
  // entries.
  out.resize(count);
  if (content) {
    unsigned int* entry = out.data();
    forEachWord(*content, count, [&](const char* begin, const char* end) { parseIndex(begin, end, *entry++); });
  }
  return Result::Read;
}

}  // namespace previous

// A random index element as documents and damaged files hold it: a name
// long enough to leave the string's own buffer or not, any mix of a count
// and other attributes, empty, self-closed, with words or with a child, and
// sometimes cut short.
std::string randomIndexElement(std::mt19937& generator) {
  auto pick = [&](int high) { return std::uniform_int_distribution<int>(0, high)(generator); };
  static const char* const names[] = {"pointIndices", "rasterMapPointIndices", "i"};
  // Besides plain counts these hold texts that are no number, an empty one, and "03", which is a
  // valid 3 because leading zeros are allowed.
  static const char* const sizes[] = {"3", "0", "1", "20", "40", "65535", "65536", "", "x", "-1", "03"};
  const std::string name = names[pick(2)];
  std::string element = "<" + name;
  const int attributes = pick(5);
  for (int a = 0; a < attributes; ++a) {
    // One value in four comes from the list above, the others are 0 to 24. The name is drawn
    // separately, so an element can have no size, or the same attribute more than once.
    const std::string value = pick(3) == 0 ? sizes[pick(10)] : std::to_string(pick(24));
    element += (pick(2) == 0 ? " size=\"" : pick(1) ? " a=\"" : " zz=\"") + value + "\"";
  }
  // The draw is 0 to 5, so the four special shapes take one case in six each and the remaining two
  // go on to the words below.
  switch (pick(5)) {
    case 0:
      return element + "/><next/>";
    case 1:
      return element + "></" + name + "><next/>";
    case 2:
      return element + "><child/>1 2</" + name + "><next/>";
    case 3:
      // No closing tag for the index element: the next tag in the finished document is the closing
      // one of the facet around it.
      return element + ">1 2";
    default:
      break;
  }
  std::string content;
  // Up to 44 words against sizes that are mostly below 25, so both too few and surplus words turn
  // up.
  const int words = pick(45);
  for (int w = 0; w < words; ++w) content += (pick(4) ? " " : "\n\t") + randomWord(generator);
  return element + ">" + content + "</" + name + "><next/>";
}

// Index content as the writer lays it out, " %3u" an index, most below 1000:
// left whole, or damaged by one byte, one blank more or less, or a word on
// the end, so that reading it takes every way out of the columns.
std::string randomColumns(std::mt19937& generator, int indices) {
  auto pick = [&](int high) { return std::uniform_int_distribution<int>(0, high)(generator); };
  std::string content;
  for (int k = 0; k < indices; ++k) {
    char text[16];
    // One index in ten may have up to five digits; the others are split between up to 999 and up
    // to 9. A 7 becomes "   7", four characters, while 12345 becomes " 12345", six, and shifts all
    // the columns behind it by two.
    const int high = pick(9) == 0 ? 99999 : pick(1) ? 999 : 9;
    std::snprintf(text, sizeof text, " %3u", static_cast<unsigned int>(pick(high)));
    content += text;
  }
  static const char bytes[] = {'x', ' ', '\n', '0', '7', '-', '\t'};
  switch (pick(5)) {
    case 0:
      // The guard is needed because an empty content would ask for a position between 0 and -1,
      // which the distribution does not allow. The insertion below needs none, since inserting at
      // the end is valid.
      if (!content.empty()) content[pick(static_cast<int>(content.size()) - 1)] = bytes[pick(6)];
      break;
    case 1:
      content.insert(pick(static_cast<int>(content.size())), " ");
      break;
    case 2:
      if (!content.empty()) content.erase(pick(static_cast<int>(content.size()) - 1), 1);
      break;
    case 3:
      // " 5" adds a word, while "9" lengthens the last one: "  12" becomes " 129" in value, an
      // index of 129 with no change in the number of words.
      content += pick(1) ? " 5" : "9";
      break;
    default:
      break;
  }
  return content;
}

// What the current and the previous reading make of a facet's document:
// the result, the list, the messages and the reader's next event and element.
auto readBothWays(const std::string& document, unsigned int exact) {
  // Each reading gets a fresh stream and reader over the same text, so neither can affect the
  // other's position.
  auto readWith = [&](bool current) {
    std::istringstream in(document);
    OxXmlReader reader("buffer", in);
    // Steps into the surrounding facet, so that the next event is the index element, as both
    // readings require.
    EXPECT_EQ(reader.readXml(), 1);
    // A list as long as the longest held inline: a refused element must
    // leave all of it.
    std::vector<unsigned int> out(OxFacetIndexXml::IndexList::InlineLength, 7);
    Ox::PrintCapture capture;
    OxFacetIndexXml::Result result;
    if (current) {
      OxFacetIndexXml::IndexList list;
      list.assign(out.data(), static_cast<unsigned int>(out.size()));
      result = OxFacetIndexXml::readIndexElement(reader, "OxTest", exact, list);
      // Copied back into a vector so that both readings give tuples of one type, which can be
      // compared directly.
      out.assign(list.begin(), list.end());
    } else {
      result = previous::readIndexElement(reader, "OxTest", exact, out);
    }
    // Shows where the reading left off: a reading that consumes too much or too little of the
    // document gives another event or element here. The capture is still active, so messages of
    // this step are compared too.
    const int next = reader.readXml();
    return std::make_tuple(result, out, capture.text(), next, std::string(reader.element().localName()));
  };
  return std::make_pair(readWith(true), readWith(false));
}

}  // namespace

TEST(OxFacetIndexXml, IndexElementsReadAsThePreviousReadingDid) {
  std::mt19937 generator(4091);
  for (int trial = 0; trial < 600; ++trial) {
    const std::string document = "<facet>" + randomIndexElement(generator) + "</facet>";
    SCOPED_TRACE(document);
    // Every fourth trial asks for exactly 3 indices and the others rely on the element's size, so
    // both ways of getting the count are exercised.
    const auto [current, before] = readBothWays(document, trial % 4 == 0 ? 3 : 0);
    EXPECT_EQ(current, before);
  }
}

TEST(OxFacetIndexXml, IndexColumnsReadAsThePreviousReadingDid) {
  std::mt19937 generator(6203);
  auto pick = [&](int high) { return std::uniform_int_distribution<int>(0, high)(generator); };
  for (int trial = 0; trial < 2000; ++trial) {
    const int indices = pick(20);
    // One trial in six may be off by one, with the draw 0 to 2 giving -1, 0 or 1. The max() keeps
    // an empty list from getting a size of -1.
    const int size = std::max(0, indices + (pick(5) == 0 ? pick(2) - 1 : 0));
    const char* const name = pick(1) ? "rasterMapPointIndices" : "pointIndices";
    const std::string document = "<facet><" + std::string(name) + " size=\"" + std::to_string(size) + "\">" +
                                 randomColumns(generator, indices) + "</" + name + "><next/></facet>";
    SCOPED_TRACE(document);
    const auto [current, before] = readBothWays(document, trial % 7 == 0 ? 3 : 0);
    EXPECT_EQ(current, before);
  }
}

TEST(OxFacetIndexXml, IndexElementsReadAsTheirWordsSay) {
  std::mt19937 generator(2091);
  const char* const blanks[] = {" ", "  ", "\n\t", "\r\n "};
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<std::string> words(std::uniform_int_distribution<int>(0, 12)(generator));
    std::string content;
    for (std::size_t i = 0; i < words.size(); ++i) {
      words[i] = randomWord(generator);
      content += blanks[std::uniform_int_distribution<int>(0, 3)(generator)] + words[i];
    }
    // Drawn from 1 upwards because 0 would mean "use the size".
    const unsigned int exact =
        trial % 3 == 0 ? std::uniform_int_distribution<unsigned int>(1, 12)(generator) : 0;
    // Independent of the number of words, so that lists both shorter and longer than the count
    // occur.
    const unsigned int size = std::uniform_int_distribution<unsigned int>(0, 12)(generator);
    const std::string document =
        "<facet><indices size=\"" + std::to_string(size) + "\">" + content + "</indices><next/></facet>";
    std::istringstream in(document);
    OxXmlReader reader("buffer", in);
    ASSERT_EQ(reader.readXml(), 1);
    const std::vector<unsigned int> untouched{7, 7};
    OxFacetIndexXml::IndexList out;
    out.assign(untouched.data(), 2);
    Ox::PrintCapture capture;
    const OxFacetIndexXml::Result result = OxFacetIndexXml::readIndexElement(reader, "OxTest", exact, out);
    // The exact count wins over the size, the same precedence the reading must follow.
    const Expected expected = expectedFor(words, exact ? exact : size);
    EXPECT_EQ(result, expected.result);
    EXPECT_EQ(capture.text(), expected.message);
    // A refused element must leave the two sevens as they were; a good one must replace them
    // entirely, even with an empty list.
    EXPECT_EQ(std::vector<unsigned int>(out.begin(), out.end()),
              result == OxFacetIndexXml::Result::Read ? expected.entries : untouched);
    // The reader is left behind the index element either way.
    EXPECT_EQ(reader.readXml(), 3);
    EXPECT_EQ(reader.element().localName(), "next");
  }
}

TEST(OxFacetIndexXml, IndexWordsOfEveryLengthReadAsTheirWordsSay) {
  // Digits from one to twelve behind leading zeros or not, sometimes ended
  // by other characters, blanks of any length before them: each word read
  // wherever the content's end falls, near it or far from it.
  std::mt19937 generator(5077);
  auto pick = [&](int high) { return std::uniform_int_distribution<int>(0, high)(generator); };
  const char* const tails[] = {"x", "/", ":", ".5", "-"};
  for (int trial = 0; trial < 600; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<std::string> words(1 + pick(6));
    std::string content;
    for (std::string& word : words) {
      // Words of eleven and twelve digits must be refused even if leading zeros keep their value
      // small, and ten-digit ones depend on the 32-bit limit.
      for (int n = 1 + pick(11); n > 0; --n) word += static_cast<char>('0' + pick(9));
      if (pick(7) == 0) word += tails[pick(4)];
      content += std::string(1 + pick(9), pick(3) ? ' ' : '\n') + word;
    }
    // The product is 0 in two trials out of five, which puts the last word right at the end of the
    // content; otherwise up to 12 blanks follow it.
    content += std::string(pick(3) * pick(4), ' ');
    // The size matches the words, so only a bad word can cause a refusal here.
    const unsigned int size = static_cast<unsigned int>(words.size());
    const std::string document =
        "<facet><indices size=\"" + std::to_string(size) + "\">" + content + "</indices><next/></facet>";
    std::istringstream in(document);
    OxXmlReader reader("buffer", in);
    ASSERT_EQ(reader.readXml(), 1);
    OxFacetIndexXml::IndexList out;
    Ox::PrintCapture capture;
    const OxFacetIndexXml::Result result = OxFacetIndexXml::readIndexElement(reader, "OxTest", 0, out);
    const Expected expected = expectedFor(words, size);
    ASSERT_EQ(result, expected.result) << content;
    EXPECT_EQ(capture.text(), expected.message) << content;
    if (result == OxFacetIndexXml::Result::Read) {
      EXPECT_EQ(std::vector<unsigned int>(out.begin(), out.end()), expected.entries) << content;
    }
  }
}

namespace {

// The previous writing: the count, then each entry formatted with "%3u".
void writeIndexElementAsBefore(OxXmlWriter& writer, std::vector<unsigned int> const& entries) {
  char buffer[16];
  writer.setAttributeName(OxXml::OxCountToken);
  // The first data after the attribute name is the count. Sixteen characters are enough for any
  // 32-bit number, which has ten digits at most.
  std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned int>(entries.size()));
  writer.data(buffer);
  for (unsigned int entry : entries) {
    // The width is a minimum: 7 becomes "  7", while 1234 keeps all its digits.
    std::snprintf(buffer, sizeof buffer, "%3u", entry);
    writer.data(buffer);
  }
}

}  // namespace

TEST(OxFacetIndexXml, IndexElementsAreWrittenRightAlignedInThreeColumns) {
  std::mt19937 generator(7);
  // The fixed entries stand on both sides of each change in width up to four digits, with the
  // largest index at the end. The random ones alternate between the full range and up to 1500,
  // where padded and unpadded numbers mix.
  std::vector<unsigned int> entries{0, 9, 10, 99, 100, 999, 1000, 4294967295u};
  for (int i = 0; i < 300; ++i)
    entries.push_back(std::uniform_int_distribution<unsigned int>(0, i % 2 ? 1500 : 4294967295u)(generator));
  auto written = [&](bool previous) {
    std::ostringstream out;
    OxXmlWriter writer("buffer", out);
    writer.writeStartTag(OxToken("indices"));
    if (previous) {
      writeIndexElementAsBefore(writer, entries);
    } else {
      OxFacetIndexXml::writeIndexElement(writer, entries.data(), static_cast<unsigned int>(entries.size()));
    }
    writer.writeEndTag();
    return out.str();
  };
  EXPECT_EQ(written(false), written(true));
}

TEST(OxFacetIndexXml, IndexListsAreWrittenAsThePreviousWritingDid) {
  // Lists of any length, written at any depth, in any column count and
  // after a text value as well as after numbers.
  std::mt19937 generator(91);
  // Takes an unsigned bound because 4294967295 does not fit an int.
  auto pick = [&](unsigned int high) {
    return std::uniform_int_distribution<unsigned int>(0, high)(generator);
  };
  for (int trial = 0; trial < 300; ++trial) {
    // The length may be 0, so an element with a count and no entries is compared as well.
    std::vector<unsigned int> entries(pick(30));
    for (unsigned int& entry : entries) entry = pick(3) ? pick(1200) : pick(4294967295u);
    const unsigned int depth = pick(3);
    const unsigned int columns = pick(12);
    const bool afterText = pick(1) == 1;
    auto written = [&](bool previous) {
      std::ostringstream out;
      OxXmlWriter writer("buffer", out);
      for (unsigned int d = 0; d < depth; ++d) writer.writeStartTag(OxToken("level"));
      // The label is written and closed before the index element starts, so a type or layout that
      // the writer still carries from the text would show up as a difference.
      if (afterText) {
        writer.writeStartTag(OxToken("label"));
        writer.type(typeid(std::string));
        writer.data(" named ");
        writer.writeEndTag();
      }
      writer.writeStartTag(OxToken("indices"));
      // Set for the index element before either writing begins, so both have to break their lines
      // under the same column count, from 0 to 12.
      writer.setNumOfContentColumns(columns);
      if (previous) {
        writeIndexElementAsBefore(writer, entries);
      } else {
        OxFacetIndexXml::writeIndexElement(writer, entries.data(), static_cast<unsigned int>(entries.size()));
      }
      writer.writeEndTag();
      for (unsigned int d = 0; d < depth; ++d) writer.writeEndTag();
      return out.str();
    };
    EXPECT_EQ(written(false), written(true)) << "trial " << trial;
  }
}
