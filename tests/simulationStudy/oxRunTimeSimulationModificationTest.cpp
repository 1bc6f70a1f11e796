// Run-time modifications: their entry schedule, failures, equality with the
// applied-entry counter, lists of different lengths, and the vector keeping
// desired placements across an end-effector set change.
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/modifications/oxDesiredPlacementPathModification.h"
#include "simulationStudy/modifications/oxEndEffectorSetModification.h"
#include "simulationStudy/modifications/oxRunTimeSimulationModificationVector.h"

namespace {

using Times = OxRunTimeSimulationModification::Times;

Times timesOf(std::initializer_list<double> values) {
  Times times;
  for (double t : values) times.pushBack(OxXmlBasicType<double>(t));
  return times;
}

// Only x varies, with y and z fixed, so reading x back is enough to tell which placement was
// applied.
OxCoordinateSystemTransformation translationX(double x) {
  return OxCoordinateSystemTransformation(OxVector(x, 0.25, 1.5));
}

// Entry k lies at x = 0.5 + 0.25 * k, so two entries give 0.5 and 0.75, both exact in binary. The
// number of times should equal n, since the setter cuts both lists to the shorter one.
OxDesiredPlacementPathModification pathModification(std::initializer_list<double> times, unsigned int n) {
  OxDesiredPlacementPathModification::Path path;
  for (unsigned int k = 0; k < n; ++k) path.pushBack(translationX(0.5 + 0.25 * k));
  OxDesiredPlacementPathModification modification;
  modification.setTimesAndDesiredPlacementPath(timesOf(times), path);
  return modification;
}

// Looks at end-effector 0 of manipulator 0, which is also where a path modification acts when no
// index is set. SetUp makes sure that both exist.
double desiredX(OxSystemSimulation const& simulation) {
  return simulation.desiredPlacementVector()[0].offsetTransformations()[0].translation().x;
}

class OxRunTimeModificationTest : public ::testing::Test {
protected:
  // The checks stand here and not in a constructor because a failed ASSERT in SetUp keeps the test
  // body from running.
  void SetUp() override {
    m_simulation = OxSystemSimulation::testObject();
    ASSERT_GE(m_simulation.desiredPlacementVector().size(), 1u);
    ASSERT_GE(m_simulation.desiredPlacementVector()[0].numEndEffectors(), 1u);
    // Kept before any test replaces the set, so that it can be put back and compared later.
    m_ownSet = m_simulation.endEffectorSet(0);
  }

  /// Entry 0 installs the sample set, entry 1 the simulation's own one.
  OxEndEffectorSetModification setModification() const {
    OxEndEffectorSetModification::EndEffectorSets sets;
    sets.pushBack(OxEndEffectorSet::testObject());
    sets.pushBack(m_ownSet);
    OxEndEffectorSetModification modification;
    modification.setTimesAndEndEffectorSets(timesOf({0.0, 1.0}), sets);
    return modification;
  }

  OxSystemSimulation m_simulation;
  OxEndEffectorSet m_ownSet;
};

// Once the entries are used up this kind returns false, while the path modification returns true
// in the same situation. The last check shows that entry 1 brought back the simulation's own set.
TEST_F(OxRunTimeModificationTest, EndEffectorSetEntriesApplyOncePerCallWhenDue) {
  // modifySimulation can be called on a const object and still moves the entry counter, so two
  // equal calls need not do the same.
  OxEndEffectorSetModification const modification = setModification();
  struct Call {
    double t;
    bool result;
    unsigned int next;
  };
  // 0.5 applies entry 0, 2 applies entry 1, 3 finds every entry used.
  Call const calls[] = {{0.5, true, 1u}, {2.0, true, 2u}, {3.0, false, 2u}};
  for (Call const& c : calls) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(modification.modifySimulation(c.t, m_simulation), c.result);
    EXPECT_EQ(modification.nextEntry(), c.next);
  }
  EXPECT_EQ(m_simulation.endEffectorSet(0), m_ownSet);
}

// The call at 3.0 finds no entry left: it returns true, the counter stays at 2 and the placement
// stays at 0.75.
TEST_F(OxRunTimeModificationTest, PathEntriesApplyOncePerCallWhenDue) {
  OxDesiredPlacementPathModification const modification = pathModification({0.0, 1.0}, 2u);
  struct Call {
    double t;
    double x;
    unsigned int next;
  };
  Call const calls[] = {{0.5, 0.5, 1u}, {2.0, 0.75, 2u}, {3.0, 0.75, 2u}};
  for (Call const& c : calls) {
    SCOPED_TRACE(c.t);
    EXPECT_TRUE(modification.modifySimulation(c.t, m_simulation));
    EXPECT_EQ(modification.nextEntry(), c.next);
    EXPECT_DOUBLE_EQ(desiredX(m_simulation), c.x);
  }
}

// At -1.0 nothing is due, which counts as success. At 5.0 both entries are due, yet each call
// applies just one, in order: first x = 0.5, then 0.75. Catching up after a large time step
// therefore takes several calls.
TEST_F(OxRunTimeModificationTest, EntriesDueTogetherComeOnePerCall) {
  OxDesiredPlacementPathModification modification = pathModification({0.0, 1.0}, 2u);
  double const before = desiredX(m_simulation);
  EXPECT_TRUE(modification.modifySimulation(-1.0, m_simulation));
  EXPECT_EQ(modification.nextEntry(), 0u);
  EXPECT_DOUBLE_EQ(desiredX(m_simulation), before);
  EXPECT_TRUE(modification.modifySimulation(5.0, m_simulation));
  EXPECT_DOUBLE_EQ(desiredX(m_simulation), 0.5);
  EXPECT_TRUE(modification.modifySimulation(5.0, m_simulation));
  EXPECT_DOUBLE_EQ(desiredX(m_simulation), 0.75);
  // Puts the counter back to the first entry, so the same schedule can be applied again.
  modification.reset();
  EXPECT_EQ(modification.nextEntry(), 0u);
}

// Both failures return false and leave the placements alone, but they differ in the counter. A bad
// manipulator index fails before the entry is used up, so the counter stays at 0. A bad
// end-effector index fails after that, so the counter is at 1 and the entry is not tried again.
TEST_F(OxRunTimeModificationTest, PathFailuresKeepThePlacements) {
  OxSystemSimulation::Placements const before = m_simulation.desiredPlacementVector();
  OxDesiredPlacementPathModification badManipulator = pathModification({0.0}, 1u);
  // The size itself is the first index out of range.
  badManipulator.setManipulatorIndex(m_simulation.desiredPlacementVector().size());
  EXPECT_FALSE(badManipulator.modifySimulation(1.0, m_simulation));
  EXPECT_EQ(badManipulator.nextEntry(), 0u);

  OxDesiredPlacementPathModification badEndEffector = pathModification({0.0}, 1u);
  badEndEffector.setEndEffectorIndex(m_simulation.desiredPlacementVector()[0].numEndEffectors());
  Ox::PrintCapture messages;
  EXPECT_FALSE(badEndEffector.modifySimulation(1.0, m_simulation));
  EXPECT_NE(messages.text().find("setOffsetInSystem(), bad index"), std::string::npos) << messages.text();
  EXPECT_EQ(badEndEffector.nextEntry(), 1u);
  EXPECT_EQ(m_simulation.desiredPlacementVector(), before);
}

// The entry counter takes part in equality and is copied along, so a copy goes on where its source
// stood. The call at 0.0 applies the entry for 0.0: a time equal to the entry's time is already
// due.
TEST_F(OxRunTimeModificationTest, AnAppliedEntryMakesOtherwiseEqualModificationsDiffer) {
  OxDesiredPlacementPathModification const a = pathModification({0.0, 1.0}, 2u);
  OxDesiredPlacementPathModification const b = pathModification({0.0, 1.0}, 2u);
  EXPECT_EQ(a, b);
  a.modifySimulation(0.0, m_simulation);
  EXPECT_NE(a, b);
  OxDesiredPlacementPathModification const copy(a);
  EXPECT_EQ(copy, a);
  EXPECT_EQ(copy.nextEntry(), 1u);
}

// Both lists are handed over in one call, so that they can be cut together: three times and two
// sets keep two of each, two times and one placement keep one.
TEST(OxRunTimeModificationLists, SettersKeepTheShorterLength) {
  OxEndEffectorSetModification::EndEffectorSets sets;
  sets.pushBack(OxEndEffectorSet::testObject());
  sets.pushBack(OxEndEffectorSet::testObject());
  OxEndEffectorSetModification setModification;
  setModification.setTimesAndEndEffectorSets(timesOf({0.0, 1.0, 2.0}), sets);
  EXPECT_EQ(setModification.times().size(), 2u);
  EXPECT_EQ(setModification.endEffectorSets().size(), 2u);

  OxDesiredPlacementPathModification pathModification;
  OxDesiredPlacementPathModification::Path path;
  path.pushBack(translationX(1.0));
  pathModification.setTimesAndDesiredPlacementPath(timesOf({0.0, 1.0}), path);
  EXPECT_EQ(pathModification.times().size(), 1u);
  EXPECT_EQ(pathModification.desiredPlacementPath().size(), 1u);
}

// Lists of different lengths do not fail the reading; the surplus time is dropped and a message
// says so. Writing afterwards puts out the cut lists, so the second reading has nothing left to
// report.
TEST(OxRunTimeModificationLists, ADocumentOfDifferentLengthsIsCutWithAMessage) {
  // Three times, two placements.
  std::string const document =
      "<?xml version=\"1.0\"?>\n"
      "<desiredPlacementPathModification xmlns=\"http://www.oxtoolkit.org/namespace/ss\">\n"
      " <desiredPlacementPath size=\"2\">\n"
      "  <element><translation x=\"0.5\" y=\"0\" z=\"0\"/></element>\n"
      "  <element><translation x=\"0.75\" y=\"0\" z=\"0\"/></element>\n"
      " </desiredPlacementPath>\n"
      " <times size=\"3\"><group>0 1 2</group></times>\n"
      "</desiredPlacementPathModification>\n";
  OxDesiredPlacementPathModification read;
  Ox::PrintCapture messages;
  EXPECT_TRUE(read.readFromBuffer(document));
  EXPECT_NE(messages.text().find("3 times and 2 path placements; only the first 2 entries are applied"),
            std::string::npos)
      << messages.text();
  EXPECT_EQ(read.times().size(), 2u);
  EXPECT_EQ(read.desiredPlacementPath().size(), 2u);
  EXPECT_DOUBLE_EQ(read.desiredPlacementPath()[1].translation().x, 0.75);

  std::string written;
  ASSERT_TRUE(read.writeToBuffer(written, read.token()));
  OxDesiredPlacementPathModification back;
  // Clears the message of the first reading, which the search below would otherwise find.
  messages.clear();
  EXPECT_TRUE(back.readFromBuffer(written));
  EXPECT_EQ(messages.text().find("only the first"), std::string::npos);
  EXPECT_EQ(back, read);
}

// Shows what the vector has to make up for: a set change applied by itself loses the desired x of
// 2.0.
TEST_F(OxRunTimeModificationTest, AnEndEffectorSetChangeAloneResetsTheDesiredPlacements) {
  OxManipulatorEndEffectorPlacement placement = m_simulation.desiredPlacementVector()[0];
  placement.setOffsetInSystem(0, translationX(2.0));
  m_simulation.setDesiredPlacement(placement, 0);
  setModification().modifySimulation(0.0, m_simulation);
  EXPECT_NE(desiredX(m_simulation), 2.0);
}

// The vector carries the desired placements over a set change, so x stays 2.0 where the single
// modification would reset it. In the second list the path entry first sets 0.5 and the change
// follows; 0.5 must remain, neither the older 2.0 nor a reset value.
TEST_F(OxRunTimeModificationTest, VectorKeepsPlacementsAcrossASetChangeAndThePathPlacementSurvives) {
  OxManipulatorEndEffectorPlacement placement = m_simulation.desiredPlacementVector()[0];
  placement.setOffsetInSystem(0, translationX(2.0));
  m_simulation.setDesiredPlacement(placement, 0);

  OxEndEffectorSetModification::EndEffectorSets sameSet;
  sameSet.pushBack(m_ownSet);
  OxEndEffectorSetModification change;
  change.setTimesAndEndEffectorSets(timesOf({0.0}), sameSet);
  OxRunTimeSimulationModificationVector onlyChange;
  onlyChange.pushBack(change);
  EXPECT_TRUE(onlyChange.modifySimulation(0.0, m_simulation));
  EXPECT_DOUBLE_EQ(desiredX(m_simulation), 2.0);

  // A path placement set before a change in the same call outlasts both.
  OxRunTimeSimulationModificationVector pathThenChange;
  pathThenChange.pushBack(pathModification({0.0}, 1u));
  pathThenChange.pushBack(change);
  EXPECT_TRUE(pathThenChange.modifySimulation(0.0, m_simulation));
  EXPECT_DOUBLE_EQ(desiredX(m_simulation), 0.5);
}

// The first member fails on manipulator index 99, but the second is still called and sets x to
// 0.5; only the combined result is false. An empty vector returns true, as there is no member to
// fail.
TEST_F(OxRunTimeModificationTest, VectorCallsEveryMemberAndAndsTheResults) {
  OxRunTimeSimulationModificationVector modifications;
  OxDesiredPlacementPathModification bad = pathModification({0.0}, 1u);
  bad.setManipulatorIndex(99u);
  modifications.pushBack(bad);
  modifications.pushBack(pathModification({0.0}, 1u));
  EXPECT_FALSE(modifications.modifySimulation(0.0, m_simulation));
  EXPECT_DOUBLE_EQ(desiredX(m_simulation), 0.5);
  EXPECT_TRUE(OxRunTimeSimulationModificationVector().modifySimulation(0.0, m_simulation));
}

// The vector holds two kinds of modification, so reading has to create the right one for each
// element. The cast checks the type of the second member directly, in addition to the comparison
// of the values.
TEST(OxRunTimeModificationVector, ReadsBothKindsByElementName) {
  OxRunTimeSimulationModificationVector modifications;
  modifications.pushBack(pathModification({0.0, 1.0}, 2u));
  OxEndEffectorSetModification::EndEffectorSets sets;
  sets.pushBack(OxEndEffectorSet::testObject());
  OxEndEffectorSetModification change;
  change.setTimesAndEndEffectorSets(timesOf({0.5}), sets);
  modifications.pushBack(change);
  std::string written;
  ASSERT_TRUE(modifications.writeToBuffer(written, modifications.token()));
  OxRunTimeSimulationModificationVector back;
  ASSERT_TRUE(back.readFromBuffer(written));
  EXPECT_EQ(back, modifications);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_NE(dynamic_cast<OxEndEffectorSetModification const*>(&back[1]), nullptr);
}

}  // namespace
