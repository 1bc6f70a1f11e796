/*
 * Replaces the position and velocity states of a system state by randomly drawn ones. The
 * variation member supplies one variation per index plus a default for the rest, and is written
 * with the modification. The base class's modifySimulation calls modifyState on a copy of the
 * simulation's state and hands the result back.
 */
#include "simulationStudy/modifications/oxStateRandomModification.h"

#include <typeinfo>

#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxStateRandomModification::OxStateRandomModification(OxStateRandomModification const& other)
    : OxStateModification(other), m_variation(other.m_variation) {}

OxStateRandomModification::~OxStateRandomModification() = default;

OxStateRandomModification& OxStateRandomModification::operator=(OxStateRandomModification const& other) {
  if (this != &other) {
    OxStateModification::operator=(other);
    m_variation = other.m_variation;
  }
  return *this;
}

bool OxStateRandomModification::operator==(OxStateRandomModification const& other) const {
  return OxStateModification::operator==(other) && m_variation == other.m_variation;
}

OxToken const& OxStateRandomModification::classToken() { return OxSimStudy::OxStateRandomModificationToken; }

void OxStateRandomModification::registerComponents() {
  // The base components are registered first, so the variation comes after the indices,
  // descriptions and values.
  OxStateModification::registerComponents();
  registerComponent(OxSimStudy::OxStateRandomVariationToken, &m_variation);
}

// Varies every entry of the state; neither the manipulator index nor the link index is consulted.
// Each draw starts from the value in the given state and overwrites it, so a second call on the
// same state starts from the first call's result.
bool OxStateRandomModification::modifyState(OxManipulatorSystemState& state) const {
  OxManipulatorSystemState::PositionStates& positions = state.positionStates();
  OxStateRandomVariation::PositionVector const& positionVariations = m_variation.positionStateVariations();
  for (unsigned int i = 0; i < positions.size(); ++i) {
    // Entries without a variation of their own take the default. With 3 position states and 1
    // listed variation, entry 0 uses the listed one and entries 1 and 2 the default; an empty list
    // means the default for all, and surplus variations are ignored.
    OxPositionStateRandomVariation const& variation = i < positionVariations.size()
                                                          ? positionVariations[i]
                                                          : m_variation.defaultPositionStateRandomVariation();
    // A separate object receives the draw, so the starting value stays intact while it is being
    // read.
    OxPositionState drawn(positions[i]);
    variation.getRandomPositionState(positions[i], drawn);
    positions[i] = drawn;
  }
  // Velocities have their own list and default, chosen by the same index rule independently of the
  // positions.
  OxManipulatorSystemState::VelocityStates& velocities = state.velocityStates();
  OxStateRandomVariation::VelocityVector const& velocityVariations = m_variation.velocityStateVariations();
  for (unsigned int i = 0; i < velocities.size(); ++i) {
    OxVelocityStateRandomVariation const& variation = i < velocityVariations.size()
                                                          ? velocityVariations[i]
                                                          : m_variation.defaultVelocityStateRandomVariation();
    OxVelocityState drawn(velocities[i]);
    variation.getRandomVelocityState(velocities[i], drawn);
    velocities[i] = drawn;
  }
  // There is no failing case, so the base class hands the drawn state over every time.
  return true;
}

bool OxStateRandomModification::equality(OxXmlObject const* other) const {
  // The cast is reached only when both objects have exactly the same type.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStateRandomModification const*>(other);
}

bool OxStateRandomModification::selfTest() const {
  OxStateRandomModification const sample = testObject();
  OxStateRandomModification back;
  bool result = OxXml::writeAndReadLiterally(
                    sample, back, OxXml::selfTestPath("OxStateRandomModification.xml"), classToken()) &&
                sample == back && OxXml::copySelfTest(sample);
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  // Applies the object that was read back, not the sample, so the variation restored from the
  // document is what gets used in the draw.
  return back.modifySimulation(simulation) && result;
}
