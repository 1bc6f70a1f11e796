// The main window's file commands: the local load that every way of opening
// ends in, reopening a recent file, and closing.
#include <QAction>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <algorithm>

#include "foundCore/oxFileUtil.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "viewerCore/window/oxBaseViewerForm.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"

bool OxBaseViewerMainWindow::loadLocalFile(std::string const& name) {
  if (!m_mainWidget) {
    return false;
  }
  m_mainWidget->setCursor(Qt::WaitCursor);
  bool const loaded = m_mainWidget->openFile(name);
  if (!loaded) {
    QMessageBox::critical(this, tr("File Open Error"),
                          tr("Error loading ") + QString::fromLatin1(name.c_str()), QMessageBox::Ok);
  } else {
    m_saveFileName = OxFileUtil::findFile(name);
    setWindowName(QString());
    OxFileUtil::setMRU(
        QFileInfo(QString::fromLatin1(name.c_str())).absoluteFilePath().toLocal8Bit().toStdString());
    m_mruLocation = OxFileUtil::getMRU();
    Q_EMIT signalActionsEnabled(true);
    m_ui->actionViewMode->setChecked(true);
    checkActionsFromWindow();
    addRecentFile(name);
  }
  m_mainWidget->setCursor(Qt::ArrowCursor);
  return loaded;
}

// The overlay actions run their slots on a changed check mark, which write
// the same bit back; the display attributes change only their mark.
void OxBaseViewerMainWindow::checkActionsFromWindow() {
  unsigned int const mask = m_mainWidget->displayMask();
  m_ui->actionGuideAxis->setChecked((mask & 0x4) != 0);
  m_ui->actionBoundingVolume->setChecked((mask & 0x2) != 0);
  m_ui->actionMassProperties->setChecked((mask & 0x8) != 0);
  unsigned int const attributes = m_mainWidget->viewerAttribute();
  m_ui->actionWireFrameMode->setChecked((attributes & 0x8) != 0);
  m_ui->actionLightingMode->setChecked((attributes & 0x1) != 0);
  m_ui->actionTextureMode->setChecked((attributes & 0x4) != 0);
  m_ui->actionShadingMode->setChecked((attributes & 0x10) != 0);
  m_ui->actionCullingMode->setChecked((attributes & 0x20) != 0);
}

void OxBaseViewerMainWindow::addRecentFile(std::string const& name) {
  QSettings settings;
  QStringList files = settings.value("menu/file/recentFileList").toStringList();
  int const max = std::max(settings.value("preferences/general/maxRecentFiles").toInt(), 0);
  QString const file = QString::fromLatin1(name.c_str());
  files.removeAll(file);
  files.prepend(file);
  while (files.size() > max) {
    files.removeLast();
  }
  settings.setValue("menu/file/recentFileList", files);
  updateRecentFileActions();
}

void OxBaseViewerMainWindow::openRecentFile() {
  QAction* action = qobject_cast<QAction*>(sender());
  if (action != nullptr) {
    loadLocalFile(action->data().toString().toLatin1().toStdString());
  }
}

void OxBaseViewerMainWindow::onFileClose() {
  cleanUp();
  if (m_mainWidget) {
    m_mainWidget->closeFile();
  }
  m_saveFileName.clear();
  setWindowName(QString());
  Q_EMIT signalActionsEnabled(false);
}
