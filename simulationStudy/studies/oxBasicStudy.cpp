/*
 * Runs a system simulation along one merged timeline made of simulation times, capture times and,
 * when there is a subscriber, periodic publication times. startSimulations checks its input,
 * prepares the capture storage, applies the modifications and then computes one state per merged
 * time. That state goes into m_publishedState, from where it is published, while captured rows are
 * collected in m_dataStorage. The callback index is held twice, as a registered component and
 * inside m_publishedState, and the two have to be kept equal.
 */
#include "simulationStudy/studies/oxBasicStudy.h"

#include <cmath>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/modifications/oxDesiredPlacementModification.h"
#include "simulationStudy/modifications/oxJointActuatorModification.h"
#include "simulationStudy/modifications/oxMassPropertyModification.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// Looks at the first `count` entries, or fewer if the list is shorter; `owner` and `kind` serve
// the message alone. The merge loop orders times by comparison, which NaN breaks, and with
// publications on it would never reach an infinite time.
bool oxStudyTimesFinite(OxBaseStudy::Times const& times, unsigned int count, char const* owner, char const* kind) {
  for (unsigned int k = 0; k < count && k < times.size(); ++k) {
    double const t = times[k].value();
    if (std::isfinite(t)) continue;
    Ox::Print::instance().write(
        4, "%s::startSimulations - %s time %u is %g; a time must be finite; nothing is run\n", owner, kind, k, t);
    return false;
  }
  return true;
}

// False when adding the interval to a positive time is lost in rounding: 1e16 + 0.05 is still 1e16
// in doubles. The next publication would then fall on the same time again and the run would not
// end.
bool oxStudyIntervalMovesTimes(OxBaseStudy::Times const& times, unsigned int count, double interval) {
  for (unsigned int k = 0; k < count && k < times.size(); ++k) {
    double const t = times[k].value();
    if (t > 0.0 && t + interval == t) return false;
  }
  return true;
}

OxBasicStudy::OxBasicStudy() { OxBaseStudy::setNumThreadsForSimulations(1u); }

OxBasicStudy::OxBasicStudy(OxBasicStudy const& other)
    : OxBaseStudy(other),
      m_modificationVector(other.m_modificationVector),
      m_runTimeModificationVector(other.m_runTimeModificationVector),
      m_captureTimes(other.m_captureTimes),
      m_callbackIntervalInMs(other.m_callbackIntervalInMs),
      m_callbackIndex(other.m_callbackIndex),
      m_simulationTimeStep(other.m_simulationTimeStep),
      m_publishedState(other.m_publishedState),
      m_dataStorage(other.m_dataStorage),
      m_rowStorage(other.m_rowStorage) {
  // Taken from the registered member, so the copy's published index matches it whatever the copied
  // state held.
  m_publishedState.callbackIndex = m_callbackIndex.value();
}

OxBasicStudy::~OxBasicStudy() = default;

OxBasicStudy& OxBasicStudy::operator=(OxBasicStudy const& other) {
  if (this != &other) {
    OxBaseStudy::operator=(other);
    m_modificationVector = other.m_modificationVector;
    m_runTimeModificationVector = other.m_runTimeModificationVector;
    m_captureTimes = other.m_captureTimes;
    m_callbackIntervalInMs = other.m_callbackIntervalInMs;
    m_callbackIndex = other.m_callbackIndex;
    m_simulationTimeStep = other.m_simulationTimeStep;
    m_publishedState = other.m_publishedState;
    m_dataStorage = other.m_dataStorage;
    m_rowStorage = other.m_rowStorage;
    m_publishedState.callbackIndex = m_callbackIndex.value();
  }
  return *this;
}

// The published state and the stored rows are results of a run and are left out, so a study still
// equals its copy after running.
bool OxBasicStudy::operator==(OxBasicStudy const& other) const {
  return OxBaseStudy::operator==(other) && m_modificationVector == other.m_modificationVector &&
         m_runTimeModificationVector == other.m_runTimeModificationVector &&
         m_captureTimes == other.m_captureTimes && m_callbackIntervalInMs == other.m_callbackIntervalInMs &&
         m_callbackIndex == other.m_callbackIndex && m_simulationTimeStep == other.m_simulationTimeStep;
}

bool OxBasicStudy::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxBasicStudy const*>(other);
}

OxToken const& OxBasicStudy::classToken() { return OxSimStudy::OxBasicStudyToken; }

void OxBasicStudy::registerComponents() {
  OxBaseStudy::registerComponents();
  registerComponent(OxSimStudy::OxSimulationModificationVectorToken, &m_modificationVector);
  registerComponent(OxSimStudy::OxRunTimeSimulationModificationVectorToken, &m_runTimeModificationVector);
  registerComponent(OxSimStudy::OxCaptureTimesToken, &m_captureTimes);
  registerComponent(OxSimStudy::OxCallbackIntervalInMsToken, &m_callbackIntervalInMs);
  registerComponent(OxSimStudy::OxCallbackIndexToken, &m_callbackIndex);
  registerComponent(OxSimStudy::OxSimulationTimeStepToken, &m_simulationTimeStep);
}

// A read can change m_callbackIndex without going through setCallbackIndex, so the published copy
// is refreshed afterwards, even when the read reports failure.
bool OxBasicStudy::read(OxXmlReader& reader) {
  bool const result = OxBaseStudy::read(reader);
  m_publishedState.callbackIndex = m_callbackIndex.value();
  return result;
}

void OxBasicStudy::setCallbackIndex(unsigned int index) {
  m_callbackIndex.value() = index;
  m_publishedState.callbackIndex = index;
}

// Drops the rows of the previous run. The capture description is pushed first and the rows follow
// it, so row k is item k + 1. m_rowStorage is laid out here once and reused by captureRow, which
// therefore depends on this call.
void OxBasicStudy::beginCapture(OxSystemSimulation const& simulation, OxSystemDataCapture& capture) {
  m_dataStorage.clear();
  capture = simulation.storageSystemDataCapture();
  m_dataStorage.pushBack(capture);
  capture.allocateStorage(m_rowStorage);
}

// The row is stored even when captureData reports failure; the failure reaches the caller only
// through the result.
bool OxBasicStudy::captureRow(OxSystemSimulation const& simulation, OxSystemDataCapture& capture, double t) {
  bool const captured = capture.captureData(simulation);
  m_rowStorage.setTime(t);
  capture.storeData(m_rowStorage);
  m_dataStorage.pushBack(m_rowStorage);
  return captured;
}

bool OxBasicStudy::startSimulations(OxSystemSimulation& simulation) {
  Times const& simulationTimes = this->simulationTimes();
  Paths const& paths = endEffectorPaths();
  unsigned int const n = numberOfPathSteps();
  // At least one step is needed, since paths[0] is used before the loop.
  if (n == 0) {
    Ox::Print::instance().write(4,
                                "OxBasicStudy::startSimulations - the number of simulation time steps=%d or "
                                "end-effector path steps=%d is zero\n",
                                static_cast<int>(simulationTimes.size()), static_cast<int>(paths.size()));
    return false;
  }
  // Decided once: a subscription added during the run gets nothing from it.
  bool const publishing = this->publishing();
  if (publishing && m_callbackIntervalInMs.value() == 0) {
    // Every step would be put back for a publication at the same time.
    Ox::Print::instance().write(4, "OxBasicStudy::startSimulations - a callback interval of 0 ms never "
                                   "advances the time; nothing is run\n");
    return false;
  }
  unsigned int const m = m_captureTimes.size();
  if (!oxStudyTimesFinite(simulationTimes, n, "OxBasicStudy", "simulation") ||
      !oxStudyTimesFinite(m_captureTimes, m, "OxBasicStudy", "capture"))
    return false;
  // Milliseconds to seconds: 50 gives 0.05.
  double const interval = m_callbackIntervalInMs.value() / 1000.0;
  if (publishing && (!oxStudyIntervalMovesTimes(simulationTimes, n, interval) ||
                     !oxStudyIntervalMovesTimes(m_captureTimes, m, interval))) {
    Ox::Print::instance().write(4,
                                "OxBasicStudy::startSimulations - a callback interval of %u ms does not "
                                "advance the time at the latest times; nothing is run\n",
                                m_callbackIntervalInMs.value());
    return false;
  }

  OxSystemDataCapture capture;
  // The checks above return before this point, so a refused run changes neither the simulation nor
  // the rows of the last run.
  beginCapture(simulation, capture);
  bool result = m_modificationVector.modifySimulation(simulation);

  simulation.resetTime();
  // The first publication is due one interval after 0, not at 0 itself.
  double nextPublication = interval;
  // Here and below the call stands left of &&, so a failure is remembered but does not skip later
  // work.
  result = m_runTimeModificationVector.modifySimulation(0.0, simulation) && result;
  // Set ahead of the loop so that captures or publications earlier than the first simulation time
  // already run with the first placements.
  simulation.setDesiredPlacementVector(paths[0]);

  unsigned int i = 0;
  unsigned int j = 0;
  // Each pass handles the earliest pending time. With simulation times 0 and 0.5, no captures and
  // an interval of 0.2 s, the passes are 0, 0.2, 0.4 and 0.5, given a tolerance below these gaps;
  // the publication due at 0.6 is dropped because the lists are used up.
  while (i < n || j < m) {
    bool simulationStep = false;
    bool captureStep = false;
    double t = 0.0;
    // Times equal within the tolerance are served by one pass, and the row then carries the
    // simulation time.
    if (i < n && j < m && oxStudyTimesEqual(simulationTimes[i].value(), m_captureTimes[j].value())) {
      t = simulationTimes[i++].value();
      ++j;
      simulationStep = captureStep = true;
    } else if (i < n && (j >= m || simulationTimes[i].value() < m_captureTimes[j].value())) {
      t = simulationTimes[i++].value();
      simulationStep = true;
    } else {
      t = m_captureTimes[j++].value();
      captureStep = true;
    }

    bool publicationStep = false;
    if (publishing) {
      if (oxStudyTimesEqual(t, nextPublication)) {
        publicationStep = true;
      } else if (t > nextPublication + OxStudyTimeTolerance) {
        // Put the step back; first publish at the interval's time.
        if (simulationStep) --i;
        if (captureStep) --j;
        simulationStep = captureStep = false;
        t = nextPublication;
        publicationStep = true;
      }
    }

    result = m_runTimeModificationVector.modifySimulation(t, simulation) && result;
    // i has already moved past this step, so its entry is i - 1. A publication between two steps
    // instead commands the coming entry: at 0.2 between steps 0 and 0.5, paths[1] is set. A
    // capture on its own leaves the placements alone.
    if (simulationStep)
      simulation.setDesiredPlacementVector(paths[i - 1]);
    else if (publicationStep && i > 0 && i < n && t > simulationTimes[i - 1].value())
      simulation.setDesiredPlacementVector(paths[i]);
    // Repeated so that the run-time modifications also act on the placements just set.
    result = m_runTimeModificationVector.modifySimulation(t, simulation) && result;
    // Must precede both publishing and capturing, which report the state at t.
    result = simulation.calculateState(t, m_publishedState.systemState) && result;
    if (publicationStep) {
      publish();
      // Counted from the time actually used, which may differ from the planned one by up to the
      // tolerance.
      nextPublication = t + interval;
    }
    if (captureStep) result = captureRow(simulation, capture, t) && result;
  }
  return result;
}

// The capture at 2.3 s lies beyond the self-test path, which ends at 0.5 s, so the run also covers
// the stretch where only captures and publications remain.
OxBasicStudy OxBasicStudy::testObject() {
  OxBasicStudy study;
  OxSimulationModificationVector modifications;
  modifications.pushBack(OxDesiredPlacementModification::testObject());
  modifications.pushBack(OxJointActuatorModification::testObject());
  modifications.pushBack(OxMassPropertyModification::testObject());
  study.setModificationVector(modifications);
  study.setRunTimeModificationVector(OxRunTimeSimulationModificationVector::testObject());
  Times captureTimes;
  captureTimes.pushBack(OxXmlBasicType<double>(2.3));
  study.setCaptureTimes(captureTimes);
  study.setCallbackIndex(0u);
  study.setCallbackIntervalInMs(50u);
  study.setSimulationTimeStep(0.05);
  return study;
}

bool OxBasicStudy::selfTest() const {
  OxBasicStudy const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxBasicStudy.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  OxBasicStudy run = sample;
  // Without this path the sample has no simulation times and the run would be refused.
  setSelfTestPath(run, simulation);
  unsigned int id = 0;
  // Subscribed before the start, because startSimulations decides once whether it publishes. The
  // callback holds `run` by reference, so `run` has to outlive the subscription.
  run.subscribe(id, [&run](OxIndexManipulatorsSytemState const& s) { run.consumerCallback(s); });
  result = run.startSimulations(simulation) && result;
  run.unsubscribe(id);
  return result;
}
