/*
 * Sets up and steps the arm's controller against a reference model that the class keeps beside it.
 * Initialisation reads both documents, checks the values, copies the system into the reference
 * model and hands that model to the controller. Resets change the reference model alone; setTime
 * passes it on and so restarts the controller. Stepping goes the other way: the controller writes
 * the dynamic state, from which joint values and rates are copied out. A null model or controller
 * pointer means uninitialised.
 */
#include "rovelControlInterface/oxBaseControlInterface.h"

#include <climits>
#include <cmath>

#include "control/position/oxPosContContainer.h"
#include "foundCore/oxSleep.h"
#include "manipulator/model/oxFiniteValues.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rovelControlInterface/oxControlInterfaceDetail.h"
#include "rovelControlInterface/rovelConvert.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace Ox {

namespace {

// Stepping reports this many joints, whatever the arm has.
unsigned int const theReportedJoints = 7;

/// The value of entry i, 0.0 beyond the vector's end.
double entryOr0(OxPositionState::JointVector const& values, unsigned int i) {
  return i < values.size() ? values[i].value() : 0.0;
}

}  // namespace

baseControlInterface::baseControlInterface()
    : m_statedSystem(nullptr),
      m_positionControlContainer(nullptr),
      m_renderWindow(nullptr),
      m_renderingOn(true),
      m_document(std::make_unique<OxVisualizableStatedSystem>()),
      m_dynamicState(std::make_unique<OxManipulatorSystemState>()),
      m_controlState(std::make_unique<OxManipulatorSystemState>()),
      m_posePosition(std::make_unique<OxPositionState>()) {}

// The model and controller are owned through raw pointers that clearModel deletes, so sharing them
// with the copy would delete them twice. The copy therefore gets null pointers and fresh work
// objects.
baseControlInterface::baseControlInterface(baseControlInterface const& other)
    : m_statedSystem(nullptr),
      m_positionControlContainer(nullptr),
      m_renderWindow(nullptr),
      m_renderingOn(other.m_renderingOn),
      m_manipulatorSystemFilename(other.m_manipulatorSystemFilename),
      m_controlSystemFilename(other.m_controlSystemFilename),
      m_document(std::make_unique<OxVisualizableStatedSystem>()),
      m_dynamicState(std::make_unique<OxManipulatorSystemState>()),
      m_controlState(std::make_unique<OxManipulatorSystemState>()),
      m_posePosition(std::make_unique<OxPositionState>()) {}

baseControlInterface& baseControlInterface::operator=(baseControlInterface const& other) {
  // Assigning an object to itself must stop here, or clearModel would throw away the model it is
  // meant to keep.
  if (this == &other) return *this;
  clearModel();
  m_renderingOn = other.m_renderingOn;
  m_manipulatorSystemFilename = other.m_manipulatorSystemFilename;
  m_controlSystemFilename = other.m_controlSystemFilename;
  return *this;
}

baseControlInterface::~baseControlInterface() { clearModel(); }

// Nulls each pointer after its delete, so that it can run again at once, as when a failed
// initialisation is followed by the destructor. The document, the file names and the rendering
// flag stay as they are.
void baseControlInterface::clearModel() {
  delete m_statedSystem;
  m_statedSystem = nullptr;
  delete m_positionControlContainer;
  m_positionControlContainer = nullptr;
  // Nothing cached of the arm outlives its model; the next pose makes a
  // new cache (8.7 KB), which most models never ask for.
  m_poseState.reset();
  closeWindow();
}

bool baseControlInterface::readDocuments(std::unique_ptr<OxPositionControlContainer>& container) {
  // The system goes straight into the member document, the controller only into the caller's
  // container; when the first read fails the second is not tried.
  return OxControlInterfaceDetail::readByName(m_document, m_manipulatorSystemFilename) &&
         OxControlInterfaceDetail::readByName(container, m_controlSystemFilename);
}

bool baseControlInterface::initializeAll(std::vector<double> const& jointValues,
                                         coordinateSystemTransformation const& basePose) {
  clearModel();
  std::unique_ptr<OxPositionControlContainer> container;
  if (!readDocuments(container)) return false;
  return initializeFromDocuments(std::move(container), jointValues, basePose);
}

// Every check comes before the first member is set. On an early return the container still belongs
// to the unique_ptr and goes with it, and the model and controller pointers are as they were.
bool baseControlInterface::initializeFromDocuments(std::unique_ptr<OxPositionControlContainer> container,
                                                   std::vector<double> const& jointValues,
                                                   coordinateSystemTransformation const& basePose) {
  OxStatedSystem const& read = m_document->statedSystem();
  // Every later operation reads the arm's states without looking again.
  if (read.system().manipulators().size() == 0 || read.state().positionStates().size() == 0 ||
      read.state().velocityStates().size() == 0)
    return false;
  // A value that is not finite would reach the arm with every step.
  OxCoordinateSystemTransformation const base = rovelConvert(basePose);
  if (!OxControlInterfaceDetail::transfersFinitely(jointValues, read.state().positionStates()[0]) ||
      !OxFinite::isFinite(base))
    return false;
  m_statedSystem = new OxStatedSystem(read);
  m_positionControlContainer = container.release();
  // The values go into a copy of the state, which is then set as a whole. That must happen before
  // setStatedSystem, since the controller works on from the model as it is handed over.
  OxManipulatorSystemState state(read.state());
  OxControlInterfaceDetail::transferJointValues(jointValues, state.positionStates()[0]);
  state.positionStates()[0].setCoordSysXForm(base);
  m_statedSystem->setState(state);
  m_positionControlContainer->setStatedSystem(m_statedSystem);
  // A step that fails reports the state it started from: this model's,
  // never the last state of the model before.
  *m_dynamicState = state;
  openWindow();
  return true;
}

bool baseControlInterface::initializeJointAngles(std::vector<double> const& jointValues) {
  return initializeAll(jointValues, coordinateSystemTransformation());
}

// The time is stored in the reference model too, so after setTime(2.5) a later addShape also
// restarts the controller from 2.5.
bool baseControlInterface::setTime(double t) {
  // The controller would step its clock to NaN and answer NaN joint values.
  if (!m_positionControlContainer || !m_statedSystem || !std::isfinite(t)) return false;
  OxManipulatorSystemState state(m_statedSystem->state());
  state.setTime(t);
  m_statedSystem->setState(state);
  m_positionControlContainer->setStatedSystem(m_statedSystem);
  return true;
}

bool baseControlInterface::resetAll(std::vector<double> const& jointValues,
                                    coordinateSystemTransformation const& basePose) {
  if (!m_positionControlContainer || !m_statedSystem) return false;
  OxCoordinateSystemTransformation const base = rovelConvert(basePose);
  OxManipulatorSystemState state(m_statedSystem->state());
  if (!OxControlInterfaceDetail::transfersFinitely(jointValues, state.positionStates()[0]) ||
      !OxFinite::isFinite(base))
    return false;
  OxControlInterfaceDetail::transferJointValues(jointValues, state.positionStates()[0]);
  state.positionStates()[0].setCoordSysXForm(base);
  m_statedSystem->setState(state);
  redraw(state);
  return true;
}

bool baseControlInterface::resetJointAngles(std::vector<double> const& jointValues) {
  if (!m_positionControlContainer || !m_statedSystem) return false;
  // Held by value, because resetAll rewrites the state this pose is read from.
  coordinateSystemTransformation const basePose =
      rovelConvert(m_statedSystem->state().positionStates()[0].coordSysXForm());
  return resetAll(jointValues, basePose);
}

bool baseControlInterface::calculateNewJointValuesAndRates(double t, std::vector<double>& jointValues,
                                                           std::vector<double>& jointRates) {
  // Stepped to -inf, the controller answers NaN joint values.
  if (!m_positionControlContainer || !std::isfinite(t)) return false;
  // A step that fails leaves the state as the last one left it; the
  // controller has said why.
  m_positionControlContainer->calculateState(t, *m_dynamicState);
  jointValues.resize(theReportedJoints);
  jointRates.resize(theReportedJoints);
  OxManipulatorSystemState const& state = *m_dynamicState;
  // Stands in for a missing state, so that the loop below needs no case of its own: each entry of
  // an empty vector reads as 0.0.
  static OxPositionState::JointVector const none;
  OxPositionState::JointVector const& q =
      state.positionStates().size() > 0 ? state.positionStates()[0].jointPositions() : none;
  OxPositionState::JointVector const& qd =
      state.velocityStates().size() > 0 ? state.velocityStates()[0].jointVelocities() : none;
  // For an arm of six joints, entries 0 to 5 are its own and entry 6 is 0.0; for one of eight, the
  // eighth joint is left out.
  for (unsigned int i = 0; i < theReportedJoints; ++i) {
    jointValues[i] = entryOr0(q, i);
    jointRates[i] = entryOr0(qd, i);
  }
  redraw(state);
  return true;
}

void baseControlInterface::sleep(double seconds) {
  double const ms = seconds * 1000.0;
  // Comparisons that are false for not-a-number leave it at 0.
  unsigned int count = 0;
  // The range is tested before the cast, since converting a double that does not fit an unsigned
  // int is undefined. A sleep of 0.0025 s is 2.5 ms and gives 2; 0.0004 s passes neither test and
  // gives 0.
  if (ms >= static_cast<double>(UINT_MAX))
    count = UINT_MAX;
  else if (ms >= 1.0)
    count = static_cast<unsigned int>(ms);
  OxSLEEPMS(count);
}

void baseControlInterface::turnOffRendering() {
  m_renderingOn = false;
  closeWindow();
}

}  // namespace Ox
