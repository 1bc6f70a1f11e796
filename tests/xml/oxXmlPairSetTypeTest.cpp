/*
 * Checks how pair and set XML types turn into text and back. The tests build a value, get its text
 * from memberText or hand a document to readRoot, then compare values, flags and the messages
 * caught by a PrintCapture. Targets of reading often start with a value of their own, so that it
 * shows whether reading kept or replaced it. The last test feeds the same number words through the
 * two forms a set accepts and expects the same doubles from both.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>

#include "foundCore/oxPrint.h"
#include "tests/xml/oxXmlContainerTestUtil.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlSetType.h"

using OxContainerTestUIntPair = OxXmlPairType<OxXmlBasicType<unsigned int>, OxXmlBasicType<unsigned int> >;
using OxContainerTestNamedPair = OxXmlPairType<OxXmlBasicType<std::string>, OxXmlBasicType<unsigned int> >;
using OxContainerTestUIntSet = OxXmlSetType<OxXmlBasicType<unsigned int> >;

using OxXmlContainerTest::memberText;
using OxXmlContainerTest::readRoot;

namespace {
OxContainerTestUIntPair uintPair(unsigned int first, unsigned int second) {
  return OxContainerTestUIntPair(OxXmlBasicType<unsigned int>(first), OxXmlBasicType<unsigned int>(second));
}

// Joins the elements in the container's own order, each followed by a semicolon, so order and
// duplicates show in one comparison: 1, 3 and 5 give "1;3;5;" and an empty set gives an empty
// string.
std::string valuesOf(const OxContainerTestUIntSet& set) {
  std::string values;
  for (const auto& element : set.setContainer()) values += std::to_string(element.value()) + ";";
  return values;
}
}  // namespace

// A default pair still writes its two zeros: the children are not left out for being at their
// default.
TEST(OxXmlPairType, AlwaysWritesBothChildren) {
  const std::string text = "<pair>\n <first>0</first>\n <second>0</second>\n</pair>\n";
  EXPECT_EQ(memberText(OxContainerTestUIntPair(), "pair"), text);
  const OxContainerTestNamedPair named(OxXmlBasicType<std::string>("joint"), OxXmlBasicType<unsigned int>(3));
  EXPECT_EQ(memberText(named, "pair"), "<pair>\n <first>joint</first>\n <second>3</second>\n</pair>\n");
  OxContainerTestNamedPair back;
  EXPECT_TRUE(readRoot(back, memberText(named, "pair")));
  EXPECT_TRUE(back == named);
}

// The pair holds 7 and 8 before each reading, so a child the body leaves out shows as its old
// value. With only second given as 5 the result is 7 and 5; with first given twice, as 1 and then
// 4, it is 4 and 8.
TEST(OxXmlPairType, ReadingKeepsWhatTheDocumentDoesNotName) {
  struct Case {
    const char* name;
    const char* body;
    unsigned int first;
    unsigned int second;
  };
  const Case cases[] = {
      {"either order", "<p><second>2</second><first>1</first></p>", 1, 2},
      {"repeated child, last wins", "<p><first>1</first><first>4</first></p>", 4, 8},
      {"missing child", "<p><second>5</second></p>", 7, 5},
      {"empty element", "<p/>", 7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    OxContainerTestUIntPair pair = uintPair(7, 8);
    EXPECT_TRUE(readRoot(pair, c.body));
    EXPECT_EQ(pair.first().value(), c.first);
    EXPECT_EQ(pair.second().value(), c.second);
    // None of these bodies counts as an error, so no message may be printed.
    EXPECT_EQ(capture.text(), "");
  }
}

TEST(OxXmlPairType, AnUnexpectedChildIsReportedAndSkippedAsAWhole) {
  Ox::PrintCapture capture;
  OxContainerTestUIntPair pair;
  EXPECT_FALSE(
      readRoot(pair, "<p>\n<third><first>9</first></third>\n<first>1</first><second>2</second></p>"));
  EXPECT_EQ(pair.first().value(), 1u);
  EXPECT_EQ(pair.second().value(), 2u);
  EXPECT_EQ(capture.text(),
            "OxXmlPairType Error: file not valid.\n\tFormat not correct.\n\tFile: buffer\n\tLine: 2"
            "\tExpected first or second but received third.");
}

TEST(OxXmlPairType, EqualityAndAccess) {
  EXPECT_TRUE(uintPair(1, 2) == uintPair(1, 2));
  EXPECT_FALSE(uintPair(1, 2) == uintPair(1, 3));
  EXPECT_FALSE(uintPair(1, 2) == uintPair(0, 2));
  const OxContainerTestNamedPair other;
  // The comparison through a pointer must answer false for a pair of other member types and for
  // null, not fail on them.
  EXPECT_FALSE(OxContainerTestUIntPair().equality(&other));
  EXPECT_FALSE(OxContainerTestUIntPair().equality(nullptr));
  EXPECT_TRUE(OxContainerTestUIntPair().equalsDefault());

  OxContainerTestUIntPair pair;
  pair.set(OxXmlBasicType<unsigned int>(3), OxXmlBasicType<unsigned int>(4));
  // Replaces the second value alone: the pair goes from 3 and 4 to 3 and 5.
  pair.setSecond(OxXmlBasicType<unsigned int>(5));
  EXPECT_EQ(pair.pairContainer().first.value(), 3u);
  EXPECT_EQ(pair.second().value(), 5u);
  // Setting values through the pair's own methods leaves it unspecified, while a copy made from it
  // reports itself specified. The two still compare equal, so equality does not take this flag
  // into account.
  EXPECT_FALSE(pair.specified());
  const OxContainerTestUIntPair copy(pair);
  EXPECT_TRUE(copy.specified());
  EXPECT_TRUE(pair.equality(&copy));
}

TEST(OxXmlSetType, HoldsEachValueOnceInAscendingOrder) {
  OxContainerTestUIntSet set;
  // The value 1 is added twice and out of order; the set keeps one of it and sorts the rest around
  // it.
  for (unsigned int v : {5u, 1u, 3u, 1u}) set.add(OxXmlBasicType<unsigned int>(v));
  EXPECT_EQ(valuesOf(set), "1;3;5;");
  const std::string text = memberText(set, "set");
  EXPECT_EQ(text, "<set size=\"3\">\n <group>1 3 5</group>\n</set>\n");
  // Starts with 9, which the document does not hold, so the equality below also shows that reading
  // replaces the old elements and does not add to them.
  OxContainerTestUIntSet back(OxXmlBasicType<unsigned int>(9));
  EXPECT_TRUE(readRoot(back, text));
  EXPECT_TRUE(back == set);
  EXPECT_EQ(memberText(OxContainerTestUIntSet(), "set"), "<set size=\"0\"/>\n");

  EXPECT_TRUE(set.find(OxXmlBasicType<unsigned int>(3)));
  // Erasing tells whether the value was there: 4 never was, 3 is removed by the next call and
  // leaves 1 and 5.
  EXPECT_FALSE(set.erase(OxXmlBasicType<unsigned int>(4)));
  EXPECT_TRUE(set.erase(OxXmlBasicType<unsigned int>(3)));
  EXPECT_EQ(valuesOf(set), "1;5;");
  EXPECT_FALSE(set.equality(&back));
  // Sets of one size still differ by their elements.
  OxContainerTestUIntSet other;
  // At this point the set holds 1 and 5, so 1 and 4 match it in size but not in content. Trading
  // the 4 for a 5 further down makes the two equal.
  for (unsigned int v : {1u, 4u}) other.add(OxXmlBasicType<unsigned int>(v));
  EXPECT_FALSE(set == other);
  EXPECT_FALSE(set.equality(&other));
  other.erase(OxXmlBasicType<unsigned int>(4));
  other.add(OxXmlBasicType<unsigned int>(5));
  EXPECT_TRUE(set.equality(&other));
}

// The size attribute and the child names do not decide what is read: size 9 with three distinct
// values gives three elements, and a child named x counts like one named element. A group without
// content prints an error, but reading goes on with the next group and still succeeds.
TEST(OxXmlSetType, ReadingLetsTheElementsDecide) {
  struct Case {
    const char* name;
    const char* body;
    const char* values;
    const char* message;
  };
  const Case cases[] = {
      {"repeats and any order", "<s size=\"9\"><group>4 2 4</group><element>3</element><x>2</x></s>",
       "2;3;4;", ""},
      {"no size", "<s><element>1</element></s>", "1;", ""},
      {"no children", "<s size=\"2\"></s>", "", ""},
      {"empty element", "<s/>", "", ""},
      {"group without content", "<s><group>1</group><group></group><group>2</group></s>", "1;2;",
       "OxXmlSetType Error: XML parser should be in data mode\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    // The 7 must be gone after each case, also after those whose document has no children at all.
    OxContainerTestUIntSet set(OxXmlBasicType<unsigned int>(7));
    EXPECT_TRUE(readRoot(set, c.body));
    EXPECT_EQ(valuesOf(set), c.values);
    EXPECT_EQ(capture.text(), c.message);
  }
}

// Puts the same 300 words into one document as a single group and into another as separate
// elements, then demands bitwise equal doubles from the two sets.
TEST(OxXmlSetType, GroupWordsReadExactlyAsSingleValues) {
  // Words of every parse rule but not-a-number, which has no place in an
  // ordered set.
  const char* const fixed[] = {"+1.5", "-0", "0x1p3",  "inf", "1e400", ".25",
                               "abc",  "7x", "1.5abc", "-.5", "1e"};
  // The fixed seed gives the same words on each run with the same library, so a failure can be
  // repeated.
  std::mt19937 generator(17);
  std::uniform_real_distribution<double> value(-1e3, 1e3);
  std::string group = "<s><group>";
  std::string children = "<s>";
  for (int i = 0; i < 300; ++i) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.20g", value(generator));
    // Each tenth word comes from the fixed list: i = 0, 10, ... 290 makes 30 picks that cycle
    // through its 11 entries, so each entry is used at least twice.
    const std::string word = i % 10 == 0 ? fixed[(i / 10) % std::size(fixed)] : buffer;
    // Changes the white space between words, as a newline and a blank must part two words just as
    // one blank does.
    group += word + (i % 3 == 0 ? "\n " : " ");
    children += "<element>" + word + "</element>";
  }
  group += "</group></s>";
  children += "</s>";
  OxXmlSetType<OxXmlBasicType<double> > fromGroup;
  OxXmlSetType<OxXmlBasicType<double> > fromChildren;
  ASSERT_TRUE(readRoot(fromGroup, group));
  ASSERT_TRUE(readRoot(fromChildren, children));
  // Must hold before the loop below, which moves the iterator of the first set along without
  // checking for its end.
  ASSERT_EQ(fromGroup.size(), fromChildren.size());
  auto a = fromGroup.setContainer().begin();
  for (const auto& b : fromChildren.setContainer()) {
    // Compares bytes because the == operator would take -0 and 0 for the same value.
    EXPECT_EQ(std::memcmp(&a->value(), &b.value(), sizeof(double)), 0);
    ++a;
  }
}
