#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXCAPTURESOURCES_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXCAPTURESOURCES_H

#include "xml/oxXmlVectorType.h"

class OxCoordinateSystemTransformation;
class OxDynamicSimulatorSystem;
class OxEndEffector;
class OxEndEffectorSet;
class OxEndEffectorWorkingStates;
class OxIndividualDynamicSimulator;
class OxIndividualManipulator;
class OxManipulatorActivePositionState;
class OxManipulatorEndEffectorPlacement;
class OxManipulatorActiveState;
class OxManipulatorControlInput;
class OxManipulatorSystem;
class OxManipulatorSystemState;
class OxManipulatorTorque;
class OxPositionControlSystem;
class OxSystemSimulation;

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
  OxEndEffector const* endEffector(unsigned int m, unsigned int e) const;
  OxManipulatorTorque const* appliedTorque(unsigned int m) const;
  OxManipulatorControlInput const* controlInput(unsigned int m) const;

  /// Frame e of `placements` entry m in the system frame (resolved against
  /// the end-effector's relative link at `state`); false, `frame`
  /// unchanged, when there is no entry m, no frame e or no such link.
  static bool guideFrame(OxXmlVectorType<OxManipulatorEndEffectorPlacement> const& placements, unsigned int m,
                         unsigned int e, OxEndEffector const& endEffector,
                         OxIndividualManipulator const& manipulator, OxManipulatorActivePositionState& state,
                         OxCoordinateSystemTransformation& frame);
};

#endif
