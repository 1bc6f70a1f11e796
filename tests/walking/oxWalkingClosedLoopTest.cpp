/*
 * Drives a simulated hexapod through whole gait cycles and checks where its feet and body really
 * end up, not just what was planned. Walker joins the control system with its placement converter:
 * a test asks for a body target, then calls cycle repeatedly, and the system keeps its own clock
 * and poses between the calls. One test walks a full footstep with a lifted swing; the other asks
 * for a shift too small for a step and expects the feet to stay put.
 */
#include <gtest/gtest.h>

#include "manipulator/stated/oxStatedSystem.h"
#include "tests/walking/oxHexapodTestSystem.h"

// The hexapod in closed loop on kinematic position control: one gait call
// and one control step per cycle.

namespace {

using namespace OxHexapodTest;

struct Walker {
  explicit Walker(OxBaseTrajectoryGenerator const& generator)
      : system(walkingControl(hexapodConverter(generator, 0.05, 0.1, 0.1))) {}

  // The cast is unchecked. It holds because the constructor builds the system from
  // hexapodConverter.
  OxHexapodEndEffectorPlacementConverter const& converter() const {
    return static_cast<OxHexapodEndEffectorPlacementConverter const&>(
        *system.endEffectorPlacementConverter(0));
  }
  /// Current placement of end-effector j of the controlled set (feet, body).
  OxVector tracked(unsigned int j) const {
    // The qualified name calls the base class's version even if the derived system overrides it,
    // which gives the controlled feet and body instead of the placements the converter offers.
    return system.OxPositionControlSystem::actualPlacementVector()[0]
        .offsetTransformations()[j]
        .translation();
  }
  OxVector body() const { return system.actualPlacement(0, 0).translation(); }
  // Returns void because ASSERT_TRUE needs it; a failure leaves this helper but not the test that
  // called it.
  void ask(OxVector const& bodyTarget) {
    ASSERT_TRUE(system.setDesiredPlacement(0, 0, OxCoordinateSystemTransformation(bodyTarget)));
  }
  bool cycle() { return system.calculateState(system.time() + 2 * system.timeStep(), state); }

  OxPositionControlSystemWithConverter system;
  OxManipulatorSystemState state;
};

TEST(OxHexapodWalking, FeetEndTheCycleOnTheirFootholdsWhileTheStanceHolds) {
  Walker walker(liftingCycloid(0.02));
  OxVector start[6];
  for (unsigned int leg = 0; leg < 6; ++leg) start[leg] = walker.tracked(leg);
  // Starting from 1 makes the later check for 0 prove a switch.
  walker.system.setActiveControlDescription(0, 1u);  // the converter makes 0 active
  // With footsteps of 0.05, a shift of 0.06 is the 1.2 footsteps counted below.
  walker.ask(walker.body() + OxVector(0.06, 0.0, 0.0));
  ASSERT_TRUE(walker.cycle());
  EXPECT_EQ(walker.system.activeControlDescriptionIndex(0), 0u);
  // 1.2 footsteps: one step of 0.6 s, seven samples of 0.1 s per tripod.
  unsigned int const perTripod = walker.converter().footTrajectories()[0].size() + 1;
  ASSERT_EQ(perTripod, 7u);
  double highest = 0.0;
  for (unsigned int call = 2; call <= 2 * perTripod; ++call) {
    SCOPED_TRACE(call);
    ASSERT_TRUE(walker.cycle());
    bool const firstSwings = call <= perTripod;
    for (unsigned int leg = 0; leg < 6; ++leg) {
      // Even legs swing during calls 2 to 7, odd legs during 8 to 14. For leg 0 at call 3, true !=
      // true is false, so it swings.
      bool const stance = (leg % 2 == 0) != firstSwings;
      OxVector const at = walker.tracked(leg);
      // Checked in the first half only: later the standing even legs are on new footholds, no
      // longer at their start.
      if (stance && firstSwings) {
        EXPECT_TRUE(at.approxEq(start[leg], 1e-3)) << leg;
      }
      if (!stance && at.z > highest) highest = at.z;
    }
    if (call != perTripod) continue;
    for (unsigned int leg = 0; leg < 6; leg += 2) {
      OxVector const planned = walker.converter().plannedFootPlacements()[leg].translation();
      EXPECT_TRUE(walker.tracked(leg).approxEq(planned, 1e-3)) << leg;
    }
  }
  EXPECT_TRUE(walker.converter().isCycleCompleted());
  for (unsigned int leg = 0; leg < 6; ++leg) {
    OxVector const planned = walker.converter().plannedFootPlacements()[leg].translation();
    EXPECT_TRUE(walker.tracked(leg).approxEq(planned, 1e-3)) << leg;
    // The feet advance by one footstep, not by the 0.06 asked of the body.
    EXPECT_NEAR(planned.x - start[leg].x, 0.05, 1e-9) << leg;
  }
  EXPECT_GT(highest, 0.015);  // the feet were lifted on the way
}

TEST(OxHexapodWalking, AHalfFootstepStandingRequestMovesTheBodyThereAndHoldsIt) {
  Walker walker{OxLinearTrajectoryGenerator()};
  OxVector const target = walker.body() + OxVector(0.0, 0.025, 0.0);
  walker.ask(target);
  for (unsigned int call = 0; call < 10; ++call) ASSERT_TRUE(walker.cycle());
  EXPECT_EQ(walker.system.activeControlDescriptionIndex(0), 1u);
  // The standing feet are commanded where they are; once the body is there
  // nothing moves any more.
  OxVector feet[6];
  // Recorded after the body has had ten cycles to arrive, so the long loop below measures only
  // drift.
  for (unsigned int leg = 0; leg < 6; ++leg) feet[leg] = walker.tracked(leg);
  for (unsigned int call = 0; call < 200; ++call) {
    ASSERT_TRUE(walker.cycle());
    ASSERT_TRUE(walker.body().approxEq(target, 1e-3)) << call;
    ASSERT_TRUE(walker.converter().isCycleCompleted()) << call;
  }
  for (unsigned int leg = 0; leg < 6; ++leg)
    EXPECT_TRUE(walker.tracked(leg).approxEq(feet[leg], 1e-6)) << leg;
}

}  // namespace
