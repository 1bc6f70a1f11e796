/*
 * Feeds synthetic DTED cells to the cell reader: a test builds a Cell, writes its bytes into a
 * scratch folder, reads them through a latitude and longitude window, and compares outcome,
 * heights and printed text. Bytes cut off or altered at known offsets show which step refuses a
 * damaged cell. The fixture's reader and message capture last for a whole test, so a test with
 * several reads clears the messages where old text could satisfy a later search.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "convert/dted/oxDtedCell.h"
#include "foundCore/oxPrint.h"
#include "tests/convert/oxDtedTestCells.h"
#include "tests/support/oxSelfTestScratch.h"

using OxDtedTest::Cell;
using OxDtedTest::theVoid;

namespace {

// Limits in the order south, north, west, east. The latitudes of 180 degrees merely lie outside
// whatever a cell can hold, so nothing is clipped.
OxDtedCell::Window const theWholeWorld{-180.0, 180.0, -180.0, 180.0};

class OxDtedCellReading : public OxSelfTestScratch {
protected:
  std::string path(std::string const& name) const { return (m_scratch / name).string(); }

  /// Writes `bytes` as `name` and reads it through the window.
  OxDtedCell::Outcome readBytes(std::string const& bytes, OxDtedCell::Window const& window = theWholeWorld,
                                std::string const& name = "cellA.dt1") {
    OxDtedTest::writeFile(path(name), bytes);
    return readFile(name, window);
  }
  // A file that cannot be opened and one refused while reading both come back as Failed; the
  // captured messages tell them apart.
  OxDtedCell::Outcome readFile(std::string const& name, OxDtedCell::Window const& window = theWholeWorld) {
    if (!m_cell.open(path(name).c_str())) return OxDtedCell::Outcome::Failed;
    return m_cell.read(window);
  }
  std::vector<std::int16_t> heightsOf(Cell const& cell) const {
    return std::vector<std::int16_t>(cell.heights.begin(), cell.heights.end());
  }

  // Used again for each read in a test, so counts or heights left from an earlier cell would show
  // up as wrong results.
  OxDtedCell m_cell;
  Ox::PrintCapture m_messages;
};

// The top bit is a sign and the other 15 bits the magnitude, not two's complement: 0x8005 is -5,
// and 0x8000 is a negative zero that must come out as 0.
TEST(OxDtedCellFields, DecodesSignAndMagnitudeElevations) {
  struct Case {
    unsigned char high, low;
    int height;
  } const cases[] = {
      {0xFF, 0xFF, -32767}, {0x80, 0x05, -5}, {0x00, 0x05, 5}, {0x7F, 0xFF, 32767}, {0x80, 0x00, 0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.height);
    EXPECT_EQ(OxDtedCell::decodeHeight(c.high, c.low), c.height);
  }
}

// Header fields stand side by side without terminators, so the width must end the number: "12015"
// at width 4 gives 1201. Leading blanks are passed over, a stray character ends the number early
// ("12x4" gives 12), and a blank field gives 0.
TEST(OxDtedCellFields, ReadsDecimalFieldsOfTheirWidthOnly) {
  EXPECT_EQ(OxDtedCell::decimalField("1201", 4), 1201);
  EXPECT_EQ(OxDtedCell::decimalField("12015", 4), 1201);
  EXPECT_EQ(OxDtedCell::decimalField(" 121", 4), 121);
  EXPECT_EQ(OxDtedCell::decimalField("12x4", 4), 12);
  EXPECT_EQ(OxDtedCell::decimalField("    ", 4), 0);
  EXPECT_EQ(OxDtedCell::decimalField("-7  ", 4), -7);
}

TEST_F(OxDtedCellReading, AWholeCellGivesEveryPostInLineOrder) {
  for (int count : {121, 1201}) {
    SCOPED_TRACE(count);
    Cell cell(count, count, 0);
    // One line further adds 7 and one post further adds 3, so swapped axes would show: (1, 0)
    // holds -93 and (0, 1) holds -97. Values stay within -100 to 2899, so none is taken for a
    // void.
    for (int l = 0; l < count; ++l)
      for (int p = 0; p < count; ++p) cell.at(l, p) = (l * 7 + p * 3) % 3000 - 100;
    ASSERT_EQ(readBytes(cell.bytes()), OxDtedCell::Outcome::Read);
    EXPECT_EQ(m_cell.lonUsed(), unsigned(count));
    EXPECT_EQ(m_cell.latUsed(), unsigned(count));
    EXPECT_EQ(m_cell.lonStart(), 0u);
    EXPECT_EQ(m_cell.latStart(), 0u);
    EXPECT_EQ(m_cell.heights(), heightsOf(cell));
  }
  // Messages of both sizes are still held, but the text names 1201 lines and so can come from the
  // larger cell alone.
  EXPECT_NE(m_messages.text().find("Reading longitude 1000 of 1201\n"), std::string::npos);
}

TEST_F(OxDtedCellReading, ReportsTheStagesAndTheOrigin) {
  Cell cell;
  // Both signs are the opposite of the default cell's, so both hemisphere letters get tested: -5
  // is written as 0050000S and 12 as 0120000E.
  cell.originLatitude = -5;
  cell.originLongitude = 12;
  ASSERT_EQ(readBytes(cell.bytes()), OxDtedCell::Outcome::Read);
  EXPECT_EQ(m_cell.originLatitude(), -5);
  EXPECT_EQ(m_cell.originLongitude(), 12);
  EXPECT_EQ(m_messages.text(), "Read uncompressed dted file: " + path("cellA.dt1") +
                                   "\nRead UHL header\nlatitude: -5\nlongitude: 12\nRead DSI header\n"
                                   "Read ACC header\nRead lat-long data: 3\t3\nClose dted file\n"
                                   "Correct invalid altitudes\n");
}

TEST_F(OxDtedCellReading, TheWindowClipsToWholePosts) {
  Cell const cell(1201, 1201, 0);
  struct Case {
    char const* name;
    double minLongitude;
    unsigned lonStart, lonUsed;
  } const cases[] = {{"half", -119.5, 600, 601}, {"just past half", -119.4996, 601, 600}};
  std::string const bytes = cell.bytes();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(readBytes(bytes, {-180.0, 180.0, c.minLongitude, 180.0}), OxDtedCell::Outcome::Read);
    EXPECT_EQ(m_cell.lonStart(), c.lonStart);
    EXPECT_EQ(m_cell.lonUsed(), c.lonUsed);
    EXPECT_EQ(m_cell.latUsed(), 1201u);
    EXPECT_EQ(m_cell.heights().size(), std::size_t(c.lonUsed) * 1201u);
  }
}

// The 3 by 3 cell has lines at -120, -119.5 and -119 and posts at 35, 35.5 and 36. A western limit
// of -119 or -119.25 leaves one line, and 35.6 to 35.9 lies between two posts. A NaN limit must
// end in Skipped too, not in a count computed from it.
TEST_F(OxDtedCellReading, AWindowOfFewerThanTwoPostsSkipsTheCell) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    char const* name;
    OxDtedCell::Window window;
  } const cases[] = {
      {"east of the cell", {-180.0, 180.0, -119.0, 180.0}},
      {"west of the cell", {-180.0, 180.0, -180.0, -120.5}},
      {"between the last two lines", {-180.0, 180.0, -119.25, 180.0}},
      {"one post north", {35.6, 35.9, -180.0, 180.0}},
      {"south of the cell", {-180.0, 34.0, -180.0, 180.0}},
      {"a limit not a number", {nan, 180.0, -180.0, 180.0}},
      {"an upper limit not a number", {-180.0, 180.0, -180.0, nan}},
  };
  std::string const bytes = Cell(3, 3, 5).bytes();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    m_messages.clear();
    EXPECT_EQ(readBytes(bytes, c.window), OxDtedCell::Outcome::Skipped);
    // The label alone gives the origin and the counts, so the skip is decided before the next
    // header is read.
    EXPECT_EQ(m_messages.text().find("Read DSI header"), std::string::npos);
  }
}

TEST_F(OxDtedCellReading, RefusesLabelCountsOutsideTheLevels) {
  for (int count : {0, 1, 3602, 9999}) {
    SCOPED_TRACE(count);
    Cell cell(3, 3, 0);
    // Changed after construction, so there are still nine heights. The headers are joined by hand
    // because bytes() would index past those heights for the large counts.
    cell.latPoints = count;
    m_messages.clear();
    EXPECT_EQ(readBytes(cell.label() + cell.setIdentification() + Cell::accuracy()),
              OxDtedCell::Outcome::Failed);
    EXPECT_NE(m_messages.text().find("OxSystemDtedLoader Error: UHL counts of 3 longitude lines and " +
                                     std::to_string(count) + " latitude points, expected 2 to 3601\n"),
              std::string::npos);
  }
}

TEST_F(OxDtedCellReading, RefusesHeadersCutShort) {
  std::string const bytes = Cell(3, 3, 0).bytes();
  struct Case {
    std::size_t length;
    char const* message;
  } const cases[] = {
      {0, "OxSystemDtedLoader Error: UHL header cut short: 0 of 80 bytes\n"},
      {50, "OxSystemDtedLoader Error: UHL header cut short: 50 of 80 bytes\n"},
      {80 + 100, "OxSystemDtedLoader Error: DSI header cut short: 100 of 648 bytes\n"},
      {80 + 648 + 2699, "OxSystemDtedLoader Error: ACC header cut short: 2699 of 2700 bytes\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.length);
    m_messages.clear();
    EXPECT_EQ(readBytes(bytes.substr(0, c.length)), OxDtedCell::Outcome::Failed);
    EXPECT_NE(m_messages.text().find(c.message), std::string::npos) << m_messages.text();
  }
}

TEST_F(OxDtedCellReading, RecordCountsMustReachTheWindow) {
  struct Case {
    char const* name;
    int records, posts;
    OxDtedCell::Outcome outcome;
  } const cases[] = {
      {"a record short", 2, -1, OxDtedCell::Outcome::Failed},
      {"a post short", -1, 2, OxDtedCell::Outcome::Failed},
      {"no records", 0, -1, OxDtedCell::Outcome::Failed},
      {"a record more", 4, -1, OxDtedCell::Outcome::Read},
      {"a post more", -1, 4, OxDtedCell::Outcome::Read},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Cell cell(3, 3, 8);
    cell.dsiRecords = c.records;
    cell.dsiPosts = c.posts;
    m_messages.clear();
    EXPECT_EQ(readBytes(cell.bytes()), c.outcome);
    if (c.outcome == OxDtedCell::Outcome::Read) {
      // Surplus records and posts are written with height 0, so nine eights prove they were passed
      // over. With four posts a record takes 20 bytes, not 18, and the reader has to step by the
      // DSI count.
      EXPECT_EQ(m_cell.heights(), std::vector<std::int16_t>(9, 8));
    } else {
      EXPECT_NE(m_messages.text().find("OxSystemDtedLoader Error: DSI counts of "), std::string::npos);
    }
  }
  // Records beyond a window cut short by the window need not be there.
  Cell cell(3, 3, 8);
  // The window ends at -119.5, the second of the three lines, so two records are enough.
  cell.dsiRecords = 2;
  EXPECT_EQ(readBytes(cell.bytes(), {-180.0, 180.0, -180.0, -119.5}), OxDtedCell::Outcome::Read);
  EXPECT_EQ(m_cell.lonUsed(), 2u);
}

TEST_F(OxDtedCellReading, ChecksRecordSentinelsAndChecksums) {
  Cell cell(3, 3, 100);
  std::string bytes = cell.bytes();
  std::string wrongSentinel = bytes;
  wrongSentinel[OxDtedTest::recordOffset(1, 3)] = char(0xAB);
  EXPECT_EQ(readBytes(wrongSentinel), OxDtedCell::Outcome::Failed);
  EXPECT_NE(m_messages.text().find("OxSystemDtedLoader Error: Incorrect sentinel for record\n"),
            std::string::npos);

  // Height 100 of post 2 of record 1 becomes 101: the sum grows by one.
  std::string wrongHeight = bytes;
  // Past the 8 bytes before the heights and two 2-byte posts, then one more to reach the low byte
  // of post 2.
  std::size_t const post = OxDtedTest::recordOffset(1, 3) + 8 + 2 * 2 + 1;
  wrongHeight[post] = char(101);
  // The sentinel, the record number 1 in two header fields and three heights of 100: 170 + 1 + 1 +
  // 300 = 472. The checksum bytes are left alone, so the message gives 472 as stored and 473 as
  // computed.
  std::uint32_t stored = 0xAA + 1 + 1 + 3 * 100;
  m_messages.clear();
  EXPECT_EQ(readBytes(wrongHeight), OxDtedCell::Outcome::Failed);
  EXPECT_NE(
      m_messages.text().find("OxSystemDtedLoader Error: Checksum didn't match: " + std::to_string(stored) +
                             "\t" + std::to_string(stored + 1) + "\n\tLongitude 1 of 3\n"),
      std::string::npos)
      << m_messages.text();
}

TEST_F(OxDtedCellReading, AFileEndingInsideARecordFails) {
  // The last record's sum is 0xAA + 4 + 82, a multiple of 256, so its last
  // checksum byte is 0: cut off, it reads back as zero and only the end of
  // the file tells.
  Cell cell(3, 3, 10);
  cell.at(2, 0) = 20;
  cell.at(2, 1) = 30;
  cell.at(2, 2) = 32;
  std::string const bytes = cell.bytes();
  ASSERT_EQ(bytes.back(), '\0');
  EXPECT_EQ(readBytes(bytes.substr(0, bytes.size() - 1)), OxDtedCell::Outcome::Failed);
  EXPECT_NE(m_messages.text().find("OxSystemDtedLoader Error: EOF reached early\n\tLongitude 2 of 3\n"),
            std::string::npos);

  m_messages.clear();
  // Six bytes fewer also take away the last height, 32, so the sum no longer agrees and the
  // mismatch is what gets reported.
  EXPECT_EQ(readBytes(bytes.substr(0, bytes.size() - 6)), OxDtedCell::Outcome::Failed);
  EXPECT_NE(m_messages.text().find("Checksum didn't match"), std::string::npos);
  m_messages.clear();
  // This cut falls exactly between records, so record 2 has no first byte to match the sentinel.
  EXPECT_EQ(readBytes(bytes.substr(0, OxDtedTest::recordOffset(2, 3))), OxDtedCell::Outcome::Failed);
  EXPECT_NE(m_messages.text().find("Incorrect sentinel for record"), std::string::npos);
}

TEST_F(OxDtedCellReading, ReadsGzipCellsByTheirName) {
  Cell cell(4, 5, 0);
  for (int i = 0; i < 20; ++i) cell.heights[i] = i * 37 - 200;
  std::string const bytes = cell.bytes();
  OxDtedTest::writeGzipFile(path("cellA.dt1.gz"), bytes);
  ASSERT_EQ(readFile("cellA.dt1.gz"), OxDtedCell::Outcome::Read);
  EXPECT_EQ(m_cell.heights(), heightsOf(cell));
  EXPECT_NE(m_messages.text().find("Read compressed dted file: " + path("cellA.dt1.gz") + "\n"),
            std::string::npos);

  // ".gz" in a folder's name counts too; the gzip stream reads a plain file.
  std::filesystem::create_directories(m_scratch / "maps.gz");
  // Without this the last check would also be satisfied by the message of the first compressed
  // read.
  m_messages.clear();
  ASSERT_EQ(readBytes(bytes, theWholeWorld, "maps.gz/cellA.dt1"), OxDtedCell::Outcome::Read);
  EXPECT_EQ(m_cell.heights(), heightsOf(cell));
  EXPECT_NE(m_messages.text().find("Read compressed dted file: "), std::string::npos);

  // A gzip file cut short fails like a plain one.
  std::ifstream in(path("cellA.dt1.gz"), std::ios::binary);
  // The extra parentheses keep the line from being parsed as a function declaration.
  std::string const compressed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  OxDtedTest::writeFile(path("cut.dt1.gz"), compressed.substr(0, compressed.size() / 2));
  EXPECT_EQ(readFile("cut.dt1.gz"), OxDtedCell::Outcome::Failed);
}

TEST_F(OxDtedCellReading, AFileThatCannotBeOpenedFails) {
  EXPECT_EQ(readFile("missing.dt1"), OxDtedCell::Outcome::Failed);
  EXPECT_NE(m_messages.text().find("DTED open file error: " + path("missing.dt1") + "\n"), std::string::npos);
}

TEST_F(OxDtedCellReading, AVoidPostTakesTheRoundedMeanOfItsNeighbours) {
  struct Case {
    char const* name;
    int first, second, filled;
  } const cases[] = {{"10 and 11", 10, 11, 11}, {"-3 and -4", -3, -4, -3}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Cell cell(3, 3, c.first);
    // Four of the centre's eight neighbours get the second height, so the mean falls on a half:
    // 10.5 becomes 11 and -3.5 becomes -3, both rounded upwards.
    cell.at(2, 0) = cell.at(2, 1) = cell.at(2, 2) = cell.at(1, 2) = c.second;
    cell.at(1, 1) = theVoid;
    m_messages.clear();
    ASSERT_EQ(readBytes(cell.bytes()), OxDtedCell::Outcome::Read);
    EXPECT_EQ(m_cell.height(1, 1), c.filled);
    EXPECT_NE(m_messages.text().find("OxSystemDtedLoader Error: Missing elevation data " +
                                     std::to_string(c.filled) + "\n"),
              std::string::npos);
  }
}

TEST_F(OxDtedCellReading, AVoidLineBetweenValidLinesFillsInOnePass) {
  Cell cell(3, 4, 10);
  for (int p = 0; p < 4; ++p) {
    cell.at(1, p) = theVoid;
    cell.at(2, p) = 20;
  }
  ASSERT_EQ(readBytes(cell.bytes()), OxDtedCell::Outcome::Read);
  EXPECT_EQ(m_messages.text().find("Surrounding grid posts are invalid"), std::string::npos);
  // The first from four neighbours, each later one also from the post
  // just filled below it.
  EXPECT_EQ(m_cell.height(1, 0), 15);
  // A filled post counts at once: post 0 gives (10 + 10 + 20 + 20) / 4 = 15, and post 1 then has
  // six valid neighbours plus that 15, so 105 / 7 = 15.
  EXPECT_EQ(m_cell.height(1, 1), 15);
  EXPECT_EQ(m_cell.height(1, 3), 15);
}

// Post (0, 0) touches (0, 1), (1, 0) and (1, 1), all void when it is first visited. Once (1, 1)
// has taken 7 from (2, 2), the second pass can fill the corner, and 7 ends up in all nine posts.
TEST_F(OxDtedCellReading, PostsWithoutValidNeighboursWaitForTheSecondPass) {
  Cell cell(3, 3, theVoid);
  cell.at(2, 2) = 7;
  ASSERT_EQ(readBytes(cell.bytes()), OxDtedCell::Outcome::Read);
  EXPECT_EQ(m_cell.heights(), std::vector<std::int16_t>(9, 7));
  std::string const text = m_messages.text();
  EXPECT_NE(text.find("Surrounding grid posts are invalid\n"), std::string::npos);
  EXPECT_NE(text.find("OxSystemDtedLoader Error: Missing elevation data (second pass)7\n"),
            std::string::npos);
  EXPECT_EQ(text.find("Oops"), std::string::npos);

  // Nothing valid anywhere: the posts stay void.
  m_messages.clear();
  // The outcome is still Read, not Failed: voids that cannot be filled do not make a cell
  // unreadable, and the posts keep -32767.
  ASSERT_EQ(readBytes(Cell(2, 2, theVoid).bytes()), OxDtedCell::Outcome::Read);
  EXPECT_EQ(m_cell.heights(), std::vector<std::int16_t>(4, theVoid));
  EXPECT_NE(m_messages.text().find("Surrounding grid posts are invalid -- Oops -- Should never get here!\n"),
            std::string::npos);
}

}  // namespace
