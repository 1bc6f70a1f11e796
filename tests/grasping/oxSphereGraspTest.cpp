/*
 * Tests the sphere grasp that closes the hand along two fixed movement tables, with progress
 * scaled by the sphere's size. A successful calculateGrasp stores the sphere's radius and centre,
 * and endEffectorPositions then derives the palm pose and five fingertips from them for a given
 * progress. A refused object writes one error and leaves the stored sphere as it was, which is why
 * the failure tests first make a good grasp and keep using the same object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundCore/oxPrint.h"
#include "grasping/stageOne/oxStageISphereGraspingRh.h"
#include "tests/grasping/oxGraspScenes.h"

namespace {

using namespace OxGraspScenes;
using Sphere = OxStageISphereGraspingRh;

// The centre sphereScene produces: the ball's offset (0.1, 0.2, 0.3) plus the base at (1, 0, 0).
OxVector const theCentre(1.1, 0.2, 0.3);

OxStatedSystem sphereScene(double radius) {
  // The sphere sits off its link's origin, on a base moved along x.
  return sceneOf(ball(radius, OxVector(0.1, 0.2, 0.3)),
                 OxCoordinateSystemTransformation(OxVector(1.0, 0.0, 0.0)));
}

// Compares orientations by what they do to a vector, so two representations of the same rotation
// count as equal.
OxVector rotated(OxOrientation const& q) { return q * OxVector(0.3, -0.5, 0.7); }

TEST(OxStageISphereGraspingRh, PalmDistanceAndFingertipsFollowTheScaledPhase) {
  struct Case {
    char const* name;
    double radius;
    double progress;
    double palmDistance;
    double movement0;  // fractions of the two tip movement tables
    double movement1;
  };
  // The phase is progress * 0.045 / radius; the first table is used up at 0.5 and the second at 1.
  // Radius 0.09 at progress 1 gives 0.5, so the second table is not begun. Radius 0.03 gives 1.5,
  // and (1.5 - 0.5) / 0.5 = 2.0 times the second table, without a limit at 1. The palm goes from
  // radius + 0.04 to radius - 0.001, except for the small sphere, where it stays at 0.045.
  Case const cases[] = {
      {"reference sphere, approach", 0.045, 0.0, 0.085, 0.0, 0.0},
      {"reference sphere, palm closing", 0.045, 0.05, 0.055, 0.0, 0.0},
      {"reference sphere, first phase halfway", 0.045, 0.3, 0.044, 0.5, 0.0},
      {"reference sphere, closed", 0.045, 1.0, 0.044, 1.0, 1.0},
      {"negative progress is the approach", 0.045, -0.4, 0.085, 0.0, 0.0},
      {"large sphere ends the first phase", 0.09, 1.0, 0.089, 1.0, 0.0},
      {"small sphere, approach", 0.03, 0.0, 0.045, 0.0, 0.0},
      {"small sphere closes on", 0.03, 1.0, 0.045, 1.0, 2.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Sphere grasp;
    ASSERT_TRUE(grasp.calculateGrasp(fingertip(), sphereScene(c.radius), 0, sphereScene(c.radius), 0));
    OxManipulatorEndEffectorPlacement const& placement = grasp.endEffectorPositions(c.progress);
    ASSERT_EQ(placement.size(), 6u);
    expectNear(placement.offsetTransformations()[0].translation(),
               theCentre + OxVector(0.0, c.palmDistance, 0.0));
    OxOrientation expected;
    // The palm's heading follows the centre's x and z but not its height y. Here it is atan2(-0.3,
    // 1.4), about -0.211 radians.
    expected.setFrom321Euler(0.0, std::atan2(-theCentre.z, theCentre.x + 0.3), -M_PI / 2.0);
    expectNear(rotated(placement.offsetTransformations()[0].orientation()), rotated(expected));
    // The fingertips are given relative to the palm, so the sphere's centre does not appear in
    // them.
    for (unsigned int i = 0; i < 5; ++i)
      expectNear(placement.offsetTransformations()[i + 1].translation(),
                 Sphere::s_InitialTipPositions[i] + c.movement0 * Sphere::s_TipMovements0[i] +
                     c.movement1 * Sphere::s_TipMovements1[i]);
  }
}

TEST(OxStageISphereGraspingRh, FindsTheSphereOrSaysWhy) {
  Ox::PrintCapture messages;
  Sphere grasp;
  // A box bounded by exactly one sphere is grasped as that sphere.
  OxStatedSystem const bounded = sceneOf(boxBoundedBy(ball(0.05, OxVector(0.0, 0.0, 0.1))));
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), bounded, 0, bounded, 0));
  EXPECT_DOUBLE_EQ(grasp.sphere().radius(), 0.05);
  expectNear(grasp.sphere().center(), OxVector(0.0, 0.0, 0.1));
  // Using the bounding sphere in place of the box is not worth a message.
  EXPECT_EQ(messages.count(), 0);

  struct Case {
    char const* name;
    OxStatedSystem scene;
    unsigned int index;
    char const* message;
  };
  // A missing shape gets the same message as a wrong one. Two bounding volumes are refused even
  // though one is a sphere; for that row the text is left open and only the count and type of the
  // message are checked.
  Case const cases[] = {
      {"a box", sceneOf(box()), 0,
       "OxStageISphereGraspingRh::calculateGrasp() Error: object is not a sphere.\n"},
      {"no shape", sceneWithoutShape(), 0,
       "OxStageISphereGraspingRh::calculateGrasp() Error: object is not a sphere.\n"},
      {"bounded by a capsule, then a sphere",
       sceneOf(boxBoundedBy(rod(OxVector(0, 0, 0), OxVector(1, 0, 0), 0.1), ball(0.06))), 0, nullptr},
      {"an index past the objects", bounded, 1,
       "OxStageISphereGraspingRh::calculateGrasp(): object index 1 is not below the 1 manipulators and 1 "
       "position "
       "states.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    // The same grasp object runs through the cases, so a failure that overwrote its sphere would
    // show in the radius check below.
    EXPECT_FALSE(grasp.calculateGrasp(fingertip(), c.scene, c.index, c.scene, 0));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.lastType(), 4);
    if (c.message) {
      EXPECT_EQ(messages.text(), c.message);
    }
    // A failed grasp keeps the sphere found before.
    EXPECT_DOUBLE_EQ(grasp.sphere().radius(), 0.05);
  }
}

TEST(OxStageISphereGraspingRh, RefusesASphereThatIsNotFinite) {
  double const nan = std::nan("");
  double const inf = HUGE_VAL;
  struct Case {
    char const* name;
    OxStatedSystem scene;
  };
  // The last row has a finite ball on an infinite base, so the check must look at the centre after
  // the base has been applied, not just at the shape's own values.
  Case const cases[] = {
      {"a NaN radius", sphereScene(nan)},
      {"an infinite radius", sphereScene(inf)},
      {"a NaN centre", sceneOf(ball(0.05, OxVector(0.0, nan, 0.0)))},
      {"an infinite base", sceneOf(ball(0.05), OxCoordinateSystemTransformation(OxVector(-inf, 0.0, 0.0)))},
  };
  Sphere grasp;
  OxStatedSystem const scene = sphereScene(0.045);
  // Gives the object a known sphere, so that keeping it through the failures can be observed.
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  Ox::PrintCapture messages;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    EXPECT_FALSE(grasp.calculateGrasp(fingertip(), c.scene, 0, c.scene, 0));
    EXPECT_EQ(messages.text(),
              "OxStageISphereGraspingRh::calculateGrasp() Error: the sphere's radius or centre is not "
              "finite.\n");
    EXPECT_EQ(messages.lastType(), 4);
    EXPECT_DOUBLE_EQ(grasp.sphere().radius(), 0.045);
    expectNear(grasp.sphere().center(), theCentre);
  }
}

TEST(OxStageISphereGraspingRh, BeforeAGraspEveryProgressGivesTheApproachPose) {
  Sphere grasp;
  for (double progress : {0.0, 0.5, 1.0, 3.0}) {
    OxManipulatorEndEffectorPlacement const& placement = grasp.endEffectorPositions(progress);
    ASSERT_EQ(placement.size(), 6u);
    // The radius is still 0 and the centre the origin. The palm stands at 0.045 as it does for a
    // small sphere, and even progress 3 moves no finger.
    expectNear(placement.offsetTransformations()[0].translation(), OxVector(0.0, 0.045, 0.0));
    for (unsigned int i = 0; i < 5; ++i)
      expectNear(placement.offsetTransformations()[i + 1].translation(), Sphere::s_InitialTipPositions[i]);
  }
}

TEST(OxStageISphereGraspingRh, ForcesAndCopies) {
  Sphere grasp;
  OxStatedSystem const scene = sphereScene(0.045);
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  // Called once before the checked call: a list that grew with each request would hold four forces
  // below instead of two.
  grasp.graspForces();
  OxGraspForces const& forces = grasp.graspForces();
  ASSERT_EQ(forces.size(), 1u);
  ASSERT_EQ(forces[0].size(), 1u);
  ASSERT_EQ(forces[0][0].size(), 2u);
  char const* const links[] = {"Thumb_J2_R", "Pink_J3_R"};
  for (unsigned int i = 0; i < 2; ++i) {
    EXPECT_EQ(forces[0][0][i].linkName(), links[i]);
    EXPECT_EQ(forces[0][0][i].type(), 0u);
    EXPECT_EQ(forces[0][0][i].force().linear(), OxVector(12.0, 0.0, 0.0));
    EXPECT_EQ(forces[0][0][i].force().angular(), OxVector(0.0, 0.0, 0.0));
  }
  // The grasped sphere is working storage: a copy compares equal and starts without it.
  Sphere const copy(grasp);
  // Equality leaves the stored sphere out, so the copy equals its source although its own radius
  // is back at 0.
  EXPECT_TRUE(copy.equality(&grasp));
  EXPECT_DOUBLE_EQ(copy.sphere().radius(), 0.0);
}

}  // namespace
