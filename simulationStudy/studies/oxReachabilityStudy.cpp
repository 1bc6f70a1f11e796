/*
 * Steps a simulation through its path and tests at the chosen destinations whether the end
 * effectors reached their targets. The tolerances travel in a reach-target capture type that must
 * be in the simulation's capture description before startSimulations, which refuses to run without
 * one. After its checks the run goes to startSimulationLoop, which mixes path times with evenly
 * spaced intermediate steps, captures a row at each destination and lets targetsReached judge that
 * row. Destination flags select path points by index; an empty list selects all of them.
 */
#include "simulationStudy/studies/oxReachabilityStudy.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationAnalysis/capture/oxEndEffectorDataCapture.h"
#include "simulationAnalysis/capture/oxManipulatorDataCapture.h"
#include "simulationAnalysis/capture/oxReachTargetDataCaptureType.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxReachabilityStudy::OxReachabilityStudy(OxReachabilityStudy const& other)
    : OxBasicStudy(other),
      m_translationTolerance(other.m_translationTolerance),
      m_orientationTolerance(other.m_orientationTolerance),
      m_abortSimulation(other.m_abortSimulation),
      m_destinationFlags(other.m_destinationFlags),
      m_allDestinations(other.m_allDestinations) {}

OxReachabilityStudy::~OxReachabilityStudy() = default;

OxReachabilityStudy& OxReachabilityStudy::operator=(OxReachabilityStudy const& other) {
  if (this != &other) {
    OxBasicStudy::operator=(other);
    m_translationTolerance = other.m_translationTolerance;
    m_orientationTolerance = other.m_orientationTolerance;
    m_abortSimulation = other.m_abortSimulation;
    m_destinationFlags = other.m_destinationFlags;
    m_allDestinations = other.m_allDestinations;
  }
  return *this;
}

// m_allDestinations is left out because setDestinationFlags and read derive it from the flags,
// which are compared.
bool OxReachabilityStudy::operator==(OxReachabilityStudy const& other) const {
  return OxBasicStudy::operator==(other) && m_translationTolerance == other.m_translationTolerance &&
         m_orientationTolerance == other.m_orientationTolerance && m_abortSimulation == other.m_abortSimulation &&
         m_destinationFlags == other.m_destinationFlags;
}

bool OxReachabilityStudy::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxReachabilityStudy const*>(other);
}

OxToken const& OxReachabilityStudy::classToken() { return OxSimStudy::OxReachabilityStudyToken; }

void OxReachabilityStudy::registerComponents() {
  OxBasicStudy::registerComponents();
  registerComponent(OxSimStudy::OxTranslationToleranceToken, &m_translationTolerance);
  registerComponent(OxSimStudy::OxOrientationToleranceToken, &m_orientationTolerance);
  registerComponent(OxSimStudy::OxAbortSimulationToken, &m_abortSimulation);
  registerComponent(OxSimStudy::OxDestinationFlagsToken, &m_destinationFlags);
}

// Reading fills the registered flags directly, bypassing setDestinationFlags, so m_allDestinations
// has to be derived again here, even after a failed read.
bool OxReachabilityStudy::read(OxXmlReader& reader) {
  bool const result = OxBasicStudy::read(reader);
  m_allDestinations = m_destinationFlags.size() == 0;
  return result;
}

// Capture times follow the simulation times, since rows are taken at path points and not at times
// of their own.
void OxReachabilityStudy::setSimulationTimes(Times const& times) {
  OxBasicStudy::setSimulationTimes(times);
  OxBasicStudy::setCaptureTimes(times);
}

void OxReachabilityStudy::setDestinationFlags(Flags const& flags) {
  m_destinationFlags = flags;
  m_allDestinations = flags.size() == 0;
}

// The flag list may be shorter than the path and then cuts the run short: 5 path steps with 3
// flags give 3 destinations, and the last two steps are not visited. Surplus flags are ignored.
unsigned int OxReachabilityStudy::numberOfDestinations() const {
  unsigned int const n = numberOfPathSteps();
  if (m_allDestinations) return n;
  return m_destinationFlags.size() < n ? m_destinationFlags.size() : n;
}

// Works on a copy of the capture description and sets it back at the end. The tolerances are taken
// at the time of the call, so after changing them on the study this has to be called again.
// startSimulations does not call it.
void OxReachabilityStudy::addReachTargetDataCaptureType(OxSystemSimulation& simulation) const {
  OxSystemDataCapture capture(simulation.storageSystemDataCapture());
  OxReachTargetDataCaptureType type;
  type.setTranslationTolerance(m_translationTolerance.value());
  type.setOrientationTolerance(m_orientationTolerance.value());
  unsigned int const manipulators = simulation.statedSystem().system().numberOfManipulators();
  for (unsigned int m = 0; m < manipulators; ++m)
    capture.addEndEffectorDataCaptureType(m, type, simulation.endEffectorSet(m).endEffectors().size());
  simulation.setStorageSystemDataCapture(capture);
}

namespace {

/// The reach-target type of one end-effector capture, or none.
OxReachTargetDataCaptureType const* reachTargetType(OxEndEffectorDataCapture const& capture) {
  // The cast yields null both when the lookup finds nothing and when it finds another class, so
  // callers need a single null test.
  return dynamic_cast<OxReachTargetDataCaptureType const*>(
      capture.dataCaptureType(OxReachTargetDataCaptureType::classToken()));
}

}  // namespace

bool OxReachabilityStudy::hasReachTargetType(OxSystemDataCapture const& capture) {
  auto const& manipulators = capture.manipulatorDataCaptureVector();
  for (unsigned int m = 0; m < manipulators.size(); ++m) {
    auto const& endEffectors = manipulators[m].endEffectorDataCaptureVector();
    for (unsigned int e = 0; e < endEffectors.size(); ++e)
      if (reachTargetType(endEffectors[e]) != nullptr) return true;
  }
  return false;
}

// Judges the values that the latest captureRow left in the capture, so it must run after it. End
// effectors without a reach-target type, or with too few values, are skipped and count as reached.
// It does not stop at the first miss, so the messages cover every end effector that failed.
bool OxReachabilityStudy::targetsReached(double t, OxSystemSimulation const&, OxSystemDataCapture const& capture) {
  Ox::Print& print = Ox::Print::instance();
  bool reached = true;
  auto const& manipulators = capture.manipulatorDataCaptureVector();
  for (unsigned int m = 0; m < manipulators.size(); ++m) {
    auto const& endEffectors = manipulators[m].endEffectorDataCaptureVector();
    for (unsigned int e = 0; e < endEffectors.size(); ++e) {
      OxReachTargetDataCaptureType const* type = reachTargetType(endEffectors[e]);
      if (type == nullptr) continue;
      OxDataCaptureType::Values const& values = type->data();
      if (values.size() < OxReachTargetDataCaptureType::theDataSize) continue;
      if (values[0] == 1.0) continue;
      int const mi = static_cast<int>(m);
      int const ei = static_cast<int>(e);
      print.write(4, "Time: %f\n", t);
      print.write(4, "Translation error of Manip %d EE %d: %f\n", mi, ei, values[1].value());
      print.write(4, "Orientation error of Manip %d EE %d: %f\n", mi, ei, values[2].value());
      if (values[17] == 1.0) print.write(4, "Manipulator %d hits a joint limit.\n", mi);
      if (values[18] == 1.0) print.write(4, "Manipulator %d hits a singularity.\n", mi);
      if (values[19] == 1.0) print.write(4, "Manipulator %d has a collision.\n", mi);
      reached = false;
    }
  }
  return reached;
}

// All checks come before beginCapture and the modifications, so a refused run leaves the
// simulation and the earlier captured data as they were.
bool OxReachabilityStudy::startSimulations(OxSystemSimulation& simulation) {
  Ox::Print& print = Ox::Print::instance();
  unsigned int n = numberOfPathSteps();
  if (m_destinationFlags.size() != 0 && m_destinationFlags.size() < n) n = m_destinationFlags.size();
  if (n == 0) {
    print.write(4,
                "OxReachabilityStudy::startSimulations - the number of simulation time steps=%d or "
                "end-effector path steps=%d is zero\n",
                static_cast<int>(simulationTimes().size()), static_cast<int>(endEffectorPaths().size()));
    return false;
  }
  if (!oxStudyTimesFinite(simulationTimes(), n, "OxReachabilityStudy", "simulation")) return false;
  // Asked once and passed on, so subscribers coming or going during the run do not change the step
  // width. With a subscriber and 50 ms the interval is 0.05 s; without one the simulation time
  // step is used and the intermediate states are calculated but not published.
  bool const publishing = this->publishing();
  double const interval = publishing ? callbackIntervalInMs() / 1000.0 : simulationTimeStep();
  // Written as a negation so that NaN is refused too.
  if (!(interval > 0.0)) {
    // The intermediate time would never pass the next simulation time.
    print.write(4, "OxReachabilityStudy::startSimulations - the interval of the intermediate steps is %g s; "
                   "it must be positive\n", interval);
    return false;
  }
  // At a time of 1e17 s, for example, adding 0.05 gives the same double again, and the loop would
  // repeat that intermediate step forever.
  if (!oxStudyIntervalMovesTimes(simulationTimes(), n, interval)) {
    print.write(4, "OxReachabilityStudy::startSimulations - the interval of the intermediate steps is %g s; "
                   "it does not advance the time at the latest simulation times; nothing is run\n", interval);
    return false;
  }
  if (!hasReachTargetType(simulation.storageSystemDataCapture())) {
    print.write(4, "OxReachabilityStudy::startSimulations - the capture description holds no reach-target "
                   "capture type; nothing could be tested (see addReachTargetDataCaptureType)\n");
    return false;
  }

  OxSystemDataCapture description;
  beginCapture(simulation, description);
  bool const modified = modificationVector().modifySimulation(simulation);
  // The loop is called before "modified" is looked at, so a failed modification makes the result
  // false but does not prevent the run.
  return startSimulationLoop(simulation, publishing, interval) && modified;
}

// Each pass handles one time: a path time, an intermediate time, or both when they coincide within
// the tolerance. With times 0 and 0.5 and interval 0.2 the passes are 0, 0.2, 0.4 and 0.5; only 0
// and 0.5 can give rows.
bool OxReachabilityStudy::startSimulationLoop(OxSystemSimulation& simulation, bool publishing, double interval) {
  Times const& times = simulationTimes();
  Paths const& paths = endEffectorPaths();
  unsigned int const n = numberOfDestinations();
  if (!(interval > 0.0)) return false;
  if (!oxStudyTimesFinite(times, n, "OxReachabilityStudy", "simulation")) return false;
  if (!oxStudyIntervalMovesTimes(times, n, interval)) return false;

  OxSystemDataCapture capture(simulation.storageSystemDataCapture());
  simulation.resetTime();
  double nextIntermediate = interval;
  bool result = runTimeModificationVector().modifySimulation(0.0, simulation);
  // Intermediate steps before the first path time already aim at the first placement: with a first
  // time of 0.5 and interval 0.2, the steps at 0.2 and 0.4 have k = 0 and set none themselves.
  if (n > 0) simulation.setDesiredPlacementVector(paths[0]);

  unsigned int i = 0;
  while (i < n) {
    double t = times[i].value();
    unsigned int k = i + 1;
    bool simulationStep = true;
    bool intermediateStep = false;
    if (oxStudyTimesEqual(t, nextIntermediate)) {
      intermediateStep = true;
    } else if (t > nextIntermediate + OxStudyTimeTolerance) {
      // Simulation time i is taken again in the next pass.
      simulationStep = false;
      t = nextIntermediate;
      intermediateStep = true;
      k = i;
    }

    // The call stands left of "&& result" so that it still runs after an earlier failure; the same
    // holds for calculateState and captureRow below.
    result = runTimeModificationVector().modifySimulation(t, simulation) && result;
    if (simulationStep)
      simulation.setDesiredPlacementVector(paths[k - 1]);
    else if (k > 0 && k < n && t > times[k - 1].value())
      simulation.setDesiredPlacementVector(paths[k]);
    // Modifications and the desired placement must be in place before this. An intermediate step
    // between two path points aims at the later one.
    result = simulation.calculateState(t, publishedSystemState()) && result;
    if (intermediateStep) {
      if (publishing) publish();
      // Counts from the time just taken, so after a coinciding path time the next step is one
      // interval after that path time.
      nextIntermediate = t + interval;
    }
    // With no flags the first test short-circuits and the empty list is not indexed; otherwise n
    // is at most the number of flags, so k - 1 is in range.
    if (simulationStep && (m_allDestinations || m_destinationFlags[k - 1].value())) {
      // Must precede captureRow, which keeps the index it finds in the row storage.
      rowStorage().setPathPointIndex(k - 1);
      result = captureRow(simulation, capture, t) && result;
      if (!targetsReached(t, simulation, capture)) {
        result = false;
        if (m_abortSimulation.value()) {
          Ox::Print::instance().write(4, "OxReachabilityStudy::startSimulations() - target not reached. "
                                         "Abort simulation.\n");
          // The row of the missed target is already captured, so an aborted run keeps its rows up
          // to and including that one.
          break;
        }
      }
    }
    i = k;
  }
  return result;
}

OxReachabilityStudy OxReachabilityStudy::testObject() {
  OxReachabilityStudy study;
  // Assigns only the base part, leaving the members of this class at their defaults. It also
  // bypasses setSimulationTimes, so the sample keeps the basic study's own capture times.
  static_cast<OxBasicStudy&>(study) = OxBasicStudy::testObject();
  study.setTranslationTolerance(0.001);
  study.setOrientationTolerance(0.001);
  return study;
}

bool OxReachabilityStudy::selfTest() const {
  OxReachabilityStudy const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxReachabilityStudy.xml", classToken());
  OxReachabilityStudy study;
  Times times;
  times.pushBack(OxXmlBasicType<double>(0.0));
  times.pushBack(OxXmlBasicType<double>(0.5));
  study.setSimulationTimes(times);
  unsigned int id = 0;
  result = study.subscribe(id, [&study](OxIndexManipulatorsSytemState const& s) { study.consumerCallback(s); }) &&
           result;
  // Unsubscribes before "study" goes out of scope, as the subscriber holds a reference to it. No
  // simulation is run here.
  return study.unsubscribe(id) && result;
}
