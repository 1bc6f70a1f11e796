/*
 * Compares the XML that oxVrml97WriteTreeXml produces with that of the Spirit library's own tree
 * writer. writeBoth parses a scratch file once and lets both writers print the same trees inside
 * the handler, then returns the two texts. One test does this for random scenes, the other for a
 * single scene with very large output.
 */
#include <gtest/gtest.h>

#include <boost/spirit/include/classic_ast.hpp>
#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_tree_to_xml.hpp>
#include <sstream>
#include <string>

#include "foundCore/oxPrint.h"
#include "tests/vrml97/oxVrml97TestSupport.h"
#include "vrml97/oxVrml97Grammar.h"
#include "vrml97/oxVrml97TreeXml.h"

namespace {

/// The library writer's and the buffered writer's text of one file's trees.
struct BothWriters {
  // Also stays false if the handler is not called, so such a scene does not count as parsed.
  bool full = false;
  std::string library;
  std::string buffered;
};

BothWriters writeBoth(std::string const& text) {
  OxVrml97Test::ScratchFile const file(text);
  BothWriters both;
  OxVrml97Parser::Handler handler = [&both](OxVrml97Parser::Iterator, OxVrml97Parser::Iterator,
                                            OxVrml97Parser::ParseInfo const& info) {
    both.full = info.full;
    std::ostringstream library, buffered;
    boost::spirit::classic::basic_tree_to_xml<char>(library, info.trees, std::string(),
                                                    OxVrml97Grammar::ruleNames());
    oxVrml97WriteTreeXml(buffered, info.trees);
    both.library = library.str();
    both.buffered = buffered.str();
  };
  Ox::PrintCapture capture;
  OxVrml97Parser()(file.name(), handler);
  return both;
}

TEST(OxVrml97TreeXml, WritesWhatTheLibraryWriterWritesForRandomScenes) {
  OxVrml97Test::SceneGenerator generator(20261228u);
  unsigned parsed = 0;
  for (unsigned i = 0; i < 400; ++i) {
    std::string const text = generator.scene();
    BothWriters const both = writeBoth(text);
    if (both.full) ++parsed;
    ASSERT_EQ(both.buffered, both.library) << text;
  }
  // Most scenes must parse, or the comparison says little.
  EXPECT_GT(parsed, 300u);
}

TEST(OxVrml97TreeXml, LargeTreesCrossTheBufferUnchanged) {
  std::string text = "#VRML V2.0\nCoordinate { point [";
  for (unsigned i = 0; i < 20000; ++i) text += " " + std::to_string(i) + ".5";
  // Each '<' is escaped to the four characters "&lt;", so this one string yields 280000
  // characters, enough by itself for the size check below.
  text += " ] }\nWorldInfo { info \"" + std::string(70000, '<') + "\" }\n";
  BothWriters const both = writeBoth(text);
  // Without a full parse both texts could be equal merely by being short or empty.
  ASSERT_TRUE(both.full);
  EXPECT_GT(both.library.size(), 200000u);
  EXPECT_EQ(both.buffered, both.library);
}

}  // namespace
