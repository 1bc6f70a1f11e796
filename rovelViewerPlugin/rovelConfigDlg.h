#ifndef OX_ROVELVIEWERPLUGIN_ROVELCONFIGDLG_H
#define OX_ROVELVIEWERPLUGIN_ROVELCONFIGDLG_H

#include <QDialog>

class Ui_rovelConfigDlg;
class rovelPlugin;
namespace Ox {
class Plugin;
}

namespace rovel {

/// Edits the arm hardware's serial port and reset-on-shutdown flag. Shows
/// what the plug-in holds at construction and changes nothing in it before
/// OK, which backs up the existing configuration file once (to the name
/// with ".bak" added; a backup already there is kept), stores the settings
/// in the plug-in and has it write the file. A failed backup or save is
/// reported and keeps the dialog open. The frames go on while it is open, and
/// the hardware exchange may unload the plug-in meanwhile: OK then stores
/// nothing, says so and closes as rejected. Modal; GUI thread only.
class ConfigDlg : public QDialog {
  Q_OBJECT

public:
  /// `plugin` is not owned; it is edited only while the manager holds it.
  ConfigDlg(QWidget* parent, rovelPlugin& plugin);
  ~ConfigDlg() override;

  /// Whether the manager still holds `handle` with `plugin` as its
  /// implementation: the hardware exchange may unload and free both.
  static bool isHeld(Ox::Plugin const* handle, rovelPlugin const* plugin);

  /// Lists the plug-in's devices and selects its serial port (exact,
  /// case-sensitive match; the first device when none matches).
  void setConfig();
  /// Gives the plug-in the chosen device (none when the list is empty) and
  /// the reset flag.
  void getConfig() const;

public Q_SLOTS:
  void accept() override;

private:
  void reportFailure(char const* format, QString const& fileName);

  rovelPlugin& m_plugin;
  /// The plug-in's handle as the dialog opened (null for an instance
  /// without one, which is taken as loaded).
  Ox::Plugin const* m_handle;
  Ui_rovelConfigDlg* m_ui;
};

}  // namespace rovel

#endif
