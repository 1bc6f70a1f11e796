/*
 * Pins down the dense behaviour of OxReArray, an array kept as separate rows that may differ in
 * length: shape changes, copies, arithmetic, products, elementwise functions, the 3 x 3 inverse
 * and the built-in samples. Small cases compare exact literals, while products on random operands
 * are held against the plain reference versions in oxtest. Many outputs hold old values before the
 * call, so a test can tell whether a method replaced, resized or left them alone. Pointers to row
 * data show when storage is reused. The sample tests depend on the C library's random generator,
 * whose state the whole process shares.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxVector.h"
#include "matrixUtilities/oxReArray.h"
#include "matrixUtilities/oxReArrayCopy.h"
#include "tests/matrixUtilities/oxArrayTestUtil.h"

using oxtest::array;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(OxReArrayShape, ColumnsIsTheShortestRow) {
  EXPECT_EQ(array({{1, 2, 3}, {4, 5}, {6, 7, 8, 9}}).columns(), 2u);
  EXPECT_EQ(OxReArray().columns(), 0u);
  EXPECT_EQ(OxReArray(3, 4).rows(), 3u);
  EXPECT_EQ(OxReArray(3, 4).columns(), 4u);
}

TEST(OxReArrayShape, ResizeKeepsWhatFits) {
  OxReArray a = array({{1, 2}, {3, 4}, {5, 6}});
  // Dropping a row and adding a column in one call keeps the remaining entries at their positions
  // and fills the new column with zeros.
  a.resizeArray(2, 3);
  EXPECT_EQ(a, array({{1, 2, 0}, {3, 4, 0}}));
}

TEST(OxReArrayShape, UnchangedShapeReusesStorage) {
  OxReArray a(4, 5);
  a[2][3] = 7.0;
  // The address of row 2 must survive both calls: resizing to the same shape keeps the 7, and
  // setToZeros clears the entries in place.
  const double* row2 = a[2].data();
  a.resizeArray(4, 5);
  EXPECT_EQ(a[2][3], 7.0);
  a.setToZeros(4, 5);
  EXPECT_EQ(a[2].data(), row2);
  EXPECT_EQ(a, OxReArray(4, 5));
}

TEST(OxReArrayShape, IdentityDiagonalAndRowsAndColumns) {
  OxReArray a;
  a.setToIdentity(2, 3);
  EXPECT_EQ(a, array({{1, 0, 0}, {0, 1, 0}}));
  a.setToDiagonal({2, 3});
  EXPECT_EQ(a, array({{2, 0}, {0, 3}}));

  const OxReArray ragged = array({{1, 2, 3}, {4}, {5, 6}});
  std::vector<double> v{9, 9, 9, 9};
  // Rows too short for the column are skipped: column 1 exists in rows 0 and 2, giving {2, 6}, so
  // positions in the result need not match row numbers.
  ragged.assignColumnTo(1, v);
  EXPECT_EQ(v, (std::vector<double>{2, 6}));
  // A row is cut to columns(), here 1 because of the row {4}, so {1, 2, 3} yields {1}.
  ragged.assignRowTo(0, v);
  EXPECT_EQ(v, (std::vector<double>{1}));
}

// Past the last row there is no row to read: a release build read the
// memory behind the rows as one.
TEST(OxReArrayShape, AssignRowPastTheEndReportsAndLeavesTheVector) {
  const OxReArray a = array({{1, 2}, {3, 4}});
  std::vector<double> v{9, 9, 9};
  for (unsigned int row : {2u, 3u, 1000000u}) {
    Ox::PrintCapture capture;
    a.assignRowTo(row, v);
    EXPECT_EQ(capture.text(),
              "OxReArray::assignRowTo(): row " + std::to_string(row) + " is past the 2 rows\n");
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_EQ(v, (std::vector<double>{9, 9, 9}));
  }
  Ox::PrintCapture capture;
  OxReArray().assignRowTo(0, v);
  EXPECT_EQ(capture.text(), "OxReArray::assignRowTo(): row 0 is past the 0 rows\n");
  EXPECT_EQ(v, (std::vector<double>{9, 9, 9}));
  a.assignRowTo(1, v);
  EXPECT_EQ(v, (std::vector<double>{3, 4}));
}

TEST(OxReArrayShape, GetColumnOutOfRangeReportsAndKeepsSize) {
  const OxReArray a(4, 3);
  std::vector<double> v;
  Ox::PrintCapture capture;
  a.getColumn(v, 5);
  EXPECT_EQ(capture.text(), "column index exceed matrix dimension. /n");
  EXPECT_EQ(capture.lastType(), 4);
  // In contrast to assignRowTo, a bad index still resizes the vector, to one entry for each of the
  // 4 rows.
  EXPECT_EQ(v.size(), 4u);

  const OxReArray b = array({{1, 2}, {3, 4}});
  b.getColumn(v, 1);
  EXPECT_EQ(v, (std::vector<double>{2, 4}));
}

TEST(OxReArrayCopy, CopiesRowsAndCopyEntriesOfChoosesBlockOrWhole) {
  const OxReArray ragged = array({{1, 2, 3}, {4}});
  OxReArray copy(ragged);
  EXPECT_EQ(copy, ragged);
  OxReArray assigned(5, 5);
  assigned = ragged;
  EXPECT_EQ(assigned, ragged);

  OxReArray big(3, 3);
  // A source that fits inside the target overwrites its top left block; one that does not, as with
  // the 1 x 1 target below, replaces the whole array, shape included.
  big.copyEntriesOf(array({{1, 2}, {3, 4}}));
  EXPECT_EQ(big, array({{1, 2, 0}, {3, 4, 0}, {0, 0, 0}}));
  OxReArray small(1, 1);
  small.copyEntriesOf(array({{1, 2}, {3, 4}}));
  EXPECT_EQ(small, array({{1, 2}, {3, 4}}));

  OxReArray column;
  column = std::vector<double>{1, 2, 3};
  EXPECT_EQ(column, array({{1}, {2}, {3}}));
}

TEST(OxReArrayArithmetic, OverlapOfShapes) {
  const OxReArray a = array({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  const OxReArray b = array({{1, 1, 1, 1}, {2, 2, 2, 2}});
  // The sum has the overlap of the shapes, 2 x 3, while += below changes the overlap in place and
  // leaves row 2 as it was.
  EXPECT_EQ(a + b, array({{2, 3, 4}, {6, 7, 8}}));
  EXPECT_EQ(a - b, array({{0, 1, 2}, {2, 3, 4}}));
  OxReArray c = a;
  c += b;
  EXPECT_EQ(c, array({{2, 3, 4}, {6, 7, 8}, {7, 8, 9}}));
  c -= b;
  EXPECT_EQ(c, a);
  EXPECT_EQ(a * 2.0, array({{2, 4, 6}, {8, 10, 12}, {14, 16, 18}}));
  EXPECT_EQ(-b, array({{-1, -1, -1, -1}, {-2, -2, -2, -2}}));
  c *= 0.5;
  EXPECT_EQ(c, a * 0.5);
}

TEST(OxReArrayArithmetic, TraceAndInfinityNorm) {
  EXPECT_EQ(array({{1, 2}, {3, 4}}).trace(), 5.0);
  // A non-square array has trace 0, not the partial sum 1 + 5.
  EXPECT_EQ(array({{1, 2, 3}, {4, 5, 6}}).trace(), 0.0);
  EXPECT_EQ(OxReArray().trace(), 0.0);
  // The norm is the largest row sum of absolute values: max(1 + 2, 3 + 4) = 7.
  EXPECT_EQ(array({{1, -2}, {3, -4}}).infinityNorm(), 7.0);
  EXPECT_EQ(OxReArray().infinityNorm(), 0.0);
}

TEST(OxReArrayCompare, ExactAndTolerantWithNaN) {
  const OxReArray a = array({{1, NaN}});
  // NaN differs from itself under ==, so this array is not equal to itself; approxEq accepts NaN
  // against NaN at the same place, even with tolerance 0.
  EXPECT_FALSE(a == a);
  EXPECT_TRUE(a.approxEq(a, 0.0));
  EXPECT_TRUE(array({{1, 2}}).approxEq(array({{1.05, 2}}), 0.1));
  EXPECT_FALSE(array({{1, 2}}).approxEq(array({{1.2, 2}}), 0.1));
  EXPECT_FALSE(array({{1, 2}}).approxEq(array({{1, 2, 3}}), 1.0));
  EXPECT_FALSE(array({{1, 2}}) == array({{1, 2}, {3, 4}}));
}

// Every product against the textbook definition on random operands.
TEST(OxReArrayProducts, AgreeWithTheDefinition) {
  std::mt19937 gen(7);
  const OxReArray a = oxtest::randomArray(6, 7, gen);
  const OxReArray b = oxtest::randomArray(7, 5, gen);
  const OxReArray c = oxtest::randomArray(6, 4, gen);
  const std::vector<double> v = oxtest::randomVector(7, gen);
  const std::vector<double> w = oxtest::randomVector(6, gen);
  const double tol = 1e-14;

  OxReArray out;
  a.transform(b, out);
  EXPECT_TRUE(out.approxEq(oxtest::naiveProduct(a, b), tol));
  EXPECT_TRUE((a * b).approxEq(out, 0.0));

  a.leftTransposeTransform(c, out);
  EXPECT_TRUE(out.approxEq(oxtest::naiveProduct(oxtest::naiveTranspose(a), c), tol));

  OxReArray vColumn;
  vColumn = v;
  std::vector<double> av;
  a.transform(v, av);
  a.transform(v, out);
  const OxReArray expectedAv = oxtest::naiveProduct(a, vColumn);
  ASSERT_EQ(av.size(), 6u);
  for (unsigned int i = 0; i < 6; ++i) EXPECT_NEAR(av[i], expectedAv[i][0], tol);
  EXPECT_TRUE(out.approxEq(expectedAv, tol));
  EXPECT_EQ(a * v, av);

  OxReArray wColumn;
  wColumn = w;
  const OxReArray expectedAtw = oxtest::naiveProduct(oxtest::naiveTranspose(a), wColumn);
  std::vector<double> atw;
  a.transposeTransform(w, atw);
  ASSERT_EQ(atw.size(), 7u);
  for (unsigned int i = 0; i < 7; ++i) EXPECT_NEAR(atw[i], expectedAtw[i][0], tol);
  a.leftTransposeTransform(w, out);
  EXPECT_TRUE(out.approxEq(expectedAtw, tol));

  EXPECT_EQ(a.transpose(), oxtest::naiveTranspose(a));
}

TEST(OxReArrayProducts, NormalMatricesAreExactlySymmetric) {
  std::mt19937 gen(11);
  const OxReArray a = oxtest::randomArray(6, 9, gen);
  const OxReArray at = oxtest::naiveTranspose(a);
  struct Case {
    const char* name;
    OxReArray out;
    OxReArray expected;
  };
  Case cases[3] = {{"this-transposed this", {}, oxtest::naiveProduct(at, a)},
                   {"overconstrained", {}, oxtest::naiveProduct(at, a)},
                   {"underconstrained", {}, oxtest::naiveProduct(a, at)}};
  // Passing the array itself gives the same 9 x 9 product as overconstrainedNormal; the
  // underconstrained one is 6 x 6.
  a.leftTransposeTransform(a, cases[0].out);
  EXPECT_TRUE(a.overconstrainedNormal(cases[1].out));
  EXPECT_TRUE(a.underconstrainedNormal(cases[2].out));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.out.approxEq(c.expected, 1e-14));
    // Exact equality with the transpose means that entries (i, j) and (j, i) hold the same value,
    // with no rounding difference; just the comparison with the reference has a tolerance.
    EXPECT_EQ(c.out, c.out.transpose());
  }
}

// A 1 x 1 array, or a vector of one entry, scales the other operand even where the inner
// dimensions disagree, as with the array {2} and the 3 x 4 array b.
TEST(OxReArrayProducts, OneByOneOperandsActAsScalars) {
  const OxReArray two = array({{2}});
  const OxReArray b = array({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
  const OxReArray doubled = b * 2.0;
  OxReArray out;
  two.transform(b, out);
  EXPECT_EQ(out, doubled);
  b.transform(two, out);
  EXPECT_EQ(out, doubled);

  two.leftTransposeTransform(b, out);
  EXPECT_EQ(out, doubled);
  b.leftTransposeTransform(two, out);
  EXPECT_EQ(out, doubled.transpose());

  b.leftTransposeTransform(std::vector<double>{3}, out);
  EXPECT_EQ(out, (b * 3.0).transpose());
  b.transform(std::vector<double>{3}, out);
  EXPECT_EQ(out, b * 3.0);

  std::vector<double> v;
  two.transform(std::vector<double>{1, 2, 3}, v);
  EXPECT_EQ(v, (std::vector<double>{2, 4, 6}));
  two.transposeTransform(std::vector<double>{1, 2}, v);
  EXPECT_EQ(v, (std::vector<double>{2, 4}));
}

TEST(OxReArrayProducts, EmptyOperandLeavesOutputAsItWas) {
  const OxReArray kept = array({{1, 2}, {3, 4}});
  OxReArray out = kept;
  std::vector<double> v{5, 6};
  const OxReArray b = array({{1, 2}, {3, 4}});
  OxReArray().transform(b, out);
  b.transform(OxReArray(), out);
  b.leftTransposeTransform(OxReArray(), out);
  b.transform(std::vector<double>(), out);
  EXPECT_EQ(out, kept);
  b.transform(std::vector<double>(), v);
  OxReArray().transposeTransform(std::vector<double>{1, 2}, v);
  EXPECT_EQ(v, (std::vector<double>{5, 6}));
}

TEST(OxReArrayProducts, TransposeProductSkipsZeroEntriesOfThis) {
  // 0 times infinity would be NaN; the zero entry is skipped instead.
  const OxReArray a = array({{0, 1}, {1, 0}});
  const OxReArray b = array({{std::numeric_limits<double>::infinity()}, {2}});
  OxReArray out;
  a.leftTransposeTransform(b, out);
  // Column 0 of a skips 0 * infinity and adds 1 * 2, giving 2; column 1 keeps 1 * infinity.
  EXPECT_EQ(out[0][0], 2.0);
  EXPECT_TRUE(std::isinf(out[1][0]));
}

TEST(OxReArrayProducts, KeptOutputIsNotReallocated) {
  std::mt19937 gen(3);
  const OxReArray j = oxtest::randomArray(6, 7, gen);
  const OxReArray m = oxtest::randomArray(7, 7, gen);
  OxReArray out;
  OxReArray normal;
  // The first pair of calls gives the outputs their shape; the second pair must write into those
  // same rows.
  j.transform(m, out);
  j.leftTransposeTransform(j, normal);
  const double* row0 = out[0].data();
  const double* normalRow0 = normal[0].data();
  j.transform(m, out);
  j.leftTransposeTransform(j, normal);
  EXPECT_EQ(out[0].data(), row0);
  EXPECT_EQ(normal[0].data(), normalRow0);
}

#ifdef NDEBUG
// With NDEBUG the sum stops at the shorter inner dimension, 2 instead of 3: 1 * 1 + 2 * 10 = 21
// and 4 * 1 + 5 * 10 = 54.
TEST(OxReArrayProducts, MismatchedInnerDimensionsShortenTheSum) {
  const OxReArray a = array({{1, 2, 3}, {4, 5, 6}});
  const OxReArray b = array({{1, 1}, {10, 10}});
  EXPECT_EQ(a * b, array({{21, 21}, {54, 54}}));
  EXPECT_EQ((array({{1, 2}, {3, 4}}) * OxVector(1, 2, 3)), OxVector());
}
#else
// Without NDEBUG the mismatch ends in an assertion; the death test runs the call in a child
// process and matches part of the message.
TEST(OxReArrayProductsDeathTest, MismatchedInnerDimensionsAssert) {
  const OxReArray a = array({{1, 2, 3}, {4, 5, 6}});
  const OxReArray b = array({{1, 1}, {10, 10}});
  OxReArray out;
  EXPECT_DEATH(a.transform(b, out), "inner dimensions");
}
#endif

TEST(OxReArrayProducts, OuterProductsAndVectorProduct) {
  OxReArray a(2, 3);
  // Each entry gains v[i] * v[j] within the array's 2 x 3 shape, so the third entry of the vector
  // has no row to fill.
  a.addSelfOuterProduct({1, 2, 3});
  EXPECT_EQ(a, array({{1, 2, 3}, {2, 4, 6}}));
  // The shorter vector reaches columns 0 and 1, where weight -1 cancels {1, 2} and {2, 4}.
  a.addWeightedSelfOuterProduct({1, 2}, -1.0);
  EXPECT_EQ(a, array({{0, 0, 3}, {0, 0, 6}}));

  // The 9s lie in a fourth column, which the product with a three-component vector ignores; the 2
  // x 2 array below is too small and gives a default OxVector instead.
  const OxReArray r = array({{0, -1, 0, 9}, {1, 0, 0, 9}, {0, 0, 2, 9}});
  const OxVector p = r * OxVector(1, 2, 3);
  EXPECT_EQ(p, OxVector(-2, 1, 6));
  EXPECT_EQ(array({{1, 2}, {3, 4}}) * OxVector(1, 2, 3), OxVector());
}

TEST(OxReArrayElementwise, AppliesTheFunctionToEachEntry) {
  const OxReArray a = array({{1, 4}, {0.5, 8}});
  OxReArray out;
  a.elementInverse(out);
  EXPECT_EQ(out, array({{1, 0.25}, {2, 0.125}}));
  a.elementLogN(out, 2.0);
  EXPECT_TRUE(out.approxEq(array({{0, 2}, {-1, 3}}), 1e-15));
  a.elementPow(out, 2.0);
  EXPECT_EQ(out, array({{1, 16}, {0.25, 64}}));
  a.elementLog(out);
  EXPECT_DOUBLE_EQ(out[1][1], std::log(8.0));
  a.elementCosine(out);
  EXPECT_DOUBLE_EQ(out[0][1], std::cos(4.0));
  a.elementSine(out);
  EXPECT_DOUBLE_EQ(out[1][0], std::sin(0.5));
}

TEST(OxReArrayInv3, InvertsAndRefusesSingularAndWrongShapes) {
  const OxReArray a = array({{2, 0, 1}, {1, 3, 0}, {0, 1, 4}});
  OxReArray inv;
  ASSERT_TRUE(a.inv3(inv));
  OxReArray identity;
  identity.setToIdentity(3, 3);
  EXPECT_TRUE((a * inv).approxEq(identity, 1e-15));

  OxReArray untouched = array({{7}});
  EXPECT_FALSE(array({{1, 2}, {3, 4}, {5, 6}}).inv3(untouched));
  EXPECT_EQ(untouched, array({{7}}));

  OxReArray out(3, 3);
  out[0][0] = 5.0;
  // The second row is twice the first, so the determinant is exactly 0 and the output keeps its 5.
  EXPECT_FALSE(array({{1, 2, 3}, {2, 4, 6}, {0, 1, 1}}).inv3(out));
  EXPECT_EQ(out[0][0], 5.0);
}

TEST(OxReArrayInv3, SingularToWorkingPrecisionIsFalseWithTheAdjugateAllTheSame) {
  // Rank 2 (the last row is the sum of the others); rounding leaves a
  // determinant of about 2e-16 instead of 0.
  const OxReArray a = array({{1, 1.0 / 3, 2.0 / 3}, {2, 1, 1}, {3, 4.0 / 3, 5.0 / 3}});
  OxReArray out;
  const bool ok = a.inv3(out);
  EXPECT_FALSE(ok);
  ASSERT_EQ(out.rows(), 3u);
  ASSERT_EQ(out.columns(), 3u);
  // A false return does not promise an untouched output: the adjugate divided by the tiny
  // determinant is still written, with huge entries.
  EXPECT_GT(out.infinityNorm(), 1e12);
  // A badly scaled but regular array stays invertible.
  EXPECT_TRUE(array({{1e10, 0, 0}, {0, 1, 0}, {0, 0, 1e-5}}).inv3(out));
}

TEST(OxReArraySamples, Shapes) {
  EXPECT_EQ(OxReArray::nullObject().rows(), 0u);
  EXPECT_EQ(OxReArray::testObject(), array({{2, 1}, {1, 2}}));
  const OxReArray t2 = OxReArray::testObject2();
  EXPECT_EQ(t2.rows(), 50u);
  EXPECT_EQ(t2.columns(), 60u);
  EXPECT_EQ(t2, OxReArray::testObject2());
  const OxReArray t3 = OxReArray::testObject3();
  EXPECT_EQ(t3.rows(), 40u);
  EXPECT_EQ(t3.columns(), 70u);
  EXPECT_EQ(t3[9][50], 0.0);
  EXPECT_EQ(t3[0][0], t2[0][0]);
}

// The samples are the C library generator's draws after srand(0), and stay
// so when other threads build them, or draw from that generator, meanwhile.
TEST(OxReArraySamplesThreads, BuiltOnSeveralThreadsAtOnceTheyHoldTheDrawsAfterSrandZero) {
  std::srand(0);
  // Expected values are drawn before the threads start, because other draws in between would shift
  // the sequence.
  OxReArray expected2(50, 60), expected3(40, 70);
  for (std::vector<double>& row : expected2)
    for (double& x : row) x = OxMath::unifRand();
  std::srand(0);
  // The zero tails of rows 0 to 9 take no draw; drawing for them would shift each later entry.
  for (unsigned int i = 0; i < 40; ++i)
    for (unsigned int j = 0; j < (i < 10 ? 50u : 70u); ++j) expected3[i][j] = OxMath::unifRand();

  // One counter per thread, sized before the threads start, so no two threads write the same
  // element and no reference is invalidated.
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> threads;
  for (unsigned int t = 0; t < wrong.size(); ++t)
    threads.emplace_back([&wrong, &expected2, &expected3, t] {
      for (int k = 0; k < 20; ++k) {
        wrong[t] += OxReArray::testObject2() == expected2 ? 0 : 1;
        wrong[t] += OxReArray::testObject3() == expected3 ? 0 : 1;
        // This extra draw moves the shared generator between builds, which must not affect the
        // samples.
        OxMath::unifRand();
      }
    });
  // Joining comes first because the threads write to locals of this test, and the counts are final
  // only afterwards.
  for (std::thread& thread : threads) thread.join();
  for (unsigned int t = 0; t < wrong.size(); ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

}  // namespace

// The in-place copy ends as the plain assignment does over any earlier shape:
// same-shaped targets refilled, any other shape replaced.
TEST(OxReArrayCopy, CopyKeepingStorageMatchesTheAssignment) {
  std::mt19937 random(11);
  std::uniform_int_distribution<unsigned int> count(0, 4);
  std::uniform_real_distribution<double> entry(-3.0, 3.0);
  auto randomArray = [&](unsigned int rows, unsigned int columns, bool ragged) {
    OxReArray a;
    a.resize(rows);
    for (std::vector<double>& row : a) {
      // Ragged rows draw their own length, and the columns argument is then ignored.
      unsigned int const length = ragged ? count(random) : columns;
      for (unsigned int j = 0; j < length; ++j) row.push_back(entry(random));
    }
    return a;
  };
  for (int trial = 0; trial < 300; ++trial) {
    unsigned int const rows = count(random);
    unsigned int const columns = count(random);
    OxReArray const from = randomArray(rows, columns, trial % 5 == 0);
    // Half the targets share the source's shape, the rest are random.
    OxReArray to = trial % 2 == 0 ? randomArray(rows, columns, false) : randomArray(count(random), count(random),
                                                                                   trial % 3 == 0);
    // In every tenth trial the source is ragged, so matching rows and columns is not enough; each
    // row is brought to its source length to make the shapes equal.
    if (trial % 2 == 0)
      for (std::size_t i = 0; i < to.size(); ++i) to[i].resize(from[i].size(), 0.5);
    // The plain assignment runs over a copy of the same old target, so both ways begin with the
    // same shape.
    OxReArray expected = to;
    expected = from;
    copyKeepingStorage(from, to);
    ASSERT_EQ(to, expected) << "trial " << trial;
  }
}
