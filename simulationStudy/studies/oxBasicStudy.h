#ifndef OX_SIMULATIONSTUDY_STUDIES_OXBASICSTUDY_H
#define OX_SIMULATIONSTUDY_STUDIES_OXBASICSTUDY_H

#include "simulationAnalysis/capture/oxDataCaptureType.h"
#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "simulationAnalysis/storage/oxSystemDataStorage.h"
#include "simulationAnalysis/storage/oxSystemDataVector.h"
#include "simulationStudy/callback/oxStateCallback.h"
#include "simulationStudy/modifications/oxRunTimeSimulationModificationVector.h"
#include "simulationStudy/modifications/oxSimulationModificationVector.h"
#include "simulationStudy/studies/oxBaseStudy.h"

/// One run of a simulation: modifications before the run, the timed path
/// and the run-time modifications during it, rows captured at
/// "captureTimes" and the state published every "callbackIntervalInMs" of
/// simulated time while somebody subscribes. Always runs on the caller's
/// thread ("numberOfThreads" is kept at 1). Element "basicStudy".
///
/// Copies start without subscribers; an assigned study keeps its own.
/// Equality compares the written members only.
class OxBasicStudy : public OxBaseStudy {
public:
  typedef OxStateCallback::Subscriber Subscriber;

  OxBasicStudy();
  OxBasicStudy(OxBasicStudy const& other);
  OxBasicStudy& operator=(OxBasicStudy const& other);
  ~OxBasicStudy() override;

  bool operator==(OxBasicStudy const& other) const;
  bool operator!=(OxBasicStudy const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  /// No effect: a basic study never starts threads.
  void setNumThreadsForSimulations(unsigned int) override {}
  /// Changes `simulation` in place and steps it to the last time. False,
  /// with a type-4 message and nothing changed, when there is no time or no
  /// path entry, when a simulation or capture time is infinite or NaN, or
  /// when a subscriber is waiting and the interval is 0.
  /// False also when a modification, a state calculation or a capture
  /// failed; the run still goes on to its end.
  bool startSimulations(OxSystemSimulation& simulation) override;

  virtual OxSimulationModificationVector const& modificationVector() const { return m_modificationVector; }
  virtual void setModificationVector(OxSimulationModificationVector const& v) { m_modificationVector = v; }
  virtual OxRunTimeSimulationModificationVector const& runTimeModificationVector() const {
    return m_runTimeModificationVector;
  }
  virtual void setRunTimeModificationVector(OxRunTimeSimulationModificationVector const& v) {
    m_runTimeModificationVector = v;
  }
  virtual Times const& captureTimes() const { return m_captureTimes; }
  virtual void setCaptureTimes(Times const& times) { m_captureTimes = times; }
  /// The capture description of the last run followed by its rows.
  virtual OxSystemDataVector const& dataStorage() const { return m_dataStorage; }
  virtual unsigned int callbackIntervalInMs() const { return m_callbackIntervalInMs.value(); }
  virtual void setCallbackIntervalInMs(unsigned int ms) { m_callbackIntervalInMs.value() = ms; }
  virtual unsigned int callbackIndex() const { return m_callbackIndex.value(); }
  /// Also the index of every state published from now on.
  virtual void setCallbackIndex(unsigned int index);
  virtual double simulationTimeStep() const { return m_simulationTimeStep.value(); }
  virtual void setSimulationTimeStep(double step) { m_simulationTimeStep.value() = step; }
  /// May come from any thread; see OxStateCallback.
  virtual bool subscribe(unsigned int& id, Subscriber f) const { return m_stateCallback.subscribe(id, f); }
  virtual bool unsubscribe(unsigned int const& id) const { return m_stateCallback.unsubscribe(id); }

  /// A ready subscriber that does nothing.
  void consumerCallback(OxIndexManipulatorsSytemState const&) {}

  void registerComponents() override;
  /// The compound read; states published from then on carry the index read.
  bool read(OxXmlReader& reader) override;
  OxXmlObject* clone() const override { return new OxBasicStudy(*this); }
  OxXmlObject* newObject() const override { return new OxBasicStudy(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxBasicStudy.xml", copies, and a run of the test
  /// simulation at 0 and 0.5 with its own placements and a subscriber.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxBasicStudy(); }
  static OxBasicStudy nullObject() { return OxBasicStudy(); }
  /// Three simulation modifications, one path modification, capture time
  /// 2.3, index 0, interval 50 ms, time step 0.05.
  static OxBasicStudy testObject();

protected:
  /// Starts a run's captured data: the capture description of `simulation`
  /// copied into `capture`, into the vector, and the row storage sized.
  void beginCapture(OxSystemSimulation const& simulation, OxSystemDataCapture& capture);
  /// Captures one row at t (path point index kept unless given) and appends it.
  bool captureRow(OxSystemSimulation const& simulation, OxSystemDataCapture& capture, double t);
  bool publishing() const { return m_stateCallback.numSubscribers() != 0; }
  bool publish() { return m_stateCallback.publish(m_publishedState); }
  OxManipulatorSystemState& publishedSystemState() { return m_publishedState.systemState; }
  OxSystemDataStorage& rowStorage() { return m_rowStorage; }

private:
  OxSimulationModificationVector m_modificationVector;
  OxRunTimeSimulationModificationVector m_runTimeModificationVector;
  Times m_captureTimes;
  OxXmlBasicType<unsigned int> m_callbackIntervalInMs{100u};
  OxXmlBasicType<unsigned int> m_callbackIndex{0u};
  OxXmlBasicType<double> m_simulationTimeStep{0.1};

  OxIndexManipulatorsSytemState m_publishedState;
  OxSystemDataVector m_dataStorage;
  OxSystemDataStorage m_rowStorage;
  mutable OxStateCallback m_stateCallback;
};

/// Two times within this many seconds count as one.
constexpr double OxStudyTimeTolerance = 1e-6;

inline bool oxStudyTimesEqual(double a, double b) {
  return a <= b + OxStudyTimeTolerance && b <= a + OxStudyTimeTolerance;
}

/// True when the first `count` entries of `times` are finite. Otherwise a
/// type-4 message "<owner>::startSimulations - <kind> time <k> is <value>;
/// ..." names the first that is not, and false: the steps put in before
/// an infinite time would never reach it.
bool oxStudyTimesFinite(OxBaseStudy::Times const& times, unsigned int count, char const* owner, char const* kind);

/// True when steps of `interval` (s, positive) move the time at each of the
/// first `count` entries of `times`: a step put where t + interval == t
/// before a later time would be put there again without end.
bool oxStudyIntervalMovesTimes(OxBaseStudy::Times const& times, unsigned int count, double interval);

#endif
