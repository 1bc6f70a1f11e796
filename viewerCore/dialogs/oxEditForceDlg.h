#ifndef OX_VIEWERCORE_DIALOGS_OXEDITFORCEDLG_H
#define OX_VIEWERCORE_DIALOGS_OXEDITFORCEDLG_H

#include <QDialog>

class OxDesiredForce;
class Ui_oxEditForceDlg;

/// Edits one desired force in place: its type, its six components and the
/// group it belongs to. Only OK writes, and only with a group of 0 or more;
/// the opener reads the group back through groupID() and moves the force
/// when it changed. The force must outlive the dialog. Modal.
class OxEditForceDlg : public QDialog {
  Q_OBJECT

public:
  OxEditForceDlg(OxDesiredForce* force, unsigned int group, QWidget* parent);
  ~OxEditForceDlg() override;

  /// The group given, or the one typed when OK was pressed with a group of
  /// 0 or more.
  unsigned int const& groupID() const { return m_group; }

public Q_SLOTS:
  void accept() override;

private:
  void setComboForceType();

  Ui_oxEditForceDlg* m_ui;
  OxDesiredForce* m_force;
  unsigned int m_group;
};

#endif
