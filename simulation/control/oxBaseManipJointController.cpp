#include "simulation/control/oxBaseManipJointController.h"

#include <algorithm>

#include "manipulator/state/oxManipulatorTorque.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/oxSimTokens.h"

OxBaseManipulatorJointController::OxBaseManipulatorJointController(
    OxBaseManipulatorJointController const& other)
    : OxBaseExpressionTreeElement(other),
      m_isOn(other.m_isOn),
      m_specifyControlTorqueFlags(other.m_specifyControlTorqueFlags),
      m_anyTorqueSpecified(other.m_anyTorqueSpecified) {}

OxBaseManipulatorJointController::~OxBaseManipulatorJointController() = default;

OxBaseManipulatorJointController& OxBaseManipulatorJointController::operator=(
    OxBaseManipulatorJointController const& other) {
  if (this != &other) {
    OxBaseExpressionTreeElement::operator=(other);
    m_isOn = other.m_isOn;
    m_specifyControlTorqueFlags = other.m_specifyControlTorqueFlags;
    m_anyTorqueSpecified = other.m_anyTorqueSpecified;
  }
  return *this;
}

bool OxBaseManipulatorJointController::operator==(OxBaseManipulatorJointController const& other) const {
  return OxBaseExpressionTreeElement::operator==(other) && m_isOn == other.m_isOn;
}

void OxBaseManipulatorJointController::registerComponents() {
  OxBaseExpressionTreeElement::registerComponents();
  registerComponent(OxSim::OxIsOnToken, &m_isOn);
}

bool OxBaseManipulatorJointController::setSpecifyControlTorqueFlags(std::vector<bool> const& flags) {
  m_specifyControlTorqueFlags = flags;
  m_anyTorqueSpecified = std::find(flags.begin(), flags.end(), true) != flags.end();
  return true;
}

void OxBaseManipulatorJointController::controlInputsFromTorques(OxPositionState const& actualPosition,
                                                                OxVelocityState const& actualVelocity,
                                                                OxPositionState const& desiredPosition,
                                                                OxVelocityState const& desiredVelocity,
                                                                OxIndividualManipulator const& manipulator,
                                                                OxStatedSystem const& stated,
                                                                OxManipulatorControlInput& input) const {
  OxManipulatorTorque torque;
  calculateControlTorques(actualPosition, actualVelocity, desiredPosition, desiredVelocity, manipulator,
                          stated, torque);
  input.jointControlInputs() = torque.jointTorques();
}
