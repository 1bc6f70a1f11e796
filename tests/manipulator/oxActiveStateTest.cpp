/*
 * Exercises the cached per-link state of a manipulator: position, velocity, acceleration, force,
 * mass and articulation entries, and the active state that groups them. The tests fill entries
 * through setters, which raise valid flags, then change an input or copy, resize or reread the
 * object and check which flags and values survive. The markAll() and marks() helpers set and
 * sample one flag per part of the active state, so that tests can compare whole patterns of
 * invalidation. The last tests build the same classes on zeroed and on garbage-filled memory and
 * expect identical behaviour, up to the results of the dynamics tools.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/dynamics/oxMassMatrixTool.h"
#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "oxDynamicsToolFixture.h"
#include "oxStateTestSupport.h"
#include "tests/support/oxBuiltOnFilledMemory.h"
#include "tests/support/oxSameBits.h"

namespace {

using OxStateTest::doubles;

// Passed where a link index is expected, this value selects the base entry instead of an element
// of the link vector. The range checks have to let it through although it is far larger than any
// vector size used here.
std::uint32_t const kBase = 0xFFFFFFFEu;

// One row of the round-trip table. The root token is the element name the object is written under,
// and sample builds a new heap object that the caller must delete.
struct RoundTripCase {
  char const* name;
  OxToken root;
  std::function<OxXmlObject*()> sample;
};

// Copies the class's test object to the heap and returns it as the common base type, so that
// unrelated state classes fit in one table. Ownership passes to the caller, since the lambda keeps
// no pointer.
template <class T>
std::function<OxXmlObject*()> sampleOf() {
  return [] { return static_cast<OxXmlObject*>(new T(T::testObject())); };
}

TEST(OxActiveStateXml, EveryClassRoundTrips) {
  RoundTripCase const cases[] = {
      {"link position", OxManip::OxLinkPositionStateToken, sampleOf<OxLinkPositionState>()},
      {"active position", OxManip::OxManipulatorActivePositionStateToken,
       sampleOf<OxManipulatorActivePositionState>()},
      {"link velocity", OxManip::OxLinkVelocityStateToken, sampleOf<OxLinkVelocityState>()},
      {"active velocity", OxManip::OxManipulatorActiveVelocityStateToken,
       sampleOf<OxManipulatorActiveVelocityState>()},
      {"link acceleration", OxManip::OxLinkAccelerationStateToken, sampleOf<OxLinkAccelerationState>()},
      {"active acceleration", OxManip::OxManipulatorActiveAccelerationStateToken,
       sampleOf<OxManipulatorActiveAccelerationState>()},
      {"link force", OxManip::OxLinkForceStateToken, sampleOf<OxLinkForceState>()},
      {"link mass", OxManip::OxLinkMassStateToken, sampleOf<OxLinkMassState>()},
      {"link articulation", OxManip::OxLinkArticulationStateToken, sampleOf<OxLinkArticulationState>()},
      {"active force", OxManip::OxManipulatorActiveForceStateToken,
       sampleOf<OxManipulatorActiveForceState>()},
      {"active mass", OxManip::OxManipulatorActiveMassStateToken, sampleOf<OxManipulatorActiveMassState>()},
      {"active articulation", OxManip::OxManipulatorActiveArticulationStateToken,
       sampleOf<OxManipulatorActiveArticulationState>()},
      {"active state", OxManip::OxManipulatorActiveStateToken, sampleOf<OxManipulatorActiveState>()},
  };
  for (RoundTripCase const& c : cases) {
    SCOPED_TRACE(c.name);
    // The unique_ptr takes over the object that the factory allocated; newObject() and clone()
    // results are wrapped in the same way below.
    std::unique_ptr<OxXmlObject> const sample(c.sample());
    std::string text;
    ASSERT_TRUE(sample->writeToBuffer(text, c.root));
    // newObject() supplies the reader through the base type, so the loop never has to name the
    // concrete class.
    std::unique_ptr<OxXmlObject> back(sample->newObject());
    ASSERT_TRUE(back->readFromBuffer(text)) << text;
    EXPECT_TRUE(sample->equality(back.get())) << text;
    std::unique_ptr<OxXmlObject> const clone(sample->clone());
    EXPECT_TRUE(sample->equality(clone.get()));
    EXPECT_FALSE(sample->equality(nullptr));

    // The failing reads below run while this capture is alive; it ends with the loop iteration, so
    // each class gets a new one.
    Ox::PrintCapture capture;
    std::unique_ptr<OxXmlObject> untouched(sample->clone());
    EXPECT_FALSE(untouched->readFromBuffer(""));
    EXPECT_FALSE(untouched->readFromBuffer("\x01\x02 no markup"));
    // Half of a text that was just read successfully starts as good markup and then breaks off,
    // which tests a different failure from the empty and the non-markup input.
    EXPECT_FALSE(untouched->readFromBuffer(text.substr(0, text.size() / 2)));
  }
}

// Pins the element names in the written text. A round trip alone would not notice a wrong name,
// because writer and reader would still agree with each other.
TEST(OxActiveStateXml, AccelerationElementsUseTheirOwnNames) {
  std::string text;
  ASSERT_TRUE(
      OxLinkAccelerationState::testObject().writeToBuffer(text, OxManip::OxLinkAccelerationStateToken));
  EXPECT_NE(text.find("frameAccelerationInLocal"), std::string::npos);
  EXPECT_NE(text.find("frameAccelerationInSystem"), std::string::npos);
}

// The DH transform's valid flag is raised before writing but must be down after reading, while the
// location flag comes back set. A reader that restored the DH flag would tell callers to use a
// transform that was not read.
TEST(OxLinkPositionState, ReadDoesNotClaimATransformItDoesNotHold) {
  OxLinkPositionState state = OxLinkPositionState::testObject();
  state.setDhTransform(OxCoordinateSystemTransformation(OxVector(1, 2, 3)));
  state.setDhTransformValid(true);
  std::string text;
  ASSERT_TRUE(state.writeToBuffer(text, OxManip::OxLinkPositionStateToken));
  OxLinkPositionState back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back.locationInSystemValid());
  EXPECT_FALSE(back.dhTransformValid());

  // A copy carries the transform with its flag.
  OxLinkPositionState const copy(state);
  EXPECT_TRUE(copy.dhTransformValid());
  EXPECT_EQ(copy.dhTransform(), state.dhTransform());
}

// Follows the Jacobian and what is derived from it through one state: empty at first, then
// computed on request, dropped on write access, replaced by a stored value and finally refused for
// a bad shape. The steps build on each other, so their order matters.
TEST(OxManipulatorActivePositionState, JacobianCaches) {
  OxManipulatorActivePositionState state;
  {
    Ox::PrintCapture capture;
    // Asking too early is not fatal: the caller gets an empty matrix and a printed message. The
    // capture is cleared between requests because the messages are compared whole.
    EXPECT_EQ(state.jacobian().rows(), 0u);
    EXPECT_EQ(capture.text(), "Jacobian not ready");
    capture.clear();
    EXPECT_EQ(state.nullSpace().rows(), 0u);
    EXPECT_EQ(capture.text(), "Jacobian not available.");
    EXPECT_FALSE(state.nullSpaceValid());
    capture.clear();
    EXPECT_EQ(state.softJacobian().rows(), 0u);
    EXPECT_EQ(capture.text(), "Soft Jacobian not ready");
    capture.clear();
    // Taking the writable reference is enough to mark the soft Jacobian ready, so the read that
    // follows prints nothing.
    state.softJacobianReferenceToSet() = OxReArray(1, 3);
    EXPECT_EQ(state.softJacobian().rows(), 1u);
    EXPECT_EQ(capture.text(), "");
  }
  // The matrix becomes [1 2 0; 0 1 1], of rank 2 with three columns, so its null space has 3 - 2 =
  // 1 column. That column is a multiple of (2, -1, 1): the first row gives 2 - 2 = 0 and the
  // second gives -1 + 1 = 0.
  OxReArray& j = state.jacobianReferenceToSet();
  j = OxReArray(2, 3);
  j[0][0] = 1;
  j[0][1] = 2;
  j[0][2] = 0;
  j[1][0] = 0;
  j[1][1] = 1;
  j[1][2] = 1;
  // j refers to the matrix inside the state, so a copy is kept for the product. The check then
  // does not depend on what nullSpace() does with the stored matrix.
  OxReArray const jacobian = j;
  OxReArray const& n = state.nullSpace();
  ASSERT_EQ(n.rows(), 3u);
  ASSERT_EQ(n.columns(), 1u);
  OxReArray product = jacobian * n;
  EXPECT_NEAR(product[0][0], 0.0, 1e-12);
  EXPECT_NEAR(product[1][0], 0.0, 1e-12);
  // The factorisation has three rows and three indices, following the Jacobian's column count and
  // not its two rows.
  EXPECT_EQ(state.jacobianLU().rows(), 3u);
  EXPECT_EQ(state.indices().size(), 3u);
  EXPECT_TRUE(state.nullSpaceValid());
  // Called only for its side effect: handing out write access drops the null space even if the
  // caller then changes nothing, because the state cannot see writes made through the reference.
  state.jacobianReferenceToSet();
  EXPECT_FALSE(state.nullSpaceValid());

  // A stored null space is served as is; the LU request replaces it.
  OxReArray stored(3, 1);
  stored[0][0] = 7;
  state.setNullSpace(stored);
  EXPECT_EQ(state.nullSpace(), stored);
  state.jacobianLU();
  EXPECT_NE(state.nullSpace(), stored);

  // More rows than columns: refused, nothing marked valid.
  state.setJacobian(OxReArray(3, 2));
  Ox::PrintCapture capture;
  state.nullSpace();
  EXPECT_NE(capture.text().find("more rows (3) than columns (2)"), std::string::npos);
  EXPECT_FALSE(state.nullSpaceValid());
}

// Separates two kinds of invalidation. Dropping the control components leaves link locations and
// sparsity data alone, whereas a new joint count resizes the link entries and clears their flags.
TEST(OxManipulatorActivePositionState, SizingAndControlInvalidation) {
  OxManipulatorActivePositionState state;
  OxPositionState p;
  p.setJointPositions(doubles({1, 2, 3, 4, 5, 6}));
  state.setPositionState(p);
  state.setLinkPositionState(1, OxCoordinateSystemTransformation(), OxCoordinateSystemTransformation());
  state.setIsSparse(true);
  state.sparsityIndices().push_back(3);
  state.invalidateControlComponents();
  EXPECT_TRUE(state.linkPositionStates()[1].locationInSystemValid());
  EXPECT_TRUE(state.isSparse());
  EXPECT_EQ(state.sparsityIndices().size(), 1u);
  // Going from six joints to four keeps entry 1, which was marked valid above. It must still lose
  // its flag, as its location belonged to the old joint positions.
  p.setJointPositions(doubles({1, 2, 3, 4}));
  state.setPositionState(p);
  ASSERT_EQ(state.linkPositionStates().size(), 4u);
  for (unsigned int i = 0; i < 4; ++i) {
    EXPECT_FALSE(state.linkPositionStates()[i].locationInSystemValid());
    EXPECT_FALSE(state.linkPositionStates()[i].dhTransformValid());
  }
}

// A new joint count walks only the entries kept: the oracle resizes, then
// walks every entry, as setPositionState did before.
TEST(OxManipulatorActivePositionState, NewJointCountAgreesWithAResizeAndAFullWalk) {
  // A fixed seed repeats the same sequences on every run, so the sequence and step in the trace
  // are enough to reproduce a failure.
  std::mt19937 random(2027);
  OxCoordinateSystemTransformation const frame = OxCoordinateSystemTransformation::testObject();
  for (int sequence = 0; sequence < 200; ++sequence) {
    OxManipulatorActivePositionState state;
    for (int step = 0; step < 10; ++step) {
      SCOPED_TRACE("sequence " + std::to_string(sequence) + " step " + std::to_string(step));
      unsigned int const links = state.linkPositionStates().size();
      // Flags are raised at random, so a step starts with a mixture of valid and invalid entries,
      // some of them left over from earlier steps.
      for (unsigned int i = 0; i < links; ++i) {
        if (random() % 2 != 0) state.setLinkPositionState(i, frame, frame);
        if (random() % 2 != 0) state.setDhTransform(i, frame);
      }
      if (random() % 2 != 0) state.setBaseLinkPositionState(frame, frame);
      if (random() % 2 != 0) state.jacobianReferenceToSet();
      OxPositionState p;
      // The count runs from 0 to 5, so successive steps grow, shrink, keep or empty the vector.
      // Going from 5 to 2 keeps entries 0 and 1; going from 2 to 5 adds three new ones.
      unsigned int const n = random() % 6;
      for (unsigned int i = 0; i < n; ++i) p.jointPositions().pushBack(OxXmlBasicType<double>(0.5 * i));
      // The copy must be taken before setPositionState() runs, so that both objects start with the
      // same entries and marks.
      OxManipulatorActivePositionState expected(state);
      OxManipulatorActivePositionState::LinkStateVector resized = expected.linkPositionStates();
      resized.resize(n);
      expected.setLinkPositionStates(resized);
      expected.invalidateAll();
      state.setPositionState(p);
      // Compared with p and not with the oracle, which is resized and invalidated but never
      // receives the new joint positions.
      EXPECT_TRUE(state.positionState() == p);
      EXPECT_TRUE(state.linkPositionStates() == expected.linkPositionStates());
      EXPECT_TRUE(state.basePositionState() == expected.basePositionState());
      EXPECT_EQ(state.jacobianValid(), expected.jacobianValid());
      EXPECT_EQ(state.softJacobianValid(), expected.softJacobianValid());
      EXPECT_EQ(state.nullSpaceValid(), expected.nullSpaceValid());
      std::string written, oracle;
      // The written text is compared as well, so a difference that shows up in the output but not
      // in operator== is still found.
      state.linkPositionStates().writeToBuffer(written, OxManip::OxLinkPositionStatesToken);
      expected.linkPositionStates().writeToBuffer(oracle, OxManip::OxLinkPositionStatesToken);
      EXPECT_EQ(written, oracle);
    }
  }
}

// Covers base addressing, what a copied velocity entry carries, and resizing. Unlike resize() on
// the force state, resize() here keeps the flags of the entries that remain; only a new velocity
// state clears them.
TEST(OxManipulatorActiveVelocityState, BaseEntryAndCopies) {
  OxManipulatorActiveVelocityState state;
  OxVelocityState v;
  v.setJointVelocities(doubles({1, 2, 3, 4, 5}));
  state.setVelocityState(v);
  OxGeneralMotion const w = OxGeneralMotion::testObject();
  state.setLinkComVelocityInLocal(kBase, w);
  EXPECT_TRUE(state.baseVelocityState().localComValid());
  EXPECT_EQ(state.linkComVelocityInLocal(kBase), w);
  EXPECT_FALSE(state.linkVelocityStates()[0].localComValid());

  state.setLinkComVelocityInLocal(2, w);
  state.setLinkDhVelocityInLocal(2, w);
  // Copying is selective: the DH velocity keeps its flag, while the centre-of-mass velocity
  // returns to its default value with its flag down. Code that copies an entry has to compute that
  // part again.
  OxLinkVelocityState const copy(state.linkVelocityStates()[2]);
  EXPECT_TRUE(copy.localDhValid());
  EXPECT_FALSE(copy.localComValid());
  EXPECT_EQ(copy.comVelocityInLocal(), OxGeneralMotion());
  // Assigning a default entry must also lower the centre-of-mass flag already raised in the
  // target; otherwise the old value would still count as valid.
  state.linkVelocityStates()[2] = OxLinkVelocityState();
  EXPECT_FALSE(state.linkVelocityStates()[2].localComValid());

  state.setLinkDhVelocityInLocal(1, w);
  state.resize(5);
  EXPECT_TRUE(state.linkVelocityStates()[1].localDhValid());
  // Shrinking from five entries to two leaves index 1 as the last one, and its flag has to
  // survive.
  state.resize(2);
  EXPECT_TRUE(state.linkVelocityStates()[1].localDhValid());

  // The vector grows from two entries to three and the flags are cleared, including the base flag
  // raised near the start of the test.
  v.setJointVelocities(doubles({1, 2, 3}));
  state.setVelocityState(v);
  EXPECT_EQ(state.linkVelocityStates().size(), 3u);
  EXPECT_FALSE(state.baseVelocityState().localComValid());
  for (unsigned int i = 0; i < 3; ++i) EXPECT_FALSE(state.linkVelocityStates()[i].localDhValid());

  OxManipulatorActiveAccelerationState acceleration;
  OxAccelerationState a;
  a.setJointAccelerations(doubles({1, 2}));
  acceleration.setAccelerationState(a);
  acceleration.setLinkPrimaryAccelerationInSystem(1, w);
  // The negated motion makes the base value differ from that of link 1, so a mix-up of the two
  // slots would be seen.
  acceleration.setLinkPrimaryAccelerationInSystem(kBase, -w);
  EXPECT_EQ(acceleration.linkPrimaryAccelerationInSystem(1), w);
  EXPECT_EQ(acceleration.linkPrimaryAccelerationInSystem(kBase), -w);
}

// With three links the accepted indices are 0 to 2 and the base index. Any other index prints a
// message: a read then returns a description that is not valid, and a write changes no link entry.
// The messages are compared whole, so their wording must match character for character.
TEST(OxManipulatorActiveForceState, ExternalForceIndicesAreChecked) {
  OxManipulatorActiveForceState state;
  state.resize(3);
  OxExternalForceDescription d;
  d.setValid(true);
  Ox::PrintCapture capture;
  OxExternalForceDescription const& zero = state.externalForceDescription(5);
  EXPECT_EQ(
      capture.text(),
      "OxManipulatorActiveForceState::externalForceDescription(): link index (5) is not compatible with the "
      "force states vector size (3).\n");
  EXPECT_FALSE(zero.valid());
  capture.clear();
  // Index 3 equals the size and is the first one past the end, which is where an off-by-one check
  // would fail.
  state.setExternalForceDescription(3, d);
  EXPECT_EQ(
      capture.text(),
      "OxManipulatorActiveForceState::setExternalForceDescription(): link index (3) is does not match the "
      "link force states size (3)\n");
  for (unsigned int i = 0; i < 3; ++i) EXPECT_FALSE(state.linkForceStates()[i].externalForceValid());
  state.setExternalForceDescription(kBase, d);
  state.setExternalForceDescription(1, d);
  state.setLinkDhForceInLocal(1, OxGeneralForce::testObject());
  EXPECT_TRUE(state.externalForceDescription(kBase).valid());

  // A copied force entry keeps its DH force but not its external force, although both were set on
  // link 1.
  OxLinkForceState const copy(state.linkForceStates()[1]);
  EXPECT_TRUE(copy.localDhValid());
  EXPECT_FALSE(copy.externalForceValid());

  state.resize(3);  // same size: still invalidates
  EXPECT_FALSE(state.linkForceStates()[1].localDhValid());
  EXPECT_FALSE(state.linkForceStates()[1].externalForceValid());
  EXPECT_FALSE(state.baseForceState().externalForceValid());
}

// Invalidation lowers flags and leaves the numbers in place: after invalidateAll() the getter
// still returns 2.5. Callers must therefore test the flag, since a stale value looks like any
// other.
TEST(OxManipulatorActiveMassState, BaseEntryAndInvalidationKeepsValues) {
  OxManipulatorActiveMassState mass;
  OxRigidBodyMassProperties const m = OxRigidBodyMassProperties::testObject();
  mass.setCrbi(kBase, m);
  EXPECT_TRUE(mass.baseMassState().crbiValid());
  EXPECT_EQ(mass.crbi(kBase), m);

  OxManipulatorActiveArticulationState articulation = OxManipulatorActiveArticulationState::testObject();
  articulation.setSupplementalJointAcceleration(1, 2.5);
  articulation.invalidateAll();
  EXPECT_FALSE(articulation.linkArticulationStates()[0].arbdValid());
  EXPECT_FALSE(articulation.linkArticulationStates()[1].supplementalJointAccelerationValid());
  EXPECT_FALSE(articulation.baseArticulationState().arbdValid());
  EXPECT_EQ(articulation.supplementalJointAcceleration(1), 2.5);
  EXPECT_EQ(articulation.arbd(0), OxArticulatedBodyDynamics::testObject());
}

// Which change invalidates what, with every entry of link 0 and the base
// marked valid before the change.
struct Marks {
  // The order of the fields matters, because marks() and the expected patterns fill them by
  // position. Here control stands for the Jacobian's flag.
  bool position, control, velocity, mass, acceleration, force, articulation;
};

// Raises one flag in each part of the state. The values stored are mere placeholders; what counts
// is that a setter marks its entry valid. The state must already have at least one link, as index
// 0 is used throughout.
void markAll(OxManipulatorActiveState& s) {
  OxCoordinateSystemTransformation const x;
  s.activePositionState().setLinkPositionState(0, x, x);
  s.activePositionState().jacobianReferenceToSet();
  s.activeVelocityState().setLinkDhVelocityInLocal(0, OxGeneralMotion());
  s.activeMassState().setCrbi(0, OxRigidBodyMassProperties());
  s.activeAccelerationState().setLinkDhAccelerationInLocal(0, OxGeneralMotion());
  s.activeForceState().setLinkDhForceInLocal(0, OxGeneralForce());
  s.activeArticulationState().setSupplementalJointAcceleration(0, 1.0);
}

// Samples the flags that markAll() raises, in the field order of Marks. Taking the state by const
// reference selects the const accessors, so that looking does not count as write access. Link 0
// must exist.
Marks marks(OxManipulatorActiveState const& s) {
  return {s.activePositionState().linkPositionStates()[0].locationInSystemValid(),
          s.activePositionState().jacobianValid(),
          s.activeVelocityState().linkVelocityStates()[0].localDhValid(),
          s.activeMassState().linkMassStates()[0].crbiValid(),
          s.activeAccelerationState().linkAccelerationStates()[0].localDhValid(),
          s.activeForceState().linkForceStates()[0].localDhValid(),
          s.activeArticulationState().linkArticulationStates()[0].supplementalJointAccelerationValid()};
}

// A pivot is valid only together with the joint acceleration it was used for. The getter reports
// through its return value whether there is one and hands the number out through its argument.
TEST(OxLinkArticulationState, PivotBelongsToTheSolvedJointAcceleration) {
  OxLinkArticulationState entry;
  double d = -1.0;
  EXPECT_FALSE(entry.pivot(d));
  // The acceleration has to be set before the pivot, because setting an acceleration discards the
  // pivot already held.
  entry.setSupplementalJointAcceleration(2.0);
  entry.setPivot(0.5);
  ASSERT_TRUE(entry.pivot(d));
  EXPECT_EQ(d, 0.5);
  OxLinkArticulationState const copy(entry);
  EXPECT_TRUE(copy.pivot(d));
  // A joint acceleration set from outside was not divided by this pivot.
  entry.setSupplementalJointAcceleration(3.0);
  EXPECT_FALSE(entry.pivot(d));
  // Starts from the copy, which still holds a pivot, whereas entry has just lost its own;
  // otherwise invalidateAll() would have nothing to clear.
  OxLinkArticulationState other(copy);
  other.invalidateAll();
  EXPECT_FALSE(other.pivot(d));
}

// A table of changes and the marks that must remain after them. A new position clears everything;
// a new velocity spares position, control and mass, which do not depend on it; an acceleration
// clears only acceleration, force and articulation. Setting an equal position returns false and
// yet drops the Jacobian, while an equal velocity leaves all marks standing.
TEST(OxManipulatorActiveState, ChangesInvalidateExactlyTheirDependants) {
  OxPositionState p;
  p.setJointPositions(doubles({0.1, 0.2, 0.3}));
  OxVelocityState v;
  v.setJointVelocities(doubles({1, 2, 3}));
  OxAccelerationState a;
  a.setJointAccelerations(doubles({4, 5, 6}));

  struct Case {
    char const* name;
    std::function<bool(OxManipulatorActiveState&)> change;
    // What the change should return. Changes without a result of their own return true from their
    // lambda, just to fit the table.
    bool returned;
    Marks after;
  };
  OxPositionState p2 = p;
  // One joint moves from 0.2 to 0.25, so a difference in a single element must be enough to count
  // as a new position.
  p2.jointPositions()[1].value() = 0.25;
  OxVelocityState v2 = v;
  v2.jointVelocities()[2].value() = -3;
  Case const cases[] = {
      {"equal position",
       [&](OxManipulatorActiveState& s) { return s.setPositionState(p); },
       false,
       {true, false, true, true, true, true, true}},
      {"new position",
       [&](OxManipulatorActiveState& s) { return s.setPositionState(p2); },
       true,
       {false, false, false, false, false, false, false}},
      {"equal velocity",
       [&](OxManipulatorActiveState& s) { return s.setVelocityState(v); },
       false,
       {true, true, true, true, true, true, true}},
      {"new velocity",
       [&](OxManipulatorActiveState& s) { return s.setVelocityState(v2); },
       true,
       {true, true, false, true, false, false, false}},
      {"acceleration",
       [&](OxManipulatorActiveState& s) {
         s.setAccelerationState(a);
         return true;
       },
       true,
       {true, true, true, true, false, false, false}},
      {"invalidate all",
       [&](OxManipulatorActiveState& s) {
         s.invalidateAll();
         return true;
       },
       true,
       {false, false, false, false, false, false, false}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorActiveState s;
    s.setPositionState(p);
    s.setVelocityState(v);
    s.setAccelerationState(a);
    s.activeForceState().resize(3);
    // Marking comes last in the preparation, since the setters above clear flags themselves and
    // would undo marks made earlier.
    markAll(s);
    EXPECT_EQ(c.change(s), c.returned);
    Marks const m = marks(s);
    EXPECT_EQ(m.position, c.after.position);
    EXPECT_EQ(m.control, c.after.control);
    EXPECT_EQ(m.velocity, c.after.velocity);
    EXPECT_EQ(m.mass, c.after.mass);
    EXPECT_EQ(m.acceleration, c.after.acceleration);
    EXPECT_EQ(m.force, c.after.force);
    EXPECT_EQ(m.articulation, c.after.articulation);
  }
}

// Checks that one position state with four joints sizes all six parts, and that the state
// remembers whether the acceleration and force entries have already been invalidated.
// invalidateAll() must also work while there are no links.
TEST(OxManipulatorActiveState, ResizesEverythingAndTracksWriteAccess) {
  OxManipulatorActiveState s;
  s.invalidateAll();
  EXPECT_TRUE(s.accelerationInvalidated());
  EXPECT_TRUE(s.forceInvalidated());
  EXPECT_EQ(s.activeVelocityState().linkVelocityStates().size(), 0u);

  OxPositionState p;
  p.setJointPositions(doubles({1, 2, 3, 4}));
  s.setPositionState(p);
  EXPECT_EQ(s.activePositionState().linkPositionStates().size(), 4u);
  EXPECT_EQ(s.activeVelocityState().linkVelocityStates().size(), 4u);
  EXPECT_EQ(s.activeMassState().linkMassStates().size(), 4u);
  EXPECT_EQ(s.activeArticulationState().linkArticulationStates().size(), 4u);
  // Read through a const reference because the non-const accessor counts as write access, which
  // would lower the invalidated flag that this test follows.
  EXPECT_EQ(static_cast<OxManipulatorActiveState const&>(s).activeAccelerationState().size(), 4u);
  EXPECT_EQ(static_cast<OxManipulatorActiveState const&>(s).activeForceState().size(), 4u);

  // Force entries filled after write access are dropped by the next new
  // state; without write access in between they are not walked again.
  s.activeForceState().setLinkDhForceInLocal(2, OxGeneralForce());
  EXPECT_FALSE(s.forceInvalidated());
  OxVelocityState v;
  v.setJointVelocities(doubles({1, 0, 0, 0}));
  s.setVelocityState(v);
  EXPECT_TRUE(s.forceInvalidated());
  EXPECT_FALSE(
      static_cast<OxManipulatorActiveState const&>(s).activeForceState().linkForceStates()[2].localDhValid());

  // The copy compares equal although its force flag is down while that of s is up, so this
  // bookkeeping takes no part in equality.
  OxManipulatorActiveState const copy(s);
  EXPECT_EQ(copy, s);
  EXPECT_FALSE(copy.accelerationInvalidated());
  EXPECT_FALSE(copy.forceInvalidated());
}

TEST(OxManipulatorActiveState, BuiltOnUnclearedMemoryActsAsBuiltOnZeroedMemory) {
  // Value-initialisation (new T(), a resized vector of states) used to zero
  // a state before building it. One built on memory full of garbage must
  // read, write, invalidate and serve the dynamics tools bit for bit as one
  // built on zeroed memory.
  typedef OxManipulatorActiveState State;
  expectBuiltOnZeroedAndFilledMemoryAlike<State>(OxManip::OxManipulatorActiveStateToken, [](State& zeroed,
                                                                                            State& dirty) {
    // Checked before any setter runs, while the two flags still show what construction left in
    // them.
    EXPECT_EQ(dirty.accelerationInvalidated(), zeroed.accelerationInvalidated());
    EXPECT_EQ(dirty.forceInvalidated(), zeroed.forceInvalidated());
    // Every trial reuses the two states, each time with another model.
    for (unsigned int seed = 0; seed < 3; ++seed) {
      for (OxDynamicsToolFixture::Case const& c : OxDynamicsToolFixture::cases(seed)) {
        SCOPED_TRACE(c.name + " " + std::to_string(seed));
        unsigned int const n = c.manipulator.jointDof();
        OxAccelerationState const a = OxDynamicsToolFixture::accelerations(n, seed, OxVector(0, 0, 9.81));
        OxManipulatorExternalForce const f = OxDynamicsToolFixture::externalForces(n, seed);
        // Both states receive the same inputs in the same order, position first, because a new
        // position also clears velocity and acceleration entries.
        for (State* s : {&zeroed, &dirty}) {
          s->setPositionState(c.position);
          s->setVelocityState(c.velocity);
          s->setAccelerationState(a);
        }
        // The marks are taken before the tools run, because the tools get a writable state and may
        // fill entries in it.
        Marks const z = marks(zeroed), d = marks(dirty);
        // Marks consists only of bools, so it has no padding and a byte comparison covers exactly
        // its seven flags.
        EXPECT_EQ(std::memcmp(&z, &d, sizeof(Marks)), 0) << "the valid marks differ";
        // Fresh tools for each state, so that neither answers from a cache.
        auto massMatrix = [&](State& s) {
          OxMassMatrixTool tool;
          tool.setManipulator(&c.manipulator);
          return tool.massMatrix(&s);
        };
        auto torques = [&](State& s) {
          OxTotalTorqueTool tool;
          tool.setManipulator(&c.manipulator);
          return tool.torques(f, &s);
        };
        // The mass matrix is computed on both states before the torques are, so the torque tools
        // find the two with the same history.
        EXPECT_TRUE(sameArrayBits(massMatrix(zeroed), massMatrix(dirty)));
        EXPECT_EQ(torques(zeroed), torques(dirty));
      }
    }
  });
}

TEST(OxActiveStateLinkEntries, BuiltOnUnclearedMemoryActAsBuiltOnZeroedMemory) {
  // A resized vector of link entries used to zero each entry before building
  // it. Entries built on garbage must hold, write and report the same as
  // entries built on zeroed memory, run-time parts included.
  using namespace OxManip;
  // Compares the flags that velocity and acceleration entries share through their common base
  // class; the two checks below add the flags and values of their own.
  auto motions = [](OxLinkMotionState const& a, OxLinkMotionState const& b) {
    EXPECT_EQ(a.localDhValid(), b.localDhValid());
    EXPECT_EQ(a.systemDhValid(), b.systemDhValid());
    EXPECT_EQ(a.systemPrimaryValid(), b.systemPrimaryValid());
    EXPECT_EQ(a.localComValid(), b.localComValid());
  };
  expectBuiltOnZeroedAndFilledMemoryAlike<OxLinkPositionState>(
      OxLinkPositionStateToken, [](OxLinkPositionState& zeroed, OxLinkPositionState& dirty) {
        EXPECT_EQ(dirty.locationInSystemValid(), zeroed.locationInSystemValid());
        EXPECT_EQ(dirty.dhTransformValid(), zeroed.dhTransformValid());
      });
  expectBuiltOnZeroedAndFilledMemoryAlike<OxLinkVelocityState>(
      OxLinkVelocityStateToken, [&](OxLinkVelocityState& zeroed, OxLinkVelocityState& dirty) {
        motions(zeroed, dirty);
        EXPECT_EQ(dirty.localMomentumValid(), zeroed.localMomentumValid());
        EXPECT_EQ(dirty.compositeMomentumValid(), zeroed.compositeMomentumValid());
        // Values are compared along with their flags, so garbage left in a member whose flag is
        // down is noticed too.
        EXPECT_EQ(dirty.comVelocityInLocal(), zeroed.comVelocityInLocal());
        EXPECT_EQ(dirty.momentumInLocal(), zeroed.momentumInLocal());
        EXPECT_EQ(dirty.compositeMomentumInLocal(), zeroed.compositeMomentumInLocal());
      });
  expectBuiltOnZeroedAndFilledMemoryAlike<OxLinkAccelerationState>(
      OxLinkAccelerationStateToken, [&](OxLinkAccelerationState& zeroed, OxLinkAccelerationState& dirty) {
        motions(zeroed, dirty);
        EXPECT_EQ(dirty.localMomentumRateValid(), zeroed.localMomentumRateValid());
        EXPECT_EQ(dirty.compositeMomentumRateValid(), zeroed.compositeMomentumRateValid());
        EXPECT_EQ(dirty.comAccelerationInLocal(), zeroed.comAccelerationInLocal());
        EXPECT_EQ(dirty.momentumRateInLocal(), zeroed.momentumRateInLocal());
        EXPECT_EQ(dirty.compositeMomentumRateInLocal(), zeroed.compositeMomentumRateInLocal());
      });
  expectBuiltOnZeroedAndFilledMemoryAlike<OxLinkForceState>(
      OxLinkForceStateToken, [](OxLinkForceState& zeroed, OxLinkForceState& dirty) {
        EXPECT_EQ(dirty.localDhValid(), zeroed.localDhValid());
        EXPECT_EQ(dirty.externalForceValid(), zeroed.externalForceValid());
        EXPECT_EQ(dirty.externalForceDescription(), zeroed.externalForceDescription());
      });
  expectBuiltOnZeroedAndFilledMemoryAlike<OxLinkMassState>(
      OxLinkMassStateToken,
      [](OxLinkMassState& zeroed, OxLinkMassState& dirty) { EXPECT_EQ(dirty.crbiValid(), zeroed.crbiValid()); });
  expectBuiltOnZeroedAndFilledMemoryAlike<OxLinkArticulationState>(
      OxLinkArticulationStateToken, [](OxLinkArticulationState& zeroed, OxLinkArticulationState& dirty) {
        EXPECT_EQ(dirty.arbdValid(), zeroed.arbdValid());
        EXPECT_EQ(dirty.supplementalDhAccelerationValid(), zeroed.supplementalDhAccelerationValid());
        EXPECT_EQ(dirty.supplementalJointAccelerationValid(), zeroed.supplementalJointAccelerationValid());
        // Both outputs start at the same number. If pivot() refuses and leaves its argument alone,
        // they stay at 1.0 and still compare equal; if only one entry wrote a different number,
        // the bit comparison would show it.
        double zeroedPivot = 1.0, dirtyPivot = 1.0;
        EXPECT_EQ(dirty.pivot(dirtyPivot), zeroed.pivot(zeroedPivot));
        EXPECT_TRUE(sameBits(dirtyPivot, zeroedPivot));
      });
}

}  // namespace
