#include "tests/support/oxXvfbEnvironment.h"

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
  if (displayTestsSelected()) {
    ASSERT_TRUE(m_server.start()) << m_server.error();
  }
}

void OxXvfbEnvironment::TearDown() { m_server.stop(); }
