/*
 * Pins down the ordering, equality and XML form of the small value types that name a manipulator's
 * link by label or by index, and of the two descriptions that refer to another manipulator or
 * link. The order matters because both key types are used in sorted containers: manipulators are
 * compared first, then the label byte by byte or the link index as an unsigned number. Tables of
 * pairs give the smaller key first, and each pair is tested in both directions.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "manipulator/model/oxLinkReferenceDescription.h"
#include "manipulator/model/oxManipulatorLinkIdentifier.h"
#include "manipulator/model/oxManipulatorLinkIndex.h"
#include "manipulator/model/oxManipulatorReferenceDescription.h"
#include "manipulator/oxManipTokens.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using Id = OxManipulatorLinkIdentifier;
using Index = OxManipulatorLinkIndex;

TEST(OxManipulatorLinkIdentifier, OrderAndEquality) {
  // Each case: a orders before b, and not the other way round.
  struct Case {
    char const* name;
    Id a, b;
  };
  // Two rows depend on unsignedness. The byte 0xc3 is 195 and comes after 'z' at 122, but as a
  // signed char it would be -61 and come first; likewise 0xFFFFFFFE read as a signed number would
  // be -2 and fall below 7. Upper case precedes lower case because 'L' is 76 and 'l' is 108.
  Case const cases[] = {
      {"manipulator first", Id(0, "b"), Id(1, "a")},
      {"prefix first", Id(1, "a"), Id(1, "ab")},
      {"bytes", Id(1, "ab"), Id(1, "b")},
      {"unsigned bytes", Id(1, "z"), Id(1, "\xc3\xa9")},
      {"case", Id(2, "Link"), Id(2, "link")},
      {"unsigned index", Id(7, "x"), Id(0xFFFFFFFEu, "a")},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.a < c.b);
    // A strict order must not hold both ways, or sorted containers would misplace keys.
    EXPECT_FALSE(c.b < c.a);
    EXPECT_FALSE(c.a == c.b);
  }
  EXPECT_FALSE(Id(1, "a") < Id(1, "a"));
  EXPECT_EQ(Id(1, "a"), Id(1, "a"));

  Id const plain;
  EXPECT_EQ(plain.manipulatorIndex(), 0u);
  EXPECT_EQ(plain.linkId(), "");
  EXPECT_EQ(Id::nullObject(), plain);
  EXPECT_EQ(Id::testObject(), plain);
  Id changed;
  changed.setManipulatorIndex(4);
  changed.setLinkId("wrist");
  EXPECT_EQ(changed, Id(4, "wrist"));
  Id assigned;
  assigned = changed;
  EXPECT_EQ(assigned, changed);
  EXPECT_TRUE(OxScratchFolder::selfTestOf(plain));

  // As a set element and map key.
  std::set<Id> ids = {Id(1, "b"), Id(0, "z"), Id(1, "a"), Id(1, "b")};
  // Four keys go in and three remain: of the two equal ones neither orders before the other, so
  // the set keeps one.
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(*ids.begin(), Id(0, "z"));
  EXPECT_EQ(*ids.rbegin(), Id(1, "b"));

  std::string text;
  ASSERT_TRUE(Id(3, "forearm").writeToBuffer(text, OxManip::OxManipulatorLinkIdToken));
  EXPECT_NE(text.find("manipulatorLinkId"), std::string::npos) << text;
  EXPECT_NE(text.find("manipulatorId"), std::string::npos) << text;
  EXPECT_NE(text.find(">forearm<"), std::string::npos) << text;
  Id back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, Id(3, "forearm"));
}

TEST(OxManipulatorLinkIndex, OrderAndEquality) {
  struct Case {
    char const* name;
    Index a, b;
  };
  // The base link carries 0xFFFFFFFE and an unset link 0xFFFFFFFF, so within one manipulator the
  // base sorts after its chain links and the unset value last.
  Case const cases[] = {
      {"manipulator first", Index(0, 5), Index(1, 0)},
      {"base link last", Index(2, 3), Index(2, 0xFFFFFFFEu)},
      {"unset after base", Index(2, 0xFFFFFFFEu), Index(2, 0xFFFFFFFFu)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.a < c.b);
    EXPECT_FALSE(c.b < c.a);
    EXPECT_TRUE(c.a != c.b);
  }
  Index const plain;
  EXPECT_EQ(plain.manipulatorIndex(), 0u);
  EXPECT_EQ(plain.linkIndex(), 0u);
  Index changed;
  changed.setManipulatorIndex(2);
  changed.setLinkIndex(0xFFFFFFFEu);
  EXPECT_EQ(changed, Index(2, 0xFFFFFFFEu));
  std::map<Index, int> counts;
  counts[Index(1, 1)] = 1;
  counts[Index(0, 0xFFFFFFFEu)] = 2;
  // Manipulator 0 comes first even with the largest link index of the two entries, so the value
  // found is 2.
  EXPECT_EQ(counts.begin()->second, 2);
}

TEST(OxReferenceDescriptions, FlagsLabelsAndSamples) {
  OxManipulatorReferenceDescription manipulator;
  EXPECT_FALSE(manipulator.isManipulatorReferenced());
  EXPECT_EQ(manipulator.referencedManipulatorLabel(), "");
  EXPECT_EQ(manipulator, OxManipulatorReferenceDescription::nullObject());
  // The setters are independent: a label stays with the flag off.
  manipulator.setReferencedManipulatorLabel("referenceManipulator");
  EXPECT_FALSE(manipulator.isManipulatorReferenced());
  manipulator.setIsManipulatorReferenced(true);
  EXPECT_EQ(manipulator, OxManipulatorReferenceDescription::testObject());
  // Only the case of the first letter differs, which is enough to make the descriptions unequal.
  manipulator.setReferencedManipulatorLabel("ReferenceManipulator");
  EXPECT_FALSE(manipulator == OxManipulatorReferenceDescription::testObject());

  OxLinkReferenceDescription link;
  EXPECT_FALSE(link.isShapeReferenced());
  EXPECT_EQ(link.referencedLinkLabel(), "");
  EXPECT_EQ(link, OxLinkReferenceDescription::nullObject());
  OxLinkReferenceDescription const sample = OxLinkReferenceDescription::testObject();
  EXPECT_TRUE(sample.isShapeReferenced());
  EXPECT_EQ(sample.referencedLinkLabel(), "referenceLink");
  link.setIsShapeReferenced(true);
  link.setReferencedLinkLabel("referencelink");
  EXPECT_FALSE(link == sample);
  link.setIsShapeReferenced(false);
  EXPECT_FALSE(link.isShapeReferenced());
  // Switching the flag off leaves the label in place, so switching it on again needs no new label.
  EXPECT_EQ(link.referencedLinkLabel(), "referencelink");

  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxManip::OxLinkReferenceDescriptionToken));
  EXPECT_NE(text.find("isShapeReferenced"), std::string::npos) << text;
  EXPECT_NE(text.find(">referenceLink<"), std::string::npos) << text;
  text.clear();
  ASSERT_TRUE(OxManipulatorReferenceDescription::testObject().writeToBuffer(
      text, OxManip::OxManipulatorReferenceDescriptionToken));
  EXPECT_NE(text.find("referencedManipulatorLabel"), std::string::npos) << text;
}

}  // namespace
