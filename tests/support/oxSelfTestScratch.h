#ifndef OX_TESTS_SUPPORT_OXSELFTESTSCRATCH_H
#define OX_TESTS_SUPPORT_OXSELFTESTSCRATCH_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

/// Runs a test in a fresh working folder of its own, so that the documents a
/// class's self test writes under "./selfTest" start from nothing and never meet
/// those of another test running at the same time.
class OxSelfTestScratch : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "oxSelfTest.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_scratch = pattern;
    std::filesystem::current_path(m_scratch);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_scratch, ignored);
  }

  std::filesystem::path m_previous;
  std::filesystem::path m_scratch;
};

/// A fresh working folder for part of a test, for as long as the object lives:
/// a self test called outside the fixture above writes no document that a test
/// running beside it could be reading.
class OxScratchFolder {
public:
  OxScratchFolder() : m_previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "oxSelfTest.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    m_scratch = pattern;
    std::filesystem::current_path(m_scratch);
  }
  ~OxScratchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
    if (!m_scratch.empty()) std::filesystem::remove_all(m_scratch, ignored);
  }
  OxScratchFolder(OxScratchFolder const&) = delete;
  OxScratchFolder& operator=(OxScratchFolder const&) = delete;

  /// `object.selfTest()` run from a scratch folder of its own.
  template <class T>
  static bool selfTestOf(T const& object) {
    OxScratchFolder const scratch;
    return !scratch.m_scratch.empty() && object.selfTest();
  }

private:
  std::filesystem::path m_previous;
  std::filesystem::path m_scratch;
};

#endif
