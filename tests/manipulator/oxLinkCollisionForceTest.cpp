/*
 * Runs the pass that finds overlapping link pairs in a manipulator system and turns their contacts
 * into forces, and checks what it leaves behind. A test builds an OxManipulatorSystem and an
 * OxSystemActiveState with the bodies in the same order, calls forceBetweenLinks on one
 * interaction or processlinkInteractions on the system, and reads forces, collision flags and
 * cached distances back. The first tests use a recording contact model whose notes live in
 * function-local statics, so recordingForce() has to run before the pass it is meant to observe.
 * Later tests use the mass-spring model with a box on a slab and with table scenes, where forces
 * can be worked out by hand or must cancel. The last test holds the system's pass against a
 * pair-by-pair loop written out here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxLatchedDoorLinks.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/actuators/oxSpringAndDamperBetweenLinks.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/samples/oxSampleParts.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "tests/manipulator/oxStatedSceneFixture.h"

namespace {

using Forces = OxXmlVectorType<OxManipulatorExternalForce>;
// Index of the base's entry in a manipulator's force vector. The free bodies below report their
// contacts under this link index, so their forces are read from it.
unsigned int const Base = OxManipulatorExternalForce::m_theBaseIndex;

/// A contact model that records the contacts it is handed and adds a unit
/// force along x to link 1 of each, so that the order and the sum show.
class OxRecordingProcessor : public OxBaseCollisionForceProcessor {
public:
  // Plain values, copied out of the contact: a record stays readable after the descriptor and the
  // links it came from are gone.
  struct Seen {
    unsigned int manipulator1, link1, manipulator2, link2;
    double separation;
  };
  // Static, because process() is const and the tests hold no handle on the model instance inside
  // the container. The list is shared by all instances and grows until it is cleared.
  static std::vector<Seen>& seen() {
    static std::vector<Seen> list;
    return list;
  }
  /// Which base-shape pairs of the first four bodies held a valid distance
  /// as each contact reached the model.
  static std::vector<std::vector<bool> >& validAtEachContact() {
    // One entry per contact, in the order of seen(). Each entry has 54 flags: six pairs out of
    // four bodies, times 3 x 3 shape pairs.
    static std::vector<std::vector<bool> > list;
    return list;
  }
  OxToken token() const override { return OxManip::OxManipNamespace + "recordingProcessor"; }
  OxXmlObject* clone() const override { return new OxRecordingProcessor(*this); }
  OxXmlObject* newObject() const override { return new OxRecordingProcessor(); }
  // The class has no data members, so being of the same class is enough. The null test has to come
  // first: typeid on a dereferenced null pointer of a polymorphic type throws std::bad_typeid.
  bool equality(OxXmlObject const* other) const override {
    return other != nullptr && typeid(*other) == typeid(*this);
  }
  bool selfTest() const override { return true; }
  // Takes the snapshot of valid distances, notes the contact, then adds the force. It writes no
  // distance itself, so differences between two snapshots come from the pair tests that ran in
  // between.
  bool process(OxCollisionDescriptor const& contact, OxSystemActiveState& state, Forces& forces,
               double const&) const override {
    std::vector<bool> valid;
    // The loop order fixes the place of each flag, which makes two snapshots comparable element by
    // element: bodies (0, 2) with shapes (1, 2) land at 9 + 3 + 2 = 14. The bounds are constant,
    // so a three-ball system is asked about a body 3 as well, and isDistanceValid has to accept
    // that index.
    for (int m1 = 0; m1 < 4; ++m1)
      for (int m2 = m1 + 1; m2 < 4; ++m2)
        for (int s1 = 0; s1 < 3; ++s1)
          for (int s2 = 0; s2 < 3; ++s2)
            valid.push_back(state.shapeProximityState().isDistanceValid(OxShapeStateCacheKey(m1, -2, s1),
                                                                          OxShapeStateCacheKey(m2, -2, s2)));
    validAtEachContact().push_back(valid);
    OxManipulatorLink const* l1 = contact.link1Pointer();
    OxManipulatorLink const* l2 = contact.link2Pointer();
    seen().push_back({l1->manipulator()->manipulatorIndex(), l1->linkIndex(), l2->manipulator()->manipulatorIndex(),
                      l2->linkIndex(), contact.separationDistance()});
    // Added, not assigned, so two contacts with the same link 1 give 2. Link 2 gets nothing, which
    // is how the forces reveal the order of the links within a pair.
    forces[l1->manipulator()->manipulatorIndex()][l1->linkIndex()].linear().x += 1.0;
    return true;
  }
};

// Builds a link collision force around the recording model and empties both shared lists. A second
// call also wipes what an earlier force recorded, so read the records before asking for another
// one.
OxLinkCollisionForce recordingForce() {
  OxCollisionForceContainer container;
  container.setTopElement(OxRecordingProcessor());
  OxLinkCollisionForce force;
  force.setCollisionForceContainer(container);
  OxRecordingProcessor::seen().clear();
  OxRecordingProcessor::validAtEachContact().clear();
  return force;
}

// Sizes a force vector for direct calls of forceBetweenLinks: one entry per manipulator, each
// resized to its joint count. When processlinkInteractions is used instead, the vector inside the
// state takes this role.
Forces forcesFor(OxManipulatorSystem const& system) {
  Forces forces(system.numberOfManipulators());
  for (unsigned int i = 0; i < system.numberOfManipulators(); ++i) forces[i].resize(system.manipulators()[i].jointDof());
  return forces;
}

/// Three balls of radius 0.5 in a row, 0.9 apart: neighbours overlap by 0.1,
/// the outer two are apart.
OxManipulatorSystem threeBalls() {
  // Each ball is centred on its own body's origin. The row itself comes from threeBallsState(),
  // which lists the positions in the same order a, b, c, so the two belong together.
  return OxStatedScene::systemOf({OxStatedScene::floatingBody(OxStatedScene::ball(OxVector(), 0.5), "a"),
                                  OxStatedScene::floatingBody(OxStatedScene::ball(OxVector(), 0.5), "b"),
                                  OxStatedScene::floatingBody(OxStatedScene::ball(OxVector(), 0.5), "c")});
}

OxSystemActiveState threeBallsState() {
  OxSystemActiveState state;
  // With radii of 0.5 the separations are 0.9 - 1.0 = -0.1 for both neighbouring pairs and 1.8 -
  // 1.0 = 0.8 for the outer pair.
  state.setNonredundantState(OxStatedScene::stateOf({OxStatedScene::positionAt(OxVector(0.0, 0.0, 0.0), {}),
                                                     OxStatedScene::positionAt(OxVector(0.9, 0.0, 0.0), {}),
                                                     OxStatedScene::positionAt(OxVector(1.8, 0.0, 0.0), {})}));
  return state;
}

// A default-constructed force has no contact model. It still initializes the collision and
// proximity states but does not mark the collision state valid; pairByPairPass() further down
// relies on this to prepare its state.
TEST(OxLinkCollisionForce, WithoutAContactModelOnlyTheStatesAreSized) {
  OxManipulatorSystem const system = threeBalls();
  OxSystemActiveState state = threeBallsState();
  Forces forces = forcesFor(system);
  Forces const before = forces;
  OxLinkCollisionForce const empty;
  empty.forceBetweenLinks(state, system, 0.0, forces);
  EXPECT_TRUE(state.collisionState().isInitialized());
  EXPECT_TRUE(state.shapeProximityState().isInitialized());
  EXPECT_FALSE(state.collisionState().isValid());
  // Ball 0 does overlap ball 1 here, yet without a model no collision is noted for it.
  EXPECT_FALSE(state.collisionState().collisionDetected(0));
  EXPECT_TRUE(forces == before);
}

TEST(OxLinkCollisionForce, EveryOverlappingPairThatMayCollideReachesTheModel) {
  OxManipulatorSystem const system = threeBalls();
  OxSystemActiveState state = threeBallsState();
  Forces forces = forcesFor(system);
  OxLinkCollisionForce const force = recordingForce();
  force.forceBetweenLinks(state, system, 0.0, forces);
  auto const& seen = OxRecordingProcessor::seen();
  // Fatal, because the lines below index both records.
  ASSERT_EQ(seen.size(), 2u);
  // Broad-phase order, the smaller interval id first: (a, b), then (b, c).
  EXPECT_EQ(seen[0].manipulator1, 0u);
  EXPECT_EQ(seen[0].manipulator2, 1u);
  EXPECT_EQ(seen[1].manipulator1, 1u);
  EXPECT_EQ(seen[1].manipulator2, 2u);
  for (auto const& s : seen) {
    EXPECT_EQ(s.link1, Base);
    EXPECT_EQ(s.link2, Base);
    // The separation is signed: overlap is negative, 0.9 - 2 * 0.5 = -0.1.
    EXPECT_NEAR(s.separation, -0.1, 1e-9);
  }
  EXPECT_TRUE(state.collisionState().isValid());
  // Ball a is link 1 of the first contact and b of the second, so each gets one unit. Ball c
  // appears as link 2 alone and stays at zero.
  EXPECT_EQ(forces[0][Base].linear().x, 1.0);
  EXPECT_EQ(forces[1][Base].linear().x, 1.0);
  EXPECT_EQ(forces[2][Base].linear().x, 0.0);

  // The forces add up over calls: clearing them is the system's step.
  OxRecordingProcessor::seen().clear();
  // The state has not moved, so the same contact (a, b) comes again and adds to the unit already
  // there: 1 + 1 = 2.
  force.forceBetweenLinks(state, system, 0.0, forces);
  EXPECT_EQ(forces[0][Base].linear().x, 2.0);
}

// Shows that testing and processing alternate for this model. Had all pairs been tested before the
// first contact was handed over, the first and the last snapshot would be equal.
TEST(OxLinkCollisionForce, AContactModelOfAnotherClassGetsEachPairBeforeTheNextIsTested) {
  // Three bodies sunk into the table: each pair's test writes its records.
  OxStatedSystem const stated = OxStatedSystem::tableWithObjects(-0.012, true, true, true);
  OxManipulatorSystem const& system = stated.system();
  OxSystemActiveState state;
  state.setNonredundantState(stated.state());
  Forces forces = forcesFor(system);
  OxLinkCollisionForce const force = recordingForce();
  force.forceBetweenLinks(state, system, 0.0, forces);
  auto const& valid = OxRecordingProcessor::validAtEachContact();
  // With one snapshot front() and back() would be the same element, and with none both calls would
  // be undefined, so the test stops here.
  ASSERT_GT(valid.size(), 1u);
  // The first contact comes before the later pairs' tests wrote their
  // distances; by the last one every tested pair has written its own.
  EXPECT_NE(valid.front(), valid.back());
}

// Same geometry as the test above, which yields two contacts. With bodies 0 and 1 excluded, just
// (b, c) is left, although a and b still overlap.
TEST(OxLinkCollisionForce, ExcludedPairsAreNotTested) {
  OxManipulatorSystem system = threeBalls();
  OxSystemCollisionExclusionMap exclusions;
  exclusions.excludeManipulatorCollisionCandidates(0, 1);
  system.setCollisionExclusionMap(exclusions);
  OxSystemActiveState state = threeBallsState();
  Forces forces = forcesFor(system);
  OxLinkCollisionForce const force = recordingForce();
  force.forceBetweenLinks(state, system, 0.0, forces);
  auto const& seen = OxRecordingProcessor::seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].manipulator1, 1u);
  EXPECT_EQ(seen[0].manipulator2, 2u);
}

TEST(OxLinkCollisionForce, LinksOfOneManipulatorOnlyWhereItsSelfCollisionMapAllows) {
  // A two-link arm whose capsules overlap at the joint and again at the tip
  // that folds back over the base.
  std::vector<OxCapsule> const links = {
      OxStatedScene::boundedCapsule(OxVector(0.0, 0.0, 0.0), OxVector(1.0, 0.0, 0.0), 0.2),
      OxStatedScene::boundedCapsule(OxVector(0.0, 0.0, 0.0), OxVector(1.0, 0.0, 0.0), 0.2)};
  // The ball sits at x = -3 with radius 0.1, far from the two capsules of length 1 and radius 0.2,
  // so the pair of interest is the two links.
  OxIndividualManipulator arm = OxStatedScene::arm(links, OxStatedScene::ball(OxVector(-3.0, 0.0, 0.0), 0.1), 1.0, "arm");
  OxManipulatorSystem system = OxStatedScene::systemOf({arm});
  OxSystemActiveState state;
  // The second joint value, 3.0, is a little short of pi, which lays the second capsule back along
  // the first.
  state.setNonredundantState(OxStatedScene::stateOf({OxStatedScene::positionAt(OxVector(), {0.0, 3.0})}));
  Forces forces = forcesFor(system);
  OxLinkCollisionForce const force = recordingForce();
  force.forceBetweenLinks(state, system, 0.0, forces);
  auto const& seen = OxRecordingProcessor::seen();
  // Placed ahead of the check for an empty list, so that a contact which does get through is
  // reported together with the rule it broke.
  for (auto const& s : seen) {
    EXPECT_TRUE(system.manipulators()[0].canCollide(s.link1, s.link2));
    EXPECT_FALSE(s.link1 == s.link2);
  }
  // Adjacent links are no candidates in the built map: nothing reaches the
  // model although the two capsules overlap at the joint.
  EXPECT_FALSE(system.manipulators()[0].canCollide(0, 1));
  EXPECT_TRUE(seen.empty());
}

// Two forces that differ in precision level alone compare equal, so equality cannot show whether a
// copy took the level along. That is why it is read separately after copy construction and after
// assignment.
TEST(OxLinkCollisionForce, PrecisionLevelIsNoPartOfEquality) {
  OxLinkCollisionForce a = OxLinkCollisionForce::testObject();
  OxLinkCollisionForce b = a;
  b.setPrecisionLevel(7);
  EXPECT_TRUE(a == b);
  OxLinkCollisionForce c(b);
  EXPECT_EQ(c.precisionLevel(), 7u);
  a = b;
  EXPECT_EQ(a.precisionLevel(), 7u);
  EXPECT_FALSE(a == OxLinkCollisionForce()) << "the containers differ";
  // The copied model knows its new container.
  ASSERT_NE(c.collisionForceContainer().topElement(), nullptr);
  // Compares addresses. The model points back to the container that holds it, and a plain
  // memberwise copy would leave that pointer on b's container, so copying has to set it anew.
  EXPECT_EQ(c.collisionForceContainer().topElement()->container(), &c.collisionForceContainer());
}

// The level belongs to the system but is derived from its interactions when they are set: the
// spring at index 0 is passed over, and the first collision force gives 3, not the 5 of the
// second.
TEST(OxLinkCollisionForce, SystemTakesThePrecisionLevelFromTheFirstLinkCollisionForce) {
  OxManipulatorSystem system = threeBalls();
  OxLinkCollisionForce first, second;
  first.setPrecisionLevel(3);
  second.setPrecisionLevel(5);
  OxLinkInteractionsVector interactions;
  interactions.pushBack(OxSpringAndDamperBetweenLinks::testObject());
  interactions.pushBack(first);
  interactions.pushBack(second);
  system.setLinkInteractionsVector(interactions);
  EXPECT_EQ(system.collisionDetectionPrecisionLevel(), 3u);

  // The level must survive a round trip through the text form. It is checked on its own, since
  // comparing collision forces leaves it out.
  std::string buffer;
  ASSERT_TRUE(system.writeToBuffer(buffer, OxManip::OxManipulatorSystemToken));
  OxManipulatorSystem back;
  ASSERT_TRUE(back.readFromBuffer(buffer));
  EXPECT_EQ(back.collisionDetectionPrecisionLevel(), 3u);
  EXPECT_TRUE(back == system);
  EXPECT_EQ(back.linkInteractionsVector().size(), 3u);

  OxLinkInteractionsVector none;
  // Interactions without any link collision force put the level back to 0 rather than leaving the
  // earlier 3 in place.
  none.pushBack(OxSpringAndDamperBetweenLinks::testObject());
  system.setLinkInteractionsVector(none);
  EXPECT_EQ(system.collisionDetectionPrecisionLevel(), 0u);

  // Setting one manipulator clears the interactions and keeps the level.
  system.setLinkInteractionsVector(interactions);
  // The level has just been raised from 0 to 3 again. A 3 after this call therefore means it was
  // kept; deriving it from the now empty interactions would give 0, as above.
  system.setFromIndividualManipulator(system.manipulators()[0]);
  EXPECT_EQ(system.linkInteractionsVector().size(), 0u);
  EXPECT_EQ(system.collisionDetectionPrecisionLevel(), 3u);
}

// The vector holds elements of different classes and picks the class to create from the element's
// name while reading. The test covers the round trip and then input with a name it does not know.
TEST(OxLinkInteractionsVector, ReadsEveryKindByItsTokenAndSkipsUnknownOnes) {
  OxLinkInteractionsVector interactions;
  interactions.pushBack(OxSpringAndDamperBetweenLinks::testObject());
  interactions.pushBack(OxLinkCollisionForce::testObject());
  interactions.pushBack(OxLatchedDoorLinks::testObject());
  std::string buffer;
  ASSERT_TRUE(interactions.writeToBuffer(buffer, OxLinkInteractionsVector::classToken()));
  // The last two names belong to content nested in the interactions, so finding them shows that
  // the inner parts are written out too and not just the three outer elements.
  for (char const* kind : {"springAndDamperBetweenLinks", "linkCollisionForce", "latchedDoorLinks",
                           "massSpringCollisionForceProcessor", "closedWithTurn"})
    EXPECT_NE(buffer.find(kind), std::string::npos) << kind;
  OxLinkInteractionsVector back;
  ASSERT_TRUE(back.readFromBuffer(buffer));
  // Fatal, because the next check indexes the third element.
  ASSERT_TRUE(back == interactions);
  // Equality alone does not name the class here; the cast confirms that the element was created as
  // the derived type.
  EXPECT_NE(dynamic_cast<OxLatchedDoorLinks const*>(&back[2]), nullptr);

  std::size_t const first = buffer.find("<springAndDamperBetweenLinks>");
  ASSERT_NE(first, std::string::npos);
  // The unknown element goes in front of the first known one, so the reader has to get past it
  // before it can deliver anything.
  std::string const withUnknown =
      buffer.substr(0, first) + "<hingeSpring><x>1</x></hingeSpring>" + buffer.substr(first);
  OxLinkInteractionsVector partial;
  // Collects the printed output while it is in scope, so the complaint about the unknown element
  // can be counted. The return value of the read is not checked; the message and the elements read
  // are.
  Ox::PrintCapture capture;
  partial.readFromBuffer(withUnknown);
  EXPECT_GT(capture.count(), 0);
  EXPECT_TRUE(partial == interactions) << "the unknown kind is skipped, the others read";
}

// ---------------------------------------------------------------------------
// A box pressed into a plane through the link collision force and the
// mass-spring contact model.

/// A 0.2 box (manipulator 0, free) sunk `depth` into the top of a wide
/// slab at y = 0 (manipulator 1, fixed), with the box's velocity.
struct BoxOnPlane {
  OxManipulatorSystem system;
  OxSystemActiveState state;
  Forces forces;

  // A negative depth holds the box above the slab by that amount. friction switches friction as a
  // whole, and patchWeight becomes the contact model's torsional repulsion factor.
  BoxOnPlane(double depth, OxGeneralMotion const& velocity, bool friction, double patchWeight) {
    OxShape::SurfaceMap const none;
    // The extents are half sizes: 0.1 in each direction makes the 0.2 box. For the slab below,
    // centre -0.5 and half height 0.5 put the top at y = 0.
    OxIndividualManipulator box = OxStatedScene::floatingBody(
        OxSampleParts::axisBox(none, "metal", OxVector(), OxVector(0.1, 0.1, 0.1)), "box");
    OxIndividualManipulator slab = OxStatedScene::body(
        OxSampleParts::axisBox(none, "metal", OxVector(0.0, -0.5, 0.0), OxVector(2.0, 0.5, 2.0)), "slab");
    // The order here defines the indices: box 0, slab 1. The positions and velocities given to the
    // state below and the argument of inSystem() follow it.
    system = OxStatedScene::systemOf({box, slab});
    // The parts are nested from the inside out, each filled before it is handed on: friction,
    // contact model, container, collision force, interactions, system. These locals end with the
    // constructor while the system lives on, so nothing can be adjusted through them later.
    OxDissipativeForceProcessor dissipative;
    dissipative.setUseStaticFriction(true);
    dissipative.setUseViscousFriction(true);
    dissipative.setUseKineticFriction(true);
    OxMassSpringCollisionForceProcessor contacts;
    // The three kinds of friction above stay switched on in every rig, so this one flag decides
    // whether a test sees friction.
    contacts.setUseFriction(friction);
    contacts.setTorsionalRepulsionContributionFactor(patchWeight);
    contacts.setDissipativeForceProcessor(dissipative);
    OxCollisionForceContainer container;
    container.setTopElement(contacts);
    OxLinkCollisionForce collisionForce;
    collisionForce.setCollisionForceContainer(container);
    OxLinkInteractionsVector interactions;
    interactions.pushBack(collisionForce);
    system.setLinkInteractionsVector(interactions);
    OxVelocityState v;
    v.setGeneralVelocity(velocity);
    // The box's centre is at 0.1 - depth: for 0.001 that is 0.099, which puts its bottom at
    // -0.001. The slab gets a default velocity state, so the box's velocity is the relative one.
    state.setNonredundantState(OxStatedScene::stateOf(
        {OxStatedScene::positionAt(OxVector(0.0, 0.1 - depth, 0.0), {}), OxStatedScene::positionAt(OxVector(), {})},
        {v, OxVelocityState()}));
  }
  /// One step of the system's link interactions.
  void step() {
    // Withdraws the flag first, so that forces of an earlier step do not pass for current ones
    // while the interactions run.
    state.setGeneralForceValid(false);
    system.processlinkInteractions(state, 0.0);
  }
  /// Manipulator m's base force about the system origin, in system axes.
  OxGeneralForce inSystem(unsigned int m) {
    // Forces are stored in each body's own frame. Transforming them also refers the moment to the
    // system origin; without that, the forces on two bodies could not be added and compared with
    // zero.
    OxCoordinateSystemTransformation const& frame = system.manipulators()[m].dhFrameInSystem(
        state.manipulatorActiveStateVector()[m].activePositionState());
    return frame * state.generalForceVector()[m][Base];
  }
};

OxGeneralMotion moving(OxVector const& linear) {
  OxGeneralMotion v;
  v.linear() = linear;
  return v;
}

// The basic case the other box tests build on: a box at rest, where the spring alone acts and
// gives 5000 * 0.001 = 5.
TEST(OxBoxOnPlane, StandingBoxGetsThePenetrationSpringEqualAndOpposite) {
  double const depth = 0.001;
  BoxOnPlane rig(depth, OxGeneralMotion(), true, 0.0);
  rig.step();
  OxGeneralForce const onBox = rig.inSystem(0);
  OxGeneralForce const onSlab = rig.inSystem(1);
  // k = 10000 * 10000 / 20000, e = 1: 5 upwards on the box, no damping at
  // rest, and no friction without tangential motion.
  EXPECT_NEAR(onBox.linear().y, 5000.0 * depth, 1e-6);
  EXPECT_NEAR(onBox.linear().x, 0.0, 1e-9);
  EXPECT_NEAR(onBox.linear().z, 0.0, 1e-9);
  // Both are taken about the same origin, so this covers the moments as well as the linear parts.
  EXPECT_TRUE((onBox + onSlab).approxEq(OxGeneralForce(), 1e-9));
  EXPECT_TRUE(rig.state.collisionState().collisionDetected(0));
  EXPECT_TRUE(rig.state.collisionState().collisionDetected(1));
}

// Three velocities with the same spring force of 5 and friction off. The damping term changes sign
// with the direction of motion, and the sum is cut off at zero, which is reached when the box
// lifts at speed 1.
TEST(OxBoxOnPlane, SinkingBoxIsDampedAndALiftingOneNeverPulled) {
  double const depth = 0.001;
  {
    BoxOnPlane rig(depth, moving(OxVector(0.0, -0.2, 0.0)), false, 0.0);
    rig.step();
    // c = 10 * 10 / 20 = 5: 5 * 0.2 more push while approaching.
    EXPECT_NEAR(rig.inSystem(0).linear().y, 5.0 + 5.0 * 0.2, 1e-6);
    EXPECT_TRUE((rig.inSystem(0) + rig.inSystem(1)).approxEq(OxGeneralForce(), 1e-9));
  }
  {
    // Lifting at 0.5 the damper takes off 2.5, which leaves a push of 2.5.
    BoxOnPlane rig(depth, moving(OxVector(0.0, 0.5, 0.0)), false, 0.0);
    rig.step();
    EXPECT_NEAR(rig.inSystem(0).linear().y, 5.0 - 5.0 * 0.5, 1e-6);
  }
  {
    // At speed 2 the sum would be 5 - 10 = -5, a pull towards the slab. The contact gives no force
    // at all instead.
    BoxOnPlane rig(depth, moving(OxVector(0.0, 2.0, 0.0)), false, 0.0);
    rig.step();
    EXPECT_TRUE(rig.inSystem(0).approxEq(OxGeneralForce(), 1e-12)) << "the damper would pull: no force";
  }
}

TEST(OxBoxOnPlane, SlidingBoxGetsFrictionAgainstItsMotionEqualAndOpposite) {
  double const depth = 0.001;
  // Once with the plain penetration spring and once with a torsional factor of 0.5. The direction
  // of friction and the balance of forces have to hold for both, so no exact size is expected.
  for (double patch : {0.0, 0.5}) {
    SCOPED_TRACE(patch);
    BoxOnPlane rig(depth, moving(OxVector(0.3, 0.0, -0.1)), true, patch);
    rig.step();
    OxGeneralForce const onBox = rig.inSystem(0);
    OxGeneralForce const onSlab = rig.inSystem(1);
    EXPECT_GT(onBox.linear().y, 0.0);
    // The slab's top is the x-z plane, so dropping y leaves the part of the force that friction
    // can produce.
    OxVector const tangential(onBox.linear().x, 0.0, onBox.linear().z);
    // Makes sure there is a friction force worth judging before its direction is tested.
    EXPECT_GT(tangential.mag(), 1e-6);
    EXPECT_LT(tangential.dot(OxVector(0.3, 0.0, -0.1)), 0.0) << "friction opposes the sliding";
    EXPECT_TRUE((onBox + onSlab).approxEq(OxGeneralForce(), 1e-9));

    // The same motion with friction off: the sideways force has to vanish, which ties it to
    // friction and not to the normal contact.
    BoxOnPlane still(depth, moving(OxVector(0.3, 0.0, -0.1)), false, patch);
    still.step();
    EXPECT_NEAR(still.inSystem(0).linear().x, 0.0, 1e-9) << "no friction when it is off";
  }
}

TEST(OxBoxOnPlane, EveryShapeKindIsPushedOutWhicheverManipulatorComesFirst) {
  // The pair dispatch stores a sphere's or a capsule's record against a box
  // with the box first; the contact must not care.
  OxShape::SurfaceMap const none;
  OxSphere sphere;
  sphere.setRadius(0.1);
  // Holds a bare pointer and owns nothing. The three shapes are locals declared outside the loop
  // and stay alive through it.
  struct Kind {
    char const* name;
    OxShape const* shape;
  };
  // All three shapes reach 0.1 below their own origin: the sphere and the lying capsule by their
  // radius, the box by its half height. One sunk position therefore gives each a penetration of
  // 0.001 and the same expected force.
  OxBox const box = OxSampleParts::axisBox(none, "metal", OxVector(), OxVector(0.1, 0.1, 0.1));
  OxCapsule const capsule = OxStatedScene::capsule(OxVector(-0.1, 0.0, 0.0), OxVector(0.1, 0.0, 0.0), 0.1);
  Kind const kinds[] = {{"sphere", &sphere}, {"box", &box}, {"capsule", &capsule}};
  for (Kind const& kind : kinds) {
    for (bool bodyFirst : {true, false}) {
      SCOPED_TRACE(std::string(kind.name) + (bodyFirst ? ", body first" : ", slab first"));
      OxIndividualManipulator const body = OxStatedScene::floatingBody(*kind.shape, "body");
      OxIndividualManipulator const slab = OxStatedScene::body(
          OxSampleParts::axisBox(none, "metal", OxVector(0.0, -0.5, 0.0), OxVector(2.0, 0.5, 2.0)), "slab");
      OxManipulatorSystem system =
          bodyFirst ? OxStatedScene::systemOf({body, slab}) : OxStatedScene::systemOf({slab, body});
      OxMassSpringCollisionForceProcessor contacts;
      // Leaves the plain penetration spring, so the result is 5000 * 0.001 = 5 whatever the shape
      // of the contact.
      contacts.setTorsionalRepulsionContributionFactor(0.0);
      OxCollisionForceContainer container;
      container.setTopElement(contacts);
      OxLinkCollisionForce collisionForce;
      collisionForce.setCollisionForceContainer(container);
      OxLinkInteractionsVector interactions;
      interactions.pushBack(collisionForce);
      system.setLinkInteractionsVector(interactions);
      OxPositionState const sunk = OxStatedScene::positionAt(OxVector(0.0, 0.1 - 0.001, 0.0), {});
      OxPositionState const ground = OxStatedScene::positionAt(OxVector(), {});
      OxSystemActiveState state;
      // The states have to be listed in the order of the manipulators above; a mismatch would put
      // the slab at the sunk height.
      state.setNonredundantState(bodyFirst ? OxStatedScene::stateOf({sunk, ground})
                                           : OxStatedScene::stateOf({ground, sunk}));
      system.processlinkInteractions(state, 0.0);
      // Index of the body; 1 - b is then the slab.
      unsigned int const b = bodyFirst ? 0 : 1;
      // Read without a transformation, unlike inSystem(): the bodies are shifted but not turned,
      // so the linear part is the same in both frames.
      EXPECT_NEAR(state.generalForceVector()[b][Base].linear().y, 5.0, 1e-6);
      EXPECT_NEAR(state.generalForceVector()[1 - b][Base].linear().y, -5.0, 1e-6);
    }
  }
}

TEST(OxBoxOnPlane, AContactWithoutItsForceEntryIsSkippedWhole) {
  BoxOnPlane rig(0.001, OxGeneralMotion(), true, 0.5);
  // The cast is unchecked and rests on the constructor above, which puts a single
  // OxLinkCollisionForce into the interactions.
  OxLinkCollisionForce const& contacts =
      static_cast<OxLinkCollisionForce const&>(rig.system.linkInteractionsVector()[0]);
  // One entry for two manipulators: the box has a place for its force, the slab has none.
  Forces forces(1);
  Forces const before = forces;
  Ox::PrintCapture capture;
  contacts.forceBetweenLinks(rig.state, rig.system, 0.0, forces);
  EXPECT_NE(capture.text().find("contact skipped"), std::string::npos) << capture.text();
  // The box's entry exists but must stay untouched too. Writing just that half would break the
  // balance of action and reaction.
  EXPECT_TRUE(forces == before);
  // The collision flags and the force description have to agree with the forces: a contact that
  // gave no force leaves no trace in them either.
  EXPECT_FALSE(rig.state.collisionState().collisionDetected(0));
  EXPECT_FALSE(rig.state.collisionState().collisionDetected(1));
  EXPECT_FALSE(rig.state.manipulatorActiveStateVector()[0].activeForceState().externalForceDescription(Base).valid());
}

TEST(OxBoxOnPlane, ABoxAboveThePlaneGetsNothing) {
  // Depth -0.01 puts the centre at 0.11 and the bottom 0.01 above the slab. Nothing is added to
  // the forces, so they can be compared exactly.
  BoxOnPlane rig(-0.01, OxGeneralMotion(), true, 0.5);
  rig.step();
  EXPECT_EQ(rig.inSystem(0), OxGeneralForce());
  EXPECT_EQ(rig.inSystem(1), OxGeneralForce());
  EXPECT_FALSE(rig.state.collisionState().collisionDetected(0));
}

// ---------------------------------------------------------------------------
// The sample systems and the table scenes carry their link interactions.

TEST(OxSampleSystems, LinkInteractionsAsTheSamplesGiveThem) {
  enum Kinds { None, Contacts, SpringAndContacts };
  struct Case {
    char const* name;
    OxManipulatorSystem system;
    Kinds kinds;
  };
  Case const cases[] = {
      {"testObject", OxManipulatorSystem::testObject(), SpringAndContacts},
      {"testObjectNoPaths", OxManipulatorSystem::testObjectNoPaths(), SpringAndContacts},
      {"testObjectNoRails", OxManipulatorSystem::testObjectNoRails(), SpringAndContacts},
      {"testObjectOneManipulator", OxManipulatorSystem::testObjectOneManipulator(), SpringAndContacts},
      {"testSphereWithArm", OxManipulatorSystem::testSphereWithArm(), Contacts},
      {"testObject7", OxManipulatorSystem::testObject7(), Contacts},
      {"testObject2", OxManipulatorSystem::testObject2(), None},
      {"testObject8", OxManipulatorSystem::testObject8(), None},
      {"testObject10", OxManipulatorSystem::testObject10(), None},
  };
  // The expected interactions come from the same testObject() functions, and the comparison of the
  // collision force ignores the precision level. The level therefore has its own check in every
  // case.
  OxSpringAndDamperBetweenLinks const spring = OxSpringAndDamperBetweenLinks::testObject();
  OxLinkCollisionForce const contacts = OxLinkCollisionForce::testObject();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxLinkInteractionsVector const& interactions = c.system.linkInteractionsVector();
    switch (c.kinds) {
      case None:
        EXPECT_EQ(interactions.size(), 0u);
        EXPECT_EQ(c.system.collisionDetectionPrecisionLevel(), 0u);
        break;
      case Contacts:
        ASSERT_EQ(interactions.size(), 1u);
        EXPECT_TRUE(interactions[0].equality(&contacts));
        EXPECT_EQ(c.system.collisionDetectionPrecisionLevel(), 1u);
        break;
      case SpringAndContacts:
        // Fatal before the indexing. The order matters as well: the spring is expected at index 0
        // and the contacts at index 1.
        ASSERT_EQ(interactions.size(), 2u);
        EXPECT_TRUE(interactions[0].equality(&spring));
        EXPECT_TRUE(interactions[1].equality(&contacts));
        EXPECT_EQ(c.system.collisionDetectionPrecisionLevel(), 1u);
        break;
    }
  }
  // The stated samples take them from their systems.
  EXPECT_EQ(OxStatedSystem::testObject().system().linkInteractionsVector().size(), 2u);
  EXPECT_EQ(OxStatedSystem::testObject7().system().linkInteractionsVector().size(), 1u);
  EXPECT_EQ(OxStatedSystem::testObject10().system().linkInteractionsVector().size(), 0u);
}

// The table scenes carry their contact forces.

TEST(OxTableScenes, BodiesSunkIntoTheTableArePushedUpAndTheTableDown) {
  struct Case {
    char const* name;
    OxStatedSystem scene;
  };
  // Lowered by 0.012: the spheres sink 0.012, the capsule and the small
  // barbell, which start 0.01 and 0.004 above the table, 0.002 and 0.008.
  double const sunk = -0.012;
  Case const cases[] = {{"objects", OxStatedSystem::tableWithObjects(sunk, true, true, true)},
                        {"two spheres", OxStatedSystem::tableWithTwoSpheres(sunk)}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorSystem const& system = c.scene.system();
    ASSERT_EQ(system.linkInteractionsVector().size(), 1u);
    EXPECT_NE(dynamic_cast<OxLinkCollisionForce const*>(&system.linkInteractionsVector()[0]), nullptr);
    OxSystemActiveState state;
    state.setNonredundantState(c.scene.state());
    system.processlinkInteractions(state, 0.0);
    // The table is the last manipulator in these scenes; those before it are the bodies resting on
    // it.
    unsigned int const table = system.numberOfManipulators() - 1;
    OxGeneralForce total;
    for (unsigned int m = 0; m <= table; ++m) {
      OxGeneralForce const f = system.manipulators()[m].dhFrameInSystem(
                                   state.manipulatorActiveStateVector()[m].activePositionState()) *
                               state.generalForceVector()[m][Base];
      // Summed about the system origin over the bodies and the table, so each contact enters twice
      // with opposite signs and the total has to vanish.
      total += f;
      if (m < table) {
        EXPECT_GT(f.linear().y, 0.0) << system.manipulators()[m].label();
        EXPECT_TRUE(state.collisionState().collisionDetected(m));
      } else {
        EXPECT_LT(f.linear().y, 0.0);
      }
    }
    EXPECT_TRUE(total.approxEq(OxGeneralForce(), 1e-9));
  }
  // The small barbell rests on both end boxes: two contacts on one link,
  // whose application point is their force-weighted mean, a point of the
  // barbell's bottom, not the sum of the two.
  {
    // Just the small barbell is placed, so it is manipulator 0 and its two contacts are with the
    // table.
    OxStatedSystem const scene = OxStatedSystem::tableWithObjects(sunk, true, false, false);
    OxSystemActiveState state;
    state.setNonredundantState(scene.state());
    scene.system().processlinkInteractions(state, 0.0);
    OxExternalForceDescription const& description =
        state.manipulatorActiveStateVector()[0].activeForceState().externalForceDescription(Base);
    ASSERT_TRUE(description.valid());
    OxVector const& p = description.forceApplicationPoint();
    EXPECT_LE(std::fabs(p.x), 0.1);
    // Both contacts lie at y = -0.056 in the barbell's frame. Their weighted mean keeps that
    // value, whereas a plain sum would give -0.112.
    EXPECT_NEAR(p.y, -0.056, 1e-9);
    EXPECT_LE(std::fabs(p.z), 0.056 + 1e-9);
  }
  // The large barbell's end boxes reach through the table at any height in
  // use: forces arise, equal and opposite.
  {
    OxStatedSystem const scene = OxStatedSystem::tableWithBarbell(0.06, 0.8);
    OxSystemActiveState state;
    state.setNonredundantState(scene.state());
    scene.system().processlinkInteractions(state, 0.0);
    EXPECT_TRUE(state.collisionState().collisionDetected(0));
    OxGeneralForce total;
    for (unsigned int m = 0; m < 2; ++m)
      total += scene.system().manipulators()[m].dhFrameInSystem(
                   state.manipulatorActiveStateVector()[m].activePositionState()) *
               state.generalForceVector()[m][Base];
    // Taken straight from the body's frame: a change of frame does not alter the length of the
    // linear part.
    EXPECT_GT(state.generalForceVector()[0][Base].linear().mag(), 1.0);
    EXPECT_TRUE(total.approxEq(OxGeneralForce(), 1e-6));
  }
  // Raised clear of the table nothing touches.
  OxStatedSystem const raised = OxStatedSystem::tableWithObjects(0.1, true, true, true);
  OxSystemActiveState state;
  state.setNonredundantState(raised.state());
  raised.system().processlinkInteractions(state, 0.0);
  // No transformation is needed here, since a zero force is zero in every frame.
  for (unsigned int m = 0; m < raised.system().numberOfManipulators(); ++m)
    EXPECT_EQ(state.generalForceVector()[m][Base], OxGeneralForce());
}

/// The pass as it ran before every pair was tested ahead of the contact
/// model: each pair's contacts go to the model as soon as its test finds
/// them. The oracle of the pass that tests all pairs first.
void pairByPairPass(OxManipulatorSystem const& system, OxSystemActiveState& state, double time) {
  // The fatal checks are why this helper returns void. A failing one leaves this function but not
  // the calling test, whose comparisons then still run.
  ASSERT_EQ(system.linkInteractionsVector().vectorContainer().size(), 1u);
  auto const* interaction =
      dynamic_cast<OxLinkCollisionForce const*>(system.linkInteractionsVector().vectorContainer()[0]);
  ASSERT_NE(interaction, nullptr);
  OxBaseCollisionForceProcessor const* processor = interaction->collisionForceContainer().topElement();
  ASSERT_NE(processor, nullptr);
  Forces& forces = state.generalForceVector();
  unsigned int const n = system.numberOfManipulators();
  // The contact model adds to what it finds, so the forces of the previous pass have to be sized
  // and zeroed first. Otherwise the second pass would start from the first one's sums.
  forces.resize(n);
  for (unsigned int i = 0; i < n; ++i) {
    forces[i].resize(system.manipulators()[i].jointDof());
    forces[i].setToZeros();
  }
  // Without a contact model the interaction only sizes the states.
  OxLinkCollisionForce().forceBetweenLinks(state, system, time, forces);
  auto& active = state.manipulatorActiveStateVector();
  // Reused for every pair. Entries left from an earlier pair may still be in it, so just the first
  // count ones belong to the current pair.
  OxXmlVectorType<OxCollisionDescriptor> descriptors;
  // Each entry is a pair of (manipulator, link) pairs whose bounding boxes intersect. It is a
  // candidate at most; the shapes themselves are tested further down.
  for (auto const& pair : state.systemActiveBoundingBoxState().intersectionList(system, active)) {
    unsigned int const a = pair.first.first, linkA = pair.first.second;
    unsigned int const b = pair.second.first, linkB = pair.second.second;
    if (a == b && linkA == linkB) continue;
    // Two links of one manipulator are governed by that manipulator's own map, links of different
    // ones by the system's exclusions.
    bool const candidate = a == b ? system.manipulators()[a].canCollide(linkA, linkB)
                                  : system.canCollide(a, linkA, b, linkB);
    if (!candidate) continue;
    OxManipulatorLink const* body1 = system.manipulators()[a].linkByIndex(linkA);
    OxManipulatorLink const* body2 = system.manipulators()[b].linkByIndex(linkB);
    unsigned int count = 0;
    // Besides filling the descriptors, the test writes its distances into the state, so skipping
    // it for a pair that may collide would also change the proximity state compared later.
    if (!body1->checkIntersect(*body2, OxManipulatorStateCacheKey(a), OxManipulatorStateCacheKey(b), system, state,
                               interaction->precisionLevel(), 0.0, descriptors, count))
      continue;
    // Runs before the next pair is tested. That is the order this pass stands for: what the model
    // writes into the state is already there when the following test starts.
    for (unsigned int i = 0; i < count; ++i) processor->process(descriptors[i], state, forces, time);
  }
  // Both flags are part of bringing the state to the same end as the system's own pass; the test
  // below compares whole states.
  state.collisionState().setIsValid(true);
  state.setGeneralForceValid(true);
}

TEST(OxLinkCollisionForce, TestingEveryPairFirstGivesWhatThePairByPairPassGives) {
  // Bodies sunk into the table by random depths, pass after pass, so that
  // warm starts, stick states and the contact materials carry over.
  OxStatedSystem const stated = OxStatedSystem::tableWithObjects(-0.012, true, true, true);
  OxManipulatorSystem const& system = stated.system();
  // The fixed seed repeats the same depths from run to run with a given standard library, so a
  // failing pass can be reproduced.
  std::mt19937 random(28);
  // The capsule starts 0.01 above the table, so within this range it may be up to 0.006 deep or
  // hang clear by 0.002. Its contact can thus come and go between passes, while the small barbell,
  // 0.004 above at the start, stays in touch throughout.
  std::uniform_real_distribution<double> depth(-0.016, -0.008);
  // Both states are declared outside the loop on purpose of the comparison: what one pass stores
  // is the starting point of the next. Creating them per pass would leave nothing to carry over.
  OxSystemActiveState batched;
  OxSystemActiveState oracle;
  for (unsigned int pass = 0; pass < 8; ++pass) {
    // The depth is drawn once and the placement given to both states. Drawing it for each would
    // compare two different scenes.
    OxManipulatorSystemState const placed = OxStatedSystem::tableWithObjects(depth(random), true, true, true).state();
    double const time = 0.001 * pass;
    batched.setNonredundantState(placed);
    oracle.setNonredundantState(placed);
    system.processlinkInteractions(batched, time);
    pairByPairPass(system, oracle, time);
    // Guards against two empty results that agree trivially: body 0 has to have contacts in every
    // pass.
    ASSERT_FALSE(batched.collisionState().collisions(0, Base, 0).empty()) << "pass " << pass;
    // Compared with == and not with approxEq's tolerance. Floating-point sums depend on the order
    // of adding, so both passes have to hand the contacts over in the same order.
    EXPECT_TRUE(batched.generalForceVector() == oracle.generalForceVector()) << "pass " << pass;
    EXPECT_TRUE(batched.collisionState() == oracle.collisionState()) << "pass " << pass;
    EXPECT_TRUE(batched.shapeProximityState() == oracle.shapeProximityState()) << "pass " << pass;
    // The whole state comes last; the parts checked before it tell where a difference lies.
    EXPECT_TRUE(batched == oracle) << "pass " << pass;
  }
}

}  // namespace
