#ifndef OX_TESTS_CONTROL_OXGRADIENTTESTCONTEXT_H
#define OX_TESTS_CONTROL_OXGRADIENTTESTCONTEXT_H

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/manipulator/oxArmFixture.h"

// The evaluation context of the gradient expressions: a velocity control
// system over a stated system (which fills the active states), and a
// control expression container pointed at it for manipulator 0. The
// expressions are checked against central differences of their measures.
namespace OxGradientTest {

struct Context {
  OxStatedSystem stated;
  OxVelocityControlSystem vcs;
  OxEndEffectorSet set;
  OxControlExpressionContainer container;

  explicit Context(OxStatedSystem const& s = OxStatedSystem::testObject()) : stated(s) {
    OxVelocityControlSystem::DescriptionLists lists(stated.system().manipulators().size());
    for (unsigned int i = 0; i < lists.size(); ++i) {
      OxControlExpressionCore core;
      OxExpressionIdentityMatrix identity;
      identity.setSize(stated.system().manipulators()[i].jointDof());
      core.setMatrixElement(identity);
      OxControlExpressionContainer c;
      c.setTopElement(core);
      OxIndividualVelocityControlDescription d;
      d.setControlExpression(c);
      lists[i].pushBack(d);
    }
    vcs.setControlDescriptionVectors(lists);
    vcs.setStatedSystem(&stated);
    container.setSystem(&stated);
    container.setVelocityControlSystem(&vcs);
    container.setIndex(0);
    container.setIndividualManipulator(&manipulator());
    container.setEndEffectorSet(&set);
  }
  Context(Context const&) = delete;

  OxIndividualManipulator const& manipulator() const { return stated.system().manipulators()[0]; }
  OxManipulatorActiveState& state() const { return vcs.activeStates()[0]; }
  unsigned int joints() const { return manipulator().jointDof(); }
  /// Puts the joints of manipulator 0 at `q` in the active state.
  void setJoints(OxPositionState::JointVector const& q) {
    OxPositionState p = state().positionState();
    p.setJointPositions(q);
    state().setPositionState(p);
  }
};

/// The central-difference gradient of `f` at `state` in the finite-difference
/// tool's row layout (joints, then for a free base translation x, y, z and
/// rotations about the reference axes x, y, z), step h.
inline std::vector<double> centralGradient(std::function<double(OxManipulatorActiveState&)> const& f,
                                           OxManipulatorActiveState const& state, bool freeBase,
                                           double h = 1e-6) {
  OxPositionState const P = state.positionState();
  unsigned int const n = P.jointPositions().size();
  std::vector<double> g;
  auto at = [&](OxPositionState const& p) {
    OxManipulatorActiveState s;
    s.setPositionState(p);
    return f(s);
  };
  for (unsigned int i = 0; i < n; ++i) {
    OxPositionState plus = P, minus = P;
    plus.jointPositions()[i].value() += h;
    minus.jointPositions()[i].value() -= h;
    g.push_back((at(plus) - at(minus)) / (2 * h));
  }
  if (!freeBase) return g;
  for (unsigned int a = 0; a < 6; ++a) {
    OxVector const axis(a % 3 == 0, a % 3 == 1, a % 3 == 2);
    OxPositionState plus = P, minus = P;
    if (a < 3) {
      plus.coordSysXForm().setTranslation(P.coordSysXForm().translation() + axis * h);
      minus.coordSysXForm().setTranslation(P.coordSysXForm().translation() - axis * h);
    } else {
      OxOrientation rp = P.coordSysXForm().orientation(), rm = rp;
      rp.integrateReferenceFrameAngularVelocity(axis, h);
      rm.integrateReferenceFrameAngularVelocity(axis, -h);
      plus.coordSysXForm().setOrientation(rp);
      minus.coordSysXForm().setOrientation(rm);
    }
    g.push_back((at(plus) - at(minus)) / (2 * h));
  }
  return g;
}

/// N^T g over the first g.size() rows of N.
inline std::vector<double> alongBasis(OxReArray const& N, std::vector<double> const& g) {
  std::vector<double> d(N.columns(), 0.0);
  for (unsigned int k = 0; k < N.columns(); ++k)
    for (unsigned int j = 0; j < g.size(); ++j) d[k] += N[j][k] * g[j];
  return d;
}

/// A basis of `columns` random columns over `rows` degrees of freedom.
inline OxReArray randomBasis(unsigned int rows, unsigned int columns, unsigned int seed) {
  OxReArray N(rows, columns);
  OxPositionState::JointVector const values = OxArmFixture::randomValues(rows * columns, seed, 1.0);
  for (unsigned int r = 0; r < rows; ++r)
    for (unsigned int k = 0; k < columns; ++k) N[r][k] = values[r * columns + k].value();
  return N;
}

/// Every entry within tol relative to the largest entry of `expected`, plus
/// the rounding of a forward difference of step 1e-8 of a measure of size
/// `measure`: the kinematics and the measures round at some 1e-13 of the
/// measure (frame products, factorisations of the Jacobian), over the step.
inline void expectColumn(OxReArray const& actual, std::vector<double> const& expected, double tol,
                         double measure = 0.0) {
  ASSERT_EQ(actual.rows(), expected.size());
  double scale = 1e-12;
  for (double x : expected) scale = std::max(scale, std::fabs(x));
  double const rounding = 1e-13 * std::fabs(measure) / 1e-8;
  for (unsigned int i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i][0], expected[i], tol * scale + rounding);
  }
}

}  // namespace OxGradientTest

#endif
