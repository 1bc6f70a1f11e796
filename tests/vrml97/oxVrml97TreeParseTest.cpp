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

TEST(OxVrml97TreeParse, GivesTheLibraryParseOfRandomScenesAndOfTheirCutOffStarts) {
  OxVrml97Test::SceneGenerator generator(7u);
  std::mt19937 cuts(11u);
  for (unsigned i = 0; i < 300; ++i) {
    std::string const scene = generator.scene();
    // Cut-off scenes end inside a node: failed and partial parses must
    // stop at the same place with the same trees too.
    std::string const cut =
        scene.substr(0, std::uniform_int_distribution<std::size_t>(0, scene.size())(cuts));
    for (std::string const& text : {scene, cut}) {
      std::string const expected = libraryParse(text);
      ASSERT_EQ(movingParse(text), expected) << text;
    }
  }
}

}  // namespace
