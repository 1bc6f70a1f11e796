// The actuators' per-joint operations and the spring and damper torques on
// a manipulator's active state. The computations themselves work on the
// small view of the states they read and write; these forms build that
// view at the joint of the owning link and hand it on.

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxDamperProperties.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxJointActuatorStates.h"
#include "manipulator/actuators/oxMechActComponent.h"
#include "manipulator/actuators/oxMechActComponentContainer.h"
#include "manipulator/actuators/oxOldJointActuator.h"
#include "manipulator/actuators/oxSpringProperties.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/state/oxManipActiveState.h"

namespace {

char const* const theComponent = "OxMechanicalActuatorComponent";
char const* const theOldActuator = "OxOldJointActuator";

/// The joint index of `link`; false, with a message, when there is no link
/// to take it from (an index guessed here would write another joint's state).
bool jointIndexOf(OxManipulatorLink const* link, char const* owner, char const* operation,
                  unsigned int& index) {
  if (link == nullptr) {
    Ox::Print::instance().write(4, "%s::%s()->NULL manipulator link pointer\n", owner, operation);
    return false;
  }
  index = link->linkIndex();
  return true;
}

/// Qualified calls: the active state has no subclass, and the output torque
/// builds this view for every joint at every step.
OxJointActuatorStates viewOf(unsigned int index, OxManipulatorActiveState& state) {
  return OxJointActuatorStates{
      index, state.OxManipulatorActiveState::positionState(), state.OxManipulatorActiveState::velocityState(),
      state.OxManipulatorActiveState::accelerationState(), state.OxManipulatorActiveState::actuatorState()};
}

/// For the operations that only read: the view needs a writable actuator
/// state, which those operations leave untouched.
OxJointActuatorStates viewOf(unsigned int index, OxManipulatorActiveState const& state) {
  return viewOf(index, const_cast<OxManipulatorActiveState&>(state));
}

}  // namespace

// Mechanical actuator component.

double OxMechanicalActuatorComponent::outputTorque(double u, double load,
                                                   OxManipulatorActiveState& state) const {
  // Qualified calls, inline where the virtual ones are calls: no class
  // derives from this one, and this runs for every joint at every step.
  unsigned int i = 0;
  if (!jointIndexOf(OxMechanicalActuatorComponent::manipulatorLink(), theComponent, "outputTorque", i))
    return 0.0;
  return OxMechanicalActuatorComponent::outputTorque(u, load, viewOf(i, state));
}

double OxMechanicalActuatorComponent::linearTorque(OxManipulatorActiveState& state) const {
  unsigned int i = 0;
  if (!jointIndexOf(manipulatorLink(), theComponent, "linearTorque", i)) return 0.0;
  return linearTorque(viewOf(i, state));
}

double OxMechanicalActuatorComponent::stopperTorque(OxManipulatorActiveState const& state) const {
  unsigned int i = 0;
  if (!jointIndexOf(manipulatorLink(), theComponent, "stopperTorque", i)) return 0.0;
  return stopperTorque(viewOf(i, state));
}

double OxMechanicalActuatorComponent::viscousFrictionTorque(OxManipulatorActiveState const& state) const {
  unsigned int i = 0;
  if (!jointIndexOf(manipulatorLink(), theComponent, "viscousFrictionTorque", i)) return 0.0;
  return viscousFrictionTorque(viewOf(i, state));
}

double OxMechanicalActuatorComponent::dryFrictionTorque(double x, OxManipulatorActiveState& state) const {
  unsigned int i = 0;
  if (!jointIndexOf(manipulatorLink(), theComponent, "dryFrictionTorque", i)) return 0.0;
  return dryFrictionTorque(x, viewOf(i, state));
}

void OxMechanicalActuatorComponent::acceleration(double u, OxManipulatorActiveState& state) const {
  unsigned int i = 0;
  if (jointIndexOf(manipulatorLink(), theComponent, "acceleration", i)) acceleration(u, viewOf(i, state));
}

void OxMechanicalActuatorComponent::initializeActuatorStates(OxManipulatorActiveState& state) const {
  unsigned int i = 0;
  if (jointIndexOf(manipulatorLink(), theComponent, "initializeActuatorStates", i))
    initializeActuatorStates(viewOf(i, state));
}

double OxMechanicalActuatorComponent::nonRigidOutputTorque(OxManipulatorActiveState& state) const {
  unsigned int i = 0;
  if (!jointIndexOf(manipulatorLink(), theComponent, "nonRigidOutputTorque", i)) return 0.0;
  return nonRigidOutputTorque(viewOf(i, state));
}

// Its container.

double OxMechanicalActuatorComponentContainer::outputTorque(double u, double load,
                                                            OxManipulatorActiveState& state) const {
  OxMechanicalActuatorComponent const* component = element();
  return component ? component->OxMechanicalActuatorComponent::outputTorque(u, load, state) : u;
}

double OxMechanicalActuatorComponentContainer::linearTorque(OxManipulatorActiveState& state) const {
  OxMechanicalActuatorComponent const* component = element();
  return component ? component->linearTorque(state) : 0.0;
}

// Composite joint actuator.

void OxJointActuator::initializeActuatorStates(OxManipulatorActiveState& state) const {
  if (OxMechanicalActuatorComponent const* c = component()) c->initializeActuatorStates(state);
}

// Old joint actuator.

double OxOldJointActuator::outputTorque(double u, double load, OxManipulatorActiveState& state) const {
  unsigned int i = 0;
  if (!jointIndexOf(manipulatorLink(), theOldActuator, "outputTorque", i)) return 0.0;
  return outputTorque(u, load, viewOf(i, state));
}

double OxOldJointActuator::linearTorque(OxManipulatorActiveState& state) const {
  unsigned int i = 0;
  if (!jointIndexOf(manipulatorLink(), theOldActuator, "linearTorque", i)) return 0.0;
  return linearTorque(viewOf(i, state));
}

void OxOldJointActuator::acceleration(double u, OxManipulatorActiveState& state) const {
  unsigned int i = 0;
  if (jointIndexOf(manipulatorLink(), theOldActuator, "acceleration", i)) acceleration(u, viewOf(i, state));
}

void OxOldJointActuator::initializeActuatorStates(OxManipulatorActiveState& state) const {
  unsigned int i = 0;
  if (jointIndexOf(manipulatorLink(), theOldActuator, "initializeActuatorStates", i))
    initializeActuatorStates(viewOf(i, state));
}

double OxOldJointActuator::stopperTorque(OxManipulatorActiveState const& state) const {
  unsigned int i = 0;
  if (!jointIndexOf(manipulatorLink(), theOldActuator, "stopperTorque", i)) return 0.0;
  return stopperTorque(viewOf(i, state));
}

double OxOldJointActuator::viscousFrictionTorque(OxManipulatorActiveState const& state) const {
  unsigned int i = 0;
  if (!jointIndexOf(manipulatorLink(), theOldActuator, "viscousFrictionTorque", i)) return 0.0;
  return viscousFrictionTorque(viewOf(i, state));
}

double OxOldJointActuator::dryFrictionTorque(double x, OxManipulatorActiveState& state) const {
  unsigned int i = 0;
  if (!jointIndexOf(manipulatorLink(), theOldActuator, "dryFrictionTorque", i)) return 0.0;
  return dryFrictionTorque(x, viewOf(i, state));
}

double OxOldJointActuator::nonRigidOutputTorque(OxManipulatorActiveState& state) const {
  unsigned int i = 0;
  if (!jointIndexOf(manipulatorLink(), theOldActuator, "nonRigidOutputTorque", i)) return 0.0;
  return nonRigidOutputTorque(viewOf(i, state));
}

// Springs and dampers.

double OxSpringProperties::torque(OxIndividualManipulator const& manipulator,
                                  OxManipulatorActiveState const& state) const {
  return torque(manipulator, state.positionState());
}

double OxDamperProperties::torque(OxIndividualManipulator const& manipulator,
                                  OxManipulatorActiveState const& state) const {
  return torque(manipulator, state.velocityState());
}
