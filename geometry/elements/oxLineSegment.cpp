/*
 * Keeps a segment in two forms: as two XML vectors, which are read, written and compared, and as
 * the plain record m_geometry, from which lengths and distances are computed. A change to an end
 * point must therefore reach the record before the next query. The setters and read do this
 * through updateCache, while transformBy and swapEndpoints adjust the record by hand. The distance
 * methods hold no formulas of their own but pass one or two records to the OxProximity functions.
 */
#include "geometry/elements/oxLineSegment.h"

#include <string>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "geometry/oxGeomTokens.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxLineSegment::OxLineSegment() = default;

OxLineSegment::OxLineSegment(OxVector const& endpoint0, OxVector const& endpoint1)
    : m_endpoint0(endpoint0), m_endpoint1(endpoint1), m_geometry(endpoint0, endpoint1) {}

// The record is copied rather than rebuilt, so the copy reports exactly the same length even where
// transformBy has kept a squared length that differs in the last digits from one computed afresh.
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

// The null test guards typeid, which throws on a dereferenced null pointer, and the type test
// makes the static_cast valid.
bool OxLineSegment::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLineSegment const*>(other);
}

bool OxLineSegment::selfTest() const {
  using OxXml::withinTolerance;
  double const tolerance = 1e-12;
  OxLineSegment a;
  a.setEndpoint0(OxVector(-1, 0, 0));
  // The read-back segment must have the written length: its cached
  // difference is rebuilt from the end points read.
  OxLineSegment b;
  bool result = OxXml::writeAndReadLiterally(a, b, OxXml::selfTestPath("OxLineSegment.xml"),
                                             OxGeom::OxLineSegmentToken) &&
                a == b;
  result = withinTolerance(b.length(), a.length(), tolerance) && result;

  OxLineSegment c;
  c.setEndpoint0(OxVector(-1, 0, 0));
  c.setEndpoint1(OxVector(0, 1, 1));
  // The difference is (1, 1, 1), so the length is the square root of 3. Each check stands to the
  // left of the && so that it still runs after an earlier one has failed.
  result = withinTolerance(c.length(), 1.7320508075688772, tolerance) && result;
  c.setEndpoint0(OxVector(-1, 0, 0));
  c.setEndpoint1(OxVector(1, 0, 0));
  result = withinTolerance(c.distanceTo(OxVector(0, 1, 0)), 1.0, tolerance) && result;
  // The projection falls beyond the end at (1, 0, 0), so the distance is that of (3, 0, 4), which
  // is 5. The next check mirrors this at the other end.
  result = withinTolerance(c.distanceTo(OxVector(4, 0, 4)), 5.0, tolerance) && result;
  result = withinTolerance(c.distanceTo(OxVector(-4, 0, 4)), 5.0, tolerance) && result;

  // Pairs: identical, zero-length, parallel, collinear, crossing, skew and
  // end point to end point.
  struct Pair {
    OxVector b0, b1, c0, c1;
    double expected;
  };
  Pair const pairs[] = {
      {OxVector(-1, 0, 0), OxVector(1, 0, 0), OxVector(-1, 0, 0), OxVector(1, 0, 0), 0.0},
      {OxVector(0, -1, 0), OxVector(0, -1, 0), OxVector(-1, 0, 0), OxVector(1, 0, 0), 1.0},
      {OxVector(-1, 0, 0), OxVector(1, 0, 0), OxVector(-2, 0, 0), OxVector(-2, 0, 0), 1.0},
      {OxVector(-1, 0, 0), OxVector(1, 0, 0), OxVector(-1, 1, 0), OxVector(1, 1, 0), 1.0},
      {OxVector(-1, 0, 0), OxVector(1, 0, 0), OxVector(2, 0, 0), OxVector(3, 0, 0), 1.0},
      {OxVector(-1, 0, 0), OxVector(1, 0, 0), OxVector(0, -1, 1), OxVector(0, 1, 1), 1.0},
      {OxVector(-2, 0, 0), OxVector(1, 0, 0), OxVector(-1, -1, 1), OxVector(3, 3, 1), 1.0},
      {OxVector(-1, 0, 0), OxVector(1, 0, 0), OxVector(0, -1, 0), OxVector(0, -2, 0), 1.0},
      {OxVector(-1, 0, 0), OxVector(1, 0, 0), OxVector(0, -2, 0), OxVector(0, -1, 0), 1.0},
      {OxVector(-1, 0, 0), OxVector(1, 0, 0), OxVector(-2, 0, 0), OxVector(-4, -1, 0), 1.0},
      {OxVector(-1, 0, 0), OxVector(1, 0, 0), OxVector(-4, 1, 0), OxVector(-2, 0, 0), 1.0},
      {OxVector(0, 1, 0), OxVector(0, -1, 0), OxVector(0, -2, 0), OxVector(1, -4, 0), 1.0},
      {OxVector(0, 1, 0), OxVector(0, -1, 0), OxVector(-1, -4, 0), OxVector(0, -2, 0), 1.0},
      {OxVector(-1, 0, 0), OxVector(-1, 0, 0), OxVector(0, 0, 0), OxVector(0, 0, 0), 1.0},
  };
  for (Pair const& p : pairs) {
    b = OxLineSegment(p.b0, p.b1);
    c = OxLineSegment(p.c0, p.c1);
    result = withinTolerance(b.distanceTo(c), p.expected, tolerance) && result;
  }
  // Squared distances with the parameters of the closest points, at the ends
  // of this segment's range.
  struct Closest {
    OxVector b0, b1, c0, c1;
    double squared, s, t;
  };
  // In the first case t = 2/3 names the point (-1, -1, 0) of the second segment, whose squared
  // distance from end point 0 is 2. In the second case t = 0.5 names (1, -1, 0), again 2 away in
  // squared distance, now from end point 1.
  Closest const closest[] = {
      {OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, -2, 0), OxVector(-1.5, -0.5, 0), 2.0, 0.0,
       0.6666666666666666},
      {OxVector(-1, 0, 0), OxVector(0, 0, 0), OxVector(0, -2, 0), OxVector(2, 0, 0), 2.0, 1.0, 0.5},
  };
  for (Closest const& k : closest) {
    b = OxLineSegment(k.b0, k.b1);
    c = OxLineSegment(k.c0, k.c1);
    // Neither parameter is expected to be -1, so an output that the query leaves unwritten fails
    // the check.
    double s = -1.0;
    double t = -1.0;
    result = withinTolerance(b.distanceSquaredTo(c, s, t), k.squared, tolerance) && result;
    result = withinTolerance(s, k.s, tolerance) && withinTolerance(t, k.t, tolerance) && result;
  }
  return OxXml::copySelfTest(a) && result;
}

bool OxLineSegment::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxLineSegment::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  // The base class writes the end points through the registered addresses and bypasses the
  // setters, so the record is stale until this call. It also runs after a failed read, which may
  // have changed one of the end points.
  updateCache();
  return result;
}

bool OxLineSegment::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxLineSegment::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxLineSegment));
  registerComponent(OxGeom::OxEndpoint0Token, &m_endpoint0);
  registerComponent(OxGeom::OxEndpoint1Token, &m_endpoint1);
}

// Rebuilds the whole record, squared length included, from the current end points, so it has to
// run after they are assigned. A further derived field in the record would also need care in
// transformBy and swapEndpoints, which do not come through here.
void OxLineSegment::updateCache() { m_geometry.set(m_endpoint0.value(), m_endpoint1.value()); }

// The record takes no part in the comparison, because it is derived from the end points and its
// squared length may carry different rounding after a transformation.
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

// Both end points are stored before the single rebuild, so the record is not computed for a mix of
// old and new ends, as happens between two separate setter calls.
void OxLineSegment::setEndpoints(OxVector const& p0, OxVector const& p1) {
  m_endpoint0 = p0;
  m_endpoint1 = p1;
  updateCache();
}

OxVector OxLineSegment::center() const { return (endpoint0() + endpoint1()) * 0.5; }

// The reference points into the record and shows the new difference after the segment changes; a
// caller that needs the old value has to copy it.
OxVector const& OxLineSegment::delta() const { return m_geometry.delta; }

// Leaving the squared length alone keeps it from drifting over many moves, but requires a
// transformation that preserves distances: after a scaling, length() would still report the old
// value.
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

// Measures to the unbounded carrier line, not to the segment. For the segment from (-1, 0, 0) to
// (1, 0, 0) and p = (4, 0, 4) the result is 16, while distanceSquaredTo gives 25.
double OxLineSegment::distanceSquaredFromLineTo(OxVector const& p) const {
  double s;
  return OxProximity::pointLine(m_geometry, p, s);
}

double OxLineSegment::distanceSquaredFromLineTo(OxVector const& p, double& s) const {
  return OxProximity::pointLine(m_geometry, p, s);
}

// Carriers can meet where the segments do not. For (-1, 0, 0) to (1, 0, 0) and (0, -2, 0) to (0,
// -1, 0) the result is 0 with s = 0.5 and t = 2, although the segments are 1 apart.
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

// Nothing here tests the lengths; a caller that cannot rule out a zero-length segment has to use
// distanceSquaredTo.
double OxLineSegment::nondegenerateDistanceSquaredTo(OxLineSegment const& other, double& s, double& t) const {
  return OxProximity::nondegenerateSegmentSegment(m_geometry, other.m_geometry, s, t);
}

double OxLineSegment::nondegenerateDistanceSquaredTo(OxLineSegment const& other) const {
  double s, t;
  return OxProximity::nondegenerateSegmentSegment(m_geometry, other.m_geometry, s, t);
}

void OxLineSegment::swapEndpoints() {
  // A copy is needed because the next assignment overwrites end point 0.
  OxVector const a = m_endpoint0.value();
  m_endpoint0 = m_endpoint1.value();
  m_endpoint1 = a;
  m_geometry.a = m_endpoint0.value();
  m_geometry.b = m_endpoint1.value();
  // Negation gives the same value as a new subtraction, without rounding: (2, 0, 0) becomes (-2,
  // 0, 0). The squared length does not depend on the order of the ends.
  m_geometry.delta = -m_geometry.delta;
}

void OxLineSegment::computePointOnLineSegment(double s, OxVector& out) const { out = m_geometry.pointAt(s); }

OxLineSegment operator*(OxCoordinateSystemTransformation const& xf, OxLineSegment const& segment) {
  OxLineSegment out(segment);
  out.transformBy(xf);
  return out;
}
