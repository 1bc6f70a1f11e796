/*
 * Simulates a force-torque sensor from the wrench at a link's joint and compares its readings with
 * a desired force. Simulation stores six readings and marks them ready; the three-argument error
 * computation consumes that mark, so the two must alternate. The readings and the mark change
 * inside const methods, which makes a processor stateful even through a const reference.
 */
#include "control/force/oxSixAxisSensorProcessor.h"

#include <typeinfo>

#include "control/force/oxDesiredForce.h"
#include "control/force/oxSensorProcessorContainer.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSixAxisSensorProcessor::~OxSixAxisSensorProcessor() = default;

bool OxSixAxisSensorProcessor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSixAxisSensorProcessor const*>(other);
}

OxToken const& OxSixAxisSensorProcessor::classToken() { return OxControl::OxSixAxisSensorProcessorToken; }

// Every check comes before the first write, so a failed call leaves earlier readings and their
// ready mark as they were.
bool OxSixAxisSensorProcessor::simulateSensorOutput(OxSystemActiveState& activeState,
                                                    OxStatedSystem const& statedSystem) const {
  unsigned int const index = manipulatorIndex();
  OxIndividualManipulator const* manipulator = sensorManipulator(statedSystem);
  if (!manipulator) {
    Ox::Print::instance().write(
        4, "OxSixAxisSensorProcessor::simulateSensorOutput(): bad manipulator index, %u.\n", index);
    return false;
  }
  OxManipulatorLink const* link = manipulator->linkByIdentifier(linkName());
  if (!link) {
    Ox::Print::instance().write(4, "OxSixAxisSensorProcessor::simulateSensorOutput(): bad link name, %s.\n",
                                linkName().c_str());
    return false;
  }
  auto& states = activeState.manipulatorActiveStateVector();
  auto const& forces = activeState.generalForceVector();
  // The index was resolved against the stated system, but the active state has its own lists, so
  // both sizes are checked before either is indexed.
  if (index >= states.size() || index >= forces.size()) {
    Ox::Print::instance().write(4,
                                "OxSixAxisSensorProcessor::simulateSensorOutput(): the active state has no "
                                "forces of manipulator %u.\n",
                                index);
    return false;
  }
  OxGeneralForce const& wrench = link->dhFrameForceInLocal(forces[index], states[index]);
  m_readings.resize(6);
  for (unsigned int i = 0; i < 6; ++i) m_readings[i] = -wrench[i];
  // Marked ready only once all six values are stored, since computeForceDelta() relies on this
  // mark alone.
  setSensorReadingsReady(true);
  return true;
}

bool OxSixAxisSensorProcessor::computeForceDelta(OxStatedSystem const& statedSystem,
                                                 OxDesiredForce const& desiredForce,
                                                 OxGeneralForce& delta) const {
  // Returns without a message and leaves delta untouched; a second call after one simulation ends
  // here.
  if (!sensorReadingsReady()) return false;
  bool const result = computeForceDeltaFromSensorReadings(statedSystem, desiredForce, m_readings, delta);
  // Cleared whether or not the computation succeeded, so a reading of the wrong size is used up as
  // well and a new simulation is needed before the next try.
  setSensorReadingsReady(false);
  return result;
}

// Works on the readings passed in and ignores both the ready mark and the stated system, so it can
// be called with readings from elsewhere. On a wrong size delta keeps its old values.
bool OxSixAxisSensorProcessor::computeForceDeltaFromSensorReadings(OxStatedSystem const&,
                                                                   OxDesiredForce const& desiredForce,
                                                                   Readings const& readings,
                                                                   OxGeneralForce& delta) const {
  if (readings.size() != 6) {
    Ox::Print::instance().write(
        4,
        "OxSixAxisSensorProcessor::computeForceDeltaFromSensorReadings(): sensor readings "
        "vector is the wrong size (%d instead of %d).\n",
        static_cast<int>(readings.size()), 6);
    return false;
  }
  OxGeneralForce const& desired = desiredForce.force();
  // A reading of 3 against a desired 5 gives -2, a negative error while the measured component is
  // below the desired one.
  for (unsigned int i = 0; i < 6; ++i) delta.setScalarValue(i, readings[i] - desired[i]);
  return true;
}

OxSixAxisSensorProcessor OxSixAxisSensorProcessor::testObject() {
  OxSixAxisSensorProcessor processor;
  processor.setLinkName("link-6");
  processor.setManipulatorIndex(0);
  return processor;
}

bool OxSixAxisSensorProcessor::selfTest() const {
  OxSensorProcessorContainer container;
  // The round trip goes through a container so that reading back also exercises creation of the
  // processor by its element name.
  container.setTopElement(testObject());
  return OxXml::roundTripSelfTest(container, "OxSixAxisSensorProcessor.xml",
                                  OxSensorProcessorContainer::classToken());
}
