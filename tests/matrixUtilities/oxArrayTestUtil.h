#ifndef OX_TESTS_MATRIXUTILITIES_OXARRAYTESTUTIL_H
#define OX_TESTS_MATRIXUTILITIES_OXARRAYTESTUTIL_H

#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include "matrixUtilities/oxReArray.h"

namespace oxtest {

/// An array with the given rows (they may be ragged).
inline OxReArray array(std::initializer_list<std::initializer_list<double> > rows) {
  OxReArray a;
  for (const auto& row : rows) a.push_back(std::vector<double>(row));
  return a;
}

/// a with every entry times 2^exponent.
inline OxReArray timesPowerOfTwo(OxReArray a, int exponent) {
  for (auto& row : a)
    for (double& x : row) x = std::ldexp(x, exponent);
  return a;
}

/// rows x columns of uniform entries in [-1, 1].
inline OxReArray randomArray(unsigned int rows, unsigned int columns, std::mt19937& gen) {
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  OxReArray a(rows, columns);
  for (auto& row : a)
    for (double& x : row) x = dist(gen);
  return a;
}

/// A random square array made well conditioned by a dominant diagonal.
inline OxReArray wellConditioned(unsigned int n, std::mt19937& gen) {
  OxReArray a = randomArray(n, n, gen);
  for (unsigned int i = 0; i < n; ++i) a[i][i] += (a[i][i] < 0 ? -1.0 : 1.0) * n;
  return a;
}

/// A random symmetric positive definite array: b b-transposed plus n I.
inline OxReArray positiveDefinite(unsigned int n, std::mt19937& gen) {
  OxReArray b = randomArray(n, n, gen);
  OxReArray a;
  b.underconstrainedNormal(a);
  for (unsigned int i = 0; i < n; ++i) a[i][i] += n;
  return a;
}

inline std::vector<double> randomVector(unsigned int n, std::mt19937& gen) {
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> v(n);
  for (double& x : v) x = dist(gen);
  return v;
}

/// Textbook product, for checking the optimised ones.
inline OxReArray naiveProduct(const OxReArray& a, const OxReArray& b) {
  OxReArray out(a.rows(), b.columns());
  for (unsigned int i = 0; i < a.rows(); ++i)
    for (unsigned int j = 0; j < b.columns(); ++j)
      for (unsigned int k = 0; k < a.columns(); ++k) out[i][j] += a[i][k] * b[k][j];
  return out;
}

inline OxReArray naiveTranspose(const OxReArray& a) {
  OxReArray out(a.columns(), a.rows());
  for (unsigned int i = 0; i < a.rows(); ++i)
    for (unsigned int j = 0; j < a.columns(); ++j) out[j][i] = a[i][j];
  return out;
}

}  // namespace oxtest

#endif
