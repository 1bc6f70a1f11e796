#include "simulation/control/oxFeedforwardManipJointController.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

struct OxFeedforwardManipulatorJointController::Workspace {
  OxManipulatorExternalForce externalForce;
  OxAccelerationState desiredAcceleration;
  OxTotalTorqueTool totalTorqueTool;
  std::vector<bool> servoOn;
  OxCrbiAccelerationTool crbiTool;
};

OxFeedforwardManipulatorJointController::OxFeedforwardManipulatorJointController() = default;

OxFeedforwardManipulatorJointController::OxFeedforwardManipulatorJointController(
    OxFeedforwardManipulatorJointController const& other)
    : OxBaseManipulatorJointController(other),
      m_collection(other.m_collection),
      m_defaultController(other.m_defaultController) {}

OxFeedforwardManipulatorJointController::~OxFeedforwardManipulatorJointController() = default;

OxFeedforwardManipulatorJointController& OxFeedforwardManipulatorJointController::operator=(
    OxFeedforwardManipulatorJointController const& other) {
  if (this != &other) {
    OxBaseManipulatorJointController::operator=(other);
    m_collection = other.m_collection;
    m_defaultController = other.m_defaultController;
  }
  return *this;
}

bool OxFeedforwardManipulatorJointController::operator==(
    OxFeedforwardManipulatorJointController const& other) const {
  return OxBaseManipulatorJointController::operator==(other) && m_collection == other.m_collection &&
         m_defaultController == other.m_defaultController;
}

OxFeedforwardManipulatorJointController::Workspace& OxFeedforwardManipulatorJointController::workspace()
    const {
  if (!m_workspace) m_workspace.reset(new Workspace);
  return *m_workspace;
}

OxIndividualJointController const& OxFeedforwardManipulatorJointController::servoFor(
    std::string const& label) const {
  // The key is reused so that looking a label up allocates nothing.
  m_lookupKey.value() = label;
  OxIndividualJointController const* servo = m_collection.lookupPointer(m_lookupKey);
  return servo != nullptr ? *servo : m_defaultController;
}

void OxFeedforwardManipulatorJointController::calculateControlTorques(
    OxPositionState const& actualPosition, OxVelocityState const& actualVelocity,
    OxPositionState const& desiredPosition, OxVelocityState const& desiredVelocity,
    OxIndividualManipulator const& manipulator, OxStatedSystem const& stated,
    OxManipulatorTorque& torque) const {
  OxPositionState::JointVector const& q = actualPosition.jointPositions();
  OxPositionState::JointVector const& qd = desiredPosition.jointPositions();
  OxVelocityState::JointVector const& v = actualVelocity.jointVelocities();
  OxVelocityState::JointVector const& vd = desiredVelocity.jointVelocities();
  unsigned int const n = std::min({q.size(), qd.size(), v.size(), vd.size()});

  OxManipulatorTorque::JointVector& tau = torque.jointTorques();
  tau.resize(n);
  Workspace& work = workspace();
  work.externalForce.resize(q.size());
  if (!isOn()) {
    for (unsigned int i = 0; i < n; ++i) tau[i].value() = 0.0;
    return;
  }

  OxAccelerationState::JointVector& a = work.desiredAcceleration.jointAccelerations();
  a.resize(n);
  work.servoOn.resize(n, false);
  // Without entries every joint has the default servo: no label to look up.
  bool const defaultsOnly = m_collection.size() == 0;
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = defaultsOnly ? nullptr : manipulator.linkByIndex(i);
    OxIndividualJointController const& servo =
        link != nullptr ? servoFor(link->label()) : m_defaultController;
    a[i].value() = servo.control(q[i].value(), qd[i].value(), v[i].value(), vd[i].value(), 0.0);
    work.servoOn[i] = servo.isOn();
  }

  if (anyTorqueSpecified()) {
    // The hybrid tool writes the computed torques motor-side already.
    work.crbiTool.hybridTorqueAcceleration(stated, manipulator, actualPosition, actualVelocity,
                                           work.externalForce, specifyControlTorqueFlags(), torque,
                                           work.desiredAcceleration, nullptr, true);
    return;
  }

  work.totalTorqueTool.setManipulator(&manipulator);
  work.totalTorqueTool.setPositionState(actualPosition);
  work.totalTorqueTool.setVelocityState(actualVelocity);
  // The up-gravity as the base's acceleration goes in with the joints'
  // accelerations: setting it on the tool afterwards would copy the whole
  // acceleration state in twice more. The record's own base acceleration,
  // which the hybrid path reads, is put back once the tool has its copy.
  OxGeneralMotion const kept = work.desiredAcceleration.generalAcceleration();
  work.desiredAcceleration.setGeneralAcceleration(
      OxGeneralMotion(stated.system().environment().upGravityVector(), OxVector(0.0, 0.0, 0.0)));
  work.totalTorqueTool.setAccelerationState(work.desiredAcceleration);
  work.desiredAcceleration.setGeneralAcceleration(kept);
  work.totalTorqueTool.setTotalTorqueType(OxTotalTorqueTool::withLinearTorque);
  // The tool's record stays valid until its next call: read it in place.
  OxManipulatorTorque const& inverse =
      manipulator.isFixedBase() ? work.totalTorqueTool.torques(work.externalForce, nullptr)
                                : work.totalTorqueTool.torquesNoBaseForce(work.externalForce, nullptr);
  OxManipulatorTorque::JointVector const& total = inverse.jointTorques();
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    double const gearRatio = link != nullptr ? link->jointActuator().gearRatio() : 0.0;
    bool const drives = link != nullptr && gearRatio != 0.0 && work.servoOn[i] && i < total.size();
    tau[i].value() = drives ? total[i].value() / gearRatio : 0.0;
  }
}

void OxFeedforwardManipulatorJointController::calculateControlInputs(
    OxPositionState const& actualPosition, OxVelocityState const& actualVelocity,
    OxPositionState const& desiredPosition, OxVelocityState const& desiredVelocity,
    OxIndividualManipulator const& manipulator, OxStatedSystem const& stated,
    OxManipulatorControlInput& input) const {
  controlInputsFromTorques(actualPosition, actualVelocity, desiredPosition, desiredVelocity, manipulator,
                           stated, input);
}

void OxFeedforwardManipulatorJointController::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxFeedforwardManipulatorJointController));
  OxBaseManipulatorJointController::registerComponents();
  registerComponent(OxSim::OxJointControllerCollectionToken, &m_collection);
  registerComponent(OxSim::OxDefaultJointControllerToken, &m_defaultController);
}

bool OxFeedforwardManipulatorJointController::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxFeedforwardManipulatorJointController const*>(other);
}

OxToken const& OxFeedforwardManipulatorJointController::classToken() {
  return OxSim::OxFeedforwardManipulatorJointControllerToken;
}

OxFeedforwardManipulatorJointController OxFeedforwardManipulatorJointController::testObject() {
  OxFeedforwardManipulatorJointController controller = testObject2();
  CollectionMap collection;
  char key[32];
  for (unsigned int i = 0; i < 12; ++i) {
    std::snprintf(key, sizeof key, "link-%u", i);
    collection.add(OxXmlBasicType<std::string>(key), OxIndividualJointController::testObject());
  }
  controller.setJointControllerCollection(collection);
  return controller;
}

OxFeedforwardManipulatorJointController OxFeedforwardManipulatorJointController::testObject2() {
  OxFeedforwardManipulatorJointController controller;
  controller.setIsOn(true);
  controller.setDefaultJointController(OxIndividualJointController::testObject());
  return controller;
}

bool OxFeedforwardManipulatorJointController::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxFeedforwardManipulatorJointController.xml", classToken());
}
