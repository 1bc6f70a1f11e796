/*
 * Turns the contact on one shape of a manipulator link into a single scalar reading, and that
 * reading into a force error for force control. Simulation stores the reading and raises a ready
 * flag; the error step converts the reading back to a force and lowers the flag, so a simulation
 * has to come before each error it feeds. Both are kept in the processor and change even in const
 * methods, so callers that share a processor share them too.
 */
#include "control/force/oxTouchSensorProcessor.h"

#include <cmath>
#include <typeinfo>

#include "control/force/oxDesiredForce.h"
#include "control/force/oxSensorProcessorContainer.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// The same three settings appear here, in the assignment, in the comparison and in the
// registration; a setting added to one belongs in all four.
OxTouchSensorProcessor::OxTouchSensorProcessor(OxTouchSensorProcessor const& other)
    : OxBaseSensorProcessor(other),
      m_collisionForceToReading(other.m_collisionForceToReading),
      m_readingToForce(other.m_readingToForce),
      m_sensorShapeName(other.m_sensorShapeName) {}

OxTouchSensorProcessor& OxTouchSensorProcessor::operator=(OxTouchSensorProcessor const& other) {
  if (this != &other) {
    OxBaseSensorProcessor::operator=(other);
    m_collisionForceToReading = other.m_collisionForceToReading;
    m_readingToForce = other.m_readingToForce;
    m_sensorShapeName = other.m_sensorShapeName;
  }
  return *this;
}

OxTouchSensorProcessor::~OxTouchSensorProcessor() = default;

bool OxTouchSensorProcessor::operator==(OxTouchSensorProcessor const& other) const {
  return OxBaseSensorProcessor::operator==(other) &&
         m_collisionForceToReading == other.m_collisionForceToReading &&
         m_readingToForce == other.m_readingToForce && m_sensorShapeName == other.m_sensorShapeName;
}

// The exact type match comes first because it makes the static_cast valid; an object of a derived
// class is unequal even when its fields agree.
bool OxTouchSensorProcessor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxTouchSensorProcessor const*>(other);
}

OxToken const& OxTouchSensorProcessor::classToken() { return OxControl::OxTouchSensorProcessorToken; }

void OxTouchSensorProcessor::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxTouchSensorProcessor));
  OxBaseSensorProcessor::registerComponents();
  // Ties each token to the address of a member of this very object, after the base class has
  // registered its own.
  registerComponent(OxControl::OxCollisionForceToSensorReadingConstantToken, &m_collisionForceToReading);
  registerComponent(OxControl::OxSensorReadingToForceConstantToken, &m_readingToForce);
  registerComponent(OxControl::OxSensorShapeNameToken, &m_sensorShapeName);
}

bool OxTouchSensorProcessor::simulateSensorOutput(OxSystemActiveState& activeState,
                                                  OxStatedSystem const& statedSystem) const {
  OxIndividualManipulator const* manipulator = sensorManipulator(statedSystem);
  if (!manipulator) {
    Ox::Print::instance().write(
        4, "OxTouchSensorProcessor::simulateSensorOutput(): bad manipulator index, %u.\n",
        manipulatorIndex());
    return false;
  }
  OxManipulatorLink const* link = manipulator->linkByIdentifier(linkName());
  if (!link) return false;
  OxShape const* shape = link->shapeByIdentifier(sensorShapeName());
  if (!shape) return false;

  OxManipulatorSystem const& system = statedSystem.system();
  unsigned int const count = system.manipulators().size();
  auto& states = activeState.manipulatorActiveStateVector();
  // A vector that already has one entry per manipulator is left as the caller filled it. Otherwise
  // it is filled from the stated positions; with 3 manipulators and 2 positions, the third entry
  // is given no position here.
  if (states.size() != count) {
    states.resize(count);
    auto const& positions = statedSystem.state().positionStates();
    for (unsigned int i = 0; i < count && i < positions.size(); ++i) {
      OxManipulatorActivePositionState position;
      position.setPositionState(positions[i]);
      states[i].setActivePositionState(position);
    }
  }

  // Events of an earlier call must not enter the search for the deepest one.
  m_events.clear();
  OxLinkStateCacheKey const key(static_cast<int>(manipulatorIndex()), static_cast<int>(link->linkIndex()));
  double const time = statedSystem.state().time();
  // Every event, the deepest chosen here: the shape's deepest-only query
  // makes up a contact-free event when the shape touches nothing.
  if (!shape->collisions(activeState, key, system, OxShape::OxCollisionQueryOptions(0), time, m_events))
    return false;
  // Neither the readings nor the ready flag is touched before this point, so a failed call leaves
  // both as they were.
  m_readings.resize(1);
  // No touch is a reading too, of no force: force control must be able to
  // steer the sensor towards its surface before the first contact.
  if (m_events.empty()) {
    m_readings[0] = 0.0;
    setSensorReadingsReady(true);
    return true;
  }
  OxShapeCollisionEvent const* deepest = &m_events[0];
  // Sizes are compared, so the sign of a depth does not matter, and a tie keeps the earlier event:
  // depths -2, 5 and -5 pick the second.
  for (OxShapeCollisionEvent const& event : m_events)
    if (std::fabs(event.penetrationDepth()) > std::fabs(deepest->penetrationDepth())) deepest = &event;
  // Forces of several contacts are not summed. A linear force of (3, 0, 4) has size 5, which a
  // constant of 0.1 turns into a reading of 0.5.
  m_readings[0] = deepest->linkCollisionForce().linear().mag() * collisionForceToSensorReadingConstant();
  setSensorReadingsReady(true);
  return true;
}

bool OxTouchSensorProcessor::computeForceDelta(OxStatedSystem const& statedSystem,
                                               OxDesiredForce const& desiredForce,
                                               OxGeneralForce& delta) const {
  if (!sensorReadingsReady()) return false;
  bool const result = computeForceDeltaFromSensorReadings(statedSystem, desiredForce, m_readings, delta);
  // Lowered whatever the result was, so a failed computation uses up the reading as well.
  setSensorReadingsReady(false);
  return result;
}

bool OxTouchSensorProcessor::computeForceDeltaFromSensorReadings(OxStatedSystem const&,
                                                                 OxDesiredForce const& desiredForce,
                                                                 Readings const& readings,
                                                                 OxGeneralForce& delta) const {
  if (readings.empty()) {
    Ox::Print::instance().write(
        4,
        "OxTouchSensorProcessor::computeForceDeltaFromSensorReadings(): sensor readings vector is empty.\n");
    return false;
  }
  // The direction of the desired force is dropped. Desired size 8, reading 0.5 and constant 10
  // give 8 - 5 = 3 along z; a desired size of 2 gives -3, which points the other way.
  double const shortfall = desiredForce.force().linear().mag() - readings[0] * sensorReadingToForceConstant();
  OxVector const z = sensorFrame().orientation() * OxVector(0, 0, 1);
  delta.linear() = z * shortfall;
  return true;
}

OxTouchSensorProcessor OxTouchSensorProcessor::testObject() {
  OxTouchSensorProcessor processor;
  processor.setLinkName("link-6");
  processor.setManipulatorIndex(0);
  processor.setSensorShapeName("sensor");
  return processor;
}

bool OxTouchSensorProcessor::selfTest() const {
  // Placed in a container, as documents hold it.
  OxSensorProcessorContainer container;
  // The test writes and reads the fixed test object, so its outcome does not depend on the
  // settings of the object it is called on.
  container.setTopElement(testObject());
  return OxXml::roundTripSelfTest(container, "OxTouchSensorProcessor.xml",
                                  OxSensorProcessorContainer::classToken());
}
