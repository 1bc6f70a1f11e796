// One evaluation of a 20-node expression tree, as the default control law
// runs one per manipulator per cycle, on 13 x 13 matrices and on 1 x 1
// values, against the same arithmetic written out on plain arrays:
//
//   (A (I + E)^T) + (-(B 0.5) - (C S + cos(D)^2))
//
// with A..E diagonal matrices, I the identity and S a single-element matrix.
// The difference per node is what the tree adds to the arithmetic. Before
// timing, the two results are checked to agree and a warm evaluation to
// allocate nothing (a counting allocator).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "control/expressions/oxExpressionContainer.h"
#include "control/expressions/oxExpressionCosine.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionElementPow.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/expressions/oxExpressionMinus.h"
#include "control/expressions/oxExpressionNegative.h"
#include "control/expressions/oxExpressionPlus.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionSingleElementMatrix.h"
#include "control/expressions/oxExpressionTimes.h"
#include "control/expressions/oxExpressionTranspose.h"

using OxBench::allocationCount;
using OxBench::countAllocations;

namespace {

constexpr unsigned int kNodes = 20;

double diagonalEntry(char which, unsigned int i) { return 0.1 * (which - 'A' + 1) + 0.01 * i; }

OxExpressionDiagonalMatrix diagonal(char which, unsigned int n) {
  OxExpressionDiagonalMatrix node;
  node.setRowSize(n);
  node.setColumnSize(n);
  OxXmlVectorType<OxXmlBasicType<double> > entries;
  for (unsigned int i = 0; i < n; ++i) entries.pushBack(OxXmlBasicType<double>(diagonalEntry(which, i)));
  node.setDiagonal(entries);
  return node;
}

template <class Node>
Node binary(OxExpressionElement const& left, OxExpressionElement const& right) {
  Node node;
  node.setLeft(left);
  node.setRight(right);
  return node;
}

template <class Node>
Node unary(OxExpressionElement const& child) {
  Node node;
  node.setChild(child);
  return node;
}

/// The tree on n x n values; S holds 1.5 at (n / 4, n / 3).
OxExpressionContainer tree(unsigned int n) {
  OxExpressionIdentityMatrix identity;
  identity.setSize(n);
  OxExpressionSingleElementMatrix single;
  single.setRowSize(n);
  single.setColumnSize(n);
  single.setRowPosition(n / 4);
  single.setColumnPosition(n / 3);
  single.setElementValue(1.5);
  auto const half = OxExpressionScalarConstant::objectWithValue(0.5);
  auto const two = OxExpressionScalarConstant::objectWithValue(2.0);

  auto const first = binary<OxExpressionTimes>(
      diagonal('A', n), unary<OxExpressionTranspose>(binary<OxExpressionPlus>(identity, diagonal('E', n))));
  auto const negated = unary<OxExpressionNegative>(binary<OxExpressionTimes>(diagonal('B', n), half));
  auto const sum = binary<OxExpressionPlus>(
      binary<OxExpressionTimes>(diagonal('C', n), single),
      binary<OxExpressionElementPow>(unary<OxExpressionCosine>(diagonal('D', n)), two));
  OxExpressionContainer container;
  container.setTopElement(binary<OxExpressionPlus>(first, binary<OxExpressionMinus>(negated, sum)));
  return container;
}

unsigned int countNodes(OxExpressionElement const* e) {
  if (!e) return 0;
  if (auto const* u = dynamic_cast<OxExpressionBaseUnary const*>(e)) return 1 + countNodes(u->child());
  if (auto const* b = dynamic_cast<OxExpressionBaseBinary const*>(e))
    return 1 + countNodes(b->left()) + countNodes(b->right());
  return 1;
}

/// The same arithmetic on flat row-major arrays, each step into its own
/// preallocated buffer, as a hand-written control law would do it.
struct Reference {
  explicit Reference(unsigned int size) : n(size) {
    for (char which = 'A'; which <= 'E'; ++which) {
      std::vector<double> m(n * n, 0.0);
      for (unsigned int i = 0; i < n; ++i) m[i * n + i] = diagonalEntry(which, i);
      diagonals.push_back(m);
    }
    identity.assign(n * n, 0.0);
    for (unsigned int i = 0; i < n; ++i) identity[i * n + i] = 1.0;
    single.assign(n * n, 0.0);
    single[(n / 4) * n + n / 3] = 1.5;
    for (std::vector<double>* v : {&p, &pt, &x1, &nb, &x2, &x3, &out}) v->assign(n * n, 0.0);
  }

  void product(std::vector<double> const& a, std::vector<double> const& b, std::vector<double>& c) const {
    for (unsigned int i = 0; i < n; ++i) {
      double* ci = &c[i * n];
      for (unsigned int j = 0; j < n; ++j) ci[j] = 0.0;
      for (unsigned int k = 0; k < n; ++k) {
        double const aik = a[i * n + k];
        double const* bk = &b[k * n];
        for (unsigned int j = 0; j < n; ++j) ci[j] += aik * bk[j];
      }
    }
  }

  std::vector<double> const& evaluate() {
    unsigned int const nn = n * n;
    std::vector<double> const& A = diagonals[0];
    std::vector<double> const& B = diagonals[1];
    std::vector<double> const& C = diagonals[2];
    std::vector<double> const& D = diagonals[3];
    std::vector<double> const& E = diagonals[4];
    for (unsigned int k = 0; k < nn; ++k) p[k] = identity[k] + E[k];
    for (unsigned int i = 0; i < n; ++i)
      for (unsigned int j = 0; j < n; ++j) pt[j * n + i] = p[i * n + j];
    product(A, pt, x1);
    for (unsigned int k = 0; k < nn; ++k) nb[k] = -(B[k] * half);
    product(C, single, x2);
    for (unsigned int k = 0; k < nn; ++k) x3[k] = std::pow(std::cos(D[k]), exponent);
    for (unsigned int k = 0; k < nn; ++k) out[k] = x1[k] + (nb[k] - (x2[k] + x3[k]));
    return out;
  }

  unsigned int n;
  // Read at run time, as the tree reads its constants: the compiler may not
  // turn the power into a product.
  double exponent = 2.0;
  double half = 0.5;
  std::vector<std::vector<double> > diagonals;
  std::vector<double> identity, single, p, pt, x1, nb, x2, x3, out;
};

/// The same steps through the array operations the nodes use, each into an
/// array of its own, written out by hand: what the tree costs beyond these
/// is its own machinery (calls, operand checks, copies of operand values).
struct ArrayOps {
  explicit ArrayOps(unsigned int n) {
    for (char which = 'A'; which <= 'E'; ++which) {
      OxReArray m(n, n);
      for (unsigned int i = 0; i < n; ++i) m[i][i] = diagonalEntry(which, i);
      diagonals.push_back(m);
    }
    identity.setToIdentity(n, n);
    single.setToZeros(n, n);
    single[n / 4][n / 3] = 1.5;
    half = OxReArray(1, 1);
    half[0][0] = 0.5;
  }

  OxReArray const& evaluate() {
    p = identity;
    p += diagonals[4];
    p.transpose(pt);
    diagonals[0].transform(pt, x1);
    diagonals[1].transform(half, nb);
    for (auto& row : nb)
      for (double& x : row) x = -x;
    diagonals[2].transform(single, x2);
    diagonals[3].elementCosine(x3);
    for (auto& row : x3)
      for (double& x : row) x = std::pow(x, exponent);
    x2 += x3;
    nb -= x2;
    x1 += nb;
    return x1;
  }

  double exponent = 2.0;
  std::vector<OxReArray> diagonals;
  OxReArray identity, single, half, p, pt, x1, nb, x2, x3;
};

/// Exits unless the tree and the reference agree, the tree has kNodes nodes
/// and a warm evaluation allocates nothing.
void check(OxExpressionContainer const& container, Reference& reference) {
  if (countNodes(container.topElement()) != kNodes) {
    std::fprintf(stderr, "oxExpressionTreeBench: the tree has %u nodes\n",
                 countNodes(container.topElement()));
    std::exit(1);
  }
  OxReArray const& value = container.value();
  std::vector<double> const& expected = reference.evaluate();
  unsigned int const n = reference.n;
  for (unsigned int i = 0; i < n; ++i)
    for (unsigned int j = 0; j < n; ++j)
      if (std::fabs(value[i][j] - expected[i * n + j]) > 1e-12) {
        std::fprintf(stderr, "oxExpressionTreeBench: (%u, %u) disagree: %.17g vs %.17g\n", i, j, value[i][j],
                     expected[i * n + j]);
        std::exit(1);
      }
  allocationCount = 0;
  countAllocations = true;
  container.value();
  countAllocations = false;
  if (allocationCount != 0) {
    std::fprintf(stderr, "oxExpressionTreeBench: a warm evaluation allocated %zu times\n", allocationCount);
    std::exit(1);
  }
}

void BM_Tree(benchmark::State& state) {
  unsigned int const n = static_cast<unsigned int>(state.range(0));
  OxExpressionContainer const container = tree(n);
  Reference reference(n);
  check(container, reference);
  allocationCount = 0;
  countAllocations = true;
  for (auto _ : state) benchmark::DoNotOptimize(container.value()[0][0]);
  countAllocations = false;
  state.counters["allocs_per_eval"] =
      benchmark::Counter(static_cast<double>(allocationCount), benchmark::Counter::kAvgIterations);
  state.counters["nodes"] = kNodes;
}

void BM_Reference(benchmark::State& state) {
  unsigned int const n = static_cast<unsigned int>(state.range(0));
  Reference reference(n);
  benchmark::DoNotOptimize(reference.exponent);
  benchmark::DoNotOptimize(reference.half);
  for (auto _ : state) benchmark::DoNotOptimize(reference.evaluate()[0]);
}

void BM_ArrayOps(benchmark::State& state) {
  unsigned int const n = static_cast<unsigned int>(state.range(0));
  ArrayOps ops(n);
  Reference reference(n);
  OxReArray const& value = ops.evaluate();
  std::vector<double> const& expected = reference.evaluate();
  for (unsigned int k = 0; k < n * n; ++k)
    if (std::fabs(value[k / n][k % n] - expected[k]) > 1e-12) {
      std::fprintf(stderr, "oxExpressionTreeBench: the array steps disagree at %u\n", k);
      std::exit(1);
    }
  benchmark::DoNotOptimize(ops.exponent);
  for (auto _ : state) benchmark::DoNotOptimize(ops.evaluate()[0][0]);
}

}  // namespace

BENCHMARK(BM_ArrayOps)->Arg(13)->Arg(1);
BENCHMARK(BM_Tree)->Arg(13)->Arg(1);
BENCHMARK(BM_Reference)->Arg(13)->Arg(1);
