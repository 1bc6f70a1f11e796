#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "tests/support/oxXvfbEnvironment.h"

namespace {

/// The QApplication the Qt windows need, on the private display, made after
/// the server starts and destroyed before it stops.
class OxQtApplicationEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    if (OxXvfbEnvironment::displayTestsSelected()) {
      qputenv("QT_QPA_PLATFORM", "xcb");
      m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }
  }
  void TearDown() override { m_application.reset(); }

private:
  int m_argc = 1;
  char m_name[16] = "oxRenderTests";
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<QApplication> m_application;
};

// Set up in this order and torn down in the reverse one.
::testing::Environment* const g_display = ::testing::AddGlobalTestEnvironment(new OxXvfbEnvironment);
::testing::Environment* const g_qt = ::testing::AddGlobalTestEnvironment(new OxQtApplicationEnvironment);

}  // namespace
