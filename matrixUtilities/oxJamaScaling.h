#ifndef OX_MATRIXUTILITIES_OXJAMASCALING_H
#define OX_MATRIXUTILITIES_OXJAMASCALING_H

#include "matrixUtilities/oxReArray.h"

/// How the eigen and singular-value tools hand an array to the JAMA
/// decompositions, whose iterations have no limit: on a NaN or an infinity,
/// on entries beyond about 2^500 or below 2^-500, and on subnormal entries
/// they loop for ever or write outside their arrays. An array whose largest
/// entry lies beyond 2^400 or below 2^-400, or that holds an entry subnormal
/// or more than 2^900 below the largest, is decomposed scaled by the power of
/// two that brings its largest entry to [1, 2), the entries still below
/// 2^-900 taken as 0 (far below the rounding of the largest); its eigen and
/// singular values are scaled back. Every other array is handed over as it
/// is. Scaling cannot help the non-symmetric eigen iteration, which neither
/// balances nor stops, on an array whose entries span more than about 2^200.
class OxJamaScaling {
public:
  /// Measures the leading m x n block of a; false when it holds a NaN or an
  /// infinity, which no scaling makes decomposable.
  bool measure(const OxReArray& a, unsigned int m, unsigned int n);
  /// The entry to hand over for x.
  double entry(double x) const;
  /// An eigen or singular value of the scaled array as one of the array.
  double value(double x) const;

private:
  int m_exponent = 0;
  bool m_scaled = false;
};

#endif
