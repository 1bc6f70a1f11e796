/*
 * Writes small elevation cells to a scratch folder, loads them with OxSystemDtedLoader, and checks
 * the terrain mesh, its surface and texture, the view and the printed text. Posts are compared
 * with positions worked out through the loader's own geodesy functions, which have a test of their
 * own against known points of the ellipsoid. The loader keeps its reference point, its texture
 * name and the count behind the surface names between loads, so the order of loads within a test
 * matters. Each fixture test starts with a new loader, document and capture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "convert/dted/oxSystemDtedLoader.h"
#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "tests/convert/oxDtedTestCells.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxGuiObjectParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizationParameters.h"

using OxDtedTest::Cell;

namespace {

// Cells and test values are in degrees, the loader's geodesy functions take radians.
constexpr double theDegree = M_PI / 180.0;

// Null unless the document has exactly one manipulator whose top shape is a triangle mesh. The
// pointer leads into the document, so it has to be fetched again after another load into it.
OxTriPhysicalExtent const* terrainOf(OxVisualizableStatedSystem const& document) {
  auto const& manipulators = document.statedSystem().system().manipulators();
  if (manipulators.size() != 1) return nullptr;
  return dynamic_cast<OxTriPhysicalExtent const*>(manipulators[0].shapeContainer().topElement());
}

// A missing surface and a missing key both give an empty text.
std::string surfaceText(OxTriPhysicalExtent const& terrain, std::string const& surface,
                        std::string const& key) {
  OxDataMap map;
  std::string text;
  if (terrain.surfaces().lookup(surface, map)) map.lookup(key, text);
  return text;
}

/// Shows the system a loader built last.
class OxInspectedDtedLoader : public OxSystemDtedLoader {
public:
  // loadFromFile takes no document to fill, so its result can be read only from the loader's own
  // member.
  OxVisualizableStatedSystem const& built() const { return m_visualizableStatedSystem; }
};

/// Where the post (degrees, metres) lies in the north-east-down frame of the
/// reference point (degrees, height 0).
OxVector nedOf(OxSystemDtedLoader const& loader, double referenceLatitude, double referenceLongitude,
               double latitude, double longitude, double height) {
  OxVector const reference =
      loader.latLongAlt2Ecef(referenceLatitude * theDegree, referenceLongitude * theDegree, 0);
  // The transform only rotates, so the reference point is subtracted first, while both points are
  // still earth-centred.
  return loader.latLong2NedTransform(referenceLatitude * theDegree, referenceLongitude * theDegree) *
         (loader.latLongAlt2Ecef(latitude * theDegree, longitude * theDegree, height) - reference);
}

std::string contentOf(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The arguments are latitude, longitude and height. On the equator the distance from the centre is
// 6378137 m, at the pole about 6356752.3 m, and a height of 10 m on the equator gives 6378147.
TEST(OxSystemDtedLoaderGeodesy, PlacesPointsOnTheWgs84Ellipsoid) {
  OxSystemDtedLoader const loader;
  EXPECT_TRUE(loader.latLongAlt2Ecef(0, 0, 0).approxEq(OxVector(6378137, 0, 0), 1e-9));
  EXPECT_TRUE(loader.latLongAlt2Ecef(M_PI / 2, 0, 0).approxEq(OxVector(0, 0, 6356752.314245), 1e-3));
  EXPECT_TRUE(loader.latLongAlt2Ecef(0, M_PI / 2, 10).approxEq(OxVector(0, 6378147, 0), 1e-8));

  OxVector north(1, 0, 0), east(0, 1, 0), down(0, 0, 1);
  OxOrientation const frame = loader.latLong2NedTransform(0, 0);
  // At (0, 0) north is +z, east +y and down -x of the earth-centred frame.
  EXPECT_TRUE((frame * OxVector(0, 0, 1)).approxEq(north, 1e-12));
  EXPECT_TRUE((frame * OxVector(0, 1, 0)).approxEq(east, 1e-12));
  EXPECT_TRUE((frame * OxVector(-1, 0, 0)).approxEq(down, 1e-12));
  OxVector const reference = loader.latLongAlt2Ecef(0, 0, 0);
  // The third axis points down, so a height of 100 m above the reference comes out as z = -100.
  EXPECT_TRUE(loader.latLongAlt2Ned(0, 0, 100, reference).approxEq(OxVector(0, 0, -100), 1e-8));
}

TEST(OxSystemDtedLoaderBytes, SwapsAndDecodesFields) {
  OxSystemDtedLoader const loader;
  // The fields are stored high byte first, as a sign bit and a magnitude: 80 05 is -5 and FF FF is
  // -32767. Read as two's complement they would be -32763 and -1.
  unsigned char fields[][2] = {{0xFF, 0xFF}, {0x80, 0x05}, {0x00, 0x05}};
  short const expected[] = {-32767, -5, 5};
  for (int i = 0; i < 3; ++i) {
    short value;
    // Puts the two bytes into the short in file order, whatever the alignment of the array.
    std::memcpy(&value, fields[i], 2);
    EXPECT_EQ(loader.convert2ByteData(value), expected[i]);
    // The argument is converted in place as well as returned.
    EXPECT_EQ(value, expected[i]);
  }
  char four[] = {1, 2, 3, 4};
  loader.swap4Bytes(four);
  // The explicit length takes exactly the four bytes, which the swap has reversed in place.
  EXPECT_EQ(std::string(four, 4), std::string("\4\3\2\1", 4));
}

class OxSystemDtedLoading : public OxSelfTestScratch {
protected:
  std::string path(std::string const& name) const { return (m_scratch / name).string(); }
  // Returns the full path, so that writing a cell can stand as the argument of a load.
  std::string writeCell(std::string const& name, Cell const& cell) {
    OxDtedTest::writeFile(path(name), cell.bytes());
    return path(name);
  }

  // Carries its reference, texture name and cell count from one load to the next within a test.
  OxSystemDtedLoader m_loader;
  OxVisualizableStatedSystem m_document;
  // Collects the text of all loads of a test; a test that looks for the absence of a message
  // clears it first.
  Ox::PrintCapture m_messages;
};

TEST_F(OxSystemDtedLoading, AWholeCellBecomesOneTexturedTriangleGrid) {
  Cell cell(3, 3, 0);
  for (int i = 0; i < 9; ++i) cell.heights[i] = 100 * i;
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(m_document, writeCell("cellA.dt1", cell)));
  OxTriPhysicalExtent const* terrain = terrainOf(m_document);
  ASSERT_NE(terrain, nullptr);

  ASSERT_EQ(terrain->points().size(), 9u);
  // The reference point lies near the middle of the cell at height 0, and
  // every post sits in its frame: the corners, at sea level, lie below it.
  for (int l = 0; l < 3; ++l)
    for (int p = 0; p < 3; ++p) {
      SCOPED_TRACE(testing::Message() << "post " << l << ", " << p);
      OxVector const expected =
          nedOf(m_loader, 35.75, -119.25, 35 + 0.5 * p, -120 + 0.5 * l, 100.0 * (3 * l + p));
      EXPECT_TRUE(terrain->points()[3 * l + p].approxEq(expected, 1e-3));
    }
  // The south-west post is about 107 km from the reference, where the ground has curved some 107²
  // / (2 · 6370) ≈ 0.9 km below the tangent plane. Down is positive, so z is positive.
  EXPECT_NEAR(terrain->points()[0].z, 908.3, 0.5);

  // Texture points from (0, 0) at the south-west post to (1, 1) at the
  // north-east one, in the order of the vertices.
  auto const& raster = terrain->rasterMapPoints();
  ASSERT_EQ(raster.size(), 9u);
  EXPECT_EQ(raster[0], OxPlanarVector(0, 0));
  // A step along a line, to the north, changes the second coordinate; a step to the next line, to
  // the east, changes the first.
  EXPECT_EQ(raster[1], OxPlanarVector(0, 0.5));
  EXPECT_EQ(raster[3], OxPlanarVector(0.5, 0));
  EXPECT_EQ(raster[8], OxPlanarVector(1, 1));

  // Two triangles per square, (a, b + 1, a + 1) then (a, b, b + 1).
  auto const& groups = terrain->surfKeyTriVecPairVector();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].first().value(), "s-0");
  auto const& triangles = groups[0].second();
  // 3 by 3 posts enclose 2 by 2 squares of two triangles each.
  ASSERT_EQ(triangles.size(), 8u);
  unsigned const corners[2][3] = {{0, 4, 1}, {0, 3, 4}};
  for (unsigned t = 0; t < 2; ++t)
    for (unsigned k = 0; k < 3; ++k) {
      EXPECT_EQ(triangles[t].pointIndex(k), corners[t][k]);
      // Points and texture points are stored in the same order, so one index serves for both.
      EXPECT_EQ(triangles[t].rasterMapIndex(k), corners[t][k]);
    }
  // The last square has a = 4 and b = 7, so its second triangle is (4, 7, 8).
  EXPECT_EQ(triangles[7].pointIndex(0), 4u);
  EXPECT_EQ(triangles[7].pointIndex(2), 8u);

  // A grey surface naming the generated texture beside the cell.
  EXPECT_EQ(surfaceText(*terrain, "s-0", "oxTextureFilename"), path("cellA.jpg"));
  OxDataMap surface;
  ASSERT_TRUE(terrain->surfaces().lookup(std::string("s-0"), surface));
  // Each variable starts at a value other than the expected one, so a look-up that writes nothing
  // cannot pass.
  double diffuse = 0, ambient = 1, alpha = 0;
  unsigned blend = 1;
  EXPECT_TRUE(surface.lookup("oxDiffuseGreen", diffuse));
  EXPECT_TRUE(surface.lookup("oxAmbientRed", ambient));
  EXPECT_TRUE(surface.lookup("oxEmissionAlpha", alpha));
  EXPECT_TRUE(surface.lookup("oxBlendTexture", blend));
  EXPECT_EQ(diffuse, 0.5);
  EXPECT_EQ(ambient, 0.0);
  EXPECT_EQ(alpha, 1.0);
  EXPECT_EQ(blend, 0u);
  OxImage texture;
  ASSERT_TRUE(OxImageReaderWriter::read(texture, path("cellA.jpg")));
  // The generated picture has one pixel per post.
  EXPECT_EQ(texture.imageWidth(), 3u);
  EXPECT_EQ(texture.imageHeight(), 3u);
  EXPECT_NE(m_messages.text().find("Write texture file: " + path("cellA.jpg") + "\n"), std::string::npos);
  EXPECT_NE(m_messages.text().find("Reserve vertices -- vertex: 24\tcount: 9\ttotal: 0 MB\n"),
            std::string::npos);
  EXPECT_NE(m_messages.text().find("Reserve triangles -- triangle: 48\tcount: 8\ttotal: 0 MB\n"),
            std::string::npos);
}

TEST_F(OxSystemDtedLoading, PlacesPostsAroundAGivenReference) {
  Cell cell(3, 3, 0);
  cell.at(1, 1) = 400;
  // Has to come before the load, which otherwise chooses a reference from the cell. This one lies
  // exactly under the middle post.
  m_loader.setRefEcef(m_loader.latLongAlt2Ecef(35.5 * theDegree, -119.5 * theDegree, 0));
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(m_document, writeCell("cellA.dt1", cell)));
  OxTriPhysicalExtent const* terrain = terrainOf(m_document);
  ASSERT_NE(terrain, nullptr);
  EXPECT_TRUE(terrain->points()[4].approxEq(OxVector(0, 0, -400), 1e-3));
  // Half a degree north along the meridian, and below the tangent plane.
  EXPECT_NEAR(terrain->points()[5].x, 55480, 100);
  EXPECT_NEAR(terrain->points()[5].y, 0, 1e-3);
  EXPECT_GT(terrain->points()[5].z, 200);
}

TEST_F(OxSystemDtedLoading, LooksDownFromAbove) {
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(m_document, writeCell("cellA.dt1", Cell())));
  OxVisualizationParameters const& parameters = m_document.visualizationParameters();
  // With z pointing down, the position at z = -300000 is 300 km above the reference point, and (1,
  // 0, 0) is north.
  EXPECT_EQ(parameters.povParameters(),
            OxPovParameters(OxVector(0, 0, -300000), OxVector(0, 0, 0), 0.4, OxVector(1, 0, 0)));
  EXPECT_EQ(parameters.GUIObjectParameters().guideFrameAxisLength(), 0.0762);
  EXPECT_EQ(parameters.GUIObjectParameters().COISphereRadius(), 0.0254);
}

TEST_F(OxSystemDtedLoading, NamesTheTextureAfterTheCell) {
  std::filesystem::create_directories(m_scratch / "data");
  // Everything from ".dt" on is replaced, so "cellA.dt1.gz" gives "cellA.jpg" in the folder of the
  // cell.
  OxDtedTest::writeGzipFile(path("data/cellA.dt1.gz"), Cell().bytes());
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(m_document, path("data/cellA.dt1.gz")));
  EXPECT_EQ(surfaceText(*terrainOf(m_document), "s-0", "oxTextureFilename"), path("data/cellA.jpg"));
  EXPECT_TRUE(std::filesystem::exists(path("data/cellA.jpg")));

  // An existing file is used as it is.
  OxDtedTest::writeFile(path("data/cellB.jpg"), "kept");
  OxDtedTest::writeFile(path("data/cellB.dt0"), Cell().bytes());
  // The first load has announced a texture file; without the clear the search below would find
  // that line.
  m_messages.clear();
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(m_document, path("data/cellB.dt0")));
  EXPECT_EQ(contentOf(path("data/cellB.jpg")), "kept");
  EXPECT_EQ(m_messages.text().find("Write texture file"), std::string::npos);
  // The second cell of the same loader, hence "s-1".
  EXPECT_EQ(surfaceText(*terrainOf(m_document), "s-1", "oxTextureFilename"), path("data/cellB.jpg"));

  // A name without ".dt" after its folder gives an empty base.
  m_messages.clear();
  std::string const other = writeCell("cellC.bin", Cell());
  // Calls loadFromFile directly, because loadVisualizableStatedSystemFromFile refuses a name
  // without ".dt". The texture then takes the bare name ".jpg" beside the cell.
  ASSERT_TRUE(m_loader.loadFromFile(other.c_str(), nullptr, 0, 0, 1, 1));
  EXPECT_NE(m_messages.text().find("Basename of DTED file not understood\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(path(".jpg")));
}

TEST_F(OxSystemDtedLoading, AGivenTextureIsUsedWithTheGivenCoordinates) {
  std::string const cell = writeCell("cellA.dt1", Cell());
  OxInspectedDtedLoader loader;
  // The four numbers are the texture coordinates of the south-west and the north-east corner. The
  // posts are spread evenly between them, so the middle one gets (0.75, 0.25). The named picture
  // does not exist and is not asked for.
  ASSERT_TRUE(loader.loadFromFile(cell.c_str(), "tex.jpg", 0.5, 0, 1, 0.5));
  EXPECT_FALSE(std::filesystem::exists(path("cellA.jpg")));
  OxTriPhysicalExtent const* terrain = terrainOf(loader.built());
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(surfaceText(*terrain, "s-0", "oxTextureFilename"), "tex.jpg");
  auto const& raster = terrain->rasterMapPoints();
  ASSERT_EQ(raster.size(), 9u);
  EXPECT_EQ(raster[0], OxPlanarVector(0.5, 0));
  EXPECT_EQ(raster[4], OxPlanarVector(0.75, 0.25));
  EXPECT_EQ(raster[8], OxPlanarVector(1, 0.5));

  // A texture set on the loader serves every cell until it is cleared.
  loader.setBitmapFilename("shared.jpg");
  // The load above took "s-0", so these two make "s-1" and "s-2".
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(loader.loadVisualizableStatedSystemFromFile(m_document, cell));
  EXPECT_EQ(surfaceText(*terrainOf(m_document), "s-2", "oxTextureFilename"), "shared.jpg");
  EXPECT_FALSE(std::filesystem::exists(path("cellA.jpg")));
  // With the name cleared the loader generates a picture beside the cell again.
  loader.setBitmapFilename("");
  ASSERT_TRUE(loader.loadVisualizableStatedSystemFromFile(m_document, cell));
  EXPECT_TRUE(std::filesystem::exists(path("cellA.jpg")));
}

TEST_F(OxSystemDtedLoading, LaterCellsKeepTheReferenceAndCountOn) {
  Cell second;
  // One degree east of the default cell, so the two share an edge.
  second.originLongitude = -119;
  std::string const first = writeCell("cellA.dt1", Cell());
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(m_document, first));
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(m_document, writeCell("cellB.dt1", second)));
  OxTriPhysicalExtent const* terrain = terrainOf(m_document);
  ASSERT_NE(terrain, nullptr);
  auto const& groups = terrain->surfKeyTriVecPairVector();
  // The second cell's triangles stand in the group whose index is its number; the group before it
  // has no triangles.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first().value(), "");
  EXPECT_EQ(groups[0].second().size(), 0u);
  EXPECT_EQ(groups[1].first().value(), "s-1");
  // The first post of the second cell is still measured from the reference fixed by the first
  // cell, at 35.75 and -119.25 degrees.
  EXPECT_TRUE(terrain->points()[0].approxEq(nedOf(m_loader, 35.75, -119.25, 35, -119, 0), 1e-3));

  // init starts over: the second cell fixes the reference and is "s-0".
  m_loader.init();
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(m_document, path("cellB.dt1")));
  terrain = terrainOf(m_document);
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->surfKeyTriVecPairVector()[0].first().value(), "s-0");
  // The reference now lies 0.75 degrees north and east of the second cell's own corner: -119 +
  // 0.75 = -118.25.
  EXPECT_TRUE(terrain->points()[0].approxEq(nedOf(m_loader, 35.75, -118.25, 35, -119, 0), 1e-3));
}

TEST_F(OxSystemDtedLoading, AFailedLoadLeavesTheCallersSystem) {
  ASSERT_TRUE(
      m_loader.loadVisualizableStatedSystemFromFile(m_document, writeCell("good.dt1", Cell(3, 3, 50))));
  std::string corrupt = Cell(3, 3, 50).bytes();
  // Changes one byte of an elevation record from 50 to 51 and nothing else, so the record no
  // longer agrees with its checksum.
  corrupt[OxDtedTest::recordOffset(1, 3) + 9] = char(51);
  OxDtedTest::writeFile(path("bad.dt1"), corrupt);
  OxVisualizableStatedSystem fresh;
  EXPECT_FALSE(m_loader.loadVisualizableStatedSystemFromFile(fresh, path("bad.dt1")));
  // The failed load must not leave half a system behind: the document still equals a default one.
  EXPECT_EQ(fresh, OxVisualizableStatedSystem());
  // The copy is taken from a document that already holds a terrain, so the comparison shows that a
  // failure does not empty it either.
  OxVisualizableStatedSystem const before = m_document;
  EXPECT_FALSE(m_loader.loadVisualizableStatedSystemFromFile(m_document, path("missing.dt1")));
  EXPECT_EQ(m_document, before);
}

TEST_F(OxSystemDtedLoading, RefusesNamesWithoutDt) {
  EXPECT_FALSE(m_loader.loadVisualizableStatedSystemFromFile(m_document, "terrain.bin"));
  // The whole text is compared, so the name is refused with this one message and nothing is
  // printed about opening the file.
  EXPECT_EQ(m_messages.text(),
            "OxSystemDtedLoader::loadVisualizableStatedSystemFromFile(): bad filename: terrain.bin.\n");
}

TEST_F(OxSystemDtedLoading, ACellOutsideTheWindowIsSkipped) {
  // The default cell reaches from 35 to 36 degrees and so lies wholly below the window.
  m_loader.setMinLatitude(40);
  // Skipping is no failure: the load succeeds with a terrain of no points, and no texture is
  // written.
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(m_document, writeCell("cellA.dt1", Cell())));
  OxTriPhysicalExtent const* terrain = terrainOf(m_document);
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->points().size(), 0u);
  EXPECT_FALSE(std::filesystem::exists(path("cellA.jpg")));
}

TEST_F(OxSystemDtedLoading, CopiesKeepOnlyTheBase) {
  OxSystemDtedLoader loader;
  loader.setMinLatitude(10);
  loader.setBitmapFilename("a.jpg");
  loader.setLoadAsPolygon(false);
  OxSystemDtedLoader const copy(loader);
  EXPECT_EQ(copy.minLatitude(), -180);
  EXPECT_EQ(copy.bitmapFilename(), "");
  EXPECT_FALSE(copy.loadAsPolygon());
  // Equality looks at the base's members only; the two loaders differ in window and texture name
  // and still compare equal.
  EXPECT_EQ(copy, loader);
  OxSystemDtedLoader assigned;
  assigned.setMaxLongitude(5);
  assigned = loader;
  // Assignment leaves the target's own window as it was, where a copy starts from the defaults.
  EXPECT_EQ(assigned.maxLongitude(), 5);
  EXPECT_FALSE(assigned.loadAsPolygon());
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxSystemDtedLoader()));
}

TEST(OxSystemDtedLoaderXml, WritesAndReadsTheBasesMembers) {
  OxSystemDtedLoader written;
  written.setLoadAsPolygon(false);
  written.setMinLatitude(12);
  std::string text;
  ASSERT_TRUE(written.writeToBuffer(text, OxSystemDtedLoader::classToken()));
  EXPECT_NE(text.find("loadAsPolygon"), std::string::npos);
  OxSystemDtedLoader read;
  ASSERT_TRUE(read.readFromBuffer(text));
  // Holds although the window of 12 degrees was not written, because equality does not look at it;
  // the last line shows the default in its place.
  EXPECT_EQ(read, written);
  EXPECT_FALSE(read.loadAsPolygon());
  EXPECT_EQ(read.minLatitude(), -180);
}

}  // namespace
