/*
 * Runs velocity control from the control descriptions to the joint rates and compares the result
 * with equations set up independently in the tests. The fixture holds a sample stated system and a
 * control system; build() installs one description per manipulator and attaches the two, after
 * which a test edits the desired end-effector velocities, calls calculate() and reads the rates of
 * manipulator 0. That order matters, because attaching resets the velocities to zero. Further
 * tests cover failed solves, bad indices, mismatched list lengths, detaching, and writing and
 * reading. The short ones at the end call the classes' own selfTest().
 */
#include "control/velocity/oxVelocityControlSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionMatrixToAB.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxJacobianTool.h"
#include "control/velocity/oxWlsSoftConstraintHandler.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/support/oxSelfTestScratch.h"

// Velocity control of the sample stated system end to end: descriptions,
// the core expression, the soft-constraint fold and the system's
// calculate(), checked against the optimality conditions of the problem.

namespace {

/// A core expression weighting every rate by 1 (identity matrix of n).
OxControlExpressionCore identityCore(unsigned int n) {
  // The size has to equal the number of unknown rates: the joint count for a fixed base, six more
  // for a free base.
  OxControlExpressionCore core;
  OxExpressionIdentityMatrix identity;
  identity.setSize(n);
  core.setMatrixElement(identity);
  return core;
}

/// Dense solve of a small square system.
std::vector<double> solve(std::vector<std::vector<double> > a, std::vector<double> b) {
  // Gauss-Jordan elimination on copies of the arguments, taking the largest remaining entry of a
  // column as pivot. The matrix must be regular, as the pivots are divided by unchecked. For {{0,
  // 2}, {4, 0}} and {2, 8} the first step swaps the rows to get the pivot 4, and the answer is {2,
  // 1}.
  unsigned int const k = b.size();
  for (unsigned int c = 0; c < k; ++c) {
    unsigned int p = c;
    for (unsigned int r = c + 1; r < k; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    std::swap(b[c], b[p]);
    // Rows above the pivot are cleared as well as those below, so the matrix ends up diagonal and
    // one division per row finishes the solve without back substitution.
    for (unsigned int r = 0; r < k; ++r) {
      if (r == c) continue;
      double const f = a[r][c] / a[c][c];
      // Starting at column c is enough, because earlier steps have already cleared the pivot row
      // to the left of it. The factor f is held in a variable since the first pass overwrites
      // a[r][c].
      for (unsigned int j = c; j < k; ++j) a[r][j] -= f * a[c][j];
      b[r] -= f * b[c];
    }
  }
  for (unsigned int i = 0; i < k; ++i) b[i] /= a[i][i];
  return b;
}

// Shared set-up for the solving tests. The tests look mostly at manipulator 0, whose joint count
// is n and whose link of index n - 1 serves as the tip.
class OxVelocityControlSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    stated = OxStatedSystem::testObject();
    manipulator = &stated.system().manipulators()[0];
    n = manipulator->jointDof();
    tip = manipulator->linkByIndex(n - 1)->label();
  }

  /// One description per manipulator; manipulator 0 gets `set` and `core`.
  void build(OxEndEffectorSet const& set, OxExpressionElement const& core, bool fixedBase = true) {
    // One list per manipulator is needed, as integrityCheck() and calculate() refuse a count that
    // differs from the stated system's.
    OxVelocityControlSystem::DescriptionLists lists(stated.system().manipulators().size());
    for (unsigned int i = 0; i < lists.size(); ++i) {
      OxIndividualVelocityControlDescription d;
      unsigned int const rates = stated.system().manipulators()[i].jointDof();
      OxControlExpressionContainer container;
      if (i == 0) {
        container.setTopElement(core);
        d.setEndEffectorSet(set);
        d.setIsFixedBase(fixedBase);
      } else {
        // The remaining manipulators get a plain identity core and no end-effectors, so that
        // calculate() has a complete description for each of them.
        container.setTopElement(identityCore(rates));
      }
      d.setControlExpression(container);
      lists[i].pushBack(d);
    }
    // The descriptions go in before the stated system is attached. Attaching lays out zero
    // velocities in the shape of each active end-effector set, and the tests then write into those
    // lists.
    system.setControlDescriptionVectors(lists);
    system.setStatedSystem(&stated);
  }

  /// A hard point at the tip and a soft frame at the middle link.
  OxEndEffectorSet hardTipAndSoftMiddle() const {
    // The order fixes the layout the tests index by. The hard point comes first, with velocity
    // list 0 and Jacobian rows 0 to 2; the soft frame follows, with list 1 and rows 3 to 8.
    OxPointEndEffector hard;
    hard.setLinkIdentifier(tip);
    OxFrameEndEffector soft;
    soft.setLinkIdentifier(manipulator->linkByIndex(n / 2)->label());
    soft.setIsHardConstraint(false);
    OxEndEffectorSet set;
    set.addEndEffector(hard);
    set.addEndEffector(soft);
    return set;
  }

  // Reads what the last calculate() left for manipulator 0, so it has to be called after it.
  std::vector<double> rates() const {
    std::vector<double> q;
    auto const& joints = system.calculatedVelocityStates()[0].jointVelocities();
    for (unsigned int k = 0; k < joints.size(); ++k) q.push_back(joints[k].value());
    return q;
  }

  // Builds the Jacobian apart from the solve, at the position state held in stated. It has one
  // column per joint, and the rows of the end-effectors follow one another in the order of the
  // set, hard and soft alike.
  OxReArray jacobian(OxEndEffectorSet const& set) const {
    OxJacobianTool tool;
    tool.setManipulator(manipulator);
    tool.setPositionState(stated.state().positionStates()[0]);
    tool.setEndEffectorSet(&set);
    OxReArray J;
    tool.getAllJacobian(J);
    return J;
  }

  OxStatedSystem stated;
  // Points into stated, which owns the manipulator. SetUp() fills it after stated has its final
  // value; assigning stated again later could leave it dangling.
  OxIndividualManipulator const* manipulator = nullptr;
  unsigned int n = 0;
  std::string tip;
  // Declared after stated and therefore destroyed before it, while the stated system it is
  // attached to still exists.
  OxVelocityControlSystem system;
};

TEST_F(OxVelocityControlSystemTest, HardPointIsMetExactlyWithTheLeastRates) {
  OxPointEndEffector point;
  point.setLinkIdentifier(tip);
  point.setPoint(OxVector(0.1, 0.2, 0.3));
  OxEndEffectorSet set;
  set.addEndEffector(point);
  build(set, identityCore(n));
  ASSERT_TRUE(system.integrityCheck());
  // Taken after build(), which has laid out the three components of the point.
  auto& v = system.endEffectorVelocities()[0].generalEndEffectorVelocities()[0];
  v[0].value() = 0.3;
  v[1].value() = -0.2;
  v[2].value() = 0.1;
  ASSERT_TRUE(system.calculate());
  EXPECT_TRUE(system.exactHandMotion());
  // With W = I the rates are J^T (J J^T)^-1 V.
  OxReArray const J = jacobian(set);
  std::vector<std::vector<double> > JJt(3, std::vector<double>(3, 0.0));
  for (unsigned int r = 0; r < 3; ++r)
    for (unsigned int c = 0; c < 3; ++c)
      for (unsigned int j = 0; j < n; ++j) JJt[r][c] += J[r][j] * J[c][j];
  // The vector y holds one multiplier for each of the three point rows. Multiplying it by the
  // transposed Jacobian below gives the smallest rates that reach the desired velocity.
  std::vector<double> const y = solve(JJt, {0.3, -0.2, 0.1});
  std::vector<double> const q = rates();
  for (unsigned int j = 0; j < n; ++j) {
    double expected = 0.0;
    for (unsigned int r = 0; r < 3; ++r) expected += J[r][j] * y[r];
    EXPECT_NEAR(q[j], expected, 1e-10) << j;
  }
  // A nonzero determinant marks a solve that went through; a failed one reports 0.
  EXPECT_NE(system.primaryDeterminant()[0].value(), 0.0);
  // The null space left with the state: J N = 0.
  OxReArray const& N = system.vNullSpace()[0];
  // The three point rows fix three of the n rate directions, so n - 3 free ones remain as columns.
  // Moving along any of them must leave the point's velocity unchanged, which the loops check row
  // by row.
  ASSERT_EQ(N.rows(), n);
  ASSERT_EQ(N.columns(), n - 3);
  for (unsigned int r = 0; r < 3; ++r)
    for (unsigned int k = 0; k < n - 3; ++k) {
      double s = 0.0;
      for (unsigned int j = 0; j < n; ++j) s += J[r][j] * N[j][k];
      EXPECT_NEAR(s, 0.0, 1e-10);
    }
}

// Reconnecting starts every manipulator's end-effector velocities again from
// zero, also where the commanded ones already have the set's shape.
TEST_F(OxVelocityControlSystemTest, ReconnectingZeroesTheEndEffectorVelocities) {
  OxPointEndEffector point;
  point.setLinkIdentifier(tip);
  OxEndEffectorSet set;
  set.addEndEffector(point);
  set.addEndEffector(OxFrameEndEffector());
  build(set, identityCore(n));
  // This is a copy, so the 0.5 written below reaches the system through the setter and not by
  // editing in place.
  OxVelocityControlSystem::EndEffectorVelocities commanded = system.endEffectorVelocities();
  ASSERT_EQ(commanded.size(), stated.system().manipulators().size());
  for (OxManipulatorEndEffectorVelocity& velocity : commanded.vectorContainer())
    for (auto& list : velocity.generalEndEffectorVelocities().vectorContainer())
      for (auto& value : list.vectorContainer()) value.value() = 0.5;
  system.setEndEffectorVelocities(commanded);
  // The sixth component of the second list is the last one of the frame. Finding 0.5 there shows
  // that nonzero values were in place before reconnecting, without which the zeros checked below
  // would prove nothing.
  ASSERT_EQ(system.endEffectorVelocities()[0].generalEndEffectorVelocities()[1][5].value(), 0.5);
  system.setStatedSystem(&stated);
  for (unsigned int i = 0; i < commanded.size(); ++i)
    EXPECT_EQ(system.endEffectorVelocities()[i],
              system.activeControlDescription(i).endEffectorSet().allCompatibleZeroVelocity())
        << i;
}

TEST_F(OxVelocityControlSystemTest, SoftEndEffectorsAreFoldedInByWeightedLeastSquares) {
  OxEndEffectorSet const set = hardTipAndSoftMiddle();
  OxControlExpressionCore core = identityCore(n);
  core.setSoftConstraintHandler(OxWlsSoftConstraintHandler(0.5));
  build(set, core);
  auto& velocities = system.endEffectorVelocities()[0].generalEndEffectorVelocities();
  for (unsigned int k = 0; k < 3; ++k) velocities[0][k].value() = 0.1 * (k + 1);
  for (unsigned int k = 0; k < 6; ++k) velocities[1][k].value() = 0.05 * (k + 1);
  ASSERT_TRUE(system.calculate());
  // The rates minimise 1/2 |q|^2 + w (Js q - Vs)^T E (Js q - Vs) under the
  // hard rows: the Lagrange system of W' = I + 2w Js^T E Js, F' = -2w Js^T E Vs.
  OxReArray const J = jacobian(set);
  // The test passes the handler just the weight 0.5, so these six factors have to agree with the
  // ones the handler uses by itself: full weight for the first three components of the frame, a
  // fifth for the others.
  double const E[6] = {1, 1, 1, 0.2, 0.2, 0.2};
  // The unknowns are the n rates followed by three multipliers, one for each hard row.
  unsigned int const k = n + 3;
  std::vector<std::vector<double> > a(k, std::vector<double>(k, 0.0));
  std::vector<double> b(k, 0.0);
  for (unsigned int i = 0; i < n; ++i) {
    // The identity weighting goes in first and the soft terms are added on top. With w = 0.5 the
    // factor 2w is 1, so an entry gains the sum over r of Js[r][i] E[r] Js[r][j].
    a[i][i] = 1.0;
    for (unsigned int j = 0; j < n; ++j)
      for (unsigned int r = 0; r < 6; ++r) a[i][j] += 2 * 0.5 * J[3 + r][i] * E[r] * J[3 + r][j];
    // The right-hand side is -F', which turns the minus sign of F' into a plus.
    for (unsigned int r = 0; r < 6; ++r) b[i] += 2 * 0.5 * J[3 + r][i] * E[r] * velocities[1][r].value();
    // The hard rows enter twice, as the constraint forces beside W' and as the constraints
    // themselves below it, which keeps the matrix symmetric.
    for (unsigned int r = 0; r < 3; ++r) a[i][n + r] = a[n + r][i] = J[r][i];
  }
  for (unsigned int r = 0; r < 3; ++r) b[n + r] = velocities[0][r].value();
  std::vector<double> const expected = solve(a, b);
  std::vector<double> const q = rates();
  // The first n entries of the solution are rates; the three multipliers after them are not
  // compared.
  for (unsigned int j = 0; j < n; ++j) EXPECT_NEAR(q[j], expected[j], 1e-9) << j;
}

TEST_F(OxVelocityControlSystemTest, CoreWithoutConstraintsFollowsTheNegativeGradient) {
  // No end-effectors, W = I, F a column, alpha 1: the rates are -F.
  OxControlExpressionCore core = identityCore(n);
  OxExpressionScalarConstant one;
  one.setScalar(1.0);
  core.setScalarElement(one);
  OxExpressionGeneralColumn gradient;
  OxXmlVectorType<OxXmlBasicType<double> > F(n);
  // The entries start at -0.3 and rise by 0.1 per joint, so the first joint has to move at +0.3.
  // Minimising 1/2 |q|^2 + F q without constraints gives q = -F.
  for (unsigned int j = 0; j < n; ++j) F[j].value() = 0.1 * j - 0.3;
  gradient.setColumn(F);
  core.setVectorElement(gradient);
  build(OxEndEffectorSet(), core);
  ASSERT_TRUE(system.calculate());
  std::vector<double> const q = rates();
  for (unsigned int j = 0; j < n; ++j) EXPECT_NEAR(q[j], -F[j].value(), 1e-12) << j;
}

TEST_F(OxVelocityControlSystemTest, AFailedSolveCommandsNoRatesAndReportsASingularity) {
  OxPointEndEffector point;
  point.setLinkIdentifier(tip);
  OxEndEffectorSet set;
  set.addEndEffector(point);
  build(set, OxControlExpressionCore());  // no weighting at all
  auto& v = system.endEffectorVelocities()[0].generalEndEffectorVelocities()[0];
  // A nonzero command makes the zero rates below meaningful, since a zero command would give them
  // even from a working solve.
  v[0].value() = 1.0;
  // calculate() still returns true here. The failure shows in the zero determinant and in the
  // empty base component of the core result, so a caller has to look there and not at the return
  // value.
  ASSERT_TRUE(system.calculate());
  std::vector<double> const q = rates();
  for (double rate : q) EXPECT_EQ(rate, 0.0);
  EXPECT_EQ(system.primaryDeterminant()[0].value(), 0.0);
  OxCoreResult const& core = *system.controlExpressionContainer(0).coreResult();
  EXPECT_EQ(core.baseComponent().size(), 0u);
  EXPECT_EQ(core.primaryDeterminant(), 0.0);
}

// Desired velocities edited in place or set without a list for every
// end-effector of the set: the solve must not read lists that are not there.
// Without the hard rows' lists nothing is commanded; without the soft rows'
// the soft rows are left out, as without any desired velocity.
TEST_F(OxVelocityControlSystemTest, DesiredVelocitiesLackingTheSetsListsAreRefused) {
  OxEndEffectorSet const set = hardTipAndSoftMiddle();
  OxControlExpressionCore core = identityCore(n);
  core.setSoftConstraintHandler(OxWlsSoftConstraintHandler(0.5));
  OxControlExpressionMatrixToAB weighting;
  // The articulated-body core weighs by the joint-space core's own matrix element, converted, so
  // that both cores face the same problem in the cases below.
  weighting.setChild(*core.matrix().topElement());
  OxControlExpressionABCore articulated;
  articulated.setMatrixElement(weighting);
  articulated.setSoftConstraintHandler(OxWlsSoftConstraintHandler(0.5));
  struct Case {
    char const* name;
    // Points at one of the two cores declared above, which outlive the table.
    OxExpressionElement const* core;
    // How many of the set's two velocity lists are kept: 0 drops both, 1 keeps the hard point's
    // and drops the soft frame's.
    unsigned int lists;
    bool moves;
    char const* message;
  };
  Case const cases[] = {
      {"core, no lists", &core, 0, false, "OxControlExpressionCore::calculateJointRates()"},
      {"core, no soft list", &core, 1, true, "OxWlsSoftConstraintHandler::integrateSoftConstraints()"},
      {"articulated, no lists", &articulated, 0, false, "OxControlExpressionABCore::value()"},
      {"articulated, no soft list", &articulated, 1, true,
       "OxWlsSoftConstraintHandler::integrateSoftConstraints()"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Building again for each case restores the full lists that the previous case cut short.
    build(set, *c.core);
    OxVelocityControlSystem::EndEffectorVelocities velocities = system.endEffectorVelocities();
    auto& lists = velocities[0].generalEndEffectorVelocities();
    lists.resize(c.lists);
    // With one list this sets the first component of the hard point to 0.1. With none the body
    // does not run, so lists[0] is not touched.
    for (unsigned int k = 0; k < c.lists; ++k) lists[0][k].value() = 0.1 * (k + 1);
    system.setEndEffectorVelocities(velocities);
    // The setter has to keep the short lists as they are; if it filled them up, the solve would
    // not meet the missing ones.
    ASSERT_EQ(system.endEffectorVelocities()[0].generalEndEffectorVelocities().size(), c.lists);
    Ox::PrintCapture capture;
    ASSERT_TRUE(system.calculate());
    // The message has to name the step that found its list missing: the core for the hard rows,
    // the handler for the soft ones. The rest of the text is left open.
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    std::vector<double> const q = rates();
    bool moved = false;
    for (double rate : q) moved = moved || rate != 0.0;
    EXPECT_EQ(moved, c.moves);
    if (!c.moves) {
      EXPECT_EQ(system.primaryDeterminant()[0].value(), 0.0);
    }
  }
}

TEST_F(OxVelocityControlSystemTest, FreeBaseRatesFollowTheJoints) {
  OxPointEndEffector point;
  point.setLinkIdentifier(tip);
  OxEndEffectorSet set;
  set.addEndEffector(point);
  // A free base adds six rates to the n joint rates, so the identity has to be of size n + 6.
  build(set, identityCore(n + 6), false);
  auto& v = system.endEffectorVelocities()[0].generalEndEffectorVelocities()[0];
  v[2].value() = 0.5;
  ASSERT_TRUE(system.calculate());
  // The core solves for base and joints in one column, which is why its length is n + 6 and not n.
  EXPECT_EQ(system.controlExpressionContainer(0).coreResult()->baseComponent().size(), n + 6);
  EXPECT_TRUE(system.exactHandMotion());
  // The identity charges base rates the same as joint rates, so the least-rates answer spreads the
  // motion over both, and the base's z velocity cannot stay at zero.
  OxGeneralMotion const& base = system.calculatedVelocityStates()[0].generalVelocity();
  EXPECT_NE(base.linear().z, 0.0);  // the base takes part in the motion
}

TEST_F(OxVelocityControlSystemTest, DescriptionsOffAndDeleting) {
  build(OxEndEffectorSet(), identityCore(n));
  OxIndividualVelocityControlDescription off = system.activeControlDescription(0);
  off.setIsOn(false);
  off.setLabel(std::string("off"));
  unsigned int const zero = 0;
  // The list now grows to three: the original at index 0 and two equal "off" descriptions at 1 and
  // 2.
  ASSERT_TRUE(system.addControlDescription(off, zero));
  ASSERT_TRUE(system.addControlDescription(off, zero));
  unsigned int two = 2, one = 1;
  ASSERT_TRUE(system.setActiveControlDescription(zero, two));
  // Deleting index 1 while 2 is active moves the active index to 1, so it stays on the same
  // description. Deleting index 1 again removes the active description itself, and the index falls
  // back to 0.
  ASSERT_TRUE(system.deleteControlDescription(zero, one));
  EXPECT_EQ(system.activeControlDescriptionIndex(zero), 1u);
  ASSERT_TRUE(system.deleteControlDescription(zero, one));
  EXPECT_EQ(system.activeControlDescriptionIndex(zero), 0u);
  Ox::PrintCapture capture;
  // The last remaining description cannot be deleted, so a manipulator that has a description
  // keeps at least one.
  EXPECT_FALSE(system.deleteControlDescription(zero, zero));
  EXPECT_EQ(capture.text(),
            "OxVelocityControlSystem::deleteControlDescription(): Only ONE control description exists and can NOT be "
            "deleted");
  capture.clear();
  unsigned int const bad = 99;
  EXPECT_EQ(system.getNumControlDescriptions(bad), 0u);
  EXPECT_EQ(capture.text(), "OxVelocityControlSystem::getNumControlDescriptions(): bad manipulator index (99).");

  // An off description leaves its velocity state as it was; its value is a
  // zero column of the joint count.
  off.setControlExpression(system.activeControlDescription(0).controlExpression());
  EXPECT_TRUE(system.setActiveControlDescription(zero, std::string("nowhere")) == false);
  system.setIndividualVelocityControlDescription(off, 0);
  // This test never calls calculate(), so value() has to deliver its n rows without a solve having
  // run.
  EXPECT_EQ(system.activeControlDescription(0).value().rows(), n);
}

TEST_F(OxVelocityControlSystemTest, EachOperationNamesItselfForABadManipulatorIndex) {
  build(OxEndEffectorSet(), identityCore(n));
  // A full copy to compare with after each call, so that a refused operation which still altered
  // something is noticed.
  OxVelocityControlSystem const before = system;
  OxIndividualVelocityControlDescription const description = system.activeControlDescription(0);
  // The index 7 has to stay beyond the number of manipulators in the sample system, and it also
  // appears in the expected messages.
  unsigned int const bad = 7, zero = 0;
  struct Case {
    char const* operation;  // empty: the operation ignores the index silently
    std::function<void()> call;
  };
  OxVelocityControlSystem& s = system;
  // The lambdas capture by reference and so act on the fixture's own system. Each checks its own
  // return value: false for a refused change, an empty or default object for a lookup.
  std::vector<Case> const cases = {
      {"getNumControlDescriptions", [&] { EXPECT_EQ(s.getNumControlDescriptions(bad), 0u); }},
      {"controlDescriptions", [&] { EXPECT_EQ(s.controlDescriptions(bad).size(), 0u); }},
      {"setControlDescriptions",
       [&] { EXPECT_FALSE(s.setControlDescriptions(s.controlDescriptions(zero), bad)); }},
      {"addControlDescription", [&] { EXPECT_FALSE(s.addControlDescription(description, bad)); }},
      {"deleteControlDescriptions", [&] { EXPECT_FALSE(s.deleteControlDescriptions(bad)); }},
      {"deleteControlDescription", [&] { EXPECT_FALSE(s.deleteControlDescription(bad, zero)); }},
      {"activeControlDescription",
       [&] { EXPECT_TRUE(s.activeControlDescription(bad) == OxIndividualVelocityControlDescription()); }},
      {"individualVelocityControlDescription",
       [&] {
         EXPECT_TRUE(s.individualVelocityControlDescription(bad) == OxIndividualVelocityControlDescription());
       }},
      {"setActiveControlDescription", [&] { EXPECT_FALSE(s.setActiveControlDescription(bad, zero)); }},
      {"setActiveControlDescription",
       [&] { EXPECT_FALSE(s.setActiveControlDescription(bad, std::string("x"))); }},
      {"endEffectorSet", [&] { EXPECT_TRUE(s.endEffectorSet(bad) == OxEndEffectorSet()); }},
      {"controlExpressionContainer",
       [&] { EXPECT_TRUE(s.controlExpressionContainer(bad) == OxControlExpressionContainer()); }},
      {"endEffectorRelativeLinkData",
       [&] {
         // Comparing addresses shows that a bad index yields the shared reference object and not
         // merely one equal to it.
         EXPECT_EQ(&s.endEffectorRelativeLinkData(bad, 0), &OxEndEffectorRelativeLinkData::referenceObject());
       }},
      {"dataMapPointer", [&] { EXPECT_EQ(s.dataMapPointer(bad), nullptr); }},
      {"", [&] { s.setEndEffectorSet(OxEndEffectorSet(), bad); }},
      {"", [&] { s.setControlExpressionContainer(OxControlExpressionContainer(), bad); }},
      {"", [&] { EXPECT_FALSE(s.setEndEffectorRelativeLinkData(bad, 0, OxEndEffectorRelativeLinkData())); }},
      {"", [&] { s.setDataMapPointer(bad, nullptr); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.operation);
    Ox::PrintCapture capture;
    c.call();
    std::string const operation = c.operation;
    // Exactly one message is expected, carrying the operation's own name. An overload or helper
    // that reported under another name, or a second message, would fail the comparison.
    EXPECT_EQ(capture.text(),
              operation.empty() ? std::string()
                                : "OxVelocityControlSystem::" + operation + "(): bad manipulator index (7).");
    EXPECT_TRUE(system == before);
  }

  // A bad description index of a good manipulator: the list stays as it was.
  unsigned int const three = 3;
  Ox::PrintCapture capture;
  EXPECT_FALSE(system.setActiveControlDescription(zero, three));
  EXPECT_EQ(capture.text(),
            "OxVelocityControlSystem::setActiveControlDescription(): bad control description index (3).");
  // A second description is added so that the refusal below cannot be the one for deleting the
  // last description. Index 3 is still outside the valid 0 and 1.
  ASSERT_TRUE(system.addControlDescription(description, zero));
  capture.clear();
  EXPECT_FALSE(system.deleteControlDescription(zero, three));
  // The list's own erase warning comes first.
  std::string const deleted =
      "OxVelocityControlSystem::deleteControlDescription(): bad control description index (3).";
  // Being strictly longer shows that other text precedes the message, and it keeps the unsigned
  // subtraction on the next line from wrapping around.
  ASSERT_GT(capture.text().size(), deleted.size());
  EXPECT_EQ(capture.text().substr(capture.text().size() - deleted.size()), deleted);
  EXPECT_EQ(system.getNumControlDescriptions(zero), 2u);
}

TEST_F(OxVelocityControlSystemTest, ListsShortOfTheManipulatorsFailBothChecksWithTheirCounts) {
  unsigned int const m = stated.system().manipulators().size();
  // With at least two manipulators, dropping one list still leaves one, so the counts differ
  // without the lists being empty.
  ASSERT_GE(m, 2u);
  build(OxEndEffectorSet(), identityCore(n));
  OxVelocityControlSystem::DescriptionLists lists = system.controlDescriptionVectors();
  lists.resize(m - 1);
  // The end-effector velocities follow the number of description lists, which is why the second
  // message below names the same short count. With two manipulators both messages report 1 against
  // 2.
  system.setControlDescriptionVectors(lists);
  std::string const d = std::to_string(m - 1), total = std::to_string(m);
  Ox::PrintCapture capture;
  // Every check runs, also after one failed.
  EXPECT_FALSE(system.integrityCheck());
  EXPECT_EQ(capture.text(), "OxVelocityControlSystem::integrityCheck(): the number of control descriptions, " + d +
                                ", does not match the number of manipulators, " + total +
                                ".\nOxVelocityControlSystem::integrityCheck(): the number of end-effector "
                                "velocities, " +
                                d + ", does not match the number of manipulators, " + total + ".\n");
  capture.clear();
  // calculate() makes its own comparison, against the calculated velocity states. These still
  // number one per manipulator, so it refuses even if integrityCheck() was not called first.
  EXPECT_FALSE(system.calculate());
  EXPECT_EQ(capture.text(), "OxVelocityControlSystem::calculate(): the number of control descriptions, " + d +
                                ", does not match the number of calculated velocity states, " + total + ".\n");
}

TEST_F(OxVelocityControlSystemTest, WithoutAStatedSystemNothingIsComputed) {
  OxPointEndEffector point;
  point.setLinkIdentifier(tip);
  OxEndEffectorSet set;
  set.addEndEffector(point);
  build(set, identityCore(n));
  {
    // Attached to a stated system of its own that is then dropped: the
    // containers were connected to what it held.
    std::unique_ptr<OxStatedSystem> gone(new OxStatedSystem(stated));
    gone->detach();
    system.setStatedSystem(gone.get());
  }
  // The stated system attached in the block above has been destroyed by now, so detaching must not
  // read anything through the old connection.
  system.setStatedSystem(nullptr);
  // A copy of a detached system has to be detached as well, so both are expected to refuse with
  // the same message.
  OxVelocityControlSystem copy(system);
  for (OxVelocityControlSystem* detached : {&system, &copy}) {
    Ox::PrintCapture capture;
    EXPECT_FALSE(detached->calculate());
    EXPECT_EQ(capture.text(), "OxVelocityControlSystem::calculate(): no stated system is attached.\n");
  }
  // Attaching again is enough to make calculate() work, without installing the descriptions a
  // second time.
  system.setStatedSystem(&stated);
  EXPECT_TRUE(system.calculate());
}

TEST_F(OxVelocityControlSystemTest, ReadingTheFlatFormAndWritingTheLists) {
  build(OxEndEffectorSet(), identityCore(n));
  std::string buffer;
  ASSERT_TRUE(system.writeToBuffer(buffer, OxControl::OxVelocityControlSystemToken));
  // The closing bracket confines the search to a tag ending in that name, the flat form; the text
  // must hold the form with one list per manipulator instead.
  EXPECT_EQ(buffer.find("controlDescriptions>"), std::string::npos);
  EXPECT_NE(buffer.find("controlDescriptionVector"), std::string::npos);
  OxVelocityControlSystem back;
  ASSERT_TRUE(back.readFromBuffer(buffer));  // no stated system: the document's result
  // Attached before the integrity check, which compares the list counts with the manipulators of
  // the stated system.
  back.setStatedSystem(&stated);
  EXPECT_TRUE(back.integrityCheck());
  EXPECT_TRUE(back == system);

  OxVelocityControlSystem flat;
  // The flat form means one description per manipulator, so a list of k descriptions makes a
  // system for k manipulators. Here the list has one entry and the system supports one.
  flat.setControlDescriptions(system.controlDescriptions(0));
  EXPECT_EQ(flat.getNumSupportedManipulators(), system.controlDescriptions(0).size());
}

using OxVelocityControlSelfTest = OxSelfTestScratch;

// These tests use OxSelfTestScratch as their fixture, so the SetUp() above does not run for them,
// and each works on a default-constructed object.
TEST_F(OxVelocityControlSelfTest, VelocityControlSystem) { EXPECT_TRUE(OxVelocityControlSystem().selfTest()); }
TEST_F(OxVelocityControlSelfTest, Description) {
  EXPECT_TRUE(OxIndividualVelocityControlDescription().selfTest());
}
TEST_F(OxVelocityControlSelfTest, WlsSoftConstraintHandler) { EXPECT_TRUE(OxWlsSoftConstraintHandler().selfTest()); }
TEST_F(OxVelocityControlSelfTest, SoftConstraintHandlerContainer) {
  EXPECT_TRUE(OxSoftConstraintHandlerContainer().selfTest());
}
TEST_F(OxVelocityControlSelfTest, ControlExpressionCore) { EXPECT_TRUE(OxControlExpressionCore().selfTest()); }
TEST_F(OxVelocityControlSelfTest, ControlExpressionABCore) { EXPECT_TRUE(OxControlExpressionABCore().selfTest()); }

}  // namespace
