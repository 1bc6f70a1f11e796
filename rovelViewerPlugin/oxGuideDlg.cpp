/*
 * Opens the guide dialog on an end-effector that has a row, leaving the first two out of the list.
 * The constructor fills the widgets, keeps the main widget's selection if selectionListed finds a
 * row for it, and otherwise selects the first manipulator.
 */
#include "rovelViewerPlugin/oxGuideDlg.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "simulation/oxSystemSimulation.h"

namespace rovel {

namespace {

unsigned int const theHiddenEndEffectors = 2;

}  // namespace

OxGuideDlg::OxGuideDlg(OxBaseViewerMainWidget* mainWidget, QWidget* parent)
    : ::OxGuideDlg(mainWidget, parent), m_widget(mainWidget) {
  // The base fills before this class's row offset is reached.
  populateWidgets();
  if (m_widget == nullptr || !m_widget->systemReady() || selectionListed()) return;
  QComboBox* manipulators = findChild<QComboBox*>(QString::fromLatin1("comboBoxManip"));
  if (manipulators == nullptr) return;
  {
    QSignalBlocker const quiet(manipulators);
    // -1 leaves an empty list without a selection. Signals are blocked so that the handler runs
    // only through the explicit call below, even when index 0 was already current.
    manipulators->setCurrentIndex(manipulators->count() > 0 ? 0 : -1);
  }
  onSelchangeComboManip();
}

OxGuideDlg::~OxGuideDlg() = default;

unsigned int OxGuideDlg::endEffectorRowOffset() const { return theHiddenEndEffectors; }

bool OxGuideDlg::selectionListed() const {
  unsigned int const m = m_widget->selectedManipulator();
  unsigned int const e = m_widget->selectedEndEffector();
  OxManipulatorSystem::ManipulatorVector const& manipulators =
      m_widget->systemSimulation().statedSystem().system().manipulators();
  // The size test comes first, so that manipulators[m] is not read out of range.
  if (m >= manipulators.size() || !manipulators[m].isControllable()) return false;
  OxBaseViewerMainWidget::EndEffectorSets const& sets =
      m_widget->systemSimulation().guideFrameEndEffectorSetVec();
  // With an offset of 2, end-effector 1 has no row and end-effector 2 is row 0.
  return e >= theHiddenEndEffectors && m < sets.size() && e < sets[m].size();
}

}  // namespace rovel
