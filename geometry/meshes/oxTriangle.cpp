/*
 * Holds a mesh facet as nine indices plus a pointer to a point collection it does not own, and
 * carries it through copying, comparison, XML and normal computation. The setters store indices
 * unchecked, so point() and calculateNormal() test them against the collection in use before
 * looking a vertex up. plane() goes through point() and needs the collection pointer set first,
 * while calculateNormal() takes its points as an argument. write(), read() and writeSchema() keep
 * one order of the three index elements: points, normals, raster map.
 */
#include "geometry/meshes/oxTriangle.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/meshes/oxFacetIndexXml.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

namespace {

char const* const theOwner = "OxTriangle";

}  // namespace

OxTriangle::OxTriangle()
    : m_PointIndices{0, 0, 0},
      m_NormalIndices{0, 0, 0},
      m_RasterMapIndices{0, 0, 0},
      m_pPointCollection(nullptr) {}

// The copy shares the point collection with the original: only the pointer is copied, so the
// collection must outlive both triangles.
OxTriangle::OxTriangle(OxTriangle const& other)
    : OxXmlObject(other), m_pPointCollection(other.m_pPointCollection) {
  std::copy(other.m_PointIndices, other.m_PointIndices + 3, m_PointIndices);
  std::copy(other.m_NormalIndices, other.m_NormalIndices + 3, m_NormalIndices);
  std::copy(other.m_RasterMapIndices, other.m_RasterMapIndices + 3, m_RasterMapIndices);
}

OxTriangle::~OxTriangle() = default;

OxTriangle& OxTriangle::operator=(OxTriangle const& other) {
  if (this != &other) {
    OxXmlObject::operator=(other);
    m_pPointCollection = other.m_pPointCollection;
    std::copy(other.m_PointIndices, other.m_PointIndices + 3, m_PointIndices);
    std::copy(other.m_NormalIndices, other.m_NormalIndices + 3, m_NormalIndices);
    std::copy(other.m_RasterMapIndices, other.m_RasterMapIndices + 3, m_RasterMapIndices);
  }
  return *this;
}

OxTriangle& OxTriangle::operator=(OxPolygonWithKey const& polygon) {
  OxXmlObject::operator=(polygon);
  // The base part and the collection pointer are taken over before the vertex count is tested, so
  // a polygon with two vertices still changes these two.
  m_pPointCollection = polygon.pointCollectionPointer();
  if (polygon.numPoints() < 3) {
    Ox::Print::instance().write(4, "OxTriangle::operator= polygon has less than 3 vert");
    return *this;
  }
  for (unsigned int k = 0; k < 3; ++k) m_PointIndices[k] = polygon.pointIndex(k);
  // Normals and raster points may be fewer than the vertices. With one normal in the polygon, only
  // entry 0 is replaced and entries 1 and 2 keep their former values.
  unsigned int const normals = std::min(3u, polygon.numNormals());
  for (unsigned int k = 0; k < normals; ++k) m_NormalIndices[k] = polygon.normalIndex(k);
  unsigned int const rasters = std::min(3u, polygon.numRasterPoints());
  for (unsigned int k = 0; k < rasters; ++k) m_RasterMapIndices[k] = polygon.rasterMapIndex(k);
  return *this;
}

OxTriangle OxTriangle::testObject() {
  OxTriangle triangle;
  triangle.setPointIndices(3, 4, 5);
  return triangle;
}

OxXmlObject* OxTriangle::clone() const { return new OxTriangle(*this); }

OxXmlObject* OxTriangle::newObject() const { return new OxTriangle(); }

// The cast gives null both for a null argument and for an object of another type, so either
// compares unequal instead of being dereferenced.
bool OxTriangle::equality(OxXmlObject const* other) const {
  OxTriangle const* triangle = dynamic_cast<OxTriangle const*>(other);
  return triangle != nullptr && *this == *triangle;
}

bool OxTriangle::selfTest() const {
  // The point list is only referred to: it is neither written nor compared,
  // so the read-back triangle, which refers to none, equals the written one.
  OxXmlVectorVector points;
  points.pushBack(OxVector(1, 2, 3));
  points.pushBack(OxVector(1, 3, 3));
  points.pushBack(OxVector(1, 2, 4));
  OxTriangle a;
  a.setPointCollectionPointer(&points);
  a.setPointIndices(0, 1, 2);
  OxTriangle b;
  bool const result =
      OxXml::writeAndReadLiterally(a, b, OxXml::selfTestPath("OxTriangle.xml"), OxGeom::OxTriangleToken) &&
      a == b;
  // Checks the copy constructor as well: the copy of the written triangle has to compare equal to
  // it.
  OxTriangle const d(a);
  return result && a == d;
}

// The base class comparison comes first and can decide alone. Indices are compared position by
// position, so 0, 1, 2 and 1, 2, 0 differ although they describe the same facet.
bool OxTriangle::operator==(OxTriangle const& other) const {
  return OxXmlObject::operator==(other) &&
         std::equal(m_PointIndices, m_PointIndices + 3, other.m_PointIndices) &&
         std::equal(m_NormalIndices, m_NormalIndices + 3, other.m_NormalIndices) &&
         std::equal(m_RasterMapIndices, m_RasterMapIndices + 3, other.m_RasterMapIndices);
}

void OxTriangle::setPointIndices(unsigned int const& a, unsigned int const& b, unsigned int const& c) {
  m_PointIndices[0] = a;
  m_PointIndices[1] = b;
  m_PointIndices[2] = c;
}

unsigned int OxTriangle::pointIndex(unsigned int i) const {
  // The index is unsigned, so a negative argument arrives as a large value and is caught by this
  // one test.
  if (i > 2) {
    Ox::Print::instance().write(4, "OxTriangle::pointIndex out of bound.");
    return 0;
  }
  return m_PointIndices[i];
}

void OxTriangle::setNormalIndices(unsigned int const& a, unsigned int const& b, unsigned int const& c) {
  m_NormalIndices[0] = a;
  m_NormalIndices[1] = b;
  m_NormalIndices[2] = c;
}

unsigned int OxTriangle::normalIndex(unsigned int i) const {
  if (i > 2) {
    Ox::Print::instance().write(4, "OxTriangle::normalIndex out of bound.");
    return 0;
  }
  return m_NormalIndices[i];
}

void OxTriangle::setRasterMapIndices(unsigned int const& a, unsigned int const& b, unsigned int const& c) {
  m_RasterMapIndices[0] = a;
  m_RasterMapIndices[1] = b;
  m_RasterMapIndices[2] = c;
}

unsigned int OxTriangle::rasterMapIndex(unsigned int i) const {
  if (i > 2) {
    Ox::Print::instance().write(4, "OxTriangle::rasterMapIndex out of bound.");
    return 0;
  }
  return m_RasterMapIndices[i];
}

unsigned int OxTriangle::numPoints() const { return 3; }

unsigned int OxTriangle::numNormals() const { return 3; }

unsigned int OxTriangle::numRasterPoints() const { return 3; }

// Returns a reference into the collection, or to the shared zero vector on failure, so it is valid
// only as long as the collection keeps that element in place.
OxVector const& OxTriangle::point(unsigned int i) const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxTriangle::point-->m_pPointCollection NULL");
    return OxVector::zeroVector();
  }
  // An index above 2 is reported twice, as the accessor is asked twice, and
  // vertex 0 stands in for it.
  unsigned int index = m_PointIndices[0];
  if (i > 2) {
    pointIndex(i);
    pointIndex(i);
  } else {
    index = m_PointIndices[i];
  }
  // The stored index was not checked when it was set, and the collection may have been exchanged
  // since, so the range is tested on each call.
  if (index >= m_pPointCollection->size()) {
    Ox::Print::instance().write(4, "OxTriangle::point-->invalid index");
    return OxVector::zeroVector();
  }
  return (*m_pPointCollection)[index];
}

void OxTriangle::setPointCollectionPointer(OxXmlVectorVector const* points) { m_pPointCollection = points; }

OxXmlVectorVector const* OxTriangle::pointCollectionPointer() const { return m_pPointCollection; }

OxPlane OxTriangle::plane() const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxTriangle::plane -->m_pPointCollection NULL");
    return OxPlane();
  }
  // Vertices at (1,2,3), (1,3,3) and (1,2,4) give the edges (0,1,0) and (0,0,1), whose cross
  // product is (1,0,0). A vertex with an index outside the collection enters as the zero vector,
  // after a message from point().
  OxVector const& p0 = point(0);
  return OxPlane(p0, (point(1) - p0).cross(point(2) - p0).unitVector());
}

// With normal indices 0, 4, 2 the result is true for n = 5 and false for n = 4. For n = 0 it is
// false whatever the indices are.
bool OxTriangle::normalValid(unsigned int n) const {
  return m_NormalIndices[0] < n && m_NormalIndices[1] < n && m_NormalIndices[2] < n;
}

// Works on the points passed in, not on the stored collection. On failure neither the output
// normal nor the normal indices are touched.
bool OxTriangle::calculateNormal(OxXmlVectorVector const& points, OxVector& normal,
                                 unsigned int const& normalIndex) {
  unsigned int const size = points.size();
  if (m_PointIndices[0] >= size || m_PointIndices[1] >= size || m_PointIndices[2] >= size) {
    Ox::Print::instance().write(4, "OxTriangle::calculateNormal point index out of bound");
    return false;
  }
  OxVector const& p0 = points[m_PointIndices[0]];
  OxVector const& p1 = points[m_PointIndices[1]];
  OxVector const& p2 = points[m_PointIndices[2]];
  // Equals the cross product of the edges from p0, since both differences are negated and p2 - p1
  // differs from p2 - p0 only by a multiple of the first edge. For (0,0,0), (1,0,0), (0,1,0) it is
  // (-1,0,0) x (1,-1,0) = (0,0,1).
  normal = (p0 - p1).cross(p1 - p2).unitVector();
  // The caller chooses the index at which it keeps this normal; all three corners refer to it,
  // which makes the facet flat shaded.
  setNormalIndices(normalIndex, normalIndex, normalIndex);
  return true;
}

OxVector OxTriangle::calculateNormalOfTriangle(OxVector const& a, OxVector const& b, OxVector const& c) {
  return (b - a).cross(c - a).unitVector();
}

bool OxTriangle::writeIndexArray(unsigned int const* const& entries, unsigned short const& count,
                                 OxXmlWriter& writer) const {
  OxFacetIndexXml::writeIndexElement(writer, entries, count);
  return true;
}

// The result is that of the base class alone, as writeIndexArray() returns true in every case. The
// elements have to stay in this order because read() assigns them by position.
bool OxTriangle::write(OxXmlWriter& writer) const {
  bool const result = OxXmlObject::write(writer);
  writer.writeStartTag(OxGeom::OxPointIndicesToken);
  writeIndexArray(m_PointIndices, 3, writer);
  writer.writeEndTag();
  writer.writeStartTag(OxGeom::OxNormalIndicesToken);
  writeIndexArray(m_NormalIndices, 3, writer);
  writer.writeEndTag();
  writer.writeStartTag(OxGeom::OxRasterMapPointIndicesToken);
  writeIndexArray(m_RasterMapIndices, 3, writer);
  writer.writeEndTag();
  return result;
}

bool OxTriangle::readIndexArray(unsigned int* entries, OxXmlReader& reader) {
  OxFacetIndexXml::IndexList list;
  if (OxFacetIndexXml::readIndexElement(reader, theOwner, 3, list) != OxFacetIndexXml::Result::Read)
    return false;
  // Reached only after a complete read, so a failure leaves the entries as they were. The array
  // must have room for the whole list.
  std::copy(list.begin(), list.end(), entries);
  return true;
}

bool OxTriangle::read(OxXmlReader& reader) {
  if (reader.mode() == 3) return true;
  if (reader.mode() != 1) {
    Ox::Print::instance().write(4, "OxTriangle::read(): expected the index elements (line %d)\n",
                                reader.lineCountOfFile());
    return false;
  }
  // All three elements are gathered here first and reach the members only after finishFacet()
  // succeeds, so a fault in the third element cannot leave a half-updated triangle.
  OxFacetIndexXml::IndexList lists[3];
  for (OxFacetIndexXml::IndexList& list : lists) {
    OxFacetIndexXml::Result const result = OxFacetIndexXml::readIndexElement(reader, theOwner, 3, list);
    if (result == OxFacetIndexXml::Result::Ended) return false;
    // Only a refused element is followed by skipping a level; when the elements have ended, the
    // read stops without moving the reader further.
    if (result == OxFacetIndexXml::Result::Refused) {
      OxFacetIndexXml::skipLevels(reader, 1);
      return false;
    }
  }
  if (!OxFacetIndexXml::finishFacet(reader, theOwner)) return false;
  std::copy(lists[0].begin(), lists[0].end(), m_PointIndices);
  std::copy(lists[1].begin(), lists[1].end(), m_NormalIndices);
  std::copy(lists[2].begin(), lists[2].end(), m_RasterMapIndices);
  return true;
}

// Declares the three elements in the order in which write() emits them; a change to one must be
// made in the other and in read().
bool OxTriangle::writeSchema(OxXmlSchema& schema) const {
  bool const result = OxXmlObject::writeSchema(schema);
  OxFacetIndexXml::writeIndexElementSchema(schema, OxGeom::OxPointIndicesToken);
  OxFacetIndexXml::writeIndexElementSchema(schema, OxGeom::OxNormalIndicesToken);
  OxFacetIndexXml::writeIndexElementSchema(schema, OxGeom::OxRasterMapPointIndicesToken);
  return result;
}
