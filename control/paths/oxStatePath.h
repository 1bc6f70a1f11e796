#ifndef OX_CONTROL_PATHS_OXSTATEPATH_H
#define OX_CONTROL_PATHS_OXSTATEPATH_H

#include "function/oxUnitaryMapContainer.h"
#include "manipulator/state/oxManipSysState.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Recorded system states in increasing time order, replayed by time. A
/// repeating path runs on after its last state through a transition of
/// transitionPeriod seconds back to the first state, blended by the unitary
/// map, and starts over; when the last state's time plus the period is 0
/// there is no cycle, and it plays as a path that does not repeat. Queries
/// search forward from the last time index
/// (a mutable cache), so playing forward visits each state once; a query
/// earlier than that index fails unless it reaches either end of the path.
/// Documents name it "statePath" (OxControl::OxStatePathToken); reading
/// leaves the run-time members (index, spacing, repeat flag) as they were.
class OxStatePath : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxManipulatorSystemState> StateVector;
  // A fixed underlying type: a method read or passed as any int is a value
  // the playback can refuse, not undefined behaviour.
  enum OxInterpolationMethod : int { LINEAR_INTERPOLATION = 0 };

  OxStatePath() = default;
  OxStatePath(OxStatePath const& other);
  OxStatePath& operator=(OxStatePath const& other);
  ~OxStatePath() override = default;
  /// Everything but the repeat flag.
  bool operator==(OxStatePath const& other) const;
  bool operator!=(OxStatePath const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  /// Removes every state; the last time index becomes 0.
  virtual void reset();
  /// Appends the state when the path is empty or the state lies at least the
  /// minimum spacing (less a rounding tolerance) after the state at the last
  /// time index; closer states are ignored.
  virtual void add(OxManipulatorSystemState const& state);
  virtual double minTimeBetweenSample() const { return m_minTimeBetweenSample; }
  virtual void setMinTimeBetweenSample(double dt) { m_minTimeBetweenSample = dt; }
  /// The state at time t (seconds): the end states outside the recorded
  /// span, the interpolation of the bracketing states inside it, the blend
  /// towards the first state in a repeating transition (with forward
  /// difference velocities). False for an empty path, a time before the last
  /// time index, or a method other than linear inside the span.
  virtual bool getState(double t, OxManipulatorSystemState& out, OxInterpolationMethod method) const;
  virtual unsigned int getSize() const { return m_stateVector.size(); }
  virtual unsigned int lastTimeIndex() const { return m_lastTimeIndex; }
  virtual double transitionPeriod() const { return m_transitionPeriod.value(); }
  virtual void setTransitionPeriod(double period) { m_transitionPeriod.value() = period; }
  virtual bool repeatPath() const { return m_repeatPath; }
  virtual void setRepeatPath(bool repeat) { m_repeatPath = repeat; }
  virtual OxUnitaryMapContainer const& unitaryMapContainer() const { return m_unitaryMapContainer; }
  virtual void setUnitaryMapContainer(OxUnitaryMapContainer const& map) { m_unitaryMapContainer = map; }
  /// The velocity that moves `from` to `to` in dt seconds: joint rates sized
  /// to from's joints, the base's linear rate, and its angular velocity from
  /// the componentwise quaternion rate. dt exactly 0 changes nothing.
  virtual void computeVelocityState(double dt, OxPositionState const& from, OxPositionState const& to,
                                    OxVelocityState& out) const;

  virtual StateVector const& stateVector() const { return m_stateVector; }

  static OxStatePath nullObject() { return OxStatePath(); }
  /// The state test object added twice (the second add is ignored).
  static OxStatePath testObject();
  static OxXmlObject* creator() { return new OxStatePath(); }

private:
  bool transition(double t, OxManipulatorSystemState& out) const;

  StateVector m_stateVector;
  OxXmlBasicType<double> m_transitionPeriod{1.0};
  OxUnitaryMapContainer m_unitaryMapContainer;
  mutable unsigned int m_lastTimeIndex = 0;
  double m_minTimeBetweenSample = 0.1;
  bool m_repeatPath = false;
};

extern template class OxXmlVectorType<OxManipulatorSystemState>;

#endif
