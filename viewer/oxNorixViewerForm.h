#ifndef OX_VIEWER_OXNORIXVIEWERFORM_H
#define OX_VIEWER_OXNORIXVIEWERFORM_H

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;

/// The viewer program's own actions, menus and tool bars, which its main
/// window merges into the base form. Written by hand, as the base form is,
/// because the menus stay plain children of the window until the window
/// places them. The pointers do not own: every object is a Qt child of the
/// window or of the playback group.
class Ui_oxNorixViewer {
public:
  /// Builds the form on the window, sets its texts and connects the actions
  /// to the window's slots and the window's `signalActionsEnabled(bool)` to
  /// the commands that need a shown file.
  void setupUi(QMainWindow* window);
  /// Sets every text again in the current translation (context
  /// "oxNorixViewer"); sets no window title.
  void retranslateUi(QMainWindow* window);

  QAction* actionMerge = nullptr;
  QAction* actionSaveCurrentSimulation = nullptr;
  QAction* actionSaveOriginalSimulation = nullptr;
  QAction* actionSaveSystem = nullptr;
  QAction* actionSaveDepthBuffer = nullptr;
  QAction* actionRun = nullptr;
  QAction* actionPause = nullptr;
  QAction* actionStop = nullptr;
  QAction* actionRecord = nullptr;
  QAction* actionPlayBack = nullptr;
  QAction* actionManipulatorConfiguration = nullptr;
  QAction* actionSavePath = nullptr;
  QAction* actionLoadPath = nullptr;
  QAction* actionRepeatPlayback = nullptr;
  QAction* actionSelectGuideFrameManip = nullptr;
  QActionGroup* actionGroupPlayback = nullptr;
  QAction* actionPlayBackGuideFrame = nullptr;
  QAction* actionPlayBackManipulator = nullptr;
  QMenu* menuSaveSimulation = nullptr;
  QMenu* menuSimulation = nullptr;
  QToolBar* recordingToolBar = nullptr;
  QToolBar* simulationToolBar = nullptr;
};

#endif
