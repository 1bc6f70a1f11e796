/*
 * Owns one stage-II module, created by name, and passes it the grasp request and the link to the
 * stage-I module. The link has to be set before calculateGrasp, because the pass-through
 * registered here answers false without one.
 */
#include "grasping/stages/oxStageIIGraspingContainer.h"

#include <typeinfo>

#include "grasping/oxGraspingTokens.h"
#include "grasping/stages/oxStageIIGraspingPassThrough.h"
#include "xml/oxSelfTestRoundTrip.h"

OxStageIIGraspingContainer::~OxStageIIGraspingContainer() = default;

OxToken const& OxStageIIGraspingContainer::classToken() {
  return OxGrasping::OxStageIIGraspingContainerToken;
}

// Only this kind can be created by name until another is registered.
void OxStageIIGraspingContainer::registerComponentCreators() {
  registerComponentCreator(OxStageIIGraspingPassThrough::classToken(),
                           &OxStageIIGraspingPassThrough::creator);
}

bool OxStageIIGraspingContainer::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStageIIGraspingContainer const*>(other);
}

bool OxStageIIGraspingContainer::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxStageIIGraspingContainer.xml", classToken());
}

OxStageIIGraspingContainer OxStageIIGraspingContainer::testObject() {
  OxStageIIGraspingContainer container;
  container.setElement(OxStageIIGraspingPassThrough::testObject());
  return container;
}

bool OxStageIIGraspingContainer::calculateGrasp(OxGraspDescriptor const& request,
                                                OxStatedSystem const& objectSystem, unsigned int objectIndex,
                                                OxStatedSystem const& handSystem, unsigned int handIndex) {
  OxBaseStageIIGraspingModule* module = element();
  // False has three possible sources here: no module, a module without its precursor, or a grasp
  // that failed further down.
  return module != nullptr &&
         module->calculateGrasp(request, objectSystem, objectIndex, handSystem, handIndex);
}

void OxStageIIGraspingContainer::setPrecursorPointer(OxBaseStageIGraspingModule* precursor) {
  // The container does not remember the pointer. Called while empty, it has no effect, and a
  // module set later starts unlinked until this is called again.
  if (OxBaseStageIIGraspingModule* module = element()) module->setPrecursorPointer(precursor);
}
