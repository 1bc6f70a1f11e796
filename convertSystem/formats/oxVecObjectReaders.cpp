// The three object bodies of a VEC file: triangle lists, triangle strips and
// cylinder primitives.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "convertSystem/formats/oxVecLineReader.h"
#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/spatial/oxXmlVectorVector.h"

namespace {

bool contains(std::string const& text, char const* word) { return text.find(word) != std::string::npos; }

/// The object flag line; a missing END_FLAG only warns.
bool readFlagLine(OxVecLineReader& reader) {
  std::string line;
  if (!reader.line(line, "the object flags")) return false;
  if (!contains(line, "END_FLAG")) {
    Ox::Print::instance().write(4, "%s: expected END_FLAG in text %s", reader.operation(), line.c_str());
    reader.location();
  }
  return true;
}

/// The material index, then the shading and draw-style lines (not kept).
bool readMaterialAndStyle(OxVecLineReader& reader, std::string& key) {
  int material = 0;
  if (!reader.integer(material, "the material index")) return false;
  key = "surface" + std::to_string(material);
  std::string line;
  return reader.line(line, "the shading type") && reader.line(line, "the draw style");
}

/// Walks the strip ends over the positions of one index list: which strip a
/// position lies in, and when the list is complete.
class StripWalk {
public:
  explicit StripWalk(std::vector<unsigned> const& ends) : m_ends(ends), m_strip(0), m_position(0), m_t(0) {}
  /// Corner counter within the current strip.
  unsigned t() const { return m_t; }
  /// After the value at the current position: false when no strip is left.
  bool advance() {
    if (m_position >= m_ends[m_strip]) {
      // Strips that end at or before this position would be empty.
      ++m_strip;
      while (m_strip < m_ends.size() && m_ends[m_strip] <= m_position) ++m_strip;
      m_t = 0;
      if (m_strip >= m_ends.size()) return false;
    } else {
      ++m_t;
    }
    ++m_position;
    return true;
  }

private:
  std::vector<unsigned> const& m_ends;
  std::size_t m_strip;
  unsigned m_position;
  unsigned m_t;
};

/// Room for `needed` elements in a list that grows object by object: an
/// exact reservation per object would copy the whole list each time.
template <class List>
void reserveGrowing(List& list, unsigned needed) {
  list.reserve(std::max(needed, 2 * list.size()));
}

}  // namespace

bool OxVecPhysicalExtentConverter::readTriangleList(std::istream& stream, std::string const& fileName,
                                                    std::string& key, std::unique_ptr<unsigned[]>& indices,
                                                    int& count) const {
  OxVecLineReader reader(*this, stream, fileName, "OxVecPhysicalExtentConverter::loadMleObject()");
  if (!readFlagLine(reader)) return false;
  if (!reader.count(count, "the point-index count")) return false;
  if (count % 3 != 0)
    Ox::Print::instance().write(4,
                                "OxVecPhysicalExtentConverter::loadMleObject(): number of point indices, %d, "
                                "is not divisible by three\n",
                                count);
  if (!readMaterialAndStyle(reader, key)) return false;
  // Both index lists are read before any triangle is made, so that each
  // triangle is built once with its final lists. A count is 16 bits wide.
  // The room is not cleared first: the lists fill all of it before any of
  // it is read, and a list that fails is not read at all.
  indices.reset(new unsigned[2 * static_cast<std::size_t>(count)]);
  OxVecIndexList pointList(reader);
  if (!pointList.take(indices.get(), static_cast<std::size_t>(count), "a point index")) return false;
  OxVecIndexList normalList(reader);
  return normalList.take(indices.get() + count, static_cast<std::size_t>(count), "a normal index");
}

bool OxVecPhysicalExtentConverter::loadMleObject(std::istream& stream, std::string const& fileName,
                                                 KeyedPolygonVector& polygons) const {
  std::string key;
  std::unique_ptr<unsigned[]> indices;
  int count = 0;
  if (!readTriangleList(stream, fileName, key, indices, count)) return false;
  unsigned const* const corners = indices.get();
  unsigned const* const normals = corners + count;
  // Indices past the last whole triangle make no polygon.
  int const triangles = count / 3;
  reserveGrowing(polygons, polygons.size() + static_cast<unsigned>(triangles));
  // Each triangle is made in its place: a copy of a model would allocate its
  // lists a second time. Three indices fit the record's own room: nothing to
  // reserve. The records are OxPolygonWithKey made here: qualified calls
  // reach the same operations without a virtual look-up for each.
  std::vector<OxPolygonWithKey>& list = polygons.vectorContainer();
  for (int t = 0; t < triangles; ++t) {
    OxPolygonWithKey& triangle = list.emplace_back();
    triangle.OxPolygonWithKey::setSurfaceKey(key);
    for (int c = 3 * t; c < 3 * t + 3; ++c) triangle.OxPolygon::addPointIndex(corners[c]);
    for (int c = 3 * t; c < 3 * t + 3; ++c) triangle.OxPolygon::addNormalIndex(normals[c]);
  }
  return true;
}

bool OxVecPhysicalExtentConverter::loadMleTristrip(std::istream& stream, std::string const& fileName,
                                                   KeyedPolygonVector& polygons) const {
  OxVecLineReader reader(*this, stream, fileName, "OxVecPhysicalExtentConverter::loadMleTristrip()");
  unsigned const first = polygons.size();
  int strips = 0;
  if (!reader.count(strips, "the strip count")) return false;
  std::vector<unsigned> ends(static_cast<std::size_t>(strips));
  OxVecIndexList endList(reader);
  for (unsigned& end : ends)
    if (!endList.next(end, "a strip end")) return false;
  if (!readFlagLine(reader)) return false;
  int count = 0;
  if (!reader.count(count, "the point-index count")) return false;
  if (count < strips) {
    Ox::Print::instance().write(
        4,
        "OxVecPhysicalExtentConverter::loadMleTristrip(): number of point indices, %d, less "
        "than number of strips, %d\n",
        count, strips);
    reader.location();
  }
  std::string key;
  if (!readMaterialAndStyle(reader, key)) return false;
  if (strips == 0) return true;

  OxVecIndexList pointList(reader);
  OxPolygonWithKey triangle;
  triangle.setSurfaceKey(key);
  unsigned pending[2] = {0, 0};
  bool parity = false;
  StripWalk points(ends);
  do {
    unsigned v = 0;
    if (!pointList.next(v, "a point index")) return false;
    unsigned const t = points.t();
    if (t == 0) parity = false;
    if (t < 2) {
      pending[t] = v;
      continue;
    }
    unsigned a = pending[0];
    unsigned b = pending[1];
    if (t > 2) {
      // Each further corner turns the strip so that all triangles keep one orientation.
      OxPolygonWithKey const& last = polygons[polygons.size() - 1];
      a = parity ? last.pointIndex(2) : last.pointIndex(0);
      b = parity ? last.pointIndex(1) : last.pointIndex(2);
    }
    triangle.clearIndices();
    triangle.addPointIndex(a);
    triangle.addPointIndex(b);
    triangle.addPointIndex(v);
    polygons.pushBack(triangle);
    parity = !parity;
  } while (points.advance());

  // The normal indices follow the same walk, polygon by polygon; a strip of
  // fewer than three indices made no polygon and takes no normals.
  OxVecIndexList normalList(reader);
  unsigned current = first;
  parity = false;
  StripWalk normals(ends);
  do {
    unsigned v = 0;
    if (!normalList.next(v, "a normal index")) return false;
    unsigned const t = normals.t();
    if (t == 0) parity = false;
    if (t < 2) {
      pending[t] = v;
      continue;
    }
    if (current >= polygons.size()) continue;
    OxPolygonWithKey& polygon = polygons[current];
    polygon.clearNormalIndices();
    if (t == 2) {
      polygon.addNormalIndex(pending[0]);
      polygon.addNormalIndex(pending[1]);
    } else {
      OxPolygonWithKey const& previous = polygons[current - 1];
      polygon.addNormalIndex(parity ? previous.normalIndex(2) : previous.normalIndex(0));
      polygon.addNormalIndex(parity ? previous.normalIndex(1) : previous.normalIndex(2));
    }
    polygon.addNormalIndex(v);
    ++current;
    parity = !parity;
  } while (normals.advance());
  return true;
}

bool OxVecPhysicalExtentConverter::loadMleCylPrim(std::istream& stream, std::string const& fileName,
                                                  OxXmlVectorVector& points, OxXmlVectorVector& normals,
                                                  KeyedPolygonVector& polygons) const {
  OxVecLineReader reader(*this, stream, fileName, "OxVecPhysicalExtentConverter::loadMleCylPrim()");
  unsigned const p0 = points.size();
  unsigned const n0 = normals.size();
  std::string line;
  double size[4] = {0.0, 0.0, 0.0, 0.0};
  if (!reader.line(line, "the size line")) return false;
  {
    OxVecLineCursor cursor(line);
    for (double& value : size)
      if (!cursor.real(value)) break;
  }
  int segments = 0;
  if (!reader.count(segments, "the segment count")) return false;
  double height = 0.0;
  if (!reader.line(line, "the height")) return false;
  OxVecLineCursor(line).real(height);
  double centre[3] = {0.0, 0.0, 0.0};
  if (!reader.line(line, "the centre")) return false;
  {
    OxVecLineCursor cursor(line);
    for (double& value : centre)
      if (!cursor.real(value)) break;
  }
  if (!reader.line(line, "a cylinder line")) return false;
  if (!readFlagLine(reader)) return false;
  std::string key;
  if (!readMaterialAndStyle(reader, key)) return false;

  double const bx = size[0] * m_theInch / 2.0, by = size[1] * m_theInch / 2.0;
  double const tx = size[2] * m_theInch / 2.0, ty = size[3] * m_theInch / 2.0;
  double const h = height * m_theInch / 2.0;
  OxVector const c(centre[0] * m_theInch, centre[1] * m_theInch, centre[2] * m_theInch);
  unsigned const n = static_cast<unsigned>(segments);
  if (points.size() + 2 * n > m_theMaximumPoints) {
    Ox::Print::instance().write(4, "%s: %d segments would make more than %u points", reader.operation(),
                                segments, m_theMaximumPoints);
    reader.location();
    return false;
  }
  reserveGrowing(points, p0 + 2 * n);
  reserveGrowing(normals, n0 + 2 * n);
  for (int ring = 0; ring < 2; ++ring) {
    double const rx = ring == 0 ? bx : tx, ry = ring == 0 ? by : ty;
    OxVector const middle = c + OxVector(0.0, 0.0, ring == 0 ? -h : h);
    for (unsigned i = 0; i < n; ++i) {
      double const a = 2.0 * M_PI * i / n;
      points.pushBack(middle + OxVector(rx * std::cos(a), ry * std::sin(a), 0.0));
      // The outward normal of the ellipse.
      normals.pushBack(OxVector(ry * std::cos(a), rx * std::sin(a), 0.0).unitVector());
    }
  }
  reserveGrowing(polygons, polygons.size() + 2 * n);
  OxPolygonWithKey triangle;
  triangle.setSurfaceKey(key);
  auto const add = [&](unsigned a, unsigned b, unsigned d) {
    triangle.clearIndices();
    for (unsigned k : {a, b, d}) triangle.addPointIndex(p0 + k);
    for (unsigned k : {a, b, d}) triangle.addNormalIndex(n0 + k);
    polygons.pushBack(triangle);
  };
  for (unsigned i = 0; i < n; ++i) {
    unsigned const next = i + 1 == n ? 0 : i + 1;
    add(i, next, n + i);
    add(next, n + next, n + i);
  }
  return true;
}
