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

/// Grows the list to exactly n slots when it holds fewer; refuses counts that
/// do not fit the 16-bit fields.
bool reserveList(unsigned int*& array, unsigned short count, unsigned short& capacity, unsigned int n,
                 char const* operation) {
  if (n > OxFacetIndexXml::MaxCount) {
    Ox::Print::instance().write(4, "OxPolygon::%s(): %u indices, more than %u\n", operation, n,
                                OxFacetIndexXml::MaxCount);
    return false;
  }
  if (capacity >= n) return true;
  unsigned int* storage = new unsigned int[n];
  if (count > 0) std::memcpy(storage, array, count * sizeof(unsigned int));
  delete[] array;
  array = storage;
  capacity = static_cast<unsigned short>(n);
  return true;
}

void addToList(unsigned int*& array, unsigned short& count, unsigned short& capacity, unsigned int i,
               char const* operation) {
  if (count == capacity && !reserveList(array, count, capacity, capacity + 1u, operation)) return;
  array[count++] = i;
}

void setList(unsigned int*& array, unsigned short& count, unsigned short& capacity, unsigned int n,
             va_list args, char const* operation) {
  if (n > OxFacetIndexXml::MaxCount) {
    reserveList(array, count, capacity, n, operation);
    return;
  }
  count = 0;
  reserveList(array, count, capacity, n, operation);
  for (unsigned int k = 0; k < n; ++k) array[count++] = va_arg(args, unsigned int);
}

/// Copies `count` entries into the list, reallocating to exactly that size
/// when the counts differ.
void assignList(unsigned int*& array, unsigned short& count, unsigned short& capacity,
                unsigned int const* source, unsigned short sourceCount) {
  if (count != sourceCount) {
    delete[] array;
    array = sourceCount > 0 ? new unsigned int[sourceCount] : nullptr;
    count = sourceCount;
    capacity = sourceCount;
  }
  if (sourceCount > 0) std::memcpy(array, source, sourceCount * sizeof(unsigned int));
}

void copyList(unsigned int*& array, unsigned short& count, unsigned short& capacity,
              unsigned int const* source, unsigned short sourceCount) {
  array = sourceCount > 0 ? new unsigned int[sourceCount] : nullptr;
  if (sourceCount > 0) std::memcpy(array, source, sourceCount * sizeof(unsigned int));
  count = sourceCount;
  capacity = sourceCount;
}

void rotateList(unsigned int* array, unsigned short count, unsigned int k) {
  if (count > k) std::rotate(array, array + k, array + count);
}

void takeList(unsigned int*& array, unsigned short& count, unsigned short& capacity,
              OxFacetIndexXml::IndexList const& entries) {
  delete[] array;
  array = nullptr;
  count = 0;
  capacity = 0;
  if (entries.size() == 0) return;
  array = new unsigned int[entries.size()];
  std::copy(entries.begin(), entries.end(), array);
  count = static_cast<unsigned short>(entries.size());
  capacity = count;
}

/// Hands the list over: `array` takes the source's storage, the source is
/// left empty without storage.
void moveList(unsigned int*& array, unsigned short& count, unsigned short& capacity, unsigned int*& source,
              unsigned short& sourceCount, unsigned short& sourceCapacity) noexcept {
  delete[] array;
  array = source;
  count = sourceCount;
  capacity = sourceCapacity;
  source = nullptr;
  sourceCount = 0;
  sourceCapacity = 0;
}

char const* const theOwner = "OxPolygon";

}  // namespace

OxPolygon::OxPolygon()
    : m_pPointIndices(nullptr),
      m_NumPointIndices(0),
      m_PointIndicesCapacity(0),
      m_pNormalIndices(nullptr),
      m_NumNormalIndices(0),
      m_NormalIndicesCapacity(0),
      m_pRasterMapIndices(nullptr),
      m_NumRasterMapIndices(0),
      m_RasterMapIndicesCapacity(0),
      m_pPointCollection(nullptr) {}

OxPolygon::OxPolygon(OxPolygon const& other)
    : OxXmlObject(other), m_pPointCollection(other.m_pPointCollection) {
  copyList(m_pPointIndices, m_NumPointIndices, m_PointIndicesCapacity, other.m_pPointIndices,
           other.m_NumPointIndices);
  copyList(m_pNormalIndices, m_NumNormalIndices, m_NormalIndicesCapacity, other.m_pNormalIndices,
           other.m_NumNormalIndices);
  copyList(m_pRasterMapIndices, m_NumRasterMapIndices, m_RasterMapIndicesCapacity, other.m_pRasterMapIndices,
           other.m_NumRasterMapIndices);
}

OxPolygon::OxPolygon(OxPolygon&& other) noexcept : OxPolygon() { *this = std::move(other); }

OxPolygon::~OxPolygon() {
  delete[] m_pPointIndices;
  delete[] m_pNormalIndices;
  delete[] m_pRasterMapIndices;
}

OxPolygon& OxPolygon::operator=(OxPolygon const& other) {
  if (this == &other) return *this;
  OxXmlObject::operator=(other);
  m_pPointCollection = other.m_pPointCollection;
  assignList(m_pPointIndices, m_NumPointIndices, m_PointIndicesCapacity, other.m_pPointIndices,
             other.m_NumPointIndices);
  assignList(m_pNormalIndices, m_NumNormalIndices, m_NormalIndicesCapacity, other.m_pNormalIndices,
             other.m_NumNormalIndices);
  assignList(m_pRasterMapIndices, m_NumRasterMapIndices, m_RasterMapIndicesCapacity,
             other.m_pRasterMapIndices, other.m_NumRasterMapIndices);
  return *this;
}

OxPolygon& OxPolygon::operator=(OxPolygon&& other) noexcept {
  if (this == &other) return *this;
  OxXmlObject::operator=(other);
  m_pPointCollection = other.m_pPointCollection;
  other.m_pPointCollection = nullptr;
  moveList(m_pPointIndices, m_NumPointIndices, m_PointIndicesCapacity, other.m_pPointIndices,
           other.m_NumPointIndices, other.m_PointIndicesCapacity);
  moveList(m_pNormalIndices, m_NumNormalIndices, m_NormalIndicesCapacity, other.m_pNormalIndices,
           other.m_NumNormalIndices, other.m_NormalIndicesCapacity);
  moveList(m_pRasterMapIndices, m_NumRasterMapIndices, m_RasterMapIndicesCapacity, other.m_pRasterMapIndices,
           other.m_NumRasterMapIndices, other.m_RasterMapIndicesCapacity);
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
  double const apart = a.distanceTo(c);
  ok = apart <= 1.000000001 && apart + 1e-9 >= 1 && ok;
  // The octagon runs clockwise seen from +z: its normal is (0, 0, -1), and a
  // point above it lies behind it.
  c.clearIndices();
  for (unsigned int i = 0; i < 8; ++i) c.addPointIndex(i);
  c.setPointCollectionPointer(&r);
  double const behind = c.distanceTo(OxVector(2, 0, 0.5));
  ok = behind <= -0.499999999 && behind + 1e-9 >= -0.5 && ok;

  OxPlane const plane = a.plane();
  ok = plane.normal() == OxVector(1, 0, 0) && plane.basePoint() == OxVector(1, 2, 3) && ok;
  ok = a.checkIntersect(OxVector(1, 2.5, 3.3)) && ok;
  ok = a.checkIntersect(OxVector(1, 2.5, 3.5)) && ok;
  ok = !a.checkIntersect(OxVector(3, 2.5, 3.5)) && ok;
  ok = !a.checkIntersect(OxVector(1, 3.5, 3.5)) && ok;
  ok = a.checkIntersect(OxLineSegment(OxVector(1, 2, 4), OxVector(1, 2.5, 3.2))) && ok;
  ok = !a.checkIntersect(OxLineSegment(OxVector(2, 2, 4), OxVector(2, 2.5, 3.2))) && ok;
  ok = a.checkIntersect(OxLineSegment(OxVector(0, 2.5, 3.1), OxVector(2, 2.5, 3.1))) && ok;
  return ok;
}

bool OxPolygon::operator==(OxPolygon const& other) const {
  return OxXmlObject::operator==(other) && m_NumPointIndices == other.m_NumPointIndices &&
         m_NumNormalIndices == other.m_NumNormalIndices &&
         m_NumRasterMapIndices == other.m_NumRasterMapIndices &&
         std::equal(m_pPointIndices, m_pPointIndices + m_NumPointIndices, other.m_pPointIndices) &&
         std::equal(m_pNormalIndices, m_pNormalIndices + m_NumNormalIndices, other.m_pNormalIndices) &&
         std::equal(m_pRasterMapIndices, m_pRasterMapIndices + m_NumRasterMapIndices,
                    other.m_pRasterMapIndices);
}

// Index lists

void OxPolygon::clear() { *this = OxPolygon(); }

void OxPolygon::clearIndices() {
  clearPointIndices();
  clearNormalIndices();
}

void OxPolygon::clearPointIndices() { m_NumPointIndices = 0; }

void OxPolygon::reservePointIndices(unsigned int n) {
  reserveList(m_pPointIndices, m_NumPointIndices, m_PointIndicesCapacity, n, "reservePointIndices");
}

void OxPolygon::setPointIndices(unsigned int n, ...) {
  va_list args;
  va_start(args, n);
  setList(m_pPointIndices, m_NumPointIndices, m_PointIndicesCapacity, n, args, "setPointIndices");
  va_end(args);
}

void OxPolygon::addPointIndex(unsigned int i) {
  addToList(m_pPointIndices, m_NumPointIndices, m_PointIndicesCapacity, i, "addPointIndex");
}

unsigned int OxPolygon::pointIndex(unsigned int i) const { return m_pPointIndices[i]; }

void OxPolygon::clearNormalIndices() { m_NumNormalIndices = 0; }

void OxPolygon::reserveNormalIndices(unsigned int n) {
  reserveList(m_pNormalIndices, m_NumNormalIndices, m_NormalIndicesCapacity, n, "reserveNormalIndices");
}

void OxPolygon::setNormalIndices(unsigned int n, ...) {
  va_list args;
  va_start(args, n);
  setList(m_pNormalIndices, m_NumNormalIndices, m_NormalIndicesCapacity, n, args, "setNormalIndices");
  va_end(args);
}

void OxPolygon::addNormalIndex(unsigned int i) {
  addToList(m_pNormalIndices, m_NumNormalIndices, m_NormalIndicesCapacity, i, "addNormalIndex");
}

unsigned int OxPolygon::normalIndex(unsigned int i) const { return m_pNormalIndices[i]; }

void OxPolygon::clearRasterMapIndices() { m_NumRasterMapIndices = 0; }

void OxPolygon::reserveRasterMapIndices(unsigned int n) {
  reserveList(m_pRasterMapIndices, m_NumRasterMapIndices, m_RasterMapIndicesCapacity, n,
              "reserveRasterMapIndices");
}

void OxPolygon::setRasterMapIndices(unsigned int n, ...) {
  va_list args;
  va_start(args, n);
  setList(m_pRasterMapIndices, m_NumRasterMapIndices, m_RasterMapIndicesCapacity, n, args,
          "setRasterMapIndices");
  va_end(args);
}

void OxPolygon::addRasterMapPointIndex(unsigned int i) {
  addToList(m_pRasterMapIndices, m_NumRasterMapIndices, m_RasterMapIndicesCapacity, i,
            "addRasterMapPointIndex");
}

unsigned int OxPolygon::rasterMapIndex(unsigned int i) const { return m_pRasterMapIndices[i]; }

unsigned int OxPolygon::numPoints() const { return m_NumPointIndices; }

unsigned int OxPolygon::numNormals() const { return m_NumNormalIndices; }

unsigned int OxPolygon::numRasterPoints() const { return m_NumRasterMapIndices; }

void OxPolygon::leftRotateVertices(unsigned int k) {
  rotateList(m_pPointIndices, m_NumPointIndices, k);
  rotateList(m_pNormalIndices, m_NumNormalIndices, k);
  rotateList(m_pRasterMapIndices, m_NumRasterMapIndices, k);
}

// Geometry

OxVector const& OxPolygon::point(unsigned int i) const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxPolygon::point-->m_pPointCollection NULL\n");
    return OxVector::zeroVector();
  }
  // A vertex beyond the list is as invalid as an index beyond the collection.
  if (i >= m_NumPointIndices || m_pPointIndices[i] >= m_pPointCollection->size()) {
    Ox::Print::instance().write(4, "OxPolygon::point-->invalid index\n");
    return OxVector::zeroVector();
  }
  return (*m_pPointCollection)[m_pPointIndices[i]];
}

void OxPolygon::setPointCollectionPointer(OxXmlVectorVector const* points) { m_pPointCollection = points; }

OxXmlVectorVector const* OxPolygon::pointCollectionPointer() const { return m_pPointCollection; }

OxPlane OxPolygon::plane() const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxPolygon::plane -->m_pPointCollection NULL\n");
    return OxPlane();
  }
  OxVector const& p0 = point(0);
  OxVector const normal = (point(1) - p0).cross(point(2) - p0).unitVector();
  return OxPlane(p0, normal);
}

bool OxPolygon::calculateNormal(OxXmlVectorVector const& points, OxVector& normal,
                                unsigned int const& normalIndex) {
  // Fewer than three vertex indices would read beyond the list.
  if (points.size() < 3 || m_NumPointIndices < 3) {
    Ox::Print::instance().write(4, "OxPolygon::calculateNormal less than 3 points\n");
    return false;
  }
  unsigned int const i0 = m_pPointIndices[0];
  unsigned int const i1 = m_pPointIndices[1];
  unsigned int const i2 = m_pPointIndices[2];
  unsigned int const size = points.size();
  if (i0 >= size || i1 >= size || i2 >= size) {
    Ox::Print::instance().write(4,
                                "OxPolygon::calculateNormal point index out of bound: %lu\t%lu\t%lu\t%lu\n",
                                static_cast<unsigned long>(size), static_cast<unsigned long>(i0),
                                static_cast<unsigned long>(i1), static_cast<unsigned long>(i2));
    return false;
  }
  normal = (points[i0] - points[i1]).cross(points[i1] - points[i2]).unitVector();
  m_NumNormalIndices = 0;
  reserveNormalIndices(m_NumPointIndices);
  for (unsigned int k = 0; k < m_NumPointIndices; ++k) m_pNormalIndices[m_NumNormalIndices++] = normalIndex;
  return true;
}

bool OxPolygon::normalValid(unsigned int const& n) const {
  if (m_NumNormalIndices != m_NumPointIndices) return false;
  for (unsigned int k = 0; k < m_NumNormalIndices; ++k)
    if (m_pNormalIndices[k] >= n) return false;
  return true;
}

bool OxPolygon::triangulize(OxXmlVectorType<OxTriangle>& triangles) const {
  if (m_NumNormalIndices < m_NumPointIndices ||
      (m_NumRasterMapIndices != 0 && m_NumRasterMapIndices < m_NumPointIndices)) {
    Ox::Print::instance().write(4, "OxPolygon::triangulize not enough normal or texture indices\n");
    return false;
  }
  OxTriangle triangle;
  for (unsigned int j = 2; j < m_NumPointIndices; ++j) {
    triangle.setPointIndices(m_pPointIndices[0], m_pPointIndices[j - 1], m_pPointIndices[j]);
    triangle.setNormalIndices(m_pNormalIndices[0], m_pNormalIndices[j - 1], m_pNormalIndices[j]);
    if (m_NumRasterMapIndices > 0)
      triangle.setRasterMapIndices(m_pRasterMapIndices[0], m_pRasterMapIndices[j - 1],
                                   m_pRasterMapIndices[j]);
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

bool OxPolygon::write(OxXmlWriter& writer) const {
  bool const result = OxXmlObject::write(writer);
  writer.writeStartTag(OxGeom::OxPointIndicesToken);
  writeIndexArray(m_pPointIndices, m_NumPointIndices, writer);
  writer.writeEndTag();
  writer.writeStartTag(OxGeom::OxNormalIndicesToken);
  writeIndexArray(m_pNormalIndices, m_NumNormalIndices, writer);
  writer.writeEndTag();
  writer.writeStartTag(OxGeom::OxRasterMapPointIndicesToken);
  writeIndexArray(m_pRasterMapIndices, m_NumRasterMapIndices, writer);
  writer.writeEndTag();
  return result;
}

bool OxPolygon::readIndexArray(unsigned int*& array, unsigned short& count, unsigned short& capacity,
                               OxXmlReader& reader) {
  OxFacetIndexXml::IndexList entries;
  if (OxFacetIndexXml::readIndexElement(reader, theOwner, 0, entries) != OxFacetIndexXml::Result::Read)
    return false;
  takeList(array, count, capacity, entries);
  return true;
}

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
  takeList(m_pPointIndices, m_NumPointIndices, m_PointIndicesCapacity, lists[0]);
  takeList(m_pNormalIndices, m_NumNormalIndices, m_NormalIndicesCapacity, lists[1]);
  takeList(m_pRasterMapIndices, m_NumRasterMapIndices, m_RasterMapIndicesCapacity, lists[2]);
  return true;
}

bool OxPolygon::read(OxXmlReader& reader) {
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

bool OxPolygon::dump(OxXmlVectorType<OxPolygon> polygons, char const* fileName) {
  std::FILE* file = std::fopen(fileName, "w");
  if (file == nullptr) return false;
  std::string name(fileName);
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
  return std::fclose(file) == 0;
}

// The visitor's step for polygons (declared with the visitor in oxXml).
void OxXmlObjectVisitor::visit(OxPolygon* polygon) {
  static std::string const label = typeid(OxPolygon*).name();
  currentObject = polygon;
  descriptions.clear();
  descriptions.push_back(label);
  descriptions.push_back(currentToken.localName());
  processObject();
  depthStack.push_front(polygon);
  struct List {
    OxToken const* token;
    char const* label;
    unsigned int const* entries;
    unsigned short count;
  };
  List const lists[3] = {
      {&OxGeom::OxPointIndicesToken, "point indices", polygon->m_pPointIndices, polygon->m_NumPointIndices},
      {&OxGeom::OxNormalIndicesToken, "normal indices", polygon->m_pNormalIndices,
       polygon->m_NumNormalIndices},
      {&OxGeom::OxRasterMapPointIndicesToken, "rastermap indices", polygon->m_pRasterMapIndices,
       polygon->m_NumRasterMapIndices},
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
