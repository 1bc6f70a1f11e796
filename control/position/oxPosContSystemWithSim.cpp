/*
 * Tries out a newly requested goal on a simulation owned by this system, unless the step count is
 * zero. setDesiredPlacementVector hands the goal to the base, loads the base's desired and actual
 * placements into the simulation, and steps it through the time given by runTime until reached
 * accepts the outcome or the steps run out. Both helpers read the simulation's placements but
 * measure them with the end-effectors of this system's own active control descriptions, so the
 * simulation must be loaded before either is called.
 */
#include "control/position/oxPosContSystemWithSim.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffector.h"
#include "control/oxControlTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "xml/oxSelfTestRoundTrip.h"

OxPositionControlSystemWithSimulation::OxPositionControlSystemWithSimulation()
    : m_simulation(new OxSystemSimulation()) {}

// A unique_ptr cannot be copied, so the copy builds a simulation object of its own from the
// other's value.
OxPositionControlSystemWithSimulation::OxPositionControlSystemWithSimulation(
    OxPositionControlSystemWithSimulation const& other)
    : OxPositionControlSystem(other),
      m_simulation(new OxSystemSimulation(*other.m_simulation)),
      m_runTime(other.m_runTime),
      m_runTimeScaleFactor(other.m_runTimeScaleFactor),
      m_steps(other.m_steps),
      m_tolerance(other.m_tolerance) {}

// The value is assigned into the simulation already owned instead of replacing the pointer, which
// keeps the address given to registerComponent valid.
OxPositionControlSystemWithSimulation& OxPositionControlSystemWithSimulation::operator=(
    OxPositionControlSystemWithSimulation const& other) {
  if (this != &other) {
    OxPositionControlSystem::operator=(other);
    *m_simulation = *other.m_simulation;
    m_runTime = other.m_runTime;
    m_runTimeScaleFactor = other.m_runTimeScaleFactor;
    m_steps = other.m_steps;
    m_tolerance = other.m_tolerance;
  }
  return *this;
}

// Defined here because destroying the unique_ptr needs the complete OxSystemSimulation type, which
// the header only forward-declares.
OxPositionControlSystemWithSimulation::~OxPositionControlSystemWithSimulation() = default;

bool OxPositionControlSystemWithSimulation::operator==(
    OxPositionControlSystemWithSimulation const& other) const {
  // Simulations are compared by content, since two systems never hold the same pointer. The
  // remembered placements and the output state take no part.
  return OxPositionControlSystem::operator==(other) && *m_simulation == *other.m_simulation &&
         m_runTime == other.m_runTime && m_runTimeScaleFactor == other.m_runTimeScaleFactor &&
         m_steps == other.m_steps && m_tolerance == other.m_tolerance;
}

bool OxPositionControlSystemWithSimulation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPositionControlSystemWithSimulation const*>(other);
}

OxToken const& OxPositionControlSystemWithSimulation::classToken() {
  return OxControl::OxPositionControlSystemWithSimulationToken;
}

void OxPositionControlSystemWithSimulation::registerComponents() {
  OxPositionControlSystem::registerComponents();
  // The simulation object lives as long as this system: setSimulation
  // assigns into it, so the registered address stays valid.
  registerComponent(OxControl::OxSimulationControlToken, m_simulation.get());
  registerComponent(OxControl::OxSimulationRunTimeToken, &m_runTime);
  registerComponent(OxControl::OxSimulationRunTimeScaleFactorToken, &m_runTimeScaleFactor);
  registerComponent(OxControl::OxSimulationStepsToken, &m_steps);
  registerComponent(OxControl::OxSimulationToleranceToken, &m_tolerance);
}

void OxPositionControlSystemWithSimulation::setSimulation(OxSystemSimulation const& simulation) {
  *m_simulation = simulation;
}

void OxPositionControlSystemWithSimulation::setSafePlacementVector() {
  // Past the override, so that the last vector given stays remembered.
  OxPositionControlSystem::setDesiredPlacementVector(actualPlacementVector());
}

OxEndEffector const* OxPositionControlSystemWithSimulation::endEffector(unsigned int i,
                                                                        unsigned int j) const {
  OxVelocityControlSystem const& control = velocityControlSystem();
  // The indices come from the simulation's placement vectors, whose sizes need not match this
  // system's descriptions, so both are bounded before use.
  if (i >= control.getNumSupportedManipulators()) return nullptr;
  OxEndEffectorSet const& set = control.activeControlDescription(i).endEffectorSet();
  return j < set.size() ? &set.endEffectors()[j] : nullptr;
}

double OxPositionControlSystemWithSimulation::runTime() const {
  // A fixed time is returned as it stands, without the scale factor. The default is 3.0, so the
  // estimate below runs only once the time has been set to 0.
  if (m_runTime.value() != 0.0) return m_runTime.value();
  Placements const& desired = m_simulation->desiredPlacementVector();
  Placements const& actual = m_simulation->actualPlacementVector();
  double longest = 0.0;
  for (unsigned int i = 0; i < desired.size() && i < actual.size(); ++i) {
    for (unsigned int j = 0; j < desired[i].size() && j < actual[i].size(); ++j) {
      OxEndEffector const* effector = endEffector(i, j);
      // A pair that cannot be measured is left out of the estimate; reached() is the place where
      // it counts against the goal.
      if (effector == nullptr) continue;
      double const t =
          effector->minimumTime(actual[i].offsetTransformations()[j], desired[i].offsetTransformations()[j]);
      // The slowest end-effector sets the time. A NaN fails this comparison and is ignored.
      if (t > longest) longest = t;
    }
  }
  // Minimum times of 0.05 and 0.1 with the default factor 30 give 0.1 * 30 = 3.0 seconds. With
  // nothing to measure the result is 0.
  return longest * m_runTimeScaleFactor.value();
}

bool OxPositionControlSystemWithSimulation::reached() const {
  Placements const& desired = m_simulation->desiredPlacementVector();
  Placements const& actual = m_simulation->actualPlacementVector();
  // Every desired placement has to pass; an empty desired vector has none to fail and yields true.
  for (unsigned int i = 0; i < desired.size(); ++i) {
    for (unsigned int j = 0; j < desired[i].size(); ++j) {
      // A placement the simulation or this system cannot measure counts as
      // not reached, so that an unchecked goal is never accepted.
      OxEndEffector const* effector = endEffector(i, j);
      if (effector == nullptr || i >= actual.size() || j >= actual[i].size()) return false;
      double const d =
          effector->difference(actual[i].offsetTransformations()[j], desired[i].offsetTransformations()[j]);
      // Written as a negation so that a NaN difference also counts as not reached. With the
      // default tolerance, 0.0001 passes and 0.0002 does not.
      if (!(d <= m_tolerance.value())) return false;
    }
  }
  return true;
}

void OxPositionControlSystemWithSimulation::setDesiredPlacementVector(Placements const& placements) {
  if (placements == m_lastDesiredPlacements) return;
  m_lastDesiredPlacements = placements;
  OxPositionControlSystem::setDesiredPlacementVector(placements);
  unsigned int const steps = m_steps.value();
  // The goal stays in force unchecked, and the division by steps below never sees zero.
  if (steps == 0) return;

  // Both vectors are loaded before runTime() is called, because its estimate reads them from the
  // simulation. The run starts from where the manipulators are now.
  m_simulation->setDesiredPlacementVector(desiredPlacementVector());
  m_simulation->setActualPlacementVector(actualPlacementVector());
  // With the defaults h = 3.0 / 30 = 0.1, and the calls below run at times 0, 0.1 and so on up to
  // 2.9.
  double const h = runTime() / steps;
  for (unsigned int k = 0; k < steps; ++k) {
    m_simulation->calculateState(k * h, m_output);
    // Tested after each call, so the first state within tolerance ends the check and leaves the
    // goal set in the base. The verdict rests on the simulation's own placements, not on m_output.
    if (reached()) return;
  }
  // The base already holds the new goal at this point, so a failed check has to overwrite it.
  setSafePlacementVector();
}

OxPositionControlSystemWithSimulation OxPositionControlSystemWithSimulation::testObject() {
  OxPositionControlSystemWithSimulation sample;
  // Only the base part is assigned; run time, scale factor, steps and tolerance keep their
  // defaults.
  static_cast<OxPositionControlSystem&>(sample) = OxPositionControlSystem::testObject();
  sample.setSimulation(OxSystemSimulation::testObject());
  return sample;
}

bool OxPositionControlSystemWithSimulation::selfTest() const {
  // The comparisons decide.
  OxPositionControlSystemWithSimulation const sample = testObject();
  OxPositionControlSystemWithSimulation back;
  OxXml::writeAndReadLiterally(sample, back, OxXml::selfTestPath("OxPositionControlSystemWithSimulation.xml"),
                               classToken());
  // Default construction followed by assignment exercises operator=, while the next object
  // exercises the copy constructor.
  OxPositionControlSystemWithSimulation assigned;
  assigned = sample;
  OxPositionControlSystemWithSimulation const copied(sample);
  return back == sample && assigned == sample && copied == sample;
}
