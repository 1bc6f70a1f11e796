/*
 * Builds the viewer window's own actions, menus and tool bars and ties them to the window through
 * Qt's string-based signals and slots. setupUi creates the objects, fills the menus and tool bars,
 * has retranslateUi set the texts, and connects last. retranslateUi goes through the member
 * pointers, so it may run only after setupUi. User commands travel from the actions into the
 * window's slots, while the window's signalActionsEnabled(bool) switches most of the actions on
 * and off together.
 */
#include "viewer/oxNorixViewerForm.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMetaObject>
#include <QToolBar>

#include "viewerCore/window/oxFormParts.h"

namespace {

// `enabled` is only the starting state: an action wired to signalActionsEnabled in setupUi takes a
// new one at each emission. A null `icon` leaves the action without one. The text is not set here
// but in retranslateUi, so that a language change can replace it.
QAction* newAction(QObject* parent, char const* name, char const* icon, bool enabled, bool checkable = false,
                   bool checked = false) {
  QAction* action = OxFormParts::newAction(parent, name, checkable, checked);
  action->setEnabled(enabled);
  if (icon != nullptr) action->setIcon(OxFormParts::icon(icon));
  return action;
}

using OxFormParts::newMenu;
using OxFormParts::newToolBar;

// The context and the source string together are the lookup key, so changing either loses the
// existing translation; Qt then returns the source text itself.
QString text(char const* source) { return QCoreApplication::translate("oxNorixViewer", source, nullptr); }

}  // namespace

void Ui_oxNorixViewer::setupUi(QMainWindow* window) {
  // A name the window was given before setupUi is kept.
  if (window->objectName().isEmpty()) {
    window->setObjectName(QString::fromUtf8("oxNorixViewer"));
  }
  window->setEnabled(true);
  window->resize(800, 600);
  QIcon windowIcon;
  windowIcon.addFile(QString::fromUtf8(":/images/tolvane.png"), QSize(), QIcon::Normal, QIcon::Off);
  window->setWindowIcon(windowIcon);

  // The file commands start enabled and the simulation commands below start disabled; the first
  // signalActionsEnabled from the window brings both sets to the same state.
  actionMerge = newAction(window, "actionMerge", nullptr, true);
  actionSaveCurrentSimulation = newAction(window, "actionSaveCurrentSimulation", nullptr, true);
  actionSaveOriginalSimulation = newAction(window, "actionSaveOriginalSimulation", nullptr, true);
  actionSaveSystem = newAction(window, "actionSaveSystem", nullptr, true);
  actionSaveDepthBuffer = newAction(window, "actionSaveDepthBuffer", nullptr, true);
  actionRun = newAction(window, "actionRun", ":/images/play.png", false);
  actionPause = newAction(window, "actionPause", ":/images/pause.png", false);
  actionStop = newAction(window, "actionStop", ":/images/stop.png", false);
  // Checkable, unlike run, pause and stop, because recording and playback are modes that stay on;
  // the window follows them through toggled(bool).
  actionRecord = newAction(window, "actionRecord", ":/images/record.png", false, true);
  actionPlayBack = newAction(window, "actionPlayBack", ":/images/repeat.png", false, true);
  actionManipulatorConfiguration =
      newAction(window, "actionManipulatorConfiguration", ":/images/configureValues.png", false);
  actionSavePath = newAction(window, "actionSavePath", ":/images/savePath.png", true);
  actionLoadPath = newAction(window, "actionLoadPath", ":/images/loadPath.png", true);
  actionRepeatPlayback = newAction(window, "actionRepeatPlayback", ":/images/refresh.png", true, true);
  actionSelectGuideFrameManip = newAction(window, "actionSelectGuideFrameManip", nullptr, true);
  // The two playback modes are children of this group instead of the window. Qt puts an action
  // constructed with a group as its parent into that group, and a group is exclusive by default,
  // so checking one mode unchecks the other.
  actionGroupPlayback = new QActionGroup(window);
  actionGroupPlayback->setObjectName(QString::fromUtf8("actionGroupPlayback"));
  actionPlayBackGuideFrame =
      newAction(actionGroupPlayback, "actionPlayBackGuideFrame", ":/images/playbackGuide.png", true, true);
  actionPlayBackGuideFrame->setVisible(true);
  // Manipulator mode is the one checked at the start. The toggled connections are made further
  // down, so this initial check does not reach the window's slot, and the window's own starting
  // mode has to agree with it.
  actionPlayBackManipulator = newAction(actionGroupPlayback, "actionPlayBackManipulator",
                                        ":/images/playbackManipulator.png", true, true, true);

  menuSaveSimulation = newMenu(window, "menuSaveSimulation");
  menuSimulation = newMenu(window, "menuSimulation");
  recordingToolBar = newToolBar(window, "recordingToolBar");
  simulationToolBar = newToolBar(window, "simulationToolBar");

  // Menus and tool bars share the same action objects and do not own them: disabling or checking
  // actionRecord, for example, shows in menuSimulation and in simulationToolBar alike. The order
  // of the calls is the order on screen.
  menuSaveSimulation->addAction(actionSaveCurrentSimulation);
  menuSaveSimulation->addAction(actionSaveOriginalSimulation);
  menuSimulation->addAction(actionPlayBack);
  menuSimulation->addAction(actionRecord);
  menuSimulation->addAction(actionRun);
  menuSimulation->addAction(actionPause);
  menuSimulation->addAction(actionStop);
  recordingToolBar->addAction(actionSavePath);
  recordingToolBar->addAction(actionLoadPath);
  recordingToolBar->addSeparator();
  recordingToolBar->addAction(actionPlayBackManipulator);
  recordingToolBar->addAction(actionPlayBackGuideFrame);
  simulationToolBar->addAction(actionRecord);
  simulationToolBar->addSeparator();
  simulationToolBar->addAction(actionRun);
  simulationToolBar->addAction(actionPause);
  simulationToolBar->addAction(actionStop);

  // Has to follow the creation of all the objects above, since it dereferences their pointers
  // without a check.
  retranslateUi(window);

  // These connections are matched by text at run time. The window must declare slots with exactly
  // these signatures; after a rename on one side the code still compiles, and Qt only prints a
  // warning while the command does nothing.
  QObject::connect(actionMerge, SIGNAL(triggered()), window, SLOT(onFileMerge()));
  QObject::connect(actionSaveCurrentSimulation, SIGNAL(triggered()), window, SLOT(onFileSaveCurrent()));
  QObject::connect(actionSaveOriginalSimulation, SIGNAL(triggered()), window, SLOT(onFileSaveAs()));
  QObject::connect(actionSaveSystem, SIGNAL(triggered()), window, SLOT(onFileSaveSystem()));
  QObject::connect(actionSaveDepthBuffer, SIGNAL(triggered()), window, SLOT(onFileSaveDepthBuffer()));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionSaveCurrentSimulation,
                   SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionSaveOriginalSimulation,
                   SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionMerge, SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionSaveSystem, SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionSaveDepthBuffer, SLOT(setEnabled(bool)));
  QObject::connect(actionLoadPath, SIGNAL(triggered()), window, SLOT(onActionLoadPath()));
  QObject::connect(actionSavePath, SIGNAL(triggered()), window, SLOT(onActionSavePath()));
  // toggled(bool) also fires when code changes the check state, not only on a click. Switching
  // from manipulator to guide frame mode calls both mode slots, one with true and the other with
  // false.
  QObject::connect(actionPlayBack, SIGNAL(toggled(bool)), window, SLOT(onActionPlayBack(bool)));
  QObject::connect(actionPlayBackGuideFrame, SIGNAL(toggled(bool)), window,
                   SLOT(onActionPlayBackGuideFrame(bool)));
  QObject::connect(actionPlayBackManipulator, SIGNAL(toggled(bool)), window,
                   SLOT(onActionPlayBackManipulator(bool)));
  QObject::connect(actionRecord, SIGNAL(toggled(bool)), window, SLOT(onActionRecord(bool)));
  QObject::connect(actionRepeatPlayback, SIGNAL(toggled(bool)), window, SLOT(onActionRepeatPlayback(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionLoadPath, SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionSavePath, SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionPlayBackGuideFrame,
                   SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionPlayBackManipulator,
                   SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionRecord, SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionPause, SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionRun, SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionStop, SLOT(setEnabled(bool)));
  QObject::connect(actionManipulatorConfiguration, SIGNAL(triggered()), window,
                   SLOT(onActionConfigureManipulators()));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionManipulatorConfiguration,
                   SLOT(setEnabled(bool)));
  // actionPlayBack is not connected to the signal itself; the window's slot hears it instead. Qt
  // calls slots in the order of connection, so with true the actions above are already enabled
  // when setPlaybackEnabled(true) runs.
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), window, SLOT(setPlaybackEnabled(bool)));

  // Connects window slots named after a child and its signal, such as on_actionRun_triggered, so
  // the children must exist and have their object names by now. A slot named this way for a signal
  // already connected above would run twice.
  QMetaObject::connectSlotsByName(window);
}

void Ui_oxNorixViewer::retranslateUi(QMainWindow*) {
  actionMerge->setText(text("&Merge..."));
  actionMerge->setStatusTip(text("Merge with existing file"));
  // The key itself goes through translation, so a language can choose another one.
  actionMerge->setShortcut(QKeySequence(text("Ctrl+M")));
  actionSaveCurrentSimulation->setText(text("Current Simulation As..."));
  actionSaveCurrentSimulation->setStatusTip(text("Save the simulation with current changes to a file."));
  actionSaveCurrentSimulation->setShortcut(QKeySequence(QString()));
  actionSaveOriginalSimulation->setText(text("Original Simulation As..."));
  actionSaveOriginalSimulation->setStatusTip(text("Save the unmodified simulation to a file."));
  actionSaveSystem->setText(text("Save System As..."));
  actionSaveSystem->setStatusTip(text("Save just the system to a file"));
  actionSaveDepthBuffer->setText(text("Save Depth Buffer As..."));
  actionSaveDepthBuffer->setStatusTip(text("Save ZBuffer Information to a file"));
  // The ampersand marks the menu's access key. Run, Pause and Stop share menuSimulation, so their
  // letters R, P and S need to stay distinct.
  actionRun->setText(text("&Run"));
  actionRun->setToolTip(text("Run simulation"));
  actionRun->setStatusTip(text("Run simulation"));
  actionPause->setText(text("&Pause"));
  actionPause->setToolTip(text("Pause simulation"));
  actionPause->setStatusTip(text("Pause simulation"));
  // Without a tool tip of its own, an action shows its text stripped of the ampersand, here
  // "Stop".
  actionStop->setText(text("&Stop"));
  actionStop->setStatusTip(text("Stop simulation"));
  actionRecord->setText(text("Record"));
  actionRecord->setToolTip(text("Record simulation"));
  actionRecord->setStatusTip(text("Record simulation"));
  actionPlayBack->setText(text("Play Back"));
  actionPlayBack->setIconText(text("Play Back"));
  actionPlayBack->setToolTip(text("Playback simulation"));
  actionPlayBack->setStatusTip(text("Playback simulation"));
  actionManipulatorConfiguration->setText(text("Manipulator Configuration"));
  actionManipulatorConfiguration->setToolTip(text("Numerical Configuration of Manipulators"));
  actionManipulatorConfiguration->setStatusTip(text("Numerical Configuration of Manipulators"));
  actionSavePath->setText(text("Save Path"));
  actionSavePath->setStatusTip(text("Save Path"));
  actionLoadPath->setText(text("Load Path"));
  actionLoadPath->setStatusTip(text("Load Path"));
  actionRepeatPlayback->setText(text("Repeat Playback"));
  actionRepeatPlayback->setToolTip(text("Loop playback indefinitely until stopped"));
  actionSelectGuideFrameManip->setText(text("Guide Frame Manipulators"));
  actionSelectGuideFrameManip->setToolTip(text("Select Manipulators for Guide Frame Playback"));
  actionPlayBackGuideFrame->setText(text("Guide Frame Mode for Record/Playback"));
  actionPlayBackGuideFrame->setStatusTip(text("Guide Frame Mode for Record/Playback"));
  actionPlayBackManipulator->setText(text("Manipulator (Joint) Mode for Record/Playback"));
  actionPlayBackManipulator->setStatusTip(text("Manipulator (Joint) Mode for Record/Playback"));
  menuSaveSimulation->setTitle(text("Save Simulation..."));
  menuSimulation->setTitle(text("&Simulation"));
  // A tool bar's window title is also the text of its toggle action, which QMainWindow lists in
  // its context menu for showing and hiding tool bars.
  recordingToolBar->setWindowTitle(text("Recording"));
  simulationToolBar->setWindowTitle(text("Manipulator"));
}
