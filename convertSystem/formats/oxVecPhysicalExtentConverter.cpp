#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <istream>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "convertSystem/formats/oxVecLineReader.h"
#include "convertSystem/formats/oxVecNumberedLines.h"
#include "convertSystem/formats/oxVecStreamLine.h"
#include "convertSystem/formats/oxVecTriangleRun.h"
#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriangleLists.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/oxManipTokens.h"

double const OxVecPhysicalExtentConverter::m_theInch = 0.0254;
double const OxVecPhysicalExtentConverter::m_theSurfaceTensionSpringConstant = 100000.0;

namespace {

char const* const theReadOperation = "OxVecPhysicalExtentConverter::readExtentFromStream()";

bool contains(std::string const& text, char const* word) { return text.find(word) != std::string::npos; }

/// Up to `n` reals of a line; those missing or unreadable stay 0.
void realsOf(std::string const& line, double* values, unsigned n) {
  // All zero first: a short line leaves none of an earlier line's values.
  std::fill(values, values + n, 0.0);
  OxVecLineCursor cursor(line);
  for (unsigned i = 0; i < n; ++i) {
    if (!cursor.real(values[i])) {
      values[i] = 0.0;
      break;
    }
  }
}

/// `count` point or normal lines, each an id and three values, given to
/// `add` as (i, id, x, y, z) in order; "expected <kind> ID" warns where an id
/// is not its line's place.
template <class Add>
bool readNumberedVectors(OxVecLineReader& reader, int count, char const* expected, char const* kind,
                         Add const& add) {
  OxVecNumberedLines lines(reader);
  unsigned id = 0;
  double xyz[3];
  for (int i = 0; i < count; ++i) {
    if (!lines.next(id, xyz, expected)) return false;
    if (id != static_cast<unsigned>(i))
      Ox::Print::instance().write(4, "%s: expected %s ID %d, got %d\n", theReadOperation, kind, i,
                                  static_cast<int>(id));
    add(OxVector(xyz[0], xyz[1], xyz[2]));
  }
  return true;
}

/// One material record of eight lines, named by the caller.
bool readMaterial(OxVecLineReader& reader, OxDataMap& material) {
  std::string line;
  double v[4];
  auto const next = [&](unsigned n) {
    if (!reader.line(line, "a material line")) return false;
    realsOf(line, v, n);
    return true;
  };
  if (!next(3)) return false;
  material.add(OxManip::OxAmbientRedToken, v[0]);
  material.add(OxManip::OxAmbientGreenToken, v[1]);
  material.add(OxManip::OxAmbientBlueToken, v[2]);
  material.add(OxManip::OxAmbientAlphaToken, 0.0);
  if (!next(4)) return false;
  material.add(OxManip::OxDiffuseRedToken, v[0]);
  material.add(OxManip::OxDiffuseGreenToken, v[1]);
  material.add(OxManip::OxDiffuseBlueToken, v[2]);
  material.add(OxManip::OxDiffuseAlphaToken, v[3]);
  if (!next(3)) return false;
  material.add(OxManip::OxSpecularRedToken, v[0]);
  material.add(OxManip::OxSpecularGreenToken, v[1]);
  material.add(OxManip::OxSpecularBlueToken, v[2]);
  material.add(OxManip::OxSpecularAlphaToken, 0.0);
  if (!next(3)) return false;
  material.add(OxManip::OxEmissionRedToken, v[0]);
  material.add(OxManip::OxEmissionGreenToken, v[1]);
  material.add(OxManip::OxEmissionBlueToken, v[2]);
  material.add(OxManip::OxEmissionAlphaToken, 0.0);
  if (!next(1)) return false;
  material.add(OxManip::OxShininessToken, v[0]);
  material.add(OxManip::OxSurfaceTensionSpringConstantToken,
               OxVecPhysicalExtentConverter::m_theSurfaceTensionSpringConstant);
  // Transparency, reflectivity and refraction are not kept.
  for (int i = 0; i < 3; ++i)
    if (!reader.line(line, "a material line")) return false;
  return true;
}

/// Every index of the polygons must lie in its list.
bool indicesInRange(OxVecLineReader& reader, OxVecPhysicalExtentConverter::KeyedPolygonVector const& polygons,
                    unsigned numPoints, unsigned numNormals) {
  for (OxPolygon const& polygon : polygons.vectorContainer()) {
    // The list holds OxPolygonWithKey records, which keep OxPolygon's index
    // access: qualified calls skip the virtual look-up for every corner.
    unsigned const corners = polygon.OxPolygon::numPoints();
    for (unsigned k = 0; k < corners; ++k)
      if (polygon.OxPolygon::pointIndex(k) >= numPoints) {
        Ox::Print::instance().write(4, "%s: point index %u not below the number of points, %u",
                                    theReadOperation, polygon.pointIndex(k), numPoints);
        reader.location();
        return false;
      }
    unsigned const normalCount = polygon.OxPolygon::numNormals();
    for (unsigned k = 0; k < normalCount; ++k)
      if (polygon.OxPolygon::normalIndex(k) >= numNormals) {
        Ox::Print::instance().write(4, "%s: normal index %u not below the number of normals, %u",
                                    theReadOperation, polygon.normalIndex(k), numNormals);
        reader.location();
        return false;
      }
  }
  return true;
}

/// Whether any of the `n` values is `bound` or more: four compared at once,
/// without a branch for each.
bool anyNotBelow(unsigned const* values, std::size_t n, unsigned bound) {
  using Four = unsigned __attribute__((vector_size(16)));
  using FourMasks = int __attribute__((vector_size(16)));
  Four const limit = {bound, bound, bound, bound};
  FourMasks notBelow = {0, 0, 0, 0};
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    Four four;
    std::memcpy(&four, values + k, sizeof four);
    notBelow |= four >= limit;
  }
  bool any = (notBelow[0] | notBelow[1] | notBelow[2] | notBelow[3]) != 0;
  for (; k < n; ++k) any = any || values[k] >= bound;
  return any;
}

/// indicesInRange for `triangles` triangles given by their indices: point
/// indices corners[3t] to corners[3t + 2], normal indices alike.
bool triangleIndicesInRange(OxVecLineReader& reader, unsigned const* corners, unsigned const* normals,
                            unsigned triangles, unsigned numPoints, unsigned numNormals) {
  // Nearly always every index is in range: the largest of each list tells,
  // in a loop without a branch per index. Only a list that holds a bad one
  // is searched for the first, triangle by triangle, for its message.
  std::size_t const n = 3 * static_cast<std::size_t>(triangles);
  if (!anyNotBelow(corners, n, numPoints) && !anyNotBelow(normals, n, numNormals)) return true;
  for (unsigned t = 0; t < triangles; ++t) {
    for (unsigned k = 3 * t; k < 3 * t + 3; ++k)
      if (corners[k] >= numPoints) {
        Ox::Print::instance().write(4, "%s: point index %u not below the number of points, %u",
                                    theReadOperation, corners[k], numPoints);
        reader.location();
        return false;
      }
    for (unsigned k = 3 * t; k < 3 * t + 3; ++k)
      if (normals[k] >= numNormals) {
        Ox::Print::instance().write(4, "%s: normal index %u not below the number of normals, %u",
                                    theReadOperation, normals[k], numNormals);
        reader.location();
        return false;
      }
  }
  return true;
}

/// The keyed polygons appended to the runs as plain ones, a new run wherever
/// the key changes; `keyed` is left empty.
void appendAsRuns(OxVecPhysicalExtentConverter::KeyedPolygonVector& keyed,
                  OxPolyPhysicalExtent::SurfKeyPolyVecPairVector& runs) {
  std::vector<OxPolygonWithKey>& polygons = keyed.vectorContainer();
  for (std::size_t first = 0; first < polygons.size();) {
    std::string const& key = polygons[first].surfaceKey();
    std::size_t end = first + 1;
    while (end < polygons.size() && polygons[end].surfaceKey() == key) ++end;
    OxPolyPhysicalExtent::SurfKeyPolyVecPair& run = runs.vectorContainer().emplace_back();
    run.first() = key;
    std::vector<OxPolygon>& plain = run.second().vectorContainer();
    plain.reserve(end - first);
    for (std::size_t p = first; p < end; ++p)
      plain.push_back(std::move(static_cast<OxPolygon&>(polygons[p])));
    first = end;
  }
  keyed.clear();
}

}  // namespace

OxVecPhysicalExtentConverter::OxVecPhysicalExtentConverter() : m_lineCounter(0) {}

OxVecPhysicalExtentConverter::OxVecPhysicalExtentConverter(OxVecPhysicalExtentConverter const& other)
    : OxBasePhysicalExtentConverter(other), m_lineCounter(other.m_lineCounter) {}

OxVecPhysicalExtentConverter::~OxVecPhysicalExtentConverter() = default;

OxVecPhysicalExtentConverter& OxVecPhysicalExtentConverter::operator=(
    OxVecPhysicalExtentConverter const& other) {
  if (this != &other) {
    OxBasePhysicalExtentConverter::operator=(other);
    m_lineCounter = other.m_lineCounter;
  }
  return *this;
}

OxXmlObject* OxVecPhysicalExtentConverter::clone() const { return new OxVecPhysicalExtentConverter(*this); }

OxXmlObject* OxVecPhysicalExtentConverter::newObject() const { return new OxVecPhysicalExtentConverter(); }

bool OxVecPhysicalExtentConverter::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxVecPhysicalExtentConverter const*>(other);
}

bool OxVecPhysicalExtentConverter::xmlInit() { return OxBasePhysicalExtentConverter::xmlInit(); }

bool OxVecPhysicalExtentConverter::read(OxXmlReader& reader) {
  return OxBasePhysicalExtentConverter::read(reader);
}

bool OxVecPhysicalExtentConverter::write(OxXmlWriter& writer) const {
  return OxBasePhysicalExtentConverter::write(writer);
}

void OxVecPhysicalExtentConverter::registerComponents() {
  OxBasePhysicalExtentConverter::registerComponents();
}

OxToken const& OxVecPhysicalExtentConverter::classToken() {
  return OxConvert::OxVecPhysicalExtentConverterToken;
}

OxToken OxVecPhysicalExtentConverter::token() const { return classToken(); }

bool OxVecPhysicalExtentConverter::operator==(OxVecPhysicalExtentConverter const& other) const {
  return OxBasePhysicalExtentConverter::operator==(other);
}

void OxVecPhysicalExtentConverter::location(std::string const& fileName) const {
  Ox::Print::instance().write(4, " on line %d of %s\n", static_cast<int>(m_lineCounter), fileName.c_str());
}

bool OxVecPhysicalExtentConverter::getNextUncommentedLine(std::istream& stream, std::string& line) const {
  for (;;) {
    // Cleared first even when the stream is already at its end, so that the
    // last line is not handed back forever.
    oxVecGetLine(stream, line);
    ++m_lineCounter;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (stream.eof() || stream.fail()) return !line.empty();
    if (!line.empty() && line[0] != '#') return true;
  }
}

bool OxVecPhysicalExtentConverter::readExtentFromStream(OxPolyPhysicalExtent& extent, std::istream& stream,
                                                        std::string const& fileName) const {
  m_lineCounter = 0;
  OxVecLineReader reader(*this, stream, fileName, theReadOperation);
  Ox::Print& print = Ox::Print::instance();
  std::string line;

  int version = 0;
  if (!reader.line(line, "the version")) return false;
  {
    OxVecLineCursor cursor(line);
    long long value = 0;
    cursor.integer(value);
    version = oxVecSixteenBits(value);
  }
  if (version != -7) {
    print.write(4, "%s: expected version -7, got %d", theReadOperation, version);
    location(fileName);
  }
  if (!reader.line(line, "the sub-version")) return false;
  double subVersion = 0.0;
  realsOf(line, &subVersion, 1);
  if (subVersion != 7.4) {
    print.write(4, "%s: expected subversion 7.4, got %f", theReadOperation, subVersion);
    location(fileName);
  }
  if (!reader.line(line, "the file flags")) return false;
  bool const hasPoints = contains(line, "POINT_FLAG");
  bool const hasNormals = contains(line, "NORMAL_FLAG");
  bool const hasMaterials = contains(line, "MATERIAL_FLAG");
  if (!contains(line, "END_FLAG")) {
    print.write(4, "%s: expected END_FLAG in text %s", theReadOperation, line.c_str());
    location(fileName);
  }

  OxXmlVectorVector points;
  OxXmlVectorVector normals;
  int count = 0;
  if (hasPoints) {
    if (!reader.count(count, "the point count")) return false;
    points.reserve(static_cast<unsigned>(count));
    if (!readNumberedVectors(reader, count, "a point line", "point",
                             [&](OxVector const& v) { points.pushBack(v * m_theInch); }))
      return false;
  }
  if (hasNormals) {
    if (!reader.count(count, "the normal count")) return false;
    normals.reserve(static_cast<unsigned>(count));
    if (!readNumberedVectors(reader, count, "a normal line", "normal",
                             [&](OxVector const& v) { normals.pushBack(v); }))
      return false;
  }
  OxShape::SurfaceMap surfaces;
  if (hasMaterials) {
    if (!reader.count(count, "the material count")) return false;
    for (int k = 0; k < count; ++k) {
      OxDataMap material;
      if (!readMaterial(reader, material)) return false;
      surfaces.add(OxXmlBasicType<std::string>("surface" + std::to_string(k)), material);
    }
  }

  // The polygons go to runs of one key, each run sized once. The triangle
  // lists of this class itself are gathered as indices, consecutive lists of
  // one key in one run; objects read by an operation a subclass may replace
  // come keyed, and are made runs.
  OxPolyPhysicalExtent::SurfKeyPolyVecPairVector runs;
  std::vector<OxTriangleLists> triangleRuns;
  if (!reader.count(count, "the object count")) return false;
  bool const ownTriangleLists = typeid(*this) == typeid(OxVecPhysicalExtentConverter);
  OxVecTriangleRun triangles;
  std::string key;
  std::unique_ptr<unsigned[]> indices;
  KeyedPolygonVector keyed;
  for (int o = 0; o < count; ++o) {
    if (!reader.line(line, "an object type")) return false;
    bool read = true;
    if (contains(line, "MLE_OBJECT")) {
      if (ownTriangleLists) {
        int corners = 0;
        if (!readTriangleList(stream, fileName, key, indices, corners)) return false;
        unsigned const made = static_cast<unsigned>(corners / 3);
        if (!triangleIndicesInRange(reader, indices.get(), indices.get() + corners, made, points.size(),
                                    normals.size()))
          return false;
        triangles.append(key, std::move(indices), static_cast<unsigned>(corners), made, runs, triangleRuns);
        continue;
      }
      read = loadMleObject(stream, fileName, keyed);
    } else if (contains(line, "MLE_TRISTRIP")) {
      read = loadMleTristrip(stream, fileName, keyed);
    } else if (contains(line, "MLE_CYL_PRIM")) {
      read = loadMleCylPrim(stream, fileName, points, normals, keyed);
    } else {
      print.write(4, "%s: expected MLE_OBJECT, MLE_TRISTRIP, or MLE_CYL_PRIM in text %s", theReadOperation,
                  line.c_str());
      location(fileName);
    }
    if (!read || !indicesInRange(reader, keyed, points.size(), normals.size())) return false;
    if (keyed.size() == 0) continue;
    // The triangle lists before this object come first.
    triangles.end(runs, triangleRuns);
    appendAsRuns(keyed, runs);
  }
  triangles.end(runs, triangleRuns);

  // Only a complete, checked read reaches the extent. The runs go to the
  // groups as they are: joined first, every polygon would move twice. The
  // lists are taken over, not copied and dropped.
  if (hasMaterials) extent.setSurfaces(surfaces);
  extent.setPoints(std::move(points));
  return extent.setNormalsAndPolygonRuns(std::move(normals), std::move(runs), std::move(triangleRuns));
}
