#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXMANIPULATORCAPTUREKINDS_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXMANIPULATORCAPTUREKINDS_H

#include <string>

#include "manipulator/state/oxManipActiveState.h"
#include "simulationAnalysis/capture/oxDataCaptureKind.h"

// The manipulator-level capture kinds: quantities of a manipulator's base or
// of the whole manipulator. The sub-index is ignored.

/// The base's general acceleration from the last acceleration state of the
/// manipulator's simulator (linear, then angular). Dynamic mode only.
class OxBaseAccelerationDataCaptureType : public OxDataCaptureKind<OxBaseAccelerationDataCaptureType> {
public:
  static constexpr unsigned int theLevel = manipulatorLevel;
  static constexpr unsigned int theDataSize = 6;
  static constexpr char const* theClassName = "OxBaseAccelerationDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return OxCaptureLabels::motion(); }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

/// The base placement (translation, then quaternion q0 first): of the
/// simulated active state in dynamic mode, of the control state in
/// kinematic mode.
class OxBasePositionDataCaptureType : public OxDataCaptureKind<OxBasePositionDataCaptureType> {
public:
  static constexpr unsigned int theLevel = manipulatorLevel;
  static constexpr unsigned int theDataSize = 7;
  static constexpr char const* theClassName = "OxBasePositionDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return OxCaptureLabels::placement(); }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

/// The base's general velocity, from the same sources as the base position.
class OxBaseVelocityDataCaptureType : public OxDataCaptureKind<OxBaseVelocityDataCaptureType> {
public:
  static constexpr unsigned int theLevel = manipulatorLevel;
  static constexpr unsigned int theDataSize = 6;
  static constexpr char const* theClassName = "OxBaseVelocityDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return OxCaptureLabels::motion(); }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

/// The manipulator's centre of mass in the system frame, computed on a
/// working state holding the positions of the simulator's active state
/// (dynamic mode) or of the control state (kinematic mode), so that no
/// source is handed to the computation, which may change it. The working
/// state is neither written, copied nor compared.
class OxCenterOfMassDataCaptureType : public OxDataCaptureKind<OxCenterOfMassDataCaptureType> {
public:
  static constexpr unsigned int theLevel = manipulatorLevel;
  static constexpr unsigned int theDataSize = 3;
  static constexpr char const* theClassName = "OxCenterOfMassDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return {"X", "Y", "Z"}; }

  OxCenterOfMassDataCaptureType() = default;
  OxCenterOfMassDataCaptureType(OxCenterOfMassDataCaptureType const& other) : OxDataCaptureKind(other) {}
  OxCenterOfMassDataCaptureType& operator=(OxCenterOfMassDataCaptureType const& other) {
    OxDataCaptureKind::operator=(other);
    return *this;
  }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;

private:
  OxManipulatorActiveState m_workingState;
};

#endif
