/*
 * Checks two end-effectors by hand-worked numbers: one follows the centre of mass, the other a
 * weighted sum of joint positions. The kinematic tests build a small manipulator, fill an active
 * state for it, and pass both to the placement, Jacobian, velocity or filter calls. The state has
 * to come from the same manipulator that is passed with it. In the Jacobian and sparsity calls the
 * flag after the relative-link data stands for a fixed base: true gives joint columns alone, false
 * appends six base columns. Joint rates are 1, so a one-joint velocity equals its Jacobian column.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control/endEffectors/oxCenterOfMassEndEffector.h"
#include "control/endEffectors/oxLinearConstraintEndEffector.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "matrixUtilities/oxReArray.h"
#include "oxEndEffectorTestModels.h"
#include "tests/support/oxSelfTestScratch.h"

// The centre-of-mass and linear-constraint end-effectors on small models
// whose answers are known by hand.

namespace {

using namespace OxEndEffectorTestModels;

/// One link about (or along) the base z axis carrying 2 kg at `mass` in its
/// primary frame, on a massless base.
OxIndividualManipulator oneLink(bool prismatic, OxVector const& mass) {
  OxDenavitHartenberg dh;
  if (prismatic) dh.setJointType(OxDenavitHartenberg::Prismatic);
  OxManipulatorLink link;
  link.setLinkKinematics(dh);
  OxRigidBodyMassProperties body = OxRigidBodyMassProperties::pointMass(2.0);
  // The point mass starts at the frame's origin and is shifted to `mass`, so (1, 0, 0) puts it at
  // radius 1 from a revolute axis.
  body.transformBy(mass);
  link.setMassProperties(body);
  link.setLabel("l0");
  OxIndividualManipulator m;
  // With no mass in the base, the link alone decides the centre of mass. A heavy base would pull
  // it towards the origin and change every expected number.
  m.setMassProperties(OxRigidBodyMassProperties());
  m.addChild(link);
  return m;
}

/// Joints at q with rate 1, base at the origin and at rest.
void setState(OxIndividualManipulator const& m, std::vector<double> const& q, OxManipulatorActiveState& s) {
  // Position and rate are pushed in pairs, so q and qd have equal length. Callers must give one
  // value per joint of m.
  Motion motion;
  for (double v : q) {
    motion.q.pushBack(OxXmlBasicType<double>(v));
    motion.qd.pushBack(OxXmlBasicType<double>(1.0));
  }
  motion.setInto(m, 0.0, s);
}

// Takes the first three rows of column j, so J needs at least three rows and more than j columns.
std::vector<double> column(OxReArray const& J, unsigned int j) { return {J[0][j], J[1][j], J[2][j]}; }

// For a revolute joint the column is axis x offset: (0, 0, 1) x (1, 0, 0) = (0, 1, 0). At rate 1
// the velocity is the same vector. The last argument of calculateVelocity is the index of the
// first entry written, here 0, so v ends with 3 entries.
TEST(OxCenterOfMassEndEffector, OneLinkPlacementJacobianAndVelocity) {
  OxCenterOfMassEndEffector const e;
  OxIndividualManipulator const revolute = oneLink(false, OxVector(1, 0, 0));
  OxManipulatorActiveState s;
  setState(revolute, {0.0}, s);
  OxCoordinateSystemTransformation c;
  e.calculatePlacement(revolute, s, c);
  EXPECT_TRUE(c.translation().approxEq(OxVector(1, 0, 0), 1e-12));
  OxReArray J;
  e.insertJacobianComponent(revolute, 0, OxEndEffectorRelativeLinkData(), true, s, J);
  ASSERT_EQ(J.rows(), 3u);
  ASSERT_EQ(J[0].size(), 1u);
  EXPECT_EQ(column(J, 0), std::vector<double>({0.0, 1.0, 0.0}));
  OxEndEffector::ValueVector v;
  e.calculateVelocity(revolute, s, v, 0);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[0].value(), 0.0, 1e-12);
  EXPECT_NEAR(v[1].value(), 1.0, 1e-12);
  EXPECT_NEAR(v[2].value(), 0.0, 1e-12);

  // A sliding joint moves the mass along its axis wherever the mass sits, so the column is the
  // axis (0, 0, 1) and the offset of 1 along x has no effect. J still holds the revolute result
  // and must be overwritten.
  OxIndividualManipulator const prismatic = oneLink(true, OxVector(1, 0, 0));
  setState(prismatic, {0.0}, s);
  e.insertJacobianComponent(prismatic, 0, OxEndEffectorRelativeLinkData(), true, s, J);
  EXPECT_EQ(column(J, 0), std::vector<double>({0.0, 0.0, 1.0}));
}

TEST(OxCenterOfMassEndEffector, FreeBaseBlockAndItsAbsenceRelativeToALink) {
  OxCenterOfMassEndEffector const e;
  OxIndividualManipulator const m = oneLink(false, OxVector(0, 0, 1));
  OxManipulatorActiveState s;
  setState(m, {0.0}, s);
  OxReArray J;
  e.insertJacobianComponent(m, 0, OxEndEffectorRelativeLinkData(), false, s, J);
  // One joint column plus six base columns. The joint comes first, which is why the base block is
  // read from column 1 + k.
  ASSERT_EQ(J[0].size(), 7u);
  // The first three columns are base translation, which carries the mass along unchanged. The last
  // three are base rotation w x r with r = (0, 0, 1), that is (wy, -wx, 0): a 1 in row 0 for wy
  // and a -1 in row 1 for wx. Rotation about z passes through the mass and gives a zero column.
  std::vector<std::vector<double> > const block = {
      {1, 0, 0, 0, 1, 0}, {0, 1, 0, -1, 0, 0}, {0, 0, 1, 0, 0, 0}};
  for (unsigned int r = 0; r < 3; ++r)
    for (unsigned int k = 0; k < 6; ++k) EXPECT_NEAR(J[r][1 + k], block[r][k], 1e-12) << r << ", " << k;

  // Measured relative to a link of the same manipulator, base motion carries both along and
  // cancels. J still holds the nonzero block from the call above, so the zeros must be written by
  // this one.
  OxEndEffectorRelativeLinkData relative;
  relative.setIsRelativeLink(true);
  relative.setRelativeLinkID("l0");
  e.insertJacobianComponent(m, 0, relative, false, s, J);
  OxEndEffector::SparsityMatrix S;
  e.insertSparsityComponent(m, 0, relative, false, S);
  unsigned int marked = 0;
  for (unsigned int r = 0; r < 3; ++r)
    for (unsigned int k = 0; k < 6; ++k) {
      EXPECT_EQ(J[r][1 + k], 0.0);
      marked += S[r][1 + k] ? 1 : 0;
    }
  // The sparsity pattern still marks 9 of the 18 base entries although their values are zero here,
  // so a marked entry means that a value may be nonzero, not that it is.
  EXPECT_EQ(marked, 9u);
}

// With a total mass of zero there is no weighted mean to form. The placement then falls back to
// the base origin, and the rows, velocity and acceleration are zero even though the joint is at
// 0.4 and turning.
TEST(OxCenterOfMassEndEffector, MasslessManipulatorSitsAtTheBaseWithZeroRows) {
  OxCenterOfMassEndEffector const e;
  OxIndividualManipulator m = oneLink(false, OxVector(1, 0, 0));
  // Works on a copy of the link, whose mass is cleared before it goes into a new manipulator; m
  // itself keeps its 2 kg.
  OxManipulatorLink link = *m.linkByIndex(0);
  link.setMassProperties(OxRigidBodyMassProperties());
  OxIndividualManipulator massless;
  massless.setMassProperties(OxRigidBodyMassProperties());
  massless.addChild(link);
  OxManipulatorActiveState s;
  setState(massless, {0.4}, s);
  OxCoordinateSystemTransformation c;
  e.calculatePlacement(massless, s, c);
  EXPECT_TRUE(c.translation().approxEq(OxVector(0, 0, 0), 1e-12));
  OxReArray J;
  e.insertJacobianComponent(massless, 0, OxEndEffectorRelativeLinkData(), false, s, J);
  for (unsigned int r = 0; r < 3; ++r) EXPECT_EQ(J[r][0], 0.0);
  OxEndEffector::ValueVector v, a;
  // Start index 1 puts the three components in entries 1 to 3, so both vectors grow to 4 entries.
  // Entry 0 lies before the block and is not compared.
  e.calculateVelocity(massless, s, v, 1);
  e.calculateAcceleration(massless, s, a, 1);
  ASSERT_EQ(v.size(), 4u);
  ASSERT_EQ(a.size(), 4u);
  for (unsigned int r = 1; r < 4; ++r) EXPECT_EQ(v[r].value() + a[r].value(), 0.0);
}

TEST(OxCenterOfMassEndEffector, AccelerationIsWrittenAndTheThresholdEditable) {
  // A point mass at radius 1 turning at 1 rad/s: centripetal acceleration 1
  // towards the axis.
  OxCenterOfMassEndEffector e;
  OxIndividualManipulator const m = oneLink(false, OxVector(1, 0, 0));
  OxManipulatorActiveState s;
  setState(m, {0.0}, s);
  // Starts too long and filled with 9 to show that the call resizes to 3 entries and assigns
  // rather than adds: adding would leave 8 in the first entry instead of -1.
  OxEndEffector::ValueVector a(5, OxXmlBasicType<double>(9.0));
  e.calculateAcceleration(m, s, a, 0);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_NEAR(a[0].value(), -1.0, 1e-12);
  EXPECT_NEAR(a[1].value(), 0.0, 1e-12);
  EXPECT_NEAR(a[2].value(), 0.0, 1e-12);

  // A list of the wrong length is ignored as a whole, so the threshold stays at its initial 1. The
  // one-entry list that follows is accepted and parsed.
  OxEndEffector::StringVector two(2);
  e.setEditableValues(two);
  EXPECT_EQ(e.motionThreshold(), 1.0);
  OxEndEffector::StringVector one(1);
  one[0].value() = "0.5";
  e.setEditableValues(one);
  EXPECT_EQ(e.motionThreshold(), 0.5);
  EXPECT_EQ(OxSTRING2DOUBLE(e.editableValues()[0].value()), 0.5);
  EXPECT_EQ(e.editingLabels().size(), 1u);
}

TEST(OxCenterOfMassEndEffector, FilterSteersTheCentreOfMassToTheTarget) {
  OxCenterOfMassEndEffector const e;
  OxIndividualManipulator const m = oneLink(false, OxVector(1, 0, 0));
  OxManipulatorActiveState s;
  setState(m, {0.0}, s);
  // The feed-forward has one entry for a three-component velocity; the entries it lacks count as
  // zero. So y is purely 100 * 0.001 = 0.1 and z stays 0.
  OxEndEffector::ValueVector desired(1, OxXmlBasicType<double>(0.25)), out;
  // Gain 200 / max(200 * 0.01, 1) = 100 on an error of 0.001 along y, with
  // 0.25 of feed-forward along x.
  e.filterEndEffectorVelocity(m, OxCoordinateSystemTransformation(OxVector(1, 0.001, 0)), desired, 0.01, s, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_NEAR(out[0].value(), 0.25, 1e-12);
  EXPECT_NEAR(out[1].value(), 0.1, 1e-12);
  EXPECT_NEAR(out[2].value(), 0.0, 1e-12);
}

/// Two links "a" and "b" at joint positions 0.3 and 0.1.
struct CoupledJoints {
  OxIndividualManipulator manipulator;
  OxManipulatorActiveState state;
  // The chain is base, a, b, so a is joint 0 and b is joint 1. The state is filled last, from the
  // finished manipulator.
  CoupledJoints() {
    std::vector<OxArmFixture::LinkSpec> const specs = OxArmFixture::randomChain(2, 3);
    OxManipulatorLink a = OxArmFixture::linkOf(specs[0]);
    OxManipulatorLink b = OxArmFixture::linkOf(specs[1]);
    a.setLabel("a");
    b.setLabel("b");
    a.addChild(b);
    manipulator.setLabel("base");
    manipulator.addChild(a);
    setState(manipulator, {0.3, 0.1}, state);
  }
};

// Labels and weights are sized separately, so the lists may differ in length; one caller passes a
// label and no weights.
OxLinearConstraintEndEffector coupling(std::vector<std::string> const& labels, std::vector<double> const& weights) {
  OxEndEffector::StringVector l(labels.size());
  for (unsigned int i = 0; i < labels.size(); ++i) l[i].value() = labels[i];
  OxEndEffector::ValueVector w(weights.size());
  for (unsigned int i = 0; i < weights.size(); ++i) w[i].value() = weights[i];
  OxLinearConstraintEndEffector e;
  e.setLinkLabels(l);
  e.setLinkWeights(w);
  return e;
}

TEST(OxLinearConstraintEndEffector, InteractiveValueAndClampedVelocity) {
  CoupledJoints f;
  OxLinearConstraintEndEffector e = coupling({"a", "b"}, {1.0, -1.0});
  OxCoordinateSystemTransformation c(OxVector(4, 5, 6));
  e.calculatePlacement(f.manipulator, f.state, c);
  // The weighted sum is 1 * 0.3 - 1 * 0.1 = 0.2 and goes into z alone, so x keeps the 4 it came in
  // with.
  EXPECT_NEAR(c.translation().z, 0.2, 1e-15);
  EXPECT_EQ(c.translation().x, 4.0);
  OxEndEffector::ValueVector out;
  OxCoordinateSystemTransformation const desired;
  // The target z is 0, so the error is -0.2 and the initial gain drives the result to the limit of
  // -1. With gain 2 it is 2 * -0.2 = -0.4, inside the limit. `out` serves as both the incoming
  // velocity and the result, and the -1 left by the first call does not leak into the second.
  e.filterEndEffectorVelocity(f.manipulator, desired, out, 0.01, f.state, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_DOUBLE_EQ(out[0].value(), -1.0);
  e.setGain(2.0);
  e.filterEndEffectorVelocity(f.manipulator, desired, out, 0.01, f.state, out);
  EXPECT_NEAR(out[0].value(), -0.4, 1e-15);

  // When not interactive, the placement is left as passed in and the filter asks for zero
  // velocity, whatever the error.
  e.setIsInteractive(false);
  OxCoordinateSystemTransformation unchanged(OxVector(4, 5, 6));
  e.calculatePlacement(f.manipulator, f.state, unchanged);
  EXPECT_EQ(unchanged.translation().z, 6.0);
  e.filterEndEffectorVelocity(f.manipulator, desired, out, 0.01, f.state, out);
  EXPECT_EQ(out[0].value(), 0.0);
}

TEST(OxLinearConstraintEndEffector, BadLabelsWarnOnceAndContributeNothing) {
  CoupledJoints f;
  // Weights belong to labels by position, so b keeps its own 2 although the label before it is
  // rejected. The row has 2 joint columns and 6 base columns, with the 2 in b's column.
  OxLinearConstraintEndEffector e = coupling({"base", "b", "nowhere"}, {5.0, 2.0, 3.0});
  Ox::PrintCapture capture;
  OxReArray J;
  e.insertJacobianComponent(f.manipulator, 0, OxEndEffectorRelativeLinkData(), false, f.state, J);
  EXPECT_EQ(capture.text(),
            "OxLinearConstraintEndEffector::setLinkIndices(): error: label is for base link\n"
            "OxLinearConstraintEndEffector::setLinkIndices(): bad label: nowhere.\n");
  ASSERT_EQ(J.rows(), 1u);
  EXPECT_EQ(J[0], std::vector<double>({0, 2, 0, 0, 0, 0, 0, 0}));
  OxEndEffector::SparsityMatrix S;
  e.insertSparsityComponent(f.manipulator, 0, OxEndEffectorRelativeLinkData(), true, S);
  EXPECT_EQ(S[0], std::vector<bool>({false, true}));
  EXPECT_EQ(capture.count(), 2);  // the caches are not built again

  // New labels force the link indices to be looked up again, while the weights stay {5, 2, 3}.
  // Label a is now first and takes the 5, giving {5, 0} on a fixed base.
  e.setLinkLabels(coupling({"a"}, {}).linkLabels());
  e.insertJacobianComponent(f.manipulator, 0, OxEndEffectorRelativeLinkData(), true, f.state, J);
  EXPECT_EQ(J[0], std::vector<double>({5, 0}));
}

TEST(OxLinearConstraintEndEffector, NoValidLabelHoldsStillAndRowsAreZero) {
  CoupledJoints f;
  OxLinearConstraintEndEffector e = coupling({"nowhere"}, {1.0});
  e.setWeightedSum(0.5);
  Ox::PrintCapture capture;
  OxCoordinateSystemTransformation c;
  e.calculatePlacement(f.manipulator, f.state, c);
  // The placement is the joint sum minus the weighted sum: no valid label contributes, so 0 - 0.5
  // = -0.5.
  EXPECT_EQ(c.translation().z, -0.5);
  OxEndEffector::ValueVector out;
  // The target of 9 is far from -0.5, yet no joint could reduce the error, so the filter returns 0
  // instead of a clamped velocity.
  e.filterEndEffectorVelocity(f.manipulator, OxCoordinateSystemTransformation(OxVector(0, 0, 9)), out, 0.01,
                              f.state, out);
  EXPECT_EQ(out[0].value(), 0.0);
  OxEndEffector::ValueVector v;
  e.calculateVelocity(f.manipulator, f.state, v, 2);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[2].value(), 0.0);
}

TEST(OxLinearConstraintEndEffector, EditableValues) {
  OxLinearConstraintEndEffector e = OxLinearConstraintEndEffector::testObject();
  // Three texts are too few, and none is applied. Four are read in the order label, weighted sum,
  // gain, threshold. The single label replaces the whole label list and gets weight 1.
  OxEndEffector::StringVector three(3);
  e.setEditableValues(three);
  EXPECT_EQ(e, OxLinearConstraintEndEffector::testObject());
  OxEndEffector::StringVector four(4);
  char const* texts[] = {"joint2", "0.5", "10", "0.2"};
  for (unsigned int i = 0; i < 4; ++i) four[i].value() = texts[i];
  e.setEditableValues(four);
  ASSERT_EQ(e.linkLabels().size(), 1u);
  EXPECT_EQ(e.linkLabels()[0].value(), "joint2");
  ASSERT_EQ(e.linkWeights().size(), 1u);
  EXPECT_EQ(e.linkWeights()[0].value(), 1.0);
  EXPECT_EQ(e.weightedSum(), 0.5);
  EXPECT_EQ(e.gain(), 10.0);
  EXPECT_EQ(e.threshold(), 0.2);
  EXPECT_EQ(e.editableValues()[0].value(), "joint2");
  EXPECT_EQ(OxLinearConstraintEndEffector().editableValues()[0].value(), "");
}

using OxBalanceAndCouplingSelfTest = OxSelfTestScratch;

TEST_F(OxBalanceAndCouplingSelfTest, CenterOfMassEndEffector) { EXPECT_TRUE(OxCenterOfMassEndEffector().selfTest()); }
TEST_F(OxBalanceAndCouplingSelfTest, LinearConstraintEndEffector) {
  EXPECT_TRUE(OxLinearConstraintEndEffector().selfTest());
}

}  // namespace
