/*
 * Compares two control expressions, which return gravity-related gradients, with numerical
 * derivatives of the scalars they belong to. A rig supplies the arm, the context and the gravity.
 * `centralDifferences` moves one coordinate at a time and calls a scalar function of the position
 * state, and the tests match its result entry by entry with what the rig evaluates. The rig and
 * the scalar helpers share one gravity constant, since the two sides agree only for the same
 * vector. Further tests fix what stays in the result when the context lacks something or names a
 * bad index, and check copying, equality and the self tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "control/expressions/oxControlExpressionGravitationalTorqueGradient.h"
#include "control/expressions/oxControlExpressionPotentialEnergyGradient.h"
#include "foundCore/oxPrint.h"
#include "manipulator/dynamics/oxGravitationalTorqueTool.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "oxControlContextRig.h"
#include "oxEndEffectorTestModels.h"
#include "oxVelocityTestKinds.h"
#include "tests/support/oxSelfTestScratch.h"

// The potential-energy and gravitational-torque gradients against central
// differences of the quantities they differentiate: the potential energy
// M g . c over the joints and the base pose, and tau_a^2 / 2 over the joints.

namespace {

using OxVelocityTestKinds::labelledChain;
using OxVelocityTestKinds::positionOf;

// All three components are non-zero, so a gradient that ignored one axis of gravity would not
// pass. The vector points up, which makes the energy grow along it: raising the centre of mass by
// 0.1 in z adds 0.97 per unit of mass.
OxVector const theUpGravity(0.4, -1.2, 9.7);
// The error of a central difference falls with the square of the step, here about 1e-10, while
// rounding adds about 1e-16 / 1e-5 = 1e-11. Both are well below the relative tolerance of 1e-6
// used with it.
double const theStep = 1e-5;

/// A position state with its base placement given as the base DH frame in
/// the system (the manipulator's placement times the state's transformation).
OxPositionState withBaseFrame(OxIndividualManipulator const& m, OxPositionState p,
                              OxCoordinateSystemTransformation const& dh) {
  // The base frame is the manipulator's placement times the state's transformation, so the state's
  // part is found by multiplying with the inverse placement from the left. The other order would
  // give a different frame.
  p.setCoordSysXForm(m.coordSysXForm().inverse() * dh);
  return p;
}

// Goes through an active state because `dhFrameInSystem` takes the active position state. It gives
// the frame that `withBaseFrame` accepts, so the two can be used as a pair.
OxCoordinateSystemTransformation baseFrame(OxIndividualManipulator const& m, OxPositionState const& p) {
  OxManipulatorActiveState s;
  s.setPositionState(p);
  return m.dhFrameInSystem(s.activePositionState());
}

// Mass and centre of mass are both taken at the same state, so the value follows joint moves as
// well as moves of the base.
double potentialEnergy(OxIndividualManipulator const& m, OxPositionState const& p) {
  OxManipulatorActiveState s;
  s.setPositionState(p);
  double const mass = m.crbi(s).mass();
  return mass * theUpGravity.dot(m.getCenterOfMassInSystem(s));
}

/// The central difference of f along the n + 6 coordinates (joints, base
/// translation, base rotation about its origin in system axes).
std::vector<double> centralDifferences(OxIndividualManipulator const& m, OxPositionState const& p,
                                       unsigned int count,
                                       std::function<double(OxPositionState const&)> const& f) {
  // Coordinates below n are joints, n to n + 2 move the base and n + 3 to n + 5 turn it. A `count`
  // of n therefore leaves the base alone, and n + 6 is the largest meaningful value.
  unsigned int const n = m.jointDof();
  OxCoordinateSystemTransformation const dh = baseFrame(m, p);
  std::vector<double> d;
  for (unsigned int k = 0; k < count; ++k) {
    double value[2];
    for (int side = 0; side < 2; ++side) {
      double const h = side == 0 ? theStep : -theStep;
      // Each side starts again from p, so steps never add up across sides or coordinates.
      OxPositionState moved = p;
      if (k < n) {
        moved.jointPositions()[k].value() += h;
      } else {
        OxVector e(0.0, 0.0, 0.0);
        double* c[3] = {&e.x, &e.y, &e.z};
        *c[(k - n) % 3] = h;
        // The small rotation multiplies from the left, so it acts in system axes, and the
        // translation is kept, so the base origin stays where it is.
        OxCoordinateSystemTransformation const shifted =
            k - n < 3 ? OxCoordinateSystemTransformation(dh.translation() + e, dh.orientation())
                      : OxCoordinateSystemTransformation(
                            dh.translation(), OxEndEffectorTestModels::rotation(e) * dh.orientation());
        moved = withBaseFrame(m, p, shifted);
      }
      value[side] = f(moved);
    }
    // Side 0 is the positive step, which gives the difference its sign; the two states lie two
    // steps apart.
    d.push_back((value[0] - value[1]) / (2 * theStep));
  }
  return d;
}

/// A branched arm on a tilted base, in a rig with the test gravity.
struct GravityRig {
  // `arm` is declared before `rig`, and members are initialised in that order, so the arm is
  // complete when the rig's initialiser reads it. Swapping the declarations would break this.
  explicit GravityRig(bool fixed)
      : arm(OxEndEffectorTestModels::branchedArm()), rig(arm, positionOf(arm, 7), fixed, theUpGravity) {}
  OxIndividualManipulator arm;
  OxControlContextRig rig;
};

TEST(OxControlExpressionPotentialEnergyGradient, AgreesWithCentralDifferencesOfThePotentialEnergy) {
  for (bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed base" : "free base");
    GravityRig g(fixed);
    OxIndividualManipulator const& m = g.rig.manipulator();
    // A free base adds six entries after the joints, in the order that `centralDifferences` uses.
    unsigned int const count = fixed ? m.jointDof() : m.jointAndBaseDof();
    std::vector<double> const expected = centralDifferences(
        m, g.rig.position(), count, [&](OxPositionState const& p) { return potentialEnergy(m, p); });
    OxReArray const gradient = g.rig.evaluate(OxControlExpressionPotentialEnergyGradient());
    ASSERT_EQ(gradient.rows(), count);
    // The tolerance is relative to the largest expected entry, so entries near zero are not held
    // to a precision the differences cannot reach.
    double scale = 0.0;
    for (double x : expected) scale = std::max(scale, std::fabs(x));
    for (unsigned int k = 0; k < count; ++k) EXPECT_NEAR(gradient[k][0], expected[k], 1e-6 * scale) << k;
  }
}

// Takes away one part of the context at a time. After the first evaluation no expression is passed
// in, so a result that persists is the one computed before.
TEST(OxControlExpressionPotentialEnergyGradient, FollowsTheContextsGravityAndState) {
  GravityRig g(true);
  OxControlExpressionPotentialEnergyGradient const e;
  OxReArray const first = g.rig.evaluate(e);
  // Without a velocity control system the context's position state counts.
  g.rig.context.setVelocityControlSystem(nullptr);
  OxReArray const own = g.rig.evaluate();
  ASSERT_EQ(own.rows(), first.rows());
  for (unsigned int k = 0; k < own.rows(); ++k) EXPECT_NEAR(own[k][0], first[k][0], 1e-12) << k;
  // An index outside the active states leaves the result, with a warning.
  g.rig.context.setVelocityControlSystem(&g.rig.velocityControl);
  g.rig.context.setIndex(1);
  {
    Ox::PrintCapture capture;
    // `own` is the last good result, and the bad index must leave every entry of it as it was.
    EXPECT_TRUE(g.rig.evaluate() == own);
    EXPECT_EQ(capture.text(), "OxControlExpressionPotentialEnergyGradient::value()-> Bad manipulator index, 1.\n");
  }
  // The valid index comes back first, so that the zeros checked next are due to the missing system
  // and not to a skipped computation.
  g.rig.context.setIndex(0);
  // No stated system, no gravity: no torques.
  g.rig.context.setSystem(nullptr);
  OxReArray const none = g.rig.evaluate();
  for (unsigned int k = 0; k < none.rows(); ++k) EXPECT_EQ(none[k][0], 0.0) << k;
  // Without a manipulator, or a state to compute at, the result stays.
  g.rig.context.setIndividualManipulator(nullptr);
  EXPECT_EQ(g.rig.evaluate().rows(), first.rows());
  // The manipulator is put back so that the missing position state is the only thing wanting.
  g.rig.context.setIndividualManipulator(&g.rig.manipulator());
  g.rig.context.setPositionState(nullptr);
  EXPECT_EQ(g.rig.evaluate().rows(), first.rows());
  // An expression that has not been evaluated yet holds a value without rows.
  EXPECT_EQ(OxControlExpressionPotentialEnergyGradient().value().rows(), 0u);
}

/// tau_a at p, the torque the gradient's own tool gives.
double torqueOf(OxIndividualManipulator const& m, unsigned int a, OxPositionState const& p) {
  // A new tool for each call carries nothing over from the previously moved state.
  OxGravitationalTorqueTool tool;
  tool.setManipulator(&m);
  tool.setGravityVector(theUpGravity);
  OxManipulatorActiveState s;
  s.setPositionState(p);
  return tool.gravitationalTorque(a, s);
}

TEST(OxControlExpressionGravitationalTorqueGradient, AgreesWithCentralDifferencesOfHalfTheSquaredTorque) {
  for (bool fixed : {true, false}) {
    GravityRig g(fixed);
    OxIndividualManipulator const& m = g.rig.manipulator();
    unsigned int const n = m.jointDof();
    for (char const* label : {"a0", "a2", "b1"}) {
      SCOPED_TRACE(std::string(label) + (fixed ? ", fixed base" : ", free base"));
      // The link index also serves as the index of the joint whose torque is taken.
      unsigned int const a = m.linkByIdentifier(label)->linkIndex();
      std::vector<double> const expected =
          centralDifferences(m, g.rig.position(), n, [&](OxPositionState const& p) {
            double const tau = torqueOf(m, a, p);
            // The derivative of half the square is the torque times its own slope: a torque of 2
            // with a slope of 3 gives 6.
            return 0.5 * tau * tau;
          });
      OxControlExpressionGravitationalTorqueGradient e;
      e.setLinkIdentifier(label);
      OxReArray const gradient = g.rig.evaluate(e);
      // The result has one row per joint on a free base too, which is why the differences stop at
      // n.
      ASSERT_EQ(gradient.rows(), n);
      double scale = 0.0;
      for (double x : expected) scale = std::max(scale, std::fabs(x));
      // With a scale of zero the tolerance would be zero as well, and matching zeros would prove
      // nothing about the gradient.
      ASSERT_GT(scale, 0.0);
      for (unsigned int k = 0; k < n; ++k) EXPECT_NEAR(gradient[k][0], expected[k], 1e-6 * scale) << k;
    }
  }
}

// Joint torque is the derivative of the potential energy by that joint. This ties the tool behind
// `torqueOf`, the reference of the test above, to the other expression.
TEST(OxControlExpressionGravitationalTorqueGradient, TheTorqueIsTheOneOfThePotentialEnergy) {
  GravityRig g(true);
  OxIndividualManipulator const& m = g.rig.manipulator();
  OxReArray const torques = g.rig.evaluate(OxControlExpressionPotentialEnergyGradient());
  for (unsigned int a = 0; a < m.jointDof(); ++a)
    EXPECT_NEAR(torqueOf(m, a, g.rig.position()), torques[a][0], 1e-12) << a;
}

// A link without a joint of its own and an unknown link both give zeros, but only the unknown name
// prints a message.
TEST(OxControlExpressionGravitationalTorqueGradient, LinksThatNameNoJoint) {
  OxIndividualManipulator const arm = labelledChain(4);
  OxControlContextRig rig(arm, positionOf(arm));
  struct Case {
    char const* identifier;
    char const* text;
  };
  Case const cases[] = {
      {"chain", ""},  // the base link
      {"nowhere",
       "OxControlExpressionGravitationalTorqueGradient::value(): no link \"nowhere\"; the gradient is "
       "zero.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.identifier);
    OxControlExpressionGravitationalTorqueGradient e;
    e.setLinkIdentifier(c.identifier);
    Ox::PrintCapture capture;
    OxReArray const gradient = rig.evaluate(e);
    EXPECT_EQ(capture.text(), c.text);
    // The zero gradient still has a row for each of the four joints, so callers can rely on its
    // size.
    ASSERT_EQ(gradient.rows(), 4u);
    for (unsigned int k = 0; k < 4; ++k) EXPECT_EQ(gradient[k][0], 0.0);
  }
  OxControlExpressionGravitationalTorqueGradient e;
  e.setLinkIdentifier("l1");
  OxReArray const before = rig.evaluate(e);
  rig.context.setIndex(1);
  Ox::PrintCapture capture;
  // As with the potential-energy expression the previous result stays, but here the bad index
  // prints nothing.
  EXPECT_TRUE(rig.evaluate() == before);
  EXPECT_EQ(capture.text(), "");  // no second manipulator in the stated system
}

// Starts from an object with a non-default identifier, so that an assignment or copy that dropped
// it would show up as unequal.
TEST(OxGravityGradientExpressions, MembersAndEquality) {
  OxControlExpressionGravitationalTorqueGradient const t =
      OxControlExpressionGravitationalTorqueGradient::testObject();
  EXPECT_EQ(t.linkIdentifier(), "test");
  EXPECT_FALSE(t == OxControlExpressionGravitationalTorqueGradient());
  OxControlExpressionGravitationalTorqueGradient assigned;
  assigned = t;
  EXPECT_TRUE(assigned == t);
  EXPECT_TRUE(OxControlExpressionGravitationalTorqueGradient(t) == t);
}

using OxGravityGradientSelfTest = OxSelfTestScratch;

TEST_F(OxGravityGradientSelfTest, RoundTrips) {
  EXPECT_TRUE(OxControlExpressionPotentialEnergyGradient().selfTest());
  EXPECT_TRUE(OxControlExpressionGravitationalTorqueGradient().selfTest());
}

}  // namespace
