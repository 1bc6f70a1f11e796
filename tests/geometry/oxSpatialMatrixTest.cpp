/*
 * Checks a 3x3 matrix class whose rows are vectors, mostly by comparing each operation with its
 * algebraic definition or with a second route to the same result. Exact equality is used where the
 * inputs are small integers or binary fractions, and a tolerance where roots, rotations or solved
 * values bring rounding. Factorisations are judged by multiplying them back together. The tests
 * share no state, and the random ones use fixed seeds, so a given build draws the same matrices on
 * each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/spatial/oxSpatialMatrix.h"
#include "matrixUtilities/oxReArray.h"

namespace {

// Prints the rows of the actual matrix on a mismatch. A failure is reported at the line in this
// helper, not at the caller, so loops need a trace of their own to tell which case failed.
void expectNear(OxSpatialMatrix const& actual, OxSpatialMatrix const& expected, double tol) {
  EXPECT_TRUE(actual.approxEq(expected, tol))
      << "row0 " << actual[0].x << " " << actual[0].y << " " << actual[0].z << "\nrow1 " << actual[1].x << " "
      << actual[1].y << " " << actual[1].z << "\nrow2 " << actual[2].x << " " << actual[2].y << " "
      << actual[2].z;
}

// Off-diagonal elements lie within 1 of zero and diagonal ones within 1 of shift. A shift of 4
// keeps the diagonal at 3 or more, above the at most 2 that the rest of a row can add up to, which
// makes the matrix positive definite. A shift of 0 gives no such guarantee.
OxSpatialMatrix randomSymmetric(std::mt19937& gen, double shift) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  double const b = u(gen), c = u(gen), e = u(gen);
  return OxSpatialMatrix(u(gen) + shift, b, c, b, u(gen) + shift, e, c, e, u(gen) + shift);
}

TEST(OxSpatialMatrix, ConstructionAccessAndTranspose) {
  OxSpatialMatrix const m = OxSpatialMatrix::testObject();
  EXPECT_EQ(m[0], OxVector(1, 2, 3));
  EXPECT_EQ(m[1], OxVector(4, 5, 6));
  // Index 7 is past the three rows and must yield the last one.
  EXPECT_EQ(m[7], OxVector(7, 8, 9));
  EXPECT_EQ(m.transpose(), OxSpatialMatrix(1, 4, 7, 2, 5, 8, 3, 6, 9));
  OxSpatialMatrix t = m;
  t.setToTranspose();
  EXPECT_EQ(t, m.transpose());

  OxSpatialMatrix c;
  c.setColumns(OxVector(1, 4, 7), OxVector(2, 5, 8), OxVector(3, 6, 9));
  EXPECT_EQ(c, m);
  EXPECT_EQ(OxSpatialMatrix(), OxSpatialMatrix::nullObject());
  EXPECT_EQ(OxSpatialMatrix::identity(), OxSpatialMatrix::diagonal(1, 1, 1));

  // Starts with the wrong shape on purpose: getArray has to resize it to 3 by 3. The size checks
  // are ASSERTs because a[1][2] would lie outside a 5 by 1 array.
  OxReArray a(5, 1);
  m.getArray(a);
  ASSERT_EQ(a.rows(), 3u);
  ASSERT_EQ(a.columns(), 3u);
  EXPECT_EQ(a[1][2], 6.0);
  EXPECT_EQ(a[2][0], 7.0);
}

TEST(OxSpatialMatrix, ProductsAgreeWithTheirDefinitions) {
  OxSpatialMatrix const m = OxSpatialMatrix::testObject();
  OxSpatialMatrix const n(2, -1, 0, 0.5, 3, 1, -2, 0, 4);
  OxVector const v(0.5, -1.5, 2.0);
  // Element (i, j) of M N is row i of M dotted with column j of N.
  OxSpatialMatrix const mn = m * n;
  // Indexing gives rows, so the columns of N are read as rows of its transpose.
  OxSpatialMatrix const nt = n.transpose();
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(mn[i][j], m[i].dot(nt[j])) << i << "," << j;

  OxSpatialMatrix left = m;
  // The operand order matters: element (0, 0) of N M is 2*1 - 1*4 + 0*7 = -2, while that of M N is
  // 1*2 + 2*0.5 - 3*2 = -3.
  left.multiplyOnLeftBy(n);
  EXPECT_EQ(left, n * m);
  OxSpatialMatrix self = m;
  // The right operand is the object being overwritten, so the product must not read rows it has
  // already replaced.
  self *= self;
  EXPECT_EQ(self, m * m);

  EXPECT_EQ(m * v, OxVector(m[0].dot(v), m[1].dot(v), m[2].dot(v)));
  EXPECT_EQ(m.transposeTimes(v), m.transpose() * v);
  OxVector out;
  m.multiplyOnLeftBy(v, out);
  EXPECT_EQ(out, m.transposeTimes(v));
}

TEST(OxSpatialMatrix, CrossProductForms) {
  OxVector const v(1.5, -2.0, 0.25);
  OxVector const u(-0.5, 3.0, 1.0);
  OxSpatialMatrix const x = OxSpatialMatrix::crossProductMatrix(v);
  // Here v x u is (-2.75, -1.625, 3.5), which every step reaches without rounding, hence the exact
  // comparison.
  EXPECT_EQ(x * u, v.cross(u));
  OxSpatialMatrix s;
  s.setToCrossProductMatrix(v);
  EXPECT_EQ(s, x);

  OxSpatialMatrix const m(2, -1, 0, 0.5, 3, 1, -2, 0, 4);
  OxSpatialMatrix left = m;
  left.multiplyOnLeftByCrossProductMatrix(v);
  expectNear(left, x * m, 1e-14);
  OxSpatialMatrix right = m;
  right.multiplyOnRightByCrossProductMatrix(v);
  expectNear(right, m * x, 1e-14);
}

TEST(OxSpatialMatrix, ElementWiseArithmeticAndOuterProducts) {
  OxSpatialMatrix const m = OxSpatialMatrix::testObject();
  OxSpatialMatrix const two = m + m;
  OxSpatialMatrix scaled = m;
  scaled *= 2.0;
  EXPECT_EQ(two, scaled);
  EXPECT_EQ(two - m, m);
  OxSpatialMatrix acc = m;
  acc += m;
  acc -= m;
  EXPECT_EQ(acc, m);

  OxVector const v(1, 2, 3);
  OxSpatialMatrix outer;
  // Adds to what is already there, so the expected value relies on a default matrix being zero.
  outer.addSelfOuterProduct(v);
  EXPECT_EQ(outer, OxSpatialMatrix(1, 2, 3, 2, 4, 6, 3, 6, 9));
  OxSpatialMatrix weighted;
  weighted.addWeightedSelfOuterProduct(v, -2.0);
  EXPECT_EQ(weighted, OxSpatialMatrix(-2, -4, -6, -4, -8, -12, -6, -12, -18));
}

TEST(OxSpatialMatrix, RotationOfATensor) {
  OxSpatialMatrix const d = OxSpatialMatrix::diagonal(1, 2, 3);
  OxSpatialMatrix same = d;
  same.transformBy(OxOrientation::identity());
  EXPECT_EQ(same, d);

  OxSpatialMatrix rotated = d;
  rotated.transformBy(OxOrientation::zRotation(M_PI / 2));
  // A quarter turn about z carries the x axis onto y, so the first two diagonal values change
  // places.
  expectNear(rotated, OxSpatialMatrix::diagonal(2, 1, 3), 1e-15);

  // R M R^T maps R v to R (M v).
  OxOrientation const q = OxOrientation::testObject();
  OxSpatialMatrix const m(4, 1, 0.5, 1, 3, -0.25, 0.5, -0.25, 2);
  OxSpatialMatrix outer = m;
  outer.transformBy(q);
  OxVector const v(0.3, -1.2, 0.7);
  EXPECT_TRUE((outer * (q * v)).approxEq(q * (m * v), 1e-14));

  OxSpatialMatrix dcm;
  dcm.setToDcm(q);
  EXPECT_TRUE((dcm * v).approxEq(q * v, 1e-15));
}

TEST(OxSpatialMatrix, CholeskyAndInverse) {
  OxSpatialMatrix l;
  ASSERT_TRUE(OxSpatialMatrix::diagonal(4, 9, 16).choleskyDecomposition(l));
  EXPECT_EQ(l, OxSpatialMatrix::diagonal(2, 3, 4));
  OxSpatialMatrix inverse;
  ASSERT_TRUE(OxSpatialMatrix::diagonal(4, 9, 16).getSymmetricPositiveDefiniteInverse(inverse));
  expectNear(inverse, OxSpatialMatrix::diagonal(1.0 / 4, 1.0 / 9, 1.0 / 16), 1e-16);

  // The upper 2x2 block has determinant 2*2 - 1*1 = 3, giving 2/3 on its diagonal and -1/3 off it.
  ASSERT_TRUE(OxSpatialMatrix(2, 1, 0, 1, 2, 0, 0, 0, 1).getSymmetricPositiveDefiniteInverse(inverse));
  expectNear(inverse, OxSpatialMatrix(2.0 / 3, -1.0 / 3, 0, -1.0 / 3, 2.0 / 3, 0, 0, 0, 1), 1e-15);

  std::mt19937 gen(7);
  for (int trial = 0; trial < 20; ++trial) {
    OxSpatialMatrix const m = randomSymmetric(gen, 4.0);
    ASSERT_TRUE(m.choleskyDecomposition(l));
    EXPECT_EQ(l[0].y, 0.0);
    EXPECT_EQ(l[0].z, 0.0);
    EXPECT_EQ(l[1].z, 0.0);
    expectNear(l * l.transpose(), m, 1e-13);
    ASSERT_TRUE(m.getSymmetricPositiveDefiniteInverse(inverse));
    expectNear(inverse * m, OxSpatialMatrix::identity(), 1e-13);
  }
}

TEST(OxSpatialMatrix, CholeskyReadsOnlyTheLowerTriangle) {
  OxSpatialMatrix m(4, 2, 1, 2, 5, 0.5, 1, 0.5, 3);
  OxSpatialMatrix before;
  m.choleskyDecomposition(before);
  // Both elements lie above the diagonal. The matrix is no longer symmetric, yet the factor must
  // stay identical.
  m[0].y = 100.0;
  m[1].z = -7.0;
  OxSpatialMatrix after;
  m.choleskyDecomposition(after);
  EXPECT_EQ(before, after);

  // A singular input still factors through the guarded divisor, without NaN.
  OxSpatialMatrix singular;
  // The first pivot is zero with ones below it, so a plain division would give infinity and then
  // NaN. Since the call still returns true, success alone does not show that the input was
  // positive definite.
  ASSERT_TRUE(OxSpatialMatrix(0, 0, 0, 1, 0, 0, 1, 1, 0).choleskyDecomposition(singular));
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) EXPECT_TRUE(std::isfinite(singular[i][j]));
}

struct EigenCase {
  char const* name;
  OxSpatialMatrix m;
};

TEST(OxSpatialMatrix, SymmetricEigensystemDecomposesAndRebuilds) {
  std::mt19937 gen(11);
  // The cases cover unsorted values, a double value at either end of the order, and negative
  // values: the indefinite one has 2, -1 and -2.
  std::vector<EigenCase> cases = {
      {"diagonal", OxSpatialMatrix::diagonal(1, 3, 2)},
      {"twofold top", OxSpatialMatrix::diagonal(5, 5, 2)},
      {"twofold bottom", OxSpatialMatrix::diagonal(2, 5, 2)},
      {"twofold rotated", OxSpatialMatrix::diagonal(5, 5, 2).transformBy(OxOrientation::testObject())},
      {"full", OxSpatialMatrix(4, 1, 0.5, 1, 3, -0.25, 0.5, -0.25, 2)},
      {"indefinite", OxSpatialMatrix(0, 2, 0, 2, 0, 0, 0, 0, -1)},
  };
  for (int i = 0; i < 10; ++i) cases.push_back({"random", randomSymmetric(gen, 0.0)});
  for (EigenCase const& c : cases) {
    SCOPED_TRACE(c.name);
    OxVector values, a0, a1, a2;
    ASSERT_TRUE(c.m.getSymmetricEigensystem(values, a0, a1, a2));
    EXPECT_GE(values.x, values.y);
    EXPECT_GE(values.y, values.z);
    OxVector const* axes[3] = {&a0, &a1, &a2};
    for (unsigned int i = 0; i < 3; ++i) {
      EXPECT_NEAR(axes[i]->mag(), 1.0, 1e-12);
      // Tests the defining property M a = value * a instead of fixed axes, because a double value
      // leaves its two axes free to turn within their plane.
      EXPECT_TRUE((c.m * *axes[i]).approxEq(*axes[i] * values[i], 1e-9)) << "axis " << i;
    }
    // The axes must be right-handed as well as orthogonal, so that together they form a rotation.
    EXPECT_TRUE(a0.cross(a1).approxEq(a2, 1e-9));
    OxSpatialMatrix rebuilt;
    // The stretched axes must be normalised inside the call. Otherwise their terms, value * a *
    // a^T, would be scaled by 9 and 0.25.
    rebuilt.setFromSymmetricEigensystem(values, a0 * 3.0, a1, a2 * 0.5);
    expectNear(rebuilt, c.m, 1e-9);
  }
}

TEST(OxSpatialMatrix, EigensystemSpecialCases) {
  OxVector values, a0, a1, a2;
  OxSpatialMatrix::diagonal(1, 3, 2).getSymmetricEigensystem(values, a0, a1, a2);
  EXPECT_TRUE(values.approxEq(OxVector(3, 2, 1), 1e-12));
  // An axis may point either way, so only its magnitude is compared. The value 3 sits on y, 2 on z
  // and 1 on x.
  EXPECT_NEAR(std::fabs(a0.y), 1.0, 1e-12);
  EXPECT_NEAR(std::fabs(a1.z), 1.0, 1e-12);
  EXPECT_NEAR(std::fabs(a2.x), 1.0, 1e-12);

  // A threefold value gives the coordinate axes.
  OxSpatialMatrix::identity().getSymmetricEigensystem(values, a0, a1, a2);
  EXPECT_EQ(a0, OxVector(1, 0, 0));
  EXPECT_EQ(a1, OxVector(0, 1, 0));
  EXPECT_EQ(a2, OxVector(0, 0, 1));

  // A double value of a rotated matrix keeps full precision: the roots of the
  // characteristic cubic alone come out only to about 1e-8 there.
  OxSpatialMatrix r;
  r.setToDcm(OxOrientation(0.5, -0.5, 0.5, 0.5));
  OxSpatialMatrix const twofold = (r.transpose() * OxSpatialMatrix::diagonal(1, 2, 2)) * r;
  twofold.getSymmetricEigensystem(values, a0, a1, a2);
  EXPECT_TRUE(values.approxEq(OxVector(2, 2, 1), 1e-12)) << values.x << " " << values.y << " " << values.z;
  // The single value 1 sorts last, so M a2 is a2 itself.
  EXPECT_TRUE((twofold * a2).approxEq(a2, 1e-12));
  // A product of a rotation with its transpose is the identity up to rounding:
  // a threefold value, so the coordinate axes again.
  (r.transpose() * r).getSymmetricEigensystem(values, a0, a1, a2);
  EXPECT_TRUE(values.approxEq(OxVector(1, 1, 1), 1e-12));
  EXPECT_EQ(a0, OxVector(1, 0, 0));
  EXPECT_EQ(a2, OxVector(0, 0, 1));

  // Only the upper triangle is read.
  OxSpatialMatrix m(4, 1, 0.5, 1, 3, -0.25, 0.5, -0.25, 2);
  OxVector v1, b0, b1, b2;
  m.getSymmetricEigensystem(v1, b0, b1, b2);
  // These elements lie below the diagonal, the opposite half from the one the Cholesky
  // factorisation reads. A caller that fills just one triangle must pick the half to suit the
  // routine.
  m[1].x = 50.0;
  m[2].y = -9.0;
  OxVector v2, c0, c1, c2;
  m.getSymmetricEigensystem(v2, c0, c1, c2);
  EXPECT_EQ(v1, v2);
  EXPECT_EQ(b0, c0);
  EXPECT_EQ(b1, c1);
  EXPECT_EQ(b2, c2);
}

}  // namespace
