/*
 * Evaluates a collision penalty on scenes whose gaps are known and compares it with values worked
 * out by hand. The function reads the system, the active states, the proximity state and the
 * bounding boxes through pointers, so a helper has to set the state first, then wire the function,
 * then evaluate. Two walks over the shape pairs are exercised, an exhaustive one and one that
 * starts from overlapping bounding boxes, and they differ in how they weigh pairs. The remaining
 * tests cover disabled checks, pointers that are not set and manipulators without an active state.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "measure/oxCollisionProximityFunction.h"
#include "tests/manipulator/oxStatedSceneFixture.h"

namespace {

using namespace OxStatedScene;

/// A ball of radius 0.1 whose surface carries a collision-avoidance metric.
OxCapsule weightedBall(double metric) {
  OxCapsule shape = ball(OxVector(0, 0, 0), 0.1);
  OxDataMap properties;
  properties.add("oxCollisionAvoidanceMetric", metric);
  // The map defines the surface under a name and setSurfaceProperty() selects it by that name, so
  // the two strings must match for the metric to apply.
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("weighted")), properties);
  shape.setSurfaces(surfaces);
  shape.setSurfaceProperty("weighted");
  return shape;
}

/// Two balls of radius 0.1 on the x axis, `gap` apart, the second weighted
/// by `metric`; the measure is the test object on the first, fully wired.
struct TwoBalls {
  TwoBalls(double gap, double metric = 1.0)
      : system(systemOf({body(weightedBall(1.0), "first"), body(weightedBall(metric), "second")})) {
    // The centres lie 0.2 + gap apart, and 0.2 is the sum of the radii, so gap is the distance
    // between the surfaces; a negative gap makes the balls overlap.
    active.setNonredundantState(
        stateOf({positionAt(OxVector(0, 0, 0), {}), positionAt(OxVector(0.2 + gap, 0, 0), {})}));
    function = OxCollisionProximityFunction::testObject();
    // The function is given the addresses of this object's own members, which must stay in place
    // as long as it is evaluated.
    function.setManipulator(&system.manipulators()[0]);
    function.setManipulatorSystem(&system);
    function.setManipulatorActiveStateVector(&active.manipulatorActiveStateVector());
    function.setActiveProximityState(&active.shapeProximityState());
    function.setActiveBoundingBoxState(&active.systemActiveBoundingBoxState());
  }
  double evaluate() { return function.evaluate(active.manipulatorActiveStateVector()[0]); }

  OxManipulatorSystem system;
  OxSystemActiveState active;
  OxCollisionProximityFunction function;
};

/// The sample stated system's first manipulator with its base moved along x.
double sampleValue(OxStatedSystem const& stated, double dx, bool intervals) {
  OxManipulatorSystem const& system = stated.system();
  // A copy is moved, so the stated system passed in stays unchanged.
  OxManipulatorSystemState moved = stated.state();
  OxCoordinateSystemTransformation& base = moved.positionStates()[0].coordSysXForm();
  base.setTranslationX(base.translation().x + dx);
  OxSystemActiveState active;
  active.setNonredundantState(moved);
  OxCollisionProximityFunction function = OxCollisionProximityFunction::testObject();
  function.setManipulator(&system.manipulators()[0]);
  function.setManipulatorSystem(&system);
  function.setManipulatorActiveStateVector(&active.manipulatorActiveStateVector());
  function.setActiveProximityState(&active.shapeProximityState());
  function.setActiveBoundingBoxState(&active.systemActiveBoundingBoxState());
  function.setUseIntervalProcessing(intervals);
  return function.evaluate(active.manipulatorActiveStateVector()[0]);
}

}  // namespace

TEST(CollisionProximityFunction, Defaults) {
  OxCollisionProximityFunction const f;
  EXPECT_EQ(f.exponent(), 2.0);
  EXPECT_EQ(f.boundaryValue(), 1.0e9);
  EXPECT_EQ(f.avoidanceDistance(), 0.3);
  EXPECT_EQ(f.precisionLevel(), 1u);
  EXPECT_FALSE(f.useIntervalProcessing());
  EXPECT_TRUE(f.checkSelfCollision());
  EXPECT_TRUE(f.checkEnvironmentCollisions());
  // Pointers that were not set resolve to shared null objects, which are recognised by address.
  EXPECT_EQ(&f.activeProximityState(), &OxCollisionProximityFunction::m_theNullActiveProximityState);
  EXPECT_EQ(&f.activeBoundingBoxState(), &OxCollisionProximityFunction::m_theNullActiveBoundingBoxState);
  OxCollisionProximityFunction::ActiveStateVector unused;
  // The accessor returns the shared null vector, not the vector handed to it.
  EXPECT_EQ(&f.manipulatorActiveStateVector(unused),
            &OxCollisionProximityFunction::m_theNullManipulatorActiveStateVector);
}

TEST(CollisionProximityFunction, SelfTestGivesTheSampleValue) {
  EXPECT_TRUE(OxCollisionProximityFunction().selfTest());
  // These equal the penalties for gaps of 0.02 and 0 in the table of the next test.
  EXPECT_NEAR(sampleValue(OxStatedSystem::testObject9(), -0.02, false), 10.8, 1e-12);
  EXPECT_NEAR(sampleValue(OxStatedSystem::testObject9(), 0.0, false), 30.0, 1e-12);
}

// The penalty is 30 * (1 - gap / 0.05)^2 below the avoidance distance. A gap of 0.02 gives 30 *
// 0.6^2 = 10.8, and a penetration of 0.01 gives 30 * 1.2^2 = 43.2. Beyond the distance it must be
// cut to 0, since the square alone would rise again: a gap of 0.5 would give 30 * 81 = 2430.
TEST(CollisionProximityFunction, PenaltyOverTheGap) {
  // Boundary value 30, avoidance distance 0.05, exponent 2.
  struct Case {
    char const* name;
    double gap;
    double expected;
  } const cases[] = {
      {"far", 0.5, 0.0},
      {"at the avoidance distance", 0.05, 0.0},
      {"inside", 0.02, 10.8},
      {"touching", 0.0, 30.0},
      {"penetrating", -0.01, 43.2},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TwoBalls scene(c.gap);
    EXPECT_NEAR(scene.evaluate(), c.expected, 1e-9);
  }
}

TEST(CollisionProximityFunction, IntervalPairsCarryTheLinkMetrics) {
  // The exhaustive walk weighs no environment pair; a box candidate is
  // weighted by both links.
  TwoBalls scene(-0.01, 2.0);
  EXPECT_NEAR(scene.evaluate(), 43.2, 1e-9);
  scene.function.setUseIntervalProcessing(true);
  // The link metrics 1 and 2 multiply the penalty: 43.2 * 1 * 2 = 86.4.
  EXPECT_NEAR(scene.evaluate(), 86.4, 1e-9);
  // Boxes apart: no candidate, nothing measured.
  TwoBalls apart(0.02, 2.0);
  apart.function.setUseIntervalProcessing(true);
  EXPECT_EQ(apart.evaluate(), 0.0);
}

TEST(CollisionProximityFunction, IntervalsAgreeWithTheExhaustiveWalkOnArms) {
  double const all = sampleValue(OxStatedSystem::testObject(), -0.02, false);
  // Without this, two walks that both found nothing would pass as agreeing.
  EXPECT_GT(all, 0.0);
  EXPECT_NEAR(sampleValue(OxStatedSystem::testObject(), -0.02, true), all, 1e-9 * all);
}

TEST(CollisionProximityFunction, NothingToMeasure) {
  // The balls overlap, so the zero comes from the avoidance distance, by which the gap could not
  // be divided.
  TwoBalls noDistance(-0.01);
  noDistance.function.setAvoidanceDistance(0.0);
  EXPECT_EQ(noDistance.evaluate(), 0.0);

  TwoBalls noChecks(-0.01);
  noChecks.function.setCheckSelfCollision(false);
  noChecks.function.setCheckEnvironmentCollisions(false);
  EXPECT_EQ(noChecks.evaluate(), 0.0);
  // With both checks off, evaluate() returns before it initializes the proximity state.
  EXPECT_FALSE(noChecks.active.shapeProximityState().isInitialized());
}

TEST(CollisionProximityFunction, MissingPointersAreReported) {
  TwoBalls scene(-0.01);
  OxCollisionProximityFunction copy(scene.function);
  EXPECT_EQ(copy.manipulator(), scene.function.manipulator());
  Ox::PrintCapture capture;
  // A copy has no proximity state until one is set.
  EXPECT_EQ(copy.evaluate(scene.active.manipulatorActiveStateVector()[0]), 0.0);
  EXPECT_EQ(capture.text(), "OxCollisionProximityFunction::evaluate: a pointer was not initialized.\n");
  EXPECT_EQ(capture.lastType(), 4);
  // Setting this one pointer restores the full 43.2, so the copy did carry over whatever else the
  // exhaustive walk needs.
  copy.setActiveProximityState(&scene.active.shapeProximityState());
  EXPECT_NEAR(copy.evaluate(scene.active.manipulatorActiveStateVector()[0]), 43.2, 1e-9);
}

TEST(CollisionProximityFunction, OtherManipulatorsNeedActiveStates) {
  for (bool intervals : {false, true}) {
    SCOPED_TRACE(intervals ? "intervals" : "all pairs");
    TwoBalls scene(-0.01);
    scene.function.setUseIntervalProcessing(intervals);
    // One entry for a system of two manipulators, so the state at index 1 is absent when the
    // environment pairs are reached.
    OxCollisionProximityFunction::ActiveStateVector onlyOwn;
    onlyOwn.resize(1);
    onlyOwn[0] = scene.active.manipulatorActiveStateVector()[0];
    scene.function.setManipulatorActiveStateVector(&onlyOwn);
    Ox::PrintCapture capture;
    EXPECT_EQ(scene.function.evaluate(onlyOwn[0]), 0.0);
    EXPECT_EQ(capture.text(),
              "OxCollisionProximityFunction::evaluate: no active state for manipulator 1 (1 given).\n");
    // Without environment pairs the own links need nothing more.
    scene.function.setCheckEnvironmentCollisions(false);
    // Cleared so that the count below covers the second evaluation alone.
    capture.clear();
    EXPECT_EQ(scene.function.evaluate(onlyOwn[0]), 0.0);
    // The box walk still prints one message with environment checks off, while the exhaustive walk
    // stays silent; both return 0.
    EXPECT_EQ(capture.count(), intervals ? 1 : 0);
  }
}
