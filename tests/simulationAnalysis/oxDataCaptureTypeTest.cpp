/*
 * Checks one capture kind by itself and the vector that holds several of them. The kind tests
 * build a TestKind with labelled columns and look at its active column count, equality and
 * document round trip. The vector tests look at lookup by token, creation through registered
 * creators, deep copying and a document whose kind has no creator. TestKindVector adds the one
 * registration that the plain vector lacks, so the two together show both outcomes of creation by
 * token.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundCore/oxPrint.h"
#include "tests/simulationAnalysis/oxTestCaptureKind.h"

namespace {

using OxCaptureTest::TestKind;

TEST(OxDataCaptureType, ActiveColumnsFollowTheFlags) {
  struct Case {
    char const* name;
    std::vector<bool> flags;
    // A true flag switches off the column at its index, and a column without a flag stays active.
    // So {false, true} leaves 6 - 1 = 5, while a seventh flag on six columns must not be counted,
    // or the result would be 5 instead of 6.
    unsigned int active;
  } const cases[] = {
      {"no flags", {}, 6},
      {"second column disabled", {false, true}, 5},
      {"seven flags all set", {true, true, true, true, true, true, true}, 0},
      {"flags past the size have no effect", {false, false, false, false, false, false, true}, 6},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TestKind kind("sixColumns", 0, "Six", {"a", "b", "c", "d", "e", "f"});
    kind.setFlags(c.flags);
    EXPECT_EQ(kind.dataSize(), 6u);
    EXPECT_EQ(kind.activeDataSize(), c.active);
  }
  EXPECT_EQ(TestKind().activeDataSize(), 0u);
}

TEST(OxDataCaptureType, LabelsDataAndEquality) {
  TestKind kind("sixColumns", 0, "Six", {"a", "b", "c", "d", "e", "f"});
  EXPECT_EQ(kind.label(5), "f");
  // An index past the last label gives an empty text rather than a failure.
  EXPECT_EQ(kind.label(7), "");
  ASSERT_EQ(kind.data().size(), 6u);
  EXPECT_EQ(kind.data()[3].value(), 0.0);

  TestKind copy(kind);
  EXPECT_EQ(copy, kind);
  copy.setValue(2, 1.5);
  EXPECT_NE(copy, kind) << "the last captured values take part in equality";
  TestKind assigned;
  assigned = copy;
  EXPECT_EQ(assigned, copy);
  EXPECT_EQ(assigned.data()[2].value(), 1.5);
}

TEST(OxDataCaptureType, FlagsAndLabelsRoundTripButNotTheValues) {
  TestKind kind("sixColumns", 0, "Six", {"a", "b"});
  kind.setFlags({true, false});
  kind.setValue(0, 4.0);
  std::string text;
  ASSERT_TRUE(kind.writeToBuffer(text, kind.token()));
  // Neither the name, the labels nor the flags set above contain a 4, so a 4 in the text would
  // point to the captured 4.0.
  EXPECT_EQ(text.find("4"), std::string::npos) << text;
  // Starts without labels or flags, so whatever it holds after reading came from the text.
  TestKind back("sixColumns", 0, "Six", {});
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back.label(1), "b");
  EXPECT_EQ(back.disableFlags(), kind.disableFlags());
}

/// A registry that knows the test kind, as the kinds' own registry will.
class TestKindVector : public OxDataCaptureTypeVector {
public:
  void registerComponentCreators() override {
    registerComponentCreator(TestKind().token(), &TestKind::creator);
  }
};

TEST(OxDataCaptureTypeVector, FindsTheFirstOfAKindAndMakesOnlyRegisteredKinds) {
  OxDataCaptureTypeVector types;
  // A value no search here can give, to show that a failed search leaves the position untouched.
  unsigned int position = 99;
  EXPECT_EQ(types.findDataCaptureByToken(OxCaptureTest::jointPositions().token(), &position), nullptr);
  EXPECT_EQ(position, 99u);

  types.pushBack(OxCaptureTest::basePositions());
  TestKind first = OxCaptureTest::jointPositions();
  // Marks the first of two entries of the same kind, so that the data tells which one was found.
  first.setValue(0, 1.0);
  types.pushBack(first);
  types.pushBack(OxCaptureTest::jointPositions());
  OxDataCaptureType const* found = types.findDataCaptureByToken(first.token(), &position);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(position, 1u);
  EXPECT_EQ(found->data()[0].value(), 1.0);
  EXPECT_NE(types.findDataCaptureByToken(first.token(), nullptr), nullptr);
  // The same local name in another namespace is another kind.
  EXPECT_EQ(types.findDataCaptureByToken(
                OxToken(OxXml::OxNamespaceBase + "ct#testJointPositionDataCaptureType"), nullptr),
            nullptr);

  Ox::PrintCapture messages;
  // Holding entries of a kind is not enough to make one: without a registered creator the result
  // is null, and no message is printed.
  EXPECT_EQ(types.newDataCaptureByToken(first.token()), nullptr);
  EXPECT_EQ(messages.count(), 0);
  std::unique_ptr<OxDataCaptureType> made(TestKindVector().newDataCaptureByToken(TestKind().token()));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->token(), TestKind().token());
}

TEST(OxDataCaptureTypeVector, CopiesDeeply) {
  OxDataCaptureTypeVector types;
  types.pushBack(OxCaptureTest::basePositions());
  OxDataCaptureTypeVector copy(types);
  EXPECT_EQ(copy, types);
  EXPECT_NE(&copy[0], &types[0]);
  static_cast<TestKind&>(copy[0]).setValue(0, 2.0);
  EXPECT_NE(copy, types);
  EXPECT_EQ(types[0].data()[0].value(), 0.0);
}

TEST(OxDataCaptureTypeVector, AnUnknownKindInADocumentIsDropped) {
  OxDataCaptureTypeVector written;
  written.pushBack(OxCaptureTest::jointPositions());
  std::string text;
  ASSERT_TRUE(written.writeToBuffer(text, OxDataCaptureTypeVector::classToken()));
  Ox::PrintCapture messages;
  OxDataCaptureTypeVector types;
  types.readFromBuffer(text);
  // Reading, unlike creation by token, reports the kind it has to drop.
  EXPECT_GT(messages.count(), 0);
  EXPECT_EQ(types.size(), 0u);
  EXPECT_FALSE(types.readFromBuffer(""));
}

}  // namespace
