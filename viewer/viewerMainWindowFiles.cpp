// The program window's file commands: merging, the saves of the simulation
// as loaded, of its current state and of the system alone, which Save
// repeats, and the depth buffer.
#include <QMessageBox>

#include "viewer/viewerMainWidget.h"
#include "viewer/viewerMainWindow.h"

namespace norix {

namespace {

char const* const theMergeFilter =
    "All Files (*.xml *.xml.gz *.oxx *.oxz *.3ds *.cfg *.vec *.scl);;Tolvane Files (*.oxx *.oxz);;xml Files "
    "(*.xml *.xml.gz);;3ds Files (*.3ds);;ase Files (*.ase);;cfg Files (*.cfg);;dted Files (*.dted);;sdted "
    "Files (*.sdted);;pntp Files (*.pntp);;s3ds Files (*.s3ds);;sase Files (*.sase);;tecplot Files "
    "(*.stec);;OSG Files (*.osg *.ive *.scl);;OpenFlight Files (*.flt);;vec Files (*.vec)";
char const* const theSimulationFilter =
    "Tolvane Files (*.oxx *.oxz);;XML Files (*.xml);;Compressed XML Files (*.xml.gz)";
char const* const theDepthFilter = "TIFF Files (*.tif *.tiff)";

}  // namespace

void viewerMainWindow::onFileMerge() {
  QString const name = chooseOpenFileName(QString(), QString::fromLatin1(theMergeFilter));
  if (name.isEmpty()) {
    return;
  }
  m_viewerWidget->setCursor(Qt::WaitCursor);
  if (!m_viewerWidget->merge(name.toLocal8Bit().toStdString())) {
    QMessageBox::critical(this, tr("File Merge Error"), tr("Error merging ") + name, QMessageBox::Ok);
  }
  m_viewerWidget->setCursor(Qt::ArrowCursor);
}

bool viewerMainWindow::loadLocalFile(std::string const& name) {
  bool const loaded = OxBaseViewerMainWindow::loadLocalFile(name);
  if (loaded) {
    m_kindName.clear();
  }
  return loaded;
}

void viewerMainWindow::onFileSave() {
  // A name that a save of the system or of the current simulation gave is
  // written the same way again, not overwritten with the simulation as
  // loaded.
  if (m_viewerWidget && !m_saveFileName.empty() && m_saveFileName == m_kindName &&
      m_saveKind != SaveKind::Original) {
    write(m_saveKind, m_saveFileName);
    return;
  }
  OxBaseViewerMainWindow::onFileSave();
}

void viewerMainWindow::onFileSaveAs() { saveAs(SaveKind::Original); }

void viewerMainWindow::onFileSaveCurrent() { saveAs(SaveKind::Current); }

void viewerMainWindow::onFileSaveSystem() { saveAs(SaveKind::System); }

void viewerMainWindow::saveAs(SaveKind kind) {
  std::string const written = m_saveFileName;
  if (!m_viewerWidget ||
      !setSaveFileName(QString::fromLatin1(theSimulationFilter), QString::fromLatin1("oxz"))) {
    return;
  }
  if (!write(kind, m_saveFileName)) {
    // The title and Save keep naming the last file that was written.
    m_saveFileName = written;
    setWindowName(QString());
    return;
  }
  m_saveKind = kind;
  m_kindName = m_saveFileName;
}

bool viewerMainWindow::write(SaveKind kind, std::string const& name) {
  bool written = false;
  QString error;
  switch (kind) {
    case SaveKind::Original:
      written = m_viewerWidget->saveAs(name);
      error = tr("Error saving original simulation.");
      break;
    case SaveKind::System:
      written = m_viewerWidget->saveSystemAs(name);
      error = tr("Error saving system.");
      break;
    case SaveKind::Current:
      written = m_viewerWidget->saveCurrentAs(name);
      error = tr("Error saving current simulation.");
      break;
  }
  if (!written) {
    QMessageBox::critical(this, tr("File Save Error"), error, QMessageBox::Ok);
  }
  return written;
}

void viewerMainWindow::onFileSaveDepthBuffer() {
  std::string name;
  if (!m_viewerWidget ||
      !setSaveFileName(QString::fromLatin1(theDepthFilter), QString::fromLatin1("tif"), &name)) {
    return;
  }
  if (!m_viewerWidget->saveDepthImageAs(name)) {
    QMessageBox::critical(this, tr("File Save Error"), tr("Error saving depth buffer."), QMessageBox::Ok);
  }
}

}  // namespace norix
