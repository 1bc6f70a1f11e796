#ifndef OX_CONTROL_PATHS_OXGUIDEFRAMEPATH_H
#define OX_CONTROL_PATHS_OXGUIDEFRAMEPATH_H

#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "function/oxUnitaryMapContainer.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Recorded guide frames: per sample, the desired end-effector placements of
/// every manipulator, with the sample times in a parallel vector in
/// increasing order. Playback works as the state path's: a forward search
/// from the last time index (a mutable cache), optional repetition through a
/// transition of transitionPeriod seconds blended by the unitary map.
/// Documents name it "guideFramePath" (OxControl::OxGuideFramePathToken);
/// reading leaves the run-time members as they were.
class OxGuideFramePath : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxManipulatorEndEffectorPlacement> Placements;
  typedef OxXmlVectorType<Placements> PlacementSamples;
  typedef OxXmlVectorType<OxXmlBasicType<double> > Times;
  // A fixed underlying type: a method read or passed as any int is a value
  // the playback can refuse, not undefined behaviour.
  enum OxInterpolationMethod : int { LINEAR_INTERPOLATION = 0, NEAREST_SAMPLE = 1 };

  OxGuideFramePath() = default;
  OxGuideFramePath(OxGuideFramePath const& other);
  OxGuideFramePath& operator=(OxGuideFramePath const& other);
  ~OxGuideFramePath() override = default;
  /// Everything but the repeat flag.
  bool operator==(OxGuideFramePath const& other) const;
  bool operator!=(OxGuideFramePath const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  /// Removes every sample and time; the last time index becomes 0.
  virtual void reset();
  /// Appends the sample at time t (seconds) when the path is empty or t lies
  /// at least the minimum spacing (less a rounding tolerance) after the time
  /// at the last time index; closer samples are ignored.
  virtual void add(Placements const& placements, double t);
  virtual double minTimeBetweenSample() const { return m_minTimeBetweenSample; }
  virtual void setMinTimeBetweenSample(double dt) { m_minTimeBetweenSample = dt; }
  virtual Times const& timeVec() const { return m_timeVector; }
  /// Replaces the times without any check.
  virtual void setTimeVec(Times const& times) { m_timeVector = times; }
  virtual PlacementSamples const& manFrameVec2D() const { return m_manipulatorFrameVectorVector; }
  /// Replaces the samples without any check.
  virtual void setManFrameVec2D(PlacementSamples const& samples) { m_manipulatorFrameVectorVector = samples; }
  /// The placements at time t: the end samples outside the recorded span,
  /// the interpolation (method 0) or the nearer (method 1) of the bracketing
  /// samples inside it, the blend towards the first sample in a repeating
  /// transition. out is sized to the samples' placement count. False for an
  /// empty path, a time before the last time index, an unknown method, or
  /// times and samples that do not match.
  virtual bool getFrameVec(double t, Placements& out, OxInterpolationMethod method) const;
  virtual unsigned int getSize() const { return m_manipulatorFrameVectorVector.size(); }
  virtual unsigned int lastTimeIndex() const { return m_lastTimeIndex; }
  virtual double transitionPeriod() const { return m_transitionPeriod.value(); }
  virtual void setTransitionPeriod(double period) { m_transitionPeriod.value() = period; }
  virtual bool repeatPath() const { return m_repeatPath; }
  virtual void setRepeatPath(bool repeat) { m_repeatPath = repeat; }
  virtual OxUnitaryMapContainer const& unitaryMapContainer() const { return m_unitaryMapContainer; }
  virtual void setUnitaryMapContainer(OxUnitaryMapContainer const& map) { m_unitaryMapContainer = map; }

  static OxGuideFramePath nullObject() { return OxGuideFramePath(); }
  /// One sample of two placement test objects added twice at time 0 (the
  /// second add is ignored).
  static OxGuideFramePath testObject();
  static OxXmlObject* creator() { return new OxGuideFramePath(); }

private:
  /// Out := a blend of samples a and b at s, placement by placement, sized to
  /// a's count; a placement that b lacks or holds differently stays a's.
  void blend(Placements const& a, Placements const& b, double s, Placements& out) const;

  PlacementSamples m_manipulatorFrameVectorVector;
  Times m_timeVector;
  OxXmlBasicType<double> m_transitionPeriod{1.0};
  OxUnitaryMapContainer m_unitaryMapContainer;
  mutable unsigned int m_lastTimeIndex = 0;
  double m_minTimeBetweenSample = 0.1;
  bool m_repeatPath = false;
};

extern template class OxXmlVectorType<OxXmlVectorType<OxManipulatorEndEffectorPlacement> >;

#endif
