/*
 * Holds one deformation processor as its top element and forwards each contact step to it. The
 * registered creators pair a class token with a factory function for each processor kind the
 * container can hold by name. The element also refers back to its container, a link that has to be
 * set again when the container is copied.
 */
#include "simulation/deformation/oxDeformationProcessorContainer.h"

#include <typeinfo>

#include "simulation/deformation/oxCuttingProcessor.h"
#include "simulation/deformation/oxInsertionProcessor.h"
#include "simulation/deformation/oxMethodOfFiniteSphereProcessor.h"
#include "simulation/deformation/oxRadiusOfInfluenceDeformationProcessor.h"
#include "simulation/deformation/oxRegionsOfVisibleTwitchProcessor.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxDeformationProcessorContainer::OxDeformationProcessorContainer(OxDeformationProcessorContainer const& other)
    : OxBaseExpressionTreeContainer<OxBaseDeformationProcessor>(other) {
  // Runs after the base class has been copied, so that this object's element names this container
  // as its own and not the one copied from.
  setTopElementContainerToThis();
}

OxDeformationProcessorContainer::~OxDeformationProcessorContainer() = default;

OxToken const& OxDeformationProcessorContainer::classToken() {
  return OxSim::OxDeformationProcessorContainerToken;
}

// A new processor kind needs its own line here, with the token and the creator taken from the same
// class.
void OxDeformationProcessorContainer::registerComponentCreators() {
  registerComponentCreator(OxRadiusOfInfluenceDeformationProcessor::classToken(),
                           &OxRadiusOfInfluenceDeformationProcessor::creator);
  registerComponentCreator(OxMethodOfFiniteSphereProcessor::classToken(), &OxMethodOfFiniteSphereProcessor::creator);
  registerComponentCreator(OxCuttingProcessor::classToken(), &OxCuttingProcessor::creator);
  registerComponentCreator(OxInsertionProcessor::classToken(), &OxInsertionProcessor::creator);
  registerComponentCreator(OxRegionsOfVisibleTwitchProcessor::classToken(),
                           &OxRegionsOfVisibleTwitchProcessor::creator);
}

void OxDeformationProcessorContainer::setTopElementContainerToThis() {
  // An empty container has no element to update.
  if (OxBaseDeformationProcessor* element = topElement()) element->setContainer(this);
}

bool OxDeformationProcessorContainer::equality(OxXmlObject const* other) const {
  // The exact type match comes before the cast and makes it valid; null or an object of a derived
  // class compares unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDeformationProcessorContainer const*>(other);
}

bool OxDeformationProcessorContainer::process(OxDeformationProcessorInput const& input,
                                              OxSystemActiveState& activeState,
                                              OxXmlVectorType<OxDeformationState>& deformationStates,
                                              OxXmlVectorType<OxManipulatorExternalForce>& externalForces) const {
  OxBaseDeformationProcessor const* element = topElement();
  // An empty container reports false, which the caller cannot tell apart from a processor that
  // failed.
  return element != nullptr && element->process(input, activeState, deformationStates, externalForces);
}

OxDeformationProcessorContainer OxDeformationProcessorContainer::testObject() {
  OxDeformationProcessorContainer container;
  container.setTopElement(OxRadiusOfInfluenceDeformationProcessor::testObject());
  return container;
}

bool OxDeformationProcessorContainer::selfTest() const {
  bool result = OxXml::roundTripSelfTest(testObject(), "OxDeformationProcessorContainer.xml", classToken());
  OxDeformationProcessorContainer second;
  second.setTopElement(OxRadiusOfInfluenceDeformationProcessor::testObject());
  // The call stands to the left of && so that the second round trip runs even when the first has
  // failed.
  result = OxXml::roundTripSelfTest(second, "OxDeformationProcessorContainer2.xml", classToken()) && result;
  return result;
}
