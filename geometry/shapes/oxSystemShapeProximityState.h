#ifndef OX_GEOMETRY_OXSYSTEMSHAPEPROXIMITYSTATE_H
#define OX_GEOMETRY_OXSYSTEMSHAPEPROXIMITYSTATE_H

#include <cstdint>

#include "geometry/shapes/oxBaseShapeDataCache.h"
#include "geometry/shapes/oxShapeProximityData.h"

/// The proximity database of a manipulator system: one record per pair of
/// shapes, a generation counter (updateTime) and an initialised flag.
///
/// A record is current when its stamp equals updateTime: invalidateAll()
/// makes every record stale at once. Records are stored once per pair
/// (higher manipulator index first); the getters of the whole record set its
/// sense so that object 1 is the shape of the caller's first key, every
/// other operation leaves the sense as it was. Missing records are answered
/// by a shared null record (distance 0, zero vectors) or by false.
///
/// The dispatch refuses a database that is not initialised.
class OxSystemShapeProximityState : public OxBaseShapeDataCache<OxShapeProximityData> {
public:
  typedef OxShapeStateCacheKey Key;

  OxSystemShapeProximityState() = default;
  OxSystemShapeProximityState(OxSystemShapeProximityState const& other);
  ~OxSystemShapeProximityState() override;
  OxSystemShapeProximityState& operator=(OxSystemShapeProximityState const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;

  /// The allocating operations make the record of the pair when it is
  /// missing (the keys must name shapes of `sys`); they fail (false or the
  /// null record) for a key they refuse.
  virtual bool allocateAndSetProximityVector(Key const& k1, Key const& k2, OxManipulatorSystem const& sys,
                                             OxVector const& v);
  virtual OxVector const& allocateAndGetProximityVector(Key const& k1, Key const& k2,
                                                        OxManipulatorSystem const& sys) const;
  virtual bool setProximityVector(Key const& k1, Key const& k2, OxVector const& v);
  virtual OxVector const& getProximityVector(Key const& k1, Key const& k2) const;
  /// Distance and distance stamp of an existing record.
  virtual bool setDistance(Key const& k1, Key const& k2, double const& d);
  virtual double const& getDistance(Key const& k1, Key const& k2) const;
  /// Distance and distance stamp; a positive distance also clears the
  /// collision flag.
  virtual bool allocateAndSetProximityDistance(Key const& k1, Key const& k2, OxManipulatorSystem const& sys,
                                               double const& d);
  virtual double const& allocateAndGetProximityDistance(Key const& k1, Key const& k2,
                                                        OxManipulatorSystem const& sys) const;
  /// Increments the generation (64-bit, wrapping).
  virtual void invalidateAll() { ++m_updateTime; }
  virtual bool isValid(Key const& k1, Key const& k2) const;
  virtual bool isDistanceValid(Key const& k1, Key const& k2) const;
  virtual void setUpdateTime(std::uint64_t const& t) { m_updateTime = t; }
  virtual std::uint64_t const& updateTime() const { return m_updateTime; }
  /// Update and distance stamps of an existing record.
  virtual void setValid(Key const& k1, Key const& k2);
  /// Copies data into the record, oriented to the key order; update and
  /// distance stamps.
  virtual bool allocateAndSetProximityData(Key const& k1, Key const& k2, OxManipulatorSystem const& sys,
                                           OxShapeProximityData const& data);
  /// The record with its sense set, or m_theNullShapeData.
  virtual OxShapeProximityData const& allocateAndGetProximityData(Key const& k1, Key const& k2,
                                                                  OxManipulatorSystem const& sys) const;
  /// Copies data into an existing record, oriented to the key order;
  /// update stamp.
  virtual bool setProximityData(Key const& k1, Key const& k2, OxShapeProximityData const& data);
  /// The record with its sense set, or null.
  virtual OxShapeProximityData const* getProximityData(Key const& k1, Key const& k2) const;
  virtual OxShapeProximityData* getProximityData(Key const& k1, Key const& k2);
  virtual bool insertPenetrationPointShape1Primary(Key const& k1, Key const& k2, OxVector const& p);
  virtual bool insertPenetrationPointShape2Primary(Key const& k1, Key const& k2, OxVector const& p);
  virtual bool setFrictionMode(Key const& k1, Key const& k2, std::uint32_t mode);
  virtual bool collisionOccured(Key const& k1, Key const& k2) const;
  virtual void setCollisionOccured(Key const& k1, Key const& k2, bool flag);
  virtual bool resetPenetrationPointBuffers(Key const& k1, Key const& k2);
  /// The cache's sizing to the system, then initialised. Sizing follows a
  /// change of the system, so the generation moves on: records kept at
  /// surviving indices may belong to other shapes now and never read as
  /// valid.
  bool resizeDatabaseToSystem(OxManipulatorSystem const& system) override {
    bool const result = OxBaseShapeDataCache<OxShapeProximityData>::resizeDatabaseToSystem(system);
    invalidateAll();
    m_initialized = true;
    return result;
  }
  /// Clearing the flag (the system changed) also makes every record stale.
  virtual void setIsInitialized(bool flag) {
    if (m_initialized && !flag) invalidateAll();
    m_initialized = flag;
  }
  virtual bool isInitialized() const { return m_initialized; }
  /// Witness points and witness stamp of an existing record.
  virtual bool setWitnessPoints(Key const& k1, Key const& k2, OxVector const& w1, OxVector const& w2);
  /// False, outputs untouched, without a record.
  virtual bool getWitnessPoints(Key const& k1, Key const& k2, OxVector& w1, OxVector& w2) const;
  virtual bool areWitnessPointsValid(Key const& k1, Key const& k2) const;

  /// setWitnessPoints on the pair's record, found by the caller (getData).
  void setWitnessPointsOf(OxShapeProximityData& record, Key const& k1, Key const& k2, OxVector const& w1,
                          OxVector const& w2) const;
  /// The sense getProximityData gives the pair's record, found by the
  /// caller (getData): object 1 is k1's shape.
  static void handOut(OxShapeProximityData const& record, Key const& k1, Key const& k2) {
    record.setProximitySense(reordered(k1, k2));
  }

  /// Any two proximity states compare equal.
  bool operator==(OxSystemShapeProximityState const& other) const;

  static OxShapeProximityData const m_theNullShapeData;

  static OxSystemShapeProximityState nullObject() { return OxSystemShapeProximityState(); }
  static OxSystemShapeProximityState testObject() { return OxSystemShapeProximityState(); }
  static OxXmlObject* creator() { return new OxSystemShapeProximityState(); }

private:
  static bool reordered(Key const& k1, Key const& k2) { return k1.manipID() < k2.manipID(); }
  /// Copies data into the record seen in the key order.
  static void storeOriented(OxShapeProximityData& record, Key const& k1, Key const& k2,
                            OxShapeProximityData const& data);

  std::uint64_t m_updateTime = 0;
  bool m_initialized = false;
};

#endif
