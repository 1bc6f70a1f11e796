#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "grasping/oxGraspingTokens.h"
#include "grasping/oxManipulatorGraspingModule.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxXmlBasicType.h"

namespace {

/// A hand kind with one value, standing in for the grasp planners.
class TestHand : public OxBaseHandGraspingModule {
public:
  explicit TestHand(double width = 0.0) : m_width(width) {}
  OxToken token() const override { return OxToken(OxGrasping::OxGraspingNamespace + "testHand"); }
  void registerComponents() override { registerComponent(token(), &m_width); }
  OxXmlObject* clone() const override { return new TestHand(*this); }
  OxXmlObject* newObject() const override { return new TestHand(); }
  bool selfTest() const override { return true; }
  bool equality(OxXmlObject const* other) const override {
    auto const* hand = dynamic_cast<TestHand const*>(other);
    return hand != nullptr && hand->m_width == m_width;
  }

private:
  OxXmlBasicType<double> m_width;
};

TEST(OxManipulatorGraspingModule, OwnsAndComparesItsHands) {
  OxManipulatorGraspingModule hands;
  hands.pushBack(TestHand(0.1));
  hands.pushBack(TestHand(0.2));
  OxManipulatorGraspingModule copy(hands);
  EXPECT_EQ(copy, hands);
  EXPECT_NE(&copy[0], &hands[0]);
  copy.exchange(1, TestHand(0.3));
  EXPECT_NE(copy, hands);
  OxManipulatorGraspingModule assigned;
  assigned = copy;
  EXPECT_EQ(assigned, copy);
  EXPECT_TRUE(assigned.equality(&copy));
  EXPECT_NE(OxManipulatorGraspingModule(), hands);
}

TEST(OxManipulatorGraspingModule, EmptyRoundTripsAndAnUnknownHandIsDropped) {
  OxManipulatorGraspingModule const empty;
  std::string text;
  ASSERT_TRUE(empty.writeToBuffer(text, OxManipulatorGraspingModule::classToken()));
  EXPECT_NE(text.find("manipulatorGraspingModule"), std::string::npos) << text;
  OxManipulatorGraspingModule back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, empty);

  OxManipulatorGraspingModule one;
  one.pushBack(TestHand(0.5));
  ASSERT_TRUE(one.writeToBuffer(text, OxManipulatorGraspingModule::classToken()));
  Ox::PrintCapture messages;
  OxManipulatorGraspingModule unknown;
  // A kind nobody registered is reported and not kept.
  unknown.readFromBuffer(text);
  EXPECT_GT(messages.count(), 0);
  EXPECT_EQ(unknown.size(), 0u);
  EXPECT_FALSE(unknown.readFromBuffer(""));
  EXPECT_FALSE(unknown.readFromBuffer(text.substr(0, text.size() / 2)));
}

using OxGraspingSelfTest = OxSelfTestScratch;

TEST_F(OxGraspingSelfTest, ManipulatorGraspingModule) {
  EXPECT_TRUE(OxManipulatorGraspingModule().selfTest());
}

}  // namespace
