/*
 * Runs the joint controllers of a system of manipulators, pairing the two by index. A control step
 * goes through calculateControlTorques(), which hands a controller the actual state, or a noisy
 * copy made with sense(), together with the desired state; calculateControlInputs() wraps that
 * step and passes the torques on as inputs. The controller list is filled by its setter, by
 * merging or by reading a document. Old-form entries are a transit stage:
 * setManipulatorJointControllers() and read() hand them to convertOldFormToNew(), which empties
 * them again.
 */
#include "simulation/control/oxJointControllerSystem.h"

#include <algorithm>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// The sensed states are left out because a noisy control step assigns them before it reads them;
// they carry nothing from one step to the next.
OxJointControllerSystem::OxJointControllerSystem(OxJointControllerSystem const& other)
    : OxBaseJointControllerSystem(other),
      m_oldForm(other.m_oldForm),
      m_controllers(other.m_controllers),
      m_noiseFlag(other.m_noiseFlag),
      m_positionSigmas(other.m_positionSigmas),
      m_velocitySigmas(other.m_velocitySigmas) {}

OxJointControllerSystem::~OxJointControllerSystem() = default;

OxJointControllerSystem& OxJointControllerSystem::operator=(OxJointControllerSystem const& other) {
  if (this != &other) {
    OxBaseJointControllerSystem::operator=(other);
    m_oldForm = other.m_oldForm;
    m_controllers = other.m_controllers;
    m_noiseFlag = other.m_noiseFlag;
    m_positionSigmas = other.m_positionSigmas;
    m_velocitySigmas = other.m_velocitySigmas;
  }
  return *this;
}

bool OxJointControllerSystem::operator==(OxJointControllerSystem const& other) const {
  return OxBaseJointControllerSystem::operator==(other) && m_controllers == other.m_controllers &&
         m_noiseFlag == other.m_noiseFlag && m_positionSigmas == other.m_positionSigmas &&
         m_velocitySigmas == other.m_velocitySigmas;
}

void OxJointControllerSystem::sense(RealVector const& actual, RealVector const* sigmas, double fallback,
                                    RealVector& sensed) {
  unsigned int const count = actual.size();
  sensed.resize(count);
  // A missing list counts as an empty one. With sigmas {0.02} and three joints, joint 0 uses 0.02
  // and joints 1 and 2 use the fallback; sigmas beyond the joint count are ignored.
  unsigned int const given = sigmas != nullptr ? sigmas->size() : 0u;
  for (unsigned int j = 0; j < count; ++j) {
    double const sigma = j < given ? (*sigmas)[j].value() : fallback;
    sensed[j].value() = OxRandom::normalRandom(actual[j].value(), sigma);
  }
}

void OxJointControllerSystem::calculateControlTorques(OxStatedSystem const& stated,
                                                      OxManipulatorSystemState const& desired,
                                                      OxXmlVectorType<OxManipulatorTorque>& torques) const {
  OxManipulatorSystem const& system = stated.system();
  unsigned int const m = system.numberOfManipulators();
  while (torques.size() < m) torques.pushBack(OxManipulatorTorque::nullObject());
  // Three manipulators with two controllers and three desired positions give n = 2. The third
  // torque record then keeps what the caller passed in, or the null record just added, so a reused
  // vector can hold values from an earlier step there.
  unsigned int const n = std::min({m, m_controllers.size(), desired.positionStates().size()});

  OxManipulatorSystemState const& actual = stated.state();
  for (unsigned int i = 0; i < n; ++i) {
    // A manipulator without the states to control it is left alone.
    if (i >= actual.positionStates().size() || i >= actual.velocityStates().size() ||
        i >= desired.velocityStates().size())
      continue;
    OxPositionState const& position = actual.positionStates()[i];
    OxVelocityState const& velocity = actual.velocityStates()[i];
    OxBaseManipulatorJointController const& controller = m_controllers[i];
    OxIndividualManipulator const& manipulator = system.manipulators()[i];
    // Without noise the actual states are passed by reference and the sensed members are not
    // touched.
    if (!sensorNoiseFlag()) {
      controller.calculateControlTorques(position, velocity, desired.positionStates()[i],
                                         desired.velocityStates()[i], manipulator, stated, torques[i]);
      continue;
    }
    // Only the joints are sensed; the base keeps its actual placement and
    // velocity, so that a free base is controlled where it really is.
    m_sensedPosition = position;
    m_sensedVelocity = velocity;
    // Sigma lists are matched to manipulators by index. Without a list for manipulator i, all of
    // its joints get the default sigma.
    sense(position.jointPositions(), i < m_positionSigmas.size() ? &m_positionSigmas[i] : nullptr,
          DefaultPositionSigma, m_sensedPosition.jointPositions());
    sense(velocity.jointVelocities(), i < m_velocitySigmas.size() ? &m_velocitySigmas[i] : nullptr,
          DefaultVelocitySigma, m_sensedVelocity.jointVelocities());
    // Noise reaches the controller through the two sensed arguments alone; `stated` still holds
    // the actual state.
    controller.calculateControlTorques(m_sensedPosition, m_sensedVelocity, desired.positionStates()[i],
                                       desired.velocityStates()[i], manipulator, stated, torques[i]);
  }
}

void OxJointControllerSystem::calculateControlInputs(
    OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
    OxXmlVectorType<OxManipulatorControlInput>& inputs) const {
  // A fresh vector on each call, so a manipulator that is not controlled yields the joint torques
  // of a null record rather than values from an earlier step. With noise on, this call draws its
  // own samples, so its results differ from those of a separate calculateControlTorques() call.
  OxXmlVectorType<OxManipulatorTorque> torques;
  calculateControlTorques(stated, desired, torques);
  // Unlike the torque vector, which only grows, the inputs are set to exactly this size, and
  // surplus entries are dropped.
  inputs.resize(torques.size());
  for (unsigned int i = 0; i < torques.size(); ++i)
    inputs[i].jointControlInputs() = torques[i].jointTorques();
}

bool OxJointControllerSystem::mergeWith(OxJointControllerSystem const& other) {
  // Looping over the live list in a self-merge would never end, since each append moves the end
  // along; with the copy, two controllers become four. Appended controllers also take the next
  // manipulator indices: after two existing ones, the other's first serves manipulator 2.
  OxManipulatorJointControllerVector const theirs = other.m_controllers;  // `other` may be this system
  for (unsigned int i = 0; i < theirs.size(); ++i) m_controllers.pushBack(theirs[i]);
  return true;
}

bool OxJointControllerSystem::mergeWith(OxBaseJointControllerSystem const* other,
                                        OxStatedSystem const& stated) {
  // A null `other` fails the cast as well and so takes the path below, which builds controllers
  // from `stated`.
  if (auto const* same = dynamic_cast<OxJointControllerSystem const*>(other)) return mergeWith(*same);
  OxManipulatorSystem const& system = stated.system();
  // The new controllers go behind those already held: with k present, the one built for
  // manipulator i lands at index k + i.
  for (unsigned int i = 0; i < system.numberOfManipulators(); ++i) {
    OxIndividualManipulator const& manipulator = system.manipulators()[i];
    OxFeedforwardManipulatorJointController controller;
    controller.setIsOn(true);
    OxFeedforwardManipulatorJointController::CollectionMap collection;
    for (unsigned int j = 0; j < manipulator.jointDof(); ++j) {
      // A joint index without a link gets no entry. Joints whose label has no entry are served by
      // the controller's default servo, which keeps its default-constructed settings here.
      if (OxManipulatorLink const* link = manipulator.linkByIndex(j))
        collection.add(OxXmlBasicType<std::string>(link->label()), OxIndividualJointController::testObject());
    }
    controller.setJointControllerCollection(collection);
    m_controllers.pushBack(controller);
  }
  return true;
}

void OxJointControllerSystem::setManipulatorJointControllers(OldControllerVector const& controllers) {
  m_oldForm = controllers;
  Ox::Print::instance().write(
      4,
      "OxJointControllerSystem::setManipulatorJointControllers() should not be used.  Use "
      "OxJointControllerSystem::setVariableManipulatorJointControllers() instead.\n");
  // Replaces whatever controllers were set before, and leaves manipulatorJointControllers() empty
  // afterwards.
  convertOldFormToNew();
}

void OxJointControllerSystem::addSensorNoise(RealVector const& values, RealVector const& sigmas,
                                             RealVector& out) const {
  // Works whether or not the noise flag is set, and falls back to 1.0 rather than to the position
  // or velocity default.
  sense(values, &sigmas, 1.0, out);
}

void OxJointControllerSystem::convertOldFormToNew() {
  OxFeedforwardManipulatorJointController controller;
  controller.setIsOn(true);
  OxIndividualJointController servo = OxIndividualJointController::testObject();
  // The sample servo already has these two values; setting them here keeps the converted servo at
  // 50 rad/s and unit inertia even if the sample changes.
  servo.setUndampedFrequency(50.0);
  servo.setAssumedInertia(1.0);
  // No collection entries are made, so this default servo drives all joints of the manipulator.
  controller.setDefaultJointController(servo);
  // Controllers read from the same document go too: two old entries beside three new ones leave
  // two converted controllers.
  m_controllers.clear();
  for (unsigned int i = 0; i < m_oldForm.size(); ++i) m_controllers.pushBack(controller);
  Ox::Print::instance().write(
      4,
      "OxJointControllerSystem::convertOldFormToNew(): the settings of %u old manipulator "
      "joint controllers were replaced by feed-forward controllers with the sample servo.\n",
      m_oldForm.size());
  // Has to come last, because the loop and the message above still need the old count. Emptying
  // the list also keeps a later read() from converting the same entries again.
  m_oldForm.clear();
}

void OxJointControllerSystem::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxJointControllerSystem));
  OxBaseJointControllerSystem::registerComponents();
  registerComponentReadOnly(OxSim::OxManipulatorJointControllersToken, &m_oldForm);
  registerComponent(OxSim::OxVariableManipulatorJointControllersToken, &m_controllers);
  registerComponent(OxSim::OxNoiseFlagToken, &m_noiseFlag);
  registerComponent(OxSim::OxJointPositionOneSigmasToken, &m_positionSigmas);
  registerComponent(OxSim::OxJointVelocityOneSigmasToken, &m_velocitySigmas);
}

bool OxJointControllerSystem::read(OxXmlReader& reader) {
  bool const result = OxBaseJointControllerSystem::read(reader);
  // Conversion waits until the base has read the whole object, and it runs even when that read
  // reports failure, so old entries do not linger.
  if (m_oldForm.size() > 0) convertOldFormToNew();
  return result;
}

bool OxJointControllerSystem::equality(OxXmlObject const* other) const {
  // The exact type match guards the cast and makes an instance of a derived class unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxJointControllerSystem const*>(other);
}

OxToken const& OxJointControllerSystem::classToken() { return OxSim::OxJointControllerSystemToken; }

OxJointControllerSystem OxJointControllerSystem::testObject() {
  OxJointControllerSystem system;
  OxManipulatorJointControllerVector controllers;
  // Two different controller classes in one list, so the self-test also covers a mixed list.
  controllers.pushBack(OxManipulatorJointController::testObject());
  controllers.pushBack(OxFeedforwardManipulatorJointController::testObject());
  system.setVariableManipulatorJointControllers(controllers);
  return system;
}

bool OxJointControllerSystem::selfTest() const {
  OxJointControllerSystem const sample = testObject();
  Ox::Print& print = Ox::Print::instance();
  OxJointControllerSystem back;
  // The comparison runs only after a successful read. A failure here does not stop the assignment
  // and copy checks below, so one run can report several failures.
  bool const read = OxXml::writeAndReadLiterally(
                        sample, back, OxXml::selfTestPath("OxJointControllerSystem.xml"), classToken()) &&
                    back == sample;
  if (!read) print.write(4, "OxJointControllerSystem::selfTest failed during writing and reading object.\n");
  // Built empty first and assigned in a separate statement, so that operator= is exercised and not
  // the copy constructor, which has its own check below.
  OxJointControllerSystem assigned;
  assigned = sample;
  bool const assignment = assigned == sample;
  if (!assignment) print.write(4, "OxJointControllerSystem::selfTest failed during assignment.\n");
  OxJointControllerSystem const copied(sample);
  bool const copy = copied == sample;
  if (!copy) print.write(4, "OxJointControllerSystem::selfTest failed with copy constructor.\n");
  return read && assignment && copy;
}
