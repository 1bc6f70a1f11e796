/*
 * Checks the math routines by their results, their refusals and what they leave in the caller's
 * buffers. Several output buffers hold a marker such as 7, 9 or 5 before a call, which tells a
 * refusal that wrote nothing from one that did. The inputs are small enough to work out by hand.
 * Blocks from the offset allocators go back through freeOffsetBlock, and g_calls is file-level
 * state that a test must set to zero before it counts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "matrixUtilities/oxReArray.h"
#include "rendCore/math/oxMathRoutine.h"

namespace {

// Frees an offset block the way its documentation says: from the address moved
// forward by the offset again. Done on integers so that the compiler does not
// take the offset pointer for the block's address.
template <class T>
void freeOffsetBlock(T* p, unsigned int lo) {
  // free() needs the very address that malloc returned. With lo = 2 and doubles that is 16 bytes
  // past p; for a row array T is double*, so the step is the size of a pointer instead.
  std::free(reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(p) + lo * sizeof(T)));
}

// An exact parabola with its minimum 0 at x = 1, so a parabola fitted through three of its points
// has its vertex there at once.
float squareAroundOne(float x) { return (x - 1.0f) * (x - 1.0f); }

int g_calls = 0;
float countingFunction(float x) {
  ++g_calls;
  return x;
}

}  // namespace

TEST(OxMathRoutine, NormalizesAndLeavesTheZeroVectorZero) {
  OxMathRoutine math;
  double zero[3] = {0.0, 0.0, 0.0};
  double out[3] = {7.0, 7.0, 7.0};
  math.vectorNormalization(out, zero);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1], 0.0);
  EXPECT_EQ(out[2], 0.0);
  double a[3] = {3.0, 0.0, 4.0};
  // Input and output are the same array, so the length 5 has to be known before the first
  // component is overwritten.
  math.vectorNormalization(a, a);
  EXPECT_DOUBLE_EQ(a[0], 0.6);
  EXPECT_EQ(a[1], 0.0);
  EXPECT_DOUBLE_EQ(a[2], 0.8);
  EXPECT_TRUE(math.selfTest());
}

TEST(OxMathRoutine, VectorAlgebra) {
  OxMathRoutine math;
  double a[3] = {1.0, 2.0, 3.0};
  double b[3] = {4.0, 5.0, 6.0};
  double out[3];
  math.vectorCross(out, a, b);
  EXPECT_EQ(out[0], -3.0);
  EXPECT_EQ(out[1], 6.0);
  EXPECT_EQ(out[2], -3.0);
  EXPECT_EQ(math.vectorDot(a, b), 32.0);
  math.vectorSub(out, b, a);
  EXPECT_EQ(out[2], 3.0);
  math.vectorAdd(out, a, b);
  EXPECT_EQ(out[1], 7.0);
  math.vectorMultiply(a, 2.0, a);
  EXPECT_EQ(a[2], 6.0);
  EXPECT_TRUE(math.ifOdd(3));
  EXPECT_FALSE(math.ifOdd(4));
}

TEST(OxMathRoutine, MultipliesOnlyMatchingShapes) {
  OxMathRoutine math;
  double const a[6] = {1, 2, 3, 4, 5, 6};
  double out[6] = {9, 9, 9, 9, 9, 9};
  // The inner sizes 3 and 2 differ, so the product is refused and the nines must survive.
  EXPECT_FALSE(math.matrixMultiply(a, 2, 3, a, 2, 3, out));
  for (double v : out) EXPECT_EQ(v, 9.0);
  double const b[6] = {1, 0, 0, 1, 1, 1};  // 3 x 2
  ASSERT_TRUE(math.matrixMultiply(a, 2, 3, b, 3, 2, out));
  // Matrices are stored row by row: a's first row 1, 2, 3 times b's first column 1, 0, 1 gives 1 +
  // 3 = 4.
  EXPECT_EQ(out[0], 4.0);
  EXPECT_EQ(out[1], 5.0);
  EXPECT_EQ(out[2], 10.0);
  EXPECT_EQ(out[3], 11.0);
  double transposed[6];
  double in[6] = {1, 2, 3, 4, 5, 6};
  math.matrixTranspose(in, 2, 3, transposed);
  EXPECT_EQ(transposed[1], 4.0);
  EXPECT_EQ(transposed[4], 3.0);
}

TEST(OxMathRoutine, InvertsA3x3AndRefusesASingularOne) {
  OxMathRoutine math;
  // The first two rows are equal, which makes the determinant 0.
  double singular[9] = {1, 2, 3, 1, 2, 3, 4, 5, 6};
  double out[9] = {5, 5, 5, 5, 5, 5, 5, 5, 5};
  EXPECT_FALSE(math.matrixInv3(singular, out));
  for (double v : out) EXPECT_EQ(v, 5.0);
  double a[9] = {2, 0, 1, 1, 3, 0, 0, 1, 4};
  ASSERT_TRUE(math.matrixInv3(a, out));
  double product[9];
  ASSERT_TRUE(math.matrixMultiply(a, 3, 3, out, 3, 3, product));
  // Indices 0, 4 and 8 are the diagonal of a 3 x 3 matrix, so the product is compared with the
  // identity.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(product[i], i % 4 == 0 ? 1.0 : 0.0, 1e-14) << i;
}

TEST(OxMathRoutine, RoundsHalvesAwayFromZero) {
  OxMathRoutine math;
  struct Case {
    double x;
    int expected;
  } const cases[] = {{2.5, 3}, {-2.5, -3}, {-0.4, 0}, {0.4, 0}, {1.49, 1}, {-1.6, -2}};
  // The 2.5 rules out rounding to even, which gives 2, and -2.5 rules out floor(x + 0.5), which
  // gives -2.
  for (Case const& c : cases) EXPECT_EQ(math.rndToLong(c.x), c.expected) << c.x;
}

TEST(OxMathRoutine, RoundsBeyondThirtyTwoBitsToTheNearestEnd) {
  OxMathRoutine math;
  double const inf = std::numeric_limits<double>::infinity();
  struct Case {
    double x;
    int expected;
  } const cases[] = {{2147483647.4, INT_MAX}, {2147483647.5, INT_MAX}, {3e9, INT_MAX},
                     {1e300, INT_MAX},        {inf, INT_MAX},          {-2147483648.4, INT_MIN},
                     {-2147483648.5, INT_MIN}, {-3e9, INT_MIN},        {-inf, INT_MIN},
                     {std::nan(""), 0}};
  // 2147483647.5 would round to one past INT_MAX. Converting such a value or a NaN to int is
  // undefined in C++, so a bare cast cannot be relied on for these results.
  for (Case const& c : cases) EXPECT_EQ(math.rndToLong(c.x), c.expected) << c.x;
}

TEST(OxMathRoutine, ParabolicSearch) {
  OxMathRoutine math;
  float best = -7.0f;
  g_calls = 0;
  // With 0 as the last argument the middle point comes back unchanged, 1 with its value 6, and the
  // function is not called.
  EXPECT_EQ(math.parabolicSearch(0.0f, 1.0f, 2.0f, 5.0f, 6.0f, 7.0f, countingFunction, 0.001f, &best, 0.0f,
                                 2.0f, 0),
            6.0f);
  EXPECT_EQ(best, 1.0f);
  EXPECT_EQ(g_calls, 0);

  best = -7.0f;
  // The three values lie on a straight line, which has no vertex: the result is -1 and best keeps
  // its marker.
  EXPECT_EQ(math.parabolicSearch(0.0f, 1.0f, 2.0f, 0.0f, 1.0f, 2.0f, countingFunction, 0.001f, &best, 0.0f,
                                 2.0f, 5),
            -1.0f);
  EXPECT_EQ(best, -7.0f);

  EXPECT_EQ(math.parabolicSearch(0.0f, 0.5f, 3.0f, 1.0f, 0.25f, 4.0f, squareAroundOne, 0.001f, &best, 0.0f,
                                 3.0f, 1),
            0.0f);
  EXPECT_EQ(best, 1.0f);

  // The vertex of the fitted parabola lies at 1, outside these bounds.
  best = -7.0f;
  EXPECT_EQ(math.parabolicSearch(0.0f, 0.5f, 3.0f, 1.0f, 0.25f, 4.0f, squareAroundOne, 0.001f, &best, 0.0f,
                                 0.9f, 3),
            -1.0f);
  EXPECT_EQ(best, -7.0f);
}

TEST(OxMathRoutine, ReArrayGoesIntoColumnMajorOrder) {
  OxReArray a(4, 4);
  a[0][3] = 5.0;
  a[2][1] = 7.0;
  double out[16] = {0.0};
  OxMathRoutine().reArray2Trans(a, out);
  // Element [row][column] lands at 4 * column + row: [0][3] goes to 12 and [2][1] to 6.
  EXPECT_EQ(out[12], 5.0);
  EXPECT_EQ(out[6], 7.0);
}

TEST(OxMathRoutine, AllocatesOffsetBlocks) {
  OxMathRoutine math;
  double* v = math.mallocVector(2, 5);
  ASSERT_NE(v, nullptr);
  for (unsigned int i = 2; i <= 5; ++i) v[i] = i;
  EXPECT_EQ(v[5], 5.0);
  freeOffsetBlock(v, 2);

  double** m = math.mallocMatrix(1, 3, 2, 4);
  ASSERT_NE(m, nullptr);
  for (unsigned int r = 1; r <= 3; ++r)
    for (unsigned int c = 2; c <= 4; ++c) m[r][c] = 10.0 * r + c;
  EXPECT_EQ(m[3][4], 34.0);
  // The rows go first, because their addresses are read from the row array that is freed last.
  for (unsigned int r = 1; r <= 3; ++r) freeOffsetBlock(m[r], 2);
  freeOffsetBlock(m, 1);
}

// A failed allocation is reported and handed back as null; the process goes on.
TEST(OxMathRoutine, ReportsAFailedAllocationInsteadOfExiting) {
  OxMathRoutine math;
  struct Case {
    char const* name;
    bool matrix;
    unsigned int lo, hi, clo, chi;
    char const* text;
  } const cases[] = {
      {"vector", false, 5, 2, 0, 0, "allocation failure in vector()"},
      {"row array", true, 3, 1, 0, 2, "allocation failure 1 in matrix()"},
      {"row", true, 0, 2, 4, 1, "allocation failure 2 in matrix()"},
  };
  // Each failure comes from a range whose upper end lies below its lower end. In the last case the
  // rows 0 to 2 are valid and the columns 4 to 1 are not, hence the 2 in its message.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest allows one stderr capture at a time, so it is ended before the next case begins.
    testing::internal::CaptureStderr();
    bool const isNull = c.matrix ? math.mallocMatrix(c.lo, c.hi, c.clo, c.chi) == nullptr
                                 : math.mallocVector(c.lo, c.hi) == nullptr;
    std::string const text = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(isNull);
    EXPECT_EQ(text,
              std::string("Math Routine run-time error...\n") + c.text + "\n...now exiting to system...\n");
  }
}
