/*
 * Compares the end-effector's Jacobian times known rates with the linear and angular momentum
 * summed independently over the bodies. This is done for each test model with a fixed and with a
 * free base, along with checks that the sparsity pattern covers the Jacobian and that the base
 * block is symmetric. A second test covers the linear-only form, the values the end-effector
 * reports, editing them as text, and copying.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "control/endEffectors/oxSpatialMomentumEndEffector.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "matrixUtilities/oxReArray.h"
#include "oxEndEffectorTestModels.h"
#include "tests/support/oxSelfTestScratch.h"

// The spatial-momentum end-effector: its Jacobian against the momentum
// summed body by body.

namespace {

using namespace OxEndEffectorTestModels;

/// Linear momentum and angular momentum about the base DH origin of every
/// body, base included, from its mass properties and velocity.
void summedMomentum(OxIndividualManipulator const& m, OxManipulatorActiveState& s, OxVector& p, OxVector& h) {
  // Reference point for the angular momentum; every body's moments and velocity are taken about it
  // before they are added.
  OxVector const o = m.dhFrameInSystem(s.activePositionState()).translation();
  p = h = OxVector(0, 0, 0);
  auto add = [&](OxManipulatorLink const& link) {
    OxCoordinateSystemTransformation const P = link.primaryFrameInSystem(s.activePositionState());
    // Shifting the link frame by -o gives mass properties about o in system axes, so the bodies
    // can be summed without further transformation.
    OxRigidBodyMassProperties const body =
        transform(OxCoordinateSystemTransformation(P.translation() - o, P.orientation()), link.massProperties());
    OxGeneralMotion const& V = link.primaryFrameVelocityInSystem(s);
    OxVector const w = V.angular();
    // Velocity of the body-fixed point that is at o at this instant, found from the link origin's
    // velocity and the body's rotation.
    OxVector const vo = V.linear() + w.cross(o - P.translation());
    OxVector const& c = body.firstMoment();
    // The first moment c is mass times the centre's offset from o. For mass 2 at (1, 0, 0),
    // turning at 3 about z with vo zero, c is (2, 0, 0) and w x c is (0, 6, 0): mass 2 times the
    // centre's velocity (0, 3, 0).
    p = p + vo * body.mass() + w.cross(c);
    h = h + c.cross(vo) + body.secondMoment() * w;
  };
  for (unsigned int i = 0; i < m.jointDof(); ++i) add(*m.linkByIndex(i));
  // The manipulator itself is passed as the base link, which the loop over the joints does not
  // reach.
  add(m);
}

TEST(OxSpatialMomentumEndEffector, JacobianTimesRatesIsTheMomentum) {
  for (Model const& model : models())
    for (bool freeBase : {false, true}) {
      SCOPED_TRACE(model.name + (freeBase ? ", free base" : ", fixed base"));
      OxSpatialMomentumEndEffector const e;
      Motion const motion = motionFor(model.manipulator, freeBase);
      OxManipulatorActiveState s;
      motion.setInto(model.manipulator, 0.0, s);
      OxReArray J;
      e.insertJacobianComponent(model.manipulator, 0, OxEndEffectorRelativeLinkData(), !freeBase, s, J);
      ASSERT_EQ(J.rows(), 6u);
      // Follows the Jacobian's column order: joint rates first, then the six base velocity
      // components when the base is free. With a fixed base there are no base columns.
      std::vector<double> rates;
      for (unsigned int i = 0; i < motion.qd.size(); ++i) rates.push_back(motion.qd[i].value());
      if (freeBase)
        for (unsigned int i = 0; i < 6; ++i) rates.push_back(motion.baseVelocity[i]);
      ASSERT_EQ(J[0].size(), rates.size());
      OxVector p, h;
      summedMomentum(model.manipulator, s, p, h);
      double const expected[6] = {p.x, p.y, p.z, h.x, h.y, h.z};
      for (unsigned int r = 0; r < 6; ++r) {
        double sum = 0.0;
        for (unsigned int j = 0; j < rates.size(); ++j) sum += J[r][j] * rates[j];
        // The tolerance grows with the expected value but never drops below 1e-9, so rows whose
        // momentum is zero can still pass.
        EXPECT_NEAR(sum, expected[r], 1e-9 * (1.0 + std::fabs(expected[r]))) << "row " << r;
      }
      OxEndEffector::SparsityMatrix S;
      e.insertSparsityComponent(model.manipulator, 0, OxEndEffectorRelativeLinkData(), !freeBase, S);
      // Checked in one direction only: a nonzero entry must be marked in S, but a marked entry may
      // happen to be zero in this pose.
      for (unsigned int r = 0; r < 6; ++r)
        for (unsigned int j = 0; j < rates.size(); ++j)
          if (std::fabs(J[r][j]) > 1e-12) {
            EXPECT_TRUE(S[r][j]) << r << ", " << j;
          }
      if (freeBase) {
        unsigned int const b = model.manipulator.jointDof();
        for (unsigned int r = 0; r < 6; ++r)
          for (unsigned int k = 0; k < 6; ++k) {
            // The base columns form a 6 by 6 inertia matrix, with rows and columns both ordered
            // linear then angular, and its symmetry is expected to be exact.
            EXPECT_EQ(J[r][b + k], J[k][b + r]);
            EXPECT_EQ(S[r][b + k], S[k][b + r]);
          }
      }
    }
}

TEST(OxSpatialMomentumEndEffector, LinearOnlyRowsAndWhatItReports) {
  Model const& model = models()[0];
  OxSpatialMomentumEndEffector e;
  e.setIncludeAngular(false);
  e.setDesiredLinearMomentum(OxVector(1, 2, 3));
  e.setDesiredAngularMomentum(OxVector(4, 5, 6));
  EXPECT_EQ(e.doc(), 3u);
  OxManipulatorActiveState s;
  motionFor(model.manipulator, true).setInto(model.manipulator, 0.0, s);
  OxEndEffector::ValueVector v;
  // The last argument is the index of the first value: with an offset of 2 and three linear
  // components, v grows to 5 and entries 2 to 4 hold 1, 2, 3.
  e.calculateVelocity(model.manipulator, s, v, 2);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[2].value(), 1.0);
  EXPECT_EQ(v[4].value(), 3.0);
  OxReArray J;
  e.insertJacobianComponent(model.manipulator, 0, OxEndEffectorRelativeLinkData(), false, s, J);
  ASSERT_EQ(J.rows(), 3u);
  unsigned int const b = model.manipulator.jointDof();
  double const mass = model.manipulator.crbi(s).mass();
  // A base translation moves the whole mass at the same velocity, so this block is the total mass
  // times the identity.
  for (unsigned int r = 0; r < 3; ++r)
    for (unsigned int k = 0; k < 3; ++k) EXPECT_EQ(J[r][b + k], r == k ? mass : 0.0);

  e.setIncludeAngular(true);
  // Nine entries of 1.0, so that the acceleration check below can tell that the vector was cut to
  // six and overwritten with zeros.
  OxEndEffector::ValueVector out, a(9, OxXmlBasicType<double>(1.0));
  e.filterEndEffectorVelocity(model.manipulator, pose(OxVector(5, 5, 5), 1.0, OxVector(1, 0, 0)), a, 0.3, s, out);
  ASSERT_EQ(out.size(), 6u);
  // The desired angular momentum about z comes back, not the 1.0 that was passed in.
  EXPECT_EQ(out[5].value(), 6.0);
  e.calculateAcceleration(model.manipulator, s, a, 0);
  ASSERT_EQ(a.size(), 6u);
  for (unsigned int r = 0; r < 6; ++r) EXPECT_EQ(a[r].value(), 0.0);
  // The setting has no effect: the motion threshold stays 0.
  e.setMotionThreshold(5.0);
  EXPECT_EQ(e.motionThreshold(), 0.0);

  OxEndEffector::StringVector six(6);
  // The texts "7" to "12": the first three are read as the linear part, the last three as the
  // angular part.
  for (unsigned int i = 0; i < 6; ++i) six[i].value() = std::to_string(i + 7);
  e.setIsHardConstraint(false);
  e.setEditableValues(six);
  EXPECT_EQ(e.desiredLinearMomentum(), OxVector(7, 8, 9));
  EXPECT_EQ(e.desiredAngularMomentum(), OxVector(10, 11, 12));
  EXPECT_FALSE(e.isHardConstraint());
  OxReArray W;
  e.insertErrorWeightComponent(0, W);
  EXPECT_EQ(W.rows(), 6u);

  OxSpatialMomentumEndEffector const copy(e);
  EXPECT_EQ(copy, e);
  OxReArray K;
  copy.insertJacobianComponent(model.manipulator, 0, OxEndEffectorRelativeLinkData(), false, s, K);
  // J still holds the three linear-only rows from above, so equality with the freshly filled K
  // also shows that nothing of them is left.
  e.insertJacobianComponent(model.manipulator, 0, OxEndEffectorRelativeLinkData(), false, s, J);
  EXPECT_EQ(K, J);
}

using OxSpatialMomentumSelfTest = OxSelfTestScratch;

TEST_F(OxSpatialMomentumSelfTest, SpatialMomentumEndEffector) {
  EXPECT_TRUE(OxSpatialMomentumEndEffector().selfTest());
}

}  // namespace
