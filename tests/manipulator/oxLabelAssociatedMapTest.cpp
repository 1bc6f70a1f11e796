// Label-associated maps: one value per unordered pair of labels.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxLabelAssociatedRealMap.h"
#include "tests/support/oxSelfTestScratch.h"

// The table is a triangle: row i holds i + 1 entries, and a pair is found at the row of its larger
// index and the column of its smaller one. Seven labels thus take 28 entries, and (0, 1) and (1,
// 0) both read row 1, column 0.
TEST(OxLabelAssociatedRealMap, PairsShareOneEntryWhicheverTheOrder) {
  OxLabelAssociatedRealMap const map = OxLabelAssociatedRealMap::testObject();
  Ox::PrintCapture capture;
  EXPECT_EQ(map.value("aluminum", "steel").value(), 0.61);
  EXPECT_EQ(map.value("steel", "aluminum").value(), 0.61);
  EXPECT_EQ(map.valueByIndex(0, 1).value(), 0.61);
  EXPECT_EQ(map.valueByIndex(1, 0).value(), 0.61);
  EXPECT_EQ(map.value("steel", "steel").value(), 0.74);
  EXPECT_EQ(map.value("teflon", "wood").value(), 0.0);
  EXPECT_EQ(map.valueByIndex(3, 5).value(), 0.0) << "read as (5, 3)";
  EXPECT_EQ(capture.count(), 0);
  ASSERT_EQ(map.table().size(), 7u);
  for (unsigned int i = 0; i < 7; ++i) EXPECT_EQ(map.table()[i].size(), i + 1);
}

TEST(OxLabelAssociatedRealMap, MissingLabelsAndIndicesAreReported) {
  OxLabelAssociatedRealMap map = OxLabelAssociatedRealMap::testObject();
  OxLabelAssociatedRealMap const before = map;
  struct Case {
    char const* name;
    // Returns true when the map answers as it should for a missing entry: zero for a read, false
    // for a write.
    std::function<bool()> call;
    std::string message;
  } const cases[] = {
      {"index beyond the rows", [&] { return map.valueByIndex(7, 0).value() == 0.0; },
       "OxLabelAssociatedMap::setLinkCollisionCanditate link value (7) exceeds link map dimension\n"},
      {"value of an unknown label", [&] { return map.value("steel", "glass").value() == 0.0; },
       "OxLabelAssociatedMap::value-->label does not exist"},
      {"set with an unknown label", [&] { return !map.setValue("steel", "glass", 0.2); },
       "OxLabelAssociatedMap::setValue-->label (glass) does not exist"},
      {"set beyond the rows", [&] { return !map.setValueByIndex(2, 9, 0.2); },
       "OxLabelAssociatedMap::setValueByIndex value (9) exceeds link map dimension\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    EXPECT_TRUE(c.call());
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(capture.lastType(), 4);
    // Neither a failed read nor a refused write may add a label or alter an entry.
    EXPECT_TRUE(map == before);
  }
}

TEST(OxLabelAssociatedRealMap, AddingAKnownLabelChangesNothing) {
  OxLabelAssociatedRealMap map = OxLabelAssociatedRealMap::testObject();
  OxLabelAssociatedRealMap const before = map;
  map.addLabel("rubber");
  EXPECT_TRUE(map == before);
  // A new label gets the next row, here row 7 with eight entries, so that it has a value with each
  // earlier label and with itself.
  map.addLabel("glass");
  EXPECT_EQ(map.table().size(), 8u);
  EXPECT_EQ(map.table()[7].size(), 8u);
  EXPECT_TRUE(map.setValue("glass", "rubber", 0.9));
  EXPECT_EQ(map.value("rubber", "glass").value(), 0.9);
}

TEST(OxLabelAssociatedRealMap, ResizeBuildsTheFullTriangle) {
  OxLabelAssociatedRealMap map;
  // The argument is the highest index, not a count: 2 gives rows 0, 1 and 2.
  map.resize(2);
  ASSERT_EQ(map.table().size(), 3u);
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(map.table()[i].size(), i + 1);
  // Only the last row gets a label, "null", which names row 2.
  ASSERT_EQ(map.labels().size(), 1u);
  OxXmlBasicType<unsigned int> row;
  ASSERT_TRUE(map.labels().lookup(OxXmlBasicType<std::string>("null"), row));
  EXPECT_EQ(row.value(), 2u);
}

TEST(OxLabelAssociatedRealMap, CopiesCompareAndRoundTrip) {
  OxLabelAssociatedRealMap const sample = OxLabelAssociatedRealMap::testObject();
  OxLabelAssociatedRealMap copy = sample;
  EXPECT_TRUE(copy == sample);
  // A single changed entry on the diagonal has to be enough to make the maps differ.
  copy.setValue("wood", "wood", 0.4);
  EXPECT_FALSE(copy == sample);
  std::string buffer;
  ASSERT_TRUE(sample.writeToBuffer(buffer, OxLabelAssociatedRealMap::classToken()));
  OxLabelAssociatedRealMap fresh;
  ASSERT_TRUE(fresh.readFromBuffer(buffer));
  EXPECT_TRUE(fresh == sample) << buffer;
  EXPECT_TRUE(OxScratchFolder::selfTestOf(sample));
}

TEST(OxLabelAssociatedRealMap, DocumentsWithLabelsBeyondTheTableAreAnsweredSafely) {
  OxLabelAssociatedRealMap map;
  map.addLabel("steel");
  map.addLabel("wood");
  std::string buffer;
  ASSERT_TRUE(map.writeToBuffer(buffer, OxLabelAssociatedRealMap::classToken()));
  // "wood" now names row 40, which the table does not have.
  std::string const row = "<value>1</value>";
  // Labels are numbered from 0 in the order they were added, so "wood" has the value 1. The
  // document is edited as text because addLabel always keeps labels and rows in step.
  std::size_t const at = buffer.find(row);
  ASSERT_NE(at, std::string::npos) << buffer;
  buffer.replace(at, row.size(), "<value>40</value>");
  OxLabelAssociatedRealMap hostile;
  ASSERT_TRUE(hostile.readFromBuffer(buffer)) << buffer;
  Ox::PrintCapture capture;
  // The label is found but its row is not, so the index has to be checked against the table after
  // the lookup. The read gives zero, the write is refused, and each prints one message.
  EXPECT_EQ(hostile.value("wood", "steel").value(), 0.0);
  EXPECT_FALSE(hostile.setValue("steel", "wood", 0.3));
  EXPECT_EQ(capture.count(), 2);
  EXPECT_NE(capture.text().find("(40)"), std::string::npos) << capture.text();
}

namespace {

// The boolean instance has no concrete class of its own.
class FlagMap : public OxLabelAssociatedMap<OxXmlBasicType<bool> > {
public:
  OxXmlObject* clone() const override { return new FlagMap(*this); }
  OxXmlObject* newObject() const override { return new FlagMap(); }
  bool equality(OxXmlObject const* other) const override {
    // The cast gives null for a null pointer or another type, and both then count as unequal.
    auto const* map = dynamic_cast<FlagMap const*>(other);
    return map && *this == *map;
  }
  bool selfTest() const override { return true; }
};

}  // namespace

TEST(OxLabelAssociatedMap, BooleanMapDefaultsToFalse) {
  FlagMap flags;
  flags.addLabel("hand");
  flags.addLabel("cup");
  EXPECT_FALSE(flags.value("cup", "hand").value());
  EXPECT_TRUE(flags.setValue("hand", "cup", true));
  // "hand" is row 0 and "cup" row 1, so the value just set by label is found at (0, 1), while the
  // entry of "cup" with itself stays false.
  EXPECT_TRUE(flags.valueByIndex(0, 1).value());
  EXPECT_FALSE(flags.valueByIndex(1, 1).value());
  Ox::PrintCapture capture;
  // Two labels give rows 0 and 1 only, so this write and the read after it both miss and print one
  // message each.
  EXPECT_FALSE(flags.setValueByIndex(2, 0, true));
  EXPECT_FALSE(flags.valueByIndex(5, 5).value());
  EXPECT_EQ(capture.count(), 2);
}
