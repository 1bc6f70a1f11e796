/*
 * Round-trips and compares the propagation descriptor, the propagation result and the system point
 * event. Records are filled through setters or testObject, written to a string with writeToBuffer,
 * and either searched for their names or read into a second object that must equal the first.
 * Fields are moved off their defaults before writing, because a field lost on the way would
 * otherwise read back as its default and pass unnoticed. The tests share only the root token and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxPropagationDescriptor.h"
#include "manipulator/stated/oxPropagationResultData.h"
#include "manipulator/stated/oxSystemPointEvent.h"

namespace {

// Root name for the descriptor and result documents. It is not a class token of either record, so
// reading back has to work under a root chosen by the caller.
OxToken const theRoot = OxManip::OxManipNamespace + "sample";

// The descriptor's sample is its default, which would hide a member that
// does not round-trip; the other records run through the shared XML test.
TEST(OxPropagationDescriptor, RoundTripAndObjectProtocol) {
  // Each value differs from its default: false against true, 0.125 against 0.001 and 4 against 1.
  // 0.125 is exact in binary, so the comparison after the text round trip needs no tolerance.
  OxPropagationDescriptor sample;
  sample.setCheckForCollisions(false);
  sample.setCollisionDetectionTolerance(0.125);
  sample.setCollisionDetectionFidelity(4);
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, theRoot));
  for (char const* name : {"checkForCollisions", "collisionDetectionTolerance", "collisionDetectionFidelity"})
    EXPECT_NE(std::string::npos, text.find(name)) << name;
  OxPropagationDescriptor back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == sample) << text;
  OxPropagationDescriptor assigned;
  assigned = sample;
  EXPECT_TRUE(assigned == sample);
  // clone() hands over a raw pointer, and the unique_ptr takes ownership so that the copy is freed
  // when the test ends.
  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(sample.equality(clone.get()));
  // newObject() gives an object of the same type with default values, so it must differ from the
  // edited sample, unlike the clone.
  std::unique_ptr<OxXmlObject> fresh(sample.newObject());
  EXPECT_FALSE(sample.equality(fresh.get()));
  OxXmlVector const other;
  EXPECT_FALSE(sample.equality(&other));
}

TEST(OxPropagationResultData, DefaultsAndTestObject) {
  OxPropagationResultData const r;
  EXPECT_FALSE(r.collisionOccurred());
  EXPECT_FALSE(r.hitJointLimit());
  EXPECT_FALSE(r.hitSingularity());
  EXPECT_EQ(0u, r.collidedLink());
  EXPECT_EQ(0u, r.otherCollidedLink());
  EXPECT_EQ(0u, r.otherCollidedManipulator());
  OxPropagationResultData const t = OxPropagationResultData::testObject();
  EXPECT_TRUE(t.hitJointLimit());
  EXPECT_TRUE(t.hitSingularity());
  EXPECT_FALSE(t.collisionOccurred());
  EXPECT_TRUE(OxPropagationResultData::nullObject() == r);
}

TEST(OxPropagationResultData, ResetClearsFlagsAndKeepsIndices) {
  OxPropagationResultData r;
  r.setCollisionOccurred(true);
  r.setHitJointLimit(true);
  r.setHitSingularity(true);
  r.setCollidedLink(3);
  r.setOtherCollidedLink(4);
  r.setOtherCollidedManipulator(5);
  // Only the flags return to false. The indices 3, 4 and 5 survive, so a nonzero index after
  // reset() does not mean that a collision is currently recorded.
  r.reset();
  EXPECT_FALSE(r.collisionOccurred());
  EXPECT_FALSE(r.hitJointLimit());
  EXPECT_FALSE(r.hitSingularity());
  EXPECT_EQ(3u, r.collidedLink());
  EXPECT_EQ(4u, r.otherCollidedLink());
  EXPECT_EQ(5u, r.otherCollidedManipulator());
}

TEST(OxPropagationResultData, EveryFieldTakesPartInEquality) {
  struct Case {
    char const* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*change)(OxPropagationResultData&);
  };
  Case const cases[] = {
      {"collisionOccurred", [](OxPropagationResultData& r) { r.setCollisionOccurred(true); }},
      {"collidedLink", [](OxPropagationResultData& r) { r.setCollidedLink(1); }},
      {"otherCollidedLink", [](OxPropagationResultData& r) { r.setOtherCollidedLink(1); }},
      {"otherCollidedManipulator", [](OxPropagationResultData& r) { r.setOtherCollidedManipulator(1); }},
      {"hitJointLimit", [](OxPropagationResultData& r) { r.setHitJointLimit(true); }},
      {"hitSingularity", [](OxPropagationResultData& r) { r.setHitSingularity(true); }},
  };
  // Each pass changes one field of a default result, so a failure points to that field, named by
  // the trace. A new field needs its own row to be covered.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxPropagationResultData r;
    c.change(r);
    EXPECT_FALSE(r == OxPropagationResultData());
    std::string text;
    ASSERT_TRUE(r.writeToBuffer(text, theRoot));
    OxPropagationResultData back;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_TRUE(back == r) << text;
  }
}

TEST(OxSystemPointEvent, TestObjectAndElementNames) {
  OxSystemPointEvent const e = OxSystemPointEvent::testObject();
  EXPECT_TRUE(e.contactPoint() == OxVector::testObject());
  EXPECT_DOUBLE_EQ(5.0, e.distance());
  EXPECT_EQ(1u, e.manipulatorID());
  EXPECT_EQ(2u, e.linkID());
  EXPECT_EQ(3u, e.shapeID());
  EXPECT_TRUE(e.isImpacted());
  std::string text;
  // Written under the class's own token, which lets the search below expect systemPointEvent as
  // well as the member names.
  ASSERT_TRUE(e.writeToBuffer(text, OxSystemPointEvent::classToken()));
  for (char const* name :
       {"systemPointEvent", "distance", "isImpacted", "shapeId", "linkId", "contactPoint", "manipulatorId"})
    EXPECT_NE(std::string::npos, text.find(name)) << name << "\n" << text;
  OxSystemPointEvent moved = e;
  moved.setContactPoint(OxVector(0, 0, 1));
  EXPECT_FALSE(moved == e);
  // Starts again from e and not from moved, so the manipulator index is the only difference.
  OxSystemPointEvent other = e;
  other.setManipulatorID(7);
  EXPECT_FALSE(other == e);
}

TEST(OxPropagationDescriptor, Defaults) {
  OxPropagationDescriptor const d;
  EXPECT_TRUE(d.checkForCollisions());
  EXPECT_DOUBLE_EQ(0.001, d.collisionDetectionTolerance());
  EXPECT_EQ(1u, d.collisionDetectionFidelity());
  EXPECT_TRUE(OxPropagationDescriptor::testObject() == d);
}

}  // namespace
