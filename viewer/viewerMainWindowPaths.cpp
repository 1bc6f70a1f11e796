// The program window's recording and playback commands and its path files.
#include <QAction>
#include <QMessageBox>

#include "viewer/oxNorixViewerForm.h"
#include "viewer/viewerMainWidget.h"
#include "viewer/viewerMainWindow.h"

namespace norix {

namespace {

// Load and save share this filter, so a path file saved under one of these suffixes is listed
// again when loading.
QString const thePathFilter = QString::fromLatin1("XML Files (*.xml *.xml.gz)");

}  // namespace

// Checking switches to Recording, empties the paths and locks the three path actions. Unchecking
// undoes the lock, but only when a recording is really under way.
void viewerMainWindow::onActionRecord(bool checked) {
  if (checked) {
    m_viewerWidget->setAnimationMode(OxSimulationInterface::Recording);
    m_viewerWidget->clearPath();
    m_viewerUi->actionLoadPath->setEnabled(false);
    m_viewerUi->actionSavePath->setEnabled(false);
    m_viewerUi->actionPlayBack->setEnabled(false);
    return;
  }
  // An uncheck that arrives in another mode must not force Live: during Playback, for example, the
  // mode and the three actions stay as they are.
  if (m_viewerWidget->animationMode() != OxSimulationInterface::Recording) {
    return;
  }
  m_viewerWidget->setAnimationMode(OxSimulationInterface::Live);
  m_viewerUi->actionLoadPath->setEnabled(true);
  m_viewerUi->actionSavePath->setEnabled(true);
  // Asked only after the switch to Live, because isPlayBackReady() is false while recording. A
  // recording that took no samples leaves Play Back disabled.
  m_viewerUi->actionPlayBack->setEnabled(m_viewerWidget->isPlayBackReady());
}

// Does not test for samples itself; it relies on the enabled state that the recording, loading and
// setPlaybackEnabled() code keeps on actionPlayBack.
void viewerMainWindow::onActionPlayBack(bool checked) {
  m_viewerWidget->setAnimationMode(checked ? OxSimulationInterface::Playback : OxSimulationInterface::Live);
}

// While playing back, a target without samples is refused although its
// action shows checked.
void viewerMainWindow::onActionPlayBackManipulator(bool checked) {
  if (!checked || (m_viewerWidget->animationMode() == OxSimulationInterface::Playback &&
                   !m_viewerWidget->isPlayBackManipulatorReady())) {
    return;
  }
  m_viewerWidget->setAnimationTarget(OxSimulationInterface::ManipulatorStates);
}

// Only checking sets a target; unchecking leaves the current one. Outside Playback an empty
// guide-frame path is accepted, so the target can be chosen before anything is recorded or loaded.
void viewerMainWindow::onActionPlayBackGuideFrame(bool checked) {
  if (!checked || (m_viewerWidget->animationMode() == OxSimulationInterface::Playback &&
                   !m_viewerWidget->isPlayBackGuideFrameReady())) {
    return;
  }
  m_viewerWidget->setAnimationTarget(OxSimulationInterface::GuideFrames);
}

void viewerMainWindow::onActionRepeatPlayback(bool checked) { m_viewerWidget->setRepeatPlayback(checked); }

void viewerMainWindow::setPlaybackEnabled(bool) {
  // The form's connections run this while the window is being built.
  if (!m_viewerWidget) {
    return;
  }
  m_viewerUi->actionPlayBack->setEnabled(m_viewerWidget->isPlayBackReady());
}

void viewerMainWindow::onActionSavePath() {
  QString const name = chooseSaveFileName(QString(), thePathFilter);
  if (name.isEmpty()) {
    return;
  }
  m_viewerWidget->setCursor(Qt::WaitCursor);
  if (!m_viewerWidget->writePathXML(name.toLocal8Bit().toStdString())) {
    QMessageBox::critical(this, tr("Save Path Error"), tr("Error saving path to file ") + name,
                          QMessageBox::Ok);
  }
  m_viewerWidget->setCursor(Qt::ArrowCursor);
}

void viewerMainWindow::onActionLoadPath() {
  QString const name = chooseOpenFileName(QString(), thePathFilter);
  if (name.isEmpty()) {
    return;
  }
  m_viewerWidget->setCursor(Qt::WaitCursor);
  // The cursor is restored right after the read, before the result is tested, so the early return
  // on failure cannot leave the wait cursor on.
  bool const loaded = m_viewerWidget->readPathXML(name.toLocal8Bit().toStdString());
  m_viewerWidget->setCursor(Qt::ArrowCursor);
  if (!loaded) {
    QMessageBox::critical(this, tr("Load Path Error"), tr("Error loading path from file ") + name,
                          QMessageBox::Ok);
    return;
  }
  // Toggling first makes the chosen mode action report a change, so the
  // target is set even when that action was checked already.
  if (m_viewerWidget->isPlayBackManipulatorReady()) {
    // Manipulator samples are tested first, so a load that leaves samples of both kinds selects
    // the manipulator target.
    m_viewerUi->actionPlayBackGuideFrame->toggle();
    m_viewerUi->actionPlayBackManipulator->setChecked(true);
  } else if (m_viewerWidget->isPlayBackGuideFrameReady()) {
    m_viewerUi->actionPlayBackGuideFrame->toggle();
    m_viewerUi->actionPlayBackGuideFrame->setChecked(true);
  }
  // Must follow the choice of target above, since readiness is judged for the path of the current
  // target.
  m_viewerUi->actionPlayBack->setEnabled(m_viewerWidget->isPlayBackReady());
}

}  // namespace norix
