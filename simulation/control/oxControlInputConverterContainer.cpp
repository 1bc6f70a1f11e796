#include "simulation/control/oxControlInputConverterContainer.h"

#include <typeinfo>

#include "manipulator/state/oxManipulatorTorque.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxControlInputConverterContainer::OxControlInputConverterContainer(
    OxControlInputConverterContainer const& other)
    : OxBaseExpressionTreeContainer<OxBaseControlInputConverter>(other) {
  setTopElementContainerToThis();
}

OxControlInputConverterContainer& OxControlInputConverterContainer::operator=(
    OxControlInputConverterContainer const& other) {
  OxBaseExpressionTreeContainer<OxBaseControlInputConverter>::operator=(other);
  setTopElementContainerToThis();
  return *this;
}

OxControlInputConverterContainer::~OxControlInputConverterContainer() = default;

OxToken const& OxControlInputConverterContainer::classToken() {
  return OxSim::OxControlInputConverterContainerToken;
}

void OxControlInputConverterContainer::setTopElementContainerToThis() {
  if (OxBaseControlInputConverter* element = topElement()) element->setContainer(this);
}

bool OxControlInputConverterContainer::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlInputConverterContainer const*>(other);
}

void OxControlInputConverterContainer::calculateControlInputs(
    OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
    OxXmlVectorType<OxManipulatorTorque> const& torques,
    OxXmlVectorType<OxManipulatorControlInput>& inputs) const {
  if (OxBaseControlInputConverter const* converter = topElement()) {
    converter->calculateControlInputs(stated, desired, torques, inputs);
    return;
  }
  inputs.resize(torques.size());
  for (unsigned int i = 0; i < torques.size(); ++i)
    inputs[i].jointControlInputs() = torques[i].jointTorques();
}

bool OxControlInputConverterContainer::mergeWith(OxControlInputConverterContainer const& other,
                                                 OxStatedSystem const& stated) {
  OxBaseControlInputConverter* converter = topElement();
  return converter == nullptr || converter->mergeWith(other.topElement(), stated);
}

bool OxControlInputConverterContainer::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlInputConverterContainer.xml", classToken());
}
