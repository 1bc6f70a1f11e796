/*
 * Gives a flat disk its comparison, its XML form and its distance and hit queries. The plane,
 * whose base point doubles as the centre, and the radius are the whole state. The distance and
 * line queries pack both into a plain Disk record at the moment of the call and leave the
 * arithmetic to OxProximity, so a change made by a setter or by reading shows in the next query. A
 * segment hit is found by crossing the plane first and then filtering by rim and segment range.
 */
#include "geometry/elements/oxCircle.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/oxGeomTokens.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxSelfTestRoundTrip.h"

OxCircle::OxCircle() : m_radius(0.0) {}

OxCircle::OxCircle(OxPlane const& plane, double radius) : m_plane(plane), m_radius(radius) {}

OxCircle::OxCircle(OxCircle const& other)
    : OxXmlCompoundType(other), m_plane(other.m_plane), m_radius(other.m_radius) {}

OxCircle::~OxCircle() = default;

OxCircle& OxCircle::operator=(OxCircle const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_plane = other.m_plane;
    m_radius = other.m_radius;
  }
  return *this;
}

OxCircle OxCircle::testObject() {
  OxPlane plane;
  plane.setBasePoint(OxVector::testObject());
  plane.setNormalVector(OxVector(1, 0, 0));
  return OxCircle(plane, 1.0);
}

OxXmlObject* OxCircle::clone() const { return new OxCircle(*this); }

OxXmlObject* OxCircle::newObject() const { return new OxCircle(); }

// The null test must come first, and the exact type match is what makes the static_cast valid; an
// object of a derived class therefore compares unequal.
bool OxCircle::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxCircle const*>(other);
}

// Each check stands before "&& result", so a failure is remembered but the later checks still run.
bool OxCircle::selfTest() const {
  using OxXml::withinTolerance;
  double const tolerance = 1e-9;
  bool result = OxXml::roundTripSelfTest(OxCircle(), "OxCircle.xml", OxGeom::OxCircleToken,
                                         OxXml::OxRoundTripChecks::WithoutCopy);
  // The disk of radius 2 about the origin in the plane x = 0.
  OxPlane p;
  p.setBasePoint(OxVector(0, 0, 0));
  p.setNormalVector(OxVector(1, 0, 0));
  OxCircle a;
  a.setPlane(p);
  a.setRadius(2.0);
  // Expected values for radius 2: 5 straight above the centre, 0 for a point in the disk, and 5 -
  // 2 = 3 for a point in the plane beyond the rim.
  result = withinTolerance(a.distanceTo(OxVector(5, 0, 0)), 5.0, tolerance) && result;
  result = withinTolerance(a.distanceTo(OxVector(0, 1.5, 0)), 0.0, tolerance) && result;
  result = withinTolerance(a.distanceTo(OxVector(0, 5, 0)), 3.0, tolerance) && result;
  OxLineSegment s(OxVector(5, 1, 0), OxVector(5, -1, 0));
  result = withinTolerance(a.distanceTo(s), 5.0, tolerance) && result;
  s.setEndpoint0(OxVector(5, 1, 0));
  s.setEndpoint1(OxVector(-5, 1, 0));
  // The segment crosses the plane at (0, 1, 0), within the radius of 2, so the distance is 0; the
  // next one crosses at (0, 5, 0), 3 beyond the rim.
  result = withinTolerance(a.distanceTo(s), 0.0, tolerance) && result;
  s.setEndpoint0(OxVector(5, 5, 0));
  s.setEndpoint1(OxVector(-5, 5, 0));
  result = withinTolerance(a.distanceTo(s), 3.0, tolerance) && result;

  // Hits: through the disk three quarters along a segment of length 20; then
  // through the plane outside the disk, and short of the plane.
  s.setEndpoint0(OxVector(15, 0, 0));
  s.setEndpoint1(OxVector(-5, 0, 0));
  OxShapePointEvent e;
  a.intersectLineSegment(s, e);
  // The crossing parameter is 15 / 20 = 0.75 and the event holds the length 0.75 * 20 = 15, not
  // the parameter.
  result = e.isImpacted() && withinTolerance(e.distance(), 15.0, tolerance) && result;
  s.setEndpoint0(OxVector(-10, 3, 0));
  s.setEndpoint1(OxVector(10, 3, 0));
  // A miss leaves the event as it was, so the earlier hit has to be cleared or it would be read as
  // a hit of this segment.
  e.setIsImpacted(false);
  a.intersectLineSegment(s, e);
  result = !e.isImpacted() && result;
  s.setEndpoint0(OxVector(-10, 0, 0));
  s.setEndpoint1(OxVector(-3, 0, 0));
  e.setIsImpacted(false);
  a.intersectLineSegment(s, e);
  // The carrier line does pass through the centre, but at r = 10 / 7, beyond the segment's end;
  // only the range test on r rejects it.
  result = !e.isImpacted() && result;
  return OxXml::copySelfTest(a) && result;
}

bool OxCircle::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxCircle::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxCircle::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Only members registered here take part in the XML form. A new persistent member also needs
// adding to the copy constructor, the assignment and operator==.
void OxCircle::registerComponents() {
  registerComponent(OxGeom::OxPlaneToken, &m_plane);
  registerComponent(OxGeom::OxRadiusToken, &m_radius);
}

bool OxCircle::operator==(OxCircle const& other) const {
  return OxXmlCompoundType::operator==(other) && m_plane == other.m_plane && m_radius == other.m_radius;
}

OxPlane const& OxCircle::plane() const { return m_plane; }

void OxCircle::setPlane(OxPlane const& plane) { m_plane = plane; }

double OxCircle::radius() const { return m_radius.value(); }

void OxCircle::setRadius(double radius) { m_radius = radius; }

// The centre is not stored separately, so setPlane moves the disk as well as tilting it.
OxVector const& OxCircle::center() const { return m_plane.basePoint(); }

OxVector const& OxCircle::normal() const { return m_plane.normal(); }

OxProximity::Disk OxCircle::disk() const { return OxProximity::Disk{center(), normal(), radius()}; }

double OxCircle::distanceTo(OxLineSegment const& segment) const {
  double r;
  OxVector nearest;
  return OxProximity::segmentDisk(disk(), segment.geometry(), r, nearest);
}

double OxCircle::distanceTo(OxLineSegment const& segment, double& r, OxVector& nearest) const {
  return OxProximity::segmentDisk(disk(), segment.geometry(), r, nearest);
}

double OxCircle::distanceTo(OxVector const& q) const {
  OxVector nearest;
  return OxProximity::pointDisk(disk(), q, nearest);
}

double OxCircle::distanceTo(OxVector const& q, OxVector& nearest) const {
  return OxProximity::pointDisk(disk(), q, nearest);
}

// Comparing squares avoids a root, and the rim itself counts: with radius 2, a foot 1.5 from the
// centre gives 2.25 <= 4. The foot is written before the test, so the caller has it also when the
// result is false.
bool OxCircle::calculateProjectionPoint(OxVector const& q, OxVector& foot) const {
  m_plane.calculateProjectionPoint(q, foot);
  return (foot - center()).magSquared() <= radius() * radius();
}

bool OxCircle::lineIntersectionWithPlane(OxLineSegment const& segment, bool& inside, double& r,
                                         OxVector& x) const {
  return OxProximity::lineMeetsDiskPlane(disk(), segment.geometry(), inside, r, x);
}

void OxCircle::intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const {
  bool inside;
  double r;
  OxVector x;
  // The call has to be tested first, because for a parallel segment r is never set. Both segment
  // ends count as part of the segment, so r = 0 and r = 1 pass.
  if (!lineIntersectionWithPlane(segment, inside, r, x) || !inside || r < 0.0 || r > 1.0) return;
  event.recordHit(r * segment.length());
}

// The direction's length scales the result: length 2 with radius 3 lands 6 from the centre. It is
// not projected either, so a part along the normal takes the point out of the plane.
void OxCircle::pointOnEdge(OxVector const& direction, OxVector& point) const {
  point = center() + direction * radius();
}

OxCircle operator*(OxOrientation const& r, OxCircle const& circle) {
  return OxCircle(r * circle.plane(), circle.radius());
}

// The radius is carried over unscaled, so the result is the image of the disk only when xf
// preserves lengths.
OxCircle operator*(OxCoordinateSystemTransformation const& xf, OxCircle const& circle) {
  return OxCircle(xf * circle.plane(), circle.radius());
}
