/*
 * Computes motor-side joint torques from gravity compensation and per-link servos, and turns them
 * into control inputs through the inherited controlInputsFromTorques. A torque computation takes
 * the gravity torques for the actual position, then looks up each link's servo by label, adds its
 * share and divides by the gear ratio. The gravity tool, its last result and the lookup key are
 * scratch members that a const computation overwrites, so they take no part in copying or
 * comparison.
 */
#include "simulation/control/oxManipJointController.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// Defined here, not defaulted in the class: the reader's `new T()` would
// otherwise zero the whole object before building it.
OxManipulatorJointController::OxManipulatorJointController() = default;

// The gravity tool is held by unique_ptr and starts empty here; the copy makes its own at its
// first torque computation while switched on.
OxManipulatorJointController::OxManipulatorJointController(OxManipulatorJointController const& other)
    : OxBaseManipulatorJointController(other), m_collection(other.m_collection) {}

OxManipulatorJointController::~OxManipulatorJointController() = default;

OxManipulatorJointController& OxManipulatorJointController::operator=(
    OxManipulatorJointController const& other) {
  if (this != &other) {
    OxBaseManipulatorJointController::operator=(other);
    // The work members stay as they are: the next computation brings manipulator, position and
    // gravity vector up to date before it reads a result.
    m_collection = other.m_collection;
  }
  return *this;
}

bool OxManipulatorJointController::operator==(OxManipulatorJointController const& other) const {
  return OxBaseManipulatorJointController::operator==(other) && m_collection == other.m_collection;
}

bool OxManipulatorJointController::torqueGivenElsewhere(unsigned int i) const {
  if (!anyTorqueSpecified()) return false;
  // Reached with at least one flag set. With flags {true, false}, joint 0 is given elsewhere,
  // joint 1 is not, and joint 2 lies past the list and counts as given, so its servo is left out.
  std::vector<bool> const& flags = specifyControlTorqueFlags();
  return i >= flags.size() || flags[i];
}

void OxManipulatorJointController::calculateControlTorques(OxPositionState const& actualPosition,
                                                           OxVelocityState const& actualVelocity,
                                                           OxPositionState const& desiredPosition,
                                                           OxVelocityState const& desiredVelocity,
                                                           OxIndividualManipulator const& manipulator,
                                                           OxStatedSystem const& stated,
                                                           OxManipulatorTorque& torque) const {
  OxPositionState::JointVector const& q = actualPosition.jointPositions();
  OxPositionState::JointVector const& qd = desiredPosition.jointPositions();
  OxVelocityState::JointVector const& v = actualVelocity.jointVelocities();
  OxVelocityState::JointVector const& vd = desiredVelocity.jointVelocities();
  // The shortest vector sets the joint count, so no index below runs past an input; sizes 7, 7, 7
  // and 6 give n = 6, and the torque vector is resized to 6 as well.
  unsigned int const n = std::min({q.size(), qd.size(), v.size(), vd.size()});

  OxManipulatorTorque::JointVector& tau = torque.jointTorques();
  tau.resize(n);
  // Switched off means zero torque for each joint, gravity compensation included, and no gravity
  // tool is made.
  if (!isOn()) {
    for (unsigned int i = 0; i < n; ++i) tau[i].value() = 0.0;
    return;
  }

  // Value-initialised, as the member was in a controller the reader made.
  if (!m_gravityTool) m_gravityTool = std::make_unique<OxGravitationalTorqueTool>();
  OxGravitationalTorqueTool& gravity = *m_gravityTool;
  // The manipulator is compared by address and handed over when it differs; position and gravity
  // vector can change between calls and are set each time.
  if (gravity.manipulator() != &manipulator) gravity.setManipulator(&manipulator);
  gravity.setPositionState(actualPosition);
  gravity.setGravityVector(stated.system().environment().upGravityVector());
  m_gravityTorques = gravity.gravitationalTorques(nullptr);
  // The first column of row i is joint i's gravity torque; a missing or empty row counts as 0.
  for (unsigned int i = 0; i < n; ++i)
    tau[i].value() =
        i < m_gravityTorques.rows() && !m_gravityTorques[i].empty() ? m_gravityTorques[i][0] : 0.0;

  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    // Without a link there is neither a label to look up nor a gear ratio, so the joint keeps its
    // gravity torque undivided.
    if (link == nullptr) continue;
    m_lookupKey.value() = link->label();
    OxIndividualJointController const* servo = m_collection.lookupPointer(m_lookupKey);
    // The servo's own limits bound its share; gravity compensation comes on top.
    if (servo != nullptr && !torqueGivenElsewhere(i))
      tau[i].value() += servo->control(q[i].value(), qd[i].value(), v[i].value(), vd[i].value(), 0.0);
    double const gearRatio = link->jointActuator().gearRatio();
    // With gravity torque 10, servo torque 5 and gear ratio 50 the result is 15 / 50 = 0.3; if the
    // joint's torque is given elsewhere it is 10 / 50 = 0.2.
    if (gearRatio != 0.0) tau[i].value() /= gearRatio;
  }
}

void OxManipulatorJointController::calculateControlInputs(OxPositionState const& actualPosition,
                                                          OxVelocityState const& actualVelocity,
                                                          OxPositionState const& desiredPosition,
                                                          OxVelocityState const& desiredVelocity,
                                                          OxIndividualManipulator const& manipulator,
                                                          OxStatedSystem const& stated,
                                                          OxManipulatorControlInput& input) const {
  controlInputsFromTorques(actualPosition, actualVelocity, desiredPosition, desiredVelocity, manipulator,
                           stated, input);
}

void OxManipulatorJointController::registerComponents() {
  OxBaseManipulatorJointController::registerComponents();
  registerComponent(OxSim::OxJointControllerCollectionToken, &m_collection);
}

bool OxManipulatorJointController::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorJointController const*>(other);
}

OxToken const& OxManipulatorJointController::classToken() { return OxSim::OxManipulatorJointControllerToken; }

OxManipulatorJointController OxManipulatorJointController::testObject() {
  OxManipulatorJointController controller;
  controller.setIsOn(true);
  CollectionMap collection;
  char key[32];
  for (unsigned int i = 0; i < 12; ++i) {
    std::snprintf(key, sizeof key, "link-%u", i);
    collection.add(OxXmlBasicType<std::string>(key), OxIndividualJointController::testObject());
  }
  controller.setJointControllerCollection(collection);
  return controller;
}

bool OxManipulatorJointController::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorJointController.xml", classToken());
}
