#ifndef OX_GEOMETRY_OXSPATIALSELFTESTCHECKS_H
#define OX_GEOMETRY_OXSPATIALSELFTESTCHECKS_H

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

/// The checks that the motion and force self tests share.
namespace OxSpatialSelfTestChecks {

/// The first sample of both tests: parts scaled by the doubles nearest sqrt 2
/// and sqrt 3, values a short decimal form would not carry exactly.
template <class Six>
Six irrationalSample() {
  Six sample;
  sample.linear() = OxVector(-1, 2, -3) * 1.4142135623730951;
  sample.angular() = OxVector(1, 2, 3) * 1.7320508075688772;
  return sample;
}

/// Sums, differences, negation and in-place addition of `a` and a second
/// six-vector (parts scaled by the doubles nearest pi and sqrt 5), within
/// 1e-12 of what they must give.
template <class Six>
bool arithmeticHolds(Six const& a) {
  double const tolerance = 1e-12;
  Six b;
  b.linear() = OxVector(-1, 2, -3) * 3.141592653589793;
  b.angular() = OxVector(10, 20, 30) * 2.23606797749979;
  Six c = a - a;
  bool result = c.approxEq(Six::nullObject(), tolerance);
  c = ((a + b) - a) - b;
  result = c.approxEq(Six::nullObject(), tolerance) && result;
  result = (-a).approxEq(Six::nullObject() - a, tolerance) && result;
  b = a + a;
  c = a;
  c += a;
  return c.approxEq(b, tolerance) && result;
}

/// Transformation by T = (translation (1, 2, 3), orientation (0.5, 0.5, 0.5,
/// 0.5), which maps (a, b, c) to (c, a, b)): the free product and the
/// in-place transformation agree, equal a rotation followed by a shift of the
/// reference point, and take (1, 2, 3 | 4, 5, 6) to `expected`; within 1e-12.
template <class Six>
bool transformationHolds(Six const& expected) {
  double const tolerance = 1e-12;
  OxVector const t(1, 2, 3);
  OxOrientation const q(0.5, 0.5, 0.5, 0.5);
  OxCoordinateSystemTransformation const xf(t, q);
  bool result = true;
  for (OxVector const& angular : {OxVector(11, 31, 21), OxVector(4, 5, 6)}) {
    Six a(OxVector(1, 2, 3), angular);
    Six c = a;
    Six const b = xf * a;
    a.transformBy(xf);
    result = b.approxEq(a, tolerance) && result;
    c.transformBy(q);
    c.transformBy(t);
    result = c.approxEq(a, tolerance) && result;
  }
  Six const b = xf * Six(OxVector(1, 2, 3), OxVector(4, 5, 6));
  return b.approxEq(expected, tolerance) && result;
}

}  // namespace OxSpatialSelfTestChecks

#endif
