/*
 * Checks a two-row end-effector, which controls x and y of a point, on a planar arm whose
 * placement and Jacobian can be written down by hand. Each test builds the same arm and state,
 * calls the end-effector directly, and compares with cross products or simple numbers. Covered are
 * the fixed and free base, motion relative to a link, the velocity filter, editing from text, and
 * the behaviour when the named link does not exist.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "control/endEffectors/oxXyEndEffector.h"
#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "matrixUtilities/oxReArray.h"
#include "oxEndEffectorTestModels.h"
#include "tests/support/oxSelfTestScratch.h"

// The xy end-effector on a planar two-joint arm.

namespace {

using namespace OxEndEffectorTestModels;

/// Two revolute joints about parallel z axes, links of length 1 and 0.5,
/// the point at the tip of the second link ("l1").
struct PlanarArm {
  OxIndividualManipulator manipulator;
  OxManipulatorActiveState state;
  PlanarArm() {
    // Only the two link lengths are set; the other parameters keep their defaults, which leaves
    // both joint axes parallel to z.
    OxDenavitHartenberg first, second;
    first.setDhA(1.0);
    second.setDhA(0.5);
    OxManipulatorLink l0, l1;
    l0.setLinkKinematics(first);
    l1.setLinkKinematics(second);
    l0.setLabel("l0");
    l1.setLabel("l1");
    // The chain is joined from the tip inwards, so l0 already carries l1 when it goes into the
    // manipulator.
    l0.addChild(l1);
    manipulator.addChild(l0);
    Motion motion;
    // The second link's angle from the x axis is 0.3 + 0.7 = 1.0, which is where the cos(1.0) in
    // the Jacobian test comes from.
    motion.q.pushBack(OxXmlBasicType<double>(0.3));
    motion.q.pushBack(OxXmlBasicType<double>(0.7));
    motion.qd.pushBack(OxXmlBasicType<double>(1.0));
    motion.qd.pushBack(OxXmlBasicType<double>(1.0));
    motion.setInto(manipulator, 0.0, state);
  }
};

OxXyEndEffector onTip() {
  OxXyEndEffector e;
  e.setLinkIdentifier("l1");
  return e;
}

// For a revolute joint the column is the axis crossed with the vector from the joint to the point.
// Joint 0 lies at the origin and joint 1 at the elbow, so the vectors are p and p - elbow.
TEST(OxXyEndEffector, JacobianOfAPlanarArmAndItsQuarterTurn) {
  PlanarArm arm;
  OxXyEndEffector e = onTip();
  OxCoordinateSystemTransformation tip;
  e.calculatePlacement(arm.manipulator, arm.state, tip);
  OxVector const p = tip.translation();
  EXPECT_NEAR(p.x, std::cos(0.3) + 0.5 * std::cos(1.0), 1e-12);
  OxVector const elbow(std::cos(0.3), std::sin(0.3), 0.0);
  OxReArray J;
  // The flag true stands for a fixed base and gives one column per joint, two here. With false,
  // six base columns follow the joints.
  e.insertJacobianComponent(arm.manipulator, 0, OxEndEffectorRelativeLinkData(), true, arm.state, J);
  ASSERT_EQ(J.rows(), 2u);
  ASSERT_EQ(J[0].size(), 2u);
  OxVector const z(0, 0, 1);
  OxVector const c0 = z.cross(p), c1 = z.cross(p - elbow);
  EXPECT_NEAR(J[0][0], c0.x, 1e-12);
  EXPECT_NEAR(J[1][0], c0.y, 1e-12);
  EXPECT_NEAR(J[0][1], c1.x, 1e-12);
  EXPECT_NEAR(J[1][1], c1.y, 1e-12);

  OxXyEndEffector turned = e;
  // A quarter turn about z. The turned x axis lies along the old y axis and the turned y axis
  // along the old negative x axis, so the first row becomes the old second row and the second row
  // the old first row negated.
  turned.setXyOrientation(OxOrientation(std::sqrt(0.5), 0.0, 0.0, std::sqrt(0.5)));
  OxReArray T;
  turned.insertJacobianComponent(arm.manipulator, 0, OxEndEffectorRelativeLinkData(), true, arm.state, T);
  for (unsigned int j = 0; j < 2; ++j) {
    EXPECT_NEAR(T[0][j], J[1][j], 1e-12);
    EXPECT_NEAR(T[1][j], -J[0][j], 1e-12);
  }
}

TEST(OxXyEndEffector, FreeBaseColumnsAndRelativeToItsOwnLink) {
  PlanarArm arm;
  OxXyEndEffector e = onTip();
  // The offset along z makes r.z non-zero, so the base rotations about x and y show up in the
  // expected rows.
  e.setPoint(OxVector(0.0, 0.0, 0.25));
  OxCoordinateSystemTransformation tip;
  e.calculatePlacement(arm.manipulator, arm.state, tip);
  OxVector const r = tip.translation();
  OxReArray J;
  e.insertJacobianComponent(arm.manipulator, 0, OxEndEffectorRelativeLinkData(), false, arm.state, J);
  ASSERT_EQ(J[0].size(), 8u);
  // Columns 2 to 4 are base translation and 5 to 7 base rotation. The rotation part is the angular
  // velocity crossed with r: x gets r.z from the turn about y and -r.y from the turn about z.
  double const row0[6] = {1, 0, 0, 0, r.z, -r.y}, row1[6] = {0, 1, 0, -r.z, 0, r.x};
  for (unsigned int k = 0; k < 6; ++k) {
    EXPECT_NEAR(J[0][2 + k], row0[k], 1e-12) << k;
    EXPECT_NEAR(J[1][2 + k], row1[k], 1e-12) << k;
  }
  OxEndEffectorRelativeLinkData own;
  own.setIsRelativeLink(true);
  own.setRelativeLinkID("l1");
  // A point does not move relative to the link it is fixed to, so every entry has to be 0. J still
  // holds the earlier values, so they have to be overwritten.
  e.insertJacobianComponent(arm.manipulator, 0, own, false, arm.state, J);
  OxEndEffector::SparsityMatrix S;
  e.insertSparsityComponent(arm.manipulator, 0, own, false, S);
  for (unsigned int r2 = 0; r2 < 2; ++r2)
    for (unsigned int k = 0; k < 8; ++k) {
      EXPECT_NEAR(J[r2][k], 0.0, 1e-12) << r2 << ", " << k;
      // The sparsity pattern tells where entries may be non-zero, not where they are: both joint
      // columns stay marked although their values cancel, while the base columns are cleared.
      EXPECT_EQ(S[r2][k], k < 2) << r2 << ", " << k;
    }
}

TEST(OxXyEndEffector, FilterSizesWeightsAndEditing) {
  PlanarArm arm;
  OxXyEndEffector e = onTip();
  OxCoordinateSystemTransformation tip;
  e.calculatePlacement(arm.manipulator, arm.state, tip);
  OxEndEffector::ValueVector none, out;
  // The target is the present placement and there is no feed-forward, so the result is zero, yet
  // it still has two entries.
  e.filterEndEffectorVelocity(arm.manipulator, tip, none, 0.01, arm.state, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(out[0].value(), 0.0, 1e-12);
  EXPECT_NEAR(out[1].value(), 0.0, 1e-12);
  OxEndEffector::ValueVector three(3, OxXmlBasicType<double>(0.1));
  // The target is 3 away in y and 9 in z. The z part must not count: x then keeps only its
  // feed-forward of 0.1, and the whole threshold of 1.0 goes to y.
  OxCoordinateSystemTransformation const far(tip.translation() + OxVector(0.0, 3.0, 9.0));
  e.filterEndEffectorVelocity(arm.manipulator, far, three, 0.01, arm.state, out);
  EXPECT_NEAR(out[0].value(), 0.1, 1e-12);
  EXPECT_NEAR(out[1].value(), 1.0 + 0.1, 1e-12);  // cut to the threshold, plus feed-forward

  // The vectors start with five entries to show that both calls cut them to two.
  OxEndEffector::ValueVector v(5), a(5);
  e.calculateVelocity(arm.manipulator, arm.state, v, 0);
  e.calculateAcceleration(arm.manipulator, arm.state, a, 0);
  EXPECT_EQ(v.size(), 2u);
  EXPECT_EQ(a.size(), 2u);
  OxReArray W;
  e.insertErrorWeightComponent(0, W);
  ASSERT_EQ(W.rows(), 2u);
  EXPECT_EQ(W[0][0], 1.0);
  EXPECT_EQ(W[1][0], 1.0);

  OxEndEffector::StringVector values(8);
  char const* texts[] = {"1", "2", "3", "0", "0", "0", "1", "0.5"};
  // The first three texts are the point, the next three the orientation, where zeros give the
  // identity, and the last one the motion threshold.
  for (unsigned int i = 0; i < 8; ++i) values[i].value() = texts[i];
  e.setEditableValues(values);
  EXPECT_EQ(e.point(), OxVector(1, 2, 3));
  EXPECT_TRUE(e.xyOrientation().approxEq(OxOrientation(), 1e-15));
  EXPECT_EQ(e.motionThreshold(), 0.5);
  OxEndEffector::StringVector nine(9);
  // Nine values are one too many, and the point keeps its earlier coordinates.
  e.setEditableValues(nine);
  EXPECT_EQ(e.point(), OxVector(1, 2, 3));
  // Only x and y enter the distance: the root of 9 + 16 is 5, whereas z would make it 13.
  EXPECT_EQ(e.difference(OxCoordinateSystemTransformation(), OxCoordinateSystemTransformation(OxVector(3, 4, 12))),
            5.0);
}

// Each call names itself in its message, so the capture is cleared between calls to compare one
// message at a time.
TEST(OxXyEndEffector, MissingLinkWarnsAndHolds) {
  PlanarArm arm;
  OxXyEndEffector e;
  e.setLinkIdentifier("nowhere");
  Ox::PrintCapture capture;
  // The desired velocity is non-zero, so the zeros below show that a missing link drops the
  // feed-forward along with the position error.
  OxEndEffector::ValueVector desired(2, OxXmlBasicType<double>(0.3)), out;
  e.filterEndEffectorVelocity(arm.manipulator, OxCoordinateSystemTransformation(OxVector(5, 5, 0)), desired, 0.01,
                              arm.state, out);
  EXPECT_EQ(capture.text(), "OxXyEndEffector::calculate2DPointPlacement(): bad label on point end effector: nowhere.\n");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].value(), 0.0);
  EXPECT_EQ(out[1].value(), 0.0);
  capture.clear();
  OxReArray J;
  e.insertJacobianComponent(arm.manipulator, 0, OxEndEffectorRelativeLinkData(), true, arm.state, J);
  EXPECT_EQ(capture.text(), "OxXyEndEffector::insertJacobianComponent(): bad label on end effector: nowhere.\n");
  capture.clear();
  OxXyEndEffector::SparsityMatrix S;
  e.insertSparsityComponent(arm.manipulator, 0, OxEndEffectorRelativeLinkData(), true, S);
  EXPECT_EQ(capture.text(),
            "OxXyEndEffector::insertSparsityComponent(): bad label on end effector: nowhere.\n");
  capture.clear();
  OxCoordinateSystemTransformation const kept(OxVector(1, 2, 3));
  // Starts from a recognisable placement, because a failed lookup has to leave the caller's value
  // untouched.
  OxCoordinateSystemTransformation placement = kept;
  e.calculatePlacement(arm.manipulator, arm.state, placement);
  EXPECT_EQ(capture.text(), "OxXyEndEffector::calculatePlacement(): bad label on end effector: nowhere.\n");
  EXPECT_TRUE(placement == kept);
}

using OxXySelfTest = OxSelfTestScratch;

TEST_F(OxXySelfTest, XyEndEffector) { EXPECT_TRUE(OxXyEndEffector().selfTest()); }

}  // namespace
