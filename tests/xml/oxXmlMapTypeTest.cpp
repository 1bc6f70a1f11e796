/*
 * Exercises a keyed map type that is also an XML element: the text it writes, what it takes when
 * read, and how its lookup, index, erase and comparison calls behave. The tests build maps with
 * key() and real(), turn them into text with memberText() or fill them from text with readRoot(),
 * and check the outcome mostly through keysOf(), which shows the order of iteration. An
 * Ox::PrintCapture gathers what is printed during a test or a case, so a check can ask for an
 * exact message or for silence. Maps also nest, as in the friction map, whose values are maps of
 * reals.
 */
#include <gtest/gtest.h>

#include "foundCore/oxPrint.h"
#include "tests/xml/oxXmlContainerTestUtil.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlWriter.h"

using OxContainerTestText = OxXmlBasicType<std::string>;
using OxContainerTestRealMap = OxXmlMapType<OxContainerTestText, OxXmlBasicType<double> >;
using OxContainerTestFrictionMap = OxXmlMapType<OxContainerTestText, OxContainerTestRealMap>;

using OxXmlContainerTest::memberText;
using OxXmlContainerTest::readRoot;

namespace {
OxContainerTestText key(const char* text) { return OxContainerTestText(text); }

OxXmlBasicType<double> real(double value) { return OxXmlBasicType<double>(value); }

// Joins the keys in iteration order, each followed by a semicolon, so one string comparison checks
// the set of keys and their order together. An empty map gives an empty string.
std::string keysOf(const OxContainerTestRealMap& map) {
  std::string keys;
  for (const auto& entry : map.mapContainer()) keys += entry.first.value() + ";";
  return keys;
}

// Stops just before the line number. A test either appends the number and the rest of the message,
// or checks only that the output begins with this text.
const char* const FormatMessage =
    "OxXmlMapType Error: file not valid.\n\tKey map format not correct.\n\tFile: buffer\n\tLine: ";
}  // namespace

TEST(OxXmlMapType, DocumentFormsOfTheExamples) {
  OxContainerTestRealMap realMap;
  // Added before alpha on purpose: the expected text has alpha first, so the output must follow
  // the key order and not the order of insertion.
  realMap.add(key("beta"), real(0.25));
  realMap.add(key("alpha"), real(1.5));
  const std::string realText =
      "<realMap>\n"
      " <element>\n  <key>alpha</key>\n  <value>1.5</value>\n </element>\n"
      " <element>\n  <key>beta</key>\n  <value>0.25</value>\n </element>\n"
      "</realMap>\n";
  EXPECT_EQ(memberText(realMap, "realMap"), realText);
  OxContainerTestRealMap realBack;
  EXPECT_TRUE(readRoot(realBack, realText));
  EXPECT_TRUE(realBack == realMap);

  OxContainerTestFrictionMap friction;
  // An empty map as a value is written as a nil element, not as a start and end tag pair, and must
  // read back as an equal empty map without any message.
  friction.add(key("wood"), OxContainerTestRealMap());
  friction.add(key("steel"), OxContainerTestRealMap(key("rubber"), real(0.5)));
  const std::string frictionText =
      "<kineticFrictionMap>\n"
      " <element>\n  <key>steel</key>\n  <value>\n"
      "   <element>\n    <key>rubber</key>\n    <value>0.5</value>\n   </element>\n"
      "  </value>\n </element>\n"
      " <element>\n  <key>wood</key>\n  <value xsi:nil=\"true\"/>\n </element>\n"
      "</kineticFrictionMap>\n";
  EXPECT_EQ(memberText(friction, "kineticFrictionMap"), frictionText);
  Ox::PrintCapture capture;
  OxContainerTestFrictionMap frictionBack;
  EXPECT_TRUE(readRoot(frictionBack, frictionText));
  EXPECT_TRUE(frictionBack == friction);
  EXPECT_EQ(capture.text(), "");
}

TEST(OxXmlMapType, KeysAreOrderedByBytes) {
  OxContainerTestRealMap map;
  // In bytes 'B' (0x42) comes before 'a' (0x61), and a key comes before a longer key that it
  // begins, so alpha precedes alphabet.
  for (const char* k : {"alpha", "alphabet", "Beta", "beta"}) map.add(key(k), real(1));
  EXPECT_EQ(keysOf(map), "Beta;alpha;alphabet;beta;");
}

TEST(OxXmlMapType, ReadingTakesChildrenByPositionAndTheLastEntryWins) {
  struct Case {
    const char* name;
    const char* body;
    std::string keys;
    // Zero also stands for "no such key", because the check below turns a null lookup result into
    // 0.0.
    double alpha;
  };
  // The names inside an entry do not matter: k and v serve as key and value because they come
  // first and second. With a repeated key the later value, 2, replaces the 1 read before it.
  const Case cases[] = {
      {"repeated key",
       "<m><element><key>alpha</key><value>1</value></element>"
       "<element><key>alpha</key><value>2</value></element></m>",
       "alpha;", 2},
      {"keys in descending order",
       "<m><element><key>b</key><value>2</value></element><element><key>alpha</key><value>1</value></"
       "element></m>",
       "alpha;b;", 1},
      {"other child names", "<m><element><k>alpha</k><v>3</v></element></m>", "alpha;", 3},
      {"empty element", "<m></m>", "", 0},
      {"empty-element tag", "<m/>", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    // The entry "old" is in none of the expected key strings, so each case also shows that reading
    // discards the earlier contents, even for an element without children.
    OxContainerTestRealMap map(key("old"), real(9));
    EXPECT_TRUE(readRoot(map, c.body));
    EXPECT_EQ(keysOf(map), c.keys);
    const OxXmlBasicType<double>* alpha = map.lookupPointer(key("alpha"));
    EXPECT_EQ(alpha ? alpha->value() : 0.0, c.alpha);
    EXPECT_EQ(capture.text(), "");
  }
}

TEST(OxXmlMapType, AnUnexpectedChildIsReportedAndSkippedAsAWhole) {
  Ox::PrintCapture capture;
  OxContainerTestRealMap map;
  // The skipped item holds a complete element with key x. If only the item tag were passed over, x
  // would turn up among the keys; instead b, which follows, is still read although the result is
  // false.
  EXPECT_FALSE(readRoot(map,
                        "<m>\n<element><key>a</key><value>1</value></element>\n"
                        "<item><element><key>x</key><value>5</value></element></item>\n"
                        "<element><key>b</key><value>2</value></element>\n</m>"));
  EXPECT_EQ(keysOf(map), "a;b;");
  EXPECT_EQ(capture.text(), std::string(FormatMessage) + "3" + "\tExpected element but received item.");
}

TEST(OxXmlMapType, MalformedEntriesAreReportedAndReadingStaysInStep) {
  struct Case {
    const char* name;
    const char* body;
    std::string keys;
  };
  // Unlike an unexpected child of the map, these faults leave the read result true. An entry with
  // a key but no value still adds its key, while one without children adds nothing.
  const Case cases[] = {
      {"surplus child",
       "<m><element><key>a</key><value>1</value><extra><x>1</x></extra></element>"
       "<element><key>b</key><value>2</value></element></m>",
       "a;b;"},
      {"missing value",
       "<m><element><key>a</key></element><element><key>b</key><value>2</value></element></m>", "a;b;"},
      {"entry without children", "<m><element></element><element><key>b</key><value>2</value></element></m>",
       "b;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    OxContainerTestRealMap map;
    EXPECT_TRUE(readRoot(map, c.body));
    EXPECT_EQ(keysOf(map), c.keys);
    EXPECT_EQ(capture.count(), 1);
    // rfind() with position 0 can match only at the very start, so this is a "begins with" test;
    // the line number and the rest of the message are left open.
    EXPECT_EQ(capture.text().rfind(FormatMessage, 0), 0u);
  }
}

TEST(OxXmlMapType, TableOperations) {
  OxContainerTestRealMap map;
  map.add(key("c"), real(3));
  map.add(key("a"), real(1));
  map.add(key("b"), real(2));

  // The -1 marks the variable, so the check after the failed lookup shows that a miss leaves the
  // output argument alone.
  OxXmlBasicType<double> out(-1);
  EXPECT_FALSE(map.lookup(key("zz"), out));
  EXPECT_EQ(out.value(), -1);
  EXPECT_EQ(map.lookupPointer(key("zz")), nullptr);
  EXPECT_TRUE(map.lookup(key("b"), out));
  EXPECT_EQ(out.value(), 2);

  // Unlike lookup(), keyIndex() writes its argument on a miss too: after the failed call the 2
  // found for "c" has become 3, here equal to the number of entries.
  unsigned int index = 99;
  EXPECT_TRUE(map.keyIndex(key("c"), index));
  EXPECT_EQ(index, 2u);
  EXPECT_FALSE(map.keyIndex(key("zz"), index));
  EXPECT_EQ(index, 3u);
  OxContainerTestText found("unchanged");
  // Indices count from 0 in key order, so with a, b and c index 1 is "b" and 3 is one past the
  // end, which is refused with the argument untouched.
  EXPECT_FALSE(map.indexKey(3, found));
  EXPECT_EQ(found.value(), "unchanged");
  EXPECT_TRUE(map.indexKey(1, found));
  EXPECT_EQ(found.value(), "b");

  // Adding under an existing key replaces the value, so the size stays 3.
  map.add(key("a"), real(10));
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.lookupPointer(key("a"))->value(), 10);
  EXPECT_FALSE(map.erase(key("zz")));
  EXPECT_TRUE(map.erase(key("a")));
  EXPECT_EQ(map.size(), 2u);

  EXPECT_EQ(map.testKey().value(), "testValue");
  EXPECT_TRUE(map.selfTest());
  EXPECT_TRUE(OxContainerTestRealMap().equalsDefault());
  EXPECT_FALSE(map.equalsDefault());
}

TEST(OxXmlMapType, Equality) {
  OxContainerTestRealMap a;
  a.add(key("x"), real(1));
  a.add(key("y"), real(2));
  // Filled in the opposite order from a, to show that equality depends on the entries and not on
  // how they were added.
  OxContainerTestRealMap b;
  b.add(key("y"), real(2));
  b.add(key("x"), real(1));
  EXPECT_TRUE(a == b);
  b.add(key("y"), real(3));
  EXPECT_FALSE(a == b);
  // equality() takes a pointer and answers false for null. It also answers false for a map with
  // another value type, even when both maps are empty.
  EXPECT_FALSE(a.equality(nullptr));
  const OxXmlMapType<OxContainerTestText, OxXmlBasicType<int> > other;
  EXPECT_FALSE(OxContainerTestRealMap().equality(&other));
  // The caller owns the clone, which comes back as a pointer to the base class and is deleted
  // through it.
  OxXmlObject* copy = a.clone();
  EXPECT_TRUE(a.equality(copy));
  delete copy;
}
