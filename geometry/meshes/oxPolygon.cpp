/*
 * Stores one facet of a mesh as three index lists, for corners, normals and raster-map points, and
 * turns them into geometry, triangles, XML and debug output. The corner indices mean something
 * only together with the vertex collection the polygon points at, which copies share and which
 * must be set before point() or plane() is used. Growth of the lists goes through one helper that
 * refuses counts beyond the 16-bit fields. Writing and reading agree on a fixed order of the three
 * lists, and reading replaces them only once the whole facet has been accepted.
 */
#include "geometry/meshes/oxPolygon.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/meshes/oxFacetIndexXml.h"
#include "geometry/meshes/oxTriangle.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlVectorType.h"
#include "xml/oxXmlWriter.h"

namespace {

/// Refuses counts that do not fit the 16-bit fields; else room for n.
bool reserveList(OxPolygonIndexList& list, unsigned int n, char const* operation) {
  if (n > OxFacetIndexXml::MaxCount) {
    Ox::Print::instance().write(4, "OxPolygon::%s(): %u indices, more than %u\n", operation, n,
                                OxFacetIndexXml::MaxCount);
    return false;
  }
  list.reserve(n);
  return true;
}

// The caller must pass exactly n further arguments, each an unsigned int, because va_arg can check
// neither their number nor their type. A refused count returns before the list is touched, so the
// old entries stay.
void setList(OxPolygonIndexList& list, unsigned int n, va_list args, char const* operation) {
  if (!reserveList(list, n, operation)) return;
  list.count = 0;
  for (unsigned int k = 0; k < n; ++k) list.entries[list.count++] = va_arg(args, unsigned int);
}

// Each list is tested against its own length, so an empty or shorter list is left alone while the
// others turn. Entries 0 1 2 3 rotated by k = 1 become 1 2 3 0. A k at or beyond the length
// changes nothing; it is not taken modulo the length.
void rotateList(OxPolygonIndexList& list, unsigned int k) {
  if (list.count > k) std::rotate(list.entries, list.entries + k, list.entries + list.count);
}

char const* const theOwner = "OxPolygon";

}  // namespace

// The index lists are copied entry by entry, because a short list may be held in place and a
// copied pointer would then refer to the other polygon's storage. The vertex collection is shared,
// not copied, so a polygon copied into another mesh must be pointed at that mesh's vertices
// afterwards.
OxPolygon::OxPolygon(OxPolygon const& other)
    : OxXmlObject(other), m_pPointCollection(other.m_pPointCollection) {
  m_PointIndices.assign(other.m_PointIndices.entries, other.m_PointIndices.count);
  m_NormalIndices.assign(other.m_NormalIndices.entries, other.m_NormalIndices.count);
  m_RasterMapIndices.assign(other.m_RasterMapIndices.entries, other.m_RasterMapIndices.count);
}

OxPolygon::~OxPolygon() = default;

OxPolygon& OxPolygon::operator=(OxPolygon const& other) {
  if (this == &other) return *this;
  OxXmlObject::operator=(other);
  m_pPointCollection = other.m_pPointCollection;
  m_PointIndices.assign(other.m_PointIndices.entries, other.m_PointIndices.count);
  m_NormalIndices.assign(other.m_NormalIndices.entries, other.m_NormalIndices.count);
  m_RasterMapIndices.assign(other.m_RasterMapIndices.entries, other.m_RasterMapIndices.count);
  return *this;
}

// The base part is copied, since the named parameter is an lvalue, while the lists are taken over.
// The self-test matters here: without it, moving a polygon onto itself would null its own
// collection pointer.
OxPolygon& OxPolygon::operator=(OxPolygon&& other) noexcept {
  if (this == &other) return *this;
  OxXmlObject::operator=(other);
  m_pPointCollection = other.m_pPointCollection;
  other.m_pPointCollection = nullptr;
  m_PointIndices.take(other.m_PointIndices);
  m_NormalIndices.take(other.m_NormalIndices);
  m_RasterMapIndices.take(other.m_RasterMapIndices);
  return *this;
}

OxPolygon OxPolygon::testObject() {
  OxPolygon polygon;
  polygon.setPointIndices(3, 3u, 4u, 5u);
  return polygon;
}

void OxPolygon::accept(OxXmlObjectVisitor* visitor) { visitor->visit(this); }

OxXmlObject* OxPolygon::clone() const { return new OxPolygon(*this); }

OxXmlObject* OxPolygon::newObject() const { return new OxPolygon(); }

// A null pointer or an object of another type fails the cast and compares unequal.
bool OxPolygon::equality(OxXmlObject const* other) const {
  OxPolygon const* polygon = dynamic_cast<OxPolygon const*>(other);
  return polygon != nullptr && *this == *polygon;
}

bool OxPolygon::selfTest() const {
  // Fan triangulation: n point indices (with as many normal indices) give
  // n - 2 triangles.
  bool ok = true;
  OxPolygon a;
  OxXmlVectorType<OxTriangle> triangles;
  // Each check stands to the left of "&& ok", here and below, so it still runs and reports after
  // an earlier one has failed.
  auto triangulated = [&](unsigned int expected) {
    if (a.triangulize(triangles) && triangles.size() == expected) return true;
    Ox::Print::instance().write(4, "OxPolygon::triangulize error.\n");
    return false;
  };
  for (unsigned int i = 0; i < 6; ++i) {
    a.addPointIndex(i);
    a.addNormalIndex(i);
  }
  a.clearRasterMapIndices();
  ok = triangulated(4) && ok;
  // triangulize() appends to its output, so the list must be emptied before the next count is
  // compared.
  triangles.resize(0);
  a.addPointIndex(6);
  a.addNormalIndex(6);
  ok = triangulated(5) && ok;
  triangles.resize(0);
  a.addPointIndex(7);
  a.addNormalIndex(7);
  ok = triangulated(6) && ok;

  // The right triangle (1, 2, 3), (1, 3, 3), (1, 2, 4) in the plane x = 1.
  OxXmlVectorVector u, s, r;
  for (OxVector const& p : {OxVector(1, 2, 3), OxVector(1, 3, 3), OxVector(1, 2, 4)}) u.pushBack(p);
  for (OxVector const& p : {OxVector(2, 2, 3), OxVector(2, 3, 3), OxVector(2, 2, 4)}) s.pushBack(p);
  for (OxVector const& p : {OxVector(0, 0, 0), OxVector(2, 2, 0), OxVector(4, 2, 0), OxVector(6, 0, 0),
                            OxVector(6, -2, 0), OxVector(4, -4, 0), OxVector(2, -4, 0), OxVector(0, -2, 0)})
    r.pushBack(p);
  a.clear();
  a.setPointCollectionPointer(&u);
  for (unsigned int i = 0; i < 3; ++i) a.addPointIndex(i);
  ok = OxXml::roundTripSelfTest(a, "OxPolygon.xml", OxGeom::OxPolygonToken) && ok;

  OxPolygon c;
  c.setPointCollectionPointer(&s);
  for (unsigned int i = 0; i < 3; ++i) c.addPointIndex(i);
  // The two triangles are the same shape in the parallel planes x = 1 and x = 2, so the distance
  // must be 1 within rounding.
  double const apart = a.distanceTo(c);
  ok = apart <= 1.000000001 && apart + 1e-9 >= 1 && ok;
  // The octagon runs clockwise seen from +z: its normal is (0, 0, -1), and a
  // point above it lies behind it.
  c.clearIndices();
  for (unsigned int i = 0; i < 8; ++i) c.addPointIndex(i);
  c.setPointCollectionPointer(&r);
  double const behind = c.distanceTo(OxVector(2, 0, 0.5));
  ok = behind <= -0.499999999 && behind + 1e-9 >= -0.5 && ok;

  // The edges from the first corner are (0, 1, 0) and (0, 0, 1); their cross product is (1, 0, 0).
  OxPlane const plane = a.plane();
  ok = plane.normal() == OxVector(1, 0, 0) && plane.basePoint() == OxVector(1, 2, 3) && ok;
  ok = a.checkIntersect(OxVector(1, 2.5, 3.3)) && ok;
  // This point lies on the slanted edge from (1, 3, 3) to (1, 2, 4), so the boundary has to count
  // as part of the polygon. The next two points miss for different reasons: one is off the plane,
  // the other in the plane but outside the edges.
  ok = a.checkIntersect(OxVector(1, 2.5, 3.5)) && ok;
  ok = !a.checkIntersect(OxVector(3, 2.5, 3.5)) && ok;
  ok = !a.checkIntersect(OxVector(1, 3.5, 3.5)) && ok;
  // The first segment lies in the triangle's plane and starts at a corner, the second runs
  // parallel one unit away, and the third pierces the interior at (1, 2.5, 3.1).
  ok = a.checkIntersect(OxLineSegment(OxVector(1, 2, 4), OxVector(1, 2.5, 3.2))) && ok;
  ok = !a.checkIntersect(OxLineSegment(OxVector(2, 2, 4), OxVector(2, 2.5, 3.2))) && ok;
  ok = a.checkIntersect(OxLineSegment(OxVector(0, 2.5, 3.1), OxVector(2, 2.5, 3.1))) && ok;
  return ok;
}

// The vertex collection is left out of the comparison: polygons with equal indices over different
// vertex lists are equal. Counts are compared first, which keeps std::equal from reading past the
// end of the second list.
bool OxPolygon::operator==(OxPolygon const& other) const {
  auto const same = [](OxPolygonIndexList const& a, OxPolygonIndexList const& b) {
    return a.count == b.count && std::equal(a.entries, a.entries + a.count, b.entries);
  };
  return OxXmlObject::operator==(other) && same(m_PointIndices, other.m_PointIndices) &&
         same(m_NormalIndices, other.m_NormalIndices) && same(m_RasterMapIndices, other.m_RasterMapIndices);
}

// Index lists

void OxPolygon::clear() { *this = OxPolygon(); }

// The raster-map indices stay. A caller that refills the polygon with more corners must clear or
// refill them as well, because triangulize() refuses a raster-map list that is neither empty nor
// long enough.
void OxPolygon::clearIndices() {
  clearPointIndices();
  clearNormalIndices();
}

// Only the count drops; the storage is kept for the next filling.
void OxPolygon::clearPointIndices() { m_PointIndices.count = 0; }

void OxPolygon::reservePointIndices(unsigned int n) { reserveList(m_PointIndices, n, "reservePointIndices"); }

void OxPolygon::setPointIndices(unsigned int n, ...) {
  va_list args;
  va_start(args, n);
  setList(m_PointIndices, n, args, "setPointIndices");
  va_end(args);
}

void OxPolygon::clearNormalIndices() { m_NormalIndices.count = 0; }

void OxPolygon::reserveNormalIndices(unsigned int n) {
  reserveList(m_NormalIndices, n, "reserveNormalIndices");
}

void OxPolygon::setNormalIndices(unsigned int n, ...) {
  va_list args;
  va_start(args, n);
  setList(m_NormalIndices, n, args, "setNormalIndices");
  va_end(args);
}

void OxPolygon::clearRasterMapIndices() { m_RasterMapIndices.count = 0; }

void OxPolygon::reserveRasterMapIndices(unsigned int n) {
  reserveList(m_RasterMapIndices, n, "reserveRasterMapIndices");
}

void OxPolygon::setRasterMapIndices(unsigned int n, ...) {
  va_list args;
  va_start(args, n);
  setList(m_RasterMapIndices, n, args, "setRasterMapIndices");
  va_end(args);
}

// Makes room for one entry more than the present capacity, then appends. At the largest permitted
// capacity the request is refused with a message and the index is dropped, leaving the list as it
// was.
void OxPolygon::addBeyondCapacity(OxPolygonIndexList& list, unsigned int i, char const* operation) {
  if (!reserveList(list, list.capacity + 1u, operation)) return;
  list.entries[list.count++] = i;
}

void OxPolygon::leftRotateVertices(unsigned int k) {
  rotateList(m_PointIndices, k);
  rotateList(m_NormalIndices, k);
  rotateList(m_RasterMapIndices, k);
}

// Geometry

OxVector const& OxPolygon::point(unsigned int i) const {
  // The lookup has two stages: with point indices 3 4 5, point(1) is vertex 4 of the collection. A
  // failure at either stage yields the zero vector, which a caller cannot tell from a real vertex
  // at the origin except by the message.
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxPolygon::point-->m_pPointCollection NULL\n");
    return OxVector::zeroVector();
  }
  // A vertex beyond the list is as invalid as an index beyond the collection.
  if (i >= m_PointIndices.count || m_PointIndices.entries[i] >= m_pPointCollection->size()) {
    Ox::Print::instance().write(4, "OxPolygon::point-->invalid index\n");
    return OxVector::zeroVector();
  }
  return (*m_pPointCollection)[m_PointIndices.entries[i]];
}

// The plane passes through corner 0, with the right-hand normal of corners 0, 1 and 2; later
// corners have no influence. Three valid indices are needed, since point() puts the zero vector in
// place of a missing corner.
OxPlane OxPolygon::plane() const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxPolygon::plane -->m_pPointCollection NULL\n");
    return OxPlane();
  }
  OxVector const& p0 = point(0);
  OxVector const normal = (point(1) - p0).cross(point(2) - p0).unitVector();
  return OxPlane(p0, normal);
}

// Works on the points passed in, not on the polygon's own collection. Only the first three corners
// determine the normal, and each corner then gets the same normalIndex: a quadrilateral with index
// 7 ends with 7 7 7 7. The caller has to store the returned normal at that position of its normal
// list. On false, neither `normal` nor the indices have changed.
bool OxPolygon::calculateNormal(OxXmlVectorVector const& points, OxVector& normal,
                                unsigned int const& normalIndex) {
  // Fewer than three vertex indices would read beyond the list.
  if (points.size() < 3 || m_PointIndices.count < 3) {
    Ox::Print::instance().write(4, "OxPolygon::calculateNormal less than 3 points\n");
    return false;
  }
  unsigned int const i0 = m_PointIndices.entries[0];
  unsigned int const i1 = m_PointIndices.entries[1];
  unsigned int const i2 = m_PointIndices.entries[2];
  unsigned int const size = points.size();
  if (i0 >= size || i1 >= size || i2 >= size) {
    Ox::Print::instance().write(4,
                                "OxPolygon::calculateNormal point index out of bound: %lu\t%lu\t%lu\t%lu\n",
                                static_cast<unsigned long>(size), static_cast<unsigned long>(i0),
                                static_cast<unsigned long>(i1), static_cast<unsigned long>(i2));
    return false;
  }
  // The cross product of these two reversed edges equals that of the edges from corner 0 used in
  // plane(), so both methods agree on the side the normal points to.
  normal = (points[i0] - points[i1]).cross(points[i1] - points[i2]).unitVector();
  m_NormalIndices.count = 0;
  // The loop below writes without a capacity check, so the room has to be made first. The count
  // comes from a list already within the limit.
  reserveNormalIndices(m_PointIndices.count);
  for (unsigned int k = 0; k < m_PointIndices.count; ++k)
    m_NormalIndices.entries[m_NormalIndices.count++] = normalIndex;
  return true;
}

// Splits the polygon into a fan around corner 0: corners 10 11 12 13 give (10, 11, 12) and (10,
// 12, 13). The triangles keep the polygon's orientation, and they cover it exactly when it is
// convex. Fewer than three corners add nothing and still return true.
bool OxPolygon::triangulize(OxXmlVectorType<OxTriangle>& triangles) const {
  // Checked before the loop so that a refusal leaves the output untouched and the loop can index
  // all lists by corner. Raster-map indices may be missing altogether, but not in part.
  if (m_NormalIndices.count < m_PointIndices.count ||
      (m_RasterMapIndices.count != 0 && m_RasterMapIndices.count < m_PointIndices.count)) {
    Ox::Print::instance().write(4, "OxPolygon::triangulize not enough normal or texture indices\n");
    return false;
  }
  OxTriangle triangle;
  for (unsigned int j = 2; j < m_PointIndices.count; ++j) {
    triangle.setPointIndices(m_PointIndices.entries[0], m_PointIndices.entries[j - 1],
                             m_PointIndices.entries[j]);
    triangle.setNormalIndices(m_NormalIndices.entries[0], m_NormalIndices.entries[j - 1],
                              m_NormalIndices.entries[j]);
    if (m_RasterMapIndices.count > 0)
      triangle.setRasterMapIndices(m_RasterMapIndices.entries[0], m_RasterMapIndices.entries[j - 1],
                                   m_RasterMapIndices.entries[j]);
    triangles.vectorContainer().push_back(triangle);
  }
  return true;
}

// XML

bool OxPolygon::writeIndexArray(unsigned int const* const& array, unsigned short const& count,
                                OxXmlWriter& writer) const {
  OxFacetIndexXml::writeIndexElement(writer, array, count);
  return true;
}

// An empty list still gets its element, because readIndexElements() tells the three lists apart by
// their order alone.
bool OxPolygon::write(OxXmlWriter& writer) const {
  bool const result = OxXmlObject::write(writer);
  writer.writeStartTag(OxGeom::OxPointIndicesToken);
  writeIndexArray(m_PointIndices.entries, m_PointIndices.count, writer);
  writer.writeEndTag();
  writer.writeStartTag(OxGeom::OxNormalIndicesToken);
  writeIndexArray(m_NormalIndices.entries, m_NormalIndices.count, writer);
  writer.writeEndTag();
  writer.writeStartTag(OxGeom::OxRasterMapPointIndicesToken);
  writeIndexArray(m_RasterMapIndices.entries, m_RasterMapIndices.count, writer);
  writer.writeEndTag();
  return result;
}

// `array` may be the entry pointer of one of this polygon's lists, recognised by the pointer's
// address, or one held elsewhere. Only the latter may be passed to delete[], so it must be null or
// come from new[]. When the element cannot be read, the array and its counts stay as they were.
bool OxPolygon::readIndexArray(unsigned int*& array, unsigned short& count, unsigned short& capacity,
                               OxXmlReader& reader) {
  OxFacetIndexXml::IndexList entries;
  if (OxFacetIndexXml::readIndexElement(reader, theOwner, 0, entries) != OxFacetIndexXml::Result::Read)
    return false;
  // The polygon's own lists may keep short ones in place; a list held
  // elsewhere gets heap storage of exactly its size.
  for (OxPolygonIndexList* own : {&m_PointIndices, &m_NormalIndices, &m_RasterMapIndices})
    if (&array == &own->entries) {
      own->assign(entries.begin(), entries.size());
      return true;
    }
  delete[] array;
  array = entries.size() > 0 ? new unsigned int[entries.size()] : nullptr;
  std::copy(entries.begin(), entries.end(), array);
  count = static_cast<unsigned short>(entries.size());
  capacity = count;
  return true;
}

// Collects the three lists in temporaries and assigns them only after finishFacet() has accepted
// the end of the facet, so on false the polygon keeps its former indices. A refused list has one
// more level skipped before the return; an ended one does not.
bool OxPolygon::readIndexElements(OxXmlReader& reader, char const* owner) {
  OxFacetIndexXml::IndexList lists[3];
  for (OxFacetIndexXml::IndexList& list : lists) {
    OxFacetIndexXml::Result const result = OxFacetIndexXml::readIndexElement(reader, owner, 0, list);
    if (result == OxFacetIndexXml::Result::Ended) return false;
    if (result == OxFacetIndexXml::Result::Refused) {
      OxFacetIndexXml::skipLevels(reader, 1);
      return false;
    }
  }
  if (!OxFacetIndexXml::finishFacet(reader, owner)) return false;
  m_PointIndices.assign(lists[0].begin(), lists[0].size());
  m_NormalIndices.assign(lists[1].begin(), lists[1].size());
  m_RasterMapIndices.assign(lists[2].begin(), lists[2].size());
  return true;
}

bool OxPolygon::read(OxXmlReader& reader) {
  // Reader mode 3 counts as success and leaves the lists unchanged. Any mode other than 1 is then
  // refused with the line number.
  if (reader.mode() == 3) return true;
  if (reader.mode() != 1) {
    Ox::Print::instance().write(4, "OxPolygon::read(): expected the index elements (line %d)\n",
                                reader.lineCountOfFile());
    return false;
  }
  return readIndexElements(reader, theOwner);
}

bool OxPolygon::writeSchema(OxXmlSchema& schema) const {
  bool const result = OxXmlObject::writeSchema(schema);
  OxFacetIndexXml::writeIndexElementSchema(schema, OxGeom::OxPointIndicesToken);
  OxFacetIndexXml::writeIndexElementSchema(schema, OxGeom::OxNormalIndicesToken);
  OxFacetIndexXml::writeIndexElementSchema(schema, OxGeom::OxRasterMapPointIndicesToken);
  return result;
}

// Writes a script with two matrices, one row per polygon: the point indices under a name made from
// the file name, then the normal indices under the name normalIndex.
bool OxPolygon::dump(OxXmlVectorType<OxPolygon> polygons, char const* fileName) {
  std::FILE* file = std::fopen(fileName, "w");
  if (file == nullptr) return false;
  std::string name(fileName);
  // The folder is cut off before the extension is looked for, so a dot in a folder name cannot
  // shorten the result: "a.b/polys.m" gives polys.
  std::size_t const slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  std::size_t const dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  std::fprintf(file, "%s=[...\n", name.c_str());
  for (OxPolygon const& polygon : polygons.vectorContainer()) {
    for (unsigned int k = 0; k < polygon.numPoints(); ++k) std::fprintf(file, "%u ", polygon.pointIndex(k));
    std::fprintf(file, "\n");
  }
  std::fprintf(file, "]\n\n normalIndex = [ ...\n");
  for (OxPolygon const& polygon : polygons.vectorContainer()) {
    for (unsigned int k = 0; k < polygon.numNormals(); ++k) std::fprintf(file, "%u ", polygon.normalIndex(k));
    std::fprintf(file, "\n");
  }
  std::fprintf(file, "]\n");
  // Buffered output may fail only when it is flushed, so the result of closing decides whether the
  // dump succeeded.
  return std::fclose(file) == 0;
}

// The visitor's step for polygons (declared with the visitor in oxXml).
void OxXmlObjectVisitor::visit(OxPolygon* polygon) {
  // Presents the polygon to processObject() first, then each index list as if it were a child. For
  // point indices 3 4 5 the list's descriptions are the token's name followed by " (3)", then
  // "point indices", then "3 4 5".
  static std::string const label = typeid(OxPolygon*).name();
  currentObject = polygon;
  descriptions.clear();
  descriptions.push_back(label);
  // The polygon's own token must be read here, since the loop below overwrites currentToken with
  // the token of each list.
  descriptions.push_back(currentToken.localName());
  processObject();
  // The polygon is on the stack only while its lists are processed, so they appear one level below
  // it; the pop at the end must match this push.
  depthStack.push_front(polygon);
  struct List {
    OxToken const* token;
    char const* label;
    unsigned int const* entries;
    unsigned short count;
  };
  List const lists[3] = {
      {&OxGeom::OxPointIndicesToken, "point indices", polygon->m_PointIndices.entries,
       polygon->m_PointIndices.count},
      {&OxGeom::OxNormalIndicesToken, "normal indices", polygon->m_NormalIndices.entries,
       polygon->m_NormalIndices.count},
      {&OxGeom::OxRasterMapPointIndicesToken, "rastermap indices", polygon->m_RasterMapIndices.entries,
       polygon->m_RasterMapIndices.count},
  };
  for (List const& list : lists) {
    descriptions.clear();
    currentToken = *list.token;
    descriptions.push_back(currentToken.localName() + " (" + std::to_string(list.count) + ")");
    descriptions.push_back(list.label);
    std::string entries;
    for (unsigned int k = 0; k < list.count; ++k) {
      if (k > 0) entries += ' ';
      entries += std::to_string(list.entries[k]);
    }
    descriptions.push_back(entries);
    processObject();
  }
  depthStack.pop_front();
}
