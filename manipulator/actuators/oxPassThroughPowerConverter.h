/*
 * Declares the simplest power converter, one that turns a command into torque without dynamics.
 * Its overrides of outputTorque and computeStateDerivatives would hide the base's other overloads
 * of those names, so using-declarations bring them back.
 */
#ifndef OX_MANIPULATOR_ACTUATORS_OXPASSTHROUGHPOWERCONVERTER_H
#define OX_MANIPULATOR_ACTUATORS_OXPASSTHROUGHPOWERCONVERTER_H

#include "manipulator/actuators/oxBasePowerConverter.h"

/// A converter whose control input is the motor torque itself, bounded by
/// the torque limits; it has no state.
class OxPassThroughPowerConverter : public OxBasePowerConverter {
public:
  OxPassThroughPowerConverter() = default;
  OxPassThroughPowerConverter(OxPassThroughPowerConverter const& other) = default;
  OxPassThroughPowerConverter& operator=(OxPassThroughPowerConverter const& other) = default;
  ~OxPassThroughPowerConverter() override = default;

  // Both this and newObject() return a plain pointer from new, so the receiver has to take
  // ownership.
  OxXmlObject* clone() const override { return new OxPassThroughPowerConverter(*this); }
  OxXmlObject* newObject() const override { return new OxPassThroughPowerConverter(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxToken const& token() const override { return classToken(); }
  using OxBasePowerConverter::computeStateDerivatives;
  using OxBasePowerConverter::outputTorque;
  // Has to agree with computeStateDerivatives, which leaves an empty vector.
  unsigned int numStateVariables() const override { return 0; }
  /// The input, bounded; the joint index and the state take no part.
  double outputTorque(unsigned int jointIndex, double input, OxActuatorState& state) const override;
  /// Empties the derivatives.
  void computeStateDerivatives(unsigned int jointIndex, double input, OxActuatorState& state,
                               RealVector& derivatives) const override;

  // There are no data members here, so comparing the base part is complete. The types are not
  // compared; equality() does that first.
  bool operator==(OxPassThroughPowerConverter const& other) const {
    return OxBasePowerConverter::operator==(other);
  }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxPassThroughPowerConverter(); }
  static OxPassThroughPowerConverter nullObject() { return OxPassThroughPowerConverter(); }
  // Same as nullObject(), so the self test runs on default values.
  static OxPassThroughPowerConverter testObject() { return OxPassThroughPowerConverter(); }
};

#endif
