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
  /// Copies of counted entries are copies of built ones: the source builds
  /// them first.
  OxActuatorState(OxActuatorState const& other)
      : OxXmlCompoundType(other),
        m_outputTorques(other.built().m_outputTorques),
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
  // The other ways into the members build the counted entries first.
  void accept(OxXmlObjectVisitor* visitor) override;
  bool readElements(OxXmlReader& reader) override;
  bool writeElements(OxXmlWriter& writer) const override;
  bool readValueFromToken(OxToken const& token, OxXmlReader& reader) override;
  ComponentMap* componentMap() override;

  virtual RealVector const& outputTorques() const { return built().m_outputTorques; }
  virtual RealVector& outputTorques() { return built().m_outputTorques; }
  virtual void setOutputTorques(RealVector const& v) { built().m_outputTorques = v; }
  virtual RealVector const& motorPositions() const { return built().m_motorPositions; }
  virtual RealVector& motorPositions() { return built().m_motorPositions; }
  virtual void setMotorPositions(RealVector const& v) { built().m_motorPositions = v; }
  virtual RealVector const& motorVelocities() const { return built().m_motorVelocities; }
  virtual RealVector& motorVelocities() { return built().m_motorVelocities; }
  virtual void setMotorVelocities(RealVector const& v) { built().m_motorVelocities = v; }
  virtual RealVector const& motorAccelerations() const { return built().m_motorAccelerations; }
  virtual RealVector& motorAccelerations() { return built().m_motorAccelerations; }
  virtual void setMotorAccelerations(RealVector const& v) { built().m_motorAccelerations = v; }
  virtual FlagVector const& nonRigidActuatorFlags() const { return built().m_nonRigidActuatorFlags; }
  virtual FlagVector& nonRigidActuatorFlags() { return built().m_nonRigidActuatorFlags; }
  virtual void setNonRigidActuatorFlags(FlagVector const& v) { built().m_nonRigidActuatorFlags = v; }
  virtual RealVector const& springDamperCenters() const { return built().m_springDamperCenters; }
  virtual RealVector& springDamperCenters() { return built().m_springDamperCenters; }
  virtual void setSpringDamperCenters(RealVector const& v) { built().m_springDamperCenters = v; }
  virtual FlagVector const& staticFrictionModes() const { return built().m_staticFrictionModes; }
  virtual FlagVector& staticFrictionModes() { return built().m_staticFrictionModes; }
  virtual void setStaticFrictionModes(FlagVector const& v) { built().m_staticFrictionModes = v; }
  virtual RealVector const& lastVelocities() const { return built().m_lastVelocities; }
  virtual RealVector& lastVelocities() { return built().m_lastVelocities; }
  virtual void setLastVelocities(RealVector const& v) { built().m_lastVelocities = v; }
  virtual RealVector const& reverseMotionPositions() const { return built().m_reverseMotionPositions; }
  virtual RealVector& reverseMotionPositions() { return built().m_reverseMotionPositions; }
  virtual void setReverseMotionPositions(RealVector const& v) { built().m_reverseMotionPositions = v; }
  virtual RealVectorVector const& powerConverterStates() const { return built().m_powerConverterStates; }
  virtual RealVectorVector& powerConverterStates() { return built().m_powerConverterStates; }
  virtual void setPowerConverterStates(RealVectorVector const& v) { built().m_powerConverterStates = v; }
  /// Resizes every per-joint vector (all but the power-converter states,
  /// which keep their size) to n: new entries 0.0 or false, surplus dropped.
  virtual void resize(unsigned int n);

  bool operator==(OxActuatorState const& other) const;
  bool operator!=(OxActuatorState const& other) const { return !(*this == other); }

  static OxActuatorState nullObject() { return OxActuatorState(); }
  static OxActuatorState testObject();
  static OxXmlObject* creator() { return new OxActuatorState(); }

private:
  /// This state, with the entries that a sizing only counted built.
  OxActuatorState const& built() const {
    if (m_countedEntries != 0) buildCountedEntries();
    return *this;
  }
  OxActuatorState& built() {
    if (m_countedEntries != 0) buildCountedEntries();
    return *this;
  }
  /// Sizes the nine per-joint vectors as the counted sizing would have.
  void buildCountedEntries() const;
  void resizePerJointVectors(unsigned int n) const;
  /// Whether each of the nine per-joint vectors holds n entries.
  bool perJointSizesAre(unsigned int n) const;

  // Most states are sized once and their actuators never run (the control
  // tools' private states): sizing empty vectors only counts the entries,
  // and the first reach of any member builds them, so only states whose
  // actuators run make the nine blocks. Mutable: a const reach builds too.
  mutable unsigned int m_countedEntries = 0;
  mutable RealVector m_outputTorques;
  mutable RealVector m_motorPositions;
  mutable RealVector m_motorVelocities;
  mutable RealVector m_motorAccelerations;
  mutable FlagVector m_nonRigidActuatorFlags;
  mutable RealVector m_springDamperCenters;
  mutable FlagVector m_staticFrictionModes;
  mutable RealVector m_lastVelocities;
  mutable RealVector m_reverseMotionPositions;
  mutable RealVectorVector m_powerConverterStates;
};

#endif
