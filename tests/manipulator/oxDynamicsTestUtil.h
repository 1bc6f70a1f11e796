#ifndef OX_TESTS_MANIPULATOR_OXDYNAMICSTESTUTIL_H
#define OX_TESTS_MANIPULATOR_OXDYNAMICSTESTUTIL_H

#include <random>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "matrixUtilities/oxReArray.h"

/// Angular velocity (system axes) from two rotations a step h before and
/// after: w = 1/2 sum r_i x dr_i/dt over the rotated basis vectors.
inline OxVector angularRate(OxOrientation const& before, OxOrientation const& after, double h) {
  OxVector w(0, 0, 0);
  OxVector const basis[3] = {OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(0, 0, 1)};
  for (OxVector const& e : basis) {
    OxVector const r0 = before * e;
    OxVector const r1 = after * e;
    OxVector const mid = (r0 + r1) * 0.5;
    w += mid.cross((r1 - r0) * (1.0 / (2 * h))) * 0.5;
  }
  return w;
}

/// Seeded random values and dense 6x6 helpers shared by the dynamics tests.
struct DynamicsRandom {
  explicit DynamicsRandom(unsigned int seed) : engine(seed) {}
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine); }
  OxVector vector(double s = 1.0) { return OxVector(uniform(-s, s), uniform(-s, s), uniform(-s, s)); }
  OxOrientation orientation() {
    return OxOrientation(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
  }
  OxGeneralMotion motion() { return OxGeneralMotion(vector(), vector()); }
  OxGeneralForce force() { return OxGeneralForce(vector(), vector()); }
  /// B B^T + shift 1 with B's entries in [-1, 1]: symmetric positive definite.
  OxReArray spd6(double shift = 0.5) {
    OxReArray b(6, 6);
    for (unsigned int i = 0; i < 6; ++i)
      for (unsigned int j = 0; j < 6; ++j) b[i][j] = uniform(-1, 1);
    OxReArray m = b * b.transpose();
    for (unsigned int i = 0; i < 6; ++i) m[i][i] += shift;
    return m;
  }
  std::mt19937 engine;
};

inline OxReArray column(OxGeneralMotion const& m) {
  OxReArray a;
  m.copyToArray(a);
  return a;
}

inline OxReArray column(OxGeneralForce const& f) {
  OxReArray a;
  f.copyToArray(a);
  return a;
}

inline OxGeneralForce forceOf(OxReArray const& a) {
  OxGeneralForce f;
  f.copyFromArray(a);
  return f;
}

/// The 6x6 matrix that carries forces from T's inner frame to its outer
/// frame: f' = R f, n' = R n + t x (R f).
inline OxReArray forceTransformation(OxOrientation const& q, OxVector const& t) {
  OxReArray x(6, 6);
  OxVector r0, r1, r2;
  q.getDcmRows(r0, r1, r2);
  OxVector const* rows[3] = {&r0, &r1, &r2};
  double const tx[3][3] = {{0, -t.z, t.y}, {t.z, 0, -t.x}, {-t.y, t.x, 0}};
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) {
      x[i][j] = x[3 + i][3 + j] = (*rows[i])[j];
      double s = 0.0;
      for (unsigned int k = 0; k < 3; ++k) s += tx[i][k] * (*rows[k])[j];
      x[3 + i][j] = s;
    }
  return x;
}

#endif
