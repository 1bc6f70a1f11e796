/*
 * Checks how vectors of a single element type are written, read, edited and compared. The helpers
 * build vectors from plain values and turn them back into plain values, so expectations can be
 * given as lists. Numbers and flags are written as blank-separated words in one group, while
 * texts, pairs and nested vectors get one child each; reading takes either form where the element
 * is basic. The last test feeds the same words through both forms and requires the same result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <sstream>

#include "foundCore/oxPrint.h"
#include "tests/xml/oxXmlContainerTestUtil.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlVectorType.h"
#include "xml/oxXmlWriter.h"

using OxContainerTestDoubles = OxXmlVectorType<OxXmlBasicType<double> >;
using OxContainerTestBools = OxXmlVectorType<OxXmlBasicType<bool> >;
using OxContainerTestInts = OxXmlVectorType<OxXmlBasicType<int> >;
using OxContainerTestTexts = OxXmlVectorType<OxXmlBasicType<std::string> >;
using OxContainerTestRows = OxXmlVectorType<OxContainerTestDoubles>;
using OxContainerTestPair = OxXmlPairType<OxXmlBasicType<unsigned int>, OxXmlBasicType<unsigned int> >;
using OxContainerTestPairs = OxXmlVectorType<OxContainerTestPair>;

using OxXmlContainerTest::memberText;
using OxXmlContainerTest::readRoot;

namespace {
OxContainerTestDoubles doubles(std::initializer_list<double> values) {
  OxContainerTestDoubles vector;
  for (double v : values) vector.pushBack(OxXmlBasicType<double>(v));
  return vector;
}

OxContainerTestInts ints(std::initializer_list<int> values) {
  OxContainerTestInts vector;
  for (int v : values) vector.pushBack(OxXmlBasicType<int>(v));
  return vector;
}

// Plain values let a test compare with a list, and a failure prints the numbers.
std::vector<int> valuesOf(const OxContainerTestInts& vector) {
  std::vector<int> values;
  for (const auto& element : vector.vectorContainer()) values.push_back(element.value());
  return values;
}

std::vector<double> valuesOf(const OxContainerTestDoubles& vector) {
  std::vector<double> values;
  for (const auto& element : vector.vectorContainer()) values.push_back(element.value());
  return values;
}

// Writes the document form, checks it byte for byte, and reads it back into
// a fresh vector that must compare equal.
template <class Vector>
void expectDocument(const Vector& vector, const std::string& expected) {
  EXPECT_EQ(memberText(vector, "values"), expected);
  // Starts with five default elements. The read has to drop them, or the sizes would not match
  // afterwards.
  Vector back(5);
  EXPECT_TRUE(readRoot(back, expected));
  EXPECT_TRUE(back == vector);
}
}  // namespace

TEST(OxXmlVectorType, DocumentFormsOfTheExamples) {
  expectDocument(doubles({0.5, 1, -2.25}), "<values size=\"3\">\n <group>0.5 1 -2.25</group>\n</values>\n");
  // An empty vector has no group at all, just the size.
  expectDocument(OxContainerTestDoubles(), "<values size=\"0\"/>\n");

  OxContainerTestBools flags;
  for (bool b : {true, false, true}) flags.pushBack(OxXmlBasicType<bool>(b));
  expectDocument(flags, "<values size=\"3\">\n <group>1 0 1</group>\n</values>\n");

  OxContainerTestTexts names;
  names.pushBack(OxXmlBasicType<std::string>("alpha"));
  // The inner blank is why texts are not grouped: as words of a group this would come back as two
  // elements.
  names.pushBack(OxXmlBasicType<std::string>("two words"));
  expectDocument(
      names, "<values size=\"2\">\n <element>alpha</element>\n <element>two words</element>\n</values>\n");

  OxContainerTestRows rows;
  rows.pushBack(doubles({1, 2}));
  // An empty row still gets its child, so the number of rows survives; without it the third row
  // would come back as the second.
  rows.pushBack(doubles({}));
  rows.pushBack(doubles({3}));
  expectDocument(rows,
                 "<values size=\"3\">\n"
                 " <element size=\"2\">\n  <group>1 2</group>\n </element>\n"
                 " <element size=\"0\"/>\n"
                 " <element size=\"1\">\n  <group>3</group>\n </element>\n"
                 "</values>\n");

  OxContainerTestPairs pairs;
  pairs.pushBack(OxContainerTestPair(OxXmlBasicType<unsigned int>(1), OxXmlBasicType<unsigned int>(2)));
  pairs.pushBack(OxContainerTestPair(OxXmlBasicType<unsigned int>(3), OxXmlBasicType<unsigned int>(4)));
  expectDocument(pairs,
                 "<values size=\"2\">\n"
                 " <element>\n  <first>1</first>\n  <second>2</second>\n </element>\n"
                 " <element>\n  <first>3</first>\n  <second>4</second>\n </element>\n"
                 "</values>\n");
}

TEST(OxXmlVectorType, ReadingAcceptsEveryFormAndLetsTheChildrenDecideTheCount) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<double> expected;
  };
  // The size attribute is absent, too small, too large or negative in turn, and the children
  // decide each time. In the mixed case a child called other counts as an element too, so its name
  // does not matter.
  const Case cases[] = {
      {"element children",
       "<v size=\"3\"><element>0.5</element><element>1</element><element>-2.25</element></v>",
       {0.5, 1, -2.25}},
      {"two groups", "<v size=\"3\"><group>0.5 1</group><group>-2.25</group></v>", {0.5, 1, -2.25}},
      {"mixed, in document order",
       "<v><element>7</element><group>8 9</group><other>10</other></v>",
       {7, 8, 9, 10}},
      {"size too small", "<v size=\"1\"><group>1 2 3</group></v>", {1, 2, 3}},
      {"size too large", "<v size=\"10\"><group>1</group></v>", {1}},
      {"hostile size", "<v size=\"4000000000\"><group>4 5</group></v>", {4, 5}},
      {"negative size", "<v size=\"-5\"><group>6</group></v>", {6}},
      {"no children", "<v size=\"2\"></v>", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    // Old values that must be gone after each read, even when the document has no children.
    OxContainerTestDoubles vector = doubles({42, 43});
    EXPECT_TRUE(readRoot(vector, c.body));
    EXPECT_EQ(valuesOf(vector), c.expected);
    EXPECT_EQ(capture.text(), "");
  }
}

TEST(OxXmlVectorType, GroupWithoutContentIsReportedAndReadingGoesOn) {
  // The group is empty, self-closed or holds a child instead of text. Each form gives no values,
  // so the 9 in the third is not read.
  const char* bodies[] = {"<v><group>1 2</group><group></group><element>3</element></v>",
                          "<v><group>1 2</group><group/><element>3</element></v>",
                          "<v><group>1 2</group><group><element>9</element></group><element>3</element></v>"};
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    Ox::PrintCapture capture;
    OxContainerTestDoubles vector;
    // The message does not make the read fail: the result is true and the element after the bad
    // group is still taken.
    EXPECT_TRUE(readRoot(vector, body));
    EXPECT_EQ(valuesOf(vector), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(capture.text(), "OxXmlVectorType Error: XML parser should be in data mode\n");
  }
}

TEST(OxXmlVectorType, EveryReadElementStartsFromTheDefault) {
  OxContainerTestPairs pairs;
  ASSERT_TRUE(readRoot(pairs,
                       "<v><element><first>1</first><second>2</second></element>"
                       "<element><first>3</first></element></v>"));
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1].first().value(), 3u);
  // The second child has no value for this member. It must come out as the default 0 and not as
  // the 2 read for the pair before it.
  EXPECT_EQ(pairs[1].second().value(), 0u);
}

TEST(OxXmlVectorType, EraseRefusesBadIndicesWithTheirMessages) {
  struct Case {
    const char* name;
    int first;  // -1: the single-index erase of `last`
    unsigned int last;
    bool result;
    std::vector<int> expected;
    const char* message;
  };
  // A run leaves out its end: erase(1, 3) on 0 to 4 removes 1 and 2. The end must be below the
  // count, so with five elements a run cannot take in the last one, while the single form accepts
  // index 4. An empty run is accepted and changes nothing.
  const Case cases[] = {
      {"single past the end",
       -1,
       5,
       false,
       {0, 1, 2, 3, 4},
       "OxXmlVectorType<ElementType>::erase(): index (5) exceeds vector size (5).\n"},
      {"single", -1, 4, true, {0, 1, 2, 3}, ""},
      {"run", 1, 3, true, {0, 3, 4}, ""},
      {"empty run", 2, 2, true, {0, 1, 2, 3, 4}, ""},
      {"last equal to the count",
       0,
       5,
       false,
       {0, 1, 2, 3, 4},
       "OxXmlVectorType<ElementType>::erase(): index (5) exceeds vector size (5).\n"},
      {"first after last",
       3,
       1,
       false,
       {0, 1, 2, 3, 4},
       "OxXmlVectorType<ElementType>::erase(): first (3) is bigger than last (1).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    OxContainerTestInts vector = ints({0, 1, 2, 3, 4});
    // A negative first selects the single form, so the cast in the other branch only meets values
    // from 0 up.
    const bool result =
        c.first < 0 ? vector.erase(c.last) : vector.erase(static_cast<unsigned int>(c.first), c.last);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(valuesOf(vector), c.expected);
    EXPECT_EQ(capture.text(), c.message);
  }
}

TEST(OxXmlVectorType, EditingOperations) {
  OxContainerTestInts v = ints({1, 2, 3});
  // The element at the given index moves to the front: index 2 turns 1, 2, 3 into 3, 1, 2.
  EXPECT_TRUE(v.leftRotate(2));
  EXPECT_EQ(valuesOf(v), (std::vector<int>{3, 1, 2}));
  EXPECT_TRUE(v.leftRotate(0));
  EXPECT_EQ(valuesOf(v), (std::vector<int>{3, 1, 2}));
  // The index must be below the count, so 3 is refused for three elements, and an empty vector
  // refuses even 0.
  EXPECT_FALSE(v.leftRotate(3));
  EXPECT_FALSE(OxContainerTestInts().leftRotate(0));

  v = ints({1, 2, 3, 4, 5});
  v.resize(2);
  EXPECT_EQ(valuesOf(v), (std::vector<int>{1, 2}));
  // Growing keeps the front and fills up with the default 0. The values 3 and 4 cut off before do
  // not come back.
  v.resize(4);
  EXPECT_EQ(valuesOf(v), (std::vector<int>{1, 2, 0, 0}));
  // Never shrinks: four elements already satisfy three.
  v.resizeToAtLeast(3);
  EXPECT_EQ(v.size(), 4u);
  v.resizeToAtLeast(5);
  EXPECT_EQ(valuesOf(v), (std::vector<int>{1, 2, 0, 0, 0}));
  v.assign(3, OxXmlBasicType<int>(7));
  EXPECT_EQ(valuesOf(v), (std::vector<int>{7, 7, 7}));

  v = ints({1, 2});
  // Source and target are the same object. The call must add the two elements held at the start,
  // without running on over those it adds.
  v.append(v);
  EXPECT_EQ(valuesOf(v), (std::vector<int>{1, 2, 1, 2}));
  v.append(ints({3}));
  EXPECT_EQ(valuesOf(v), (std::vector<int>{1, 2, 1, 2, 3}));
  v.clear();
  EXPECT_EQ(v.size(), 0u);
  EXPECT_TRUE(v.equalsDefault());
}

TEST(OxXmlVectorType, EqualityAndCopies) {
  EXPECT_TRUE(ints({1, 2}) == ints({1, 2}));
  // Order counts as well as content.
  EXPECT_FALSE(ints({1, 2}) == ints({2, 1}));
  EXPECT_FALSE(ints({1, 2}) == ints({1, 2, 3}));

  const OxContainerTestInts v = ints({1, 2});
  const OxXmlVectorType<OxXmlBasicType<unsigned int> > sameNumbers(2, OxXmlBasicType<unsigned int>(1));
  EXPECT_FALSE(v.equality(&sameNumbers));
  // Null is answered with false and not followed.
  EXPECT_FALSE(v.equality(nullptr));
  // The caller owns what clone() and newObject() return, hence the deletes.
  OxXmlObject* copy = v.clone();
  EXPECT_TRUE(v.equality(copy));
  EXPECT_TRUE(copy->specified());
  // The values are copied but the copy starts out uninitialised.
  EXPECT_FALSE(copy->xmlInitialized());
  delete copy;
  // Takes the type only: the new vector is empty although v has two elements.
  OxXmlObject* fresh = v.newObject();
  EXPECT_TRUE(fresh->equalsDefault());
  delete fresh;
  EXPECT_FALSE(v.equalsDefault());
}

TEST(OxXmlVectorType, IncrementalWritingOfABasicVector) {
  std::ostringstream stream;
  OxXmlWriter* writer = nullptr;
  const OxContainerTestDoubles vector = doubles({1, 2});
  ASSERT_TRUE(
      vector.writeHeaderToStream(stream, writer, "incremental", OxToken(OxXml::OxXmlNamespace + "values")));
  ASSERT_NE(writer, nullptr);
  EXPECT_TRUE(vector.writeBodyToStream(writer));
  // The group is still open after the body, so 3.5 joins the words already in it; the footer
  // closes it.
  EXPECT_TRUE(vector.appendElementToStream(writer, OxXmlBasicType<double>(3.5)));
  EXPECT_TRUE(vector.writeFooterToStream(writer));
  EXPECT_EQ(writer, nullptr);
  const std::string text = stream.str();
  // The header had written the size before 3.5 came, so it says 2 for three values. Reading still
  // gives three, as it goes by the words.
  EXPECT_NE(text.find(" size=\"2\">\n <group>1 2 3.5</group>\n</values>\n"), std::string::npos) << text;

  OxContainerTestDoubles back;
  EXPECT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(valuesOf(back), (std::vector<double>{1, 2, 3.5}));
}

TEST(OxXmlVectorType, IncrementalWritingOfElementChildrenAndItsRefusals) {
  std::ostringstream stream;
  OxXmlWriter* writer = nullptr;
  const OxContainerTestTexts vector(1, OxXmlBasicType<std::string>("a"));
  ASSERT_TRUE(
      vector.writeHeaderToStream(stream, writer, "incremental", OxToken(OxXml::OxXmlNamespace + "names")));
  EXPECT_TRUE(vector.writeBodyToStream(writer));
  // Without a group each text becomes a child of its own, and the size again stays at what the
  // header wrote, 1.
  EXPECT_TRUE(vector.appendElementToStream(writer, OxXmlBasicType<std::string>("b")));
  EXPECT_TRUE(vector.writeFooterToStream(writer));
  const std::string text = stream.str();
  EXPECT_NE(text.find(" size=\"1\">\n <element>a</element>\n <element>b</element>\n</names>\n"),
            std::string::npos)
      << text;

  EXPECT_FALSE(vector.writeBodyToStream(nullptr));
  EXPECT_FALSE(vector.appendElementToStream(nullptr, OxXmlBasicType<std::string>("c")));
  OxXmlWriter* none = nullptr;
  EXPECT_FALSE(vector.writeFooterToStream(none));
  std::ostringstream failed;
  // A stream that has already failed makes the header return false and leaves the writer null, so
  // there is nothing for a footer to close.
  failed.setstate(std::ios::failbit);
  EXPECT_FALSE(vector.writeHeaderToStream(failed, none, "failed", "names"));
  EXPECT_EQ(none, nullptr);
}

TEST(OxXmlVectorType, AGroupCannotHoldElementsThatAreNotBasic) {
  Ox::PrintCapture capture;
  OxContainerTestRows rows;
  // The outer group is reported and skipped, since a word cannot stand for a whole row. The inner
  // one is fine, as the row holds doubles. The read goes on and returns true.
  EXPECT_TRUE(readRoot(rows, "<v><group>1 2</group><element><group>3</group></element></v>"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(valuesOf(rows[0]), (std::vector<double>{3}));
  EXPECT_EQ(capture.text(),
            "OxXmlVectorType Error: a group holds basic values only.\n\tFile: buffer\n\tLine: 1\n");
}

TEST(OxXmlVectorType, TextsKeepTheirInnerBlanksAndTheEmptyText) {
  OxContainerTestTexts names;
  // Two blanks in a row and an empty text are what trimming or word splitting would lose.
  for (const char* text : {"two  words", "", "x"}) names.pushBack(OxXmlBasicType<std::string>(text));
  OxContainerTestTexts back;
  EXPECT_TRUE(readRoot(back, memberText(names, "names")));
  EXPECT_TRUE(back == names);
}

namespace {
// Words of every parse rule: plain decimals, signs, exponents, hexadecimal,
// infinities, not-a-number, out-of-range and unreadable text.
std::string randomWord(std::mt19937& generator) {
  // No word may contain a space, tab, line feed or carriage return, as the group would be split
  // there and the counts would differ. The vertical tab and form feed are in the list because they
  // must stay part of their word.
  static const char* const fixed[] = {
      "+1.5",  "-0", "0x1p3", "inf", "-nan",   "1e400", "-1e-400", ".25",    "abc", "7x",  "1e",
      "-",     "0x", "255",   "256", "65536",  "-3",    "1.5abc",  "2.5e+x", "-.5", "--1", "-0x10",
      "1e5.5", "0",  "5\v",   "\f7", "1.0e+5", "9.9e-", "-inf",    "00012",  "1.",  "-."};
  std::uniform_int_distribution<int> pick(0, 3);
  // About one word in four comes from the list, the others are random numbers.
  if (pick(generator) == 0)
    return fixed[std::uniform_int_distribution<std::size_t>(0, std::size(fixed) - 1)(generator)];
  std::uniform_real_distribution<double> value(-1e6, 1e6);
  char buffer[40];
  // Short and long forms of a number below a million in size. The longest takes 26 characters,
  // such as a sign, "0.000" and 20 digits, so it fits the buffer.
  std::snprintf(buffer, sizeof buffer, pick(generator) == 0 ? "%.3g" : "%.20g", value(generator));
  return buffer;
}

// Reads the words once from one group and once as element children, whose
// values each take the element's text through the holder's own read.
template <class Element>
void expectGroupReadsLikeElements(const std::vector<std::string>& words) {
  static const char* const blanks[] = {" ", "\t", "\n ", "  \r\n"};
  std::string group = "<v><group>";
  std::string children = "<v>";
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The separators take turns by index, so every fourth word is followed by the same one. The
    // last word has one after it too, which must not add an empty value.
    group += words[i] + blanks[i % std::size(blanks)];
    children += "<element>" + words[i] + "</element>";
  }
  group += "</group></v>";
  children += "</v>";
  OxXmlVectorType<Element> fromGroup;
  OxXmlVectorType<Element> fromChildren;
  ASSERT_TRUE(readRoot(fromGroup, group));
  ASSERT_TRUE(readRoot(fromChildren, children));
  // These stop the test at a wrong count, because the loop below indexes both vectors up to the
  // number of words.
  ASSERT_EQ(fromGroup.size(), words.size());
  ASSERT_EQ(fromChildren.size(), words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    SCOPED_TRACE(words[i]);
    const auto a = fromGroup[static_cast<unsigned int>(i)].value();
    const auto b = fromChildren[static_cast<unsigned int>(i)].value();
    // Compares the bytes: with == a not-a-number would differ from itself, and -0 would pass for
    // 0.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    // The state flags must agree too, so neither way of reading leaves an element marked
    // differently.
    EXPECT_EQ(fromGroup[static_cast<unsigned int>(i)].xmlInitialized(),
              fromChildren[static_cast<unsigned int>(i)].xmlInitialized());
    EXPECT_EQ(fromGroup[static_cast<unsigned int>(i)].specified(),
              fromChildren[static_cast<unsigned int>(i)].specified());
  }
}
}  // namespace

TEST(OxXmlVectorType, GroupWordsReadExactlyAsSingleValues) {
  // The seed fixes the engine's numbers, but the distributions are up to the standard library, so
  // the words can differ between platforms.
  std::mt19937 generator(91);
  std::vector<std::string> words;
  for (int i = 0; i < 400; ++i) words.push_back(randomWord(generator));
  {
    SCOPED_TRACE("double");
    // The same words go to all three types. Only agreement of the two forms is required, whatever
    // value a word yields, so text such as 1.5 or 1e400 can be used for integers as well.
    expectGroupReadsLikeElements<OxXmlBasicType<double> >(words);
  }
  {
    SCOPED_TRACE("int");
    expectGroupReadsLikeElements<OxXmlBasicType<int> >(words);
  }
  {
    SCOPED_TRACE("unsigned char");
    // The narrowest of the three: 255 still fits, while 256, 65536 and -3 are out of range.
    expectGroupReadsLikeElements<OxXmlBasicType<unsigned char> >(words);
  }
}
