/*
 * Checks file lookup against a small tree of folders that is rebuilt for each fixture test, and
 * then the data directory and the remembered locations. SetUp registers two folders of that tree
 * through static calls, and nothing here takes them out again, so folders registered by one test
 * stay known to later ones in the same process. A test that expects a name to be missing therefore
 * relies on no folder registered earlier holding it.
 */
#include "foundCore/oxFileUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class FileUtilTest : public ::testing::Test {
protected:
  void SetUp() override {
    // One folder per test, so that tests run in parallel do not meet.
    m_root = fs::path(OX_TEST_BINARY_DIR) / "fileUtil" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Files left by an earlier run would still be found. remove_all does nothing if the folder is
    // not there.
    fs::remove_all(m_root);
    fs::create_directories(m_root / "first" / "sub");
    fs::create_directories(m_root / "second" / "folder.xml");
    // The stream is a temporary, so the file is closed by the end of the statement, before any
    // lookup.
    std::ofstream(m_root / "second" / "model.xml") << "x";
    std::ofstream(m_root / "first" / "sub" / "part.xml") << "x";
    std::ofstream(m_root / "first" / "both.xml") << "x";
    std::ofstream(m_root / "second" / "both.xml") << "x";
    // One folder is given with a trailing slash and one without; the expected paths have a single
    // slash either way.
    OxFileUtil::addDirectory((m_root / "first").string() + "/");
    OxFileUtil::addDirectory((m_root / "second").string());
  }

  std::string path(char const* relative) const { return (m_root / relative).string(); }

  fs::path m_root;
};

TEST_F(FileUtilTest, FindsOnlyExistingFiles) {
  struct Case {
    char const* name;
    std::string expected;
  } const cases[] = {
      {"model.xml", path("second/model.xml")},
      {"both.xml", path("first/both.xml")}, // first folder added wins
      {"sub/part.xml", path("first/sub/part.xml")},
      {"/sub/part.xml", path("first/sub/part.xml")},
      {"missing.xml", ""},
      {"folder.xml", ""}, // a folder is not a file
      {"", ""},
      {"/", ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OxFileUtil::findFile(c.name), c.expected);
  }
  // A name that exists as given is returned as given.
  EXPECT_EQ(OxFileUtil::findFile(path("second/model.xml")), path("second/model.xml"));
  // The folder stays registered while its file goes, so a remembered answer would show up here.
  fs::remove(m_root / "second" / "model.xml");
  EXPECT_EQ(OxFileUtil::findFile("model.xml"), "");
}

TEST_F(FileUtilTest, AddDirectoryIgnoresDuplicatesAndEmptyNames) {
  auto const before = OxFileUtil::directories();
  // SetUp gave this folder with a trailing slash; without one it must still count as the same
  // folder.
  OxFileUtil::addDirectory(path("first"));
  OxFileUtil::addDirectory("");
  EXPECT_EQ(OxFileUtil::directories(), before);
}

TEST(FileUtil, DataDirectoryHasNoTrailingSlash) {
  char const* saved = std::getenv("OX_DATA_DIRECTORY");
  // Copied because setenv and unsetenv may invalidate the text that getenv points to. Afterwards
  // the old pointer is only compared with null.
  std::string const previous = saved != nullptr ? saved : "";
  setenv("OX_DATA_DIRECTORY", "/opt/oxdata//", 1);
  EXPECT_EQ(OxFileUtil::getDataDirectory(), "/opt/oxdata");
  unsetenv("OX_DATA_DIRECTORY");
  std::string const installed = OxFileUtil::getDataDirectory();
  EXPECT_FALSE(installed.empty());
  EXPECT_NE(installed.back(), '/');
  if (saved != nullptr) {
    setenv("OX_DATA_DIRECTORY", previous.c_str(), 1);
  }
}

TEST(FileUtil, RecentLocations) {
  OxFileUtil::setMRU("/data/systems");
  OxFileUtil::setPluginMRU("/data/plugins");
  EXPECT_EQ(OxFileUtil::getMRU(), "/data/systems");
  EXPECT_EQ(OxFileUtil::getPluginMRU(), "/data/plugins");
}

} // namespace
