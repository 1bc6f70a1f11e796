#ifndef OX_VIEWERCORE_WINDOW_OXBASEVIEWERFORM_H
#define OX_VIEWERCORE_WINDOW_OXBASEVIEWERFORM_H

class QAction;
class QActionGroup;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWidget;

/// The actions, menus, tool bars and status-bar labels of the viewer's main
/// window. Written by hand because Designer's compiler makes every plain
/// child of a main window its central widget, and this form keeps three
/// labels, a menu and a tool button as plain children until the window
/// places them. The pointers do not own: every object is a Qt child of the
/// window, the menu bar, a menu or the mode group.
class Ui_oxBaseViewer {
public:
  /// Builds the form on the window, sets its texts and connects the actions
  /// to the window's slots and the window's `signalActionsEnabled(bool)` to
  /// the file commands.
  void setupUi(QMainWindow* window);
  /// Sets every text again in the current translation (context
  /// "oxBaseViewer"); sets no window title.
  void retranslateUi(QMainWindow* window);

  QAction* actionSaveImage = nullptr;
  QAction* actionHelpAbout = nullptr;
  QAction* actionOpen = nullptr;
  QAction* actionExit = nullptr;
  QAction* actionStatusBar = nullptr;
  QAction* actionSave = nullptr;
  QAction* actionStereo = nullptr;
  QAction* actionBoundingVolume = nullptr;
  QAction* actionMassProperties = nullptr;
  QAction* actionNetwork = nullptr;
  QAction* actionGuideAxis = nullptr;
  QAction* actionGuideSetting = nullptr;
  QAction* actionLoadState = nullptr;
  QAction* actionSaveState = nullptr;
  QAction* actionLoadPlugin = nullptr;
  QAction* actionClose = nullptr;
  QAction* actionWireFrameMode = nullptr;
  QAction* actionLightingMode = nullptr;
  QAction* actionTextureMode = nullptr;
  QAction* actionShadingMode = nullptr;
  QAction* actionCullingMode = nullptr;
  QAction* actionPreference = nullptr;
  QActionGroup* actionGroupMode = nullptr;
  QAction* actionViewMode = nullptr;
  QAction* actionGuideMode = nullptr;
  QAction* actionCOIMode = nullptr;
  QWidget* centralwidget = nullptr;
  QLabel* FPS = nullptr;
  QLabel* FrontEndPerformance = nullptr;
  QLabel* BackEndPerformance = nullptr;
  QMenuBar* menubar = nullptr;
  QMenu* menuFile = nullptr;
  QMenu* menuState = nullptr;
  QMenu* menuView = nullptr;
  QMenu* menuToolBars = nullptr;
  QMenu* menuViewOverlay = nullptr;
  QMenu* menuViewDisplayAttributes = nullptr;
  QMenu* menuPlugins = nullptr;
  QMenu* menuUnloadPlugin = nullptr;
  QMenu* menuHelp = nullptr;
  QMenu* menuEdit = nullptr;
  QStatusBar* statusBar = nullptr;
  QToolBar* fileToolBar = nullptr;
  QMenu* guideModeMenu = nullptr;
  QToolButton* guideModeButton = nullptr;
  QToolBar* mouseModeToolBar = nullptr;
  QToolBar* overlayToolBar = nullptr;
  QToolBar* displayAttributesToolBar = nullptr;
  QToolBar* miscellaneousToolBar = nullptr;
};

#endif
