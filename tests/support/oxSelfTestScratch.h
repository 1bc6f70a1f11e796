#ifndef OX_TESTS_SUPPORT_OXSELFTESTSCRATCH_H
#define OX_TESTS_SUPPORT_OXSELFTESTSCRATCH_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

/// While it lives, the working folder is a fresh one of its own (removed
/// afterwards), so that the documents a class's self test writes under
/// "./selfTest" start from nothing and never meet those of another test
/// running at the same time. For a self test run inside a larger test.
class OxScratchFolder {
public:
  OxScratchFolder() : m_previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "oxSelfTest.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    m_scratch = pattern;
    std::filesystem::current_path(m_scratch);
  }
  ~OxScratchFolder() {
    if (m_scratch.empty()) return;
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_scratch, ignored);
  }
  OxScratchFolder(OxScratchFolder const&) = delete;
  OxScratchFolder& operator=(OxScratchFolder const&) = delete;

  /// Empty when no folder could be made (the working folder is unchanged).
  std::filesystem::path const& path() const { return m_scratch; }

private:
  std::filesystem::path m_previous;
  std::filesystem::path m_scratch;
};

/// Runs a test in a fresh working folder of its own (see OxScratchFolder).
class OxSelfTestScratch : public ::testing::Test {
protected:
  void SetUp() override {
    m_folder = std::make_unique<OxScratchFolder>();
    ASSERT_FALSE(m_folder->path().empty());
    m_scratch = m_folder->path();
  }
  void TearDown() override { m_folder.reset(); }

  std::unique_ptr<OxScratchFolder> m_folder;
  std::filesystem::path m_scratch;
};

#endif
