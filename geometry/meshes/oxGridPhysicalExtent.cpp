/*
 * Holds a grid of points with data-carrying bricks and answers the general mesh interface for it.
 * Reading fills the registered members through the base class, then checks them and restores the
 * earlier state if a number is not finite. The distance and intersection queries work on m_Points
 * alone, and the stored extent serves only as a fallback for the point test. getData() flattens
 * the brick values into a buffer that is kept until assignment or a read drops it, so buffer and
 * count are derived state and take no part in copying, comparison or the registered components.
 * The facet functions return constants, with a group count of 0 to match.
 */
#include "geometry/meshes/oxGridPhysicalExtent.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxGridPhysicalExtent::classToken() { return OxGeom::OxGridPhysicalExtentToken; }

OxGridPhysicalExtent::OxGridPhysicalExtent() = default;

// The members are filled by the assignment operator, so the list of members to copy stands in one
// place. The copy starts without a data buffer, and init() runs last, when the values are already
// in place.
OxGridPhysicalExtent::OxGridPhysicalExtent(OxGridPhysicalExtent const& other) : OxBasePhysicalExtent(other) {
  *this = other;
  init();
}

OxGridPhysicalExtent::~OxGridPhysicalExtent() = default;

OxGridPhysicalExtent& OxGridPhysicalExtent::operator=(OxGridPhysicalExtent const& other) {
  // More than a shortcut: without it, assigning a grid to itself would free its own data buffer
  // below and invalidate pointers handed out by getData().
  if (this == &other) return *this;
  OxBasePhysicalExtent::operator=(other);
  m_Bricks = other.m_Bricks;
  m_BrickDataFormat = other.m_BrickDataFormat;
  m_BrickLutScale = other.m_BrickLutScale;
  m_BrickMinSize = other.m_BrickMinSize;
  m_BrickMaxSize = other.m_BrickMaxSize;
  m_BrickCellSize = other.m_BrickCellSize;
  m_BrickInflection = other.m_BrickInflection;
  m_BrickLutTable = other.m_BrickLutTable;
  // The buffer belongs to the old bricks of this grid. Pointers that callers got from its
  // getData() are invalid from here on.
  m_pDataBuffer.reset();
  m_DataCount = 0;
  return *this;
}

bool OxGridPhysicalExtent::operator==(OxGridPhysicalExtent const& o) const {
  // The brick counts are compared before the loop, which indexes both lists with the same i and
  // would otherwise run past the end of a shorter one.
  if (!OxBasePhysicalExtent::operator==(o) || m_Bricks.size() != o.m_Bricks.size()) return false;
  for (unsigned i = 0; i < m_Bricks.size(); ++i)
    if (m_Bricks[i] != o.m_Bricks[i]) return false;
  return m_BrickDataFormat.value() == o.m_BrickDataFormat.value() &&
         m_BrickLutScale.value() == o.m_BrickLutScale.value() &&
         m_BrickMinSize.value() == o.m_BrickMinSize.value() &&
         m_BrickMaxSize.value() == o.m_BrickMaxSize.value() &&
         m_BrickCellSize.value() == o.m_BrickCellSize.value() &&
         m_BrickInflection.value() == o.m_BrickInflection.value() && m_BrickLutTable == o.m_BrickLutTable;
}

OxXmlObject* OxGridPhysicalExtent::clone() const { return new OxGridPhysicalExtent(*this); }
OxXmlObject* OxGridPhysicalExtent::newObject() const { return new OxGridPhysicalExtent(); }

// Both objects must have the same dynamic type, which makes the static_cast valid; null is ruled
// out first, since typeid on a dereferenced null pointer throws.
bool OxGridPhysicalExtent::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGridPhysicalExtent const*>(other);
}

OxGridPhysicalExtent OxGridPhysicalExtent::testObject() {
  OxGridPhysicalExtent grid;
  OxXmlVectorVector table;
  table.pushBack(OxVector(1, 0, 0));
  table.pushBack(OxVector(0, 1, 0));
  table.pushBack(OxVector(0, 0, 1));
  table.pushBack(OxVector(1, 1, 1));
  grid.setLutTable(table);
  return grid;
}

// Tests a fresh test object, not this grid, so the result does not depend on the values held here.
bool OxGridPhysicalExtent::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxGridPhysicalExtent.xml", classToken());
}

bool OxGridPhysicalExtent::read(OxXmlReader& reader) {
  // A full copy taken before the base class overwrites the members; it is the only way back if a
  // value turns out to be unusable.
  OxGridPhysicalExtent const before(*this);
  bool const result = OxBasePhysicalExtent::read(reader);
  // The check runs whatever the base read returned. It matters for the queries below: a NaN in the
  // first point would stay in the box of checkIntersect(point), whose comparisons would then be
  // false for every point.
  if (!coordinatesAreFinite(reader) || !volumeIsFinite(reader)) {
    *this = before;
    return false;
  }
  // Values read later must not hide behind a buffer built before.
  m_pDataBuffer.reset();
  m_DataCount = 0;
  // The base result is passed on unchanged. The rollback above belongs to values that are not
  // finite, not to a false from the base read.
  return result;
}

// The groups are tested one after the other and a later fault replaces the name of an earlier one,
// so there is one message at most. With an infinite scale and a NaN in a brick, the message names
// the brick data.
bool OxGridPhysicalExtent::volumeIsFinite(OxXmlReader const& reader) const {
  auto finite = [](OxVector const& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  char const* bad = nullptr;
  if (!std::isfinite(m_BrickLutScale.value())) bad = "brickLutScale";
  if (!finite(m_BrickMinSize.value()) || !finite(m_BrickMaxSize.value())) bad = "volume extent";
  if (!finite(m_BrickCellSize.value()) || !finite(m_BrickInflection.value())) bad = "cell size or inflection";
  for (unsigned i = 0; i < m_BrickLutTable.size(); ++i)
    if (!finite(m_BrickLutTable[i])) bad = "brickLutTable";
  for (unsigned i = 0; i < m_Bricks.size(); ++i)
    if (!std::isfinite(m_Bricks[i].data())) bad = "brick data";
  if (!bad) return true;
  Ox::Print::instance().write(4, "gridPhysicalExtent::read(): %s is not finite, near line %d\n", bad,
                              reader.lineCountOfFile());
  return false;
}

bool OxGridPhysicalExtent::write(OxXmlWriter& writer) const { return OxBasePhysicalExtent::write(writer); }

// Ties each token to the address of a member of this object. The data buffer and its count are
// left out because getData() can rebuild them from the bricks.
void OxGridPhysicalExtent::registerComponents() {
  OxBasePhysicalExtent::registerComponents();
  registerComponent(OxGeom::OxBricksToken, &m_Bricks);
  registerComponent(OxGeom::OxBrickCellSizeToken, &m_BrickCellSize);
  registerComponent(OxGeom::OxBrickMinSizeToken, &m_BrickMinSize);
  registerComponent(OxGeom::OxBrickMaxSizeToken, &m_BrickMaxSize);
  registerComponent(OxGeom::OxBrickLutScaleToken, &m_BrickLutScale);
  registerComponent(OxGeom::OxBrickDataFormatToken, &m_BrickDataFormat);
  registerComponent(OxGeom::OxBrickInflectionToken, &m_BrickInflection);
  registerComponent(OxGeom::OxBrickLutTableToken, &m_BrickLutTable);
}

OxToken OxGridPhysicalExtent::token() const { return classToken(); }

// Own data.

void OxGridPhysicalExtent::getVolumeValues(double& lutScale, OxVector& minSize, OxVector& maxSize,
                                           OxVector& cellSize, OxVector& inflection) const {
  lutScale = m_BrickLutScale.value();
  minSize = m_BrickMinSize.value();
  maxSize = m_BrickMaxSize.value();
  cellSize = m_BrickCellSize.value();
  inflection = m_BrickInflection.value();
}

// Takes the values as they are: neither finiteness nor the order of the two corners is checked
// here. The point test uses the corners as its box when the grid has no points.
void OxGridPhysicalExtent::setVolumeValues(double const& lutScale, OxVector const& minSize,
                                           OxVector const& maxSize, OxVector const& cellSize,
                                           OxVector const& inflection) {
  m_BrickLutScale = lutScale;
  m_BrickMinSize = minSize;
  m_BrickMaxSize = maxSize;
  m_BrickCellSize = cellSize;
  m_BrickInflection = inflection;
}

double const* OxGridPhysicalExtent::getData() {
  // A buffer that exists is returned as it is, so repeated calls cost nothing and give the same
  // pointer. The caller must not delete it, and must fetch it again after assigning to the grid or
  // reading into it.
  if (m_pDataBuffer) return m_pDataBuffer.get();
  unsigned const n = m_Bricks.size();
  // At least one element is allocated, so an empty grid also gets an array. That element is left
  // uninitialised; dataSize() is then 0 and tells the caller to read nothing.
  m_pDataBuffer.reset(new double[std::max(n, 1u)]);
  m_DataCount = 0;
  // m_DataCount is both the write position and the final count: three bricks fill the entries 0 to
  // 2 and leave it at 3.
  for (unsigned i = 0; i < n; ++i) m_pDataBuffer[m_DataCount++] = m_Bricks[i].data();
  return m_pDataBuffer.get();
}

// Shape queries on the bare points.

double OxGridPhysicalExtent::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                        OxShapeProximityDescriptor const& descriptor,
                                        OxSystemShapeProximityState& state) const {
  // Types 1 and 2 go on to the general shape distance. Others get the failure value rather than a
  // number that could be taken for a real distance; the 10 in the message is this class's own
  // type().
  unsigned const otherType = other.type();
  if (otherType != 1 && otherType != 2) {
    Ox::Print::instance().write(
        4, "OxGridPhysicalExtent::distanceTO-->Check from shapeID (%d) to shapeID (%d) not supported\n", 10,
        static_cast<int>(otherType));
    return failedDistance();
  }
  return OxShape::distanceTo(other, xf, descriptor, state);
}

double OxGridPhysicalExtent::distanceTo(OxLineSegment const& segment) const {
  checkIntersect(segment);
  double best = 1e300;
  for (unsigned i = 0; i < m_Points.size(); ++i) best = std::min(best, segment.distanceTo(m_Points[i]));
  return best;
}

// Measures to the points only, not to the volume between them. With grid points (0, 0, 0) and (2,
// 0, 0), the point (1, 0, 0) has distance 1, although checkIntersect(point) reports it as inside.
double OxGridPhysicalExtent::distanceTo(OxVector const& point) const {
  double best = 1e300;
  for (unsigned i = 0; i < m_Points.size(); ++i) best = std::min(best, (m_Points[i] - point).mag());
  return best;
}

bool OxGridPhysicalExtent::checkIntersect(OxShape const& other,
                                          OxCoordinateSystemTransformation const& /*xf*/,
                                          OxShapeProximityDescriptor const& /*descriptor*/,
                                          OxSystemShapeProximityState& /*state*/,
                                          ShapeKeyPairList* /*collisionPairs*/) const {
  unsigned const otherType = other.type();
  if (otherType > 2) {
    Ox::Print::instance().write(
        4, "OxGridPhysicalExtent::checkIntersect-->Check from shapeID (%d) to shapeID (%d) not supported\n",
        10, static_cast<int>(otherType));
    return false;
  }
  unsigned const n = m_Points.size();
  // The modulo closes the polyline: four points give the segments 0-1, 1-2, 2-3 and 3-0. A single
  // point gives a segment of no length, and without points the loop does not run and the answer is
  // false. The first hit ends the search.
  for (unsigned i = 0; i < n; ++i)
    if (other.checkIntersect(OxLineSegment(m_Points[i], m_Points[(i + 1) % n]))) return true;
  return false;
}

bool OxGridPhysicalExtent::checkIntersect(OxLineSegment const& /*segment*/) const { return false; }

void OxGridPhysicalExtent::intersectLineSegment(OxLineSegment const& /*segment*/,
                                                OxShapePointEvent& /*event*/) const {
  Ox::Print::instance().write(4, "OxGridPhysicalExtent::intersectLineSegment() not implemented.\n");
}

bool OxGridPhysicalExtent::checkIntersect(OxVector const& point) const {
  // The nodes span the volume in the shape's frame (a transform moves them,
  // not the stored extent); without nodes the stored extent is all there is.
  OxVector lo = m_BrickMinSize.value(), hi = m_BrickMaxSize.value();
  if (m_Points.size() > 0) {
    // The box starts at the first point, not at the stored corners, so a stale extent cannot widen
    // it; the loop can therefore begin at index 1.
    lo = hi = m_Points[0];
    for (unsigned i = 1; i < m_Points.size(); ++i) {
      OxVector const& p = m_Points[i];
      lo = OxVector(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
      hi = OxVector(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
  }
  // The bounds belong to the volume. With nodes (0, 0, 0) and (2, 1, 3), the point (2, 1, 3) is
  // inside and (2.1, 1, 3) is not. A single node gives a box that contains just that node.
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
         point.z <= hi.z;
}

// Appends this grid without clearing the list. The entry is a borrowed pointer, valid as long as
// the grid lives, and it gives write access although the method is const.
void OxGridPhysicalExtent::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  meshes.push_back(const_cast<OxGridPhysicalExtent*>(this));
}

OxBasePhysicalExtent* OxGridPhysicalExtent::physicalExtent() const {
  return const_cast<OxGridPhysicalExtent*>(this);
}

std::string const& OxGridPhysicalExtent::surfaceProperty() const { return m_TheNullMaterialType; }
void OxGridPhysicalExtent::setSurfaceProperty(std::string const& name) { OxShape::setSurfaceProperty(name); }
// The same 10 is written out in mergeWith() and in the messages of distanceTo() and
// checkIntersect(), so a change here has to be made there too.
unsigned int OxGridPhysicalExtent::type() const { return 10; }
std::string const& OxGridPhysicalExtent::impactedSurface(unsigned int const& /*index*/) const {
  return m_TheNullMaterialType;
}

boost::shared_ptr<OxTriPhysicalExtent const> OxGridPhysicalExtent::triPhysicalExtent() const {
  return boost::shared_ptr<OxTriPhysicalExtent const>();
}

// A grid has no facets to measure an element against: a made-up 0 would
// read as contact.
double OxGridPhysicalExtent::distanceTo(OxGeomTriangle const& /*triangle*/) const {
  Ox::Print::instance().write(4, "OxGridPhysicalExtent::distanceTo(triangle) not supported\n");
  return failedDistance();
}
double OxGridPhysicalExtent::distanceTo(OxRectangle const& /*rectangle*/) const {
  Ox::Print::instance().write(4, "OxGridPhysicalExtent::distanceTo(rectangle) not supported\n");
  return failedDistance();
}
bool OxGridPhysicalExtent::checkIntersect(OxGeomTriangle const& /*triangle*/) const { return false; }

// No facets: fixed answers.

bool OxGridPhysicalExtent::mergeWith(OxBasePhysicalExtent const& other) {
  if (other.type() == 10) {
    // The cast result is of the grid type, which selects the grid overload below; passing `other`
    // itself would call this function again without end. The return value is true for other shape
    // types as well, so it does not tell whether anything was merged.
    if (auto const* grid = dynamic_cast<OxGridPhysicalExtent const*>(&other)) mergeWith(*grid);
  }
  return true;
}

void OxGridPhysicalExtent::mergeWith(OxGridPhysicalExtent const& /*other*/) {}
bool OxGridPhysicalExtent::findVertexNeighborFacetsVector() { return true; }

// Replaces the points without touching the bricks. These hold indices into the point list, so a
// new list must still suit them.
bool OxGridPhysicalExtent::convexHull(OxXmlVectorVector const& points) {
  m_Points = points;
  return convexHull();
}

bool OxGridPhysicalExtent::convexHull() { return true; }

// No neighbour is ever found: the support climb of a grid flagged convex
// stops at its start vertex instead of stepping to vertex 0 forever.
bool OxGridPhysicalExtent::bestNeighbor(OxVector const& /*direction*/, double& /*best*/,
                                        unsigned& /*index*/) const {
  return false;
}

// The true here, as in the radius variant below, does not mean that a point has moved: the
// arguments are ignored and the grid stays as it is.
bool OxGridPhysicalExtent::deformUsingMFSNeighbor(unsigned const&, OxVector const&, OxVector const&,
                                                  double const&, OxVector const&, OxXmlVectorVector const&) {
  return true;
}

bool OxGridPhysicalExtent::deformInRadiusNeighbor(unsigned const&, OxVector const&, double const&,
                                                  OxVector const&, OxXmlVectorVector const&, bool const&) {
  return true;
}

// With no groups, a caller looping over groups and facets never reaches the index functions below.
// Their 0 is a filler and not a usable index, since a grid may have no points at all.
unsigned OxGridPhysicalExtent::numberOfGroups() const { return 0; }
unsigned OxGridPhysicalExtent::numberOfFacetsInGroup(unsigned const&) const { return 0; }
unsigned OxGridPhysicalExtent::numberOfPointsInFacet(unsigned const&, unsigned const&) const { return 0; }
unsigned OxGridPhysicalExtent::numberOfNormalsInFacet(unsigned const&, unsigned const&) const { return 0; }
unsigned OxGridPhysicalExtent::getClosestPointID(OxVector const&, unsigned const&) const { return 0; }
unsigned OxGridPhysicalExtent::getFacetPointIndex(unsigned const&, unsigned const&, unsigned const&) const {
  return 0;
}
unsigned OxGridPhysicalExtent::getFacetPointIndexNoCheck(unsigned const&, unsigned const&, unsigned const&) {
  return 0;
}
unsigned OxGridPhysicalExtent::getFacetNormalIndex(unsigned const&, unsigned const&, unsigned const&) const {
  return 0;
}
unsigned OxGridPhysicalExtent::getFacetNormalIndexNoCheck(unsigned const&, unsigned const&, unsigned const&) {
  return 0;
}
// The result is a reference, so it has to name a member; a temporary empty string would be gone on
// return. getPolygon() returns its empty polygon member for the same reason.
std::string const& OxGridPhysicalExtent::getGroupSurfaceKey(unsigned const&) const {
  return m_EmptySurfaceKey;
}
OxPlane OxGridPhysicalExtent::getFacetPlane(unsigned const&, unsigned const&) const {
  return OxPlane::nullObject();
}
bool OxGridPhysicalExtent::checkFacetIntersect(unsigned, unsigned, OxVector const&) const { return false; }
bool OxGridPhysicalExtent::checkFacetIntersect(unsigned, unsigned, OxLineSegment const&) const {
  return false;
}
OxPolygon const& OxGridPhysicalExtent::getPolygon(unsigned, unsigned) const { return m_EmptyPolygon; }
void OxGridPhysicalExtent::setPointCollectionPointer() {}
void OxGridPhysicalExtent::validateNormals() {}

// Works on a copy, so the argument is unchanged. The qualified call runs the base class's version
// directly, without virtual dispatch. The stored corners stay where they were, which is why the
// point test prefers the box of the moved points. The copy has no data buffer until its own
// getData() is called.
OxGridPhysicalExtent transform(OxCoordinateSystemTransformation const& xf, OxGridPhysicalExtent const& grid) {
  OxGridPhysicalExtent copy(grid);
  copy.OxBasePhysicalExtent::transformBy(xf);
  return copy;
}
