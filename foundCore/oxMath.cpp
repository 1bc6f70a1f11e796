#include "foundCore/oxMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

double OxMath::sqrt(double x) {
  return x > 0.0 ? std::sqrt(x) : 0.0;
}

double OxMath::acos(double x) {
  return std::acos(std::clamp(x, -1.0, 1.0));
}

double OxMath::asin(double x) {
  return std::asin(std::clamp(x, -1.0, 1.0));
}

double OxMath::atan2(double y, double x) {
  return std::atan2(y, x);
}

double OxMath::nonZeroPos(double const& x) {
  return x > NonZeroPosThreshold ? x : NonZeroPosThreshold;
}

namespace {

double cubicValue(double a, double b, double c, double x) {
  return ((x + a) * x + b) * x + c;
}

// Newton steps, kept only while they reduce the residual.
double polishRoot(double a, double b, double c, double x) {
  for (int i = 0; i < 4; ++i) {
    double const f = cubicValue(a, b, c, x);
    double const df = (3.0 * x + 2.0 * a) * x + b;
    if (f == 0.0 || df == 0.0) {
      break;
    }
    double const next = x - f / df;
    if (!(std::fabs(cubicValue(a, b, c, next)) < std::fabs(f))) {
      break;
    }
    x = next;
  }
  return x;
}

} // namespace

int OxMath::cubicRoots(double a, double b, double c, double& r1, double& r2, double& r3, double& imag2,
                       double& imag3) {
  // Depressed cubic t^3 + p t + q = 0 with x = t - a/3.
  double const shift = a / 3.0;
  double const p = b - a * shift;
  double const q = (2.0 * shift * shift - b) * shift + c;
  imag2 = imag3 = 0.0;
  int count = 3;

  if (p < 0.0) {
    double const m = 2.0 * std::sqrt(-p / 3.0);
    double const cosArg = 3.0 * q / (p * m);
    if (cosArg >= -1.0 - 1e-12 && cosArg <= 1.0 + 1e-12) {
      double const theta = std::acos(std::clamp(cosArg, -1.0, 1.0)) / 3.0;
      double const third = 2.0 * M_PI / 3.0;
      r1 = m * std::cos(theta) - shift;
      r2 = m * std::cos(theta - third) - shift;
      r3 = m * std::cos(theta - 2.0 * third) - shift;
      r1 = polishRoot(a, b, c, r1);
      r2 = polishRoot(a, b, c, r2);
      r3 = polishRoot(a, b, c, r3);
      return 3;
    }
  }

  // One real root by Cardano; the other two are a complex pair or, with a
  // vanishing imaginary part, a double root.
  double const half = q / 2.0;
  double const disc = half * half + p * p * p / 27.0;
  double const s = std::sqrt(std::max(disc, 0.0));
  double const u = std::cbrt(-half + (half <= 0.0 ? s : -s));
  double const v = u != 0.0 ? -p / (3.0 * u) : std::cbrt(-half - (half <= 0.0 ? s : -s));
  double const t1 = u + v;
  double const pairReal = -t1 / 2.0;
  double const pairImag = std::fabs(u - v) * std::sqrt(3.0) / 2.0;

  r1 = polishRoot(a, b, c, t1 - shift);
  // Rounding of the coefficients moves a triple root by up to about the cube
  // root of the machine precision (6e-6) relative: a pair that close to the
  // real axis is a rounded multiple root.
  double const scale = std::max(std::fabs(r1), std::fabs(pairReal - shift));
  if (pairImag <= 1e-4 * scale) {
    r2 = r3 = pairReal - shift;
  } else {
    count = 1;
    r2 = r3 = pairReal - shift;
    imag2 = pairImag;
    imag3 = -pairImag;
  }
  return count;
}

double OxMath::unifRand() {
  return static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1.0);
}
