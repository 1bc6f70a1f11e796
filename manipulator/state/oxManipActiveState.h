#ifndef OX_MANIPULATOR_STATE_OXMANIPACTIVESTATE_H
#define OX_MANIPULATOR_STATE_OXMANIPACTIVESTATE_H

#include <cstdint>

#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxManipActiveAccelerationState.h"
#include "manipulator/state/oxManipActiveDynamicsStates.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "manipulator/state/oxManipActiveVelocityState.h"
#include "xml/oxXmlCompoundType.h"

/// Everything the link tree computes from one manipulator's state, cached
/// with valid flags: frames, joint transforms, Jacobian caches, velocities,
/// accelerations, forces, composite inertias, articulated-body terms, and
/// the actuator state. It computes nothing itself; it decides what goes
/// stale when a new position, velocity or acceleration state is set.
///
/// The run-time fields say that every entry of the acceleration, force,
/// velocity, mass (articulation) part is known to be invalid since nobody
/// took write access to it, which spares walking those entries again. They
/// are not compared or copied.
class OxManipulatorActiveState : public OxXmlCompoundType {
public:
  /// Provided, not defaulted: value-initialisation (`new T()`, and each
  /// entry of a resized vector of states) would zero the whole object before
  /// its members, which all initialise themselves, build it.
  OxManipulatorActiveState();
  OxManipulatorActiveState(OxManipulatorActiveState const& other);
  OxManipulatorActiveState& operator=(OxManipulatorActiveState const& other);
  ~OxManipulatorActiveState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxPositionState const& positionState() const { return m_position.positionState(); }
  /// True when the state changed (then everything that depends on the
  /// position is invalid); an equal state drops only the Jacobian caches.
  virtual bool setPositionState(OxPositionState const& p);
  virtual OxVelocityState const& velocityState() const { return m_velocity.velocityState(); }
  /// True when the state changed; an equal state invalidates nothing.
  virtual bool setVelocityState(OxVelocityState const& v);
  virtual OxAccelerationState const& accelerationState() const { return m_acceleration.accelerationState(); }
  /// Always invalidates the acceleration, force and articulation entries.
  virtual void setAccelerationState(OxAccelerationState const& a);
  virtual OxManipulatorActivePositionState const& activePositionState() const { return m_position; }
  virtual OxManipulatorActivePositionState& activePositionState() { return m_position; }
  virtual void setActivePositionState(OxManipulatorActivePositionState const& s) { m_position = s; }
  virtual OxManipulatorActiveVelocityState const& activeVelocityState() const {
    return readable(m_velocity, m_velocityMarks);
  }
  virtual OxManipulatorActiveVelocityState& activeVelocityState() {
    return writable(m_velocity, m_velocityMarks);
  }
  virtual void setActiveVelocityState(OxManipulatorActiveVelocityState const& s) {
    m_velocity = s;
    m_velocityMarks = unbuiltMark(m_velocity);
  }
  virtual OxManipulatorActiveAccelerationState const& activeAccelerationState() const {
    return readable(m_acceleration, m_accelerationMarks);
  }
  virtual OxManipulatorActiveAccelerationState& activeAccelerationState() {
    return writable(m_acceleration, m_accelerationMarks);
  }
  virtual void setActiveAccelerationState(OxManipulatorActiveAccelerationState const& s) {
    m_acceleration = s;
    m_accelerationMarks = unbuiltMark(m_acceleration);
  }
  virtual OxManipulatorActiveForceState const& activeForceState() const {
    return readable(m_force, m_forceMarks);
  }
  virtual OxManipulatorActiveForceState& activeForceState() { return writable(m_force, m_forceMarks); }
  virtual void setActiveForceState(OxManipulatorActiveForceState const& s) {
    m_force = s;
    m_forceMarks = unbuiltMark(m_force);
  }
  virtual OxManipulatorActiveMassState const& activeMassState() const {
    return readable(m_mass, m_massMarks);
  }
  virtual OxManipulatorActiveMassState& activeMassState() { return writable(m_mass, m_massMarks); }
  virtual void setActiveMassState(OxManipulatorActiveMassState const& s) {
    m_mass = s;
    m_massMarks = unbuiltMark(m_mass);
  }
  virtual OxManipulatorActiveArticulationState const& activeArticulationState() const {
    return readable(m_articulation, m_articulationMarks);
  }
  virtual OxManipulatorActiveArticulationState& activeArticulationState() {
    return writable(m_articulation, m_articulationMarks);
  }
  virtual void setActiveArticulationState(OxManipulatorActiveArticulationState const& s) {
    m_articulation = s;
    m_articulationMarks = unbuiltMark(m_articulation);
  }
  virtual OxActuatorState const& actuatorState() const { return m_actuatorState; }
  virtual OxActuatorState& actuatorState() { return m_actuatorState; }
  virtual void setActuatorState(OxActuatorState const& s) { m_actuatorState = s; }
  /// Every sub-state but the actuator state.
  virtual void invalidateAll();

  bool accelerationInvalidated() const { return (m_accelerationMarks & kInvalidated) != 0; }
  bool forceInvalidated() const { return (m_forceMarks & kInvalidated) != 0; }

  bool operator==(OxManipulatorActiveState const& other) const;
  bool operator!=(OxManipulatorActiveState const& other) const { return !(*this == other); }

  static OxManipulatorActiveState nullObject() { return OxManipulatorActiveState(); }
  static OxManipulatorActiveState testObject();
  static OxXmlObject* creator() { return new OxManipulatorActiveState(); }

private:
  /// The marks of a part: kInvalidated is its run-time field; kUnbuilt says
  /// that its link entries may be only counted, and are built before the
  /// part is handed out, so that the link tree's reaches need no test.
  static constexpr std::uint8_t kInvalidated = 1;
  static constexpr std::uint8_t kUnbuilt = 2;

  // The link tree's reaches: the parts with no build test, as they run for
  // every link of every recursion. Entries only counted show an empty link
  // vector, so the range test the link tree makes before it reaches a link's
  // entry fails for them, and its failure path asks reaches*Entry(i), which
  // builds them, and then reaches again. The base entries are always there.
  friend class OxManipulatorLink;
  friend class OxIndividualManipulator;
  OxManipulatorActiveVelocityState& linkTreeVelocity() {
    m_velocityMarks &= kUnbuilt;
    return m_velocity;
  }
  OxManipulatorActiveAccelerationState const& linkTreeAcceleration() const { return m_acceleration; }
  OxManipulatorActiveAccelerationState& linkTreeAccelerationToSet() {
    m_accelerationMarks &= kUnbuilt;
    return m_acceleration;
  }
  OxManipulatorActiveForceState const& linkTreeForces() const { return m_force; }
  OxManipulatorActiveForceState& linkTreeForcesToSet() {
    m_forceMarks &= kUnbuilt;
    return m_force;
  }
  OxManipulatorActiveMassState& linkTreeMass() {
    m_massMarks &= kUnbuilt;
    return m_mass;
  }
  OxManipulatorActiveArticulationState& linkTreeArticulation() {
    m_articulationMarks &= kUnbuilt;
    return m_articulation;
  }
  /// Build the part's entries if they are only counted; true when they were
  /// and link index i is in their range (so a reach made again ends).
  bool reachesVelocityEntry(std::uint32_t i) const;
  bool reachesAccelerationEntry(std::uint32_t i) const;
  bool reachesForceEntry(std::uint32_t i) const;
  bool reachesMassEntry(std::uint32_t i) const;
  bool reachesArticulationEntry(std::uint32_t i) const;

  template <class Part>
  static bool buildsToReach(Part const& part, std::uint8_t& marks, std::uint32_t i);
  template <class Part>
  static std::uint8_t unbuiltMark(Part const& part) {
    return part.m_links.unbuilt() ? kUnbuilt : 0;
  }
  /// As the part's resize, but entries a sizing from none adds are only
  /// counted until the part is handed out or reached, and nothing is
  /// invalidated.
  template <class Part>
  static void resizeCounting(Part& part, unsigned int n) {
    if (n != part.m_links.count()) part.m_links.resizeCounting(n);
  }
  template <class Part>
  static Part const& readable(Part const& part, std::uint8_t& marks) {
    if ((marks & kUnbuilt) != 0) {
      part.m_links.entries();
      marks = static_cast<std::uint8_t>(marks & ~kUnbuilt);
    }
    return part;
  }
  /// Write access clears the run-time field too.
  template <class Part>
  static Part& writable(Part& part, std::uint8_t& marks) {
    if (marks != 0) {
      if ((marks & kUnbuilt) != 0) part.m_links.entries();
      marks = 0;
    }
    return part;
  }
  /// Walks the part's entries unless nothing can have filled them since its
  /// last walk (kInvalidated set), and records the walk.
  template <class Part>
  static void invalidateOnce(Part& part, std::uint8_t& marks) {
    if ((marks & kInvalidated) != 0) return;
    part.invalidateAll();
    marks = static_cast<std::uint8_t>(marks | kInvalidated);
  }
  void clearInvalidatedFields();

  OxManipulatorActivePositionState m_position;
  OxManipulatorActiveVelocityState m_velocity;
  OxManipulatorActiveAccelerationState m_acceleration;
  OxManipulatorActiveForceState m_force;
  OxManipulatorActiveMassState m_mass;
  OxManipulatorActiveArticulationState m_articulation;
  OxActuatorState m_actuatorState;
  mutable std::uint8_t m_accelerationMarks = 0;
  mutable std::uint8_t m_forceMarks = 0;
  mutable std::uint8_t m_velocityMarks = 0;
  mutable std::uint8_t m_massMarks = 0;
  mutable std::uint8_t m_articulationMarks = 0;
};

#endif
