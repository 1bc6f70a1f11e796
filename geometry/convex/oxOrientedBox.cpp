#include "geometry/convex/oxOrientedBox.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "matrixUtilities/oxEigTool.h"
#include "matrixUtilities/oxReArray.h"

namespace {

/// The principal axes of the points about their mean m, largest spread
/// first, as orthonormal right-handed rows. False when the decomposition
/// gives no usable axes (then the rows are untouched).
bool principalAxes(OxVector const* points, unsigned n, OxVector const& m, double axes[3][3]) {
  OxReArray covariance(3, 3);
  for (unsigned k = 0; k < n; ++k) {
    double const d[3] = {points[k].x - m.x, points[k].y - m.y, points[k].z - m.z};
    for (unsigned i = 0; i < 3; ++i)
      for (unsigned j = 0; j < 3; ++j) covariance[i][j] += d[i] * d[j];
  }
  OxReArray v;
  std::vector<std::complex<double>> values;
  OxEigTool().eigenValueDecomposition(covariance, v, values);
  if (v.rows() < 3 || v.columns() < 3) return false;
  // Ascending eigenvalues: the last column is the largest spread.
  OxVector first(v[0][2], v[1][2], v[2][2]);
  OxVector second(v[0][1], v[1][1], v[2][1]);
  double const length = first.mag();
  if (!(length > 0.5 && length < 2.0)) return false;
  first = first * (1.0 / length);
  // Orthogonal to the first to rounding; made exactly so.
  second = second - first * first.dot(second);
  double const secondLength = second.mag();
  if (!(secondLength > 0.5 && secondLength < 2.0)) return false;
  second = second * (1.0 / secondLength);
  OxVector const third = first.cross(second);
  OxVector const rows[3] = {first, second, third};
  for (unsigned i = 0; i < 3; ++i) {
    axes[i][0] = rows[i].x;
    axes[i][1] = rows[i].y;
    axes[i][2] = rows[i].z;
  }
  return true;
}

}  // namespace

void OxOrientedBox::fit(OxVector const* points, unsigned n, double margin) {
  for (unsigned i = 0; i < 3; ++i) {
    for (unsigned j = 0; j < 3; ++j) axes[i][j] = i == j ? 1.0 : 0.0;
    centre[i] = 0.0;
    half[i] = -1.0;
  }
  if (n == 0) return;
  OxVector m(0, 0, 0);
  for (unsigned k = 0; k < n; ++k) m += points[k];
  m = m * (1.0 / n);
  if (!principalAxes(points, n, m, axes))
    for (unsigned i = 0; i < 3; ++i)
      for (unsigned j = 0; j < 3; ++j) axes[i][j] = i == j ? 1.0 : 0.0;
  double lo[3] = {1e300, 1e300, 1e300};
  double hi[3] = {-1e300, -1e300, -1e300};
  for (unsigned k = 0; k < n; ++k) {
    double const d[3] = {points[k].x - m.x, points[k].y - m.y, points[k].z - m.z};
    for (unsigned i = 0; i < 3; ++i) {
      double const along = axes[i][0] * d[0] + axes[i][1] * d[1] + axes[i][2] * d[2];
      lo[i] = std::min(lo[i], along);
      hi[i] = std::max(hi[i], along);
    }
  }
  double const c[3] = {m.x, m.y, m.z};
  for (unsigned j = 0; j < 3; ++j) {
    centre[j] = c[j];
    for (unsigned i = 0; i < 3; ++i) centre[j] += axes[i][j] * 0.5 * (lo[i] + hi[i]);
  }
  // The projections and the centre carry rounding of the coordinates' size:
  // the box grows by it, so that it holds every point it was fitted to.
  double const rounding = 16 * 2.220446049250313e-16 * (std::fabs(c[0]) + std::fabs(c[1]) + std::fabs(c[2]));
  for (unsigned i = 0; i < 3; ++i) half[i] = 0.5 * (hi[i] - lo[i]) * (1 + 1e-14) + margin + rounding;
}

bool OxOrientedBox::holds(OxVector const& p) const {
  double const d[3] = {p.x - centre[0], p.y - centre[1], p.z - centre[2]};
  for (unsigned i = 0; i < 3; ++i)
    if (!(std::fabs(axes[i][0] * d[0] + axes[i][1] * d[1] + axes[i][2] * d[2]) <= half[i])) return false;
  return true;
}

double OxOrientedBox::gapSquared(OxVector const& p) const {
  double const d[3] = {p.x - centre[0], p.y - centre[1], p.z - centre[2]};
  double sum = 0.0;
  for (unsigned i = 0; i < 3; ++i) {
    double const out = std::fabs(axes[i][0] * d[0] + axes[i][1] * d[1] + axes[i][2] * d[2]) - half[i];
    if (out > 0.0) sum += out * out;
  }
  return sum;
}

bool OxOrientedBox::meets(OxOrientedBox const& other, double const r[3][3], double const t[3]) const {
  // other's axes and centre in this frame.
  double b[3][3];
  double d[3];
  for (unsigned k = 0; k < 3; ++k)
    for (unsigned i = 0; i < 3; ++i)
      b[k][i] = r[i][0] * other.axes[k][0] + r[i][1] * other.axes[k][1] + r[i][2] * other.axes[k][2];
  for (unsigned i = 0; i < 3; ++i)
    d[i] =
        r[i][0] * other.centre[0] + r[i][1] * other.centre[1] + r[i][2] * other.centre[2] + t[i] - centre[i];
  double const scale =
      1e-12 * (std::fabs(d[0]) + std::fabs(d[1]) + std::fabs(d[2]) + std::fabs(t[0]) + std::fabs(t[1]) +
               std::fabs(t[2]) + std::fabs(centre[0]) + std::fabs(centre[1]) + std::fabs(centre[2]) +
               half[0] + half[1] + half[2] + other.half[0] + other.half[1] + other.half[2]);
  // c[i][k]: this box's axis i against other's axis k; a[i]: the centres'
  // offset along this box's axis i.
  double c[3][3];
  double a[3];
  double absC[3][3];
  for (unsigned i = 0; i < 3; ++i) {
    a[i] = axes[i][0] * d[0] + axes[i][1] * d[1] + axes[i][2] * d[2];
    for (unsigned k = 0; k < 3; ++k) {
      c[i][k] = axes[i][0] * b[k][0] + axes[i][1] * b[k][1] + axes[i][2] * b[k][2];
      absC[i][k] = std::fabs(c[i][k]);
    }
    if (std::fabs(a[i]) > half[i] + absC[i][0] * other.half[0] + absC[i][1] * other.half[1] +
                              absC[i][2] * other.half[2] + scale)
      return false;
  }
  for (unsigned k = 0; k < 3; ++k)
    if (std::fabs(c[0][k] * a[0] + c[1][k] * a[1] + c[2][k] * a[2]) >
        other.half[k] + absC[0][k] * half[0] + absC[1][k] * half[1] + absC[2][k] * half[2] + scale)
      return false;
  // Axis i of this box crossed with axis k of the other. Near-parallel
  // axes make a near-zero axis on which both sides are rounding; the margin
  // keeps that from separating.
  for (unsigned i = 0; i < 3; ++i) {
    unsigned const i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (unsigned k = 0; k < 3; ++k) {
      unsigned const k1 = (k + 1) % 3, k2 = (k + 2) % 3;
      if (std::fabs(a[i2] * c[i1][k] - a[i1] * c[i2][k]) > half[i1] * absC[i2][k] + half[i2] * absC[i1][k] +
                                                               other.half[k1] * absC[i][k2] +
                                                               other.half[k2] * absC[i][k1] + scale)
        return false;
    }
  }
  return true;
}
