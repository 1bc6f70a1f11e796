/*
 * Changes a rigid pose, blends two of them and converts one to and from 4 x 4 matrices. A change
 * of a stored part also moves the mode, because composition, inversion and point maps skip
 * whatever the mode calls trivial and would ignore a part stored without that step. The component
 * setters and the array reader therefore go through the two whole-part setters, while the matrix
 * writers use both parts without looking at the mode.
 */
#include "rovelControlInterface/oxCoordSysXForm.h"

#include "rovelControlInterface/oxReArray.h"

namespace Ox {

coordinateSystemTransformation const coordinateSystemTransformation::m_theIdentity;

std::uint32_t coordinateSystemTransformation::mode() const { return m_mode; }

void coordinateSystemTransformation::setTranslation(Vector const& t) {
  m_translation = t;
  // Modes 0 and 2 already count the translation and stay; a mode above 3 stays too.
  if (m_mode == Identity) {
    m_mode = TranslationOnly;
  } else if (m_mode == RotationOnly) {
    m_mode = General;
  }
}

void coordinateSystemTransformation::setTranslationX(double x) {
  setTranslation(Vector(x, m_translation.y(), m_translation.z()));
}

void coordinateSystemTransformation::setTranslationY(double y) {
  setTranslation(Vector(m_translation.x(), y, m_translation.z()));
}

void coordinateSystemTransformation::setTranslationZ(double z) {
  setTranslation(Vector(m_translation.x(), m_translation.y(), z));
}

void coordinateSystemTransformation::setOrientation(Orientation const& q) {
  m_orientation = q;
  if (m_mode == Identity) {
    m_mode = RotationOnly;
  } else if (m_mode == TranslationOnly) {
    m_mode = General;
  }
}

coordinateSystemTransformation coordinateSystemTransformation::composedByModes(
    coordinateSystemTransformation const& b) const {
  coordinateSystemTransformation result(*this);
  result *= b;
  return result;
}

void coordinateSystemTransformation::setToIdentity() { *this = m_theIdentity; }

bool coordinateSystemTransformation::approxEq(coordinateSystemTransformation const& b,
                                              double tolerance) const {
  return m_orientation.approxEq(b.m_orientation, tolerance) &&
         m_translation.approxEq(b.m_translation, tolerance);
}

void coordinateSystemTransformation::outboardTransformBy(Vector const& d) {
  m_translation = m_translation + m_orientation * d;
  if (m_mode == Identity) {
    m_mode = TranslationOnly;
  } else if (m_mode == RotationOnly) {
    m_mode = General;
  }
}

void coordinateSystemTransformation::outboardTransformBy(Vector const& d, Orientation const& r) {
  // The translation must come first: d is given in the frame before r, and a turned orientation
  // would rotate d by r as well. With a quarter turn about z stored and t zero, d = (1, 0, 0)
  // gives t = (0, 1, 0).
  m_translation = m_translation + m_orientation * d;
  m_orientation *= r;
  m_mode = General;
}

bool coordinateSystemTransformation::interpolation(coordinateSystemTransformation const& a,
                                                   coordinateSystemTransformation const& b, double const& s) {
  Vector const& ta = a.m_translation;
  Vector const& tb = b.m_translation;
  double const r = 1.0 - s;
  // For x from 2 to 6, s = 0.25 gives 0.75 * 2 + 0.25 * 6 = 3, and s = 1.5 runs past b to 8.
  Vector const t = Vector(r * ta.x(), r * ta.y(), r * ta.z()) + Vector(s * tb.x(), s * tb.y(), s * tb.z());
  Orientation q;
  q.interpolation(a.m_orientation, b.m_orientation, s);
  m_translation = t;
  m_orientation = q;
  m_mode = General;
  return true;
}

void coordinateSystemTransformation::assign16(double m[16]) const {
  Vector const c0 = m_orientation.xAxis();
  Vector const c1 = m_orientation.yAxis();
  Vector const c2 = m_orientation.zAxis();
  m[0] = c0.x();
  m[1] = c0.y();
  m[2] = c0.z();
  m[3] = 0.0;
  m[4] = c1.x();
  m[5] = c1.y();
  m[6] = c1.z();
  m[7] = 0.0;
  m[8] = c2.x();
  m[9] = c2.y();
  m[10] = c2.z();
  m[11] = 0.0;
  m[12] = m_translation.x();
  m[13] = m_translation.y();
  m[14] = m_translation.z();
  m[15] = 1.0;
}

void coordinateSystemTransformation::setBy16(double const m[16]) {
  setTranslation(Vector(m[12], m[13], m[14]));
  Orientation q;
  // The array runs down the columns, so a row takes every fourth entry.
  q.setFromDcmRows(Vector(m[0], m[4], m[8]), Vector(m[1], m[5], m[9]), Vector(m[2], m[6], m[10]));
  setOrientation(q);
}

void coordinateSystemTransformation::assign4x4(ReArray& a) const {
  // One short side is enough to lose the old contents: a 6 x 3 array becomes 4 x 4.
  if (a.rows() <= 3 || a.columns() <= 3) a.setToZeros(4, 4);
  Vector row[3];
  m_orientation.getDcmRows(row[0], row[1], row[2]);
  double const t[3] = {m_translation.x(), m_translation.y(), m_translation.z()};
  for (unsigned int i = 0; i < 3; ++i) {
    a(i, 0) = row[i].x();
    a(i, 1) = row[i].y();
    a(i, 2) = row[i].z();
    a(i, 3) = t[i];
  }
  a(3, 0) = 0.0;
  a(3, 1) = 0.0;
  a(3, 2) = 0.0;
  a(3, 3) = 1.0;
}

ReArray coordinateSystemTransformation::make4x4() const {
  ReArray a;
  assign4x4(a);
  return a;
}

}  // namespace Ox
