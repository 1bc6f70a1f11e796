/*
 * These tests load .sdted lists: a window line of latitude and longitude limits, then lines that
 * each name a terrain cell, with blank lines and # comments between them. The fixture puts two
 * cells in a maps folder, and load() writes a list beside them and reads it into the shared
 * document. Loader, document and captured messages live through a whole test, so one load sees
 * what an earlier one left. Tests that check a later message therefore clear the capture first or
 * search within its text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "convert/dted/oxSystemSdtedLoader.h"
#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/convert/oxDtedTestCells.h"
#include "tests/support/oxSelfTestScratch.h"

using OxDtedTest::Cell;

namespace {

// Gives null both for a wrong number of manipulators and for a top shape of another type, so
// callers assert on it before use. The pointer looks into the document and is not to be deleted.
OxTriPhysicalExtent const* terrainOf(OxVisualizableStatedSystem const& document) {
  auto const& manipulators = document.statedSystem().system().manipulators();
  if (manipulators.size() != 1) return nullptr;
  return dynamic_cast<OxTriPhysicalExtent const*>(manipulators[0].shapeContainer().topElement());
}

class OxSdtedListLoading : public OxSelfTestScratch {
protected:
  void SetUp() override {
    // The base must run first, because the folders below are made inside its scratch folder.
    OxSelfTestScratch::SetUp();
    std::filesystem::create_directories(m_scratch / "maps");
    OxDtedTest::writeFile(path("maps/cellA.dt1"), Cell().bytes());
    Cell east;
    // Only the longitude differs from the first cell, which makes this its eastern neighbour.
    east.originLongitude = -119;
    OxDtedTest::writeFile(path("maps/cellB.dt1"), east.bytes());
  }
  std::string path(std::string const& name) const { return (m_scratch / name).string(); }
  /// Writes the list as maps/area.sdted and loads it.
  bool load(std::string const& list) {
    // The same list file is replaced on each call, while the loader keeps its limits from the call
    // before.
    OxDtedTest::writeFile(path("maps/area.sdted"), list);
    return m_loader.loadVisualizableStatedSystemFromFile(m_document, path("maps/area.sdted"));
  }

  OxSystemSdtedLoader m_loader;
  OxVisualizableStatedSystem m_document;
  Ox::PrintCapture m_messages;
};

TEST_F(OxSdtedListLoading, TheWindowLineSetsTheLimitsGiven) {
  // S and W count as negative, and two values of a kind are sorted: 36n with 35.5s gives -35.5 to
  // 36. A single value sets the minimum only, so 119w gives -119 to 180. In the last row the fifth
  // value, 50N, has no effect.
  struct Case {
    char const* line;
    double minLatitude, maxLatitude, minLongitude, maxLongitude;
  } const cases[] = {
      {"35.5N 36N 120.25W 119W", 35.5, 36, -120.25, -119},
      {"36n 119w 35.5s", -35.5, 36, -119, 180},
      {"36N 35N", 35, 36, -180, 180},
      {"35N", 35, 180, -180, 180},
      {"10E 20e 30N 40n 50N", 30, 40, 10, 20},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.line);
    // A new loader for each row makes the limits a line does not name show their defaults, not
    // those of the row before.
    OxSystemSdtedLoader loader;
    OxDtedTest::writeFile(path("maps/window.sdted"), std::string("# window first\n\n") + c.line + "\n");
    EXPECT_TRUE(loader.loadFromFile(path("maps/window.sdted").c_str()));
    EXPECT_EQ(loader.minLatitude(), c.minLatitude);
    EXPECT_EQ(loader.maxLatitude(), c.maxLatitude);
    EXPECT_EQ(loader.minLongitude(), c.minLongitude);
    EXPECT_EQ(loader.maxLongitude(), c.maxLongitude);
  }
}

TEST_F(OxSdtedListLoading, ABadWindowLineFailsAndKeepsTheLimits) {
  struct Case {
    char const* line;
    char const* message;
  } const cases[] = {
      {"36X", "OxSystemSdtedLoader Error: improper [NSEW] syntax on first line\n"},
      {"200E", "OxSystemSdtedLoader Error: Lat-Long out of -180 to 180 range\n"},
      {"nanN", "OxSystemSdtedLoader Error: Lat-Long out of -180 to 180 range\n"},
      {"10E 11E 12E", "OxSystemSdtedLoader Error: too many longitudes\n"},
      {"1n 2s 3N", "OxSystemSdtedLoader Error: too many latitudes\n"},
  };
  m_loader.setMinLatitude(1);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.line);
    m_messages.clear();
    EXPECT_FALSE(load(std::string(c.line) + "\ncellA.dt1\n"));
    EXPECT_EQ(m_messages.text(), c.message);
    // A line is taken whole or not at all: 1n 2s would have set the minimum to -2 before 3N
    // failed, and 10E 11E the maximum longitude to 11.
    EXPECT_EQ(m_loader.minLatitude(), 1);
    EXPECT_EQ(m_loader.maxLongitude(), 180);
  }
}

TEST_F(OxSdtedListLoading, ListsWithoutAWindowFail) {
  EXPECT_FALSE(load(""));
  EXPECT_FALSE(m_loader.loadVisualizableStatedSystemFromFile(m_document, path("maps/missing.sdted")));
  // An empty list and a missing one both fail silently; a message comes only once lines were read
  // without finding a window, or for a wrong extension.
  EXPECT_EQ(m_messages.text(), "");
  EXPECT_FALSE(load("# only\n\n   \n# comments\n"));
  EXPECT_EQ(m_messages.text(),
            "OxSystemSdtedLoader Error: no window line in " + path("maps/area.sdted") + "\n");
  EXPECT_FALSE(m_loader.loadVisualizableStatedSystemFromFile(m_document, "area.list"));
  EXPECT_NE(
      m_messages.text().find("OxSystemSdtedLoader::loadVisualizableStatedSystemFromFile(): bad filename: "
                             "area.list.\n"),
      std::string::npos);
}

TEST_F(OxSdtedListLoading, CellsAreReadBesideTheListAndBuiltOnce) {
  ASSERT_TRUE(load("35N 36N 120W 118W\n# first\ncellA.dt1\n\n# second\ncellB.dt1\n"));
  std::string const text = m_messages.text();
  EXPECT_NE(text.find("Read uncompressed dted file: " + path("maps/cellA.dt1") + "\n"), std::string::npos);
  EXPECT_NE(text.find("Read uncompressed dted file: " + path("maps/cellB.dt1") + "\n"), std::string::npos);
  // One build, after the last cell.
  EXPECT_EQ(text.find("Create link extent"), text.rfind("Create link extent"));
  OxTriPhysicalExtent const* terrain = terrainOf(m_document);
  ASSERT_NE(terrain, nullptr);
  // Each cell gives 9 points, and both go into one mesh: 2 * 9 = 18.
  EXPECT_EQ(terrain->points().size(), 18u);
  auto const& groups = terrain->surfKeyTriVecPairVector();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first().value(), "s-0");
  EXPECT_EQ(groups[1].first().value(), "s-1");
  // Points of the first cell take indices 0 to 8, so the second group starts at 9.
  EXPECT_EQ(groups[1].second()[0].pointIndex(0), 9u);
  // With no texture named on its line, a cell gets an image of its own name beside it.
  EXPECT_TRUE(std::filesystem::exists(path("maps/cellA.jpg")));
  EXPECT_EQ(terrain->rasterMapPoints()[8], OxPlanarVector(1, 1));
}

TEST_F(OxSdtedListLoading, ACellLineMayNameItsTextureAndCoordinates) {
  ASSERT_TRUE(load("35N\ncellA.dt1 tex.jpg 0.5 x 0.25\n"));
  OxTriPhysicalExtent const* terrain = terrainOf(m_document);
  ASSERT_NE(terrain, nullptr);
  // Naming a texture suppresses the generated image. The named file is not created here, so
  // loading does not depend on its presence.
  EXPECT_FALSE(std::filesystem::exists(path("maps/cellA.jpg")));
  OxDataMap surface;
  std::string texture;
  ASSERT_TRUE(terrain->surfaces().lookup(std::string("s-0"), surface));
  surface.lookup("oxTextureFilename", texture);
  EXPECT_EQ(texture, path("maps/tex.jpg"));
  // The unreadable second number and all after it keep their defaults.
  EXPECT_EQ(terrain->rasterMapPoints()[0], OxPlanarVector(0.5, 0));
  EXPECT_EQ(terrain->rasterMapPoints()[8], OxPlanarVector(1, 1));
}

TEST_F(OxSdtedListLoading, RefusesNamesOutsideTheListsFolder) {
  // The rows cover a parent step in the cell name, one in the texture name, an absolute path, and
  // a parent step followed by a backslash.
  for (char const* line : {"../cellA.dt1", "cellA.dt1 ../tex.jpg", "/maps/cellA.dt1", "sub/..\\cellA.dt1"}) {
    SCOPED_TRACE(line);
    m_messages.clear();
    EXPECT_FALSE(load(std::string("35N\n") + line + "\n"));
    EXPECT_NE(m_messages.text().find("OxSystemSdtedLoader Error: file name leaves the list's folder: "),
              std::string::npos);
    // The refusal comes before the cell is read, even when only the texture name is at fault.
    EXPECT_EQ(m_messages.text().find("Read uncompressed dted file"), std::string::npos);
  }
}

TEST_F(OxSdtedListLoading, AFailingCellStopsTheListAndLeavesTheSystem) {
  ASSERT_TRUE(load("35N\ncellA.dt1\n"));
  OxVisualizableStatedSystem const before = m_document;
  std::string corrupt = Cell().bytes();
  corrupt[OxDtedTest::recordOffset(0, 3)] = 0;
  OxDtedTest::writeFile(path("maps/bad.dt1"), corrupt);
  m_messages.clear();
  // The bad cell stands first, so any mention of cellB.dt1 would show that reading went on after
  // the failure.
  EXPECT_FALSE(load("35N\nbad.dt1\ncellB.dt1\n"));
  EXPECT_EQ(m_document, before);
  EXPECT_EQ(m_messages.text().find("cellB.dt1"), std::string::npos);
}

TEST_F(OxSdtedListLoading, ALastCellOutsideTheWindowStillBuildsTheOthers) {
  // cellB starts at 119W, the window's eastern edge, and adds no points. The build must still
  // happen although the last cell contributed nothing, leaving the 9 points of cellA.
  ASSERT_TRUE(load("35N 36N 120W 119W\ncellA.dt1\ncellB.dt1\n"));
  OxTriPhysicalExtent const* terrain = terrainOf(m_document);
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->points().size(), 9u);
}

TEST_F(OxSdtedListLoading, HasTheDtedLoadersXmlForm) {
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxSystemSdtedLoader()));
  OxSystemSdtedLoader written;
  written.setLoadAsPolygon(false);
  std::string text;
  ASSERT_TRUE(written.writeToBuffer(text, OxSystemSdtedLoader::classToken()));
  EXPECT_NE(text.find("systemSdtedLoader"), std::string::npos);
  OxSystemSdtedLoader read;
  ASSERT_TRUE(read.readFromBuffer(text));
  EXPECT_EQ(read, written);
}

}  // namespace
