// The viewer program started where it cannot open its window: it must say
// why and end with a failing exit code, not abort.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "tests/support/oxProgramRun.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// The environment is changed in the child's shell only; a program that
// hangs is ended by the time-out and shows as status 124.
OxProgramRun runViewer(std::filesystem::path const& scratch, std::string const& environment,
                       std::string const& arguments) {
  std::string const command = "env -u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY HOME='" +
                              scratch.string() + "' XDG_CONFIG_HOME='" + scratch.string() + "' " +
                              environment + " timeout 60 '" + OX_NORIX_VIEWER + "' " + arguments;
  return runProgram(command, scratch / "viewer.err");
}

using ViewerProgram = OxSelfTestScratch;

TEST_F(ViewerProgram, WithoutADisplayFailsWithAMessage) {
  struct {
    char const* environment;
    char const* arguments;
  } const cases[] = {
      {"", ""},
      {"DISPLAY=", ""},
      {"DISPLAY=:4711", ""},
      {"QT_QPA_PLATFORM=xcb DISPLAY=:4711", ""},
      {"", "-display :4711"},
      {"", "--platform xcb"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(std::string(c.environment) + " | " + c.arguments);
    OxProgramRun const run = runViewer(m_scratch, c.environment, c.arguments);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.errors;
    EXPECT_NE(run.errors.find("cannot open the display"), std::string::npos) << run.errors;
  }
}

}  // namespace
