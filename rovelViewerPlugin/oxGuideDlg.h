#ifndef OX_ROVELVIEWERPLUGIN_OXGUIDEDLG_H
#define OX_ROVELVIEWERPLUGIN_OXGUIDEDLG_H

#include "viewerCore/dialogs/oxGuideDlg.h"

namespace rovel {

/// The viewer's guide dialog for the arm, whose first two end-effectors are
/// not the user's to guide or edit: row k of the end-effector list is
/// end-effector k + 2, labelled [k]. A main-widget selection that no row
/// shows opens on the first manipulator and row 0.
class OxGuideDlg : public ::OxGuideDlg {
  Q_OBJECT

public:
  OxGuideDlg(OxBaseViewerMainWidget* mainWidget, QWidget* parent);
  ~OxGuideDlg() override;

protected:
  unsigned int endEffectorRowOffset() const override;

private:
  /// Whether the main widget's selected manipulator is listed and its
  /// selected end-effector has a row.
  bool selectionListed() const;

  OxBaseViewerMainWidget* m_widget;
};

}  // namespace rovel

#endif
