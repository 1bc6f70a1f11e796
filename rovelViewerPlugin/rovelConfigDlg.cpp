/*
 * Shows the hardware plug-in's serial port and reset flag, and on OK stores and saves them.
 * setConfig fills the widgets from the plug-in. accept checks that the plug-in is still loaded,
 * backs up the file, then runs getConfig and the save in that order, and a step that fails ends it
 * early.
 */
#include "rovelViewerPlugin/rovelConfigDlg.h"

#include <QFile>
#include <QMessageBox>
#include <string>
#include <vector>

#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"
#include "rovelViewerPlugin/rovelPlugin.h"
#include "ui_rovelConfigDlg.h"

namespace rovel {

ConfigDlg::ConfigDlg(QWidget* parent, rovelPlugin& plugin)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_plugin(plugin),
      m_handle(plugin.m_plugin),
      m_ui(new Ui_rovelConfigDlg) {
  m_ui->setupUi(this);
  setConfig();
}

ConfigDlg::~ConfigDlg() { delete m_ui; }

void ConfigDlg::setConfig() {
  std::vector<std::string> const& devices = m_plugin.deviceList();
  m_ui->serialPortComboBox->clear();
  for (std::string const& device : devices)
    m_ui->serialPortComboBox->addItem(QString::fromLatin1(device.c_str()));
  int const found = m_ui->serialPortComboBox->findText(QString::fromLatin1(m_plugin.serialPort().c_str()),
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
  // With devices A and B and a stored port C, findText gives -1 and A is selected.
  m_ui->serialPortComboBox->setCurrentIndex(found >= 0 ? found : 0);
  m_ui->resetOnShutdownCheckBox->setChecked(m_plugin.resetOnShutdown());
}

void ConfigDlg::getConfig() const {
  QString const port = m_ui->serialPortComboBox->currentText();
  // An empty device list gives an empty text, and the plug-in then keeps its port.
  if (!port.isEmpty()) m_plugin.setSerialPort(port.toLatin1().toStdString());
  m_plugin.setResetOnShutdown(m_ui->resetOnShutdownCheckBox->isChecked());
}

bool ConfigDlg::isHeld(Ox::Plugin const* handle, rovelPlugin const* plugin) {
  // The handle is dereferenced only after isLoaded confirms it, since unloading may have freed it.
  return Ox::PluginManager::isLoaded(handle) && handle->m_impl == plugin;
}

void ConfigDlg::accept() {
  if (m_handle != nullptr && !isHeld(m_handle, &m_plugin)) {
    Ox::Print::instance().write(4, "The Rovel hardware plug-in was unloaded: its settings are not stored.\n");
    QDialog::reject();
    return;
  }
  std::string const fileName = m_plugin.configFilename();
  QString const name = QString::fromStdString(fileName);
  QString const backup = name + QString::fromLatin1(".bak");
  // The first backup is the one kept: it holds the file from before the
  // dialog was first used.
  if (QFile::exists(name) && !QFile::exists(backup) && !QFile::copy(name, backup)) {
    reportFailure("Could not back up the Rovel configuration file %s.\n", name);
    return;
  }
  // Nothing in the plug-in changes until the backup step has passed; after a failed save it
  // already holds the new settings.
  getConfig();
  if (!m_plugin.saveConfigurationToFile(fileName)) {
    reportFailure("Could not save the Rovel configuration file %s.\n", name);
    return;
  }
  QDialog::accept();
}

void ConfigDlg::reportFailure(char const* format, QString const& fileName) {
  QByteArray const name = fileName.toLocal8Bit();
  Ox::Print::instance().write(4, format, name.constData());
  // The formats end in a newline for the print output, which trimmed() takes off for the message
  // box.
  QMessageBox::warning(this, windowTitle(), QString::asprintf(format, name.constData()).trimmed(),
                       QMessageBox::Ok);
}

}  // namespace rovel
