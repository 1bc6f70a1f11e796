#ifndef OX_FOUNDCORE_OXSINCOS_H
#define OX_FOUNDCORE_OXSINCOS_H

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Ox {

/// Sine and cosine of x (radians) together, inline, for the joint angles that
/// every kinematics step turns into rotations. For |x| up to 2^20 pi/2 the
/// argument is reduced by a multiple of pi/2 in three parts (exact products)
/// and both values come from minimax polynomials on [-pi/4, pi/4]: within
/// one unit in the last place of the library's values. Larger, infinite and
/// NaN arguments go to std::sin and std::cos.
///
/// The library's sincos sets and restores the rounding mode on every call,
/// which costs more than the polynomials; that is why this exists.
inline void sinCos(double x, double& s, double& c) {
  constexpr double kTwoOverPi = 6.36619772367581382433e-01;
  // pi/2 = P1 + P2 + P3 with 33, 33 and 53 bits: k * P1 and k * P2 are exact
  // for |k| < 2^20.
  constexpr double kP1 = 1.57079632673412561417e+00;
  constexpr double kP2 = 6.07710050630396597660e-11;
  constexpr double kP3 = 2.02226624871116645580e-21;
  constexpr double kLimit = 1647099.0;  // 2^20 pi/2, rounded down
  // Adding 1.5 * 2^52 rounds to an integer held in the low bits.
  constexpr double kRound = 6755399441055744.0;
  if (!(std::fabs(x) <= kLimit)) {
    s = std::sin(x);
    c = std::cos(x);
    return;
  }
  double const shifted = x * kTwoOverPi + kRound;
  std::uint64_t bits;
  std::memcpy(&bits, &shifted, sizeof bits);
  unsigned int const quadrant = static_cast<unsigned int>(bits) & 3u;
  double const k = shifted - kRound;
  double const r = ((x - k * kP1) - k * kP2) - k * kP3;
  // The polynomials are evaluated in pairs of terms (Estrin) rather than by
  // Horner's rule: this runs on a dependency chain of the kinematics, where
  // the shorter latency counts more than the extra product.
  double const z = r * r;
  double const z2 = z * z;
  double const z4 = z2 * z2;
  double const sinPoly = (-1.66666666666666324348e-01 + z * 8.33333333332248946124e-03) +
                         z2 * (-1.98412698298579493134e-04 + z * 2.75573137070700676789e-06) +
                         z4 * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10);
  double const sinR = r + r * z * sinPoly;
  double const cosPoly = (4.16666666666666019037e-02 + z * -1.38888888888741095749e-03) +
                         z2 * (2.48015872894767294178e-05 + z * -2.75573143513906633035e-07) +
                         z4 * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11);
  double const half = 0.5 * z;
  double const w = 1.0 - half;
  double const cosR = w + (((1.0 - w) - half) + z2 * cosPoly);
  // Quadrant n turns (sin r, cos r) by n quarter turns; the selection has no
  // branch since the quadrant follows the joint and is not predictable.
  double const a = (quadrant & 1u) ? cosR : sinR;
  double const b = (quadrant & 1u) ? sinR : cosR;
  s = (quadrant & 2u) ? -a : a;
  c = ((quadrant + 1u) & 2u) ? -b : b;
}

}  // namespace Ox

#endif
