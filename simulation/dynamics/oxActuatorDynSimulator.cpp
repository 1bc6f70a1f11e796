/*
 * Steps a manipulator's actuators with two separate integrators, one for the power converter
 * states and one for the motors. A step with control inputs advances the converters and then the
 * motors, a step without them the motors alone, and both leave their results in the caller's
 * active state. The time step and order stored here are pushed into an integrator whenever it is
 * installed or read or the values change, so they win over what the integrator brought along.
 * Copying, reading and initializing end in a reset, because a multistep integrator would otherwise
 * continue from the history of another run.
 */
#include "simulation/dynamics/oxActuatorDynSimulator.h"

#include <typeinfo>

#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxMechActComponent.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxActuatorDynamicSimulator::OxActuatorDynamicSimulator(OxActuatorDynamicSimulator const& other)
    : OxXmlCompoundType(other),
      m_motionIntegrator(other.m_motionIntegrator),
      m_converterIntegrator(other.m_converterIntegrator),
      m_timeStep(other.m_timeStep),
      m_integrationOrder(other.m_integrationOrder) {
  // Inside a constructor this virtual call binds to this class's version, so an override in a
  // derived class does not run on copying.
  configureIntegrationStates();
}

OxActuatorDynamicSimulator& OxActuatorDynamicSimulator::operator=(OxActuatorDynamicSimulator const& other) {
  // Self-assignment also skips the reset, so it does not cost the integrators their history. The
  // work vectors are not assigned: the next converter step sizes and refills them.
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_motionIntegrator = other.m_motionIntegrator;
    m_converterIntegrator = other.m_converterIntegrator;
    m_timeStep = other.m_timeStep;
    m_integrationOrder = other.m_integrationOrder;
    configureIntegrationStates();
  }
  return *this;
}

OxToken const& OxActuatorDynamicSimulator::classToken() { return OxSim::OxActuatorDynamicSimulatorToken; }

// The value is stored even when no integrator is present, and one installed later receives it from
// the configure methods. It is passed on as given, without a range check.
void OxActuatorDynamicSimulator::setTimeStep(double h) {
  m_timeStep = h;
  if (OxBaseIntegrator* i = m_motionIntegrator.element()) i->setTimeStep(h);
  if (OxBaseIntegrator* i = m_converterIntegrator.element()) i->setTimeStep(h);
}

void OxActuatorDynamicSimulator::setIntegrationOrder(unsigned int order) {
  m_integrationOrder = order;
  if (OxBaseIntegrator* i = m_motionIntegrator.element()) i->setIntegrationOrder(order);
  if (OxBaseIntegrator* i = m_converterIntegrator.element()) i->setIntegrationOrder(order);
}

// The motors need both derivative levels, since one call advances their positions and velocities
// from velocities and accelerations. An empty container is left alone.
void OxActuatorDynamicSimulator::configureMotionIntegrator() {
  if (OxBaseIntegrator* i = m_motionIntegrator.element()) {
    i->setTimeStep(m_timeStep);
    i->setIntegrationOrder(m_integrationOrder);
    i->setIntegrationType(OxBaseIntegrator::FIRST_AND_SECOND_DERIVATIVES);
  }
}

// Converter states have only a first derivative, so this integrator works on one state vector and
// one derivative vector.
void OxActuatorDynamicSimulator::configureConverterIntegrator() {
  if (OxBaseIntegrator* i = m_converterIntegrator.element()) {
    i->setIntegrationType(OxBaseIntegrator::FIRST_DERIVATIVES_ONLY);
    i->setTimeStep(m_timeStep);
    i->setIntegrationOrder(m_integrationOrder);
  }
}

void OxActuatorDynamicSimulator::setActuatorMotionIntegrator(OxBaseIntegrator const& integrator) {
  // Installed first, configured second: the configuring works on the element inside the container,
  // not on the argument.
  m_motionIntegrator.setElement(integrator);
  configureMotionIntegrator();
}

void OxActuatorDynamicSimulator::setPowerConverterIntegrator(OxBaseIntegrator const& integrator) {
  m_converterIntegrator.setElement(integrator);
  configureConverterIntegrator();
}

// One prototype can serve both roles because each setter gives its own copy the type that role
// needs.
void OxActuatorDynamicSimulator::setIntegrators(OxBaseIntegrator const& prototype) {
  setActuatorMotionIntegrator(prototype);
  setPowerConverterIntegrator(prototype);
}

// An empty container is accepted; the motion step then skips the integration and only lets the
// motors of rigid actuators follow their joints.
void OxActuatorDynamicSimulator::setActuatorMotionIntegratorContainer(OxIntegratorContainer const& container) {
  m_motionIntegrator = container;
  configureMotionIntegrator();
}

void OxActuatorDynamicSimulator::setPowerConverterIntegratorContainer(OxIntegratorContainer const& container) {
  m_converterIntegrator = container;
  configureConverterIntegrator();
}

void OxActuatorDynamicSimulator::configureIntegrationStates() {
  if (OxBaseIntegrator* i = m_motionIntegrator.element()) i->reset();
  if (OxBaseIntegrator* i = m_converterIntegrator.element()) i->reset();
}

// Meant for the start of a run: it clears integrator history but leaves the stored step, the order
// and any actuator state as they are.
bool OxActuatorDynamicSimulator::initialize() {
  configureIntegrationStates();
  return true;
}

// Without control inputs the converters have nothing to be driven by, so their states stay
// untouched.
bool OxActuatorDynamicSimulator::simulateOneStep(OxIndividualManipulator const& manipulator,
                                                 OxManipulatorTorque const& torque, OxManipulatorActiveState& state) {
  integrateActuatorMotion(manipulator, torque, state);
  return true;
}

bool OxActuatorDynamicSimulator::simulateOneStep(OxIndividualManipulator const& manipulator,
                                                 OxManipulatorControlInput const& input,
                                                 OxManipulatorTorque const& torque, OxManipulatorActiveState& state) {
  // The converters go first so that their derivatives see the motor state from the start of the
  // step; after the motor integration they would see values already advanced.
  integratePowerConverterState(manipulator, input, state);
  integrateActuatorMotion(manipulator, torque, state);
  return true;
}

unsigned int OxActuatorDynamicSimulator::sizePowerConverterStates(OxIndividualManipulator const& manipulator,
                                                                 OxActuatorState& state) {
  unsigned int const n = manipulator.jointDof();
  OxActuatorState::RealVectorVector& converterStates = state.powerConverterStates();
  unsigned int total = 0;
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    if (link == nullptr) continue;
    unsigned int const m = link->jointActuator().powerConverterContainer().numStateVariables();
    // Missing or short converter states count as zeros: grown here, so that
    // what is packed is what is unpacked.
    if (m > 0 && converterStates.size() <= i) converterStates.resize(n);
    if (m > 0 && converterStates[i].size() < m) converterStates[i].resize(m);
    total += m;
  }
  // For converters with 2, 0 and 1 state variables the total is 3, the length of the packed
  // vectors.
  return total;
}

void OxActuatorDynamicSimulator::integratePowerConverterState(OxIndividualManipulator const& manipulator,
                                                              OxManipulatorControlInput const& input,
                                                              OxManipulatorActiveState& state) {
  OxBaseIntegrator* integrator = m_converterIntegrator.element();
  unsigned int const n = manipulator.jointDof();
  OxActuatorState& actuators = state.actuatorState();
  OxActuatorState::RealVectorVector& converterStates = actuators.powerConverterStates();
  RealVector const& inputs = input.jointControlInputs();

  // Must come before the packing, which indexes converterStates[i][j] without checking sizes.
  unsigned int const total = sizePowerConverterStates(manipulator, actuators);
  if (m_packedStates.size() != total) m_packedStates.resize(total);
  if (m_packedDerivatives.size() != total) m_packedDerivatives.resize(total);

  // The offset is where the current joint's block starts. With counts 2, 0 and 1, joint 0 fills
  // entries 0 and 1, joint 1 none and joint 2 entry 2.
  unsigned int offset = 0;
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    if (link == nullptr) continue;
    OxPowerConverterContainer const& converter = link->jointActuator().powerConverterContainer();
    unsigned int const m = converter.numStateVariables();
    // Leaving here also avoids converterStates[i], which may not exist when no converter has
    // states.
    if (m == 0) continue;
    double const u = i < inputs.size() ? inputs[i].value() : 0.0;
    // Emptied first: a converter that computes nothing leaves zeros, not the
    // derivatives of the joint before.
    m_converterDerivatives.resize(0);
    // New states are written back only after the whole loop, so every converter computes from
    // start-of-step values, whatever its joint index.
    converter.computeStateDerivatives(i, u, actuators, m_converterDerivatives);
    for (unsigned int j = 0; j < m; ++j) {
      m_packedStates[offset + j].value() = converterStates[i][j].value();
      m_packedDerivatives[offset + j].value() =
          j < m_converterDerivatives.size() ? m_converterDerivatives[j].value() : 0.0;
    }
    offset += m;
  }
  // The packed vectors are already filled and can be read through their accessors, but the states
  // keep their values.
  if (integrator == nullptr) return;
  // The null stands where the motor integration passes its flags: there is no mask, so all packed
  // states advance.
  integrator->integrateOneStep(m_packedStates, m_packedDerivatives, nullptr);

  // Unpacking must visit the joints in the same order and with the same skips as packing, or a
  // joint would receive its neighbour's states.
  offset = 0;
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    if (link == nullptr) continue;
    unsigned int const m = link->jointActuator().powerConverterContainer().numStateVariables();
    for (unsigned int j = 0; j < m; ++j) converterStates[i][j].value() = m_packedStates[offset + j].value();
    offset += m;
  }
}

// Runs in three stages: motor accelerations from the joint torques, integration of the masked
// motors, then the rigid actuators' motors set from their joints.
void OxActuatorDynamicSimulator::integrateActuatorMotion(OxIndividualManipulator const& manipulator,
                                                         OxManipulatorTorque const& torque,
                                                         OxManipulatorActiveState& state) {
  unsigned int const n = manipulator.jointDof();
  OxManipulatorTorque::JointVector const& tau = torque.jointTorques();
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    // A joint without a link or a torque entry gets no new acceleration; the integrator uses
    // whatever the state already held for it.
    if (link == nullptr || i >= tau.size()) continue;
    OxMechanicalActuatorComponent const* component = link->jointActuator().mechanicalComponentContainer().element();
    if (component != nullptr) component->acceleration(tau[i].value(), state);
  }
  OxActuatorState& actuators = state.actuatorState();
  if (OxBaseIntegrator* integrator = m_motionIntegrator.element())
    integrator->integrateOneStep(actuators.motorPositions(), actuators.motorVelocities(),
                                 actuators.motorAccelerations(), &actuators.nonRigidActuatorFlags());
  // Without joints no rigid actuator's motor follows one.
  if (n == 0) return;

  OxActuatorState::FlagVector const& nonRigid = actuators.nonRigidActuatorFlags();
  OxActuatorState::RealVector& motorPositions = actuators.motorPositions();
  OxActuatorState::RealVector& motorVelocities = actuators.motorVelocities();
  OxPositionState::JointVector const& q = state.positionState().jointPositions();
  OxVelocityState::JointVector const& v = state.velocityState().jointVelocities();
  for (unsigned int i = 0; i < n; ++i) {
    // A joint with no flag entry is treated like a non-rigid one here: its motor is not tied to
    // the joint.
    if (i >= nonRigid.size() || nonRigid[i].value()) continue;
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    if (link == nullptr) continue;
    // With a gear ratio of 50, a joint at 0.1 moving at 0.2 puts its motor at 5 moving at 10.
    double const gear = link->jointActuator().gearRatio();
    // Position and velocity are checked separately, so a state lacking one of them still gets the
    // other updated.
    if (i < motorPositions.size() && i < q.size()) motorPositions[i].value() = gear * q[i].value();
    if (i < motorVelocities.size() && i < v.size()) motorVelocities[i].value() = gear * v[i].value();
  }
}

bool OxActuatorDynamicSimulator::read(OxXmlReader& reader) {
  // The integrators are set up even if this fails; the caller gets the result of the compound read
  // alone.
  bool const result = OxXmlCompoundType::read(reader);
  if (OxBaseIntegrator* i = m_motionIntegrator.element()) {
    i->setIntegrationOrder(m_integrationOrder);
    i->setTimeStep(m_timeStep);
    i->setIntegrationType(OxBaseIntegrator::FIRST_AND_SECOND_DERIVATIVES);
  }
  if (OxBaseIntegrator* i = m_converterIntegrator.element()) {
    i->setIntegrationOrder(m_integrationOrder);
    i->setTimeStep(m_timeStep);
    i->setIntegrationType(OxBaseIntegrator::FIRST_DERIVATIVES_ONLY);
  }
  configureIntegrationStates();
  return result;
}

void OxActuatorDynamicSimulator::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxActuatorDynamicSimulator));
  // The registered pointers lead to this object's own containers, so every object needs its own
  // registration.
  registerComponent(OxSim::OxActuatorMotionIntegratorToken, &m_motionIntegrator);
  registerComponent(OxSim::OxPowerConverterIntegratorToken, &m_converterIntegrator);
}

bool OxActuatorDynamicSimulator::operator==(OxActuatorDynamicSimulator const& other) const {
  return OxXmlCompoundType::operator==(other) && m_motionIntegrator == other.m_motionIntegrator &&
         m_converterIntegrator == other.m_converterIntegrator;
}

bool OxActuatorDynamicSimulator::equality(OxXmlObject const* other) const {
  // The exact type match makes the cast valid and keeps an object of a derived class from
  // equalling one of this class. The null test has to come first, since typeid dereferences the
  // pointer.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxActuatorDynamicSimulator const*>(other);
}

OxActuatorDynamicSimulator OxActuatorDynamicSimulator::testObject() {
  OxActuatorDynamicSimulator simulator;
  // Filling both containers lets the round trip cover the two integrators instead of empty
  // elements.
  simulator.setIntegrators(OxAdamsBashforthMoulton());
  return simulator;
}

bool OxActuatorDynamicSimulator::selfTest() const {
  // Works on a fresh test object, so the result does not depend on the state of the object it is
  // called on.
  return OxXml::roundTripSelfTest(testObject(), "OxActuatorDynamicSimulator.xml", classToken());
}
