#ifndef OX_MATRIXUTILITIES_OXEIGTOOL_H
#define OX_MATRIXUTILITIES_OXEIGTOOL_H

#include <complex>
#include <vector>

#include "matrixUtilities/oxReArray.h"

/// Eigenvalues and eigenvectors of square real arrays (the JAMA decomposition).
/// Stateless.
class OxEigTool {
public:
  OxEigTool() = default;
  OxEigTool(const OxEigTool&) = default;
  OxEigTool& operator=(const OxEigTool&) = default;
  virtual ~OxEigTool();

  /// For an n x n array a: w[i] is eigenvalue i and column i of v its
  /// eigenvector, a v = v D. A symmetric a (exactly) gives real eigenvalues in
  /// ascending order and an orthogonal v; otherwise a complex pair x +- iy
  /// comes as two consecutive eigenvalues whose two columns of v hold the real
  /// and the imaginary part of the eigenvector. A non-square array, one
  /// without rows or one holding a NaN or an infinity gets a message and
  /// empty v and w. An array of extreme magnitudes is decomposed scaled by a
  /// power of two (OxJamaScaling).
  virtual void eigenValueDecomposition(const OxReArray& a, OxReArray& v,
                                       std::vector<std::complex<double> >& w) const;
  virtual bool selfTest() const;
};

#endif
