#ifndef OX_MANIPULATOR_STATE_OXMANIPACTIVEVELOCITYSTATE_H
#define OX_MANIPULATOR_STATE_OXMANIPACTIVEVELOCITYSTATE_H

#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/state/oxLinkMotionState.h"
#include "manipulator/state/oxManipActiveMotionState.h"
#include "manipulator/state/oxVelocityState.h"

/// Velocities of one link for the current state, all in DH axes
/// unless named InSystem: of its DH frame, of its primary frame, of its
/// centre of mass, and its spatial momentum (alone and with its subtree).
/// The centre-of-mass and momentum quantities are run-time only: copies and
/// documents leave them invalid.
class OxLinkVelocityState : public OxLinkMotionState {
public:
  /// Provided, not defaulted: a resized vector of entries would zero each
  /// entry before its members, which all initialise themselves, build it.
  OxLinkVelocityState();
  OxLinkVelocityState(OxLinkVelocityState const& other) = default;
  OxLinkVelocityState& operator=(OxLinkVelocityState const& other) = default;
  ~OxLinkVelocityState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxGeneralMotion const& dhFrameVelocityInLocal() const { return m_dhLocal; }
  virtual void setDhFrameVelocityInLocal(OxGeneralMotion const& m) { set(m_dhLocal, m_localDhValid, m); }
  virtual OxGeneralMotion const& dhFrameVelocityInSystem() const { return m_dhSystem; }
  virtual void setDhFrameVelocityInSystem(OxGeneralMotion const& m) { set(m_dhSystem, m_systemDhValid, m); }
  virtual OxGeneralMotion const& primaryFrameVelocityInSystem() const { return m_primarySystem; }
  virtual void setPrimaryFrameVelocityInSystem(OxGeneralMotion const& m) {
    set(m_primarySystem, m_systemPrimaryValid, m);
  }
  virtual OxGeneralMotion const& comVelocityInLocal() const { return m_comLocal; }
  virtual void setComVelocityInLocal(OxGeneralMotion const& m) { set(m_comLocal, m_localComValid, m); }
  virtual OxGeneralMotion const& momentumInLocal() const { return m_momentum; }
  virtual void setMomentumInLocal(OxGeneralMotion const& m) { set(m_momentum, m_localMomentumValid, m); }
  virtual OxGeneralMotion const& compositeMomentumInLocal() const { return m_composite; }
  virtual void setCompositeMomentumInLocal(OxGeneralMotion const& m) {
    set(m_composite, m_compositeValid, m);
  }
  virtual bool localMomentumValid() const { return m_localMomentumValid; }
  virtual void setLocalMomentumValid(bool v) { m_localMomentumValid = v; }
  virtual bool compositeMomentumValid() const { return m_compositeValid; }
  virtual void setCompositeMomentumValid(bool v) { m_compositeValid = v; }

  bool operator==(OxLinkVelocityState const& other) const { return sameMotions(other); }
  bool operator!=(OxLinkVelocityState const& other) const { return !(*this == other); }

  static OxLinkVelocityState nullObject() { return OxLinkVelocityState(); }
  static OxLinkVelocityState testObject();
  static OxXmlObject* creator() { return new OxLinkVelocityState(); }
};

/// The velocity part of a manipulator's active state: the velocity state,
/// one link entry per link (entry i for link index i) and the base entry.
/// Every per-link operation takes -2 for the base entry; any other index
/// must be below the entry count (the link tree checks it).
class OxManipulatorActiveVelocityState
    : public OxManipActiveMotionState<OxLinkVelocityState, OxVelocityState> {
public:
  OxManipulatorActiveVelocityState() = default;
  OxManipulatorActiveVelocityState(OxManipulatorActiveVelocityState const& other) = default;
  OxManipulatorActiveVelocityState& operator=(OxManipulatorActiveVelocityState const& other) = default;
  ~OxManipulatorActiveVelocityState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxVelocityState const& velocityState() const { return m_state; }
  /// Copies the state in, sizes the link entries to its joint count (only
  /// when that differs) and invalidates every entry.
  virtual void setVelocityState(OxVelocityState const& state) {
    assignState(state, state.jointVelocities().size());
  }
  /// As setVelocityState, for a part whose entries are all invalid already:
  /// the entries are sized but not walked.
  void setVelocityStateOfInvalidEntries(OxVelocityState const& state) {
    m_state = state;
    resize(state.jointVelocities().size());
  }
  virtual LinkStateVector const& linkVelocityStates() const { return m_links; }
  virtual LinkStateVector& linkVelocityStates() { return m_links; }
  virtual void setLinkVelocityStates(LinkStateVector const& states) { m_links.entries() = states; }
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
  virtual OxLinkVelocityState const& baseVelocityState() const { return m_base; }
  virtual OxLinkVelocityState& baseVelocityState() { return m_base; }
  virtual void setBaseVelocityState(OxLinkVelocityState const& state) { m_base = state; }

  bool operator==(OxManipulatorActiveVelocityState const& other) const { return sameStates(other); }
  bool operator!=(OxManipulatorActiveVelocityState const& other) const { return !(*this == other); }

  static OxManipulatorActiveVelocityState nullObject() { return OxManipulatorActiveVelocityState(); }
  static OxManipulatorActiveVelocityState testObject();
  static OxXmlObject* creator() { return new OxManipulatorActiveVelocityState(); }
};

#endif
