#ifndef OX_MANIPULATOR_ACTUATORS_OXDCELECTRICMOTOR_H
#define OX_MANIPULATOR_ACTUATORS_OXDCELECTRICMOTOR_H

#include "manipulator/actuators/oxBasePowerConverter.h"

/// A DC electric motor driven by its armature voltage. State variable 0 is
/// the armature current i (A); the torque is K_t i (N m), bounded, and the
/// current follows L di/dt = u - R i - K_t omega with omega the motor speed
/// of the same joint (rad/s). Efficiency, no-load speed and current and
/// stall torque are descriptive only.
class OxDcElectricMotor : public OxBasePowerConverter {
public:
  OxDcElectricMotor() = default;
  OxDcElectricMotor(OxDcElectricMotor const& other);
  OxDcElectricMotor& operator=(OxDcElectricMotor const& other);
  ~OxDcElectricMotor() override = default;

  OxXmlObject* clone() const override { return new OxDcElectricMotor(*this); }
  OxXmlObject* newObject() const override { return new OxDcElectricMotor(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  /// A maximum efficiency outside [0, 1] in the document is refused with a
  /// message (the value held before stays) and the read gives false.
  bool read(OxXmlReader& reader) override;
  void registerComponents() override;

  OxToken const& token() const override { return classToken(); }
  using OxBasePowerConverter::computeStateDerivatives;
  using OxBasePowerConverter::outputTorque;
  unsigned int numStateVariables() const override { return 1; }
  /// K_t times the current (0 without one), bounded; for an index beyond
  /// the converter states a message and an unbounded 0.
  double outputTorque(unsigned int jointIndex, double input, OxActuatorState& state) const override;
  /// di/dt for armature voltage `input`. A non-positive inductance gives a
  /// zero derivative and a message; an index beyond the converter states,
  /// motor positions or velocities a message and no change; an empty state
  /// vector no change.
  void computeStateDerivatives(unsigned int jointIndex, double input, OxActuatorState& state,
                               RealVector& derivatives) const override;

  virtual double armatureInductance() const { return m_armatureInductance.value(); }
  virtual void setArmatureInductance(double value) { m_armatureInductance.setValue(value); }
  virtual double armatureResistance() const { return m_armatureResistance.value(); }
  virtual void setArmatureResistance(double value) { m_armatureResistance.setValue(value); }
  virtual double torqueConstant() const { return m_torqueConstant.value(); }
  virtual void setTorqueConstant(double value) { m_torqueConstant.setValue(value); }
  virtual double maxEfficiency() const { return m_maxEfficiency.value(); }
  /// Stores values from 0 to 1 only; others (not-a-number too) are ignored.
  virtual void setMaxEfficiency(double value);
  virtual double noLoadSpeed() const { return m_noLoadSpeed.value(); }
  virtual void setNoLoadSpeed(double value) { m_noLoadSpeed.setValue(value); }
  virtual double noLoadCurrent() const { return m_noLoadCurrent.value(); }
  virtual void setNoLoadCurrent(double value) { m_noLoadCurrent.setValue(value); }
  virtual double stallTorque() const { return m_stallTorque.value(); }
  virtual void setStallTorque(double value) { m_stallTorque.setValue(value); }

  bool operator==(OxDcElectricMotor const& other) const;
  bool operator!=(OxDcElectricMotor const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDcElectricMotor(); }
  static OxDcElectricMotor nullObject() { return OxDcElectricMotor(); }
  static OxDcElectricMotor testObject() { return OxDcElectricMotor(); }

private:
  OxXmlBasicType<double> m_armatureInductance{0.0};
  OxXmlBasicType<double> m_armatureResistance{0.0};
  OxXmlBasicType<double> m_torqueConstant{0.0};
  OxXmlBasicType<double> m_maxEfficiency{1.0};
  OxXmlBasicType<double> m_noLoadSpeed{0.0};
  OxXmlBasicType<double> m_noLoadCurrent{0.0};
  OxXmlBasicType<double> m_stallTorque{0.0};
};

#endif
