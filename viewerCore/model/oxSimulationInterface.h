#ifndef OX_VIEWERCORE_MODEL_OXSIMULATIONINTERFACE_H
#define OX_VIEWERCORE_MODEL_OXSIMULATIONINTERFACE_H

#include <string>
#include <vector>

#include "control/paths/oxGuideFramePath.h"
#include "control/paths/oxStatePath.h"
#include "control/position/oxPosContSystem.h"
#include "manipulator/stated/oxPluginHWInterface.h"
#include "xml/oxToken.h"

class OxCoordinateSystemTransformation;
class OxManipulatorSystemState;
class OxSystemSimulation;

namespace OxViewer {
/// Root elements of the path files: the simulation namespace and
/// "statePath" or "guideFramePath".
extern OxToken const OxStatePathToken;
extern OxToken const OxGuideFramePathToken;
}  // namespace OxViewer

/// What the viewer steps the shown simulation through, once per frame: it
/// hands the desired end-effector placements to the simulation and lets it
/// compute the state at a simulated time, records states and placements, or
/// plays a recording back. Without external control, a file of the
/// demonstration's shape (two manipulators of two or three end-effectors, or
/// 35 whose first two have two) follows a built-in motion, unless a hardware
/// plug-in is loaded: then the joints belong to real hardware.
///
/// Placements and frames are in the system frame, times in seconds. Used on
/// one thread; nothing is locked.
class OxSimulationInterface {
public:
  enum OxAnimationMode : int { Live = 0, Recording = 1, Playback = 2 };
  enum OxAnimationTarget : int { ManipulatorStates = 0, GuideFrames = 1 };
  typedef OxPositionControlSystem::Placements Placements;
  typedef OxPositionControlSystem::Velocities Velocities;

  OxSimulationInterface() = default;
  /// Copies everything but the hardware bridge, which starts afresh.
  OxSimulationInterface(OxSimulationInterface const& other);
  /// Copies everything but the hardware bridge, which stays as it was.
  OxSimulationInterface& operator=(OxSimulationInterface const& other);
  virtual ~OxSimulationInterface() = default;

  /// Desired placements := the simulation's actual ones, of a
  /// force-controlled simulation only those of the guide-frame end-effectors
  /// (force control adds its own at each step); always true.
  virtual bool init(OxSystemSimulation const& simulation);
  /// The state at time `t` (seconds) by the animation mode: computed (and in
  /// mode 1 recorded) in modes 0 and 1, the simulation's result; in mode 2
  /// played from the state path (target 0, the simulation untouched) or
  /// computed from recorded placements (target 1); true with nothing done
  /// in any other mode.
  virtual bool getState(OxSystemSimulation& simulation, OxManipulatorSystemState& state, double t);
  /// Sets end-effector `k` of manipulator `m`; false when `m` is out of
  /// range, true (nothing set) when `k` is.
  virtual bool setDesiredEndEffectorFrame(unsigned int m, unsigned int k,
                                          OxCoordinateSystemTransformation const& frame);
  /// True switches the demonstration motion off.
  virtual void setExternalControl(bool external) { m_externalControl = external; }
  virtual OxAnimationMode getAnimationMode() const { return m_animationMode; }
  virtual void setAnimationMode(OxAnimationMode mode) { m_animationMode = mode; }
  virtual OxAnimationTarget getAnimationTarget() const { return m_animationTarget; }
  virtual void setAnimationTarget(OxAnimationTarget target) { m_animationTarget = target; }
  /// Reads whichever path the file holds ("http://" names over HTTP, names
  /// ending in ".xml.gz" through gzip, others plain; the root element's local
  /// name decides, any namespace). Another root prints two messages and is
  /// read by the animation target.
  virtual bool readPathXML(std::string const& name);
  /// Writes the path of the animation target; false for another target.
  virtual bool writePathXML(std::string const& name);
  virtual bool readStatePathXML(std::string const& name);
  virtual bool writeStatePathXML(std::string const& name);
  /// Reads the guide-frame path, then sets one true flag per recorded
  /// manipulator (also after a failed read).
  virtual bool readGuideFramePathXML(std::string const& name);
  virtual bool writeGuideFramePathXML(std::string const& name);
  /// The same as `init`.
  virtual bool resetPlacementVector(OxSystemSimulation const& simulation);
  virtual unsigned int getStatePathSize() const { return m_statePath.getSize(); }
  /// Empties both paths.
  virtual void clearPath();
  virtual unsigned int getGuideFramePathSize() const { return m_guideFramePath.getSize(); }
  virtual Placements const& desiredPlacementVector() const { return m_desiredPlacements; }
  virtual void setDesiredPlacementVector(Placements const& placements) { m_desiredPlacements = placements; }
  /// The guide-frame path's last sample index.
  virtual unsigned int currentFrame() const { return m_guideFramePath.lastTimeIndex(); }
  virtual unsigned int currentStatePathFrame() const { return m_statePath.lastTimeIndex(); }
  virtual bool selfTest() const;
  /// Gives placement `m` `n` end-effectors; false when `m` is out of range.
  virtual bool setDesiredPlacementSize(unsigned int m, unsigned int n);
  virtual bool repeatPlayback() const { return m_repeatPlayback; }
  /// Also makes both paths wrap time over the recording.
  virtual void setRepeatPlayback(bool repeat);
  virtual std::vector<bool> const& guideFramePathManipulatorFlags() const { return m_manipulatorFlags; }
  virtual void setGuideFramePathManipulatorFlags(std::vector<bool> const& flags) {
    m_manipulatorFlags = flags;
  }
  /// Joint states from the hardware plug-ins into `state`.
  virtual bool getFromHardware(OxManipulatorSystemState& state) { return m_hardware.getFromHardware(state); }
  /// Joint commands of `state` to every hardware plug-in.
  virtual bool setToHardware(OxManipulatorSystemState const& state) {
    return m_hardware.setToHardware(state);
  }
  /// One true flag per manipulator of the guide-frame path's first sample;
  /// returns their count.
  virtual unsigned int initGuideFramePathManipulatorFlags();

  bool externalControl() const { return m_externalControl; }
  Velocities const& desiredVelocityVector() const { return m_desiredVelocities; }
  OxStatePath const& statePath() const { return m_statePath; }
  OxGuideFramePath const& guideFramePath() const { return m_guideFramePath; }

  static OxSimulationInterface nullObject() { return OxSimulationInterface(); }
  /// A default interface initialised from OxSystemSimulation::testObject().
  static OxSimulationInterface testObject();

private:
  /// The guide-frame path's placements at `t` into the playback frames;
  /// none when the path has no samples to give.
  void readPlaybackFrames(double t);
  /// Whether the desired placements have the demonstration's shape.
  bool demonstrationApplies() const;
  /// Overwrites the desired placements and two velocity components with the
  /// demonstration at time `t`.
  void applyDemonstration(OxSystemSimulation const& simulation, OxManipulatorSystemState const& state,
                          double t);

  Placements m_desiredPlacements;
  Velocities m_desiredVelocities;
  bool m_externalControl = false;
  OxAnimationMode m_animationMode = Live;
  OxAnimationTarget m_animationTarget = ManipulatorStates;
  OxStatePath m_statePath;
  OxGuideFramePath m_guideFramePath;
  bool m_repeatPlayback = false;
  std::vector<bool> m_manipulatorFlags;
  Placements m_playbackFrames;
  Ox::PluginHWInterface m_hardware;
};

#endif
