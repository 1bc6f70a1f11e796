#include "manipulator/dynamics/oxArticulatedBodyInertia.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "manipulator/dynamics/oxAlgebraSelfTestSteps.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/oxManipTokens.h"
#include "matrixUtilities/oxReArray.h"

namespace {

OxSpatialMatrix fullMatrix(OxSecondMoment const& j) { return j.spatialMatrix(); }

}  // namespace

OxArticulatedBodyInertia::OxArticulatedBodyInertia(OxRigidBodyMassProperties const& rb) {
  setFromRigidBody(rb);
}

OxXmlObject* OxArticulatedBodyInertia::clone() const { return new OxArticulatedBodyInertia(*this); }

OxXmlObject* OxArticulatedBodyInertia::newObject() const { return new OxArticulatedBodyInertia(); }

bool OxArticulatedBodyInertia::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxArticulatedBodyInertia const*>(other);
}

bool OxArticulatedBodyInertia::selfTest() const {
  OxSecondMoment const k(5, 5, 5, 1, 1, 1);
  OxSpatialMatrix const s0 = OxSpatialMatrix::testObject();
  OxArticulatedBodyInertia const other(k, OxSecondMoment(15, 25, 35, 2, 1, 0), s0, false);
  OxArticulatedBodyInertia a;
  OxArticulatedBodyInertia b;
  bool result = OxDynamicsSelfTest::documentAndAlgebraHold(a, b, "OxArticulatedBodyInertia.xml",
                                                           OxManip::OxArticulatedBodyInertiaToken, other);
  OxArticulatedBodyInertia c;

  OxSpatialMatrix const s1(OxVector(0.1, 0.2, 0.3), OxVector(0.4, 0.5, 0.2), OxVector(0.7, -0.1, -0.2));
  a = OxArticulatedBodyInertia(OxSecondMoment(6, 5, 5, 1, 1, 1), k, s1, false);
  b = OxArticulatedBodyInertia(k, k, s1, false);
  result = result && !(a == b);

  // The direct transformation agrees with rotating and then moving, and the
  // inverse brings the inertia back.
  OxCoordinateSystemTransformation const t(OxVector(10, 2, 5), OxOrientation(1, 2, 1, 12));
  b = transform(t, a);
  c = a;
  c.transformBy2(t);
  result = result && b.approxEq(c, 1e-12);
  c = transform(t.inverse(), b);
  result = result && a.approxEq(c, 1e-12);

  OxGeneralMotion const m(OxVector(1, 2, 4), OxVector(-1, -4, -3));
  result = result && m.approxEq(a.calculateAcceleration(a.calculateForce(m)), 1e-12);

  OxRigidBodyMassProperties const body = OxRigidBodyMassProperties::testObject();
  a.setFromRigidBody(body);
  result = result && body.calculateForce(m).approxEq(a.calculateForce(m), 1e-12);

  // The array form, read back directly and from its transpose.
  OxSpatialMatrix const s2(0.1, 2, 3, -1, 0.2, -3, -1, 3, 0.3);
  a.set(OxSecondMoment(2.1, 3.1, 4.1, 0.1, 0.2, 0.3), OxSecondMoment(5, 4, 3, 1.1, 1.2, 1.3), s2);
  OxReArray array;
  a.getArray(array);
  b.setFromArray(array);
  result = result && a == b;
  c.setFromArray(array.transpose());
  result = result && a == c;

  // Joining a child equal to the parent through the joint motion s gives
  // 2 M - (M s)(M s)^T / (s^T M s), with U = M s and d = s^T M s.
  a.set(OxSecondMoment(2, 3, 4, 0.1, 0.2, 0.3), k, s2);
  b = a;
  OxGeneralMotion const s(OxVector(1, 2, 3), OxVector(4, 5, 6));
  OxGeneralForce u;
  double d = 0.0;
  a.joinWith(b, s, 0.0, u, d);
  OxReArray inertia;
  b.getArray(inertia);
  OxReArray x;
  x.resizeArray(6, 1);
  for (unsigned int i = 0; i < 6; ++i) x[i][0] = s[i];
  OxReArray const y = (x.transpose() * inertia) * x;
  OxReArray z = ((inertia * x) * x.transpose()) * inertia;
  z *= 1.0 / y[0][0];
  z = (inertia + inertia) - z;
  c.setFromArray(z);
  result = result && a.approxEq(c, 1e-12);
  OxReArray const n = inertia * x;
  for (unsigned int i = 0; i < 6; ++i) result = result && std::fabs(u[i] - n[i][0]) <= 1e-12;
  result = result && std::fabs(d - (n.transpose() * x)[0][0]) <= 1e-12;

  // Joining into a zero parent is the child's transformed value.
  b = OxArticulatedBodyInertia();
  b.joinWith(a, s, 0.0, u, d);
  c.setToTransformedValue(a, s, 0.0, u, d);
  return result && b.approxEq(c, 1e-8);
}

bool OxArticulatedBodyInertia::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxArticulatedBodyInertia::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxArticulatedBodyInertia::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxArticulatedBodyInertia::registerComponents() {
  registerComponent(OxManip::OxLinearMatrixToken, &m_linear);
  registerComponent(OxManip::OxAngularMatrixToken, &m_angular);
  registerComponent(OxManip::OxCrossMatrixToken, &m_cross);
  registerComponent(OxManip::OxIsRigidToken, &m_isRigid);
}

OxArticulatedBodyInertia& OxArticulatedBodyInertia::transformBy(OxCoordinateSystemTransformation const& t) {
  switch (t.mode()) {
    case OxCoordinateSystemTransformation::General:
      transformBy(t.orientation());
      transformBy(t.translation());
      break;
    case OxCoordinateSystemTransformation::RotationOnly:
      transformBy(t.orientation());
      break;
    case OxCoordinateSystemTransformation::TranslationOnly:
      transformBy(t.translation());
      break;
    default:
      break;
  }
  return *this;
}

OxArticulatedBodyInertia& OxArticulatedBodyInertia::transformBy(OxOrientation const& q) {
  // One matrix of q turns the blocks: this runs for every link of every
  // articulated-body pass.
  double r[3][3];
  OxSecondMoment::rotationMatrix(q, r);
  m_angular.transformByMatrix(r);
  if (isRigid()) {
    OxVector const axial(m_cross[2][1], m_cross[0][2], m_cross[1][0]);
    m_cross.setToCrossProductMatrix(q * axial);
    return *this;
  }
  m_linear.transformByMatrix(r);
  // R C R^T on plain values, with the arithmetic of the matrix's own
  // products (C R^T, then R times that): the matrix's row accessors are
  // calls.
  OxVector const r0(r[0][0], r[0][1], r[0][2]), r1(r[1][0], r[1][1], r[1][2]), r2(r[2][0], r[2][1], r[2][2]);
  OxVector const& c0 = m_cross.row0();
  OxVector const& c1 = m_cross.row1();
  OxVector const& c2 = m_cross.row2();
  // The rows of R^T are the columns of R.
  OxVector const t0(r0.x, r1.x, r2.x), t1(r0.y, r1.y, r2.y), t2(r0.z, r1.z, r2.z);
  OxVector const b0 = t0 * c0.x + t1 * c0.y + t2 * c0.z;
  OxVector const b1 = t0 * c1.x + t1 * c1.y + t2 * c1.z;
  OxVector const b2 = t0 * c2.x + t1 * c2.y + t2 * c2.z;
  m_cross.setRows(b0 * r0.x + b1 * r0.y + b2 * r0.z, b0 * r1.x + b1 * r1.y + b2 * r1.z,
                  b0 * r2.x + b1 * r2.y + b2 * r2.z);
  return *this;
}

OxArticulatedBodyInertia& OxArticulatedBodyInertia::transformBy(OxVector const& r) {
  // With P = L [r]x and Q = [r]x C, the cross block becomes C - P and the
  // angular block gains the upper triangle of Q + Q^T - [r]x P, each entry
  // summed as the matrix products summed it, on plain values read once.
  double const lxx = m_linear.jxx(), lyy = m_linear.jyy(), lzz = m_linear.jzz();
  double const lxy = m_linear.jxy(), lxz = m_linear.jxz(), lyz = m_linear.jyz();
  OxVector const p0 = OxVector(lxx, lxy, lxz).cross(r);
  OxVector const p1 = OxVector(lxy, lyy, lyz).cross(r);
  OxVector const p2 = OxVector(lxz, lyz, lzz).cross(r);
  OxVector const c0 = m_cross.row0();
  OxVector const c1 = m_cross.row1();
  OxVector const c2 = m_cross.row2();
  // The columns of Q.
  OxVector const q0 = r.cross(OxVector(c0.x, c1.x, c2.x));
  OxVector const q1 = r.cross(OxVector(c0.y, c1.y, c2.y));
  OxVector const q2 = r.cross(OxVector(c0.z, c1.z, c2.z));
  m_cross.setRows(c0 - p0, c1 - p1, c2 - p2);
  double const sxx = 2.0 * q0.x + (p1.x * r.z - p2.x * r.y);
  double const sxy = q1.x + q0.y + (p1.y * r.z - p2.y * r.y);
  double const sxz = q2.x + q0.z + (p1.z * r.z - p2.z * r.y);
  double const syy = 2.0 * q1.y + (p2.y * r.x - p0.y * r.z);
  double const syz = q2.y + q1.z + (p2.z * r.x - p0.z * r.z);
  double const szz = 2.0 * q2.z + (p0.z * r.y - p1.z * r.x);
  m_angular.set(m_angular.jxx() + sxx, m_angular.jyy() + syy, m_angular.jzz() + szz, m_angular.jxy() + sxy,
                m_angular.jxz() + sxz, m_angular.jyz() + syz);
  return *this;
}

OxArticulatedBodyInertia& OxArticulatedBodyInertia::transformBy2(OxCoordinateSystemTransformation const& t) {
  OxSpatialMatrix d;
  d.setToDcm(t.orientation());
  OxSpatialMatrix const dt = d.transpose();
  OxSpatialMatrix const x = OxSpatialMatrix::crossProductMatrix(t.translation());
  OxSpatialMatrix const minusX = OxSpatialMatrix::crossProductMatrix(-t.translation());
  OxSpatialMatrix const dld = d * fullMatrix(m_linear) * dt;
  OxSpatialMatrix const dcd = d * m_cross * dt;
  OxSpatialMatrix const dctd = d * m_cross.transpose() * dt;
  OxSpatialMatrix const dad = d * fullMatrix(m_angular) * dt;
  OxSpatialMatrix minusD = d;
  minusD *= -1.0;
  OxSpatialMatrix const c = dcd + minusD * fullMatrix(m_linear) * dt * x;
  OxSpatialMatrix const a = minusX * dld * x - dctd * x + x * dcd + dad;
  m_linear.setFromSpatialMatrix(dld);
  m_cross = c;
  m_angular.setFromSpatialMatrix(a);
  return *this;
}

void OxArticulatedBodyInertia::reduce(OxArticulatedBodyInertia const& base,
                                      OxArticulatedBodyInertia const& child, OxGeneralMotion const& s,
                                      double const& k, OxGeneralForce& u, double& d, char const* method) {
  u = child.calculateForceSparse(s);
  d = k + u.linear().dot(s.linear()) + u.angular().dot(s.angular());
  // D is the Schur-complement pivot of the joint: it is positive for every
  // positive definite child unless s is zero. Only exactly 0 is an expected
  // way of passing the child on; anything else at or below 0 comes from an
  // inertia that is not positive definite, and dividing by it would turn
  // the reduction into an addition.
  double g = 0.0;
  if (d > 0.0)
    g = 1.0 / d;
  else if (d != 0.0)
    Ox::Print::instance().write(4,
                                "OxArticulatedBodyInertia::%s(): the joint inertia %g is not positive; the "
                                "child is passed on unreduced\n",
                                method, d);
  OxVector const& uf = u.linear();
  OxVector const& un = u.angular();
  OxVector const a = uf * g;
  OxVector const b = un * g;
  OxSecondMoment const& cl = child.m_linear;
  OxSecondMoment const& ca = child.m_angular;
  OxSecondMoment const& bl = base.m_linear;
  OxSecondMoment const& ba = base.m_angular;
  m_linear.set(bl.jxx() + (cl.jxx() - a.x * uf.x), bl.jyy() + (cl.jyy() - a.y * uf.y),
               bl.jzz() + (cl.jzz() - a.z * uf.z), bl.jxy() + (cl.jxy() - a.x * uf.y),
               bl.jxz() + (cl.jxz() - a.x * uf.z), bl.jyz() + (cl.jyz() - a.y * uf.z));
  m_angular.set(ba.jxx() + (ca.jxx() - b.x * un.x), ba.jyy() + (ca.jyy() - b.y * un.y),
                ba.jzz() + (ca.jzz() - b.z * un.z), ba.jxy() + (ca.jxy() - b.x * un.y),
                ba.jxz() + (ca.jxz() - b.x * un.z), ba.jyz() + (ca.jyz() - b.y * un.z));
  // The rows read once: the matrix's element access is a call per row. The
  // base's are copied before the store, as the base may be this inertia.
  OxVector const b0 = base.m_cross.row0(), b1 = base.m_cross.row1(), b2 = base.m_cross.row2();
  OxVector const& c0 = child.m_cross.row0();
  OxVector const& c1 = child.m_cross.row1();
  OxVector const& c2 = child.m_cross.row2();
  m_cross.setRows(
      OxVector(b0.x + (c0.x - a.x * un.x), b0.y + (c0.y - a.x * un.y), b0.z + (c0.z - a.x * un.z)),
      OxVector(b1.x + (c1.x - a.y * un.x), b1.y + (c1.y - a.y * un.y), b1.z + (c1.z - a.y * un.z)),
      OxVector(b2.x + (c2.x - a.z * un.x), b2.y + (c2.y - a.z * un.y), b2.z + (c2.z - a.z * un.z)));
  m_isRigid.value() = false;
}

OxArticulatedBodyInertia& OxArticulatedBodyInertia::joinWith(OxArticulatedBodyInertia const& child,
                                                             OxGeneralMotion const& s, double const& k) {
  OxGeneralForce u;
  double d = 0.0;
  return joinWith(child, s, k, u, d);
}

OxArticulatedBodyInertia& OxArticulatedBodyInertia::joinWith(OxArticulatedBodyInertia const& child,
                                                             OxGeneralMotion const& s, double const& k,
                                                             OxGeneralForce& u, double& d) {
  if (&child == this) {
    OxArticulatedBodyInertia const copy(child);
    reduce(copy, copy, s, k, u, d, "joinWith");
  } else {
    reduce(*this, child, s, k, u, d, "joinWith");
  }
  return *this;
}

OxArticulatedBodyInertia& OxArticulatedBodyInertia::setToTransformedValue(
    OxArticulatedBodyInertia const& child, OxGeneralMotion const& s, double const& k, OxGeneralForce& u,
    double& d) {
  static OxArticulatedBodyInertia const theZero;
  if (&child == this) {
    OxArticulatedBodyInertia const copy(child);
    reduce(theZero, copy, s, k, u, d, "setToTransformedValue");
  } else {
    reduce(theZero, child, s, k, u, d, "setToTransformedValue");
  }
  return *this;
}

OxGeneralForce OxArticulatedBodyInertia::calculateForce(OxGeneralMotion const& m) const {
  OxVector const& v = m.linear();
  OxVector const& w = m.angular();
  OxSpatialMatrix const& c = m_cross;
  OxVector const aw = m_angular * w;
  if (isRigid()) {
    OxSecondMoment const& l = m_linear;
    return OxGeneralForce(
        OxVector(l.jxx() * v.x + c[0][1] * w.y + c[0][2] * w.z, l.jyy() * v.y + c[1][0] * w.x + c[1][2] * w.z,
                 l.jzz() * v.z + c[2][0] * w.x + c[2][1] * w.y),
        OxVector(c[1][0] * v.y + c[2][0] * v.z + aw.x, c[0][1] * v.x + c[2][1] * v.z + aw.y,
                 c[0][2] * v.x + c[1][2] * v.y + aw.z));
  }
  return OxGeneralForce(m_linear * v + c * w, c.transposeTimes(v) + aw);
}

namespace {

/// f = L v + C^T w and n = C v + A w with the zero components of the motion
/// skipped; a rigid inertia has no off-diagonal L and no diagonal C, whose
/// terms are skipped as well. The terms are added in the same order for both
/// kinds. The loops have fixed bounds and Rigid is a constant; the pragmas
/// unroll them (the optimiser kept their counters), so each kind is
/// straight-line code over plain values.
template <bool Rigid>
void addSparseProducts(double const lColumns[3][3], double const aColumns[3][3], double const cRows[3][3],
                       double const v[3], double const w[3], double f[3], double n[3]) {
#pragma GCC unroll 3
  for (unsigned int j = 0; j < 3; ++j) {
    double const x = v[j];
    if (x == 0.0) continue;
#pragma GCC unroll 3
    for (unsigned int i = 0; i < 3; ++i) {
      if (!Rigid || i == j) f[i] += x * lColumns[j][i];
      if (!Rigid || i != j) n[i] += x * cRows[j][i];
    }
  }
#pragma GCC unroll 3
  for (unsigned int j = 0; j < 3; ++j) {
    double const x = w[j];
    if (x == 0.0) continue;
#pragma GCC unroll 3
    for (unsigned int i = 0; i < 3; ++i) {
      if (!Rigid || i != j) f[i] += x * cRows[i][j];
      n[i] += x * aColumns[j][i];
    }
  }
}

}  // namespace

OxGeneralForce OxArticulatedBodyInertia::calculateForceSparse(OxGeneralMotion const& m) const {
  OxSecondMoment const& l = m_linear;
  OxSecondMoment const& a = m_angular;
  // The rows of C and the moments are read once into plain arrays: reading
  // them through their holders term by term cost more than the products.
  OxVector const& c0 = m_cross.row0();
  OxVector const& c1 = m_cross.row1();
  OxVector const& c2 = m_cross.row2();
  double const cRows[3][3] = {{c0.x, c0.y, c0.z}, {c1.x, c1.y, c1.z}, {c2.x, c2.y, c2.z}};
  // Column j < 3 of M is (L column j, row j of C); column 3 + j is
  // (C column j, A column j).
  double const lColumns[3][3] = {
      {l.jxx(), l.jxy(), l.jxz()}, {l.jxy(), l.jyy(), l.jyz()}, {l.jxz(), l.jyz(), l.jzz()}};
  double const aColumns[3][3] = {
      {a.jxx(), a.jxy(), a.jxz()}, {a.jxy(), a.jyy(), a.jyz()}, {a.jxz(), a.jyz(), a.jzz()}};
  OxVector const& linear = m.linear();
  OxVector const& angular = m.angular();
  double const v[3] = {linear.x, linear.y, linear.z};
  double const w[3] = {angular.x, angular.y, angular.z};
  double f[3] = {0.0, 0.0, 0.0};
  double n[3] = {0.0, 0.0, 0.0};
  if (isRigid()) {
    addSparseProducts<true>(lColumns, aColumns, cRows, v, w, f, n);
  } else {
    addSparseProducts<false>(lColumns, aColumns, cRows, v, w, f, n);
  }
  return OxGeneralForce(OxVector(f[0], f[1], f[2]), OxVector(n[0], n[1], n[2]));
}

OxGeneralMotion OxArticulatedBodyInertia::calculateAcceleration(OxGeneralForce const& f) const {
  OxGeneralMotion a;
  solveAcceleration(f, a);
  return a;
}

bool OxArticulatedBodyInertia::solveAcceleration(OxGeneralForce const& f, OxGeneralMotion& a) const {
  m_rhs.setToZeros(6, 1);
  for (unsigned int i = 0; i < 6; ++i) m_rhs[i][0] = f[i];
  getArray(m_matrix);
  m_matrix.choleskyDecomposition(m_factor);
  // The factorisation floors the square roots of its pivots at 0; a zero
  // (or NaN) diagonal therefore marks a pivot at or below zero, an inertia
  // that is not positive definite.
  for (unsigned int j = 0; j < 6; ++j) {
    if (m_factor[j][j] > 0.0) continue;
    double pivot = m_matrix[j][j];
    for (unsigned int k = 0; k < j; ++k) pivot -= m_factor[j][k] * m_factor[j][k];
    Ox::Print::instance().write(4,
                                "OxArticulatedBodyInertia::calculateAcceleration(): the inertia is not "
                                "positive definite (pivot %u is %g)\n",
                                j, pivot);
    a = OxGeneralMotion();
    return false;
  }
  m_factor.choleskyBackSubstitution(m_rhs, m_solution);
  a = OxGeneralMotion(OxVector(m_solution[0][0], m_solution[1][0], m_solution[2][0]),
                      OxVector(m_solution[3][0], m_solution[4][0], m_solution[5][0]));
  return true;
}

void OxArticulatedBodyInertia::set(OxSecondMoment const& l, OxSecondMoment const& a,
                                   OxSpatialMatrix const& c) {
  m_linear = l;
  m_angular = a;
  m_cross = c;
  m_isRigid.value() = false;
}

void OxArticulatedBodyInertia::setFromRigidBody(OxRigidBodyMassProperties const& rb) {
  double const m = rb.mass();
  m_linear.set(m, m, m, 0.0, 0.0, 0.0);
  m_angular = rb.secondMoment();
  m_cross.setToCrossProductMatrix(-rb.firstMoment());
  m_isRigid.value() = true;
}

void OxArticulatedBodyInertia::setFromArray(OxReArray const& x) {
  m_linear.set(x[0][0], x[1][1], x[2][2], x[0][1], x[0][2], x[1][2]);
  m_angular.set(x[3][3], x[4][4], x[5][5], x[3][4], x[3][5], x[4][5]);
  m_cross.setRows(OxVector(x[0][3], x[0][4], x[0][5]), OxVector(x[1][3], x[1][4], x[1][5]),
                  OxVector(x[2][3], x[2][4], x[2][5]));
  m_isRigid.value() = false;
}

void OxArticulatedBodyInertia::getArray(OxReArray& x) const {
  x.setToZeros(6, 6);
  OxSecondMoment const* blocks[2] = {&m_linear, &m_angular};
  for (unsigned int b = 0; b < 2; ++b) {
    unsigned int const o = 3 * b;
    OxSecondMoment const& j = *blocks[b];
    x[o][o] = j.jxx();
    x[o][o + 1] = j.jxy();
    x[o][o + 2] = j.jxz();
    x[o + 1][o + 1] = j.jyy();
    x[o + 1][o + 2] = j.jyz();
    x[o + 2][o + 2] = j.jzz();
  }
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) x[i][3 + j] = m_cross[i][j];
  for (unsigned int i = 1; i < 6; ++i)
    for (unsigned int j = 0; j < i; ++j) x[i][j] = x[j][i];
}

bool OxArticulatedBodyInertia::approxEq(OxArticulatedBodyInertia const& other, double tol) const {
  return m_linear.approxEq(other.m_linear, tol) && m_angular.approxEq(other.m_angular, tol) &&
         m_cross.approxEq(other.m_cross, tol);
}

bool OxArticulatedBodyInertia::operator==(OxArticulatedBodyInertia const& other) const {
  return OxXmlCompoundType::operator==(other) && m_linear == other.m_linear && m_angular == other.m_angular &&
         m_cross == other.m_cross && isRigid() == other.isRigid();
}

OxArticulatedBodyInertia OxArticulatedBodyInertia::operator+(OxArticulatedBodyInertia const& other) const {
  OxArticulatedBodyInertia result(*this);
  result += other;
  return result;
}

OxArticulatedBodyInertia OxArticulatedBodyInertia::operator-(OxArticulatedBodyInertia const& other) const {
  OxArticulatedBodyInertia result(*this);
  result -= other;
  return result;
}

OxArticulatedBodyInertia& OxArticulatedBodyInertia::operator+=(OxArticulatedBodyInertia const& other) {
  m_linear += other.m_linear;
  m_angular += other.m_angular;
  m_cross += other.m_cross;
  m_isRigid.value() = isRigid() && other.isRigid();
  return *this;
}

OxArticulatedBodyInertia& OxArticulatedBodyInertia::operator-=(OxArticulatedBodyInertia const& other) {
  m_linear -= other.m_linear;
  m_angular -= other.m_angular;
  m_cross -= other.m_cross;
  m_isRigid.value() = isRigid() && other.isRigid();
  return *this;
}

OxArticulatedBodyInertia OxArticulatedBodyInertia::nullObject() {
  return OxArticulatedBodyInertia(OxSecondMoment::nullObject(), OxSecondMoment::nullObject(),
                                  OxSpatialMatrix::nullObject(), true);
}

OxArticulatedBodyInertia OxArticulatedBodyInertia::testObject() {
  return OxArticulatedBodyInertia(OxSecondMoment::testObject(), OxSecondMoment(5, 5, 5, 1, 1, 1),
                                  OxSpatialMatrix::testObject(), false);
}

OxArticulatedBodyInertia transform(OxVector const& r, OxArticulatedBodyInertia const& i) {
  OxArticulatedBodyInertia result(i);
  result.transformBy(r);
  return result;
}

OxArticulatedBodyInertia transform(OxOrientation const& q, OxArticulatedBodyInertia const& i) {
  OxArticulatedBodyInertia result(i);
  result.transformBy(q);
  return result;
}

OxArticulatedBodyInertia transform(OxCoordinateSystemTransformation const& t,
                                   OxArticulatedBodyInertia const& i) {
  OxArticulatedBodyInertia result(i);
  result.transformBy(t);
  return result;
}
