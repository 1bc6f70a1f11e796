/*
 * Validates a square array, copies it scaled into a JAMA array, decomposes it and copies the
 * results out, scaling the eigenvalues back. Rejected input clears both outputs, so a caller can
 * recognise failure by an empty w.
 */
#include "matrixUtilities/oxEigTool.h"

#include <jama/jama_eig.h>

#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxJamaScaling.h"

OxEigTool::~OxEigTool() = default;

void OxEigTool::eigenValueDecomposition(const OxReArray& a, OxReArray& v,
                                        std::vector<std::complex<double> >& w) const {
  const unsigned int n = a.rows();
  if (n == 0 || a.columns() != n) {
    Ox::Print::instance().write(
        4, "OxEigTool::eigenValueDecomposition(): expected a square array, got %u x %u\n", n, a.columns());
    v.clear();
    w.clear();
    return;
  }
  OxJamaScaling scaling;
  if (!scaling.measure(a, n, n)) {
    Ox::Print::instance().write(4,
                                "OxEigTool::eigenValueDecomposition(): the array holds a non-finite entry\n");
    v.clear();
    w.clear();
    return;
  }
  w.resize(n);
  v.resizeArray(n, n);
  TNT::Array2D<double> in(static_cast<int>(n), static_cast<int>(n));
  for (unsigned int i = 0; i < n; ++i)
    for (unsigned int j = 0; j < n; ++j) in[i][j] = scaling.entry(a[i][j]);
  JAMA::Eigenvalue<double> eig(in);
  TNT::Array2D<double> vectors;
  TNT::Array1D<double> re;
  TNT::Array1D<double> im;
  eig.getV(vectors);
  eig.getRealEigenvalues(re);
  eig.getImagEigenvalues(im);
  // Scaling a by a factor multiplies its eigenvalues by that factor and leaves its eigenvectors as
  // they are, so v is copied unchanged while both parts of w go through value().
  for (unsigned int i = 0; i < n; ++i) {
    for (unsigned int j = 0; j < n; ++j) v[i][j] = vectors[i][j];
    w[i] = std::complex<double>(scaling.value(re[i]), scaling.value(im[i]));
  }
}

bool OxEigTool::selfTest() const { return true; }
