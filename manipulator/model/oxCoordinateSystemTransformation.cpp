/*
 * Carries out the non-inline work of a rigid transform: documents and binary streams, changes to
 * its parts, time steps, comparison and 4x4 matrices. The setters, interpolation and integration
 * raise the mode according to the part they write, while read() and readBin() derive it from the
 * values afterwards, because neither form stores it. Comparison and output read both parts without
 * consulting the mode, so a part that the mode calls trivial must really hold its trivial value.
 */
#include "manipulator/model/oxCoordinateSystemTransformation.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <typeinfo>

#include "foundCore/oxOrientation.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/oxManipTokens.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxCoordinateSystemTransformation const& OxCoordinateSystemTransformation::identity() {
  static OxCoordinateSystemTransformation const theIdentity;
  return theIdentity;
}

OxCoordinateSystemTransformation OxCoordinateSystemTransformation::testObject() {
  return OxCoordinateSystemTransformation(OxVector::testObject(), OxOrientation::testObject());
}

OxXmlObject* OxCoordinateSystemTransformation::clone() const {
  return new OxCoordinateSystemTransformation(*this);
}

OxXmlObject* OxCoordinateSystemTransformation::newObject() const {
  return new OxCoordinateSystemTransformation();
}

// Null is refused before typeid dereferences other, and the exact match of dynamic types is what
// makes the static_cast valid.
bool OxCoordinateSystemTransformation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCoordinateSystemTransformation const*>(other);
}

namespace {

using Xform = OxCoordinateSystemTransformation;

// Leaves x in mode General whichever of the four modes it had: from Identity, for example, the
// first setter goes to TranslationOnly and the second to General.
void setTo(Xform& x, OxVector const& t, OxOrientation const& q) {
  x.setTranslation(t);
  x.setOrientation(q);
}

/// A written and read back through the class document; the mode is not
/// written, so B's mode comes from the values read.
bool documentRoundTrip(Xform const& a, Xform& b) {
  OxXml::writeAndReadLiterally(a, b, OxXml::selfTestPath("OxCoordinateSystemTransformation.xml"),
                               OxManip::OxCoordinateSystemTransformToken);
  return a == b;
}

}  // namespace

// Each check is evaluated before it is joined with ok, so a failure does not skip the later ones.
// A to E are scratch values that the blocks reuse.
bool OxCoordinateSystemTransformation::selfTest() const {
  double const s = std::sqrt(2.0);
  OxVector const tP = OxVector(-1, 2, -3) * s;
  OxOrientation const qP(1, -1, 2, -2);
  OxVector const tQ = OxVector(11, 21, 31) * s;
  OxOrientation const qQ(11, 2, -1, 4);
  Xform const T(OxVector(1, 2, 3));
  Xform const U(OxOrientation(1, 2, 3, 4));
  Xform const& identityXform = nullObject();
  Xform A, B, C, D, E;

  // Products with inverses give the identity.
  setTo(A, tP, qP);
  setTo(B, tQ, qQ);
  C = A * A.inverse();
  bool ok = C.approxEq(identityXform, 1e-12);
  C = ((A * B) * B.inverse()) * A.inverse();
  ok = C.approxEq(identityXform, 1e-12) && ok;

  // A translation or a rotation marked general multiplies, in both product
  // forms, as the same value marked translation or rotation only.
  auto markedGeneralAgrees = [&](Xform const& general, Xform const& marked) {
    setTo(C, tQ, qQ);
    D = C * general;
    E = C * marked;
    bool agrees = D.approxEq(E, 1e-12);
    C *= general;
    agrees = C.approxEq(E, 1e-12) && agrees;
    setTo(C, tQ, qQ);
    C *= marked;
    return C.approxEq(E, 1e-12) && agrees;
  };
  A = T;
  B = A;
  ok = B.mode() == TranslationOnly && ok;
  A.setMode(General);
  ok = markedGeneralAgrees(A, B) && ok;
  A = U;
  B = A;
  ok = B.mode() != General && ok;
  A.setMode(General);
  ok = markedGeneralAgrees(A, B) && ok;

  // Every combination of modes that agree with the values.
  A = T;
  B = U;
  // With T on the left and U on the right, the four products combine modes 2 and 1, 0 and 1, 2 and
  // 0, and 0 and 0, so each takes a different path through composeNonTrivial.
  C = A * B;
  A.setMode(General);
  D = A * B;
  A.setMode(TranslationOnly);
  B.setMode(General);
  E = A * B;
  A.setMode(General);
  A *= B;
  ok = A.approxEq(C, 1e-12) && ok;
  ok = A.approxEq(D, 1e-12) && ok;
  ok = A.approxEq(E, 1e-12) && ok;

  // The first and the last row of the 4x4 form.
  setTo(A, OxVector(1.5, 2.5, 3.5), OxOrientation(1, 0, 0, 0));
  OxReArray const M = A.make4x4();
  double const expected[2][4] = {{1, 0, 0, 1.5}, {0, 0, 0, 1}};
  bool rowsHold = M.rows() == 4 && M.columns() == 4;
  for (unsigned int r = 0; r < 2 && rowsHold; ++r)
    for (unsigned int c = 0; c < 4 && rowsHold; ++c)
      rowsHold = std::fabs(M[r == 0 ? 0 : 3][c] - expected[r][c]) <= 1e-12;
  ok = rowsHold && ok;

  // Document round trips in every mode; reading recomputes the mode.
  setTo(A, OxVector(1, 2, 3) * s, OxOrientation(1, 2, 3, 4));
  ok = documentRoundTrip(A, B) && ok;
  A = T;
  ok = documentRoundTrip(A, B) && B.mode() == TranslationOnly && ok;
  A = Xform(OxOrientation::xRotation(1.0));
  ok = documentRoundTrip(A, B) && B.mode() == RotationOnly && ok;
  A = Xform();
  B = Xform();
  ok = documentRoundTrip(A, B) && B.mode() == Identity && ok;

  // The binary form restores the value.
  ok = OxXml::binaryRoundTripSelfTest(A, B) && ok;

  // A velocity in the local frame integrates as the same velocity rotated
  // into the reference frame.
  A = testObject();
  OxGeneralMotion m(OxVector(1, 2, 3), OxVector(5, 6, 7));
  OxGeneralMotion const w = A.orientation() * m;
  B = A;
  A.integrateLocalFrameVelocity(m, 0.001);
  B.integrateReferenceFrameVelocity(w, 0.001);
  ok = A.approxEq(B, 1e-8) && ok;

  // Unit linear and angular velocity along x for 0.001 from the identity.
  A = Xform();
  m = OxGeneralMotion(OxVector(1, 0, 0), OxVector(1, 0, 0));
  A.integrateLocalFrameVelocity(m, 0.001);
  setTo(B, OxVector(1, 0, 0) * 0.001, OxOrientation::xRotation(0.001));
  ok = A.approxEq(B, 1e-8) && ok;

  // The three forms of point transformation agree.
  A = testObject();
  OxVector const p(1, 2, 3);
  OxVector const q(1, 12, -3);
  OxVector r1 = p;
  OxVector r2, r3, r4;
  A.transform(r1);
  A.transform(p, r3);
  ok = r1.approxEq(r3, 1e-12) && ok;
  A.transform(p, r3, q, r4);
  A.transform(q, r2);
  ok = r1.approxEq(r3, 1e-12) && ok;
  return r2.approxEq(r4, 1e-12) && ok;
}

bool OxCoordinateSystemTransformation::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxCoordinateSystemTransformation::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxCoordinateSystemTransformation));
  registerComponent(OxManip::OxOrientationToken, &m_orientation);
  registerComponent(OxManip::OxTranslationToken, &m_translation);
}

// The mode is derived even when the compound read fails, so that it fits whatever values the parts
// hold by then.
bool OxCoordinateSystemTransformation::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  setModeFromValues();
  return result;
}

bool OxCoordinateSystemTransformation::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

// Can lower the mode as well as raise it, unlike the setters. An identity orientation with
// translation (1, 2, 3) gives noRotation true and noTranslation false, hence TranslationOnly.
void OxCoordinateSystemTransformation::setModeFromValues() {
  bool const noRotation = m_orientation == OxXmlOrientation(OxOrientation::identity());
  bool const noTranslation = m_translation == OxXmlVector(OxVector::zeroVector());
  m_mode =
      noRotation ? (noTranslation ? Identity : TranslationOnly) : (noTranslation ? RotationOnly : General);
}

// A zero vector raises the mode as well: on a RotationOnly transform it gives General, which stays
// correct and merely loses the shortcut. General and TranslationOnly already allow for a
// translation and are kept.
void OxCoordinateSystemTransformation::setTranslation(OxVector const& t) {
  m_translation.value() = t;
  if (m_mode == Identity)
    m_mode = TranslationOnly;
  else if (m_mode == RotationOnly)
    m_mode = General;
}

void OxCoordinateSystemTransformation::setTranslationX(double x) {
  OxVector t = translation();
  t.x = x;
  setTranslation(t);
}

void OxCoordinateSystemTransformation::setTranslationY(double y) {
  OxVector t = translation();
  t.y = y;
  setTranslation(t);
}

void OxCoordinateSystemTransformation::setTranslationZ(double z) {
  OxVector t = translation();
  t.z = z;
  setTranslation(t);
}

void OxCoordinateSystemTransformation::setOrientation(OxOrientation const& q) {
  m_orientation.value() = q;
  if (m_mode == Identity)
    m_mode = RotationOnly;
  else if (m_mode == TranslationOnly)
    m_mode = General;
}

// The parts are reset along with the mode because the accessors, comparison, and matrix and binary
// output read them whatever the mode says.
void OxCoordinateSystemTransformation::setToIdentity() {
  m_translation.value() = OxVector();
  m_orientation.value() = OxOrientation();
  m_mode = Identity;
}

// Rotates v into the outer frame before adding it. With the origin at (1, 0, 0) and a quarter turn
// about z, v = (1, 0, 0) becomes (0, 1, 0) and the origin moves to (1, 1, 0).
void OxCoordinateSystemTransformation::outboardTransformBy(OxVector const& v) {
  OxVector step;
  orientation().transform(v, step);
  setTranslation(translation() + step);
}

void OxCoordinateSystemTransformation::outboardTransformBy(OxVector const& v, OxOrientation const& q) {
  OxVector step;
  orientation().transform(v, step);
  m_translation.value() += step;
  // Must follow the transform of v above: v is given in the frame before the turn by q, and would
  // otherwise be turned by q too.
  m_orientation.value() *= q;
  m_mode = General;
}

bool OxCoordinateSystemTransformation::interpolation(OxCoordinateSystemTransformation const& a,
                                                     OxCoordinateSystemTransformation const& b,
                                                     double const& s) {
  OxOrientation q;
  q.interpolation(a.orientation(), b.orientation(), s);
  m_translation.value() = a.translation() * (1.0 - s) + b.translation() * s;
  m_orientation.value() = q;
  m_mode = General;
  return true;
}

void OxCoordinateSystemTransformation::integrateReferenceFrameVelocity(OxGeneralMotion const& m, double dt) {
  OxOrientation q = orientation();
  setTranslation(translation() + m.linear() * dt);
  q.integrateReferenceFrameAngularVelocity(m.angular(), dt);
  setOrientation(q);
}

void OxCoordinateSystemTransformation::integrateLocalFrameVelocity(OxGeneralMotion const& m, double dt) {
  OxOrientation q = orientation();
  // Uses the orientation at the start of the step; once q has been advanced below, the same
  // velocity would point in a different direction.
  setTranslation(translation() + (q * m.linear()) * dt);
  q.integrateLocalFrameAngularVelocity(m.angular(), dt);
  setOrientation(q);
}

bool OxCoordinateSystemTransformation::approxEq(OxCoordinateSystemTransformation const& b, double tol) const {
  bool const sameRotation = orientation().approxEq(b.orientation(), tol);
  bool const sameTranslation = translation().approxEq(b.translation(), tol);
  return sameRotation && sameTranslation;
}

bool OxCoordinateSystemTransformation::operator==(OxCoordinateSystemTransformation const& b) const {
  return OxXmlCompoundType::operator==(b) && m_translation == b.m_translation &&
         m_orientation == b.m_orientation;
}

// Fills all 16 entries of m, which the caller must provide. Rotation element (1, 2) lands at m[1 +
// 8] = m[9], the translation at m[12] to m[14], and the bottom row 0, 0, 0, 1 at m[3], m[7], m[11]
// and m[15].
void OxCoordinateSystemTransformation::assign16(double* m) const {
  OxVector r0, r1, r2;
  orientation().getDcmRows(r0, r1, r2);
  OxVector const* rows[3] = {&r0, &r1, &r2};
  for (unsigned int i = 0; i < 3; ++i) {
    for (unsigned int j = 0; j < 3; ++j) m[i + 4 * j] = (*rows[i])[j];
    m[i + 12] = translation()[i];
    m[3 + 4 * i] = 0.0;
  }
  m[15] = 1.0;
}

// Inverse of assign16: row i of the rotation is gathered from m[i], m[i + 4] and m[i + 8]. The
// mode becomes General even for an identity matrix, since the setters do not look at the values.
void OxCoordinateSystemTransformation::setBy16(double const* m) {
  OxOrientation q;
  q.setFromDcmRows(OxVector(m[0], m[4], m[8]), OxVector(m[1], m[5], m[9]), OxVector(m[2], m[6], m[10]));
  setTranslation(OxVector(m[12], m[13], m[14]));
  setOrientation(q);
}

void OxCoordinateSystemTransformation::assign4x4(OxReArray& a) const {
  // One short dimension is enough to reset the array: a 3x6 one becomes 4x4, while a 6x6 one keeps
  // its size and the elements outside the block.
  if (a.rows() < 4 || a.columns() < 4) a.setToZeros(4, 4);
  double m[16];
  assign16(m);
  for (unsigned int i = 0; i < 4; ++i)
    for (unsigned int j = 0; j < 4; ++j) a[i][j] = m[i + 4 * j];
}

OxReArray OxCoordinateSystemTransformation::make4x4() const {
  OxReArray a;
  assign4x4(a);
  return a;
}

// The orientation is skipped once the translation has failed, and readBin() relies on this order
// of the two parts.
bool OxCoordinateSystemTransformation::writeBin(std::ostream& out) const {
  return m_translation.writeBin(out) && m_orientation.writeBin(out);
}

bool OxCoordinateSystemTransformation::readBin(std::istream& in) {
  // Read into temporaries so that a short stream leaves this object unchanged.
  OxXmlVector t;
  OxXmlOrientation q;
  if (!t.readBin(in) || !q.readBin(in)) return false;
  m_translation = t;
  m_orientation = q;
  setModeFromValues();
  return true;
}
