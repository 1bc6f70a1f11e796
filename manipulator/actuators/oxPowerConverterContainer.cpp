/*
 * Passes torque and state-derivative requests on to the one converter the container holds, so a
 * caller need not know its kind or whether there is one. Reading decides what is held: the
 * creators registered here tie a token to a converter kind, and read() empties the holder before
 * it fills it. The forwarding methods test element() on each call and fall back to neutral results
 * when it is null. The actuator state is not kept here; it travels through the OxActuatorState
 * argument.
 */
#include "manipulator/actuators/oxPowerConverterContainer.h"

#include <string>
#include <typeinfo>

#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/actuators/oxHydraulicCylinder.h"
#include "manipulator/actuators/oxPassThroughPowerConverter.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxToken const& OxPowerConverterContainer::classToken() { return OxManip::OxPowerConverterContainerToken; }

OxToken OxPowerConverterContainer::token() const { return classToken(); }

// A converter kind needs its token and creator listed here, so a new kind means a new line.
void OxPowerConverterContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxPowerConverterContainer));
  registerComponentCreator(OxPassThroughPowerConverter::classToken(), &OxPassThroughPowerConverter::creator);
  registerComponentCreator(OxDcElectricMotor::classToken(), &OxDcElectricMotor::creator);
  registerComponentCreator(OxHydraulicCylinder::classToken(), &OxHydraulicCylinder::creator);
}

bool OxPowerConverterContainer::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPowerConverterContainer const*>(other);
}

bool OxPowerConverterContainer::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxPowerConverterContainer.xml",
                                  OxManip::OxPowerConverterContainerToken);
}

unsigned int OxPowerConverterContainer::numStateVariables() const {
  return element() ? element()->numStateVariables() : 0;
}

double OxPowerConverterContainer::outputTorque(unsigned int jointIndex, double input,
                                               OxActuatorState& state) const {
  return element() ? element()->outputTorque(jointIndex, input, state) : 0.0;
}

// Without a converter the vector is emptied, not left as it came, so its size agrees with the 0
// from numStateVariables() and no values from an earlier call linger.
void OxPowerConverterContainer::computeStateDerivatives(unsigned int jointIndex, double input,
                                                        OxActuatorState& state,
                                                        RealVector& derivatives) const {
  if (element())
    element()->computeStateDerivatives(jointIndex, input, state, derivatives);
  else
    derivatives.resize(0);
}

double OxPowerConverterContainer::outputTorque(double input, OxActuatorState& state) const {
  return element() ? element()->outputTorque(input, state) : 0.0;
}

void OxPowerConverterContainer::computeStateDerivatives(double input, OxActuatorState& state,
                                                        RealVector& derivatives) const {
  if (element())
    element()->computeStateDerivatives(input, state, derivatives);
  else
    derivatives.resize(0);
}

bool OxPowerConverterContainer::read(OxXmlReader& reader) {
  // The reset has to come before the base read; done afterwards, it would discard the converter
  // just read.
  OxXmlVariableElementType<OxBasePowerConverter>::operator=(OxPowerConverterContainer());
  return OxXmlVariableElementType<OxBasePowerConverter>::read(reader);
}
