/*
 * Checks eigenValueDecomposition of OxEigTool against arrays whose eigenvalues are known or can be
 * tested by multiplying back. Each test hands the tool an array and two outputs, v for the
 * eigenvectors as columns and w for the complex eigenvalues, where w[i] belongs to column i of v.
 * Accepted input must size both outputs afresh, and refused input must empty both and print one
 * message, read through Ox::PrintCapture. The last test has no closed answer and compares a
 * decomposition with that of a similar array of ordinary size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxEigTool.h"
#include "tests/matrixUtilities/oxArrayTestUtil.h"

using oxtest::array;

namespace {

TEST(OxEigTool, DiagonalGivesAscendingRealEigenvalues) {
  OxEigTool tool;
  OxReArray v = array({{1}});
  // Both outputs start with the wrong size, v as 1 x 1 and w with seven entries, so leftovers
  // would show if they were not resized.
  std::vector<std::complex<double> > w(7, {9, 9});
  tool.eigenValueDecomposition(array({{3, 0, 0}, {0, 1, 0}, {0, 0, 2}}), v, w);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0], std::complex<double>(1, 0));
  EXPECT_EQ(w[1], std::complex<double>(2, 0));
  EXPECT_EQ(w[2], std::complex<double>(3, 0));
  ASSERT_EQ(v.rows(), 3u);
  ASSERT_EQ(v.columns(), 3u);
  // An eigenvector's sign is free, so the entries are squared before comparing. Eigenvalue 1 sits
  // at row 1 of the input, which makes column 0 equal to (0, 1, 0) up to sign.
  OxReArray magnitudes;
  v.elementPow(magnitudes, 2.0);
  EXPECT_EQ(magnitudes, array({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}));
}

TEST(OxEigTool, RotationGivesAConjugatePair) {
  OxEigTool tool;
  OxReArray v;
  std::vector<std::complex<double> > w;
  tool.eigenValueDecomposition(array({{0, -1}, {1, 0}}), v, w);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_NEAR(w[0].real(), 0.0, 1e-15);
  EXPECT_NEAR(w[1].real(), 0.0, 1e-15);
  // Which of i and -i comes first is left open; only the size and the opposite signs are fixed.
  EXPECT_NEAR(std::fabs(w[0].imag()), 1.0, 1e-15);
  EXPECT_NEAR(w[0].imag(), -w[1].imag(), 1e-15);
}

TEST(OxEigTool, SymmetricArrayIsDiagonalisedByAnOrthogonalBasis) {
  std::mt19937 gen(73);
  const OxReArray a = oxtest::positiveDefinite(6, gen);
  OxEigTool tool;
  OxReArray v;
  std::vector<std::complex<double> > w;
  tool.eigenValueDecomposition(a, v, w);
  // Scaling column i of v by w[i] gives v times the diagonal of eigenvalues, which must equal a *
  // v.
  OxReArray vd = v;
  for (auto& row : vd)
    for (unsigned int i = 0; i < 6; ++i) row[i] *= w[i].real();
  EXPECT_TRUE((a * v).approxEq(vd, 1e-12));
  OxReArray gram, identity;
  v.overconstrainedNormal(gram);
  identity.setToIdentity(6, 6);
  EXPECT_TRUE(gram.approxEq(identity, 1e-13));
  for (unsigned int i = 1; i < 6; ++i) EXPECT_LE(w[i - 1].real(), w[i].real());
}

TEST(OxEigTool, NonSquareArrayIsRefused) {
  OxEigTool tool;
  OxReArray v = array({{1}});
  std::vector<std::complex<double> > w(2);
  Ox::PrintCapture capture;
  tool.eigenValueDecomposition(OxReArray(2, 3), v, w);
  EXPECT_EQ(capture.text(), "OxEigTool::eigenValueDecomposition(): expected a square array, got 2 x 3\n");
  EXPECT_EQ(v.rows(), 0u);
  EXPECT_TRUE(w.empty());
}

// The decomposition's iterations never converge on these: refused rather
// than left to spin.
TEST(OxEigTool, NonFiniteEntriesAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const OxReArray cases[] = {
      array({{1, nan, 3}, {nan, 5, 6}, {3, 6, 9}}),  // symmetric
      array({{1, 2, 3}, {4, 5, 6}, {inf, 8, 9}}),    // general
      array({{1, 2}, {3, -inf}}),
  };
  OxEigTool tool;
  for (const OxReArray& a : cases) {
    OxReArray v = array({{1}});
    std::vector<std::complex<double> > w(2);
    Ox::PrintCapture capture;
    tool.eigenValueDecomposition(a, v, w);
    EXPECT_EQ(capture.text(), "OxEigTool::eigenValueDecomposition(): the array holds a non-finite entry\n");
    EXPECT_EQ(v.rows(), 0u);
    EXPECT_TRUE(w.empty());
  }
}

// Magnitudes far from 1, and subnormal entries, made the decomposition loop
// for ever or write outside its arrays; decomposed scaled, such an array
// gives the eigenvalues of an ordinary one of the same shape scaled alike,
// and its eigenvectors.
TEST(OxEigTool, ExtremeMagnitudesGiveTheScaledDecomposition) {
  // The smallest positive subnormal double.
  const double tiny = std::ldexp(1.0, -1074);
  struct Case {
    const char* name;
    OxReArray ordinary;
    int exponent;
    OxReArray extreme;  // when not the ordinary one scaled
  };
  const OxReArray symmetric = array({{2, 1, 0.5}, {1, 3, 0.25}, {0.5, 0.25, 4}});
  const OxReArray general = array({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}});
  const Case cases[] = {
      {"huge symmetric", symmetric, 1000, {}},
      {"huge general", general, 700, {}},
      {"tiny general", general, -700, {}},
      {"subnormal symmetric", symmetric, -1060, {}},
      {"huge rotation", array({{0, -1}, {1, 0}}), 900, {}},
      {"subnormal entries beside ordinary ones", array({{1, 0, -4}, {0, 0, 0}, {-4, 0, 0}}), 0,
       array({{1, tiny, -4}, {tiny, 0, -3 * tiny}, {-4, -3 * tiny, 0}})},
  };
  OxEigTool tool;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty extreme array means the case is the ordinary one times 2^exponent. The last case
    // spells its array out, because its tiny entries stand where the ordinary array has zeros.
    const OxReArray a = c.extreme.empty() ? oxtest::timesPowerOfTwo(c.ordinary, c.exponent) : c.extreme;
    OxReArray v, ordinaryV;
    std::vector<std::complex<double> > w, ordinaryW;
    tool.eigenValueDecomposition(a, v, w);
    tool.eigenValueDecomposition(c.ordinary, ordinaryV, ordinaryW);
    ASSERT_EQ(w.size(), ordinaryW.size());
    // Subnormal eigenvalues keep fewer bits.
    const double tolerance = std::max(std::ldexp(1e-13, c.exponent), 4 * tiny);
    // Eigenvalues scale with the array, so the ordinary ones are multiplied by 2^exponent before
    // comparing. At exponent -1060 the scaled 1e-13 underflows to zero and the floor of four
    // smallest subnormals is the tolerance that counts.
    for (std::size_t i = 0; i < w.size(); ++i) {
      EXPECT_NEAR(w[i].real(), std::ldexp(ordinaryW[i].real(), c.exponent), tolerance);
      EXPECT_NEAR(w[i].imag(), std::ldexp(ordinaryW[i].imag(), c.exponent), tolerance);
    }
    // Scaling an array leaves its eigenvectors alone, so these are compared unscaled, signs
    // included.
    EXPECT_TRUE(v.approxEq(ordinaryV, 1e-13));
  }
}

}  // namespace
