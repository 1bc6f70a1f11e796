#ifndef OX_MANIPULATOR_STATE_OXDEFORMATIONSTATUSSTATE_H
#define OX_MANIPULATOR_STATE_OXDEFORMATIONSTATUSSTATE_H

#include <cstdint>

#include "geometry/shapes/oxBaseShapeDataCache.h"

class OxManipulatorSystem;

/// Whether the deformation of each pair of shapes is up to date: one 64-bit
/// stamp per pair, compared with a generation counter (the update time). A
/// pair is valid when its stamp equals the update time, last valid when it
/// equals the generation before; invalidateAll() makes every pair stale at
/// once.
///
/// A pair that was never set valid holds neverWritten(), a value the update
/// time never takes (the counter wraps past it and setUpdateTime refuses
/// it), so such a pair is neither valid nor last valid in any generation.
///
/// The lookups make the pair's cell when it is missing, sized to the system
/// (the const ones too: the cells are run-time data). No XML member: the
/// form is empty and any two status states compare equal.
class OxDeformationStatusState : public OxBaseShapeDataCache<unsigned long long> {
public:
  typedef OxShapeStateCacheKey Key;

  static constexpr unsigned long long neverWritten() { return ~0ULL; }

  OxDeformationStatusState() = default;
  OxDeformationStatusState(OxDeformationStatusState const& other);
  ~OxDeformationStatusState() override;
  OxDeformationStatusState& operator=(OxDeformationStatusState const& other);

  /// Any two status states compare equal.
  bool operator==(OxDeformationStatusState const& other) const;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;

  /// The next generation (64-bit, wrapping past neverWritten()).
  virtual void invalidateAll();
  /// False for the invalid key or a pair the system does not have.
  virtual bool isValid(Key const& key1, Key const& key2, OxManipulatorSystem const& system) const;
  virtual bool isLastValid(Key const& key1, Key const& key2, OxManipulatorSystem const& system) const;
  /// Stamps the pair with the update time; false when it has no cell.
  virtual bool setValid(Key const& key1, Key const& key2, OxManipulatorSystem const& system);
  /// neverWritten() is refused with a message and changes nothing.
  virtual void setUpdateTime(unsigned long long const& time);
  virtual unsigned long long const& updateTime() const { return m_updateTime; }

  static OxDeformationStatusState nullObject() { return OxDeformationStatusState(); }
  static OxDeformationStatusState testObject() { return OxDeformationStatusState(); }
  static OxXmlObject* creator() { return new OxDeformationStatusState(); }

protected:
  unsigned long long newCellValue() const override { return neverWritten(); }

private:
  unsigned long long m_updateTime = 0;
};

#endif
