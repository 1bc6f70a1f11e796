#ifndef OX_SIMULATION_DYNAMICS_OXINDDYNSIMULATOR_H
#define OX_SIMULATION_DYNAMICS_OXINDDYNSIMULATOR_H

#include <memory>

#include "manipulator/dynamics/oxArbiAccelerationTool.h"
#include "manipulator/dynamics/oxCrbiAccelerationTool.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "simulation/dynamics/oxActuatorDynSimulator.h"
#include "simulation/integrators/oxIntegratorContainer.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlEnumType.h"

class OxIndividualManipulator;
class OxManipulatorControlInput;
class OxStatedSystem;

/// Forward dynamics of one manipulator in time. Each step of its own time
/// step computes the joint and base accelerations (composite-rigid-body or
/// articulated-body algorithm), integrates the joints (FIRST_AND_SECOND_DERIVATIVES)
/// and the base (GENERAL_MOTION), advances the actuators and bounds every
/// position and velocity variable.
///
/// The simulator keeps its own clock and integrated states: once configured
/// (from its first step on) the caller's states are outputs only, and
/// simulateThrough() returns the integrated positions extrapolated by the
/// velocities to the requested time, so that the caller may run at another
/// rate. Before the first step after a configuration the extrapolation
/// starts at the caller's start time.
///
/// A velocity state with fewer joint rates than positions, a torque record
/// or external force shorter than the joints, and a control input with fewer
/// values than joints count as zeros. Tools, active state and integrated
/// states are members: nothing allocates per step once they are sized.
class OxIndividualDynamicSimulator : public OxXmlCompoundType {
public:
  /// Choice of the dynamics algorithm.
  enum SimulationType { automatic = 0, crbi = 1, crbiPaul = 2, arbi = 3 };
  /// Chains of this many joints or more go to the articulated-body algorithm
  /// unless a type is forced.
  static unsigned int const m_theArbiThreshold = 30;

  /// Automatic, step 0.005, on, order 2, bound 1e15, no integrators.
  OxIndividualDynamicSimulator();
  /// The registered members (not the read-only actuator integrator), then
  /// unconfigured at time 0 with fresh tools and states.
  OxIndividualDynamicSimulator(OxIndividualDynamicSimulator const& other);
  /// The same; the tools and states are kept.
  OxIndividualDynamicSimulator& operator=(OxIndividualDynamicSimulator const& other);
  ~OxIndividualDynamicSimulator() override = default;

  virtual unsigned int simulationType() const { return m_simulationType.value(); }
  virtual void setSimulationType(unsigned int type) { m_simulationType = type; }
  /// The simulator's own integration step, seconds.
  virtual double timeStep() const { return m_timeStep.value(); }
  /// Stores h and hands it to the integrators and the actuator simulator;
  /// the history is kept.
  virtual void setTimeStep(double h);
  /// Least simulated time between two mass-matrix evaluations (composite-rigid-body path).
  virtual double timeBetweenMassMatrixEvaluations() const { return m_timeBetweenMassMatrixEvaluations.value(); }
  virtual void setTimeBetweenMassMatrixEvaluations(double t) { m_timeBetweenMassMatrixEvaluations.setValue(t); }
  virtual bool isOn() const { return m_isOn.value(); }
  virtual void setIsOn(bool on) { m_isOn.setValue(on); }
  virtual unsigned int integrationOrder() const { return m_integrationOrder.value(); }
  /// Stores the order, hands it on and configures the integration states.
  virtual void setIntegrationOrder(unsigned int order);
  /// Bound on the magnitude of every position and velocity variable.
  virtual double stateVariableBound() const { return m_stateVariableBound.value(); }
  virtual void setStateVariableBound(double bound) { m_stateVariableBound.setValue(bound); }
  virtual double time() const { return m_time; }
  virtual void setTime(double t) { m_time = t; }
  virtual OxManipulatorActiveState const& manipulatorActiveState() const { return activeState(); }
  virtual OxAccelerationState const& lastAccelerationState() const { return m_lastAcceleration; }

  /// Advances to t1 in whole steps of the own time step, then writes the
  /// integrated states, the positions extrapolated to t1, into pos and vel.
  /// Off: true, pos and vel untouched. False when a step failed.
  virtual bool simulateThrough(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator,
                               OxPositionState& pos, OxVelocityState& vel, double t0, OxManipulatorTorque const& torque,
                               OxManipulatorExternalForce const& force, double t1);
  /// The same with the actuators' control inputs turned into torques by
  /// their power converters.
  virtual bool simulateThrough(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator,
                               OxPositionState& pos, OxVelocityState& vel, double t0,
                               OxManipulatorControlInput const& input, OxManipulatorExternalForce const& force,
                               double t1);
  /// Configures and takes the states; the actuators initialise their states
  /// in the own active state. True.
  virtual bool initialize(OxIndividualManipulator const& manipulator, OxPositionState const& pos,
                          OxVelocityState const& vel);
  /// Clock 0, no mass matrix yet, unconfigured; the integrators and the
  /// actuator simulator reset.
  virtual void configureIntegrationStates();
  /// One prototype for the joint, base and actuator integrators.
  virtual void setIntegrators(OxBaseIntegrator const& prototype);
  /// Missing integrators become default Adams-Bashforth-Moulton ones, all
  /// get their type, order and step, and the integration states are
  /// configured: a default-constructed simulator can then step.
  virtual void completeIntegrators();
  virtual OxIntegratorContainer const& manipulatorJointIntegratorContainer() const { return m_jointIntegrator; }
  virtual void setManipulatorJointIntegratorContainer(OxIntegratorContainer const& container);
  /// A copy, given the time step, order and FIRST_AND_SECOND_DERIVATIVES.
  virtual void setManipulatorJointIntegrator(OxBaseIntegrator const& integrator);
  virtual OxIntegratorContainer const& manipulatorBaseIntegratorContainer() const { return m_baseIntegrator; }
  virtual void setManipulatorBaseIntegratorContainer(OxIntegratorContainer const& container);
  /// A copy, given the time step, order and GENERAL_MOTION.
  virtual void setManipulatorBaseIntegrator(OxBaseIntegrator const& integrator);
  virtual OxActuatorDynamicSimulator const& actuatorDynamicSimulator() const { return m_actuatorSimulator; }
  virtual void setActuatorDynamicSimulator(OxActuatorDynamicSimulator const& simulator) {
    m_actuatorSimulator = simulator;
  }
  /// Names the simulation types.
  virtual void registerEnumerations();
  /// One step of the own time step from the integrated states; pos, vel and
  /// t0 are read only by the first step after a configuration.
  virtual bool simulateOneStep(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator,
                               OxPositionState const& pos, OxVelocityState const& vel, double t0,
                               OxManipulatorTorque const& torque, OxManipulatorExternalForce const& force);
  virtual bool simulateOneStep(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator,
                               OxPositionState const& pos, OxVelocityState const& vel, double t0,
                               OxManipulatorControlInput const& input, OxManipulatorExternalForce const& force);
  /// Joint torques from the control inputs through each joint's power
  /// converter: one per joint (and per input beyond), a missing input
  /// counting as 0, a joint without converter 0. True.
  virtual bool calculateTorque(OxIndividualManipulator const& manipulator, OxManipulatorControlInput const& input,
                               OxManipulatorActiveState& state, OxManipulatorTorque& torque);
  /// Joint and base accelerations into `acceleration` by the algorithm the
  /// simulation type and the joint count choose. True unless the tool failed.
  virtual bool calculateAcceleration(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator,
                                     OxPositionState const& pos, OxVelocityState const& vel,
                                     OxManipulatorTorque const& torque, OxManipulatorExternalForce const& force,
                                     OxManipulatorActiveState& state, OxAccelerationState& acceleration);
  /// Clamps every joint position and rate, the base translation and the base
  /// velocity to [-B, B] (NaN passes); the base orientation is not bounded.
  /// True when a value changed.
  virtual bool boundPositionAndVelocityStates(OxPositionState& pos, OxVelocityState& vel) const;

  /// Whether `type` with `joints` joint positions takes the articulated-body
  /// algorithm.
  static bool usesArticulatedBody(unsigned int type, unsigned int joints);
  /// Clock value of the last mass-matrix evaluation (-1e300 before any).
  double lastMassMatrixTime() const { return m_lastMassMatrixTime; }
  bool statesConfigured() const { return m_statesConfigured; }
  /// The dynamics tools, made when the simulator first computes with one;
  /// before that a tool as freshly made.
  OxCrbiAccelerationTool const& crbiTool() const;
  OxArbiAccelerationTool const& arbiTool() const;

  /// The compound read, then completeIntegrators().
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override { return OxXmlCompoundType::write(writer); }
  bool xmlInit() override;
  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxIndividualDynamicSimulator(*this); }
  OxXmlObject* newObject() const override { return new OxIndividualDynamicSimulator(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxIndividualDynamicSimulator.xml" with copies.
  bool selfTest() const override;

  /// The registered members but the actuator integrator, the clock and the
  /// time of the last mass-matrix evaluation.
  bool operator==(OxIndividualDynamicSimulator const& other) const;
  bool operator!=(OxIndividualDynamicSimulator const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxIndividualDynamicSimulator(); }
  static OxIndividualDynamicSimulator nullObject() { return OxIndividualDynamicSimulator(); }
  /// Automatic, step 0.002, 0.1 s between mass-matrix evaluations,
  /// Adams-Bashforth-Moulton integrators.
  static OxIndividualDynamicSimulator testObject();

private:
  /// Copies the registered members but the actuator integrator.
  void copyMembers(OxIndividualDynamicSimulator const& other);
  /// The integrated states become pos and vel, the rates padded with zeros
  /// to the positions, and the last accelerations zero.
  void takeStates(OxPositionState const& pos, OxVelocityState const& vel);
  /// The integrated states out, extrapolated to t1.
  void extrapolate(OxIndividualManipulator const& manipulator, OxPositionState& pos, OxVelocityState& vel,
                   double t0, double t1) const;
  /// simulateThrough() with torques or control inputs.
  template <class Drive>
  bool advance(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator, OxPositionState& pos,
               OxVelocityState& vel, double t0, Drive const& drive, OxManipulatorExternalForce const& force,
               double t1);
  /// Steps 1 and 2 of a step: false with the message without integrators.
  bool beginStep(OxPositionState const& pos, OxVelocityState const& vel, double t0);
  /// The integrations, the actuators (torque form when input is null) and the bound.
  void finishStep(OxIndividualManipulator const& manipulator, OxManipulatorControlInput const* input,
                  OxManipulatorTorque const& torque);
  /// The torque with one entry per joint: the caller's, or a padded copy.
  OxManipulatorTorque const& fullTorque(OxIndividualManipulator const& manipulator, OxManipulatorTorque const& torque);
  /// The active state, made on first use.
  OxManipulatorActiveState& activeState() const;
  OxManipulatorExternalForce const& fullForce(OxIndividualManipulator const& manipulator,
                                              OxManipulatorExternalForce const& force);

  OxXmlEnumType<unsigned int> m_simulationType{automatic};
  OxXmlBasicType<double> m_timeStep{0.005};
  OxXmlBasicType<double> m_timeBetweenMassMatrixEvaluations{0.0};
  OxXmlBasicType<bool> m_isOn{true};
  OxXmlBasicType<unsigned int> m_integrationOrder{2u};
  OxXmlBasicType<double> m_stateVariableBound{1e15};
  OxIntegratorContainer m_jointIntegrator;
  OxIntegratorContainer m_baseIntegrator;
  OxActuatorDynamicSimulator m_actuatorSimulator;
  OxIntegratorContainer m_actuatorIntegrator;

  double m_time = 0.0;
  double m_lastMassMatrixTime = -1e300;
  bool m_statesConfigured = false;
  // Each tool holds ~40-60 KB of work data, and most simulators are only
  // read, copied or written: a tool is made when its first acceleration is.
  std::unique_ptr<OxCrbiAccelerationTool> m_crbiTool;
  std::unique_ptr<OxArbiAccelerationTool> m_arbiTool;
  // Most simulators (the rewind copy, those of a simulation that is not
  // stepped) never step: the active state is made on first use.
  mutable std::unique_ptr<OxManipulatorActiveState> m_activeState;
  OxPositionState m_integratedPosition;
  OxVelocityState m_integratedVelocity;
  OxAccelerationState m_lastAcceleration;
  // Work records: the torque from control inputs, padded torques and forces.
  OxManipulatorTorque m_inputTorque;
  OxManipulatorTorque m_paddedTorque;
  OxManipulatorExternalForce m_paddedForce;
  OxAccelerationState m_freshAcceleration;
};

#endif
