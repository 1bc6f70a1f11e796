/*
 * Guards the bookkeeping that lets invalidateAll() pass over parts not written to since the last
 * time. Inputs come from a fixed pool, entries are marked valid through the write accessors, and
 * the outcome is read back through const access. If a part were wrongly passed over, one of its
 * flags would stay set in the first state and be cleared in the second. The generator has a fixed
 * seed, so the sequence and step named in a failure can be replayed.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipActiveState.h"
#include "oxStateTestSupport.h"

// Random sequences of setters, invalidations, fills and copies, run on two
// active states: one invalidated by invalidateAll(), the other by a full
// walk of every part. Both must agree on every flag, value and size.

namespace {

using OxStateTest::doubles;

// Passed as an index, this stands for the base link. It lies far above the number of joints used
// here, so it cannot be mistaken for a link.
std::uint32_t const kBase = 0xFFFFFFFEu;

/// Every part walked whatever the run-time fields say; the final call only
/// sets both fields (the part accessors above cleared them).
void invalidateEveryPart(OxManipulatorActiveState& s) {
  s.activePositionState().invalidateAll();
  s.activeVelocityState().invalidateAll();
  s.activeMassState().invalidateAll();
  s.activeAccelerationState().invalidateAll();
  s.activeForceState().invalidateAll();
  s.activeArticulationState().invalidateAll();
  s.invalidateAll();
}

// Velocity and acceleration entries share these four flags through their common base.
void fillMotion(OxLinkMotionState& e) {
  e.setLocalDhValid(true);
  e.setSystemDhValid(true);
  e.setSystemPrimaryValid(true);
  e.setLocalComValid(true);
}

/// Marks every quantity of entry i (or the base entry) of one part valid,
/// as the link tree would after computing it.
void fill(OxManipulatorActiveState& s, unsigned int part, unsigned int i) {
  // The part numbers must mean the same here and in partSize(), since the test takes the index
  // range from one and fills with the other.
  switch (part) {
    case 0: {
      OxManipulatorActivePositionState& p = s.activePositionState();
      OxCoordinateSystemTransformation const x;
      // The position part has a separate setter for the base, and no DH transform is set for it.
      if (i == kBase)
        p.setBaseLinkPositionState(x, x);
      else {
        p.setLinkPositionState(i, x, x);
        p.setDhTransform(i, x);
      }
      // Asking for the reference is what marks a Jacobian valid, so the result is not used. Both
      // belong to the whole part, which is why they are set whatever the entry.
      p.jacobianReferenceToSet();
      p.softJacobianReferenceToSet();
      break;
    }
    case 1: {
      OxLinkVelocityState& e = s.activeVelocityState().entry(i);
      fillMotion(e);
      e.setLocalMomentumValid(true);
      e.setCompositeMomentumValid(true);
      break;
    }
    case 2: {
      OxLinkAccelerationState& e = s.activeAccelerationState().entry(i);
      fillMotion(e);
      e.setLocalMomentumRateValid(true);
      e.setCompositeMomentumRateValid(true);
      break;
    }
    case 3: {
      OxLinkForceState& e = s.activeForceState().entry(i);
      e.setDhFrameForceInLocal(OxGeneralForce());
      e.setExternalForceValid(true);
      break;
    }
    case 4:
      s.activeMassState().setCrbi(i, OxRigidBodyMassProperties());
      break;
    default: {
      OxManipulatorActiveArticulationState& a = s.activeArticulationState();
      OxLinkArticulationState& e = i == kBase ? a.baseEntryToSet() : a.entryToSet(i);
      e.setArbdValid(true);
      e.setSupplementalDhAccelerationValid(true);
      // The value depends on the entry, so two entries mixed up would not look alike. For the base
      // index it is 2147483647, large but finite and the same in both states.
      e.setSupplementalJointAcceleration(0.5 * i);
      e.setPivot(2.0);
      break;
    }
  }
}

// Counts the links without the base, so an index equal to this size is free to stand for the base
// entry.
unsigned int partSize(OxManipulatorActiveState const& s, unsigned int part) {
  switch (part) {
    case 0:
      return s.activePositionState().linkPositionStates().size();
    case 1:
      return s.activeVelocityState().size();
    case 2:
      return s.activeAccelerationState().size();
    case 3:
      return s.activeForceState().size();
    case 4:
      return s.activeMassState().linkMassStates().size();
    default:
      return s.activeArticulationState().linkArticulationStates().size();
  }
}

void addMotion(std::string& out, OxLinkMotionState const& e) {
  out += e.localDhValid() ? '1' : '0';
  out += e.systemDhValid() ? '1' : '0';
  out += e.systemPrimaryValid() ? '1' : '0';
  out += e.localComValid() ? '1' : '0';
}

/// Every flag of every entry, run-time ones included, part by part.
std::string flags(OxManipulatorActiveState const& s) {
  std::string out;
  OxManipulatorActivePositionState const& p = s.activePositionState();
  // Runs one step past the last link, and that extra step reads the base: with three links the
  // indices are 0, 1, 2 and then the base. The later loops do the same.
  for (unsigned int i = 0; i <= p.linkPositionStates().size(); ++i) {
    OxLinkPositionState const& e =
        i < p.linkPositionStates().size() ? p.linkPositionStates()[i] : p.basePositionState();
    out += e.locationInSystemValid() ? '1' : '0';
    out += e.dhTransformValid() ? '1' : '0';
  }
  // Letters for the flags of a whole part, upper case when set, and a bar between parts make it
  // possible to find the differing flag in a failure text. The bars also keep a change in one
  // part's size from passing as flags of the next.
  out += p.jacobianValid() ? 'J' : 'j';
  out += p.softJacobianValid() ? 'S' : 's';
  out += p.nullSpaceValid() ? 'N' : 'n';
  out += '|';
  OxManipulatorActiveVelocityState const& v = s.activeVelocityState();
  for (unsigned int i = 0; i <= v.size(); ++i) {
    OxLinkVelocityState const& e = v.entry(i < v.size() ? i : kBase);
    addMotion(out, e);
    out += e.localMomentumValid() ? '1' : '0';
    out += e.compositeMomentumValid() ? '1' : '0';
  }
  out += '|';
  OxManipulatorActiveAccelerationState const& a = s.activeAccelerationState();
  for (unsigned int i = 0; i <= a.size(); ++i) {
    OxLinkAccelerationState const& e = a.entry(i < a.size() ? i : kBase);
    addMotion(out, e);
    out += e.localMomentumRateValid() ? '1' : '0';
    out += e.compositeMomentumRateValid() ? '1' : '0';
  }
  out += '|';
  OxManipulatorActiveForceState const& f = s.activeForceState();
  for (unsigned int i = 0; i <= f.size(); ++i) {
    OxLinkForceState const& e = f.entry(i < f.size() ? i : kBase);
    out += e.localDhValid() ? '1' : '0';
    out += e.externalForceValid() ? '1' : '0';
  }
  out += '|';
  OxManipulatorActiveMassState const& m = s.activeMassState();
  for (unsigned int i = 0; i <= m.linkMassStates().size(); ++i)
    out += m.entry(i < m.linkMassStates().size() ? i : kBase).crbiValid() ? '1' : '0';
  out += '|';
  OxManipulatorActiveArticulationState const& r = s.activeArticulationState();
  for (unsigned int i = 0; i <= r.linkArticulationStates().size(); ++i) {
    OxLinkArticulationState const& e =
        i < r.linkArticulationStates().size() ? r.entry(i) : r.baseArticulationState();
    double d = 0.0;
    out += e.arbdValid() ? '1' : '0';
    out += e.supplementalDhAccelerationValid() ? '1' : '0';
    out += e.supplementalJointAccelerationValid() ? '1' : '0';
    // Only the returned flag goes into the text; the pivot value written to d is not used.
    out += e.pivot(d) ? '1' : '0';
  }
  // The two run-time fields are compared as well, which is why the full walk has to end with
  // invalidateAll().
  out += s.accelerationInvalidated() ? 'A' : 'a';
  out += s.forceInvalidated() ? 'F' : 'f';
  return out;
}

std::string xmlOf(OxManipulatorActiveState const& s) {
  std::string text;
  EXPECT_TRUE(s.writeToBuffer(text, OxManip::OxManipulatorActiveStateToken));
  return text;
}

// The test picks from these arrays with a remainder by 4, 4 and 3, so a change of length needs a
// change there too.
struct Pools {
  OxPositionState positions[4];
  OxVelocityState velocities[4];
  OxAccelerationState accelerations[3];
  Pools() {
    // Two of each with three joints, so that equal and unequal states of
    // the same size both occur; the others change the joint count.
    positions[0].setJointPositions(doubles({0.1, 0.2, 0.3}));
    positions[1].setJointPositions(doubles({0.1, 0.25, 0.3}));
    positions[2].setJointPositions(doubles({0.4, 0.5}));
    positions[3].setJointPositions(doubles({1, 2, 3, 4}));
    velocities[0].setJointVelocities(doubles({1, 2, 3}));
    velocities[1].setJointVelocities(doubles({1, 2, -3}));
    velocities[2].setJointVelocities(doubles({0.5, 0.5}));
    velocities[3].setJointVelocities(doubles({0, 0, 0, 1}));
    accelerations[0].setJointAccelerations(doubles({4, 5, 6}));
    accelerations[1].setJointAccelerations(doubles({7, 8}));
    accelerations[2].setJointAccelerations(doubles({1, 1, 1, 1}));
  }
};

TEST(OxManipulatorActiveState, InvalidateAllAgreesWithAWalkOfEveryPart) {
  Pools const pools;
  // The raw output of this generator is fixed by the standard, while that of the library's
  // distributions is not. Taking remainders therefore gives the same steps on every platform.
  std::mt19937 random(91);
  for (int sequence = 0; sequence < 300; ++sequence) {
    OxManipulatorActiveState spared;
    OxManipulatorActiveState walked;
    for (int step = 0; step < 16; ++step) {
      unsigned int const op = random() % 8;
      // Drawn for every step, also where the operation ignores it, so each step uses exactly two
      // numbers.
      unsigned int const pick = random();
      SCOPED_TRACE("sequence " + std::to_string(sequence) + " step " + std::to_string(step) + " op " +
                   std::to_string(op));
      switch (op) {
        case 0:
          // Besides the states, the results of the setters must agree.
          EXPECT_EQ(spared.setPositionState(pools.positions[pick % 4]),
                    walked.setPositionState(pools.positions[pick % 4]));
          break;
        case 1:
          EXPECT_EQ(spared.setVelocityState(pools.velocities[pick % 4]),
                    walked.setVelocityState(pools.velocities[pick % 4]));
          break;
        case 2:
          spared.setAccelerationState(pools.accelerations[pick % 3]);
          walked.setAccelerationState(pools.accelerations[pick % 3]);
          break;
        case 3:
          spared.invalidateAll();
          invalidateEveryPart(walked);
          break;
        case 4:
        // Two of the eight operations fill, so that there is often something valid for the next
        // invalidation to clear.
        case 5: {
          unsigned int const part = pick % 6;
          unsigned int const n = partSize(spared, part);
          // The part comes from the remainder by 6 and the entry from the quotient, so the two
          // vary independently. With n = 3, a pick of 14 gives part 2 and entry 2, while 20 gives
          // part 2 and 20 / 6 = 3, the base. With no links the base is the only choice. The size
          // is taken from one state and holds for both, since the previous step compared them.
          unsigned int const i = (pick / 6) % (n + 1) == n ? kBase : (pick / 6) % (n + 1);
          fill(spared, part, i);
          fill(walked, part, i);
          break;
        }
        case 6:
          // The run-time fields have to travel with a copy. If they were lost or wrongly set, a
          // later invalidation of the copy could pass over a filled part.
          spared = OxManipulatorActiveState(spared);
          walked = OxManipulatorActiveState(walked);
          break;
        default:
          // Write access without a fill still counts as possibly filled.
          for (OxManipulatorActiveState* s : {&spared, &walked}) {
            switch (pick % 4) {
              case 0:
                // The call itself is the step. The pointer is to a non-const state, so the write
                // accessor is chosen; flags() reads through a const reference and leaves the
                // fields alone.
                s->activeAccelerationState();
                break;
              case 1:
                s->activeVelocityState();
                break;
              case 2:
                s->activeMassState();
                break;
              default:
                s->activeArticulationState();
                break;
            }
          }
          break;
      }
      // Checked after every step and fatally, because once the states differ, later steps would
      // only report the consequences.
      ASSERT_EQ(flags(spared), flags(walked));
      ASSERT_TRUE(spared == walked);
      ASSERT_EQ(xmlOf(spared), xmlOf(walked));
    }
  }
}

}  // namespace
