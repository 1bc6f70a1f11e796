/*
 * Checks the random number helpers, which draw from one generator per thread. Each test seeds its
 * own thread's generator first, so the draws do not depend on which tests ran before. Exact
 * comparisons cover the raw sequence and repeated seeds, while the distribution tests compare
 * sample statistics with wide tolerances.
 */
#include "foundCore/oxRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <thread>

namespace {

TEST(Random, GeneratorHasTheStandardSequence) {
  OxRandom::seed(5489u);
  OxRandom::Generator& generator = OxRandom::randomNumberGenerator();
  EXPECT_EQ(generator(), 3499211612u);
  // One value is drawn and 9998 skipped, so the next is the 10000th, which the C++ standard fixes
  // for a default-seeded mt19937.
  generator.discard(9998);
  EXPECT_EQ(generator(), 4123659995u);
}

TEST(Random, EachThreadHasItsOwnGenerator) {
  OxRandom::seed(11);
  std::uint32_t other = 0;
  std::thread worker([&other] { other = OxRandom::randomNumberGenerator()(); });
  worker.join();
  // The worker started from the default seed, unaffected by this thread.
  EXPECT_EQ(other, 3499211612u);
  OxRandom::seed(11);
  std::uint32_t const mine = OxRandom::randomNumberGenerator()();
  EXPECT_NE(mine, other);
}

TEST(Random, SeedRepeatsEveryDraw) {
  OxRandom::seed(42);
  double const n = OxRandom::normalRandom(1.0, 2.0);
  OxVector const u = OxRandom::randomUnitVector();
  std::vector<int> const ints = OxRandom::uniformIntRandoms(-3, 3, 20);
  // The three draws share one generator, so they must be repeated in the same order to match.
  OxRandom::seed(42);
  EXPECT_EQ(OxRandom::normalRandom(1.0, 2.0), n);
  EXPECT_EQ(OxRandom::randomUnitVector(), u);
  EXPECT_EQ(OxRandom::uniformIntRandoms(-3, 3, 20), ints);
}

TEST(Random, NormalRandomMomentsAndZeroSigma) {
  OxRandom::seed(1);
  EXPECT_EQ(OxRandom::normalRandom(3.25, 0.0), 3.25);
  int const n = 20000;
  double sum = 0, sumSq = 0;
  for (int i = 0; i < n; ++i) {
    double const x = OxRandom::normalRandom(2.0, 0.5);
    sum += x;
    sumSq += x * x;
  }
  double const mean = sum / n;
  double const sigma = std::sqrt(sumSq / n - mean * mean);
  // The mean of 20000 draws has a standard error of 0.5 / sqrt(20000), about 0.0035, so 0.02
  // leaves ample room.
  EXPECT_NEAR(mean, 2.0, 0.02);
  EXPECT_NEAR(sigma, 0.5, 0.02);
}

TEST(Random, RandomUnitVectorsAreUnitAndCentred) {
  OxRandom::seed(2);
  OxVector sum;
  int const n = 20000;
  for (int i = 0; i < n; ++i) {
    OxVector const u = OxRandom::randomUnitVector();
    ASSERT_NEAR(u.mag(), 1.0, 1e-14);
    sum += u;
  }
  EXPECT_TRUE((sum / n).approxEq(OxVector::zeroVector(), 0.03));
}

TEST(Random, UniformIntRandomsCoverTheRangeWithoutItsUpperEnd) {
  OxRandom::seed(3);
  std::vector<int> const values = OxRandom::uniformIntRandoms(-2, 2, 4000);
  ASSERT_EQ(values.size(), 4000u);
  int counts[4] = {};
  for (int v : values) {
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 2);
    // The assertions above keep the index within 0 to 3.
    ++counts[v + 2];
  }
  for (int c : counts) {
    EXPECT_NEAR(c, 1000, 150);
  }
  EXPECT_TRUE(OxRandom::uniformIntRandoms(0, 9, 0).empty());
  EXPECT_EQ(OxRandom::uniformIntRandoms(7, 7, 3), std::vector<int>(3, 7));
  EXPECT_EQ(OxRandom::uniformIntRandoms(7, 8, 3), std::vector<int>(3, 7));
  // Reversed bounds act as if swapped: 5 and 1 give values from 1 to 4.
  for (int v : OxRandom::uniformIntRandoms(5, 1, 50)) {
    EXPECT_GE(v, 1);
    EXPECT_LT(v, 5);
  }
  // The full int range does not overflow.
  EXPECT_EQ(OxRandom::uniformIntRandoms(INT32_MIN, INT32_MAX, 4).size(), 4u);
}

} // namespace
