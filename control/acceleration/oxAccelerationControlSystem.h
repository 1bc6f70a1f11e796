#ifndef OX_CONTROL_ACCELERATION_OXACCELERATIONCONTROLSYSTEM_H
#define OX_CONTROL_ACCELERATION_OXACCELERATIONCONTROLSYSTEM_H

#include <vector>

#include "control/endEffectors/oxManipEndEffectorAcceleration.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "control/velocity/oxVelocityControlData.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxVelocityState.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxStatedSystem;

/// Runs one control description per manipulator of a stated system and
/// gathers its joint rates, primary determinant and null space, as velocity
/// control does, outside a velocity control system. End-effector
/// accelerations are stored and not read.
///
/// The stated system is pointed at, not owned; copies share it and connect
/// their own descriptions. Every setter of an input reconnects the control
/// expressions (connectComponents). Where the stated system's state and
/// system disagree in size, only the manipulators both hold are connected.
/// Only "controlDescriptions" is in the document.
class OxAccelerationControlSystem : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxIndividualVelocityControlDescription> Descriptions;
  typedef OxXmlVectorType<OxManipulatorEndEffectorVelocity> EndEffectorVelocities;
  typedef OxXmlVectorType<OxManipulatorEndEffectorAcceleration> EndEffectorAccelerations;
  typedef OxXmlVectorType<OxVelocityState> VelocityStates;
  typedef OxXmlVectorType<OxManipulatorActiveState> ActiveStates;
  typedef OxXmlVectorType<OxXmlBasicType<double> > Determinants;
  typedef std::vector<OxReArray> NullSpaces;

  OxAccelerationControlSystem() = default;
  OxAccelerationControlSystem(OxAccelerationControlSystem const& other);
  OxAccelerationControlSystem& operator=(OxAccelerationControlSystem const& other);
  ~OxAccelerationControlSystem() override;
  /// Descriptions, end-effector velocities, determinants, null spaces, and
  /// the stated systems: the same one, or both set and equal.
  bool operator==(OxAccelerationControlSystem const& other) const;
  bool operator!=(OxAccelerationControlSystem const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// The descriptions, then initializeEndEffectorVelocities and
  /// connectComponents; the result is integrityCheck's (false when the read
  /// failed).
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;

  /// Appends the other's descriptions, nothing else; no reconnection. True.
  virtual bool mergeWith(OxAccelerationControlSystem const& other);
  virtual Descriptions const& controlDescriptions() const { return m_controlDescriptions; }
  virtual void setControlDescriptions(Descriptions const& descriptions);
  virtual EndEffectorVelocities const& endEffectorVelocities() const { return m_endEffectorVelocities; }
  virtual void setEndEffectorVelocities(EndEffectorVelocities const& velocities);
  virtual void setEndEffectorAccelerations(EndEffectorAccelerations const& accelerations);
  virtual OxStatedSystem const* statedSystem() const { return m_statedSystem; }
  /// Keeps the pointer, connects, and runs the integrity check (its result
  /// is dropped; its messages are not).
  virtual void setStatedSystem(OxStatedSystem const* statedSystem);
  virtual VelocityStates const& calculatedVelocityStates() const { return m_calculatedVelocityStates; }
  virtual void setCalculatedVelocityStates(VelocityStates const& states) {
    m_calculatedVelocityStates = states;
  }
  virtual ActiveStates const& activeStates() const { return m_activeStates; }
  virtual void setActiveStates(ActiveStates const& states) { m_activeStates = states; }
  /// The control time step (seconds) for every description's expression.
  virtual void setSystemTimeStep(double dt);
  virtual void setPrimaryDeterminant(Determinants const& determinants) {
    m_primaryDeterminants = determinants;
  }
  virtual Determinants const& primaryDeterminant() const { return m_primaryDeterminants; }
  /// Joint rates, determinant and null space of every description. False,
  /// with a message, nothing computed, when the calculated velocity states
  /// do not match the descriptions in number or, with descriptions, no
  /// stated system is attached (the expressions still point at what a
  /// former one held); true once the results are filled.
  virtual bool calculate();
  /// Whether the hard Jacobian times the calculated rates reproduces every
  /// desired end-effector velocity within 1e-12. False without a stated
  /// system, true without descriptions.
  virtual bool exactHandMotion() const;
  /// States, descriptions and end-effector velocities against the
  /// manipulators; every mismatch has its message. False without message
  /// when there is no stated system or no manipulator.
  virtual bool integrityCheck();
  /// Active state i := stated state i for every manipulator both hold; the
  /// list grows to the manipulator count, never shrinks. Nothing without a
  /// stated system.
  virtual void resetActiveStates();
  /// Hands the stated system, indices, desired velocities, manipulators and
  /// position states to the control expressions, copies the state's
  /// velocity states as the calculated ones and resets the active states.
  /// Nothing without a stated system.
  virtual void connectComponents();
  virtual Descriptions& controlDescriptions() { return m_controlDescriptions; }

  /// Entry i: the hard-compatible zero velocity of description i's set.
  void initializeEndEffectorVelocities();
  NullSpaces const& vNullSpace() const { return m_nullSpaces; }
  void setVNullSpace(NullSpaces const& nullSpaces) { m_nullSpaces = nullSpaces; }

  static OxAccelerationControlSystem nullObject() { return OxAccelerationControlSystem(); }
  /// Two descriptions (a point and a frame end-effector on the leaves of the
  /// sample system's first manipulator, weighted core expressions), their
  /// zero velocities and time step 0.008; no stated system.
  static OxAccelerationControlSystem testObject();
  static OxXmlObject* creator() { return new OxAccelerationControlSystem(); }

private:
  Descriptions m_controlDescriptions;
  EndEffectorVelocities m_endEffectorVelocities;
  EndEffectorAccelerations m_endEffectorAccelerations;
  OxStatedSystem const* m_statedSystem = nullptr;
  VelocityStates m_calculatedVelocityStates;
  ActiveStates m_activeStates;
  OxVelocityControlData m_data;
  Determinants m_primaryDeterminants;
  NullSpaces m_nullSpaces;
};

#endif
