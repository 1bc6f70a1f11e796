/*
 * Feeds small hand-made grids of eight-cornered bricks to the Tecplot brick builder and inspects
 * the document it fills. gridOf() assembles the input, buildPolygons() runs the builder and finds
 * the mesh in the document, and facesOf() and surfaceReal() turn that mesh into plain values to
 * compare. The tests cover which bricks pass the threshold, who owns a shared face, how surfaces
 * are shaded, the progress messages, the volume grid made when buildGrid is set, and the initial
 * view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convertSystem/formats/oxTecplotBrickBuilder.h"
#include "convertSystem/formats/oxTecplotGridData.h"
#include "function/oxSCurveUnitaryMap.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/convertSystem/oxTecplotTestFiles.h"
#include "visualization/oxGuiObjectParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

using namespace OxTecplotTest;

namespace {

// Corner indices refer to the grid's vertex list and keep the order given, on which the order of
// vertices in each face depends. An empty list is allowed and makes a brick that the builder has
// to skip.
OxBrick brick(std::vector<unsigned> const& corners, double value) {
  OxBrick b;
  OxBrick::IndexVector indices;
  for (unsigned c : corners) indices.pushBack(OxXmlBasicType<unsigned>(c));
  b.setIndices(indices);
  b.setData(value);
  return b;
}

/// The corners of the unit cell at x = i of a 3 × 2 × 2 lattice, in the
/// order a FEBRICK element lists them.
std::vector<unsigned> cell(unsigned i) {
  // Vertices are numbered along x first, then y, then z, giving 0 to 11. cell(0) is 0, 1, 4, 3, 6,
  // 7, 10, 9 and cell(1) is 1, 2, 5, 4, 7, 8, 11, 10, so the two share the vertices 1, 4, 7 and
  // 10.
  auto node = [](unsigned x, unsigned y, unsigned z) { return x + 3 * y + 6 * z; };
  return {node(i, 0, 0), node(i + 1, 0, 0), node(i + 1, 1, 0), node(i, 1, 0),
          node(i, 0, 1), node(i + 1, 0, 1), node(i + 1, 1, 1), node(i, 1, 1)};
}

/// A grid of the given bricks over `points` vertices; the data values are the
/// bricks' values.
OxTecplotGridData gridOf(std::vector<OxBrick> const& bricks, unsigned points, double fraction) {
  OxTecplotGridData grid;
  grid.zoneType = OxTecplotGridData::FeBrick;
  grid.thresholdFraction = fraction;
  // The points lie on a line, so the bricks have no volume. That is enough here, because the tests
  // look at indices and counts and not at geometry.
  for (unsigned p = 0; p < points; ++p) grid.vertices.pushBack(OxVector(p, 0, 0));
  for (OxBrick const& b : bricks) {
    grid.bricks.pushBack(b);
    // The values run parallel to the bricks, and valueCount must agree with both.
    grid.dataValues.push_back(b.data());
  }
  grid.valueCount = static_cast<unsigned>(bricks.size());
  return grid;
}

OxShape const* shapeOf(OxVisualizableStatedSystem const& document) {
  OxManipulatorSystem const& system = document.statedSystem().system();
  // Anything but exactly one manipulator gives null, which the callers' casts pass on to their
  // ASSERT_NE checks.
  if (system.manipulators().size() != 1) return nullptr;
  return system.manipulators()[0].shapeContainer().topElement();
}

struct Face {
  std::string key;
  std::vector<unsigned> vertices;
};

// Flattens the surface groups into one list and copies the group's key into each face, so a test
// can ask which brick's surface a face belongs to. Vertex order is kept as stored.
std::vector<Face> facesOf(OxPolyPhysicalExtent const& mesh) {
  std::vector<Face> faces;
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      Face face{mesh.getGroupSurfaceKey(g), {}};
      OxPolygon const& polygon = mesh.getPolygon(g, f);
      for (unsigned k = 0; k < polygon.numPoints(); ++k) face.vertices.push_back(polygon.pointIndex(k));
      faces.push_back(face);
    }
  return faces;
}

// Gives -1.0 when the surface or the entry is missing. The shades compared here are never
// negative, so that value also serves to show that a surface does not exist.
double surfaceReal(OxShape const& shape, std::string const& key, std::string const& property) {
  OxDataMap surface;
  double value = -1.0;
  if (shape.surfaces().lookup(OxXmlBasicType<std::string>(key), surface)) surface.lookup(property, value);
  return value;
}

// The mesh pointer refers into the document beside it. Built is therefore filled in place by
// reference and not returned or copied, as the pointer of a copy would still refer to the first
// document.
struct Built {
  OxVisualizableStatedSystem document;
  OxPolyPhysicalExtent const* mesh = nullptr;
};

void buildPolygons(OxTecplotGridData grid, Built& built) {
  OxTecplotBrickBuilder().build(grid, built.document);
  built.mesh = dynamic_cast<OxPolyPhysicalExtent const*>(shapeOf(built.document));
}

}  // namespace

TEST(OxTecplotBrickBuilder, ThresholdSelectsBricks) {
  Messages const quiet;
  // Four separate bricks with values 0, 4.9, 5 and 10.
  std::vector<OxBrick> bricks;
  // Deliberately unsorted. The keys number the bricks by ascending value and not by input
  // position: 0, 4.9, 5 and 10 become metal-0 to metal-3.
  std::vector<double> const values = {10, 0, 5, 4.9};
  for (unsigned b = 0; b < values.size(); ++b) {
    std::vector<unsigned> corners;
    // Corners 8b to 8b + 7 belong to one brick alone, so no face is shared and each kept brick
    // contributes six.
    for (unsigned c = 0; c < 8; ++c) corners.push_back(8 * b + c);
    bricks.push_back(brick(corners, values[b]));
  }
  struct Case {
    double fraction;
    std::size_t polygons;
    std::vector<std::string> keys;
  };
  // With values from 0 to 10, a fraction of 0.5 sets the threshold at 5. The brick of exactly 5 is
  // kept and 4.9 is not, which leaves 2 * 6 = 12 faces. Dropped bricks still count in the
  // numbering, so the keys start at metal-2.
  for (Case const& c :
       {Case{0.5, 12, {"metal-2", "metal-3"}}, Case{0.0, 24, {"metal-0", "metal-1", "metal-2", "metal-3"}}}) {
    SCOPED_TRACE(c.fraction);
    Built built;
    buildPolygons(gridOf(bricks, 32, c.fraction), built);
    ASSERT_NE(built.mesh, nullptr);
    std::vector<Face> const faces = facesOf(*built.mesh);
    EXPECT_EQ(faces.size(), c.polygons);
    std::vector<std::string> keys;
    for (Face const& f : faces)
      if (std::find(keys.begin(), keys.end(), f.key) == keys.end()) keys.push_back(f.key);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(built.mesh->surfaces().size(), c.keys.size());
    // The vertices of dropped bricks stay in the mesh, so the corner indices need no renumbering.
    EXPECT_EQ(built.mesh->points().size(), 32u);
  }
}

TEST(OxTecplotBrickBuilder, SharedFaceIsEmittedOnceByTheHigherBrick) {
  Messages const quiet;
  Built built;
  buildPolygons(gridOf({brick(cell(1), 8.0), brick(cell(0), 3.0)}, 12, 0.0), built);
  ASSERT_NE(built.mesh, nullptr);
  std::vector<Face> const faces = facesOf(*built.mesh);
  // Two bricks have 12 faces, less the one they share. The higher brick comes first in the input
  // and the lower one is ranked metal-0.
  ASSERT_EQ(faces.size(), 11u);
  // The x = 1 plane: vertices 1, 4, 7, 10.
  std::vector<unsigned> const shared = {1, 4, 7, 10};
  int found = 0;
  for (Face const& f : faces) {
    // Sorting a copy finds the face whatever its starting corner and direction, while the original
    // order is kept for the exact check below.
    std::vector<unsigned> sorted = f.vertices;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != shared) continue;
    ++found;
    EXPECT_EQ(f.key, "metal-1");
    // Face 2 of the higher brick (c0, c4, c7, c3), in that order.
    EXPECT_EQ(f.vertices, (std::vector<unsigned>{1, 7, 10, 4}));
  }
  EXPECT_EQ(found, 1);
  // Face 1 of a brick lists c0, c3, c2, c1.
  EXPECT_EQ(faces.front().vertices.size(), 4u);
}

TEST(OxTecplotBrickBuilder, SurfacesAreShadedByTheSCurve) {
  Messages const quiet;
  Built built;
  buildPolygons(gridOf({brick(cell(0), 0.0), brick(cell(1), 7.0), brick(cell(0), 10.0)}, 12, 0.5), built);
  ASSERT_NE(built.mesh, nullptr);
  using namespace OxManip;
  // The curve has to be set up with the same parameters as in the builder, because the shades are
  // compared for exact equality further down.
  OxSCurveUnitaryMap s;
  s.setCenter(0.5);
  s.setInitialSlope(0.0);
  s.setFinalSlope(0.0);
  s.setCenterSlope(5.0);
  // Threshold 5, range 5: the brick of 7 stands 0.4 above it.
  double const shade = s.evaluate(0.4);
  // Makes sure the curve really changes 0.4; otherwise a builder that skipped it would pass as
  // well.
  EXPECT_NE(shade, 0.4);
  OxShape const& shape = *built.mesh;
  // The brick of 10 stands at the top of the range, (10 - 5) / 5 = 1, and the curve leaves 1
  // unchanged.
  EXPECT_DOUBLE_EQ(surfaceReal(shape, "metal-2", OxAmbientRedToken), 1.0);
  EXPECT_EQ(surfaceReal(shape, "metal-1", OxAmbientRedToken), shade);
  for (std::string const* grey : {&OxAmbientGreenToken, &OxAmbientBlueToken, &OxAmbientAlphaToken,
                                  &OxDiffuseAlphaToken, &OxSpecularAlphaToken, &OxEmissionRedToken,
                                  &OxEmissionGreenToken, &OxEmissionBlueToken, &OxEmissionAlphaToken})
    EXPECT_EQ(surfaceReal(shape, "metal-1", *grey), shade) << *grey;
  for (std::string const* black :
       {&OxDiffuseRedToken, &OxDiffuseGreenToken, &OxDiffuseBlueToken, &OxSpecularRedToken,
        &OxSpecularGreenToken, &OxSpecularBlueToken, &OxShininessToken})
    EXPECT_EQ(surfaceReal(shape, "metal-1", *black), 0.0) << *black;
  OxDataMap surface;
  ASSERT_TRUE(shape.surfaces().lookup(OxXmlBasicType<std::string>(std::string("metal-1")), surface));
  unsigned hardness = 0;
  std::string manufacturer;
  EXPECT_TRUE(surface.lookup("hardness", hardness));
  EXPECT_EQ(hardness, 300u);
  EXPECT_TRUE(surface.lookup("manufacturer", manufacturer));
  EXPECT_EQ(manufacturer, "vevOv");
  // The brick of 0 lies below the threshold, so no surface is created for it.
  EXPECT_EQ(surfaceReal(shape, "metal-0", OxAmbientRedToken), -1.0);
}

TEST(OxTecplotBrickBuilder, BricksWithoutCornersAreSkippedWithProgress) {
  std::vector<OxBrick> bricks;
  // With fraction 0 the threshold equals the lowest value, so each of the 2500 bricks is selected
  // and then skipped for want of corners.
  for (unsigned i = 0; i < 2500; ++i) bricks.push_back(brick({}, double(i)));
  Messages messages;
  Built built;
  buildPolygons(gridOf(bricks, 4, 0.0), built);
  ASSERT_NE(built.mesh, nullptr);
  EXPECT_EQ(built.mesh->totalNumberOfFacets(), 0u);
  EXPECT_EQ(messages.matching({"Processing brick 2000 of 2500\n", "Processing brick 1000 of 2500\n",
                               "Processing brick 0 of 2500\n"}),
            (std::vector<std::string>{"Processing brick 2000 of 2500\n", "Processing brick 1000 of 2500\n",
                                      "Processing brick 0 of 2500\n"}));
  // The skipped bricks are summed up in a single line instead of being reported one by one.
  EXPECT_EQ(messages.count("OxSystemTecplotLoader: 2500 bricks above the threshold have no eight corners; "
                           "skipped.\n"),
            1);
  EXPECT_EQ(messages.count("Polygon vector size: 0\n"), 1);
}

// With no values there is no minimum or maximum to derive a threshold from. The builder must still
// run through its steps and deliver a mesh without facets.
TEST(OxTecplotBrickBuilder, NoDataValuesGiveAnEmptyMesh) {
  Messages messages;
  Built built;
  buildPolygons(gridOf({}, 0, 0.5), built);
  ASSERT_NE(built.mesh, nullptr);
  EXPECT_EQ(built.mesh->totalNumberOfFacets(), 0u);
  EXPECT_EQ(messages
                .matching({"Create polygons\n", "Polygon vector size: 0\n", "Create link extent\n",
                           "Convert to manipulator\n", "Convert to stated system\n",
                           "Convert to viz stated system\n", "Update viz state system\n", "Write XML file\n"})
                .size(),
            8u);
}

TEST(OxTecplotBrickBuilder, GridExtentCarriesTheVolume) {
  OxTecplotGridData grid = gridOf({brick(cell(0), 1.0), brick(cell(1), 2.0)}, 12, 0.3);
  // Selects the volume path: the result is a grid extent holding the bricks themselves, not a
  // polygon mesh.
  grid.buildGrid = true;
  grid.lutTable.pushBack(OxVector(1, 0, 0));
  grid.lutTable.pushBack(OxVector(0, 0, 1));
  grid.minimumCorner = OxVector(-1, 0, 0);
  grid.maximumCorner = OxVector(1, 1, 1);
  grid.cellCounts = OxVector(2, 1, 1);
  grid.inflection = OxVector(0.5, 0, 0);
  Messages messages;
  OxVisualizableStatedSystem document;
  OxTecplotBrickBuilder().build(grid, document);
  auto const* extent = dynamic_cast<OxGridPhysicalExtent const*>(shapeOf(document));
  ASSERT_NE(extent, nullptr);
  EXPECT_EQ(extent->dataFormat(), 2u);
  // Both bricks are kept here. As polygons, the lower one would fall below the threshold of 1 +
  // 0.3 * (2 - 1) = 1.3; on this path the fraction is only handed on as the scale checked below.
  EXPECT_EQ(extent->bricks().size(), 2u);
  EXPECT_EQ(extent->points().size(), 12u);
  EXPECT_EQ(extent->lutTable().size(), 2u);
  double scale = 0;
  OxVector low, high, cells, inflection;
  extent->getVolumeValues(scale, low, high, cells, inflection);
  EXPECT_EQ(scale, 0.3);
  EXPECT_EQ(low, OxVector(-1, 0, 0));
  EXPECT_EQ(high, OxVector(1, 1, 1));
  EXPECT_EQ(cells, OxVector(2, 1, 1));
  EXPECT_EQ(inflection, OxVector(0.5, 0, 0));
  EXPECT_EQ(messages.matching({"Create bricks\n", "Convert to viz stated system\n"}).size(), 2u);
}

TEST(OxTecplotBrickBuilder, DistantViewFromPlusX) {
  Messages const quiet;
  // Both kinds of output must start with the same view, so the two paths run through identical
  // checks.
  for (bool grid : {false, true}) {
    SCOPED_TRACE(grid);
    OxTecplotGridData data = gridOf({brick(cell(0), 1.0)}, 12, 0.0);
    data.buildGrid = grid;
    // Stretches the model to x = 11000, which is still well short of the expected eyepoint at
    // 100000.
    for (unsigned p = 0; p < 12; ++p) data.vertices[p] = OxVector(1000.0 * p, 0, 0);
    OxVisualizableStatedSystem document;
    OxTecplotBrickBuilder().build(data, document);
    OxVisualizationParameters const& parameters = document.visualizationParameters();
    EXPECT_EQ(parameters.povParameters().eyepoint(), OxVector(100000, 0, 0));
    EXPECT_EQ(parameters.povParameters().centerOfInterest(), OxVector(0, 0, 0));
    EXPECT_EQ(parameters.povParameters().fieldOfView(), 0.1);
    EXPECT_EQ(parameters.povParameters().up(), OxPovParameters().up());
    EXPECT_EQ(parameters.GUIObjectParameters().guideFrameAxisLength(), 0.0762);
    EXPECT_EQ(parameters.GUIObjectParameters().COISphereRadius(), 0.0254);
  }
}
