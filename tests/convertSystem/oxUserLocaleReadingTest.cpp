// The conversion tables and the Tecplot files under the process locales that
// a Qt application sets for its users: a number read is the number the file
// holds (German, decimal comma), a keyword is the keyword written in any
// case (Turkish, whose upper case of "i" is no ASCII letter).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convertSystem/conversion/oxConversionTool.h"
#include "convertSystem/conversion/oxWordListReader.h"
#include "convertSystem/formats/oxSystemTecplotLoader.h"
#include "convertSystem/formats/oxTecplotConfigReader.h"
#include "convertSystem/formats/oxTecplotDataReader.h"
#include "convertSystem/formats/oxTecplotGridData.h"
#include "tests/convertSystem/oxConversionTablesRead.h"
#include "tests/convertSystem/oxTecplotTestFiles.h"
#include "tests/support/oxCommaDecimalLocale.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using UserLocaleReading = OxSelfTestScratch;

}  // namespace

TEST(OxWordListReaderCommaLocale, WholeWordRealsReadAsInTheCLocale) {
  struct Case {
    char const* text;
    double value;
  };
  // The hexadecimal form is 1.5 × 2 = 3. All these values are exact or rounded as the compiler
  // rounds the literal, so they are compared without a tolerance.
  Case const cases[] = {{"0.5", 0.5}, {"-1.25e-3", -1.25e-3}, {"+2.75", 2.75}, {"0x1.8p1", 3.0}, {".5", 0.5}};
  OxCommaDecimalLocale const comma;
  // Without this check the test could pass with the decimal point still in force and prove
  // nothing.
  ASSERT_TRUE(comma.active());
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    // The start value 7 is none of the expected results, so a call that returns true without
    // storing a number is noticed.
    double value = 7.0;
    EXPECT_TRUE(OxWordListReader::toReal(c.text, value));
    EXPECT_EQ(value, c.value);
  }
  // The comma is no decimal separator of the lists.
  double value = 7.0;
  // A parser that stops at the comma would give 0 and call it a success. The whole word has to be
  // a number, and on failure the value stays as it was.
  EXPECT_FALSE(OxWordListReader::toReal("0,5", value));
  EXPECT_EQ(value, 7.0);
}

TEST_F(UserLocaleReading, ConversionTablesReadTheSameAsInTheCLocale) {
  using namespace OxConversionFiles;
  std::string const system = systemText({{1, 0.5, 0.1, 0.3, 0}, {0, 0.5, 0.1, 0.3, 2}});
  std::string const state = stateText(2);
  OxConversionTool plainTool;
  // The reference is read before the comma locale is set, from the same two texts that the second
  // read gets.
  ReadTables const plain = readTables(plainTool, system, state);
  ASSERT_TRUE(plain.ok) << plain.messages;

  OxCommaDecimalLocale const comma;
  ASSERT_TRUE(comma.active());
  // The second read has a tool of its own, so nothing left in the first tool can supply its
  // results.
  OxConversionTool tool;
  ReadTables const t = readTables(tool, system, state);
  ASSERT_TRUE(t.ok) << t.messages;
  // The loop below indexes both results with one counter, so the counts must agree before it
  // starts.
  ASSERT_EQ(t.n, plain.n);
  EXPECT_EQ(t.q, plain.q);
  EXPECT_EQ(t.qd, plain.qd);
  EXPECT_EQ(t.gravity, plain.gravity);
  for (unsigned i = 0; i < t.n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.frames[i].translation(), plain.frames[i].translation());
    EXPECT_EQ(double(t.mass[i].mass()), double(plain.mass[i].mass()));
    EXPECT_EQ(t.actuators[i].frictionCoefficient(), plain.actuators[i].frictionCoefficient());
    EXPECT_EQ(t.actuators[i].lowerLimit(), plain.actuators[i].lowerLimit());
    OxDenavitHartenberg const* dh = dhOf(t.kinematics[i]);
    OxDenavitHartenberg const* plainDh = dhOf(plain.kinematics[i]);
    // Both pointers are asserted before use, because dhOf can only be followed when it found such
    // parameters; a failed assertion ends the test here.
    ASSERT_NE(dh, nullptr);
    ASSERT_NE(plainDh, nullptr);
    EXPECT_EQ(dh->dhA(), plainDh->dhA());
    EXPECT_EQ(dh->dhAlpha().value().value(), plainDh->dhAlpha().value().value());
  }
}

TEST_F(UserLocaleReading, TecplotMainLineAndBlocksReadTheirDecimals) {
  using namespace OxTecplotTest;
  OxCommaDecimalLocale const comma;
  ASSERT_TRUE(comma.active());

  OxTecplotGridData config;
  OxTecplotConfigReader().readMainLine("grid.dat \"T\" 0.3 1 \"lut.xml\"", "/data/run/", config);
  // A parse that stops at the point would give 0 and leave .3 where the flag is expected, so the
  // flag and the table name below would be lost as well.
  EXPECT_EQ(config.thresholdFraction, 0.3);
  EXPECT_TRUE(config.buildGrid);
  EXPECT_EQ(config.lutFileName, "lut.xml");

  // Each block's first word is read on its own.
  std::string const text = orderedFile(2, 2, 2, {"X", "Y", "Z", "T"}, {{0.25, 1.5, 2, 3, 4, 5, 6, 7}});
  std::string const path = (m_scratch / "grid.dat").string();
  writeFile(path, text);
  OxTecplotGridData grid;
  grid.dataFilePath = path;
  grid.dataVariableName = "T";
  OxSystemTecplotLoader loader;
  Messages messages;
  ASSERT_TRUE(OxTecplotDataReader(loader).read(grid)) << messages.text();
  ASSERT_EQ(grid.dataValues.size(), 8u);
  // 0.25 opens the block and 1.5 follows it, so both the first word and the words after it are
  // checked with a fraction.
  EXPECT_EQ(grid.dataValues[0], 0.25);
  EXPECT_EQ(grid.dataValues[1], 1.5);

  // The bricks' first word is a real too: node 1 as a program printing
  // reals in exponent form writes it.
  Lattice const l = lattice(2, 2, 2);
  std::string const bricks =
      "VARIABLES = \"X\", \"Y\", \"Z\", \"T\"\nZONE T=\"z\", N=8, E=1, ZONETYPE=FEBRICK\n" + block(l.x) +
      block(l.y) + block(l.z) + "4.5\n0.1e1 2 4 3 5 6 8 7\n";
  // The same path is written again, so the brick zone replaces the ordered one. The result goes
  // into a new grid, which keeps values of the first read out of the checks.
  writeFile(path, bricks);
  OxTecplotGridData brickGrid;
  brickGrid.dataFilePath = path;
  brickGrid.dataVariableName = "T";
  ASSERT_TRUE(OxTecplotDataReader(loader).read(brickGrid)) << messages.text();
  ASSERT_EQ(brickGrid.bricks.size(), 1u);
  ASSERT_EQ(brickGrid.bricks[0].indices().size(), 8u);
  // 0.1e1 is node 1, stored from 0 as index 0. Cut off at the point it would be node 0, which is
  // outside the valid range from 1 to N.
  EXPECT_EQ(brickGrid.bricks[0].indices()[0].value(), 0u);
  EXPECT_EQ(brickGrid.bricks[0].data(), 4.5);
}

TEST_F(UserLocaleReading, TecplotKeywordsInLowerCaseUnderATurkishLocale) {
  using namespace OxTecplotTest;
  std::string const path = (m_scratch / "grid.dat").string();
  Lattice const l = lattice(2, 2, 2);
  // The file is written before the Turkish locale is set, so only the reading runs under it.
  writeFile(path,
            "title = \"test\"\nvariables = \"X\", \"Y\", \"Z\", \"T\"\n"
            "zone t=\"zone\", i=2, j=2, k=2, zonetype=ordered, datapacking=block\n" +
                block(l.x) + block(l.y) + block(l.z) + block({0, 1, 2, 3, 4, 5, 6, 7}));
  OxTurkishLocale const turkish;
  ASSERT_TRUE(turkish.active());
  OxTecplotGridData grid;
  grid.dataFilePath = path;
  grid.dataVariableName = "T";
  OxSystemTecplotLoader loader;
  Messages messages;
  ASSERT_TRUE(OxTecplotDataReader(loader).read(grid)) << messages.text();
  // The size key is itself the letter i, so this value shows that `i=2` was recognised and not
  // passed over as an unknown item.
  EXPECT_EQ(grid.nX, 2u);
  EXPECT_EQ(grid.dataValues, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
}
