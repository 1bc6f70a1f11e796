#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxFacetIndexXml.h"
#include "xml/oxToken.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

namespace {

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
  if (words.size() < count) {
    std::snprintf(text, sizeof text, "OxTest::readIndexArray(): indices: expected %u indices, got %u\n",
                  count, static_cast<unsigned int>(words.size()));
    return {OxFacetIndexXml::Result::Refused, {}, text};
  }
  for (unsigned int i = 0; i < count; ++i) {
    const std::string& word = words[i];
    bool good =
        !word.empty() && word.size() <= 10 && word.find_first_not_of("0123456789") == std::string::npos;
    const unsigned long long value = good ? std::stoull(word) : 0;
    good = good && value <= 0xFFFFFFFFull;
    if (!good) {
      std::snprintf(text, sizeof text, "OxTest::readIndexArray(): indices: bad index \"%s\"\n", word.c_str());
      return {OxFacetIndexXml::Result::Refused, {}, text};
    }
    expected.entries.push_back(static_cast<unsigned int>(value));
  }
  return expected;
}

std::string randomWord(std::mt19937& generator) {
  static const char* const bad[] = {"12a", "-1", "4294967296", "99999999999", "+3", "0x10", "1.5"};
  std::uniform_int_distribution<int> pick(0, 40);
  const int choice = pick(generator);
  if (choice == 0) return bad[std::uniform_int_distribution<int>(0, 6)(generator)];
  if (choice == 1) return "4294967295";
  return std::to_string(
      std::uniform_int_distribution<unsigned int>(0, choice < 20 ? 999 : 100000)(generator));
}

}  // namespace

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
    const unsigned int exact =
        trial % 3 == 0 ? std::uniform_int_distribution<unsigned int>(1, 12)(generator) : 0;
    const unsigned int size = std::uniform_int_distribution<unsigned int>(0, 12)(generator);
    const std::string document =
        "<facet><indices size=\"" + std::to_string(size) + "\">" + content + "</indices><next/></facet>";
    std::istringstream in(document);
    OxXmlReader reader("buffer", in);
    ASSERT_EQ(reader.readXml(), 1);
    std::vector<unsigned int> out{7, 7};
    Ox::PrintCapture capture;
    const OxFacetIndexXml::Result result = OxFacetIndexXml::readIndexElement(reader, "OxTest", exact, out);
    const Expected expected = expectedFor(words, exact ? exact : size);
    EXPECT_EQ(result, expected.result);
    EXPECT_EQ(capture.text(), expected.message);
    const std::vector<unsigned int> untouched{7, 7};
    EXPECT_EQ(out, result == OxFacetIndexXml::Result::Read ? expected.entries : untouched);
    // The reader is left behind the index element either way.
    EXPECT_EQ(reader.readXml(), 3);
    EXPECT_EQ(reader.element().localName(), "next");
  }
}

TEST(OxFacetIndexXml, IndexElementsAreWrittenRightAlignedInThreeColumns) {
  std::mt19937 generator(7);
  std::vector<unsigned int> entries{0, 9, 10, 99, 100, 999, 1000, 4294967295u};
  for (int i = 0; i < 300; ++i)
    entries.push_back(std::uniform_int_distribution<unsigned int>(0, i % 2 ? 1500 : 4294967295u)(generator));
  // The previous writing formatted each entry with "%3u".
  auto written = [&](bool previous) {
    std::ostringstream out;
    OxXmlWriter writer("buffer", out);
    writer.writeStartTag(OxToken("indices"));
    if (previous) {
      char buffer[16];
      writer.setAttributeName(OxXml::OxCountToken);
      std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned int>(entries.size()));
      writer.data(buffer);
      for (unsigned int entry : entries) {
        std::snprintf(buffer, sizeof buffer, "%3u", entry);
        writer.data(buffer);
      }
    } else {
      OxFacetIndexXml::writeIndexElement(writer, entries.data(), static_cast<unsigned int>(entries.size()));
    }
    writer.writeEndTag();
    return out.str();
  };
  EXPECT_EQ(written(false), written(true));
}
