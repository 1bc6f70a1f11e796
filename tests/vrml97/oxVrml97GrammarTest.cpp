#include <gtest/gtest.h>

#include "tests/vrml97/oxVrml97TestSupport.h"
#include "vrml97/oxVrml97Grammar.h"

using OxVrml97Test::parseText;

namespace {

struct TreeCase {
  char const* body;
  char const* tree;  // ids and texts as OxVrml97Test::describe writes them
};

class Vrml97TreeShape : public ::testing::TestWithParam<TreeCase> {};

TEST_P(Vrml97TreeShape, MatchesTheDocumentedShape) {
  OxVrml97Test::Parse const parse = parseText(GetParam().body);
  EXPECT_TRUE(parse.result);
  EXPECT_TRUE(parse.full);
  EXPECT_EQ(parse.trees, GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Vrml97TreeShape,
    ::testing::Values(
        // The worked example: one-element bodies collapse, two make a NodeDefinition.
        TreeCase{
            "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
            "        geometry DEF B Box { size 1 2 3 } }",
            "24:Shape(20(25:appearance(24:Appearance(25:material(24:Material(25:diffuseColor(36(31:1 31:0 "
            "31:0)))))) 25:geometry(6(0:DEF 23:B 24:Box(25:size(36(31:1 31:2 31:3)))))))"},
        // Two statements make a scene node; USE keeps its keyword leaf.
        TreeCase{"Group { children USE A } USE A", "1(24:Group(25:children(4(0:USE 23:A))) 4(0:USE 23:A))"},
        // One node in brackets collapses; two make a NodeArray.
        TreeCase{"Group { children [ Shape { geometry Box { size 1 1 1 } } ] }",
                 "24:Group(25:children(24:Shape(25:geometry(24:Box(25:size(36(31:1 31:1 31:1)))))))"},
        TreeCase{"Group { children [ USE A USE B ] }",
                 "24:Group(25:children(40(4(0:USE 23:A) 4(0:USE 23:B))))"},
        // A url of one bracketed string and of one bare string look the same.
        TreeCase{"Inline { url [ \"a.wrl\" ] }", "24:Inline(25:url(34:\"a.wrl\"))"},
        TreeCase{"Inline { url \"a.wrl\" }", "24:Inline(25:url(34:\"a.wrl\"))"},
        TreeCase{"Inline { url [ \"a\" \"b\" ] }", "24:Inline(25:url(41(34:\"a\" 34:\"b\")))"},
        // Values by their written form.
        TreeCase{
            "Transform { translation 1 2 3 rotation 0 1 0 1.57 }",
            "24:Transform(20(25:translation(36(31:1 31:2 31:3)) 25:rotation(37(31:0 31:1 31:0 31:1.57))))"},
        TreeCase{"IndexedFaceSet { coordIndex [ 0 1 2 -1 ] }",
                 "24:IndexedFaceSet(25:coordIndex(39(33:0 33:1 33:2 33:-1)))"},
        TreeCase{"Coordinate { point [ 0 0 0, 1 0.5 0 ] }",
                 "24:Coordinate(25:point(38(31:0 31:0 31:0 31:1 31:0.5 31:0)))"},
        TreeCase{"ScalarInterpolator { key [ 0.5 ] }", "24:ScalarInterpolator(25:key(31:0.5))"},
        TreeCase{"IndexedFaceSet { coordIndex [ 3000000000 ] }",
                 "24:IndexedFaceSet(25:coordIndex(31:3000000000))"},
        TreeCase{"IndexedFaceSet { coordIndex [ 0x1F -0xa ] }",
                 "24:IndexedFaceSet(25:coordIndex(39(33:0x1F 33:-0xa)))"},
        TreeCase{"IndexedFaceSet { solid TRUE }", "24:IndexedFaceSet(25:solid(30:TRUE))"},
        TreeCase{"Shape { appearance NULL }", "24:Shape(25:appearance(29:NULL))"},
        TreeCase{"Group { children [ ] }", "24:Group(25:children(42))"},
        TreeCase{"Material { shininess 0.2 }", "24:Material(25:shininess(31:0.2))"},
        TreeCase{"TextureCoordinate { point 0.5 1 }", "24:TextureCoordinate(25:point(35(31:0.5 31:1)))"},
        // ROUTE with and without blanks around the points.
        TreeCase{"ROUTE T.fraction_changed TO I.set_fraction",
                 "15(0:ROUTE 23:T 0:. 27:fraction_changed 0:TO 23:I 0:. 26:set_fraction)"},
        TreeCase{"ROUTE T . fraction_changed TO I . set_fraction",
                 "15(0:ROUTE 23:T 0:. 27:fraction_changed 0:TO 23:I 0:. 26:set_fraction)"},
        // IS forms in a node body are always two EventIn leaves.
        TreeCase{"Transform { translation IS position }",
                 "24:Transform(21(26:translation 0:IS 26:position))"},
        // A PROTO with one field declaration, an EXTERNPROTO before the body's root node.
        TreeCase{
            "PROTO P [ field SFFloat size 1 ] { EXTERNPROTO E [ eventIn SFBool go ] [ \"e.wrl\" ]\n"
            "  Group { children [ ] } USE X }",
            "7(0:PROTO 22:P 25:size(0:field 28:SFFloat 31:1) 11(7(0:EXTERNPROTO 22:E 14(0:eventIn 28:SFBool "
            "26:go) 34:\"e.wrl\") 24:Group(25:children(42)) 4(0:USE 23:X)))"},
        TreeCase{
            "PROTO P [ exposedField MFVec3f v [ ] eventOut SFTime t ] { EXTERNPROTO E [ field SFNode n ] "
            "[ \"a\" \"b\" ] Group { children [ ] } USE X }",
            "7(0:PROTO 22:P 8(13(0:exposedField 28:MFVec3f 25:v 42) 12(0:eventOut 28:SFTime 27:t)) "
            "11(7(0:EXTERNPROTO 22:E 14(0:field 28:SFNode 25:n) 41(34:\"a\" 34:\"b\")) "
            "24:Group(25:children(42)) "
            "4(0:USE 23:X)))"},
        // Scripts keep their keyword; IS declarations have five children.
        TreeCase{"Script { eventIn SFBool go IS start url \"s.js\" }",
                 "17(0:Script 18(19(0:eventIn 28:SFBool 26:go 0:IS 26:start) 25:url(34:\"s.js\")))"},
        // Comments (also at the very end, without a line end) and commas are white space.
        TreeCase{"# a comment\nBox { size 1,2,3 } # trailing", "24:Box(25:size(36(31:1 31:2 31:3)))"},
        // Strings keep their quotes and escapes as written.
        TreeCase{"Text { string \"a\\x41\\\"b\\101\" }", "24:Text(25:string(34:\"a\\x41\\\"b\\101\"))"},
        // Every field may be omitted: an empty body is a NodeDefinition without children.
        TreeCase{"Box { }", "24:Box(20)"}, TreeCase{"DEF T Transform { }", "6(0:DEF 23:T 24:Transform(20))"},
        TreeCase{"Script { }", "17(0:Script 18)"},
        // A PROTO body is a node with optional statements around it; interfaces may be empty.
        TreeCase{"PROTO J [ ] { Group { } }", "7(0:PROTO 22:J 8 24:Group(20))"},
        TreeCase{"PROTO P [ field SFFloat s 1 ] { Group { children [ ] } USE X }",
                 "7(0:PROTO 22:P 25:s(0:field 28:SFFloat 31:1) 11(24:Group(25:children(42)) 4(0:USE 23:X)))"},
        TreeCase{"EXTERNPROTO E [ ] [ \"e.wrl\" ]", "7(0:EXTERNPROTO 22:E 9 34:\"e.wrl\")"},
        // Identifiers: anything but control characters, blanks and reserved characters, no digit or sign
        // first.
        TreeCase{"DEF _femurl-ROOT Transform { }", "6(0:DEF 23:_femurl-ROOT 24:Transform(20))"},
        TreeCase{"DEF J\xc3\xa4:1+x Group { }", "6(0:DEF 23:J\xc3\xa4:1+x 24:Group(20))"},
        // SFImage: width, height, components and the pixels, hexadecimal or decimal.
        TreeCase{"PixelTexture { image 2 1 3 0xFF0000 0x00FF00 }",
                 "24:PixelTexture(25:image(32(33:2 33:1 33:3 33:0xFF0000 33:0x00FF00)))"},
        TreeCase{"PixelTexture { image 0 0 0 repeatS FALSE }",
                 "24:PixelTexture(20(25:image(32(33:0 33:0 33:0)) 25:repeatS(30:FALSE)))"},
        // Another field of the same start is read by its form.
        TreeCase{"Group { imageSize 1 2 3 }", "24:Group(25:imageSize(36(31:1 31:2 31:3)))"}));

struct FailureCase {
  char const* body;
  char const* why;
};

class Vrml97Refused : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Vrml97Refused, DoesNotParseFully) {
  OxVrml97Test::Parse const parse = parseText(GetParam().body);
  EXPECT_TRUE(parse.called) << GetParam().why;
  EXPECT_FALSE(parse.result) << GetParam().why;
  EXPECT_FALSE(parse.full) << GetParam().why;
  EXPECT_FALSE(parse.match) << GetParam().why;
  EXPECT_EQ(parse.trees, "") << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Vrml97Refused,
    ::testing::Values(FailureCase{"", "a scene needs a statement"},
                      FailureCase{"PROTO P [ ] { USE X }", "a PROTO body begins with a node"},
                      FailureCase{"Text { string \"\\xFF\" }", "an escape above 127"},
                      FailureCase{"Text { string \"\\xg\" }", "a hexadecimal escape without digits"},
                      FailureCase{"Text { string \"open }", "an unterminated string"},
                      FailureCase{"EXTERNPROTO E [ field SFNode n ] \"e.wrl\" Box { size 1 1 1 }",
                                  "an unbracketed EXTERNPROTO url"},
                      FailureCase{"1abc { }", "an identifier begins with no digit"},
                      FailureCase{"DEF -a Group { }", "an identifier begins with no sign"},
                      FailureCase{"DEF a.b Group { }", "an identifier holds no point"}));

TEST(OxVrml97Grammar, RuleNamesCoverAllFortyTwoRules) {
  auto const& names = OxVrml97Grammar::ruleNames();
  ASSERT_EQ(names.size(), 42u);
  EXPECT_EQ(names.at(boost::spirit::classic::parser_id(1)), "VrmlScene");
  EXPECT_EQ(names.at(boost::spirit::classic::parser_id(24)), "NodeType");
  EXPECT_EQ(names.at(boost::spirit::classic::parser_id(42)), "EmptyBrackets");
  EXPECT_EQ(&names, &OxVrml97Grammar::ruleNames());
}

TEST(OxVrml97Grammar, KeywordsNeedNoWordBoundary) {
  // "USEFUL" where a USE statement is tried reads as USE and the name FUL.
  EXPECT_EQ(parseText("Group { children USEFUL }").trees, "24:Group(25:children(4(0:USE 23:FUL)))");
}

}  // namespace
