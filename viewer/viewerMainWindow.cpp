#include "viewer/viewerMainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>

#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"
#include "viewer/oxNorixViewerForm.h"
#include "viewer/viewerMainWidget.h"
#include "viewerCore/dialogs/oxManipulatorConfigurationDlg.h"
#include "viewerCore/model/oxViewSimulation.h"
#include "viewerCore/window/oxBaseViewerForm.h"

namespace norix {

viewerMainWindow::viewerMainWindow() : m_viewerUi(nullptr) {
  m_windowName = QString::fromLatin1("Norix Viewer");
  setWindowName(QString());
  Ox::Print::init("results.txt");

  m_viewerUi = new Ui_oxNorixViewer;
  m_viewerUi->setupUi(this);

  m_ui->menuFile->insertAction(m_ui->menuState->menuAction(), m_viewerUi->actionMerge);
  m_ui->menuFile->insertMenu(m_ui->actionSave, m_viewerUi->menuSaveSimulation);
  m_ui->menuFile->insertAction(m_ui->actionSave, m_viewerUi->actionSaveSystem);
  m_ui->menuFile->insertAction(m_ui->actionSaveImage, m_viewerUi->actionSaveDepthBuffer);
  m_ui->menuToolBars->addAction(m_viewerUi->recordingToolBar->toggleViewAction());
  m_ui->menuToolBars->addAction(m_viewerUi->simulationToolBar->toggleViewAction());
  m_ui->menubar->insertMenu(m_ui->menuPlugins->menuAction(), m_viewerUi->menuSimulation);
  insertToolBar(m_ui->mouseModeToolBar, m_viewerUi->recordingToolBar);
  insertToolBar(m_ui->mouseModeToolBar, m_viewerUi->simulationToolBar);

  // Play Back runs on a click; its arrow opens the playback settings.
  QToolButton* playBackButton = new QToolButton(this);
  playBackButton->setDefaultAction(m_viewerUi->actionPlayBack);
  playBackButton->setPopupMode(QToolButton::MenuButtonPopup);
  QMenu* playBackMenu = new QMenu(this);
  playBackMenu->addAction(m_viewerUi->actionRepeatPlayback);
  playBackMenu->addAction(m_viewerUi->actionSelectGuideFrameManip);
  playBackButton->setMenu(playBackMenu);
  m_viewerUi->simulationToolBar->insertWidget(m_viewerUi->actionRecord, playBackButton);

  m_ui->miscellaneousToolBar->addAction(m_viewerUi->actionManipulatorConfiguration);

  Q_EMIT signalActionsEnabled(false);
}

viewerMainWindow::~viewerMainWindow() {
  // Plug-ins may reach this window's own form until they go, so they are
  // unloaded before it, as the base unloads them before its own form.
  Ox::PluginManager::unloadAllPlugins();
  m_viewerWidget.reset();
  delete m_viewerUi;
}

void viewerMainWindow::init() {
  OxBaseViewerMainWindow::init();
  m_viewerWidget = std::static_pointer_cast<viewerMainWidget>(m_mainWidget);
  viewerMainWidget* widget = m_viewerWidget.get();
  connect(m_viewerUi->actionRun, &QAction::triggered, widget, &OxBaseViewerMainWidget::startSimulation);
  connect(m_viewerUi->actionStop, &QAction::triggered, widget, &OxBaseViewerMainWidget::stopSimulation);
  connect(m_viewerUi->actionSelectGuideFrameManip, &QAction::triggered, widget,
          &viewerMainWidget::onActionSelectGuideFrameManip);
  connect(m_viewerUi->actionPause, &QAction::triggered, widget->simulation(), &OxViewSimulation::pause);
}

OxBaseViewerMainWidget* viewerMainWindow::newMainWidget() { return new viewerMainWidget(this); }

void viewerMainWindow::onHelpAbout() {
  QMessageBox::about(this, tr("About Viewer"),
                     tr("Norix Viewer v2.0\n\nCopyright (C) Tolvane. All rights reserved.\n"));
}

void viewerMainWindow::onActionConfigureManipulators() {
  OxViewSimulation* simulation = m_viewerWidget->simulation();
  bool const wasRunning = simulation->isSimulationRunning();
  if (wasRunning) {
    simulation->pause();
  }
  // The frames go on in the dialog's event loop, where a server serves its
  // peer, and a served command may clear what is shown or show another
  // simulation: only the one paused here is resumed.
  bool cleared = false;
  QMetaObject::Connection const watch =
      connect(m_viewerWidget.get(), &OxBaseViewerMainWidget::signalDeleteContents, this,
              [&cleared]() { cleared = true; });
  OxManipulatorConfigurationDlg dialog(m_viewerWidget.get(), this);
  dialog.exec();
  disconnect(watch);
  if (wasRunning && !cleared) {
    simulation->go();
  }
}

}  // namespace norix
