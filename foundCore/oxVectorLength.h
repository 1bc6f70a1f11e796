#ifndef OX_FOUNDCORE_OXVECTORLENGTH_H
#define OX_FOUNDCORE_OXVECTORLENGTH_H

#include <algorithm>
#include <cmath>

#include "foundCore/oxVector.h"

/// A vector's length and unit vector as inline functions. OxVector's
/// mag(), normalize() and unitVector() are these, called out of line; code
/// that takes several lengths a step (the contact laws) includes this header,
/// where the call would cost about as much as the arithmetic.
namespace OxVectorLength {

/// Euclidean length, computed with scaling by the largest component so that
/// components near the overflow or underflow limits still give their true
/// length; the largest component itself when it is 0 or not finite.
inline double of(OxVector const& v) {
  double const m = std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
  if (m == 0.0 || !std::isfinite(m)) return m;
  double const k = 1.0 / m;
  double const sx = v.x * k;
  double const sy = v.y * k;
  double const sz = v.z * k;
  return m * std::sqrt(sx * sx + sy * sy + sz * sz);
}

/// Scales v to unit length in place; a zero vector stays zero and a vector of
/// squared length exactly 1 is left bit for bit unchanged.
inline OxVector& normalize(OxVector& v) {
  if (v.magSquared() == 1.0) return v;
  double const m = of(v);
  if (m != 0.0) v *= 1.0 / m;
  return v;
}

/// A unit-length copy of v; the zero vector for a zero vector.
inline OxVector unitVector(OxVector v) { return normalize(v); }

}  // namespace OxVectorLength

#endif
