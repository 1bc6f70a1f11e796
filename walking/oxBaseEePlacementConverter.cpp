/*
 * Keeps the settings that placement converters have in common and ties them to the XML layer.
 * Registration binds the members to their tokens, after which the base class can read them from a
 * document; copying and comparing likewise start with the base class's part and then go through
 * the members. The trajectory time step is the one setting with a rule: the setter and read both
 * put it through isPositive, so a refused value leaves the earlier step in place.
 */
#include "walking/oxBaseEePlacementConverter.h"

#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "walking/oxWalkingTokens.h"

namespace {

char const theTimeStepMessage[] =
    "OxBaseEndEffectorPlacementConverter::setTrajectoryTimeStep - time step must be positive.\n";

}  // namespace

// Members are copied by hand, so a new one has to be added here, in operator=, in operator== and
// in registerComponents.
OxBaseEndEffectorPlacementConverter::OxBaseEndEffectorPlacementConverter(
    OxBaseEndEffectorPlacementConverter const& other)
    : OxXmlCompoundType(other),
      m_manipulatorIndex(other.m_manipulatorIndex),
      m_endEffectorSet(other.m_endEffectorSet),
      m_trajectoryTimeStep(other.m_trajectoryTimeStep),
      m_trajectoryGeneratorVector(other.m_trajectoryGeneratorVector) {}

OxBaseEndEffectorPlacementConverter& OxBaseEndEffectorPlacementConverter::operator=(
    OxBaseEndEffectorPlacementConverter const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_manipulatorIndex = other.m_manipulatorIndex;
    m_endEffectorSet = other.m_endEffectorSet;
    m_trajectoryTimeStep = other.m_trajectoryTimeStep;
    m_trajectoryGeneratorVector = other.m_trajectoryGeneratorVector;
  }
  return *this;
}

bool OxBaseEndEffectorPlacementConverter::operator==(OxBaseEndEffectorPlacementConverter const& other) const {
  return OxXmlCompoundType::operator==(other) && m_manipulatorIndex == other.m_manipulatorIndex &&
         m_endEffectorSet == other.m_endEffectorSet && m_trajectoryTimeStep == other.m_trajectoryTimeStep &&
         m_trajectoryGeneratorVector == other.m_trajectoryGeneratorVector;
}

void OxBaseEndEffectorPlacementConverter::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxControl::OxManipulatorIndexToken, &m_manipulatorIndex);
  registerComponent(OxControl::OxEndEffectorSetToken, &m_endEffectorSet);
  registerComponent(OxWalking::OxTrajectoryTimeStepToken, &m_trajectoryTimeStep);
  registerComponent(OxWalking::OxTrajectoryGeneratorVectorToken, &m_trajectoryGeneratorVector);
}

bool OxBaseEndEffectorPlacementConverter::read(OxXmlReader& reader) {
  // Taken before the base class reads, because that read writes straight into the registered
  // member.
  double const previous = m_trajectoryTimeStep.value();
  bool const result = OxXmlCompoundType::read(reader);
  // This check decides even when the base read succeeded: a document step of 0 restores the
  // previous step and fails the read. Other members are not rolled back here.
  if (isPositive(m_trajectoryTimeStep.value(), theTimeStepMessage)) return result;
  m_trajectoryTimeStep.value() = previous;
  return false;
}

void OxBaseEndEffectorPlacementConverter::setTrajectoryTimeStep(double timeStep) {
  if (isPositive(timeStep, theTimeStepMessage)) m_trajectoryTimeStep.value() = timeStep;
}

bool OxBaseEndEffectorPlacementConverter::isPositive(double value, char const* message) {
  // A NaN compares false and is therefore refused like zero.
  if (value > 0.0) return true;
  Ox::Print::instance().write(4, "%s", message);
  return false;
}
