#ifndef OX_SIMULATION_DYNAMICS_OXACTUATORDYNSIMULATOR_H
#define OX_SIMULATION_DYNAMICS_OXACTUATORDYNSIMULATOR_H

#include "simulation/integrators/oxIntegratorContainer.h"
#include "xml/oxXmlCompoundType.h"

class OxActuatorState;
class OxIndividualManipulator;
class OxManipulatorActiveState;
class OxManipulatorControlInput;
class OxManipulatorTorque;

/// Advances one manipulator's joint actuators by one time step: the state
/// variables of the power converters (a first-order integrator fed with the
/// converters' derivatives, all converters packed one after another in joint
/// index order), and the motor positions and velocities of the non-rigid
/// actuators (a second-order integrator with the non-rigid flags as mask);
/// a rigid actuator's motor follows its joint times the gear ratio. Every
/// actuator quantity lives in the actuator state of the active state.
///
/// Both integrators must be installed before a step. Missing or short
/// power-converter states of a joint count as zeros (they are grown to the
/// converter's state count), as do missing joint control inputs and
/// derivatives a converter did not compute. Nothing allocates per step once
/// the work vectors have their sizes.
class OxActuatorDynamicSimulator : public OxXmlCompoundType {
public:
  typedef OxBaseIntegrator::RealVector RealVector;

  /// No integrators, step 0.005, order 2.
  OxActuatorDynamicSimulator() = default;
  /// Both containers (deep), the step and the order; the integrators reset
  /// and the work vectors start empty.
  OxActuatorDynamicSimulator(OxActuatorDynamicSimulator const& other);
  OxActuatorDynamicSimulator& operator=(OxActuatorDynamicSimulator const& other);
  ~OxActuatorDynamicSimulator() override = default;

  virtual double timeStep() const { return m_timeStep; }
  /// Stores h and hands it to each integrator present.
  virtual void setTimeStep(double h);
  /// Stores the order and hands it to each integrator present (which resets).
  virtual void setIntegrationOrder(unsigned int order);
  /// A copy of the prototype as each of the two integrators.
  virtual void setIntegrators(OxBaseIntegrator const& prototype);
  virtual OxIntegratorContainer const& actuatorMotionIntegratorContainer() const { return m_motionIntegrator; }
  virtual void setActuatorMotionIntegratorContainer(OxIntegratorContainer const& container);
  /// A copy, given the stored step, order and FIRST_AND_SECOND_DERIVATIVES.
  virtual void setActuatorMotionIntegrator(OxBaseIntegrator const& integrator);
  virtual OxIntegratorContainer const& powerConverterIntegratorContainer() const { return m_converterIntegrator; }
  virtual void setPowerConverterIntegratorContainer(OxIntegratorContainer const& container);
  /// A copy, given FIRST_DERIVATIVES_ONLY, the stored step and order.
  virtual void setPowerConverterIntegrator(OxBaseIntegrator const& integrator);
  /// Resets each integrator present.
  virtual void configureIntegrationStates();
  /// The actuator motion; true.
  virtual bool simulateOneStep(OxIndividualManipulator const& manipulator, OxManipulatorTorque const& torque,
                               OxManipulatorActiveState& state);
  /// The power-converter states, then the actuator motion; true.
  virtual bool simulateOneStep(OxIndividualManipulator const& manipulator, OxManipulatorControlInput const& input,
                               OxManipulatorTorque const& torque, OxManipulatorActiveState& state);
  /// configureIntegrationStates(); true.
  virtual bool initialize();
  virtual void integrateActuatorMotion(OxIndividualManipulator const& manipulator, OxManipulatorTorque const& torque,
                                       OxManipulatorActiveState& state);
  virtual void integratePowerConverterState(OxIndividualManipulator const& manipulator,
                                            OxManipulatorControlInput const& input, OxManipulatorActiveState& state);

  /// Grows the power-converter states of the actuator state so that every
  /// joint with a link holds as many as its converter has (new ones zero);
  /// returns the total count of converter state variables.
  static unsigned int sizePowerConverterStates(OxIndividualManipulator const& manipulator, OxActuatorState& state);

  /// The integration order handed to the integrators.
  unsigned int integrationOrder() const { return m_integrationOrder; }
  /// The work vectors of the last converter step, in packing order.
  RealVector const& packedConverterStates() const { return m_packedStates; }
  RealVector const& packedConverterDerivatives() const { return m_packedDerivatives; }

  /// The compound read; then each integrator present gets the stored order,
  /// step and its type, and the integrators reset.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override { return OxXmlCompoundType::write(writer); }
  bool xmlInit() override { return OxXmlCompoundType::xmlInit(); }
  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxActuatorDynamicSimulator(*this); }
  OxXmlObject* newObject() const override { return new OxActuatorDynamicSimulator(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxActuatorDynamicSimulator.xml" with copies.
  bool selfTest() const override;

  /// The compound comparison and both containers (not the step or order).
  bool operator==(OxActuatorDynamicSimulator const& other) const;
  bool operator!=(OxActuatorDynamicSimulator const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxActuatorDynamicSimulator(); }
  static OxActuatorDynamicSimulator nullObject() { return OxActuatorDynamicSimulator(); }
  /// A default simulator with default Adams-Bashforth-Moulton integrators.
  static OxActuatorDynamicSimulator testObject();

private:
  /// The step, order and type the owner gives each integrator.
  void configureMotionIntegrator();
  void configureConverterIntegrator();

  OxIntegratorContainer m_motionIntegrator;
  OxIntegratorContainer m_converterIntegrator;
  double m_timeStep = 0.005;
  unsigned int m_integrationOrder = 2;
  RealVector m_converterDerivatives;
  RealVector m_packedStates;
  RealVector m_packedDerivatives;
};

#endif
