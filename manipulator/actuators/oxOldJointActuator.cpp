/*
 * Models a joint actuator as one flat record of twenty XML values and leaves the physics to
 * OxActuatorMechanics. The torque and state calls gather the current values with parameters() and
 * pass them on together with the caller's states, so simulation results end up in those states and
 * not in this object. Reading fills the registered members in place and then checks them against
 * the values held before. A new member has to be added by hand to the copy constructor, the
 * assignment, the comparison and the registration, and to parameters() if the mechanics needs it.
 */
#include "manipulator/actuators/oxOldJointActuator.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxActuatorMechanicsCheck.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

namespace {
// Passed to the mechanics calls and to the check after reading, to tell them which class is
// calling.
char const theOwner[] = "OxOldJointActuator";
}

// Stores the arguments as given, without a range check. The nine values not listed keep their
// in-class defaults: a rigid joint, no static Coulomb friction, no backlash and a kinetic friction
// share of 1.
OxOldJointActuator::OxOldJointActuator(double inertia, double frictionCoefficient, double gearRatio,
                                       double lowerLimit, double upperLimit, double maxOutputRate,
                                       double stopperZone, double minTorque, double maxTorque,
                                       double stopperSpringCoefficient, double stopperDampingCoefficient)
    : m_inertia(inertia),
      m_frictionCoefficient(frictionCoefficient),
      m_gearRatio(gearRatio),
      m_lowerLimit(lowerLimit),
      m_upperLimit(upperLimit),
      m_maxOutputRate(maxOutputRate),
      m_stopperZone(stopperZone),
      m_minTorque(minTorque),
      m_maxTorque(maxTorque),
      m_stopperSpringCoefficient(stopperSpringCoefficient),
      m_stopperDampingCoefficient(stopperDampingCoefficient) {}

// The base has to be named here, since a hand-written copy constructor would otherwise
// default-construct it. A value missing from this list would start at its default in every clone,
// and also in the copy that read() falls back on.
OxOldJointActuator::OxOldJointActuator(OxOldJointActuator const& other)
    : OxBaseJointActuator(other),
      m_inertia(other.m_inertia),
      m_frictionCoefficient(other.m_frictionCoefficient),
      m_gearRatio(other.m_gearRatio),
      m_lowerLimit(other.m_lowerLimit),
      m_upperLimit(other.m_upperLimit),
      m_maxOutputRate(other.m_maxOutputRate),
      m_stopperZone(other.m_stopperZone),
      m_minTorque(other.m_minTorque),
      m_maxTorque(other.m_maxTorque),
      m_stopperSpringCoefficient(other.m_stopperSpringCoefficient),
      m_stopperDampingCoefficient(other.m_stopperDampingCoefficient),
      m_staticCoulombFriction(other.m_staticCoulombFriction),
      m_kineticCoulombFrictionPercentage(other.m_kineticCoulombFrictionPercentage),
      m_staticCoulombSpringCoefficient(other.m_staticCoulombSpringCoefficient),
      m_staticCoulombDamperCoefficient(other.m_staticCoulombDamperCoefficient),
      m_limitingVelocityStickRegion(other.m_limitingVelocityStickRegion),
      m_isRigidJoint(other.m_isRigidJoint),
      m_jointFlexibilityStiffness(other.m_jointFlexibilityStiffness),
      m_jointFlexibilityDamping(other.m_jointFlexibilityDamping),
      m_backlash(other.m_backlash) {}

OxOldJointActuator& OxOldJointActuator::operator=(OxOldJointActuator const& other) {
  if (this != &other) {
    // A hand-written assignment does not assign the base by itself, so this call carries the
    // base's share of the state.
    OxBaseJointActuator::operator=(other);
    m_inertia = other.m_inertia;
    m_frictionCoefficient = other.m_frictionCoefficient;
    m_gearRatio = other.m_gearRatio;
    m_lowerLimit = other.m_lowerLimit;
    m_upperLimit = other.m_upperLimit;
    m_maxOutputRate = other.m_maxOutputRate;
    m_stopperZone = other.m_stopperZone;
    m_minTorque = other.m_minTorque;
    m_maxTorque = other.m_maxTorque;
    m_stopperSpringCoefficient = other.m_stopperSpringCoefficient;
    m_stopperDampingCoefficient = other.m_stopperDampingCoefficient;
    m_staticCoulombFriction = other.m_staticCoulombFriction;
    m_kineticCoulombFrictionPercentage = other.m_kineticCoulombFrictionPercentage;
    m_staticCoulombSpringCoefficient = other.m_staticCoulombSpringCoefficient;
    m_staticCoulombDamperCoefficient = other.m_staticCoulombDamperCoefficient;
    m_limitingVelocityStickRegion = other.m_limitingVelocityStickRegion;
    m_isRigidJoint = other.m_isRigidJoint;
    m_jointFlexibilityStiffness = other.m_jointFlexibilityStiffness;
    m_jointFlexibilityDamping = other.m_jointFlexibilityDamping;
    m_backlash = other.m_backlash;
  }
  return *this;
}

// The token is built once, on the first call, and later calls return a reference to that same
// object.
OxToken const& OxOldJointActuator::classToken() {
  // Older link documents store the actuator under this element.
  static OxToken const theToken = OxManip::OxManipNamespace + "jointActuator";
  return theToken;
}

// The type check must come first: it makes the cast valid, and it keeps an object of a derived
// class from matching on the shared values alone.
bool OxOldJointActuator::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxOldJointActuator const*>(other);
}

// Compares the base part and then all twenty values, stopping at the first difference. A member
// left out here would let two different actuators pass as equal, also in equality().
bool OxOldJointActuator::operator==(OxOldJointActuator const& other) const {
  return OxBaseJointActuator::operator==(other) && m_inertia == other.m_inertia &&
         m_frictionCoefficient == other.m_frictionCoefficient && m_gearRatio == other.m_gearRatio &&
         m_lowerLimit == other.m_lowerLimit && m_upperLimit == other.m_upperLimit &&
         m_maxOutputRate == other.m_maxOutputRate && m_stopperZone == other.m_stopperZone &&
         m_minTorque == other.m_minTorque && m_maxTorque == other.m_maxTorque &&
         m_stopperSpringCoefficient == other.m_stopperSpringCoefficient &&
         m_stopperDampingCoefficient == other.m_stopperDampingCoefficient &&
         m_staticCoulombFriction == other.m_staticCoulombFriction &&
         m_kineticCoulombFrictionPercentage == other.m_kineticCoulombFrictionPercentage &&
         m_staticCoulombSpringCoefficient == other.m_staticCoulombSpringCoefficient &&
         m_staticCoulombDamperCoefficient == other.m_staticCoulombDamperCoefficient &&
         m_limitingVelocityStickRegion == other.m_limitingVelocityStickRegion &&
         m_isRigidJoint == other.m_isRigidJoint &&
         m_jointFlexibilityStiffness == other.m_jointFlexibilityStiffness &&
         m_jointFlexibilityDamping == other.m_jointFlexibilityDamping && m_backlash == other.m_backlash;
}

OxOldJointActuator OxOldJointActuator::testObject() {
  OxOldJointActuator sample(0.004, 0.001, 40.0, -150.0, 150.0, 1.0, 0.08, -30.0, 30.0, 4900.0, 0.0);
  // The damper is not a constructor argument, so it goes through its setter, which accepts 140
  // because it is not negative. The joint stays rigid by default, and the torque bounds of -30 and
  // 30 become -1200 and 1200 at the joint with the gear ratio of 40.
  sample.setStaticCoulombDamperCoefficient(140.0);
  return sample;
}

// Only the type is handed over, so the values of the object it is called on play no part.
bool OxOldJointActuator::selfTest() const {
  return OxActuatorMechanics::selfTestHolds<OxOldJointActuator>("OxOldJointActuator.xml",
                                                                OxManip::OxJointActuatorToken, 1);
}

bool OxOldJointActuator::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxOldJointActuator::read(OxXmlReader& reader) {
  // A full copy taken before parsing, because reading overwrites the members directly and the old
  // values could not be recovered afterwards.
  OxOldJointActuator const before(*this);
  bool result = OxXmlCompoundType::read(reader);
  // The check stands to the left of && so that it runs even when parsing has already failed. With
  // the operands swapped, a failed parse would skip it and leave out-of-range values in place.
  result = OxActuatorMechanics::keepSharedValuesUnlessAccepted(theOwner, *this, before) && result;
  return result;
}

bool OxOldJointActuator::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Ties each token to the address of a member of this object, so the pointers are good only as long
// as the object lives and do not serve a copy. The first eleven follow the order of the
// constructor's arguments.
void OxOldJointActuator::registerComponents() {
  registerComponent(OxManip::OxInertiaToken, &m_inertia);
  registerComponent(OxManip::OxFrictionCoefficientToken, &m_frictionCoefficient);
  registerComponent(OxManip::OxGearRatioToken, &m_gearRatio);
  registerComponent(OxManip::OxLowerLimitToken, &m_lowerLimit);
  registerComponent(OxManip::OxUpperLimitToken, &m_upperLimit);
  registerComponent(OxManip::OxMaxOutputRateToken, &m_maxOutputRate);
  registerComponent(OxManip::OxStopperZoneToken, &m_stopperZone);
  registerComponent(OxManip::OxMinTorqueToken, &m_minTorque);
  registerComponent(OxManip::OxMaxTorqueToken, &m_maxTorque);
  registerComponent(OxManip::OxStopperSpringCoefficientToken, &m_stopperSpringCoefficient);
  registerComponent(OxManip::OxStopperDampingCoefficientToken, &m_stopperDampingCoefficient);
  registerComponent(OxManip::OxStaticCoulombFrictionToken, &m_staticCoulombFriction);
  registerComponent(OxManip::OxKineticCoulombFrictionPercentageToken, &m_kineticCoulombFrictionPercentage);
  registerComponent(OxManip::OxStaticCoulombSpringCoefficientToken, &m_staticCoulombSpringCoefficient);
  registerComponent(OxManip::OxStaticCoulombDamperCoefficientToken, &m_staticCoulombDamperCoefficient);
  registerComponent(OxManip::OxLimitingVelocityStickRegionToken, &m_limitingVelocityStickRegion);
  registerComponent(OxManip::OxIsRigidJointToken, &m_isRigidJoint);
  registerComponent(OxManip::OxJointFlexibilityStiffnessToken, &m_jointFlexibilityStiffness);
  registerComponent(OxManip::OxJointFlexibilityDampingToken, &m_jointFlexibilityDamping);
  registerComponent(OxManip::OxBacklashToken, &m_backlash);
}

// Takes a fresh snapshot on each call, so a setter takes effect at the next torque call. It reads
// through the virtual getters, which means an override in a derived class reaches the mechanics
// too. The maximum output rate and the two torque bounds are not part of it, so the mechanics does
// not get them from here.
OxActuatorMechanics::Parameters OxOldJointActuator::parameters() const {
  OxActuatorMechanics::Parameters p;
  p.inertia = inertia();
  p.frictionCoefficient = frictionCoefficient();
  p.gearRatio = gearRatio();
  p.lowerLimit = lowerLimit();
  p.upperLimit = upperLimit();
  p.stopperZone = stopperZone();
  p.stopperSpringCoefficient = stopperSpringCoefficient();
  p.stopperDampingCoefficient = stopperDampingCoefficient();
  p.staticCoulombFriction = staticCoulombFriction();
  p.kineticCoulombFrictionPercentage = kineticCoulombFrictionPercentage();
  p.staticCoulombSpringCoefficient = staticCoulombSpringCoefficient();
  p.staticCoulombDamperCoefficient = staticCoulombDamperCoefficient();
  p.limitingVelocityStickRegion = limitingVelocityStickRegion();
  p.isRigid = isRigid();
  p.jointFlexibilityStiffness = jointFlexibilityStiffness();
  p.jointFlexibilityDamping = jointFlexibilityDamping();
  p.backlash = backlash();
  return p;
}

double OxOldJointActuator::outputTorque(double u, double load, OxJointActuatorStates const& states) const {
  return OxActuatorMechanics::outputTorque(parameters(), u, load, states, theOwner, true);
}

// Both terms are virtual calls, so overriding either one changes this sum. Dry friction is left
// out, as it depends on the applied torque and on the stick mode.
double OxOldJointActuator::linearTorque(OxJointActuatorStates const& states) const {
  return stopperTorque(states) + viscousFrictionTorque(states);
}

double OxOldJointActuator::stopperTorque(OxJointActuatorStates const& states) const {
  return OxActuatorMechanics::stopperTorque(parameters(), states, theOwner);
}

double OxOldJointActuator::viscousFrictionTorque(OxJointActuatorStates const& states) const {
  return OxActuatorMechanics::viscousFrictionTorque(parameters(), states, theOwner);
}

// Not a plain query: it updates the stick mode and centre kept in the states, so an extra call can
// influence later friction.
double OxOldJointActuator::dryFrictionTorque(double x, OxJointActuatorStates const& states) const {
  return OxActuatorMechanics::dryFrictionTorque(parameters(), x, states, theOwner);
}

// Returns nothing; the result is written through states, although that argument is a const
// reference.
void OxOldJointActuator::acceleration(double u, OxJointActuatorStates const& states) const {
  OxActuatorMechanics::acceleration(parameters(), u, states, theOwner);
}

// In a rigid joint the motor turns N times as fast as the joint, so its inertia counts N squared
// times: 0.004 with a ratio of 40 gives 0.004 * 1600 = 6.4. Otherwise the motor has a motion of
// its own, and nothing is added to the joint.
double OxOldJointActuator::effectiveInertia(double /*jointPosition*/) const {
  return isRigid() ? inertia() * gearRatio() * gearRatio() : 0.0;
}

// Multiplies the current values, so repeated calls accumulate. With a = 2 and b = 1, an inertia of
// 0.004 becomes 0.128, a friction coefficient of 0.001 becomes 0.004 and a torque bound of 30
// becomes 240. The factor b should be positive, since a negative one would put the lower limit
// above the upper. The gear ratio is a pure ratio and stays as it is.
void OxOldJointActuator::scaleBy(double a, double b) {
  m_inertia.setValue(m_inertia.value() * std::pow(a, 5.0));
  m_frictionCoefficient.setValue(m_frictionCoefficient.value() * a * a);
  m_lowerLimit.setValue(m_lowerLimit.value() * b);
  m_upperLimit.setValue(m_upperLimit.value() * b);
  m_stopperZone.setValue(m_stopperZone.value() * b);
  m_stopperSpringCoefficient.setValue(m_stopperSpringCoefficient.value() * a * a * a);
  m_stopperDampingCoefficient.setValue(m_stopperDampingCoefficient.value() * a * a * a);
  m_minTorque.setValue(m_minTorque.value() * a * a * a);
  m_maxTorque.setValue(m_maxTorque.value() * a * a * a);
}

// Belongs before the first torque or acceleration call on new states, because it sizes them and
// gives friction its starting centre.
void OxOldJointActuator::initializeActuatorStates(OxJointActuatorStates const& states) const {
  OxActuatorMechanics::initializeActuatorStates(parameters(), states, theOwner);
}

// Does not look at isRigid() itself; the flag travels along in the parameters.
double OxOldJointActuator::nonRigidOutputTorque(OxJointActuatorStates const& states) const {
  return OxActuatorMechanics::nonRigidOutputTorque(parameters(), states, theOwner);
}
