#include "manipulator/state/oxDeformationStatusState.h"

#include <typeinfo>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorSystem.h"

namespace {

/// The generation after `time`, skipping the never-written mark.
unsigned long long nextGeneration(unsigned long long time) {
  ++time;
  return time == OxDeformationStatusState::neverWritten() ? 0ULL : time;
}

/// The generation before `time`, skipping the never-written mark.
unsigned long long previousGeneration(unsigned long long time) {
  return time == 0ULL ? OxDeformationStatusState::neverWritten() - 1ULL : time - 1ULL;
}

}  // namespace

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
  // One pair on a cache sized by hand, so that no system is consulted: it
  // must go valid, last valid, then stale, and a pair never set must stay
  // stale in every generation on the way.
  OxDeformationStatusState status;
  status.m_data.resize(1);
  status.m_data[0].resize(1);
  status.m_data[0][0].resize(1);
  status.m_data[0][0][0].resize(1);
  status.m_data[0][0][0][0].assign(1, std::vector<unsigned long long>(2, neverWritten()));
  OxManipulatorSystem const none;
  Key const a(0, -2, 0);
  Key const b(0, -2, 1);
  bool ok = !status.isValid(a, a, none) && !status.isLastValid(a, a, none) && status.setValid(a, b, none) &&
            status.isValid(a, b, none) && !status.isValid(a, a, none);
  status.invalidateAll();
  ok = ok && !status.isValid(a, b, none) && status.isLastValid(a, b, none) && !status.isLastValid(a, a, none);
  status.invalidateAll();
  return ok && !status.isValid(a, b, none) && !status.isLastValid(a, b, none) && !status.isValid(a, a, none);
}

bool OxDeformationStatusState::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxDeformationStatusState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxDeformationStatusState::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxDeformationStatusState::invalidateAll() { m_updateTime = nextGeneration(m_updateTime); }

bool OxDeformationStatusState::isValid(Key const& key1, Key const& key2,
                                       OxManipulatorSystem const& system) const {
  unsigned long long const* stamp = allocateAndGetData(key1, key2, system);
  return stamp && *stamp != neverWritten() && *stamp == m_updateTime;
}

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

void OxDeformationStatusState::setUpdateTime(unsigned long long const& time) {
  if (time == neverWritten()) {
    Ox::Print::instance().write(
        4, "OxDeformationStatusState::setUpdateTime() %llu marks pairs never set valid; update time kept\n",
        time);
    return;
  }
  m_updateTime = time;
}
