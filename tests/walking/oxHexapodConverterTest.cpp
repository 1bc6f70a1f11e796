/*
 * Drives the hexapod's placement converter call by call and checks its decisions, its planned feet
 * and its timing. Rig sets up a position control system around a standing hexapod; its convert
 * turns a body displacement into a request and leaves the answer in output. As nothing moves the
 * robot, differences between successive calls stem from the request and from what the converter
 * keeps: the planned feet, the samples still to be played and whether the cycle is completed. A
 * new decision between standing and walking is taken only once a cycle is completed.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/oxControlTokens.h"
#include "control/position/oxPosContSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipActiveState.h"
#include "tests/walking/oxHexapodTestSystem.h"

// The hexapod gait on its own: the decision between standing and walking,
// the footholds, the tripod timing and the refusals, called directly with a
// position control system of the standing hexapod that never moves.

namespace {

using namespace OxHexapodTest;

/// Position control that counts its re-initialisations (each description
/// switch is one).
class CountingPositionControl : public OxPositionControlSystem {
public:
  // Counts before delegating, so an initialisation that fails is counted too.
  bool initializeStates() override {
    ++initializations;
    return OxPositionControlSystem::initializeStates();
  }
  unsigned int initializations = 0;
};

// One standing hexapod with its control system and the last output. The system is given the
// address of the member stated, so a copied Rig would still refer to the original's; the tests
// build each one in place.
struct Rig {
  explicit Rig(OxVelocityControlSystem const& control = hexapodControl()) : stated(standingHexapod()) {
    system.setVelocityControlSystem(control);
    system.setStatedSystem(&stated);
  }
  OxIndividualManipulator const& manipulator() const {
    return system.statedSystem()->system().manipulators()[0];
  }
  OxManipulatorActiveState& state() const { return system.velocityControlSystem().activeStates()[0]; }
  /// The current placement of the body's origin moved by d.
  OxManipulatorEndEffectorPlacement request(OxVector const& d) const {
    // The origin is computed from the current state, so d is relative to where the body is. The
    // request carries a translation only; the converter is expected to keep the body's
    // orientation.
    OxCoordinateSystemTransformation body;
    OxPointEndEffector point;
    point.setLinkIdentifier("base");
    point.calculatePlacement(manipulator(), state(), body);
    OxManipulatorEndEffectorPlacement input;
    input.addOffsetTransformation(OxCoordinateSystemTransformation(body.translation() + d));
    return input;
  }
  OxCoordinateSystemTransformation current(OxEndEffector const& endEffector) const {
    OxCoordinateSystemTransformation placement;
    endEffector.calculatePlacement(manipulator(), state(), placement);
    return placement;
  }
  // Reuses the one output member, so after a refused call it may still hold an earlier answer.
  bool convert(OxHexapodEndEffectorPlacementConverter& converter, OxVector const& d, double time = 0.0) {
    return converter.convertEndEffectorPlacement(time, manipulator(), system, state(), request(d), output);
  }

  // Declared before system and therefore destroyed after it, which keeps the address handed over
  // in the constructor valid.
  OxStatedSystem stated;
  CountingPositionControl system;
  OxManipulatorEndEffectorPlacement output;
};

// With the defaults a step takes 0.05 / 0.1 = 0.5. At a sample time of 0.1 that makes five
// intervals and six samples, both ends included, and the swing test counts on these six.
OxHexapodEndEffectorPlacementConverter linearConverter(double footstep = 0.05, double speed = 0.1) {
  return hexapodConverter(OxLinearTrajectoryGenerator(), footstep, speed, 0.1);
}

TEST(OxHexapodEndEffectorPlacementConverter, StandsUnderOneFootstepAndShiftsTheBody) {
  Rig rig;
  // Starts in the walking description, so that index 1 below proves a switch to standing.
  rig.system.setActiveControlDescription(0, 0u);
  OxHexapodEndEffectorPlacementConverter converter = linearConverter();
  EXPECT_TRUE(converter.isCycleCompleted());
  // Only the in-plane part decides: it is 0.0495, just under the footstep of 0.05. The whole
  // vector is about 0.0505 long and would trigger walking if its normal part counted.
  OxVector const d(0.99 * 0.05, 0.0, 0.01);
  ASSERT_TRUE(rig.convert(converter, d));
  EXPECT_TRUE(converter.isCycleCompleted());
  EXPECT_EQ(rig.system.activeControlDescriptionIndex(0), 1u);
  // The six feet come first, in leg order, and the body last at index 6.
  ASSERT_EQ(rig.output.size(), 7u);
  for (unsigned int leg = 0; leg < 6; ++leg)
    EXPECT_EQ(rig.output.offsetTransformations()[leg], rig.current(foot(leg)));
  OxCoordinateSystemTransformation const body = rig.current(bodyFrame());
  OxCoordinateSystemTransformation const& shifted = rig.output.offsetTransformations()[6];
  EXPECT_TRUE(shifted.translation().approxEq(body.translation() + d, 1e-12));  // the normal part too
  EXPECT_EQ(shifted.orientation(), body.orientation());
  EXPECT_TRUE(converter.selectedDisplacement().approxEq(d, 1e-12));

  // A request along the plane's normal alone selects nothing: the body is
  // not shifted again by the earlier displacement.
  ASSERT_TRUE(rig.convert(converter, OxVector(0.0, 0.0, 0.03)));
  EXPECT_EQ(converter.selectedDisplacement(), OxVector(0.0, 0.0, 0.0));
  // The body is back at its current place, without the 0.03 along the normal either.
  EXPECT_TRUE(rig.output.offsetTransformations()[6].translation().approxEq(body.translation(), 1e-12));
}

TEST(OxHexapodEndEffectorPlacementConverter, SwitchesDescriptionsOnlyWhenAnotherIsActive) {
  Rig rig;
  rig.system.setActiveControlDescription(0, 0u);
  OxHexapodEndEffectorPlacementConverter converter = linearConverter();
  // Drops the count from the set-up, so that only switches made by the converter are measured.
  rig.system.initializations = 0;
  for (unsigned int call = 0; call < 3; ++call) ASSERT_TRUE(rig.convert(converter, OxVector(0.01, 0.0, 0.0)));
  EXPECT_EQ(rig.system.initializations, 1u);  // to the standing description, once
  ASSERT_TRUE(rig.convert(converter, OxVector(0.06, 0.0, 0.0)));
  EXPECT_EQ(rig.system.initializations, 2u);  // to the walking description
  while (!converter.isCycleCompleted()) ASSERT_TRUE(rig.convert(converter, OxVector(0.06, 0.0, 0.0)));
  // The cycle has just ended, so this call decides anew; since walking is chosen again, the
  // description stays and the count does not rise.
  ASSERT_TRUE(rig.convert(converter, OxVector(0.06, 0.0, 0.0)));  // walks on
  EXPECT_FALSE(converter.isCycleCompleted());
  EXPECT_EQ(rig.system.initializations, 2u);
}

// The displacement is split into whole footsteps, and each step takes its share of the travel
// time. For 2.5 footsteps of 1.0 at speed 1.0, two whole steps fit, and 2.5 / 2 = 1.25; for
// exactly one footstep it is 0.05 / 0.1 = 0.5. The first case also shows that the limit itself
// already means walking.
TEST(OxHexapodEndEffectorPlacementConverter, WalksFromOneFootstepWithTheStepDurationOfTheWholeSteps) {
  struct Case {
    char const* name;
    double footstep, speed, displacement, stepDuration;
  } const cases[] = {{"one footstep", 0.05, 0.1, 0.05, 0.5}, {"2.5 footsteps", 1.0, 1.0, 2.5, 1.25}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    // Starts in the standing description, so that index 0 below proves the switch to walking.
    rig.system.setActiveControlDescription(0, 1u);
    OxHexapodEndEffectorPlacementConverter converter = linearConverter(c.footstep, c.speed);
    ASSERT_TRUE(rig.convert(converter, OxVector(c.displacement, 0.0, 0.0)));
    EXPECT_FALSE(converter.isCycleCompleted());
    EXPECT_EQ(rig.system.activeControlDescriptionIndex(0), 0u);
    EXPECT_DOUBLE_EQ(converter.stepDuration(), c.stepDuration);
  }
}

TEST(OxHexapodEndEffectorPlacementConverter, PlansOneFootstepAlongTheRequestOntoThePlane) {
  Rig rig;
  OxHexapodEndEffectorPlacementConverter converter = linearConverter();
  OxVector const direction(0.6, 0.8, 0.0);
  // The direction has length 1, so the request is 0.12 in the plane, more than two footsteps. Each
  // foot is still planned only 0.05 ahead, that is by (0.03, 0.04), and the 0.05 along the normal
  // has no effect.
  ASSERT_TRUE(rig.convert(converter, direction * 0.12 + OxVector(0.0, 0.0, 0.05)));
  for (unsigned int leg = 0; leg < 6; ++leg) {
    SCOPED_TRACE(leg);
    OxCoordinateSystemTransformation const& from = converter.footPlacements()[leg];
    OxCoordinateSystemTransformation const& to = converter.plannedFootPlacements()[leg];
    EXPECT_NEAR(to.translation().z, 0.0, 1e-12);
    OxVector inPlane = to.translation() - from.translation();
    // A foot may start off the plane and is planned onto z = 0, so its height change is left out
    // of the step length.
    inPlane.z = 0.0;
    EXPECT_TRUE(inPlane.approxEq(direction * 0.05, 1e-12));
    EXPECT_EQ(to.orientation(), from.orientation());
  }
}

TEST(OxHexapodEndEffectorPlacementConverter, SelectsTheEarlierOfEqualInPlaneDisplacements) {
  Rig rig;
  OxHexapodEndEffectorPlacementConverter converter = linearConverter();
  OxEndEffectorSet input = converter.endEffectorSet();
  // The set gets a second end effector, because a request must hold one transformation for each.
  input.addEndEffector(input.endEffectors()[0]);
  converter.setEndEffectorSet(input);
  OxManipulatorEndEffectorPlacement request = rig.request(OxVector(0.0, 0.03, 0.0));
  // Both displacements are 0.03 in the plane. The second is longer overall, about 0.036 with its
  // normal part, so it would win if the full length were compared.
  request.addOffsetTransformation(rig.request(OxVector(0.03, 0.0, 0.02)).offsetTransformations()[0]);
  ASSERT_TRUE(converter.convertEndEffectorPlacement(0.0, rig.manipulator(), rig.system, rig.state(), request,
                                                    rig.output));
  EXPECT_TRUE(converter.selectedDisplacement().approxEq(OxVector(0.0, 0.03, 0.0), 1e-12));
}

// One cycle is twelve calls: legs 0, 2 and 4 swing in calls 1 to 6, legs 1, 3 and 5 in calls 7 to
// 12, while the other three stay where they stood.
TEST(OxHexapodEndEffectorPlacementConverter, SwingsTheTripodsInTurnOneSamplePerCall) {
  Rig rig;
  OxHexapodEndEffectorPlacementConverter converter = linearConverter();
  OxVector const d(0.05, 0.0, 0.0);
  std::array<OxCoordinateSystemTransformation, 6> standing;
  // Recorded once before the loop, which is enough because the state does not change.
  for (unsigned int leg = 0; leg < 6; ++leg) standing[leg] = rig.current(foot(leg));
  OxHexapodEndEffectorPlacementConverter copy;
  for (unsigned int call = 1; call <= 12; ++call) {
    SCOPED_TRACE(call);
    ASSERT_TRUE(rig.convert(converter, d, 0.37 * call));
    bool const firstSwings = call <= 6;
    for (unsigned int leg = 0; leg < 6; ++leg) {
      // Even legs swing in the first half and odd legs in the second: leg 3 gives false == false
      // from call 7 on.
      bool const swinging = (leg % 2 == 0) == firstSwings;
      OxCoordinateSystemTransformation const& out = rig.output.offsetTransformations()[leg];
      // The samples of a swing lie 0.01 apart and begin at the standing place: call 1 gives 0,
      // call 3 gives 0.02. The sixth must equal the planned placement exactly, not just within a
      // tolerance.
      if (!swinging)
        EXPECT_EQ(out, standing[leg]) << leg;
      else if (call == 6 || call == 12)
        EXPECT_EQ(out, converter.plannedFootPlacements()[leg]) << leg;
      else
        EXPECT_NEAR(out.translation().x - standing[leg].translation().x, 0.01 * ((call - 1) % 6), 1e-12)
            << leg;
    }
    EXPECT_EQ(converter.isCycleCompleted(), call == 12);
    // Taken after three of the six samples, by assignment; the copy constructor is tried further
    // down.
    if (call == 3) copy = converter;
  }
  // The 13th call decides again (and walks on).
  ASSERT_TRUE(rig.convert(converter, d));
  EXPECT_FALSE(converter.isCycleCompleted());

  // A copy made during the swing goes on with the samples that were left.
  Rig other;
  OxHexapodEndEffectorPlacementConverter const copied(copy);
  EXPECT_EQ(copied.footTrajectories()[0].size(), 3u);
  // The copy is in mid-cycle, so the zero request does not stop it. It plays its fourth sample, at
  // 3 * 0.01 = 0.03.
  ASSERT_TRUE(other.convert(copy, OxVector(0.0, 0.0, 0.0)));
  EXPECT_NEAR(other.output.offsetTransformations()[0].translation().x - standing[0].translation().x, 0.03,
              1e-12);
}

// Both converters get equal requests, one at a constant time and one at a growing time. Progress
// therefore depends on the number of calls alone.
TEST(OxHexapodEndEffectorPlacementConverter, IgnoresTheTime) {
  Rig first, second;
  OxHexapodEndEffectorPlacementConverter a = linearConverter(), b = linearConverter();
  for (unsigned int call = 0; call < 4; ++call) {
    ASSERT_TRUE(first.convert(a, OxVector(0.07, 0.0, 0.0), 0.0));
    ASSERT_TRUE(second.convert(b, OxVector(0.07, 0.0, 0.0), 100.0 + call));
    EXPECT_EQ(first.output, second.output);
  }
}

TEST(OxHexapodEndEffectorPlacementConverter, RefusesMismatchedInputsAndSmallSets) {
  Rig rig;
  OxHexapodEndEffectorPlacementConverter converter = linearConverter();
  OxManipulatorEndEffectorPlacement twice = rig.request(OxVector(0.1, 0.0, 0.0));
  // Two transformations now face a set of one end effector, which the converter has to refuse.
  twice.addOffsetTransformation(twice.offsetTransformations()[0]);
  EXPECT_FALSE(converter.convertEndEffectorPlacement(0.0, rig.manipulator(), rig.system, rig.state(), twice,
                                                     rig.output));
  // The refusal must not begin a cycle, nor fill the output, which is still empty at this point.
  EXPECT_TRUE(converter.isCycleCompleted());
  EXPECT_EQ(rig.output.size(), 0u);

  OxEndEffectorSet five;
  for (unsigned int leg = 0; leg < 5; ++leg) five.addEndEffector(foot(leg));
  // The request itself fits here; it is the control system's set that is too small for six feet.
  Rig small(hexapodControl(five, five));
  Ox::PrintCapture capture;
  EXPECT_FALSE(small.convert(converter, OxVector(0.1, 0.0, 0.0)));
  EXPECT_NE(capture.text().find("OxHexapodEndEffectorPlacementConverter::resizeEndEffectorPlacements - "
                                "End-effector set must be of at least size 6.\n"),
            std::string::npos);
  OxManipulatorEndEffectorVelocity velocityIn, velocityOut;
  // One velocity matches the converter's single input, so the first refusal below is due to the
  // set of five. Resized to two, it is refused even with the full set.
  velocityIn.generalEndEffectorVelocities().resize(1);
  EXPECT_FALSE(converter.convertEndEffectorVelocity(0.0, small.manipulator(), small.system, small.state(),
                                                    velocityIn, velocityOut));
  // With the full set the velocities are only sized.
  EXPECT_TRUE(converter.convertEndEffectorVelocity(0.0, rig.manipulator(), rig.system, rig.state(),
                                                   velocityIn, velocityOut));
  EXPECT_EQ(velocityOut.generalEndEffectorVelocities().size(), 7u);
  velocityIn.generalEndEffectorVelocities().resize(2);
  EXPECT_FALSE(converter.convertEndEffectorVelocity(0.0, rig.manipulator(), rig.system, rig.state(),
                                                    velocityIn, velocityOut));
}

TEST(OxHexapodEndEffectorPlacementConverter, WithoutTrajectoriesEndsEachPhaseWithTheFeetHeld) {
  Rig rig;
  OxHexapodEndEffectorPlacementConverter converter = linearConverter();
  converter.setTrajectoryGeneratorVector(OxTrajectoryGeneratorVector());
  // Walking needs a trajectory generator. Without one the call fails and the cycle counts as
  // completed, so a later call can decide again.
  EXPECT_FALSE(rig.convert(converter, OxVector(0.1, 0.0, 0.0)));
  EXPECT_TRUE(converter.isCycleCompleted());

  // A request the generator refuses (a step shorter than the sample time)
  // leaves empty queues: each tripod's phase ends at once, feet held.
  converter = linearConverter(0.05, 10.0);
  // The first call uses up the phase of one tripod and the second that of the other, so a cycle
  // takes two calls instead of twelve.
  ASSERT_TRUE(rig.convert(converter, OxVector(0.05, 0.0, 0.0)));
  EXPECT_FALSE(converter.isCycleCompleted());
  ASSERT_TRUE(rig.convert(converter, OxVector(0.05, 0.0, 0.0)));
  EXPECT_TRUE(converter.isCycleCompleted());
  for (unsigned int leg = 0; leg < 6; ++leg)
    EXPECT_EQ(rig.output.offsetTransformations()[leg], rig.current(foot(leg)));
}

TEST(OxHexapodEndEffectorPlacementConverter, KeepsOnlyPositiveSpeedsAndFootsteps) {
  OxHexapodEndEffectorPlacementConverter converter;
  std::string const speed =
      "OxHexapodEndEffectorPlacementConverter::setMaximumSpeed - maximum speed must be positive.\n";
  std::string const footstep =
      "OxHexapodEndEffectorPlacementConverter::setMaximumFootstepSize - maximum size of footstep must be "
      "positive.\n";
  {
    Ox::PrintCapture capture;
    converter.setMaximumSpeed(0.0);
    // Both zero and negative values are refused with a message, and the default of 1.0 stays in
    // place.
    converter.setFootstepSize(-1.0);
    EXPECT_EQ(capture.text(), speed + footstep);
    EXPECT_EQ(converter.maximumSpeed(), 1.0);
    EXPECT_EQ(converter.footstepSize(), 1.0);
  }
  // The same limits hold when the values are read from XML, where a refused value also makes the
  // read return false.
  struct Case {
    char const* name;
    char const* members;
    std::string message;
  } const cases[] = {{"speed", "<ct:maximumSpeed>-2</ct:maximumSpeed>", speed},
                     {"footstep", "<ct:maximumFootstepSize>0</ct:maximumFootstepSize>", footstep}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh converter for each case, so the values compared below are the defaults and not
    // leftovers.
    OxHexapodEndEffectorPlacementConverter read;
    Ox::PrintCapture capture;
    EXPECT_FALSE(read.readFromBuffer("<ct:HexapodEndEffectorPlacementConverter xmlns:ct=\"" +
                                     OxControl::OxControlNamespace + "\">" + c.members +
                                     "</ct:HexapodEndEffectorPlacementConverter>"));
    // The message is only searched for, so other text printed during the read does not matter.
    EXPECT_NE(capture.text().find(c.message), std::string::npos);
    EXPECT_EQ(read.maximumSpeed(), 1.0);
    EXPECT_EQ(read.footstepSize(), 1.0);
  }
}

}  // namespace
