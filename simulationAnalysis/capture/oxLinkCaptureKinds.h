#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXLINKCAPTUREKINDS_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXLINKCAPTUREKINDS_H

#include <string>
#include <typeinfo>

#include "simulationAnalysis/capture/oxDataCaptureKind.h"

class OxBasePowerConverter;
class OxDcElectricMotor;

// The link-level capture kinds: quantities of one link or its joint. The
// sub-index is the link index in the manipulator's depth-first numbering.

/// The joint's entry of the last computed control inputs. Dynamic mode only.
class OxControlInputDataCaptureType : public OxDataCaptureKind<OxControlInputDataCaptureType> {
public:
  static constexpr unsigned int theLevel = linkLevel;
  static constexpr unsigned int theDataSize = 1;
  static constexpr char const* theClassName = "OxControlInputDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return {"Control Input"}; }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

/// The joint's entry of the last applied torques. Dynamic mode only.
class OxControlTorqueDataCaptureType : public OxDataCaptureKind<OxControlTorqueDataCaptureType> {
public:
  static constexpr unsigned int theLevel = linkLevel;
  static constexpr unsigned int theDataSize = 1;
  static constexpr char const* theClassName = "OxControlTorqueDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return {"Control Torque"}; }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

/// The link's external force in the simulated system active state (force, then
/// moment). Dynamic mode only.
class OxExternalForceDataCaptureType : public OxDataCaptureKind<OxExternalForceDataCaptureType> {
public:
  static constexpr unsigned int theLevel = linkLevel;
  static constexpr unsigned int theDataSize = 6;
  static constexpr char const* theClassName = "OxExternalForceDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return OxCaptureLabels::force(); }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

/// The joint's acceleration in the simulator's last acceleration state.
/// Dynamic mode only.
class OxJointAccelerationDataCaptureType : public OxDataCaptureKind<OxJointAccelerationDataCaptureType> {
public:
  static constexpr unsigned int theLevel = linkLevel;
  static constexpr unsigned int theDataSize = 1;
  static constexpr char const* theClassName = "OxJointAccelerationDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return {"Joint Acceleration"}; }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

/// The joint's position: of the simulated active state (dynamic mode) or of
/// the control state (kinematic mode).
class OxJointPositionDataCaptureType : public OxDataCaptureKind<OxJointPositionDataCaptureType> {
public:
  static constexpr unsigned int theLevel = linkLevel;
  static constexpr unsigned int theDataSize = 1;
  static constexpr char const* theClassName = "OxJointPositionDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return {"Joint Position"}; }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

/// The joint's actuator output torque in the simulator's active state. Dynamic
/// mode only.
class OxJointTorqueDataCaptureType : public OxDataCaptureKind<OxJointTorqueDataCaptureType> {
public:
  static constexpr unsigned int theLevel = linkLevel;
  static constexpr unsigned int theDataSize = 1;
  static constexpr char const* theClassName = "OxJointTorqueDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return {"Joint Torque"}; }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

/// The joint's velocity: of the simulated active state (dynamic mode); in
/// kinematic mode of the control state or of the desired-velocity-based
/// states, by the position control system's velocity return mode (any other
/// mode fails).
class OxJointVelocityDataCaptureType : public OxDataCaptureKind<OxJointVelocityDataCaptureType> {
public:
  static constexpr unsigned int theLevel = linkLevel;
  static constexpr unsigned int theDataSize = 1;
  static constexpr char const* theClassName = "OxJointVelocityDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return {"Joint Velocity"}; }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

/// The joint's motor power, joint velocity x gear ratio x applied torque / the
/// DC motor's maximum efficiency. Dynamic mode only, and only while the
/// simulation applies control torques; fails without a DC electric motor or
/// with a maximum efficiency that is not positive.
class OxMotorPowerDataCaptureType : public OxDataCaptureKind<OxMotorPowerDataCaptureType> {
public:
  static constexpr unsigned int theLevel = linkLevel;
  static constexpr unsigned int theDataSize = 1;
  static constexpr char const* theClassName = "OxMotorPowerDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return {"Motor Power"}; }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;

private:
  /// The converter as a DC motor, or null; cast again only when another
  /// converter or another type of converter comes.
  OxDcElectricMotor const* motorOf(OxBasePowerConverter const* converter);

  // The last cast, a function of the converter's address and dynamic type
  // alone, so that a copy may keep it.
  OxBasePowerConverter const* m_castConverter = nullptr;
  std::type_info const* m_castType = nullptr;
  OxDcElectricMotor const* m_castMotor = nullptr;
};

/// The force carried by the link's joint frame (local DH frame force) in the
/// simulator's active state; fails while that force is not valid. Dynamic mode
/// only.
class OxStructuralForceDataCaptureType : public OxDataCaptureKind<OxStructuralForceDataCaptureType> {
public:
  static constexpr unsigned int theLevel = linkLevel;
  static constexpr unsigned int theDataSize = 6;
  static constexpr char const* theClassName = "OxStructuralForceDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return OxCaptureLabels::force(); }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

#endif
