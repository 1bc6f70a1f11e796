#ifndef OX_VIEWERCORE_DIALOGS_OXGUIDEDLG_H
#define OX_VIEWERCORE_DIALOGS_OXGUIDEDLG_H

#include <QDialog>
#include <QStringList>
#include <string>
#include <vector>

#include "viewerCore/widget/oxBaseViewerMainWidget.h"

class Ui_oxGuideDlg;

/// Chooses the manipulator and end-effector whose guide frame the mouse
/// moves, and edits copies of the guide-frame end-effector sets and of the
/// desired force groups. OK writes the selection and those lists a button
/// touched into the main widget; Cancel leaves the simulation as it was.
/// When the main widget clears its contents (a command served meanwhile
/// loading another file), the dialog closes as rejected. The main widget
/// must outlive the dialog. Modal.
class OxGuideDlg : public QDialog {
  Q_OBJECT

public:
  OxGuideDlg(OxBaseViewerMainWidget* mainWidget, QWidget* parent);
  ~OxGuideDlg() override;

public Q_SLOTS:
  void accept() override;
  void onSelchangeComboManip();
  void onButtonEditEnd();
  /// A group above the last opens one new group at the end.
  void onButtonEditForce();
  void onButtonAddEnd();
  void onButtonRemoveEnd();
  void onButtonAddForce();
  void onButtonRemoveForce();

protected:
  typedef OxBaseViewerMainWidget::EndEffectorSets EndEffectorSets;
  typedef OxBaseViewerMainWidget::DesiredForces DesiredForces;

  /// The system index of the manipulator in the current row of the list.
  virtual unsigned int getCurrentSelectedManipulator() const;
  /// The last row showing `manipulator`; 0 when none does.
  virtual unsigned int reverseManipulatorMap(unsigned int manipulator) const;
  /// `current` is a row; always true.
  virtual bool updateEndCombo(unsigned int manipulator, unsigned int current);
  virtual bool updateForceCombo(unsigned int manipulator, unsigned int current);
  virtual bool updateLinkCombo(unsigned int manipulator);
  virtual void connectSignals();
  /// The guide-set index of the end-effector in row 0 of the end-effector
  /// list: a variant that keeps its first end-effectors out of the user's
  /// hands lists from a later one. Rows are numbered from 0 in the labels
  /// and map to index row + offset everywhere.
  virtual unsigned int endEffectorRowOffset() const;

  /// Fills the lists from the main widget. The constructor calls it, where
  /// only this class's operations are reached: a variant that overrides one
  /// of the above calls it again from its own constructor.
  void populateWidgets();

private:
  bool hasCurrentManipulator() const;
  /// The guide-set index of the current end-effector row; None without one.
  unsigned int currentEndEffectorIndex() const;
  /// Group and index within it of force row `row` of `groups`; false when
  /// the row names no force.
  static bool findForce(OxXmlVectorType<OxXmlVectorType<OxDesiredForce> > const& groups, int row,
                        unsigned int& group, unsigned int& index);
  void markEndEffectorsChanged(unsigned int manipulator);
  void markForcesChanged(unsigned int manipulator);
  OxManipulatorSystem::ManipulatorVector const& manipulators() const;

  Ui_oxGuideDlg* m_ui;
  OxBaseViewerMainWidget* m_mainWidget;
  EndEffectorSets m_endEffectorSets;
  DesiredForces m_desiredForces;
  std::vector<bool> m_forceChanged;
  std::vector<bool> m_endEffectorChanged;
  std::vector<unsigned int> m_manipulatorMap;
  /// The labels as the links hold them: any bytes, whatever a row can show.
  std::vector<std::string> m_availableLinks;
  /// Set when the main widget clears what it shows: the dialog then closes
  /// and writes nothing into the simulation shown next.
  bool m_contentsDeleted = false;
};

#endif
