#include "matrixUtilities/oxJamaScaling.h"

#include <cmath>
#include <limits>

namespace {

// The binary exponents of the largest entry that the decompositions serve
// without scaling; random arrays first fail beyond 2^510 and below 2^-520.
constexpr int LargestUnscaled = 400;
constexpr int SmallestUnscaled = -400;
// Entries more than this many binary orders below the largest are taken as
// 0 in a scaled array, and make an array scaled.
constexpr int KeptOrders = 900;

}  // namespace

bool OxJamaScaling::measure(const OxReArray& a, unsigned int m, unsigned int n) {
  double largest = 0.0;
  double smallest = 0.0;  // the smallest non-zero magnitude
  for (unsigned int i = 0; i < m; ++i)
    for (unsigned int j = 0; j < n; ++j) {
      const double x = std::fabs(a[i][j]);
      if (!std::isfinite(x)) return false;
      if (x > largest) largest = x;
      if (x != 0.0 && (smallest == 0.0 || x < smallest)) smallest = x;
    }
  m_scaled = false;
  m_exponent = 0;
  if (largest == 0.0) return true;
  const int top = std::ilogb(largest);
  m_scaled = top > LargestUnscaled || top < SmallestUnscaled ||
             smallest < std::numeric_limits<double>::min() || std::ilogb(smallest) < top - KeptOrders;
  if (m_scaled) m_exponent = top;
  return true;
}

double OxJamaScaling::entry(double x) const {
  if (!m_scaled) return x;
  const double scaled = std::ldexp(x, -m_exponent);
  return std::fabs(scaled) < std::ldexp(1.0, -KeptOrders) ? 0.0 : scaled;
}

double OxJamaScaling::value(double x) const { return m_scaled ? std::ldexp(x, m_exponent) : x; }
