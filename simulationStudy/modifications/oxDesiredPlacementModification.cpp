/*
 * Overwrites the desired placement of one end-effector in a simulation. The placement is held
 * twice: as m_desiredPlacement, which modifySimulation applies, and as seven plain numbers in the
 * base class's value list. setDesiredPlacement fills both, and setFromModificationValues rebuilds
 * the placement from the numbers, so a change to the numbers alone has no effect on a simulation
 * until that method has run.
 */
#include "simulationStudy/modifications/oxDesiredPlacementModification.h"

#include <typeinfo>

#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxDesiredPlacementModification::OxDesiredPlacementModification() {
  // The order must match the array in setDesiredPlacement and the indices in
  // setFromModificationValues: description 3, "Quaternion W", names value 3.
  for (char const* d : {"Translation X", "Translation Y", "Translation Z", "Quaternion W", "Quaternion X",
                        "Quaternion Y", "Quaternion Z"})
    addDescription(d);
  // Gives the value list its seven entries from the start. The method is virtual, but during
  // construction this class's own version runs, even for a derived object.
  setDesiredPlacement(OxCoordinateSystemTransformation::identity());
}

OxDesiredPlacementModification::OxDesiredPlacementModification(OxDesiredPlacementModification const& other)
    : OxSimulationModification(other), m_desiredPlacement(other.m_desiredPlacement) {}

OxDesiredPlacementModification::~OxDesiredPlacementModification() = default;

OxDesiredPlacementModification& OxDesiredPlacementModification::operator=(
    OxDesiredPlacementModification const& other) {
  if (this != &other) {
    OxSimulationModification::operator=(other);
    m_desiredPlacement = other.m_desiredPlacement;
  }
  return *this;
}

bool OxDesiredPlacementModification::operator==(OxDesiredPlacementModification const& other) const {
  return OxSimulationModification::operator==(other) && m_desiredPlacement == other.m_desiredPlacement;
}

OxToken const& OxDesiredPlacementModification::classToken() {
  return OxSimStudy::OxDesiredPlacementModificationToken;
}

void OxDesiredPlacementModification::registerComponents() {
  OxSimulationModification::registerComponents();
  // The index itself is kept by the base class; only its element name is chosen here.
  registerComponent(OxSimStudy::OxEndEffectorIndexToken, &minorIndexMember());
}

void OxDesiredPlacementModification::setDesiredPlacement(OxCoordinateSystemTransformation const& placement) {
  m_desiredPlacement = placement;
  // The list needs its seven entries before the loop writes indices 0 to 6.
  resizeValues(7u);
  OxVector const& t = placement.translation();
  OxOrientation const& q = placement.orientation();
  double const values[7] = {t.x, t.y, t.z, q.q0(), q.q1(), q.q2(), q.q3()};
  for (unsigned int i = 0; i < 7u; ++i) setValue(i, values[i]);
}

void OxDesiredPlacementModification::setFromModificationValues() {
  // With too few values the old placement stays whole instead of being half replaced. Values past
  // the seventh are ignored.
  if (modificationValues().size() < 7u) return;
  m_desiredPlacement.setTranslationX(value(0));
  m_desiredPlacement.setTranslationY(value(1));
  m_desiredPlacement.setTranslationZ(value(2));
  m_desiredPlacement.setOrientation(OxOrientation(value(3), value(4), value(5), value(6)));
}

bool OxDesiredPlacementModification::modifySimulation(OxSystemSimulation& simulation) const {
  OxSystemSimulation::Placements const& placements = simulation.desiredPlacementVector();
  // With two manipulators, indices 0 and 1 pass and 2 is refused before the vector is accessed.
  if (manipulatorIndex() >= placements.size()) return false;
  // The edit is made on a copy, so a rejected end-effector index leaves the simulation untouched.
  // Copying the whole placement also carries the manipulator's other end-effectors through
  // unchanged.
  OxManipulatorEndEffectorPlacement placement(placements[manipulatorIndex()]);
  if (!placement.setOffsetInSystem(endEffectorIndex(), m_desiredPlacement)) return false;
  simulation.setDesiredPlacement(placement, manipulatorIndex());
  return true;
}

bool OxDesiredPlacementModification::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDesiredPlacementModification const*>(other);
}

OxDesiredPlacementModification OxDesiredPlacementModification::testObject() {
  OxDesiredPlacementModification modification;
  modification.setManipulatorIndex(0u);
  modification.setEndEffectorIndex(0u);
  OxCoordinateSystemTransformation placement = OxCoordinateSystemTransformation::testObject();
  placement.setTranslationX(0.5);
  modification.setDesiredPlacement(placement);
  return modification;
}

bool OxDesiredPlacementModification::selfTest() const {
  OxDesiredPlacementModification const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxDesiredPlacementModification.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  // The call stands left of && so that it runs even when the round trip has failed.
  result = sample.modifySimulation(simulation) && result;
  OxSystemSimulation::Placements const& placements = simulation.desiredPlacementVector();
  // The sizes are tested first because the comparison reads element 0 of both lists.
  return result && placements.size() > 0u && placements[0].size() > 0u &&
         placements[0].offsetTransformations()[0].approxEq(sample.desiredPlacement(), 1e-9);
}
