#ifndef OX_MANIPULATOR_STATE_OXACTUATORSTATE_H
#define OX_MANIPULATOR_STATE_OXACTUATORSTATE_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Internal state of a manipulator's joint actuators (motors, spring-dampers,
/// friction, power converters): one entry per joint actuator in link index
/// order in each vector, and per actuator the state variables of its power
/// converter.
class OxActuatorState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;
  typedef OxXmlVectorType<OxXmlBasicType<bool> > FlagVector;
  typedef OxXmlVectorType<RealVector> RealVectorVector;

  OxActuatorState() = default;
  OxActuatorState(OxActuatorState const& other)
      : OxXmlCompoundType(other),
        m_outputTorques(other.m_outputTorques),
        m_motorPositions(other.m_motorPositions),
        m_motorVelocities(other.m_motorVelocities),
        m_motorAccelerations(other.m_motorAccelerations),
        m_nonRigidActuatorFlags(other.m_nonRigidActuatorFlags),
        m_springDamperCenters(other.m_springDamperCenters),
        m_staticFrictionModes(other.m_staticFrictionModes),
        m_lastVelocities(other.m_lastVelocities),
        m_reverseMotionPositions(other.m_reverseMotionPositions),
        m_powerConverterStates(other.m_powerConverterStates) {}
  ~OxActuatorState() override = default;
  OxActuatorState& operator=(OxActuatorState const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual RealVector const& outputTorques() const { return m_outputTorques; }
  virtual RealVector& outputTorques() { return m_outputTorques; }
  virtual void setOutputTorques(RealVector const& v) { m_outputTorques = v; }
  virtual RealVector const& motorPositions() const { return m_motorPositions; }
  virtual RealVector& motorPositions() { return m_motorPositions; }
  virtual void setMotorPositions(RealVector const& v) { m_motorPositions = v; }
  virtual RealVector const& motorVelocities() const { return m_motorVelocities; }
  virtual RealVector& motorVelocities() { return m_motorVelocities; }
  virtual void setMotorVelocities(RealVector const& v) { m_motorVelocities = v; }
  virtual RealVector const& motorAccelerations() const { return m_motorAccelerations; }
  virtual RealVector& motorAccelerations() { return m_motorAccelerations; }
  virtual void setMotorAccelerations(RealVector const& v) { m_motorAccelerations = v; }
  virtual FlagVector const& nonRigidActuatorFlags() const { return m_nonRigidActuatorFlags; }
  virtual FlagVector& nonRigidActuatorFlags() { return m_nonRigidActuatorFlags; }
  virtual void setNonRigidActuatorFlags(FlagVector const& v) { m_nonRigidActuatorFlags = v; }
  virtual RealVector const& springDamperCenters() const { return m_springDamperCenters; }
  virtual RealVector& springDamperCenters() { return m_springDamperCenters; }
  virtual void setSpringDamperCenters(RealVector const& v) { m_springDamperCenters = v; }
  virtual FlagVector const& staticFrictionModes() const { return m_staticFrictionModes; }
  virtual FlagVector& staticFrictionModes() { return m_staticFrictionModes; }
  virtual void setStaticFrictionModes(FlagVector const& v) { m_staticFrictionModes = v; }
  virtual RealVector const& lastVelocities() const { return m_lastVelocities; }
  virtual RealVector& lastVelocities() { return m_lastVelocities; }
  virtual void setLastVelocities(RealVector const& v) { m_lastVelocities = v; }
  virtual RealVector const& reverseMotionPositions() const { return m_reverseMotionPositions; }
  virtual RealVector& reverseMotionPositions() { return m_reverseMotionPositions; }
  virtual void setReverseMotionPositions(RealVector const& v) { m_reverseMotionPositions = v; }
  virtual RealVectorVector const& powerConverterStates() const { return m_powerConverterStates; }
  virtual RealVectorVector& powerConverterStates() { return m_powerConverterStates; }
  virtual void setPowerConverterStates(RealVectorVector const& v) { m_powerConverterStates = v; }
  /// Resizes every per-joint vector (all but the power-converter states,
  /// which keep their size) to n: new entries 0.0 or false, surplus dropped.
  virtual void resize(unsigned int n);

  bool operator==(OxActuatorState const& other) const;
  bool operator!=(OxActuatorState const& other) const { return !(*this == other); }

  static OxActuatorState nullObject() { return OxActuatorState(); }
  static OxActuatorState testObject();
  static OxXmlObject* creator() { return new OxActuatorState(); }

private:
  RealVector m_outputTorques;
  RealVector m_motorPositions;
  RealVector m_motorVelocities;
  RealVector m_motorAccelerations;
  FlagVector m_nonRigidActuatorFlags;
  RealVector m_springDamperCenters;
  FlagVector m_staticFrictionModes;
  RealVector m_lastVelocities;
  RealVector m_reverseMotionPositions;
  RealVectorVector m_powerConverterStates;
};

#endif
