/*
 * Tests the record of a single shape contact and the state that collects such records per
 * manipulator, link and shape. The collecting state must first be sized with resizeToSystem;
 * inserted events then go to the list at their index, and the first successful insert makes the
 * state valid. Lookups outside the system return one shared empty list, so many checks compare
 * addresses. Per-manipulator detection flags live beside the lists and are cleared together with
 * them by invalidateAll.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundCore/oxPrint.h"
#include "manipulator/stated/oxSystemActiveCollisionState.h"
#include "oxStatedSceneFixture.h"
#include "tests/support/oxSelfTestScratch.h"

using namespace OxStatedScene;

namespace {

unsigned int const kBase = 0xFFFFFFFEu;

// Manipulator 0: two links and a base, one shape each (plus its explicit
// bounding capsule); manipulator 1: a body.
OxManipulatorSystem twoManipulators() {
  OxCapsule const c = ball(OxVector(), 0.1);
  return systemOf({arm({c, c}, c, 1.0, "a"), body(c, "b")});
}

}  // namespace

TEST(OxShapeCollisionEvent, RoundTripCopyAndEquality) {
  OxShapeCollisionEvent const sample = OxShapeCollisionEvent::testObject();
  EXPECT_EQ(sample.penetrationDepth(), -0.4);
  EXPECT_EQ(sample.contactManipulatorID(), 3u);
  EXPECT_EQ(sample.contactShapeID(), 1u);
  EXPECT_EQ(sample.contactPoint(), OxVector(0.2, 0.5, 0.6));
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxShapeCollisionEvent::classToken()));
  EXPECT_NE(text.find("impactedManipulatorId"), std::string::npos);
  OxShapeCollisionEvent read;
  ASSERT_TRUE(read.readFromBuffer(text));
  EXPECT_EQ(read, sample);
  EXPECT_TRUE(OxScratchFolder::selfTestOf(sample));
  OxShapeCollisionEvent changed = sample;
  // One changed index is enough to break equality, which shows that this field takes part in the
  // comparison.
  changed.setClosestPointIndexShape2(4);
  EXPECT_NE(changed, sample);
  EXPECT_EQ(OxShapeCollisionEvent(), OxShapeCollisionEvent::nullObject());
}

// The array is indexed by manipulator, link slot and shape, with the base in the last slot. The
// arm therefore has 2 + 1 = 3 slots and the body has 1. Sizing alone does not make the state
// valid.
TEST(OxSystemActiveCollisionState, ResizeGivesOneListPerShapeOfEveryLinkSlot) {
  OxManipulatorSystem const system = twoManipulators();
  OxSystemActiveCollisionState state;
  EXPECT_FALSE(state.isInitialized());
  state.resizeToSystem(system);
  EXPECT_TRUE(state.isInitialized());
  EXPECT_FALSE(state.isValid());
  auto const& array = state.activeCollisionStateArray();
  ASSERT_EQ(array.size(), 2u);
  ASSERT_EQ(array[0].size(), 3u);
  ASSERT_EQ(array[1].size(), 1u);
  EXPECT_EQ(array[0][0].size(), system.manipulators()[0].numberOfShapes());
  // Room for one event per other link of the system (4 links in all).
  EXPECT_GE(array[0][1][0].capacity(), 3u);

  // A list that exists but has no events looks just like the shared null list, so addresses are
  // compared to tell them apart.
  EXPECT_NE(&state.collisions(0, kBase, 0), &OxSystemActiveCollisionState::m_theNullCollisionDataVector);
  EXPECT_NE(&state.collisions(0, 1, 0), &OxSystemActiveCollisionState::m_theNullCollisionDataVector);
  // Slot 2 exists and belongs to the base, but link number 2 must not reach it; the base answers
  // to kBase alone.
  EXPECT_EQ(&state.collisions(0, 2, 0), &OxSystemActiveCollisionState::m_theNullCollisionDataVector);
  EXPECT_EQ(&state.collisions(2, 0, 0), &OxSystemActiveCollisionState::m_theNullCollisionDataVector);
  EXPECT_EQ(&state.collisions(0, 0, 99), &OxSystemActiveCollisionState::m_theNullCollisionDataVector);
}

TEST(OxSystemActiveCollisionState, InsertStoresOnlyAtValidIndices) {
  OxManipulatorSystem const system = twoManipulators();
  OxShapeCollisionEvent const event = OxShapeCollisionEvent::testObject();
  struct Case {
    char const* name;
    unsigned int manipulator, link, shape;
  };
  // Each entry has one index out of range. Link 2 of the arm is the base's slot and must be
  // refused as a link number, and the body has a base but no link 0. A refused insert must leave
  // the whole state equal to its copy.
  Case const bad[] = {
      {"manipulator", 7, 0, 0}, {"link", 0, 2, 0}, {"shape", 0, 0, 99}, {"body link", 1, 0, 0}};
  for (Case const& c : bad) {
    SCOPED_TRACE(c.name);
    OxSystemActiveCollisionState state;
    state.resizeToSystem(system);
    OxSystemActiveCollisionState const before = state;
    EXPECT_FALSE(state.insertCollision(c.manipulator, c.link, c.shape, event));
    EXPECT_FALSE(state.isValid());
    EXPECT_EQ(state, before);
  }

  OxSystemActiveCollisionState state;
  state.resizeToSystem(system);
  EXPECT_TRUE(state.insertCollision(0, kBase, 0, event));
  EXPECT_TRUE(state.insertCollision(0, 1, 0, event));
  EXPECT_TRUE(state.insertCollision(0, 1, 0, OxShapeCollisionEvent()));
  EXPECT_TRUE(state.isValid());
  ASSERT_EQ(state.collisions(0, 1, 0).size(), 2u);
  EXPECT_EQ(state.collisions(0, 1, 0)[0], event);
  // The key's -2 finds the event that was inserted with kBase, so both forms lead to the same
  // list.
  EXPECT_EQ(state.collisions(OxShapeStateCacheKey(0, -2, 0)).size(), 1u);
  EXPECT_TRUE(state.shapeCollisionDetected(OxShapeStateCacheKey(0, 1, 0)));
  EXPECT_FALSE(state.shapeCollisionDetected(OxShapeStateCacheKey(0, 0, 0)));
  EXPECT_FALSE(state.shapeCollisionDetected(OxShapeStateCacheKey(5, 0, 0)));

  // Clearing keeps the sizes, so events can be inserted again at once.
  state.setCollisionDetected(1);
  state.invalidateAll();
  EXPECT_TRUE(state.isInitialized());
  EXPECT_FALSE(state.isValid());
  EXPECT_TRUE(state.collisions(0, 1, 0).empty());
  EXPECT_FALSE(state.collisionDetected(1));
  EXPECT_EQ(state.activeCollisionStateArray()[0].size(), 3u);
  EXPECT_TRUE(state.insertCollision(0, 0, 0, event));
}

TEST(OxSystemActiveCollisionState, CollisionDetectedFlags) {
  OxSystemActiveCollisionState fresh;
  {
    // Before any sizing, a query is false and prints nothing. The inner block ends this capture
    // before the second one starts, and the second starts after the setters so that it holds the
    // query's message.
    Ox::PrintCapture capture;
    EXPECT_FALSE(fresh.collisionDetected(5));
    EXPECT_EQ(capture.count(), 0);
  }
  OxSystemActiveCollisionState state;
  state.resizeToSystem(systemOf({body(ball(OxVector(), 0.1), "only")}));
  state.setCollisionDetected(0);
  state.setCollisionDetected(3);
  EXPECT_TRUE(state.collisionDetected(0));
  Ox::PrintCapture capture;
  EXPECT_FALSE(state.collisionDetected(5));
  EXPECT_EQ(capture.text(), "OxSystemActiveCollisionState::collisionDetected-->Invalid manip ID");
  EXPECT_EQ(capture.lastType(), 4);
}

TEST(OxSystemActiveCollisionState, ValueSemanticsAndDocument) {
  OxSystemActiveCollisionState state;
  state.resizeToSystem(twoManipulators());
  state.insertCollision(0, 0, 0, OxShapeCollisionEvent::testObject());
  state.setCollisionDetected(1);
  OxSystemActiveCollisionState copy(state);
  EXPECT_EQ(copy, state);
  OxSystemActiveCollisionState assigned;
  assigned = state;
  EXPECT_TRUE(assigned.equality(&state));
  std::unique_ptr<OxXmlObject> clone(state.clone());
  EXPECT_TRUE(clone->equality(&state));
  // The validity flag counts in the comparison even though the lists stay the same, and so do the
  // detection flags changed below.
  copy.setIsValid(false);
  EXPECT_NE(copy, state);
  assigned.setCollisionDetected(0);
  EXPECT_NE(assigned, state);

  OxSystemActiveCollisionState const sample = OxSystemActiveCollisionState::testObject();
  EXPECT_TRUE(sample.isInitialized());
  EXPECT_EQ(sample.activeCollisionStateArray().size(),
            OxManipulatorSystem::testObject().numberOfManipulators());
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxSystemActiveCollisionState::classToken()));
  EXPECT_NE(text.find("systemActiveCollisionState"), std::string::npos);
  // Reading succeeds, yet the result equals a new object although the sample was initialised. The
  // lists and flags do not come back from the document and have to be filled again.
  OxSystemActiveCollisionState read;
  EXPECT_TRUE(read.readFromBuffer(text));
  EXPECT_EQ(read, OxSystemActiveCollisionState());
}
