#include <gtest/gtest.h>

#include <boost/spirit/include/classic_ast.hpp>
#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_tree_to_xml.hpp>
#include <random>
#include <sstream>
#include <string>

#include "foundCore/oxPrint.h"
#include "tests/vrml97/oxVrml97TestSupport.h"
#include "vrml97/oxVrml97Grammar.h"
#include "vrml97/oxVrml97TreeXml.h"

namespace {

/// Random scenes over the grammar's forms: nested nodes, every kind of
/// value, DEF/USE, PROTO, ROUTE and Script, and strings holding the
/// characters the XML escapes (and a NUL, where the library's text ends).
class SceneGenerator {
public:
  explicit SceneGenerator(unsigned seed) : m_random(seed) {}

  std::string scene() {
    std::string text = "#VRML V2.0 utf8\n";
    for (unsigned n = pick(3) + 1; n > 0; --n) text += statement(0) + "\n";
    return text;
  }

private:
  unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(m_random); }

  std::string number() {
    static char const* const numbers[] = {"0", "-1", "3", "0.5", "-2.25e3", "1e-2", "0x1F", "+4", ".5"};
    return numbers[pick(9)];
  }

  std::string string() {
    static char const* const pieces[] = {"a", "<b>", "&", "x\\\"y", "\r\n", "tab\t", "\xc3\xa9"};
    std::string text = "\"";
    for (unsigned n = pick(4); n > 0; --n) text += pieces[pick(7)];
    if (pick(10) == 0) text += std::string(1, '\0') + "after";
    return text + "\"";
  }

  std::string value(unsigned depth) {
    switch (pick(depth < 3 ? 11 : 9)) {
      case 0:
        return number();
      case 1:
        return number() + " " + number();
      case 2:
        return number() + " " + number() + " " + number();
      case 3:
        return number() + " " + number() + " " + number() + " " + number();
      case 4: {
        std::string list = "[";
        for (unsigned n = pick(6); n > 0; --n) list += " " + number() + ",";
        return list + " ]";
      }
      case 5:
        return pick(2) ? "TRUE" : "FALSE";
      case 6:
        return string();
      case 7:
        return "[ " + string() + " " + string() + " ]";
      case 8:
        return pick(2) ? "NULL" : "USE N" + std::to_string(pick(3));
      case 9:
        return node(depth + 1);
      default:
        return "[ " + node(depth + 1) + " " + statement(depth + 1) + " ]";
    }
  }

  std::string node(unsigned depth) {
    static char const* const types[] = {"Transform", "Shape", "Group", "Box", "Material", "Custom_1"};
    static char const* const fields[] = {"children", "translation", "size", "url", "image", "point"};
    if (pick(8) == 0) return "Script { field SFInt32 k 3 eventIn SFBool go url \"s.js\" }";
    std::string text = std::string(types[pick(6)]) + " {";
    for (unsigned n = pick(4); n > 0; --n) {
      unsigned const f = pick(6);
      text += std::string(" ") + fields[f] + " " + (f == 4 ? "2 1 3 0xFF 0xAA" : value(depth));
    }
    if (pick(6) == 0) text += " ROUTE A.out TO B.in";
    return text + " }";
  }

  std::string statement(unsigned depth) {
    switch (pick(6)) {
      case 0:
        return "DEF N" + std::to_string(pick(3)) + " " + node(depth);
      case 1:
        return "USE N" + std::to_string(pick(3));
      case 2:
        return "PROTO P [ field SFFloat f 1 exposedField MFNode m [] ] { " + node(depth) + " }";
      case 3:
        return "# comment <&>\n" + node(depth);
      default:
        return node(depth);
    }
  }

  std::mt19937 m_random;
};

/// The library writer's and the buffered writer's text of one file's trees.
struct BothWriters {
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
  SceneGenerator generator(20261228u);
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
  text += " ] }\nWorldInfo { info \"" + std::string(70000, '<') + "\" }\n";
  BothWriters const both = writeBoth(text);
  ASSERT_TRUE(both.full);
  EXPECT_GT(both.library.size(), 200000u);
  EXPECT_EQ(both.buffered, both.library);
}

}  // namespace
