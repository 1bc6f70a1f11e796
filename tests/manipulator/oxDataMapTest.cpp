/*
 * Exercises OxDataMap as a store in which the type of a value, together with its key, decides
 * which entry is meant: adding, looking up, copying, merging, subset matching and the XML form.
 * Most tests build a map, pass it through one operation and read the outcome back through lookup
 * or ==, so those two carry most of the checks. fullMap supplies the shared rich example for the
 * copy, clear, subset and XML tests, while randomMap feeds the repeated read test. Each test makes
 * its own maps; only the colour sets are objects that outlive a test, and they are read through
 * const references.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/oxManipTokens.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Wraps each plain number in the element type of the vector, so that expected values can be
// written as brace lists and compared with ==.
OxDataMap::RealVector realVector(std::initializer_list<double> values) {
  OxDataMap::RealVector v;
  for (double x : values) v.pushBack(OxXmlBasicType<double>(x));
  return v;
}

OxDataMap::IntegerVector integerVector(std::initializer_list<unsigned int> values) {
  OxDataMap::IntegerVector v;
  for (unsigned int x : values) v.pushBack(OxXmlBasicType<unsigned int>(x));
  return v;
}

/// A map that uses all six maps, with a nested map two levels deep.
OxDataMap fullMap() {
  // Built from the inside out: depth 2 goes into inner, inner into nested, and nested into the
  // result under "surface".
  OxDataMap inner;
  inner.add("depth", 2u);
  OxDataMap nested;
  nested.add("colour", std::string("red"));
  nested.add("inner", inner);
  // The base entries matter to other tests: the subset cases rely on stringKey1 holding
  // "stringValue1", and the XML test on stringKey5 holding 1.1 as a real.
  OxDataMap map = OxDataMap::testObject();
  // 4294967295 is the largest 32-bit unsigned value, so a round trip through a signed type would
  // not bring it back.
  map.add("ids", integerVector({4, 0, 4294967295u}));
  // 0.1 has no exact binary form and -2.5e-300 needs an exponent, so the XML round trip succeeds
  // only if enough digits are written and read.
  map.add("weights", realVector({0.1, -2.5e-300}));
  map.add("surface", nested);
  return map;
}

TEST(OxDataMap, AddReplacesAndTheValueTypeChoosesTheMap) {
  OxDataMap map;
  map.add("k", 1.0);
  map.add("k", 3.0);
  double real = 0;
  ASSERT_TRUE(map.lookup("k", real));
  EXPECT_EQ(real, 3.0);

  // The starting value shows that a failed lookup leaves its output alone; the integer below is
  // checked the same way.
  std::string text = "unchanged";
  EXPECT_FALSE(map.lookup("k", text));
  EXPECT_EQ(text, "unchanged");
  unsigned int integer = 7;
  EXPECT_FALSE(map.lookup("k", integer));
  EXPECT_EQ(integer, 7u);

  // One key in all six maps at once, with unrelated values.
  map.add("k", std::string("text"));
  map.add("k", 9u);
  map.add("k", integerVector({1, 2}));
  map.add("k", realVector({0.5}));
  OxDataMap nested;
  nested.add("x", 1u);
  map.add("k", nested);
  ASSERT_TRUE(map.lookup("k", text));
  EXPECT_EQ(text, "text");
  ASSERT_TRUE(map.lookup("k", integer));
  EXPECT_EQ(integer, 9u);
  // The real is still 3.0 after five adds under the same key, because an add replaces only a value
  // of its own type.
  ASSERT_TRUE(map.lookup("k", real));
  EXPECT_EQ(real, 3.0);
  OxDataMap::IntegerVector ints;
  ASSERT_TRUE(map.lookup("k", ints));
  EXPECT_EQ(ints, integerVector({1, 2}));
  OxDataMap::RealVector reals;
  ASSERT_TRUE(map.lookup("k", reals));
  EXPECT_EQ(reals, realVector({0.5}));
  OxDataMap out;
  ASSERT_TRUE(map.lookup("k", out));
  EXPECT_EQ(out, nested);
  // The output still holds the nested map from the lookup before, which a failed lookup must not
  // clear.
  EXPECT_FALSE(map.lookup("absent", out));
  EXPECT_EQ(out, nested);
}

TEST(OxDataMap, LongKeysAsTextOrStringFindTheirOwnValues) {
  // Keys past the short-string buffer, looked up one after the other as
  // text and as strings, each finds its own entry.
  OxDataMap map;
  // The two keys, and the absent one looked up below, are all 30 characters long and share the
  // prefix "oxSurfaceTension", so length or a partial comparison cannot tell them apart.
  map.add("oxSurfaceTensionSpringConstant", 20000.0);
  map.add("oxSurfaceTensionDamperConstant", 12.0);
  // The second round repeats the lookups after a miss and a std::string key, so anything left over
  // from an earlier lookup would show.
  for (int round = 0; round < 2; ++round) {
    double k = 0.0, c = 0.0, e = -1.0;
    EXPECT_TRUE(map.lookup("oxSurfaceTensionSpringConstant", k));
    EXPECT_TRUE(map.lookup(std::string("oxSurfaceTensionDamperConstant"), c));
    EXPECT_FALSE(map.lookup("oxSurfaceTensionSpringExponent", e));
    EXPECT_EQ(k, 20000.0);
    EXPECT_EQ(c, 12.0);
    EXPECT_EQ(e, -1.0);
  }
}

TEST(OxDataMap, ClearKeepsTheNestedMapUsable) {
  OxDataMap map = fullMap();
  map.clear();
  EXPECT_EQ(map, OxDataMap());
  OxDataMap nested;
  nested.add("a", 1.0);
  map.add("n", nested);
  OxDataMap out;
  ASSERT_TRUE(map.lookup("n", out));
  EXPECT_EQ(out, nested);
}

TEST(OxDataMap, CopiesAreDeep) {
  OxDataMap const original = fullMap();
  OxDataMap copy(original);
  EXPECT_EQ(copy, original);
  OxDataMap surface;
  ASSERT_TRUE(copy.lookup("surface", surface));
  // Changes the nested map taken from the copy and puts it back; the original must still say "red"
  // two steps later.
  surface.add("colour", std::string("blue"));
  copy.add("surface", surface);
  EXPECT_NE(copy, original);
  // Overwrites the edited map with the original's own, so the colour read next comes from the
  // original.
  ASSERT_TRUE(original.lookup("surface", surface));
  std::string colour;
  ASSERT_TRUE(surface.lookup("colour", colour));
  EXPECT_EQ(colour, "red");

  OxDataMap assigned;
  assigned = original;
  EXPECT_EQ(assigned, original);
  // The alias gives a self-assignment without the same name on both sides, which some compilers
  // warn about. The content must survive it.
  auto const& sameAssigned = assigned;
  assigned = sameAssigned;
  EXPECT_EQ(assigned, original);
  assigned.clear();
  // Compares with a newly built map, so a change that reached the original through the cleared one
  // would be seen.
  EXPECT_EQ(original, fullMap());

  // The copy is blue and the original red by now, so both sides are false; the point is that
  // equality and == agree.
  EXPECT_TRUE(original.equality(&copy) == (copy == original));
  EXPECT_FALSE(original.equality(nullptr));
  OxXmlBasicType<double> const other(1.0);
  EXPECT_FALSE(original.equality(&other));
  // The caller owns what clone and newObject return, hence the deletes. The checks in between are
  // EXPECTs, which let the test go on to them.
  OxXmlObject* clone = original.clone();
  EXPECT_TRUE(original.equality(clone));
  delete clone;
  OxXmlObject* fresh = original.newObject();
  EXPECT_TRUE(OxDataMap::nullObject().equality(fresh));
  delete fresh;
}

TEST(OxDataMap, ExtendByMergesNestedMapsAndOtherWins) {
  OxDataMap inner;
  inner.add("keep", 1u);
  inner.add("shared", 1.0);
  OxDataMap mine;
  mine.add("k", 1.0);
  mine.add("only mine", std::string("x"));
  mine.add("surface", inner);

  OxDataMap otherInner;
  otherInner.add("shared", 2.0);
  otherInner.add("new", std::string("n"));
  OxDataMap other;
  other.add("k", 2.0);
  other.add("v", realVector({1, 2}));
  other.add("surface", otherInner);
  other.add("fresh", otherInner);

  // For "surface", {keep 1, shared 1.0} extended by {shared 2.0, new "n"} must give {keep 1,
  // shared 2.0, new "n"}. A plain replacement would lose "keep".
  mine.extendBy(other);
  double real = 0;
  ASSERT_TRUE(mine.lookup("k", real));
  EXPECT_EQ(real, 2.0);
  std::string text;
  EXPECT_TRUE(mine.lookup("only mine", text));
  OxDataMap::RealVector v;
  ASSERT_TRUE(mine.lookup("v", v));
  EXPECT_EQ(v, realVector({1, 2}));

  OxDataMap merged;
  ASSERT_TRUE(mine.lookup("surface", merged));
  unsigned int keep = 0;
  EXPECT_TRUE(merged.lookup("keep", keep)) << "keys only in this object's nested map survive";
  ASSERT_TRUE(merged.lookup("shared", real));
  EXPECT_EQ(real, 2.0);
  EXPECT_TRUE(merged.lookup("new", text));
  OxDataMap fresh;
  ASSERT_TRUE(mine.lookup("fresh", fresh));
  EXPECT_EQ(fresh, otherInner);
  // Follows from the merge rule: where both maps hold a key, the other's value wins, so the result
  // contains all that the other asks for.
  EXPECT_TRUE(mine.satisfies(other));
}

TEST(OxDataMap, SatisfiesIsARecursiveExactSubsetTest) {
  OxDataMap const full = fullMap();
  EXPECT_TRUE(full.satisfies(OxDataMap()));
  EXPECT_TRUE(OxDataMap().satisfies(OxDataMap()));
  EXPECT_TRUE(full.satisfies(full));

  // fullMap only adds keys to this object, so it satisfies it, while the reverse fails for want of
  // "ids", "weights" and "surface".
  OxDataMap smaller = OxDataMap::testObject();
  EXPECT_TRUE(full.satisfies(smaller));
  EXPECT_FALSE(smaller.satisfies(full));

  OxDataMap sum;
  // In doubles 0.1 + 0.2 is 0.30000000000000004, not 0.3, so this requirement fails unless a
  // tolerance is applied.
  sum.add("x", 0.1 + 0.2);
  OxDataMap required;
  required.add("x", 0.3);
  EXPECT_FALSE(sum.satisfies(required));

  struct Case {
    char const* name;
    OxDataMap requirement;
    bool satisfied;
  };
  // Builds a map inside an expression, which lets each row of the table below carry its own
  // requirement.
  auto with = [](auto const& f) {
    OxDataMap m;
    f(m);
    return m;
  };
  Case const cases[] = {
      {"string equal", with([](OxDataMap& m) { m.add("stringKey1", std::string("stringValue1")); }), true},
      {"string differs", with([](OxDataMap& m) { m.add("stringKey1", std::string("other")); }), false},
      {"key in another map", with([](OxDataMap& m) { m.add("stringKey1", 1u); }), false},
      {"vector equal", with([](OxDataMap& m) {
         m.add("ids", integerVector({4, 0, 4294967295u}));
       }),
       true},
      {"vector shorter", with([](OxDataMap& m) {
         // A vector is compared as a whole: {4, 0} is a prefix of the stored {4, 0, 4294967295}
         // and still does not match.
         m.add("ids", integerVector({4, 0}));
       }),
       false},
      {"nested subset", with([](OxDataMap& m) {
         // Leaves out "colour", which the stored map has; nested maps are matched as subsets too,
         // not by equality.
         OxDataMap inner;
         inner.add("depth", 2u);
         OxDataMap nested;
         nested.add("inner", inner);
         m.add("surface", nested);
       }),
       true},
      {"nested mismatch deep", with([](OxDataMap& m) {
         // Only the innermost value differs, 3 against the stored 2, so the mismatch has to travel
         // up through two levels.
         OxDataMap inner;
         inner.add("depth", 3u);
         OxDataMap nested;
         nested.add("inner", inner);
         m.add("surface", nested);
       }),
       false},
      {"nested absent", with([](OxDataMap& m) { m.add("nowhere", OxDataMap()); }), false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(full.satisfies(c.requirement), c.satisfied);
  }
}

TEST(OxDataMap, ColourSets) {
  // Equal addresses mean that repeated calls return the same object instead of building a new one.
  EXPECT_EQ(&OxDataMap::redColor(), &OxDataMap::redColor());
  unsigned int both = 7;
  ASSERT_TRUE(OxDataMap::redColor().lookup(OxManip::OxRenderBothSidesToken, both));
  EXPECT_EQ(both, 1u);
  double shininess = 0;
  ASSERT_TRUE(OxDataMap::redColor().lookup(OxManip::OxShininessToken, shininess));
  EXPECT_EQ(shininess, 5.0);

  OxDataMap const& bounding = OxDataMap::boundingColor();
  double value = -1;
  // An absent emission entry is reported as not found, not as a zero value.
  EXPECT_FALSE(bounding.lookup(OxManip::OxEmissionRedToken, value));
  ASSERT_TRUE(bounding.lookup(OxManip::OxRenderBothSidesToken, both));
  EXPECT_EQ(both, 0u);
  ASSERT_TRUE(bounding.lookup(OxManip::OxSurfaceTensionSpringConstantToken, value));
  EXPECT_EQ(value, 100000.0);
  ASSERT_TRUE(bounding.lookup(OxManip::OxDiffuseGreenToken, value));
  EXPECT_EQ(value, 0.7);

  // Row by row: one diffuse value, the emission and the shininess.
  struct Row {
    char const* name;
    OxDataMap const& set;
    double diffuseBlue;
    bool emission;
    double shininess;
  };
  Row const rows[] = {
      {"yellow", OxDataMap::yellowColor(), 0.4, true, 0.1},
      {"white", OxDataMap::whiteColor(), 0.9, false, 5},
      {"green", OxDataMap::greenColor(), 0.1, false, 5},
      {"blue", OxDataMap::blueColor(), 0.8, false, 5},
      {"red", OxDataMap::redColor(), 0.1, false, 5},
      {"default manipulator", OxDataMap::defaultManipColor(), 0.9, false, 5},
      {"bounding", OxDataMap::boundingColor(), 0.2, false, 5},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(row.set.lookup(OxManip::OxDiffuseBlueToken, value));
    EXPECT_EQ(value, row.diffuseBlue);
    // Compares whether the entry exists, not its value. A miss leaves the diffuse value in place,
    // so the next lookup is asserted before the value is compared.
    EXPECT_EQ(row.set.lookup(OxManip::OxEmissionAlphaToken, value), row.emission);
    ASSERT_TRUE(row.set.lookup(OxManip::OxShininessToken, value));
    EXPECT_EQ(value, row.shininess);
    std::string text;
    EXPECT_FALSE(row.set.lookup(OxManip::OxTextureFilenameToken, text));
  }
  double emission = 0;
  ASSERT_TRUE(OxDataMap::yellowColor().lookup(OxManip::OxEmissionBlueToken, emission));
  EXPECT_EQ(emission, 0.2);
  ASSERT_TRUE(OxDataMap::defaultManipColor().lookup(OxManip::OxSpecularGreenToken, value));
  EXPECT_EQ(value, 0.5);
}

TEST(OxDataMap, XmlFormAndRoundTrip) {
  OxDataMap const map = fullMap();
  std::string text;
  ASSERT_TRUE(map.writeToBuffer(text, OxManip::OxDataMapToken));
  // Elements in byte order of their names; entries in key order.
  std::size_t const order[] = {text.find("\n <dataMapMap>"),       text.find("\n <integerMap>"),
                               text.find("\n <integerVectorMap>"), text.find("\n <realMap>"),
                               text.find("\n <realVectorMap>"),    text.find("\n <stringMap>")};
  // Presence must be checked first: npos is the largest size_t, so a missing last element would
  // pass the order test below.
  for (std::size_t i = 0; i < 6; ++i) ASSERT_NE(order[i], std::string::npos) << i << text;
  for (std::size_t i = 1; i < 6; ++i) EXPECT_LT(order[i - 1], order[i]) << i;
  // The double nearest to 1.1 written with 20 significant digits; 17 are enough to restore any
  // double exactly.
  EXPECT_NE(text.find("<element>\n   <key>stringKey5</key>\n   <value>1.1000000000000000888</value>"),
            std::string::npos)
      << text;
  EXPECT_LT(text.find("stringKey1"), text.find("stringKey2"));

  OxDataMap back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, map);
  EXPECT_TRUE(OxScratchFolder::selfTestOf(map));
}

/// A map of random entries with nested maps down to `depth` levels.
OxDataMap randomMap(std::mt19937& random, int depth) {
  // Each kind of entry draws from nine key names, so a repeated draw replaces an entry and a map
  // may hold fewer than drawn, or none. C++ does not fix the order in which the arguments of a
  // call are evaluated, so the content for a given seed can vary between compilers; do not rely on
  // particular values.
  OxDataMap map;
  for (unsigned int i = random() % 4; i > 0; --i) map.add("r" + std::to_string(random() % 9), random() * 0.5);
  for (unsigned int i = random() % 3; i > 0; --i)
    map.add("s" + std::to_string(random() % 9), std::to_string(random()));
  if (depth > 0)
    for (unsigned int i = random() % 3; i > 0; --i)
      map.add("n" + std::to_string(random() % 9), randomMap(random, depth - 1));
  return map;
}

TEST(OxDataMap, EveryMapReadsItsOwnNestedMaps) {
  // Maps read one after another, into new maps and into copies of maps read
  // before, each end up with the nested maps of their own document.
  std::mt19937 random(3);
  std::vector<OxDataMap> written;
  // Keeps each map alive to the end, so that the last loop can tell whether a later read disturbed
  // an earlier map.
  std::vector<std::unique_ptr<OxDataMap> > read;
  for (int i = 0; i < 40; ++i) {
    written.push_back(randomMap(random, 3));
    std::string text;
    ASSERT_TRUE(written.back().writeToBuffer(text, OxManip::OxDataMapToken));
    // The first pass takes a new map, as there is nothing to copy. Later an odd draw gives a new
    // map and an even one a copy of the map read last, whose old entries must be gone after the
    // read.
    read.emplace_back(read.empty() || random() % 2 ? new OxDataMap : new OxDataMap(*read.back()));
    ASSERT_TRUE(read.back()->readFromBuffer(text)) << text;
    std::string again;
    ASSERT_TRUE(read.back()->writeToBuffer(again, OxManip::OxDataMapToken));
    // Equal text shows that nothing from the copied map was left behind or merged in.
    EXPECT_EQ(again, text);
  }
  for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(*read[i], written[i]) << i;
}

TEST(OxDataMap, HostileDocuments) {
  OxDataMap untouched = OxDataMap::testObject();
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(untouched.readFromBuffer(""));
    EXPECT_FALSE(untouched.readFromBuffer("not xml at all"));
  }
  // Input without any XML element fails before the map is changed, so the earlier entries stay.
  EXPECT_EQ(untouched, OxDataMap::testObject());

  // Nesting far beyond any real surface description is cut off with a
  // message instead of exhausting the stack.
  std::string deep = "<dataMap xmlns=\"http://www.oxtoolkit.org/namespace/mn#\">";
  std::string tail;
  for (int i = 0; i < 20000; ++i) {
    // Opens 20000 levels, far past the limit of 256 named in the message. The closing tags gather
    // in tail, which works because each level closes with the same text.
    deep += "<dataMapMap><element><key>k</key><value>";
    tail += "</value></element></dataMapMap>";
  }
  // "after" stands behind the whole nest at the outermost level, so finding it in the map shows
  // that the skipped part was consumed up to its matching end.
  deep += tail + "<realMap><element><key>after</key><value>4</value></element></realMap></dataMap>";
  OxDataMap read;
  Ox::PrintCapture capture;
  read.readFromBuffer(deep);
  EXPECT_NE(capture.text().find("OxDataMap::read(): data maps nested deeper than 256"), std::string::npos)
      << capture.text().substr(0, 200);
  double after = 0;
  EXPECT_TRUE(read.lookup("after", after)) << "the members after the cut are still read";
  EXPECT_EQ(after, 4.0);

  // A truncated document keeps what was read and fails.
  std::string text;
  ASSERT_TRUE(fullMap().writeToBuffer(text, OxManip::OxDataMapToken));
  OxDataMap partial;
  // Half of the text lacks the closing root tag, so the read has to report failure.
  EXPECT_FALSE(partial.readFromBuffer(text.substr(0, text.size() / 2)));
}

}  // namespace
