// The hardware configuration dialog with the fake hardware plug-in: the
// form, the device choice, OK and Cancel, the one-time backup and the
// failures that keep it open.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"
#include "rovelViewerPlugin/rovelConfigDlg.h"
#include "rovelViewerPlugin/rovelPlugin.h"
#include "tests/rovelViewerPlugin/rovelDialogAnswerer.h"
#include "tests/rovelViewerPlugin/rovelTestHardware.h"

namespace {

// Plays the hardware configuration dialog against a fake plug-in whose whole state sits in one
// control block that the tests can also read and write. The fixture scripts that block, names a
// configuration file in a temporary folder and loads the plug-in; a test then opens the dialog,
// accepts or cancels it, and compares the block, the file and its ".bak" copy. The block has to be
// scripted before the dialog is built, because the form is filled from it. Where a dialog or
// message box runs its own event loop, a timer-driven answerer closes it.
QString contents(QString const& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromLatin1(file.readAll());
}

// Replaces the whole file. A failed ASSERT here leaves only this helper, so the calling test
// records the failure but runs on.
void write(QString const& name, QString const& text) {
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toLatin1());
}

class RovelConfigDlgGui : public ::testing::Test {
protected:
  void SetUp() override {
    // This call assigns a fresh control block, so the scripting below must come after it, and no
    // values carry over from an earlier test.
    m_control = rovelFakeHardware();
    ASSERT_NE(m_control, nullptr);
    ASSERT_TRUE(m_folder.isValid());
    m_control->devices = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0"};
    m_control->serialPort = "/dev/ttyUSB1";
    m_control->resetOnShutdown = false;
    m_file = m_folder.filePath("rovel.cfg");
    m_control->configFile = m_file.toStdString();
    Ox::Plugin* handle = Ox::PluginManager::loadPlugin("rovelPlugin", Ox::PluginExtension);
    ASSERT_NE(handle, nullptr);
    // The handle owns the instance and deletes it when it goes, so m_hardware is borrowed and
    // valid only until the plug-in is unloaded. The cast gives null for a hardware plug-in of
    // another kind.
    m_hardware = dynamic_cast<rovelPlugin*>(handle->newImpl());
    ASSERT_NE(m_hardware, nullptr);
  }
  void TearDown() override { Ox::PluginManager::unloadAllPlugins(); }

  std::unique_ptr<rovel::ConfigDlg> open() {
    return std::unique_ptr<rovel::ConfigDlg>(new rovel::ConfigDlg(nullptr, *m_hardware));
  }
  static QComboBox* ports(rovel::ConfigDlg& dialog) {
    return dialog.findChild<QComboBox*>("serialPortComboBox");
  }
  static QCheckBox* reset(rovel::ConfigDlg& dialog) {
    return dialog.findChild<QCheckBox*>("resetOnShutdownCheckBox");
  }

  RovelFakeControl* m_control = nullptr;
  rovelPlugin* m_hardware = nullptr;
  QTemporaryDir m_folder;
  QString m_file;
};

}  // namespace

TEST_F(RovelConfigDlgGui, TheFormShowsTheHardwareSettings) {
  std::unique_ptr<rovel::ConfigDlg> dialog = open();
  EXPECT_EQ(dialog->objectName(), "rovelConfigDlg");
  EXPECT_EQ(dialog->windowTitle(), "Rovel Configuration");
  EXPECT_EQ(dialog->size(), QSize(180, 140));
  EXPECT_EQ(dialog->minimumSize(), QSize(180, 140));
  EXPECT_EQ(dialog->maximumSize(), QSize(180, 140));
  EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
  // Qt's customize hint is 0x2000000 and its title hint 0x1000, so the masked value is 0x2001000
  // only when both are set. Other window flags are not compared.
  EXPECT_EQ(int(dialog->windowFlags() & (Qt::CustomizeWindowHint | Qt::WindowTitleHint)), 0x2001000);
  EXPECT_EQ(ports(*dialog)->count(), 3);
  EXPECT_EQ(ports(*dialog)->currentText(), "/dev/ttyUSB1");
  EXPECT_EQ(ports(*dialog)->maxVisibleItems(), 2);
  EXPECT_FALSE(reset(*dialog)->isChecked());
  QTabWidget* tabs = dialog->findChild<QTabWidget*>("tabWidget");
  ASSERT_NE(tabs, nullptr);
  EXPECT_FALSE(tabs->isEnabled());
  EXPECT_EQ(tabs->tabText(0), "Basic");
  EXPECT_EQ(tabs->tabText(1), "Advanced");
  QTableWidget* table = dialog->findChild<QTableWidget*>("tableWidget");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 8);
  EXPECT_EQ(table->columnCount(), 5);
  EXPECT_EQ(table->horizontalHeaderItem(3)->text(), "Reset Angle");
  EXPECT_EQ(table->verticalHeaderItem(7)->text(), "7");
  // QTableWidget returns null for a cell that was never given an item: the table has its headers,
  // but this cell is empty.
  EXPECT_EQ(table->item(0, 0), nullptr);
}

TEST_F(RovelConfigDlgGui, OkStoresTheChosenDeviceAndSaves) {
  // The stored port tells which row was selected. "/dev/ttyACM0" is not in the list, so row 0,
  // "/dev/ttyUSB0", is stored; "/dev/ttyusb1" also ends there, because the match is
  // case-sensitive. With an empty list there is no row to take, and the old port must survive.
  struct {
    char const* name;
    std::vector<std::string> devices;
    std::string port;
    std::string stored;
  } const cases[] = {
      {"port found", {"/dev/ttyUSB0", "/dev/ttyUSB1"}, "/dev/ttyUSB1", "/dev/ttyUSB1"},
      {"port missing picks the first", {"/dev/ttyUSB0", "/dev/ttyUSB1"}, "/dev/ttyACM0", "/dev/ttyUSB0"},
      {"case differs", {"/dev/ttyUSB0", "/dev/TTYusb1"}, "/dev/ttyusb1", "/dev/ttyUSB0"},
      {"no devices keeps the port", {}, "/dev/ttyS3", "/dev/ttyS3"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    m_control->devices = c.devices;
    m_control->serialPort = c.port;
    m_control->resetOnShutdown = false;
    m_control->saveCalls = 0;
    std::unique_ptr<rovel::ConfigDlg> dialog = open();
    EXPECT_EQ(ports(*dialog)->count(), int(c.devices.size()));
    reset(*dialog)->setChecked(true);
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_control->serialPort, c.stored);
    EXPECT_TRUE(m_control->resetOnShutdown);
    EXPECT_EQ(m_control->saveCalls, 1);
    // The fake streams the flag as a number, so true appears as 1.
    EXPECT_EQ(contents(m_file), QString::fromStdString("port " + c.stored + "\nreset 1\n"));
  }
}

TEST_F(RovelConfigDlgGui, CancelLeavesThePluginAndItsFile) {
  write(m_file, "old");
  // The answerer must exist before exec() blocks, since its timer fires inside the dialog's loop.
  // Row 2 is "/dev/ttyS0" and the flag starts false, so storing either edit would show in the
  // checks below.
  RovelDialogAnswerer answerer([](QDialog* dialog) {
    dialog->findChild<QComboBox*>("serialPortComboBox")->setCurrentIndex(2);
    dialog->findChild<QCheckBox*>("resetOnShutdownCheckBox")->setChecked(true);
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
  });
  std::unique_ptr<rovel::ConfigDlg> dialog = open();
  EXPECT_EQ(dialog->exec(), QDialog::Rejected);
  EXPECT_EQ(m_control->serialPort, "/dev/ttyUSB1");
  EXPECT_FALSE(m_control->resetOnShutdown);
  EXPECT_EQ(m_control->saveCalls, 0);
  EXPECT_EQ(contents(m_file), "old");
  EXPECT_FALSE(QFile::exists(m_file + ".bak"));
}

TEST_F(RovelConfigDlgGui, TheFirstBackupIsKept) {
  {
    std::unique_ptr<rovel::ConfigDlg> dialog = open();
    dialog->accept();
  }
  // No configuration file existed before this first save, so there was nothing to copy.
  EXPECT_FALSE(QFile::exists(m_file + ".bak"));
  write(m_file, "first");
  for (char const* port : {"/dev/ttyUSB0", "/dev/ttyS0"}) {
    SCOPED_TRACE(port);
    std::unique_ptr<rovel::ConfigDlg> dialog = open();
    ports(*dialog)->setCurrentText(port);
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // On the second pass the configuration file already holds "port /dev/ttyUSB0", yet the backup
    // must still read "first". Copying at each save would lose the original settings.
    EXPECT_EQ(contents(m_file + ".bak"), "first");
  }
  EXPECT_EQ(contents(m_file), "port /dev/ttyS0\nreset 0\n");
}

// A failed backup or save must not close the dialog as if the settings
// were stored.
TEST_F(RovelConfigDlgGui, AFailedBackupOrSaveKeepsTheDialogOpen) {
  // The backup comes before the save, so a failed backup means 0 save calls. A failing save still
  // counts 1, because the fake counts the call before it returns false.
  struct {
    char const* name;
    bool backupBlocked;
    bool saveFails;
    char const* message;
    int saves;
  } const cases[] = {
      {"backup", true, false, "Could not back up the Rovel configuration file %1.\n", 0},
      {"save", false, true, "Could not save the Rovel configuration file %1.\n", 1},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own for each case keeps one case's "rovel.cfg" and backup out of the other.
    QTemporaryDir folder;
    QString const file = folder.filePath("rovel.cfg");
    m_control->configFile = file.toStdString();
    m_control->saveResult = !c.saveFails;
    m_control->saveCalls = 0;
    // A folder under the file's name exists but cannot be copied.
    if (c.backupBlocked)
      ASSERT_TRUE(QDir(folder.path()).mkdir("rovel.cfg"));
    else
      write(file, "kept");
    std::unique_ptr<rovel::ConfigDlg> dialog = open();
    // Accepting hides a dialog, so it has to be visible first for the later visibility check to
    // mean anything.
    dialog->show();
    // Without an answer function this rejects the message box, which lets accept() return. Its
    // timer first fires in the box's event loop, when the box and no longer the configuration
    // dialog is the active modal widget.
    RovelDialogAnswerer answerer;
    Ox::PrintCapture messages;
    QString const expected = QString::fromLatin1(c.message).arg(file);
    dialog->accept();
    EXPECT_EQ(messages.text(), expected.toStdString());
    EXPECT_EQ(messages.lastType(), 4);
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(answerer.seen()[0], "Rovel Configuration: " + expected.trimmed());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(m_control->saveCalls, c.saves);
    EXPECT_EQ(QFile::exists(file + ".bak"), !c.backupBlocked);
    if (!c.backupBlocked) {
      EXPECT_EQ(contents(file), "kept");
    }
  }
}

// The frames go on while the dialog is open, and the hardware exchange
// unloads a hardware plug-in whose joint command failed when its flags ask
// for it: the instance the dialog edits goes with its handle.
TEST_F(RovelConfigDlgGui, HardwareUnloadedWhileOpenIsNotWritten) {
  write(m_file, "old");
  // The unload runs inside the dialog's own loop and deletes the instance being edited, so the OK
  // click that follows must not reach m_hardware.
  RovelDialogAnswerer answerer([](QDialog* dialog) {
    ASSERT_TRUE(Ox::PluginManager::unloadPlugin("rovelPlugin"));
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
  });
  std::unique_ptr<rovel::ConfigDlg> dialog = open();
  Ox::PrintCapture messages;
  EXPECT_EQ(dialog->exec(), QDialog::Rejected);
  // The control block is still readable here, because rovelFakeHardware() opened the library
  // itself and never closes it.
  EXPECT_EQ(m_control->liveInstances, 0);
  EXPECT_EQ(m_control->saveCalls, 0);
  EXPECT_EQ(contents(m_file), "old");
  EXPECT_FALSE(QFile::exists(m_file + ".bak"));
  EXPECT_EQ(messages.text(), "The Rovel hardware plug-in was unloaded: its settings are not stored.\n");
  EXPECT_EQ(messages.lastType(), 4);
}
