#ifndef OX_MANIPULATOR_STATED_OXSYSTEMACTIVESTATE_H
#define OX_MANIPULATOR_STATED_OXSYSTEMACTIVESTATE_H

#include <vector>

#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/state/oxDeformationStatusState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxSystemActiveBoundingBoxState.h"
#include "manipulator/stated/oxSystemActiveCollisionState.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// The computation cache of a whole system state: one manipulator active
/// state per manipulator (index = manipulator index) and the caches that
/// depend on all manipulators at once: the bounding-box database of the
/// broad phase, the collision events per shape, shape proximity, deformation status,
/// the external forces of the link interactions with their valid flag, and
/// the modified shape keys.
///
/// Loading a state (setNonredundantState and the per-manipulator forms)
/// compares it with the cached one: a changed position discards every
/// system-level cache, a changed velocity only the general forces (dampers
/// and friction depend on velocities), an unchanged state nothing. The
/// stamp-based caches are invalidated in constant time.
///
/// Only the manipulator caches are written and read (element
/// "manipulatorActiveStateVector"). One thread at a time.
class OxSystemActiveState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxManipulatorActiveState> ManipulatorActiveStates;
  typedef OxXmlVectorType<OxManipulatorExternalForce> ExternalForces;

  OxSystemActiveState() = default;
  OxSystemActiveState(OxSystemActiveState const& other);
  OxSystemActiveState& operator=(OxSystemActiveState const& other);
  ~OxSystemActiveState() override;

  /// Every member but the scratch velocity.
  bool operator==(OxSystemActiveState const& other) const;
  bool operator!=(OxSystemActiveState const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual ManipulatorActiveStates const& manipulatorActiveStateVector() const {
    return m_manipulatorActiveStates;
  }
  virtual ManipulatorActiveStates& manipulatorActiveStateVector() { return m_manipulatorActiveStates; }
  virtual void setManipulatorActiveStateVector(ManipulatorActiveStates const& states) {
    m_manipulatorActiveStates = states;
  }
  virtual OxSystemActiveBoundingBoxState const& systemActiveBoundingBoxState() const {
    return m_boundingBoxState;
  }
  virtual OxSystemActiveBoundingBoxState& systemActiveBoundingBoxState() { return m_boundingBoxState; }
  virtual void setSystemActiveBoundingBoxState(OxSystemActiveBoundingBoxState const& state) {
    m_boundingBoxState = state;
  }
  /// Resizes the manipulator caches (new ones default); nothing else.
  virtual void setNumManipulators(unsigned int n) { resizeCaches(n); }
  /// One cache per position state of `state` (the vector grows or shrinks);
  /// each takes its position state and its velocity state. A manipulator
  /// without a velocity state in `state` takes the zero velocity with one
  /// zero rate per joint position.
  virtual void setNonredundantState(OxManipulatorSystemState const& state);
  /// Cache `index` takes the position and velocity states held by `source`;
  /// an index at or beyond the number of caches does nothing.
  virtual void setManipulatorNonredundantState(OxManipulatorActiveState const& source, unsigned int index);
  /// Cache `index` takes the position state; an index at or beyond the
  /// number of caches does nothing.
  virtual void setManipulatorNonredundantPositionState(OxPositionState const& position, unsigned int index);
  /// Every manipulator cache, then the system level.
  virtual void invalidateAll();
  /// After the manipulator system itself changed: no manipulator caches,
  /// the databases rebuilt on next use, no forces, no modified keys (the
  /// single modified key stays).
  virtual void resetForSystemChange();

  virtual OxSystemActiveCollisionState const& collisionState() const { return m_collisionState; }
  virtual OxSystemActiveCollisionState& collisionState() { return m_collisionState; }
  virtual OxSystemShapeProximityState const& shapeProximityState() const { return m_shapeProximityState; }
  virtual OxSystemShapeProximityState& shapeProximityState() { return m_shapeProximityState; }
  virtual void setShapeProximityState(OxSystemShapeProximityState const& state) {
    m_shapeProximityState = state;
  }
  virtual void setActiveCollisionState(OxSystemActiveCollisionState const& state) {
    m_collisionState = state;
  }
  virtual ExternalForces const& generalForceVector() const { return m_generalForces; }
  virtual ExternalForces& generalForceVector() { return m_generalForces; }
  /// The flag is not touched.
  virtual void setGeneralForceVector(ExternalForces const& forces) { m_generalForces = forces; }
  virtual bool generalForceValid() const { return m_generalForceValid; }
  virtual void setGeneralForceValid(bool const& valid) { m_generalForceValid = valid; }
  /// Proximity, boxes, collisions, deformation status and general forces
  /// (zeroed, size kept, flag false). Manipulator caches and keys stay.
  virtual void invalidateSystemLevel();
  /// Empties the modified key vector; the single key stays.
  virtual void invalidateModifiedShapeKey() { m_modifiedShapeKeys.clear(); }
  virtual OxDeformationStatusState& systemShapeDeformationStatus() { return m_deformationStatus; }
  virtual void setSystemShapeDeformationStatus(OxDeformationStatusState const& status) {
    m_deformationStatus = status;
  }
  virtual std::vector<OxShapeStateCacheKey> const& modifiedShapeKeyVec() const { return m_modifiedShapeKeys; }
  virtual std::vector<OxShapeStateCacheKey>& modifiedShapeKeyVec() { return m_modifiedShapeKeys; }
  virtual void setModifiedShapeKeyVec(std::vector<OxShapeStateCacheKey> const& keys) {
    m_modifiedShapeKeys = keys;
  }
  virtual OxShapeStateCacheKey const& modifiedShapeKey() const { return m_modifiedShapeKey; }
  virtual OxShapeStateCacheKey& modifiedShapeKey() { return m_modifiedShapeKey; }
  virtual void setModifiedShapeKey(OxShapeStateCacheKey const& key) { m_modifiedShapeKey = key; }

  /// As setNonredundantState for every entry of `states` (their position
  /// and velocity states), except that the own vector only grows: caches
  /// beyond the given count stay as they are.
  void setNonredundantStateFromActiveStateVector(ManipulatorActiveStates const& states);

  static OxToken const& classToken();
  static OxSystemActiveState nullObject() { return OxSystemActiveState(); }
  /// Two copies of OxManipulatorActiveState::testObject(), all else default.
  static OxSystemActiveState testObject();
  static OxXmlObject* creator() { return new OxSystemActiveState(); }

private:
  /// Loads cache i; the result says what changed.
  struct Change {
    bool position = false;
    bool velocity = false;
  };
  Change load(unsigned int i, OxPositionState const& position, OxVelocityState const& velocity);
  /// The zero velocity for a manipulator with `joints` joint positions,
  /// sized in the scratch member (no allocation once sized).
  OxVelocityState const& zeroVelocity(unsigned int joints);
  /// Drops system-level data according to what changed.
  void afterLoad(Change const& change);
  void invalidateGeneralForces();
  /// Resizes the manipulator caches; an empty vector takes back the caches
  /// a system change set aside, each made equal to a new one first.
  void resizeCaches(unsigned int n);

  ManipulatorActiveStates m_manipulatorActiveStates;
  OxSystemActiveBoundingBoxState m_boundingBoxState;
  OxSystemActiveCollisionState m_collisionState;
  OxSystemShapeProximityState m_shapeProximityState;
  OxDeformationStatusState m_deformationStatus;
  ExternalForces m_generalForces;
  bool m_generalForceValid = false;
  std::vector<OxShapeStateCacheKey> m_modifiedShapeKeys;
  OxShapeStateCacheKey m_modifiedShapeKey;
  /// Stands in for a missing velocity state; run-time scratch only.
  OxVelocityState m_zeroVelocity;
  /// The caches a system change emptied, kept for their storage so that
  /// setting them up again does not allocate; never copied or compared.
  std::vector<OxManipulatorActiveState> m_setAsideStates;
};

extern template class OxXmlVectorType<OxManipulatorActiveState>;
extern template class OxXmlVectorType<OxManipulatorExternalForce>;

#endif
