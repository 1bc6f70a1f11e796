/*
 * Drives the viewer frame by frame: a timer triggers frames, and each one brings in the state,
 * moves the guide frames, talks to the hardware and sets the warning flags before the base class
 * draws. Where the state comes from depends on the network mode, and a server or responder skips
 * that part of the frame. Guide frames go to the simulation interface before the state is obtained
 * and are moved along with their links afterwards, so the order inside a frame matters. The
 * interface can be absent, in which case queries return a neutral value and settings are dropped.
 */
#include "viewer/viewerMainWidget.h"

#include <QTimer>
#include <cmath>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rendCore/math/oxTransformation.h"
#include "simulation/oxSystemSimulation.h"
#include "viewerCore/dialogs/oxSelectGuideFrameManipDlg.h"
#include "viewerCore/network/oxTransportHandle.h"

namespace norix {

namespace {

// The collision records name a manipulator's base by this link index.
constexpr unsigned int BaseLink = 0xFFFFFFFE;

// One infinite or NaN value is enough to fail, and an empty list passes. The overload for frames
// applies the same test to all 16 matrix entries.
bool allFinite(OxXmlVectorType<OxXmlBasicType<double> > const& values) {
  for (unsigned int i = 0; i < values.size(); ++i)
    if (!std::isfinite(values[i].value())) return false;
  return true;
}

bool allFinite(OxCoordinateSystemTransformation const& frame) {
  double entries[16];
  frame.assign16(entries);
  for (double v : entries)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

viewerMainWidget::viewerMainWidget(QWidget* parent)
    : OxBaseViewerMainWidget(parent), m_hardwareStateRead(false) {
  // The widget is the timer's parent, so Qt deletes the timer together with it.
  m_frameTimer = new QTimer(this);
  connect(m_frameTimer, &QTimer::timeout, this, &OxBaseViewerMainWidget::triggerFrame);
  setFrameRate(frameRate());
  m_frameTimer->start();
}

// A widget that was closed before runs these same steps a second time here, so they have to bear
// being repeated.
viewerMainWidget::~viewerMainWidget() {
  deleteContents();
  m_viewSimulation->transportHandle().terminateConnection();
  OxRenderWindow::closeWindow();
}

void viewerMainWidget::closeWindow() {
  deleteContents();
  m_viewSimulation->transportHandle().terminateConnection();
  OxRenderWindow::closeWindow();
}

bool viewerMainWidget::renderScene() {
  if (!systemReady()) {
    Ox::Print::instance().write(4, "Calling norixViewer::renderScene when system is not ready.\n");
    return false;
  }
  // The state has to be current before the display options are updated, because the joint limit
  // flags are worked out from the shown joint values.
  updateStateFromNetwork();
  m_performance.setBackEndTime();
  updateDisplayOptions();
  return OxBaseViewerMainWidget::renderScene();
}

void viewerMainWidget::updateStateFromNetwork() {
  // The time is read once, so that whatever this frame computes or sends refers to the same
  // moment.
  double const t = m_viewSimulation->elapsedTime();
  OxTransportHandle const& transport = m_viewSimulation->transportHandle();
  OxTransportHandle::NetworkMode const mode = transport.networkMode();
  if (mode == OxTransportHandle::Server || mode == OxTransportHandle::Responder) return;
  // The interface must know where the user has put the guide frames before it is asked for the
  // state, or the answer would lag one frame behind.
  updateDesiredPlacement(int(m_selectedManipulator), int(m_selectedEndEffector), vvTrans());
  OxManipulatorSystemState* const shown = state();
  // Stays false for a mode that obtains no state and for a missing interface or state. The
  // hardware then gets no command in this frame.
  bool computed = false;
  switch (mode) {
    case OxTransportHandle::Client:
      computed = transport.getSystemStateFromServer(t);
      break;
    case OxTransportHandle::Controller:
      if (m_simulationInterface && shown)
        computed = m_simulationInterface->getState(systemSimulation(), *shown, t);
      if (m_viewSimulation->isSimulationRunning()) transport.sendGuideFrameToServer(t);
      break;
    case OxTransportHandle::Local:
      if (m_simulationInterface && shown)
        computed = m_simulationInterface->getState(systemSimulation(), *shown, t);
      break;
    default:
      break;
  }
  // This follows the state update because guide frames tied to a link are placed from the link's
  // new position.
  updateGuideFrame(vvTrans());
  exchangeWithHardware(computed);
}

void viewerMainWidget::exchangeWithHardware(bool stateComputed) {
  OxManipulatorSystemState* const shown = state();
  if (!m_simulationInterface || !shown) return;
  if (!m_hardwareStateRead) {
    // The flag is set before the attempt, so a failed or unfit answer is not asked for again on
    // the next frame. Only initParams clears it.
    m_hardwareStateRead = true;
    // The hardware's answer is read into a copy so that a reply that does
    // not fit the system can never become the shown or the current state.
    OxManipulatorSystemState read(*shown);
    // A sound answer replaces both the shown and the current state. If a command follows in this
    // same frame, it therefore repeats the pose just read and the arm does not jump to a computed
    // one.
    if (m_simulationInterface->getFromHardware(read) && isSoundState(read)) {
      *shown = read;
      systemSimulation().setCurrentState(read);
    }
  }
  // A state that this frame failed to obtain, or one that does not fit the
  // system, must not move the arm: it keeps the last good command.
  if (stateComputed && isSoundState(*shown)) m_simulationInterface->setToHardware(*shown);
}

bool viewerMainWidget::isSoundState(OxManipulatorSystemState const& state) const {
  // Compatibility is tested first, since the loop below uses the index of a position state to
  // reach the velocity state as well.
  if (!systemSimulation().statedSystem().system().isCompatible(state)) return false;
  for (unsigned int m = 0; m < state.positionStates().size(); ++m) {
    OxPositionState const& position = state.positionStates()[m];
    if (!allFinite(position.jointPositions()) || !allFinite(position.coordSysXForm())) return false;
    if (!allFinite(state.velocityStates()[m].jointVelocities())) return false;
  }
  return true;
}

// Gives the active state the shown joint positions, from which relativeLinkFrame then takes link
// frames. False means that this manipulator is missing from the shown state or from the active
// states, and no link frame may be asked for.
bool viewerMainWidget::refreshPositionCache(unsigned int m) {
  OxManipulatorSystemState const* const shown = state();
  if (!shown || m >= shown->positionStates().size() ||
      m >= m_systemActiveState.manipulatorActiveStateVector().size())
    return false;
  activeState(m)->setPositionState(shown->positionStates()[m]);
  return true;
}

// Call this only after refreshPositionCache succeeded for the same manipulator: the active state
// is used without a check of its index. The result is null for an unknown manipulator or link;
// otherwise it points to a frame the caller does not own.
OxCoordinateSystemTransformation const* viewerMainWidget::relativeLinkFrame(
    unsigned int m, OxEndEffectorRelativeLinkData const& data) {
  OxManipulatorSystem const& system = systemSimulation().statedSystem().system();
  if (m >= system.numberOfManipulators()) return nullptr;
  OxManipulatorLink const* const link = system.manipulators()[m].linkByIdentifier(data.relativeLinkID());
  if (!link) return nullptr;
  return &link->primaryFrameInSystem(activeState(m)->activePositionState());
}

// The two selection arguments are ignored, and the guides of all manipulators are passed on. A
// guide without a matching end-effector entry is skipped.
void viewerMainWidget::updateDesiredPlacement(int, int, GuideTransforms& guide) {
  if (!m_simulationInterface) return;
  EndEffectorSets const& sets = systemSimulation().guideFrameEndEffectorSetVec();
  for (unsigned int m = 0; m < guide.size(); ++m) {
    bool const cached = refreshPositionCache(m);
    for (unsigned int e = 0; e < guide[m].size(); ++e) {
      if (m >= sets.size() || e >= sets[m].size()) continue;
      OxEndEffectorRelativeLinkData const& data = sets[m].relativeLinkData(e);
      m_workTransformation.setBy16(guide[m][e].getEntry());
      if (data.isRelativeLink()) {
        // An end-effector relative to no link of its manipulator has no
        // frame to be expressed in: it gets no desired frame.
        OxCoordinateSystemTransformation const* const link =
            cached && !data.relativeLinkID().empty() ? relativeLinkFrame(m, data) : nullptr;
        if (!link) continue;
        // Turns the guide from system coordinates into the link's own. Without rotation, a link at
        // x 2 and a guide at x 5 give a desired frame at x 3.
        m_workTransformation = link->inverse() * m_workTransformation;
      }
      m_simulationInterface->setDesiredEndEffectorFrame(m, e, m_workTransformation);
    }
  }
}

// The reverse of updateDesiredPlacement: the stored offset is applied to the link's present frame.
// If the link from that example has moved on to x 4, the offset of 3 puts the guide at x 7. Guides
// that are not relative to a link stay where they are.
void viewerMainWidget::updateGuideFrame(GuideTransforms& guide) {
  if (!m_simulationInterface) return;
  Placements const& desired = m_simulationInterface->desiredPlacementVector();
  OxPositionControlSystem const& control = systemSimulation().positionControlSystem();
  for (unsigned int m = 0; m < guide.size(); ++m) {
    if (!refreshPositionCache(m) || m >= desired.size()) continue;
    auto const& frames = desired[m].offsetTransformations();
    for (unsigned int e = 0; e < guide[m].size() && e < frames.size(); ++e) {
      OxEndEffectorRelativeLinkData const& data = control.endEffectorRelativeLinkData(m, e);
      if (!data.isRelativeLink() || data.relativeLinkID().empty()) continue;
      OxCoordinateSystemTransformation const* const link = relativeLinkFrame(m, data);
      if (!link) continue;
      // The work transformation is a scratch value shared with updateDesiredPlacement. It is set
      // before each use and carries nothing from one guide to the next.
      m_workTransformation = *link * frames[e];
      m_workTransformation.assign16(guide[m][e].getEntry());
    }
  }
}

void viewerMainWidget::updateDisplayOptions() {
  if (m_displayOptions.collisionDisplayOptionParas().isOn()) {
    PropagationResults const& results = propagationResultDataVector();
    m_displayOptions.resetCollisionDisplayFlagVec2D();
    unsigned int const rows = m_displayOptions.collisionDisplayFlagVec2D().size();
    // The base has no link index of its own in the flags and uses the last entry of its
    // manipulator's row, so in a row of 7 flags it is entry 6. Other link indices pass through
    // unchanged.
    auto lastFlagFor = [this, rows](unsigned int manipulator, unsigned int link) {
      if (link == BaseLink && manipulator < rows)
        return m_displayOptions.collisionDisplayFlagVec2D()[manipulator].size() - 1;
      return link;
    };
    for (unsigned int i = 0; i < results.size(); ++i) {
      OxPropagationResultData const& result = results[i];
      if (!result.collisionOccurred()) continue;
      // The position of a result in the list is the number of its manipulator. Both parties of a
      // collision are flagged, so each is shown even if only one of them reports it.
      m_displayOptions.setCollisionDisplayFlag(i, lastFlagFor(i, result.collidedLink()));
      unsigned int const other = result.otherCollidedManipulator();
      m_displayOptions.setCollisionDisplayFlag(other, lastFlagFor(other, result.otherCollidedLink()));
    }
  }
  if (m_displayOptions.jointLimitDisplayOptionParas().isOn()) {
    m_displayOptions.resetJointLimitDisplayFlagVec2D();
    OxManipulatorSystemState const* const shown = state();
    OxManipulatorSystem const& system = systemSimulation().statedSystem().system();
    unsigned int const nodes = renderManipulators().size();
    // Without a shown state the loop does not run, and the flags stay cleared by the reset above.
    for (unsigned int m = 0; shown && m < nodes && m < system.numberOfManipulators(); ++m) {
      OxIndividualManipulator const& manipulator = system.manipulators()[m];
      if (m >= shown->positionStates().size()) break;
      auto const& q = shown->positionStates()[m].jointPositions();
      for (unsigned int j = 0; j < manipulator.jointDof() && j < q.size(); ++j) {
        OxManipulatorLink const* const link = manipulator.linkByIndex(j);
        if (!link) continue;
        double const value = q[j].value();
        OxJointActuator const& actuator = link->jointActuator();
        // A joint is flagged before it reaches its limit: with an upper limit of 2.0 and a
        // tolerance of 0.1, a value of 1.95 is already above 1.9. The lower limit is tested the
        // same way and sets the same flag.
        if (value >
            actuator.upperLimit() - m_displayOptions.jointLimitDisplayOptionParas().tolerance().value())
          m_displayOptions.setJointLimitDisplayFlag(m, j);
        if (value <
            actuator.lowerLimit() + m_displayOptions.jointLimitDisplayOptionParas().tolerance().value())
          m_displayOptions.setJointLimitDisplayFlag(m, j);
      }
    }
  }
}

bool viewerMainWidget::setDataFromSystemSimulation(OxSystemSimulation& simulation) {
  bool const result = OxBaseViewerMainWidget::setDataFromSystemSimulation(simulation);
  EndEffectorSets const& sets = simulation.guideFrameEndEffectorSetVec();
  unsigned int const n = simulation.statedSystem().system().numberOfManipulators();
  // Puts the guide frames on the present end-effector poses, whatever the base class returned. The
  // bound covers a simulation with fewer end-effector sets than manipulators.
  for (unsigned int i = 0; i < n && i < sets.size(); ++i)
    setGuideFrameToCurrentEndEffectorPose(i, sets[i].endEffectors());
  return result;
}

void viewerMainWidget::initParams() {
  OxBaseViewerMainWidget::initParams();
  m_updateFlags |= OxSGWindow::CONTENTS;
  // A fresh start has to read the hardware again before the arm is given a command.
  m_hardwareStateRead = false;
}

void viewerMainWidget::reload() {
  // Deleting the contents empties the view simulation: the shown one is
  // kept aside and shown again.
  OxSystemSimulation const shown = m_viewSimulation->systemSimulation();
  deleteContents();
  m_viewSimulation->setSystemSimulation(shown);
  // The view simulation's own object is passed, not the local copy, which ends with this function.
  setDataFromSystemSimulation(m_viewSimulation->systemSimulation());
  m_frameTimer->start();
}

void viewerMainWidget::onActionSelectGuideFrameManip() {
  if (!m_simulationInterface) return;
  // The frames go on in the dialog's event loop, where a server serves its
  // peer, and a served command may replace or clear what is shown: the
  // dialog lists a system that this share keeps alive, and only an
  // interface still there takes the flags.
  OxStatedSystem const listed = systemSimulation().statedSystem();
  OxSelectGuideFrameManipDlg dialog(listed.system(), m_simulationInterface->guideFramePathManipulatorFlags(),
                                    this);
  if (dialog.exec() == QDialog::Accepted && m_simulationInterface)
    m_simulationInterface->setGuideFramePathManipulatorFlags(dialog.guideFrameManipFlags());
}

// Without an interface the widget's own list is returned, so the caller gets a valid reference in
// either case.
viewerMainWidget::PropagationResults const& viewerMainWidget::propagationResultDataVector() const {
  if (!m_simulationInterface) return m_propagationResults;
  return m_viewSimulation->propagationResultDataVector(m_propagationResults);
}

int viewerMainWidget::animationMode() const {
  return m_simulationInterface ? int(m_simulationInterface->getAnimationMode()) : 0;
}

void viewerMainWidget::setAnimationMode(OxSimulationInterface::OxAnimationMode mode) {
  if (m_simulationInterface) m_simulationInterface->setAnimationMode(mode);
}

int viewerMainWidget::animationTarget() const {
  return m_simulationInterface ? int(m_simulationInterface->getAnimationTarget()) : 0;
}

void viewerMainWidget::setAnimationTarget(OxSimulationInterface::OxAnimationTarget target) {
  if (m_simulationInterface) m_simulationInterface->setAnimationTarget(target);
}

// Nothing can be played while recording. Otherwise the animation target decides which path has to
// hold at least one entry, that of the states or that of the guide frames.
bool viewerMainWidget::isPlayBackReady() const {
  if (!m_simulationInterface || m_simulationInterface->getAnimationMode() == OxSimulationInterface::Recording)
    return false;
  switch (m_simulationInterface->getAnimationTarget()) {
    case OxSimulationInterface::ManipulatorStates:
      return isPlayBackManipulatorReady();
    case OxSimulationInterface::GuideFrames:
      return isPlayBackGuideFrameReady();
  }
  return false;
}

void viewerMainWidget::clearPath() {
  if (m_simulationInterface) m_simulationInterface->clearPath();
}

bool viewerMainWidget::isPlayBackGuideFrameReady() const {
  return m_simulationInterface && m_simulationInterface->getGuideFramePathSize() != 0;
}

bool viewerMainWidget::isPlayBackManipulatorReady() const {
  return m_simulationInterface && m_simulationInterface->getStatePathSize() != 0;
}

void viewerMainWidget::setRepeatPlayback(bool repeat) {
  if (m_simulationInterface) m_simulationInterface->setRepeatPlayback(repeat);
}

double* viewerMainWidget::getGuideTransMatrix(int i, int j) {
  // The signs are checked before the conversion, because -1 would turn into a very large unsigned
  // index. The pointer returned leads into the guide itself, so writing through it moves the
  // guide.
  if (i < 0 || j < 0) return nullptr;
  OxTransformation* const guide = getGuideTrans(unsigned(i), unsigned(j));
  return guide ? guide->getEntry() : nullptr;
}

// False also means that there is no interface to read into, not only that the reading failed.
bool viewerMainWidget::readPathXML(std::string const& name) {
  return m_simulationInterface && m_simulationInterface->readPathXML(name);
}

bool viewerMainWidget::writePathXML(std::string const& name) const {
  return m_simulationInterface && m_simulationInterface->writePathXML(name);
}

}  // namespace norix
