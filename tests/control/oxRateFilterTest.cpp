/*
 * Checks two nodes that bound a column of rates: one by the largest weighted rate, the other by
 * how much the hand velocity would change over one time step, with optional stops at joint limits
 * and collisions. The joint-rate filter runs over constant operands in a container of its own. The
 * error filter needs more context, so ArmScene builds a stated system and a velocity control
 * system around it. A test constructs the scene, calls use() to install a tree and an end-effector
 * set, and then rates() to calculate. After that, filter() gives access to the hand velocities
 * that the installed filter stored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxXyEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/velocity/oxJacobianTool.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/manipulator/oxStatedSceneFixture.h"
#include "tests/support/oxSelfTestScratch.h"

// The joint-rate and end-effector-error filters: the bounds they put on the
// rates, and the joint-limit and collision stops of the error filter on a
// planar three-joint arm next to a ball.

namespace {

using namespace OxStatedScene;

// Makes a constant node of one column. The tests use it for rates, weights and gradients alike,
// and an empty list stands for an operand without rows.
OxExpressionGeneralColumn columnOf(std::vector<double> const& values) {
  OxXmlVectorType<OxXmlBasicType<double> > column(values.size());
  for (unsigned int i = 0; i < values.size(); ++i) column[i].value() = values[i];
  OxExpressionGeneralColumn node;
  node.setColumn(column);
  return node;
}

/// A node whose value is a given matrix with a given determinant.
class FixedValue : public OxExpressionGeneralColumn {
public:
  // A determinant of -1.0 means that none is set on the result.
  explicit FixedValue(std::vector<std::vector<double> > rows, double determinant = -1.0)
      : m_rows(std::move(rows)), m_determinant(determinant) {}
  // Keeps the derived type when the node is copied through its base class; otherwise the rows and
  // the determinant would be lost.
  OxXmlObject* clone() const override { return new FixedValue(*this); }
  // Rewrites the node's own result on every call and returns a reference to it, so the data
  // belongs to the node.
  OxVelocityControlData const& value() const override {
    OxReArray& out = result();
    out.resize(m_rows.size());
    for (unsigned int i = 0; i < m_rows.size(); ++i) out[i] = m_rows[i];
    if (m_determinant != -1.0) result().setPrimaryDeterminant(m_determinant);
    return result();
  }

private:
  std::vector<std::vector<double> > m_rows;
  double m_determinant;
};

// Flattens a result for comparison. Rows without entries count as 0 and are not skipped, so the
// row numbers in failure messages stay right.
std::vector<double> firstColumn(OxReArray const& a) {
  std::vector<double> v;
  for (unsigned int i = 0; i < a.rows(); ++i) v.push_back(a[i].empty() ? 0.0 : a[i][0]);
  return v;
}

// The size check returns from this helper before indexing, but does not end the calling test.
void expectNear(std::vector<double> const& actual, std::vector<double> const& expected, double tol) {
  ASSERT_EQ(actual.size(), expected.size());
  for (unsigned int i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "row " << i;
}

/// A joint-rate filter over constant rates, in a container of its own.
OxVelocityControlData jointRateFiltered(OxExpressionElement const& weights, OxExpressionElement const& rates,
                                        double threshold) {
  // The container is local, so the result is returned by value and stays valid after the container
  // is gone.
  OxControlExpressionJointRateFilter filter;
  filter.setWeightsElement(weights);
  filter.setUnfilteredRatesElement(rates);
  filter.setThreshold(threshold);
  OxControlExpressionContainer container;
  container.setTopElement(filter);
  return container.value();
}

// The measure is the largest absolute weighted rate. If it exceeds the threshold, all rates are
// multiplied by threshold / measure. For the rates (4, 1) and weights of 0.5 the measure is 2, so
// a threshold of 1 halves both.
TEST(OxControlExpressionJointRateFilter, ScalesTheLargestWeightedRateDownToTheThreshold) {
  OxExpressionIdentityMatrix identity;
  identity.setSize(2);
  struct Case {
    char const* name;
    // Cases hold plain pointers, so the weight nodes are named objects that outlive the table.
    OxExpressionElement const* weights;
    std::vector<double> rates;
    double threshold;
    std::vector<double> expected;
  };
  OxExpressionGeneralColumn const halves = columnOf({0.5, 0.5});
  // Only the first rate is measured: 4 * 0.5 = 2. The second, 100, has no weight and cannot raise
  // the measure, but is still halved along with the first.
  OxExpressionGeneralColumn const shortColumn = columnOf({0.5});
  OxExpressionGeneralColumn const empty = columnOf({});
  // Row products 2 and -2 for the rates (3, -1): the largest is 2, the sum 0.
  FixedValue const coupled({{1, 1}, {0, 2}});
  // The last rows pin down the comparison. A measure of 0 does not exceed a threshold of 0, so
  // zero rates pass; it does exceed -1, and the result must then be plain zeros, not a quotient by
  // 0.
  Case const cases[] = {
      {"column weights", &halves, {4, 1}, 1.0, {2, 0.5}},
      {"within the threshold", &halves, {1, 1}, 1.0, {1, 1}},
      {"weights shorter than the rates", &shortColumn, {4, 100}, 1.0, {2, 50}},
      {"identity weights", &identity, {4, 1}, 2.0, {2, 0.5}},
      {"matrix weights use the largest row product", &coupled, {3, -1}, 1.0, {1.5, -0.5}},
      {"threshold 0 stops every rate", &halves, {0.1, 0}, 0.0, {0, 0}},
      {"zero rates pass threshold 0", &halves, {0, 0}, 0.0, {0, 0}},
      {"empty weights never scale", &empty, {4, 1}, 1.0, {4, 1}},
      {"a zero measure stops only under a negative threshold", &empty, {4, 1}, -1.0, {0, 0}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(firstColumn(jointRateFiltered(*c.weights, columnOf(c.rates), c.threshold)), c.expected, 1e-15);
  }
}

// Unlike the rates, the determinant must not be scaled: 1.0 with weight 10 measures 10 and becomes
// 0.1, while -3.5 comes through as it was.
TEST(OxControlExpressionJointRateFilter, KeepsTheDeterminantOfItsRatesAndPassesEmptyRates) {
  OxVelocityControlData const empty =
      jointRateFiltered(columnOf({1.0}), OxExpressionGeneralColumn(columnOf({})), 1.0);
  EXPECT_EQ(empty.rows(), 0u);
  OxVelocityControlData const scaled = jointRateFiltered(columnOf({10.0}), FixedValue({{1.0}}, -3.5), 1.0);
  EXPECT_EQ(scaled.primaryDeterminant(), -3.5);
  EXPECT_NEAR(scaled[0][0], 0.1, 1e-15);
}

// assignParametersFromManip() turns each actuator's maximum rate into a weight, so that a weighted
// rate of 1 means the joint runs at its maximum.
TEST(OxControlExpressionJointRateFilter, WeightsFromTheActuatorsMaximumRates) {
  OxJointActuator fast, stuck;
  fast.setMaxOutputRate(4.0);
  stuck.setMaxOutputRate(0.0);
  OxManipulatorLink first = dhLink(0.0, 0.0, 0.0, ball(OxVector(), 0.1), "a-link0");
  OxManipulatorLink second = dhLink(0.5, 0.0, 0.0, ball(OxVector(), 0.1), "a-link1");
  first.setJointActuator(fast);
  second.setJointActuator(stuck);
  OxIndividualManipulator two;
  two.addLinkToEndOfChain(first);
  two.addLinkToEndOfChain(second);

  OxControlExpressionJointRateFilter filter;
  // Set to something other than 1, so that the reset by assignParametersFromManip() can be seen.
  filter.setThreshold(7.0);
  filter.assignParametersFromManip(two);
  EXPECT_EQ(filter.threshold(), 1.0);
  ASSERT_NE(dynamic_cast<OxExpressionGeneralColumn const*>(filter.weights().topElement()), nullptr);
  // The weight is the reciprocal of the maximum rate: 1 / 4 = 0.25. A maximum of 0 gives the huge
  // finite weight 1e300, which keeps 0 * weight at 0 where an infinity would give NaN.
  expectNear(firstColumn(filter.weights().value()), {0.25, 1e300}, 0.0);
  // With the rates (8, 0) the measure is 8 * 0.25 = 2, so the first joint is halved to its maximum
  // of 4.
  OxControlExpressionContainer const& weights = filter.weights();
  expectNear(firstColumn(jointRateFiltered(*weights.topElement(), columnOf({8.0, 0.0}), 1.0)), {4.0, 0.0},
             1e-15);
  // Any motion of the joint that cannot move stops every joint.
  std::vector<double> const q =
      firstColumn(jointRateFiltered(*weights.topElement(), columnOf({1.0, 1e-3}), 1.0));
  // The second joint measures 1e-3 * 1e300 = 1e297, so the common factor is about 1e-297. The
  // results are not exactly zero, hence the bounds.
  EXPECT_LT(std::fabs(q[0]), 1e-290);
  EXPECT_LT(std::fabs(q[1]), 1e-296);
}

// ---------------------------------------------------------------------------
// The end-effector-error filter in a velocity control system.

double const kBallRadius = 0.03;

/// A planar arm of three revolute joints about parallel z axes (links of
/// 0.5, a ball at the end of each: elbows at links 0 and 1, the tip at link
/// 2) and a ball obstacle, under a velocity control system whose active
/// description for the arm has the tree and set a test gives it.
struct ArmScene {
  OxStatedSystem stated;
  OxVelocityControlSystem control;
  // Joint angles at the start; the tests add dt times the rates to them to find where a step ends.
  std::vector<double> q;
  // Set by use() and read by rates(), which must know whether the six base rates belong to the
  // result.
  bool fixedBaseControl = true;

  // By default the obstacle is at (5, 5, 0), far outside the arm's reach of about 1.5, so it plays
  // no part unless a test moves it. The state lists the arm before the obstacle, in the order in
  // which systemWith() adds them.
  explicit ArmScene(std::vector<double> joints = {0.0, 0.5, 0.5},
                    OxVector const& obstacle = OxVector(5, 5, 0), double obstacleRadius = kBallRadius,
                    bool fixedBase = true)
      : q(std::move(joints)) {
    stated.setSystem(systemWith(obstacleRadius, fixedBase));
    OxPositionState arm = positionAt(OxVector(), q);
    stated.setState(stateOf({arm, positionAt(obstacle, {})}));
  }

  // Static, so that a test can build a second system with another obstacle size and swap it in.
  // The arm is manipulator 0 and the obstacle manipulator 1, an order on which the rest of the
  // scene relies.
  static OxManipulatorSystem systemWith(double obstacleRadius, bool fixedBase) {
    OxIndividualManipulator m;
    m.setLabel("arm");
    m.setShape(ball(OxVector(), kBallRadius));
    for (unsigned int k = 0; k < 3; ++k)
      m.addLinkToEndOfChain(dhLink(0.5, 0.0, 0.0, ball(OxVector(), kBallRadius), "l" + std::to_string(k)));
    m.setIsFixedBase(fixedBase);
    // The link map and the bounding sphere are worked out from the links, so they come after the
    // whole chain has been added.
    m.buildSelfCollisionLinkMap();
    m.fitAbsoluteBoundingSphere();
    return systemOf({m, body(ball(OxVector(), obstacleRadius), "obstacle")});
  }

  // Changes a copy of the system and puts it back into the stated system. The tests call it before
  // use(), which passes the stated system on to the control system.
  void setUpperLimit(unsigned int joint, double value) {
    OxManipulatorSystem system = stated.system();
    ASSERT_TRUE(system.setJointLimit(0, "l" + std::to_string(joint), false, value));
    stated.setSystem(system);
  }

  /// The arm gets `top` over `set`; the obstacle an empty tree.
  void use(OxExpressionElement const& top, OxEndEffectorSet const& set, double dt, bool fixedBase = true) {
    // One description list for each manipulator, so the obstacle needs its empty entry too.
    // Calling this again installs a new tree; desired hand velocities are written after it and
    // before rates(), and the tests write them anew after each call.
    OxVelocityControlSystem::DescriptionLists lists(2);
    OxIndividualVelocityControlDescription arm;
    OxControlExpressionContainer tree;
    tree.setTopElement(top);
    arm.setControlExpression(tree);
    arm.setEndEffectorSet(set);
    arm.setIsFixedBase(fixedBase);
    lists[0].pushBack(arm);
    lists[1].pushBack(OxIndividualVelocityControlDescription());
    control.setControlDescriptionVectors(lists);
    control.setStatedSystem(&stated);
    control.setSystemTimeStep(dt);
    fixedBaseControl = fixedBase;
  }

  /// The arm's calculated rates: joints, then for a free base the base.
  std::vector<double> rates() {
    // Trees without a core leave no Jacobian for the system's null-space
    // copy, which says so.
    Ox::PrintCapture jacobianNotes;
    // The calculation also refreshes the hand velocities kept by the installed filter, so filter()
    // is read after this.
    EXPECT_TRUE(control.calculate());
    OxVelocityState const& v = control.calculatedVelocityStates()[0];
    std::vector<double> out;
    for (unsigned int i = 0; i < v.jointVelocities().size(); ++i)
      out.push_back(v.jointVelocities()[i].value());
    // The base rates follow the joints as three linear and three angular components, the same
    // layout as the input columns, so input and output can be compared directly.
    if (!fixedBaseControl)
      for (unsigned int j = 0; j < 6; ++j) out.push_back(v.generalVelocity()[j]);
    return out;
  }

  // Returns the filter in the control system's tree, whose stored results the tests want, and not
  // the object a test configured. The cast is to a reference, so it throws std::bad_cast if
  // another kind of node is on top.
  OxControlExpressionEndEffectorErrorFilter const& filter() const {
    return dynamic_cast<OxControlExpressionEndEffectorErrorFilter const&>(
        *control.controlExpressionContainer(0).topElement());
  }

  /// The hard Jacobian of `set` at the joints p.
  OxReArray jacobian(OxEndEffectorSet const& set, std::vector<double> const& p, bool fixedBase = true) const {
    // Uses a tool of its own, apart from the control system, so the products formed with it are an
    // independent check on the filter. The base is placed at the origin; a moved base needs a tool
    // set up by hand.
    OxJacobianTool tool;
    tool.setManipulator(&stated.system().manipulators()[0]);
    tool.setPositionState(positionAt(OxVector(), p));
    tool.setEndEffectorSet(&set);
    tool.setIsFixedBase(fixedBase);
    OxReArray J;
    tool.getHardJacobian(J);
    return J;
  }
};

// An end-effector of this kind contributes two rows, x and y, to the hand velocity.
OxXyEndEffector xyOn(std::string const& link) {
  OxXyEndEffector e;
  e.setLinkIdentifier(link);
  return e;
}

/// The error filter over constant rates, with the given weights.
OxControlExpressionEndEffectorErrorFilter errorFilterOver(OxExpressionElement const& rates,
                                                          OxExpressionElement const& weights) {
  // Leaves the threshold, the default weight and the stops at their defaults; tests change them on
  // the returned filter before passing it to use().
  OxControlExpressionEndEffectorErrorFilter filter;
  filter.setUnfilteredRatesElement(rates);
  filter.setWeightsElement(weights);
  return filter;
}

// Stacks the velocities of all end-effectors in one vector, to be compared with the rows of a
// Jacobian product.
std::vector<double> flat(OxManipulatorEndEffectorVelocity const& v) {
  std::vector<double> out;
  v.getSingleVector(out);
  return out;
}

// Sums over the columns in ascending order. That order matters to the test that compares hand
// velocities bit for bit, since another order could round differently. Columns beyond x are left
// out.
std::vector<double> times(OxReArray const& J, std::vector<double> const& x) {
  std::vector<double> y(J.rows(), 0.0);
  for (unsigned int r = 0; r < J.rows(); ++r)
    for (unsigned int c = 0; c < J.columns() && c < x.size(); ++c) y[r] += J[r][c] * x[c];
  return y;
}

// The bound applies to sqrt(sum of w * d * d), where d is the change of a hand velocity row
// between the start and the end of the step. Above the threshold, all rates shrink by threshold /
// root.
TEST(OxControlExpressionEndEffectorErrorFilter, BoundsTheWeightedChangeOfTheHardVelocities) {
  // Two hard xy end-effectors (4 rows); the weights cover two rows, the
  // default weight the other two.
  OxEndEffectorSet set;
  set.addEndEffector(xyOn("l2"));
  set.addEndEffector(xyOn("l1"));
  std::vector<double> const rates = {2.0, -1.0, 3.0};
  double const dt = 0.05;
  // The first threshold is far too large to scale anything and the last one stops the arm; the
  // expected factor below covers all three by one formula.
  for (double threshold : {1e6, 0.05, 0.0}) {
    SCOPED_TRACE(threshold);
    ArmScene scene;
    OxControlExpressionEndEffectorErrorFilter filter = errorFilterOver(columnOf(rates), columnOf({2.0, 0.5}));
    filter.setDefaultWeight(3.0);
    filter.setThreshold(threshold);
    scene.use(filter, set, dt);
    // Has to come before the reads from scene.filter(), which return what this calculation stored.
    std::vector<double> const out = scene.rates();
    // The hand velocities are those the rates give now and after one step.
    std::vector<double> after = scene.q;
    // The second velocity applies the same rates at the joints reached after one step, so the
    // difference comes from the changed Jacobian alone.
    for (unsigned int i = 0; i < 3; ++i) after[i] += dt * rates[i];
    std::vector<double> const initial = times(scene.jacobian(set, scene.q), rates);
    std::vector<double> const final = times(scene.jacobian(set, after), rates);
    expectNear(flat(scene.filter().initialHandVelocity()), initial, 1e-12);
    expectNear(flat(scene.filter().finalHandVelocity()), final, 1e-12);
    // The column gives 2.0 and 0.5 for the first end-effector's two rows; the rows of the second
    // fall back on the default weight 3.0.
    double const w[4] = {2.0, 0.5, 3.0, 3.0};
    double s = 0.0;
    for (unsigned int j = 0; j < 4; ++j) s += w[j] * (final[j] - initial[j]) * (final[j] - initial[j]);
    // Without a change of velocity the factor would be 1 for every threshold, and the case with
    // threshold 0 would prove nothing.
    ASSERT_GT(s, 0.0);
    double const factor = s > threshold * threshold ? threshold / std::sqrt(s) : 1.0;
    expectNear(out, {factor * rates[0], factor * rates[1], factor * rates[2]}, 1e-12);
  }
}

// The whole column is scaled, not just the joint at its limit: (1.0 - 0.5) / (0.1 * 10) = 0.5, so
// joint 1 drops from 4 to 2 as well.
TEST(OxControlExpressionEndEffectorErrorFilter, StopsAtAJointLimitByTheFractionOfTheStepLeft) {
  // No hard end-effectors: the error bound does not scale. Joint 0 would go
  // from 0.5 to 1.5 against the upper limit 1.0: half the step is left.
  ArmScene scene({0.5, 0.2, 0.2});
  scene.setUpperLimit(0, 1.0);
  OxControlExpressionEndEffectorErrorFilter filter =
      errorFilterOver(columnOf({10.0, 4.0, 0.0}), columnOf({1.0}));
  // With no range in front of it the limit acts at exactly 1.0, which keeps the fraction at one
  // half.
  filter.setJointLimitStoppingRange(0.0);
  scene.use(filter, OxEndEffectorSet(), 0.1);
  expectNear(scene.rates(), {5.0, 2.0, 0.0}, 1e-12);
  // Starts at a value that no fraction can take, so it shows whether jointLimitActive() wrote its
  // output.
  double f = -1.0;
  OxReArray full;
  full = std::vector<double>{10.0, 4.0, 0.0};
  EXPECT_TRUE(scene.filter().jointLimitActive(full, f));
  EXPECT_NEAR(f, 0.5, 1e-12);
  OxReArray small;
  // At a rate of 4 the joint ends at 0.5 + 0.1 * 4 = 0.9, short of the limit, so the call returns
  // false and leaves f alone.
  small = std::vector<double>{4.0, 4.0, 0.0};
  f = -1.0;
  EXPECT_FALSE(scene.filter().jointLimitActive(small, f));
  EXPECT_EQ(f, -1.0);
  // Without the stop the rates pass.
  filter.setStopsAtLimits(false);
  scene.use(filter, OxEndEffectorSet(), 0.1);
  expectNear(scene.rates(), {10.0, 4.0, 0.0}, 1e-12);
}

// Being outside the narrowed limit must not lock the joint. At -0.2 it ends at 0.93, still beyond
// 0.9 but closer, and is let through. At 0.2 it ends at 0.97, below the real limit, yet it is
// stopped because it moves further out.
TEST(OxControlExpressionEndEffectorErrorFilter, AJointOutsideItsNarrowedLimitMayMoveBackInside) {
  // Joint 0 starts at 0.95, inside its limit 1.0 but past the stopping range
  // 0.1 (narrowed limit 0.9); a step of 0.1 s.
  struct Case {
    char const* name;
    double rate;
    bool stops;
    double factor;
  } const cases[] = {
      {"back towards the inside", -0.2, false, 1.0},
      {"back past the narrowed limit", -1.0, false, 1.0},
      {"standing still", 0.0, false, 1.0},
      {"further out", 0.2, true, 0.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ArmScene scene({0.95, 0.2, 0.2});
    scene.setUpperLimit(0, 1.0);
    OxControlExpressionEndEffectorErrorFilter filter =
        errorFilterOver(columnOf({c.rate, 3.0, 0.0}), columnOf({1.0}));
    filter.setJointLimitStoppingRange(0.1);
    scene.use(filter, OxEndEffectorSet(), 0.1);
    // Joint 1 has no limit problem of its own, but its rate of 3 shares the factor: it is 0 when
    // joint 0 is stopped, otherwise unchanged.
    expectNear(scene.rates(), {c.factor * c.rate, c.factor * 3.0, 0.0}, 1e-12);
    double f = -1.0;
    OxReArray column;
    column = std::vector<double>{c.rate, 3.0, 0.0};
    EXPECT_EQ(scene.filter().jointLimitActive(column, f), c.stops);
  }
}

// With a core below it, the filter can do better than scale everything: it reduces the null-space
// part, which does not move the tip, until the joint just fits under its limit.
TEST(OxControlExpressionEndEffectorErrorFilter, AtALimitTheNullSpacePartGivesWayAndTheHandKeepsItsVelocity) {
  // The core tracks the tip in x and y; its gradient drives joint 1 up
  // through the null space, against an upper limit just above it.
  ArmScene scene({0.3, 0.5, 0.6});
  // `range` equals the filter's default stopping range, which is left unset here and therefore has
  // to match.
  double const upper = 0.52, range = 1e-6, dt = 0.01;
  scene.setUpperLimit(1, upper);
  OxEndEffectorSet set;
  set.addEndEffector(xyOn("l2"));
  OxControlExpressionCore core;
  OxExpressionIdentityMatrix identity;
  identity.setSize(3);
  core.setMatrixElement(identity);
  // The core moves against the gradient, so -40 on joint 1 pushes that joint upwards.
  core.setVectorElement(columnOf({0.0, -40.0, 0.0}));
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(1.0));
  OxControlExpressionEndEffectorErrorFilter filter;
  filter.setUnfilteredRatesElement(core);
  // Large enough that the bound on the hand velocity change does not scale, so the limit stop
  // alone explains the difference.
  filter.setThreshold(1e6);

  // The core's own rates first: they would carry joint 1 past its limit.
  scene.use(core, set, dt);
  // The desired tip velocity goes into the control system after use() and before the calculation.
  auto& v = scene.control.endEffectorVelocities()[0].generalEndEffectorVelocities()[0];
  v[0].value() = 0.05;
  v[1].value() = -0.02;
  std::vector<double> const unfiltered = scene.rates();
  // Confirms the premise: without the filter the step ends beyond the limit. If it did not, the
  // rest would pass without any stop at work.
  ASSERT_GT(scene.q[1] + dt * unfiltered[1], upper);

  scene.use(filter, set, dt);
  // The second use() installed new descriptions, so the same desired velocity is written again.
  auto& w = scene.control.endEffectorVelocities()[0].generalEndEffectorVelocities()[0];
  w[0].value() = 0.05;
  w[1].value() = -0.02;
  std::vector<double> const out = scene.rates();
  EXPECT_NEAR(scene.q[1] + dt * out[1], upper - range, 1e-9);
  // Only the null-space part changed: the tip still moves as desired.
  expectNear(times(scene.jacobian(set, scene.q), out), {0.05, -0.02}, 1e-9);
  // The filtered rates are fed back in: a step with them must no longer count as running into the
  // limit.
  double f = 0.0;
  OxReArray column;
  column = out;
  EXPECT_FALSE(scene.filter().jointLimitActive(column, f));
}

/// An obstacle ball that the first elbow (0.5, 0) meets when joint 0 turns
/// by 0.2 rad, with the arm at q = (0, 0.5, 0.5).
OxVector elbowTarget(double radius) { return OxVector(radius * std::cos(0.2), radius * std::sin(0.2), 0.0); }

// At 2 rad/s for 0.1 s joint 0 turns by 0.2 rad, which puts the elbow's centre on that of the
// ball. The operands are constants, with no null-space part to drop, so a collision stops all
// joints.
TEST(OxControlExpressionEndEffectorErrorFilter, StopsAStepThatCollides) {
  double const dt = 0.1;
  struct Case {
    char const* name;
    double rate;  // of joint 0
    bool stops;
    std::vector<double> expected;
  };
  Case const cases[] = {
      {"turning into the ball", 2.0, true, {0, 0, 0}},
      {"turning away", -2.0, true, {-2, 0, 0}},
      {"not checked", 2.0, false, {2, 0, 0}},
  };

  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ArmScene scene({0.0, 0.5, 0.5}, elbowTarget(0.5));
    OxControlExpressionEndEffectorErrorFilter filter =
        errorFilterOver(columnOf({c.rate, 0, 0}), columnOf({1.0}));
    // Collision stops are off by default. The case without them shows that the same motion passes
    // when it is not checked.
    filter.setStopsAtCollisions(c.stops);
    scene.use(filter, OxEndEffectorSet(), dt);
    expectNear(scene.rates(), c.expected, 1e-15);
  }
}

TEST(OxControlExpressionEndEffectorErrorFilter,
     ACollidingNullSpaceMotionIsDroppedAndTheHandKeepsItsVelocity) {
  // The core tracks the tip; its gradient swings the first elbow through the
  // null space into a ball placed where that full step ends.
  double const dt = 0.02;
  std::vector<double> const q = {0.0, 0.5, 0.5};
  OxEndEffectorSet set;
  set.addEndEffector(xyOn("l2"));
  OxControlExpressionCore core;
  OxExpressionIdentityMatrix identity;
  identity.setSize(3);
  core.setMatrixElement(identity);
  // A steep gradient on joint 0, needed so that the null-space part swings the elbow well clear of
  // where the base part alone would take it.
  core.setVectorElement(columnOf({-300.0, 0.0, 0.0}));
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(1.0));
  // Has to be called for each scene after its use(), because the desired velocity lives in that
  // scene's control system.
  auto desire = [](ArmScene& scene) {
    auto& v = scene.control.endEffectorVelocities()[0].generalEndEffectorVelocities()[0];
    v[0].value() = 0.02;
    v[1].value() = 0.01;
  };
  // A first run without an obstacle in reach finds where the full step ends; only then can the
  // ball be put there.
  ArmScene free(q);
  free.use(core, set, dt);
  desire(free);
  std::vector<double> const full = free.rates();
  // The base component is the part of the core's rates that serves the hand, without the
  // null-space motion. The reference points into `free`, which must not be calculated again while
  // it is in use.
  OxCoreResult::ValueVector const& base =
      free.control.controlExpressionContainer(0).coreResult()->baseComponent();
  ASSERT_EQ(base.size(), 3u);
  double const fullAngle = q[0] + dt * full[0], baseAngle = q[0] + dt * base[0].value();
  // At 0.2 rad the two elbow positions are about 2 * 0.5 * sin(0.1) = 0.1 apart, more than the
  // 0.06 of two ball radii. So the base part alone misses the obstacle.
  ASSERT_GT(std::fabs(fullAngle - baseAngle), 0.2);

  ArmScene scene(q, OxVector(0.5 * std::cos(fullAngle), 0.5 * std::sin(fullAngle), 0.0));
  OxControlExpressionEndEffectorErrorFilter filter;
  filter.setUnfilteredRatesElement(core);
  filter.setThreshold(1e6);
  filter.setStopsAtCollisions(true);
  scene.use(filter, set, dt);
  desire(scene);
  std::vector<double> const out = scene.rates();
  // The null-space part is dropped whole, not reduced to a fraction, so the rates equal the base
  // component.
  expectNear(out, {base[0].value(), base[1].value(), base[2].value()}, 1e-12);
  expectNear(times(scene.jacobian(set, q), out), {0.02, 0.01}, 1e-9);
}

// The elbow ends 0.2 from the obstacle's centre. With radii of 0.03 each the balls stay apart;
// with 0.03 + 0.19 = 0.22 they overlap.
TEST(OxControlExpressionEndEffectorErrorFilter, TheCollisionTrialFollowsAChangedSystem) {
  // The obstacle sits 0.2 beyond where the elbow goes; made larger, it is hit.
  ArmScene scene({0.0, 0.5, 0.5}, elbowTarget(0.7));
  OxControlExpressionEndEffectorErrorFilter filter = errorFilterOver(columnOf({2.0, 0, 0}), columnOf({1.0}));
  filter.setStopsAtCollisions(true);
  scene.use(filter, OxEndEffectorSet(), 0.1);
  expectNear(scene.rates(), {2, 0, 0}, 1e-15);
  // The filter has already run a trial with the small ball, so anything it kept from that has to
  // be renewed. setStatedSystem() then passes the changed system to the control system.
  scene.stated.setSystem(ArmScene::systemWith(0.19, true));
  scene.control.setStatedSystem(&scene.stated);
  expectNear(scene.rates(), {0, 0, 0}, 1e-15);
}

TEST(OxControlExpressionEndEffectorErrorFilter, AFreeBaseMovesByTheBaseRatesInTheHandVelocityAndTheTrial) {
  OxEndEffectorSet set;
  set.addEndEffector(xyOn("l2"));
  double const dt = 0.1;
  {
    // A pure base translation changes no hand velocity: nothing to bound.
    ArmScene scene({0.0, 0.5, 0.5}, OxVector(5, 5, 0), kBallRadius, false);
    // Three joint rates, then the base: 1 in linear x, everything else at rest.
    std::vector<double> const rates = {0, 0, 0, 1, 0, 0, 0, 0, 0};
    OxControlExpressionEndEffectorErrorFilter filter = errorFilterOver(columnOf(rates), columnOf({1.0}));
    // A tiny threshold would stop nearly any change of the hand velocity, so unchanged rates show
    // that the base motion was counted equally before and after the step.
    filter.setThreshold(1e-9);
    scene.use(filter, set, dt, false);
    expectNear(scene.rates(), rates, 1e-15);
    expectNear(flat(scene.filter().finalHandVelocity()), {1, 0}, 1e-12);
    expectNear(flat(scene.filter().initialHandVelocity()), {1, 0}, 1e-12);
  }
  {
    // Joint and base rates: both velocities are the free-base Jacobian's.
    ArmScene scene({0.0, 0.5, 0.5}, OxVector(5, 5, 0), kBallRadius, false);
    std::vector<double> const rates = {1.0, -0.5, 0.0, 0.5, -0.2, 0.0, 0.0, 0.0, 0.3};
    scene.use(errorFilterOver(columnOf(rates), columnOf({1.0})), set, dt, false);
    // Called for the hand velocities it leaves in the filter; the rates themselves are not looked
    // at.
    scene.rates();
    std::vector<double> const after = {dt * rates[0], 0.5 + dt * rates[1], 0.5};
    expectNear(flat(scene.filter().initialHandVelocity()), times(scene.jacobian(set, scene.q, false), rates),
               1e-12);
    // After the step the base has moved and turned by its rates.
    OxJacobianTool tool;
    tool.setManipulator(&scene.stated.system().manipulators()[0]);
    // The base ends at (0.05, -0.02, 0), turned by 0.3 * 0.1 = 0.03 rad about z. positionAt() sets
    // the joints, and the full transformation with the turn is put in afterwards.
    // ArmScene::jacobian() cannot serve here, since it keeps the base at the origin.
    OxPositionState moved = positionAt(OxVector(dt * 0.5, -dt * 0.2, 0.0), after);
    OxOrientation turn;
    turn.integrateReferenceFrameAngularVelocity(OxVector(0, 0, 0.3), dt);
    moved.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(dt * 0.5, -dt * 0.2, 0.0), turn));
    tool.setPositionState(moved);
    tool.setEndEffectorSet(&set);
    tool.setIsFixedBase(false);
    OxReArray J;
    tool.getHardJacobian(J);
    expectNear(flat(scene.filter().finalHandVelocity()), times(J, rates), 1e-12);
  }
  struct Case {
    char const* name;
    double vy;
    std::vector<double> expected;
  };
  Case const cases[] = {
      {"the base carries the elbow into the ball", 1.0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"the base moves away", -1.0, {0, 0, 0, 0, -1, 0, 0, 0, 0}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The elbow starts at (0.5, 0), 0.1 below the ball's centre and clear of it. A base velocity
    // of 1 in y for 0.1 s brings the two centres together.
    ArmScene scene({0.0, 0.5, 0.5}, OxVector(0.5, 0.1, 0.0), kBallRadius, false);
    OxControlExpressionEndEffectorErrorFilter filter =
        errorFilterOver(columnOf({0, 0, 0, 0, c.vy, 0, 0, 0, 0}), columnOf({1.0}));
    filter.setStopsAtCollisions(true);
    scene.use(filter, set, dt, false);
    expectNear(scene.rates(), c.expected, 1e-15);
  }
}

/// The filter in a container that carries a context of the scene's parts,
/// without a velocity control system.
struct ManualContext {
  // The container gets pointers to the scene and the set. They are declared before it and so are
  // destroyed after it, and the object has to stay where it was built.
  ArmScene scene;
  OxEndEffectorSet set;
  OxControlExpressionContainer container;
  ManualContext() {
    set.addEndEffector(xyOn("l2"));
    container.setTopElement(errorFilterOver(columnOf({1, 2, 3}), columnOf({1.0})));
    container.setSystem(&scene.stated);
    container.setIndividualManipulator(&scene.stated.system().manipulators()[0]);
    container.setEndEffectorSet(&set);
    container.setPositionState(&scene.stated.state().positionStates()[0]);
  }
};

TEST(OxControlExpressionEndEffectorErrorFilter, TheInitialHandVelocityIsTakenAtTheStatedPositionExactly) {
  // Oracle: a tool of its own at the stated joints, the products summed in
  // column order. Whether the control's state stands there (as after
  // connecting) or elsewhere, the velocity is the oracle's to the bit.
  OxEndEffectorSet set;
  set.addEndEffector(xyOn("l2"));
  set.addEndEffector(xyOn("l1"));
  // The fixed seed gives the same joints and rates in every run, so a failing trial can be
  // repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> angle(-2.0, 2.0), rate(-1.0, 1.0);
  for (bool const fixedBase : {true, false}) {
    for (int trial = 0; trial < 6; ++trial) {
      SCOPED_TRACE(testing::Message() << "fixed base " << fixedBase << ", trial " << trial);
      std::vector<double> const q = {angle(random), angle(random), angle(random)};
      // Three joint rates, plus six for the base when it is free, which is also the number of
      // columns of the Jacobian.
      std::vector<double> rates(fixedBase ? 3 : 9);
      for (double& r : rates) r = rate(random);
      ArmScene scene(q, OxVector(5, 5, 0), kBallRadius, fixedBase);
      scene.use(errorFilterOver(columnOf(rates), columnOf({1.0})), set, 0.05, fixedBase);
      scene.rates();
      std::vector<double> const oracle = times(scene.jacobian(set, q, fixedBase), rates);
      // Compared without a tolerance: the filter has to multiply and add in the same order as
      // times().
      EXPECT_EQ(flat(scene.filter().initialHandVelocity()), oracle);

      // Moves the control system's active state to other joints and another base position, while
      // the stated system stays put. The velocity must not follow, so a shortcut through the
      // active state's Jacobian would show here.
      scene.control.activeStates()[0].setPositionState(
          positionAt(OxVector(0.1, 0.0, 0.0), {angle(random), angle(random), angle(random)}));
      OxVelocityControlData column;
      column = rates;
      // Calls the step directly, because a whole calculation is not needed and could change the
      // active state again.
      ASSERT_TRUE(scene.filter().calculateInitialHandVelocity(column));
      EXPECT_EQ(flat(scene.filter().initialHandVelocity()), oracle);
    }
  }
}

// On missing context the filter fails towards standstill: it returns as many zeros as there are
// rates and prints one message that names what is absent. Each message is compared in full, so an
// additional warning would fail the test too.
TEST(OxControlExpressionEndEffectorErrorFilter, WhatItCannotCheckGivesZeroRatesAndAWarning) {
  struct Case {
    char const* name;
    // A lambda without captures converts to this function pointer, so each case can spoil the
    // context in its own way.
    void (*spoil)(ManualContext&);
    char const* message;
  };
  Case const cases[] = {
      {"no velocity control system: no initial hand velocity", [](ManualContext&) {},
       "OxControlExpressionEndEffectorErrorFilter::calculateFilteredRates(): initial and final hand "
       "velocities "
       "are not compatible.\n"},
      {"no stated system", [](ManualContext& m) { m.container.setSystem(nullptr); },
       "OxControlExpressionEndEffectorErrorFilter::value(): no stated system in the context; the rates are "
       "set "
       "to zero.\n"},
      {"no manipulator", [](ManualContext& m) { m.container.setIndividualManipulator(nullptr); },
       "OxControlExpressionEndEffectorErrorFilter::value(): no manipulator in the context; the rates are set "
       "to "
       "zero.\n"},
      {"no end-effector set", [](ManualContext& m) { m.container.setEndEffectorSet(nullptr); },
       "OxControlExpressionEndEffectorErrorFilter::value(): no end-effector set in the context; the rates "
       "are "
       "set to zero.\n"},
      {"an index beyond the states", [](ManualContext& m) { m.container.setIndex(2); },
       "OxControlExpressionEndEffectorErrorFilter::value(): manipulator index 2 has no state; the rates are "
       "set "
       "to zero.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that one missing part does not carry over to the next.
    ManualContext m;
    c.spoil(m);
    Ox::PrintCapture capture;
    expectNear(firstColumn(m.container.value()), {0, 0, 0}, 0.0);
    EXPECT_EQ(capture.text(), c.message);
  }
  {
    // An index within the stated system but beyond the active states.
    ArmScene scene;
    OxEndEffectorSet set;
    scene.use(errorFilterOver(columnOf({1, 2, 3}), columnOf({1.0})), set, 0.1);
    // Works on a copy, so the index can be changed without touching the control system's own
    // container. The check below makes sure that the copy still knows the velocity control system.
    OxControlExpressionContainer alone = scene.control.controlExpressionContainer(0);
    ASSERT_NE(alone.velocityControlSystem(), nullptr);
    alone.setIndex(1);
    // Two manipulators are stated but one active state is left, so index 1 passes the first bound
    // and fails the second.
    scene.control.activeStates().resize(1);
    Ox::PrintCapture capture;
    expectNear(firstColumn(alone.value()), {0, 0, 0}, 0.0);
    EXPECT_EQ(capture.text(),
              "OxControlExpressionEndEffectorErrorFilter::value(): manipulator index 1 has no "
              "state; the rates are set to zero.\n");
  }
  // Outside any container: only the (empty) earlier hand velocities count.
  OxControlExpressionEndEffectorErrorFilter bare = errorFilterOver(columnOf({1, 2, 3}), columnOf({1.0}));
  // The strictest threshold still lets the rates through: two empty hand velocities give a change
  // of 0, which does not exceed 0.
  bare.setThreshold(0.0);
  Ox::PrintCapture capture;
  expectNear(firstColumn(bare.value()), {1, 2, 3}, 0.0);
  EXPECT_EQ(capture.text(), "");
}

// The defaults matter to the tests above, which set only what they need: limits are watched,
// collisions are not.
TEST(OxRateFilters, MembersDefaultsAndCopies) {
  OxControlExpressionEndEffectorErrorFilter const e;
  EXPECT_EQ(e.defaultWeight(), 1.0);
  EXPECT_EQ(e.threshold(), 1.0);
  EXPECT_TRUE(e.stopsAtLimits());
  EXPECT_FALSE(e.stopsAtCollisions());
  EXPECT_EQ(e.jointLimitStoppingRange(), 1e-6);
  EXPECT_EQ(e.bvhPrecisionLevel(), 1u);
  EXPECT_EQ(OxControlExpressionJointRateFilter().threshold(), 1.0);
  // Every member takes part in the comparison.
  OxControlExpressionEndEffectorErrorFilter changed = OxControlExpressionEndEffectorErrorFilter::testObject();
  // Kept unchanged as the reference. `changed` is reset from it before each further change, so
  // differences do not add up.
  OxControlExpressionEndEffectorErrorFilter const sample = changed;
  EXPECT_TRUE(changed == sample);
  changed.setBvhPrecisionLevel(3);
  EXPECT_FALSE(changed == sample);
  changed = sample;
  changed.setStopsAtCollisions(true);
  EXPECT_FALSE(changed == sample);
  changed = sample;
  changed.setDefaultWeight(0.5);
  EXPECT_FALSE(changed == sample);
  changed = sample;
  changed.setWeightsElement(columnOf({1.0, 2.0}));
  EXPECT_FALSE(changed == sample);
}

// A joint-rate filter sits below an error filter, so writing and reading must handle one filter as
// the operand of the other. The parameters set here would make the comparison fail if they were
// not read back.
TEST(OxRateFilters, TheContainerCreatesBothAndReadsBackWhatItWrote) {
  OxControlExpressionEndEffectorErrorFilter top = OxControlExpressionEndEffectorErrorFilter::testObject();
  top.setThreshold(0.25);
  top.setStopsAtCollisions(true);
  top.setJointLimitStoppingRange(0.01);
  top.setBvhPrecisionLevel(2);
  top.setDefaultWeight(4.0);
  OxControlExpressionJointRateFilter middle = OxControlExpressionJointRateFilter::testObject();
  middle.setThreshold(0.5);
  top.setUnfilteredRatesElement(middle);
  OxControlExpressionContainer container;
  container.setTopElement(top);
  std::string text;
  ASSERT_TRUE(container.writeToBuffer(text, OxControlExpressionContainer::classToken()));
  for (char const* element : {"<endEffectorErrorFilter", "<jointRateFilter", "<weights", "<defaultWeight",
                              "<unfilteredRates", "<threshold", "<stopsAtLimits", "<stopsAtCollisions",
                              "<jointLimitStoppingRange", "<bvhPrecisionLevel"})
    EXPECT_NE(text.find(element), std::string::npos) << element;
  OxControlExpressionContainer back;
  // Collects the warnings that the evaluations further down print, since neither container has a
  // context.
  Ox::PrintCapture capture;
  ASSERT_TRUE(back.readFromBuffer(text)) << text;
  EXPECT_EQ(back, container);
  // The operands of the read tree evaluate in the outer container.
  auto const* read = dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(back.topElement());
  // The casts and container checks come before the evaluation, because `read` is used as a pointer
  // from here on.
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->container(), &back);
  EXPECT_EQ(read->unfilteredRates().topElement()->container(), &back);
  // Evaluated without a context, both warn and give zero rates.
  EXPECT_EQ(back.value(), container.value());
  EXPECT_NE(capture.text().find("no stated system in the context"), std::string::npos);
}

using OxRateFilterSelfTest = OxSelfTestScratch;

// A default-constructed filter runs its own self-test inside the scratch fixture; the alias above
// only sets the suite name.
TEST_F(OxRateFilterSelfTest, JointRateFilter) {
  EXPECT_TRUE(OxControlExpressionJointRateFilter().selfTest());
}
TEST_F(OxRateFilterSelfTest, EndEffectorErrorFilter) {
  EXPECT_TRUE(OxControlExpressionEndEffectorErrorFilter().selfTest());
}

}  // namespace
