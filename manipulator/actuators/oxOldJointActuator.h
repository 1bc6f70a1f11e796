#ifndef OX_MANIPULATOR_ACTUATORS_OXOLDJOINTACTUATOR_H
#define OX_MANIPULATOR_ACTUATORS_OXOLDJOINTACTUATOR_H

#include "manipulator/actuators/oxActuatorMechanics.h"
#include "manipulator/actuators/oxBaseJointActuator.h"
#include "xml/oxXmlBasicType.h"

/// The earlier single-record joint actuator ("jointActuator"): the model
/// of the mechanical actuator component with the motor-side torque bounds
/// inside, and no efficiency. Its friction acts on the drive less load and
/// linear torque. Same setter and document rules as the component.
class OxOldJointActuator : public OxBaseJointActuator {
public:
  OxOldJointActuator() = default;
  /// The first eleven members in document order: inertia, friction
  /// coefficient, gear ratio, lower and upper limit, maximum output rate,
  /// stopper zone, minimum and maximum torque, stopper spring and damping.
  OxOldJointActuator(double inertia, double frictionCoefficient, double gearRatio, double lowerLimit,
                     double upperLimit, double maxOutputRate, double stopperZone, double minTorque,
                     double maxTorque, double stopperSpringCoefficient, double stopperDampingCoefficient);
  OxOldJointActuator(OxOldJointActuator const& other);
  OxOldJointActuator& operator=(OxOldJointActuator const& other);
  ~OxOldJointActuator() override = default;

  OxXmlObject* clone() const override { return new OxOldJointActuator(*this); }
  OxXmlObject* newObject() const override { return new OxOldJointActuator(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// False, with a message per value, when a value lies outside its
  /// setter's range; that value keeps what it held before.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;

  OxToken const& token() const override { return classToken(); }
  /// "maxTorque" and "minTorque" times the gear ratio.
  double maxOutputTorque() const override { return maxTorque() * gearRatio(); }
  double minOutputTorque() const override { return minTorque() * gearRatio(); }

  double inertia() const override { return m_inertia.value(); }
  void setInertia(double v) override { m_inertia.setValue(v); }
  double frictionCoefficient() const override { return m_frictionCoefficient.value(); }
  void setFrictionCoefficient(double v) override { m_frictionCoefficient.setValue(v); }
  double gearRatio() const override { return m_gearRatio.value(); }
  virtual void setGearRatio(double v) { m_gearRatio.setValue(v); }
  double lowerLimit() const override { return m_lowerLimit.value(); }
  void setLowerLimit(double v) override { m_lowerLimit.setValue(v); }
  double upperLimit() const override { return m_upperLimit.value(); }
  void setUpperLimit(double v) override { m_upperLimit.setValue(v); }
  double maxOutputRate() const override { return m_maxOutputRate.value(); }
  void setMaxOutputRate(double v) override { m_maxOutputRate.setValue(v); }
  virtual double stopperZone() const { return m_stopperZone.value(); }
  virtual void setStopperZone(double v) { m_stopperZone.setValue(v); }
  double minTorque() const override { return m_minTorque.value(); }
  void setMinTorque(double v) override { m_minTorque.setValue(v); }
  double maxTorque() const override { return m_maxTorque.value(); }
  void setMaxTorque(double v) override { m_maxTorque.setValue(v); }
  virtual double stopperSpringCoefficient() const { return m_stopperSpringCoefficient.value(); }
  virtual void setStopperSpringCoefficient(double v) { m_stopperSpringCoefficient.setValue(v); }
  virtual double stopperDampingCoefficient() const { return m_stopperDampingCoefficient.value(); }
  virtual void setStopperDampingCoefficient(double v) { m_stopperDampingCoefficient.setValue(v); }
  virtual double staticCoulombFriction() const { return m_staticCoulombFriction.value(); }
  /// Accepts values of 0 or more; any other value (not-a-number too) is ignored.
  virtual void setStaticCoulombFriction(double v) {
    if (v >= 0.0) m_staticCoulombFriction.setValue(v);
  }
  virtual double kineticCoulombFrictionPercentage() const {
    return m_kineticCoulombFrictionPercentage.value();
  }
  /// Accepts values from 0 to 1; any other value (not-a-number too) is ignored.
  virtual void setKineticCoulombFrictionPercentage(double v) {
    if (v >= 0.0 && v <= 1.0) m_kineticCoulombFrictionPercentage.setValue(v);
  }
  virtual double staticCoulombSpringCoefficient() const { return m_staticCoulombSpringCoefficient.value(); }
  /// Accepts values of 0 or more; any other value (not-a-number too) is ignored.
  virtual void setStaticCoulombSpringCoefficient(double v) {
    if (v >= 0.0) m_staticCoulombSpringCoefficient.setValue(v);
  }
  virtual double staticCoulombDamperCoefficient() const { return m_staticCoulombDamperCoefficient.value(); }
  /// Accepts values of 0 or more; any other value (not-a-number too) is ignored.
  virtual void setStaticCoulombDamperCoefficient(double v) {
    if (v >= 0.0) m_staticCoulombDamperCoefficient.setValue(v);
  }
  virtual double limitingVelocityStickRegion() const { return m_limitingVelocityStickRegion.value(); }
  /// Accepts values above 0; any other value (not-a-number too) is ignored.
  virtual void setLimitingVelocityStickRegion(double v) {
    if (v > 0.0) m_limitingVelocityStickRegion.setValue(v);
  }
  bool isRigid() const override { return m_isRigidJoint.value(); }
  virtual void setIsRigid(bool v) { m_isRigidJoint.setValue(v); }
  virtual double jointFlexibilityStiffness() const { return m_jointFlexibilityStiffness.value(); }
  /// Accepts values of 0 or more; any other value (not-a-number too) is ignored.
  virtual void setJointFlexibilityStiffness(double v) {
    if (v >= 0.0) m_jointFlexibilityStiffness.setValue(v);
  }
  virtual double jointFlexibilityDamping() const { return m_jointFlexibilityDamping.value(); }
  /// Accepts values of 0 or more; any other value (not-a-number too) is ignored.
  virtual void setJointFlexibilityDamping(double v) {
    if (v >= 0.0) m_jointFlexibilityDamping.setValue(v);
  }
  virtual double backlash() const { return m_backlash.value(); }
  /// Accepts values of 0 or more; any other value (not-a-number too) is ignored.
  virtual void setBacklash(double v) {
    if (v >= 0.0) m_backlash.setValue(v);
  }

  /// Joint-side torque delivered for motor torque u against joint-side load;
  /// stored as the joint's output torque (the list grown to hold it).
  double outputTorque(double u, double load, OxJointActuatorStates const& states) const override;
  /// Stopper torque plus viscous friction torque.
  double linearTorque(OxJointActuatorStates const& states) const override;
  virtual double stopperTorque(OxJointActuatorStates const& states) const;
  virtual double viscousFrictionTorque(OxJointActuatorStates const& states) const;
  /// Coulomb friction for joint-side torque x; updates stick mode and centre.
  virtual double dryFrictionTorque(double x, OxJointActuatorStates const& states) const;
  /// Writes the motor acceleration for motor torque u.
  void acceleration(double u, OxJointActuatorStates const& states) const override;
  /// J N^2 when rigid, else 0; the joint position takes no part.
  double effectiveInertia(double jointPosition) const override;
  /// Length factor a, joint-value factor b: J a^5, c a^2, limits and zone b,
  /// stopper coefficients and torque bounds a^3.
  void scaleBy(double a, double b) override;
  /// Sizes the actuator state to the joints and sets this joint's motor
  /// values from the joint's, sliding, centred at the motor position.
  void initializeActuatorStates(OxJointActuatorStates const& states) const override;
  virtual double nonRigidOutputTorque(OxJointActuatorStates const& states) const;

  bool operator==(OxOldJointActuator const& other) const;
  bool operator!=(OxOldJointActuator const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxOldJointActuator(); }
  static OxOldJointActuator nullObject() { return OxOldJointActuator(); }
  /// The component's sample values with torque bounds -30 and 30.
  static OxOldJointActuator testObject();

  // The same operations on a manipulator's active state, at the joint of
  // the actuator's link; without a link they report and do nothing (0).
  double outputTorque(double u, double load, OxManipulatorActiveState& state) const override;
  double linearTorque(OxManipulatorActiveState& state) const override;
  void acceleration(double u, OxManipulatorActiveState& state) const override;
  void initializeActuatorStates(OxManipulatorActiveState& state) const override;
  virtual double stopperTorque(OxManipulatorActiveState const& state) const;
  virtual double viscousFrictionTorque(OxManipulatorActiveState const& state) const;
  virtual double dryFrictionTorque(double x, OxManipulatorActiveState& state) const;
  virtual double nonRigidOutputTorque(OxManipulatorActiveState& state) const;

private:
  OxActuatorMechanics::Parameters parameters() const;

  OxXmlBasicType<double> m_inertia{0.0};
  OxXmlBasicType<double> m_frictionCoefficient{0.0};
  OxXmlBasicType<double> m_gearRatio{1.0};
  OxXmlBasicType<double> m_lowerLimit{-1e300};
  OxXmlBasicType<double> m_upperLimit{1e300};
  OxXmlBasicType<double> m_maxOutputRate{1e300};
  OxXmlBasicType<double> m_stopperZone{0.0};
  OxXmlBasicType<double> m_minTorque{-1e300};
  OxXmlBasicType<double> m_maxTorque{1e300};
  OxXmlBasicType<double> m_stopperSpringCoefficient{0.0};
  OxXmlBasicType<double> m_stopperDampingCoefficient{0.0};
  OxXmlBasicType<double> m_staticCoulombFriction{0.0};
  OxXmlBasicType<double> m_kineticCoulombFrictionPercentage{1.0};
  OxXmlBasicType<double> m_staticCoulombSpringCoefficient{0.0};
  OxXmlBasicType<double> m_staticCoulombDamperCoefficient{0.0};
  OxXmlBasicType<double> m_limitingVelocityStickRegion{1e300};
  OxXmlBasicType<bool> m_isRigidJoint{true};
  OxXmlBasicType<double> m_jointFlexibilityStiffness{0.0};
  OxXmlBasicType<double> m_jointFlexibilityDamping{0.0};
  OxXmlBasicType<double> m_backlash{0.0};
};

#endif
