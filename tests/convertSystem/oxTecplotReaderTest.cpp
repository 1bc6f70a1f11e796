/*
 * Checks how a Tecplot configuration file and its data file fill an OxTecplotGridData, and which
 * messages the readers print on the way. The fixture writes each text to the scratch folder and
 * reads it back, while the main line and the grid description also go straight to the config
 * reader. The tests follow the path of the data: main line and keywords, then the data file's
 * header, coordinate blocks, lattice, values and brick corners. A Messages object has to exist
 * before the read, since it captures only what is printed while it lives. In the case tables, each
 * case gets its own grid or message list, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "convertSystem/formats/oxSystemTecplotLoader.h"
#include "convertSystem/formats/oxTecplotConfigReader.h"
#include "convertSystem/formats/oxTecplotDataReader.h"
#include "convertSystem/formats/oxTecplotGridData.h"
#include "tests/convertSystem/oxTecplotTestFiles.h"
#include "tests/support/oxSelfTestScratch.h"

using namespace OxTecplotTest;

namespace {

// Gives n consecutive values from `start`, so range(12, 100) is 100 to 111. Each value tells its
// own position, so a shift in a data block shows up.
std::vector<double> range(unsigned n, double start = 0.0) {
  std::vector<double> values;
  for (unsigned i = 0; i < n; ++i) values.push_back(start + i);
  return values;
}

// Holds the loader that the data reader is built with. Both helpers write to a fixed name in the
// scratch folder, so a second call in a test replaces the first file.
class OxTecplotReading : public OxSelfTestScratch {
protected:
  /// Reads `text` as the data file, with the data variable `variable`.
  bool readData(std::string const& text, OxTecplotGridData& grid, std::string const& variable = "") {
    std::string const path = (m_scratch / "grid.dat").string();
    writeFile(path, text);
    // These two fields are otherwise filled from the main line of a configuration file; setting
    // them here tests the data reader alone. With an empty name the tests expect the last
    // variable.
    grid.dataFilePath = path;
    grid.dataVariableName = variable;
    return OxTecplotDataReader(m_loader).read(grid);
  }
  bool readConfig(std::string const& text, OxTecplotGridData& grid) {
    std::string const path = (m_scratch / "a.stec").string();
    writeFile(path, text);
    return OxTecplotConfigReader().read(path, grid);
  }

  OxSystemTecplotLoader m_loader;
};

}  // namespace

// --- Configuration file ------------------------------------------------------

TEST_F(OxTecplotReading, MainLineFieldsAndDefaults) {
  OxTecplotConfigReader const reader;
  struct Case {
    char const* name;
    std::string line;
    std::string path, variable;
    double fraction;
    bool build;
    std::string lut;
  };
  // Fields are taken from left to right, and the first that cannot be read ends the line: what
  // came before is kept, what follows stays at its default. With 0.25 followed by the word true,
  // the fraction counts, but the flag stays false and the well-formed "lut.xml" is not taken.
  Case const cases[] = {
      {"all fields", "grid.dat \"T\" 0.3 1 \"lut.xml\"", "/data/run/grid.dat", "T", 0.3, true, "lut.xml"},
      {"data file alone", "grid.dat", "/data/run/grid.dat", "", 0.5, false, ""},
      {"absolute data file", "/abs/grid.dat \"T\"", "/abs/grid.dat", "T", 0.5, false, ""},
      {"unclosed name stops", "grid.dat \"T 0.3 1", "/data/run/grid.dat", "", 0.5, false, ""},
      {"word for the flag stops", "grid.dat \"T\" 0.25 true \"lut.xml\"", "/data/run/grid.dat", "T", 0.25,
       false, ""},
      {"no fraction keeps the rest", "grid.dat \"P\" x 1 \"lut.xml\"", "/data/run/grid.dat", "P", 0.5, false,
       ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTecplotGridData grid;
    reader.readMainLine(c.line, "/data/run/", grid);
    EXPECT_EQ(grid.dataFilePath, c.path);
    EXPECT_EQ(grid.dataVariableName, c.variable);
    EXPECT_EQ(grid.thresholdFraction, c.fraction);
    EXPECT_EQ(grid.buildGrid, c.build);
    EXPECT_EQ(grid.lutFileName, c.lut);
  }
}

TEST_F(OxTecplotReading, ConfigurationFileSkipsCommentsAndTakesItsFolder) {
  Messages messages;
  OxTecplotGridData grid;
  ASSERT_TRUE(readConfig("# a grid\n\n   \ngrid.dat \"T\" 0.3 1 \"lut.xml\"\nBOXPD 1 2 3\nEnd\n", grid));
  EXPECT_EQ(grid.dataFilePath, (m_scratch / "grid.dat").string());
  EXPECT_EQ(grid.lutFileName, "lut.xml");
  // The whole text is compared, so a complaint about BOXPD or End would fail here. The check comes
  // before the missing file is tried, since that read may print messages of its own.
  EXPECT_EQ(messages.text(), "Read config file: " + (m_scratch / "a.stec").string() + "\n");
  EXPECT_FALSE(OxTecplotConfigReader().read((m_scratch / "missing.stec").string(), grid));
}

TEST_F(OxTecplotReading, GridDescriptionKeywords) {
  struct Case {
    char const* name;
    std::string text;
    std::string messages;
  };
  // The messages alone show how far the reader got, so several texts end in a bad word as a
  // marker. After End, bogus must stay unreported. A REFINE block takes VERT1, VERT2 and DIVS in
  // any order and closes once it has seen all three; a repeat is reported but does not stand in
  // for one still to come.
  Case const cases[] = {
      {"End ends the description",
       "BOXPD 1 1 1\nBOXMD 1 1 1\nBP 1 1 1\nBM 1 1 1\nNP 2 2 2\nNM 2 2 2\nEnd\nbogus\n", ""},
      {"unknown keyword ends it", "# c\nBOXPD 1 1 1\nbogus 1\nMETHOD OTHER\n",
       "Grid format incorrect: bogus\n"},
      {"unknown method continues", "METHOD OTHER\nMETHOD STRETCHED\nbad\n",
       "Unknown method: OTHER\nGrid format incorrect: bad\n"},
      {"VERT1 twice", "REFINE\nVERT1 0 0 0\nVERT1 1 1 1\nVERT2 2 2 2\nDIVS 2 2 2\nbad\n",
       "VERT1 data multiply set.\nGrid format incorrect: bad\n"},
      {"block ends only after all three", "REFINE\nVERT1 0 0 0\nVERT2 1 1 1\nEnd\nDIVS 1 1 1\n",
       "REFINE BRICK format incorrect: End\nGrid format incorrect: DIVS\n"},
      {"repeats of VERT2 and DIVS",
       "REFINE\nDIVS 1 1 1\nVERT2 1 1 1\nDIVS 1 1 1\nVERT2 0 0 0\nVERT1 0 0 0\nEnd\n",
       "DIVS data multiply set.\nVERT2 data multiply set.\n"},
      {"the file ends inside a block", "REFINE\nVERT1 0 0 0\n# nothing more\n", ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Messages messages;
    std::istringstream file(c.text);
    // An End inside an unfinished REFINE block is reported and closes the block, so the DIVS after
    // it is judged as a top-level keyword and reported too. The end of the file in the same place
    // is silent.
    OxTecplotConfigReader().readGridDescription(file);
    EXPECT_EQ(messages.text(), c.messages);
  }
}

// --- Data file header --------------------------------------------------------

TEST_F(OxTecplotReading, OrderedZoneSizesAndLattice) {
  Messages messages;
  OxTecplotGridData grid;
  ASSERT_TRUE(readData(orderedFile(3, 2, 2, {"X", "Y", "Z", "T"}, {range(12, 100)}), grid, "T"))
      << messages.text();
  EXPECT_EQ(grid.zoneType, 1u);
  EXPECT_EQ(grid.pointCount, 12u);
  EXPECT_EQ(grid.valueCount, 12u);
  EXPECT_EQ(grid.variableCount, 4u);
  EXPECT_EQ(grid.dataVariableIndex, 3u);
  // typeOf gives -1 for a message that was not printed, so this also proves that the size lines
  // appear, with type 0, while progress has type 4.
  for (char const* size : {"I\n", "J\n", "K\n"}) EXPECT_EQ(messages.typeOf(size), 0) << size;
  EXPECT_EQ(messages.typeOf("Read header\n"), 4);
  EXPECT_EQ(messages.typeOf("X,Y,Z = 3, 2, 2\n"), 4);
  // An ordered zone gets one brick per point, so these are the point counts, 3 × 2 × 2 = 12, not
  // the gaps between the points as in a FEBRICK zone.
  EXPECT_EQ(grid.cellCounts, OxVector(3, 2, 2));
  EXPECT_EQ(grid.inflection, OxVector(0, 0, 0));
  EXPECT_EQ(grid.minimumCorner, OxVector(0, 0, 0));
  EXPECT_EQ(grid.maximumCorner, OxVector(2, 1, 1));
  ASSERT_EQ(grid.vertices.size(), 12u);
  // x runs fastest: index 5 is 2 + 1 × 3 + 0 × 6, the point (2, 1, 0).
  EXPECT_EQ(grid.vertices[5], OxVector(2, 1, 0));
  ASSERT_EQ(grid.bricks.size(), 12u);
  // The points are already in lattice order, so brick 7 holds 100 + 7. A brick of an ordered zone
  // carries only its value and no corner indices.
  EXPECT_EQ(grid.bricks[7].data(), 107.0);
  EXPECT_EQ(grid.bricks[7].indices().size(), 0u);
  EXPECT_EQ(grid.dataValues, range(12, 100));
}

TEST_F(OxTecplotReading, VariablesOnOneLineOrSpreadOverFour) {
  std::string const zone = "ZONE T=\"z\", I=2, J=1, K=1, ZONETYPE=Ordered\n0 1\n0 0\n0 0\n5 6\n";
  std::string const oneLine = "TITLE = \"t\"\nVARIABLES = \"X\", \"Y\", \"Z\", \"T\"\n" + zone;
  // Quoted names on lines of their own continue the list until the ZONE line.
  std::string const fourLines = "VARIABLES = \"X\"\n\"Y\"\n\"Z\"\n\"T\"\n" + zone;
  for (std::string const& text : {oneLine, fourLines}) {
    OxTecplotGridData grid;
    Messages messages;
    ASSERT_TRUE(readData(text, grid)) << messages.text();
    EXPECT_EQ(grid.variableCount, 4u);
    // No variable was asked for, so the last one is taken; the index counts from 0, which makes T
    // number 3.
    EXPECT_EQ(grid.dataVariableIndex, 3u);
    EXPECT_EQ(grid.dataValues, (std::vector<double>{5, 6}));
  }
}

TEST_F(OxTecplotReading, MalformedHeadersFailWithTheirMessage) {
  std::string const vars = "VARIABLES = \"X\", \"Y\", \"Z\", \"T\"\n";
  std::string const zone = "ZONE T=\"z\", I=1, J=1, K=1, ZONETYPE=Ordered\n0\n0\n0\n1\n";
  struct Case {
    char const* name;
    std::string text;
    std::string message;
  };
  Case const cases[] = {
      {"last line without a line feed", vars + "ZONE T=\"z\", I=1", "Problem reading tecplot header.\n"},
      {"empty file", "", "Problem reading tecplot header.\n"},
      {"no '=' before a section", "hello\n" + vars + zone, "Unknown header format\n"},
      {"unquoted variable", "VARIABLES = X, Y\n" + zone, "Badly formatted variable name\n"},
      {"unclosed zone title", vars + "ZONE T=\"z, I=1\n", "Badly formatted variable name - end quote\n"},
      {"keyword outside a zone", vars + "DATAPACKING=BLOCK\n" + zone, "Bad keyword token\n"},
      {"zone type not read", vars + "ZONE T=\"z\", N=4, E=1, ZONETYPE=FETETRAHEDRON\n0\n",
       "Unknown zonetype.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Messages messages;
    OxTecplotGridData grid;
    EXPECT_FALSE(readData(c.text, grid));
    // Exactly one copy is expected, so the fault must not be reported again further down. Other
    // messages may stand beside it.
    EXPECT_EQ(messages.count(c.message), 1) << messages.text();
  }
}

TEST_F(OxTecplotReading, HeadersAsTecplotWritesThem) {
  // Keyword case, blanks before lines and around values, blank lines, tab
  // indented comments, a zone without a title and a list that goes on after
  // a last comma: all the same 3 x 2 x 2 ordered zone.
  Lattice const l = lattice(3, 2, 2);
  std::string const data = block(l.x) + block(l.y) + block(l.z) + block(range(12, 100));
  struct Case {
    char const* name;
    std::string header;
  } const cases[] = {
      {"as written by the toolkit's tests",
       "TITLE = \"t\"\nVARIABLES = \"X\", \"Y\", \"Z\", \"T\"\nZONE T=\"z\", I=3, J=2, K=2, "
       "ZONETYPE=Ordered\n"},
      {"mixed case",
       "Title = \"t\"\nVariables = \"X\", \"Y\", \"Z\", \"T\"\nZone t=\"z\", i=3, j=2, k=2, "
       "ZoneType=ORDERED, DataPacking=Block\n"},
      {"blanks and blank lines",
       "  TITLE = \"t\"\n\n\t# exported\nVARIABLES = \"X\", \"Y\",\n  \"Z\", \"T\"\n ZONE T = \"z\" , I = 3, "
       "J = 2, "
       "K = 2, ZONETYPE = Ordered\n\n"},
      {"no title", "VARIABLES = \"X\" \"Y\" \"Z\" \"T\"\nZONE I=3, J=2, K=2, ZONETYPE=Ordered\n"},
      {"items on lines of their own",
       "VARIABLES = \"X\", \"Y\", \"Z\", \"T\"\nZONE\n I=3, J=2, K=2\n DATAPACKING=BLOCK\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Messages messages;
    OxTecplotGridData grid;
    ASSERT_TRUE(readData(c.header + data, grid, "T")) << messages.text();
    // The last case names no ZONETYPE and is still expected to be type 1, so a zone that does not
    // say is taken as ordered.
    EXPECT_EQ(grid.zoneType, 1u);
    EXPECT_EQ(grid.pointCount, 12u);
    EXPECT_EQ(grid.variableCount, 4u);
    EXPECT_EQ(grid.dataVariableIndex, 3u);
    EXPECT_EQ(grid.dataValues, range(12, 100));
  }
}

TEST_F(OxTecplotReading, WhatIsNotReadIsRefusedByName) {
  std::string const vars = "VARIABLES = \"X\", \"Y\", \"Z\", \"T\"\n";
  std::string const data = "0 1\n0 0\n0 0\n5 6\n";
  struct Case {
    char const* name;
    std::string zone;
    char const* feature;
  } const cases[] = {
      {"point packing", "ZONE T=\"z\", I=2, J=1, K=1, ZONETYPE=Ordered, DATAPACKING=POINT\n",
       "DATAPACKING=POINT"},
      {"older zone format", "ZONE T=\"z\", I=2, J=1, K=1, F=POINT\n", "F=POINT"},
      {"older element type", "ZONE T=\"z\", N=2, E=1, ET=BRICK, F=FEPOINT\n", "ET=BRICK"},
      {"zone type", "ZONE T=\"z\", N=2, E=1, ZONETYPE=FEQUADRILATERAL\n", "ZONETYPE=FEQUADRILATERAL"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Messages messages;
    OxTecplotGridData grid;
    EXPECT_FALSE(readData(vars + c.zone + data, grid));
    // The blank after the feature makes the whole item match; without it, F=POINT would also be
    // found in a longer word. Where ET and F are both given, the test looks for ET, which comes
    // first.
    EXPECT_TRUE(messages.contains(std::string(c.feature) + " ")) << messages.text();
    EXPECT_TRUE(messages.contains(" is not read")) << messages.text();
    // The refusal has to come from the header. A reader that passed over the item would stumble
    // over the numbers later, and its message would hide the real reason.
    EXPECT_FALSE(messages.contains("first data line")) << messages.text();
  }
}

TEST_F(OxTecplotReading, CommentsVarlocationAndUnknownItemsInTheHeader) {
  // Two VARIABLES lines add up to one list of four names. The zone title has no comma after it,
  // VARLOCATION holds a comma and an equals sign inside its brackets, and the items run on into
  // another line; none of this may disturb N, E or the zone type.
  std::string const text =
      "# made by hand\nTITLE = \"t\"\nVARIABLES = \"X\", \"Y\"\nVARIABLES = \"Z\", \"T\"\n"
      "ZONE T=\"z\" N=8, E=1, ZONETYPE=FEBRICK, VARLOCATION=([3,4]=NODAL), DT=(SINGLE SINGLE)\n"
      "STRANDID=3, DT=(SINGLE)\n" +
      block(lattice(2, 2, 2).x) + block(lattice(2, 2, 2).y) + block(lattice(2, 2, 2).z) +
      "7\n1 2 4 3 5 6 8 7\n";
  Messages messages;
  OxTecplotGridData grid;
  ASSERT_TRUE(readData(text, grid)) << messages.text();
  EXPECT_EQ(grid.zoneType, 2u);
  EXPECT_EQ(grid.variableCount, 4u);
  EXPECT_EQ(grid.pointCount, 8u);
  // A brick zone has one value per element: E = 1 gives one value, although N = 8 gives eight
  // points.
  EXPECT_EQ(grid.valueCount, 1u);
  EXPECT_EQ(grid.dataValues, (std::vector<double>{7}));
}

// --- Blocks, lattice and bricks ------------------------------------------------

TEST_F(OxTecplotReading, PointsInAnyOrderBecomeLatticeOrderedVertices) {
  // The 2 × 2 × 1 lattice listed backwards, with a comment before Y.
  std::string const text =
      "VARIABLES = \"X\", \"Y\", \"Z\", \"T\"\nZONE T=\"z\", I=2, J=2, K=1, ZONETYPE=Ordered\n"
      "1 0 1 0\n# y values\n1 1 0 0\n-2 -2 -2 -2\n10 11 12 13\n";
  OxTecplotGridData grid;
  Messages messages;
  ASSERT_TRUE(readData(text, grid)) << messages.text();
  // Read column by column, the blocks give (1, 1), (0, 1), (1, 0) and (0, 0), all at z = -2. The
  // vertices are sorted with x fastest, so the file's last point becomes vertex 0.
  ASSERT_EQ(grid.vertices.size(), 4u);
  EXPECT_EQ(grid.vertices[0], OxVector(0, 0, -2));
  EXPECT_EQ(grid.vertices[1], OxVector(1, 0, -2));
  EXPECT_EQ(grid.vertices[2], OxVector(0, 1, -2));
  EXPECT_EQ(grid.vertices[3], OxVector(1, 1, -2));
  EXPECT_EQ(grid.minimumCorner, OxVector(0, 0, -2));
  // x and y have a 0 at rank 0; z has none and keeps the default.
  EXPECT_EQ(grid.inflection, OxVector(0, 0, 0));
}

TEST_F(OxTecplotReading, FeBrickZoneCornersAndPlacement) {
  // 3 × 2 × 2 points; the second element's first corner is lattice (1, 0, 0).
  Lattice const l = lattice(3, 2, 2, -1, 0, 0);
  // Node numbers count from 1 with x fastest: (2, 1, 1) is 1 + 2 + 3 + 6 = 12.
  auto node = [](unsigned i, unsigned j, unsigned k) { return 1 + i + 3 * j + 6 * k; };
  std::ostringstream elements;
  // The element with the larger x comes first, so that file order and brick order differ. Each
  // element lists its lower face as a ring and then the upper face in the same order; its first
  // corner decides the brick's place.
  for (unsigned i0 : {1u, 0u})
    elements << node(i0, 0, 0) << " " << node(i0 + 1, 0, 0) << " " << node(i0 + 1, 1, 0) << " "
             << node(i0, 1, 0) << " " << node(i0, 0, 1) << " " << node(i0 + 1, 0, 1) << " "
             << node(i0 + 1, 1, 1) << " " << node(i0, 1, 1) << "\n";
  std::string const text =
      "VARIABLES = \"X\", \"Y\", \"Z\", \"T\"\nZONE T=\"z\", N=12, E=2, ZONETYPE=FEBRICK\n" + block(l.x) +
      block(l.y) + block(l.z) + "4.5 9.5\n" + elements.str();
  OxTecplotGridData grid;
  Messages messages;
  ASSERT_TRUE(readData(text, grid)) << messages.text();
  EXPECT_EQ(messages.count("Read bricks\n"), 1);
  EXPECT_EQ(grid.cellCounts, OxVector(2, 1, 1));
  // x takes the values -1, 0 and 1, so its 0 has rank 1 of 0 to 2, half way along: 1 / 2 = 0.5. y
  // and z have their 0 at rank 0.
  EXPECT_EQ(grid.inflection, OxVector(0.5, 0, 0));
  ASSERT_EQ(grid.bricks.size(), 2u);
  // Element 1 (data 4.5) starts at lattice x rank 1: brick position 1.
  EXPECT_EQ(grid.bricks[1].data(), 4.5);
  EXPECT_EQ(grid.bricks[0].data(), 9.5);
  ASSERT_EQ(grid.bricks[1].indices().size(), 8u);
  // Corners are stored in the file's order, counted from 0. This element reads 2 3 6 5 8 9 12 11,
  // so the first corner becomes 1 and the seventh 11.
  EXPECT_EQ(grid.bricks[1].indices()[0].value(), 1u);
  EXPECT_EQ(grid.bricks[1].indices()[6].value(), 11u);
  EXPECT_EQ(grid.vertices[11], OxVector(1, 1, 1));
}

TEST_F(OxTecplotReading, ExtraVariablesAreSkippedAroundTheData) {
  struct Case {
    char const* name;
    std::string variable;
    double first;
  };
  // Blocks after Z hold 10s, 20s and 30s: variables A, T, B.
  Case const cases[] = {{"fourth of six", "A", 10},
                        {"fifth of six", "T", 20},
                        {"last", "B", 30},
                        {"unnamed takes the last", "nothing", 30},
                        {"a coordinate reads the fourth", "Y", 10}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Messages messages;
    OxTecplotGridData grid;
    ASSERT_TRUE(readData(orderedFile(2, 1, 1, {"X", "Y", "Z", "A", "T", "B"}, {{10, 11}, {20, 21}, {30, 31}}),
                         grid, c.variable))
        << messages.text();
    // Both values are checked to catch a wrong skip: for T, skipping one number too few would give
    // 11 and 20 instead of 20 and 21.
    EXPECT_EQ(grid.dataValues, (std::vector<double>{c.first, c.first + 1}));
    // One skip step runs before the data and one after it, and each prints its message even when
    // there is nothing to skip, as before A or after B.
    EXPECT_EQ(messages.count("Skip extra variables\n"), 2);
  }
}

TEST_F(OxTecplotReading, HostileSizesAreRefusedBeforeAllocating) {
  std::string const vars = "VARIABLES = \"X\", \"Y\", \"Z\", \"T\"\n";
  struct Case {
    char const* name;
    std::string text;
    std::string part;
  };
  Case const cases[] = {
      {"negative I", vars + "ZONE T=\"z\", I=-3, J=2, K=2, ZONETYPE=Ordered\n0\n", "I (-3) is negative"},
      {"product above the cap", vars + "ZONE T=\"z\", I=100000, J=100000, K=100000, ZONETYPE=Ordered\n0\n",
       "I*J*K (1000000000000000)"},
      {"size beyond 64 bits",
       vars + "ZONE T=\"z\", I=99999999999999999999999, J=1, K=1, ZONETYPE=Ordered\n0\n", "above 134217728"},
      {"negative E", vars + "ZONE T=\"z\", N=8, E=-1, ZONETYPE=FEBRICK\n0\n", "E (-1)"},
      {"huge N", vars + "ZONE T=\"z\", N=4000000000, E=1, ZONETYPE=FEBRICK\n0\n", "N (4000000000)"},
      {"no VARIABLES", "ZONE T=\"z\", I=1, J=1, K=1, ZONETYPE=Ordered\n0\n0\n0\n0\n", "names no VARIABLES"},
      {"no points but data", vars + "ZONE T=\"z\", I=0, J=1, K=1, ZONETYPE=Ordered\n0 1 2\n",
       "holds more than the zone's 0 points"},
      {"more X values on the first line", vars + "ZONE T=\"z\", I=2, J=1, K=1, ZONETYPE=Ordered\n0 1 2\n",
       "holds more than the zone's 2 points"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Messages messages;
    OxTecplotGridData grid;
    EXPECT_FALSE(readData(c.text, grid));
    EXPECT_TRUE(messages.contains(c.part)) << messages.text();
    // The refusal must come before the X block is done and before a vertex is stored; after the
    // lists had grown to the claimed size it would be too late.
    EXPECT_FALSE(messages.contains("Read X\n"));
    EXPECT_EQ(grid.vertices.size(), 0u);
  }
}

TEST_F(OxTecplotReading, TruncatedAndBadBlocksFail) {
  std::string const head =
      "VARIABLES = \"X\", \"Y\", \"Z\", \"T\"\nZONE T=\"z\", I=2, J=2, K=1, ZONETYPE=Ordered\n";
  std::string const brickHead =
      "VARIABLES = \"X\", \"Y\", \"Z\", \"T\"\nZONE T=\"z\", N=8, E=1, ZONETYPE=FEBRICK\n";
  Lattice const l = lattice(2, 2, 2);
  std::string const points = block(l.x) + block(l.y) + block(l.z);
  struct Case {
    char const* name;
    std::string text;
    std::string message;
  };
  // In "not a lattice", x has four values and y two, so a full lattice would need 4 × 2 × 1 = 8
  // points, not 4. A nan is refused although C number parsing accepts the word. In the last case,
  // the first corner is node 8, lattice corner (1, 1, 1); with one brick per axis that is position
  // 1 + 1 + 1 = 3, while E = 1 allows only position 0.
  Case const cases[] = {
      {"X ends", head + "0 1\n", "the file ended early in the X block"},
      {"Y ends", head + "0 1 0 1\n0 0\n", "the file ended early in the Y block"},
      {"Z missing", head + "0 1 0 1\n0 0 1 1\n", "the file ended early in the Z block"},
      {"data ends", head + "0 1 0 1\n0 0 1 1\n0 0 0 0\n5 6 7\n", "the file ended early in the data block"},
      {"skipped block ends",
       "VARIABLES = \"X\", \"Y\", \"Z\", \"A\", \"T\"\nZONE T=\"z\", I=2, J=1, K=1, "
       "ZONETYPE=Ordered\n0 1\n0 0\n0 0\n1\n",
       "the file ended early in the skipped variable block"},
      {"word in a block", head + "0 1 0 1\n0 zero 1 1\n",
       "the Y block holds a word that is no finite number"},
      {"nan in a block", head + "0 1 0 1\n0 0 1 1\n0 0 0 0\n5 nan 7 8\n",
       "the data block holds a word that is no finite number"},
      {"not a lattice", head + "0 1 2 3\n0 0 1 1\n0 0 0 0\n5 6 7 8\n",
       "the points do not form a full lattice"},
      {"bricks end", brickHead + points + "1\n1 2 4 3\n", "the file ended early in the bricks block"},
      {"node number 0", brickHead + points + "1\n0 2 4 3 5 6 8 7\n",
       "corner 1 is no node number from 1 to 8"},
      {"node number above N", brickHead + points + "1\n1 2 4 3 5 6 8 9\n", "corner 8 is no node number"},
      {"negative node number", brickHead + points + "1\n1 2 -4 3 5 6 8 7\n", "corner 3 is no node number"},
      {"brick position beyond E", brickHead + points + "1\n8 2 4 3 5 6 1 7\n",
       "is placed at brick 3 of only 1"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Messages messages;
    OxTecplotGridData grid;
    EXPECT_FALSE(readData(c.text, grid));
    EXPECT_TRUE(messages.contains(c.message)) << messages.text();
    EXPECT_FALSE(messages.contains("Done reading file\n"));
  }
}

TEST_F(OxTecplotReading, ProgressMessagesInOrder) {
  Messages messages;
  OxTecplotGridData grid;
  ASSERT_TRUE(readData(orderedFile(2, 1, 1, {"X", "Y", "Z", "T"}, {{1, 2}}), grid));
  // matching adds a message once for each equal entry, so the skip message, which is printed
  // twice, is listed once; a second entry would yield four.
  std::vector<std::string> const steps = {"Read header\n",
                                          "Read X\n",
                                          "Read Y\n",
                                          "Read Z\n",
                                          "X,Y,Z = 2, 1, 1\n",
                                          "Compile vertices\n",
                                          "Skip extra variables\n",
                                          "Read data\n",
                                          "Done reading file\n"};
  EXPECT_EQ(messages.matching(steps),
            (std::vector<std::string>{"Read header\n", "Read X\n", "Read Y\n", "Read Z\n",
                                      "X,Y,Z = 2, 1, 1\n", "Compile vertices\n", "Skip extra variables\n",
                                      "Read data\n", "Skip extra variables\n", "Done reading file\n"}));
  EXPECT_EQ(messages.typeOf("Done reading file\n"), 4);
}
