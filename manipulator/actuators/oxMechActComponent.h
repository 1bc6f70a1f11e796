#ifndef OX_MANIPULATOR_ACTUATORS_OXMECHACTCOMPONENT_H
#define OX_MANIPULATOR_ACTUATORS_OXMECHACTCOMPONENT_H

#include "manipulator/actuators/oxActuatorMechanics.h"
#include "manipulator/actuators/oxJointActuatorStates.h"
#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxManipulatorActiveState;
class OxManipulatorLink;

/// The mechanics between a joint's motor and the joint: a gear train of
/// ratio N (motor position N times the joint's when rigid), the motor's rotor
/// inertia (kg m^2, motor side), viscous and Coulomb friction with a stick
/// region, spring-damper stoppers in a zone inside each joint limit, and a
/// flexible transmission with stiffness, damping and backlash when not rigid.
/// Torques returned are joint side. The per-joint operations read and write
/// the states given (indexed by the link's joint index) and keep no state of
/// their own.
///
/// Setters of the friction, stick-region, flexibility, backlash and
/// efficiency values ignore values outside their ranges; a document holding
/// such a value is refused for that value with a message.
class OxMechanicalActuatorComponent : public OxXmlCompoundType {
public:
  OxMechanicalActuatorComponent() = default;
  /// Inertia, friction coefficient, gear ratio, lower and upper limit,
  /// maximum output rate, stopper zone, stopper spring and damping
  /// coefficients; the rest at their defaults.
  OxMechanicalActuatorComponent(double inertia, double frictionCoefficient, double gearRatio,
                                double lowerLimit, double upperLimit, double maxOutputRate,
                                double stopperZone, double stopperSpringCoefficient,
                                double stopperDampingCoefficient);
  OxMechanicalActuatorComponent(OxMechanicalActuatorComponent const& other);
  OxMechanicalActuatorComponent& operator=(OxMechanicalActuatorComponent const& other);
  ~OxMechanicalActuatorComponent() override = default;

  OxXmlObject* clone() const override { return new OxMechanicalActuatorComponent(*this); }
  OxXmlObject* newObject() const override { return new OxMechanicalActuatorComponent(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// False, with a message per value, when a value lies outside its
  /// setter's range; that value keeps what it held before.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;

  virtual OxToken const& token() const { return classToken(); }
  /// The owning link; not owned, not written, not compared.
  virtual void setManipulatorLink(OxManipulatorLink const* link) { m_link = link; }
  virtual OxManipulatorLink const* manipulatorLink() const { return m_link; }

  virtual double inertia() const { return m_inertia.value(); }
  virtual void setInertia(double v) { m_inertia.setValue(v); }
  virtual double frictionCoefficient() const { return m_frictionCoefficient.value(); }
  virtual void setFrictionCoefficient(double v) { m_frictionCoefficient.setValue(v); }
  virtual double gearRatio() const { return m_gearRatio.value(); }
  virtual void setGearRatio(double v) { m_gearRatio.setValue(v); }
  virtual double lowerLimit() const { return m_lowerLimit.value(); }
  virtual void setLowerLimit(double v) { m_lowerLimit.setValue(v); }
  virtual double upperLimit() const { return m_upperLimit.value(); }
  virtual void setUpperLimit(double v) { m_upperLimit.setValue(v); }
  virtual double maxOutputRate() const { return m_maxOutputRate.value(); }
  virtual void setMaxOutputRate(double v) { m_maxOutputRate.setValue(v); }
  virtual double stopperZone() const { return m_stopperZone.value(); }
  virtual void setStopperZone(double v) { m_stopperZone.setValue(v); }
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
  virtual bool isRigid() const { return m_isRigidJoint.value(); }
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
  virtual double maxEfficiency() const { return m_maxEfficiency.value(); }
  /// Accepts values from 0 to 1; any other value (not-a-number too) is ignored.
  virtual void setMaxEfficiency(double v) {
    if (v >= 0.0 && v <= 1.0) m_maxEfficiency.setValue(v);
  }

  /// Joint-side torque delivered for motor torque u against joint-side load;
  /// stored as the joint's output torque (the list grown to hold it).
  virtual double outputTorque(double u, double load, OxJointActuatorStates const& states) const;
  /// Whether outputTorque can give another value for another load: only the
  /// static Coulomb friction of a rigid joint reads the load, and with its
  /// breakaway torque and both spring-damper coefficients 0 it gives 0 for
  /// every load.
  virtual bool outputTorqueDependsOnLoad() const;
  /// Stopper torque plus viscous friction torque.
  virtual double linearTorque(OxJointActuatorStates const& states) const;
  virtual double stopperTorque(OxJointActuatorStates const& states) const;
  virtual double viscousFrictionTorque(OxJointActuatorStates const& states) const;
  /// Coulomb friction for joint-side torque x; updates stick mode and centre.
  virtual double dryFrictionTorque(double x, OxJointActuatorStates const& states) const;
  /// Writes the motor acceleration for motor torque u.
  virtual void acceleration(double u, OxJointActuatorStates const& states) const;
  /// J N^2 when rigid, else 0; the joint position takes no part.
  virtual double effectiveInertia(double jointPosition) const;
  /// Length factor a, joint-value factor b: J a^5, c a^2, limits and zone b,
  /// stopper coefficients a^3.
  virtual void scaleBy(double a, double b);
  /// Sizes the actuator state to the joints and sets this joint's motor
  /// values from the joint's, sliding, centred at the motor position.
  virtual void initializeActuatorStates(OxJointActuatorStates const& states) const;
  virtual double nonRigidOutputTorque(OxJointActuatorStates const& states) const;

  bool operator==(OxMechanicalActuatorComponent const& other) const;
  bool operator!=(OxMechanicalActuatorComponent const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxMechanicalActuatorComponent(); }
  static OxMechanicalActuatorComponent nullObject() { return OxMechanicalActuatorComponent(); }
  /// Inertia 0.004, friction coefficient 0.001, gear ratio 40, limits -150
  /// and 150, output rate 1, stopper zone 0.08, stopper spring 4900, static
  /// Coulomb damper 140.
  static OxMechanicalActuatorComponent testObject();

  // The same operations on a manipulator's active state, at the joint of
  // the component's link; without a link they report and do nothing (0).
  virtual double outputTorque(double u, double load, OxManipulatorActiveState& state) const;
  virtual double linearTorque(OxManipulatorActiveState& state) const;
  virtual double stopperTorque(OxManipulatorActiveState const& state) const;
  virtual double viscousFrictionTorque(OxManipulatorActiveState const& state) const;
  virtual double dryFrictionTorque(double x, OxManipulatorActiveState& state) const;
  virtual void acceleration(double u, OxManipulatorActiveState& state) const;
  virtual void initializeActuatorStates(OxManipulatorActiveState& state) const;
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
  OxXmlBasicType<double> m_maxEfficiency{1.0};
  OxManipulatorLink const* m_link = nullptr;
};

#endif
