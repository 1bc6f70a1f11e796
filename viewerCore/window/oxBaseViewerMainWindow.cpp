/*
 * Builds the viewer's main window around its form and keeps the menus, title, status bar and
 * display bits in step with the user's actions. The constructor makes everything except the 3-D
 * widget, which init() adds, so the slots that need the widget do nothing until then. Display
 * actions end in calls on that widget, and its finished frames come back as signals that refresh
 * the status bar. QSettings holds the recent-file list and its length, and the menu is filled from
 * there. Closing and exiting both pass through onFileClose.
 */
#include "viewerCore/window/oxBaseViewerMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPluginManager.h"
#include "render/oxWindow.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "viewerCore/window/oxBaseViewerForm.h"

namespace {

// addRecentFile spells this key and the next out as literals, so a change here must be made there
// too, or the menu and the list behind it would use different settings.
char const* const theMaxRecentFilesKey = "preferences/general/maxRecentFiles";
char const* const theRecentFileListKey = "menu/file/recentFileList";
char const* const theMouseOverKey = "preferences/general/mouseOver";
// The most entries the general preference page offers; a larger stored
// count comes from an edited or damaged settings file and would build that
// many menu entries.
int const theMostRecentFileEntries = 99;

// The guide and centre-of-interest markers, which also choose what a mouse
// drag does.
unsigned int const theGuideBit = 0x1000;
unsigned int const theCoiBit = 0x2000;

}  // namespace

// The main widget does not exist until init(), so nothing here may use it. Virtual calls made
// during construction, such as setMaxRecentFiles, reach this class's versions and not a derived
// window's.
OxBaseViewerMainWindow::OxBaseViewerMainWindow()
    : QMainWindow(nullptr), m_ui(new Ui_oxBaseViewer), m_recentFileSeparator(nullptr) {
  m_windowName = tr("Tolvane Viewer");
  m_ui->setupUi(this);

  // Loaded plug-ins are listed as entries of the Plugins menu itself.
  delete m_ui->menuUnloadPlugin;
  m_ui->menuUnloadPlugin = nullptr;

  m_ui->guideModeButton->setDefaultAction(m_ui->actionGuideMode);
  m_ui->guideModeButton->setMenu(m_ui->guideModeMenu);
  m_ui->mouseModeToolBar->insertWidget(m_ui->actionCOIMode, m_ui->guideModeButton);

  for (QToolBar* bar : {m_ui->fileToolBar, m_ui->mouseModeToolBar, m_ui->overlayToolBar,
                        m_ui->displayAttributesToolBar, m_ui->miscellaneousToolBar}) {
    m_ui->menuToolBars->addAction(bar->toggleViewAction());
  }
  m_ui->displayAttributesToolBar->hide();

  statusBar()->addPermanentWidget(m_ui->FPS, 0);
  statusBar()->addPermanentWidget(m_ui->FrontEndPerformance, 0);
  statusBar()->addPermanentWidget(m_ui->BackEndPerformance, 0);

  // Must follow setupUi, which makes the connection that carries this signal to the file commands;
  // no file is shown yet.
  Q_EMIT signalActionsEnabled(false);

  m_mruLocation = OxFileUtil::getMRU();
  // The main widget's GL window must be of the Qt kind; it is made later.
  OxWindow::setImplType(2);

  setAcceptDrops(true);
  connect(qApp, &QCoreApplication::aboutToQuit, this, &OxBaseViewerMainWindow::cleanUp);

  QSettings settings;
  int const maxRecentFiles = settings.value(theMaxRecentFilesKey, 5).toInt();
  // Writing the value back puts the default of 5 into the settings on a first run. Later reads of
  // this key give no default and would take a missing value as 0, which would keep the recent list
  // empty.
  settings.setValue(theMaxRecentFilesKey, maxRecentFiles);

  // The separator has to exist before setMaxRecentFiles, which inserts the entries in front of it.
  m_recentFileSeparator = m_ui->menuFile->insertSeparator(m_ui->actionExit);
  setMaxRecentFiles(maxRecentFiles);
}

OxBaseViewerMainWindow::~OxBaseViewerMainWindow() {
  // Plug-in widgets may use the window and its main widget until they go.
  Ox::PluginManager::unloadAllPlugins();
  delete m_ui;
}

void OxBaseViewerMainWindow::init() {
  OxBaseViewerMainWidget* const widget = newMainWidget();
  // The widget is also the window's Qt child, which the window deletes
  // itself when a copy (a plug-in's) outlives it: the last copy then has
  // nothing left to delete.
  QPointer<OxBaseViewerMainWidget> const alive(widget);
  m_mainWidget.reset(widget, [alive](OxBaseViewerMainWidget*) { delete alive.data(); });
  setCentralWidget(widget);
  m_mainWidget->setLinkLabelMouseOver(QSettings().value(theMouseOverKey, false).toBool());
  connect(m_mainWidget.get(), &OxBaseViewerMainWidget::signalFrameDone, this,
          &OxBaseViewerMainWindow::updateStatusBar);
  connect(m_mainWidget.get(), &OxBaseViewerMainWidget::signalFrameDone, this,
          &OxBaseViewerMainWindow::initializeDefaultPlugins);
  // A rebuilt scene shows the shapes alone: the overlay marks follow it.
  connect(m_mainWidget.get(), &OxBaseViewerMainWidget::signalLoadScene, this,
          &OxBaseViewerMainWindow::checkActionsFromWindow);
}

OxBaseViewerMainWidget* OxBaseViewerMainWindow::newMainWidget() { return new OxBaseViewerMainWidget(this); }

// An empty name keeps the current one and only rebuilds the title, which is how loading and
// closing a file refresh it after changing m_saveFileName. With "arm.oxz" as that file the title
// reads "[arm.oxz] - Tolvane Viewer".
void OxBaseViewerMainWindow::setWindowName(QString const& name) {
  if (!name.isEmpty() && name != m_windowName) {
    m_windowName = name;
  }
  if (m_saveFileName.empty()) {
    setWindowTitle(m_windowName);
  } else {
    setWindowTitle(tr("[") + tr(m_saveFileName.c_str()) + tr("] - ") + m_windowName);
  }
}

void OxBaseViewerMainWindow::updateStatusBar() {
  OxPerformance* meter = m_mainWidget ? m_mainWidget->performance() : nullptr;
  if (meter == nullptr || !meter->update()) {
    return;
  }
  m_ui->FPS->setText(tr("FPS: %1").arg(meter->frameRate(), 0, 'f', 2, QChar(' ')));
  m_ui->FrontEndPerformance->setText(
      tr("Front: %1 ms").arg(meter->renderAverageTime() * 1000.0, 0, 'f', 4, QChar(' ')));
  m_ui->BackEndPerformance->setText(
      tr("Back: %1 ms").arg(meter->backEndAverageTime() * 1000.0, 0, 'f', 4, QChar(' ')));
}

// Only the difference is added or removed: going from 5 entries to 8 makes three hidden actions,
// and going back deletes the last three. m_recentFileActs keeps the menu's order, so index 0 is
// the top entry.
void OxBaseViewerMainWindow::setMaxRecentFiles(int n) {
  n = std::clamp(n, 0, theMostRecentFileEntries);
  int const m = m_recentFileActs.size();
  if (m == n) {
    return;
  }
  if (m < n) {
    for (int i = m; i < n; ++i) {
      QAction* action = new QAction(this);
      action->setVisible(false);
      connect(action, &QAction::triggered, this, &OxBaseViewerMainWindow::openRecentFile);
      m_recentFileActs.append(action);
    }
    for (int i = m; i < n; ++i) {
      m_ui->menuFile->insertAction(m_recentFileSeparator, m_recentFileActs[i]);
    }
  } else {
    for (int i = n; i < m; ++i) {
      m_ui->menuFile->removeAction(m_recentFileActs[i]);
    }
    for (int i = n; i < m; ++i) {
      delete m_recentFileActs.takeLast();
    }
    QSettings settings;
    QStringList files = settings.value(theRecentFileListKey).toStringList();
    // The stored count, not n, decides how far the list is cut, so a caller that lowers the count
    // has to store it first. A negative count is taken as 0, since the loop would otherwise go on
    // removing from an empty list.
    int const max = settings.value(theMaxRecentFilesKey).toInt();
    while (files.size() > std::max(max, 0)) {
      files.removeLast();
    }
    settings.setValue(theRecentFileListKey, files);
  }
  updateRecentFileActions();
}

void OxBaseViewerMainWindow::updateRecentFileActions() {
  QSettings settings;
  QStringList const files = settings.value(theRecentFileListKey).toStringList();
  // Entries beyond those that exist cannot be shown, whatever is stored.
  int const max = std::min(settings.value(theMaxRecentFilesKey).toInt(), int(m_recentFileActs.size()));
  // With 7 stored names, a preference of 5 and 5 actions, k is 5; with 2 names it is 2 and the
  // other three actions are hidden. A negative preference gives 0.
  int const k = std::max(std::min(int(files.size()), max), 0);
  for (int i = 0; i < k; ++i) {
    QAction* action = m_recentFileActs[i];
    action->setText(tr("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
    action->setStatusTip(files[i]);
    // openRecentFile loads from this full name, as the text carries only the number and the bare
    // file name.
    action->setData(files[i]);
    action->setVisible(true);
  }
  for (int i = k; i < m_recentFileActs.size(); ++i) {
    m_recentFileActs[i]->setVisible(false);
  }
  m_recentFileSeparator->setVisible(k > 0);
}

void OxBaseViewerMainWindow::setDisplayMaskBit(unsigned int bit, bool on) {
  if (m_mainWidget) {
    m_mainWidget->setDisplayMask(bit, on, false);
  }
}

void OxBaseViewerMainWindow::setViewerAttributeBit(unsigned int bit, bool on) {
  if (m_mainWidget) {
    m_mainWidget->setViewerAttribute(bit, on);
  }
}

// The three mode slots leave at most one of the guide and centre-of-interest bits on in the calls
// whose last argument is false, and clear both in the call where it is true.
void OxBaseViewerMainWindow::onActionViewMode() {
  if (!m_mainWidget) {
    return;
  }
  m_mainWidget->setDisplayMask(theGuideBit | theCoiBit, false, false);
  m_mainWidget->setDisplayMask(theGuideBit | theCoiBit, false, true);
}

void OxBaseViewerMainWindow::onActionGuideMode() {
  if (!m_mainWidget) {
    return;
  }
  m_mainWidget->setDisplayMask(theCoiBit, false, false);
  m_mainWidget->setDisplayMask(theGuideBit, true, false);
  m_mainWidget->setDisplayMask(theGuideBit | theCoiBit, false, true);
  if (m_mainWidget->selectedManipulator() == OxBaseViewerMainWidget::None ||
      m_mainWidget->selectedEndEffector() == OxBaseViewerMainWidget::None) {
    m_ui->actionGuideSetting->trigger();
  }
}

void OxBaseViewerMainWindow::onActionCOIMode() {
  if (!m_mainWidget) {
    return;
  }
  m_mainWidget->setDisplayMask(theGuideBit, false, false);
  m_mainWidget->setDisplayMask(theCoiBit, true, false);
  m_mainWidget->setDisplayMask(theGuideBit | theCoiBit, false, true);
}

// These bits must agree with the ones checkActionsFromWindow tests. The display mask and the
// viewer attributes number theirs separately: 0x4 is the guide axis in the first and textures in
// the second.
void OxBaseViewerMainWindow::onActionBoundingVolume(bool on) { setDisplayMaskBit(0x2, on); }
void OxBaseViewerMainWindow::onActionGuideAxis(bool on) { setDisplayMaskBit(0x4, on); }
void OxBaseViewerMainWindow::onActionMassProperties(bool on) { setDisplayMaskBit(0x8, on); }
void OxBaseViewerMainWindow::onActionLightingMode(bool on) { setViewerAttributeBit(0x1, on); }
void OxBaseViewerMainWindow::onActionTextureMode(bool on) { setViewerAttributeBit(0x4, on); }
void OxBaseViewerMainWindow::onActionWireFrameMode(bool on) { setViewerAttributeBit(0x8, on); }
void OxBaseViewerMainWindow::onActionShadingMode(bool on) { setViewerAttributeBit(0x10, on); }
void OxBaseViewerMainWindow::onActionCullingMode(bool on) { setViewerAttributeBit(0x20, on); }

void OxBaseViewerMainWindow::onHelpAbout() {
  QMessageBox::about(
      this, QString::fromLatin1("About Viewer"),
      QString::fromLatin1("Viewer version 2.0\n\nCopyright (C) Tolvane. All rights reserved.\n"));
}

QMenu* OxBaseViewerMainWindow::createPopupMenu() {
  QMenu* menu = new QMenu(this);
  for (QAction* action : m_ui->menuToolBars->findChildren<QAction*>()) {
    menu->addAction(action);
  }
  return menu;
}

// Runs more than once on the way out, first through onFileClose and then on aboutToQuit, so its
// steps must bear repeating.
void OxBaseViewerMainWindow::cleanUp() {
  if (!m_mainWidget) {
    return;
  }
  m_mainWidget->transportHandle()->terminateConnection();
  m_mainWidget->setSystemReady(false);
  m_mainWidget->stopAnimation();
}

void OxBaseViewerMainWindow::closeEvent(QCloseEvent* event) {
  onFileClose();
  event->accept();
}

void OxBaseViewerMainWindow::onFileExit() {
  onFileClose();
  QCoreApplication::quit();
}
