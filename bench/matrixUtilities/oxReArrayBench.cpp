// Control-step sizes: Jacobians of 6 x n and mass matrices of n x n, for
// n = 7 and n = 30. Each OxReArray case keeps its outputs across iterations,
// as a control loop does; each Eigen case keeps its decomposition objects.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <random>

#include "matrixUtilities/oxReArray.h"
#include "matrixUtilities/oxSvdTool.h"

namespace {

// Times matrix operations on OxReArray and OxSvdTool against Eigen on equal inputs. Fixed seeds
// give both libraries the same numbers: the Eigen cases build the same arrays and convert them
// with toEigen before the timed loop. Inside the loop a case runs its operation and hands the
// result's data pointer to DoNotOptimize, so the compiler cannot drop the work. The macro near the
// end registers the cases that pair up by name, and the pseudo-inverse cases are registered one by
// one.
OxReArray randomArray(unsigned int rows, unsigned int columns, unsigned int seed) {
  // The generator is local and reseeded on every call, so equal sizes and seed give equal entries.
  // Operands that must differ need different seeds.
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  OxReArray a(rows, columns);
  for (auto& row : a)
    for (double& x : row) x = dist(gen);
  return a;
}

// A well-conditioned symmetric positive definite n x n array.
OxReArray massMatrix(unsigned int n) {
  OxReArray b = randomArray(n, n, 5);
  OxReArray m;
  b.underconstrainedNormal(m);
  // Adding n to the diagonal raises every eigenvalue by n, which keeps the matrix far from
  // singular for the LU and Cholesky solves. With n = 7, a zero eigenvalue would become 7.
  for (unsigned int i = 0; i < n; ++i) m[i][i] += n;
  return m;
}

// The seed is fixed, so the Ox and Eigen cases get the same vector for the same n.
std::vector<double> randomVector(unsigned int n) {
  OxReArray a = randomArray(n, 1, 9);
  std::vector<double> v;
  a.assignColumnTo(0, v);
  return v;
}

// Copies by index because Eigen's default storage is column-major; a raw block copy of row-ordered
// data would give the transpose.
Eigen::MatrixXd toEigen(const OxReArray& a) {
  Eigen::MatrixXd m(a.rows(), a.columns());
  for (unsigned int i = 0; i < a.rows(); ++i)
    for (unsigned int j = 0; j < a.columns(); ++j) m(i, j) = a[i][j];
  return m;
}

// The map only views v, but returning a VectorXd copies the entries, so passing a temporary such
// as randomVector(n) is fine.
Eigen::VectorXd toEigen(const std::vector<double>& v) {
  return Eigen::Map<const Eigen::VectorXd>(v.data(), v.size());
}

unsigned int size(const benchmark::State& state) { return static_cast<unsigned int>(state.range(0)); }

// --- product: mass matrix times mass matrix, and Jacobian times mass matrix

void OxProduct(benchmark::State& state) {
  const unsigned int n = size(state);
  const OxReArray a = massMatrix(n), b = randomArray(n, n, 2);
  // Starts empty, so transform must give it its rows before out[0] is read.
  OxReArray out;
  for (auto _ : state) {
    a.transform(b, out);
    benchmark::DoNotOptimize(out[0].data());
  }
}
void EigenProduct(benchmark::State& state) {
  const unsigned int n = size(state);
  const Eigen::MatrixXd a = toEigen(massMatrix(n)), b = toEigen(randomArray(n, n, 2));
  Eigen::MatrixXd out(n, n);
  for (auto _ : state) {
    // Without noalias Eigen would evaluate the product into a temporary and then copy it. This is
    // valid because out shares no storage with a or b; the other Eigen products rely on the same
    // rule.
    out.noalias() = a * b;
    benchmark::DoNotOptimize(out.data());
  }
}

void OxJacobianProduct(benchmark::State& state) {
  const unsigned int n = size(state);
  const OxReArray j = randomArray(6, n, 1), m = massMatrix(n);
  OxReArray out;
  for (auto _ : state) {
    j.transform(m, out);
    benchmark::DoNotOptimize(out[0].data());
  }
}
void EigenJacobianProduct(benchmark::State& state) {
  const unsigned int n = size(state);
  const Eigen::MatrixXd j = toEigen(randomArray(6, n, 1)), m = toEigen(massMatrix(n));
  Eigen::MatrixXd out(6, n);
  for (auto _ : state) {
    out.noalias() = j * m;
    benchmark::DoNotOptimize(out.data());
  }
}

void OxJacobianVector(benchmark::State& state) {
  const unsigned int n = size(state);
  const OxReArray j = randomArray(6, n, 1);
  const std::vector<double> qd = randomVector(n);
  std::vector<double> out;
  for (auto _ : state) {
    j.transform(qd, out);
    benchmark::DoNotOptimize(out.data());
  }
}
void EigenJacobianVector(benchmark::State& state) {
  const unsigned int n = size(state);
  const Eigen::MatrixXd j = toEigen(randomArray(6, n, 1));
  const Eigen::VectorXd qd = toEigen(randomVector(n));
  Eigen::VectorXd out(6);
  for (auto _ : state) {
    out.noalias() = j * qd;
    benchmark::DoNotOptimize(out.data());
  }
}

void OxJacobianTransposeVector(benchmark::State& state) {
  const unsigned int n = size(state);
  const OxReArray j = randomArray(6, n, 1);
  // The transpose product takes one entry per Jacobian row, hence 6 here whatever n is, and yields
  // n entries.
  const std::vector<double> f = randomVector(6);
  std::vector<double> out;
  for (auto _ : state) {
    j.transposeTransform(f, out);
    benchmark::DoNotOptimize(out.data());
  }
}
void EigenJacobianTransposeVector(benchmark::State& state) {
  const unsigned int n = size(state);
  const Eigen::MatrixXd j = toEigen(randomArray(6, n, 1));
  const Eigen::VectorXd f = toEigen(randomVector(6));
  Eigen::VectorXd out(n);
  for (auto _ : state) {
    out.noalias() = j.transpose() * f;
    benchmark::DoNotOptimize(out.data());
  }
}

// --- transpose product: J-transposed M-block, and the normal matrix J-transposed J

void OxTransposeProduct(benchmark::State& state) {
  const unsigned int n = size(state);
  const OxReArray a = randomArray(n, n, 3), b = randomArray(n, n, 4);
  OxReArray out;
  for (auto _ : state) {
    a.leftTransposeTransform(b, out);
    benchmark::DoNotOptimize(out[0].data());
  }
}
void EigenTransposeProduct(benchmark::State& state) {
  const unsigned int n = size(state);
  const Eigen::MatrixXd a = toEigen(randomArray(n, n, 3)), b = toEigen(randomArray(n, n, 4));
  Eigen::MatrixXd out(n, n);
  for (auto _ : state) {
    out.noalias() = a.transpose() * b;
    benchmark::DoNotOptimize(out.data());
  }
}

void OxJacobianNormal(benchmark::State& state) {
  const unsigned int n = size(state);
  const OxReArray j = randomArray(6, n, 1);
  OxReArray out;
  for (auto _ : state) {
    // The same array serves as both operands, so the result is n x n but its rank is at most 6,
    // even for n = 30.
    j.leftTransposeTransform(j, out);
    benchmark::DoNotOptimize(out[0].data());
  }
}
void EigenJacobianNormal(benchmark::State& state) {
  const unsigned int n = size(state);
  const Eigen::MatrixXd j = toEigen(randomArray(6, n, 1));
  Eigen::MatrixXd out(n, n);
  for (auto _ : state) {
    // Written as a general product, so Eigen is not told that the result is symmetric.
    out.noalias() = j.transpose() * j;
    benchmark::DoNotOptimize(out.data());
  }
}

// --- LU solve of the mass matrix (the array is decomposed in place, so each
// step copies it into a kept work array first)

void OxLuSolve(benchmark::State& state) {
  const unsigned int n = size(state);
  const OxReArray m = massMatrix(n);
  const std::vector<double> b = randomVector(n);
  OxReArray work = m;
  std::vector<double> x;
  double det = 0.0;
  for (auto _ : state) {
    // Restores the matrix that the previous solve overwrote; without this, later iterations would
    // factor leftovers instead of m. The copy is part of the measured time.
    work = m;
    work.solve(b, x, &det);
    benchmark::DoNotOptimize(x.data());
  }
}
void EigenLuSolve(benchmark::State& state) {
  const unsigned int n = size(state);
  const Eigen::MatrixXd m = toEigen(massMatrix(n));
  const Eigen::VectorXd b = toEigen(randomVector(n));
  Eigen::PartialPivLU<Eigen::MatrixXd> lu(n);
  Eigen::VectorXd x(n);
  for (auto _ : state) {
    // compute copies m into the decomposition's own storage, so m stays intact and this side also
    // pays for a copy.
    lu.compute(m);
    x = lu.solve(b);
    benchmark::DoNotOptimize(x.data());
  }
}

// --- null space of a 6 x n Jacobian

void OxNullSpace(benchmark::State& state) {
  const unsigned int n = size(state);
  const OxReArray j = randomArray(6, n, 1);
  OxReArray work = j, basis;
  std::vector<unsigned int> p;
  for (auto _ : state) {
    // The elimination works in place, so each iteration needs a fresh copy of j, as in the LU
    // case.
    work = j;
    work.nullSpace(basis, 0, p);
    benchmark::DoNotOptimize(basis[0].data());
  }
}
void EigenNullSpace(benchmark::State& state) {
  const unsigned int n = size(state);
  const Eigen::MatrixXd j = toEigen(randomArray(6, n, 1));
  Eigen::FullPivLU<Eigen::MatrixXd> lu(6, n);
  Eigen::MatrixXd basis;
  for (auto _ : state) {
    lu.compute(j);
    // The kernel has n minus rank columns: at full rank 6 that is 1 for n = 7 and 24 for n = 30.
    basis = lu.kernel();
    benchmark::DoNotOptimize(basis.data());
  }
}

// --- Cholesky solve of the mass matrix

void OxCholeskySolve(benchmark::State& state) {
  const unsigned int n = size(state);
  const OxReArray m = massMatrix(n);
  OxReArray b;
  b = randomVector(n);
  OxReArray l, x;
  for (auto _ : state) {
    // The factor goes into l and m is const, so no work copy is needed here. The substitution
    // below reads l and must come second.
    m.choleskyDecomposition(l);
    l.choleskyBackSubstitution(b, x);
    benchmark::DoNotOptimize(x[0].data());
  }
}
void EigenCholeskySolve(benchmark::State& state) {
  const unsigned int n = size(state);
  const Eigen::MatrixXd m = toEigen(massMatrix(n));
  const Eigen::VectorXd b = toEigen(randomVector(n));
  Eigen::LLT<Eigen::MatrixXd> llt(n);
  Eigen::VectorXd x(n);
  for (auto _ : state) {
    llt.compute(m);
    x = llt.solve(b);
    benchmark::DoNotOptimize(x.data());
  }
}

// --- pseudo-inverse of a 6 x n Jacobian

void OxPseudoInverse(benchmark::State& state) {
  const unsigned int n = size(state);
  const OxReArray j = randomArray(6, n, 1);
  OxSvdTool tool;
  for (auto _ : state) {
    // The result is a new array in each iteration, so creating and destroying it is timed too;
    // only the tool is kept.
    OxReArray pinv = tool.truncatedPseudoInverse(j, 1e-9);
    benchmark::DoNotOptimize(pinv[0].data());
  }
}
void OxDampedPseudoInverse(benchmark::State& state) {
  const unsigned int n = size(state);
  const OxReArray j = randomArray(6, n, 1);
  OxSvdTool tool;
  for (auto _ : state) {
    // This case has no Eigen counterpart; compare it with the truncated one above.
    OxReArray pinv = tool.dampedPseudoInverse(j, 1e-3);
    benchmark::DoNotOptimize(pinv[0].data());
  }
}
// The same truncated pseudo-inverse from Eigen's SVD.
template <class Svd>
void eigenPseudoInverse(benchmark::State& state) {
  const unsigned int n = size(state);
  const Eigen::MatrixXd j = toEigen(randomArray(6, n, 1));
  // Thin factors suffice: for n = 7, U is 6 x 6, V is 7 x 6 and there are six singular values, so
  // V times the diagonal times U-transposed is 7 x 6.
  Svd svd(6, n, Eigen::ComputeThinU | Eigen::ComputeThinV);
  Eigen::MatrixXd pinv(n, 6);
  for (auto _ : state) {
    svd.compute(j, Eigen::ComputeThinU | Eigen::ComputeThinV);
    const Eigen::VectorXd& s = svd.singularValues();
    // Eigen sorts singular values in decreasing order, so s[0] is the largest and the cutoff is
    // relative to it. With s[0] = 2, a value of 1e-3 inverts to 1000, while 1e-9 has ratio 5e-10
    // and becomes 0. Testing s[0] first avoids dividing by zero for a zero matrix.
    Eigen::VectorXd inv(s.size());
    for (Eigen::Index i = 0; i < s.size(); ++i)
      inv[i] = (s[0] >= 1e-9 && s[i] / s[0] >= 1e-9) ? 1.0 / s[i] : 0.0;
    pinv.noalias() = svd.matrixV() * inv.asDiagonal() * svd.matrixU().transpose();
    benchmark::DoNotOptimize(pinv.data());
  }
}
void EigenJacobiPseudoInverse(benchmark::State& state) {
  eigenPseudoInverse<Eigen::JacobiSVD<Eigen::MatrixXd> >(state);
}
void EigenBdcPseudoInverse(benchmark::State& state) {
  eigenPseudoInverse<Eigen::BDCSVD<Eigen::MatrixXd> >(state);
}

}  // namespace

// Pastes the name onto both prefixes, so OX_COMPARE(LuSolve) needs OxLuSolve and EigenLuSolve to
// exist. The last line has no semicolon because the call supplies it.
#define OX_COMPARE(name)                \
  BENCHMARK(Ox##name)->Arg(7)->Arg(30); \
  BENCHMARK(Eigen##name)->Arg(7)->Arg(30)

OX_COMPARE(Product);
OX_COMPARE(JacobianProduct);
OX_COMPARE(JacobianVector);
OX_COMPARE(JacobianTransposeVector);
OX_COMPARE(TransposeProduct);
OX_COMPARE(JacobianNormal);
OX_COMPARE(LuSolve);
OX_COMPARE(NullSpace);
OX_COMPARE(CholeskySolve);
// Registered singly because Eigen has two SVD variants here and no function called
// EigenPseudoInverse for the macro to find.
BENCHMARK(OxPseudoInverse)->Arg(7)->Arg(30);
BENCHMARK(OxDampedPseudoInverse)->Arg(7)->Arg(30);
BENCHMARK(EigenJacobiPseudoInverse)->Arg(7)->Arg(30);
BENCHMARK(EigenBdcPseudoInverse)->Arg(7)->Arg(30);
