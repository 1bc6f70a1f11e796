/*
 * Stores what proximity queries found for pairs of shapes, one record serving both key orders of a
 * pair. Methods reach a record through find, which gives null without an entry, or through
 * allocate, which makes the entry from the system. A record counts as valid while its stamp equals
 * m_updateTime; the distance and the witness points have stamps of their own. The record's sense
 * says which way round it is read, and reordered(k1, k2) gives the sense that fits a key order.
 */
#include "geometry/shapes/oxSystemShapeProximityState.h"

#include <string>
#include <typeinfo>

#include "geometry/oxGeomTokens.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

// Stands in for a missing record in the getters that return references, so they have something
// lasting to refer to. A caller cannot tell its default values from stored ones; isValid can, as
// it is false without an entry.
OxShapeProximityData const OxSystemShapeProximityState::m_theNullShapeData;

// The stamps inside the copied records mean something only against m_updateTime, so the time has
// to be copied along with them; otherwise valid records could turn stale in the copy, or stale
// ones valid.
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

// Only the cached data counts: two states that differ just in update time or in the initialized
// flag compare equal.
bool OxSystemShapeProximityState::operator==(OxSystemShapeProximityState const& other) const {
  return OxBaseShapeDataCache<OxShapeProximityData>::operator==(other);
}

bool OxSystemShapeProximityState::selfTest() const {
  OxSystemShapeProximityState a = testObject();
  bool ok = OxXml::copySelfTest(a);
  // Kept as a named object because system below is a reference into it and is used to the end of
  // the test.
  OxStatedSystem const stated = OxStatedSystem::testObject();
  OxManipulatorSystem const& system = stated.system();

  // A vector or record under keys without an entry is refused until the
  // allocating forms make the entry.
  Key const k1(0, 4, 0), k2(1, 2, 0);
  OxVector const v(0, 1, 2);
  ok = !a.setProximityVector(k1, k2, v) && ok;
  ok = a.allocateAndSetProximityVector(k1, k2, system, v) && ok;
  ok = a.getProximityVector(k1, k2) == v && ok;
  OxShapeProximityData record;
  Key const k3(0, 7, 0), k4(1, 8, 1);
  record.setDistance(1.1314);
  ok = !a.setProximityData(k3, k4, record) && ok;
  ok = a.allocateAndSetProximityData(k3, k4, system, record) && ok;
  ok = a.isValid(k3, k4) && ok;
  // The entry outlives this call; only its stamp stops matching, which is why the plain
  // setProximityData below succeeds without allocating again.
  a.invalidateAll();
  ok = !a.isValid(k3, k4) && ok;
  // Stored under (lower, higher) manipulator keys, the record comes back
  // with its witness points in the order they were stored.
  OxVector const w1(0.1, 0, 0), w2(1.1301, 0, 0);
  record.setDistance(1.0301);
  record.setWitnessPoints(w1, w2);
  // The points 0.1 and 1.1301 on the x axis lie 1.0301 apart, matching the stored distance. The
  // values are only stored, not computed, so the exact comparisons below are fitting.
  ok = a.setProximityData(k3, k4, record) && ok;
  ok = a.isValid(k3, k4) && ok;
  OxShapeProximityData* stored = a.getProximityData(k3, k4);
  OxVector s1, s2;
  if (stored) stored->getWitnessPoints(s1, s2);
  ok = stored && stored->distance() == 1.0301 && s1 == w1 && s2 == w2 && ok;

  // Sized to the system, every pair of links (the base links included) and
  // of their first two shapes has an entry.
  OxSystemShapeProximityState b;
  b.resizeDatabaseToSystem(system);
  auto const& manipulators = system.manipulators();
  // Positions 0 to jointDof - 1 are link indices as they stand, and position jointDof is turned
  // into the base link's index. With 7 joints, 0 to 6 stay and 7 becomes 0xFFFFFFFE.
  auto linkKey = [](OxIndividualManipulator const& m, unsigned int position) {
    return position == m.jointDof() ? 0xFFFFFFFEu : position;
  };
  // The link loops run up to and including jointDof to take in the base link. Both orders of each
  // pair are asked for, and so is a key paired with itself, which must have an entry too.
  for (unsigned int i = 0; i < manipulators.size(); ++i)
    for (unsigned int j = 0; j < manipulators.size(); ++j)
      for (unsigned int k = 0; k <= manipulators[i].jointDof(); ++k)
        for (unsigned int l = 0; l <= manipulators[j].jointDof(); ++l)
          for (unsigned int m = 0; m < 2; ++m) {
            // The base link's index becomes -2 as an int, and the key's constructor casts it back
            // to the same 32 bits.
            int const ki = static_cast<int>(linkKey(manipulators[i], k));
            int const lj = static_cast<int>(linkKey(manipulators[j], l));
            Key const first(static_cast<int>(i), ki, static_cast<int>(m));
            ok = b.getProximityData(first, Key(static_cast<int>(j), lj, 0)) != nullptr && ok;
            ok = b.getProximityData(first, Key(static_cast<int>(j), lj, 1)) != nullptr && ok;
          }
  return ok;
}

bool OxSystemShapeProximityState::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxSystemShapeProximityState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxSystemShapeProximityState::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

// False means that allocate gave no record, in which case nothing is stored.
bool OxSystemShapeProximityState::allocateAndSetProximityVector(Key const& k1, Key const& k2,
                                                                OxManipulatorSystem const& sys,
                                                                OxVector const& v) {
  OxShapeProximityData* record = allocate(k1, k2, sys);
  if (!record) return false;
  record->setProximityVector(v);
  return true;
}

// Although const, this getter can create the pair's entry, since it goes through allocate; the
// vector is then that of the new record.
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
  // A positive distance rules out contact, so 0.2 clears the collision flag. Zero or a negative
  // distance leaves the flag as it was and does not set it.
  if (d > 0.0) record->setCollisionOccurred(false);
  // Only the distance is stamped: isDistanceValid now answers true, while isValid still depends on
  // the last stamp of the whole record.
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
  // If the data has the sense true and the key order also gives true, the plain copy stands. If
  // the key order gives false, the inverted copy replaces it, so that the objects change places.
  if (data.proximitySense() != reordered(k1, k2)) record.copyDataWithDirectionalInversion(data);
}

bool OxSystemShapeProximityState::allocateAndSetProximityData(Key const& k1, Key const& k2,
                                                              OxManipulatorSystem const& sys,
                                                              OxShapeProximityData const& data) {
  OxShapeProximityData* record = allocate(k1, k2, sys);
  if (!record) return false;
  storeOriented(*record, k1, k2, data);
  // The stamps come after the store, because assigning the data can bring along the stamps it was
  // given elsewhere.
  record->setUpdateTime(m_updateTime);
  record->setDistanceUpdateTime(m_updateTime);
  return true;
}

OxShapeProximityData const& OxSystemShapeProximityState::allocateAndGetProximityData(
    Key const& k1, Key const& k2, OxManipulatorSystem const& sys) const {
  OxShapeProximityData const* record = allocate(k1, k2, sys);
  if (!record) return m_theNullShapeData;
  // Both key orders share this record, so the returned reference reads as (k1, k2) only until the
  // pair is asked for the other way round.
  record->setProximitySense(reordered(k1, k2));
  return *record;
}

// Unlike the allocating form, this one creates nothing: a pair without an entry is refused with
// false.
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
  // Refreshes the distance alone; the stamp that isValid looks at is not moved.
  record->setDistanceUpdateTime(m_updateTime);
  return true;
}

double const& OxSystemShapeProximityState::getDistance(Key const& k1, Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  return record ? record->distance() : m_theNullShapeData.distance();
}

// A record stamped 7 is valid while m_updateTime is 7 and stale once the time is 8, without the
// record being touched. A pair without an entry is not valid.
bool OxSystemShapeProximityState::isValid(Key const& k1, Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  return record && record->updateTime() == m_updateTime;
}

// The distance's own stamp lets it be current while the rest of the record is stale.
bool OxSystemShapeProximityState::isDistanceValid(Key const& k1, Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  return record && record->distanceUpdateTime() == m_updateTime;
}

// Restamps the values already held without changing them, so they must be current when this is
// called. The witness points' stamp is left alone, and a pair without an entry is passed over
// silently.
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
  // Stamped after the store for the same reason as in the allocating form: the copied data may
  // carry an older stamp.
  record->setUpdateTime(m_updateTime);
  return true;
}

// Null means no entry. A stale record is handed out as well, so ask isValid before relying on its
// values. The sense is set on the shared record itself, and a later call with the keys swapped
// turns it for holders of this pointer too.
OxShapeProximityData const* OxSystemShapeProximityState::getProximityData(Key const& k1,
                                                                          Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  if (record) handOut(*record, k1, k2);
  return record;
}

OxShapeProximityData* OxSystemShapeProximityState::getProximityData(Key const& k1, Key const& k2) {
  OxShapeProximityData* record = find(k1, k2);
  if (record) handOut(*record, k1, k2);
  return record;
}

// Files a point of the shape that k1 names. Where reordered gives true, that shape is the record's
// object 1 and the point goes to slot 1; where it gives false, the shape is object 2 and the point
// goes to slot 2.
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
  // Restored because a caller may still hold this record from an earlier hand-out and read it in
  // that sense.
  record->setProximitySense(sense);
  return true;
}

// The mirror image for the shape that k2 names. For two different keys, a point given here under
// (k2, k1) lands in the same slot as one given to the shape 1 method under (k1, k2).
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

// A pair without an entry reads as not colliding. The flag is returned whatever the record's
// stamps say, so it may date from an earlier update time.
bool OxSystemShapeProximityState::collisionOccured(Key const& k1, Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  return record && record->collisionOccurred();
}

// Returns nothing, so a missing entry goes unreported here, unlike in the setters that answer
// false.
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
  setWitnessPointsOf(*record, k1, k2, w1, w2);
  return true;
}

void OxSystemShapeProximityState::setWitnessPointsOf(OxShapeProximityData& record, Key const& k1, Key const& k2,
                                                     OxVector const& w1, OxVector const& w2) const {
  // Witness points are oriented to the key order, as a hand-out would be,
  // so that both orders of a pair read them back the right way round.
  bool const sense = record.proximitySense();
  // With the sense set to fit the keys, the record itself sorts w1 and w2 into its slots: w1
  // belongs to the shape of k1 in either key order, and no inverted copy is needed.
  record.setProximitySense(reordered(k1, k2));
  record.setWitnessPoints(w1, w2);
  record.setProximitySense(sense);
  // Marks only the witness points as current; the stamps of the distance and of the whole record
  // keep their values.
  record.setWitnessPointsUpdateTime(m_updateTime);
}

// Without an entry the answer is false and w1 and w2 are left as they were. True says only that a
// record exists; whether its points are current is for areWitnessPointsValid to tell.
bool OxSystemShapeProximityState::getWitnessPoints(Key const& k1, Key const& k2, OxVector& w1,
                                                   OxVector& w2) const {
  OxShapeProximityData const* record = find(k1, k2);
  if (!record) return false;
  bool const sense = record->proximitySense();
  // The sense is turned to the key order just for this read and put back below, so a record handed
  // out earlier keeps its direction.
  record->setProximitySense(reordered(k1, k2));
  record->getWitnessPoints(w1, w2);
  record->setProximitySense(sense);
  return true;
}

// Uses the witness points' own stamp, so it can differ from isValid and isDistanceValid for the
// same pair.
bool OxSystemShapeProximityState::areWitnessPointsValid(Key const& k1, Key const& k2) const {
  OxShapeProximityData const* record = find(k1, k2);
  return record && record->witnessPointsUpdateTime() == m_updateTime;
}
