/*
 * Tests which cached results survive when a new state is loaded into the active state of a whole
 * system. A loaded scene fills the box database, collision lists, update stamps and general
 * forces, and each test then changes one input and checks what was dropped. Position changes drop
 * all of these, velocity changes drop the forces alone, and an equal state drops nothing. Later
 * tests cover the number of manipulator caches, the XML form and the reuse of caches after a
 * system change. The random test compares such reused caches with those of an object that never
 * held any.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/actuators/oxShapeCollisionEvent.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "oxStatedSceneFixture.h"

namespace {

using OxStatedScene::positionAt;

/// Two arms whose boxes overlap, an active state loaded with their state
/// and every system-level cache filled: the box database valid, one
/// collision event, proximity and deformation stamps at known values, and
/// non-zero valid general forces.
struct LoadedScene {
  OxManipulatorSystem system;
  OxManipulatorSystemState state;
  OxSystemActiveState active;

  LoadedScene() {
    OxCapsule const link = OxStatedScene::boundedCapsule(OxVector(0, 0, 0), OxVector(0.3, 0, 0), 0.05);
    OxCapsule const base = OxStatedScene::ball(OxVector(0, 0, 0), 0.1);
    system = OxStatedScene::systemOf(
        {OxStatedScene::arm({link, link}, base, 0.3, "a"), OxStatedScene::arm({link, link}, base, 0.3, "b")});
    state = OxStatedScene::stateOf(
        {positionAt(OxVector(0, 0, 0), {0.1, 0.2}), positionAt(OxVector(0.2, 0, 0), {0.3, 0.4})});
    // The state has to be loaded first: fill reads the manipulator caches created here, and
    // loading a changed position afterwards would drop what it had filled.
    active.setNonredundantState(state);
    fill();
  }

  // Can be called again to restore what a test has made invalid. The query leaves the boxes valid,
  // the insert makes the collision state valid, and 7 and 9 are start values from which a later
  // step of one can be seen.
  void fill() {
    active.systemActiveBoundingBoxState().intersectionList(system, active.manipulatorActiveStateVector());
    active.collisionState().resizeToSystem(system);
    active.collisionState().insertCollision(0, 0, 0, OxShapeCollisionEvent());
    active.shapeProximityState().setUpdateTime(7);
    active.systemShapeDeformationStatus().setUpdateTime(9);
    OxSystemActiveState::ExternalForces forces;
    forces.resize(2);
    for (unsigned int i = 0; i < 2; ++i) {
      forces[i].resize(2);
      forces[i][1] = OxGeneralForce(OxVector(1, 2, 3), OxVector(4, 5, 6));
    }
    active.setGeneralForceVector(forces);
    active.setGeneralForceValid(true);
  }

  // Compares with a default force. It is also true when there are no forces at all, so the tests
  // check the size of the vector separately to tell zeroed forces from removed ones.
  bool forcesZero() const {
    for (unsigned int i = 0; i < active.generalForceVector().size(); ++i)
      for (unsigned int k = 0; k < active.generalForceVector()[i].linkForces().size(); ++k)
        if (!(active.generalForceVector()[i][k] == OxGeneralForce())) return false;
    return true;
  }
};

// Loading compares the new state with the held one, so a caller may load at every step without
// losing boxes, contacts or forces when nothing has moved.
TEST(OxSystemActiveState, LoadingTheSameStateTwiceKeepsEveryCache) {
  LoadedScene scene;
  OxSystemActiveState const before = scene.active;
  ASSERT_TRUE(scene.active.systemActiveBoundingBoxState().positionsValid());
  ASSERT_TRUE(scene.active.collisionState().isValid());
  scene.active.setNonredundantState(scene.state);
  EXPECT_TRUE(scene.active == before);
  EXPECT_TRUE(scene.active.systemActiveBoundingBoxState().positionsValid());
  EXPECT_TRUE(scene.active.collisionState().isValid());
  EXPECT_EQ(7u, scene.active.shapeProximityState().updateTime());
  EXPECT_EQ(9u, scene.active.systemShapeDeformationStatus().updateTime());
  EXPECT_TRUE(scene.active.generalForceValid());
  EXPECT_FALSE(scene.forcesZero());
}

TEST(OxSystemActiveState, APositionChangeDropsTheSystemLevel) {
  struct Case {
    char const* name;
    // Takes plain function pointers, which the lambdas below convert to because they capture
    // nothing. One changes a joint of manipulator 1 and the other the base of manipulator 0, so a
    // change in either manipulator must be noticed.
    void (*change)(OxManipulatorSystemState&);
  };
  Case const cases[] = {
      {"joint", [](OxManipulatorSystemState& s) { s.positionStates()[1].jointPositions()[0].value() = 0.9; }},
      {"base placement",
       [](OxManipulatorSystemState& s) { s.positionStates()[0].coordSysXForm().setTranslationY(0.5); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedScene scene;
    c.change(scene.state);
    scene.active.setNonredundantState(scene.state);
    EXPECT_FALSE(scene.active.systemActiveBoundingBoxState().positionsValid());
    // The interval table depends on the system and not on positions, so it is kept; the boxes
    // alone are stale.
    EXPECT_TRUE(scene.active.systemActiveBoundingBoxState().isInitialized());
    EXPECT_FALSE(scene.active.collisionState().isValid());
    EXPECT_TRUE(scene.active.collisionState().collisions(0, 0, 0).empty());
    // One load moves the stamps on by one, from 7 to 8 and from 9 to 10, so a user who remembers
    // the old stamp can tell that the positions changed.
    EXPECT_EQ(8u, scene.active.shapeProximityState().updateTime());
    EXPECT_EQ(10u, scene.active.systemShapeDeformationStatus().updateTime());
    EXPECT_FALSE(scene.active.generalForceValid());
    // The forces are set to zero in place. Both entries remain, so code that indexes them by
    // manipulator still finds its entry.
    EXPECT_EQ(2u, scene.active.generalForceVector().size());
    EXPECT_TRUE(scene.forcesZero());
    EXPECT_TRUE(scene.active.manipulatorActiveStateVector()[1].positionState() ==
                scene.state.positionStates()[1]);
  }
}

TEST(OxSystemActiveState, AVelocityChangeDropsOnlyTheGeneralForces) {
  LoadedScene scene;
  scene.state.velocityStates()[0].jointVelocities()[1].value() = 2.5;
  scene.active.setNonredundantState(scene.state);
  EXPECT_DOUBLE_EQ(
      2.5, scene.active.manipulatorActiveStateVector()[0].velocityState().jointVelocities()[1].value());
  // Dampers and friction depend on velocities: the forces must go.
  EXPECT_FALSE(scene.active.generalForceValid());
  EXPECT_TRUE(scene.forcesZero());
  EXPECT_EQ(2u, scene.active.generalForceVector().size());
  // The geometric caches stay.
  EXPECT_TRUE(scene.active.systemActiveBoundingBoxState().positionsValid());
  EXPECT_TRUE(scene.active.collisionState().isValid());
  EXPECT_EQ(7u, scene.active.shapeProximityState().updateTime());
  EXPECT_EQ(9u, scene.active.systemShapeDeformationStatus().updateTime());

  // The same through the per-manipulator setter.
  scene.fill();
  // Works on a copy, because changing the held cache directly would leave the setter no difference
  // to find. The forces were filled again above, so their loss here is due to this call.
  OxManipulatorActiveState source = scene.active.manipulatorActiveStateVector()[1];
  OxVelocityState v = source.velocityState();
  v.jointVelocities()[0].value() = -1.0;
  source.setVelocityState(v);
  scene.active.setManipulatorNonredundantState(source, 1);
  EXPECT_FALSE(scene.active.generalForceValid());
  EXPECT_TRUE(scene.active.systemActiveBoundingBoxState().positionsValid());
}

TEST(OxSystemActiveState, MissingVelocityStatesCountAsZero) {
  LoadedScene scene;
  OxManipulatorSystemState shortState = scene.state;
  OxXmlVectorType<OxVelocityState> one;
  one.pushBack(scene.state.velocityStates()[0]);
  shortState.setVelocityStates(one);
  // Changed after shortState was copied, so only the full state has 3.0. Loading that one first
  // puts a non-zero velocity into the cache, and the zero found later must come from the short
  // state.
  scene.state.velocityStates()[1].jointVelocities()[0].value() = 3.0;
  scene.active.setNonredundantState(scene.state);
  scene.active.setNonredundantState(shortState);
  OxVelocityState const& v = scene.active.manipulatorActiveStateVector()[1].velocityState();
  // The missing velocity is not left empty: it has one zero for each of the two joints, so it can
  // be indexed like a given one.
  ASSERT_EQ(2u, v.jointVelocities().size());
  EXPECT_EQ(0.0, v.jointVelocities()[0].value());
  EXPECT_EQ(0.0, v.jointVelocities()[1].value());
  EXPECT_TRUE(v.generalVelocity() == OxGeneralMotion());
  // With no velocity states at all every manipulator stands still.
  OxManipulatorSystemState none = scene.state;
  none.setVelocityStates(OxXmlVectorType<OxVelocityState>());
  scene.active.setNonredundantState(none);
  EXPECT_EQ(0.0, scene.active.manipulatorActiveStateVector()[0].velocityState().jointVelocities()[1].value());
}

// The two loaders treat a shorter input differently. Position states set the number of caches, so
// one state shrinks two caches to one. A shorter vector of caches overwrites the leading ones and
// leaves the rest alone.
TEST(OxSystemActiveState, CacheCountsFollowTheSetters) {
  LoadedScene scene;
  // Fewer position states shrink the vector.
  OxManipulatorSystemState one = OxStatedScene::stateOf({positionAt(OxVector(0, 0, 0), {0.1, 0.2})});
  scene.active.setNonredundantState(one);
  EXPECT_EQ(1u, scene.active.manipulatorActiveStateVector().size());

  // From a shorter vector of caches: the extra caches stay.
  OxSystemActiveState grown;
  grown.setNonredundantState(scene.state);
  OxXmlVectorType<OxManipulatorActiveState> first;
  first.pushBack(scene.active.manipulatorActiveStateVector()[0]);
  OxManipulatorActiveState const second = grown.manipulatorActiveStateVector()[1];
  grown.setNonredundantStateFromActiveStateVector(first);
  ASSERT_EQ(2u, grown.manipulatorActiveStateVector().size());
  EXPECT_TRUE(grown.manipulatorActiveStateVector()[1] == second);
  // A longer one grows the vector.
  OxSystemActiveState empty;
  empty.setNonredundantStateFromActiveStateVector(grown.manipulatorActiveStateVector());
  EXPECT_EQ(2u, empty.manipulatorActiveStateVector().size());

  // An index equal to the number of caches does nothing.
  OxSystemActiveState const before = grown;
  grown.setManipulatorNonredundantPositionState(positionAt(OxVector(5, 5, 5), {1, 1}), 2);
  grown.setManipulatorNonredundantState(OxManipulatorActiveState(), 2);
  EXPECT_TRUE(grown == before);
  grown.setManipulatorNonredundantPositionState(positionAt(OxVector(5, 5, 5), {1, 1}), 1);
  EXPECT_FALSE(grown == before);

  grown.setNumManipulators(4);
  EXPECT_EQ(4u, grown.manipulatorActiveStateVector().size());
}

// Invalidating the system level zeroes the forces but keeps their count, the manipulator caches
// and the list of modified keys. Resetting for a system change empties all three and returns the
// box, collision and proximity states to uninitialised. The single modified key outlives both
// calls.
TEST(OxSystemActiveState, InvalidateAndResetForSystemChange) {
  LoadedScene scene;
  scene.active.setModifiedShapeKey(OxShapeStateCacheKey(1, 2, 3));
  scene.active.setModifiedShapeKeyVec({OxShapeStateCacheKey(0, 0, 0)});
  scene.active.invalidateSystemLevel();
  EXPECT_EQ(2u, scene.active.generalForceVector().size());
  EXPECT_TRUE(scene.forcesZero());
  EXPECT_FALSE(scene.active.generalForceValid());
  EXPECT_EQ(1u, scene.active.modifiedShapeKeyVec().size());
  EXPECT_EQ(2u, scene.active.manipulatorActiveStateVector().size());

  scene.active.resetForSystemChange();
  EXPECT_EQ(0u, scene.active.manipulatorActiveStateVector().size());
  EXPECT_EQ(0u, scene.active.generalForceVector().size());
  EXPECT_FALSE(scene.active.generalForceValid());
  EXPECT_TRUE(scene.active.modifiedShapeKeyVec().empty());
  EXPECT_TRUE(scene.active.modifiedShapeKey() == OxShapeStateCacheKey(1, 2, 3));
  EXPECT_FALSE(scene.active.systemActiveBoundingBoxState().isInitialized());
  EXPECT_FALSE(scene.active.collisionState().isInitialized());
  EXPECT_FALSE(scene.active.shapeProximityState().isInitialized());

  scene.active.setModifiedShapeKeyVec({OxShapeStateCacheKey(0, 0, 0)});
  // Clears the list of keys and leaves the single key at its old value, so that value alone does
  // not show that a shape is currently modified.
  scene.active.invalidateModifiedShapeKey();
  EXPECT_TRUE(scene.active.modifiedShapeKeyVec().empty());
  EXPECT_TRUE(scene.active.modifiedShapeKey() == OxShapeStateCacheKey(1, 2, 3));
}

// Boxes, collisions and forces are left out of the XML, so an object read back has the manipulator
// caches and otherwise starts uninitialised. They have to be computed again after reading.
TEST(OxSystemActiveState, XmlHoldsOnlyTheManipulatorCaches) {
  LoadedScene scene;
  std::string text;
  ASSERT_TRUE(scene.active.writeToBuffer(text, OxSystemActiveState::classToken()));
  EXPECT_NE(std::string::npos, text.find("manipulatorActiveStateVector"));
  EXPECT_NE(std::string::npos, text.find("systemActiveState"));
  OxSystemActiveState back;
  ASSERT_TRUE(back.readFromBuffer(text));
  ASSERT_EQ(2u, back.manipulatorActiveStateVector().size());
  for (unsigned int i = 0; i < 2; ++i)
    EXPECT_TRUE(back.manipulatorActiveStateVector()[i].positionState() == scene.state.positionStates()[i]);
  EXPECT_FALSE(back.generalForceValid());
  EXPECT_EQ(0u, back.generalForceVector().size());
  EXPECT_FALSE(back.systemActiveBoundingBoxState().isInitialized());
  EXPECT_FALSE(back.collisionState().isInitialized());

  OxSystemActiveState const sample = OxSystemActiveState::testObject();
  EXPECT_EQ(2u, sample.manipulatorActiveStateVector().size());
  std::string sampleText;
  ASSERT_TRUE(sample.writeToBuffer(sampleText, OxSystemActiveState::classToken()));
  OxSystemActiveState sampleBack;
  ASSERT_TRUE(sampleBack.readFromBuffer(sampleText));
  EXPECT_TRUE(sampleBack == sample);
  std::unique_ptr<OxXmlObject> clone(scene.active.clone());
  EXPECT_TRUE(scene.active.equality(clone.get()));
  // Gives an object equal to a default one and takes over none of the loaded contents, unlike
  // clone above.
  std::unique_ptr<OxXmlObject> fresh(scene.active.newObject());
  EXPECT_TRUE(OxSystemActiveState().equality(fresh.get()));
  EXPECT_FALSE(scene.active.equality(fresh.get()));
  // An object of another type must compare unequal through the base class pointer.
  OxXmlVector const other;
  EXPECT_FALSE(scene.active.equality(&other));
  OxSystemActiveState assigned;
  assigned = scene.active;
  EXPECT_TRUE(assigned == scene.active);
}

/// A state of `count` manipulators with random joint counts (1 to 4) and
/// random positions.
OxManipulatorSystemState randomState(std::mt19937& random, unsigned int count) {
  std::uniform_int_distribution<unsigned int> joints(1, 4);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<OxPositionState> positions;
  for (unsigned int i = 0; i < count; ++i) {
    // The first draw sets the number of joints for this manipulator, and the loop then fills in
    // the values, so states of equal length can still differ in joint counts.
    std::vector<double> q(joints(random));
    for (double& x : q) x = value(random);
    positions.push_back(positionAt(OxVector(value(random), value(random), 0), q));
  }
  return OxStatedScene::stateOf(positions);
}

/// Fills every part of every manipulator cache, the run-time parts of the
/// position cache included.
void dirty(OxSystemActiveState& active) {
  for (unsigned int i = 0; i < active.manipulatorActiveStateVector().size(); ++i) {
    OxManipulatorActiveState& cache = active.manipulatorActiveStateVector()[i];
    cache.setActiveMassState(OxManipulatorActiveMassState::testObject());
    cache.setActiveForceState(OxManipulatorActiveForceState::testObject());
    cache.setActiveArticulationState(OxManipulatorActiveArticulationState::testObject());
    cache.setActiveAccelerationState(OxManipulatorActiveAccelerationState::testObject());
    cache.setActuatorState(OxActuatorState::testObject());
    OxManipulatorActivePositionState& position = cache.activePositionState();
    // The 2 by 3 size is used whatever the joint count of the cache, which may be 1 to 4. The
    // contents need not be usable; they have to differ from a new cache so that anything left over
    // is noticed.
    position.setJacobian(OxReArray(2, 3));
    position.setSoftJacobian(OxReArray(2, 3));
    position.sparsityIndices().push_back(5);
    position.zeroStart().push_back(1);
    position.setSparsityValid(true);
    position.setIsSparse(true);
  }
}

/// The manipulator caches agree in value, in their XML and in the run-time
/// parts the comparison leaves out.
void expectSameCaches(OxSystemActiveState const& got, OxSystemActiveState const& want, int trial) {
  // Both vectors are indexed by the same i below, so different sizes must end the check here. The
  // assertion leaves this helper and not the calling test.
  ASSERT_EQ(want.manipulatorActiveStateVector().size(), got.manipulatorActiveStateVector().size()) << trial;
  std::string gotText, wantText;
  ASSERT_TRUE(got.writeToBuffer(gotText, OxSystemActiveState::classToken()));
  ASSERT_TRUE(want.writeToBuffer(wantText, OxSystemActiveState::classToken()));
  EXPECT_EQ(wantText, gotText) << trial;
  for (unsigned int i = 0; i < want.manipulatorActiveStateVector().size(); ++i) {
    OxManipulatorActiveState const& a = got.manipulatorActiveStateVector()[i];
    OxManipulatorActiveState const& b = want.manipulatorActiveStateVector()[i];
    EXPECT_TRUE(a == b) << trial << " cache " << i;
    // These flags are compared one by one because the == above does not cover the run-time parts.
    // A Jacobian still marked valid after a reset would otherwise pass unnoticed.
    EXPECT_EQ(b.accelerationInvalidated(), a.accelerationInvalidated()) << trial;
    EXPECT_EQ(b.forceInvalidated(), a.forceInvalidated()) << trial;
    OxManipulatorActivePositionState const& p = a.activePositionState();
    OxManipulatorActivePositionState const& q = b.activePositionState();
    EXPECT_EQ(q.jacobianValid(), p.jacobianValid()) << trial;
    EXPECT_EQ(q.softJacobianValid(), p.softJacobianValid()) << trial;
    EXPECT_EQ(q.nullSpaceValid(), p.nullSpaceValid()) << trial;
    EXPECT_EQ(q.sparsityValid(), p.sparsityValid()) << trial;
    EXPECT_EQ(q.isSparse(), p.isSparse()) << trial;
    EXPECT_EQ(q.sparsityIndices(), p.sparsityIndices()) << trial;
  }
}

// Caches set up again after a system change equal those of an object that
// never had any, whatever the earlier caches held and whether the next
// state is the same, shorter or longer.
TEST(OxSystemActiveState, CachesAfterASystemChangeEqualNewOnes) {
  std::mt19937 random(14);
  std::uniform_int_distribution<unsigned int> count(1, 4);
  // The trial number selects the case: a multiple of 4 loads the first state again, and the
  // remainder by 3 picks the loader. Since 3 and 4 share no factor, the combinations repeat every
  // 12 trials; trials 0, 4 and 8, for example, use the same state with each of the three loaders
  // in turn.
  for (int trial = 0; trial < 40; ++trial) {
    OxSystemActiveState active;
    OxManipulatorSystemState const first = randomState(random, count(random));
    active.setNonredundantState(first);
    // The second cycle starts from caches that have already been reset and set up once, so
    // leftovers that build up over repeated changes are found too.
    for (int cycle = 0; cycle < 2; ++cycle) {
      dirty(active);
      active.resetForSystemChange();
      ASSERT_EQ(0u, active.manipulatorActiveStateVector().size());
      OxManipulatorSystemState const next = trial % 4 == 0 ? first : randomState(random, count(random));
      // The reference object is new in each cycle and goes through the same loader as the reused
      // one, so any difference comes from the earlier contents.
      OxSystemActiveState fresh;
      if (trial % 3 == 0) {
        OxSystemActiveState source;
        source.setNonredundantState(next);
        active.setNonredundantStateFromActiveStateVector(source.manipulatorActiveStateVector());
        fresh.setNonredundantStateFromActiveStateVector(source.manipulatorActiveStateVector());
      } else if (trial % 3 == 1) {
        // Sets the count without loading positions, so leftovers in the reused caches are not
        // overwritten by a state and must already be gone.
        active.setNumManipulators(next.positionStates().size());
        fresh.setNumManipulators(next.positionStates().size());
      } else {
        active.setNonredundantState(next);
        fresh.setNonredundantState(next);
      }
      expectSameCaches(active, fresh, trial);
    }
  }
}

}  // namespace
