/*
 * Keeps a box as two corner vectors and supplies the overlap tests, growth and size measures for
 * code that compares or encloses boxes. The corners are registered with the compound base, to
 * which reading and writing are passed on. Growth widens the corners in place, so a box around a
 * list is made by taking over the first box and then expanding over the whole list.
 */
#include "geometry/convex/oxAxisAlignedBoundingBox.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCapsule.h"
#include "xml/oxSelfTestRoundTrip.h"

OxAxisAlignedBoundingBox::OxAxisAlignedBoundingBox() = default;

OxAxisAlignedBoundingBox::OxAxisAlignedBoundingBox(double xMin, double xMax, double yMin, double yMax,
                                                   double zMin, double zMax)
    : m_min(OxVector(xMin, yMin, zMin)), m_max(OxVector(xMax, yMax, zMax)) {}

OxAxisAlignedBoundingBox::OxAxisAlignedBoundingBox(std::vector<OxAxisAlignedBoundingBox>& boxes) {
  if (boxes.empty()) return;
  // Starting from the first box, not from the origin: a list of boxes away
  // from the origin must not be stretched to reach it.
  m_min = OxVector(boxes[0].xMin(), boxes[0].yMin(), boxes[0].zMin());
  m_max = OxVector(boxes[0].xMax(), boxes[0].yMax(), boxes[0].zMax());
  // The first box is visited again, which changes nothing, since no limit lies outside itself.
  for (OxAxisAlignedBoundingBox const& b : boxes) expandSelfToInclude(b);
}

OxAxisAlignedBoundingBox::OxAxisAlignedBoundingBox(OxAxisAlignedBoundingBox const& other)
    : OxXmlCompoundType(other), m_min(other.m_min), m_max(other.m_max) {}

OxAxisAlignedBoundingBox::~OxAxisAlignedBoundingBox() = default;

OxAxisAlignedBoundingBox& OxAxisAlignedBoundingBox::operator=(OxAxisAlignedBoundingBox const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_min = other.m_min;
    m_max = other.m_max;
  }
  return *this;
}

OxToken const& OxAxisAlignedBoundingBox::classToken() { return OxGeom::OxAxisAlignedBoundingBoxToken; }
OxToken const& OxAxisAlignedBoundingBox::token() const { return classToken(); }

// The caller owns the new object and has to delete it; the same holds for newObject, which gives a
// zero box instead of a copy.
OxXmlObject* OxAxisAlignedBoundingBox::clone() const { return new OxAxisAlignedBoundingBox(*this); }
OxXmlObject* OxAxisAlignedBoundingBox::newObject() const { return new OxAxisAlignedBoundingBox(); }

// The null test has to come first, because typeid on a dereferenced null pointer throws. Equal
// dynamic types then make the static_cast valid, and an object of a derived class never equals a
// plain box.
bool OxAxisAlignedBoundingBox::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxAxisAlignedBoundingBox const*>(other);
}

// Each check is joined with ok, so one failure stays recorded while the later checks still run.
// The bounds used are exact in binary, which is why plain == is enough.
bool OxAxisAlignedBoundingBox::selfTest() const {
  OxAxisAlignedBoundingBox a;
  bool ok = OxXml::roundTripSelfTest(a, "OxAxisAlignedBoundingBox.xml", classToken(),
                                     OxXml::OxRoundTripChecks::WithoutCopy);
  // The capsule's segment widened by its radius on every axis.
  OxCapsule capsule = OxCapsule::testObject();
  capsule.setRadius(0.5);
  a.resize(capsule);
  ok = a.xMax() == 1.5 && a.xMin() == -1.5 && a.yMax() == 0.5 && a.yMin() == -0.5 && a.zMax() == 0.5 &&
       a.zMin() == -0.5 && ok;
  // Each bound moves outward by half the margin.
  a.setXMax(1.0);
  a.setXMin(0.0);
  a.setYMax(1.0);
  a.setYMin(0.0);
  a.setZMax(1.0);
  a.setZMin(0.0);
  a.enlarge(1.0);
  for (double const high : {a.xMax(), a.yMax(), a.zMax()}) ok = high == 1.5 && ok;
  for (double const low : {a.xMin(), a.yMin(), a.zMin()}) ok = low == -0.5 && ok;
  return ok;
}

bool OxAxisAlignedBoundingBox::xmlInit() { return OxXmlCompoundType::xmlInit(); }
bool OxAxisAlignedBoundingBox::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }
bool OxAxisAlignedBoundingBox::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// The base receives the addresses of this object's own corners, so a registration serves this
// object alone and not a copy of it.
void OxAxisAlignedBoundingBox::registerComponents() {
  registerComponent(OxGeom::OxAbbMinExtentToken, &m_min);
  registerComponent(OxGeom::OxAbbMaxExtentToken, &m_max);
}

bool OxAxisAlignedBoundingBox::operator==(OxAxisAlignedBoundingBox const& o) const {
  return OxXmlCompoundType::operator==(o) && m_min.value() == o.m_min.value() &&
         m_max.value() == o.m_max.value();
}

// Two intervals overlap when each one ends no earlier than the other begins: [0, 1] and [1, 2]
// pass, as 1 >= 1 and 2 >= 0.
bool OxAxisAlignedBoundingBox::hasXOverlap(OxAxisAlignedBoundingBox const& o) const {
  return xMax() >= o.xMin() && o.xMax() >= xMin();
}
bool OxAxisAlignedBoundingBox::hasYOverlap(OxAxisAlignedBoundingBox const& o) const {
  return yMax() >= o.yMin() && o.yMax() >= yMin();
}
bool OxAxisAlignedBoundingBox::hasZOverlap(OxAxisAlignedBoundingBox const& o) const {
  return zMax() >= o.zMin() && o.zMax() >= zMin();
}

// Looks for a gap on each axis and stops at the first. For ordinary numbers this agrees with the
// three overlap tests taken together. With a NaN bound they part: every comparison is false, so no
// gap is found here, while the overlap test of that axis reports none.
bool OxAxisAlignedBoundingBox::testIntersection(OxAxisAlignedBoundingBox const& o) const {
  if (o.xMin() > xMax() || xMin() > o.xMax()) return false;
  if (o.yMin() > yMax() || yMin() > o.yMax()) return false;
  if (o.zMin() > zMax() || zMin() > o.zMax()) return false;
  return true;
}

bool OxAxisAlignedBoundingBox::findIntersection(OxAxisAlignedBoundingBox const&,
                                                OxAxisAlignedBoundingBox&) const {
  return false;
}

// Each limit moves only outward. Merging an inverted box of (1e300, -1e300) therefore leaves a box
// of ordinary size unchanged, so an empty facet's box adds nothing to a union.
void OxAxisAlignedBoundingBox::expandSelfToInclude(OxAxisAlignedBoundingBox const& o) {
  OxVector& mn = m_min.value();
  OxVector& mx = m_max.value();
  double const v[6] = {o.xMin(), o.xMax(), o.yMin(), o.yMax(), o.zMin(), o.zMax()};
  if (v[0] < mn.x) mn.x = v[0];
  if (v[1] > mx.x) mx.x = v[1];
  if (v[2] < mn.y) mn.y = v[2];
  if (v[3] > mx.y) mx.y = v[3];
  if (v[4] < mn.z) mn.z = v[4];
  if (v[5] > mx.z) mx.z = v[5];
}

// The present extent stays part of the result: a zero box expanded by a box from 5 to 6 runs from
// 0 to 6, where resizeToVector would give 5 to 6.
void OxAxisAlignedBoundingBox::expandSelfToInclude(OxXmlVectorType<OxAxisAlignedBoundingBox> const& boxes) {
  for (unsigned int i = 0; i < boxes.size(); ++i) expandSelfToInclude(boxes[i]);
}

void OxAxisAlignedBoundingBox::resizeToVector(OxXmlVectorType<OxAxisAlignedBoundingBox> const& boxes) {
  if (boxes.size() == 0) return;
  OxAxisAlignedBoundingBox const& first = boxes[0];
  // Overwriting both corners drops the old extent before the list is merged in.
  m_min = OxVector(first.xMin(), first.yMin(), first.zMin());
  m_max = OxVector(first.xMax(), first.yMax(), first.zMax());
  expandSelfToInclude(boxes);
}

OxVector OxAxisAlignedBoundingBox::midPoint() const {
  return (m_max.value() - m_min.value()) / 2.0 + m_min.value();
}

// The strict comparisons settle ties: extents (2, 3, 3) pick y over x, and z then fails to beat 3,
// so the result is 1.
unsigned int OxAxisAlignedBoundingBox::longestAxis() const {
  OxVector const d = m_max.value() - m_min.value();
  double best = d.x > 0.0 ? d.x : 0.0;
  unsigned int axis = 0;
  if (d.y > best) {
    best = d.y;
    axis = 1;
  }
  if (d.z > best) axis = 2;
  return axis;
}

// The added one keeps a flat box from measuring zero: extents (4, 2, 0) give 5 * 3 * 1 = 15, where
// the plain volume would be 0 for every flat box.
double OxAxisAlignedBoundingBox::errorMetric() const {
  return (OxVector(1, 1, 1) + (m_max.value() - m_min.value())).prod();
}

// A negative margin larger than the extent inverts the box: 0 to 1 with margin -2 becomes 1 to 0,
// and nothing here stops that.
void OxAxisAlignedBoundingBox::enlarge(double const& margin) {
  if (margin == 0.0) return;
  OxVector const half(margin * 0.5, margin * 0.5, margin * 0.5);
  m_min.value() -= half;
  m_max.value() += half;
}

// Replaces the old corners instead of merging with them. The min and max make the order of the
// endpoints irrelevant: x from 1 to -1 with radius 0.5 gives -1.5 to 1.5 either way.
void OxAxisAlignedBoundingBox::resize(OxCapsule const& capsule) {
  OxVector const& a = capsule.lineSegment().endpoint0();
  OxVector const& b = capsule.lineSegment().endpoint1();
  double const r = capsule.radius();
  OxVector& mn = m_min.value();
  OxVector& mx = m_max.value();
  for (unsigned int k = 0; k < 3; ++k) {
    mn[k] = std::min(a[k], b[k]) - r;
    mx[k] = std::max(a[k], b[k]) + r;
  }
}
