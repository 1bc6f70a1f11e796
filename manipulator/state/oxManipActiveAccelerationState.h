#ifndef OX_MANIPULATOR_STATE_OXMANIPACTIVEACCELERATIONSTATE_H
#define OX_MANIPULATOR_STATE_OXMANIPACTIVEACCELERATIONSTATE_H

#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/state/oxAccelerationState.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Accelerations of one link for the current state, all in DH axes
/// unless named InSystem: of its DH frame, of its primary frame, of its
/// centre of mass, and its spatial momentum rate (alone and with its subtree).
/// The centre-of-mass and momentum-rate quantities are run-time only: copies and
/// documents leave them invalid.
class OxLinkAccelerationState : public OxXmlCompoundType {
public:
  OxLinkAccelerationState() = default;
  OxLinkAccelerationState(OxLinkAccelerationState const& other);
  OxLinkAccelerationState& operator=(OxLinkAccelerationState const& other);
  ~OxLinkAccelerationState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxGeneralMotion const& dhFrameAccelerationInLocal() const { return m_dhLocal; }
  virtual void setDhFrameAccelerationInLocal(OxGeneralMotion const& m) {
    m_dhLocal = m;
    m_localDhValid.value() = true;
  }
  virtual OxGeneralMotion const& dhFrameAccelerationInSystem() const { return m_dhSystem; }
  virtual void setDhFrameAccelerationInSystem(OxGeneralMotion const& m) {
    m_dhSystem = m;
    m_systemDhValid.value() = true;
  }
  virtual OxGeneralMotion const& primaryFrameAccelerationInSystem() const { return m_primarySystem; }
  virtual void setPrimaryFrameAccelerationInSystem(OxGeneralMotion const& m) {
    m_primarySystem = m;
    m_systemPrimaryValid.value() = true;
  }
  virtual OxGeneralMotion const& comAccelerationInLocal() const { return m_comLocal; }
  virtual void setComAccelerationInLocal(OxGeneralMotion const& m) {
    m_comLocal = m;
    m_localComValid = true;
  }
  virtual OxGeneralMotion const& momentumRateInLocal() const { return m_momentum; }
  virtual void setMomentumRateInLocal(OxGeneralMotion const& m) {
    m_momentum = m;
    m_localMomentumValid = true;
  }
  virtual OxGeneralMotion const& compositeMomentumRateInLocal() const { return m_composite; }
  virtual void setCompositeMomentumRateInLocal(OxGeneralMotion const& m) {
    m_composite = m;
    m_compositeValid = true;
  }
  virtual bool localDhValid() const { return m_localDhValid.value(); }
  virtual void setLocalDhValid(bool v) { m_localDhValid.value() = v; }
  virtual bool systemDhValid() const { return m_systemDhValid.value(); }
  virtual void setSystemDhValid(bool v) { m_systemDhValid.value() = v; }
  virtual bool systemPrimaryValid() const { return m_systemPrimaryValid.value(); }
  virtual void setSystemPrimaryValid(bool v) { m_systemPrimaryValid.value() = v; }
  virtual bool localComValid() const { return m_localComValid; }
  virtual void setLocalComValid(bool v) { m_localComValid = v; }
  virtual bool localMomentumRateValid() const { return m_localMomentumValid; }
  virtual void setLocalMomentumRateValid(bool v) { m_localMomentumValid = v; }
  virtual bool compositeMomentumRateValid() const { return m_compositeValid; }
  virtual void setCompositeMomentumRateValid(bool v) { m_compositeValid = v; }
  virtual void invalidateAll() {
    m_localDhValid.value() = false;
    m_systemDhValid.value() = false;
    m_systemPrimaryValid.value() = false;
    m_localComValid = false;
    m_localMomentumValid = false;
    m_compositeValid = false;
  }

  bool operator==(OxLinkAccelerationState const& other) const;
  bool operator!=(OxLinkAccelerationState const& other) const { return !(*this == other); }

  static OxLinkAccelerationState nullObject() { return OxLinkAccelerationState(); }
  static OxLinkAccelerationState testObject();
  static OxXmlObject* creator() { return new OxLinkAccelerationState(); }

private:
  OxGeneralMotion m_dhLocal;
  OxGeneralMotion m_dhSystem;
  OxGeneralMotion m_primarySystem;
  OxXmlBasicType<bool> m_localDhValid{false};
  OxXmlBasicType<bool> m_systemDhValid{false};
  OxXmlBasicType<bool> m_systemPrimaryValid{false};
  OxGeneralMotion m_comLocal;
  OxGeneralMotion m_momentum;
  OxGeneralMotion m_composite;
  bool m_localComValid = false;
  bool m_localMomentumValid = false;
  bool m_compositeValid = false;
};

/// The acceleration part of a manipulator's active state: the acceleration state,
/// one link entry per link (entry i for link index i) and the base entry.
/// Every per-link operation takes -2 for the base entry; any other index
/// must be below the entry count (the link tree checks it).
class OxManipulatorActiveAccelerationState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxLinkAccelerationState> LinkStateVector;

  OxManipulatorActiveAccelerationState() = default;
  OxManipulatorActiveAccelerationState(OxManipulatorActiveAccelerationState const& other)
      : OxXmlCompoundType(other), m_state(other.m_state), m_links(other.m_links), m_base(other.m_base) {}
  OxManipulatorActiveAccelerationState& operator=(OxManipulatorActiveAccelerationState const& other);
  ~OxManipulatorActiveAccelerationState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxAccelerationState const& accelerationState() const { return m_state; }
  /// Copies the state in, sizes the link entries to its joint count (only
  /// when that differs) and invalidates every entry.
  virtual void setAccelerationState(OxAccelerationState const& state);
  virtual LinkStateVector const& linkAccelerationStates() const { return m_links; }

  virtual OxGeneralMotion const& linkDhAccelerationInLocal(unsigned int i) const {
    return entry(i).dhFrameAccelerationInLocal();
  }
  virtual void setLinkDhAccelerationInLocal(unsigned int i, OxGeneralMotion const& m) {
    entry(i).setDhFrameAccelerationInLocal(m);
  }
  virtual OxGeneralMotion const& linkDhAccelerationInSystem(unsigned int i) const {
    return entry(i).dhFrameAccelerationInSystem();
  }
  virtual void setLinkDhAccelerationInSystem(unsigned int i, OxGeneralMotion const& m) {
    entry(i).setDhFrameAccelerationInSystem(m);
  }
  virtual OxGeneralMotion const& linkPrimaryAccelerationInSystem(unsigned int i) const {
    return entry(i).primaryFrameAccelerationInSystem();
  }
  virtual void setLinkPrimaryAccelerationInSystem(unsigned int i, OxGeneralMotion const& m) {
    entry(i).setPrimaryFrameAccelerationInSystem(m);
  }
  virtual OxGeneralMotion const& linkComAccelerationInLocal(unsigned int i) const {
    return entry(i).comAccelerationInLocal();
  }
  virtual void setLinkComAccelerationInLocal(unsigned int i, OxGeneralMotion const& m) {
    entry(i).setComAccelerationInLocal(m);
  }
  virtual OxGeneralMotion const& linkMomentumRateInLocal(unsigned int i) const {
    return entry(i).momentumRateInLocal();
  }
  virtual void setLinkMomentumRateInLocal(unsigned int i, OxGeneralMotion const& m) {
    entry(i).setMomentumRateInLocal(m);
  }
  virtual OxGeneralMotion const& linkCompositeMomentumRateInLocal(unsigned int i) const {
    return entry(i).compositeMomentumRateInLocal();
  }
  virtual void setLinkCompositeMomentumRateInLocal(unsigned int i, OxGeneralMotion const& m) {
    entry(i).setCompositeMomentumRateInLocal(m);
  }
  virtual void setLinkAccelerationStates(LinkStateVector const& states) { m_links = states; }
  virtual OxLinkAccelerationState const& baseAccelerationState() const { return m_base; }

  virtual void setBaseAccelerationState(OxLinkAccelerationState const& state) { m_base = state; }
  virtual void invalidateAll();
  /// Entries of the first links kept; no invalidation.
  virtual void resize(unsigned int n) {
    if (n != m_links.size()) m_links.resize(n);
  }
  virtual unsigned int size() const { return m_links.size(); }
  /// The entry for link index i, -2 the base entry (no range test).
  OxLinkAccelerationState const& entry(unsigned int i) const {
    return i == 0xFFFFFFFEu ? m_base : m_links[i];
  }
  OxLinkAccelerationState& entry(unsigned int i) { return i == 0xFFFFFFFEu ? m_base : m_links[i]; }

  bool operator==(OxManipulatorActiveAccelerationState const& other) const;
  bool operator!=(OxManipulatorActiveAccelerationState const& other) const { return !(*this == other); }

  static OxManipulatorActiveAccelerationState nullObject() { return OxManipulatorActiveAccelerationState(); }
  static OxManipulatorActiveAccelerationState testObject();
  static OxXmlObject* creator() { return new OxManipulatorActiveAccelerationState(); }

private:
  OxAccelerationState m_state;
  LinkStateVector m_links;
  OxLinkAccelerationState m_base;
};

#endif
