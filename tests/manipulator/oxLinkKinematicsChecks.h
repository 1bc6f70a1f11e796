#ifndef OX_TESTS_MANIPULATOR_OXLINKKINEMATICSCHECKS_H
#define OX_TESTS_MANIPULATOR_OXLINKKINEMATICSCHECKS_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxLinkKinematics.h"

namespace oxtest {

/// The joint transform at q, built afresh (no cache involved).
inline OxCoordinateSystemTransformation transformAt(OxLinkKinematics const& k, double q) {
  OxCoordinateSystemTransformation x;
  k.transformBy(x, q);
  return x;
}

/// Quaternion components of x, signed to lie on the side of reference.
inline void alignedQuaternion(OxOrientation const& x, OxOrientation const& reference, double out[4]) {
  double dot = 0.0;
  for (unsigned int i = 0; i < 4; ++i) dot += x[i] * reference[i];
  double const s = dot < 0.0 ? -1.0 : 1.0;
  for (unsigned int i = 0; i < 4; ++i) out[i] = s * x[i];
}

/// Vector part of 2 a conj(b) (a, b as four numbers).
inline OxVector twiceProductWithConjugate(double const a[4], OxOrientation const& b) {
  // a * conj(b): vector part = -a0 bv + b0 av - av x bv.
  OxVector const av(a[1], a[2], a[3]);
  OxVector const bv(b[1], b[2], b[3]);
  return (bv * -a[0] + av * b[0] - av.cross(bv)) * 2.0;
}

/// Velocity and acceleration of the DH frame from central differences of the
/// transform alone: the rates of the origin and of the orientation in the
/// parent frame, rotated into the DH frame at q.
inline void finiteDifferenceMotion(OxLinkKinematics const& k, double q, double qd, double qdd,
                                   OxGeneralMotion& velocity, OxGeneralMotion& acceleration) {
  double const h = 2e-3;
  OxCoordinateSystemTransformation const t0 = transformAt(k, q);
  OxCoordinateSystemTransformation const tp = transformAt(k, q + h);
  OxCoordinateSystemTransformation const tm = transformAt(k, q - h);
  OxCoordinateSystemTransformation const tp2 = transformAt(k, q + 2 * h);
  OxCoordinateSystemTransformation const tm2 = transformAt(k, q - 2 * h);
  OxOrientation const& r = t0.orientation();
  double qp[4], qm[4], qp2[4], qm2[4], q0[4];
  alignedQuaternion(tp.orientation(), r, qp);
  alignedQuaternion(tm.orientation(), r, qm);
  alignedQuaternion(tp2.orientation(), r, qp2);
  alignedQuaternion(tm2.orientation(), r, qm2);
  alignedQuaternion(r, r, q0);
  // Fourth-order stencils, so that the check is far finer than the 1e-6 it
  // asks for.
  double d1[4], d2[4];
  for (unsigned int i = 0; i < 4; ++i) {
    d1[i] = (-qp2[i] + 8 * qp[i] - 8 * qm[i] + qm2[i]) / (12 * h);
    d2[i] = (-qp2[i] + 16 * qp[i] - 30 * q0[i] + 16 * qm[i] - qm2[i]) / (12 * h * h);
  }
  OxVector const p1 = (tm2.translation() - tp2.translation() + (tp.translation() - tm.translation()) * 8.0) *
                      (1.0 / (12 * h));
  OxVector const p2 = (-tp2.translation() - tm2.translation() + (tp.translation() + tm.translation()) * 16.0 -
                       t0.translation() * 30.0) *
                      (1.0 / (12 * h * h));
  OxVector const w1 = twiceProductWithConjugate(d1, r);
  // The derivative of 2 q' conj(q) adds 2 q' conj(q'), which is a scalar for
  // a unit quaternion: the angular acceleration is the vector part of
  // 2 q'' conj(q) alone.
  OxVector const w2 = twiceProductWithConjugate(d2, r);
  OxOrientation const back = r.inverse();
  velocity.linear() = back * (p1 * qd);
  velocity.angular() = back * (w1 * qd);
  acceleration.linear() = back * (p2 * (qd * qd) + p1 * qdd);
  acceleration.angular() = back * (w2 * (qd * qd) + w1 * qdd);
}

inline void expectNear(OxVector const& got, OxVector const& want, double tolerance, char const* what) {
  double const scale = std::max(1.0, want.mag());
  EXPECT_LE((got - want).mag(), tolerance * scale)
      << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ") want (" << want.x << ", "
      << want.y << ", " << want.z << ")";
}

/// The kind's velocity and acceleration against the differences of its own
/// transform.
inline void expectMotionMatchesTransform(OxLinkKinematics const& k, double q, double qd, double qdd,
                                         double tolerance = 1e-6) {
  OxGeneralMotion wantV, wantA;
  finiteDifferenceMotion(k, q, qd, qdd, wantV, wantA);
  OxGeneralMotion const v = k.calculateVelocity(q, qd);
  OxGeneralMotion const a = k.calculateAcceleration(q, qd, qdd);
  expectNear(v.linear(), wantV.linear(), tolerance, "linear velocity");
  expectNear(v.angular(), wantV.angular(), tolerance, "angular velocity");
  expectNear(a.linear(), wantA.linear(), tolerance, "linear acceleration");
  expectNear(a.angular(), wantA.angular(), tolerance, "angular acceleration");
}

}  // namespace oxtest

#endif
