#ifndef OX_MANIPULATOR_ACTUATORS_OXPOWERCONVERTERCONTAINER_H
#define OX_MANIPULATOR_ACTUATORS_OXPOWERCONVERTERCONTAINER_H

#include "manipulator/actuators/oxBasePowerConverter.h"
#include "xml/oxXmlVariableElementType.h"

/// Holds at most one power converter of any kind, created by its element
/// token. Without a converter: no state variables, torque 0 and no
/// derivatives.
class OxPowerConverterContainer : public OxXmlVariableElementType<OxBasePowerConverter> {
public:
  typedef OxBasePowerConverter::RealVector RealVector;

  OxPowerConverterContainer() = default;
  OxPowerConverterContainer(OxPowerConverterContainer const& other) = default;
  OxPowerConverterContainer& operator=(OxPowerConverterContainer const& other) = default;
  ~OxPowerConverterContainer() override = default;

  OxToken token() const override;
  /// The held object is the document's: an element without a kind child
  /// reads as an empty holder, as an empty holder is written.
  bool read(OxXmlReader& reader) override;
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxPowerConverterContainer(*this); }
  OxXmlObject* newObject() const override { return new OxPowerConverterContainer(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  virtual unsigned int numStateVariables() const;
  virtual double outputTorque(unsigned int jointIndex, double input, OxActuatorState& state) const;
  virtual void computeStateDerivatives(unsigned int jointIndex, double input, OxActuatorState& state,
                                       RealVector& derivatives) const;
  /// The same at the joint index of the held converter's link.
  virtual double outputTorque(double input, OxActuatorState& state) const;
  virtual void computeStateDerivatives(double input, OxActuatorState& state, RealVector& derivatives) const;

  bool operator==(OxPowerConverterContainer const& other) const {
    return OxXmlVariableElementType<OxBasePowerConverter>::operator==(other);
  }
  bool operator!=(OxPowerConverterContainer const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxPowerConverterContainer(); }
  static OxPowerConverterContainer nullObject() { return OxPowerConverterContainer(); }
  static OxPowerConverterContainer testObject() { return OxPowerConverterContainer(); }
};

#endif
