// The VEC writer against the writer it replaced, which built the whole text
// in one string before handing it to the stream: the same text, byte for
// byte, and the same messages, on random meshes of polygons with and without
// normals, unknown surface keys, surfaces without colours and groups long
// enough to be split into several triangle lists.

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/oxManipTokens.h"

namespace {

double const theInchesPerMetre = 39.37007874015748;
/// Counts are 16-bit signed in the file.
unsigned const theLargestCount = 32767;

/// Appends a real as the stream's default formatting writes it ("%g").
void appendReal(std::string& out, double value) {
  char buffer[32];
  auto const result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  out.append(buffer, result.ptr);
}

void appendUnsigned(std::string& out, unsigned value) {
  char buffer[16];
  auto const result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

/// The values of `keys` separated by blanks when all exist, else `fallback`.
void appendValues(std::string& out, OxDataMap const& set, std::vector<std::string> const& keys,
                  char const* fallback) {
  std::vector<double> values(keys.size(), 0.0);
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (!set.lookup(keys[i], values[i])) {
      out += fallback;
      out += '\n';
      return;
    }
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ' ';
    appendReal(out, values[i]);
  }
  out += '\n';
}

/// One triangle list as it will be written.
struct TriangleList {
  unsigned material = 0;
  std::vector<unsigned> points;
  std::vector<unsigned> normals;
};

/// Indices five to a line, each followed by `separator`.
void appendIndexList(std::string& out, std::vector<unsigned> const& indices, std::string const& separator) {
  for (std::size_t i = 0; i < indices.size(); ++i) {
    appendUnsigned(out, indices[i]);
    out += separator;
    if (i % 5 == 4) out += '\n';
  }
  if (indices.size() % 5 != 0) out += '\n';
}

/// The earlier writer's text; empty where it refused the mesh.
std::string previousText(OxPolyPhysicalExtent const& extent) {
  OxXmlVectorVector const& points = extent.points();
  OxXmlVectorVector const& normals = extent.normals();
  OxShape::SurfaceMap const& surfaces = extent.surfaces();

  // Fan every polygon into triangles; a triangle without normals of its own
  // gets its face normal, appended after the extent's normals.
  std::vector<OxVector> faceNormals;
  std::vector<TriangleList> lists;
  unsigned skipped = 0;
  auto const& groups = extent.surfKeyPolyVecPairVector();
  for (unsigned g = 0; g < groups.size(); ++g) {
    TriangleList list;
    unsigned material = 0;
    if (!surfaces.keyIndex(groups[g].first(), material)) material = 0;
    list.material = material;
    auto const& polygons = groups[g].second();
    for (unsigned f = 0; f < polygons.size(); ++f) {
      OxPolygon const& polygon = polygons[f];
      unsigned const corners = polygon.numPoints();
      if (corners < 3) {
        ++skipped;
        continue;
      }
      bool const ownNormals = polygon.numNormals() >= corners;
      for (unsigned k = 1; k + 1 < corners; ++k) {
        // A triangle list's count is 16-bit: a long group goes into several lists.
        if (list.points.size() + 3 > theLargestCount) {
          lists.push_back(std::move(list));
          list = TriangleList();
          list.material = material;
        }
        unsigned const c[3] = {0, k, k + 1};
        for (unsigned i : c) list.points.push_back(polygon.pointIndex(i));
        if (ownNormals) {
          for (unsigned i : c) list.normals.push_back(polygon.normalIndex(i));
          continue;
        }
        OxVector const& a = points[polygon.pointIndex(0)];
        OxVector const normal =
            ((points[polygon.pointIndex(k)] - a).cross(points[polygon.pointIndex(k + 1)] - a)).unitVector();
        unsigned const index = normals.size() + static_cast<unsigned>(faceNormals.size());
        faceNormals.push_back(normal);
        list.normals.insert(list.normals.end(), 3, index);
      }
    }
    if (!list.points.empty()) lists.push_back(std::move(list));
  }
  if (skipped > 0)
    Ox::Print::instance().write(4,
                                "OxVecPhysicalExtentConverter::writeExtentToStream(): skipped %u polygons of "
                                "fewer than three corners\n",
                                skipped);

  unsigned const numNormals = normals.size() + static_cast<unsigned>(faceNormals.size());
  if (points.size() > theLargestCount || numNormals > theLargestCount || surfaces.size() > theLargestCount ||
      lists.size() > theLargestCount) {
    Ox::Print::instance().write(
        4,
        "OxVecPhysicalExtentConverter::writeExtentToStream(): %u points, %u normals, %u "
        "materials and %u objects do not fit the 16-bit counts of a VEC file (%u)\n",
        points.size(), numNormals, surfaces.size(), static_cast<unsigned>(lists.size()), theLargestCount);
    return std::string();
  }

  std::string out;
  // Room for the whole text: a vector line takes at most 64 characters, a
  // triangle's six indices with their separators at most 96, a material
  // record about 300; growing the string instead copies it over and over.
  std::size_t triangles = 0;
  for (TriangleList const& list : lists) triangles += list.points.size() / 3;
  out.reserve(64 * (points.size() + std::size_t(numNormals)) + 96 * triangles + 320 * surfaces.size() +
              200 * lists.size() + 1024);
  out +=
      "# Version\n-7\n# Sub Version\n7.4\n#\n# File Flag\nPOINT_FLAG NORMAL_FLAG MATERIAL_FLAG END_FLAG\n#\n"
      "# Points\n";
  appendUnsigned(out, points.size());
  out += '\n';
  for (unsigned i = 0; i < points.size(); ++i) {
    appendUnsigned(out, i);
    for (int c = 0; c < 3; ++c) {
      out += ' ';
      appendReal(out, points[i][c] * theInchesPerMetre);
    }
    out += '\n';
  }
  out += "#\n# Normals\n";
  appendUnsigned(out, numNormals);
  out += '\n';
  for (unsigned i = 0; i < numNormals; ++i) {
    OxVector const& n = i < normals.size() ? normals[i] : faceNormals[i - normals.size()];
    appendUnsigned(out, i);
    for (int c = 0; c < 3; ++c) {
      out += ' ';
      appendReal(out, n[c]);
    }
    out += '\n';
  }
  out += "#\n# Materials\n";
  appendUnsigned(out, surfaces.size());
  out += '\n';
  using namespace OxManip;
  for (auto const& entry : surfaces.mapContainer()) {
    OxDataMap const& set = entry.second;
    out += "# " + entry.first.value() + "\n# Ambient\n";
    appendValues(out, set, {OxAmbientRedToken, OxAmbientGreenToken, OxAmbientBlueToken}, "0 0 0");
    out += "# Diffuse\n";
    appendValues(out, set, {OxDiffuseRedToken, OxDiffuseGreenToken, OxDiffuseBlueToken, OxDiffuseAlphaToken},
                 "0 0 0 1");
    out += "# Specular\n";
    appendValues(out, set, {OxSpecularRedToken, OxSpecularGreenToken, OxSpecularBlueToken}, "0 0 0");
    out += "# Emission\n";
    appendValues(out, set, {OxEmissionRedToken, OxEmissionGreenToken, OxEmissionBlueToken}, "0 0 0");
    out += "# Shininess\n";
    appendValues(out, set, {OxShininessToken}, "0");
    out += "# Transparency\n0\n# Reflectivity\n0\n# Refraction\n0\n";
  }
  out += "# Objects\n";
  appendUnsigned(out, static_cast<unsigned>(lists.size()));
  out += '\n';
  std::string const pointSeparator(1, ' ');
  std::string const normalSeparator(10, ' ');
  for (TriangleList const& list : lists) {
    out += "# Object Type\nMLE_OBJECT\n# Object Flag\nPOINTS NORMALS END_FLAG\n#\n#\n# Point Count\n";
    appendUnsigned(out, static_cast<unsigned>(list.points.size()));
    out += "\n# Material Index\n";
    appendUnsigned(out, list.material);
    out += "\n# Shading Type\nSMOOTH\n# Draw Style\nDISPLAY_SOLID\n#\n# Point List\n#\n";
    appendIndexList(out, list.points, pointSeparator);
    out += "#\n# Normal List\n#\n";
    appendIndexList(out, list.normals, normalSeparator);
    out += "#\n";
  }
  return out;
}

OxPolyPhysicalExtent randomMesh(std::mt19937& random, unsigned longGroup) {
  auto const below = [&random](unsigned n) { return unsigned(random() % n); };
  std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
  unsigned const numPoints = 3 + below(40);
  OxXmlVectorVector points, normals;
  for (unsigned i = 0; i < numPoints; ++i) {
    double const scale = below(6) == 0 ? 1e-7 : 1.0;
    points.pushBack(OxVector(coordinate(random), coordinate(random), coordinate(random)) * scale);
  }
  unsigned const numNormals = below(3) == 0 ? 0 : 1 + below(30);
  for (unsigned i = 0; i < numNormals; ++i)
    normals.pushBack(OxVector(coordinate(random), coordinate(random), coordinate(random)));
  std::vector<std::string> const keys = {"surface0", "surface1", "metal", "unknown"};
  OxXmlVectorType<OxPolygonWithKey> polygons;
  unsigned const count = longGroup > 0 ? longGroup : below(30);
  for (unsigned p = 0; p < count; ++p) {
    OxPolygonWithKey polygon;
    unsigned const corners = 3 + below(4);
    for (unsigned k = 0; k < corners; ++k) polygon.addPointIndex(below(numPoints));
    // Some polygons name normals for only some corners, or none.
    unsigned const withNormals = numNormals == 0 ? 0 : below(3) == 0 ? below(corners) : corners;
    for (unsigned k = 0; k < withNormals; ++k) polygon.addNormalIndex(below(numNormals));
    polygon.setSurfaceKey(longGroup > 0 ? keys[0] : keys[below(keys.size())]);
    polygons.pushBack(polygon);
  }
  OxShape::SurfaceMap surfaces;
  for (unsigned s = 0; s < 3; ++s) {
    OxDataMap set;
    if (below(4) != 0)
      for (auto const& key :
           {OxManip::OxAmbientRedToken, OxManip::OxAmbientGreenToken, OxManip::OxAmbientBlueToken,
            OxManip::OxDiffuseRedToken, OxManip::OxDiffuseGreenToken, OxManip::OxDiffuseBlueToken,
            OxManip::OxDiffuseAlphaToken, OxManip::OxShininessToken})
        set.add(key, coordinate(random));
    surfaces.add(OxXmlBasicType<std::string>(keys[s]), set);
  }
  OxPolyPhysicalExtent extent;
  extent.setPoints(points);
  extent.setNormalsAndPolygons(normals, polygons);
  extent.setSurfaces(surfaces);
  return extent;
}

TEST(OxVecPhysicalExtentConverter, WriterTextAgreesWithTheWholeStringWriter) {
  std::mt19937 random(1228);
  OxVecPhysicalExtentConverter const converter;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    // A few meshes hold groups long enough to fill several lists and chunks.
    unsigned const longGroup = round % 50 == 0 ? 11000 + round * 10 : 0;
    OxPolyPhysicalExtent const extent = randomMesh(random, longGroup);
    Ox::PrintCapture capture;
    std::string const expected = previousText(extent);
    std::string const expectedMessages = capture.text();
    capture.clear();
    std::ostringstream written;
    EXPECT_EQ(converter.writeExtentToStream(extent, written), !expected.empty());
    EXPECT_EQ(capture.text(), expectedMessages);
    ASSERT_EQ(written.str(), expected);
  }
}

}  // namespace
