/*
 * Owns one stage-I calculator, chosen at run time by its name, and passes grasp requests to it.
 * The registered creators map each name to a class, which lets a document decide the kind. Only
 * calculateGrasp is forwarded here; the outputs are asked of the held module itself, after a
 * successful grasp.
 */
#include "grasping/stages/oxStageIGraspingContainer.h"

#include <typeinfo>

#include "grasping/oxGraspingTokens.h"
#include "grasping/stageOne/oxStageIBarbellGraspingRh.h"
#include "grasping/stageOne/oxStageIBoxGraspingRh.h"
#include "grasping/stageOne/oxStageICapsuleGraspingRh.h"
#include "grasping/stageOne/oxStageINewSphereGraspingRh.h"
#include "grasping/stageOne/oxStageISphereGraspingRh.h"
#include "xml/oxSelfTestRoundTrip.h"

OxStageIGraspingContainer::~OxStageIGraspingContainer() = default;

OxToken const& OxStageIGraspingContainer::classToken() { return OxGrasping::OxStageIGraspingContainerToken; }

// Each class supplies both its token and its creator, so name and type cannot drift apart. A new
// calculator needs an entry here to be created from a document.
void OxStageIGraspingContainer::registerComponentCreators() {
  registerComponentCreator(OxStageIBoxGraspingRh::classToken(), &OxStageIBoxGraspingRh::creator);
  registerComponentCreator(OxStageIBarbellGraspingRh::classToken(), &OxStageIBarbellGraspingRh::creator);
  registerComponentCreator(OxStageICapsuleGraspingRh::classToken(), &OxStageICapsuleGraspingRh::creator);
  registerComponentCreator(OxStageISphereGraspingRh::classToken(), &OxStageISphereGraspingRh::creator);
  registerComponentCreator(OxStageINewSphereGraspingRh::classToken(), &OxStageINewSphereGraspingRh::creator);
}

bool OxStageIGraspingContainer::equality(OxXmlObject const* other) const {
  // The exact type match must come first: it makes the static_cast valid, and it makes an object
  // of a derived class unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStageIGraspingContainer const*>(other);
}

bool OxStageIGraspingContainer::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxStageIGraspingContainer.xml", classToken());
}

OxStageIGraspingContainer OxStageIGraspingContainer::testObject() {
  OxStageIGraspingContainer container;
  // The kind used here has to be among the registered ones, or the round trip could not rebuild it
  // from its name.
  container.setElement(OxStageISphereGraspingRh::testObject());
  return container;
}

bool OxStageIGraspingContainer::calculateGrasp(OxGraspDescriptor const& request,
                                               OxStatedSystem const& objectSystem, unsigned int objectIndex,
                                               OxStatedSystem const& handSystem, unsigned int handIndex) {
  OxBaseStageIGraspingModule* module = element();
  // An empty container gives false without writing a message, so the caller cannot tell it from a
  // failed grasp.
  return module != nullptr &&
         module->calculateGrasp(request, objectSystem, objectIndex, handSystem, handIndex);
}
