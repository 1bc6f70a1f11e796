// The base row and the fixed link of the manipulator configuration dialog.
#include <QComboBox>
#include <QTableWidget>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "ui_oxManipulatorConfigurationDlg.h"
#include "viewerCore/dialogs/oxManipulatorConfigurationDlg.h"

namespace {

// Evaluates the link's frame for whichever position state is passed in, by loading it into a
// temporary active state. Neither the working state nor the simulation is touched, so the same
// link can be compared under two states, as computeBaseFrameFromFixedLink does. The base row and
// its edits use it too, so shown and edited frames agree.
OxCoordinateSystemTransformation linkFrame(OxManipulatorLink const& link, OxPositionState const& state) {
  OxManipulatorActivePositionState active;
  active.setPositionState(state);
  return link.dhFrameInSystem(active);
}

}  // namespace

// Columns 0 to 2 index the translation and 3 to 5 the Euler angles, so column 4 yields angles[1].
// The column is not checked here; callers keep it within 0 to 5.
double OxManipulatorConfigurationDlg::component(OxCoordinateSystemTransformation const& frame, int column) {
  if (column < 3) return frame.translation()[unsigned(column)];
  double angles[3];
  frame.orientation().get321Euler(angles[0], angles[1], angles[2]);
  return angles[column - 3];
}

OxCoordinateSystemTransformation OxManipulatorConfigurationDlg::withComponent(
    OxCoordinateSystemTransformation frame, int column, double value) {
  if (column < 3) {
    OxVector translation = frame.translation();
    translation[unsigned(column)] = value;
    frame.setTranslation(translation);
  } else {
    // One angle cannot be replaced inside the orientation directly, so all three are read, one is
    // overwritten and the orientation is rebuilt from the set.
    double angles[3];
    frame.orientation().get321Euler(angles[0], angles[1], angles[2]);
    angles[column - 3] = value;
    OxOrientation orientation;
    orientation.setFrom321Euler(angles[0], angles[1], angles[2]);
    frame.setOrientation(orientation);
  }
  return frame;
}

void OxManipulatorConfigurationDlg::populateFixedLinkComboBox(int index) {
  if (index < 0 || unsigned(index) >= manipulatorCount() || unsigned(index) >= m_fixedLinks.size()) return;
  QComboBox* box = m_ui->fixedLinkComboBox;
  // Clearing and refilling the box changes its current index. With the slot still connected, the
  // first added item would arrive as a choice of link 0 and overwrite the stored fixed link.
  disconnect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
             &OxManipulatorConfigurationDlg::updateFixedLink);
  OxIndividualManipulator const& manipulator =
      m_systemSimulation->statedSystem().system().manipulators()[index];
  box->clear();
  unsigned int const dof = manipulator.jointDof();
  for (unsigned int k = 0; k < dof; ++k) {
    OxManipulatorLink const* link = manipulator.linkByIndex(k);
    // A missing link still gets an empty entry, so that box positions stay equal to link indices.
    box->addItem(link != nullptr ? QString::fromStdString(link->label()) : QString());
  }
  box->addItem(QString::fromStdString(manipulator.label()) + "[BASE]");
  // The base entry follows the links and is stored as -2. With 6 joints, the links take positions
  // 0 to 5 and -2 selects position 6.
  box->setCurrentIndex(m_fixedLinks[index] == -2 ? int(dof) : m_fixedLinks[index]);
  m_ui->groupBoxFixedLink->setEnabled(!manipulator.isFixedBase());
  connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &OxManipulatorConfigurationDlg::updateFixedLink);
}

// Changes only which frame the base row shows; the simulation state stays as it is. With no
// manipulator selected, the index -1 becomes a huge unsigned value and the range check rejects it.
void OxManipulatorConfigurationDlg::updateFixedLink(int index) {
  unsigned int const m = unsigned(m_ui->jointManipComboBox->currentIndex());
  if (m >= manipulatorCount() || m >= m_fixedLinks.size()) return;
  unsigned int const dof = m_systemSimulation->statedSystem().system().manipulators()[m].jointDof();
  m_fixedLinks[m] = (index < 0 || unsigned(index) == dof) ? -2 : index;
  // The -2 passes through unsigned and is cast back to int in populateBaseTable, where
  // baseRowFrame recognises it again.
  populateBaseTable(m, unsigned(m_fixedLinks[m]));
}

// Does no range check on the manipulator, so callers must do it first. A fixed link that cannot be
// found falls back to the base placement.
OxCoordinateSystemTransformation OxManipulatorConfigurationDlg::baseRowFrame(unsigned int manipulator,
                                                                             int fixedLink) const {
  OxPositionState const& state = m_currentState.positionStates()[manipulator];
  if (fixedLink != -2 && fixedLink >= 0) {
    OxManipulatorLink const* link =
        m_systemSimulation->statedSystem().system().manipulators()[manipulator].linkByIndex(
            unsigned(fixedLink));
    if (link != nullptr) return linkFrame(*link, state);
  }
  return state.coordSysXForm();
}

void OxManipulatorConfigurationDlg::writeBaseRow(OxCoordinateSystemTransformation const& frame) {
  for (int column = 0; column < 6; ++column)
    setCellText(m_ui->baseTableWidget, 0, column, component(frame, column));
}

void OxManipulatorConfigurationDlg::populateBaseTable(unsigned int manipulator, unsigned int fixedLink) {
  if (manipulator >= manipulatorCount() || manipulator >= m_currentState.positionStates().size()) return;
  QTableWidget* table = m_ui->baseTableWidget;
  // Writing the cells would otherwise raise itemChanged and be handled as user edits of the base.
  disconnect(table, &QTableWidget::itemChanged, this, &OxManipulatorConfigurationDlg::updateBaseValue);
  writeBaseRow(baseRowFrame(manipulator, int(fixedLink)));
  connect(table, &QTableWidget::itemChanged, this, &OxManipulatorConfigurationDlg::updateBaseValue);
}

void OxManipulatorConfigurationDlg::updateBaseValue(QTableWidgetItem* item) {
  int const m = m_ui->jointManipComboBox->currentIndex();
  if (m < 0 || unsigned(m) >= manipulatorCount() || unsigned(m) >= m_currentState.positionStates().size() ||
      item == nullptr || item->column() < 0 || item->column() > 5)
    return;
  int const fixed = m_fixedLinks[m];
  int const column = item->column();
  // The typed number replaces one component of the frame the row shows, which is the fixed link's
  // frame when one is chosen; the other five components come from the current state, not from the
  // cell texts.
  OxCoordinateSystemTransformation const frame = baseRowFrame(unsigned(m), fixed);
  double const old = component(frame, column);
  double value = 0.0;
  if (!acceptNumber(item, old, value, tr("The value you just entered is invalid!"))) return;
  // An unchanged value ends here, so the state is not sent again and Restore is not enabled.
  if (value == old) return;
  OxCoordinateSystemTransformation const x = withComponent(frame, column, value);
  OxPositionState& state = m_currentState.positionStates()[m];
  OxIndividualManipulator const& manipulator = m_systemSimulation->statedSystem().system().manipulators()[m];
  OxManipulatorLink const* link = fixed >= 0 ? manipulator.linkByIndex(unsigned(fixed)) : nullptr;
  if (link == nullptr) {
    state.setCoordSysXForm(x);
  } else {
    OxCoordinateSystemTransformation const c = manipulator.coordSysXForm();
    OxCoordinateSystemTransformation const d = c * state.coordSysXForm();
    OxCoordinateSystemTransformation const g = linkFrame(*link, state);
    // The inverse of d times g is the link's pose relative to the base, which the joints alone
    // determine. Undoing it from the wanted link frame x gives the new base, and the inverse of c
    // takes out the manipulator's own transformation. With pure shifts along x, c zero, base at 1
    // and link at 3, typing 5 puts the base at 5 - 2 = 3. Both d and g must be taken before the
    // state is overwritten.
    state.setCoordSysXForm(c.inverse() * x * (d.inverse() * g).inverse());
  }
  setCurrentState(m_currentState);
  m_ui->restoreButton->setEnabled(true);
}

// Expects `after` to still carry the base placement of `before` and to differ in joint values
// only, because the correction is applied to the old base. A negative entry means the base itself
// is held, so nothing moves.
void OxManipulatorConfigurationDlg::computeBaseFrameFromFixedLink(unsigned int manipulator,
                                                                  OxPositionState const& before,
                                                                  OxPositionState& after) {
  if (manipulator >= m_fixedLinks.size() || m_fixedLinks[manipulator] < 0) return;
  OxIndividualManipulator const& m = m_systemSimulation->statedSystem().system().manipulators()[manipulator];
  OxCoordinateSystemTransformation const c = m.coordSysXForm();
  OxCoordinateSystemTransformation const a = c * before.coordSysXForm();
  OxManipulatorLink const* link = m.linkByIndex(unsigned(m_fixedLinks[manipulator]));
  if (link == nullptr) return;
  OxCoordinateSystemTransformation const frameBefore = linkFrame(*link, before);
  OxCoordinateSystemTransformation const frameAfter = linkFrame(*link, after);
  // Multiplying by the old link frame and the inverse of the new one cancels the motion the joint
  // change gave the link. If the link moved from x = 2 to x = 5 without rotating, a base at 1 goes
  // to -2 and the link is back at 2.
  after.setCoordSysXForm(c.inverse() * (frameBefore * frameAfter.inverse()) * a);
}
