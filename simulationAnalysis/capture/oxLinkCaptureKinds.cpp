/*
 * Stores one joint or link quantity of one manipulator in the capture object's own data and
 * returns false when that quantity cannot be had. The motor power kind picks the sources itself,
 * because it combines several of them; the other kinds hand captureFromSources a lambda that reads
 * a single source of manipulator m. Inside the lambdas, scalar joint quantities go through
 * storeEntry and forces through storeSix. The sources are only read, so the state that changes is
 * the captured data and, for motor power, a remembered cast. OxLinkDataCapture resolves a link's
 * name to the index j before it calls captureFrom.
 */
#include "simulationAnalysis/capture/oxLinkCaptureKinds.h"

#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/state/oxManipActiveDynamicsStates.h"
#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"

// These strings are objects with static storage, so the initialiser of a static object in another
// translation unit cannot count on them being constructed yet.
std::string const OxControlInputDataCaptureType::m_theDescription = "Control Input";
std::string const OxControlTorqueDataCaptureType::m_theDescription = "Control Torques";
std::string const OxExternalForceDataCaptureType::m_theDescription = "External Forces";
std::string const OxJointAccelerationDataCaptureType::m_theDescription = "Joint Accelerations";
std::string const OxJointPositionDataCaptureType::m_theDescription = "Joint Positions";
std::string const OxJointTorqueDataCaptureType::m_theDescription = "Joint Torques";
std::string const OxJointVelocityDataCaptureType::m_theDescription = "Joint Velocities";
std::string const OxMotorPowerDataCaptureType::m_theDescription = "Motor Power";
std::string const OxStructuralForceDataCaptureType::m_theDescription = "Structural Forces";

// A capture kind is chosen by its token: OxLinkDataCapture::testObject, for example, passes such
// OxSim tokens to addDataCaptureType. Every class therefore has to return the token of its own
// name.
OxToken const& OxControlInputDataCaptureType::classToken() {
  return OxSim::OxControlInputDataCaptureTypeToken;
}
OxToken const& OxControlTorqueDataCaptureType::classToken() {
  return OxSim::OxControlTorqueDataCaptureTypeToken;
}
OxToken const& OxExternalForceDataCaptureType::classToken() {
  return OxSim::OxExternalForceDataCaptureTypeToken;
}
OxToken const& OxJointAccelerationDataCaptureType::classToken() {
  return OxSim::OxJointAccelerationDataCaptureTypeToken;
}
OxToken const& OxJointPositionDataCaptureType::classToken() {
  return OxSim::OxJointPositionDataCaptureTypeToken;
}
OxToken const& OxJointTorqueDataCaptureType::classToken() { return OxSim::OxJointTorqueDataCaptureTypeToken; }
OxToken const& OxJointVelocityDataCaptureType::classToken() {
  return OxSim::OxJointVelocityDataCaptureTypeToken;
}
OxToken const& OxMotorPowerDataCaptureType::classToken() { return OxSim::OxMotorPowerDataCaptureTypeToken; }
OxToken const& OxStructuralForceDataCaptureType::classToken() {
  return OxSim::OxStructuralForceDataCaptureTypeToken;
}

bool OxControlInputDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                unsigned int j) {
  // The mode flag belongs to OxCaptureSources, while the lambda is handed the sources of one
  // manipulator, so the flag is copied out and captured by value.
  bool const dynamic = sources.dynamic;
  return captureFromSources(sources, m, [this, dynamic, j](OxManipulatorSources const& s) {
    // The flag is tested first: in kinematic mode storeEntry is not even called and the capture
    // fails.
    return dynamic && storeEntry(s.jointControlInputs, j);
  });
}

bool OxControlTorqueDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                 unsigned int j) {
  bool const dynamic = sources.dynamic;
  return captureFromSources(sources, m, [this, dynamic, j](OxManipulatorSources const& s) {
    return dynamic && storeEntry(s.appliedJointTorques, j);
  });
}

bool OxExternalForceDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                 unsigned int j) {
  bool const dynamic = sources.dynamic;
  return captureFromSources(sources, m, [this, dynamic, j](OxManipulatorSources const& s) {
    std::vector<OxGeneralForce> const* links = s.externalLinkForces;
    // The null test has to come before size(). As j is unsigned, the upper bound is the only one
    // needed: with 4 forces, j = 3 is stored and j = 4 fails.
    if (!dynamic || links == nullptr || j >= links->size()) return false;
    storeSix((*links)[j]);
    return true;
  });
}

bool OxJointAccelerationDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                     unsigned int j) {
  bool const dynamic = sources.dynamic;
  return captureFromSources(sources, m, [this, dynamic, j](OxManipulatorSources const& s) {
    return dynamic && storeEntry(s.jointAccelerations, j);
  });
}

bool OxJointPositionDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                 unsigned int j) {
  // Positions are read in both modes, so the lambda has no mode test; which state jointPositions
  // refers to was settled when the sources were resolved.
  return captureFromSources(
      sources, m, [this, j](OxManipulatorSources const& s) { return storeEntry(s.jointPositions, j); });
}

bool OxJointTorqueDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                               unsigned int j) {
  bool const dynamic = sources.dynamic;
  return captureFromSources(sources, m, [this, dynamic, j](OxManipulatorSources const& s) {
    return dynamic && storeEntry(s.actuatorOutputTorques, j);
  });
}

bool OxJointVelocityDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                 unsigned int j) {
  return captureFromSources(
      sources, m, [this, j](OxManipulatorSources const& s) { return storeEntry(s.jointVelocities, j); });
}

// Needs the torque, the velocity and the link's actuator together, so it checks every input itself
// before computing and writes the value only as the last step.
bool OxMotorPowerDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                              unsigned int j) {
  // Runs ahead of every return, so a capture that fails leaves the data as this call set it and
  // not with the power of an earlier row.
  resetData();
  if (!sources.dynamic || !sources.useControlTorques) return false;
  OxManipulatorSources const& s = sources.of(m);
  if (s.appliedJointTorques == nullptr || s.jointVelocities == nullptr || s.manipulator == nullptr)
    return false;
  OxManipulatorSources::Reals const& torques = *s.appliedJointTorques;
  OxManipulatorSources::Reals const& velocities = *s.jointVelocities;
  // The two arrays and the manipulator's joint count are separate sources and are not assumed to
  // agree. With 6 torques but 5 velocities, j = 5 fails here instead of reading past the
  // velocities.
  if (j >= torques.size() || j >= velocities.size() || j >= s.manipulator->jointDof()) return false;
  OxManipulatorLink const* link = s.manipulator->linkByIndex(j);
  if (link == nullptr) return false;
  OxJointActuator const& actuator = link->jointActuator();
  OxDcElectricMotor const* motor = motorOf(actuator.powerConverterContainer().element());
  if (motor == nullptr) return false;
  // A motor read from a document may carry an efficiency of 0 or less; the
  // power is then undefined rather than infinite or of the wrong sign.
  double const efficiency = motor->maxEfficiency();
  // Written as a negated comparison so that a NaN efficiency is refused too: NaN > 0.0 is false,
  // whereas a test for efficiency <= 0.0 would let it through.
  if (!(efficiency > 0.0)) return false;
  // A velocity of 2, a gear ratio of 50, a torque of 3 and an efficiency of 0.8 give 2 * 50 * 3 /
  // 0.8 = 375. The sign is kept: a velocity of -2 gives -375.
  dataValues()[0].value() = velocities[j].value() * actuator.gearRatio() * torques[j].value() / efficiency;
  return true;
}

OxDcElectricMotor const* OxMotorPowerDataCaptureType::motorOf(OxBasePowerConverter const* converter) {
  // Must precede the typeid below, which throws std::bad_typeid when applied to a dereferenced
  // null pointer.
  if (converter == nullptr) return nullptr;
  std::type_info const& type = typeid(*converter);
  // The address alone would not do: a new converter of another type may be created where an old
  // one was destroyed. Comparing type_info addresses errs on the harmless side, since two objects
  // for the same type merely cause one more cast.
  if (converter != m_castConverter || &type != m_castType) {
    m_castConverter = converter;
    m_castType = &type;
    // A failed cast is remembered as null, so a converter that is no DC motor is not cast again
    // for every row either.
    m_castMotor = dynamic_cast<OxDcElectricMotor const*>(converter);
  }
  return m_castMotor;
}

bool OxStructuralForceDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                   unsigned int j) {
  bool const dynamic = sources.dynamic;
  return captureFromSources(sources, m, [this, dynamic, j](OxManipulatorSources const& s) {
    std::vector<OxLinkForceState> const* links = s.linkForceStates;
    if (!dynamic || links == nullptr || j >= links->size()) return false;
    // Entries of a vector are of exactly their type: qualified calls spare
    // the dispatch.
    OxLinkForceState const& entry = (*links)[j];
    // The force is read only after its validity flag, so an entry with an outdated force fails
    // rather than being recorded.
    if (!entry.OxLinkForceState::localDhValid()) return false;
    storeSix(entry.OxLinkForceState::dhFrameForceInLocal());
    return true;
  });
}
