#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "matrixUtilities/oxReArray.h"
#include "tests/matrixUtilities/oxArrayTestUtil.h"

namespace {

using Pivots = std::vector<unsigned int>;

bool sameBits(std::vector<double> const& a, std::vector<double> const& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

bool sameBits(OxReArray const& a, OxReArray const& b) {
  if (a.rows() != b.rows()) return false;
  for (unsigned int i = 0; i < a.rows(); ++i)
    if (!sameBits(a[i], b[i])) return false;
  return true;
}

/// Everything one operation leaves behind: the array, its outputs, its flags.
struct Outcome {
  OxReArray array;
  std::vector<OxReArray> arrays;
  std::vector<Pivots> pivots;
  std::vector<double> reals;
  std::vector<bool> flags;
};

void expectSameBits(Outcome const& got, Outcome const& want) {
  EXPECT_TRUE(sameBits(got.array, want.array)) << "the array";
  ASSERT_EQ(got.arrays.size(), want.arrays.size());
  for (std::size_t i = 0; i < got.arrays.size(); ++i) EXPECT_TRUE(sameBits(got.arrays[i], want.arrays[i])) << i;
  EXPECT_EQ(got.pivots, want.pivots);
  EXPECT_TRUE(sameBits(got.reals, want.reals));
  EXPECT_EQ(got.flags, want.flags);
}

/// Random exchanges: entry k is a position from k to n - 1.
Pivots randomExchanges(unsigned int n, std::mt19937& gen) {
  Pivots s(n);
  for (unsigned int k = 0; k < n; ++k) s[k] = std::uniform_int_distribution<unsigned int>(k, n - 1)(gen);
  return s;
}

// The work storage (the pivots of solve and determinant, the LU column, the
// inverse's vectors and matrix, the exchanges' index lists) is made by the
// first operation that needs it, where construction from a size, copies and
// the conversions used to size the inverse's two vectors up front. Whatever
// an array's history (copied, made from a size or empty, its storage made
// for a larger or a smaller array, or by the same operations before), each
// operation gives the bits it gives on storage sized up front to
// max(rows, columns), the old formulation and the oracle here: an inversion
// of that size before the matrix is assigned in.
TEST(OxReArrayWorkStorage, EveryHistoryGivesTheBitsOfStorageSizedUpFront) {
  std::mt19937 gen(20261230);
  std::uniform_int_distribution<unsigned int> size(1, 9);

  for (int draw = 0; draw < 150; ++draw) {
    unsigned int const c = size(gen);
    bool const square = draw % 2 == 0;
    unsigned int const r = square ? c : size(gen);
    unsigned int const n = std::uniform_int_distribution<unsigned int>(1, std::min(r, c))(gen);
    unsigned int const k = std::max(r, c);
    SCOPED_TRACE(::testing::Message() << "draw " << draw << ": " << r << " x " << c << ", " << n << " rows");
    OxReArray a = oxtest::randomArray(r, c, gen);
    // Exact ties and zeros steer the pivot choices.
    a[0][c - 1] = a[0][0];
    if (r > 1) a[r - 1][0] = 0.0;
    std::vector<double> const b = oxtest::randomVector(r, gen);
    Pivots const s = randomExchanges(c, gen);
    Pivots zs(r);
    for (unsigned int i = 0; i < r; ++i) zs[i] = std::uniform_int_distribution<unsigned int>(1, c)(gen);
    std::sort(zs.begin(), zs.end());
    Pivots const e1 = randomExchanges(c, gen), e2 = randomExchanges(c, gen);

    // Every operation runs on the array itself, restored by assignment
    // (which keeps its storage) before the next.
    auto operate = [&](OxReArray& x) {
      Outcome o;
      o.pivots.resize(4);
      OxReArray const keep = x;
      if (square) {
        o.flags.push_back(x.invertSquareMatrix());
        o.arrays.push_back(x);
        x = keep;
        std::vector<double> sol;
        double det = 0.0;
        o.flags.push_back(x.solve(b, sol, &det));
        o.reals = sol;
        o.reals.push_back(det);
        x = keep;
        o.reals.push_back(x.determinant());
        x = keep;
      }
      o.flags.push_back(x.LUDecompositionSparse(n, o.pivots[0], s, zs));
      o.arrays.push_back(x);
      x = keep;
      o.flags.push_back(x.combineIndices(e1, e2, o.pivots[1]));
      OxReArray out;
      o.flags.push_back(x.nullSpace(out, n, o.pivots[2]));
      o.arrays.push_back(out);
      o.arrays.push_back(x);
      x = keep;
      o.flags.push_back(x.nullSpaceSparse(out, n, o.pivots[3], s, zs));
      o.arrays.push_back(out);
      o.array = x;
      return o;
    };

    OxReArray oracle = oxtest::randomArray(k, k, gen);
    oracle.invertSquareMatrix();
    oracle = a;
    Outcome const want = operate(oracle);

    using Made = std::unique_ptr<OxReArray>;
    std::vector<std::function<Made()> > const histories = {
        [&] { return std::make_unique<OxReArray>(a); },
        [&] {
          Made x = std::make_unique<OxReArray>(r, c);
          *x = a;
          return x;
        },
        [&] {
          Made x = std::make_unique<OxReArray>();
          *x = a;
          return x;
        },
        [&] {  // storage that served a larger array
          Made x = std::make_unique<OxReArray>(oxtest::wellConditioned(k + 3, gen));
          x->invertSquareMatrix();
          Pivots p;
          x->LUDecompositionSparse(k + 3, p, randomExchanges(k + 3, gen), Pivots(k + 3, k + 3));
          x->determinant();
          *x = a;
          return x;
        },
        [&] {  // storage that served a smaller array
          Made x = std::make_unique<OxReArray>(oxtest::wellConditioned(std::max(1u, k - 1), gen));
          x->invertSquareMatrix();
          x->determinant();
          *x = a;
          return x;
        },
    };
    for (std::size_t h = 0; h < histories.size(); ++h) {
      SCOPED_TRACE(::testing::Message() << "history " << h);
      Made x = histories[h]();
      expectSameBits(operate(*x), want);
      // Once more on the same array, with the storage the first pass made.
      *x = a;
      expectSameBits(operate(*x), want);
    }
  }
}

}  // namespace
