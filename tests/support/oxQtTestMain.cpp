// The main of the test programs of Qt windows that read settings: the
// settings live in a folder of this run, never in the user's own, and the
// QApplication is made on the private display once the server runs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <string>

#include "tests/support/oxQtApplicationEnvironment.h"
#include "tests/support/oxXvfbEnvironment.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string program = argc > 0 ? argv[0] : "oxTests";
  program = program.substr(program.find_last_of('/') + 1);
  QTemporaryDir settingsDir;
  QCoreApplication::setOrganizationName("OxTests");
  QCoreApplication::setApplicationName(QString::fromStdString(program));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
  // Set up in this order and torn down in the reverse one.
  ::testing::AddGlobalTestEnvironment(new OxXvfbEnvironment);
  ::testing::AddGlobalTestEnvironment(new OxQtApplicationEnvironment(program));
  return RUN_ALL_TESTS();
}
