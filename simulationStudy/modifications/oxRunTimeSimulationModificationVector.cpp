/*
 * Steps a list of timed modifications through a running simulation, handing the current time to
 * each member in list order. Whether an entry is due is decided by the member itself, which keeps
 * its own counter. Members that change the end-effector set get extra treatment: the desired
 * placements are saved before the call and put back if the counter moved. The creators registered
 * here link element names to the kinds the list can build.
 */
#include "simulationStudy/modifications/oxRunTimeSimulationModificationVector.h"

#include <typeinfo>

#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/modifications/oxDesiredPlacementPathModification.h"
#include "simulationStudy/modifications/oxEndEffectorSetModification.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxRunTimeSimulationModificationVector::~OxRunTimeSimulationModificationVector() = default;

OxToken const& OxRunTimeSimulationModificationVector::classToken() {
  return OxSimStudy::OxRunTimeSimulationModificationVectorToken;
}

void OxRunTimeSimulationModificationVector::registerComponentCreators() {
  registerComponentCreator(OxDesiredPlacementPathModification::classToken(),
                           &OxDesiredPlacementPathModification::creator);
  registerComponentCreator(OxEndEffectorSetModification::classToken(),
                           &OxEndEffectorSetModification::creator);
}

namespace {

/// Puts back the placements held before an end-effector set change, for
/// every manipulator whose placement still has as many end-effectors (a
/// placement of another size would not fit the new set).
void restorePlacements(OxSystemSimulation::Placements const& before, OxSystemSimulation& simulation) {
  // Starting from the current placements means that a manipulator past the shorter list, or one
  // whose end-effector count changed, keeps what the simulation holds now.
  OxSystemSimulation::Placements restored(simulation.desiredPlacementVector());
  unsigned int const n = before.size() < restored.size() ? before.size() : restored.size();
  for (unsigned int i = 0; i < n; ++i)
    if (before[i].numEndEffectors() == restored[i].numEndEffectors()) restored[i] = before[i];
  simulation.setDesiredPlacementVector(restored);
}

}  // namespace

bool OxRunTimeSimulationModificationVector::modifySimulation(double t, OxSystemSimulation& simulation) const {
  bool result = true;
  for (OxRunTimeSimulationModification const* member : vectorContainer()) {
    if (member == nullptr) continue;
    if (dynamic_cast<OxEndEffectorSetModification const*>(member) == nullptr) {
      // The call stands left of && so that an earlier failure cannot short-circuit it away.
      result = member->modifySimulation(t, simulation) && result;
      continue;
    }
    // This has to be a copy made before the call, as the call may replace the simulation's
    // placements.
    OxSystemSimulation::Placements const before(simulation.desiredPlacementVector());
    unsigned int const entry = member->nextEntry();
    result = member->modifySimulation(t, simulation) && result;
    // A moved counter shows that an entry was used in this call, whatever the call returned. When
    // nothing was due, the placements are not written at all.
    if (member->nextEntry() != entry) restorePlacements(before, simulation);
  }
  return result;
}

bool OxRunTimeSimulationModificationVector::equality(OxXmlObject const* other) const {
  // The exact type match on the left makes the static_cast valid; a derived object compares
  // unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxRunTimeSimulationModificationVector const*>(other);
}

OxRunTimeSimulationModificationVector OxRunTimeSimulationModificationVector::testObject() {
  OxRunTimeSimulationModificationVector modifications;
  modifications.pushBack(OxDesiredPlacementPathModification::testObject());
  return modifications;
}

bool OxRunTimeSimulationModificationVector::selfTest() const {
  OxRunTimeSimulationModificationVector const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxRunTimeSimulationModificationVector.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  return sample.modifySimulation(0.0, simulation) && result;
}
