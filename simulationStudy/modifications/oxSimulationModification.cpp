/*
 * Keeps the flat value list, its descriptions and the indices for modifications made before a run.
 * The values are the stored form, so both ways of replacing them, by setter and by read, end in
 * the derived kind's setFromModificationValues.
 */
#include "simulationStudy/modifications/oxSimulationModification.h"

#include "simulationStudy/oxSimStudyTokens.h"

OxSimulationModification::OxSimulationModification(OxSimulationModification const& other)
    : OxXmlCompoundType(other),
      m_manipulatorIndex(other.m_manipulatorIndex),
      m_minorIndex(other.m_minorIndex),
      m_descriptions(other.m_descriptions),
      m_values(other.m_values) {}

OxSimulationModification::~OxSimulationModification() = default;

OxSimulationModification& OxSimulationModification::operator=(OxSimulationModification const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_manipulatorIndex = other.m_manipulatorIndex;
    m_minorIndex = other.m_minorIndex;
    m_descriptions = other.m_descriptions;
    m_values = other.m_values;
  }
  return *this;
}

bool OxSimulationModification::operator==(OxSimulationModification const& other) const {
  return OxXmlCompoundType::operator==(other) && m_manipulatorIndex == other.m_manipulatorIndex &&
         m_minorIndex == other.m_minorIndex && m_descriptions == other.m_descriptions &&
         m_values == other.m_values;
}

// The values must be stored first, because the rebuild takes no argument and reads them from the
// member.
void OxSimulationModification::setModificationValues(Values const& values) {
  m_values = values;
  setFromModificationValues();
}

// For a layout of 7 with 3 values present, the list grows to 7 and all seven are overwritten from
// the typed members, including the leading three.
void OxSimulationModification::layOutShortValues(std::initializer_list<double> members) {
  unsigned int const n = static_cast<unsigned int>(members.size());
  if (m_values.size() >= n) return;
  m_values.resize(n);
  unsigned int i = 0;
  for (double member : members) m_values[i++].setValue(member);
}

bool OxSimulationModification::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  // Runs after a failed read too, so the typed members follow whatever values the list then holds.
  setFromModificationValues();
  return result;
}

void OxSimulationModification::registerComponents() {
  registerComponent(OxSimStudy::OxManipulatorIndexToken, &m_manipulatorIndex);
  registerComponent(OxSimStudy::OxModificationValueDescriptionsToken, &m_descriptions);
  registerComponent(OxSimStudy::OxModificationValuesToken, &m_values);
}
