/*
 * Holds what timed modifications have in common and copies or compares all of it, including the
 * counter of the next entry. Only the manipulator index and the times are registered as components
 * here. After a read, a derived kind passes the size of its own entry list to commonLength, so
 * that one counter can index times and entries together.
 */
#include "simulationStudy/modifications/oxRunTimeSimulationModification.h"

#include "foundCore/oxPrint.h"
#include "simulationStudy/oxSimStudyTokens.h"

OxRunTimeSimulationModification::OxRunTimeSimulationModification(OxRunTimeSimulationModification const& other)
    : OxXmlCompoundType(other),
      m_manipulatorIndex(other.m_manipulatorIndex),
      m_minorIndex(other.m_minorIndex),
      m_times(other.m_times),
      m_nextEntry(other.m_nextEntry) {}

OxRunTimeSimulationModification::~OxRunTimeSimulationModification() = default;

OxRunTimeSimulationModification& OxRunTimeSimulationModification::operator=(
    OxRunTimeSimulationModification const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_manipulatorIndex = other.m_manipulatorIndex;
    m_minorIndex = other.m_minorIndex;
    m_times = other.m_times;
    m_nextEntry = other.m_nextEntry;
  }
  return *this;
}

bool OxRunTimeSimulationModification::operator==(OxRunTimeSimulationModification const& other) const {
  return OxXmlCompoundType::operator==(other) && m_manipulatorIndex == other.m_manipulatorIndex &&
         m_minorIndex == other.m_minorIndex && m_times == other.m_times && m_nextEntry == other.m_nextEntry;
}

// The minor index is left to derived kinds, which reach it through minorIndexMember.
void OxRunTimeSimulationModification::registerComponents() {
  registerComponent(OxSimStudy::OxManipulatorIndexToken, &m_manipulatorIndex);
  registerComponent(OxSimStudy::OxTimesToken, &m_times);
}

// The entry list belongs to the caller, so only the times are cut here and the result tells the
// caller how many entries count. With 5 times and 3 entries it returns 3 and drops the last two
// times; with 2 times and 3 entries the times stay and it returns 2.
unsigned int OxRunTimeSimulationModification::commonLength(char const* kind, char const* entries,
                                                           unsigned int entryCount) {
  unsigned int const timeCount = m_times.size();
  if (timeCount == entryCount) return timeCount;
  unsigned int const shorter = timeCount < entryCount ? timeCount : entryCount;
  Ox::Print::instance().write(4, "%s: %u times and %u %s; only the first %u entries are applied.\n", kind,
                              timeCount, entryCount, entries, shorter);
  m_times.resize(shorter);
  return shorter;
}
