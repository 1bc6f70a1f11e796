/*
 * Measures how far one end-effector is from the placement it is driven to and turns that into one
 * row of 20 values. captureFrom fetches the working state, updates the desired frame from the
 * control system, computes the actual frame from that state, and passes both errors to reached for
 * the verdict. The desired and actual frames are members, so the desired one survives from capture
 * to capture. The tolerances are the settings this class adds; they are copied, compared and
 * registered, while the frames are not.
 */
#include "simulationAnalysis/capture/oxReachTargetDataCaptureType.h"

#include "control/endEffectors/oxEndEffector.h"
#include "control/oxControlTokens.h"
#include "control/position/oxPosContSystem.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"

std::string const OxReachTargetDataCaptureType::m_theDescription = "Reach Target";

OxToken const& OxReachTargetDataCaptureType::classToken() { return OxSim::OxReachTargetDataCaptureTypeToken; }

// The position of a label is the index of the value in the row, so this list and the data indices
// in captureFrom must change together: 3 leading values, 7 desired, 7 actual and 3 flags make 20,
// which is theDataSize.
OxCaptureLabels::List OxReachTargetDataCaptureType::columnLabels() {
  return {"Target Reached",
          "Translation Error",
          "Orientation Error",
          "Desired X",
          "Desired Y",
          "Desired Z",
          "Desired Quaternion 0",
          "Desired Quaternion 1",
          "Desired Quaternion 2",
          "Desired Quaternion 3",
          "Actual X",
          "Actual Y",
          "Actual Z",
          "Actual Quaternion 0",
          "Actual Quaternion 1",
          "Actual Quaternion 2",
          "Actual Quaternion 3",
          "Hit Joint Limit",
          "Hit Singularity",
          "Collision Occurred"};
}

// m_desired and m_actual are left out on purpose of the list: a copy must not measure against a
// frame carried over from the captures of its source.
OxReachTargetDataCaptureType::OxReachTargetDataCaptureType(OxReachTargetDataCaptureType const& other)
    : OxEndEffectorCaptureKind(other),
      m_translationTolerance(other.m_translationTolerance),
      m_orientationTolerance(other.m_orientationTolerance) {}

OxReachTargetDataCaptureType& OxReachTargetDataCaptureType::operator=(
    OxReachTargetDataCaptureType const& other) {
  if (this != &other) {
    OxEndEffectorCaptureKind::operator=(other);
    m_translationTolerance = other.m_translationTolerance;
    m_orientationTolerance = other.m_orientationTolerance;
  }
  return *this;
}

// The two frames take no part, so having captured different placements does not by itself make
// them differ here.
bool OxReachTargetDataCaptureType::operator==(OxReachTargetDataCaptureType const& other) const {
  return OxDataCaptureType::operator==(other) && m_translationTolerance == other.m_translationTolerance &&
         m_orientationTolerance == other.m_orientationTolerance;
}

// Only the tolerances are added to the base's components, which come first; the frames are working
// values and stay out of the XML.
void OxReachTargetDataCaptureType::registerComponents() {
  OxDataCaptureType::registerComponents();
  registerComponent(OxSim::OxTranslationToleranceToken, &m_translationTolerance);
  registerComponent(OxSim::OxOrientationToleranceToken, &m_orientationTolerance);
}

// Both limits are inclusive. With tolerances of 0.001, errors of 0.0005 and 0.2 give 0 for an
// ordinary end-effector but 1 for a point end-effector, whose orientation is ignored.
double OxReachTargetDataCaptureType::reached(double translationError, double orientationError,
                                             double translationTolerance, double orientationTolerance,
                                             bool isPointEndEffector) {
  // Written as the comparisons that fail for NaN: a NaN translation error
  // never reaches, a NaN orientation error never withdraws.
  if (!(translationTolerance >= translationError)) return 0.0;
  if (!isPointEndEffector && orientationError > orientationTolerance) return 0.0;
  return 1.0;
}

bool OxReachTargetDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                               unsigned int e) {
  // Comes before the early returns, so a capture that stops there leaves a reset row and not the
  // values of the previous one.
  resetData();
  OxManipulatorActiveState& working = oxWorkingState(sources, m, true, m_workingState);
  OxManipulatorSources const& s = sources.of(m);
  OxIndividualManipulator const* manipulator = s.manipulator;
  if (manipulator == nullptr) return false;
  OxEndEffector const* endEffector = s.endEffector(e);
  if (endEffector == nullptr) return false;
  // Without a desired frame for e the previous one stands.
  OxCaptureSources::guideFrame(sources.control->desiredPlacementVector(), m, e, *endEffector, *manipulator,
                               working.activePositionState(), m_desired);
  // Needs the working state fetched above; the desired frame was resolved against the position
  // state of that same object, so both frames describe one row.
  endEffector->calculatePlacement(*manipulator, working, m_actual);

  Values& data = dataValues();
  double const translationError = m_actual.translation().distanceTo(m_desired.translation());
  double orientationError = 0.0;
  // Needed only as an output argument; the angle alone goes into the row.
  OxVector axis;
  m_actual.orientation().angleAxisBetween(m_desired.orientation(), orientationError, axis);
  data[1].value() = translationError;
  data[2].value() = orientationError;
  data[0].value() =
      reached(translationError, orientationError, translationTolerance(), orientationTolerance(),
              endEffector->token() == OxControl::OxPointEndEffectorToken);
  // Each placement fills 7 columns, so the desired one takes 3 to 9 and the actual one 10 to 16,
  // right up to the flags at 17.
  storePlacement(m_desired, 3);
  storePlacement(m_actual, 10);

  OxPositionControlSystem::PropagationResults const& results = sources.control->propagationResultDataVector();
  // Tested only now so that the placement columns are already written; columns 17 to 19 then keep
  // what resetData left.
  if (m >= results.size()) return false;
  data[17].value() = results[m].hitJointLimit() ? 1.0 : 0.0;
  data[18].value() = results[m].hitSingularity() ? 1.0 : 0.0;
  data[19].value() = results[m].collisionOccurred() ? 1.0 : 0.0;
  return true;
}
