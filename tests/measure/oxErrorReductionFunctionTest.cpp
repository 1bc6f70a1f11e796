/*
 * Compares a scalar measure of the hard Jacobian J, weighted by an array A on the row side and an
 * array C on the joint side, with sums written out in loops. A and C may each be a single column,
 * read as a diagonal, or a full square matrix, and the tests check that these layouts agree. The
 * shared scene is a four-joint arm whose hard Jacobian is 3 x 4, which fixes the sizes that A and
 * C must have.
 */
#include <gtest/gtest.h>

#include "foundCore/oxPrint.h"
#include "measure/oxErrorReductionFunction.h"
#include "oxMeasureTestArm.h"

namespace {

using namespace OxMeasureTestArm;

OxReArray filled(unsigned int rows, unsigned int columns, double value) {
  OxReArray a;
  a.setToZeros(rows, columns);
  for (auto& row : a)
    for (double& x : row) x = value;
  return a;
}

OxReArray diagonal(std::vector<double> const& d) {
  OxReArray a;
  a.setToZeros(d.size(), d.size());
  for (unsigned int i = 0; i < d.size(); ++i) a[i][i] = d[i];
  return a;
}

OxReArray column(std::vector<double> const& d) {
  OxReArray a;
  a.setToZeros(d.size(), 1);
  for (unsigned int i = 0; i < d.size(); ++i) a[i][0] = d[i];
  return a;
}

struct Scene {
  Scene() : arm(chain(4)) {
    arm.set.addEndEffector(pointOn("l3"));
    // This soft end-effector must not contribute: the hard Jacobian keeps the three rows of the
    // first one.
    arm.set.addEndEffector(pointOn("l1", false));
    f.setManipulator(&arm.manipulator);
    f.setEndEffectorSet(&arm.set);
  }
  // The function receives pointers, so both operands must outlive the call. They also remain set
  // afterwards.
  double evaluate(OxReArray& a, OxReArray& c) {
    f.setAMatrix(&a);
    f.setCovMatrix(&c);
    return f.evaluate(arm.state);
  }
  Arm arm;
  OxErrorReductionFunction f;
};

}  // namespace

TEST(ErrorReductionFunction, DefaultsCopiesAndSelfTest) {
  OxErrorReductionFunction f;
  EXPECT_TRUE(f.selfTest());
  EXPECT_EQ(f.getAMatrix().rows(), 0u);
  OxReArray a = filled(2, 2, 1.5);
  f.setAMatrix(&a);
  OxManipulatorEndEffectorForce forces;
  f.setEndEffectorForces(&forces);
  EXPECT_EQ(f.getAMatrix(), a);
  OxErrorReductionFunction const copy(f);
  EXPECT_EQ(copy.getAMatrix(), a);
  // The copy keeps the A matrix but not the end-effector forces.
  EXPECT_EQ(copy.endEffectorForces(), nullptr);
}

TEST(ErrorReductionFunction, OnesAndIdentitiesGiveTheSquaredJacobian) {
  Scene s;
  OxReArray const J = s.arm.hardJacobian();
  ASSERT_EQ(J.rows(), 3u);
  double squares = 0.0;
  for (auto const& row : J)
    for (double x : row) squares += x * x;
  // A column of ones stands for the identity, which reduces the measure to trace(J^T J), the sum
  // of the squared entries of J.
  OxReArray a = filled(3, 1, 1.0);
  OxReArray c = filled(4, 1, 1.0);
  EXPECT_NEAR(s.evaluate(a, c), squares, 1e-12);
  OxReArray identityA = diagonal({1, 1, 1});
  OxReArray identityC = diagonal({1, 1, 1, 1});
  EXPECT_NEAR(s.evaluate(identityA, identityC), squares, 1e-12);
}

TEST(ErrorReductionFunction, DiagonalsAsColumnsOrMatrices) {
  Scene s;
  std::vector<double> const a = {0.5, 2.0, 1.5};
  std::vector<double> const c = {3.0, 0.25, 1.0, 2.0};
  OxReArray aColumn = column(a), aMatrix = diagonal(a), cColumn = column(c), cMatrix = diagonal(c);
  // With diagonals the value is the sum of a[i] * c[k] * J[i][k]^2, whichever layout carries the
  // numbers.
  double const reference = s.evaluate(aColumn, cColumn);
  EXPECT_GT(reference, 0.0);
  EXPECT_NEAR(s.evaluate(aMatrix, cColumn), reference, 1e-12);
  EXPECT_NEAR(s.evaluate(aColumn, cMatrix), reference, 1e-12);
  EXPECT_NEAR(s.evaluate(aMatrix, cMatrix), reference, 1e-12);
}

TEST(ErrorReductionFunction, FullMatricesGiveTheTrace) {
  // trace(J^T A J C) = sum over (i, j) of (J C J^T)[i][j] A[j][i].
  Scene s;
  OxReArray const J = s.arm.hardJacobian();
  OxReArray a = diagonal({1, 2, 3});
  // Off-diagonal entries, set in symmetric pairs, make the result depend on products of different
  // rows and columns of J, which the diagonal cases never reach.
  a[0][1] = a[1][0] = 0.5;
  a[1][2] = a[2][1] = -0.25;
  OxReArray c = diagonal({2, 1, 1, 3});
  c[0][3] = c[3][0] = 0.4;
  c[1][2] = c[2][1] = 0.7;
  double expected = 0.0;
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) {
      // Entry (i, j) of J C J^T.
      double jcj = 0.0;
      for (unsigned int k = 0; k < 4; ++k)
        for (unsigned int l = 0; l < 4; ++l) jcj += J[i][k] * c[k][l] * J[j][l];
      expected += jcj * a[j][i];
    }
  EXPECT_NEAR(s.evaluate(a, c), expected, 1e-12);
}

TEST(ErrorReductionFunction, MissingOrUndersizedOperands) {
  Scene s;
  OxReArray a = filled(3, 1, 1.0);
  OxReArray c = filled(4, 1, 1.0);
  {
    Ox::PrintCapture capture;
    // C has not been set on this scene yet, so this check must come before the first use of
    // Scene::evaluate(), which sets both operands.
    s.f.setAMatrix(&a);
    EXPECT_EQ(s.f.evaluate(s.arm.state), 0.0);
    OxErrorReductionFunction noManipulator;
    noManipulator.setAMatrix(&a);
    noManipulator.setCovMatrix(&c);
    EXPECT_EQ(noManipulator.evaluate(s.arm.state), 0.0);
    // Absent operands or an absent manipulator give 0 silently, unlike the misfits below, which
    // print a message.
    EXPECT_EQ(capture.count(), 0);
  }
  OxReArray shortA = filled(2, 1, 1.0);
  // Four rows fit the joints, but two columns make it neither a diagonal stored as a column nor a
  // 4 x 4 matrix.
  OxReArray narrowC = filled(4, 2, 1.0);
  struct Case {
    char const* name;
    OxReArray* a;
    OxReArray* c;
    char const* text;
  } const cases[] = {
      {"A of two rows", &shortA, &c,
       "OxErrorReductionFunction::evaluate: A (2 x 1) and C (4 x 1) do not fit a 3 x 4 Jacobian.\n"},
      {"C of two columns", &a, &narrowC,
       "OxErrorReductionFunction::evaluate: A (3 x 1) and C (4 x 2) do not fit a 3 x 4 Jacobian.\n"},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Ox::PrintCapture capture;
    EXPECT_EQ(s.evaluate(*k.a, *k.c), 0.0);
    EXPECT_EQ(capture.text(), k.text);
  }
}
