#ifndef OX_MANIPULATOR_STATE_OXMANIPACTIVEDYNAMICSSTATES_H
#define OX_MANIPULATOR_STATE_OXMANIPACTIVEDYNAMICSSTATES_H

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/dynamics/oxArticulatedBodyDynamics.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/state/oxExternalForceDescription.h"
#include "manipulator/state/oxLinkStateEntries.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

// The dynamics parts of a manipulator's active state (force, composite
// inertia, articulated body) and their per-link records: a closed family
// of small records that the link tree fills together.

/// The spatial force on one link's DH frame, in DH axes, and the external
/// force description of the link (run-time only; copies start without
/// one).
class OxLinkForceState : public OxXmlCompoundType {
public:
  /// Provided, not defaulted: a resized vector of entries would zero each
  /// entry before its members, which all initialise themselves, build it.
  OxLinkForceState();
  OxLinkForceState(OxLinkForceState const& other)
      : OxXmlCompoundType(other), m_force(other.m_force), m_localDhValid(other.m_localDhValid) {}
  OxLinkForceState& operator=(OxLinkForceState const& other);
  ~OxLinkForceState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxGeneralForce const& dhFrameForceInLocal() const { return m_force; }
  virtual void setDhFrameForceInLocal(OxGeneralForce const& f) {
    m_force = f;
    m_localDhValid.value() = true;
  }
  virtual OxExternalForceDescription const& externalForceDescription() const { return m_description; }
  virtual void setExternalForceDescription(OxExternalForceDescription const& d) { m_description = d; }
  virtual bool externalForceValid() const { return m_description.valid(); }
  virtual void setExternalForceValid(bool valid) { m_description.setValid(valid); }
  virtual bool localDhValid() const { return m_localDhValid.value(); }
  virtual void setLocalDhValid(bool valid) { m_localDhValid.value() = valid; }
  virtual void invalidateAll() {
    m_localDhValid.value() = false;
    m_description.setValid(false);
  }
  /// The DH-frame force, marked valid, for the link tree to sum into in
  /// place; the caller fills it before anything reads it.
  OxGeneralForce& dhForceToSet() {
    m_localDhValid.value() = true;
    return m_force;
  }

  bool operator==(OxLinkForceState const& other) const;
  bool operator!=(OxLinkForceState const& other) const { return !(*this == other); }

  static OxLinkForceState nullObject() { return OxLinkForceState(); }
  static OxLinkForceState testObject();
  static OxXmlObject* creator() { return new OxLinkForceState(); }

private:
  OxGeneralForce m_force;
  OxXmlBasicType<bool> m_localDhValid{false};
  OxExternalForceDescription m_description;
};

/// The composite rigid-body inertia of a link and its subtree, in the
/// link's DH frame.
class OxLinkMassState : public OxXmlCompoundType {
public:
  /// Provided, not defaulted, as the force entry's.
  OxLinkMassState();
  OxLinkMassState(OxLinkMassState const& other)
      : OxXmlCompoundType(other), m_crbi(other.m_crbi), m_crbiValid(other.m_crbiValid) {}
  OxLinkMassState& operator=(OxLinkMassState const& other);
  ~OxLinkMassState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxRigidBodyMassProperties const& crbi() const { return m_crbi; }
  virtual void setCrbi(OxRigidBodyMassProperties const& crbi) {
    m_crbi = crbi;
    m_crbiValid.value() = true;
  }
  virtual bool crbiValid() const { return m_crbiValid.value(); }
  virtual void setCrbiValid(bool valid) { m_crbiValid.value() = valid; }
  /// The composite inertia for the link tree to build in place (the valid
  /// flag is the caller's to set).
  OxRigidBodyMassProperties& crbiToSet() { return m_crbi; }
  virtual void invalidateAll() { m_crbiValid.value() = false; }

  bool operator==(OxLinkMassState const& other) const;
  bool operator!=(OxLinkMassState const& other) const { return !(*this == other); }

  static OxLinkMassState nullObject() { return OxLinkMassState(); }
  static OxLinkMassState testObject();
  static OxXmlObject* creator() { return new OxLinkMassState(); }

private:
  OxRigidBodyMassProperties m_crbi{OxRigidBodyMassProperties::nullObject()};
  OxXmlBasicType<bool> m_crbiValid{false};
};

/// The articulated-body terms of a link's subtree and the accelerations
/// the articulated-body pass computes from them.
class OxLinkArticulationState : public OxXmlCompoundType {
public:
  /// Provided, not defaulted, as the force entry's.
  OxLinkArticulationState();
  OxLinkArticulationState(OxLinkArticulationState const& other);
  OxLinkArticulationState& operator=(OxLinkArticulationState const& other);
  ~OxLinkArticulationState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxArticulatedBodyDynamics const& arbd() const { return m_arbd; }
  virtual void setArbd(OxArticulatedBodyDynamics const& d) {
    m_arbd = d;
    m_arbdValid.value() = true;
  }
  /// The dynamics to fill in place (the link recursion builds it there
  /// rather than copying a finished one in); the valid flag is not changed.
  OxArticulatedBodyDynamics& arbdToSet() { return m_arbd; }
  virtual bool arbdValid() const { return m_arbdValid.value(); }
  virtual void setArbdValid(bool valid) { m_arbdValid.value() = valid; }
  virtual OxGeneralMotion const& supplementalDhAcceleration() const { return m_dhAcceleration; }
  virtual void setSupplementalDhAcceleration(OxGeneralMotion const& a) {
    m_dhAcceleration = a;
    m_dhAccelerationValid.value() = true;
  }
  virtual bool supplementalDhAccelerationValid() const { return m_dhAccelerationValid.value(); }
  virtual void setSupplementalDhAccelerationValid(bool valid) { m_dhAccelerationValid.value() = valid; }
  virtual double supplementalJointAcceleration() const { return m_jointAcceleration.value(); }
  virtual void setSupplementalJointAcceleration(double a) {
    m_jointAcceleration.value() = a;
    m_jointAccelerationValid.value() = true;
    m_pivotValid = false;
  }
  /// The divisor of the last joint-acceleration solve (the articulated
  /// inertia along the joint plus the rotor inertia), so that a caller
  /// checking it need not form it again; false when no solve made the
  /// stored joint acceleration. Run time only: neither written nor compared.
  bool pivot(double& d) const {
    if (!m_pivotValid) return false;
    d = m_pivot;
    return true;
  }
  /// Call right after setting the joint acceleration that `d` gave.
  void setPivot(double d) {
    m_pivot = d;
    m_pivotValid = true;
  }
  virtual bool supplementalJointAccelerationValid() const { return m_jointAccelerationValid.value(); }
  virtual void setSupplementalJointAccelerationValid(bool valid) { m_jointAccelerationValid.value() = valid; }
  virtual void invalidateAll() {
    m_arbdValid.value() = false;
    m_dhAccelerationValid.value() = false;
    m_jointAccelerationValid.value() = false;
    m_pivotValid = false;
  }

  bool operator==(OxLinkArticulationState const& other) const;
  bool operator!=(OxLinkArticulationState const& other) const { return !(*this == other); }

  static OxLinkArticulationState nullObject() { return OxLinkArticulationState(); }
  static OxLinkArticulationState testObject();
  static OxXmlObject* creator() { return new OxLinkArticulationState(); }

private:
  OxArticulatedBodyDynamics m_arbd;
  OxXmlBasicType<bool> m_arbdValid{false};
  OxGeneralMotion m_dhAcceleration;
  OxXmlBasicType<bool> m_dhAccelerationValid{false};
  OxXmlBasicType<double> m_jointAcceleration{0.0};
  OxXmlBasicType<bool> m_jointAccelerationValid{false};
  double m_pivot = 0.0;
  bool m_pivotValid = false;
};

/// Link forces of the active state; entry i for link index i, -2 the base
/// entry. Only the external-force pair tests its index.
class OxManipulatorActiveForceState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxLinkForceState> LinkStateVector;

  static OxExternalForceDescription const m_theZeroForceDescription;

  OxManipulatorActiveForceState() = default;
  OxManipulatorActiveForceState(OxManipulatorActiveForceState const& other)
      : OxXmlCompoundType(other), m_links(other.m_links), m_base(other.m_base) {}
  OxManipulatorActiveForceState& operator=(OxManipulatorActiveForceState const& other);
  ~OxManipulatorActiveForceState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// Sizes the entries when the count differs, then always invalidates.
  virtual void resize(unsigned int n) {
    if (n != m_links.count()) m_links.resize(n);
    invalidateAll();
  }
  virtual unsigned int size() const { return m_links.size(); }
  virtual LinkStateVector const& linkForceStates() const { return m_links; }
  virtual OxGeneralForce const& linkDhForceInLocal(unsigned int i) const {
    return entry(i).dhFrameForceInLocal();
  }
  virtual void setLinkDhForceInLocal(unsigned int i, OxGeneralForce const& f) {
    entry(i).setDhFrameForceInLocal(f);
  }
  virtual void setLinkForceStates(LinkStateVector const& states) { m_links.entries() = states; }
  virtual OxLinkForceState const& baseForceState() const { return m_base; }
  virtual void setBaseForceState(OxLinkForceState const& state) { m_base = state; }
  /// -2 the base's, i below size() link i's; otherwise a message and the
  /// shared zero description.
  virtual OxExternalForceDescription const& externalForceDescription(unsigned int const& i) const;
  virtual void setExternalForceDescription(unsigned int const& i, OxExternalForceDescription const& d);
  virtual void invalidateAll();

  OxLinkForceState const& entry(unsigned int i) const { return i == 0xFFFFFFFEu ? m_base : m_links[i]; }
  OxLinkForceState& entry(unsigned int i) { return i == 0xFFFFFFFEu ? m_base : m_links[i]; }

  bool operator==(OxManipulatorActiveForceState const& other) const;
  bool operator!=(OxManipulatorActiveForceState const& other) const { return !(*this == other); }

  static OxManipulatorActiveForceState nullObject() { return OxManipulatorActiveForceState(); }
  static OxManipulatorActiveForceState testObject();
  static OxXmlObject* creator() { return new OxManipulatorActiveForceState(); }

private:
  friend class OxManipulatorActiveState;

  mutable OxLinkStateEntries<OxLinkForceState> m_links;
  OxLinkForceState m_base;
};

/// Composite inertias of the active state; entry i for link index i, -2
/// the base entry.
class OxManipulatorActiveMassState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxLinkMassState> LinkStateVector;

  OxManipulatorActiveMassState() = default;
  OxManipulatorActiveMassState(OxManipulatorActiveMassState const& other)
      : OxXmlCompoundType(other), m_links(other.m_links), m_base(other.m_base) {}
  OxManipulatorActiveMassState& operator=(OxManipulatorActiveMassState const& other);
  ~OxManipulatorActiveMassState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual LinkStateVector const& linkMassStates() const { return m_links; }
  virtual void setLinkMassStates(LinkStateVector const& states) { m_links.entries() = states; }
  virtual OxLinkMassState const& baseMassState() const { return m_base; }
  virtual void setBaseMassState(OxLinkMassState const& state) { m_base = state; }
  virtual OxRigidBodyMassProperties const& crbi(unsigned int i) const { return entry(i).crbi(); }
  virtual void setCrbi(unsigned int i, OxRigidBodyMassProperties const& m) { entry(i).setCrbi(m); }
  virtual void invalidateAll();
  /// Only when the count differs; no invalidation.
  virtual void resize(unsigned int n) {
    if (n != m_links.count()) m_links.resize(n);
  }

  OxLinkMassState const& entry(unsigned int i) const { return i == 0xFFFFFFFEu ? m_base : m_links[i]; }
  OxLinkMassState& entry(unsigned int i) { return i == 0xFFFFFFFEu ? m_base : m_links[i]; }

  bool operator==(OxManipulatorActiveMassState const& other) const;
  bool operator!=(OxManipulatorActiveMassState const& other) const { return !(*this == other); }

  static OxManipulatorActiveMassState nullObject() { return OxManipulatorActiveMassState(); }
  static OxManipulatorActiveMassState testObject();
  static OxXmlObject* creator() { return new OxManipulatorActiveMassState(); }

private:
  friend class OxManipulatorActiveState;

  mutable OxLinkStateEntries<OxLinkMassState> m_links;
  OxLinkMassState m_base;
};

/// Articulated-body terms of the active state; the per-link operations take
/// link indices only (the base has operations of its own).
class OxManipulatorActiveArticulationState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxLinkArticulationState> LinkStateVector;

  OxManipulatorActiveArticulationState() = default;
  OxManipulatorActiveArticulationState(OxManipulatorActiveArticulationState const& other)
      : OxXmlCompoundType(other), m_links(other.m_links), m_base(other.m_base) {}
  OxManipulatorActiveArticulationState& operator=(OxManipulatorActiveArticulationState const& other);
  ~OxManipulatorActiveArticulationState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual LinkStateVector const& linkArticulationStates() const { return m_links; }
  virtual void setLinkArticulationStates(LinkStateVector const& states) { m_links.entries() = states; }
  virtual OxLinkArticulationState const& baseArticulationState() const { return m_base; }
  virtual void setBaseArticulationState(OxLinkArticulationState const& state) { m_base = state; }
  virtual OxArticulatedBodyDynamics const& arbd(unsigned int i) const { return m_links[i].arbd(); }
  virtual void setArbd(unsigned int i, OxArticulatedBodyDynamics const& d) { m_links[i].setArbd(d); }
  virtual void setBaseArbd(OxArticulatedBodyDynamics const& d) { m_base.setArbd(d); }
  virtual OxGeneralMotion const& supplementalDhAcceleration(unsigned int i) const {
    return m_links[i].supplementalDhAcceleration();
  }
  virtual void setSupplementalDhAcceleration(unsigned int i, OxGeneralMotion const& a) {
    m_links[i].setSupplementalDhAcceleration(a);
  }
  virtual OxGeneralMotion const& baseSupplementalDhAcceleration() const {
    return m_base.supplementalDhAcceleration();
  }
  virtual void setBaseSupplementalDhAcceleration(OxGeneralMotion const& a) {
    m_base.setSupplementalDhAcceleration(a);
  }
  virtual double supplementalJointAcceleration(unsigned int i) const {
    return m_links[i].supplementalJointAcceleration();
  }
  virtual void setSupplementalJointAcceleration(unsigned int i, double a) {
    m_links[i].setSupplementalJointAcceleration(a);
  }
  virtual void invalidateAll();
  /// Only when the count differs; no invalidation.
  virtual void resize(unsigned int n) {
    if (n != m_links.count()) m_links.resize(n);
  }

  OxLinkArticulationState const& entry(unsigned int i) const { return m_links[i]; }
  OxLinkArticulationState& entryToSet(unsigned int i) { return m_links[i]; }
  OxLinkArticulationState& baseEntryToSet() { return m_base; }

  bool operator==(OxManipulatorActiveArticulationState const& other) const;
  bool operator!=(OxManipulatorActiveArticulationState const& other) const { return !(*this == other); }

  static OxManipulatorActiveArticulationState nullObject() { return OxManipulatorActiveArticulationState(); }
  static OxManipulatorActiveArticulationState testObject();
  static OxXmlObject* creator() { return new OxManipulatorActiveArticulationState(); }

private:
  friend class OxManipulatorActiveState;

  mutable OxLinkStateEntries<OxLinkArticulationState> m_links;
  OxLinkArticulationState m_base;
};

#endif
