/*
 * Round-trips vector, pair, map and set XML types through text. A template helper writes one
 * value, reads that text into a copy of a different value, then compares the result with the first
 * as an object and as text. The test below builds pairs of differing values and passes them to the
 * helper through a table of named callables, so covering another container takes one row and two
 * values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlSetType.h"
#include "xml/oxXmlVectorType.h"

// Containers written away from their defaults and read over objects that
// hold other contents: nothing of the target may survive the read, and the
// object read writes the same text again.

namespace {

using UInt = OxXmlBasicType<unsigned int>;
using Text = OxXmlBasicType<std::string>;
using UIntVector = OxXmlVectorType<UInt>;

const OxToken& rootToken() {
  static const OxToken token("http://www.example.org/filledRead#root");
  return token;
}

// The two arguments must differ, or a read that changed nothing would pass. T needs a copy
// constructor and operator== besides the XML calls. A failed ASSERT returns from this function
// only, so the caller's remaining rows still run.
template <class T>
void expectReadReplaces(const T& written, const T& held) {
  std::string text;
  ASSERT_TRUE(written.writeToBuffer(text, rootToken()));
  for (const bool initialised : {false, true}) {
    SCOPED_TRACE(initialised ? "initialised target" : "copied target");
    // Copied afresh in each pass, because the first read has already overwritten its own target.
    T target(held);
    if (initialised) target.xmlInit();
    ASSERT_TRUE(target.readFromBuffer(text));
    EXPECT_TRUE(target == written);
    // Writing again catches differences in the text that operator== might not look at.
    std::string again;
    ASSERT_TRUE(target.writeToBuffer(again, rootToken()));
    EXPECT_EQ(again, text);
  }
}

UIntVector uints(std::initializer_list<unsigned int> values) {
  UIntVector vector;
  for (unsigned int value : values) vector.pushBack(UInt(value));
  return vector;
}

}  // namespace

TEST(OxXmlContainerFilledRead, ReadReplacesWhatTheTargetHeld) {
  using Pair = OxXmlPairType<Text, UInt>;
  using Map = OxXmlMapType<Text, UIntVector>;
  using Set = OxXmlSetType<UInt>;
  using Nested = OxXmlVectorType<UIntVector>;
  using Pairs = OxXmlVectorType<OxXmlPairType<UInt, UInt> >;

  Map map;
  map.add(Text(std::string()), uints({}));
  // The key "b c" is in both maps, with 7 in the held one. The read must leave {0, 4294967295}
  // under it, not {7, 0, 4294967295}, and must drop "z".
  map.add(Text(std::string("b c")), uints({0, 4294967295u}));
  Map otherMap;
  otherMap.add(Text(std::string("b c")), uints({7}));
  otherMap.add(Text(std::string("z")), uints({1, 2}));

  Set set;
  set.add(UInt(0u));
  set.add(UInt(9u));
  Set otherSet;
  otherSet.add(UInt(5u));

  // The held vector is longer, three against two, and its inner sizes are 1, 0, 2 against 0, 2.
  // The read therefore has to shrink the outer vector, empty one inner vector and fill another.
  Nested nested;
  nested.pushBack(uints({}));
  nested.pushBack(uints({3, 0}));
  Nested otherNested;
  otherNested.pushBack(uints({1}));
  otherNested.pushBack(uints({}));
  otherNested.pushBack(uints({8, 8}));

  Pairs pairs;
  pairs.pushBack(OxXmlPairType<UInt, UInt>(UInt(0u), UInt(0u)));
  Pairs otherPairs;
  otherPairs.pushBack(OxXmlPairType<UInt, UInt>(UInt(1u), UInt(2u)));
  otherPairs.pushBack(OxXmlPairType<UInt, UInt>(UInt(3u), UInt(4u)));

  // Rows that capture by reference use the locals above, which is sound because the loop runs them
  // before the test returns.
  const std::vector<std::pair<const char*, std::function<void()> > > cases = {
      {"vector", [] { expectReadReplaces(uints({0, 5}), uints({9, 8, 7})); }},
      {"empty vector", [] { expectReadReplaces(uints({}), uints({9})); }},
      {"vector of texts",
       [] {
         OxXmlVectorType<Text> texts, other;
         texts.pushBack(Text(std::string()));
         // Blanks at both ends and in the middle must come back as part of one text, beside an
         // element that is empty.
         texts.pushBack(Text(std::string(" a b ")));
         other.pushBack(Text(std::string("q")));
         expectReadReplaces(texts, other);
       }},
      {"nested vectors", [&] { expectReadReplaces(nested, otherNested); }},
      {"vector of pairs", [&] { expectReadReplaces(pairs, otherPairs); }},
      {"pair", [] { expectReadReplaces(Pair(Text(std::string()), UInt(0u)), Pair(Text(std::string("n")), UInt(6u))); }},
      {"map", [&] { expectReadReplaces(map, otherMap); }},
      {"empty map", [&] { expectReadReplaces(Map(), otherMap); }},
      {"set", [&] { expectReadReplaces(set, otherSet); }},
      {"empty set", [&] { expectReadReplaces(Set(), otherSet); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    c.second();
  }
}
