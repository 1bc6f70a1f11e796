#ifndef OX_GEOMETRY_OXSHAPEPROXIMITYDATA_H
#define OX_GEOMETRY_OXSHAPEPROXIMITYDATA_H

#include <cstdint>
#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlCompoundType.h"

/// The proximity database's record of one pair of shapes: the last distance
/// and witness points, the collision flag and contact geometry, the
/// velocities and frames that contact and friction need from one step to the
/// next, and the last 40 penetration points of each shape.
///
/// Members that belong to one shape of the pair are held in two slots; the
/// sense selects them: with the sense true (the default) object 1 is slot 0
/// and object 2 slot 1, with it false the other way round. The distance, the
/// flags, the vectors, the closest-feature kinds and the validity stamps do
/// not depend on the sense. In memory only: the XML form is empty.
///
/// What only pairs in contact use (contact points, frames, velocities,
/// friction mode, rings) lives in a block built on its first write: a
/// system-sized database holds a record for every pair of shapes, most of
/// which never touch, and each such record is then a few cache lines to
/// build, copy and tear down instead of a score. A record without a block
/// of its own reads a shared one that holds the defaults.
///
/// Final: the database holds records by value, so no other type can stand
/// behind one, and the contact code's per-point reads inline.
class OxShapeProximityData final : public OxXmlCompoundType {
public:
  /// 0 sticking, 1 sliding, 2 sticking anew (start points and frames reset).
  enum OxFrictionMode { OxSticking = 0, OxSliding = 1, OxStickingAnew = 2 };
  /// Which feature of a mesh the nearest point lies on. Stored kinds come
  /// from outside the engine and can hold any value, so the type is fixed
  /// to int: an unknown value is a valid object that the engine rejects.
  enum OxClosestType : int { OxClosestPoint = 0, OxClosestLine = 1, OxClosestFacet = 2 };
  typedef std::vector<OxVector> PenetrationRing;

  static unsigned int const m_thePenetrationPointBufferSize = 40;

  OxShapeProximityData();
  OxShapeProximityData(OxShapeProximityData const& other);
  ~OxShapeProximityData() override;
  /// Copies every member, the sense and the stamps included.
  OxShapeProximityData& operator=(OxShapeProximityData const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual double const& distance() const { return m_distance; }
  virtual void setDistance(double const& distance) { m_distance = distance; }
  virtual void setCollisionOccurred(bool flag) { m_collisionOccurred = flag; }
  virtual bool collisionOccurred() const { return m_collisionOccurred; }
  virtual void setProximityVector(OxVector const& v) { m_proximityVector = v; }
  virtual OxVector const& proximityVector() const { return m_proximityVector; }
  virtual void setUpdateTime(std::uint64_t const& t) { m_updateTime = t; }
  virtual std::uint64_t const& updateTime() const { return m_updateTime; }
  virtual void setDistanceUpdateTime(std::uint64_t const& t) { m_distanceUpdateTime = t; }
  virtual std::uint64_t const& distanceUpdateTime() const { return m_distanceUpdateTime; }
  virtual void setLineOfAction(OxVector const& v) { contactForWrite().lineOfAction = v; }
  virtual OxVector const& lineOfAction() const { return contact().lineOfAction; }
  virtual void setCollisionPointPrimaryObject1(OxVector const& v) {
    contactForWrite().collisionPoint[slot1()] = v;
  }
  virtual OxVector const& collisionPointPrimaryObject1() const { return contact().collisionPoint[slot1()]; }
  virtual void setCollisionPointPrimaryObject2(OxVector const& v) {
    contactForWrite().collisionPoint[slot2()] = v;
  }
  virtual OxVector const& collisionPointPrimaryObject2() const { return contact().collisionPoint[slot2()]; }
  virtual void setStaticStartCollisionPointInPrimary1(OxVector const& v) {
    contactForWrite().staticStartPoint[slot1()] = v;
  }
  virtual OxVector const& staticStartCollisionPointInPrimary1() const {
    return contact().staticStartPoint[slot1()];
  }
  virtual void setStaticStartCollisionPointInPrimary2(OxVector const& v) {
    contactForWrite().staticStartPoint[slot2()] = v;
  }
  virtual OxVector const& staticStartCollisionPointInPrimary2() const {
    return contact().staticStartPoint[slot2()];
  }
  /// The stored transformation, as stored.
  virtual OxCoordinateSystemTransformation const& relXformObject1() const {
    return contact().relXformObject1;
  }
  /// Object 2's primary frame relative to object 1's; stored as given when
  /// the sense is false, inverted when it is true.
  virtual void setRelXformObject1(OxCoordinateSystemTransformation const& xf);
  virtual void setLastVelocityPrimaryObject1(OxGeneralMotion const& m) {
    contactForWrite().lastVelocity[slot1()] = m;
  }
  virtual OxGeneralMotion const& lastVelocityPrimaryObject1() const {
    return contact().lastVelocity[slot1()];
  }
  virtual void setLastVelocityPrimaryObject2(OxGeneralMotion const& m) {
    contactForWrite().lastVelocity[slot2()] = m;
  }
  virtual OxGeneralMotion const& lastVelocityPrimaryObject2() const {
    return contact().lastVelocity[slot2()];
  }
  virtual void setVelocityPrimaryObject1(OxGeneralMotion const& m) {
    contactForWrite().velocity[slot1()] = m;
  }
  virtual OxGeneralMotion const& velocityPrimaryObject1() const { return contact().velocity[slot1()]; }
  virtual void setVelocityPrimaryObject2(OxGeneralMotion const& m) {
    contactForWrite().velocity[slot2()] = m;
  }
  virtual OxGeneralMotion const& velocityPrimaryObject2() const { return contact().velocity[slot2()]; }
  /// The sense is not part of the record's value seen from outside: the
  /// database sets it on every hand-out, so the setter is const.
  virtual void setProximitySense(bool const& sense) const { m_proximitySense = sense; }
  virtual bool proximitySense() const { return m_proximitySense; }
  virtual void setFrictionMode(std::uint32_t mode) { contactForWrite().frictionMode = mode; }
  virtual std::uint32_t frictionMode() const { return m_contact->frictionMode; }
  virtual OxCoordinateSystemTransformation const& staticStartPrimaryFrame1InSystem() const {
    return contact().staticStartFrame[slot1()];
  }
  virtual void setStaticStartPrimaryFrame1InSystem(OxCoordinateSystemTransformation const& xf) {
    contactForWrite().staticStartFrame[slot1()] = xf;
  }
  virtual OxCoordinateSystemTransformation const& staticStartPrimaryFrame2InSystem() const {
    return contact().staticStartFrame[slot2()];
  }
  virtual void setStaticStartPrimaryFrame2InSystem(OxCoordinateSystemTransformation const& xf) {
    contactForWrite().staticStartFrame[slot2()] = xf;
  }
  /// Carries the previous contact step over: static start points and frames
  /// and the friction mode as they were, last velocities from src's current
  /// ones, the rings slot by slot.
  virtual void setDynamicSimulationDataFromLast(OxShapeProximityData const& src);
  /// The same with object 1 and object 2 of src exchanged, rings crosswise.
  virtual void setAndInvertDynamicSimulationDataFromLast(OxShapeProximityData const& src);
  virtual void insertPenetrationPointShape1Primary(OxVector const& p);
  virtual void insertPenetrationPointShape2Primary(OxVector const& p);
  /// The point `age` insertions back (0 the newest), or null. Inline: the
  /// contact response reads the whole ring point by point.
  virtual OxVector const* getPenetrationPointShape1Primary(unsigned int const& age) const {
    return ringPoint(age, m_contact->ring[slot1()], m_contact->ringIndex[slot1()]);
  }
  virtual OxVector const* getPenetrationPointShape2Primary(unsigned int const& age) const {
    return ringPoint(age, m_contact->ring[slot2()], m_contact->ringIndex[slot2()]);
  }
  /// Object 1's (shape 0) or object 2's (shape 1) ring newest first, as the
  /// two accessors above give it age by age, copied into `out`, which has
  /// room for m_thePenetrationPointBufferSize points. Returns the count.
  unsigned int penetrationPointsNewestFirst(unsigned int shape, OxVector* out) const;
  /// The same ring as stored, not by age: for a reader to whom the order is
  /// of no account.
  PenetrationRing const& penetrationRing(unsigned int shape) const {
    return contact().ring[shape == 0 ? slot1() : slot2()];
  }
  /// What a reader noted of a ring, for it to go on from at its next read:
  /// `writes` is the ring's ringWrites() when noted, the rest the reader's
  /// own. A note goes with its ring wherever the ring is copied or
  /// exchanged, and is no part of the record's value.
  struct RingNote {
    std::uint64_t writes = 0;
    std::uint32_t count = 0;
    OxVector low;
    OxVector high;
  };
  /// Writes to object 1's (shape 0) or object 2's (shape 1) ring: an
  /// insertion counts one, a reset two, and a copy of the ring takes the
  /// count along.
  std::uint64_t ringWrites(unsigned int shape) const {
    return contact().ringWrites[shape == 0 ? slot1() : slot2()];
  }
  /// The note on that ring; builds the record's contact data if it has none.
  RingNote& ringNote(unsigned int shape) {
    return contactForWrite().ringNote[shape == 0 ? slot1() : slot2()];
  }
  /// shape 0 object 1, 1 object 2; the zero vector when there is no point.
  virtual OxVector penetrationPointPrimary(unsigned int shape, unsigned int age) const;
  /// The number of points in ring slot 0, whatever the sense.
  virtual unsigned int numPenetrationPoints() const;
  virtual void resetPenetrationPointBuffers();
  /// Stores src seen from the other side (object 1 and 2 exchanged, the
  /// relative transformation inverted); keeps this record's sense, friction
  /// mode, static start data, closest kinds and first-collision flag.
  virtual void copyDataWithDirectionalInversion(OxShapeProximityData const& src);
  virtual std::uint32_t closestPoint1() const { return m_closestPoint1; }
  virtual void setClosestPoint1(std::uint32_t type) { m_closestPoint1 = type; }
  virtual std::uint32_t closestPoint2() const { return m_closestPoint2; }
  virtual void setClosestPoint2(std::uint32_t type) { m_closestPoint2 = type; }
  virtual bool firstCollisionOccurred() const { return m_contact->firstCollisionOccurred; }
  virtual void setFirstCollisionOccurred(bool flag) { contactForWrite().firstCollisionOccurred = flag; }
  /// Object 1's witness point to w1, object 2's to w2.
  virtual void getWitnessPoints(OxVector& w1, OxVector& w2) const;
  virtual void setWitnessPoints(OxVector const& w1, OxVector const& w2);
  virtual std::uint64_t witnessPointsUpdateTime() const { return m_witnessPointsUpdateTime; }
  virtual void setWitnessPointsUpdateTime(std::uint64_t t) { m_witnessPointsUpdateTime = t; }
  /// Appends p while the ring fills, then overwrites the oldest point;
  /// index is the position of the newest point (-1 for an empty ring).
  virtual void insertPenetrationPoint(OxVector const& p, PenetrationRing& ring, int& index);
  virtual OxVector const* penetrationPoint(unsigned int const& age, PenetrationRing const& ring,
                                           int const& index) const;

  bool operator==(OxShapeProximityData const& other) const;
  bool operator!=(OxShapeProximityData const& other) const { return !(*this == other); }

  static OxShapeProximityData nullObject() { return OxShapeProximityData(); }
  static OxShapeProximityData testObject() { return OxShapeProximityData(); }
  static OxXmlObject* creator() { return new OxShapeProximityData(); }

private:
  /// The members of a pair in contact, in their former order; copied and
  /// compared member by member.
  struct ContactData {
    ContactData() = default;
    ContactData(ContactData const& other);
    ContactData& operator=(ContactData const& other);
    bool operator==(ContactData const& other) const;

    OxVector lineOfAction;
    OxVector collisionPoint[2];
    OxVector staticStartPoint[2];
    OxCoordinateSystemTransformation relXformObject1;
    OxGeneralMotion lastVelocity[2];
    OxGeneralMotion velocity[2];
    std::uint32_t frictionMode = OxStickingAnew;
    OxCoordinateSystemTransformation staticStartFrame[2];
    PenetrationRing ring[2];
    bool firstCollisionOccurred = false;
    int ringIndex[2] = {-1, -1};
    // Not compared: they describe the rings, which are.
    std::uint64_t ringWrites[2] = {0, 0};
    RingNote ringNote[2];

    /// Ring `slot` becomes from's ring `fromSlot`: points, newest index,
    /// write count and note.
    void takeRing(unsigned int slot, ContactData const& from, unsigned int fromSlot);
  };

  /// The read of penetrationPoint(): a full ring wraps back from the newest
  /// point, a filling one has no point older than its first.
  static OxVector const* ringPoint(unsigned int age, PenetrationRing const& ring, int index) {
    if (ring.size() >= m_thePenetrationPointBufferSize) {
      std::uint32_t const position =
          static_cast<std::uint32_t>(static_cast<std::int64_t>(index) - static_cast<std::int64_t>(age) + 40) %
          m_thePenetrationPointBufferSize;
      return &ring[position];
    }
    std::int64_t const position = static_cast<std::int64_t>(index) - static_cast<std::int64_t>(age);
    if (position < 0 || position >= static_cast<std::int64_t>(ring.size())) return nullptr;
    return &ring[static_cast<std::size_t>(position)];
  }
  /// The record's own block, or the shared defaults.
  ContactData const& contact() const { return *m_contact; }
  bool ownsContact() const { return m_contact != &m_theNoContact; }
  /// The record's own block, built from the defaults on the first write.
  ContactData& contactForWrite() {
    return ownsContact() ? const_cast<ContactData&>(*m_contact) : newContact();
  }
  ContactData& newContact();
  unsigned int slot1() const { return m_proximitySense ? 0u : 1u; }
  unsigned int slot2() const { return m_proximitySense ? 1u : 0u; }

  double m_distance = 0.0;
  bool m_collisionOccurred = false;
  mutable bool m_proximitySense = true;
  OxVector m_proximityVector;
  OxVector m_witnessPoint[2];
  std::uint64_t m_updateTime = 4294967295u;
  std::uint64_t m_distanceUpdateTime = 4294967295u;
  std::uint32_t m_closestPoint1 = OxClosestPoint;
  std::uint32_t m_closestPoint2 = OxClosestPoint;
  std::uint64_t m_witnessPointsUpdateTime = 4294967295u;
  /// The defaults every record without contact data points at; never
  /// written, so reads need no test.
  static ContactData const m_theNoContact;
  ContactData const* m_contact = &m_theNoContact;
};

#endif
