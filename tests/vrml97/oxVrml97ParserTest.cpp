#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "foundCore/oxPrint.h"
#include "tests/vrml97/oxVrml97TestSupport.h"
#include "vrml97/oxDebugParseInfoHandler.h"

using OxVrml97Test::parseFile;
using OxVrml97Test::ScratchFile;

namespace {

TEST(OxVrml97Parser, MissingFilesAreReportedWithoutAHandlerCall) {
  Ox::PrintCapture capture;
  OxVrml97Test::Parse const parse = parseFile("no-such-file.wrl");
  EXPECT_FALSE(parse.result);
  EXPECT_FALSE(parse.called);
  EXPECT_EQ(capture.text(), "Unable to read no-such-file.wrl!\n");
  EXPECT_EQ(capture.lastType(), 4);
}

TEST(OxVrml97Parser, FilesWithoutTheVrml97HeaderAreRefused) {
  for (std::string const& text :
       {std::string(), std::string("\xEF\xBB\xBF#VRML V2.0 utf8\nBox { size 1 1 1 }"),
        std::string(" #VRML V2.0\nBox { size 1 1 1 }"), std::string("\n#VRML V2.0\nBox { size 1 1 1 }"),
        std::string("#VRML V1.0 ascii\nCube {}"), std::string("#VRML V2")}) {
    ScratchFile const file(text);
    Ox::PrintCapture capture;
    OxVrml97Test::Parse const parse = parseFile(file.name());
    EXPECT_FALSE(parse.result) << text;
    EXPECT_FALSE(parse.called) << text;
    EXPECT_EQ(capture.text(), file.name() + " does not appear to be a vrml97 file!\n") << text;
  }
}

TEST(OxVrml97Parser, ACompleteParseReportsItsTimeAndHandsOnTheTree) {
  ScratchFile const file("#VRML V2.0 utf8\nBox { size 1 2 3 }\n");
  Ox::PrintCapture capture;
  OxVrml97Test::Parse const parse = parseFile(file.name());
  EXPECT_TRUE(parse.result);
  EXPECT_TRUE(parse.called);
  EXPECT_TRUE(parse.match);
  EXPECT_TRUE(parse.full);
  EXPECT_EQ(parse.trees, "24:Box(25:size(36(31:1 31:2 31:3)))");
  EXPECT_EQ(capture.count(), 1);
  EXPECT_EQ(capture.lastType(), 0);
  EXPECT_EQ(capture.text().rfind("VRML97 file parsed in ", 0), 0u) << capture.text();
  EXPECT_NE(capture.text().find(" seconds\n"), std::string::npos);
}

TEST(OxVrml97Parser, AnyTextAfterTheHeaderCharactersPassesTheHeaderCheck) {
  ScratchFile const file("#VRML V2.01\nBox { size 1 2 3 }");
  EXPECT_TRUE(parseFile(file.name()).result);
}

TEST(OxVrml97Parser, AHeaderAloneIsTimedAndHandedOnAsAFailedParse) {
  ScratchFile const file("#VRML V2.0 utf8\n");
  Ox::PrintCapture capture;
  OxVrml97Test::Parse const parse = parseFile(file.name());
  EXPECT_FALSE(parse.result);
  EXPECT_TRUE(parse.called);
  EXPECT_FALSE(parse.match);
  EXPECT_EQ(parse.trees, "");
  EXPECT_NE(capture.text().find("VRML97 file parsed in "), std::string::npos);
}

// A handler may parse another file from inside its call, as one that
// follows a file's references would, and its own tree stays as it was.
TEST(OxVrml97Parser, AHandlerCanParseAnotherFileFromInsideItsCall) {
  ScratchFile const outer("#VRML V2.0 utf8\nBox { size 1 2 3 }\n");
  ScratchFile const inner("#VRML V2.0 utf8\nBox { size 4 5 6 }\n");
  OxVrml97Test::Parse nested;
  std::string before, after;
  OxVrml97Parser::Handler handler = [&](OxVrml97Parser::Iterator, OxVrml97Parser::Iterator,
                                        OxVrml97Parser::ParseInfo const& info) {
    before = OxVrml97Test::describe(info.trees);
    nested = parseFile(inner.name());
    after = OxVrml97Test::describe(info.trees);
  };
  EXPECT_TRUE(OxVrml97Parser()(outer.name(), handler));
  EXPECT_TRUE(nested.result);
  EXPECT_EQ(nested.trees, "24:Box(25:size(36(31:4 31:5 31:6)))");
  EXPECT_EQ(before, "24:Box(25:size(36(31:1 31:2 31:3)))");
  EXPECT_EQ(after, before);
}

// What a handler throws reaches the caller, and the next parse runs.
TEST(OxVrml97Parser, AnExceptionOfTheHandlerPassesToTheCaller) {
  ScratchFile const file("#VRML V2.0 utf8\nBox { size 1 2 3 }\n");
  OxVrml97Parser::Handler throwing = [](OxVrml97Parser::Iterator, OxVrml97Parser::Iterator,
                                        OxVrml97Parser::ParseInfo const&) {
    throw std::runtime_error("stop");
  };
  EXPECT_THROW(OxVrml97Parser()(file.name(), throwing), std::runtime_error);
  EXPECT_TRUE(parseFile(file.name()).full);
}

/// Parses `text` repeated `times` after the header; expects a refusal with
/// `message` and no handler call.
void expectRefusedWithoutHandler(std::string const& text, unsigned times, std::string const& message) {
  std::string whole = "#VRML V2.0\n";
  for (unsigned i = 0; i < times; ++i) whole += text;
  ScratchFile const file(whole);
  Ox::PrintCapture capture;
  OxVrml97Test::Parse const parse = parseFile(file.name());
  EXPECT_FALSE(parse.result);
  EXPECT_FALSE(parse.called);
  EXPECT_NE(capture.text().find(message), std::string::npos) << capture.text();
}

TEST(OxVrml97Parser, DeepNestingIsRefusedBeforeParsing) {
  expectRefusedWithoutHandler("Transform { children [ ", 100000, "nests more than 200 levels");

  // Braces inside strings and comments do not count.
  EXPECT_EQ(OxVrml97Parser::nestingDepth("# {{{{\nA { b \"[[[\\\"[[\" c [ 1 ] }"), 2u);
}

/// The depth count as it was before characters that do not count were
/// passed by table: every character through the same chain of tests.
unsigned referenceNestingDepth(std::string const& text) {
  unsigned depth = 0;
  unsigned deepest = 0;
  std::size_t i = 0;
  std::size_t const n = text.size();
  while (i < n) {
    char const c = text[i];
    if (c == '#') {
      while (i < n && text[i] != '\n' && text[i] != '\r') ++i;
      continue;
    }
    if (c == '"') {
      for (++i; i < n && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      ++i;
      continue;
    }
    if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
    ++i;
  }
  return deepest;
}

// Random texts of the characters that count and a few that do not, with
// strings and comments cut off at the end and a backslash last.
TEST(OxVrml97Parser, NestingDepthCountsAsTheCharacterByCharacterScan) {
  static char const alphabet[] = {'{',  '{',  '[',  '[', '}', ']',  '#',   '"',
                                  '\\', '\n', '\r', 'a', ' ', '\0', '\xff'};
  std::mt19937 random(3u);
  unsigned deep = 0;
  for (unsigned i = 0; i < 500; ++i) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, 40)(random), ' ');
    for (char& c : text)
      c = alphabet[std::uniform_int_distribution<std::size_t>(0, sizeof(alphabet) - 1)(random)];
    unsigned const expected = referenceNestingDepth(text);
    if (expected > 2) ++deep;
    ASSERT_EQ(OxVrml97Parser::nestingDepth(text), expected) << testing::PrintToString(text);
  }
  EXPECT_GT(deep, 50u);
}

TEST(OxVrml97Parser, TheAllowedNestingParses) {
  std::string text = "#VRML V2.0\n";
  // Each level opens a brace and a bracket; the box adds one more brace.
  unsigned const levels = (OxVrml97Parser::maxNesting - 1) / 2;
  for (unsigned i = 0; i < levels; ++i) text += "Transform { children [ ";
  text += "Box { size 1 1 1 }";
  for (unsigned i = 0; i < levels; ++i) text += " ] }";
  ScratchFile const file(text);
  EXPECT_TRUE(parseFile(file.name()).result);
}

TEST(OxVrml97Parser, NodesRetriedAtEveryLevelRunOutOfAttempts) {
  // Each Script fails inside and is tried again as a plain node, and so is
  // everything within it: without a limit, 2^40 attempts.
  expectRefusedWithoutHandler("Script { PROTO ", 40, " node attempts to parse; not parsed");
}

TEST(OxVrml97Parser, LargeScenesParseWithinTheirAttempts) {
  std::string text = "#VRML V2.0\n";
  for (unsigned i = 0; i < 20000; ++i)
    text += "Transform{children[Shape{geometry Box{size 1 1 1}} Script{field SFNode n Group{children[]}}]}\n";
  ScratchFile const file(text);
  Ox::PrintCapture capture;
  EXPECT_TRUE(parseFile(file.name()).result) << capture.text().substr(0, 200);
}

std::string debugReport(std::string const& text) {
  ScratchFile const file(text);
  std::ostringstream out;
  OxDebugParseInfoHandler const debug(out);
  OxVrml97Parser::Handler handler = debug;
  Ox::PrintCapture capture;
  OxVrml97Parser()(file.name(), handler);
  return out.str();
}

TEST(OxDebugParseInfoHandler, WritesTheTreeAsXmlAfterACompleteParse) {
  std::string const report = debugReport("#VRML V2.0\nBox { size 1 2 3 }");
  EXPECT_NE(report.find("<parsetree"), std::string::npos) << report;
  EXPECT_NE(report.find("rule=\"NodeType\""), std::string::npos) << report;
  EXPECT_NE(report.find("rule=\"Vec3f\""), std::string::npos) << report;
  EXPECT_NE(report.find("Box"), std::string::npos) << report;
  EXPECT_EQ(report.find("consumed"), std::string::npos);
}

TEST(OxDebugParseInfoHandler, ShowsAtMost150CharactersFromWhereTheParseStopped) {
  // The parse gives up inside the box body, at the field without a value.
  std::string const text = "#VRML V2.0\nBox { size }" + std::string(400, 'x');
  std::string const report = debugReport(text);
  ASSERT_EQ(report.size(), 151u) << report;
  EXPECT_EQ(report.back(), '\n');
  std::size_t const stop = text.find(report.substr(0, 150));
  EXPECT_GE(stop, text.find("Box"));
  EXPECT_LE(stop, text.find('}'));
  // Stopping at the end of the text shows only the line end.
  EXPECT_EQ(debugReport("#VRML V2.0\n"), "\n");
}

}  // namespace
