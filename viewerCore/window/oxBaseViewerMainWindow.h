#ifndef OX_VIEWERCORE_WINDOW_OXBASEVIEWERMAINWINDOW_H
#define OX_VIEWERCORE_WINDOW_OXBASEVIEWERMAINWINDOW_H

#include <QList>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <string>

class OxBaseViewerMainWidget;
class OxPreferenceDlg;
class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QFileInfo;
class QMenu;
class Ui_oxBaseViewer;

/// The viewer's main window: the form's actions, menus, tool bars and
/// status-bar labels, the central 3-D widget that `init` makes through
/// `newMainWidget`, the window title, the recent-file menu, the mouse modes,
/// the display toggles, plug-in loading, and closing and quitting. Every call
/// between its operations is virtual, so a derived window's override takes
/// effect everywhere. GUI thread only.
class OxBaseViewerMainWindow : public QMainWindow {
  Q_OBJECT

public:
  OxBaseViewerMainWindow();
  /// Unloads every plug-in while the form and the main widget still exist.
  ~OxBaseViewerMainWindow() override;

  QString const& windowName() const { return m_windowName; }
  /// Empty before `init`.
  std::shared_ptr<OxBaseViewerMainWidget> mainWidget() const { return m_mainWidget; }
  /// Empty until the preferences were first opened; plug-ins add their
  /// categories to it.
  std::shared_ptr<OxPreferenceDlg> preferenceDialog() const { return m_preferenceDlg; }
  /// The form, whose objects derived windows and plug-ins extend.
  Ui_oxBaseViewer* form() const { return m_ui; }

  /// The "Toolbars" submenu, owned by the caller.
  QMenu* createPopupMenu() override;

  /// Makes the main widget, hands it the link-label preference and ties the
  /// status bar and the default plug-in to its frames. Call once.
  virtual void init();
  /// The central widget, a child of the window; derived windows make their
  /// own kind.
  virtual OxBaseViewerMainWidget* newMainWidget();
  /// Stores a non-empty name and sets the title: the name alone, or
  /// "[" + save file name + "] - " + name once a file is shown.
  virtual void setWindowName(QString const& name);
  /// Opens the file in the main widget; on success it becomes the shown and
  /// most recent file and the check marks follow the window. False, after
  /// an error box, when it does not open.
  virtual bool loadLocalFile(std::string const& name);

Q_SIGNALS:
  /// Enables or disables the commands that need a shown file.
  void signalActionsEnabled(bool enabled);

public Q_SLOTS:
  /// Puts a state read from a chosen file on the shown system, when it fits.
  virtual void onFileLoadState();
  /// Writes the current state of the shown system to a chosen file.
  virtual void onFileSaveState();
  /// Loads a chosen file; a network client first asks where it is loaded.
  virtual void onFileOpen();
  /// Ends the connection and the animation and closes the shown file.
  virtual void onFileClose();
  /// Writes the shown simulation over the file it came from when that is a
  /// simulation document, else asks for a name as Save As does.
  virtual void onFileSave();
  /// Asks for a name ("oxz" when it has no suffix), which becomes the shown
  /// file, and writes the simulation there.
  virtual void onFileSaveAs();
  /// Writes one frame to a chosen TIFF file ("tif" when it has no suffix).
  virtual void onFileSaveImage();
  virtual void onFileExit();
  /// Loads the file named by the data of the recent-file entry that sent it.
  virtual void openRecentFile();
  /// Shows the preferences, made on first use and kept with their categories.
  virtual void onEditPreference();
  virtual void onActionLoadPlugin();
  /// Unloads the plug-in named by the action's text (up to its first blank)
  /// and drops the action from the Plugins menu.
  virtual void onActionRemoveFromPluginList(QAction* action);
  virtual void onHelpAbout();
  virtual void onActionCOIMode();
  /// Opens the guide settings when no end-effector is selected.
  virtual void onActionGuideMode();
  virtual void onActionViewMode();
  /// Shows the guide marker and opens the guide settings.
  virtual void onActionGuideSetting();
  virtual void onActionBoundingVolume(bool on);
  virtual void onActionGuideAxis(bool on);
  virtual void onActionMassProperties(bool on);
  virtual void onActionCullingMode(bool on);
  virtual void onActionLightingMode(bool on);
  virtual void onActionShadingMode(bool on);
  virtual void onActionTextureMode(bool on);
  virtual void onActionWireFrameMode(bool on);
  virtual void onActionNetwork();
  /// Loads "rovelViewerPlugin" once, after the first frame; the viewer goes
  /// on without it when it cannot be loaded.
  virtual void initializeDefaultPlugins();
  virtual void updateStatusBar();
  virtual void cleanUp();
  /// Keeps n recent-file entries; shrinking also cuts the stored list.
  virtual void setMaxRecentFiles(int n);

protected:
  /// Asks for a name to save under; `suffix` is appended to a name without
  /// one. The name goes to `output` when given, else it becomes the shown
  /// file. False when none was chosen.
  virtual bool setSaveFileName(QString const& filter, QString const& suffix, std::string* output = nullptr);

public:
  /// Asks for a file with the filter and loads it; false when none was chosen
  /// or it does not load.
  virtual bool loadLocalFile(QString const& filter);
  /// Loads and initialises a plug-in (a bare name or a path) and lists it in
  /// the Plugins menu. False, after a message and a warning box when it was
  /// loaded but does not initialise, when it is not loaded.
  virtual bool loadPlugin(QString const& name);
  /// Whether the complete suffix (all after the name's first dot) is one
  /// the loader reads, in any case.
  virtual bool checkSuffix(QFileInfo const& info);
  virtual void updateRecentFileActions();

protected:
  /// The file dialogs, each starting at the most recent location; an empty
  /// name when cancelled.
  virtual QString chooseOpenFileName(QString const& caption, QString const& filter);
  virtual QString chooseSaveFileName(QString const& caption, QString const& filter);

  /// Closes the shown file; the window always closes.
  void closeEvent(QCloseEvent* event) override;
  /// Accepted only in the local role, for a loadable file or a plug-in.
  void dragEnterEvent(QDragEnterEvent* event) override;
  /// Loads the first dropped file, or loads it as a plug-in.
  void dropEvent(QDropEvent* event) override;

  Ui_oxBaseViewer* m_ui;
  std::shared_ptr<OxBaseViewerMainWidget> m_mainWidget;
  std::string m_mruLocation;
  std::string m_saveFileName;
  QString m_windowName;
  QList<QAction*> m_recentFileActs;
  QAction* m_recentFileSeparator;
  std::shared_ptr<OxPreferenceDlg> m_preferenceDlg;

private:
  /// Cleared while the default plug-in loads, whose failure shows no box.
  bool m_pluginFailureBox = true;

  void setDisplayMaskBit(unsigned int bit, bool on);
  void setViewerAttributeBit(unsigned int bit, bool on);
  void checkActionsFromWindow();
  void addRecentFile(std::string const& name);
  void openWithLoadOption(int option);
  void showReceivedSimulation();
};

#endif
