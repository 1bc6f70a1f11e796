#include "tests/support/oxXvfbEnvironment.h"

#include <dlfcn.h>

#include <string>

bool OxXvfbEnvironment::displayTestsSelected() {
  ::testing::UnitTest const& unit = *::testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    ::testing::TestSuite const& suite = *unit.GetTestSuite(i);
    std::string const name = suite.name();
    bool const gui = name.size() >= 3 && name.compare(name.size() - 3, 3, "Gui") == 0;
    if (gui && suite.test_to_run_count() > 0) {
      return true;
    }
  }
  return false;
}

void OxXvfbEnvironment::SetUp() {
  if (displayTestsSelected() ||
      (m_forEveryTest && ::testing::UnitTest::GetInstance()->test_to_run_count() > 0)) {
    ASSERT_TRUE(m_server.start()) << m_server.error();
    // Mesa unloads its software rasteriser when the last context goes, and
    // LeakSanitizer can then no longer name the library behind what that
    // rasteriser keeps for the process (so no suppression matches it):
    // keep it loaded for the life of the test process. Absent elsewhere.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
  }
}

void OxXvfbEnvironment::TearDown() { m_server.stop(); }
