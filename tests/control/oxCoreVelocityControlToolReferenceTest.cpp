#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "control/velocity/oxCoreVelocityControlTool.h"
#include "foundCore/oxPrint.h"
#include "tests/matrixUtilities/oxArrayTestUtil.h"

// The core solve against the plain element-by-element formulation it was
// first written in: the same factors, interchanges and rates, bit for bit.

namespace {

using oxtest::randomArray;
using oxtest::randomVector;

/// The plain formulation: every sum an inner product over A's columns.
struct PlainCoreSolve {
  OxReArray A, N, WN;
  std::vector<unsigned int> record;
  std::vector<double> total, nullRates;
  double determinant = 0.0;
  bool zeroPivot = false;

  void factorLowerBlock(unsigned int m, unsigned int n, bool lastOfEqualPivots) {
    for (unsigned int c = 0; c < n; ++c)
      if (record[c] != c)
        for (unsigned int r = m; r < n; ++r) std::swap(A[r][c], A[r][record[c]]);
    for (unsigned int l = 0; l < m; ++l)
      for (unsigned int i = m; i < n; ++i) {
        double s = A[i][l];
        for (unsigned int k = 0; k < l; ++k) s -= A[i][k] * A[k][l];
        A[i][l] = s / A[l][l];
      }
    std::vector<unsigned int> const first = record;
    std::vector<unsigned int> pivots(n);
    for (unsigned int i = 0; i < n; ++i) pivots[i] = i;
    for (unsigned int t = m; t < n; ++t) {
      for (unsigned int v = t; v < n; ++v) {
        double s = A[t][v];
        for (unsigned int i = 0; i < t; ++i) s -= A[t][i] * A[i][v];
        A[t][v] = s;
      }
      unsigned int p = t;
      double largest = std::fabs(A[t][t]);
      for (unsigned int v = t + 1; v < n; ++v) {
        double const mag = std::fabs(A[t][v]);
        if (mag > largest || (lastOfEqualPivots && mag == largest)) {
          p = v;
          largest = mag;
        }
      }
      if (p != t)
        for (unsigned int r = 0; r < n; ++r) std::swap(A[r][p], A[r][t]);
      pivots[t] = p;
      for (unsigned int d = t + 1; d < n; ++d) {
        double s = A[d][t];
        for (unsigned int i = 0; i < t; ++i) s -= A[d][i] * A[i][t];
        A[d][t] = s;
      }
      if (A[t][t] == 0.0) {
        A[t][t] = OxReArray::m_theZeroPivot;
        zeroPivot = true;
      }
      if (t != n - 1)
        for (unsigned int d = t + 1; d < n; ++d) A[d][t] *= 1.0 / A[t][t];
    }
    A.combineIndices(first, pivots, record);
  }

  void substitute(std::vector<double> const& b, std::vector<double>& x) {
    unsigned int const k = A.rows();
    x.assign(k, 0.0);
    for (unsigned int i = 0; i < k; ++i) {
      double s = b[i];
      for (unsigned int j = 0; j < i; ++j) s -= A[i][j] * x[j];
      x[i] = s;
    }
    for (unsigned int i = k; i-- > 0;) {
      double s = x[i];
      for (unsigned int j = i + 1; j < k; ++j) s -= A[i][j] * x[j];
      if (A[i][i] != 0.0) x[i] = s / A[i][i];
    }
    unsigned int swaps = 0;
    for (unsigned int i = k; i-- > 0;)
      if (record[i] != i) {
        std::swap(x[i], x[record[i]]);
        ++swaps;
      }
    double d = 1.0;
    for (unsigned int i = 0; i < k; ++i) d *= A[i][i];
    determinant = swaps % 2 == 1 ? -d : d;
  }

  /// Both solves of the full form; n >= m and the right sizes assumed.
  bool solve(OxReArray const& J, OxReArray const& W, bool weightFlag, std::vector<double> const& F,
             double alpha, std::vector<double> const& V, unsigned int n) {
    unsigned int const m = J.rows(), nm = n - m;
    A = OxReArray(n, n);
    for (unsigned int i = 0; i < m; ++i)
      for (unsigned int j = 0; j < n; ++j) A[i][j] = j < J[i].size() ? J[i][j] : 0.0;
    record.assign(n, 0);
    if (m == 0) {
      N.setToIdentity(n, n);
      for (unsigned int i = 0; i < n; ++i) record[i] = i;
    } else {
      A.nullSpace(N, m, record);
      for (unsigned int l = 0; l < m; ++l)
        if (std::fabs(A[l][l]) <= OxReArray::m_theZeroPivot) zeroPivot = true;
    }
    WN = OxReArray(n, nm);
    unsigned int const f = std::min(n, W.rows()), h = std::min(n, W.columns());
    bool const diagonal = W.rows() > 0 && W.columns() == 1;
    for (unsigned int k = 0; k < nm; ++k)
      for (unsigned int r = 0; r < n; ++r) {
        double v = 0.0;
        if (!weightFlag)
          v = N[r][k];
        else if (r < f && diagonal)
          v = W[r][0] * N[r][k];
        else if (r < f)
          for (unsigned int i = 0; i < h; ++i) v += W[r][i] * N[i][k];
        WN[r][k] = v;
        A[m + k][r] = v;
      }
    factorLowerBlock(m, n, false);
    std::vector<double> rhs(n, 0.0);
    for (unsigned int i = 0; i < m; ++i) rhs[i] = V[i];
    for (unsigned int k = 0; k < nm; ++k) {
      double s = 0.0;
      for (unsigned int j = 0; j < n; ++j) s += F[j] * N[j][k];
      rhs[m + k] = -alpha * s;
    }
    substitute(rhs, total);
    std::fill(rhs.begin(), rhs.begin() + m, 0.0);
    substitute(rhs, nullRates);
    return !zeroPivot;
  }
};

/// Bit for bit: equal entries (a NaN would fail, and none is expected).
void expectSame(OxReArray const& a, OxReArray const& b, char const* what) {
  ASSERT_EQ(a.rows(), b.rows()) << what;
  for (unsigned int i = 0; i < a.rows(); ++i) EXPECT_EQ(a[i], b[i]) << what << " row " << i;
}

TEST(OxCoreVelocityControlToolReference, FullSolveMatchesThePlainFormulation) {
  std::mt19937 gen(20261228);
  std::uniform_int_distribution<unsigned int> size(1, 14);
  Ox::PrintCapture capture;  // zero columns and singular draws report; the texts are not the subject here
  // One tool for every draw, so that its kept shapes and storage are met too.
  OxCoreVelocityControlTool tool;
  for (int draw = 0; draw < 400; ++draw) {
    unsigned int const n = size(gen);
    unsigned int const m = std::uniform_int_distribution<unsigned int>(0, n)(gen);
    int const weighting = draw % 4;  // full, diagonal column, short full, off
    SCOPED_TRACE("draw " + std::to_string(draw) + ": n " + std::to_string(n) + ", m " + std::to_string(m) +
                 ", weighting " + std::to_string(weighting));
    OxReArray const J = randomArray(m, n, gen);
    OxReArray const W =
        weighting == 1 ? randomArray(n, 1, gen) : randomArray(weighting == 2 ? n - n / 3 : n, n, gen);
    std::vector<double> const F = randomVector(n, gen), V = randomVector(m, gen);
    double const alpha = std::uniform_real_distribution<double>(-2.0, 2.0)(gen);
    bool const weightFlag = weighting != 3;

    PlainCoreSolve plain;
    bool const plainSolved = plain.solve(J, W, weightFlag, F, alpha, V, n);
    tool.setWeightFlag(weightFlag);
    std::vector<double> total, nullRates;
    double det = 0.0;
    bool const solved = tool.calcJointRates(nullptr, J, W, F, alpha, V, n, total, nullRates, det);
    if (!plainSolved) {
      EXPECT_FALSE(solved);
      continue;
    }
    ASSERT_TRUE(solved);
    EXPECT_EQ(total, plain.total);
    EXPECT_EQ(nullRates, plain.nullRates);
    EXPECT_EQ(det, plain.determinant);
    expectSame(tool.primaryMatrix(), plain.A, "factors");
    expectSame(tool.nullSpace(), plain.N, "null space");
    expectSame(tool.weightedNullSpace(), plain.WN, "weighted null space");
    EXPECT_EQ(tool.indices(), plain.record);
  }
}

// Solves of one shape in a row reuse the shaped work arrays; an array set
// from outside in between, or a copy of the tool, shapes them afresh.
TEST(OxCoreVelocityControlToolReference, RepeatedShapesAndReplacedArraysMatchThePlainFormulation) {
  std::mt19937 gen(20261230);
  unsigned int const n = 7, m = 6;
  OxCoreVelocityControlTool tool;
  for (int draw = 0; draw < 12; ++draw) {
    SCOPED_TRACE("draw " + std::to_string(draw));
    if (draw == 4) tool.setPrimaryMatrix(randomArray(2, 3, gen));
    if (draw == 8) tool = OxCoreVelocityControlTool(tool);
    OxReArray const J = randomArray(m, n, gen);
    OxReArray const W = randomArray(draw % 2 == 0 ? n : n - 2, n, gen);
    std::vector<double> const F = randomVector(n, gen), V = randomVector(m, gen);
    PlainCoreSolve plain;
    ASSERT_TRUE(plain.solve(J, W, true, F, 0.5, V, n));
    std::vector<double> total, nullRates;
    double det = 0.0;
    ASSERT_TRUE(tool.calcJointRates(nullptr, J, W, F, 0.5, V, n, total, nullRates, det));
    EXPECT_EQ(total, plain.total);
    EXPECT_EQ(nullRates, plain.nullRates);
    expectSame(tool.primaryMatrix(), plain.A, "factors");
    expectSame(tool.weightedNullSpace(), plain.WN, "weighted null space");
  }
}

// The tool's lower-row factoring of `factored` (the first m rows factored
// with interchange record `record`, `lower` below them) and its solve for b
// against the plain formulation, bit for bit.
void expectLowerRowsSolveAsThePlainFormulation(OxCoreVelocityControlTool& tool, OxReArray const& factored,
                                               std::vector<unsigned int> const& record, OxReArray const& lower,
                                               std::vector<double> const& b, unsigned int m, unsigned int n) {
  PlainCoreSolve plain;
  plain.A = factored;
  plain.record = record;
  for (unsigned int i = 0; i < n - m; ++i) plain.A[m + i] = lower[i];
  plain.factorLowerBlock(m, n, true);
  plain.substitute(b, plain.total);

  OxReArray A = factored;
  std::vector<unsigned int> indices = record;
  ASSERT_TRUE(tool.prep(A, indices, m, n, lower));
  std::vector<double> x;
  double det = 0.0;
  ASSERT_TRUE(tool.calc(A, indices, b, x, det));
  expectSame(A, plain.A, "factors");
  EXPECT_EQ(indices, plain.record);
  EXPECT_EQ(x, plain.total);
  EXPECT_EQ(det, plain.determinant);
}

TEST(OxCoreVelocityControlToolReference, ReadyLowerRowsMatchThePlainFormulation) {
  std::mt19937 gen(1228);
  std::uniform_int_distribution<unsigned int> size(1, 14);
  OxCoreVelocityControlTool tool;
  for (int draw = 0; draw < 300; ++draw) {
    unsigned int const n = size(gen);
    unsigned int const m = std::uniform_int_distribution<unsigned int>(0, n)(gen);
    SCOPED_TRACE("draw " + std::to_string(draw) + ": n " + std::to_string(n) + ", m " + std::to_string(m));
    // J's factors in the first m rows, as the articulated-body form gets them.
    OxReArray factored = randomArray(n, n, gen);
    OxReArray N;
    std::vector<unsigned int> record;
    if (m > 0)
      factored.nullSpace(N, m, record);
    else
      for (unsigned int i = 0; i < n; ++i) record.push_back(i);
    OxReArray const lower = randomArray(n - m, n, gen);
    std::vector<double> const b = randomVector(n, gen);
    expectLowerRowsSolveAsThePlainFormulation(tool, factored, record, lower, b, m, n);
  }
}

// The record of the first rows' interchanges may come in any exchange form;
// the result gives it in the canonical one, also when the lower rows need no
// interchange of their own (a single lower row).
TEST(OxCoreVelocityControlToolReference, AnyExchangeFormOfTheRecordMatchesThePlainFormulation) {
  std::mt19937 gen(20261229);
  struct Case {
    char const* name;
    std::vector<unsigned int> record;
  } const cases[] = {
      {"canonical with interchanges", {2, 3, 2, 3}},
      {"an entry before its position", {2, 0, 3, 3}},
      {"the reversal", {3, 2, 2, 3}},
      {"longer than the unknowns", {1, 1, 2, 3, 4}},
  };
  unsigned int const n = 4;
  OxCoreVelocityControlTool tool;
  for (Case const& c : cases) {
    for (unsigned int m : {3u, 2u}) {
      SCOPED_TRACE(std::string(c.name) + ", m " + std::to_string(m));
      OxReArray const factored = randomArray(n, n, gen);
      OxReArray const lower = randomArray(n - m, n, gen);
      std::vector<double> const b = randomVector(n, gen);
      expectLowerRowsSolveAsThePlainFormulation(tool, factored, c.record, lower, b, m, n);
    }
  }
}

// Jacobian rows shorter than the unknowns end in zeros, also where a
// previous solve of the same tool left entries.
TEST(OxCoreVelocityControlToolReference, ShortJacobianRowsMatchThePlainFormulation) {
  std::mt19937 gen(1229);
  unsigned int const n = 6, m = 3;
  OxReArray const W = randomArray(n, 1, gen);
  std::vector<double> const F = randomVector(n, gen), V = randomVector(m, gen);
  OxCoreVelocityControlTool tool;
  std::vector<double> total, nullRates;
  double det = 0.0;
  ASSERT_TRUE(tool.calcJointRates(nullptr, randomArray(m, n, gen), W, F, 0.5, V, n, total, nullRates, det));
  OxReArray J = randomArray(m, n, gen);
  J[1].resize(4);
  J[2].resize(5);
  PlainCoreSolve plain;
  ASSERT_TRUE(plain.solve(J, W, true, F, 0.5, V, n));
  ASSERT_TRUE(tool.calcJointRates(nullptr, J, W, F, 0.5, V, n, total, nullRates, det));
  EXPECT_EQ(total, plain.total);
  EXPECT_EQ(nullRates, plain.nullRates);
  expectSame(tool.primaryMatrix(), plain.A, "factors");
}

}  // namespace
