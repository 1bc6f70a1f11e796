/*
 * Tracks which shape pairs are up to date by moving a counter on instead of clearing stamps.
 * setValid() copies the counter into the pair's cell, and the two queries compare that cell with
 * the current or the preceding generation. A pair stamped at time 5 is valid at 5, last valid
 * after one invalidateAll(), and neither after a second. The two helper functions step through the
 * same cycle in opposite directions, so both have to skip the same value.
 */
#include "manipulator/state/oxDeformationStatusState.h"

#include <typeinfo>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// The generation after `time`, skipping the never-written mark.
unsigned long long nextGeneration(unsigned long long time) {
  // From 2^64 - 2 the increment reaches the mark 2^64 - 1, so the result is 0.
  ++time;
  return time == OxDeformationStatusState::neverWritten() ? 0ULL : time;
}

/// The generation before `time`, skipping the never-written mark.
unsigned long long previousGeneration(unsigned long long time) {
  // The inverse of the wrap above: the generation before 0 is 2^64 - 2. This also holds for a new
  // state, whose update time starts at 0.
  return time == 0ULL ? OxDeformationStatusState::neverWritten() - 1ULL : time - 1ULL;
}

}  // namespace

// The update time goes with the base part, because a stamp has meaning only against the counter it
// was taken from.
OxDeformationStatusState::OxDeformationStatusState(OxDeformationStatusState const& other)
    : OxBaseShapeDataCache<unsigned long long>(other), m_updateTime(other.m_updateTime) {}

OxDeformationStatusState::~OxDeformationStatusState() = default;

OxDeformationStatusState& OxDeformationStatusState::operator=(OxDeformationStatusState const& other) {
  if (this != &other) {
    OxBaseShapeDataCache<unsigned long long>::operator=(other);
    m_updateTime = other.m_updateTime;
  }
  return *this;
}

bool OxDeformationStatusState::operator==(OxDeformationStatusState const& other) const {
  return OxBaseShapeDataCache<unsigned long long>::operator==(other);
}

OxXmlObject* OxDeformationStatusState::clone() const { return new OxDeformationStatusState(*this); }

OxXmlObject* OxDeformationStatusState::newObject() const { return new OxDeformationStatusState(); }

bool OxDeformationStatusState::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this);
}

bool OxDeformationStatusState::selfTest() const {
  OxDeformationStatusState a = testObject();
  OxDeformationStatusState b;
  b = a;
  bool ok = OxXml::copySelfTest(a) && a == b;
  Key const key1(0, 3, 0);
  Key const key2(0, 4, 0);
  OxManipulatorSystem const system = OxManipulatorSystem::testObject();
  // A pair never stamped is stale in every generation (its cell holds
  // neverWritten()), so only setValid makes it valid, and only until the
  // next invalidateAll().
  ok = !a.isValid(key1, key2, system) && ok;
  // Each call stands left of && ok, so it runs even after an earlier failure; the later checks
  // depend on the stamps set here.
  ok = a.setValid(key1, key2, system) && ok;
  ok = a.isValid(key1, key2, system) && ok;
  a.invalidateAll();
  ok = !a.isValid(key1, key2, system) && a.isLastValid(key1, key2, system) && ok;
  ok = a.setValid(key1, key2, system) && ok;
  return a.isValid(key1, key2, system) && ok;
}

bool OxDeformationStatusState::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxDeformationStatusState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxDeformationStatusState::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Touches no cell, so the cost does not grow with the number of pairs.
void OxDeformationStatusState::invalidateAll() { m_updateTime = nextGeneration(m_updateTime); }

bool OxDeformationStatusState::isValid(Key const& key1, Key const& key2,
                                       OxManipulatorSystem const& system) const {
  // A null result means that the pair has no cell, and it is tested before the stamp is read.
  unsigned long long const* stamp = allocateAndGetData(key1, key2, system);
  return stamp && *stamp != neverWritten() && *stamp == m_updateTime;
}

// At update time 8 only stamp 7 passes. A pair stamped again in the current generation is valid
// and no longer last valid.
bool OxDeformationStatusState::isLastValid(Key const& key1, Key const& key2,
                                           OxManipulatorSystem const& system) const {
  unsigned long long const* stamp = allocateAndGetData(key1, key2, system);
  return stamp && *stamp != neverWritten() && *stamp == previousGeneration(m_updateTime);
}

bool OxDeformationStatusState::setValid(Key const& key1, Key const& key2, OxManipulatorSystem const& system) {
  unsigned long long* stamp = allocateAndGetData(key1, key2, system);
  if (!stamp) return false;
  *stamp = m_updateTime;
  return true;
}

// If the mark were accepted, setValid() would write it into cells and isValid() would still report
// those pairs as stale.
void OxDeformationStatusState::setUpdateTime(unsigned long long const& time) {
  if (time == neverWritten()) {
    Ox::Print::instance().write(
        4, "OxDeformationStatusState::setUpdateTime() %llu marks pairs never set valid; update time kept\n",
        time);
    return;
  }
  // Existing stamps stay as they are, so going back to an earlier time makes the pairs stamped
  // with it valid again.
  m_updateTime = time;
}
