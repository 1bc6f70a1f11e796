#ifndef OX_VIEWERCORE_DIALOGS_OXSELECTGUIDEFRAMEMANIPDLG_H
#define OX_VIEWERCORE_DIALOGS_OXSELECTGUIDEFRAMEMANIPDLG_H

#include <QDialog>
#include <vector>

class OxManipulatorSystem;
class Ui_oxSelectGuideFrameManipDlg;

/// Lists the manipulators of a system with a check box each and edits one
/// flag per manipulator: set for those that follow the guide-frame path from
/// file during playback. The system must outlive the dialog. Modal.
class OxSelectGuideFrameManipDlg : public QDialog {
  Q_OBJECT

public:
  /// Manipulators without a flag start checked.
  OxSelectGuideFrameManipDlg(OxManipulatorSystem const& system, std::vector<bool> const& flags,
                             QWidget* parent);
  ~OxSelectGuideFrameManipDlg() override;

  /// After acceptance one flag per manipulator; before it, or after Cancel,
  /// the flags given.
  virtual std::vector<bool> const& guideFrameManipFlags() const;

public Q_SLOTS:
  /// Takes the flags from the check boxes and closes accepted.
  void accept() override;
  virtual void selectAll();
  virtual void selectNone();

protected:
  virtual void populateWidgets();
  virtual void connectSignals();

private:
  void setAllCheckStates(Qt::CheckState state);

  Ui_oxSelectGuideFrameManipDlg* m_ui;
  OxManipulatorSystem const& m_system;
  std::vector<bool> m_guideFrameManipFlags;
};

#endif
