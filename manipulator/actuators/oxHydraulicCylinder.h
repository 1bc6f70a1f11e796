#ifndef OX_MANIPULATOR_ACTUATORS_OXHYDRAULICCYLINDER_H
#define OX_MANIPULATOR_ACTUATORS_OXHYDRAULICCYLINDER_H

#include "manipulator/actuators/oxBasePowerConverter.h"

/// A double-acting hydraulic cylinder driven by the opening of its valve.
/// State variables 0 and 1 are the pressures p1, p2 of chambers 1 and 2 (Pa);
/// the force is p1 A1 - p2 A2 (N), bounded. The piston position x (m) and
/// velocity (m/s) are the motor position and velocity of the same joint;
/// chamber 1 holds V1 + A1 x and chamber 2 V2 + A2 max(Lmax - x, 0).
/// The setters store any value.
class OxHydraulicCylinder : public OxBasePowerConverter {
public:
  OxHydraulicCylinder() = default;
  OxHydraulicCylinder(OxHydraulicCylinder const& other);
  OxHydraulicCylinder& operator=(OxHydraulicCylinder const& other);
  ~OxHydraulicCylinder() override = default;

  OxXmlObject* clone() const override { return new OxHydraulicCylinder(*this); }
  OxXmlObject* newObject() const override { return new OxHydraulicCylinder(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// A fluid density read that is negative or not finite is refused: false
  /// with a message, the density as it was.
  bool read(OxXmlReader& reader) override;

  OxToken const& token() const override { return classToken(); }
  using OxBasePowerConverter::computeStateDerivatives;
  using OxBasePowerConverter::outputTorque;
  unsigned int numStateVariables() const override { return 2; }
  /// p1 A1 - p2 A2 (0 with fewer than two pressures), bounded; for an index
  /// beyond the converter states a message and an unbounded 0.
  double outputTorque(unsigned int jointIndex, double input, OxActuatorState& state) const override;
  /// dp1/dt and dp2/dt for valve opening `input` (clamped to the largest
  /// opening). A zero density or nominal volume, a chamber volume that is
  /// not positive or an index beyond the states gives a message and leaves
  /// the derivatives as they were; fewer than two pressures leave them too.
  void computeStateDerivatives(unsigned int jointIndex, double input, OxActuatorState& state,
                               RealVector& derivatives) const override;

  virtual double fluidBulkModulus() const { return m_fluidBulkModulus.value(); }
  virtual void setFluidBulkModulus(double value) { m_fluidBulkModulus.setValue(value); }
  virtual double fluidDensity() const { return m_fluidDensity.value(); }
  virtual void setFluidDensity(double value) { m_fluidDensity.setValue(value); }
  virtual double supplyPressure() const { return m_supplyPressure.value(); }
  virtual void setSupplyPressure(double value) { m_supplyPressure.setValue(value); }
  virtual double drainPressure() const { return m_drainPressure.value(); }
  virtual void setDrainPressure(double value) { m_drainPressure.setValue(value); }
  virtual double dischargeCoefficient() const { return m_dischargeCoefficient.value(); }
  virtual void setDischargeCoefficient(double value) { m_dischargeCoefficient.setValue(value); }
  virtual double flowAreaGradient() const { return m_flowAreaGradient.value(); }
  virtual void setFlowAreaGradient(double value) { m_flowAreaGradient.setValue(value); }
  virtual double maximumValveOpening() const { return m_maxValveOpening.value(); }
  virtual void setMaximumValveOpening(double value) { m_maxValveOpening.setValue(value); }
  virtual double effectiveArea1() const { return m_effectiveArea1.value(); }
  virtual void setEffectiveArea1(double value) { m_effectiveArea1.setValue(value); }
  virtual double effectiveArea2() const { return m_effectiveArea2.value(); }
  virtual void setEffectiveArea2(double value) { m_effectiveArea2.setValue(value); }
  virtual double fluidVolume1() const { return m_fluidVolume1.value(); }
  virtual void setFluidVolume1(double value) { m_fluidVolume1.setValue(value); }
  virtual double fluidVolume2() const { return m_fluidVolume2.value(); }
  virtual void setFluidVolume2(double value) { m_fluidVolume2.setValue(value); }
  virtual double maximumFluidLength() const { return m_maxFluidLength.value(); }
  virtual void setMaximumFluidLength(double value) { m_maxFluidLength.setValue(value); }

  bool operator==(OxHydraulicCylinder const& other) const;
  bool operator!=(OxHydraulicCylinder const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxHydraulicCylinder(); }
  static OxHydraulicCylinder nullObject() { return OxHydraulicCylinder(); }
  static OxHydraulicCylinder testObject() { return OxHydraulicCylinder(); }

private:
  OxXmlBasicType<double> m_fluidBulkModulus{0.0};
  OxXmlBasicType<double> m_fluidDensity{0.0};
  OxXmlBasicType<double> m_supplyPressure{0.0};
  OxXmlBasicType<double> m_drainPressure{0.0};
  OxXmlBasicType<double> m_dischargeCoefficient{0.0};
  OxXmlBasicType<double> m_flowAreaGradient{0.0};
  OxXmlBasicType<double> m_maxValveOpening{0.0};
  OxXmlBasicType<double> m_effectiveArea1{0.0};
  OxXmlBasicType<double> m_effectiveArea2{0.0};
  OxXmlBasicType<double> m_fluidVolume1{0.0};
  OxXmlBasicType<double> m_fluidVolume2{0.0};
  OxXmlBasicType<double> m_maxFluidLength{0.0};
};

#endif
