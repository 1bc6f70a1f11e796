/*
 * Corrects the velocities commanded by the base control for half a control step of the
 * end-effectors' current accelerations. calculateGeneralMotion lets the base fill the command
 * container for one manipulator and then edits those commands in place, so the two stages cannot
 * be swapped. New goals pass through setDesiredPlacementVector, which drops a repeat of the last
 * request. The remembered request and the acceleration scratch are working state, left out of
 * copies, comparison and the registered components.
 */
#include "control/position/oxPosContSystemWithAcc.h"

#include <algorithm>
#include <typeinfo>

#include "control/endEffectors/oxEndEffector.h"
#include "control/oxControlTokens.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"

// The remembered placements start empty, so a copy acts on its next non-empty request even where
// the source would drop it as a repeat.
OxPositionControlSystemWithAcceleration::OxPositionControlSystemWithAcceleration(
    OxPositionControlSystemWithAcceleration const& other)
    : OxPositionControlSystem(other), m_accContWeight(other.m_accContWeight) {}

OxPositionControlSystemWithAcceleration& OxPositionControlSystemWithAcceleration::operator=(
    OxPositionControlSystemWithAcceleration const& other) {
  if (this != &other) {
    OxPositionControlSystem::operator=(other);
    m_accContWeight = other.m_accContWeight;
  }
  return *this;
}

bool OxPositionControlSystemWithAcceleration::operator==(
    OxPositionControlSystemWithAcceleration const& other) const {
  return OxPositionControlSystem::operator==(other) && m_accContWeight == other.m_accContWeight;
}

bool OxPositionControlSystemWithAcceleration::equality(OxXmlObject const* other) const {
  // The null test comes first because typeid of a dereferenced null pointer throws. Demanding the
  // same dynamic type makes the cast valid, and an object of a derived class compares unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPositionControlSystemWithAcceleration const*>(other);
}

OxToken const& OxPositionControlSystemWithAcceleration::classToken() {
  return OxControl::OxPositionControlSystemWithAccelerationToken;
}

void OxPositionControlSystemWithAcceleration::registerComponents() {
  OxPositionControlSystem::registerComponents();
  registerComponent(OxControl::OxAccContWeightToken, &m_accContWeight);
}

void OxPositionControlSystemWithAcceleration::setDesiredPlacementVector(Placements const& placements) {
  // Compares with the last request, not with the desired placements the base holds now. As the
  // memory starts empty, an empty first request also ends here.
  if (placements == m_lastDesiredPlacements) return;
  m_lastDesiredPlacements = placements;
  OxPositionControlSystem::setDesiredPlacementVector(placements);
}

void OxPositionControlSystemWithAcceleration::setSafePlacementVector() {
  // Past the override, so that the last vector given stays remembered.
  OxPositionControlSystem::setDesiredPlacementVector(actualPlacementVector());
}

void OxPositionControlSystemWithAcceleration::setAccContWeight(double weight) {
  m_accContWeight.value() = weight;
  connectComponents();
}

bool OxPositionControlSystemWithAcceleration::calculateGeneralMotion(unsigned int i) {
  // The base checks the descriptions, the placements, the velocities and the
  // states before it indexes them; past it they all hold manipulator i.
  if (!OxPositionControlSystem::calculateGeneralMotion(i)) return false;
  OxVelocityControlSystem const& vcs = velocityControlSystem();
  OxEndEffectorSet const& set = vcs.activeControlDescription(i).endEffectorSet();
  unsigned int const m = set.size();
  if (m == 0) return true;
  if (m_endEffectorAccelerations.size() != m) m_endEffectorAccelerations.resize(m);
  auto& commanded = commandedVelocitiesToWrite()[i].generalEndEffectorVelocities();
  OxIndividualManipulator const& manipulator = statedSystem()->system().manipulators()[i];
  OxManipulatorActiveState& state = vcs.activeStates()[i];
  double const dt = timeStep();
  for (unsigned int j = 0; j < m; ++j) {
    auto& acceleration = m_endEffectorAccelerations[j];
    set.endEffectors()[j].calculateAcceleration(manipulator, state, acceleration, 0);
    // Commands beyond the length of the acceleration keep the base's value.
    unsigned int const n = std::min(commanded[j].size(), acceleration.size());
    // With a = 2.0 and dt = 0.012, a command of 0.5 becomes 0.5 - 0.5 * 2.0 * 0.012 = 0.488.
    for (unsigned int k = 0; k < n; ++k) commanded[j][k].value() += -0.5 * acceleration[k].value() * dt;
  }
  return true;
}

OxPositionControlSystemWithAcceleration OxPositionControlSystemWithAcceleration::testObject() {
  // The base's sample (velocity control sample, time step 0.012, 16
  // iterations, two passes) with the default correction weight.
  OxPositionControlSystemWithAcceleration sample;
  // The cast selects the base's assignment, as this class has none that takes a base object.
  static_cast<OxPositionControlSystem&>(sample) = OxPositionControlSystem::testObject();
  return sample;
}

