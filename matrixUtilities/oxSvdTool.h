#ifndef OX_MATRIXUTILITIES_OXSVDTOOL_H
#define OX_MATRIXUTILITIES_OXSVDTOOL_H

#include <vector>

#include "matrixUtilities/oxReArray.h"

/// Singular-value decompositions of real arrays and the pseudo-inverses built
/// on them. Stateless; a derived tool can replace the decomposition step
/// (`singularValueDecompositionJAMA`) and keep the rest, since every call
/// inside the tool is virtual.
///
/// For an m x n array a, with k = min(m, n): a = U S V-transposed with U
/// m x k, S the k singular values in descending order and V n x k, both with
/// orthonormal columns. A wide array (m < n) is decomposed through its
/// transpose, so every shape is served.
class OxSvdTool {
public:
  OxSvdTool() = default;
  OxSvdTool(const OxSvdTool&) = default;
  OxSvdTool& operator=(const OxSvdTool&) = default;
  virtual ~OxSvdTool();

  /// Decomposes a in place: a becomes U; s and v receive S and V. Returns the
  /// four-argument form's result.
  virtual bool singularValueDecomposition(OxReArray& a, std::vector<double>& s, OxReArray& v) const;
  /// The JAMA decomposition: u = U, s = the singular values, v = V; true.
  /// false with a message, u, s and v zero, when a holds a NaN or an infinity.
  /// An array of extreme magnitudes is decomposed scaled by a power of two
  /// (OxJamaScaling).
  virtual bool singularValueDecompositionJAMA(const OxReArray& a, OxReArray& u, std::vector<double>& s,
                                              OxReArray& v) const;
  /// Calls singularValueDecompositionJAMA and returns its result.
  virtual bool singularValueDecomposition(const OxReArray& a, OxReArray& u, std::vector<double>& s,
                                          OxReArray& v) const;
  /// Decomposition through the normal matrix, which is left in n: a-transposed
  /// a for a tall array, a a-transposed otherwise. Eigenvalues of the normal
  /// matrix at or below 1e-16 stay as they are in s (not square-rooted) and
  /// their vectors unscaled. Returns the inner decomposition's result.
  virtual bool ecomonySizedSingularValueDecomposition(const OxReArray& a, OxReArray& n, OxReArray& u,
                                                      std::vector<double>& s, OxReArray& v) const;
  /// V S+ U-transposed (n x m), dropping every singular value below threshold
  /// times the largest; the zero array when the largest is below 1e-9, an
  /// array without rows when the decomposition fails.
  virtual OxReArray truncatedPseudoInverse(const OxReArray& a, double threshold);
  /// V D U-transposed (n x m) with D = 1 / (s + e), e = damping times the
  /// largest singular value but at least 1e-9; an array without rows when the
  /// decomposition fails.
  virtual OxReArray dampedPseudoInverse(const OxReArray& a, double damping);
  virtual bool selfTest() const;
};

#endif
