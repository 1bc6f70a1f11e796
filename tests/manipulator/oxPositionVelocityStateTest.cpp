/*
 * Checks the joint states of a manipulator: the byte layout of position and velocity records,
 * reading them back, refusing malformed ones, tolerant and exact equality, assignment,
 * interpolation, filling from an array and the XML form. Small builders make a state from a base
 * motion and a list of joint values, and bytesOf turns a state into its record, which the tests
 * cut, extend or feed back to readBin. Equality and copying are measured against a reference built
 * from the members' own operators, over value tables or random states from a fixed seed. Overloads
 * that share one name across the state types let a typed test run the same body for several of
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxStateDetail.h"
#include "manipulator/state/oxVelocityState.h"
#include "matrixUtilities/oxReArray.h"
#include "oxStateTestSupport.h"

namespace {

using OxStateTest::Bytes;
using OxStateTest::doubles;
using Csx = OxCoordinateSystemTransformation;

// A failed write is recorded as a test failure but does not stop the caller, which still gets
// whatever bytes reached the stream.
std::string bytesOf(OxPositionState const& s) {
  std::ostringstream out;
  EXPECT_TRUE(s.writeBin(out));
  return out.str();
}

std::string bytesOf(OxVelocityState const& s) {
  std::ostringstream out;
  EXPECT_TRUE(s.writeBin(out));
  return out.str();
}

// The joint count of the result is the length of the list, so an empty list gives a state that
// differs from the default one by its transformation at most.
OxPositionState positionState(Csx const& x, std::initializer_list<double> q) {
  OxPositionState s;
  s.setCoordSysXForm(x);
  s.setJointPositions(doubles(q));
  return s;
}

OxVelocityState velocityState(OxGeneralMotion const& v, std::initializer_list<double> qd) {
  OxVelocityState s;
  s.setGeneralVelocity(v);
  s.setJointVelocities(doubles(qd));
  return s;
}

// Pins the layout: three translation values, four orientation values, a 32-bit count, then the
// joint values. With four joints that is 7 * 8 + 4 + 4 * 8 = 92 bytes. A change of order or width
// here would make records already written unreadable.
TEST(OxPositionState, BinaryRecordBytes) {
  OxPositionState const sample = OxPositionState::testObject();
  OxVector const t = sample.coordSysXForm().translation();
  OxOrientation const q = sample.coordSysXForm().orientation();
  std::string const expected =
      Bytes().f64s({t.x, t.y, t.z, q[0], q[1], q[2], q[3]}).u32(4).f64s({1, 2, -3, 0}).str();
  EXPECT_EQ(bytesOf(sample), expected);
  EXPECT_EQ(expected.size(), 92u);
  // A default state still writes a full record: the identity orientation has 1 in its first
  // component and zeros after it, and the count is 0 with no values behind it.
  EXPECT_EQ(bytesOf(OxPositionState()), Bytes().f64s({0, 0, 0, 1, 0, 0, 0}).u32(0).str());
  // The first 56 bytes are the transformation's own binary form.
  std::ostringstream own;
  sample.coordSysXForm().writeBin(own);
  EXPECT_EQ(expected.substr(0, 56), own.str());
}

// The velocity record has the same shape with a base of six values, so the count starts at byte 48
// and an empty state takes 6 * 8 + 4 = 52 bytes.
TEST(OxVelocityState, BinaryRecordBytes) {
  OxVelocityState const sample = OxVelocityState::testObject();
  EXPECT_EQ(bytesOf(sample), Bytes().f64s({1, 2, 3, -3, -2, -1}).u32(4).f64s({1, 2, -3, 0}).str());
  EXPECT_EQ(bytesOf(OxVelocityState()).size(), 52u);
}

// The record has no room for the transformation's mode: seven values are followed directly by the
// joint count. The reader therefore has to derive the mode from the values, and each case names
// the mode it must arrive at.
TEST(OxPositionState, BinaryRoundTripRecomputesTheMode) {
  OxOrientation const r = OxOrientation::testObject();
  // 0.1 has no exact binary form and 1e-300 is close to the bottom of the range, so a detour
  // through decimal text or a narrower type would show up in the exact comparisons below.
  OxVector const t(0.1, -7.25, 1e-300);
  struct Case {
    char const* name;
    Csx x;
    std::uint32_t mode;
  };
  Case const cases[] = {{"general", Csx(t, r), Csx::General},
                        {"trivial values in mode 0", Csx(OxVector(), OxOrientation()), Csx::Identity},
                        {"rotation", Csx(OxVector(), r), Csx::RotationOnly},
                        {"translation", Csx(t, OxOrientation()), Csx::TranslationOnly}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxPositionState const s = positionState(c.x, {0.1, -1e-20, 3.5});
    std::istringstream in(bytesOf(s));
    OxPositionState back;
    ASSERT_TRUE(back.readBin(in));
    EXPECT_EQ(back, s);
    // Compared apart from the state as a whole, so that a translation which is merely close does
    // not pass.
    EXPECT_EQ(back.coordSysXForm().translation(), s.coordSysXForm().translation());
    EXPECT_EQ(back.coordSysXForm().mode(), c.mode);
  }

  // A count of 2 read into a state of 5 leaves exactly the 2 read.
  OxPositionState five = positionState(Csx(), {1, 2, 3, 4, 5});
  // The record read here also carries a general transformation, while the target starts from the
  // default one with more joints, so the read has to shrink the list and not just overwrite its
  // front.
  std::istringstream two(bytesOf(positionState(Csx(t, r), {8, 9})));
  ASSERT_TRUE(five.readBin(two));
  EXPECT_EQ(five.jointPositions(), doubles({8, 9}));
}

TEST(OxVelocityState, BinaryRoundTrip) {
  // Picks values that are easily damaged: -1e-310 is subnormal and is lost if small numbers are
  // flushed to zero, and the neighbour of 1.0 differs from it in the last bit alone.
  OxVelocityState const s = velocityState(OxGeneralMotion(OxVector(0.1, 0.2, 0.3), OxVector(-1e-310, 4, 5)),
                                          {std::nextafter(1.0, 2.0), -0.0});
  std::istringstream in(bytesOf(s));
  // The target starts with the four joints of the test object, so stale joints would be left
  // behind if the read did not replace the list.
  OxVelocityState back = OxVelocityState::testObject();
  ASSERT_TRUE(back.readBin(in));
  EXPECT_EQ(back, s);
  // Equality cannot tell -0.0 from 0.0, so the sign bit is looked at directly.
  EXPECT_TRUE(std::signbit(back.jointVelocities()[1].value()));
}

/// Truncated, empty and hostile records: false, a message, the state as it was.
TEST(OxPositionVelocityState, BadRecordsChangeNothing) {
  std::string const position = bytesOf(OxPositionState::testObject());
  std::string const velocity = bytesOf(OxVelocityState::testObject());
  // One malformed record: which reader gets it, its bytes, and a part of the message that reader
  // must print. The message is searched for, not compared whole, so a row may give a fragment.
  struct Case {
    char const* name;
    bool positionRecord;
    std::string bytes;
    char const* message;
  };
  // The first 56 bytes are a valid base, so the reader gets as far as the count. It then announces
  // 4294967295 values with 8 bytes left, and must refuse before reserving memory for them.
  std::string hugeCount = position.substr(0, 56) + Bytes().u32(0xFFFFFFFFu).f64(1).str();
  // Five values are announced and four follow: 40 bytes are needed and 32 are left. This is the
  // nearest miss by a whole value, where an off-by-one in the length check would show.
  std::string countOneTooMany = position.substr(0, 56) + Bytes().u32(5).f64s({1, 2, 3, 4}).str();
  // The cut points follow from the layout. In a position record byte 40 lies in the orientation
  // (24 to 55) and byte 58 in the count (56 to 59). In a velocity record byte 47 is one short of
  // the whole base, and byte 60 leaves one of four values after the count.
  Case const cases[] = {
      {"empty position", true, "",
       "OxPositionState::readBin(): the input ends inside the record; nothing read\n"},
      {"inside the orientation", true, position.substr(0, 40), "the input ends inside the record"},
      {"inside the count", true, position.substr(0, 58), "the input ends inside the record"},
      // A seekable input knows its length: values cut short show as a count
      // too large for what is left.
      {"inside the values", true, position.substr(0, 91), "the count of values exceeds"},
      {"huge count", true, hugeCount,
       "OxPositionState::readBin(): the count of values exceeds what is left of the input; nothing read\n"},
      {"count one too many", true, countOneTooMany, "the count of values exceeds"},
      {"empty velocity", false, "",
       "OxVelocityState::readBin(): the input ends inside the record; nothing read\n"},
      {"velocity inside the values", false, velocity.substr(0, 60), "the count of values exceeds"},
      {"velocity inside the base", false, velocity.substr(0, 47), "the input ends inside the record"},
      {"velocity huge count", false, velocity.substr(0, 48) + Bytes().u32(0x7FFFFFFFu).str(),
       "OxVelocityState::readBin(): the count of values exceeds"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.bytes);
    // Made anew for each case and before the read, so the text checked below comes from this
    // record alone.
    Ox::PrintCapture capture;
    if (c.positionRecord) {
      // The starting state differs from the test object in both its transformation and its joints,
      // so a base that was read and stored before the count was refused would be noticed.
      OxPositionState s = positionState(Csx(OxVector(1, 2, 3)), {7});
      EXPECT_FALSE(s.readBin(in));
      EXPECT_EQ(s, positionState(Csx(OxVector(1, 2, 3)), {7}));
      // The mode is checked by itself, since a reader could restore the values and still leave
      // another mode behind.
      EXPECT_EQ(s.coordSysXForm().mode(), Csx::TranslationOnly);
    } else {
      OxVelocityState s = OxVelocityState::testObject();
      EXPECT_FALSE(s.readBin(in));
      EXPECT_EQ(s, OxVelocityState::testObject());
    }
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    EXPECT_EQ(capture.lastType(), 4);
  }
}

/// A stream that cannot seek gives no length: counts are then not trusted for
/// allocation, and a short stream still fails cleanly.
class UnseekableBuffer : public std::streambuf {
public:
  // The default seek functions of std::streambuf report failure, and none is overridden here,
  // which is what makes the stream unseekable. The default underflow reports the end once the get
  // area is used up.
  explicit UnseekableBuffer(std::string const& text) : m_text(text) {
    // The get area points into the member, not into the argument, so a temporary string may be
    // passed. For the same reason the text must not be changed after construction.
    char* begin = &m_text[0];
    setg(begin, begin, begin + m_text.size());
  }

private:
  std::string m_text;
};

// Covers both outcomes without a known length: a complete record reads as usual, and a short one
// is found out only when the input runs dry.
TEST(OxPositionVelocityState, UnseekableStreams) {
  std::string const good = bytesOf(OxPositionState::testObject());
  UnseekableBuffer goodBuffer(good);
  std::istream goodIn(&goodBuffer);
  OxPositionState s;
  ASSERT_TRUE(s.readBin(goodIn));
  EXPECT_EQ(s, OxPositionState::testObject());

  // Same bytes as the huge count of the seekable test, but with another message expected: the
  // length cannot be compared with the count beforehand, so the reader runs into the end after one
  // value.
  UnseekableBuffer hostile(good.substr(0, 56) + Bytes().u32(0xFFFFFFFFu).f64(1).str());
  std::istream hostileIn(&hostile);
  Ox::PrintCapture capture;
  EXPECT_FALSE(s.readBin(hostileIn));
  // The state still holds the joints of the earlier good read, which shows that the value read
  // before the end was not stored.
  EXPECT_EQ(s, OxPositionState::testObject());
  EXPECT_NE(capture.text().find("the input ends inside the record"), std::string::npos);
}

// The bound is inclusive: 1.0 and 1.5 are exact in binary, so their difference is exactly the
// tolerance 0.5 and counts as equal. A different joint count is unequal whatever the tolerance, as
// the row with tolerance 10 shows.
TEST(OxPositionVelocityState, ApproxEq) {
  struct Case {
    char const* name;
    std::initializer_list<double> a, b;
    double tol;
    bool equal;
  };
  Case const cases[] = {
      {"difference equal to the tolerance", {1.0}, {1.5}, 0.5, true},
      {"reversed", {1.5}, {1.0}, 0.5, true},
      {"just beyond", {1.0}, {1.5000001}, 0.5, false},
      {"zero tolerance, equal", {1.0, -2.0}, {1.0, -2.0}, 0.0, true},
      {"zero tolerance, different", {1.0}, {std::nextafter(1.0, 2.0)}, 0.0, false},
      {"different counts", {1.0, 2.0}, {1.0}, 10.0, false},
      {"no joints", {}, {}, 0.0, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(positionState(Csx(), c.a).approxEq(positionState(Csx(), c.b), c.tol), c.equal);
    EXPECT_EQ(velocityState(OxGeneralMotion(), c.a).approxEq(velocityState(OxGeneralMotion(), c.b), c.tol),
              c.equal);
  }
  // The base members take part.
  EXPECT_FALSE(positionState(Csx(OxVector(0, 0, 1)), {}).approxEq(positionState(Csx(), {}), 0.5));
  // The inclusive bound holds for the translation as well: 0.5 against 0 passes at tolerance 0.5,
  // where 1 against 0 has just failed.
  EXPECT_TRUE(positionState(Csx(OxVector(0, 0, 0.5)), {}).approxEq(positionState(Csx(), {}), 0.5));
  EXPECT_FALSE(velocityState(OxGeneralMotion(OxVector(), OxVector(1, 0, 0)), {})
                   .approxEq(velocityState(OxGeneralMotion(), {}), 0.5));
}

/// Joint-state equality as the members define it: the compound base, the
/// joint lists' own equality, then the state's one other member.
bool equalByMembers(OxPositionState const& a, OxPositionState const& b) {
  // The base operator is called by its qualified name. A plain a == b would pick the state's own
  // operator, and the reference would then be compared with itself.
  return a.OxXmlCompoundType::operator==(b) && a.jointPositions() == b.jointPositions() &&
         a.coordSysXForm() == b.coordSysXForm();
}
bool equalByMembers(OxVelocityState const& a, OxVelocityState const& b) {
  return a.OxXmlCompoundType::operator==(b) && a.jointVelocities() == b.jointVelocities() &&
         a.generalVelocity() == b.generalVelocity();
}
bool equalByMembers(OxAccelerationState const& a, OxAccelerationState const& b) {
  return a.OxXmlCompoundType::operator==(b) && a.jointAccelerations() == b.jointAccelerations() &&
         a.generalAcceleration() == b.generalAcceleration();
}
bool equalByMembers(OxManipulatorTorque const& a, OxManipulatorTorque const& b) {
  return a.OxXmlCompoundType::operator==(b) && a.jointTorques() == b.jointTorques() &&
         a.generalForce() == b.generalForce();
}

// Gives the typed tests one call for states whose setters have different names. The flag chooses
// between a default base member and one with a single component of 1, so two random states often
// agree in that member.
void setRandomly(OxPositionState& s, OxStateDetail::JointVector const& joints, bool other) {
  s.setJointPositions(joints);
  s.setCoordSysXForm(other ? Csx(OxVector(0, 0, 1)) : Csx());
}
void setRandomly(OxVelocityState& s, OxStateDetail::JointVector const& joints, bool other) {
  s.setJointVelocities(joints);
  s.setGeneralVelocity(other ? OxGeneralMotion(OxVector(0, 0, 1), OxVector()) : OxGeneralMotion());
}
void setRandomly(OxAccelerationState& s, OxStateDetail::JointVector const& joints, bool other) {
  s.setJointAccelerations(joints);
  s.setGeneralAcceleration(other ? OxGeneralMotion(OxVector(0, 0, 1), OxVector()) : OxGeneralMotion());
}
void setRandomly(OxManipulatorTorque& s, OxStateDetail::JointVector const& joints, bool other) {
  s.setJointTorques(joints);
  s.setGeneralForce(other ? OxGeneralForce(OxVector(0, 0, 1), OxVector()) : OxGeneralForce());
}

template <class State>
class JointStateEquality : public ::testing::Test {};
using JointStates = ::testing::Types<OxPositionState, OxVelocityState, OxAccelerationState, OxManipulatorTorque>;
TYPED_TEST_SUITE(JointStateEquality, JointStates);

// Random states are compared with operator== and with equalByMembers, and the two must agree. What
// counts as equal is left to the members, so signed zeros and NaN need no special expectation
// here.
TYPED_TEST(JointStateEquality, MatchesTheMembersEquality) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // Values that equal one another in surprising ways, and some that do not.
  double const pool[] = {
      0.0, -0.0, 1.0, std::nextafter(1.0, 2.0), -2.5, nan, std::numeric_limits<double>::infinity()};
  // The fixed seed gives every run the same states, so a failing round can be repeated by its
  // number.
  std::mt19937 random(91);
  auto randomState = [&](std::size_t joints) {
    OxStateDetail::JointVector q;
    // The modulus must match the number of entries in the pool; a new value needs both changed.
    for (std::size_t i = 0; i < joints; ++i) q.pushBack(OxXmlBasicType<double>(pool[random() % 7]));
    TypeParam s;
    setRandomly(s, q, random() % 4 == 0);
    return s;
  };
  int equalPairs = 0;
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    std::size_t const joints = random() % 4;
    TypeParam const a = randomState(joints);
    // Mostly the same count, now and then one joint more or fewer.
    TypeParam const b = randomState(random() % 5 == 0 ? (joints + 1) % 4 : joints);
    EXPECT_EQ(a == b, equalByMembers(a, b));
    // Comparing a state with itself catches a shortcut that returns true for equal addresses,
    // which would be wrong as soon as a joint is NaN.
    EXPECT_EQ(a == a, equalByMembers(a, a));  // false with a NaN
    equalPairs += a == b ? 1 : 0;
  }
  // Guards against a test that passes because nearly all pairs differ. Pairs without joints alone
  // give about 50: 400 rounds, a quarter with no joints, four fifths of those with equal counts,
  // and 10 in 16 with the same base member.
  EXPECT_GT(equalPairs, 20);
}

TEST(OxPositionVelocityState, BaseMotionsTellStatesApartAsTheMembersDo) {
  // Pairs alike but for one component of the translation or linear
  // velocity, with values that equal one another in surprising ways; then
  // pairs whose base motions match and whose other members do not.
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const values[] = {0.0, -0.0, 1.0, std::nextafter(1.0, 2.0), nan};
  OxStateDetail::JointVector joints;
  joints.pushBack(OxXmlBasicType<double>(0.5));
  OxOrientation const turned(0.5, 0.5, 0.5, 0.5);
  for (double x : values) {
    for (double y : values) {
      SCOPED_TRACE(testing::Message() << x << " against " << y);
      OxPositionState a, b;
      a.setJointPositions(joints);
      b.setJointPositions(joints);
      // The third components differ in the sign of zero, on purpose: a comparison of raw bytes
      // would call the pair different even when x and y match, where the members' equality decides
      // by value.
      a.setCoordSysXForm(Csx(OxVector(1.0, x, -0.0), turned));
      b.setCoordSysXForm(Csx(OxVector(1.0, y, 0.0), turned));
      EXPECT_EQ(a == b, equalByMembers(a, b));
      OxVelocityState v, w;
      v.setJointVelocities(joints);
      w.setJointVelocities(joints);
      v.setGeneralVelocity(OxGeneralMotion(OxVector(x, -0.0, 2.0), OxVector(1.0, 2.0, 3.0)));
      w.setGeneralVelocity(OxGeneralMotion(OxVector(y, 0.0, 2.0), OxVector(1.0, 2.0, 3.0)));
      EXPECT_EQ(v == w, equalByMembers(v, w));
    }
  }
  OxPositionState a, b;
  a.setCoordSysXForm(Csx(OxVector(1.0, 2.0, 3.0), turned));
  // Same translation as a but no rotation, so a comparison that stopped after the translation
  // would wrongly report equality.
  b.setCoordSysXForm(Csx(OxVector(1.0, 2.0, 3.0)));
  EXPECT_FALSE(a == b);
  // Now the transformations match and the joint counts differ, 0 against 1, which leaves the joint
  // list to decide.
  b.setCoordSysXForm(a.coordSysXForm());
  b.setJointPositions(joints);
  EXPECT_FALSE(a == b);
  EXPECT_EQ(b == b, equalByMembers(b, b));
  OxVelocityState v, w;
  v.setGeneralVelocity(OxGeneralMotion(OxVector(1.0, 2.0, 3.0), OxVector(0.0, 0.0, 1.0)));
  // Linear parts are alike and the angular parts differ, the counterpart of the rotation case
  // above.
  w.setGeneralVelocity(OxGeneralMotion(OxVector(1.0, 2.0, 3.0), OxVector(0.0, 1.0, 0.0)));
  EXPECT_FALSE(v == w);
  w.setGeneralVelocity(v.generalVelocity());
  w.setJointVelocities(joints);
  EXPECT_FALSE(v == w);
  EXPECT_EQ(w == w, equalByMembers(w, w));
}

/// The joints of a state, whichever kind.
OxStateDetail::JointVector& jointsOf(OxPositionState& s) { return s.jointPositions(); }
// Returns a reference to the state's own list, so the typed test can both assign to it and clear
// its flags in place.
OxStateDetail::JointVector& jointsOf(OxVelocityState& s) { return s.jointVelocities(); }

template <class State>
class JointStateCopy : public ::testing::Test {};
using CopiedStates = ::testing::Types<OxPositionState, OxVelocityState>;
TYPED_TEST_SUITE(JointStateCopy, CopiedStates);

TYPED_TEST(JointStateCopy, AssignmentLeavesWhatTheListsOwnAssignmentLeaves) {
  // Lists of one size are copied value by value; the list's assignment is
  // the reference: values, counts and the flags of the list and of every
  // element, on targets of the same, a smaller and a larger size, fresh or
  // flagged, and on a state assigned to itself.
  std::mt19937 random(17);
  std::uniform_real_distribution<double> u(-3.0, 3.0);
  auto joints = [&](std::size_t n) {
    OxStateDetail::JointVector q;
    for (std::size_t i = 0; i < n; ++i) q.pushBack(OxXmlBasicType<double>(u(random)));
    return q;
  };
  // Puts the list's own flag first and the flags of its elements after it, so one vector
  // comparison covers them all and the length as well.
  auto flags = [](OxStateDetail::JointVector const& q) {
    std::vector<bool> f{q.specified()};
    for (unsigned int i = 0; i < q.size(); ++i) f.push_back(q[i].specified());
    return f;
  };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::size_t const n = random() % 6;
    // Two rounds in three keep the target at the source's size, the path that copies value by
    // value; the others draw a size of their own, which may be smaller, larger or equal.
    std::size_t const m = random() % 3 == 0 ? random() % 6 : n;
    TypeParam source;
    jointsOf(source) = joints(n);
    TypeParam target;
    jointsOf(target) = joints(m);
    // Some flags of the target cleared, as a fresh list and fresh values have them.
    OxStateDetail::JointVector& before = jointsOf(target);
    before.setSpecified(random() % 2 == 0);
    for (unsigned int i = 0; i < before.size(); ++i) before[i].setSpecified(random() % 2 == 0);
    std::vector<double> values;
    std::vector<bool> marks;
    if (random() % 10 == 0) {
      // Assigned to itself: nothing changes.
      for (unsigned int i = 0; i < before.size(); ++i) values.push_back(before[i].value());
      marks = flags(before);
      TypeParam const& self = target;
      // Goes through a const reference to the same object. The values and flags were taken
      // beforehand, because the list named before is the target's own and would show the result
      // instead.
      target = self;
    } else {
      // The reference starts as a twin of the target's list, not as an empty one, because what an
      // assignment leaves may depend on what was there. The flags are set again explicitly, so the
      // twin does not depend on how copying a list treats them.
      OxStateDetail::JointVector expected = before;
      expected.setSpecified(before.specified());
      for (unsigned int i = 0; i < before.size(); ++i) expected[i].setSpecified(before[i].specified());
      // The list's own assignment produces the expected result. It has to run before the state is
      // assigned, since the twin is built from the target's earlier content.
      expected = jointsOf(source);
      for (unsigned int i = 0; i < expected.size(); ++i) values.push_back(expected[i].value());
      marks = flags(expected);
      target = source;
    }
    OxStateDetail::JointVector const& got = jointsOf(target);
    ASSERT_EQ(got.size(), values.size());
    for (unsigned int i = 0; i < got.size(); ++i) ASSERT_EQ(got[i].value(), values[i]) << i;
    EXPECT_EQ(flags(got), marks);
  }
}

// Each joint follows a + s * (b - a). At s = 0.5 the joints 0, 1, -2 and 2, 3, 4 give 1, 2, 1; at
// s = 2 they give 4, 5, 10, beyond b.
TEST(OxPositionState, Interpolation) {
  Csx const xa(OxVector(1, 0, 0), OxOrientation());
  Csx const xb(OxVector(3, 2, 0), OxOrientation::testObject());
  OxPositionState const a = positionState(xa, {0, 1, -2});
  OxPositionState const b = positionState(xb, {2, 3, 4});
  OxPositionState r;
  ASSERT_TRUE(r.linearInterpolation(a, b, 0.0));
  EXPECT_EQ(r.jointPositions(), a.jointPositions());
  // The orientation passes through a blend, so it is compared with a tolerance, while the joints
  // must match exactly at both ends.
  EXPECT_TRUE(r.coordSysXForm().approxEq(xa, 1e-15));
  // The result is in general mode even at s = 0, where the input has a translation only.
  EXPECT_EQ(r.coordSysXForm().mode(), Csx::General);
  ASSERT_TRUE(r.linearInterpolation(a, b, 1.0));
  EXPECT_EQ(r.jointPositions(), b.jointPositions());
  ASSERT_TRUE(r.linearInterpolation(a, b, 0.5));
  EXPECT_EQ(r.jointPositions(), doubles({1, 2, 1}));
  EXPECT_EQ(r.coordSysXForm().translation(), OxVector(2, 1, 0));
  ASSERT_TRUE(r.linearInterpolation(a, b, 2.0));
  EXPECT_EQ(r.jointPositions(), doubles({4, 5, 10})) << "s is not clamped";

  // In place, as a or b.
  OxPositionState inPlace = a;
  // The target is also an input here, and below it is the other one, so an implementation that
  // overwrites a value before its last use would give different joints.
  ASSERT_TRUE(inPlace.linearInterpolation(inPlace, b, 0.5));
  EXPECT_EQ(inPlace.jointPositions(), doubles({1, 2, 1}));
  inPlace = b;
  ASSERT_TRUE(inPlace.linearInterpolation(a, inPlace, 0.5));
  EXPECT_EQ(inPlace.jointPositions(), doubles({1, 2, 1}));

  // Different sizes: a message with both counts, a blend over the common
  // joints, false.
  OxPositionState const four = positionState(xb, {2, 3, 4, 5});
  Ox::PrintCapture capture;
  EXPECT_FALSE(r.linearInterpolation(a, four, 0.5));
  EXPECT_EQ(capture.text(),
            "OxPositionState::linearInterpolation(): the two joint-position sizes (3 and 4) do not match");
  // The state held 4, 5, 10 before the failed call, so these values prove that the three common
  // joints were blended even though the call returned false.
  EXPECT_EQ(r.jointPositions(), doubles({1, 2, 1}));
}

// Both ends must be reproduced exactly, and the midpoint averages the linear part, the angular
// part and the joints: (2, 0, 0) and (0, 2, 0) give (1, 1, 0).
TEST(OxVelocityState, Interpolation) {
  OxVelocityState const a = velocityState(OxGeneralMotion(OxVector(2, 0, 0), OxVector(0, 4, 0)), {0, 1});
  OxVelocityState const b = velocityState(OxGeneralMotion(OxVector(0, 2, 0), OxVector(0, 0, 4)), {2, 3});
  OxVelocityState r;
  ASSERT_TRUE(r.linearInterpolation(a, b, 0.0));
  EXPECT_EQ(r, a);
  ASSERT_TRUE(r.linearInterpolation(a, b, 1.0));
  EXPECT_EQ(r, b);
  ASSERT_TRUE(r.linearInterpolation(a, b, 0.5));
  EXPECT_EQ(r, velocityState(OxGeneralMotion(OxVector(1, 1, 0), OxVector(0, 2, 2)), {1, 2}));

  OxVelocityState const three = velocityState(OxGeneralMotion(), {1, 2, 3});
  OxVelocityState target = OxVelocityState::testObject();
  Ox::PrintCapture capture;
  EXPECT_FALSE(target.linearInterpolation(a, three, 0.5));
  EXPECT_EQ(capture.text(),
            "OxVelocityState::linearInterpolation velocityState1.jointVelocities() size mismatch.");
  // Unlike the position state, a velocity state is left alone when the sizes differ. Callers that
  // rely on a partial blend cannot treat the two alike.
  EXPECT_EQ(target, OxVelocityState::testObject());
}

TEST(OxVelocityState, SetFromArrayTakesTheFirstColumn) {
  OxReArray array(3, 2);
  for (unsigned int i = 0; i < 3; ++i) {
    array[i][0] = i + 0.5;
    // A marker that never appears in the expected joints, so reading the wrong column would be
    // noticed.
    array[i][1] = -9;
  }
  OxVelocityState s = OxVelocityState::testObject();
  ASSERT_TRUE(s.setJointVelocities(array));
  EXPECT_EQ(s.jointVelocities(), doubles({0.5, 1.5, 2.5}));
  // An array without rows is valid input: the call succeeds and removes the joints set just
  // before.
  ASSERT_TRUE(s.setJointVelocities(OxReArray()));
  EXPECT_EQ(s.jointVelocities().size(), 0u);

  // Rows without a value are refused, not read past their end.
  OxReArray noColumn(4, 0);
  OxReArray ragged(3, 1);
  // Row 0 still has its value and row 1 has none, so the refusal comes after a usable row and must
  // not leave that row's value in the state.
  ragged[1].clear();
  for (OxReArray const* bad : {&noColumn, &ragged}) {
    OxVelocityState kept = OxVelocityState::testObject();
    Ox::PrintCapture capture;
    EXPECT_FALSE(kept.setJointVelocities(*bad));
    EXPECT_EQ(kept, OxVelocityState::testObject());
    EXPECT_NE(capture.text().find("OxVelocityState::setJointVelocities(): row "), std::string::npos);
    EXPECT_EQ(capture.lastType(), 4);
  }
}

// Other tests use the test objects as known input, so their values are fixed here.
TEST(OxPositionVelocityState, TestObjectsAndXmlForm) {
  OxPositionState const p = OxPositionState::testObject();
  EXPECT_EQ(p.jointPositions(), doubles({1, 2, -3, 0}));
  EXPECT_EQ(p.coordSysXForm(), Csx::testObject());
  EXPECT_EQ(OxPositionState::nullObject(), OxPositionState());
  EXPECT_EQ(OxPositionState().coordSysXForm().mode(), Csx::Identity);
  OxVelocityState const v = OxVelocityState::testObject();
  EXPECT_EQ(v.generalVelocity(), OxGeneralMotion(OxVector(1, 2, 3), OxVector(-3, -2, -1)));

  std::string text;
  ASSERT_TRUE(p.writeToBuffer(text, OxManip::OxPositionStateToken));
  EXPECT_NE(text.find("<positionState"), std::string::npos);
  // The order of the two elements is part of the XML form, so their positions in the text are
  // compared and not merely their presence.
  EXPECT_LT(text.find("<coordinateSystemTransform>"), text.find("<jointPositions size=\"4\">"));
  EXPECT_NE(text.find("<group>1 2 -3 0</group>"), std::string::npos) << text;
  ASSERT_TRUE(v.writeToBuffer(text, OxManip::OxVelocityStateToken));
  EXPECT_LT(text.find("<generalVelocity>"), text.find("<jointVelocities size=\"4\">")) << text;
}

}  // namespace
