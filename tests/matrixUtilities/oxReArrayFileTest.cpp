/*
 * Checks how OxReArray is saved and loaded: dump writes Matlab text, dumpMath writes Mathematica
 * text, and writeBin and readBin use a binary form. Files go below the test binary directory and
 * are read back as raw bytes, so the exact format is pinned down and not just the round trip.
 * Failed writes must return false and keep an existing file, and failed reads must leave the array
 * as it was. Messages are read through Ox::PrintCapture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxReArray.h"
#include "tests/matrixUtilities/oxArrayTestUtil.h"
#include "tests/support/oxCommaDecimalLocale.h"
#include "tests/support/oxFileSizeLimit.h"

using oxtest::array;

namespace {

std::string dir() { return std::string(OX_TEST_BINARY_DIR) + "/"; }

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The eight bytes that open a binary file: row count, then column count, each as 32 bits in the
// byte order of the machine running the test.
std::string header(std::uint32_t rows, std::uint32_t columns) {
  std::string s(reinterpret_cast<const char*>(&rows), 4);
  s.append(reinterpret_cast<const char*>(&columns), 4);
  return s;
}

TEST(OxReArrayDump, MatlabText) {
  ::mkdir((dir() + "out").c_str(), 0755);
  // The variable in the text is named after the file, without its folder and extension:
  // out/jacobian.txt gives jacobian.
  const std::string path = dir() + "out/jacobian.txt";
  ASSERT_TRUE(array({{1, 2}, {3, 4}}).dump(path.c_str()));
  EXPECT_EQ(contents(path),
            "jacobian=[...\n"
            "1.0000000000000000e+00 2.0000000000000000e+00 \n"
            "3.0000000000000000e+00 4.0000000000000000e+00 \n"
            "]\n");
}

TEST(OxReArrayDump, MathematicaText) {
  const std::string path = dir() + "m.nb";
  ASSERT_TRUE(array({{1, 2}, {3, 4}}).dumpMath(path.c_str()));
  EXPECT_EQ(contents(path),
            "m={\n"
            "{1.0000000000000000, 2.0000000000000000},\n"
            "{3.0000000000000000, 4.0000000000000000}}\n");
}

TEST(OxReArrayDump, TextsKeepTheirDecimalPointUnderACommaDecimalLocale) {
  OxCommaDecimalLocale const comma;
  // Without a comma locale in force the expectations below would hold trivially, so the test stops
  // here if it could not be set.
  ASSERT_TRUE(comma.active());
  const OxReArray a = array({{0.5, -2}, {1e-3, 4}});
  const std::string matlab = dir() + "commaLocale.m";
  ASSERT_TRUE(a.dump(matlab.c_str()));
  EXPECT_EQ(contents(matlab),
            "commaLocale=[...\n"
            "5.0000000000000000e-01 -2.0000000000000000e+00 \n"
            "1.0000000000000000e-03 4.0000000000000000e+00 \n"
            "]\n");
  const std::string mathematica = dir() + "commaLocale.nb";
  ASSERT_TRUE(a.dumpMath(mathematica.c_str()));
  // dumpMath prints fixed notation with 16 decimals, so 1e-3 becomes 0.0010000000000000, whereas
  // dump uses an exponent.
  EXPECT_EQ(contents(mathematica),
            "commaLocale={\n"
            "{0.5000000000000000, -2.0000000000000000},\n"
            "{0.0010000000000000, 4.0000000000000000}}\n");
}

TEST(OxReArrayDump, VariableNamesAndEmptyArrays) {
  ::mkdir((dir() + "dir.v2").c_str(), 0755);
  // The only dot is in the folder name. Cutting at the last dot of the whole path would lose the
  // file name, so the extension has to be sought in the last component alone.
  const std::string result = dir() + "dir.v2/result";
  ASSERT_TRUE(OxReArray().dump(result.c_str()));
  EXPECT_EQ(contents(result), "result=[...\n]\n");
  // Only the last extension goes, so the variable keeps its inner dot: a.b.c gives a.b.
  const std::string abc = dir() + "a.b.c";
  ASSERT_TRUE(OxReArray().dumpMath(abc.c_str()));
  EXPECT_EQ(contents(abc), "a.b={\n}\n");
}

TEST(OxReArrayDump, UnwritableFilesFail) {
  EXPECT_FALSE(array({{1}}).dump((dir() + "missing/dir/x.txt").c_str()));
  EXPECT_FALSE(array({{1}}).dumpMath((dir() + "missing/dir/x.nb").c_str()));
  // On Linux /dev/full opens normally and fails each write as if the disk were full, so success
  // has to be judged after writing and not at opening.
  EXPECT_FALSE(array({{1}}).dump("/dev/full"));
}

// A save that fails part way, the disk full, leaves the file it was to
// replace as it was, and no other file beside it.
TEST(OxReArrayFiles, AWriteThatFailsPartWayKeepsTheOldFile) {
  const std::string folder = dir() + "replaced";
  // Clears what an earlier run may have left, which would otherwise show up in the folder
  // listings.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  struct Case {
    const char* name;
    std::function<bool(const OxReArray&, const std::string&)> write;
  } const cases[] = {
      {"a.txt", [](const OxReArray& a, const std::string& f) { return a.dump(f.c_str()); }},
      {"a.nb", [](const OxReArray& a, const std::string& f) { return a.dumpMath(f.c_str()); }},
      {"a.bin", [](const OxReArray& a, const std::string& f) { return a.writeBin(f); }},
  };
  // In binary this takes 8 + 10000 * 8 = 80008 bytes, and the texts are longer still, so every
  // writer runs into the 16 KiB limit part way.
  const OxReArray big(100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder + "/" + c.name;
    ASSERT_TRUE(c.write(array({{1, 2}, {3, 4}}), file));
    const std::string old = contents(file);
    const std::vector<std::string> entries = folderEntries(folder);
    bool written = true;
    {
      // The limit lives in its own block so that it has ended before the larger write is repeated
      // below.
      const OxFileSizeLimit limit(16 * 1024);
      written = c.write(big, file);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(file), old);
    EXPECT_EQ(folderEntries(folder), entries);
    // The same write without the limit succeeds, which shows that the limit caused the failure.
    ASSERT_TRUE(c.write(big, file));
    EXPECT_GT(contents(file).size(), 16u * 1024);
  }
}

TEST(OxReArrayBinary, RoundTrip) {
  std::mt19937 gen(59);
  const OxReArray a = oxtest::randomArray(2, 3, gen);
  const std::string path = dir() + "array.bin";
  ASSERT_TRUE(a.writeBin(path));
  // Eight bytes of counts and 2 * 3 entries of 8 bytes each make 56.
  EXPECT_EQ(contents(path).size(), 56u);
  EXPECT_EQ(contents(path).substr(0, 8), header(2, 3));
  OxReArray b = array({{9}});
  ASSERT_TRUE(b.readBin(path));
  EXPECT_EQ(b, a);

  // Rows of no entries are an array too.
  ASSERT_TRUE(OxReArray(3, 0).writeBin(path));
  // The three rows must survive although the file holds no entries; only an array without rows
  // reads back as empty.
  ASSERT_TRUE(b.readBin(path));
  EXPECT_EQ(b, OxReArray(3, 0));
}

TEST(OxReArrayBinary, EmptyArrayIsFourBytesAndReadsBackEmpty) {
  const std::string path = dir() + "empty.bin";
  ASSERT_TRUE(OxReArray().writeBin(path));
  // A row count of zero ends the file: no column count follows it.
  EXPECT_EQ(contents(path), std::string(4, '\0'));
  OxReArray a = array({{1, 2}, {3, 4}});
  ASSERT_TRUE(a.readBin(path));
  EXPECT_EQ(a.rows(), 0u);
}

TEST(OxReArrayBinary, BadFilesAreRefusedAndLeaveTheArray) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const double one = 1.0;
  const std::string entry(reinterpret_cast<const char*>(&one), 8);
  // The truncated case has 24 of its 32 entry bytes. The absurd counts ask for 2^31 * 2^31 * 8 =
  // 2^65 bytes, which wraps to 0 in 64 bits, so a size check must not overflow. Rows of no entries
  // need no bytes at all, so comparing against the file length cannot refuse them.
  const Case cases[] = {
      {"empty file", ""},
      {"short count", std::string(2, '\1')},
      {"no column count", std::string("\2\0\0\0", 4)},
      {"truncated entries", header(2, 2) + entry + entry + entry},
      {"absurd counts", header(0x80000000u, 0x80000000u) + entry},
      {"absurd rows of no entries", header(0xffffffffu, 0)},
  };
  const std::string path = dir() + "bad.bin";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(path, c.bytes);
    OxReArray a = array({{5, 6}});
    Ox::PrintCapture capture;
    EXPECT_FALSE(a.readBin(path));
    // Every refusal prints this one message, even where the file opened and only its contents were
    // bad.
    EXPECT_EQ(capture.text(), "OxReArray::readBin(): could not open file, " + path + ", for reading.\n");
    EXPECT_EQ(a, array({{5, 6}}));
  }
}

TEST(OxReArrayBinary, MissingAndUnwritableFiles) {
  const std::string missing = dir() + "no-such-file.bin";
  OxReArray a = array({{1}});
  Ox::PrintCapture capture;
  EXPECT_FALSE(a.readBin(missing));
  EXPECT_EQ(capture.text(), "OxReArray::readBin(): could not open file, " + missing + ", for reading.\n");
  EXPECT_EQ(capture.lastType(), 4);
  EXPECT_EQ(a, array({{1}}));

  EXPECT_FALSE(a.writeBin(dir() + "missing/dir/a.bin"));
  EXPECT_FALSE(OxReArray(40, 40).writeBin("/dev/full"));
}

}  // namespace
