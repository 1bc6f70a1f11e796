#include "manipulator/model/oxCoordinateSystemTransformation.h"

#include <istream>
#include <ostream>
#include <string>
#include <typeinfo>

#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/oxManipTokens.h"
#include "matrixUtilities/oxReArray.h"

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

bool OxCoordinateSystemTransformation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCoordinateSystemTransformation const*>(other);
}

bool OxCoordinateSystemTransformation::selfTest() const {
  std::string buffer;
  OxCoordinateSystemTransformation const sample = testObject();
  OxCoordinateSystemTransformation copy;
  return sample.writeToBuffer(buffer, OxManip::OxCoordinateSystemTransformationToken) &&
         copy.readFromBuffer(buffer) && copy.approxEq(sample, 1e-15) && copy.mode() == General;
}

bool OxCoordinateSystemTransformation::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxCoordinateSystemTransformation::registerComponents() {
  registerComponent(OxManip::OxOrientationToken, &m_orientation);
  registerComponent(OxManip::OxTranslationToken, &m_translation);
}

bool OxCoordinateSystemTransformation::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  setModeFromValues();
  return result;
}

bool OxCoordinateSystemTransformation::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxCoordinateSystemTransformation::setModeFromValues() {
  bool const noRotation = m_orientation == OxXmlOrientation(OxOrientation::identity());
  bool const noTranslation = m_translation == OxXmlVector(OxVector::zeroVector());
  m_mode =
      noRotation ? (noTranslation ? Identity : TranslationOnly) : (noTranslation ? RotationOnly : General);
}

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

void OxCoordinateSystemTransformation::setToIdentity() {
  m_translation.value() = OxVector();
  m_orientation.value() = OxOrientation();
  m_mode = Identity;
}

void OxCoordinateSystemTransformation::outboardTransformBy(OxVector const& v) {
  OxVector step;
  orientation().transform(v, step);
  setTranslation(translation() + step);
}

void OxCoordinateSystemTransformation::outboardTransformBy(OxVector const& v, OxOrientation const& q) {
  OxVector step;
  orientation().transform(v, step);
  m_translation.value() += step;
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

void OxCoordinateSystemTransformation::setBy16(double const* m) {
  OxOrientation q;
  q.setFromDcmRows(OxVector(m[0], m[4], m[8]), OxVector(m[1], m[5], m[9]), OxVector(m[2], m[6], m[10]));
  setTranslation(OxVector(m[12], m[13], m[14]));
  setOrientation(q);
}

void OxCoordinateSystemTransformation::assign4x4(OxReArray& a) const {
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
