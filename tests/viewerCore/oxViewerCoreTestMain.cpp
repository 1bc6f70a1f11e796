#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

// The settings the handle reads ("network/allowedPeers") live in a folder of
// this run, never in the user's own.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QTemporaryDir settingsDir;
  QCoreApplication::setOrganizationName("OxTests");
  QCoreApplication::setApplicationName("oxViewerCoreTests");
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
  return RUN_ALL_TESTS();
}
