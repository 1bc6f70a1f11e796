/*
 * Keeps the proximity result of one pair of shapes: distance, witness points and times in the
 * record itself, contact data in a separate heap block. A record without contact data points at
 * the shared constant m_theNoContact, so reading needs no null test and copying allocates nothing;
 * a record deletes only a block of its own. A block holds two rings of recent penetration points,
 * each with an index and a write count that must move with it. Inserting and reading reach a
 * shape's ring through slot1() and slot2(), while the inverting copies exchange the rings by
 * storage slot.
 */
#include "geometry/shapes/oxShapeProximityData.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "geometry/oxGeomTokens.h"

namespace {

// A ring takes its whole room when its first point arrives, so that later
// insertions never reallocate; the records of pairs that never touch (most
// of a system-sized database) allocate nothing.
void makeRoom(OxShapeProximityData::PenetrationRing& ring) {
  if (ring.capacity() < OxShapeProximityData::m_thePenetrationPointBufferSize)
    ring.reserve(OxShapeProximityData::m_thePenetrationPointBufferSize);
}

void copyRing(OxShapeProximityData::PenetrationRing& to, OxShapeProximityData::PenetrationRing const& from) {
  // Room is reserved before the assignment, because a plain copy may take only enough storage for
  // the points copied and would then have to grow on a later insertion.
  if (!from.empty()) makeRoom(to);
  to = from;
}

/// x becomes x.inverse(), bit for bit and mode for mode, in place.
void becomeInverse(OxCoordinateSystemTransformation& x) {
  // The modes are handled apart so that each survives: a pure translation (1, 2, 3) becomes the
  // pure translation (-1, -2, -3). setToIdentity() wipes the old value, so the inverse part is
  // first taken into a local.
  switch (x.mode()) {
    case OxCoordinateSystemTransformation::General:
      x.invert();
      break;
    case OxCoordinateSystemTransformation::RotationOnly: {
      OxOrientation const q = x.orientation().inverse();
      x.setToIdentity();
      x.setOrientation(q);
      break;
    }
    case OxCoordinateSystemTransformation::TranslationOnly: {
      OxVector const t = -x.translation();
      x.setToIdentity();
      x.setTranslation(t);
      break;
    }
    default:
      x.setToIdentity();
      break;
  }
}

}  // namespace

OxShapeProximityData::ContactData::ContactData(ContactData const& other)
    : lineOfAction(other.lineOfAction),
      collisionPoint{other.collisionPoint[0], other.collisionPoint[1]},
      staticStartPoint{other.staticStartPoint[0], other.staticStartPoint[1]},
      relXformObject1(other.relXformObject1),
      lastVelocity{other.lastVelocity[0], other.lastVelocity[1]},
      velocity{other.velocity[0], other.velocity[1]},
      frictionMode(other.frictionMode),
      staticStartFrame{other.staticStartFrame[0], other.staticStartFrame[1]},
      firstCollisionOccurred(other.firstCollisionOccurred),
      ringIndex{other.ringIndex[0], other.ringIndex[1]},
      ringWrites{other.ringWrites[0], other.ringWrites[1]},
      ringNote{other.ringNote[0], other.ringNote[1]} {
  for (unsigned int i = 0; i < 2; ++i) copyRing(ring[i], other.ring[i]);
}

// A ring's index is a position in that ring's storage, so the two must travel together. The slots
// may differ: takeRing(0, from, 1) is one half of exchanging the shapes. An exchange within one
// block cannot be done this way, since the first call overwrites what the second needs.
void OxShapeProximityData::ContactData::takeRing(unsigned int slot, ContactData const& from,
                                                 unsigned int fromSlot) {
  copyRing(ring[slot], from.ring[fromSlot]);
  ringIndex[slot] = from.ringIndex[fromSlot];
  ringWrites[slot] = from.ringWrites[fromSlot];
  ringNote[slot] = from.ringNote[fromSlot];
}

OxShapeProximityData::ContactData& OxShapeProximityData::ContactData::operator=(ContactData const& other) {
  lineOfAction = other.lineOfAction;
  relXformObject1 = other.relXformObject1;
  frictionMode = other.frictionMode;
  firstCollisionOccurred = other.firstCollisionOccurred;
  for (unsigned int i = 0; i < 2; ++i) {
    collisionPoint[i] = other.collisionPoint[i];
    staticStartPoint[i] = other.staticStartPoint[i];
    lastVelocity[i] = other.lastVelocity[i];
    velocity[i] = other.velocity[i];
    staticStartFrame[i] = other.staticStartFrame[i];
    takeRing(i, other, i);
  }
  return *this;
}

// Rings are compared as they lie in storage, so two full rings with the same points in a different
// rotation are unequal. ringWrites and ringNote are left out: equal records may have different
// insertion histories.
bool OxShapeProximityData::ContactData::operator==(ContactData const& other) const {
  if (lineOfAction != other.lineOfAction || relXformObject1 != other.relXformObject1 ||
      frictionMode != other.frictionMode || firstCollisionOccurred != other.firstCollisionOccurred)
    return false;
  for (unsigned int i = 0; i < 2; ++i) {
    if (collisionPoint[i] != other.collisionPoint[i] || staticStartPoint[i] != other.staticStartPoint[i] ||
        !(lastVelocity[i] == other.lastVelocity[i]) || !(velocity[i] == other.velocity[i]) ||
        staticStartFrame[i] != other.staticStartFrame[i] || ring[i] != other.ring[i] ||
        ringIndex[i] != other.ringIndex[i])
      return false;
  }
  return true;
}

// Records without contact data of their own point here. Since they share it, it must never be
// changed or deleted through one of them.
OxShapeProximityData::ContactData const OxShapeProximityData::m_theNoContact;

// Replaces m_contact without deleting what it pointed to, so call it only while the record still
// points at the shared default; an owned block would be lost.
OxShapeProximityData::ContactData& OxShapeProximityData::newContact() {
  ContactData* const own = new ContactData();
  m_contact = own;
  return *own;
}

OxShapeProximityData::OxShapeProximityData() = default;

OxShapeProximityData::OxShapeProximityData(OxShapeProximityData const& other)
    : OxXmlCompoundType(other),
      m_distance(other.m_distance),
      m_collisionOccurred(other.m_collisionOccurred),
      m_proximitySense(other.m_proximitySense),
      m_proximityVector(other.m_proximityVector),
      m_witnessPoint{other.m_witnessPoint[0], other.m_witnessPoint[1]},
      m_updateTime(other.m_updateTime),
      m_distanceUpdateTime(other.m_distanceUpdateTime),
      m_closestPoint1(other.m_closestPoint1),
      m_closestPoint2(other.m_closestPoint2),
      m_witnessPointsUpdateTime(other.m_witnessPointsUpdateTime),
      m_contact(other.ownsContact() ? new ContactData(*other.m_contact) : &m_theNoContact) {}

OxShapeProximityData::~OxShapeProximityData() {
  if (ownsContact()) delete m_contact;
}

// Contact data has three cases: an owned block is assigned into, and takes the defaults when the
// source has none; a record without a block clones the source's; with neither there is nothing to
// do.
OxShapeProximityData& OxShapeProximityData::operator=(OxShapeProximityData const& other) {
  if (this == &other) return *this;
  OxXmlCompoundType::operator=(other);
  m_distance = other.m_distance;
  m_collisionOccurred = other.m_collisionOccurred;
  m_proximityVector = other.m_proximityVector;
  m_proximitySense = other.m_proximitySense;
  m_updateTime = other.m_updateTime;
  m_distanceUpdateTime = other.m_distanceUpdateTime;
  m_closestPoint1 = other.m_closestPoint1;
  m_closestPoint2 = other.m_closestPoint2;
  m_witnessPointsUpdateTime = other.m_witnessPointsUpdateTime;
  m_witnessPoint[0] = other.m_witnessPoint[0];
  m_witnessPoint[1] = other.m_witnessPoint[1];
  // A block already built keeps its storage (and its rings' room).
  if (ownsContact())
    contactForWrite() = other.contact();
  else if (other.ownsContact())
    m_contact = new ContactData(*other.m_contact);
  return *this;
}

OxXmlObject* OxShapeProximityData::clone() const { return new OxShapeProximityData(*this); }

OxXmlObject* OxShapeProximityData::newObject() const { return new OxShapeProximityData(); }

bool OxShapeProximityData::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxShapeProximityData const*>(other);
}

bool OxShapeProximityData::selfTest() const {
  OxShapeProximityData a;
  OxShapeProximityData c(a);
  bool ok = a == c;
  OxVector p[13];
  for (unsigned int k = 1; k <= 12; ++k) p[k] = OxVector(1, 1, k);
  auto newest = [&](OxShapeProximityData const& record, unsigned int age, OxVector const& expected) {
    OxVector const* point = record.getPenetrationPointShape1Primary(age);
    return point && *point == expected;
  };
  ok = (a.numPenetrationPoints() | a.numPenetrationPoints()) == 0 && ok;
  a.insertPenetrationPointShape1Primary(p[1]);
  ok = a.numPenetrationPoints() == 1 && ok;
  a.insertPenetrationPointShape1Primary(p[2]);
  ok = a.numPenetrationPoints() == 2 && ok;
  ok = newest(a, 0, p[2]) && newest(a, 1, p[1]) && ok;
  ok = a.getPenetrationPointShape1Primary(2) == nullptr && ok;
  // 42 points in all: the ring keeps the newest 40.
  for (int round = 0; round < 4; ++round)
    for (unsigned int k = 3; k <= 12; ++k) a.insertPenetrationPointShape1Primary(p[k]);
  // Insertion 41 went to index 0 and insertion 42 to index 1, over the two oldest points, so the
  // newest is p[12] and the one before it p[11].
  ok = newest(a, 0, p[12]) && newest(a, 1, p[11]) && ok;
  c = a;
  ok = newest(c, 0, p[12]) && newest(c, 1, p[11]) && ok;
  ok = a.numPenetrationPoints() == 40 && ok;
  a.insertPenetrationPointShape2Primary(p[12]);
  a.resetPenetrationPointBuffers();
  ok = (a.numPenetrationPoints() | a.numPenetrationPoints()) == 0 && ok;
  return ok;
}

bool OxShapeProximityData::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxShapeProximityData::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxShapeProximityData::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// No field is registered here, so read() and write(), which only forward, add nothing of this
// class's own to what the base class handles.
void OxShapeProximityData::registerComponents() {}

bool OxShapeProximityData::operator==(OxShapeProximityData const& other) const {
  if (!OxXmlCompoundType::operator==(other)) return false;
  if (!(m_distance == other.m_distance) || m_collisionOccurred != other.m_collisionOccurred ||
      m_proximityVector != other.m_proximityVector || m_proximitySense != other.m_proximitySense ||
      m_updateTime != other.m_updateTime || m_distanceUpdateTime != other.m_distanceUpdateTime ||
      m_closestPoint1 != other.m_closestPoint1 || m_closestPoint2 != other.m_closestPoint2 ||
      m_witnessPointsUpdateTime != other.m_witnessPointsUpdateTime ||
      m_witnessPoint[0] != other.m_witnessPoint[0] || m_witnessPoint[1] != other.m_witnessPoint[1]) {
    return false;
  }
  // Two records without blocks share the same defaults. If only one has a block, its values are
  // compared with those defaults, so owning a block is not in itself a difference.
  if (!ownsContact() && !other.ownsContact()) return true;
  return contact() == other.contact();
}

void OxShapeProximityData::setRelXformObject1(OxCoordinateSystemTransformation const& xf) {
  // Assigned, then inverted where it lies: the inverse as a value would be
  // built and torn down for every contact stored.
  OxCoordinateSystemTransformation& stored = contactForWrite().relXformObject1;
  if (&xf != &stored)
    stored = xf;
  else
    stored.OxXmlObject::setSpecified(true);  // as the assignment of a copy marked it
  // With m_proximitySense set the inverse is what is kept: a pure translation (1, 0, 0) is stored
  // as (-1, 0, 0).
  if (m_proximitySense) becomeInverse(stored);
}

// Carries the friction state of an earlier record into this one. The source's current velocities
// become this record's last velocities; the current velocities are not set here.
void OxShapeProximityData::setDynamicSimulationDataFromLast(OxShapeProximityData const& src) {
  if (!ownsContact() && !src.ownsContact()) return;  // the defaults over the defaults
  setStaticStartCollisionPointInPrimary1(src.staticStartCollisionPointInPrimary1());
  setStaticStartCollisionPointInPrimary2(src.staticStartCollisionPointInPrimary2());
  setStaticStartPrimaryFrame1InSystem(src.staticStartPrimaryFrame1InSystem());
  setStaticStartPrimaryFrame2InSystem(src.staticStartPrimaryFrame2InSystem());
  setFrictionMode(src.frictionMode());
  setLastVelocityPrimaryObject1(src.velocityPrimaryObject1());
  setLastVelocityPrimaryObject2(src.velocityPrimaryObject2());
  ContactData& to = contactForWrite();
  ContactData const& from = src.contact();
  for (unsigned int i = 0; i < 2; ++i) to.takeRing(i, from, i);
}

// Does the same as setDynamicSimulationDataFromLast() with the shapes exchanged: shape 1 gets the
// source's shape 2 data and the reverse. The friction mode has no side and is taken over as it is.
void OxShapeProximityData::setAndInvertDynamicSimulationDataFromLast(OxShapeProximityData const& src) {
  if (!ownsContact() && !src.ownsContact()) return;  // the defaults over the defaults
  // Read everything first: src may be this record.
  OxVector const point1 = src.staticStartCollisionPointInPrimary2();
  OxVector const point2 = src.staticStartCollisionPointInPrimary1();
  OxCoordinateSystemTransformation const frame1 = src.staticStartPrimaryFrame2InSystem();
  OxCoordinateSystemTransformation const frame2 = src.staticStartPrimaryFrame1InSystem();
  OxGeneralMotion const velocity1 = src.velocityPrimaryObject2();
  OxGeneralMotion const velocity2 = src.velocityPrimaryObject1();
  setStaticStartCollisionPointInPrimary1(point1);
  setStaticStartCollisionPointInPrimary2(point2);
  setStaticStartPrimaryFrame1InSystem(frame1);
  setStaticStartPrimaryFrame2InSystem(frame2);
  setFrictionMode(src.frictionMode());
  setLastVelocityPrimaryObject1(velocity1);
  setLastVelocityPrimaryObject2(velocity2);
  ContactData& to = contactForWrite();
  ContactData const& from = src.contact();
  // On the record itself, takeRing() would overwrite slot 0 with slot 1 and then copy that back,
  // losing the first ring; swapping exchanges all four parts in place.
  if (&to == &from) {
    std::swap(to.ring[0], to.ring[1]);
    std::swap(to.ringIndex[0], to.ringIndex[1]);
    std::swap(to.ringWrites[0], to.ringWrites[1]);
    std::swap(to.ringNote[0], to.ringNote[1]);
  } else {
    to.takeRing(0, from, 1);
    to.takeRing(1, from, 0);
  }
}

// Fills this record with src's result as seen with the two shapes exchanged. m_proximitySense, the
// closest points, the friction mode and the static-start data are not taken from src.
void OxShapeProximityData::copyDataWithDirectionalInversion(OxShapeProximityData const& src) {
  if (this == &src) {
    // Writing shape 1 first would destroy what shape 2 is to receive, so the source is copied
    // whole. The copy has another address, so the call recurses just once.
    OxShapeProximityData const copy(src);
    copyDataWithDirectionalInversion(copy);
    return;
  }
  OxXmlCompoundType::operator=(src);
  // Both without contact data: every exchanged member is a default, and
  // the inverse of the identity is the identity.
  if (ownsContact() || src.ownsContact()) {
    setCollisionPointPrimaryObject1(src.collisionPointPrimaryObject2());
    setCollisionPointPrimaryObject2(src.collisionPointPrimaryObject1());
    setRelXformObject1(src.relXformObject1().inverse());
    setLastVelocityPrimaryObject1(src.lastVelocityPrimaryObject2());
    setLastVelocityPrimaryObject2(src.lastVelocityPrimaryObject1());
    setVelocityPrimaryObject1(src.velocityPrimaryObject2());
    setVelocityPrimaryObject2(src.velocityPrimaryObject1());
    ContactData& to = contactForWrite();
    ContactData const& from = src.contact();
    to.takeRing(0, from, 1);
    to.takeRing(1, from, 0);
    to.lineOfAction = from.lineOfAction;
  }
  m_collisionOccurred = src.m_collisionOccurred;
  m_updateTime = src.m_updateTime;
  m_distance = src.m_distance;
  m_distanceUpdateTime = src.m_distanceUpdateTime;
  m_proximityVector = src.m_proximityVector;
  m_witnessPoint[0] = src.m_witnessPoint[0];
  m_witnessPoint[1] = src.m_witnessPoint[1];
  m_witnessPointsUpdateTime = src.m_witnessPointsUpdateTime;
}

// index is the place of the newest point. In a full ring the place after it holds the oldest
// point, which is overwritten: with 40 places, index 39 is followed by (39 + 1) % 40 = 0.
void OxShapeProximityData::insertPenetrationPoint(OxVector const& p, PenetrationRing& ring, int& index) {
  if (ring.size() >= m_thePenetrationPointBufferSize) {
    index = static_cast<int>((static_cast<std::uint32_t>(index) + 1u) % m_thePenetrationPointBufferSize);
    ring[static_cast<unsigned int>(index)] = p;
    return;
  }
  // While the ring fills, the newest point is the last one.
  makeRoom(ring);
  ring.push_back(p);
  index = static_cast<int>(ring.size()) - 1;
}

OxVector const* OxShapeProximityData::penetrationPoint(unsigned int const& age, PenetrationRing const& ring,
                                                       int const& index) const {
  return ringPoint(age, ring, index);
}

void OxShapeProximityData::insertPenetrationPointShape1Primary(OxVector const& p) {
  ContactData& c = contactForWrite();
  insertPenetrationPoint(p, c.ring[slot1()], c.ringIndex[slot1()]);
  // Goes on counting once the ring is full, when its size no longer shows that a point was added.
  ++c.ringWrites[slot1()];
}

void OxShapeProximityData::insertPenetrationPointShape2Primary(OxVector const& p) {
  ContactData& c = contactForWrite();
  insertPenetrationPoint(p, c.ring[slot2()], c.ringIndex[slot2()]);
  ++c.ringWrites[slot2()];
}

namespace {

/// Copies the `count` points from *top down to out on; returns the end of
/// the copy. Two points a step: the contact patch estimate copies both rings
/// of a pair for every contact, which makes this copy a good part of its
/// cost.
OxVector* copyDescending(OxVector const* top, unsigned int count, OxVector* out) {
  // With count 3 the loop copies out[0] and out[1], and the line after it copies out[2] from top -
  // 2. The test k + 1 < count also holds good for count 0, where count - 1 would wrap around. The
  // count points ending at top must exist, and out must not overlap them.
  unsigned int k = 0;
  for (; k + 1 < count; k += 2) {
    out[k] = *(top - k);
    out[k + 1] = *(top - (k + 1));
  }
  if (k < count) out[k] = *(top - k);
  return out + count;
}

}  // namespace

// out needs room for m_thePenetrationPointBufferSize points. A shape number other than 0 means the
// second shape. A record without its own block reads the empty default rings and gets 0.
unsigned int OxShapeProximityData::penetrationPointsNewestFirst(unsigned int shape, OxVector* out) const {
  unsigned int const slot = shape == 0 ? slot1() : slot2();
  PenetrationRing const& ring = m_contact->ring[slot];
  int const newest = m_contact->ringIndex[slot];
  unsigned int const size = static_cast<unsigned int>(ring.size());
  if (newest < 0 || static_cast<unsigned int>(newest) >= size) return 0;
  // Two runs in storage: from the newest point down to the first slot, then
  // (a full ring only) from the last slot down past the newest.
  unsigned int const top = static_cast<unsigned int>(newest);
  // In a full ring of 40 with the newest point at index 1, places 1 and 0 are copied first, then
  // 39 down to 2, which is 40 - 1 - 1 = 38 points. In a ring still filling, the newest point is
  // the last, so the first run covers it all.
  OxVector* end = copyDescending(ring.data() + top, top + 1, out);
  if (size >= m_thePenetrationPointBufferSize)
    end = copyDescending(ring.data() + (size - 1), size - 1 - top, end);
  return static_cast<unsigned int>(end - out);
}

// An age with no point, or a shape other than 0 or 1, gives the zero vector, which a caller cannot
// tell from a stored point at the origin.
OxVector OxShapeProximityData::penetrationPointPrimary(unsigned int shape, unsigned int age) const {
  OxVector const* point = nullptr;
  if (shape == 0) point = getPenetrationPointShape1Primary(age);
  if (shape == 1) point = getPenetrationPointShape2Primary(age);
  return point ? *point : OxVector::zeroVector();
}

unsigned int OxShapeProximityData::numPenetrationPoints() const {
  return static_cast<unsigned int>(m_contact->ring[0].size());
}

void OxShapeProximityData::resetPenetrationPointBuffers() {
  // A record without its own block has no points to drop, so no block is built for it.
  if (!ownsContact()) return;
  ContactData& c = contactForWrite();
  for (unsigned int i = 0; i < 2; ++i) {
    c.ring[i].clear();
    // Marks that there is no newest point; the next insertion into the emptied ring sets the index
    // to 0.
    c.ringIndex[i] = -1;
    // Two, so that a reset never passes for one insertion.
    c.ringWrites[i] += 2;
  }
}

void OxShapeProximityData::getWitnessPoints(OxVector& w1, OxVector& w2) const {
  w1 = m_witnessPoint[slot1()];
  w2 = m_witnessPoint[slot2()];
}

// Stores each point in the slot that getWitnessPoints() reads it from, so both must use the same
// mapping. m_witnessPointsUpdateTime is not set here and has to be kept in step separately.
void OxShapeProximityData::setWitnessPoints(OxVector const& w1, OxVector const& w2) {
  m_witnessPoint[slot1()] = w1;
  m_witnessPoint[slot2()] = w2;
}
