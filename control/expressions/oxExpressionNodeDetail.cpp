/*
 * Holds the matrix steps that need no caller-supplied function: negation, a product that tolerates
 * mismatched shapes, and the size check for matrices built from parameters.
 */
#include "control/expressions/oxExpressionNodeDetail.h"

#include "foundCore/oxPrint.h"

namespace OxExpressionTree {

void negateInto(OxReArray const& a, OxReArray& out) {
  unsigned int const r = a.rows();
  unsigned int const c = a.columns();
  out.resizeArray(r, c);
  for (unsigned int i = 0; i < r; ++i) {
    // Rows are read through raw pointers up to a.columns(), so no row of a may be shorter than
    // that.
    double const* x = a[i].data();
    double* o = out[i].data();
    for (unsigned int j = 0; j < c; ++j) o[j] = -x[j];
  }
}

void productInto(OxReArray const& a, OxReArray const& b, OxReArray& out) {
  bool const aScalar = a.size() == 1 && a[0].size() == 1;
  bool const bScalar = b.size() == 1 && b[0].size() == 1;
  // Matching shapes (and the scalar cases) go to the array's own product.
  if (aScalar || bScalar || a.empty() || b.empty() || a.columns() == b.rows()) {
    a.transform(b, out);
    return;
  }
  unsigned int const r = a.rows();
  unsigned int const c = b.columns();
  // For a 2 x 3 times a 2 x 2, inner is 2: a row {1, 2, 3} on a first column {4, 6} gives 1*4 +
  // 2*6 = 16, and the 3 is ignored.
  unsigned int const inner = std::min(a.columns(), b.rows());
  // The loops below add into out, so it must start at zero; for the same reason out must not be a
  // or b.
  out.setToZeros(r, c);
  for (unsigned int k = 0; k < r; ++k) {
    double* o = out[k].data();
    for (unsigned int i = 0; i < inner; ++i) {
      double const aki = a[k][i];
      double const* bi = b[i].data();
      for (unsigned int m = 0; m < c; ++m) o[m] += aki * bi[m];
    }
  }
}

// Each side is tested before the product, which then stays at or below 2^36. Without that, 2^32 x
// 2^32 would wrap to 0 in 64 bits and pass. 512 x 512 is just accepted, 513 x 512 is refused.
bool buildableSize(unsigned long long rows, unsigned long long columns, char const* where) {
  // Sizes come from documents: a cap keeps a hostile size from allocating.
  if (rows <= maxElements() && columns <= maxElements() && rows * columns <= maxElements()) return true;
  Ox::Print::instance().write(4, "%s: a %llu x %llu matrix exceeds the largest of %llu elements\n", where,
                              rows, columns, maxElements());
  return false;
}

}  // namespace OxExpressionTree
