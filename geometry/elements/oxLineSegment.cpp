#include "geometry/elements/oxLineSegment.h"

#include <string>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "geometry/oxGeomTokens.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

OxLineSegment::OxLineSegment() = default;

OxLineSegment::OxLineSegment(OxVector const& endpoint0, OxVector const& endpoint1)
    : m_endpoint0(endpoint0), m_endpoint1(endpoint1), m_geometry(endpoint0, endpoint1) {}

OxLineSegment::OxLineSegment(OxLineSegment const& other)
    : OxXmlCompoundType(other),
      m_endpoint0(other.m_endpoint0),
      m_endpoint1(other.m_endpoint1),
      m_geometry(other.m_geometry) {}

OxLineSegment::~OxLineSegment() = default;

OxLineSegment& OxLineSegment::operator=(OxLineSegment const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_endpoint0 = other.m_endpoint0;
    m_endpoint1 = other.m_endpoint1;
    m_geometry = other.m_geometry;
  }
  return *this;
}

OxLineSegment OxLineSegment::testObject() { return OxLineSegment(OxVector(-1, 0, 0), OxVector(1, 0, 0)); }

OxXmlObject* OxLineSegment::clone() const { return new OxLineSegment(*this); }

OxXmlObject* OxLineSegment::newObject() const { return new OxLineSegment(); }

bool OxLineSegment::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLineSegment const*>(other);
}

bool OxLineSegment::selfTest() const {
  std::string buffer;
  OxLineSegment const sample = testObject();
  OxLineSegment copy;
  return sample.writeToBuffer(buffer, OxGeom::OxLineSegmentToken) && copy.readFromBuffer(buffer) &&
         copy == sample;
}

bool OxLineSegment::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxLineSegment::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  updateCache();
  return result;
}

bool OxLineSegment::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxLineSegment::registerComponents() {
  registerComponent(OxGeom::OxEndpoint0Token, &m_endpoint0);
  registerComponent(OxGeom::OxEndpoint1Token, &m_endpoint1);
}

void OxLineSegment::updateCache() { m_geometry.set(m_endpoint0.value(), m_endpoint1.value()); }

bool OxLineSegment::operator==(OxLineSegment const& other) const {
  return OxXmlCompoundType::operator==(other) && m_endpoint0 == other.m_endpoint0 &&
         m_endpoint1 == other.m_endpoint1;
}

OxVector const& OxLineSegment::endpoint(unsigned int i) const {
  if (i == 0) return endpoint0();
  if (i > 1) Ox::Print::instance().write(4, "OxLineSegment::endpoint(): index %d out of range.\n", i);
  return endpoint1();
}

void OxLineSegment::setEndpoint0(OxVector const& p) {
  m_endpoint0 = p;
  updateCache();
}

OxVector const& OxLineSegment::endpoint0() const { return m_endpoint0.value(); }

void OxLineSegment::setEndpoint1(OxVector const& p) {
  m_endpoint1 = p;
  updateCache();
}

OxVector const& OxLineSegment::endpoint1() const { return m_endpoint1.value(); }

void OxLineSegment::setEndpoints(OxVector const& p0, OxVector const& p1) {
  m_endpoint0 = p0;
  m_endpoint1 = p1;
  updateCache();
}

OxVector OxLineSegment::center() const { return (endpoint0() + endpoint1()) * 0.5; }

OxVector const& OxLineSegment::delta() const { return m_geometry.delta; }

void OxLineSegment::transformBy(OxCoordinateSystemTransformation const& xf) {
  xf.transform(m_endpoint0.value(), m_endpoint0.value(), m_endpoint1.value(), m_endpoint1.value());
  // A rigid motion keeps the length: only the difference is recomputed.
  m_geometry.a = m_endpoint0.value();
  m_geometry.b = m_endpoint1.value();
  m_geometry.delta = m_geometry.b - m_geometry.a;
}

double OxLineSegment::length() const { return OxMath::sqrt(m_geometry.lengthSquared); }

double OxLineSegment::lengthSquared() const { return m_geometry.lengthSquared; }

double OxLineSegment::distanceTo(OxVector const& p) const { return OxMath::sqrt(distanceSquaredTo(p)); }

double OxLineSegment::distanceSquaredTo(OxVector const& p) const {
  return OxProximity::pointSegment(m_geometry, p);
}

double OxLineSegment::distanceSquaredTo(OxVector const& p, double& s) const {
  return OxProximity::pointSegment(m_geometry, p, s);
}

double OxLineSegment::distanceSquaredFromLineTo(OxVector const& p) const {
  double s;
  return OxProximity::pointLine(m_geometry, p, s);
}

double OxLineSegment::distanceSquaredFromLineTo(OxVector const& p, double& s) const {
  return OxProximity::pointLine(m_geometry, p, s);
}

double OxLineSegment::distanceSquaredLineToLine(OxLineSegment const& other, double& s, double& t) const {
  return OxProximity::lineLine(m_geometry, other.m_geometry, s, t);
}

double OxLineSegment::distanceTo(OxLineSegment const& other) const {
  return OxMath::sqrt(distanceSquaredTo(other));
}

double OxLineSegment::distanceSquaredTo(OxLineSegment const& other) const {
  return OxProximity::segmentSegment(m_geometry, other.m_geometry);
}

double OxLineSegment::distanceSquaredTo(OxLineSegment const& other, double& s, double& t) const {
  return OxProximity::segmentSegment(m_geometry, other.m_geometry, s, t);
}

double OxLineSegment::nondegenerateDistanceSquaredTo(OxLineSegment const& other, double& s, double& t) const {
  return OxProximity::nondegenerateSegmentSegment(m_geometry, other.m_geometry, s, t);
}

double OxLineSegment::nondegenerateDistanceSquaredTo(OxLineSegment const& other) const {
  double s, t;
  return OxProximity::nondegenerateSegmentSegment(m_geometry, other.m_geometry, s, t);
}

void OxLineSegment::swapEndpoints() {
  OxVector const a = m_endpoint0.value();
  m_endpoint0 = m_endpoint1.value();
  m_endpoint1 = a;
  m_geometry.a = m_endpoint0.value();
  m_geometry.b = m_endpoint1.value();
  m_geometry.delta = -m_geometry.delta;
}

void OxLineSegment::computePointOnLineSegment(double s, OxVector& out) const { out = m_geometry.pointAt(s); }

OxLineSegment operator*(OxCoordinateSystemTransformation const& xf, OxLineSegment const& segment) {
  OxLineSegment out(segment);
  out.transformBy(xf);
  return out;
}
