#include <gtest/gtest.h>

#include <cmath>

#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "foundCore/oxPrint.h"
#include "grasping/stageOne/oxStageICapsuleGraspingRh.h"
#include "tests/grasping/oxGraspScenes.h"

namespace {

using namespace OxGraspScenes;
using Capsule = OxStageICapsuleGraspingRh;

OxVector rotated(OxOrientation const& q) { return q * OxVector(0.3, -0.5, 0.7); }

OxOrientation euler(double pitch, double roll) {
  OxOrientation q;
  q.setFrom321Euler(0.0, pitch, roll);
  return q;
}

OxStatedSystem rodScene(double radius, OxVector const& base = OxVector(0.0, 0.0, 0.0)) {
  return sceneOf(rod(OxVector(-1.0, 0.0, 0.0), OxVector(1.0, 0.0, 0.0), radius),
                 OxCoordinateSystemTransformation(base));
}

TEST(OxStageICapsuleGraspingRh, GraspsTheCapsuleInSystemCoordinates) {
  Capsule grasp;
  OxStatedSystem const scene = rodScene(2.5);
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  EXPECT_DOUBLE_EQ(grasp.capsule().radius(), 2.5);
  expectNear(grasp.capsule().lineSegment().endpoint0(), OxVector(-1.0, 0.0, 0.0));
  expectNear(grasp.capsule().lineSegment().endpoint1(), OxVector(1.0, 0.0, 0.0));
  OxManipulatorEndEffectorPlacement const& approach = grasp.endEffectorPositions(0.0);
  ASSERT_EQ(approach.size(), 6u);
  expectNear(approach.offsetTransformations()[0].translation(), OxVector(0.0, 2.58, 0.0));
  expectNear(rotated(approach.offsetTransformations()[0].orientation()),
             rotated(euler(-M_PI / 2.0 + 0.35, -1.5907963267948966)));
  for (unsigned int i = 0; i < 5; ++i)
    expectNear(approach.offsetTransformations()[i + 1].translation(), Capsule::s_InitialTipPositions[i]);

  Capsule moved;
  OxStatedSystem const raised = rodScene(2.5, OxVector(0.0, 0.0, 1.0));
  ASSERT_TRUE(moved.calculateGrasp(fingertip(), raised, 0, raised, 0));
  expectNear(moved.capsule().lineSegment().endpoint0(), OxVector(-1.0, 0.0, 1.0));
  expectNear(moved.capsule().lineSegment().endpoint1(), OxVector(1.0, 0.0, 1.0));

  // A box bounded first by a capsule is grasped as that capsule.
  OxStatedSystem const bounded = sceneOf(boxBoundedBy(rod(OxVector(0, 0, -0.1), OxVector(0, 0, 0.1), 0.04)));
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), bounded, 0, bounded, 0));
  EXPECT_DOUBLE_EQ(grasp.capsule().radius(), 0.04);
}

TEST(OxStageICapsuleGraspingRh, RefusesWhatIsNotACapsule) {
  struct Case {
    char const* name;
    OxStatedSystem scene;
    unsigned int index;
  };
  Case const cases[] = {
      {"a box", sceneOf(box()), 0},
      {"a sphere", sceneOf(ball(0.05)), 0},
      {"no shape", sceneWithoutShape(), 0},
      {"a union of two capsule-bounded boxes",
       sceneOf(unionOf(boxBoundedBy(rod(OxVector(0, 0, 0), OxVector(1, 0, 0), 0.1)),
                       boxBoundedBy(rod(OxVector(0, 0, 0), OxVector(0, 1, 0), 0.1)))),
       0},
      {"an index past the objects", rodScene(0.03), 2},
  };
  Capsule grasp;
  OxStatedSystem const scene = rodScene(0.03);
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  Ox::PrintCapture messages;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    EXPECT_FALSE(grasp.calculateGrasp(fingertip(), c.scene, c.index, c.scene, 0));
    EXPECT_EQ(messages.count(), 1);
    if (c.index == 0) {
      EXPECT_EQ(messages.text(),
                "OxStageICapsuleGraspingRh::calculateGrasp() Error: object is not a capsule.\n");
    }
    EXPECT_DOUBLE_EQ(grasp.capsule().radius(), 0.03);
  }
}

TEST(OxStageICapsuleGraspingRh, RefusesACapsuleThatIsNotFinite) {
  double const nan = std::nan("");
  double const inf = HUGE_VAL;
  struct Case {
    char const* name;
    OxStatedSystem scene;
  };
  Case const cases[] = {
      {"a NaN radius", rodScene(nan)},
      {"an infinite radius", rodScene(inf)},
      {"a NaN end", sceneOf(rod(OxVector(0.0, 0.0, 0.0), OxVector(0.0, 0.0, nan), 0.03))},
      {"an infinite base", rodScene(0.03, OxVector(0.0, inf, 0.0))},
  };
  Capsule grasp;
  OxStatedSystem const scene = rodScene(0.03);
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  Ox::PrintCapture messages;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    EXPECT_FALSE(grasp.calculateGrasp(fingertip(), c.scene, 0, c.scene, 0));
    EXPECT_EQ(messages.text(),
              "OxStageICapsuleGraspingRh::calculateGrasp() Error: the capsule's radius or axis is not "
              "finite.\n");
    EXPECT_EQ(messages.lastType(), 4);
    EXPECT_DOUBLE_EQ(grasp.capsule().radius(), 0.03);
    expectNear(grasp.capsule().lineSegment().endpoint0(), OxVector(-1.0, 0.0, 0.0));
  }
}

TEST(OxStageICapsuleGraspingRh, AxisAngleTurnsTheAxisToPositiveZ) {
  EXPECT_DOUBLE_EQ(Capsule::axisAngle(OxVector(2, 0, 0)), -M_PI / 2.0);
  EXPECT_DOUBLE_EQ(Capsule::axisAngle(OxVector(0, 0, -2)), 0.0);
  EXPECT_DOUBLE_EQ(Capsule::axisAngle(OxVector(0, 0, 2)), 0.0);
  EXPECT_DOUBLE_EQ(Capsule::axisAngle(OxVector(1, 0, -1)), Capsule::axisAngle(OxVector(-1, 0, 1)));
}

TEST(OxStageICapsuleGraspingRh, PhasesScaleWithTheRadius) {
  struct Case {
    char const* name;
    double radius;
    double progress;
    double gap;
    double phi;
    double movement0;
    double movement1;
  };
  double const open = -1.5907963267948966;
  double const closed = -1.6457963267948965;
  Case const cases[] = {
      {"approach", 0.03, 0.0, 0.08, open, 0.0, 0.0},
      {"negative progress", 0.03, -1.0, 0.08, open, 0.0, 0.0},
      {"palm closing", 0.03, 0.1, 0.0405, open, 0.0, 0.0},
      {"palm down", 0.03, 0.2, 0.001, open, 0.0, 0.0},
      {"first phase halfway", 0.03, 0.35, 0.001, open, 0.5, 0.0},
      {"first phase done", 0.03, 0.5, 0.001, open, 1.0, 0.0},
      {"second phase begins", 0.03, 0.5000001, -0.001, closed, 1.0, 0.0000002},
      {"closed", 0.03, 1.0, -0.001, closed, 1.0, 1.0},
      {"thick capsule", 0.06, 1.0, 0.001, open, 1.0, 0.0},
      {"thin capsule closes on", 0.015, 1.0, -0.001, closed, 1.0, 3.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Capsule grasp;
    OxStatedSystem const scene =
        sceneOf(rod(OxVector(0.0, 0.0, 0.2), OxVector(0.0, 0.0, 0.6), c.radius));  // along z: a = 0
    ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
    OxManipulatorEndEffectorPlacement const& placement = grasp.endEffectorPositions(c.progress);
    expectNear(placement.offsetTransformations()[0].translation(), OxVector(0.0, c.radius + c.gap, 0.4));
    expectNear(rotated(placement.offsetTransformations()[0].orientation()), rotated(euler(0.35, c.phi)));
    for (unsigned int i = 0; i < 5; ++i)
      expectNear(placement.offsetTransformations()[i + 1].translation(),
                 Capsule::s_InitialTipPositions[i] + c.movement0 * Capsule::s_TipMovements0[i] +
                     c.movement1 * Capsule::s_TipMovements1[i],
                 1e-9);
  }
}

TEST(OxStageICapsuleGraspingRh, HoldsWithPalmAndThumb) {
  Capsule grasp;
  OxStatedSystem const scene = rodScene(0.03);
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  grasp.endEffectorPositions(0.2);
  OxManipulatorEndEffectorPlacement const hold = grasp.endEffectorPositionsForForceControl();
  OxManipulatorEndEffectorPlacement const closed = grasp.endEffectorPositions(1.0);
  ASSERT_EQ(hold.size(), 2u);
  EXPECT_EQ(hold.offsetTransformations()[0], closed.offsetTransformations()[0]);
  EXPECT_EQ(hold.offsetTransformations()[1], closed.offsetTransformations()[1]);

  OxEndEffectorSet const& set = grasp.endEffectorSetForForceControl();
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(&grasp.endEffectorSetForForceControl(), &set);
  EXPECT_EQ(set.endEffectors()[0].linkIdentifier(), "Arm_J6_R");
  EXPECT_EQ(set.endEffectors()[1].linkIdentifier(), "Thumb_J2_R");
  EXPECT_TRUE(set.endEffectors()[1].relativeLinkData().isRelativeLink());
  EXPECT_EQ(set.hardConstraintIndices().size(), 2u);

  grasp.graspForces();
  OxGraspForces const& forces = grasp.graspForces();
  ASSERT_EQ(forces.size(), 1u);
  ASSERT_EQ(forces[0].size(), 1u);
  ASSERT_EQ(forces[0][0].size(), 5u);
  char const* const links[] = {"Thumb_J2_R", "Index_J3_R", "Middle_J3_R", "Ring_J3_R", "Pink_J3_R"};
  for (unsigned int i = 0; i < 5; ++i) {
    EXPECT_EQ(forces[0][0][i].linkName(), links[i]);
    EXPECT_EQ(forces[0][0][i].force().linear(), OxVector(12.0, 0.0, 0.0));
  }
}

/// A capsule grasp whose hand placement has fewer entries than the hand.
class ShortCapsule : public Capsule {
public:
  OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress) override {
    m_short.setOffsetTransformationSize(0);
    for (unsigned int i = 0; i < 5; ++i)
      m_short.addOffsetTransformation(OxCoordinateSystemTransformation(OxVector(i + progress, 0, 0)));
    return m_short;
  }

private:
  OxManipulatorEndEffectorPlacement m_short;
};

TEST(OxStageICapsuleGraspingRh, AShortHandPlacementIsReportedAndHoldsNothingOfIt) {
  ShortCapsule grasp;
  Ox::PrintCapture messages;
  OxManipulatorEndEffectorPlacement const hold = grasp.endEffectorPositionsForForceControl();
  EXPECT_EQ(messages.text(), "OxStageICapsuleGraspingRh::endEffectorPositionsForForceControl(): bad vector size.\n");
  ASSERT_EQ(hold.size(), 2u);
  EXPECT_EQ(hold.offsetTransformations()[0], OxCoordinateSystemTransformation());
  EXPECT_EQ(hold.offsetTransformations()[1], OxCoordinateSystemTransformation());
}

TEST(OxStageICapsuleGraspingRh, CopiesCarryTheGraspedCapsule) {
  Capsule grasp;
  OxStatedSystem const scene = rodScene(0.03);
  ASSERT_TRUE(grasp.calculateGrasp(fingertip(), scene, 0, scene, 0));
  grasp.endEffectorPositions(0.7);
  Capsule const copy(grasp);
  EXPECT_TRUE(copy.equality(&grasp));
  Capsule assigned;
  EXPECT_FALSE(assigned.equality(&grasp));
  assigned = grasp;
  EXPECT_TRUE(assigned.equality(&grasp));
  EXPECT_EQ(assigned.endEffectorPositions(0.7), grasp.endEffectorPositions(0.7));
  // Before a grasp the hand stays in the approach pose.
  Capsule fresh;
  OxManipulatorEndEffectorPlacement const& placement = fresh.endEffectorPositions(1.0);
  expectNear(placement.offsetTransformations()[0].translation(), OxVector(0.0, 0.08, 0.0));
  expectNear(placement.offsetTransformations()[1].translation(), Capsule::s_InitialTipPositions[0]);
}

}  // namespace
