/*
 * Feeds random face sets both to OxVrml97ConversionHandler::convert and to a plain reference
 * assembly kept here, and requires the same messages and the same mesh from both. The reference
 * turns the reals into points, cuts the coordinate indices into polygons at each -1, then attaches
 * normals if there are as many of them as points. Messages are part of the compared result, so
 * their wording and order in the reference matter as much as the geometry.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "convertSystem/formats/oxVrml97ConversionHandler.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"

namespace {

void message(char const* text) { Ox::Print::instance().write(4, "%s", text); }

// Groups the reals by three; one or two reals left at the end add no vector and cause the
// remainder message. Seven reals give two vectors and one message.
void makeVectors(std::vector<double> const& reals, OxXmlVectorVector& vectors, char const* remainder) {
  std::size_t const n = reals.size() / 3;
  vectors.reserve(static_cast<unsigned>(n));
  for (std::size_t i = 0; i < n; ++i)
    vectors.pushBack(OxVector(reals[3 * i], reals[3 * i + 1], reals[3 * i + 2]));
  if (reals.size() % 3 != 0) message(remainder);
}

/// The assembly as it was before polygons were built in place: one working
/// polygon copied into the list at every close, the list copied into the mesh.
void referenceConvert(std::vector<double> const& pointReals, std::vector<int> const& coordIndex,
                      std::vector<double> const& normalReals, std::vector<int> const& normalIndex,
                      OxPolyPhysicalExtent& extent) {
  OxXmlVectorVector points;
  makeVectors(pointReals, points, "Points are left over at the end of the coordArray!\n");
  int const pointCount = static_cast<int>(points.size());
  OxPolyPhysicalExtent::KeyedPolygonVector polygons;
  OxPolygonWithKey polygon;
  bool bad = false;
  // Ends the working polygon and empties it for the next one. Corners are not counted here, so a
  // -1 after two corners, or after none, still appends a polygon unless it is marked bad.
  auto close = [&]() {
    if (bad)
      message("A polygon names a point that does not exist; the polygon is dropped!\n");
    else
      polygons.pushBack(polygon);
    polygon.clearPointIndices();
    bad = false;
  };
  for (int const index : coordIndex) {
    if (index == -1) {
      close();
    } else if (index < -1 || index >= pointCount) {
      Ox::Print::instance().write(4, "Coordinate index is out of range (%d, size = %d)!\n", index,
                                  pointCount);
      // The index is left out but the polygon stays open until the next -1, so further bad indices
      // in it are reported too, while the drop itself is reported once.
      bad = true;
    } else {
      polygon.addPointIndex(static_cast<unsigned>(index));
    }
  }
  // Handles a list without a final -1. With four points, a tail of 0 1 2 is closed as a polygon, 0
  // 1 is reported as left over, and 0 9 gives the range message followed by the dropped-polygon
  // message.
  if (polygon.numPoints() > 0 || bad) {
    if (polygon.numPoints() >= 3)
      close();
    else if (!bad)
      message("Points are left over at the end of the coordIndexArray!\n");
    else
      message("A polygon names a point that does not exist; the polygon is dropped!\n");
  }
  extent.setPoints(points);
  OxXmlVectorVector normals;
  if (normalIndex.empty() && normalReals.empty()) {
    extent.setNormalsAndPolygons(normals, polygons);
    return;
  }
  OxXmlVectorVector vectors;
  makeVectors(normalReals, vectors, "Points are left over at the end of the normalArray!\n");
  if (normalIndex.empty()) {
    normals = vectors;
  } else {
    int const count = static_cast<int>(vectors.size());
    for (int const index : normalIndex) {
      if (index == -1) continue;
      if (index < 0 || index >= count) {
        Ox::Print::instance().write(4, "Normal vector index is out of range (%d, size = %d)!\n", index,
                                    count);
        // Skipping shortens the normal list: indices 0 1 9 2 over four vectors leave three
        // normals, which then fail the size check against four points.
        continue;
      }
      normals.pushBack(vectors.vectorContainer()[static_cast<std::size_t>(index)]);
    }
  }
  if (normals.size() != points.size()) {
    message("Normal and vertex vectors have different sizes!\n");
    extent.setNormalsAndPolygons(OxXmlVectorVector(), polygons);
    return;
  }
  // With equal sizes normal i belongs to point i, so a polygon's point indices serve as its normal
  // indices as well.
  for (unsigned i = 0; i < polygons.size(); ++i) {
    OxPolygonWithKey& p = polygons[i];
    p.clearNormalIndices();
    p.reserveNormalIndices(p.numPoints());
    for (unsigned k = 0; k < p.numPoints(); ++k) p.addNormalIndex(p.pointIndex(k));
  }
  extent.setNormalsAndPolygons(normals, polygons);
}

/// Every facet's point and normal indices, group by group.
std::string facets(OxPolyPhysicalExtent const& extent) {
  // A triangle with normals in a group keyed k reads as [k (0,1,2,n0,n1,n2,)], so a failed
  // comparison shows which facet differs.
  std::string out;
  for (auto const& group : extent.surfKeyPolyVecPairVector().vectorContainer()) {
    out += "[" + group.first().value();
    for (auto const& polygon : group.second().vectorContainer()) {
      out += " (";
      for (unsigned k = 0; k < polygon.numPoints(); ++k) out += std::to_string(polygon.pointIndex(k)) + ",";
      for (unsigned k = 0; k < polygon.numNormals(); ++k)
        out += "n" + std::to_string(polygon.normalIndex(k)) + ",";
      out += ")";
    }
    out += "]";
  }
  return out;
}

struct Assembled {
  std::string messages;
  OxPolyPhysicalExtent extent;
};

// Random face sets with the faults the assembly handles: indices out of
// range, polygons of fewer than three points, empty polygons, a list that
// does not end with -1, and normals that do or do not match the points.
TEST(OxVrml97FaceSetAssembly, BuildsWhatTheCopyingAssemblyBuiltForRandomFaceSets) {
  std::mt19937 random(20261228u);
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  unsigned withFacets = 0;
  for (unsigned trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<double> points(static_cast<std::size_t>(3 * pick(0, 12) + (pick(0, 9) == 0 ? 1 : 0)));
    for (double& x : points) x = pick(-100, 100) / 8.0;
    int const pointCount = static_cast<int>(points.size() / 3);
    std::vector<int> coordIndex;
    for (int polygon = pick(0, 8); polygon > 0; --polygon) {
      // About one corner in sixteen is drawn from -4 to pointCount + 3, which can give an index
      // out of range or a stray -1 that splits the polygon. Without points the other corners are
      // 0, which is then out of range too.
      for (int corner = pick(0, 5); corner > 0; --corner)
        coordIndex.push_back(pick(0, 15) == 0 ? pick(-4, pointCount + 3)
                                              : pick(0, std::max(pointCount - 1, 0)));
      if (polygon > 1 || pick(0, 2) > 0) coordIndex.push_back(-1);
    }
    std::vector<double> normals;
    std::vector<int> normalIndex;
    int const normalForm = pick(0, 2);
    if (normalForm > 0) {
      // Three times in four the count matches the points exactly; otherwise it is random and
      // usually leads to the size mismatch branch.
      normals.resize(static_cast<std::size_t>(3 * (pick(0, 3) == 0 ? pick(0, 12) : pointCount)));
      for (double& x : normals) x = pick(-8, 8) / 8.0;
    }
    // Both ends of the drawn range, -2 and pointCount, lie outside a matching normal array, and -1
    // is the separator that the reference skips.
    if (normalForm == 2)
      for (int k = pick(0, pointCount + 2); k > 0; --k) normalIndex.push_back(pick(-2, pointCount));

    Assembled reference, rewritten;
    {
      Ox::PrintCapture capture;
      referenceConvert(points, coordIndex, normals, normalIndex, reference.extent);
      reference.messages = capture.text();
    }
    {
      Ox::PrintCapture capture;
      OxVrml97ConversionHandler::convert(points, coordIndex, normals, normalIndex, rewritten.extent);
      rewritten.messages = capture.text();
    }
    EXPECT_EQ(rewritten.messages, reference.messages);
    EXPECT_EQ(facets(rewritten.extent), facets(reference.extent));
    EXPECT_TRUE(rewritten.extent == reference.extent);
    if (reference.extent.numberOfGroups() > 0) ++withFacets;
  }
  // Most face sets must keep facets, or the comparison says little.
  EXPECT_GT(withFacets, 150u);
}

}  // namespace
