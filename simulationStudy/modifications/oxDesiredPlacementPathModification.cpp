/*
 * Replays a list of placements while a simulation runs, entry k of the path belonging to entry k
 * of the times. modifySimulation receives the current time and applies at most one entry per call,
 * then moves the base class's cursor on with advance. That cursor moves even on a const object, so
 * the result of a call depends on the calls before it.
 */
#include "simulationStudy/modifications/oxDesiredPlacementPathModification.h"

#include <typeinfo>

#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxDesiredPlacementPathModification::OxDesiredPlacementPathModification(
    OxDesiredPlacementPathModification const& other)
    : OxRunTimeSimulationModification(other), m_path(other.m_path) {}

OxDesiredPlacementPathModification::~OxDesiredPlacementPathModification() = default;

OxDesiredPlacementPathModification& OxDesiredPlacementPathModification::operator=(
    OxDesiredPlacementPathModification const& other) {
  if (this != &other) {
    OxRunTimeSimulationModification::operator=(other);
    m_path = other.m_path;
  }
  return *this;
}

bool OxDesiredPlacementPathModification::operator==(OxDesiredPlacementPathModification const& other) const {
  return OxRunTimeSimulationModification::operator==(other) && m_path == other.m_path;
}

OxToken const& OxDesiredPlacementPathModification::classToken() {
  return OxSimStudy::OxDesiredPlacementPathModificationToken;
}

void OxDesiredPlacementPathModification::registerComponents() {
  OxRunTimeSimulationModification::registerComponents();
  registerComponent(OxSimStudy::OxEndEffectorIndexToken, &minorIndexMember());
  registerComponent(OxSimStudy::OxDesiredPlacementPathToken, &m_path);
}

bool OxDesiredPlacementPathModification::read(OxXmlReader& reader) {
  bool const result = OxRunTimeSimulationModification::read(reader);
  // Has to follow the base class's read, because times and path are separate elements and may
  // arrive with different lengths.
  m_path.resize(commonLength("OxDesiredPlacementPathModification", "path placements", m_path.size()));
  return result;
}

void OxDesiredPlacementPathModification::setTimesAndDesiredPlacementPath(Times const& times,
                                                                         Path const& path) {
  // The shorter list decides: three times with two placements give n = 2, and the third time is
  // dropped.
  unsigned int const n = times.size() < path.size() ? times.size() : path.size();
  timesMember() = times;
  timesMember().resize(n);
  m_path = path;
  m_path.resize(n);
}

bool OxDesiredPlacementPathModification::modifySimulation(double t, OxSystemSimulation& simulation) const {
  OxSystemSimulation::Placements const& placements = simulation.desiredPlacementVector();
  // Tested before the cursor, so a wrong manipulator index gives false on every call, even when no
  // entry is due.
  if (manipulatorIndex() >= placements.size()) return false;
  unsigned int const k = nextEntry();
  // A path that is used up counts as success and leaves the last placement in force.
  if (k >= times().size() || k >= m_path.size()) return true;
  // With times 0 and 1, a call at 0.5 after entry 0 was applied changes nothing, and one at 1.2
  // applies entry 1. Only entry k is looked at, so times should ascend: a later entry with a
  // smaller time still waits its turn.
  if (t < times()[k].value()) return true;
  OxManipulatorEndEffectorPlacement placement(placements[manipulatorIndex()]);
  bool const set = placement.setOffsetInSystem(endEffectorIndex(), m_path[k]);
  if (set) simulation.setDesiredPlacement(placement, manipulatorIndex());
  // Moves on even when the placement was rejected, so a bad entry reports false once and does not
  // block those after it.
  advance();
  return set;
}

bool OxDesiredPlacementPathModification::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDesiredPlacementPathModification const*>(other);
}

OxDesiredPlacementPathModification OxDesiredPlacementPathModification::testObject() {
  OxDesiredPlacementPathModification modification;
  Times times;
  Path path;
  // Distinct x values let the self test tell which entry was applied: 0.5 at time 0, 0.75 at time
  // 1.
  double const xs[2] = {0.5, 0.75};
  for (unsigned int k = 0; k < 2u; ++k) {
    times.pushBack(OxXmlBasicType<double>(static_cast<double>(k)));
    OxCoordinateSystemTransformation placement = OxCoordinateSystemTransformation::testObject();
    placement.setTranslationX(xs[k]);
    path.pushBack(placement);
  }
  modification.setTimesAndDesiredPlacementPath(times, path);
  return modification;
}

bool OxDesiredPlacementPathModification::selfTest() const {
  OxDesiredPlacementPathModification const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxDesiredPlacementPathModification.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  double const xs[2] = {0.5, 0.75};
  // The second time lies past the entry's own time of 1, which checks that an entry is applied
  // late when no call hits its time exactly.
  double const ts[2] = {0.0, 1.2};
  for (unsigned int k = 0; k < 2u; ++k) {
    // Both passes use the same sample and simulation, because the second relies on the cursor the
    // first has moved.
    result = sample.modifySimulation(ts[k], simulation) && result;
    OxSystemSimulation::Placements const& placements = simulation.desiredPlacementVector();
    result = result && placements.size() > 0u && placements[0].size() > 0u &&
             OxXml::withinTolerance(placements[0].offsetTransformations()[0].translation().x, xs[k], 1e-12);
  }
  return result;
}
