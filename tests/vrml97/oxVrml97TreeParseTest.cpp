#include <gtest/gtest.h>

#include <string>

#include "tests/vrml97/oxVrml97TestSupport.h"
#include "vrml97/oxVrml97Grammar.h"
#include "vrml97/oxVrml97TreeParse.h"

namespace {

using Iterator = std::string::const_iterator;

/// Everything a parse hands on, the trees as OxVrml97Test::describe writes them.
std::string outcome(std::string const& text, boost::spirit::classic::tree_parse_info<Iterator> const& info) {
  return std::to_string(info.match) + std::to_string(info.full) + " " + std::to_string(info.length) + " " +
         std::to_string(info.stop - text.begin()) + " " + OxVrml97Test::describe(info.trees);
}

std::string libraryParse(std::string const& text) {
  OxVrml97Grammar const grammar;
  OxVrml97SkipGrammar const skipper;
  return outcome(text, boost::spirit::classic::ast_parse(text.begin(), text.end(), grammar, skipper));
}

std::string movingParse(std::string const& text) {
  OxVrml97Grammar const grammar;
  OxVrml97SkipGrammar const skipper;
  return outcome(text, OxVrml97TreeParse::parse(text.begin(), text.end(), grammar, skipper));
}

/// The scene with each blank replaced by a random run of separators and
/// comments, line ends of every kind among them.
std::string withOtherSeparators(std::string const& scene, std::mt19937& random) {
  static char const* const separators[] = {" ",    "\t",    ",",     "\r",  "\n",
                                           "\r\n", "# c\r", "#\r\n", "#\n", " ,\t"};
  std::string text;
  for (char const c : scene) {
    if (c != ' ') {
      text += c;
      continue;
    }
    for (unsigned n = std::uniform_int_distribution<unsigned>(1, 3)(random); n > 0; --n)
      text += separators[std::uniform_int_distribution<std::size_t>(0, 9)(random)];
  }
  // A comment may end the text without a line end.
  return text + "# last";
}

/// Where the skip rule, applied as the library's skipper applies it (again
/// until it fails), leaves the text.
std::size_t ruleSkip(std::string const& text) {
  using namespace boost::spirit::classic;
  OxVrml97SkipGrammar const skipper;
  Iterator first = text.begin();
  scanner<Iterator> scan(first, text.end());
  for (;;) {
    Iterator const save = scan.first;
    if (!skipper.parse(scan)) {
      scan.first = save;
      break;
    }
  }
  return static_cast<std::size_t>(first - text.begin());
}

TEST(OxVrml97TreeParse, TheSkipScanEndsWhereTheSkipRuleEnds) {
  static char const alphabet[] = {' ', '\t', '\r', '\n', ',', '#', '#', 'a', '0', '"', '\0', '{', '\x7f'};
  std::mt19937 random(5u);
  for (unsigned i = 0; i < 500; ++i) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, 16)(random), ' ');
    for (char& c : text)
      c = alphabet[std::uniform_int_distribution<std::size_t>(0, sizeof(alphabet) - 1)(random)];
    std::size_t const scanned =
        static_cast<std::size_t>(OxVrml97SkipGrammar::skipFrom(text.cbegin(), text.cend()) - text.cbegin());
    ASSERT_EQ(scanned, ruleSkip(text)) << testing::PrintToString(text);
  }
}

TEST(OxVrml97TreeParse, GivesTheLibraryParseOfRandomScenesAndOfTheirCutOffStarts) {
  OxVrml97Test::SceneGenerator generator(7u);
  std::mt19937 cuts(11u);
  for (unsigned i = 0; i < 300; ++i) {
    std::string const scene = generator.scene();
    // Cut-off scenes end inside a node: failed and partial parses must
    // stop at the same place with the same trees too.
    std::string const cut =
        scene.substr(0, std::uniform_int_distribution<std::size_t>(0, scene.size())(cuts));
    for (std::string const& text : {scene, cut, withOtherSeparators(scene, cuts)}) {
      std::string const expected = libraryParse(text);
      ASSERT_EQ(movingParse(text), expected) << text;
    }
  }
}

}  // namespace
