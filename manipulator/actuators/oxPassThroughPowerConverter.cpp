/*
 * Passes the control input on as motor torque after limiting it, and reports no derivatives
 * because there is no state to integrate.
 */
#include "manipulator/actuators/oxPassThroughPowerConverter.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxToken const& OxPassThroughPowerConverter::classToken() { return OxManip::OxPassThroughPowerConverterToken; }

// The class adds no component of its own; what is registered comes from the base.
void OxPassThroughPowerConverter::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxPassThroughPowerConverter));
  OxBasePowerConverter::registerComponents();
}

bool OxPassThroughPowerConverter::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPassThroughPowerConverter const*>(other);
}

bool OxPassThroughPowerConverter::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxPassThroughPowerConverter.xml",
                                  OxManip::OxPassThroughPowerConverterToken);
}

double OxPassThroughPowerConverter::outputTorque(unsigned int /*jointIndex*/, double input,
                                                 OxActuatorState& /*state*/) const {
  // Works on this method's own copy of the input, changing it in place, so the caller's value
  // stays as it was.
  limitOutputTorque(input);
  return input;
}

void OxPassThroughPowerConverter::computeStateDerivatives(unsigned int /*jointIndex*/, double /*input*/,
                                                          OxActuatorState& /*state*/,
                                                          RealVector& derivatives) const {
  // Matches the state count of zero, and clears entries left in a vector that is used again for
  // several converters.
  derivatives.resize(0);
}
