/*
 * Checks the sphere grasp whose finger displacements depend on the radius, using a closed-form
 * reference and the fixed tables of the other sphere grasp. The tests build a scene, call
 * calculateGrasp, then read tipMovement for the displacements or endEffectorPositions for palm and
 * fingertips at a given progress. A grasp object carries its sphere and displacements from one
 * call to the next, so the failure test reuses one object, while tests that compare radii take a
 * new object for each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundCore/oxPrint.h"
#include "grasping/stageOne/oxStageINewSphereGraspingRh.h"
#include "grasping/stageOne/oxStageISphereGraspingRh.h"
#include "tests/grasping/oxGraspScenes.h"

namespace {

using namespace OxGraspScenes;
using NewSphere = OxStageINewSphereGraspingRh;
using Sphere = OxStageISphereGraspingRh;

/// The displacement a finger gets on the reference sphere, by the closed
/// form for r = 0.045: the closed fixed-table tip, moved by Q - S (palm
/// axes) where Q is the contact point brought onto the finger's circle.
OxVector referenceDisplacement(unsigned int i) {
  OxVector const G(-0.15, -0.092825, 1.25);
  OxOrientation const O = Sphere::palmOrientation(G);
  // L carries palm coordinates into the frame of G. Its origin lies 0.044 from the centre along y,
  // the radius 0.045 less 0.001, which is the palm distance of the closed hand.
  OxCoordinateSystemTransformation const L(G + OxVector(0.0, 0.044, 0.0), O);
  OxVector const closed =
      Sphere::s_InitialTipPositions[i] + Sphere::s_TipMovements0[i] + Sphere::s_TipMovements1[i];
  OxVector const P = L * (closed - NewSphere::s_PalmOffset);
  // S is where the ray from the centre through the closed table tip meets the sphere, so it lies
  // on the surface whether that tip was inside or outside.
  OxVector const S = G + 0.045 * (P - G).unitVector();
  OxVector const K = L * (NewSphere::s_KnuckleOffsets[i] - NewSphere::s_PalmOffset);
  OxVector const& N = NewSphere::s_FingerPlaneNorms[i];
  double const d = std::fabs((G - K).dot(N)) / N.mag();
  // d carries no sign, so the finger plane may lie on either side of G. The candidate that
  // satisfies the plane equation to within 1e-6 is taken as the centre of the circle the plane
  // cuts from the sphere.
  OxVector const C = std::fabs((G + d * N - K).dot(N)) < 1e-6 ? G + d * N : G - d * N;
  // Real only while d is at most 0.045. A plane farther from the centre misses the sphere and
  // would give NaN.
  double const rho = std::sqrt(0.045 * 0.045 - d * d);
  OxVector const Q = C + rho * (S - C).unitVector();
  // Q - S is a difference of two points, so only the rotation is undone; the translation in L must
  // not enter.
  return Sphere::s_TipMovements0[i] + Sphere::s_TipMovements1[i] + O.inverse() * (Q - S);
}

OxStatedSystem sphereAt(double radius, OxVector const& centre) { return sceneOf(ball(radius, centre)); }

TEST(OxStageINewSphereGraspingRh, OnTheReferenceSphereTheFingersKeepTheirClosedTablePose) {
  Ox::PrintCapture messages;
  NewSphere grasp;
  OxStatedSystem const scene = sphereAt(0.045, OxVector(0.3, -0.1, 0.6));
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  // Compared whole, with six decimals and the space before the newline. Type 0 sets this report
  // apart from an error.
  EXPECT_EQ(messages.text(), "radius 1 = 0.045000 \n");
  EXPECT_EQ(messages.lastType(), 0);
  for (unsigned int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // The scene's centre is not G, yet the values can be compared because the displacements are in
    // palm axes and depend on the radius alone.
    expectNear(grasp.tipMovement(i), referenceDisplacement(i), 1e-9);
  }
}

TEST(OxStageINewSphereGraspingRh, OnlyTheRadiusChangesTheDisplacements) {
  NewSphere here;
  NewSphere there;
  OxStatedSystem const a = sphereAt(0.05, OxVector(0.0, 0.0, 0.0));
  // The ball's offset and the base add up: (1, 2, 3) + (-4, 0.5, 0) = (-3, 2.5, 3).
  OxStatedSystem const b = sceneOf(ball(0.05, OxVector(1.0, 2.0, 3.0)),
                                   OxCoordinateSystemTransformation(OxVector(-4.0, 0.5, 0.0)));
  ASSERT_TRUE(here.calculateGrasp(fingertip(), a, 0, a, 0));
  ASSERT_TRUE(there.calculateGrasp(fingertip(), b, 0, b, 0));
  expectNear(there.sphere().center(), OxVector(-3.0, 2.5, 3.0));
  // Exact equality instead of a tolerance: a calculation that let the centre in could show up here
  // as a rounding difference.
  for (unsigned int i = 0; i < 5; ++i) EXPECT_EQ(here.tipMovement(i), there.tipMovement(i));
  NewSphere bigger;
  OxStatedSystem const c = sphereAt(0.06, OxVector(0.0, 0.0, 0.0));
  ASSERT_TRUE(bigger.calculateGrasp(fingertip(), c, 0, c, 0));
  EXPECT_FALSE(bigger.tipMovement(1).approxEq(here.tipMovement(1), 1e-6));
}

TEST(OxStageINewSphereGraspingRh, TheLittleFingerTucksInBelowRadiusFourCentimetres) {
  // Just below and at 0.04 the constructions agree to first order; the shift
  // of the contact point decides the difference.
  NewSphere below;
  NewSphere at;
  NewSphere nearBelow;
  OxStatedSystem const s039 = sphereAt(0.039, OxVector(0.0, 0.0, 0.0));
  OxStatedSystem const s040 = sphereAt(0.04, OxVector(0.0, 0.0, 0.0));
  // This radius is 1e-10 under the threshold, so the ordinary change with radius stays below the
  // 1e-6 tolerance and what remains is the jump.
  OxStatedSystem const s0399 = sphereAt(0.0399999999, OxVector(0.0, 0.0, 0.0));
  ASSERT_TRUE(below.calculateGrasp(fingertip(), s039, 0, s039, 0));
  ASSERT_TRUE(at.calculateGrasp(fingertip(), s040, 0, s040, 0));
  ASSERT_TRUE(nearBelow.calculateGrasp(fingertip(), s0399, 0, s0399, 0));
  // Only the little finger jumps at the threshold, by the shift in palm axes.
  OxOrientation const O = Sphere::palmOrientation(OxVector(-0.15, -0.092825 + 0.04 - 0.045, 1.25));
  // The shift is given in the axes of G and has to be turned into palm axes. O belongs to a centre
  // at y = -0.092825 + 0.04 - 0.045 = -0.097825, lowered by as much as the radius falls short of
  // 0.045.
  OxVector const shift = O.inverse() * OxVector(-0.01, -0.015, -0.025);
  // The shift is there just below 0.04 and gone at 0.04 itself, so the comparison with the
  // threshold is a strict less-than.
  expectNear(nearBelow.tipMovement(4) - at.tipMovement(4), shift, 1e-6);
  for (unsigned int i = 0; i < 4; ++i) expectNear(nearBelow.tipMovement(i), at.tipMovement(i), 1e-6);
  EXPECT_FALSE(below.tipMovement(4).approxEq(at.tipMovement(4), 1e-3));
}

TEST(OxStageINewSphereGraspingRh, FingertipsMoveLinearlyAfterTheFirstTenth) {
  NewSphere grasp;
  OxVector const centre(0.2, 0.1, 0.4);
  OxStatedSystem const scene = sphereAt(0.05, centre);
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  struct Case {
    double progress;
    double palmDistance;
    double fraction;
  };
  // For r = 0.05 the palm starts at r + 0.04 = 0.09, stands at r + 0.01 = 0.06 for progress 0.05
  // and 0.1, and ends at r - 0.001 = 0.049. The finger fraction is (progress - 0.1) / 0.9, held at
  // 0 before that: 0.55 gives 0.5, and 1.9 gives 2.0 because nothing stops it at 1.
  Case const cases[] = {{-1.0, 0.09, 0.0},  {0.0, 0.09, 0.0},  {0.05, 0.06, 0.0}, {0.1, 0.06, 0.0},
                        {0.55, 0.049, 0.5}, {1.0, 0.049, 1.0}, {1.9, 0.049, 2.0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.progress);
    OxManipulatorEndEffectorPlacement const& placement = grasp.endEffectorPositions(c.progress);
    ASSERT_EQ(placement.size(), 6u);
    expectNear(placement.offsetTransformations()[0].translation(),
               centre + OxVector(0.0, c.palmDistance, 0.0));
    // Entry 0 is the palm, so finger i sits at i + 1.
    for (unsigned int i = 0; i < 5; ++i)
      expectNear(placement.offsetTransformations()[i + 1].translation(),
                 Sphere::s_InitialTipPositions[i] + c.fraction * grasp.tipMovement(i));
  }
  // The force-control placement is the closed hand.
  OxManipulatorEndEffectorPlacement const& hold = grasp.endEffectorPositionsForForceControl();
  // One entry fewer than while closing, yet finger 0 still sits at index 1.
  ASSERT_EQ(hold.size(), 5u);
  expectNear(hold.offsetTransformations()[1].translation(),
             Sphere::s_InitialTipPositions[0] + grasp.tipMovement(0));
}

TEST(OxStageINewSphereGraspingRh, FailuresKeepWhatWasGrasped) {
  NewSphere grasp;
  OxStatedSystem const good = sphereAt(0.045, OxVector(0.0, 0.0, 0.0));
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), good, 0, good, 0));
  // Taken by value before the failures, so the later comparison does not read the object against
  // itself.
  OxVector const movement = grasp.tipMovement(2);

  Ox::PrintCapture messages;
  // On a tiny sphere the finger planes pass it by: no finite closing motion.
  OxStatedSystem const tiny = sphereAt(0.001, OxVector(0.0, 0.0, 0.0));
  // The radius is reported before the failure, so the earlier results must survive a calculation
  // that had already begun.
  EXPECT_FALSE(grasp.calculateGrasp(fingertip(), tiny, 0, tiny, 0));
  std::string const text = messages.text();
  // With position 0, rfind can match only at the start of the text, which makes this a prefix
  // test.
  EXPECT_EQ(text.rfind("radius 1 = 0.001000 \n", 0), 0u) << text;
  EXPECT_NE(
      text.find("OxStageINewSphereGraspingRh::calculateGrasp() Error: finger moving plane for new sphere "
                "doesn't exist.\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("is not finite"), std::string::npos) << text;

  messages.clear();
  EXPECT_FALSE(grasp.calculateGrasp(fingertip(), sceneOf(box()), 0, good, 0));
  EXPECT_EQ(messages.text(),
            "OxStageINewSphereGraspingRh::calculateGrasp() Error: object is not a sphere.\n");
  EXPECT_DOUBLE_EQ(grasp.sphere().radius(), 0.045);
  EXPECT_EQ(grasp.tipMovement(2), movement);
  for (unsigned int i = 0; i < 5; ++i)
    EXPECT_TRUE(
        std::isfinite(grasp.endEffectorPositions(1.0).offsetTransformations()[i + 1].translation().x));
}

TEST(OxStageINewSphereGraspingRh, BeforeAGraspTheHandStaysOpen) {
  NewSphere grasp;
  for (double progress : {0.0, 0.5, 1.0}) {
    OxManipulatorEndEffectorPlacement const& placement = grasp.endEffectorPositions(progress);
    // Without a grasp the radius counts as 0 and the centre as the origin, so the palm keeps the
    // approach distance 0 + 0.04 at each progress.
    expectNear(placement.offsetTransformations()[0].translation(), OxVector(0.0, 0.04, 0.0));
    for (unsigned int i = 0; i < 5; ++i)
      expectNear(placement.offsetTransformations()[i + 1].translation(), Sphere::s_InitialTipPositions[i]);
  }
  OxGraspForces const& forces = grasp.graspForces();
  ASSERT_EQ(forces[0][0].size(), 2u);
  EXPECT_EQ(forces[0][0][1].linkName(), "Pink_J3_R");
  EXPECT_EQ(forces[0][0][1].force().linear(), OxVector(12.0, 0.0, 0.0));
}

}  // namespace
