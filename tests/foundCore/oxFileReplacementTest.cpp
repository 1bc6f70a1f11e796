// A replacement written by someone whose umask takes away the owner's write
// permission: the file is written all the same and gets the permissions that
// umask leaves, as a file written in place would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "foundCore/oxFileReplacement.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Writes "abc" through a replacement of `target` in a child process running
// under `mask` and, when this process is root, as the unprivileged user
// 65534, whom permissions bind. The child's exit code: 0 when written and
// committed, 1 when not, 2 when it could not become that user.
int replaceInChild(std::string const& target, mode_t mask) {
  pid_t const child = fork();
  if (child == 0) {
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    umask(mask);
    OxFileReplacement replacement(target);
    bool written = false;
    {
      std::ofstream out(replacement.path().c_str(), std::ios::out | std::ios::trunc);
      out << "abc";
      out.close();
      written = !out.fail();
    }
    _exit(written && replacement.commit() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string contentOf(std::string const& path) {
  std::ifstream in(path.c_str());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using OxFileReplacementUmask = OxSelfTestScratch;

TEST_F(OxFileReplacementUmask, ANewFileIsWrittenWhateverTheUmaskAndKeepsItsPermissions) {
  ASSERT_EQ(chmod(m_scratch.c_str(), 0777), 0);
  struct {
    mode_t mask;
    mode_t mode;
  } const cases[] = {{022, 0644}, {0222, 0444}, {0277, 0400}, {0377, 0400}, {0777, 0}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.mask);
    std::string const target = (m_scratch / ("new" + std::to_string(c.mask))).string();
    int const result = replaceInChild(target, c.mask);
    if (result == 2) GTEST_SKIP() << "cannot run as an unprivileged user";
    ASSERT_EQ(result, 0);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(contentOf(target), "abc");
  }
}

using OxFileReplacementLinks = OxSelfTestScratch;

// Replacing the file would leave its other name on the old contents.
TEST_F(OxFileReplacementLinks, AFileWithASecondNameIsWrittenInPlaceAndKeepsIt) {
  std::string const target = (m_scratch / "data").string();
  std::string const alias = (m_scratch / "alias").string();
  { std::ofstream(target.c_str()) << "old"; }
  ASSERT_EQ(link(target.c_str(), alias.c_str()), 0);
  OxFileReplacement replacement(target);
  EXPECT_EQ(replacement.path(), target);
  {
    std::ofstream out(replacement.path().c_str(), std::ios::out | std::ios::trunc);
    out << "abc";
  }
  EXPECT_TRUE(replacement.commit());
  EXPECT_EQ(contentOf(alias), "abc");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_nlink, 2u);
}

}  // namespace
