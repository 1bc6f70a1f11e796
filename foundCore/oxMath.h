#ifndef OX_FOUNDCORE_OXMATH_H
#define OX_FOUNDCORE_OXMATH_H

/// Guarded scalar functions. The guards absorb rounding: an argument that
/// rounding carried just outside the domain gives the value at the edge of
/// the domain instead of NaN.
class OxMath {
public:
  /// nonZeroPos returns its argument when it is above this threshold.
  static constexpr double NonZeroPosThreshold = 1e-30;

  /// Square root; 0 for every argument at or below 0.
  static double sqrt(double x);
  /// Arc cosine in [0, pi]; the argument is clamped to [-1, 1].
  static double acos(double x);
  /// Arc sine in [-pi/2, pi/2]; the argument is clamped to [-1, 1].
  static double asin(double x);
  /// Two-argument arc tangent, ordinate first; (0, 0) gives 0.
  static double atan2(double y, double x);

  /// A positive value that is safe to divide by: x itself when x is greater
  /// than NonZeroPosThreshold (1e-30), otherwise the threshold. Zero, tiny,
  /// negative and NaN arguments therefore all give 1e-30; the result is
  /// never 0.
  static double nonZeroPos(double const& x);

  /// The roots of x^3 + a x^2 + b x + c = 0, in no particular order.
  ///
  /// Returns 3 when the three roots are real (r1, r2, r3; repeated roots are
  /// repeated), with imag2 = imag3 = 0. Returns 1 when there is one real root
  /// r1 and a complex pair r2 +- i imag2 (r3 = r2, imag3 = -imag2).
  /// A pair whose imaginary part is at most 1e-4 of the roots' magnitude is
  /// taken as a multiple root moved off the real axis by rounding and is
  /// returned as two equal real roots (return 3), so that the characteristic
  /// polynomial of a symmetric 3x3 matrix always gives three real roots,
  /// accurate to about 1e-5 relative at a triple root and far better for
  /// separated ones. Each root is refined with Newton steps.
  static int cubicRoots(double a, double b, double c, double& r1, double& r2, double& r3, double& imag2,
                        double& imag3);

  /// A uniform real in [0, 1) from the C library's generator (rand()), so that
  /// srand(seed) repeats the sequence.
  static double unifRand();

  static bool isOdd(unsigned int n) { return (n & 1u) != 0u; }
};

#endif
