#ifndef OX_VIEWER_VIEWERMAINWINDOW_H
#define OX_VIEWER_VIEWERMAINWINDOW_H

#include <memory>
#include <string>

#include "viewerCore/window/oxBaseViewerMainWindow.h"

class Ui_oxNorixViewer;

namespace norix {

class viewerMainWidget;

/// The viewer program's main window: the base window with the program's
/// main widget, a Simulation menu, the recording and simulation tool bars,
/// run, pause and stop, path recording and playback with their files,
/// merging a file into the shown simulation, the saves of the current
/// simulation, the system and the depth buffer, and the numerical
/// manipulator configuration. GUI thread only.
class viewerMainWindow : public OxBaseViewerMainWindow {
  Q_OBJECT

public:
  /// Also starts the message sink on "results.txt" in the working folder.
  viewerMainWindow();
  ~viewerMainWindow() override;

  /// The base's main widget, then the run, stop, pause and guide-frame
  /// selection commands tied to it. Call once, before the window is shown.
  void init() override;
  OxBaseViewerMainWidget* newMainWidget() override;
  /// The program's own form, whose objects plug-ins may trim.
  Ui_oxNorixViewer* viewerForm() const { return m_viewerUi; }
  using OxBaseViewerMainWindow::loadLocalFile;
  /// The base's load; a loaded file is saved again as a simulation as
  /// loaded.
  bool loadLocalFile(std::string const& name) override;
  /// Repeats the kind of save that gave the shown name (the simulation as
  /// loaded, the system alone or the current simulation); a loaded file is
  /// saved as the base saves it.
  void onFileSave() override;
  /// Original Simulation As...: the simulation as loaded, under a chosen
  /// name that Save then writes the same way.
  void onFileSaveAs() override;

public Q_SLOTS:
  /// Asks for a file and merges it into the shown simulation.
  virtual void onFileMerge();
  /// Current Simulation As...: the simulation with its current changes,
  /// under a chosen name that Save then writes the same way.
  virtual void onFileSaveCurrent();
  /// Save System As...: the system alone, under a chosen name that Save
  /// then writes the same way.
  virtual void onFileSaveSystem();
  /// Writes the depth buffer to a chosen TIFF file ("tif" when it has no
  /// suffix); the shown name stays.
  virtual void onFileSaveDepthBuffer();
  void onHelpAbout() override;
  /// A running simulation is paused while the dialog is open.
  virtual void onActionConfigureManipulators();
  /// Asks for a path file; a loaded path chooses the playback target by
  /// what the paths hold.
  virtual void onActionLoadPath();
  /// Asks for a file and writes the path of the current playback target.
  virtual void onActionSavePath();
  virtual void onActionPlayBackGuideFrame(bool checked);
  virtual void onActionPlayBackManipulator(bool checked);
  virtual void onActionPlayBack(bool checked);
  /// Starting clears the recorded paths; the path commands wait until the
  /// recording ends.
  virtual void onActionRecord(bool checked);
  virtual void onActionRepeatPlayback(bool checked);
  /// Play Back follows whether a path of the current target exists; the
  /// argument is not looked at.
  virtual void setPlaybackEnabled(bool enable);

protected:
  /// What a simulation save writes.
  enum class SaveKind { Original, System, Current };

  Ui_oxNorixViewer* m_viewerUi;
  std::shared_ptr<viewerMainWidget> m_viewerWidget;

private:
  /// Asks for a name, which becomes the shown one, and writes the kind
  /// there; after a failure the shown name and its kind stay as they were.
  void saveAs(SaveKind kind);
  /// Writes the kind to the name; false after an error box.
  bool write(SaveKind kind, std::string const& name);

  /// The kind of the save that last wrote `m_kindName`; it holds only while
  /// that is still the shown name.
  SaveKind m_saveKind = SaveKind::Original;
  std::string m_kindName;
};

}  // namespace norix

#endif
