/*
 * Switches a manipulator's end-effector set while a simulation runs, following a list of times
 * matched by position to a list of sets. The base class holds the times and the counter of used
 * entries. Reading and the setter both bring the two lists to one length, and modifySimulation
 * then walks them one entry at a time.
 */
#include "simulationStudy/modifications/oxEndEffectorSetModification.h"

#include <typeinfo>

#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxEndEffectorSetModification::OxEndEffectorSetModification(OxEndEffectorSetModification const& other)
    : OxRunTimeSimulationModification(other), m_endEffectorSets(other.m_endEffectorSets) {}

OxEndEffectorSetModification::~OxEndEffectorSetModification() = default;

OxEndEffectorSetModification& OxEndEffectorSetModification::operator=(
    OxEndEffectorSetModification const& other) {
  if (this != &other) {
    OxRunTimeSimulationModification::operator=(other);
    m_endEffectorSets = other.m_endEffectorSets;
  }
  return *this;
}

bool OxEndEffectorSetModification::operator==(OxEndEffectorSetModification const& other) const {
  return OxRunTimeSimulationModification::operator==(other) && m_endEffectorSets == other.m_endEffectorSets;
}

OxToken const& OxEndEffectorSetModification::classToken() {
  return OxSimStudy::OxEndEffectorSetModificationToken;
}

void OxEndEffectorSetModification::registerComponents() {
  OxRunTimeSimulationModification::registerComponents();
  registerComponent(OxSimStudy::OxEndEffectorSetVectorToken, &m_endEffectorSets);
}

bool OxEndEffectorSetModification::read(OxXmlReader& reader) {
  bool const result = OxRunTimeSimulationModification::read(reader);
  // Runs after the base read because the sets' size is known only then; the length agreed with the
  // times becomes the new size.
  m_endEffectorSets.resize(
      commonLength("OxEndEffectorSetModification", "end-effector sets", m_endEffectorSets.size()));
  return result;
}

void OxEndEffectorSetModification::setTimesAndEndEffectorSets(Times const& times,
                                                              EndEffectorSets const& sets) {
  // Three times and two sets give n = 2, so the third time is dropped and no time is left without
  // a set.
  unsigned int const n = times.size() < sets.size() ? times.size() : sets.size();
  timesMember() = times;
  timesMember().resize(n);
  m_endEffectorSets = sets;
  m_endEffectorSets.resize(n);
}

bool OxEndEffectorSetModification::modifySimulation(double t, OxSystemSimulation& simulation) const {
  unsigned int const k = nextEntry();
  if (k >= times().size() || k >= m_endEffectorSets.size()) return false;
  if (t >= times()[k].value()) {
    simulation.setEndEffectorSet(m_endEffectorSets[k], manipulatorIndex());
    advance();
  }
  return true;
}

bool OxEndEffectorSetModification::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxEndEffectorSetModification const*>(other);
}

OxEndEffectorSetModification OxEndEffectorSetModification::testObject() {
  OxEndEffectorSetModification modification;
  Times times;
  EndEffectorSets sets;
  for (double t : {0.0, 1.0}) {
    times.pushBack(OxXmlBasicType<double>(t));
    sets.pushBack(OxEndEffectorSet::testObject());
  }
  modification.setTimesAndEndEffectorSets(times, sets);
  return modification;
}

bool OxEndEffectorSetModification::selfTest() const {
  OxEndEffectorSetModification const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxEndEffectorSetModification.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  // Time 0 equals the first entry's time, so that entry is due at once.
  return sample.modifySimulation(0.0, simulation) && result;
}
