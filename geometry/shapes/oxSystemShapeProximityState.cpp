#include "geometry/shapes/oxSystemShapeProximityState.h"

#include <string>
#include <typeinfo>

#include "geometry/oxGeomTokens.h"

OxShapeProximityData const OxSystemShapeProximityState::m_theNullShapeData;

OxSystemShapeProximityState::OxSystemShapeProximityState(OxSystemShapeProximityState const& other)
    : OxBaseShapeDataCache<OxShapeProximityData>(other),
      m_updateTime(other.m_updateTime),
      m_initialized(other.m_initialized) {}

OxSystemShapeProximityState::~OxSystemShapeProximityState() = default;

OxSystemShapeProximityState& OxSystemShapeProximityState::operator=(
    OxSystemShapeProximityState const& other) {
  if (this != &other) {
    OxBaseShapeDataCache<OxShapeProximityData>::operator=(other);
    m_updateTime = other.m_updateTime;
    m_initialized = other.m_initialized;
  }
  return *this;
}

OxXmlObject* OxSystemShapeProximityState::clone() const { return new OxSystemShapeProximityState(*this); }

OxXmlObject* OxSystemShapeProximityState::newObject() const { return new OxSystemShapeProximityState(); }

bool OxSystemShapeProximityState::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this);
}

bool OxSystemShapeProximityState::operator==(OxSystemShapeProximityState const& other) const {
  return OxBaseShapeDataCache<OxShapeProximityData>::operator==(other);
}

bool OxSystemShapeProximityState::selfTest() const {
  std::string buffer;
  OxSystemShapeProximityState const sample = testObject();
  OxSystemShapeProximityState copy;
  return sample.writeToBuffer(buffer, OxGeom::OxSystemShapeProximityStateToken) &&
         copy.readFromBuffer(buffer) && copy == sample;
}

bool OxSystemShapeProximityState::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxSystemShapeProximityState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxSystemShapeProximityState::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

bool OxSystemShapeProximityState::allocateAndSetProximityVector(Key const& k1, Key const& k2,
                                                                OxManipulatorSystem const& sys,
                                                                OxVector const& v) {
  OxShapeProximityData* record = allocate(k1, k2, sys);
  if (!record) return false;
  record->setProximityVector(v);
  return true;
}

OxVector const& OxSystemShapeProximityState::allocateAndGetProximityVector(
    Key const& k1, Key const& k2, OxManipulatorSystem const& sys) const {
  OxShapeProximityData const* record = allocate(k1, k2, sys);
  return record ? record->proximityVector() : m_theNullShapeData.proximityVector();
}

bool OxSystemShapeProximityState::allocateAndSetProximityDistance(Key const& k1, Key const& k2,
                                                                  OxManipulatorSystem const& sys,
                                                                  double const& d) {
  OxShapeProximityData* record = allocate(k1, k2, sys);
  if (!record) return false;
  record->setDistance(d);
  if (d > 0.0) record->setCollisionOccurred(false);
  record->setDistanceUpdateTime(m_updateTime);
  return true;
}

double const& OxSystemShapeProximityState::allocateAndGetProximityDistance(
    Key const& k1, Key const& k2, OxManipulatorSystem const& sys) const {
  OxShapeProximityData const* record = allocate(k1, k2, sys);
  return record ? record->distance() : m_theNullShapeData.distance();
}

void OxSystemShapeProximityState::storeOriented(OxShapeProximityData& record, Key const& k1, Key const& k2,
                                                OxShapeProximityData const& data) {
  // The record is read back with the sense of its key order: its object 1
  // must then be the given record's object 1, whatever sense that one had.
  record = data;
  if (data.proximitySense() != reordered(k1, k2)) record.copyDataWithDirectionalInversion(data);
}

bool OxSystemShapeProximityState::allocateAndSetProximityData(Key const& k1, Key const& k2,
                                                              OxManipulatorSystem const& sys,
                                                              OxShapeProximityData const& data) {
  OxShapeProximityData* record = allocate(k1, k2, sys);
  if (!record) return false;
  storeOriented(*record, k1, k2, data);
  record->setUpdateTime(m_updateTime);
  record->setDistanceUpdateTime(m_updateTime);
  return true;
}

OxShapeProximityData const& OxSystemShapeProximityState::allocateAndGetProximityData(
    Key const& k1, Key const& k2, OxManipulatorSystem const& sys) const {
  OxShapeProximityData const* record = allocate(k1, k2, sys);
  if (!record) return m_theNullShapeData;
  record->setProximitySense(reordered(k1, k2));
  return *record;
}

bool OxSystemShapeProximityState::setProximityVector(Key const& k1, Key const& k2, OxVector const& v) {
  OxShapeProximityData* record = find(k1, k2);
  if (!record) return false;
  record->setProximityVector(v);
  return true;
}

OxVector const& OxSystemShapeProximityState::getProximityVector(Key const& k1, Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  return record ? record->proximityVector() : m_theNullShapeData.proximityVector();
}

bool OxSystemShapeProximityState::setDistance(Key const& k1, Key const& k2, double const& d) {
  OxShapeProximityData* record = find(k1, k2);
  if (!record) return false;
  record->setDistance(d);
  record->setDistanceUpdateTime(m_updateTime);
  return true;
}

double const& OxSystemShapeProximityState::getDistance(Key const& k1, Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  return record ? record->distance() : m_theNullShapeData.distance();
}

bool OxSystemShapeProximityState::isValid(Key const& k1, Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  return record && record->updateTime() == m_updateTime;
}

bool OxSystemShapeProximityState::isDistanceValid(Key const& k1, Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  return record && record->distanceUpdateTime() == m_updateTime;
}

void OxSystemShapeProximityState::setValid(Key const& k1, Key const& k2) {
  OxShapeProximityData* record = find(k1, k2);
  if (!record) return;
  record->setUpdateTime(m_updateTime);
  record->setDistanceUpdateTime(m_updateTime);
}

bool OxSystemShapeProximityState::setProximityData(Key const& k1, Key const& k2,
                                                   OxShapeProximityData const& data) {
  OxShapeProximityData* record = find(k1, k2);
  if (!record) return false;
  storeOriented(*record, k1, k2, data);
  record->setUpdateTime(m_updateTime);
  return true;
}

OxShapeProximityData const* OxSystemShapeProximityState::getProximityData(Key const& k1,
                                                                          Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  if (record) record->setProximitySense(reordered(k1, k2));
  return record;
}

OxShapeProximityData* OxSystemShapeProximityState::getProximityData(Key const& k1, Key const& k2) {
  OxShapeProximityData* record = find(k1, k2);
  if (record) record->setProximitySense(reordered(k1, k2));
  return record;
}

bool OxSystemShapeProximityState::insertPenetrationPointShape1Primary(Key const& k1, Key const& k2,
                                                                      OxVector const& p) {
  OxShapeProximityData* record = find(k1, k2);
  if (!record) return false;
  // The key order names the slot only when read with the sense true; the
  // record's current sense is that of its last hand-out and stays.
  bool const sense = record->proximitySense();
  record->setProximitySense(true);
  if (reordered(k1, k2)) {
    record->insertPenetrationPointShape1Primary(p);
  } else {
    record->insertPenetrationPointShape2Primary(p);
  }
  record->setProximitySense(sense);
  return true;
}

bool OxSystemShapeProximityState::insertPenetrationPointShape2Primary(Key const& k1, Key const& k2,
                                                                      OxVector const& p) {
  OxShapeProximityData* record = find(k1, k2);
  if (!record) return false;
  // The key order names the slot only when read with the sense true; the
  // record's current sense is that of its last hand-out and stays.
  bool const sense = record->proximitySense();
  record->setProximitySense(true);
  if (reordered(k1, k2)) {
    record->insertPenetrationPointShape2Primary(p);
  } else {
    record->insertPenetrationPointShape1Primary(p);
  }
  record->setProximitySense(sense);
  return true;
}

bool OxSystemShapeProximityState::setFrictionMode(Key const& k1, Key const& k2, std::uint32_t mode) {
  OxShapeProximityData* record = find(k1, k2);
  if (!record) return false;
  record->setFrictionMode(mode);
  return true;
}

bool OxSystemShapeProximityState::collisionOccured(Key const& k1, Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  return record && record->collisionOccurred();
}

void OxSystemShapeProximityState::setCollisionOccured(Key const& k1, Key const& k2, bool flag) {
  OxShapeProximityData* record = find(k1, k2);
  if (record) record->setCollisionOccurred(flag);
}

bool OxSystemShapeProximityState::resetPenetrationPointBuffers(Key const& k1, Key const& k2) {
  OxShapeProximityData* record = find(k1, k2);
  if (!record) return false;
  record->resetPenetrationPointBuffers();
  return true;
}

bool OxSystemShapeProximityState::setWitnessPoints(Key const& k1, Key const& k2, OxVector const& w1,
                                                   OxVector const& w2) {
  OxShapeProximityData* record = find(k1, k2);
  if (!record) return false;
  // Witness points are oriented to the key order, as a hand-out would be,
  // so that both orders of a pair read them back the right way round.
  bool const sense = record->proximitySense();
  record->setProximitySense(reordered(k1, k2));
  record->setWitnessPoints(w1, w2);
  record->setProximitySense(sense);
  record->setWitnessPointsUpdateTime(m_updateTime);
  return true;
}

bool OxSystemShapeProximityState::getWitnessPoints(Key const& k1, Key const& k2, OxVector& w1,
                                                   OxVector& w2) const {
  OxShapeProximityData const* record = find(k1, k2);
  if (!record) return false;
  bool const sense = record->proximitySense();
  record->setProximitySense(reordered(k1, k2));
  record->getWitnessPoints(w1, w2);
  record->setProximitySense(sense);
  return true;
}

bool OxSystemShapeProximityState::areWitnessPointsValid(Key const& k1, Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  return record && record->witnessPointsUpdateTime() == m_updateTime;
}
