#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXCAPTURESOURCES_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXCAPTURESOURCES_H

#include <vector>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

class OxCoordinateSystemTransformation;
class OxDynamicSimulatorSystem;
class OxEndEffector;
class OxEndEffectorSet;
class OxEndEffectorWorkingStates;
class OxGeneralForce;
class OxIndividualDynamicSimulator;
class OxIndividualManipulator;
class OxLinkForceState;
class OxManipulatorActivePositionState;
class OxManipulatorEndEffectorPlacement;
class OxManipulatorActiveState;
class OxManipulatorControlInput;
class OxManipulatorSystem;
class OxManipulatorSystemState;
class OxManipulatorTorque;
class OxPositionControlSystem;
class OxPositionState;
class OxSystemSimulation;
class OxVelocityState;

/// Manipulator m's entries of every source the capture kinds read, looked up
/// together: a manipulator capture resolves them once for its row, so that
/// each of its types reads a pointer instead of walking the simulation. A
/// pointer is null where its list has no entry m (or the owner of a joint
/// list is missing); the entries of the mode not simulated stay null, as no
/// kind reads them in that mode. Valid while the simulation is unchanged, so
/// never kept past the row it was resolved for.
struct OxManipulatorSources {
  typedef std::vector<OxXmlBasicType<double> > Reals;

  unsigned int index;
  OxIndividualManipulator const* manipulator;
  OxEndEffectorSet const* endEffectorSet;
  /// The joint values of the mode: the simulated active state's (dynamic),
  /// the control state's position state m (kinematic).
  Reals const* jointPositions;
  /// Dynamic: the simulated active state's; kinematic: by the position
  /// control system's velocity return mode, null for a mode other than
  /// "positionControlResult" and "desiredVelocityBased".
  Reals const* jointVelocities;

  // Dynamic mode.
  OxIndividualDynamicSimulator const* simulator;
  OxManipulatorActiveState const* simulatedActiveState;
  OxManipulatorTorque const* appliedTorque;
  Reals const* appliedJointTorques;
  Reals const* jointControlInputs;
  Reals const* jointAccelerations;
  Reals const* actuatorOutputTorques;
  /// Link forces of the simulated system active state's external force m.
  std::vector<OxGeneralForce> const* externalLinkForces;
  std::vector<OxLinkForceState> const* linkForceStates;

  // Kinematic mode: the control state's entries m.
  OxPositionState const* controlPosition;
  OxVelocityState const* controlVelocity;

  /// End-effector e of the set, or null.
  OxEndEffector const* endEffector(unsigned int e) const;
};

/// What the capture kinds read of a running simulation, gathered once: the
/// mode, the plant's manipulators, the dynamic simulators, the position
/// control system and the last torques and control inputs. Every lookup
/// checks its index against the list it selects and gives null, silently,
/// when there is no entry. The pointers stay valid while the simulation is
/// neither changed nor destroyed.
struct OxCaptureSources {
  typedef OxXmlVectorType<OxManipulatorTorque> Torques;
  typedef OxXmlVectorType<OxManipulatorControlInput> ControlInputs;

  OxCaptureSources() = default;
  explicit OxCaptureSources(OxSystemSimulation const& simulation);

  /// True: dynamic mode (the simulators, torques and inputs); false:
  /// kinematic mode (the position control system's stated system).
  bool dynamic = false;
  bool useControlTorques = true;
  OxManipulatorSystem const* system = nullptr;
  OxDynamicSimulatorSystem const* simulators = nullptr;
  OxPositionControlSystem const* control = nullptr;
  Torques const* appliedTorques = nullptr;
  ControlInputs const* controlInputs = nullptr;
  /// The working states that a manipulator capture lends its end-effector
  /// kinds for one row; null: a kind refreshes and computes on its own.
  OxEndEffectorWorkingStates* workingStates = nullptr;
  /// The sources of the manipulator whose row is being captured, or null.
  OxManipulatorSources const* resolved = nullptr;

  /// Looks every source of manipulator m up into `out`.
  void resolve(unsigned int m, OxManipulatorSources& out) const;
  /// Manipulator m's sources: those resolved for the row when they are m's,
  /// otherwise looked up afresh into a slot of these sources, which the next
  /// such look-up overwrites.
  OxManipulatorSources const& of(unsigned int m) const {
    if (resolved != nullptr && resolved->index == m) return *resolved;
    resolve(m, m_lookedUp);
    return m_lookedUp;
  }

  OxIndividualManipulator const* manipulator(unsigned int m) const;
  /// Entry m of the dynamic simulators.
  OxIndividualDynamicSimulator const* simulator(unsigned int m) const;
  /// Entry m of the simulator system's active states (the simulated state).
  OxManipulatorActiveState const* simulatedActiveState(unsigned int m) const;
  /// The state of the position control system's stated system; null when
  /// it has none.
  OxManipulatorSystemState const* controlState() const;
  /// Manipulator m's active end-effector set in position control.
  OxEndEffectorSet const* endEffectorSet(unsigned int m) const;
  OxManipulatorTorque const* appliedTorque(unsigned int m) const;
  OxManipulatorControlInput const* controlInput(unsigned int m) const;

  /// Frame e of `placements` entry m in the system frame (resolved against
  /// the end-effector's relative link at `state`); false, `frame`
  /// unchanged, when there is no entry m, no frame e or no such link.
  static bool guideFrame(OxXmlVectorType<OxManipulatorEndEffectorPlacement> const& placements, unsigned int m,
                         unsigned int e, OxEndEffector const& endEffector,
                         OxIndividualManipulator const& manipulator, OxManipulatorActivePositionState& state,
                         OxCoordinateSystemTransformation& frame);

private:
  mutable OxManipulatorSources m_lookedUp{};
};

#endif
