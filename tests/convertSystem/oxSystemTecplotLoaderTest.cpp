/*
 * Exercises OxSystemTecplotLoader from its text and geometry helpers up to whole loads from disk.
 * The load tests write a small data file and a .stec configuration into a scratch folder, load the
 * configuration into a document, and judge the result by the single shape found there, mostly by
 * its facet count. The loader also holds a document of its own, so several tests compare that one
 * with the caller's after good loads, failed loads, copies and assignments. A Messages object is
 * never passed to the loader, yet it collects what the loader reports, so it has to be constructed
 * before the call under test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "convertSystem/formats/oxSystemTecplotLoader.h"
#include "convertSystem/oxConvertTokens.h"
#include "geometry/meshes/oxBrick.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/convertSystem/oxTecplotTestFiles.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

using namespace OxTecplotTest;

namespace {

// findQuotedValue gives this value both as its result and, when no opening quote is found, as the
// new position.
unsigned const theNotFound = std::numeric_limits<unsigned>::max();

/// A FEBRICK zone of two adjacent unit cells over a 3 × 2 × 2 lattice.
std::string twoBrickFile() {
  // The 12 nodes are numbered from 1 with x running fastest, so each z layer holds six. Node 5 is
  // x=1, y=1, z=0, and node 11 lies directly above it. T has one value per brick, 2 and 9, not one
  // per node. The bricks share the face 2-5-11-8, so together they show 2 × 6 − 1 = 11 distinct
  // faces.
  Lattice const l = lattice(3, 2, 2);
  return "TITLE = \"two\"\n" + variablesLine({"X", "Y", "Z", "T"}) +
         "ZONE T=\"z\", N=12, E=2, ZONETYPE=FEBRICK, DATAPACKING=BLOCK\n" + block(l.x) + block(l.y) +
         block(l.z) + "2 9\n1 2 5 4 7 8 11 10\n2 3 6 5 8 9 12 11\n";
}

std::size_t shapeCount(OxVisualizableStatedSystem const& document) {
  return document.statedSystem().system().manipulators().size();
}

// Gives null unless the document holds exactly one manipulator, so an empty document and one with
// a surplus shape look alike to the callers. The pointer is borrowed from the document and must
// not outlive its contents.
OxShape const* shapeOf(OxVisualizableStatedSystem const& document) {
  if (shapeCount(document) != 1) return nullptr;
  return document.statedSystem().system().manipulators()[0].shapeContainer().topElement();
}

// A result of 0 can mean no shape, several shapes, or a shape that is not a polygon mesh, because
// the cast of a null or differently typed pointer gives null. Expecting 11 or 6 therefore checks
// the shape's type as well.
unsigned facetsOf(OxVisualizableStatedSystem const& document) {
  auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(shapeOf(document));
  return mesh == nullptr ? 0u : mesh->totalNumberOfFacets();
}

class OxTecplotLoading : public OxSelfTestScratch {
protected:
  std::string path(std::string const& name) const { return (m_scratch / name).string(); }
  // Only the run folder is created here; a configuration placed elsewhere needs its folder made
  // first. The default main line names the data file, relative to the configuration's own folder,
  // then the variable and the threshold fraction. A fraction of 0 keeps both bricks.
  void writeVolume(std::string const& config = "run/a.stec",
                   std::string const& mainLine = "grid.dat \"T\" 0") {
    std::filesystem::create_directories(m_scratch / "run");
    writeFile(path("run/grid.dat"), twoBrickFile());
    writeFile(path(config), "# volume\n" + mainLine + "\nEnd\n");
  }

  // GoogleTest builds a new fixture for each test, so no held document carries over from one test
  // to the next.
  OxSystemTecplotLoader m_loader;
};

}  // namespace

TEST(OxSystemTecplotLoaderText, StripWhiteSpaceFromBounds) {
  OxSystemTecplotLoader const loader;
  struct Case {
    std::string in, out;
  };
  // Inner blanks stay, text made only of blanks comes back unchanged instead of empty, and a
  // vertical tab does not count as white space.
  for (Case const& c : {Case{" \tZONE T \r\n", "ZONE T"}, Case{"I", "I"}, Case{"", ""},
                        Case{" \t\r\n", " \t\r\n"}, Case{"\va\v", "\va\v"}}) {
    std::string text = c.in;
    loader.stripWhiteSpaceFromBounds(text);
    EXPECT_EQ(text, c.out) << "[" << c.in << "]";
  }
}

TEST(OxSystemTecplotLoaderText, FindQuotedValue) {
  OxSystemTecplotLoader const loader;
  Messages messages;
  // The position goes in as the place to start searching and comes out as the index of the first
  // character inside the quotes; the result is the index of the closing quote. Here the quotes sit
  // at 3 and 7, giving 4 and 7. To read the next value, the search must restart beyond the closing
  // quote, hence 8 below.
  unsigned position = 3;
  EXPECT_EQ(loader.findQuotedValue("ab \"xyz\" \"w\"", position), 7u);
  EXPECT_EQ(position, 4u);
  position = 8;
  EXPECT_EQ(loader.findQuotedValue("ab \"xyz\" \"w\"", position), 11u);
  EXPECT_EQ(position, 10u);
  EXPECT_EQ(messages.text(), "");
  position = 0;
  EXPECT_EQ(loader.findQuotedValue("no quotes", position), theNotFound);
  EXPECT_EQ(position, theNotFound);
  EXPECT_EQ(messages.text(), "Badly formatted variable name - start quote\n");
  position = 0;
  // With an opening quote but no closing one, the position still moves to 1. Only the returned
  // value tells that the search failed.
  EXPECT_EQ(loader.findQuotedValue("\"open", position), theNotFound);
  EXPECT_EQ(position, 1u);
  EXPECT_EQ(messages.count("Badly formatted variable name - end quote\n"), 1);
  // A start beyond the end of the text counts as not found.
  position = 40;
  EXPECT_EQ(loader.findQuotedValue("\"x\"", position), theNotFound);
}

TEST(OxSystemTecplotLoaderText, SkipCommentsDropsCommentLines) {
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  // The lone '#' has nothing after it on its line, so it must not swallow "second". The final
  // comment leaves no word to return, which gives an empty string.
  writeFile("words.txt", "# one two\n  first #not\n#\nsecond\n# last\n");
  std::ifstream file("words.txt");
  OxSystemTecplotLoader const loader;
  EXPECT_EQ(loader.skipComments(file), "first");
  // A word beginning with '#' drops the rest of its line, also mid-line.
  EXPECT_EQ(loader.skipComments(file), "second");
  EXPECT_EQ(loader.skipComments(file), "");
}

TEST(OxSystemTecplotLoaderGeometry, BrickCenterAndFindZone) {
  OxSystemTecplotLoader const loader;
  OxXmlVectorVector vertices;
  OxBrick::IndexVector corners;
  // Bits 0, 1 and 2 of c are x, y and z, so c = 5 is the point (1, 0, 1). The corners are listed
  // in reverse, as the centre must not depend on their order.
  for (unsigned c = 0; c < 8; ++c) {
    vertices.pushBack(OxVector(c & 1, (c >> 1) & 1, (c >> 2) & 1));
    corners.pushBack(OxXmlBasicType<unsigned>(7 - c));
  }
  OxBrick cube;
  cube.setIndices(corners);
  EXPECT_TRUE(loader.brickCenter(cube, vertices).approxEq(OxVector(0.5, 0.5, 0.5), 1e-15));
  // A brick without corners yields the origin.
  EXPECT_EQ(loader.brickCenter(OxBrick(), vertices), OxVector(0, 0, 0));

  // A zone also accepts points somewhat outside its bounds: x = 1.5 lies half a unit below the low
  // bound of 2 and still matches, while x = 1 does not. A miss returns the number of zones, so 1
  // means not found here, and with empty lists 0 does. Callers must compare the result with the
  // zone count before using it as an index.
  std::vector<std::vector<double> > const low = {{2, -1, -1}}, high = {{3, 1, 1}};
  EXPECT_EQ(loader.findZone(OxVector(1.5, 0, 0), low, high), 0);
  EXPECT_EQ(loader.findZone(OxVector(1, 0, 0), low, high), 1);
  EXPECT_EQ(loader.findZone(OxVector(3.5, 1.99, -1.5), low, high), 0);
  EXPECT_EQ(loader.findZone(OxVector(0, 0, 0), {}, {}), 0);
  std::vector<std::vector<double> > const twoLow = {{10, 10, 10}, {0, 0, 0}},
                                          twoHigh = {{11, 11, 11}, {1, 1, 1}};
  EXPECT_EQ(loader.findZone(OxVector(0.5, 0.5, 0.5), twoLow, twoHigh), 1);
}

TEST_F(OxTecplotLoading, FileNamesNeedStecAnywhere) {
  Messages messages;
  OxVisualizableStatedSystem document;
  // The match is case-sensitive, so upper-case STEC is refused.
  EXPECT_FALSE(m_loader.loadVisualizableStatedSystemFromFile(document, "grid.STEC"));
  EXPECT_EQ(messages.text(),
            "OxSystemTecplotLoader::loadVisualizableStatedSystemFromFile(): bad filename: grid.STEC.\n");
  EXPECT_EQ(messages.typeOf(messages.text()), 4);

  writeVolume("run/grid.stec.bak");
  EXPECT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(document, path("run/grid.stec.bak")))
      << messages.text();
  EXPECT_EQ(facetsOf(document), 11u);
}

TEST_F(OxTecplotLoading, LoadsAPolygonVolumeAndKeepsIt) {
  writeVolume();
  Messages messages;
  OxVisualizableStatedSystem document;
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(document, path("run/a.stec"))) << messages.text();
  EXPECT_EQ(facetsOf(document), 11u);
  EXPECT_EQ(facetsOf(m_loader.heldDocument()), 11u);
  EXPECT_EQ(document.visualizationParameters().povParameters().eyepoint(), OxVector(100000, 0, 0));
  // No colour table named: the LUT message, and the load goes on.
  EXPECT_EQ(messages.count("OxSystemTecplotLoader: Unable to read LUT file.  Using defaults.\n"), 1);
  EXPECT_EQ(messages.typeOf("Read config file: " + path("run/a.stec") + "\n"), 4);

  // Copies start empty and still compare equal; assignment keeps the held
  // document.
  OxSystemTecplotLoader const copy(m_loader);
  EXPECT_EQ(shapeCount(copy.heldDocument()), 0u);
  // Equality ignores the held document: the copy holds no shape while m_loader holds one.
  EXPECT_TRUE(copy == m_loader);
  EXPECT_TRUE(copy.equality(&m_loader));
  OxSystemTecplotLoader assigned;
  ASSERT_TRUE(assigned.loadVisualizableStatedSystemFromFile(document, path("run/a.stec")));
  // The right-hand side holds nothing, so a member-wise assignment would have emptied the held
  // document and given 0 facets.
  assigned = OxSystemTecplotLoader();
  EXPECT_EQ(facetsOf(assigned.heldDocument()), 11u);
}

TEST_F(OxTecplotLoading, FailedLoadLeavesBothDocumentsUnchanged) {
  Messages messages;
  OxVisualizableStatedSystem document;
  EXPECT_FALSE(m_loader.loadVisualizableStatedSystemFromFile(document, path("a.stec")));
  EXPECT_EQ(messages.text(), "OxSystemTecplotLoader Error: " + path("a.stec") + " file not found.\n");
  EXPECT_EQ(shapeCount(document), 0u);

  writeVolume();
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(document, path("run/a.stec")));
  // A later load whose data file is broken: false, the caller's document and
  // the held one stay those of the good load.
  writeFile(path("run/bad.stec"), "broken.dat\n");
  // I=2 calls for two X values, but only one follows, so reading fails inside the data file after
  // the configuration has been accepted.
  writeFile(path("run/broken.dat"), "VARIABLES = \"X\"\nZONE T=\"z\", I=2, J=1, K=1, ZONETYPE=Ordered\n0\n");
  messages.clear();
  // Starting from a filled copy makes the check meaningful: a failed load that cleared its target
  // would show 0 facets, not 11.
  OxVisualizableStatedSystem second = document;
  EXPECT_FALSE(m_loader.loadVisualizableStatedSystemFromFile(second, path("run/bad.stec")));
  EXPECT_TRUE(messages.contains("the file ended early in the X block")) << messages.text();
  EXPECT_EQ(facetsOf(second), 11u);
  EXPECT_EQ(facetsOf(m_loader.heldDocument()), 11u);
  EXPECT_FALSE(m_loader.loadVisualizableStatedSystemFromFile(second, path("a.stec")));
  EXPECT_EQ(facetsOf(second), 11u);
}

TEST_F(OxTecplotLoading, AbsoluteDataPathIsUsedAsWritten) {
  writeVolume();
  std::filesystem::create_directories(m_scratch / "elsewhere");
  // The configuration names just the data file, so the variable and the fraction take their
  // defaults. No grid.dat exists in this folder.
  writeFile(path("elsewhere/a.stec"), path("run/grid.dat") + "\n");
  Messages messages;
  OxVisualizableStatedSystem document;
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(document, path("elsewhere/a.stec")))
      << messages.text();
  // Fraction 0.5 of the values 2 and 9 keeps the brick of 9 only.
  EXPECT_EQ(facetsOf(document), 6u);
}

TEST_F(OxTecplotLoading, GridVolumeWithAColourTableFromTheWorkingFolder) {
  OxXmlVectorVector table;
  table.pushBack(OxVector(1, 0, 0));
  table.pushBack(OxVector(0, 1, 0));
  table.pushBack(OxVector(0, 0, 1));
  // The table's name is not joined to the configuration's folder: it is found
  // in the working folder (the scratch folder), not in run/.
  ASSERT_TRUE(table.writeToFile("lut.xml", OxConvert::OxConvertNamespace + "lutTable"));
  // The 1 after the fraction selects the grid volume in place of the polygon mesh, and the last
  // field names the colour table.
  writeVolume("run/a.stec", "grid.dat \"T\" 0.25 1 \"lut.xml\"");
  Messages messages;
  OxVisualizableStatedSystem document;
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(document, path("run/a.stec"))) << messages.text();
  EXPECT_FALSE(messages.contains("Unable to read LUT file"));
  auto const* grid = dynamic_cast<OxGridPhysicalExtent const*>(shapeOf(document));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->lutTable(), table);
  EXPECT_EQ(grid->dataFormat(), 2u);
  EXPECT_EQ(grid->bricks().size(), 2u);
  double scale = 0;
  OxVector low, high, cells, inflection;
  grid->getVolumeValues(scale, low, high, cells, inflection);
  EXPECT_EQ(scale, 0.25);
  // Cells number one less than the points along each axis: 3 × 2 × 2 points give 2 × 1 × 1. With
  // unit spacing from the origin, the far corner has the same numbers.
  EXPECT_EQ(cells, OxVector(2, 1, 1));
  EXPECT_EQ(high, OxVector(2, 1, 1));

  writeVolume("run/b.stec", "grid.dat \"T\" 0.25 1 \"run/none.xml\"");
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(document, path("run/b.stec")));
  EXPECT_TRUE(messages.contains("OxSystemTecplotLoader: Unable to read LUT file.  Using defaults.\n"));
  // The shape is fetched again because the second load refilled the document, and the earlier
  // pointer may no longer be valid.
  grid = dynamic_cast<OxGridPhysicalExtent const*>(shapeOf(document));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->lutTable().size(), 0u);
}

TEST_F(OxTecplotLoading, XmlFormIsAnEmptyElement) {
  Messages const quiet;
  writeVolume();
  OxVisualizableStatedSystem document;
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(document, path("run/a.stec")));
  // The loader is written after a successful load, so the text checks below also show that the
  // held document stays out of the XML.
  ASSERT_TRUE(m_loader.writeToFile("loader.xml", OxSystemTecplotLoader::classToken()));
  std::ifstream in("loader.xml");
  std::string const text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("systemTecplotLoader"), std::string::npos);
  EXPECT_EQ(text.find("physicalSystemExpander"), std::string::npos);
  EXPECT_EQ(text.find("loadAsPolygon"), std::string::npos);
  OxSystemTecplotLoader back;
  EXPECT_TRUE(back.readFromFile("loader.xml"));
  EXPECT_TRUE(back == m_loader);
  EXPECT_TRUE(m_loader.selfTest());
}

TEST_F(OxTecplotLoading, OrderedZoneBricksAreTheLatticeCells) {
  // Three points along x, two along y and z: two cells, whose eleven outer
  // faces the polygon path emits (the shared one once).
  std::filesystem::create_directories(m_scratch / "run");
  // An ordered zone gets one value per point. All 12 points pass the fraction of 0, but only two
  // of them start a complete cell, which leaves the 10 reported at the end.
  std::vector<double> values(12, 1.0);
  writeFile(path("run/grid.dat"), orderedFile(3, 2, 2, {"X", "Y", "Z", "T"}, {values}));
  writeFile(path("run/a.stec"), "grid.dat \"T\" 0\nEnd\n");
  Messages messages;
  OxVisualizableStatedSystem document;
  ASSERT_TRUE(m_loader.loadVisualizableStatedSystemFromFile(document, path("run/a.stec")));
  EXPECT_EQ(facetsOf(document), 11u) << messages.text();
  auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(shapeOf(document));
  ASSERT_NE(mesh, nullptr);
  // Every face is a quadrilateral of lattice points one unit apart.
  for (unsigned g = 0; g < mesh->numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh->numberOfFacetsInGroup(g); ++f) {
      OxPolygon const& polygon = mesh->getPolygon(g, f);
      ASSERT_EQ(polygon.numPoints(), 4u);
      for (unsigned k = 0; k < 4; ++k) {
        // The modulo pairs the last corner with the first, closing the outline. Corners listed in
        // a crossed order would give a diagonal of about 1.414 instead of 1.
        OxVector const& a = mesh->points()[polygon.pointIndex(k)];
        OxVector const& b = mesh->points()[polygon.pointIndex((k + 1) % 4)];
        EXPECT_DOUBLE_EQ((a - b).mag(), 1.0);
      }
    }
  // The points on the far planes corner no cell: their bricks are counted.
  EXPECT_TRUE(messages.contains("10 bricks above the threshold have no eight corners")) << messages.text();
}
