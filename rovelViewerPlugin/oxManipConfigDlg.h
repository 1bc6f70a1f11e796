#ifndef OX_ROVELVIEWERPLUGIN_OXMANIPCONFIGDLG_H
#define OX_ROVELVIEWERPLUGIN_OXMANIPCONFIGDLG_H

#include "viewerCore/dialogs/oxManipulatorConfigurationDlg.h"

namespace rovel {

/// The viewer's manipulator configuration dialog for the arm. The last
/// joint position is the gripper's second finger: it has no row and
/// mirrors the one before it (joint n - 1 follows -joint n - 2). There is no
/// fixed link: the base row always shows the base placement. Cancel and
/// closing put back the position control of the opening but keep the
/// joint values and base placements applied.
class OxManipulatorConfigurationDlg : public ::OxManipulatorConfigurationDlg {
  Q_OBJECT

public:
  OxManipulatorConfigurationDlg(OxBaseViewerMainWidget* mainWidget, QWidget* parent);
  ~OxManipulatorConfigurationDlg() override;

protected Q_SLOTS:
  void populateFixedLinkComboBox(int index) override;
  void updateFixedLink(int index) override;

protected:
  void resetSimulation() override;
  unsigned int jointRowCount(unsigned int manipulator) const override;
  void setEditedJointPosition(unsigned int manipulator, unsigned int joint, double value) override;
};

}  // namespace rovel

#endif
