#ifndef OX_VIEWERCORE_DIALOGS_OXNETWORKDLG_H
#define OX_VIEWERCORE_DIALOGS_OXNETWORKDLG_H

#include <QDialog>

class OxTransportHandle;
class OxViewSimulation;
class QButtonGroup;
class Ui_oxNetworkDlg;

/// Chooses the viewer's network role, the transport protocol and the
/// connection settings of the view simulation's transport handle. Accepting
/// a client role connects at once; a failed connect puts the previous role
/// and protocol back and keeps the dialog open. Cancel changes nothing. The
/// view simulation, which may be null, must outlive the dialog. Modal.
class OxNetworkDlg : public QDialog {
  Q_OBJECT

public:
  OxNetworkDlg(OxViewSimulation* viewSimulation, QWidget* parent);
  ~OxNetworkDlg() override;

public Q_SLOTS:
  void accept() override;
  /// The transport settings are editable in every role but local.
  virtual void onNetworkModeChanged(int mode);
  virtual void onTransportProtocolChanged(int protocol);

protected:
  /// Writes the chosen protocol's fields into the handle, even incomplete
  /// ones; false, after a warning per missing field, when one is missing.
  virtual bool setupTransportProtocol();

private:
  void fillFields();
  /// True when the handle is connected within its connect time-out.
  bool connectNow(OxTransportHandle const& handle);
  /// Sends a ready system to the server just connected.
  void sendShownSystem(OxTransportHandle const& handle);
  void warn(QString const& message);

  Ui_oxNetworkDlg* m_ui;
  OxViewSimulation* m_viewSimulation;
  int m_modeChoice = 0;
  int m_protocolChoice = 0;
  QButtonGroup* m_modeGroup;
  QButtonGroup* m_protocolGroup;
};

#endif
