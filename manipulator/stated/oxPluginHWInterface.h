#ifndef OX_MANIPULATOR_OXPLUGINHWINTERFACE_H
#define OX_MANIPULATOR_OXPLUGINHWINTERFACE_H

#include <string>
#include <vector>

#include "foundCore/oxPluginHW.h"

class OxManipulatorSystem;
class OxManipulatorSystemState;

namespace Ox {

/// Exchanges the state of a manipulator system with the loaded hardware
/// plug-ins (handles with flag 0x1 whose instance is a PluginHW), through
/// the plain buffers of PluginHW, numbers as the state holds them (base
/// placements in the system frame). Every plug-in is served its own copy of
/// the buffers made from the given state, so that one plug-in never sees
/// what another wrote. An operation succeeds only when every hardware
/// plug-in asked succeeded. Runs on the caller's thread; no lock.
class PluginHWInterface {
public:
  using Buffer = PluginHW::Buffer;

  PluginHWInterface() = default;
  virtual ~PluginHWInterface() = default;

  /// Asks every hardware plug-in for the hardware state; the entries that
  /// each one that succeeded and left sound values changed are written into
  /// the state's position states, in list order (velocities are not written
  /// back). A
  /// failed plug-in, or one that left a non-finite number, a zero quaternion
  /// or a buffer that does not fit the state, is reported and leaves the
  /// state alone. False when no plug-in is loaded (nothing changes) or when
  /// any hardware plug-in failed or was rejected.
  virtual bool getFromHardware(OxManipulatorSystemState& state) const;
  /// Sends the state to every hardware plug-in. A plug-in that refuses is
  /// reported and, with flag 0x10, unloaded after all were served. False
  /// when no plug-in is loaded or any hardware plug-in refused. With a
  /// system set, a joint value outside its actuator's limits (or one the
  /// system has no joint for) is reported and nothing is sent: false.
  virtual bool setToHardware(OxManipulatorSystemState const& state) const;
  /// Fills the buffers from the state. The state holds at least as many
  /// velocity states as position states, each with as many joint rates as
  /// its position state has joints (missing ones are sent as 0).
  virtual void updateFromState(OxManipulatorSystemState const& state) const;
  /// Writes the buffers' joint positions and base poses into the state where
  /// their sizes fit it; nothing when the manipulator count differs.
  virtual void updateToState(OxManipulatorSystemState& state) const;

  /// True when a loaded plug-in is a hardware plug-in (so the joint values
  /// of the state come from, or go to, real hardware).
  static bool hardwarePluginLoaded();

  /// The system whose joint limits bound the commands; not owned, it must
  /// outlive its use here. Null (the default): a state holds no limits, so
  /// its values are sent unchecked.
  void setManipulatorSystem(OxManipulatorSystem const* system) { m_system = system; }
  OxManipulatorSystem const* manipulatorSystem() const { return m_system; }

  unsigned int manipulatorCount() const { return m_manipulatorCount; }
  Buffer const& basePoses() const { return m_basePoses; }
  Buffer const& baseVelocities() const { return m_baseVelocities; }
  Buffer const& jointPositions() const { return m_jointPositions; }
  Buffer const& jointVelocities() const { return m_jointVelocities; }

private:
  /// The hardware instance of a handle, made and cached in the handle on
  /// first use; null when it is not a hardware plug-in.
  static PluginHW* hardwareOf(Plugin* plugin);
  /// True without a system, or when every joint position of the buffers
  /// lies within the limits of its link's actuator; otherwise prints the
  /// first one that does not.
  bool commandsWithinLimits() const;
  /// Copies the buffers filled from the state into the per-plug-in ones.
  void preparePluginBuffers() const;
  /// True when the per-plug-in buffers fit the state and hold only sound
  /// values; otherwise prints why, naming the plug-in.
  bool pluginBuffersAreSound(OxManipulatorSystemState const& state, char const* name) const;
  /// Writes joint positions and base poses into the state where their sizes
  /// fit; with given (the base poses the plug-in was served), only the
  /// entries the plug-in changed, so that a plug-in serving some of the
  /// manipulators leaves the others as earlier plug-ins set them.
  void writeToState(Buffer const& basePoses, Buffer const& jointPositions, unsigned int count,
                    Buffer const* given, OxManipulatorSystemState& state) const;

  OxManipulatorSystem const* m_system = nullptr;
  mutable unsigned int m_manipulatorCount = 0;
  mutable Buffer m_basePoses;
  mutable Buffer m_baseVelocities;
  mutable Buffer m_jointPositions;
  mutable Buffer m_jointVelocities;
  // One plug-in's copies, reused so that a frame allocates nothing once sized.
  mutable Buffer m_pluginBasePoses;
  mutable Buffer m_pluginBaseVelocities;
  mutable Buffer m_pluginJointPositions;
  mutable Buffer m_pluginJointVelocities;
};

}  // namespace Ox

#endif
