/*
 * Stores the position and velocity states of several manipulators at one time value, and compares,
 * merges, interpolates and serialises them. Position state i belongs with velocity state i, and
 * both should have the same joint count; the two validate methods restore this by changing the
 * velocity side only. Reading XML runs them, top level first, while the binary reader fills local
 * vectors and swaps them in once everything has been read. Interpolation copies the first state
 * into this object and then blends in the second, so it has to allow for this object also being
 * one of the inputs.
 */
#include "manipulator/state/oxManipSysState.h"

#include <istream>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxStateDetail.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// Explicit instantiation generates all members of both vector types in this translation unit,
// including those not called here.
template class OxXmlVectorType<OxPositionState>;
template class OxXmlVectorType<OxVelocityState>;

namespace {
char const* const theReadBin = "OxManipulatorSystemState::readBin()";
}

OxManipulatorSystemState& OxManipulatorSystemState::operator=(OxManipulatorSystemState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_positionStates = other.m_positionStates;
    m_velocityStates = other.m_velocityStates;
    m_time = other.m_time;
  }
  return *this;
}

OxXmlObject* OxManipulatorSystemState::clone() const { return new OxManipulatorSystemState(*this); }

OxXmlObject* OxManipulatorSystemState::newObject() const { return new OxManipulatorSystemState(); }

// Null is unequal. The dynamic types must match exactly, so an object of a derived class differs
// from a base one even with the same values; the type test also has to precede the cast.
bool OxManipulatorSystemState::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorSystemState const*>(other);
}

// Times are compared exactly here, so even a rounding difference makes two states unequal;
// approxEq is the comparison with a tolerance.
bool OxManipulatorSystemState::operator==(OxManipulatorSystemState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_positionStates == other.m_positionStates &&
         m_velocityStates == other.m_velocityStates && m_time.value() == other.m_time.value();
}

// Two position and two velocity states, so the counts match; the time keeps its default.
OxManipulatorSystemState OxManipulatorSystemState::testObject() {
  OxManipulatorSystemState state;
  for (int i = 0; i < 2; ++i) {
    state.m_positionStates.pushBack(OxPositionState::testObject());
    state.m_velocityStates.pushBack(OxVelocityState::testObject());
  }
  return state;
}

bool OxManipulatorSystemState::selfTest() const {
  OxManipulatorSystemState const sample = testObject();
  bool ok = OxXml::roundTripSelfTest(sample, "OxManipulatorSystemState.xml",
                                     OxManip::OxManipulatorSystemStateToken);
  OxManipulatorSystemState back;
  // Each check stands left of "&& ok", so it still runs after an earlier one has failed.
  ok = OxXml::binaryRoundTripSelfTest(sample, back) && ok;
  {
    // Growing a vector of states far past its first storage and shrinking it
    // again moves every element; the copies must survive that.
    OxXmlVectorType<OxManipulatorSystemState> states;
    for (int i = 0; i < 150; ++i) states.pushBack(sample);
    states.resize(1);
    // The size is tested first so that element 0 is read only if it exists.
    ok = states.size() == 1 && states[0] == sample && ok;
  }
  ok = sample.approxEq(sample, 1e-10) && ok;
  // The negative case: a copy whose first position state gets another transformation must no
  // longer count as approximately equal.
  OxManipulatorSystemState moved(sample);
  ok = moved.positionStates().size() > 0 && ok;
  if (moved.positionStates().size() > 0) {
    moved.positionStates()[0].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(1, 1, 1)));
  }
  return !sample.approxEq(moved, 1e-10) && ok;
}

bool OxManipulatorSystemState::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxManipulatorSystemState::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxManipulatorSystemState));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxPositionStatesToken, &m_positionStates);
  registerComponent(OxManip::OxVelocityStatesToken, &m_velocityStates);
  registerComponent(OxManip::OxTimeToken, &m_time);
}

// The result tells only whether the read succeeded; a correction made afterwards is printed but
// does not turn it to false. The top-level check runs first so that the joint-level check finds a
// velocity state for each position state.
bool OxManipulatorSystemState::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  validateTopLevelDimensions();
  validateLowLevelDimensions();
  return result;
}

bool OxManipulatorSystemState::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Appends the other's states after the present ones and leaves the time unchanged. Merging a state
// that holds 2 positions with itself gives 4; a loop testing the live size would never end.
bool OxManipulatorSystemState::mergeWith(OxManipulatorSystemState const& other) {
  // Counts taken first: other may be this state.
  unsigned int const positions = other.m_positionStates.size();
  unsigned int const velocities = other.m_velocityStates.size();
  // Each element is first copied into a temporary. When other is this state, growing the vector
  // could otherwise move the storage that the argument refers to.
  for (unsigned int i = 0; i < positions; ++i)
    m_positionStates.pushBack(OxPositionState(other.m_positionStates[i]));
  for (unsigned int i = 0; i < velocities; ++i)
    m_velocityStates.pushBack(OxVelocityState(other.m_velocityStates[i]));
  return true;
}

// Clears values only: the number of velocity states and their joint counts stay the same, as do
// positions and time.
void OxManipulatorSystemState::zeroVelocityStates() {
  for (unsigned int i = 0; i < m_velocityStates.size(); ++i) {
    OxVelocityState& state = m_velocityStates[i];
    state.generalVelocity() = OxGeneralMotion();
    OxVelocityState::JointVector& rates = state.jointVelocities();
    for (unsigned int j = 0; j < rates.size(); ++j) rates[j].value() = 0.0;
  }
}

// The same tolerance serves the time and each state. Counts must match exactly and are tested
// before the loops, which index both sides with one bound.
bool OxManipulatorSystemState::approxEq(OxManipulatorSystemState const& other, double tol) const {
  if (!OxStateDetail::within(m_time.value(), other.m_time.value(), tol)) return false;
  if (m_positionStates.size() != other.m_positionStates.size() ||
      m_velocityStates.size() != other.m_velocityStates.size())
    return false;
  for (unsigned int i = 0; i < m_positionStates.size(); ++i)
    if (!m_positionStates[i].approxEq(other.m_positionStates[i], tol)) return false;
  for (unsigned int i = 0; i < m_velocityStates.size(); ++i)
    if (!m_velocityStates[i].approxEq(other.m_velocityStates[i], tol)) return false;
  return true;
}

// Compares shape only, not values or times: the number of states on each side and the joint count
// of each pair. Positions are compared with positions and velocities with velocities, so two
// states can be compatible although each has unmatched positions and velocities.
bool OxManipulatorSystemState::checkCompatibleState(OxManipulatorSystemState const& other) const {
  if (m_positionStates.size() != other.m_positionStates.size() ||
      m_velocityStates.size() != other.m_velocityStates.size())
    return false;
  for (unsigned int i = 0; i < m_positionStates.size(); ++i)
    if (m_positionStates[i].jointPositions().size() != other.m_positionStates[i].jointPositions().size())
      return false;
  for (unsigned int i = 0; i < m_velocityStates.size(); ++i)
    if (m_velocityStates[i].jointVelocities().size() != other.m_velocityStates[i].jointVelocities().size())
      return false;
  return true;
}

bool OxManipulatorSystemState::linearInterpolation(OxManipulatorSystemState const& a,
                                                   OxManipulatorSystemState const& b, double const& t) {
  // Both times are read before the blend, which overwrites this object and so possibly a or b.
  double const ta = a.m_time.value();
  double const tb = b.m_time.value();
  bool const distinctTimes = ta != tb;
  // Times 2 and 4 with t = 3 give s = 0.5. There is no clamping: t = 5 gives 1.5 and extrapolates.
  // Equal times would divide by zero, so s becomes 0, which selects a's values, and the method
  // returns false.
  double const s = distinctTimes ? (t - ta) / (tb - ta) : 0.0;
  bool const blended = linearFactorInterpolation(a, b, s);
  // Replaces the time the blend computed, so the result carries exactly t without rounding. This
  // also happens when the blend failed or the times were equal.
  m_time.value() = t;
  return distinctTimes && blended;
}

bool OxManipulatorSystemState::linearFactorInterpolation(OxManipulatorSystemState const& a,
                                                         OxManipulatorSystemState const& b, double const& s) {
  // When all three are the same object no copy is needed, because assigning a then changes
  // nothing.
  if (this == &b && this != &a) {
    // Assigning a first would overwrite b.
    OxManipulatorSystemState const bCopy(b);
    // Recurses once at most, since the copy is a different object from this one.
    return linearFactorInterpolation(a, bCopy, s);
  }
  *this = a;
  // This object already equals a here, so both failure returns below leave it holding a's states
  // and time rather than its former contents.
  if (a.m_positionStates.size() != b.m_positionStates.size()) {
    Ox::Print::instance().write(
        4, "OxManipulatorSystemState::linearFactorInterpolation: positionStates size mismatch.");
    return false;
  }
  // The position counts are known to match by now, so a failure means a differing velocity count
  // or joint count. Passing it allows the loops below to index a and b with this object's sizes.
  if (!a.checkCompatibleState(b)) {
    Ox::Print::instance().write(
        4,
        "OxManipulatorSystemState::linearFactorInterpolation: velocity states or joint counts do not match.");
    return false;
  }
  for (unsigned int i = 0; i < m_positionStates.size(); ++i)
    m_positionStates[i].linearInterpolation(a.m_positionStates[i], b.m_positionStates[i], s);
  for (unsigned int i = 0; i < m_velocityStates.size(); ++i)
    m_velocityStates[i].linearInterpolation(a.m_velocityStates[i], b.m_velocityStates[i], s);
  // Times 2 and 6 with s = 0.25 give 0.75 * 2 + 0.25 * 6 = 3.
  m_time.value() = (1.0 - s) * a.m_time.value() + s * b.m_time.value();
  return true;
}

// The position states decide the count. With 3 positions and 1 velocity, two default velocity
// states are added; with 1 and 3, the last two velocity states are dropped. False means that a
// correction was made, not that the state is still mismatched. Added states may have the wrong
// joint count, which validateLowLevelDimensions then settles.
bool OxManipulatorSystemState::validateTopLevelDimensions() {
  unsigned int const positions = m_positionStates.size();
  unsigned int const velocities = m_velocityStates.size();
  if (positions == velocities) return true;
  Ox::Print::instance().write(
      4,
      "OxManipulatorSystemState::validateTopLevelDimensions(): number of position states does "
      "not match the velocity states--correcting.\n");
  // Kept states stay as they are; missing ones are default states.
  m_velocityStates.resize(positions);
  return false;
}

bool OxManipulatorSystemState::validateLowLevelDimensions() {
  unsigned int const positions = m_positionStates.size();
  // Without position states there is nothing to pair, so this is true even if velocity states
  // exist.
  if (positions == 0) return true;
  bool mismatch = false;
  for (unsigned int i = 0; i < positions; ++i) {
    // A missing velocity state (the top-level correction not run) counts as
    // a mismatch instead of being read past the end.
    if (i >= m_velocityStates.size() ||
        m_positionStates[i].jointPositions().size() != m_velocityStates[i].jointVelocities().size()) {
      // Printed once for each mismatched pair; the correction waits until all pairs have been
      // looked at.
      Ox::Print::instance().write(4,
                                  "OxManipulatorSystemState::validateLowLevelDimensions: joint positions do "
                                  "notmatch joint velocities--correcting.\n");
      mismatch = true;
    }
  }
  if (!mismatch) return true;
  // Reached only after a mismatch. It creates the missing velocity states, so the loop below can
  // index one for each position state, and drops surplus ones.
  m_velocityStates.resize(positions);
  for (unsigned int i = 0; i < positions; ++i) {
    // Old rates kept, new ones 0.0.
    OxVelocityState::JointVector& rates = m_velocityStates[i].jointVelocities();
    unsigned int const k = m_positionStates[i].jointPositions().size();
    // With 6 joint positions, 4 rates grow to 6 and 8 rates are cut to the first 6.
    if (rates.size() != k) rates.resize(k);
  }
  return false;
}

// The layout is the time, the position count and its records, then the velocity count and its
// records; readBin takes them in the same order. Each list has its own count, so unequal lists can
// be written. A record that fails ends the writing at once, with the earlier output already in the
// stream.
bool OxManipulatorSystemState::writeBin(std::ostream& out) const {
  OxStateDetail::putF64(out, m_time.value());
  OxStateDetail::putU32(out, m_positionStates.size());
  for (unsigned int i = 0; i < m_positionStates.size(); ++i)
    if (!m_positionStates[i].writeBin(out)) return false;
  OxStateDetail::putU32(out, m_velocityStates.size());
  for (unsigned int i = 0; i < m_velocityStates.size(); ++i)
    if (!m_velocityStates[i].writeBin(out)) return false;
  // The writes of the time and the counts are not tested one by one; a stream failure in them
  // shows up here.
  return out.good();
}

bool OxManipulatorSystemState::readBin(std::istream& in) {
  using namespace OxStateDetail;
  Input input(in);
  double t = 0;
  std::uint32_t count = 0;
  if (!input.getF64(t) || !input.getU32(count)) {
    reportRecordError(ShortInput, theReadBin, nullptr, 0);
    return false;
  }
  // Tested before storage is reserved, so that a count too large for the remaining input is
  // refused without allocating for it.
  if (!input.canHold(count, PositionRecordBytes)) {
    Ox::Print::instance().write(
        4, "%s: %u position states cannot fit in the rest of the input; nothing read\n", theReadBin, count);
    return false;
  }
  // Everything is read into these first, so that a bad input changes nothing.
  PositionStates positions;
  VelocityStates velocities;
  // Only a bounded input gets its storage in advance. Otherwise the vector grows as records
  // arrive, and a large count alone allocates nothing.
  if (input.bounded()) positions.vectorContainer().reserve(count);
  OxCoordinateSystemTransformation x;
  OxGeneralMotion v;
  // The transformation, the motion and this joint buffer are scratch values reused for each
  // record.
  std::vector<double> joints;
  for (std::uint32_t i = 0; i < count; ++i) {
    RecordError const error = getPositionRecord(input, x, joints);
    if (error != NoError) {
      reportRecordError(error, theReadBin, "position state", i);
      return false;
    }
    positions.pushBack(OxPositionState());
    positions[i].setCoordSysXForm(x);
    assignJoints(positions[i].jointPositions(), joints);
  }
  // The same variable now takes the velocity count; the position count is no longer needed.
  if (!input.getU32(count)) {
    reportRecordError(ShortInput, theReadBin, nullptr, 0);
    return false;
  }
  if (!input.canHold(count, VelocityRecordBytes)) {
    Ox::Print::instance().write(
        4, "%s: %u velocity states cannot fit in the rest of the input; nothing read\n", theReadBin, count);
    return false;
  }
  if (input.bounded()) velocities.vectorContainer().reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    RecordError const error = getVelocityRecord(input, v, joints);
    if (error != NoError) {
      reportRecordError(error, theReadBin, "velocity state", i);
      return false;
    }
    velocities.pushBack(OxVelocityState());
    velocities[i].setGeneralVelocity(v);
    assignJoints(velocities[i].jointVelocities(), joints);
  }
  // No failure return follows this point, so time, positions and velocities change together or not
  // at all. Swapping the containers avoids copying the states, and the old ones are destroyed with
  // the local vectors.
  m_time.value() = t;
  m_positionStates.vectorContainer().swap(positions.vectorContainer());
  m_velocityStates.vectorContainer().swap(velocities.vectorContainer());
  return true;
}
