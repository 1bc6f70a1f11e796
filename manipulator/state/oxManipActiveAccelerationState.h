#ifndef OX_MANIPULATOR_STATE_OXMANIPACTIVEACCELERATIONSTATE_H
#define OX_MANIPULATOR_STATE_OXMANIPACTIVEACCELERATIONSTATE_H

#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxLinkMotionState.h"
#include "manipulator/state/oxManipActiveMotionState.h"

/// Accelerations of one link for the current state, all in DH axes
/// unless named InSystem: of its DH frame, of its primary frame, of its
/// centre of mass, and its spatial momentum rate (alone and with its subtree).
/// The centre-of-mass and momentum-rate quantities are run-time only: copies and
/// documents leave them invalid.
class OxLinkAccelerationState : public OxLinkMotionState {
public:
  /// Provided, not defaulted: a resized vector of entries would zero each
  /// entry before its members, which all initialise themselves, build it.
  OxLinkAccelerationState();
  OxLinkAccelerationState(OxLinkAccelerationState const& other) = default;
  OxLinkAccelerationState& operator=(OxLinkAccelerationState const& other) = default;
  ~OxLinkAccelerationState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxGeneralMotion const& dhFrameAccelerationInLocal() const { return m_dhLocal; }
  virtual void setDhFrameAccelerationInLocal(OxGeneralMotion const& m) { set(m_dhLocal, m_localDhValid, m); }
  virtual OxGeneralMotion const& dhFrameAccelerationInSystem() const { return m_dhSystem; }
  virtual void setDhFrameAccelerationInSystem(OxGeneralMotion const& m) {
    set(m_dhSystem, m_systemDhValid, m);
  }
  virtual OxGeneralMotion const& primaryFrameAccelerationInSystem() const { return m_primarySystem; }
  virtual void setPrimaryFrameAccelerationInSystem(OxGeneralMotion const& m) {
    set(m_primarySystem, m_systemPrimaryValid, m);
  }
  virtual OxGeneralMotion const& comAccelerationInLocal() const { return m_comLocal; }
  virtual void setComAccelerationInLocal(OxGeneralMotion const& m) { set(m_comLocal, m_localComValid, m); }
  virtual OxGeneralMotion const& momentumRateInLocal() const { return m_momentum; }
  virtual void setMomentumRateInLocal(OxGeneralMotion const& m) { set(m_momentum, m_localMomentumValid, m); }
  virtual OxGeneralMotion const& compositeMomentumRateInLocal() const { return m_composite; }
  virtual void setCompositeMomentumRateInLocal(OxGeneralMotion const& m) {
    set(m_composite, m_compositeValid, m);
  }
  virtual bool localMomentumRateValid() const { return m_localMomentumValid; }
  virtual void setLocalMomentumRateValid(bool v) { m_localMomentumValid = v; }
  virtual bool compositeMomentumRateValid() const { return m_compositeValid; }
  virtual void setCompositeMomentumRateValid(bool v) { m_compositeValid = v; }

  bool operator==(OxLinkAccelerationState const& other) const { return sameMotions(other); }
  bool operator!=(OxLinkAccelerationState const& other) const { return !(*this == other); }

  static OxLinkAccelerationState nullObject() { return OxLinkAccelerationState(); }
  static OxLinkAccelerationState testObject();
  static OxXmlObject* creator() { return new OxLinkAccelerationState(); }
};

/// The acceleration part of a manipulator's active state: the acceleration state,
/// one link entry per link (entry i for link index i) and the base entry.
/// Every per-link operation takes -2 for the base entry; any other index
/// must be below the entry count (the link tree checks it).
class OxManipulatorActiveAccelerationState
    : public OxManipActiveMotionState<OxLinkAccelerationState, OxAccelerationState> {
public:
  OxManipulatorActiveAccelerationState() = default;
  OxManipulatorActiveAccelerationState(OxManipulatorActiveAccelerationState const& other) = default;
  OxManipulatorActiveAccelerationState& operator=(OxManipulatorActiveAccelerationState const& other) =
      default;
  ~OxManipulatorActiveAccelerationState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxAccelerationState const& accelerationState() const { return m_state; }
  /// Copies the state in, sizes the link entries to its joint count (only
  /// when that differs) and invalidates every entry.
  virtual void setAccelerationState(OxAccelerationState const& state) {
    assignState(state, state.jointAccelerations().size());
  }
  virtual LinkStateVector const& linkAccelerationStates() const { return m_links; }
  virtual LinkStateVector& linkAccelerationStates() { return m_links; }
  virtual void setLinkAccelerationStates(LinkStateVector const& states) { m_links.entries() = states; }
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
  virtual OxLinkAccelerationState const& baseAccelerationState() const { return m_base; }
  virtual OxLinkAccelerationState& baseAccelerationState() { return m_base; }
  virtual void setBaseAccelerationState(OxLinkAccelerationState const& state) { m_base = state; }

  bool operator==(OxManipulatorActiveAccelerationState const& other) const { return sameStates(other); }
  bool operator!=(OxManipulatorActiveAccelerationState const& other) const { return !(*this == other); }

  static OxManipulatorActiveAccelerationState nullObject() { return OxManipulatorActiveAccelerationState(); }
  static OxManipulatorActiveAccelerationState testObject();
  static OxXmlObject* creator() { return new OxManipulatorActiveAccelerationState(); }
};

#endif
