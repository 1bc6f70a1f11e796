#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "control/velocity/oxFiniteDifferenceTool.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "measure/oxScalarManipulatorFunction.h"
#include "tests/control/oxEndEffectorTestModels.h"

// The finite-difference tool on measures whose derivatives are known in
// closed form: a smooth function of the joints and the base pose.

namespace {

using OxEndEffectorTestModels::pose;

/// f = sum_i a_i q_i + 0.5 sum_i q_i^2 sin(q_i) + c . t + e_z . (R v): the
/// joints, the base translation t and the base orientation R all enter.
class SmoothMeasure : public OxScalarManipulatorFunction {
public:
  explicit SmoothMeasure(double scale = 1.0) : m_scale(scale) {}
  double evaluate(OxManipulatorActiveState& state) const override {
    ++evaluations;
    OxPositionState const& p = state.activePositionState().positionState();
    double f = 0.0;
    for (unsigned int i = 0; i < p.jointPositions().size(); ++i) {
      double const q = p.jointPositions()[i].value();
      f += coefficient(i) * q + 0.5 * q * q * std::sin(q);
    }
    OxVector const t = p.coordSysXForm().translation();
    OxVector const r = p.coordSysXForm().orientation() * v();
    return m_scale * (f + c().dot(t) + r.z);
  }

  static double coefficient(unsigned int i) { return 0.3 * i - 0.7; }
  static OxVector c() { return OxVector(0.4, -1.1, 0.25); }
  static OxVector v() { return OxVector(0.6, -0.2, 0.9); }

  /// The exact gradient in the tool's row layout.
  std::vector<double> gradient(OxPositionState const& p, bool freeBase) const {
    std::vector<double> g;
    for (unsigned int i = 0; i < p.jointPositions().size(); ++i) {
      double const q = p.jointPositions()[i].value();
      g.push_back(m_scale * (coefficient(i) + q * std::sin(q) + 0.5 * q * q * std::cos(q)));
    }
    if (!freeBase) return g;
    OxVector const cs = c();
    g.insert(g.end(), {m_scale * cs.x, m_scale * cs.y, m_scale * cs.z});
    // A rotation about axis a of the reference frame moves R v by a x (R v).
    OxVector const r = p.coordSysXForm().orientation() * v();
    for (unsigned int a = 0; a < 3; ++a) {
      OxVector const axis(a == 0, a == 1, a == 2);
      g.push_back(m_scale * axis.cross(r).z);
    }
    return g;
  }

  mutable unsigned int evaluations = 0;

private:
  double m_scale;
};

class ConstantMeasure : public OxScalarManipulatorFunction {
public:
  double evaluate(OxManipulatorActiveState&) const override { return 4.25; }
};

OxManipulatorActiveState stateWith(unsigned int joints) {
  OxPositionState p;
  p.setJointPositions(OxArmFixture::randomValues(joints, 31, 1.5));
  p.setCoordSysXForm(pose(OxVector(0.3, -0.4, 1.2), 0.8, OxVector(1, 2, -1)));
  OxManipulatorActiveState state;
  state.setPositionState(p);
  return state;
}

/// A basis of `columns` random columns over `rows` degrees of freedom.
OxReArray randomBasis(unsigned int rows, unsigned int columns) {
  OxReArray N(rows, columns);
  OxPositionState::JointVector const values = OxArmFixture::randomValues(rows * columns, 47, 1.0);
  for (unsigned int r = 0; r < rows; ++r)
    for (unsigned int k = 0; k < columns; ++k) N[r][k] = values[r * columns + k].value();
  return N;
}

void expectColumn(OxReArray const& actual, std::vector<double> const& expected, double tol) {
  ASSERT_EQ(actual.rows(), expected.size());
  for (unsigned int i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i][0], expected[i], tol * (1.0 + std::fabs(expected[i])));
  }
}

}  // namespace

TEST(OxFiniteDifferenceTool, GradientMatchesTheExactDerivativesFixedAndFreeBase) {
  for (bool freeBase : {false, true}) {
    SCOPED_TRACE(freeBase ? "free base" : "fixed base");
    OxManipulatorActiveState state = stateWith(5);
    SmoothMeasure f;
    OxFiniteDifferenceTool tool;
    tool.setFunction(&f);
    tool.setIsFixedBase(!freeBase);
    OxReArray g;
    ASSERT_TRUE(tool.calculateGradient(state, g));
    expectColumn(g, f.gradient(state.positionState(), freeBase), 1e-6);
    // One evaluation at the state, one per direction.
    EXPECT_EQ(f.evaluations, freeBase ? 12u : 6u);
  }
}

TEST(OxFiniteDifferenceTool, GradientLeavesTheCallersStateAndCachesAlone) {
  OxManipulatorActiveState state = stateWith(4);
  state.activePositionState().setJacobian(OxReArray(2, 4));
  OxManipulatorActiveState const before = state;
  SmoothMeasure f;
  OxFiniteDifferenceTool tool;
  tool.setFunction(&f);
  tool.setIsFixedBase(false);
  OxReArray g;
  ASSERT_TRUE(tool.calculateGradient(state, g));
  EXPECT_TRUE(state == before);
  EXPECT_TRUE(state.activePositionState().jacobianValid());
  // The tool's own state holds a perturbed configuration.
  EXPECT_FALSE(tool.activeState().positionState() == state.positionState());
}

TEST(OxFiniteDifferenceTool, GradientSizing) {
  struct Case {
    char const* name;
    bool freeBase;
    unsigned int rows, columns;
    unsigned int expectedRows, expectedColumns;
  };
  Case const cases[] = {
      {"empty becomes n", false, 0, 0, 3, 1},
      {"short becomes n + 6 zeros", true, 4, 1, 9, 1},
      {"longer keeps its size", false, 5, 2, 5, 2},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorActiveState state = stateWith(3);
    ConstantMeasure f;
    OxFiniteDifferenceTool tool;
    tool.setFunction(&f);
    tool.setIsFixedBase(!c.freeBase);
    OxReArray g(c.rows, c.columns);
    for (auto& row : g)
      for (double& x : row) x = 7.0;
    ASSERT_TRUE(tool.calculateGradient(state, g));
    ASSERT_EQ(g.rows(), c.expectedRows);
    ASSERT_EQ(g.columns(), c.expectedColumns);
    // A constant has zero derivatives; rows and columns beyond the
    // differentiated ones keep what they held.
    unsigned int const d = c.freeBase ? 9 : 3;
    for (unsigned int i = 0; i < g.rows(); ++i)
      for (unsigned int j = 0; j < g.columns(); ++j) EXPECT_EQ(g[i][j], i < d && j == 0 ? 0.0 : 7.0);
  }
}

TEST(OxFiniteDifferenceTool, WithoutAFunctionTheOutputsAreSizedAndFalseIsReturned) {
  OxManipulatorActiveState state = stateWith(3);
  OxFiniteDifferenceTool tool;
  tool.setIsFixedBase(false);
  OxReArray g, d;
  Ox::PrintCapture capture;
  EXPECT_FALSE(tool.calculateGradient(state, g));
  EXPECT_EQ(g.rows(), 9u);
  EXPECT_FALSE(tool.calculateDirectionalDerivativeInNull(state, d));
  EXPECT_EQ(d.rows(), 9u);
  EXPECT_EQ(capture.text(), "");
}

// A step of zero or none at all would give NaN differences: both operations
// refuse it and leave their sized outputs as they were.
TEST(OxFiniteDifferenceTool, AZeroOrNonFiniteStepIsRefused) {
  for (double step : {0.0, std::nan(""), HUGE_VAL}) {
    SCOPED_TRACE(step);
    OxManipulatorActiveState state = stateWith(3);
    SmoothMeasure f;
    OxFiniteDifferenceTool tool;
    tool.setFunction(&f);
    tool.setEpsilon(step);
    OxReArray g, d;
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.calculateGradient(state, g));
    EXPECT_NE(capture.text().find("OxFiniteDifferenceTool::calculateGradient(): the step"), std::string::npos);
    ASSERT_EQ(g.rows(), 3u);
    for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(g[i][0], 0.0) << i;
    capture.clear();
    EXPECT_FALSE(tool.calculateDirectionalDerivativeInNull(state, d));
    EXPECT_NE(capture.text().find("OxFiniteDifferenceTool::calculateDirectionalDerivativeInNull(): the step"),
              std::string::npos);
    ASSERT_EQ(d.rows(), 3u);
    for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(d[i][0], 0.0) << i;
  }
}

TEST(OxFiniteDifferenceTool, NullSpaceDerivativesAreTheGradientAlongEachBasisColumn) {
  for (bool freeBase : {false, true}) {
    SCOPED_TRACE(freeBase ? "free base" : "fixed base");
    unsigned int const n = 5, d = freeBase ? n + 6 : n;
    OxManipulatorActiveState state = stateWith(n);
    OxReArray const N = randomBasis(d, 3);
    state.activePositionState().setNullSpace(N);
    SmoothMeasure f(1e3);
    OxFiniteDifferenceTool tool;
    tool.setFunction(&f);
    tool.setIsFixedBase(!freeBase);
    OxReArray derivatives;
    ASSERT_TRUE(tool.calculateDirectionalDerivativeInNull(state, derivatives));
    std::vector<double> const g = f.gradient(state.positionState(), freeBase);
    std::vector<double> expected(3, 0.0);
    for (unsigned int k = 0; k < 3; ++k)
      for (unsigned int j = 0; j < d; ++j) expected[k] += N[j][k] * g[j];
    expectColumn(derivatives, expected, 1e-5);
  }
}

TEST(OxFiniteDifferenceTool, AFixedBaseMovesOnlyTheJointRowsOfALongerBasis) {
  unsigned int const n = 4;
  OxManipulatorActiveState state = stateWith(n);
  OxReArray const N = randomBasis(n + 6, 2);
  state.activePositionState().setNullSpace(N);
  SmoothMeasure f;
  OxFiniteDifferenceTool tool;
  tool.setFunction(&f);
  OxReArray derivatives;
  ASSERT_TRUE(tool.calculateDirectionalDerivativeInNull(state, derivatives));
  std::vector<double> const g = f.gradient(state.positionState(), false);
  std::vector<double> expected(2, 0.0);
  for (unsigned int k = 0; k < 2; ++k)
    for (unsigned int j = 0; j < n; ++j) expected[k] += N[j][k] * g[j];
  expectColumn(derivatives, expected, 1e-6);
}

TEST(OxFiniteDifferenceTool, WithoutABasisTheDerivativesAreTheGradient) {
  for (bool freeBase : {false, true}) {
    SCOPED_TRACE(freeBase ? "free base" : "fixed base");
    OxManipulatorActiveState state = stateWith(4);
    SmoothMeasure f;
    OxFiniteDifferenceTool tool;
    tool.setFunction(&f);
    tool.setIsFixedBase(!freeBase);
    OxReArray g, derivatives;
    Ox::PrintCapture capture;
    ASSERT_TRUE(tool.calculateGradient(state, g));
    ASSERT_TRUE(tool.calculateDirectionalDerivativeInNull(state, derivatives));
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(derivatives.rows(), freeBase ? 10u : 4u);
    EXPECT_TRUE(derivatives.approxEq(g, 1e-12));
  }
}

TEST(OxFiniteDifferenceTool, ABasisShorterThanTheDifferentiatedDofIsRefused) {
  struct Case {
    char const* name;
    bool freeBase;
    unsigned int basisRows;
    char const* message;
  };
  Case const cases[] = {
      {"fewer rows than joints", false, 3,
       "OxFiniteDifferenceTool::calculateDirectionalDerivativeInNull(): the joint dof (5) is larger than the "
       "total "
       "dof (3).\n"},
      {"free base without the base rows", true, 7,
       "OxFiniteDifferenceTool::calculateDirectionalDerivativeInNull(): the joint dof (11) is larger than "
       "the total "
       "dof (7).\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorActiveState state = stateWith(5);
    state.activePositionState().setNullSpace(randomBasis(c.basisRows, 2));
    SmoothMeasure f;
    OxFiniteDifferenceTool tool;
    tool.setFunction(&f);
    tool.setIsFixedBase(!c.freeBase);
    OxReArray derivatives(4, 4);
    derivatives[0][0] = 3.0;
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.calculateDirectionalDerivativeInNull(state, derivatives));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_TRUE(derivatives == OxReArray(2, 1));
    EXPECT_EQ(f.evaluations, 0u);

    // A column that already has the size keeps its values.
    derivatives[1][0] = 5.0;
    EXPECT_FALSE(tool.calculateDirectionalDerivativeInNull(state, derivatives));
    EXPECT_EQ(derivatives[1][0], 5.0);
  }
}

TEST(OxFiniteDifferenceTool, CopiesAndEquality) {
  SmoothMeasure f;
  OxIndividualManipulator const a = OxIndividualManipulator::testObject();
  OxIndividualManipulator const b = a;
  OxFiniteDifferenceTool tool;
  tool.setFunction(&f);
  tool.setManipulator(&a);
  tool.setEpsilon(1e-6);
  tool.setIsFixedBase(false);

  OxFiniteDifferenceTool copy(tool);
  EXPECT_TRUE(copy == tool);
  EXPECT_EQ(copy.function(), &f);
  EXPECT_EQ(copy.epsilon(), 1e-6);
  EXPECT_FALSE(copy.isFixedBase());

  // Manipulators compare by value; the function by pointer.
  copy.setManipulator(&b);
  EXPECT_TRUE(copy == tool);
  SmoothMeasure g;
  copy.setFunction(&g);
  EXPECT_FALSE(copy == tool);

  OxFiniteDifferenceTool assigned;
  assigned = tool;
  EXPECT_TRUE(assigned == tool);
  // A differentiated tool's active state differs from a fresh one.
  OxManipulatorActiveState state = stateWith(2);
  OxReArray gradient;
  ASSERT_TRUE(assigned.calculateGradient(state, gradient));
  EXPECT_FALSE(assigned == tool);

  EXPECT_TRUE(OxFiniteDifferenceTool::testObject() == OxFiniteDifferenceTool::nullObject());
  EXPECT_TRUE(tool.selfTest());
}
