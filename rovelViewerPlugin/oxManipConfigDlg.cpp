/*
 * Adapts the configuration dialog to an arm whose last joint position mirrors the one before it.
 * The constructor defers the base's set-up and starts it itself, jointRowCount leaves the mirrored
 * joint without a row, and setEditedJointPosition updates the pair together. resetSimulation
 * restores the position control alone.
 */
#include "rovelViewerPlugin/oxManipConfigDlg.h"

#include <algorithm>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"

namespace rovel {

OxManipulatorConfigurationDlg::OxManipulatorConfigurationDlg(OxBaseViewerMainWidget* mainWidget,
                                                             QWidget* parent)
    : ::OxManipulatorConfigurationDlg(mainWidget, parent, DeferredSetUp()) {
  // Called here because virtual calls made while the base constructor runs would not reach this
  // class's overrides.
  setUpWidgets();
}

OxManipulatorConfigurationDlg::~OxManipulatorConfigurationDlg() = default;

// Without a fixed link the combo box stays empty and the base row always
// shows the base placement.
void OxManipulatorConfigurationDlg::populateFixedLinkComboBox(int) {}

void OxManipulatorConfigurationDlg::updateFixedLink(int) {}

void OxManipulatorConfigurationDlg::resetSimulation() {
  // Cleared contents closed the dialog: the simulation shown next is not the
  // one whose position control this holds.
  if (m_contentsDeleted) return;
  m_positionControlSystem.setIsOn(m_initialPositionControlOn);
  m_systemSimulation->setPositionControlSystemWithState(m_positionControlSystem);
}

unsigned int OxManipulatorConfigurationDlg::jointRowCount(unsigned int manipulator) const {
  unsigned int const values = m_currentState.positionStates()[manipulator].jointPositions().size();
  unsigned int const dof = m_systemSimulation->statedSystem().system().manipulators()[manipulator].jointDof();
  // With 8 values and 9 degrees of freedom this gives 7 rows. The test for 0 keeps the unsigned
  // values - 1 from wrapping round.
  return values == 0 ? 0 : std::min(values - 1, dof);
}

void OxManipulatorConfigurationDlg::setEditedJointPosition(unsigned int manipulator, unsigned int joint,
                                                           double value) {
  if (manipulator < m_currentState.positionStates().size()) {
    OxPositionState::JointVector& joints = m_currentState.positionStates()[manipulator].jointPositions();
    unsigned int const n = joints.size();
    // For n = 8, an edit of joint 6 to 0.01 sets joint 7 to -0.01. n >= 2 is tested first because
    // the unsigned n - 2 would wrap.
    if (n >= 2 && joint == n - 2) joints[n - 1].value() = -value;
  }
  setJointPosition(manipulator, joint, value);
}

}  // namespace rovel
