#ifndef OX_MANIPULATOR_STATE_OXMANIPACTIVEVELOCITYSTATE_H
#define OX_MANIPULATOR_STATE_OXMANIPACTIVEVELOCITYSTATE_H

#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/state/oxVelocityState.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Velocities of one link for the current state, all in DH axes
/// unless named InSystem: of its DH frame, of its primary frame, of its
/// centre of mass, and its spatial momentum (alone and with its subtree).
/// The centre-of-mass and momentum quantities are run-time only: copies and
/// documents leave them invalid.
class OxLinkVelocityState : public OxXmlCompoundType {
public:
  OxLinkVelocityState() = default;
  OxLinkVelocityState(OxLinkVelocityState const& other);
  OxLinkVelocityState& operator=(OxLinkVelocityState const& other);
  ~OxLinkVelocityState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxGeneralMotion const& dhFrameVelocityInLocal() const { return m_dhLocal; }
  virtual void setDhFrameVelocityInLocal(OxGeneralMotion const& m) {
    m_dhLocal = m;
    m_localDhValid.value() = true;
  }
  virtual OxGeneralMotion const& dhFrameVelocityInSystem() const { return m_dhSystem; }
  virtual void setDhFrameVelocityInSystem(OxGeneralMotion const& m) {
    m_dhSystem = m;
    m_systemDhValid.value() = true;
  }
  virtual OxGeneralMotion const& primaryFrameVelocityInSystem() const { return m_primarySystem; }
  virtual void setPrimaryFrameVelocityInSystem(OxGeneralMotion const& m) {
    m_primarySystem = m;
    m_systemPrimaryValid.value() = true;
  }
  virtual OxGeneralMotion const& comVelocityInLocal() const { return m_comLocal; }
  virtual void setComVelocityInLocal(OxGeneralMotion const& m) {
    m_comLocal = m;
    m_localComValid = true;
  }
  virtual OxGeneralMotion const& momentumInLocal() const { return m_momentum; }
  virtual void setMomentumInLocal(OxGeneralMotion const& m) {
    m_momentum = m;
    m_localMomentumValid = true;
  }
  virtual OxGeneralMotion const& compositeMomentumInLocal() const { return m_composite; }
  virtual void setCompositeMomentumInLocal(OxGeneralMotion const& m) {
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
  virtual bool localMomentumValid() const { return m_localMomentumValid; }
  virtual void setLocalMomentumValid(bool v) { m_localMomentumValid = v; }
  virtual bool compositeMomentumValid() const { return m_compositeValid; }
  virtual void setCompositeMomentumValid(bool v) { m_compositeValid = v; }
  virtual void invalidateAll() {
    m_localDhValid.value() = false;
    m_systemDhValid.value() = false;
    m_systemPrimaryValid.value() = false;
    m_localComValid = false;
    m_localMomentumValid = false;
    m_compositeValid = false;
  }

  bool operator==(OxLinkVelocityState const& other) const;
  bool operator!=(OxLinkVelocityState const& other) const { return !(*this == other); }

  static OxLinkVelocityState nullObject() { return OxLinkVelocityState(); }
  static OxLinkVelocityState testObject();
  static OxXmlObject* creator() { return new OxLinkVelocityState(); }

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

/// The velocity part of a manipulator's active state: the velocity state,
/// one link entry per link (entry i for link index i) and the base entry.
/// Every per-link operation takes -2 for the base entry; any other index
/// must be below the entry count (the link tree checks it).
class OxManipulatorActiveVelocityState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxLinkVelocityState> LinkStateVector;

  OxManipulatorActiveVelocityState() = default;
  OxManipulatorActiveVelocityState(OxManipulatorActiveVelocityState const& other)
      : OxXmlCompoundType(other), m_state(other.m_state), m_links(other.m_links), m_base(other.m_base) {}
  OxManipulatorActiveVelocityState& operator=(OxManipulatorActiveVelocityState const& other);
  ~OxManipulatorActiveVelocityState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxVelocityState const& velocityState() const { return m_state; }
  /// Copies the state in, sizes the link entries to its joint count (only
  /// when that differs) and invalidates every entry.
  virtual void setVelocityState(OxVelocityState const& state);
  virtual LinkStateVector const& linkVelocityStates() const { return m_links; }
  virtual LinkStateVector& linkVelocityStates() { return m_links; }
  virtual OxGeneralMotion const& linkDhVelocityInLocal(unsigned int i) const {
    return entry(i).dhFrameVelocityInLocal();
  }
  virtual void setLinkDhVelocityInLocal(unsigned int i, OxGeneralMotion const& m) {
    entry(i).setDhFrameVelocityInLocal(m);
  }
  virtual OxGeneralMotion const& linkDhVelocityInSystem(unsigned int i) const {
    return entry(i).dhFrameVelocityInSystem();
  }
  virtual void setLinkDhVelocityInSystem(unsigned int i, OxGeneralMotion const& m) {
    entry(i).setDhFrameVelocityInSystem(m);
  }
  virtual OxGeneralMotion const& linkPrimaryVelocityInSystem(unsigned int i) const {
    return entry(i).primaryFrameVelocityInSystem();
  }
  virtual void setLinkPrimaryVelocityInSystem(unsigned int i, OxGeneralMotion const& m) {
    entry(i).setPrimaryFrameVelocityInSystem(m);
  }
  virtual OxGeneralMotion const& linkComVelocityInLocal(unsigned int i) const {
    return entry(i).comVelocityInLocal();
  }
  virtual void setLinkComVelocityInLocal(unsigned int i, OxGeneralMotion const& m) {
    entry(i).setComVelocityInLocal(m);
  }
  virtual OxGeneralMotion const& linkMomentumInLocal(unsigned int i) const {
    return entry(i).momentumInLocal();
  }
  virtual void setLinkMomentumInLocal(unsigned int i, OxGeneralMotion const& m) {
    entry(i).setMomentumInLocal(m);
  }
  virtual OxGeneralMotion const& linkCompositeMomentumInLocal(unsigned int i) const {
    return entry(i).compositeMomentumInLocal();
  }
  virtual void setLinkCompositeMomentumInLocal(unsigned int i, OxGeneralMotion const& m) {
    entry(i).setCompositeMomentumInLocal(m);
  }
  virtual void setLinkVelocityStates(LinkStateVector const& states) { m_links = states; }
  virtual OxLinkVelocityState const& baseVelocityState() const { return m_base; }
  virtual OxLinkVelocityState& baseVelocityState() { return m_base; }
  virtual void setBaseVelocityState(OxLinkVelocityState const& state) { m_base = state; }
  virtual void invalidateAll();
  /// Entries of the first links kept; no invalidation.
  virtual void resize(unsigned int n) {
    if (n != m_links.size()) m_links.resize(n);
  }

  /// The entry for link index i, -2 the base entry (no range test).
  OxLinkVelocityState const& entry(unsigned int i) const { return i == 0xFFFFFFFEu ? m_base : m_links[i]; }
  OxLinkVelocityState& entry(unsigned int i) { return i == 0xFFFFFFFEu ? m_base : m_links[i]; }

  bool operator==(OxManipulatorActiveVelocityState const& other) const;
  bool operator!=(OxManipulatorActiveVelocityState const& other) const { return !(*this == other); }

  static OxManipulatorActiveVelocityState nullObject() { return OxManipulatorActiveVelocityState(); }
  static OxManipulatorActiveVelocityState testObject();
  static OxXmlObject* creator() { return new OxManipulatorActiveVelocityState(); }

private:
  OxVelocityState m_state;
  LinkStateVector m_links;
  OxLinkVelocityState m_base;
};

#endif
