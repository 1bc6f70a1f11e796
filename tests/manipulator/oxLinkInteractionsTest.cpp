/*
 * Checks the latched door and the spring and damper between links by calling forceBetweenLinks on
 * small hand-built states and comparing the resulting force entries with values worked out by
 * hand. DoorRig and SpringRig hold the state, system and force vector of one scene. The door
 * remembers its latch between calls, even through a const reference, so the order of steps in a
 * door test matters. The bad-index tests pass one unusable index or a short vector at a time and
 * expect the exact message and an unchanged force vector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxLatchedDoorLinks.h"
#include "manipulator/actuators/oxSpringAndDamperBetweenLinks.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "tests/manipulator/oxStatedSceneFixture.h"

namespace {

using Forces = OxXmlVectorType<OxManipulatorExternalForce>;
// Picks the entry of the base in a force vector. It is separate from the joint entries, so it can
// be used on bodies that have no joints at all.
unsigned int const Base = OxManipulatorExternalForce::m_theBaseIndex;

/// One entry per manipulator, sized to its joints.
Forces forcesFor(OxManipulatorSystem const& system) {
  // Entries are sized from the system passed in, so the system must be complete before this is
  // called. Joints added later would have no force entry, which the interactions report as a link
  // index out of range.
  Forces forces(system.numberOfManipulators());
  for (unsigned int i = 0; i < system.numberOfManipulators(); ++i) forces[i].resize(system.manipulators()[i].jointDof());
  return forces;
}

// ---------------------------------------------------------------------------
// Latched door

/// A door's active state: door angle and rate of joint 0, handle angle of
/// joint 1.
struct DoorRig {
  OxSystemActiveState state;
  // Stays empty in the door tests: the door takes its angles and rates from the active state, so
  // no manipulator has to be built here.
  OxManipulatorSystem system;
  Forces forces{1};

  DoorRig() {
    state.manipulatorActiveStateVector().resize(1);
    forces[0].resize(2);
  }
  /// The hinge moment for one step.
  double step(OxLatchedDoorLinks const& door, double angle, double handle, double rate = 0.0) {
    // The angle, handle and rate overwrite those of the previous step, so one rig can serve
    // several doors in turn. What carries over between steps is the latch, and that is kept in the
    // door.
    OxManipulatorActiveState& active = state.manipulatorActiveStateVector()[0];
    active.activePositionState().setPositionState(OxStatedScene::positionAt(OxVector(), {angle, handle}));
    active.activeVelocityState().setVelocityState(OxStatedScene::velocityOf(OxVector(), OxVector(), {rate, 0.0}));
    // Clearing first keeps a moment from an earlier step out of the value returned for this one.
    forces[0].setToZeros();
    door.forceBetweenLinks(state, system, 0.0, forces);
    OxGeneralForce const& f = forces[0][0];
    // The door may only produce a moment about z of the door joint. These checks run in each step,
    // so every door test that uses step() covers them too.
    EXPECT_EQ(f.linear(), OxVector());
    EXPECT_EQ(f.angular().x, 0.0);
    EXPECT_EQ(f.angular().y, 0.0);
    EXPECT_EQ(forces[0][1], OxGeneralForce()) << "the handle gets nothing";
    return f.angular().z;
  }
};

/// Closed from -0.1 to 0.2 (centre 0.05), unlatched by handle angles 1 to 2.
OxLatchedDoorLinks door(unsigned int latchType) {
  // The manipulator index is left at its default, which has to be 0 because DoorRig holds a single
  // manipulator state.
  OxLatchedDoorLinks d;
  d.setDoorLinkIndex(0);
  d.setHandleLinkIndex(1);
  d.setClosedDoorAngleLowerBound(-0.1);
  d.setClosedDoorAngleUpperBound(0.2);
  d.setUnlatchingAngleLowerBound(1.0);
  d.setUnlatchingAngleUpperBound(2.0);
  d.setSpringConstant(100.0);
  d.setDamperConstant(3.0);
  d.setLatchType(latchType);
  return d;
}

// The first step initialises the door from its angle, and angle 0 counts as closed. The spring
// term is zero there, so the expected moment is the damper's share alone: -(2 * 0.25) = -0.5. A
// handle angle of 5 does not release this door.
TEST(OxLatchedDoorLinks, DefaultDoorStartsLatchedAndIsHeldBySpringAndDamper) {
  OxLatchedDoorLinks d;
  d.setHandleLinkIndex(1);
  d.setSpringConstant(10.0);
  d.setDamperConstant(2.0);
  DoorRig rig;
  EXPECT_DOUBLE_EQ(rig.step(d, 0.0, 5.0, 0.25), -(10.0 * 0.0 + 2.0 * 0.25));
  EXPECT_TRUE(d.isInitialized());
  EXPECT_FALSE(d.isOpen());
}

TEST(OxLatchedDoorLinks, LatchLifecycleWithTurnedHandle) {
  for (unsigned int type : {0u, 1u}) {
    SCOPED_TRACE(type);
    // A const door still changes its latch, and a new one is made for each type so that both start
    // uninitialised. The whole sequence gives the same results for both types, since they differ
    // only when an open door comes back with the handle not turned.
    OxLatchedDoorLinks const d = door(type);
    DoorRig rig;
    // Latched and held towards the centre 0.05.
    EXPECT_DOUBLE_EQ(rig.step(d, 0.15, 0.0, 0.5), -(100.0 * 0.1 + 3.0 * 0.5));
    // The angle 0.15 lies inside the closed range, so the first step latched the door. Its moment
    // was -(100 * 0.1 + 3 * 0.5) = -11.5, back towards the centre.
    EXPECT_FALSE(d.isOpen());
    // Turned handle: no moment; the door stays latched inside the range,
    // bounds included.
    EXPECT_EQ(rig.step(d, 0.1, 1.0), 0.0);
    // Together with the step before, this covers both ends of the unlatching range: handle angles
    // 1 and 2 each release the moment. The door angle 0.2 is the upper closed bound and still
    // counts as inside for a latched door.
    EXPECT_EQ(rig.step(d, 0.2, 2.0), 0.0);
    EXPECT_FALSE(d.isOpen());
    // Leaving the range with the handle turned opens the door.
    EXPECT_EQ(rig.step(d, 0.25, 1.5), 0.0);
    EXPECT_TRUE(d.isOpen());
    // An open door outside the range swings free.
    EXPECT_EQ(rig.step(d, 0.8, 0.0, -1.0), 0.0);
    // On a bound it neither latches nor is pushed.
    EXPECT_EQ(rig.step(d, 0.2, 1.5), 0.0);
    // The bounds are treated differently by state: a latched door at 0.2 stays latched, while an
    // open door at 0.2 stays open. It has to come strictly inside the range before it can latch.
    EXPECT_TRUE(d.isOpen());
    // Inside with the handle turned it latches in either type, with zero
    // moment in that step; the spring acts from the next.
    EXPECT_EQ(rig.step(d, 0.1, 1.5), 0.0);
    EXPECT_FALSE(d.isOpen());
    // Same angle as the step before, but now latched from the start and with the handle released,
    // so the spring pulls from 0.1 back to 0.05 with a moment of -5.
    EXPECT_DOUBLE_EQ(rig.step(d, 0.1, 0.0), -(100.0 * 0.05));
  }
}

TEST(OxLatchedDoorLinks, OpenDoorWithoutTurnedHandlePushedOutOrLatchedByType) {
  struct Case {
    char const* name;
    double angle;
    double rate;
    // The bound the open door is expected to be pushed to, which is the one nearer to the angle.
    // At the centre both are equally near, and the expected moment is 100 * (-0.1 - 0.05) = -15.
    double bound;
  };
  // Pushed towards the nearer bound; at the centre the lower bound is taken.
  Case const cases[] = {{"above centre", 0.15, -0.5, 0.2}, {"below centre", -0.05, 0.5, -0.1}, {"centre", 0.05, 0.0, -0.1}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxLatchedDoorLinks const d = door(OxLatchedDoorLinks::ClosedWithTurn);
    DoorRig rig;
    // Puts the door in the open state without using the handle: a new door whose first angle lies
    // outside the closed range starts open.
    EXPECT_EQ(rig.step(d, 0.5, 0.0), 0.0);
    ASSERT_TRUE(d.isOpen());
    EXPECT_DOUBLE_EQ(rig.step(d, c.angle, 0.0, c.rate), 100.0 * (c.bound - c.angle) + 3.0 * c.rate);
    EXPECT_TRUE(d.isOpen()) << "latch type 0 does not latch without the turned handle";

    // A second door on the same rig starts with its own latch, so the first door's history has no
    // effect on it. It is opened the same way before it enters the range.
    OxLatchedDoorLinks const without = door(OxLatchedDoorLinks::ClosedWithoutTurn);
    EXPECT_EQ(rig.step(without, 0.5, 0.0), 0.0);
    // The step that latches gives no moment, even though the angle is off centre in two of the
    // cases and the handle is not turned.
    EXPECT_EQ(rig.step(without, c.angle, 0.0, c.rate), 0.0);
    EXPECT_FALSE(without.isOpen()) << "latch type 1 latches on entering the range";
  }
}

TEST(OxLatchedDoorLinks, InitDecidesFromTheClosedRangeAndCopiesKeepTheLatch) {
  // init returns true for open and can be called again, each call deciding anew from the angle
  // given. Both bounds count as closed: 0.2 gives false and 0.21 gives true. The last call leaves
  // the door open, which the copies below rely on.
  OxLatchedDoorLinks const d = door(0);
  EXPECT_FALSE(d.init(0.2));
  EXPECT_FALSE(d.init(-0.1));
  EXPECT_TRUE(d.init(0.21));
  EXPECT_TRUE(d.init(-0.11));
  OxLatchedDoorLinks copy(d);
  EXPECT_TRUE(copy.isOpen());
  EXPECT_TRUE(copy.isInitialized());
  OxLatchedDoorLinks assigned;
  assigned = d;
  EXPECT_TRUE(assigned.isOpen());
  EXPECT_FALSE(assigned.isInitialized()) << "an assigned door keeps its own initialised flag";
  // The doors compare equal although one is initialised and the other is not, so equality does not
  // look at that flag. The latch type does count, as the last check shows.
  EXPECT_TRUE(assigned == d);
  assigned.setLatchType(1);
  EXPECT_FALSE(assigned == d);
}

TEST(OxLatchedDoorLinks, BadIndicesAreReportedAndAddNothing) {
  struct Case {
    char const* name;
    // Each row breaks one condition and keeps the others valid, so the message can come from that
    // condition alone. For example, the door beyond the joints has index 2 with three force links
    // but only two joints, so the joint count must be what rejects it.
    unsigned int manipulator, doorLink, handleLink;
    unsigned int forceEntries, forceLinks;
    char const* message;
  };
  // The door's messages end in a newline and the spring's further down do not. The captured text
  // is compared whole, so the difference matters.
  char const* const manipulatorMessage = "OxLatchedDoorLinks::forceBetweenLinks manipulator Index out of range\n";
  char const* const linkMessage = "OxLatchedDoorLinks::forceBetweenLinks link Index out of range\n";
  Case const cases[] = {
      {"manipulator beyond the states", 1, 0, 1, 2, 2, manipulatorMessage},
      {"no force entry for the manipulator", 0, 0, 1, 0, 2, manipulatorMessage},
      {"door beyond the joints", 0, 2, 1, 1, 3, linkMessage},
      {"handle beyond the joints", 0, 0, 2, 1, 2, linkMessage},
      {"base index", 0, Base, 1, 1, 2, linkMessage},
      {"no force entry for the door", 0, 1, 0, 1, 1, linkMessage},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxLatchedDoorLinks d = door(0);
    d.setManipulatorIndex(c.manipulator);
    d.setDoorLinkIndex(c.doorLink);
    d.setHandleLinkIndex(c.handleLink);
    DoorRig rig;
    // An angle of 0.5 is outside the closed range and would start the door open, so a door that
    // got past the index checks would show up as initialised.
    rig.state.manipulatorActiveStateVector()[0].activePositionState().setPositionState(
        OxStatedScene::positionAt(OxVector(), {0.5, 0.0}));
    rig.state.manipulatorActiveStateVector()[0].activeVelocityState().setVelocityState(
        OxStatedScene::velocityOf(OxVector(), OxVector(), {0.0, 0.0}));
    Forces forces(c.forceEntries);
    for (unsigned int i = 0; i < c.forceEntries; ++i) forces[i].resize(c.forceLinks);
    Forces const before = forces;
    Ox::PrintCapture capture;
    d.forceBetweenLinks(rig.state, rig.system, 0.0, forces);
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_TRUE(forces == before);
    // The indices are checked before the latch is touched, so a rejected call leaves the door
    // ready to be initialised by a later valid one.
    EXPECT_FALSE(d.isInitialized());
  }
}

// ---------------------------------------------------------------------------
// Spring and damper between links

/// Two free bodies (no joints) at the given base placements and velocities.
struct SpringRig {
  OxManipulatorSystem system;
  OxSystemActiveState state;
  Forces forces;

  SpringRig(OxCoordinateSystemTransformation const& one, OxCoordinateSystemTransformation const& two,
            OxGeneralMotion const& v1 = OxGeneralMotion(), OxGeneralMotion const& v2 = OxGeneralMotion()) {
    system = OxStatedScene::systemOf({OxStatedScene::floatingBody(OxStatedScene::ball(OxVector(), 0.1), "one"),
                                      OxStatedScene::floatingBody(OxStatedScene::ball(OxVector(), 0.1), "two")});
    OxPositionState p1, p2;
    p1.setCoordSysXForm(one);
    p2.setCoordSysXForm(two);
    OxVelocityState w1, w2;
    w1.setGeneralVelocity(v1);
    w2.setGeneralVelocity(v2);
    state.setNonredundantState(OxStatedScene::stateOf({p1, p2}, {w1, w2}));
    // Has to come after the system is assigned, because forcesFor reads the manipulator and joint
    // counts from it. These bodies have no joints, so the base entry is the one that on() reads.
    forces = forcesFor(system);
  }
  OxGeneralForce const& on(unsigned int m) { return forces[m][Base]; }
};

// Only the indices are set. Each test adds the constants it needs and expects the terms it left
// alone to contribute nothing.
OxSpringAndDamperBetweenLinks baseSpring() {
  OxSpringAndDamperBetweenLinks s;
  s.setManipulatorOneIndex(0);
  s.setManipulatorTwoIndex(1);
  s.setLinkOneIndex(Base);
  s.setLinkTwoIndex(Base);
  return s;
}

TEST(OxSpringAndDamperBetweenLinks, StretchedSpringPullsTheBasesTogether) {
  OxSpringAndDamperBetweenLinks s = baseSpring();
  s.setLinearSpringConstant(2.0);
  s.setLinearSpringOffset(12.0);
  SpringRig rig(OxCoordinateSystemTransformation(OxVector(1.0, 2.0, 0.0)),
                OxCoordinateSystemTransformation(OxVector(16.0, 2.0, 0.0)));
  s.forceBetweenLinks(rig.state, rig.system, 0.0, rig.forces);
  // |d| = 15: 2 * (15 - 12) towards body two; the midpoint lies on the line,
  // so no moment about either base.
  EXPECT_TRUE(rig.on(0).approxEq(OxGeneralForce(OxVector(6.0, 0.0, 0.0), OxVector()), 1e-12));
  EXPECT_TRUE(rig.on(1).approxEq(OxGeneralForce(OxVector(-6.0, 0.0, 0.0), OxVector()), 1e-12));
}

TEST(OxSpringAndDamperBetweenLinks, RestLengthAndCoincidentPointsGiveNoForce) {
  OxSpringAndDamperBetweenLinks s = baseSpring();
  s.setLinearSpringConstant(5.0);
  s.setLinearSpringOffset(3.0);
  s.setLinearDamperConstant(1.0);
  s.setAngularDamperConstant(1.0);
  OxGeneralMotion v;
  // Both bodies get the same velocity, so the relative velocity is zero and the dampers stay
  // silent although their constants are set. With the bodies 3 apart and a rest length of 3, the
  // spring is silent as well.
  v.linear() = OxVector(0.3, -0.2, 0.1);
  {
    SpringRig rig(OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0)),
                  OxCoordinateSystemTransformation(OxVector(0.0, 3.0, 0.0)), v, v);
    s.forceBetweenLinks(rig.state, rig.system, 0.0, rig.forces);
    EXPECT_TRUE(rig.on(0).approxEq(OxGeneralForce(), 1e-12));
    EXPECT_TRUE(rig.on(1).approxEq(OxGeneralForce(), 1e-12));
  }
  {
    SpringRig rig(OxCoordinateSystemTransformation(OxVector(1.0, 1.0, 1.0)),
                  OxCoordinateSystemTransformation(OxVector(1.0, 1.0, 1.0)));
    // At distance 0 the spring is 3 short of its rest length, but there is no line between the
    // points to act along. The result must be exactly zero, not a value spoilt by dividing by a
    // zero length.
    s.forceBetweenLinks(rig.state, rig.system, 0.0, rig.forces);
    EXPECT_EQ(rig.on(0), OxGeneralForce()) << "no direction, no force, whatever the rest length";
  }
}

TEST(OxSpringAndDamperBetweenLinks, TorsionalSpringTurnsLinkOneTowardsLinkTwo) {
  OxSpringAndDamperBetweenLinks s = baseSpring();
  // With no linear constant set and both origins in the same place, only the moment remains: 4 *
  // 0.3 = 1.2 about z, positive on link one and negative on link two.
  s.setAngularSpringConstant(4.0);
  OxOrientation turn;
  turn.setFromAngleAxis(0.3, OxVector(0.0, 0.0, 1.0));
  {
    // The braces are needed: with parentheses this line would be read as the declaration of a
    // function instead of a rig. The same holds for the rig in the next block.
    SpringRig rig{OxCoordinateSystemTransformation(), OxCoordinateSystemTransformation(turn)};
    s.forceBetweenLinks(rig.state, rig.system, 0.0, rig.forces);
    EXPECT_TRUE(rig.on(0).approxEq(OxGeneralForce(OxVector(), OxVector(0.0, 0.0, 1.2)), 1e-12));
    // Body two's DH axes are turned: its moment is about z all the same.
    EXPECT_TRUE(rig.on(1).approxEq(OxGeneralForce(OxVector(), OxVector(0.0, 0.0, -1.2)), 1e-12));
  }
  {
    SpringRig rig{OxCoordinateSystemTransformation(turn), OxCoordinateSystemTransformation(turn)};
    s.forceBetweenLinks(rig.state, rig.system, 0.0, rig.forces);
    EXPECT_TRUE(rig.on(0).approxEq(OxGeneralForce(), 1e-12)) << "equal frames, zero offset";
  }
}

TEST(OxSpringAndDamperBetweenLinks, DampersActOnTheRelativeVelocityAtTheMidpoint) {
  // No spring constant is set, so the distance of 2 between the bodies adds nothing. In the moment
  // expected on body one, one unit comes from the force acting at lever (1, 0, 0) and the other
  // from the angular damper.
  OxSpringAndDamperBetweenLinks s = baseSpring();
  s.setLinearDamperConstant(0.5);
  s.setAngularDamperConstant(0.25);
  OxGeneralMotion v2;
  v2.linear() = OxVector(0.0, 2.0, 0.0);
  v2.angular() = OxVector(0.0, 0.0, 4.0);
  SpringRig rig(OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0)),
                OxCoordinateSystemTransformation(OxVector(2.0, 0.0, 0.0)), OxGeneralMotion(), v2);
  s.forceBetweenLinks(rig.state, rig.system, 0.0, rig.forces);
  // Force 0.5 * 2 along y at the midpoint (1, 0, 0), moment 0.25 * 4 about z.
  EXPECT_TRUE(rig.on(0).approxEq(OxGeneralForce(OxVector(0.0, 1.0, 0.0), OxVector(0.0, 0.0, 1.0 + 1.0)), 1e-12));
  // About body two's origin (2, 0, 0) the lever (-1, 0, 0) of the opposite
  // force gives +1 about z, which cancels the damper's -1.
  EXPECT_TRUE(rig.on(1).approxEq(OxGeneralForce(OxVector(0.0, -1.0, 0.0), OxVector()), 1e-12));
}

TEST(OxSpringAndDamperBetweenLinks, ForcesOnJointLinksAreEqualAndOppositeInTheSystem) {
  // The sample spring between link 1 of each of the sample system's two
  // arms, with every term at work.
  OxManipulatorSystem const system = OxManipulatorSystem::testObject();
  OxSpringAndDamperBetweenLinks s = OxSpringAndDamperBetweenLinks::testObject();
  OxOrientation tilt;
  tilt.setFromAngleAxis(0.4, OxVector(1.0, 2.0, -0.5));
  s.setFrameOffsetOne(OxCoordinateSystemTransformation(OxVector(0.1, -0.2, 0.3), tilt));
  s.setFrameOffsetTwo(OxCoordinateSystemTransformation(OxVector(-0.05, 0.0, 0.2)));
  std::vector<double> q(12, 0.2), qd(12, 0.3);
  q[0] = -0.7;
  OxSystemActiveState state;
  state.setNonredundantState(OxStatedScene::stateOf(
      {OxStatedScene::positionAt(OxVector(1.0, 0.0, 0.0), q), OxStatedScene::positionAt(OxVector(-1.0, 0.0, 0.0), q)},
      {OxStatedScene::velocityOf(OxVector(0.1, 0.0, 0.0), OxVector(), qd),
       OxStatedScene::velocityOf(OxVector(), OxVector(0.0, 0.2, 0.0), std::vector<double>(12, -0.1))}));
  Forces forces = forcesFor(system);
  s.forceBetweenLinks(state, system, 0.0, forces);
  OxCoordinateSystemTransformation const& dh0 = system.manipulators()[0].linkByIndex(1)->dhFrameInSystem(
      state.manipulatorActiveStateVector()[0].activePositionState());
  // Force entries are given in the link's own DH frame, so the two links' entries cannot be added
  // as they stand. Multiplying by the DH frame brings each into system axes and to a common
  // reference point, where they must cancel.
  OxGeneralForce const w0 = dh0 * forces[0][1];
  OxCoordinateSystemTransformation const& dh1 = system.manipulators()[1].linkByIndex(1)->dhFrameInSystem(
      state.manipulatorActiveStateVector()[1].activePositionState());
  OxGeneralForce const w1 = dh1 * forces[1][1];
  // Without these two checks a spring that produced nothing would pass the sum below, since two
  // zero wrenches also cancel.
  EXPECT_GT(w0.linear().mag(), 0.1);
  EXPECT_GT(w0.angular().mag(), 0.1);
  EXPECT_TRUE((w0 + w1).approxEq(OxGeneralForce(), 1e-9));
  // The spring keeps the wrench of its latest evaluation, which is the one on link one expressed
  // in the system.
  EXPECT_TRUE(w0.approxEq(s.lastWrench(), 1e-9));
  for (unsigned int m = 0; m < 2; ++m)
    for (unsigned int l = 0; l < 12; ++l)
      if (l != 1) {
        EXPECT_EQ(forces[m][l], OxGeneralForce()) << m << " " << l;
      }
}

TEST(OxSpringAndDamperBetweenLinks, BadIndicesAreReportedAndAddNothing) {
  char const* const manipulatorMessage = "OxSpringAndDamperBetweenLinks::forceBetweenLinks manipulator Index out of range";
  char const* const linkMessage = "OxSpringAndDamperBetweenLinks::forceBetweenLinks link Index out of range";
  struct Case {
    char const* name;
    unsigned int m1, m2, l1, l2;
    unsigned int states, forceEntries;
    char const* message;
  };
  // Link index 0 is a joint and not the base, so it is out of range on these jointless bodies,
  // while Base is accepted. The latched door, in contrast, rejects Base as its door link.
  Case const cases[] = {
      {"manipulator two beyond the system", 0, 2, Base, Base, 2, 2, manipulatorMessage},
      {"manipulator one beyond the system", 5, 1, Base, Base, 2, 2, manipulatorMessage},
      {"no active state", 0, 1, Base, Base, 1, 2, manipulatorMessage},
      {"no force entry", 0, 1, Base, Base, 2, 1, manipulatorMessage},
      {"a joint the body lacks", 0, 1, 0, Base, 2, 2, linkMessage},
      {"another joint the body lacks", 0, 1, Base, 3, 2, 2, linkMessage},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    SpringRig rig(OxCoordinateSystemTransformation(), OxCoordinateSystemTransformation(OxVector(20.0, 0.0, 0.0)));
    // Cuts the states down after the rig has filled them, so that the system can still have two
    // manipulators while one of them has no active state.
    rig.state.manipulatorActiveStateVector().resize(c.states);
    Forces forces(c.forceEntries);
    Forces const before = forces;
    OxSpringAndDamperBetweenLinks s = baseSpring();
    s.setLinearSpringConstant(1.0);
    s.setManipulatorOneIndex(c.m1);
    s.setManipulatorTwoIndex(c.m2);
    s.setLinkOneIndex(c.l1);
    s.setLinkTwoIndex(c.l2);
    Ox::PrintCapture capture;
    s.forceBetweenLinks(rig.state, rig.system, 0.0, forces);
    EXPECT_EQ(capture.text(), c.message);
    // A spring constant is set and the bodies stand 20 apart, so unchanged entries show that the
    // call stopped before adding anything.
    EXPECT_TRUE(forces == before);
  }
}

TEST(OxSpringAndDamperBetweenLinks, ForceEntryOfALinkIsChecked) {
  // The system has the joints but the force vector was sized short.
  OxManipulatorSystem const system = OxManipulatorSystem::testObject();
  OxSystemActiveState state;
  std::vector<double> q(12, 0.1);
  state.setNonredundantState(
      OxStatedScene::stateOf({OxStatedScene::positionAt(OxVector(), q), OxStatedScene::positionAt(OxVector(), q)}));
  Forces forces(2);
  forces[0].resize(12);
  // Link 1 needs at least two entries, so arm two's vector is too short while arm one's is fine.
  // Both must be checked before either is written; otherwise arm one would get a force with no
  // counterpart on arm two.
  forces[1].resize(1);
  Forces const before = forces;
  Ox::PrintCapture capture;
  OxSpringAndDamperBetweenLinks::testObject().forceBetweenLinks(state, system, 0.0, forces);
  EXPECT_EQ(capture.text(), "OxSpringAndDamperBetweenLinks::forceBetweenLinks link Index out of range");
  EXPECT_TRUE(forces == before);
}

TEST(OxSpringAndDamperBetweenLinks, CopiesCompareTheRegisteredMembers) {
  OxSpringAndDamperBetweenLinks const sample = OxSpringAndDamperBetweenLinks::testObject();
  OxSpringAndDamperBetweenLinks copy(sample);
  EXPECT_TRUE(copy == sample);
  OxSpringAndDamperBetweenLinks assigned;
  assigned = sample;
  EXPECT_TRUE(assigned == sample);
  // A shift of 1e-9 is enough to make the springs unequal, so the frame offsets are compared
  // without a tolerance of that size.
  assigned.setFrameOffsetTwo(OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 1e-9)));
  EXPECT_FALSE(assigned == sample);
  OxLatchedDoorLinks const door = OxLatchedDoorLinks::testObject();
  // Comparing with an object of another interaction class has to give false, not fail on the
  // different type.
  EXPECT_FALSE(sample.equality(&door));
  EXPECT_EQ(sample.token(), OxSpringAndDamperBetweenLinks::classToken());
}

}  // namespace
