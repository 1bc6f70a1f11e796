/*
 * Lets code drive a position control system without knowing its concrete kind: the forwarding
 * methods hand their arguments unchanged to the system held in the base class and return its
 * answer. Constness decides which system that is. A const method goes through the const
 * controlSystem() and leaves the container as it was, while a non-const one goes through the other
 * overload, which first makes sure that a system is held. Attach a stated system before setting a
 * state or calling calculateState, because the plain system has nothing to move without one.
 */
#ifndef OX_CONTROL_POSITION_OXPOSCONTCONTAINER_H
#define OX_CONTROL_POSITION_OXPOSCONTCONTAINER_H

#include <string>

#include "control/position/oxPosContSystem.h"
#include "xml/oxXmlVariableElementType.h"

/// Holds one position control system of any registered kind, chosen in a
/// document by the held element's name, and forwards the position control
/// interface to it (virtually, so a variant's overrides run). Written under
/// "positionControlSystem", the plain system's token.
///
/// A new container is empty and allocates nothing, so a container inside a
/// system that a held system embeds again never recurses on construction.
/// Read-only calls on an empty container answer from one shared default
/// system that no container changes; every other call first installs a
/// default system of its own. Copies are deep.
class OxPositionControlContainer : public OxXmlVariableElementType<OxPositionControlSystem> {
public:
  // Taken from the held type, so that the signatures below keep matching the methods they forward
  // to when a container type changes there.
  typedef OxPositionControlSystem::Placements Placements;
  typedef OxPositionControlSystem::Velocities Velocities;
  typedef OxPositionControlSystem::Values Values;
  typedef OxPositionControlSystem::Frames Frames;
  typedef OxPositionControlSystem::Tools Tools;

  OxPositionControlContainer() = default;
  // The defaulted copies are enough because this class adds no data members. An owning raw pointer
  // added here would be shared by both containers after a copy, and would need hand-written
  // versions.
  OxPositionControlContainer(OxPositionControlContainer const& other) = default;
  OxPositionControlContainer& operator=(OxPositionControlContainer const& other) = default;
  ~OxPositionControlContainer() override = default;

  // The base operator is named in full because this one hides it; a plain comparison of the two
  // containers here would call itself without end.
  bool operator==(OxPositionControlContainer const& other) const {
    return OxXmlVariableElementType<OxPositionControlSystem>::operator==(other);
  }
  bool operator!=(OxPositionControlContainer const& other) const { return !(*this == other); }

  OxToken token() const override;
  void registerComponentCreators() override;
  // The caller owns the returned object, as it does for newObject() and creator().
  OxXmlObject* clone() const override { return new OxPositionControlContainer(*this); }
  OxXmlObject* newObject() const override { return new OxPositionControlContainer(); }
  bool equality(OxXmlObject const* other) const override;
  /// Round trips of an empty container and of one holding each kind.
  bool selfTest() const override;

  /// The held system's merge with the other's system (or the default one).
  virtual bool mergeWith(OxPositionControlContainer const& other);
  // Inside a const method the const controlSystem() is chosen even when the container itself is
  // not const, so this query never installs a system. Calling controlSystem() directly on a
  // non-const container does install one. The returned reference belongs to the answering system,
  // so do not keep it after the held system is replaced.
  virtual Tools const& endEffectorTools() const { return controlSystem().endEffectorTools(); }
  virtual Placements const& desiredPlacementVector() const {
    return controlSystem().desiredPlacementVector();
  }
  virtual void setDesiredPlacementVector(Placements const& placements) {
    controlSystem().setDesiredPlacementVector(placements);
  }
  // The index comes last in this form, which returns nothing, and first in the form below, which
  // takes a second index and reports success.
  virtual void setDesiredPlacement(OxManipulatorEndEffectorPlacement const& placement, unsigned int i) {
    controlSystem().setDesiredPlacement(placement, i);
  }
  virtual bool setDesiredPlacement(unsigned int i, unsigned int j,
                                   OxCoordinateSystemTransformation const& frame) {
    return controlSystem().setDesiredPlacement(i, j, frame);
  }
  virtual bool setEndEffectorRelativeLinkData(unsigned int i, unsigned int j,
                                              OxEndEffectorRelativeLinkData const& d) {
    return controlSystem().setEndEffectorRelativeLinkData(i, j, d);
  }
  virtual Velocities const& desiredVelocityVector() const { return controlSystem().desiredVelocityVector(); }
  virtual void setDesiredVelocityVector(Velocities const& velocities) {
    controlSystem().setDesiredVelocityVector(velocities);
  }
  virtual void setDesiredVelocity(OxManipulatorEndEffectorVelocity const& velocity, unsigned int i) {
    controlSystem().setDesiredVelocity(velocity, i);
  }
  virtual bool setDesiredVelocity(unsigned int i, unsigned int j, Values const& values) {
    return controlSystem().setDesiredVelocity(i, j, values);
  }
  virtual void zeroDesiredVelocityVector() { controlSystem().zeroDesiredVelocityVector(); }
  // Const although it fills a vector: only the caller's `out` is written, so an empty container
  // can serve it from the shared default system.
  virtual void setToZeroDesiredVelocityVector(Velocities& out) const {
    controlSystem().setToZeroDesiredVelocityVector(out);
  }
  virtual OxCoordinateSystemTransformation const& actualPlacement(unsigned int i, unsigned int j) const {
    return controlSystem().actualPlacement(i, j);
  }
  virtual Placements const& actualPlacementVector() const { return controlSystem().actualPlacementVector(); }
  virtual void setActualPlacementVector(Placements const& placements) {
    controlSystem().setActualPlacementVector(placements);
  }
  virtual OxIndividualVelocityControlDescription const& individualVelocityControlDescription(
      unsigned int i) const {
    return controlSystem().individualVelocityControlDescription(i);
  }
  // In the plain system a successful replacement reconnects everything and so drops the desires of
  // every manipulator, not just those of manipulator i. Set desired placements and velocities
  // again afterwards.
  virtual void setIndividualVelocityControlDescription(OxIndividualVelocityControlDescription const& d,
                                                       unsigned int i) {
    controlSystem().setIndividualVelocityControlDescription(d, i);
  }
  // Unlike the replacement above, adding a description to the plain system only binds the tools to
  // their sets again, so the desires already set survive.
  virtual bool addControlDescription(OxIndividualVelocityControlDescription const& d, unsigned int i) {
    return controlSystem().addControlDescription(d, i);
  }
  virtual bool addDefaultControlDescription(OxIndividualManipulator const& manipulator, unsigned int i) {
    return controlSystem().addDefaultControlDescription(manipulator, i);
  }
  // When the plain system returns false here it has not reconnected, and the desires stay; after
  // true they have to be set again. The same holds for setActiveControlDescription.
  virtual bool deleteControlDescription(unsigned int i, unsigned int n) {
    return controlSystem().deleteControlDescription(i, n);
  }
  virtual bool deleteControlDescriptions(unsigned int i) {
    return controlSystem().deleteControlDescriptions(i);
  }
  virtual bool setActiveControlDescription(unsigned int i, unsigned int n) {
    return controlSystem().setActiveControlDescription(i, n);
  }
  virtual bool setActiveControlDescription(unsigned int i, std::string const& label) {
    return controlSystem().setActiveControlDescription(i, label);
  }
  virtual unsigned int activeControlDescriptionIndex(unsigned int i) const {
    return controlSystem().activeControlDescriptionIndex(i);
  }
  virtual OxVelocityControlSystem const& velocityControlSystem() const {
    return controlSystem().velocityControlSystem();
  }
  virtual void setVelocityControlSystem(OxVelocityControlSystem const& system) {
    controlSystem().setVelocityControlSystem(system);
  }
  virtual OxStatedSystem const* statedSystem() const { return controlSystem().statedSystem(); }
  // The plain system clones the argument, so the caller keeps ownership and later changes to its
  // object do not reach the clone. Null detaches the current one.
  virtual void setStatedSystem(OxStatedSystem const* system) { controlSystem().setStatedSystem(system); }
  // Needs a stated system first: without one the plain system ignores the state and reports
  // nothing.
  virtual void setCurrentState(OxManipulatorSystemState const& state) {
    controlSystem().setCurrentState(state);
  }
  virtual OxControlExpressionContainer const& controlExpressionContainer(unsigned int i) const {
    return controlSystem().controlExpressionContainer(i);
  }
  virtual void setControlExpressionContainer(OxControlExpressionContainer const& container, unsigned int i) {
    controlSystem().setControlExpressionContainer(container, i);
  }
  virtual OxEndEffectorSet const& endEffectorSet(unsigned int i) const {
    return controlSystem().endEffectorSet(i);
  }
  virtual void setEndEffectorSet(OxEndEffectorSet const& set, unsigned int i) {
    controlSystem().setEndEffectorSet(set, i);
  }
  // Not const, since the plain system advances its own stated system while it calculates. With no
  // stated system attached it returns false when it is on; when it is off it returns true and
  // leaves `state` as passed in.
  virtual bool calculateState(double t, OxManipulatorSystemState& state) {
    return controlSystem().calculateState(t, state);
  }
  /// The held system, or the shared default one when none is held.
  virtual OxPositionControlSystem const& controlSystem() const;
  virtual void setSensedState(OxManipulatorSystemState const& sensed, double const& elapsed) {
    controlSystem().setSensedState(sensed, elapsed);
  }
  virtual bool calcEndEffectorPlacement(unsigned int i, unsigned int j, OxManipulatorActiveState& state,
                                        OxCoordinateSystemTransformation& frame) const {
    return controlSystem().calcEndEffectorPlacement(i, j, state, frame);
  }
  virtual bool calcAllEndEffectorPlacements(unsigned int i, OxManipulatorActiveState& state,
                                            Frames& frames) const {
    return controlSystem().calcAllEndEffectorPlacements(i, state, frames);
  }
  virtual void calcAllEndEffectorPlacements(OxXmlVectorType<OxManipulatorActiveState>& states,
                                            OxXmlVectorType<Frames>& frames) const {
    controlSystem().calcAllEndEffectorPlacements(states, frames);
  }
  virtual void setCollisionAvoidanceMode(unsigned int mode) {
    controlSystem().setCollisionAvoidanceMode(mode);
  }
  virtual unsigned int velocityStateReturnMode() const { return controlSystem().velocityStateReturnMode(); }
  // Takes effect at the end of calculateState, which replaces only the velocities of the result. A
  // number outside the known modes makes the plain system print a message and keep the position
  // control velocities.
  virtual void setVelocityStateReturnMode(unsigned int mode) {
    controlSystem().setVelocityStateReturnMode(mode);
  }
  /// The held system; an empty container first gets a default one.
  virtual OxPositionControlSystem& controlSystem();

  // Not virtual, unlike the forwarding methods above, so a class derived from the container cannot
  // override it.
  void addDesiredPlacement(unsigned int const& i, OxManipulatorEndEffectorPlacement const& p) {
    controlSystem().addDesiredPlacement(i, p);
  }
  void setDataMapPointer(unsigned int i, OxDataMap const* map) { controlSystem().setDataMapPointer(i, map); }
  OxDataMap const* dataMapPointer(unsigned int i) const { return controlSystem().dataMapPointer(i); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxPositionControlContainer(); }
  static OxPositionControlContainer nullObject() { return OxPositionControlContainer(); }
  /// An empty container.
  static OxPositionControlContainer testObject() { return OxPositionControlContainer(); }

private:
  /// Built on first use, so that no other class data is needed before main.
  static OxPositionControlSystem const& theEmptyControlSystem();
};

#endif
