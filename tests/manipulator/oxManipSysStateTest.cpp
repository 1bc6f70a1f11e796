/*
 * Pins down how an OxManipulatorSystemState is written, read, corrected, blended, merged and
 * compared. Small builders turn literal numbers into position, velocity and whole states without
 * making their counts agree, so a test can choose a mismatch. The two binary tests share one
 * hand-built image: the first holds writer and reader to it, the second damages copies of it and
 * expects refusal. Reading XML runs the two dimension corrections, which a later test calls
 * directly. Printed reports are caught by a PrintCapture declared before the call whose text or
 * count is checked.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipSysState.h"
#include "oxStateTestSupport.h"

namespace {

using OxStateTest::Bytes;
using OxStateTest::doubles;
using State = OxManipulatorSystemState;
using Csx = OxCoordinateSystemTransformation;

// A failed write is recorded without stopping, because a fatal gtest assertion cannot be used in a
// function that returns a value; the caller then compares whatever bytes were written.
std::string bytesOf(State const& s) {
  std::ostringstream out;
  EXPECT_TRUE(s.writeBin(out));
  return out.str();
}

// The orientation stays at its default, so joint values and translation are what tell two of these
// states apart.
OxPositionState position(std::initializer_list<double> q, OxVector const& t = OxVector()) {
  OxPositionState s;
  s.setJointPositions(doubles(q));
  s.setCoordSysXForm(Csx(t, OxOrientation()));
  return s;
}

// Just the linear half of the base velocity can be chosen; the other half is a default vector.
OxVelocityState velocity(std::initializer_list<double> qd, OxVector const& linear = OxVector()) {
  OxVelocityState s;
  s.setJointVelocities(doubles(qd));
  s.setGeneralVelocity(OxGeneralMotion(linear, OxVector()));
  return s;
}

// The two lists are appended as given, with no check that they match in length or that rates match
// joints. The correction and refusal tests depend on that.
State state(double time, std::initializer_list<OxPositionState> p, std::initializer_list<OxVelocityState> v) {
  State s;
  s.setTime(time);
  for (OxPositionState const& x : p) s.positionStates().pushBack(x);
  for (OxVelocityState const& x : v) s.velocityStates().pushBack(x);
  return s;
}

/// The sample state's image, built field by field.
std::string sampleBytes() {
  // The frame's values come from the sample object, while the counts and joint values are
  // literals, so the image fixes the layout independently of writeBin().
  OxPositionState const p = OxPositionState::testObject();
  OxVector const t = p.coordSysXForm().translation();
  OxOrientation const q = p.coordSysXForm().orientation();
  Bytes b;
  // A position record is seven doubles, a four-byte count and the joint values: 56 + 4 + 4 * 8 =
  // 92 bytes. With the time and the count ahead of them, two records end at 8 + 4 + 184 = 196.
  b.f64(0).u32(2);
  for (int i = 0; i < 2; ++i) b.f64s({t.x, t.y, t.z, q[0], q[1], q[2], q[3]}).u32(4).f64s({1, 2, -3, 0});
  // A velocity record has six doubles before its count, hence 48 + 4 + 32 = 84 bytes, and the
  // whole image takes 196 + 4 + 168 = 368.
  b.u32(2);
  for (int i = 0; i < 2; ++i) b.f64s({1, 2, 3, -3, -2, -1}).u32(4).f64s({1, 2, -3, 0});
  return b.str();
}

TEST(OxManipulatorSystemState, BinaryFormBytes) {
  EXPECT_EQ(bytesOf(State()), Bytes().f64(0).u32(0).u32(0).str());
  std::string const bytes = bytesOf(State::testObject());
  EXPECT_EQ(bytes.size(), 368u);
  EXPECT_EQ(bytes, sampleBytes());

  State back;
  std::istringstream in(bytes);
  ASSERT_TRUE(back.readBin(in));
  EXPECT_EQ(back, State::testObject());
  EXPECT_EQ(back.positionStates()[1].coordSysXForm().mode(), Csx::General);
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof()) << "nothing follows the last record";

  State const mixed = state(2.5, {position({}), position({0.5, -0.25, 8}, OxVector(1, 2, 3))},
                            {velocity({7}), velocity({}), velocity({1, 2, 3, 4, 5}, OxVector(0, 0, 1))});
  std::string const mixedBytes = bytesOf(mixed);
  // The 16 bytes are the time and the two state counts. Each record adds 60 or 52 fixed bytes and
  // 8 for each joint value, so an empty joint list still takes a full fixed part.
  EXPECT_EQ(mixedBytes.size(), 16u + (60 + 0) + (60 + 24) + (52 + 8) + 52 + (52 + 40));
  std::istringstream mixedIn(mixedBytes);
  // The target starts with two states of each kind, so the read has to replace old contents and
  // change the number of velocity states to three.
  State mixedBack = State::testObject();
  ASSERT_TRUE(mixedBack.readBin(mixedIn));
  EXPECT_EQ(mixedBack, mixed) << "no dimension correction on binary read";
}

// A refused read must return false, report why and leave the target as it was, wherever the input
// breaks off or a count is too large.
TEST(OxManipulatorSystemState, BadBinaryInputChangesNothing) {
  std::string const good = sampleBytes();
  // Offsets: time 0, n 8, position records at 12 and 104, m at 196, velocity
  // records at 200 and 284.
  std::string hugePositionCount = good;
  hugePositionCount.replace(8, 4, Bytes().u32(0xFFFFFFFFu).str());
  std::string hugeJointCount = good;
  // Offset 68 is the joint count of position record 0, behind its seven doubles. The values would
  // need 0x40000000 * 8 = 2^33 bytes, a product that wraps to 0 in 32 bits, so the size test has
  // to be made in a wider type or by division.
  hugeJointCount.replace(12 + 56, 4, Bytes().u32(0x40000000u).str());
  std::string hugeVelocityCount = good;
  // Four velocity records need at least 4 * 52 = 208 bytes, but 168 follow the count, so the count
  // is refused before a record is read.
  hugeVelocityCount.replace(196, 4, Bytes().u32(4).str());
  std::string oneMorePosition = good;
  oneMorePosition.replace(8, 4, Bytes().u32(3).str());
  struct Case {
    char const* name;
    std::string bytes;
    char const* message;
  };
  // The cut decides the message. At 150, record 1 has 46 of the 56 bytes of its frame, so the
  // input ends inside the record. At 367 the last count of 4 is readable but 31 of its 32 value
  // bytes remain, so the count is what fails.
  Case const cases[] = {
      {"empty", "", "OxManipulatorSystemState::readBin(): the input ends inside the record; nothing read\n"},
      {"inside the time", good.substr(0, 5), "the input ends inside the record"},
      {"inside the first count", good.substr(0, 10), "the input ends inside the record"},
      {"inside a position record", good.substr(0, 150),
       "OxManipulatorSystemState::readBin(): position state 1: the input ends inside the record; nothing "
       "read\n"},
      {"before the velocity count", good.substr(0, 196), "the input ends inside the record"},
      {"inside the last velocity record", good.substr(0, 367),
       "OxManipulatorSystemState::readBin(): velocity state 1: the count of values exceeds what is left of "
       "the "
       "input; nothing read\n"},
      {"huge position count", hugePositionCount,
       "OxManipulatorSystemState::readBin(): 4294967295 position states cannot fit in the rest of the input; "
       "nothing read\n"},
      {"huge joint count", hugeJointCount, "position state 0: the count of values exceeds"},
      {"too many velocity states", hugeVelocityCount,
       "OxManipulatorSystemState::readBin(): 4 velocity states cannot fit in the rest of the input"},
      // The velocity records are then taken for a third position record and
      // what follows is garbage.
      {"one more position state than present", oneMorePosition, "OxManipulatorSystemState::readBin(): "},
  };
  // Differs from the sample image in time, counts and values, so even a partly stored read would
  // show in the comparison.
  State const before = state(4, {position({9, 9})}, {});
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    State s = before;
    std::istringstream in(c.bytes);
    Ox::PrintCapture capture;
    EXPECT_FALSE(s.readBin(in));
    EXPECT_EQ(s, before);
    // The expected text may be a fragment of the report, so it is searched for rather than
    // compared whole.
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    EXPECT_EQ(capture.lastType(), 4);
  }
}

TEST(OxManipulatorSystemState, XmlReadCorrectsDimensions) {
  State const original =
      state(1.5, {position({1, 2, 3, 4}), position({5, 6, 7, 8})}, {velocity({1, 1, 1, 1})});
  std::string text;
  ASSERT_TRUE(original.writeToBuffer(text, OxManip::OxManipulatorSystemStateToken));
  EXPECT_NE(text.find("<positionStates size=\"2\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<velocityStates size=\"1\">"), std::string::npos) << text;
  State read;
  Ox::PrintCapture capture;
  ASSERT_TRUE(read.readFromBuffer(text));
  // The whole text is compared, which fixes the order and number of reports. The top-level pass
  // first adds the missing second velocity state; the low-level pass then finds it without
  // matching rates and fills in four zeros. The first state already has four rates and causes no
  // report.
  EXPECT_EQ(
      capture.text(),
      "OxManipulatorSystemState::validateTopLevelDimensions(): number of position states does not match the "
      "velocity states--correcting.\n"
      "OxManipulatorSystemState::validateLowLevelDimensions: joint positions do notmatch joint "
      "velocities--correcting.\n");
  ASSERT_EQ(read.velocityStates().size(), 2u);
  EXPECT_EQ(read.velocityStates()[0], velocity({1, 1, 1, 1}));
  EXPECT_EQ(read.velocityStates()[1], velocity({0, 0, 0, 0}));
  EXPECT_EQ(read.positionStates(), original.positionStates());
  EXPECT_EQ(read.time(), 1.5);

  State const sample = State::testObject();
  ASSERT_TRUE(sample.writeToBuffer(text, OxManip::OxManipulatorSystemStateToken));
  State back;
  ASSERT_TRUE(back.readFromBuffer(text));
  // The XML round trip is held to a tolerance, whereas the binary one above must compare equal.
  EXPECT_TRUE(back.approxEq(sample, 1e-15));
}

TEST(OxManipulatorSystemState, DimensionCorrections) {
  // More velocity than position states: the surplus goes.
  State s = state(0, {position({1})}, {velocity({4}), velocity({5})});
  {
    Ox::PrintCapture capture;
    // False means that something had to be corrected, not that the state is unusable; the same
    // call on the corrected state returns true.
    EXPECT_FALSE(s.validateTopLevelDimensions());
    EXPECT_EQ(capture.count(), 1);
  }
  EXPECT_EQ(s.velocityStates().size(), 1u);
  EXPECT_EQ(s.velocityStates()[0], velocity({4}));
  EXPECT_TRUE(s.validateTopLevelDimensions());

  // Rates kept up to the joint count, zeros after; the base velocity stays.
  State low = state(0, {position({1, 2, 3}), position({1})},
                    {velocity({7}, OxVector(1, 0, 0)), velocity({8, 9}), velocity({})});
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(low.validateLowLevelDimensions());
    // Joint counts 3 and 1 meet rate counts 1, 2 and 0: the first state is padded, the second cut
    // and the third dropped, with two reports in all.
    EXPECT_EQ(capture.count(), 2);
  }
  ASSERT_EQ(low.velocityStates().size(), 2u);
  EXPECT_EQ(low.velocityStates()[0], velocity({7, 0, 0}, OxVector(1, 0, 0)));
  EXPECT_EQ(low.velocityStates()[1], velocity({8}));
  EXPECT_TRUE(low.validateLowLevelDimensions());
  EXPECT_TRUE(State().validateLowLevelDimensions());

  // Called without the top-level correction: missing velocity states are
  // mismatches, not reads past the end.
  State missing = state(0, {position({1, 2}), position({3})}, {velocity({5, 6})});
  Ox::PrintCapture capture;
  EXPECT_FALSE(missing.validateLowLevelDimensions());
  ASSERT_EQ(missing.velocityStates().size(), 2u);
  // The added state gets one zero rate because position state 1 has one joint.
  EXPECT_EQ(missing.velocityStates()[1], velocity({0}));
}

TEST(OxManipulatorSystemState, Interpolation) {
  State const a = state(1.0, {position({0, 2}, OxVector(0, 0, 0))}, {velocity({2}, OxVector(4, 0, 0))});
  State const b = state(3.0, {position({2, 4}, OxVector(2, 0, 0))}, {velocity({4}, OxVector(0, 4, 0))});
  State r;
  // The factor is (time - a.time) / (b.time - a.time), so times 1, 3, 2 and 5 give 0, 1, 0.5 and
  // 2. Factor 0 must reproduce a with no tolerance at all.
  ASSERT_TRUE(r.linearInterpolation(a, b, 1.0));
  EXPECT_TRUE(r.approxEq(a, 0.0));
  ASSERT_TRUE(r.linearInterpolation(a, b, 3.0));
  EXPECT_TRUE(r.approxEq(b, 1e-15));
  ASSERT_TRUE(r.linearInterpolation(a, b, 2.0));
  EXPECT_EQ(r.time(), 2.0);
  EXPECT_EQ(r.positionStates()[0].jointPositions(), doubles({1, 3}));
  EXPECT_EQ(r.positionStates()[0].coordSysXForm().translation(), OxVector(1, 0, 0));
  EXPECT_EQ(r.velocityStates()[0], velocity({3}, OxVector(2, 2, 0)));
  ASSERT_TRUE(r.linearInterpolation(a, b, 5.0));
  // With factor 2 the joints become 0 + 2 * 2 = 4 and 2 + 2 * 2 = 6, so the factor is not clamped
  // to the range 0 to 1.
  EXPECT_EQ(r.positionStates()[0].jointPositions(), doubles({4, 6})) << "extrapolates";

  // Equal times: false, factor 0, the requested time.
  State const b1 = state(1.0, {position({2, 4})}, {velocity({4})});
  // Despite the false return the result is filled in and usable. b1 has other joint values and
  // rates than a, so taking them from the wrong state would show.
  EXPECT_FALSE(r.linearInterpolation(a, b1, 7.0));
  EXPECT_EQ(r.time(), 7.0);
  EXPECT_EQ(r.positionStates()[0].jointPositions(), a.positionStates()[0].jointPositions());
  EXPECT_EQ(r.velocityStates()[0], a.velocityStates()[0]);

  // Into a or b itself.
  State inPlace = b;
  // The result is also an input here, so each value must be read before it is overwritten. The
  // factor form blends the time too: halfway between 1 and 3 is 2.
  ASSERT_TRUE(inPlace.linearFactorInterpolation(a, inPlace, 0.5));
  EXPECT_EQ(inPlace.positionStates()[0].jointPositions(), doubles({1, 3}));
  EXPECT_EQ(inPlace.time(), 2.0);
  inPlace = a;
  ASSERT_TRUE(inPlace.linearFactorInterpolation(inPlace, b, 0.5));
  EXPECT_EQ(inPlace.positionStates()[0].jointPositions(), doubles({1, 3}));
}

TEST(OxManipulatorSystemState, InterpolationRefusesIncompatibleStates) {
  // Two joints with one rate are accepted here: compatibility compares one state with the other,
  // not the joints with the rates inside a state.
  State const a = state(1.0, {position({0, 2})}, {velocity({2})});
  struct Case {
    char const* name;
    State b;
    char const* message;
  };
  Case const cases[] = {
      {"more manipulators", state(3.0, {position({0, 2}), position({})}, {velocity({2}), velocity({})}),
       "OxManipulatorSystemState::linearFactorInterpolation: positionStates size mismatch."},
      {"fewer velocity states", state(3.0, {position({0, 2})}, {}),
       "OxManipulatorSystemState::linearFactorInterpolation: velocity states or joint counts do not match."},
      {"joint count", state(3.0, {position({0, 2, 4})}, {velocity({2})}),
       "OxManipulatorSystemState::linearFactorInterpolation: velocity states or joint counts do not match."},
      {"rate count", state(3.0, {position({0, 2})}, {velocity({2, 3})}),
       "OxManipulatorSystemState::linearFactorInterpolation: velocity states or joint counts do not match."},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(a.checkCompatibleState(c.b));
    // Starts from the two-state sample so that equality with a proves the old contents were
    // replaced on failure.
    State r = State::testObject();
    Ox::PrintCapture capture;
    EXPECT_FALSE(r.linearFactorInterpolation(a, c.b, 0.5));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(r, a) << "a copy of the first state";
    capture.clear();
    EXPECT_FALSE(r.linearInterpolation(a, c.b, 2.0)) << "the time blend passes the failure on";
    // The failed blend leaves a's time of 1, so the requested 2 shows that the time is set even
    // when the blend is refused.
    EXPECT_EQ(r.time(), 2.0);
  }
  EXPECT_TRUE(a.checkCompatibleState(state(9.0, {position({5, 5}, OxVector(1, 1, 1))}, {velocity({-1})})));
}

TEST(OxManipulatorSystemState, MergeZeroAndCompare) {
  State s = state(5.0, {position({1})}, {velocity({1})});
  State const other = state(9.0, {position({2}), position({3, 4})}, {velocity({2}), velocity({3, 4})});
  ASSERT_TRUE(s.mergeWith(other));
  EXPECT_EQ(s.time(), 5.0);
  ASSERT_EQ(s.positionStates().size(), 3u);
  ASSERT_EQ(s.velocityStates().size(), 3u);
  EXPECT_EQ(s.positionStates()[2], position({3, 4}));
  EXPECT_EQ(s.velocityStates()[1], velocity({2}));
  // Source and target are the same object, so the number of states to append must be the one from
  // before the merge: 3 become 6, and entry 5 repeats entry 2.
  ASSERT_TRUE(s.mergeWith(s));
  EXPECT_EQ(s.positionStates().size(), 6u);
  EXPECT_EQ(s.positionStates()[5], position({3, 4}));

  State z = state(1.0, {position({1, 2, 3}), position({})},
                  {velocity({1, 2, 3}, OxVector(1, 1, 1)), velocity({}, OxVector(0, 2, 0))});
  // Rates and base velocity go to zero but the number of rates stays, so the state keeps matching
  // its joints.
  z.zeroVelocityStates();
  EXPECT_EQ(z.velocityStates()[0], velocity({0, 0, 0}));
  EXPECT_EQ(z.velocityStates()[1], velocity({}));
  EXPECT_EQ(z.positionStates()[0], position({1, 2, 3}));
  EXPECT_EQ(z.time(), 1.0);

  State const t = State::testObject();
  State shifted = t;
  shifted.setTime(0.5);
  // The tolerance is inclusive: the sample's time is 0, and a difference of exactly 0.5 passes at
  // 0.5. Both numbers are exact in binary, so no rounding blurs the limit.
  EXPECT_TRUE(t.approxEq(shifted, 0.5));
  EXPECT_FALSE(t.approxEq(shifted, 0.25));
  EXPECT_NE(t, shifted);
  shifted = t;
  // The sample's last rate is 0, so this one value is off by 0.5 and must be found deep inside the
  // second velocity state.
  shifted.velocityStates()[1].jointVelocities()[3].value() = 0.5;
  EXPECT_TRUE(t.approxEq(shifted, 0.5));
  EXPECT_FALSE(t.approxEq(shifted, 0.4));
  shifted.velocityStates().resize(1);
  // A different number of states is never approximately equal, however large the tolerance.
  EXPECT_FALSE(t.approxEq(shifted, 100));
  EXPECT_EQ(State::nullObject(), State());
}

}  // namespace
