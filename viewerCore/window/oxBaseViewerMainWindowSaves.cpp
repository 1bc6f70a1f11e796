// The main window's saving commands: Save and Save As of the shown
// simulation, the save-name dialog, Save Image, and saving and loading the
// shown system's state.
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "foundCore/oxFileUtil.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"

namespace {

char const* const theSaveAsFilter =
    "Tolvane Files (*.oxx *.oxz);;XML Files (*.xml);;Compressed XML Files (*.xml.gz)";
char const* const theImageFilter = "TIFF Files (*.tif *.tiff)";
char const* const theStateFilter =
    "All Files (*.xml *.xml.gz *.oxx *.oxz);;Tolvane Files (*.oxx *.oxz);;xml Files (*.xml *.xml.gz)";

// The names a simulation document is written under; any other shown name
// (a system or model file that the loader converted) is asked for again
// rather than overwritten with a simulation.
bool namesSimulationDocument(std::string const& name) {
  QString const suffix = QFileInfo(QString::fromLocal8Bit(name.c_str())).completeSuffix();
  for (char const* known : {"xml", "xml.gz", "oxx", "oxz"}) {
    if (suffix.compare(QString::fromLatin1(known), Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

void OxBaseViewerMainWindow::onFileSave() {
  if (!m_mainWidget) {
    return;
  }
  if (!namesSimulationDocument(m_saveFileName)) {
    onFileSaveAs();
    return;
  }
  if (!m_mainWidget->saveAs(m_saveFileName)) {
    QMessageBox::critical(this, tr("File Save Error"), tr("Error saving original simulation."),
                          QMessageBox::Ok);
  }
}

void OxBaseViewerMainWindow::onFileSaveAs() {
  std::string const written = m_saveFileName;
  if (!m_mainWidget || !setSaveFileName(QString::fromLatin1(theSaveAsFilter), QString::fromLatin1("oxz"))) {
    return;
  }
  if (!m_mainWidget->saveAs(m_saveFileName)) {
    // The title and Save keep naming the last file that was written.
    m_saveFileName = written;
    setWindowName(QString());
    QMessageBox::critical(this, tr("File Save Error"), tr("Error saving original simulation."),
                          QMessageBox::Ok);
  }
}

bool OxBaseViewerMainWindow::setSaveFileName(QString const& filter, QString const& suffix,
                                             std::string* output) {
  QString const chosen = chooseSaveFileName(QString(), filter);
  if (chosen.isEmpty()) {
    return false;
  }
  QString name = chosen;
  if (QFileInfo(name).suffix().isEmpty()) {
    name += "." + suffix;
  }
  OxFileUtil::setMRU(QFileInfo(chosen).absoluteFilePath().toLocal8Bit().toStdString());
  m_mruLocation = OxFileUtil::getMRU();
  if (output != nullptr) {
    *output = name.toLocal8Bit().toStdString();
  } else {
    m_saveFileName = name.toLocal8Bit().toStdString();
    setWindowName(QString());
  }
  return true;
}

QString OxBaseViewerMainWindow::chooseSaveFileName(QString const& caption, QString const& filter) {
  return QFileDialog::getSaveFileName(this, caption, QString::fromLocal8Bit(m_mruLocation.c_str()), filter);
}

void OxBaseViewerMainWindow::onFileSaveImage() {
  std::string name;
  if (!m_mainWidget ||
      !setSaveFileName(QString::fromLatin1(theImageFilter), QString::fromLatin1("tif"), &name)) {
    return;
  }
  if (!m_mainWidget->saveImageAs(name)) {
    QMessageBox::critical(this, tr("File Save Error"), tr("Error saving image."), QMessageBox::Ok);
  }
}

void OxBaseViewerMainWindow::onFileSaveState() {
  if (!m_mainWidget) {
    return;
  }
  QString const name = chooseSaveFileName(tr("Save State As"), QString::fromLatin1(theStateFilter));
  if (name.isEmpty()) {
    return;
  }
  OxManipulatorSystemState const state = m_mainWidget->statedSystem()->state();
  if (!state.writeToFile(name.toLocal8Bit().toStdString(), OxManip::OxManipulatorSystemStateToken)) {
    QMessageBox::critical(this, tr("File Save Error"), tr("Error saving state."), QMessageBox::Ok);
  }
}

void OxBaseViewerMainWindow::onFileLoadState() {
  if (!m_mainWidget) {
    return;
  }
  QString const name = chooseOpenFileName(tr("Open State File"), QString::fromLatin1(theStateFilter));
  if (name.isEmpty()) {
    return;
  }
  m_mainWidget->setCursor(Qt::WaitCursor);
  OxManipulatorSystemState read;
  if (!read.readFromFile(name.toLocal8Bit().toStdString())) {
    QMessageBox::critical(
        this, tr("File Open Error"),
        tr("Error loading ") + name + ": The file does not appear to contain a OxManipulatorSystemState!",
        QMessageBox::Ok);
  } else {
    OxManipulatorSystemState const& current = m_mainWidget->systemSimulation().statedSystem().state();
    if (current.checkCompatibleState(read)) {
      read.setTime(current.time());
      m_mainWidget->updateState(read);
      m_mainWidget->setState(read);
    } else {
      QMessageBox::critical(this, tr("File Open Error"),
                            tr("Error loading ") + name + ": The state is incompatible with the system!",
                            QMessageBox::Ok);
    }
  }
  m_mainWidget->setCursor(Qt::ArrowCursor);
}
