// The basic, vector and map instances that every library reaches through
// accept() and write().

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundCore/oxAngle.h"
#include "foundCore/oxNonNegReal.h"
#include "tests/xml/oxXmlContainerTestUtil.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlVectorType.h"

using OxXmlContainerTest::memberText;
using OxXmlContainerTest::readRoot;

namespace {
/// The description lines of every hook call, one list per call.
class OxLinesVisitor : public OxXmlObjectVisitor {
public:
  bool processObject() override {
    // Copies the lines as they stand at this call, so calls[i] stays the record of hook call i.
    calls.emplace_back(descriptions.begin(), descriptions.end());
    return true;
  }
  std::vector<std::vector<std::string> > calls;
};

template <class T>
std::string writtenContent(const T& value) {
  const std::string text = memberText(OxXmlBasicType<T>(value), "v");
  // For -5 the text has 10 characters: 3 of opening tag, 2 of value, 5 of closing tag and line
  // break, so substr(3, 2) leaves -5. An attribute on the tag would shift the cut.
  return text.substr(3, text.size() - 3 - 5);  // between <v> and </v>\n
}

template <class T>
std::vector<std::string> visitLines(const T& value) {
  OxLinesVisitor visitor;
  OxXmlBasicType<T> holder(value);
  holder.accept(&visitor);
  // at(0) throws when accept() made no hook call, so a silent visit fails the test instead of
  // reading past the end.
  return visitor.calls.at(0);
}
}  // namespace

TEST(OxXmlValueInstances, WrittenValueTexts) {
  // Written values carry up to 20 significant digits, which shows that the double nearest to 0.1
  // is not exactly 0.1.
  EXPECT_EQ(writtenContent(OxNonNegReal(0.1)), "0.10000000000000000555");
  EXPECT_EQ(writtenContent(OxNonNegReal(1.0)), "1");
  EXPECT_EQ(writtenContent(OxNonNegReal(1.0 / 3)), "0.33333333333333331483");
  EXPECT_EQ(writtenContent(OxAngle(0.1)), "0.10000000000000000555");
  EXPECT_EQ(writtenContent(-5), "-5");
}

TEST(OxXmlValueInstances, VisitedValueTexts) {
  using Lines = std::vector<std::string>;
  // Visited values have six significant digits, 0.333333 for a third. The first line is a type
  // name as the Itanium C++ ABI mangles it, so the expectation depends on that ABI.
  EXPECT_EQ(visitLines(OxAngle(0.1)), (Lines{"P14OxXmlBasicTypeI7OxAngleE", "", "0.1"}));
  EXPECT_EQ(visitLines(OxNonNegReal(1.0 / 3)), (Lines{"P14OxXmlBasicTypeI12OxNonNegRealE", "", "0.333333"}));
  EXPECT_EQ(visitLines(static_cast<unsigned short>(65535)), (Lines{"P14OxXmlBasicTypeItE", "", "65535"}));
  EXPECT_EQ(visitLines(4000000000u), (Lines{"P14OxXmlBasicTypeIjE", "", "4000000000"}));
}

TEST(OxXmlValueInstances, MapFromTextToInteger) {
  OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<int> > map;
  // Added as b, a but expected as a, b: entries are written in key order.
  map.add(OxXmlBasicType<std::string>("b"), OxXmlBasicType<int>(-5));
  map.add(OxXmlBasicType<std::string>("a"), OxXmlBasicType<int>(7));
  const std::string text = memberText(map, "m");
  EXPECT_EQ(text,
            "<m>\n"
            " <element>\n  <key>a</key>\n  <value>7</value>\n </element>\n"
            " <element>\n  <key>b</key>\n  <value>-5</value>\n </element>\n"
            "</m>\n");
  OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<int> > back;
  EXPECT_TRUE(readRoot(back, text));
  EXPECT_TRUE(back == map);
}

TEST(OxXmlValueInstances, ThreeLevelsOfVectorsRoundTrip) {
  using Level1 = OxXmlVectorType<OxXmlBasicType<unsigned int> >;
  using Level2 = OxXmlVectorType<Level1>;
  using Level3 = OxXmlVectorType<Level2>;
  Level3 cube(2, Level2(1, Level1(3, OxXmlBasicType<unsigned int>(9))));
  cube[1][0][2] = OxXmlBasicType<unsigned int>(4);
  Level3 back;
  EXPECT_TRUE(readRoot(back, memberText(cube, "cube")));
  EXPECT_TRUE(back == cube);

  OxLinesVisitor visitor;
  cube.accept(&visitor);
  // One call per node: the cube, then for each of 2 planes itself, its one row and 3 values, so 1
  // + 2 * 5 = 11.
  EXPECT_EQ(visitor.calls.size(), 1u + 2u * (1u + 1u * (1u + 3u)));
  EXPECT_EQ(visitor.calls.back(), (std::vector<std::string>{"P14OxXmlBasicTypeIjE", "element", "4"}));
}
