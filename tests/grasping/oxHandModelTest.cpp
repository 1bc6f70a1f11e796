/*
 * Checks the end effector sets and placements that OxStageIHalvikPalmAndFingers supplies to its
 * calculators. Grasping uses six soft end effectors, a palm frame followed by five finger points;
 * force control uses the first five as hard constraints. A small subclass with numbered placements
 * shows which entries reach the force control placement. The sets are built on demand and kept in
 * the hand, so the order of the calls matters in these tests.
 */
#include <gtest/gtest.h>

#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxPointMotionFilter.h"
#include "foundCore/oxPrint.h"
#include "grasping/stageOne/oxStageIHalvikPalmAndFingers.h"
#include "grasping/stageOne/oxStageISphereGraspingRh.h"
#include "tests/grasping/oxGraspScenes.h"

namespace {

using namespace OxGraspScenes;

// The order is that of the end effectors: the palm link first and the little finger last, so
// leaving out the last entry gives the force control links.
char const* const theLinks[] = {"Arm_J6_R",    "Thumb_J2_R", "Index_J3_R",
                                "Middle_J3_R", "Ring_J3_R",  "Pink_J3_R"};

/// A hand whose closed placement has a given number of entries, numbered by
/// their x translation.
class CountedHand : public OxStageIHalvikPalmAndFingers {
public:
  // Six entries match the six end effectors; a smaller count provokes the size error.
  explicit CountedHand(unsigned int entries = 6) : m_entries(entries) {}
  OxToken token() const override { return OxToken("countedHand"); }
  OxXmlObject* clone() const override { return new CountedHand(*this); }
  OxXmlObject* newObject() const override { return new CountedHand(); }
  // Compares the type alone and ignores the number of entries.
  bool equality(OxXmlObject const* other) const override { return dynamic_cast<CountedHand const*>(other); }
  bool calculateGrasp(OxGraspDescriptor const&, OxStatedSystem const&, unsigned int, OxStatedSystem const&,
                      unsigned int) override {
    return true;
  }
  OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress) override {
    // Entries are appended below, so without this reset each call would add to those of the call
    // before.
    m_placement.setOffsetTransformationSize(0);
    // The x value is the index plus the progress: at progress 1 the entries are 1, 2, 3, 4, 5 and
    // 6.
    for (unsigned int i = 0; i < m_entries; ++i)
      m_placement.addOffsetTransformation(OxCoordinateSystemTransformation(OxVector(i + progress, 0, 0)));
    return m_placement;
  }
  OxGraspForces& graspForces() override { return m_forces; }

private:
  unsigned int m_entries;
  OxManipulatorEndEffectorPlacement m_placement;
  OxGraspForces m_forces;
};

// The set is built when there is none yet or when the progress is 0 or less; in between it is kept
// and changed is set to false.
TEST(OxStageIHalvikPalmAndFingers, TheGraspingSetIsRebuiltAtEveryStart) {
  CountedHand hand;
  bool changed = false;
  // The progress 0.5 is no start, but the hand has no set yet, so one is built.
  OxEndEffectorSet const& set = hand.endEffectorSet(0.5, changed);
  EXPECT_TRUE(changed);
  EXPECT_FALSE(&hand.endEffectorSet(0.7, changed) != &set);
  EXPECT_FALSE(changed);
  hand.endEffectorSet(0.0, changed);
  EXPECT_TRUE(changed);
  hand.endEffectorSet(0.2, changed);
  EXPECT_FALSE(changed);
  // A negative progress counts as a start too.
  hand.endEffectorSet(-1.0, changed);
  EXPECT_TRUE(changed);

  ASSERT_EQ(set.size(), 6u);
  EXPECT_EQ(set.softConstraintIndices().size(), 6u);
  auto const* palm = dynamic_cast<OxFrameEndEffector const*>(&set.endEffectors()[0]);
  ASSERT_NE(palm, nullptr);
  EXPECT_EQ(palm->linkIdentifier(), "Arm_J6_R");
  EXPECT_EQ(palm->frame().translation(), OxVector(0.09, 0.0, 0.0));
  EXPECT_FALSE(palm->relativeLinkData().isRelativeLink());
  for (unsigned int i = 1; i < 6; ++i) {
    SCOPED_TRACE(theLinks[i]);
    auto const* tip = dynamic_cast<OxPointEndEffector const*>(&set.endEffectors()[i]);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->linkIdentifier(), theLinks[i]);
    EXPECT_EQ(tip->point(), OxVector(0.025, 0.0, 0.0));
    // The finger points are held relative to the palm link, while the palm itself is not relative
    // to any link.
    EXPECT_TRUE(tip->relativeLinkData().isRelativeLink());
    EXPECT_EQ(tip->relativeLinkData().relativeLinkID(), "Arm_J6_R");
    EXPECT_EQ(tip->pointMotionFilter().threshold(), 0.2);
    EXPECT_FALSE(tip->isHardConstraint());
  }
}

TEST(OxStageIHalvikPalmAndFingers, TheForceControlSetIsBuiltOnceWithoutTheLittleFinger) {
  CountedHand hand;
  OxEndEffectorSet const& set = hand.endEffectorSetForForceControl();
  ASSERT_EQ(set.size(), 5u);
  EXPECT_EQ(set.hardConstraintIndices().size(), 5u);
  for (unsigned int i = 0; i < 5; ++i) EXPECT_EQ(set.endEffectors()[i].linkIdentifier(), theLinks[i]);
  auto const* thumb = dynamic_cast<OxPointEndEffector const*>(&set.endEffectors()[1]);
  ASSERT_NE(thumb, nullptr);
  // Force control uses a default filter here, unlike the grasping set with its threshold of 0.2.
  EXPECT_EQ(thumb->pointMotionFilter(), OxPointMotionFilter());
  EXPECT_TRUE(thumb->relativeLinkData().isRelativeLink());
  EXPECT_EQ(&hand.endEffectorSetForForceControl(), &set);
  // A second call must not append the five end effectors again.
  EXPECT_EQ(hand.endEffectorSetForForceControl().size(), 5u);
}

TEST(OxStageIHalvikPalmAndFingers, TheForceControlPlacementIsTheClosedHandLessTheLittleFinger) {
  CountedHand hand;
  OxManipulatorEndEffectorPlacement const& hold = hand.endEffectorPositionsForForceControl();
  ASSERT_EQ(hold.size(), 5u);
  // The hold is taken at progress 1, so entry i has x = i + 1; the sixth entry, with x = 6, is
  // left out.
  for (unsigned int i = 0; i < 5; ++i) EXPECT_EQ(hold.offsetTransformations()[i].translation().x, i + 1.0);

  Ox::PrintCapture messages;
  // Four entries are too few for five end effectors, so the hand reports it and falls back to a
  // placement that still has five.
  CountedHand shortHand(4);
  OxManipulatorEndEffectorPlacement const& identity = shortHand.endEffectorPositionsForForceControl();
  EXPECT_EQ(messages.text(),
            "OxStageIHalvikPalmAndFingers::endEffectorPositionsForForceControl(): bad vector size.\n");
  ASSERT_EQ(identity.size(), 5u);
  EXPECT_EQ(identity.offsetTransformations()[0], OxCoordinateSystemTransformation());
}

TEST(OxStageIHalvikPalmAndFingers, ACopyStartsWithoutSetsAndComparesEqual) {
  OxStageISphereGraspingRh hand;
  bool changed = false;
  hand.endEffectorSet(0.0, changed);
  hand.endEffectorSetForForceControl();
  OxStageISphereGraspingRh copy(hand);
  EXPECT_TRUE(copy.equality(&hand));
  // An existing set would be kept at 0.8, so a change here shows that the copy did not take over
  // the original's sets.
  copy.endEffectorSet(0.8, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(OxStageIHalvikPalmAndFingers::linkIdentifier(5), std::string("Pink_J3_R"));
}

}  // namespace
