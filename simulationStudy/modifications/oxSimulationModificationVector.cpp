/*
 * Applies a study's list of modifications to one simulation in three stages. System modifications
 * collect in a working copy of the stated system, while state and other kinds act on the
 * simulation directly during the same pass. The working copy is then given the simulation's
 * current state and handed over. Desired placements were only gathered in the pass and are applied
 * after the hand-over.
 */
#include "simulationStudy/modifications/oxSimulationModificationVector.h"

#include <typeinfo>
#include <vector>

#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/modifications/oxDesiredPlacementModification.h"
#include "simulationStudy/modifications/oxJointActuatorModification.h"
#include "simulationStudy/modifications/oxLinkKinematicsModification.h"
#include "simulationStudy/modifications/oxMassPropertyModification.h"
#include "simulationStudy/modifications/oxPositionStateModification.h"
#include "simulationStudy/modifications/oxStateRandomModification.h"
#include "simulationStudy/modifications/oxSurfacePropertyModification.h"
#include "simulationStudy/modifications/oxSystemRandomModification.h"
#include "simulationStudy/modifications/oxVelocityStateModification.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSimulationModificationVector::~OxSimulationModificationVector() = default;

OxToken const& OxSimulationModificationVector::classToken() {
  return OxSimStudy::OxSimulationModificationVectorToken;
}

// A kind needs an entry here to be built from its element name when a list is read; a new kind
// must be added.
void OxSimulationModificationVector::registerComponentCreators() {
  registerComponentCreator(OxDesiredPlacementModification::classToken(),
                           &OxDesiredPlacementModification::creator);
  registerComponentCreator(OxJointActuatorModification::classToken(), &OxJointActuatorModification::creator);
  registerComponentCreator(OxLinkKinematicsModification::classToken(),
                           &OxLinkKinematicsModification::creator);
  registerComponentCreator(OxMassPropertyModification::classToken(), &OxMassPropertyModification::creator);
  registerComponentCreator(OxPositionStateModification::classToken(), &OxPositionStateModification::creator);
  registerComponentCreator(OxStateRandomModification::classToken(), &OxStateRandomModification::creator);
  registerComponentCreator(OxSurfacePropertyModification::classToken(),
                           &OxSurfacePropertyModification::creator);
  registerComponentCreator(OxSystemRandomModification::classToken(), &OxSystemRandomModification::creator);
  registerComponentCreator(OxVelocityStateModification::classToken(), &OxVelocityStateModification::creator);
}

bool OxSimulationModificationVector::modifySimulation(OxSystemSimulation& simulation) const {
  // One copy serves the whole pass, so each system modification sees the changes of those before
  // it, and the simulation gets them in a single hand-over.
  OxStatedSystem working(simulation.statedSystem());
  bool result = true;
  // Holds pointers into this list's own elements, valid as long as the list is unchanged, which
  // covers this const call.
  std::vector<OxDesiredPlacementModification const*> placements;
  for (OxSimulationModification const* element : vectorContainer()) {
    if (element == nullptr) continue;
    if (auto const* system = dynamic_cast<OxSystemModification const*>(element))
      result = system->modifyStatedSystem(working) && result;
    else if (auto const* placement = dynamic_cast<OxDesiredPlacementModification const*>(element))
      placements.push_back(placement);
    else
      result = element->modifySimulation(simulation) && result;
  }
  // The working copy still has the state from the start of the pass. If a position modification
  // has meanwhile set a joint to 1.2 in the simulation, handing over without this line would bring
  // back the old joint value.
  working.setState(simulation.statedSystem().state());
  simulation.setStatedSystem(working);
  // Pushed in list order, so of two placements for the same target the later one acts last.
  for (OxDesiredPlacementModification const* placement : placements)
    result = placement->modifySimulation(simulation) && result;
  return result;
}

bool OxSimulationModificationVector::equality(OxXmlObject const* other) const {
  // typeid must match exactly before the cast, so null and other kinds give false.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSimulationModificationVector const*>(other);
}

OxSimulationModificationVector OxSimulationModificationVector::testObject() {
  OxSimulationModificationVector modifications;
  modifications.pushBack(OxDesiredPlacementModification::testObject());
  modifications.pushBack(OxJointActuatorModification::testObject());
  modifications.pushBack(OxMassPropertyModification::testObject());
  modifications.pushBack(OxPositionStateModification::testObject());
  modifications.pushBack(OxVelocityStateModification::testObject());
  return modifications;
}

bool OxSimulationModificationVector::selfTest() const {
  OxSimulationModificationVector const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxSimulationModificationVector.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  // The sample is applied even if the round trip failed, since the call is evaluated first.
  return sample.modifySimulation(simulation) && result;
}
