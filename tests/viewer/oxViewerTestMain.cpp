#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "tests/support/oxXvfbEnvironment.h"

namespace {

/// The QApplication the widgets need, on the private display, made after
/// the server starts and destroyed before it stops. Runs without display
/// tests make none.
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
  char m_name[20] = "oxViewerTests";
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<QApplication> m_application;
};

}  // namespace

// The settings the handle reads ("network/allowedPeers") live in a folder of
// this run, never in the user's own.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QTemporaryDir settingsDir;
  QCoreApplication::setOrganizationName("OxTests");
  QCoreApplication::setApplicationName("oxViewerTests");
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
  // Set up in this order and torn down in the reverse one.
  ::testing::AddGlobalTestEnvironment(new OxXvfbEnvironment);
  ::testing::AddGlobalTestEnvironment(new OxQtApplicationEnvironment);
  return RUN_ALL_TESTS();
}
