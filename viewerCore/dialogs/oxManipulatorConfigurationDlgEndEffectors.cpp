// The end-effector tab of the manipulator configuration dialog.
#include <QComboBox>
#include <QTableWidget>

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxEndEffectorVector.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rendCore/math/oxTransformation.h"
#include "simulation/oxSystemSimulation.h"
#include "ui_oxManipulatorConfigurationDlg.h"
#include "viewerCore/dialogs/oxManipulatorConfigurationDlg.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"

// Fills the end-effector table with either the actual placements or the desired guide frames, and
// writes edited cells back into those frames. The two view switches store their flag and then come
// through this method, which recomputes the shared m_eeLocations before the rows are filled from
// it. The locations are computed for the combo box's current manipulator, so `index` must be that
// same one. Only desired frames in system coordinates are editable, the form in which
// m_workingGuideFrames holds them. A negative index, as an empty combo box gives, leaves the table
// as it was.
void OxManipulatorConfigurationDlg::populateEeTable(int index) {
  updateEeLocations(m_eeLocations, m_showDesired, m_showInSystem);
  if (index < 0) return;
  populateEeTable(unsigned(index), m_eeLocations, m_showDesired && m_showInSystem);
}

// One manipulator index selects the model, the end-effector set, the active state and the working
// frames, so all four must keep the same order. With no valid selection `locations` stays
// untouched.
void OxManipulatorConfigurationDlg::updateEeLocations(
    OxXmlVectorType<OxCoordinateSystemTransformation>& locations, bool desired, bool system) {
  int const m = m_ui->eeManipComboBox->currentIndex();
  if (m < 0 || unsigned(m) >= manipulatorCount()) return;
  OxIndividualManipulator const& manipulator = m_systemSimulation->statedSystem().system().manipulators()[m];
  OxEndEffectorVector const& endEffectors = m_systemSimulation->endEffectorSet(unsigned(m)).endEffectors();
  OxManipulatorActiveState* active = m_mainWidget->activeState(unsigned(m));
  if (desired) {
    // A manipulator without working frames binds to this empty list, which clears `locations`
    // instead of keeping another manipulator's rows.
    std::vector<OxTransformation> const empty;
    std::vector<OxTransformation> const& frames =
        unsigned(m) < m_workingGuideFrames.size() ? m_workingGuideFrames[m] : empty;
    locations.resize(unsigned(frames.size()));
    for (unsigned int i = 0; i < frames.size(); ++i) locations[i].setBy16(frames[i].getEntry());
  } else {
    locations.resize(endEffectors.size());
    for (unsigned int i = 0; i < endEffectors.size(); ++i) {
      if (active != nullptr) endEffectors[i].calculatePlacement(manipulator, *active, locations[i]);
    }
  }
  // Both branches above work in system coordinates, so only the relative view goes on. The
  // conversion needs the active state; without one the system values stay.
  if (system || active == nullptr) return;
  for (unsigned int i = 0; i < locations.size() && i < endEffectors.size(); ++i) {
    // The conversion writes to a copy, and a row for which it returns false keeps its system
    // placement.
    OxCoordinateSystemTransformation relative = locations[i];
    if (endEffectors[i].convertPlacementFromSystemToRelative(manipulator, locations[i], *active, relative))
      locations[i] = relative;
  }
}

void OxManipulatorConfigurationDlg::populateEeTable(
    unsigned int manipulator, OxXmlVectorType<OxCoordinateSystemTransformation> const& locations,
    bool editable) {
  if (manipulator >= m_workingGuideFrames.size() || manipulator >= manipulatorCount()) return;
  QTableWidget* table = m_ui->eeTableWidget;
  // Filling cells emits itemChanged just as typing does. While disconnected, the handler cannot
  // take the refresh for edits and write the displayed numbers into the guide frames.
  disconnect(table, &QTableWidget::itemChanged, this,
             &OxManipulatorConfigurationDlg::updateEndEffectorPlacement);
  OxEndEffectorVector const& endEffectors = m_systemSimulation->endEffectorSet(manipulator).endEffectors();
  // The shorter list sets the row count, so that both can be indexed by row.
  unsigned int const rows = std::min(locations.size(), endEffectors.size());
  table->setRowCount(int(rows));
  Qt::ItemFlags const flags = editable ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                                       : Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  for (unsigned int i = 0; i < rows; ++i) {
    OxEndEffector const& endEffector = endEffectors[i];
    QString const header = QString::fromStdString(endEffector.linkIdentifier()) + QString(" [%1]").arg(i);
    if (QTableWidgetItem* item = table->verticalHeaderItem(int(i)))
      item->setText(header);
    else
      table->setVerticalHeaderItem(int(i), new QTableWidgetItem(header));
    for (int column = 0; column < 6; ++column) {
      setCellText(table, int(i), column, component(locations[i], column));
      // Set on every refresh, because the same cells serve the editable view and the read-only
      // ones.
      table->item(int(i), column)->setFlags(flags);
    }
    QString const relative = endEffector.relativeLinkData().isRelativeLink()
                                 ? QString::fromStdString(endEffector.relativeLinkData().relativeLinkID())
                                 : tr("None");
    if (QTableWidgetItem* item = table->item(int(i), 6)) {
      item->setText(relative);
    } else {
      item = new QTableWidgetItem(relative);
      // The link column stays read-only in every view; the edit handler likewise accepts columns 0
      // to 5 only.
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      table->setItem(int(i), 6, item);
    }
  }
  // Each disconnect above is paired with this connect, so repeated refreshes do not stack up calls
  // per edit.
  connect(table, &QTableWidget::itemChanged, this,
          &OxManipulatorConfigurationDlg::updateEndEffectorPlacement);
}

// Columns 0 to 2 are the position and go to entries 12 to 14 of the matrix: an edit in column 1
// changes entry 13. Columns 3 to 5 are the rotation and rewrite the matrix as a whole.
void OxManipulatorConfigurationDlg::updateEndEffectorPlacement(QTableWidgetItem* item) {
  int const m = m_ui->eeManipComboBox->currentIndex();
  if (m < 0 || unsigned(m) >= manipulatorCount() || item == nullptr ||
      unsigned(m) >= m_workingGuideFrames.size())
    return;
  int const row = item->row();
  int const column = item->column();
  if (row < 0 || unsigned(row) >= m_workingGuideFrames[m].size() || column < 0 || column > 5) return;
  OxTransformation& guide = m_workingGuideFrames[m][row];
  OxCoordinateSystemTransformation frame;
  frame.setBy16(guide.getEntry());
  double const old = component(frame, column);
  double value = 0.0;
  if (!acceptNumber(item, old, value, tr("The value you just entered is invalid!"))) return;
  // An unchanged number must not rebuild the matrix or enable the restore button.
  if (value == old) return;
  // A position goes straight into its entry: the rotation rebuilt from a
  // quaternion need not give the matrix's own entries back.
  if (column < 3)
    guide.getEntry()[12 + column] = value;
  else
    withComponent(frame, column, value).assign16(guide.getEntry());
  *m_guideFrames = m_workingGuideFrames;
  m_ui->restoreButton->setEnabled(true);
}

void OxManipulatorConfigurationDlg::showDesiredEeLocations(bool desired) {
  m_showDesired = desired;
  populateEeTable(m_ui->eeManipComboBox->currentIndex());
}

void OxManipulatorConfigurationDlg::showEeLocationsInSystem(bool system) {
  m_showInSystem = system;
  populateEeTable(m_ui->eeManipComboBox->currentIndex());
}
