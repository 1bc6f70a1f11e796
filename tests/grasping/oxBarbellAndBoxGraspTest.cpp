#include <gtest/gtest.h>

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "grasping/stageOne/oxStageIBarbellGraspingRh.h"
#include "grasping/stageOne/oxStageIBoxGraspingRh.h"
#include "tests/grasping/oxGraspScenes.h"

namespace {

using namespace OxGraspScenes;
using Barbell = OxStageIBarbellGraspingRh;

OxVector rotated(OxOrientation const& q) { return q * OxVector(0.3, -0.5, 0.7); }

// The fixed finger data of the barbell grasp, thumb first.
OxVector const theBase[5] = {OxVector(0.0962588, 0.02, -0.04), OxVector(0.192618, 0.0343403, 0.0103396),
                             OxVector(0.192972, 0.00368766, 0.010285), OxVector(0.17, -0.038, -0.007),
                             OxVector(0.166, -0.07, -0.006)};
OxVector const theN0[5] = {OxVector(0, 0, 0), OxVector(-0.087, -0.012, -0.061), OxVector(-0.087, 0, -0.061),
                           OxVector(-0.068, 0.02, -0.039), OxVector(-0.068, 0.027, -0.039)};
OxVector const theN1[5] = {OxVector(0, 0, 0), OxVector(-0.01, 0, 0), OxVector(-0.015, 0, 0),
                           OxVector(-0.0504, 0.0126, 0.02352), OxVector(-0.0504, 0.021, 0.02352)};

/// A barbell: a mesh whose lower-fidelity chain holds the bar's capsule
/// (after a sphere, which the grasp passes over).
OxStatedSystem barbellScene(OxVector const& a, OxVector const& b, OxVector const& base = OxVector(0, 0, 0)) {
  OxPolyPhysicalExtent mesh = OxPolyPhysicalExtent::testObject();
  mesh.deleteBoundingVolumes();
  mesh.addExplicitBoundingVolume(ball(1.0));
  mesh.addExplicitBoundingVolume(rod(a, b, 0.05));
  return sceneOf(mesh, OxCoordinateSystemTransformation(base));
}

TEST(OxStageIBarbellGraspingRh, GraspsTheBoundingCapsuleInSystemCoordinates) {
  Barbell grasp;
  OxStatedSystem const scene = barbellScene(OxVector(-0.3, 0.1, 0), OxVector(0.3, 0.1, 0), OxVector(0, 0, 1));
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  expectNear(grasp.capsule().lineSegment().center(), OxVector(0.0, 0.1, 1.0));
  EXPECT_DOUBLE_EQ(grasp.capsule().radius(), 0.05);

  // A plain box is grasped through the capsule bounding its mesh.
  Barbell boxGrasp;
  OxStatedSystem const boxes = sceneOf(box(0.05), OxCoordinateSystemTransformation(OxVector(0.5, 0, 0)));
  ASSERT_TRUE(boxGrasp.calculateGrasp(fingertip(), boxes, 0, boxes, 0));
  expectNear(boxGrasp.capsule().lineSegment().center(), OxVector(0.5, 0.0, 0.0), 1e-9);
  EXPECT_GT(boxGrasp.capsule().radius(), 0.0);
}

TEST(OxStageIBarbellGraspingRh, AnObjectWithoutShapeOrIndexIsRefused) {
  Barbell grasp;
  OxStatedSystem const scene = barbellScene(OxVector(-0.3, 0, 0), OxVector(0.3, 0, 0));
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  Ox::PrintCapture messages;
  EXPECT_FALSE(grasp.calculateGrasp(fingertip(), sceneWithoutShape(), 0, scene, 0));
  EXPECT_EQ(messages.text(), "OxStageIBarbellGraspingRh::calculateGrasp() Error: object has no shape.\n");
  messages.clear();
  EXPECT_FALSE(grasp.calculateGrasp(fingertip(), scene, 1, scene, 0));
  EXPECT_EQ(messages.count(), 1);
  EXPECT_DOUBLE_EQ(grasp.capsule().radius(), 0.05);
}

TEST(OxStageIBarbellGraspingRh, PalmAngleFollowsTheBar) {
  struct Case {
    char const* name;
    OxVector a;
    OxVector b;
    double pitch;
  };
  Case const cases[] = {
      {"along x", OxVector(-0.3, 0, 0), OxVector(0.3, 0, 0), -M_PI / 2.0 - 0.1},
      {"along -x", OxVector(0.3, 0, 0), OxVector(-0.3, 0, 0), M_PI / 2.0 - 0.1},
      {"along z", OxVector(0, 0, -0.3), OxVector(0, 0, 0.3), -0.1},
      {"along -z", OxVector(0, 0, 0.3), OxVector(0, 0, -0.3), -0.1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Barbell grasp;
    OxStatedSystem const scene = barbellScene(c.a, c.b);
    ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
    OxOrientation expected;
    expected.setFrom321Euler(0.0, c.pitch, M_PI / 2.0);
    expectNear(rotated(grasp.endEffectorPositions(0.5).offsetTransformations()[0].orientation()),
               rotated(expected));
  }
}

TEST(OxStageIBarbellGraspingRh, FingersCloseInTwoFixedPhases) {
  struct Case {
    double progress;
    double palmZ;
    double n0;
    double n1;
  };
  Case const cases[] = {{-0.5, -0.24, 0, 0},  {0.0, -0.24, 0, 0},   {0.3, 0.0, 0, 0},
                        {0.45, 0.0, 0, 0},    {0.6, 0.0, 0.5, 0},   {0.75, 0.0, 1.0, 0},
                        {1.0, 0.0, 1.0, 1.0}, {1.25, 0.0, 1.0, 2.0}};
  Barbell grasp;
  OxVector const centre(0.1, 0.2, 0.3);
  OxStatedSystem const scene = barbellScene(centre - OxVector(0.3, 0, 0), centre + OxVector(0.3, 0, 0));
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  for (Case const& c : cases) {
    SCOPED_TRACE(c.progress);
    OxManipulatorEndEffectorPlacement const& placement = grasp.endEffectorPositions(c.progress);
    ASSERT_EQ(placement.size(), 6u);
    expectNear(placement.offsetTransformations()[0].translation(), centre + OxVector(-0.01, -0.02, c.palmZ));
    for (unsigned int i = 0; i < 5; ++i)
      expectNear(placement.offsetTransformations()[i + 1].translation(),
                 theBase[i] + c.n0 * theN0[i] + c.n1 * theN1[i], 1e-9);
  }
}

TEST(OxStageIBarbellGraspingRh, HoldsWithTheClosedHandAndTwoFingerForces) {
  Barbell grasp;
  EXPECT_EQ(grasp.endEffectorSetForForceControl().size(), 5u);
  OxStatedSystem const scene = barbellScene(OxVector(-0.3, 0, 0), OxVector(0.3, 0, 0));
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  grasp.endEffectorPositions(0.2);
  // The placement fits the five-end-effector set: the closed hand less the little finger.
  OxManipulatorEndEffectorPlacement const hold = grasp.endEffectorPositionsForForceControl();
  OxManipulatorEndEffectorPlacement const closed = grasp.endEffectorPositions(1.0);
  ASSERT_EQ(hold.size(), 5u);
  for (unsigned int i = 0; i < 5; ++i)
    EXPECT_EQ(hold.offsetTransformations()[i], closed.offsetTransformations()[i]);

  grasp.graspForces();
  OxGraspForces const& forces = grasp.graspForces();
  ASSERT_EQ(forces.size(), 1u);
  ASSERT_EQ(forces[0][0].size(), 2u);
  EXPECT_EQ(forces[0][0][0].linkName(), "Thumb_J2_R");
  EXPECT_EQ(forces[0][0][1].linkName(), "Index_J3_R");
  EXPECT_EQ(forces[0][0][1].force().linear(), OxVector(0.1, 0.0, 0.0));

  // Equality looks at the hand part only.
  Barbell other;
  OxStatedSystem const elsewhere = barbellScene(OxVector(0, 0, -1), OxVector(0, 0, 1));
  ASSERT_TRUE(other.calculateGrasp(fingertip(), elsewhere, 0, elsewhere, 0));
  EXPECT_TRUE(other.equality(&grasp));
}

TEST(OxStageIBoxGraspingRh, PlansNoGrasp) {
  OxStageIBoxGraspingRh grasp;
  OxStageIBoxGraspingRh other;
  OxStatedSystem const scene = sceneOf(box());
  Ox::PrintCapture messages;
  EXPECT_FALSE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  EXPECT_EQ(messages.text(), "OxStageIBoxGraspingRh::calculateGrasp() Error: no box grasp is available.\n");
  EXPECT_EQ(messages.lastType(), 4);
  messages.clear();
  EXPECT_FALSE(grasp.calculateGrasp(fingertip(), scene, 4, scene, 0));
  EXPECT_NE(messages.text().find("object index 4"), std::string::npos);

  // Empty placements, whatever a caller wrote into those handed out before.
  grasp.endEffectorPositions(0.3).resize(4);
  grasp.endEffectorPositionsForForceControl().resize(2);
  EXPECT_EQ(other.endEffectorPositions(0.3).size(), 0u);
  EXPECT_EQ(grasp.endEffectorPositions(0.9).size(), 0u);
  EXPECT_EQ(grasp.endEffectorPositionsForForceControl().size(), 0u);

  bool changed = false;
  EXPECT_EQ(grasp.endEffectorSet(0.0, changed).size(), 6u);
  EXPECT_EQ(grasp.endEffectorSetForForceControl().size(), 5u);
  OxGraspForces const& forces = grasp.graspForces();
  ASSERT_EQ(forces.size(), 1u);
  ASSERT_EQ(forces[0][0].size(), 2u);
  EXPECT_EQ(forces[0][0][0].force().linear(), OxVector(0.1, 0.0, 0.0));
}

}  // namespace
