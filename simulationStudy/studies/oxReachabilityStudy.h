#ifndef OX_SIMULATIONSTUDY_STUDIES_OXREACHABILITYSTUDY_H
#define OX_SIMULATIONSTUDY_STUDIES_OXREACHABILITYSTUDY_H

#include "simulationStudy/studies/oxBasicStudy.h"

/// A basic study that asks, at each destination of its timed path, whether
/// every end-effector reached its target within the tolerances. It steps
/// the simulation through the simulation times with intermediate steps
/// every "callbackIntervalInMs" (with a subscriber, which gets them) or
/// every "simulationTimeStep" (without), captures one row per destination
/// and reads the verdict of each end-effector's reach-target capture type.
/// "captureTimes" follows "simulationTimes" and is not used by the run.
/// Destination k is simulation time k when flag k of "destinationFlags" is
/// set, or every simulation time when the list is empty.
/// Element "reachabilityStudy".
class OxReachabilityStudy : public OxBasicStudy {
public:
  typedef OxXmlVectorType<OxXmlBasicType<bool> > Flags;

  OxReachabilityStudy() = default;
  OxReachabilityStudy(OxReachabilityStudy const& other);
  OxReachabilityStudy& operator=(OxReachabilityStudy const& other);
  ~OxReachabilityStudy() override;

  bool operator==(OxReachabilityStudy const& other) const;
  bool operator!=(OxReachabilityStudy const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  bool read(OxXmlReader& reader) override;
  /// Also the capture times.
  void setSimulationTimes(Times const& times) override;
  /// No effect: the capture times follow the simulation times.
  void setCaptureTimes(Times const&) override {}
  /// Changes `simulation` in place. False, with a type-4 message and nothing
  /// changed, when there is no destination, when a simulation time is
  /// infinite or NaN, when the interval of the intermediate steps is not
  /// positive, or when the capture description
  /// holds no reach-target capture type (call addReachTargetDataCaptureType
  /// first). False also when a target was missed (after an abort too), or a
  /// modification, state calculation or capture failed.
  bool startSimulations(OxSystemSimulation& simulation) override;

  virtual double translationTolerance() const { return m_translationTolerance.value(); }
  virtual void setTranslationTolerance(double value) { m_translationTolerance.value() = value; }
  virtual double orientationTolerance() const { return m_orientationTolerance.value(); }
  virtual void setOrientationTolerance(double value) { m_orientationTolerance.value() = value; }
  virtual bool abortSimulationWhenTargetsNotReached() const { return m_abortSimulation.value(); }
  virtual void setAbortSimulationWhenTargetsNotReached(bool abort) { m_abortSimulation.value() = abort; }
  virtual Flags const& destinationFlags() const { return m_destinationFlags; }
  virtual void setDestinationFlags(Flags const& flags);
  /// Adds a reach-target type with the study's tolerances to every
  /// end-effector of every manipulator of the simulation's capture description.
  virtual void addReachTargetDataCaptureType(OxSystemSimulation& simulation) const;
  /// True when every end-effector with a reach-target type in `capture` has
  /// reached its target; each miss is reported (time, errors, limits hit).
  virtual bool targetsReached(double t, OxSystemSimulation const& simulation,
                              OxSystemDataCapture const& capture);
  /// The stepping loop; `interval` (seconds, positive) separates the
  /// intermediate steps, which are published when `publishing`. False at
  /// once for an interval that is not positive, and with the message of
  /// startSimulations for a simulation time that is not finite.
  virtual bool startSimulationLoop(OxSystemSimulation& simulation, bool publishing, double interval);

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxReachabilityStudy(*this); }
  OxXmlObject* newObject() const override { return new OxReachabilityStudy(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxReachabilityStudy.xml", copies, and a subscription
  /// taken and given back.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxReachabilityStudy(); }
  static OxReachabilityStudy nullObject() { return OxReachabilityStudy(); }
  /// The basic study's sample with both tolerances 0.001.
  static OxReachabilityStudy testObject();
  /// Whether a capture description holds a reach-target type anywhere.
  static bool hasReachTargetType(OxSystemDataCapture const& capture);

private:
  /// The destinations: the path steps, limited by the flags when given.
  unsigned int numberOfDestinations() const;

  OxXmlBasicType<double> m_translationTolerance{0.001};
  OxXmlBasicType<double> m_orientationTolerance{0.001};
  OxXmlBasicType<bool> m_abortSimulation{true};
  Flags m_destinationFlags;
  bool m_allDestinations = true;
};

#endif
