#ifndef OX_VIEWERCORE_DIALOGS_OXEDITENDEFFECTORDLG_H
#define OX_VIEWERCORE_DIALOGS_OXEDITENDEFFECTORDLG_H

#include <QDialog>
#include <QStringList>
#include <string>

#include "control/endEffectors/oxEndEffectorVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

class OxIndividualManipulator;
class Ui_oxEditEndEffectorDlg;

/// Edits one end-effector of a manipulator's end-effector vector: its kind,
/// its parameter texts and the link its placement is relative to. The edits
/// go to a private copy; OK replaces the vector's element with it, Cancel
/// leaves the vector as it was. An index not below the vector's size loads
/// nothing, and OK then only closes. Manipulator and vector must outlive the
/// dialog. Modal.
class OxEditEndEffectorDlg : public QDialog {
  Q_OBJECT

public:
  OxEditEndEffectorDlg(OxIndividualManipulator const* manipulator, OxEndEffectorVector* endEffectors,
                       unsigned int index, QWidget* parent);
  ~OxEditEndEffectorDlg() override;

public Q_SLOTS:
  void accept() override;
  void onComboBoxParamSelectionChanged();
  /// Makes an end-effector of the chosen kind that keeps the link, the
  /// relative-link data and the applied values of the labels both kinds
  /// share; texts typed for the old kind and not applied are dropped.
  void onComboBoxEndTypeSelectionChanged();
  void onCheckRelative(int checked);

private:
  void setCombo();
  void setComboEndType();
  void setComboEndParas();
  void setComboRelative();
  void connectParamAndRelative();
  void disconnectParamAndRelative();
  OxEndEffectorRelativeLinkData chosenRelativeLinkData() const;
  void keepEditedText();

  Ui_oxEditEndEffectorDlg* m_ui;
  OxEndEffectorVector* m_endEffectors = nullptr;
  unsigned int m_index = 0;
  OxEndEffectorVector m_working;
  QStringList m_kindNames;
  OxIndividualManipulator const* m_manipulator = nullptr;
  unsigned int m_currentParameter = 0;
  int m_currentKind = 0;
  OxXmlVectorType<OxXmlBasicType<std::string> > m_values;
  // What the element gave and the relative-link choice shown for it: OK
  // leaves what is still as shown alone, since reading the texts back or
  // naming the link again need not give the element's own values.
  OxXmlVectorType<OxXmlBasicType<std::string> > m_shownValues;
  bool m_shownRelative = false;
  int m_shownRelativeRow = -1;
  bool m_relativeRowChosen = false;
};

#endif
