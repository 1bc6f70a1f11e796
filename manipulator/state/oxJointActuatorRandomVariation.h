#ifndef OX_MANIPULATOR_OXJOINTACTUATORRANDOMVARIATION_H
#define OX_MANIPULATOR_OXJOINTACTUATORRANDOMVARIATION_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// One-sigma deviations of a link's joint actuator: torque, position and
/// velocity. Read by whoever applies them; nothing is drawn here.
class OxJointActuatorRandomVariation : public OxXmlCompoundType {
public:
  OxJointActuatorRandomVariation() = default;
  OxJointActuatorRandomVariation(OxJointActuatorRandomVariation const& other);
  ~OxJointActuatorRandomVariation() override = default;
  OxJointActuatorRandomVariation& operator=(OxJointActuatorRandomVariation const& other);

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  /// The sample object survives a write and a fresh read.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;

  virtual double torqueOneSigma() const { return m_torque.value(); }
  virtual void setTorqueOneSigma(double sigma) { m_torque.setValue(sigma); }
  virtual double positionOneSigma() const { return m_position.value(); }
  virtual void setPositionOneSigma(double sigma) { m_position.setValue(sigma); }
  virtual double velocityOneSigma() const { return m_velocity.value(); }
  virtual void setVelocityOneSigma(double sigma) { m_velocity.setValue(sigma); }

  bool operator==(OxJointActuatorRandomVariation const& other) const;
  bool operator!=(OxJointActuatorRandomVariation const& other) const { return !(*this == other); }

  /// Torque 5, position 0.04, velocity 0.08.
  static OxJointActuatorRandomVariation testObject();

private:
  OxXmlBasicType<double> m_torque{0.0};
  OxXmlBasicType<double> m_position{0.0};
  OxXmlBasicType<double> m_velocity{0.0};
};

#endif
