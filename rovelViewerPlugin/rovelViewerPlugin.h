#ifndef OX_ROVELVIEWERPLUGIN_ROVELVIEWERPLUGIN_H
#define OX_ROVELVIEWERPLUGIN_ROVELVIEWERPLUGIN_H

#include "viewerCore/window/oxPluginGUI.h"

class QAction;
class QToolBar;
class rovelPlugin;

/// The handle of the plug-in file "rovelViewerPlugin": a GUI plug-in (flags
/// 0x42, word 0x01010000) whose instance, made on demand and owned here, is
/// a rovelViewerPlugin.
class rovelViewerPluginHelper : public Ox::Plugin {
public:
  rovelViewerPluginHelper();
  ~rovelViewerPluginHelper() override;

  char const* pluginName() const override;
  /// Deletes the instance made before, if any.
  Ox::PluginImpl* newImpl() override;
};

/// Turns the viewer's main window into the arm's viewer: loads the arm's
/// hardware plug-in "rovelPlugin", rewires the guide, manipulator
/// configuration and About actions to the arm's variants, replaces the Edit
/// menu by the hardware configuration entry, hides the file, state, display
/// and stereo items the arm does not use, installs the gripper keys and
/// names the window "Rovel Viewer". The widget is never shown; it parents
/// the configuration action and the dialogs. GUI thread only.
class rovelViewerPlugin : public Ox::PluginGUI {
  Q_OBJECT

public:
  rovelViewerPlugin();
  /// Leaves the hardware instance alone: it belongs to its own handle.
  ~rovelViewerPlugin() override;

  /// False without a main window or main widget, when "rovelPlugin" cannot
  /// be loaded or is no rovelPlugin (each with a message), and when the
  /// hardware does not initialise, which also unloads it so that nothing
  /// commands a device that is not ready. May be called again: the changes
  /// are made afresh, once each.
  bool init() override;

  /// The hardware instance; null until `init` loaded it, and once the
  /// manager has unloaded it (the hardware exchange unloads a plug-in whose
  /// joint command failed when its flags ask for that).
  rovelPlugin* hardware() const;

public Q_SLOTS:
  void onActionConfig();
  void onActionConfigureManipulators();
  void onActionGuideSetting();
  void onHelpAbout();

public:
  /// Takes the main window's action of that object name out of every menu
  /// and tool bar that shows it; the action itself stays.
  void removeAction(char const* name);
  /// The same for the menu of that object name, so its whole submenu goes.
  void removeMenuAction(char const* name);

private:
  bool loadHardware();
  void applyChanges();
  /// Drops every connection from the action's signals, if there is one, and
  /// sends its `triggered()` to `slot`.
  void rewire(QAction* action, void (rovelViewerPlugin::*slot)());
  void replaceEditMenu();
  /// Takes both tool bars out of the window when both exist and the View
  /// menu holds the tool bar menu.
  void removeToolBars(QToolBar* overlay, QToolBar* attributes);

  rovelPlugin* m_hardware = nullptr;
  /// The handle that owns `m_hardware`: the instance lives only while the
  /// manager still holds it.
  Ox::Plugin* m_hardwareHandle = nullptr;
  QAction* m_configAction = nullptr;
};

#endif
