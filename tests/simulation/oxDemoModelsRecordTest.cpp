// The demo-model fuzz target's key record against the sorted vector it
// replaced: the same answer to every insertion, through the table's growth.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "fuzz/oxDemoModelsRecord.h"

namespace {

/// The earlier record: a sorted vector, searched and inserted into.
template <class Key>
bool sortedInsert(std::vector<Key>& sorted, Key const& key) {
  auto const at = std::lower_bound(sorted.begin(), sorted.end(), key);
  if (at != sorted.end() && *at == key) return true;
  sorted.insert(at, key);
  return false;
}

struct Case {
  char const* name;
  std::size_t room;
  std::size_t inserts;
  /// Each word is drawn from [0, range] (a small range repeats keys often);
  /// every fourth insertion repeats an earlier key besides.
  std::uint64_t range;
};

template <std::size_t N>
void expectSameAsSorted(Case const& c) {
  SCOPED_TRACE(c.name);
  using Key = typename OxFuzzDemoModels::KeyRecord<N>::Key;
  OxFuzzDemoModels::KeyRecord<N> record(c.room);
  std::vector<Key> sorted;
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::uint64_t> word(0, c.range);
  std::vector<Key> inserted;
  std::size_t repeats = 0;
  for (std::size_t i = 0; i < c.inserts; ++i) {
    Key key;
    if (i % 4 == 3) {
      key = inserted[std::uniform_int_distribution<std::size_t>(0, inserted.size() - 1)(random)];
    } else {
      for (std::uint64_t& w : key) w = word(random);
    }
    inserted.push_back(key);
    bool const met = sortedInsert(sorted, key);
    repeats += met;
    ASSERT_EQ(record.insert(key), met) << "insertion " << i;
  }
  EXPECT_EQ(record.size(), sorted.size());
  // Every key is still found after the last growth.
  for (Key const& key : sorted) ASSERT_TRUE(record.insert(key));
  EXPECT_GT(repeats, 0u);
}

Case const theCases[] = {
    {"within the first table", 64, 40, 3},
    {"growing, words of a small range", 1, 20000, 40},
    {"growing, words of a large range", 8, 20000, 1u << 20},
    {"full-width words", 1024, 5000, ~std::uint64_t(0)},
};

TEST(DemoModelsKeyRecord, AnswersAsTheSortedVector) {
  for (Case const& c : theCases) {
    expectSameAsSorted<2>(c);
    expectSameAsSorted<3>(c);
  }
}

}  // namespace
