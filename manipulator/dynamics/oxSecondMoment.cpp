#include "manipulator/dynamics/oxSecondMoment.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxSpatialMatrix.h"
#include "manipulator/oxManipTokens.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxXmlObject* OxSecondMoment::clone() const { return new OxSecondMoment(*this); }

OxXmlObject* OxSecondMoment::newObject() const { return new OxSecondMoment(); }

bool OxSecondMoment::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSecondMoment const*>(other);
}

bool OxSecondMoment::selfTest() const {
  OxSecondMoment a(1, 2, 3, 0.1, 0.2, 0.3);
  OxSecondMoment const sample = a;
  OxSecondMoment b(11, 21, 31, 0.11, 0.21, 0.31);
  OxSecondMoment c = a - a;
  bool result = c.approxEq(nullObject(), 1e-12);
  c = ((a + b) - a) - b;
  result = result && c.approxEq(nullObject(), 1e-12);

  // A third of a turn about (1, 1, 1) maps x to y, y to z and z to x.
  OxOrientation const third(0.5, 0.5, 0.5, 0.5);
  b = transform(third, a);
  a.transformBy(third);
  result = result && a.approxEq(b, 1e-12);
  result = result && a.approxEq(OxSecondMoment(3, 1, 2, 0.2, 0.3, 0.1), 1e-12);

  a = sample;
  result = result && (a * OxVector(10, 20, 30)).approxEq(OxVector(18, 50, 98), 1e-12);

  // The bilinear form u . J v does not depend on the frame.
  OxOrientation const turn(0.1, 0.2, 0.3, 0.4);
  OxVector const u(10, -20, -30);
  OxVector const v(51, -53, 55);
  b = transform(turn, a);
  double const d1 = u.dot(a * v);
  double const d2 = (turn * u).dot(b * (turn * v));
  result = result && std::fabs(d1 - d2) <= 1e-11;

  OxReArray fromMatrix;
  a.spatialMatrix().getArray(fromMatrix);
  OxReArray direct;
  a.getArray(direct);
  result = result && fromMatrix == direct;

  // Tiny values survive the document exactly.
  a.set(1, 2, 3, 1e-100, 1e-200, 1e-300);
  result = OxXml::writeAndReadLiterally(a, b, OxXml::selfTestPath("OxSecondMoment.xml"),
                                        OxManip::OxSecondMomentToken) &&
           result;
  result = result && a == b;

  // The principal axes of a diagonal tensor are the coordinate axes, up to a
  // half turn about one of them.
  a.set(3, 2, 1, 0, 0, 0);
  OxOrientation axes;
  a.getPrincipalAxes(axes);
  bool found = false;
  for (OxOrientation const& q : {OxOrientation(1, 0, 0, 0), OxOrientation(0, 1, 0, 0),
                                 OxOrientation(0, 0, 1, 0), OxOrientation(0, 0, 0, 1)})
    found = found || axes.approxEq(q, 1e-10);
  result = result && found;

  // Rotating back by the principal axes gives the diagonal form, largest
  // moment first, with two equal moments and with three distinct ones.
  for (OxSecondMoment const& diagonal :
       {OxSecondMoment(3, 1, 1, 0, 0, 0), OxSecondMoment(3, 2, 1, 0, 0, 0)}) {
    a = diagonal;
    a.transformBy(OxOrientation::testObject());
    a.getPrincipalAxes(axes);
    a.transformBy(axes.inverse());
    result = result && a.approxEq(diagonal, 1e-10);
  }
  return result;
}

bool OxSecondMoment::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxSecondMoment::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxSecondMoment::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxSecondMoment::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxSecondMoment));
  registerComponent(OxManip::OxJxxToken, &m_jxx);
  registerComponent(OxManip::OxJyyToken, &m_jyy);
  registerComponent(OxManip::OxJzzToken, &m_jzz);
  registerComponent(OxManip::OxJxyToken, &m_jxy);
  registerComponent(OxManip::OxJxzToken, &m_jxz);
  registerComponent(OxManip::OxJyzToken, &m_jyz);
}

void OxSecondMoment::set(double jxx, double jyy, double jzz, double jxy, double jxz, double jyz) {
  m_jxx.value() = jxx;
  m_jyy.value() = jyy;
  m_jzz.value() = jzz;
  m_jxy.value() = jxy;
  m_jxz.value() = jxz;
  m_jyz.value() = jyz;
}

OxSecondMoment& OxSecondMoment::transformBy(OxOrientation const& q) {
  double r[3][3];
  rotationMatrix(q, r);
  return transformByMatrix(r);
}

void OxSecondMoment::rotationMatrix(OxOrientation const& q, double (&r)[3][3]) {
  double const q0 = q.q0(), q1 = q.q1(), q2 = q.q2(), q3 = q.q3();
  r[0][0] = 1.0 - 2.0 * (q2 * q2 + q3 * q3);
  r[0][1] = 2.0 * (q1 * q2 - q0 * q3);
  r[0][2] = 2.0 * (q0 * q2 + q1 * q3);
  r[1][0] = 2.0 * (q0 * q3 + q1 * q2);
  r[1][1] = 1.0 - 2.0 * (q1 * q1 + q3 * q3);
  r[1][2] = 2.0 * (q2 * q3 - q0 * q1);
  r[2][0] = 2.0 * (q1 * q3 - q0 * q2);
  r[2][1] = 2.0 * (q0 * q1 + q2 * q3);
  r[2][2] = 1.0 - 2.0 * (q1 * q1 + q2 * q2);
}

OxSecondMoment& OxSecondMoment::transformByMatrix(double const (&r)[3][3]) {
  // The members themselves: no class derives from this one, and every
  // articulated-body and composite-inertia frame change comes through here.
  double const xx = m_jxx.value(), yy = m_jyy.value(), zz = m_jzz.value();
  double const xy = m_jxy.value(), xz = m_jxz.value(), yz = m_jyz.value();
  double const j[3][3] = {{xx, xy, xz}, {xy, yy, yz}, {xz, yz, zz}};
  // rj = R J, then the upper triangle of (R J) R^T.
  double rj[3][3];
  // Unrolled: the optimiser kept the counters of both loops.
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i)
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) rj[i][k] = r[i][0] * j[0][k] + r[i][1] * j[1][k] + r[i][2] * j[2][k];
  auto entry = [&](int a, int b) { return rj[a][0] * r[b][0] + rj[a][1] * r[b][1] + rj[a][2] * r[b][2]; };
  m_jxx.value() = entry(0, 0);
  m_jyy.value() = entry(1, 1);
  m_jzz.value() = entry(2, 2);
  m_jxy.value() = entry(0, 1);
  m_jxz.value() = entry(0, 2);
  m_jyz.value() = entry(1, 2);
  return *this;
}

OxSpatialMatrix OxSecondMoment::spatialMatrix() const {
  return OxSpatialMatrix(jxx(), jxy(), jxz(), jxy(), jyy(), jyz(), jxz(), jyz(), jzz());
}

void OxSecondMoment::getArray(OxReArray& a) const {
  a.setToZeros(3, 3);
  a[0][0] = jxx();
  a[0][1] = a[1][0] = jxy();
  a[0][2] = a[2][0] = jxz();
  a[1][1] = jyy();
  a[1][2] = a[2][1] = jyz();
  a[2][2] = jzz();
}

void OxSecondMoment::setFromSpatialMatrix(OxSpatialMatrix const& m) {
  set(m[0][0], m[1][1], m[2][2], m[0][1], m[0][2], m[1][2]);
}

bool OxSecondMoment::getPrincipalAxes(OxOrientation& out) const {
  OxVector values, axis0, axis1, axis2;
  spatialMatrix().getSymmetricEigensystem(values, axis0, axis1, axis2);
  out.setFromDcmColumns(axis0, axis1, axis2);
  return true;
}

bool OxSecondMoment::isValid() const {
  double xx = jxx(), yy = jyy(), zz = jzz(), xy = jxy(), xz = jxz(), yz = jyz();
  // The third minor multiplies three entries, which overflows (or underflows
  // to zero) far from 1 although J is positive definite. A power of two
  // brings the largest entry near 1 there; it changes no comparison.
  double const largest = std::fmax(std::fmax(std::fmax(std::fabs(xx), std::fabs(yy)), std::fabs(zz)),
                                   std::fmax(std::fmax(std::fabs(xy), std::fabs(xz)), std::fabs(yz)));
  if (std::isfinite(largest) && (largest > 0x1p300 || (largest > 0.0 && largest < 0x1p-300))) {
    int exponent = 0;
    std::frexp(largest, &exponent);
    for (double* v : {&xx, &yy, &zz, &xy, &xz, &yz}) *v = std::ldexp(*v, -exponent);
  }
  return xx > 0.0 && xx * yy > xy * xy &&
         xx * yy * zz + 2.0 * xy * xz * yz > zz * xy * xy + xx * yz * yz + yy * xz * xz;
}

namespace {

bool allFinite(double const (&values)[6]) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

void OxSecondMoment::makeValid() {
  if (isValid()) return;
  double xx = jxx(), yy = jyy(), zz = jzz();
  double const xy = jxy(), xz = jxz(), yz = jyz();
  double const original[6] = {xx, yy, zz, xy, xz, yz};
  double d = xx;
  if (yy > d) d = yy;
  if (zz > d) d = zz;
  double const eps = 1e-11 * d > 1e-12 ? 1e-11 * d : 1e-12;
  if (xx <= 0.0) xx = eps;
  if (xy * xy >= xx * yy) yy = eps + xy * xy / xx;
  // Rounding can leave a raised minor just short of positive (or cancel it to
  // zero, which would make the next step divide by it); a value that is not
  // valid would be repaired again, and differently, on every read. So each
  // raised entry grows until its test holds.
  double step = eps;
  for (int i = 0; i < 2100 && std::isfinite(yy) && !(xx * yy > xy * xy); ++i, step *= 2.0) yy += step;
  if (xx * yy * zz + 2.0 * xy * xz * yz <= zz * xy * xy + xx * yz * yz + yy * xz * xz)
    zz = eps + (xx * yz * yz + yy * xz * xz - 2.0 * xy * xz * yz) / (xx * yy - xy * xy);
  set(xx, yy, zz, xy, xz, yz);
  step = eps;
  for (int i = 0; i < 2100 && std::isfinite(jzz()) && !isValid(); ++i, step *= 2.0)
    set(xx, yy, jzz() + step, xy, xz, yz);
  double const repaired[6] = {jxx(), jyy(), jzz(), xy, xz, yz};
  if (!isValid() || !allFinite(repaired)) {
    Ox::Print::instance().write(4,
                                "OxSecondMoment::makeValid()-->cannot repair (%g, %g, %g, %g, %g, %g) within "
                                "finite values; left unchanged\n",
                                original[0], original[1], original[2], original[3], original[4], original[5]);
    set(original[0], original[1], original[2], original[3], original[4], original[5]);
  }
}

bool OxSecondMoment::approxEq(OxSecondMoment const& other, double tol) const {
  auto near = [tol](double a, double b) { return a > b ? a <= b + tol : b <= a + tol; };
  return near(jxx(), other.jxx()) && near(jyy(), other.jyy()) && near(jzz(), other.jzz()) &&
         near(jxy(), other.jxy()) && near(jxz(), other.jxz()) && near(jyz(), other.jyz());
}

OxSecondMoment OxSecondMoment::operator+(OxSecondMoment const& other) const {
  OxSecondMoment result(*this);
  result += other;
  return result;
}

OxSecondMoment OxSecondMoment::operator-(OxSecondMoment const& other) const {
  OxSecondMoment result(*this);
  result -= other;
  return result;
}

OxSecondMoment& OxSecondMoment::operator+=(OxSecondMoment const& other) {
  m_jxx.value() += other.m_jxx.value();
  m_jyy.value() += other.m_jyy.value();
  m_jzz.value() += other.m_jzz.value();
  m_jxy.value() += other.m_jxy.value();
  m_jxz.value() += other.m_jxz.value();
  m_jyz.value() += other.m_jyz.value();
  return *this;
}

OxSecondMoment& OxSecondMoment::operator-=(OxSecondMoment const& other) {
  m_jxx.value() -= other.m_jxx.value();
  m_jyy.value() -= other.m_jyy.value();
  m_jzz.value() -= other.m_jzz.value();
  m_jxy.value() -= other.m_jxy.value();
  m_jxz.value() -= other.m_jxz.value();
  m_jyz.value() -= other.m_jyz.value();
  return *this;
}

OxSecondMoment& OxSecondMoment::operator*=(double s) {
  set(jxx() * s, jyy() * s, jzz() * s, jxy() * s, jxz() * s, jyz() * s);
  return *this;
}

bool OxSecondMoment::operator==(OxSecondMoment const& other) const {
  return OxXmlCompoundType::operator==(other) && jxx() == other.jxx() && jyy() == other.jyy() &&
         jzz() == other.jzz() && jxy() == other.jxy() && jxz() == other.jxz() && jyz() == other.jyz();
}

OxSecondMoment transform(OxOrientation const& q, OxSecondMoment const& j) {
  OxSecondMoment result(j);
  result.transformBy(q);
  return result;
}
