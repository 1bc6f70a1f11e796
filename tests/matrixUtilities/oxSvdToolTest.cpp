/*
 * Runs one decomposition and the pseudo-inverses built on it against answers that can be worked
 * out independently. Small diagonals give exact values, random arrays are checked by multiplying
 * the factors back together, and the last tests feed in non-finite and subnormal entries. The
 * random tests use fixed seeds, so a failure repeats. Within a test the same tool serves arrays of
 * different shapes one after another, so nothing left from an earlier call may affect a later
 * result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxSvdTool.h"
#include "tests/matrixUtilities/oxArrayTestUtil.h"

using oxtest::array;

namespace {

OxReArray diagonal(std::vector<double> d) {
  OxReArray a;
  a.setToDiagonal(d);
  return a;
}

TEST(OxSvdTool, TruncatedAndDampedPseudoInversesOfADiagonal) {
  OxSvdTool tool;
  const OxReArray a = diagonal({4, 1});
  // The cutoff is relative to the largest singular value: 1 / 4 = 0.25 lies below 0.5, so the
  // second value is dropped and its inverse becomes 0. With 0.1 below, 0.25 passes and both values
  // are inverted.
  EXPECT_TRUE(tool.truncatedPseudoInverse(a, 0.5).approxEq(diagonal({0.25, 0}), 1e-15));
  EXPECT_TRUE(tool.truncatedPseudoInverse(a, 0.1).approxEq(diagonal({0.25, 1}), 1e-15));
  // The damping is relative too: 0.25 * 4 = 1 is added to each singular value, giving 1 / (4 + 1)
  // = 0.2 and 1 / (1 + 1) = 0.5.
  EXPECT_TRUE(tool.dampedPseudoInverse(a, 0.25).approxEq(diagonal({0.2, 0.5}), 1e-15));
  // A factor of zero still leaves a floor of 1e-9 in the denominators.
  EXPECT_TRUE(tool.dampedPseudoInverse(a, 0.0).approxEq(diagonal({1 / (4 + 1e-9), 1 / (1 + 1e-9)}), 1e-15));
}

TEST(OxSvdTool, ZeroAndEmptyArrays) {
  OxSvdTool tool;
  // With no singular value to keep, the result is zero but still has the transposed shape, 2 x 3
  // for a 3 x 2 array.
  EXPECT_EQ(tool.truncatedPseudoInverse(OxReArray(3, 2), 0.1), OxReArray(2, 3));
  const OxReArray damped = tool.dampedPseudoInverse(OxReArray(2, 2), 0.1);
  // The largest singular value is 0, so relative damping vanishes and the floor alone divides: 1 /
  // 1e-9 = 1e9.
  EXPECT_NEAR(damped.infinityNorm(), 1e9, 1e-3);
  EXPECT_EQ(tool.truncatedPseudoInverse(OxReArray(), 0.1).rows(), 0u);
}

// U S V-transposed rebuilds the array, and U and V have orthonormal columns,
// for tall, square and wide arrays alike.
TEST(OxSvdTool, DecomposesEveryShape) {
  std::mt19937 gen(61);
  const unsigned int shapes[][2] = {{6, 7}, {7, 6}, {3, 3}, {1, 4}, {4, 1}, {6, 30}};
  OxSvdTool tool;
  for (const auto& shape : shapes) {
    // The factors come in reduced form with k = min(m, n) columns: a 6 x 30 array gives a 6 x 6 U
    // and a 30 x 6 V.
    const unsigned int m = shape[0], n = shape[1], k = std::min(m, n);
    SCOPED_TRACE(testing::Message() << m << " x " << n);
    const OxReArray a = oxtest::randomArray(m, n, gen);
    OxReArray u, v;
    std::vector<double> s;
    ASSERT_TRUE(tool.singularValueDecomposition(a, u, s, v));
    ASSERT_EQ(u.rows(), m);
    ASSERT_EQ(u.columns(), k);
    ASSERT_EQ(v.rows(), n);
    ASSERT_EQ(v.columns(), k);
    ASSERT_EQ(s.size(), k);
    // Walking backwards in ascending order means that the singular values are stored largest
    // first.
    EXPECT_TRUE(std::is_sorted(s.rbegin(), s.rend()));
    OxReArray us = u;
    // Multiplying column i of U by s[i] forms U S without building a diagonal matrix.
    for (auto& row : us)
      for (unsigned int i = 0; i < k; ++i) row[i] *= s[i];
    EXPECT_TRUE(oxtest::naiveProduct(us, v.transpose()).approxEq(a, 1e-13));
    OxReArray identity, gram;
    identity.setToIdentity(k, k);
    u.overconstrainedNormal(gram);
    EXPECT_TRUE(gram.approxEq(identity, 1e-13));
    v.overconstrainedNormal(gram);
    EXPECT_TRUE(gram.approxEq(identity, 1e-13));

    // This overload overwrites its input with U. The comparisons are exact, so both forms have to
    // carry out the same arithmetic.
    OxReArray inPlace = a, v2;
    std::vector<double> s2;
    ASSERT_TRUE(tool.singularValueDecomposition(inPlace, s2, v2));
    EXPECT_EQ(inPlace, u);
    EXPECT_EQ(s2, s);
  }
}

// The pseudo-inverse of a full-rank array satisfies the Moore-Penrose
// conditions, and solves A x = b for a wide (Jacobian-shaped) array.
TEST(OxSvdTool, PseudoInversesSolveFullRankSystems) {
  std::mt19937 gen(67);
  OxSvdTool tool;
  const unsigned int shapes[][2] = {{6, 7}, {6, 30}, {7, 7}, {9, 4}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(testing::Message() << shape[0] << " x " << shape[1]);
    const OxReArray a = oxtest::randomArray(shape[0], shape[1], gen);
    const OxReArray pinv = tool.truncatedPseudoInverse(a, 1e-12);
    ASSERT_EQ(pinv.rows(), shape[1]);
    ASSERT_EQ(pinv.columns(), shape[0]);
    EXPECT_TRUE((a * pinv * a).approxEq(a, 1e-12));
    EXPECT_TRUE((pinv * a * pinv).approxEq(pinv, 1e-11));
    // Adding d to a singular value s changes 1 / s by about d / (s * s), which is why the
    // tolerance grows with the square of the pseudo-inverse's norm.
    const OxReArray damped = tool.dampedPseudoInverse(a, 1e-12);
    // The damping floor of 1e-9 shifts every singular value a little.
    EXPECT_TRUE(damped.approxEq(pinv, 1e-6 * pinv.infinityNorm() * pinv.infinityNorm()));
    // With at least as many columns as rows and full rank, A x can reach any b. For 9 x 4 a random
    // b has in general no exact solution, so that shape skips the check.
    if (shape[0] <= shape[1]) {
      const std::vector<double> b = oxtest::randomVector(shape[0], gen);
      const std::vector<double> ax = a * (pinv * b);
      for (unsigned int i = 0; i < shape[0]; ++i) EXPECT_NEAR(ax[i], b[i], 1e-12);
    }
  }
}

TEST(OxSvdTool, EconomyFormThroughTheNormalMatrix) {
  std::mt19937 gen(71);
  OxSvdTool tool;
  const unsigned int shapes[][2] = {{3, 2}, {2, 3}, {6, 7}};
  for (const auto& shape : shapes) {
    const unsigned int m = shape[0], c = shape[1], k = std::min(m, c);
    SCOPED_TRACE(testing::Message() << m << " x " << c);
    const OxReArray a = oxtest::randomArray(m, c, gen);
    OxReArray n, u, v;
    std::vector<double> s;
    ASSERT_TRUE(tool.ecomonySizedSingularValueDecomposition(a, n, u, s, v));

    OxReArray normal, normalU, normalV;
    std::vector<double> eigen;
    // The smaller of the two products is taken, so the normal matrix is k x k: 2 x 2 for both 3 x
    // 2 and 2 x 3.
    if (c < m)
      normal = oxtest::naiveProduct(a.transpose(), a);
    else
      normal = oxtest::naiveProduct(a, a.transpose());
    tool.singularValueDecomposition(normal, normalU, eigen, normalV);
    ASSERT_EQ(n.rows(), k);
    EXPECT_TRUE(n.approxEq(normalU, 1e-12));

    std::vector<double> direct;
    OxReArray du, dv;
    tool.singularValueDecomposition(a, du, direct, dv);
    ASSERT_EQ(s.size(), k);
    // The normal matrix has the squares of these singular values, so the economy form must return
    // their roots to agree with the direct decomposition.
    for (unsigned int i = 0; i < k; ++i) EXPECT_NEAR(s[i], direct[i], 1e-12);
    OxReArray us = u;
    for (auto& row : us)
      for (unsigned int i = 0; i < k; ++i) row[i] *= s[i];
    EXPECT_TRUE(oxtest::naiveProduct(us, v.transpose()).approxEq(a, 1e-12));
  }
}

// A derived tool replaces the decomposition step and keeps the rest.
class CountingTool : public OxSvdTool {
public:
  // Mutable because the overridden step is const.
  mutable int calls = 0;
  bool singularValueDecompositionJAMA(const OxReArray& a, OxReArray& u, std::vector<double>& s,
                                      OxReArray& v) const override {
    ++calls;
    return OxSvdTool::singularValueDecompositionJAMA(a, u, s, v);
  }
};

TEST(OxSvdTool, InnerCallsAreVirtual) {
  CountingTool tool;
  const OxReArray a = diagonal({4, 1});
  tool.truncatedPseudoInverse(a, 0.1);
  tool.dampedPseudoInverse(a, 0.1);
  OxReArray n, u, v;
  std::vector<double> s;
  tool.ecomonySizedSingularValueDecomposition(a, n, u, s, v);
  // Each of the three calls above must reach the override once. The count is read before
  // selfTest(), which may decompose arrays of its own.
  EXPECT_EQ(tool.calls, 3);
  EXPECT_TRUE(tool.selfTest());
}

// The decomposition's iterations never converge on these: refused rather
// than left to spin, in every shape and through every form.
TEST(OxSvdTool, NonFiniteEntriesAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const OxReArray cases[] = {
      array({{1, 2}, {nan, 4}, {5, 6}}),  // tall
      array({{1, 2, inf}, {4, 5, 6}}),    // wide
      array({{-inf, 0}, {0, 1}}),
  };
  const char* const message =
      "OxSvdTool::singularValueDecompositionJAMA(): the array holds a non-finite entry\n";
  OxSvdTool tool;
  for (const OxReArray& a : cases) {
    const unsigned int k = std::min(a.rows(), a.columns());
    OxReArray u, v;
    std::vector<double> s;
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.singularValueDecompositionJAMA(a, u, s, v));
    // Checked before the calls below, which may print as well.
    EXPECT_EQ(capture.text(), message);
    // A refusal still sizes the outputs and fills them with zeros: for the 3 x 2 case U is 3 x 2,
    // V is 2 x 2 and s holds two zeros.
    EXPECT_EQ(u, OxReArray(a.rows(), k));
    EXPECT_EQ(v, OxReArray(a.columns(), k));
    EXPECT_EQ(s, std::vector<double>(k, 0.0));
    OxReArray n;
    EXPECT_FALSE(tool.ecomonySizedSingularValueDecomposition(a, n, u, s, v));
    // The pseudo-inverses signal the refusal by returning an array without rows, not a zero array
    // of the transposed shape.
    EXPECT_EQ(tool.truncatedPseudoInverse(a, 0.1).rows(), 0u);
    EXPECT_EQ(tool.dampedPseudoInverse(a, 0.1).rows(), 0u);
  }
}

// Subnormal entries made the decomposition loop for ever; decomposed scaled,
// such an array gives the singular values of an ordinary one of the same
// shape scaled alike, and its singular vectors.
TEST(OxSvdTool, ExtremeMagnitudesGiveTheScaledDecomposition) {
  // The smallest positive subnormal double; every finite double is a whole multiple of it.
  const double tiny = std::ldexp(1.0, -1074);
  struct Case {
    const char* name;
    OxReArray ordinary;
    int exponent;
    OxReArray extreme;  // when not the ordinary one scaled
  };
  // Scaling by 2^-1066 turns 1 into 256 * tiny and 10 into 2560 * tiny, so the small integers stay
  // exact although they become subnormal. The second case cannot be made by scaling and therefore
  // spells out its extreme array.
  const Case cases[] = {
      {"subnormal square", array({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}), -1066, {}},
      {"subnormal entries beside ordinary ones", array({{1, 0, 0}, {-2, 0, 0}, {0, 0, 0}}), 0,
       array({{1, 3 * tiny, -tiny}, {-2, tiny, 0}, {0, -tiny, -2 * tiny}})},
  };
  OxSvdTool tool;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OxReArray a = c.extreme.empty() ? oxtest::timesPowerOfTwo(c.ordinary, c.exponent) : c.extreme;
    OxReArray u, v, ordinaryU, ordinaryV;
    std::vector<double> s, ordinaryS;
    ASSERT_TRUE(tool.singularValueDecompositionJAMA(a, u, s, v));
    ASSERT_TRUE(tool.singularValueDecompositionJAMA(c.ordinary, ordinaryU, ordinaryS, ordinaryV));
    ASSERT_EQ(s.size(), ordinaryS.size());
    // Subnormal singular values keep fewer bits.
    const double tolerance = std::max(std::ldexp(1e-13, c.exponent), 4 * tiny);
    for (std::size_t i = 0; i < s.size(); ++i)
      EXPECT_NEAR(s[i], std::ldexp(ordinaryS[i], c.exponent), tolerance);
    // Scaling an array changes its singular values but not its singular vectors, so these are
    // compared unscaled.
    EXPECT_TRUE(u.approxEq(ordinaryU, 1e-13));
    EXPECT_TRUE(v.approxEq(ordinaryV, 1e-13));
  }
}

}  // namespace
