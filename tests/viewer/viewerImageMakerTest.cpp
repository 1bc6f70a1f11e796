// The build step that draws the viewer's images: a file it cannot write
// fails the step with the file's name instead of leaving a short file that
// the resource compiler would bundle.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/oxFileSizeLimit.h"
#include "tests/support/oxProgramRun.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

namespace fs = std::filesystem;

// Runs with the arguments as the shell reads them; the errors go beside the
// scratch folder, which the test may want to find empty.
OxProgramRun runMaker(fs::path const& errors, std::string const& quotedArguments) {
  return runProgram(std::string("'") + OX_VIEWER_IMAGE_MAKER + "' " + quotedArguments, errors);
}

OxProgramRun makeImages(fs::path const& folder) {
  return runMaker(folder.parent_path() / (folder.filename().string() + ".err"), "'" + folder.string() + "'");
}

// A scratch folder of each test's own: the tests run at the same time.
using ViewerImageMaker = OxSelfTestScratch;

TEST_F(ViewerImageMaker, WritesEveryFileOfTheBundle) {
  fs::path const folder = m_scratch / "images";
  OxProgramRun const run = makeImages(folder);
  EXPECT_EQ(run.status, 0) << run.errors;
  for (char const* name : {"open.png", "zeroMomentPoint.png", "loadOption.bmp", "viewerResources.qrc"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_regular_file(folder / name));
    EXPECT_GT(fs::file_size(folder / name), 0u);
  }
}

// Each kind of output (an image that Qt encodes, the bitmap written by hand,
// the bundle's description) written into a full device.
TEST_F(ViewerImageMaker, FailsNamingAFileThatCannotBeWritten) {
  for (char const* name : {"open.png", "zeroMomentPoint.png", "loadOption.bmp", "viewerResources.qrc"}) {
    SCOPED_TRACE(name);
    fs::path const folder = m_scratch / (std::string("full-") + name);
    fs::create_directories(folder);
    fs::create_symlink("/dev/full", folder / name);
    OxProgramRun const run = makeImages(folder);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find(name), std::string::npos) << run.errors;
  }
}

std::string contentOf(fs::path const& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// A rebuild that fails part way (the disk full): the bitmap, larger than the
// limit, was left cut short under its name, newer than the program, so a
// build tool could take it for made. The earlier bundle now stays whole and
// nothing else is left in the folder.
TEST_F(ViewerImageMaker, AWriteFailingPartWayLeavesTheEarlierFileWhole) {
  fs::path const folder = m_scratch / "images";
  ASSERT_EQ(makeImages(folder).status, 0);
  std::vector<std::string> const names = folderEntries(folder.string());
  std::string const bitmap = contentOf(folder / "loadOption.bmp");
  ASSERT_GT(bitmap.size(), 4000u);
  OxProgramRun run{0, std::string()};
  {
    OxFileSizeLimit const limit(4000);
    run = makeImages(folder);
  }
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find("loadOption.bmp"), std::string::npos) << run.errors;
  std::string const after = contentOf(folder / "loadOption.bmp");
  EXPECT_TRUE(after == bitmap) << after.size() << " bytes of " << bitmap.size();
  EXPECT_EQ(folderEntries(folder.string()), names);
}

// An empty name drew the images into the working folder, an option drew
// them into a folder of its name; both ended with success.
TEST_F(ViewerImageMaker, RefusesArgumentsThatNameNoFolder) {
  fs::path const errors = m_scratch.parent_path() / (m_scratch.filename().string() + ".err");
  for (char const* arguments : {"", "''", "'--help'", "'-o' 'images'"}) {
    SCOPED_TRACE(arguments);
    OxProgramRun const run = runMaker(errors, arguments);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
    EXPECT_EQ(WEXITSTATUS(run.status), 2) << run.errors;
    EXPECT_NE(run.errors.find("usage:"), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::is_empty(m_scratch));
  }
  fs::remove(errors);
}

}  // namespace
