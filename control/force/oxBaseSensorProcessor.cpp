/*
 * Serves as the common base of simulated force sensors, joining their document members to the
 * run-time readings. For a force error, computeForceDelta() first has the concrete kind fill
 * m_readings from the simulator's active state and then passes these same readings on with the
 * desired force, so simulation must come before evaluation. The holding container, when there is
 * one, supplies the kinds for child elements and adds its schema to that of the processor.
 * Readings change inside const methods, so a const processor still carries state from one call to
 * the next.
 */
#include "control/force/oxBaseSensorProcessor.h"

#include <memory>

#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlReader.h"

namespace {
// Processors nested in processors of the documents read on this thread: a
// hostile document must not exhaust the stack.
thread_local unsigned int t_readDepth = 0;
// The counter starts at 0 and a child is read while it is below 32, so 32 levels under the
// outermost processor are read and the 33rd is refused. Each thread counts for itself.
unsigned int const kMaxReadDepth = 32;
}  // namespace

OxBaseSensorProcessor::OxBaseSensorProcessor(OxBaseSensorProcessor const& other)
    : OxBaseExpressionTreeElement(other),
      m_readings(other.m_readings),
      m_sensorFrame(other.m_sensorFrame),
      m_manipulatorIndex(other.m_manipulatorIndex),
      m_linkName(other.m_linkName),
      m_sensorReadingsReady(other.m_sensorReadingsReady) {}

OxBaseSensorProcessor& OxBaseSensorProcessor::operator=(OxBaseSensorProcessor const& other) {
  if (this != &other) {
    OxBaseExpressionTreeElement::operator=(other);
    m_readings = other.m_readings;
    m_sensorFrame = other.m_sensorFrame;
    m_manipulatorIndex = other.m_manipulatorIndex;
    m_linkName = other.m_linkName;
    m_sensorReadingsReady = other.m_sensorReadingsReady;
  }
  return *this;
}

OxBaseSensorProcessor::~OxBaseSensorProcessor() = default;

// Readings are compared as exact doubles, so a single NaN reading makes a processor unequal even
// to itself. The collision events in m_events are left out.
bool OxBaseSensorProcessor::operator==(OxBaseSensorProcessor const& other) const {
  return OxBaseExpressionTreeElement::operator==(other) && m_sensorFrame == other.m_sensorFrame &&
         m_manipulatorIndex == other.m_manipulatorIndex && m_linkName == other.m_linkName &&
         m_sensorReadingsReady == other.m_sensorReadingsReady && m_readings == other.m_readings;
}

void OxBaseSensorProcessor::registerComponents() {
  OxBaseExpressionTreeElement::registerComponents();
  registerComponent(OxControl::OxSensorFrameToken, &m_sensorFrame);
  registerComponent(OxControl::OxManipulatorIndexToken, &m_manipulatorIndex);
  registerComponent(OxControl::OxLinkNameToken, &m_linkName);
  registerComponent(OxControl::OxSensorReadingsReadyToken, &m_sensorReadingsReady);
}

bool OxBaseSensorProcessor::writeSchema(OxXmlSchema& schema) const {
  bool const result = OxBaseExpressionTreeElement::writeSchema(schema);
  OxXmlBaseVariableCompoundType const* owner = container();
  // The own result stands last in the expression so that the container's schema is written even
  // after the own one has failed.
  return (owner ? owner->writeSchema(schema) : true) && result;
}

bool OxBaseSensorProcessor::readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) {
  OxXmlBaseVariableCompoundType const* owner = container();
  if (!owner) {
    Ox::Print::instance().write(4, "Bad token: %s on line %d\n", token.c_str(), reader.lineCountOfFile());
    return false;
  }
  int const line = reader.lineCountOfFile();
  if (t_readDepth >= kMaxReadDepth) {
    Ox::Print::instance().write(
        4,
        "OxBaseSensorProcessor::readValueFromSpecialToken(): %s nested deeper than %u "
        "levels is skipped (line %d).\n",
        token.c_str(), kMaxReadDepth, line);
    // The element is left unread here, unlike the discarded processor further down, which is read
    // to its end.
    return false;
  }
  std::unique_ptr<OxXmlObject> object(owner->newObjectFromToken(token));
  auto* processor = dynamic_cast<OxBaseSensorProcessor*>(object.get());
  Ox::Print::instance().write(
      4, "OxBaseSensorProcessor::readValueFromSpecialToken(): ignored %s on line %d.\n", token.c_str(), line);
  // Covers both a token the container could make nothing of and an object of some other kind,
  // since the cast gives null for each.
  if (!processor) return false;
  // Read through so that the document goes on after it; the processor is
  // not part of this one.
  processor->setContainer(owner);
  // The count goes up only around the nested read, because that read can come back into this
  // method for a grandchild. The container set just before lets the child resolve such tokens in
  // its turn.
  ++t_readDepth;
  processor->read(reader);
  --t_readDepth;
  return true;
}

// The simulator's class belongs to a library above this one: the vptr check
// of the undefined-behaviour sanitizer would need its type information here.
__attribute__((no_sanitize("vptr"))) bool OxBaseSensorProcessor::computeForceDelta(
    OxDynamicSimulatorSystem& dynamics, OxStatedSystem const& statedSystem,
    OxDesiredForce const& desiredForce, OxGeneralForce& delta) const {
  // When simulation fails the evaluation is not reached, so this method leaves delta as the caller
  // passed it.
  if (!simulateSensorOutput(dynamics.systemActiveState(), statedSystem)) return false;
  return computeForceDeltaFromSensorReadings(statedSystem, desiredForce, m_readings, delta);
}

OxIndividualManipulator const* OxBaseSensorProcessor::sensorManipulator(
    OxStatedSystem const& statedSystem) const {
  auto const& manipulators = statedSystem.system().manipulators();
  unsigned int const index = manipulatorIndex();
  // Indices count from 0: with two manipulators, index 1 gives the second and index 2 gives null,
  // which callers have to check.
  if (index >= manipulators.size()) return nullptr;
  return &manipulators[index];
}
