/*
 * Checks the list of hands, looked up by description, and the single hand that turns a scene into
 * a grasp. A hand searches its decision tree, lets the found leaf install the stages in its object
 * grasping module, and then answers queries for end effectors, placements and forces from those
 * stages. The installed stages count in equality but are not written, which several tests rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeFactory.h"
#include "grasping/oxGraspingTokens.h"
#include "grasping/oxHandGraspingModule.h"
#include "grasping/oxManipulatorGraspingModule.h"
#include "grasping/stageOne/oxStageISphereGraspingRh.h"
#include "tests/grasping/oxGraspScenes.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using namespace OxGraspScenes;

// The hands differ only in their description, so a lookup has nothing else to tell them by.
OxHandGraspingModule handDescribed(std::string const& description) {
  OxHandGraspingModule hand = OxHandGraspingModule::testObject();
  hand.setHandDescriptor(description);
  return hand;
}

TEST(OxManipulatorGraspingModule, FindsTheFirstHandWithExactlyThatDescription) {
  OxManipulatorGraspingModule hands;
  EXPECT_EQ(hands.getGraspingModule("left"), nullptr);
  // On an empty list even the empty description finds nothing.
  EXPECT_EQ(hands.getGraspingModule(""), nullptr);
  hands.pushBackGraspingModule(handDescribed("left"));
  hands.pushBackGraspingModule(handDescribed("right"));
  hands.pushBackGraspingModule(handDescribed("right"));
  struct Case {
    char const* description;
    int expected;  // index in the list, -1 for none
  };
  // Two hands are called "right" and the first one, index 1, must win. Case and trailing spaces
  // count.
  Case const cases[] = {{"left", 0}, {"right", 1}, {"Right", -1}, {"", -1}, {"right ", -1}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.description);
    OxBaseHandGraspingModule* found = hands.getGraspingModule(c.description);
    if (c.expected < 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      // Addresses are compared because the hands at 1 and 2 have equal content.
      EXPECT_EQ(found, &hands[static_cast<unsigned int>(c.expected)]);
    }
  }
  hands.pushBackGraspingModule(handDescribed(""));
  // An empty description is matched like any other: it finds the hand that has it and is no
  // wildcard.
  EXPECT_EQ(hands.getGraspingModule(""), &hands[3]);
}

TEST(OxManipulatorGraspingModule, StoresCopiesAndRoundTrips) {
  OxHandGraspingModule hand = handDescribed("right");
  OxManipulatorGraspingModule hands;
  hands.pushBackGraspingModule(hand);
  // The change comes after the push, so the list must hold a copy and not refer to this object.
  hand.setHandDescriptor("changed");
  EXPECT_EQ(hands[0].handDescriptor(), "right");

  std::string text;
  ASSERT_TRUE(hands.writeToBuffer(text, OxManipulatorGraspingModule::classToken()));
  EXPECT_NE(text.find("size=\"1\""), std::string::npos) << text;
  EXPECT_NE(text.find("<handGraspingModule>"), std::string::npos) << text;
  OxManipulatorGraspingModule back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, hands);
  EXPECT_FALSE(back.readFromBuffer(""));
  // Half of the text ends before the closing root tag, so reading must report failure.
  EXPECT_FALSE(back.readFromBuffer(text.substr(0, text.size() / 2)));
}

class OxHandGraspingModuleTest : public ::testing::Test {
protected:
  // The sphere's centre lies at z = 0.2, so a placement that ignored the object's position would
  // show.
  OxStatedSystem const m_scene = sceneOf(ball(0.045, OxVector(0.0, 0.0, 0.2)));
  // Each test gets a new fixture, so no grasp carries over from one test to another.
  OxHandGraspingModule m_hand = OxHandGraspingModule::testObject();
};

TEST_F(OxHandGraspingModuleTest, GraspsASphereAndReportsTheStages) {
  Ox::PrintCapture messages;
  ASSERT_TRUE(m_hand.calculateGrasp(fingertip(), m_scene, 0, m_scene, 0));
  EXPECT_EQ(
      messages.text(),
      "\t\tStage I grasping available\n\t\tStage II grasping available\n\t\tStage III grasping available\n");
  EXPECT_EQ(messages.lastType(), 4);
  EXPECT_TRUE(dynamic_cast<OxStageISphereGraspingRh const*>(
      m_hand.objectGraspingModule().stageIGraspingContainer().element()));
  bool changed = false;
  EXPECT_EQ(m_hand.endEffectorSet(0.0, changed).size(), 6u);
  EXPECT_TRUE(changed);
  OxManipulatorEndEffectorPlacement const& placement = m_hand.endEffectorPositions(0.0);
  ASSERT_EQ(placement.size(), 6u);
  // The palm is level with the sphere's centre and 0.085 away from it along y, which is 0.04
  // outside the radius of 0.045.
  expectNear(placement.offsetTransformations()[0].translation(), OxVector(0.0, 0.085, 0.2));
  EXPECT_EQ(m_hand.endEffectorSetForForceControl().size(), 5u);
  EXPECT_EQ(m_hand.endEffectorPositionsForForceControl().size(), 5u);
  EXPECT_EQ(m_hand.graspForces()[0][0].size(), 2u);
}

TEST_F(OxHandGraspingModuleTest, AnEmptyTreeCalculatesNothingAndChangesNothing) {
  ASSERT_TRUE(m_hand.calculateGrasp(fingertip(), m_scene, 0, m_scene, 0));
  OxObjectGraspingModule const before = m_hand.objectGraspingModule();
  // Only the tree is replaced; the stages installed by the first grasp stay in the hand.
  m_hand.setDecisionTree(OxGraspingDecisionTreeContainer());
  Ox::PrintCapture messages;
  EXPECT_FALSE(m_hand.calculateGrasp(fingertip(), sceneOf(box()), 0, m_scene, 0));
  // The stages the last search installed are still described.
  EXPECT_EQ(messages.count(), 3);
  OxObjectGraspingModule unlinked;
  unlinked = m_hand.objectGraspingModule();
  EXPECT_EQ(unlinked, before);

  // Without any stage there is nothing to report, and the outputs are empty.
  OxHandGraspingModule empty;
  // Drops the three stage messages from above so that the count below starts at zero.
  messages.clear();
  EXPECT_FALSE(empty.calculateGrasp(fingertip(), m_scene, 0, m_scene, 0));
  EXPECT_EQ(messages.count(), 0);
  // Starts as true so that the false below shows the call really wrote it.
  bool changed = true;
  EXPECT_EQ(empty.endEffectorSet(0.0, changed).size(), 0u);
  EXPECT_FALSE(changed);
  EXPECT_EQ(empty.endEffectorPositions(1.0).size(), 0u);
  EXPECT_EQ(empty.endEffectorPositionsForForceControl().size(), 0u);
  EXPECT_EQ(empty.endEffectorSetForForceControl().size(), 0u);
  EXPECT_EQ(empty.graspForces().size(), 0u);
}

// Two hands with the same written form can still differ, because the stages installed by a grasp
// count in the comparison.
TEST_F(OxHandGraspingModuleTest, TheUnwrittenPipelineTakesPartInEquality) {
  std::string text;
  ASSERT_TRUE(m_hand.writeToBuffer(text, OxHandGraspingModule::classToken()));
  for (char const* element : {"handDescription", "linkIdentifiers", "graspingDecisionTree"})
    EXPECT_NE(text.find(std::string("<") + element), std::string::npos) << element;

  ASSERT_TRUE(m_hand.calculateGrasp(fingertip(), m_scene, 0, m_scene, 0));
  std::string afterGrasp;
  ASSERT_TRUE(m_hand.writeToBuffer(afterGrasp, OxHandGraspingModule::classToken()));
  // Nothing of the grasp is written.
  EXPECT_EQ(afterGrasp, text);
  OxHandGraspingModule back;
  ASSERT_TRUE(back.readFromBuffer(afterGrasp));
  // The hand read back has not grasped anything, so it lacks the installed stages.
  EXPECT_NE(back, m_hand);

  OxHandGraspingModule copy(m_hand);
  // Copying does not bring the installed stages along; the same grasp has to be calculated on the
  // copy before the two are equal.
  EXPECT_NE(copy, m_hand);
  ASSERT_TRUE(copy.calculateGrasp(fingertip(), m_scene, 0, m_scene, 0));
  EXPECT_EQ(copy, m_hand);
}

TEST_F(OxHandGraspingModuleTest, ABadObjectIndexFailsWithAMessage) {
  Ox::PrintCapture messages;
  // The scene holds one manipulator, so index 3 is out of range, and the message must name both
  // numbers.
  EXPECT_FALSE(m_hand.calculateGrasp(fingertip(), m_scene, 3, m_scene, 0));
  EXPECT_NE(messages.text().find("object index 3 is not below the 1 manipulators"), std::string::npos)
      << messages.text();
}

}  // namespace
