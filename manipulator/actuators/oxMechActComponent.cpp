/*
 * Holds the settings of one joint's drive train, moves them to and from XML, and passes them to
 * the shared OxActuatorMechanics functions that work out torques and motor acceleration. Values
 * enter through the constructor, the setters or read(), which puts back a value that the range
 * checks refuse. For a calculation, parameters() copies the settings into a plain struct, which
 * goes to the shared function together with the caller's joint states. Results that outlast a call
 * live in those states, not in the component, so the calculations are const here. The states have
 * to be set up by initializeActuatorStates before the operations that rely on motor values.
 */
#include "manipulator/actuators/oxMechActComponent.h"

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
#include "xml/oxXmlRegistersAlike.h"

namespace {
// Label handed to the shared mechanics and to the range checks in read(), kept in one place so
// that they all name the component alike.
char const theOwner[] = "OxMechanicalActuatorComponent";
}

// Nine neighbouring doubles, so the compiler cannot catch two swapped arguments. Nothing is
// range-checked here. The settings not listed keep their member defaults: a rigid joint, no
// Coulomb friction, no backlash, efficiency 1 and no link.
OxMechanicalActuatorComponent::OxMechanicalActuatorComponent(double inertia, double frictionCoefficient,
                                                             double gearRatio, double lowerLimit,
                                                             double upperLimit, double maxOutputRate,
                                                             double stopperZone,
                                                             double stopperSpringCoefficient,
                                                             double stopperDampingCoefficient)
    : m_inertia(inertia),
      m_frictionCoefficient(frictionCoefficient),
      m_gearRatio(gearRatio),
      m_lowerLimit(lowerLimit),
      m_upperLimit(upperLimit),
      m_maxOutputRate(maxOutputRate),
      m_stopperZone(stopperZone),
      m_stopperSpringCoefficient(stopperSpringCoefficient),
      m_stopperDampingCoefficient(stopperDampingCoefficient) {}

// Written out member by member, so a new setting has to be added here, in operator=, in operator==
// and in registerComponents; one missed here would silently fall back to its default in every
// clone().
OxMechanicalActuatorComponent::OxMechanicalActuatorComponent(OxMechanicalActuatorComponent const& other)
    : OxXmlCompoundType(other),
      m_inertia(other.m_inertia),
      m_frictionCoefficient(other.m_frictionCoefficient),
      m_gearRatio(other.m_gearRatio),
      m_lowerLimit(other.m_lowerLimit),
      m_upperLimit(other.m_upperLimit),
      m_maxOutputRate(other.m_maxOutputRate),
      m_stopperZone(other.m_stopperZone),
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
      m_backlash(other.m_backlash),
      m_maxEfficiency(other.m_maxEfficiency),
      m_link(other.m_link) {}

OxMechanicalActuatorComponent& OxMechanicalActuatorComponent::operator=(
    OxMechanicalActuatorComponent const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_inertia = other.m_inertia;
    m_frictionCoefficient = other.m_frictionCoefficient;
    m_gearRatio = other.m_gearRatio;
    m_lowerLimit = other.m_lowerLimit;
    m_upperLimit = other.m_upperLimit;
    m_maxOutputRate = other.m_maxOutputRate;
    m_stopperZone = other.m_stopperZone;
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
    m_maxEfficiency = other.m_maxEfficiency;
    // The link pointer is taken over too, so after assignment this component refers to the
    // source's link. A component that belongs to another link needs setManipulatorLink afterwards.
    m_link = other.m_link;
  }
  return *this;
}

OxToken const& OxMechanicalActuatorComponent::classToken() {
  return OxManip::OxMechanicalActuatorComponentToken;
}

bool OxMechanicalActuatorComponent::equality(OxXmlObject const* other) const {
  // The order matters: typeid on a dereferenced null pointer throws, so null is ruled out first,
  // and the exact match of dynamic types is what makes the static_cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxMechanicalActuatorComponent const*>(other);
}

bool OxMechanicalActuatorComponent::operator==(OxMechanicalActuatorComponent const& other) const {
  // Covers the base part and the same nineteen values that registerComponents registers.
  // Components of two different joints therefore compare equal when their settings match.
  return OxXmlCompoundType::operator==(other) && m_inertia == other.m_inertia &&
         m_frictionCoefficient == other.m_frictionCoefficient && m_gearRatio == other.m_gearRatio &&
         m_lowerLimit == other.m_lowerLimit && m_upperLimit == other.m_upperLimit &&
         m_maxOutputRate == other.m_maxOutputRate && m_stopperZone == other.m_stopperZone &&
         m_stopperSpringCoefficient == other.m_stopperSpringCoefficient &&
         m_stopperDampingCoefficient == other.m_stopperDampingCoefficient &&
         m_staticCoulombFriction == other.m_staticCoulombFriction &&
         m_kineticCoulombFrictionPercentage == other.m_kineticCoulombFrictionPercentage &&
         m_staticCoulombSpringCoefficient == other.m_staticCoulombSpringCoefficient &&
         m_staticCoulombDamperCoefficient == other.m_staticCoulombDamperCoefficient &&
         m_limitingVelocityStickRegion == other.m_limitingVelocityStickRegion &&
         m_isRigidJoint == other.m_isRigidJoint &&
         m_jointFlexibilityStiffness == other.m_jointFlexibilityStiffness &&
         m_jointFlexibilityDamping == other.m_jointFlexibilityDamping && m_backlash == other.m_backlash &&
         m_maxEfficiency == other.m_maxEfficiency;
}

OxMechanicalActuatorComponent OxMechanicalActuatorComponent::testObject() {
  // With the default rigid joint these values give an effective inertia of 0.004 * 40 * 40 = 6.4.
  OxMechanicalActuatorComponent sample(0.004, 0.001, 40.0, -150.0, 150.0, 1.0, 0.08, 4900.0, 0.0);
  // This one non-zero Coulomb value is enough to make outputTorqueDependsOnLoad() true for the
  // sample, although its static friction stays 0.
  sample.setStaticCoulombDamperCoefficient(140.0);
  return sample;
}

bool OxMechanicalActuatorComponent::selfTest() const {
  // The check receives the type, a file name and the token but not this object, so the values held
  // here have no part in the result.
  return OxActuatorMechanics::selfTestHolds<OxMechanicalActuatorComponent>(
      "OxMechanicalActuatorComponent.xml", OxManip::OxMechanicalActuatorComponentToken, 10);
}

bool OxMechanicalActuatorComponent::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxMechanicalActuatorComponent::read(OxXmlReader& reader) {
  // The copy has to be taken before the base class reads, because reading fills the members
  // without passing through the setters and their range checks; it supplies the values to fall
  // back on.
  OxMechanicalActuatorComponent const before(*this);
  bool result = OxXmlCompoundType::read(reader);
  // The check stands to the left of && so that it runs even when the read has already failed. With
  // the operands swapped, a failed read would skip it and leave out-of-range values in place.
  result = OxActuatorMechanics::keepSharedValuesUnlessAccepted(theOwner, *this, before) && result;
  // Efficiency is checked here on its own, with the same range as its setter. A document value of
  // 1.2 fails the test, so the earlier value, for instance the default 1.0, returns and read()
  // gives false. Not-a-number fails both comparisons and is refused as well.
  result = OxActuatorMechanics::keepUnlessAccepted(
               theOwner, "maxEfficiency", m_maxEfficiency, before.m_maxEfficiency,
               m_maxEfficiency.value() >= 0.0 && m_maxEfficiency.value() <= 1.0, "values from 0 to 1") &&
           result;
  return result;
}

bool OxMechanicalActuatorComponent::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxMechanicalActuatorComponent::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxMechanicalActuatorComponent));
  // Tokens are tied to the addresses of this object's own members, so a registration serves this
  // object and not a copy of it.
  registerComponent(OxManip::OxInertiaToken, &m_inertia);
  registerComponent(OxManip::OxFrictionCoefficientToken, &m_frictionCoefficient);
  registerComponent(OxManip::OxGearRatioToken, &m_gearRatio);
  registerComponent(OxManip::OxLowerLimitToken, &m_lowerLimit);
  registerComponent(OxManip::OxUpperLimitToken, &m_upperLimit);
  registerComponent(OxManip::OxMaxOutputRateToken, &m_maxOutputRate);
  registerComponent(OxManip::OxStopperZoneToken, &m_stopperZone);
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
  registerComponent(OxManip::OxMaxEfficiencyToken, &m_maxEfficiency);
}

// Builds a fresh snapshot on each call, so a changed setting takes effect at the next calculation.
// The maximum output rate and the maximum efficiency are not among the values passed on.
OxActuatorMechanics::Parameters OxMechanicalActuatorComponent::parameters() const {
  // Qualified calls: inline where the virtual ones are calls, and no class
  // derives from this one; the gathering runs for every joint at every step.
  OxActuatorMechanics::Parameters p;
  p.inertia = OxMechanicalActuatorComponent::inertia();
  p.frictionCoefficient = OxMechanicalActuatorComponent::frictionCoefficient();
  p.gearRatio = OxMechanicalActuatorComponent::gearRatio();
  p.lowerLimit = OxMechanicalActuatorComponent::lowerLimit();
  p.upperLimit = OxMechanicalActuatorComponent::upperLimit();
  p.stopperZone = OxMechanicalActuatorComponent::stopperZone();
  p.stopperSpringCoefficient = OxMechanicalActuatorComponent::stopperSpringCoefficient();
  p.stopperDampingCoefficient = OxMechanicalActuatorComponent::stopperDampingCoefficient();
  p.staticCoulombFriction = OxMechanicalActuatorComponent::staticCoulombFriction();
  p.kineticCoulombFrictionPercentage = OxMechanicalActuatorComponent::kineticCoulombFrictionPercentage();
  p.staticCoulombSpringCoefficient = OxMechanicalActuatorComponent::staticCoulombSpringCoefficient();
  p.staticCoulombDamperCoefficient = OxMechanicalActuatorComponent::staticCoulombDamperCoefficient();
  p.limitingVelocityStickRegion = OxMechanicalActuatorComponent::limitingVelocityStickRegion();
  p.isRigid = OxMechanicalActuatorComponent::isRigid();
  p.jointFlexibilityStiffness = OxMechanicalActuatorComponent::jointFlexibilityStiffness();
  p.jointFlexibilityDamping = OxMechanicalActuatorComponent::jointFlexibilityDamping();
  p.backlash = OxMechanicalActuatorComponent::backlash();
  return p;
}

double OxMechanicalActuatorComponent::outputTorque(double u, double load,
                                                   OxJointActuatorStates const& states) const {
  return OxActuatorMechanics::outputTorque(parameters(), u, load, states, theOwner, false);
}

bool OxMechanicalActuatorComponent::outputTorqueDependsOnLoad() const {
  // A flexible joint gives false whatever its friction values. For a rigid one a single non-zero
  // coefficient suffices: damper 140 with the other two at 0 gives true, while a default component
  // gives false.
  return isRigid() && (staticCoulombFriction() != 0.0 || staticCoulombSpringCoefficient() != 0.0 ||
                       staticCoulombDamperCoefficient() != 0.0);
}

double OxMechanicalActuatorComponent::linearTorque(OxJointActuatorStates const& states) const {
  // Runs for every joint at every control step: the seventeen parameters are
  // gathered once for both terms rather than once per term.
  OxActuatorMechanics::Parameters const p = parameters();
  // Dry friction is not part of this sum; a caller that needs it has to ask dryFrictionTorque. The
  // two operands may be evaluated in either order, so neither term may come to rely on the other
  // having run first.
  return OxActuatorMechanics::stopperTorque(p, states, theOwner) +
         OxActuatorMechanics::viscousFrictionTorque(p, states, theOwner);
}

double OxMechanicalActuatorComponent::stopperTorque(OxJointActuatorStates const& states) const {
  return OxActuatorMechanics::stopperTorque(parameters(), states, theOwner);
}

double OxMechanicalActuatorComponent::viscousFrictionTorque(OxJointActuatorStates const& states) const {
  return OxActuatorMechanics::viscousFrictionTorque(parameters(), states, theOwner);
}

double OxMechanicalActuatorComponent::dryFrictionTorque(double x, OxJointActuatorStates const& states) const {
  // More than a query, despite the const: the stick mode and centre it updates are carried in the
  // states to later calls, so an extra call within a step can alter what follows.
  return OxActuatorMechanics::dryFrictionTorque(parameters(), x, states, theOwner);
}

void OxMechanicalActuatorComponent::acceleration(double u, OxJointActuatorStates const& states) const {
  // Nothing is returned; the result has to be read from the states afterwards.
  OxActuatorMechanics::acceleration(parameters(), u, states, theOwner);
}

// The gear ratio enters twice because the rotor turns N times as fast as the joint and its torque
// reaches the joint multiplied by N. When the joint is flexible the rotor has a motion of its own,
// so its inertia must not be added to the joint's.
double OxMechanicalActuatorComponent::effectiveInertia(double /*jointPosition*/) const {
  // Qualified, as in parameters(): the mass matrix and the inverse dynamics
  // ask for it for every joint at every step.
  return OxMechanicalActuatorComponent::isRigid()
             ? OxMechanicalActuatorComponent::inertia() * OxMechanicalActuatorComponent::gearRatio() *
                   OxMechanicalActuatorComponent::gearRatio()
             : 0.0;
}

// Multiplies the current values in place, so repeated calls compound. Gear ratio, maximum output
// rate, Coulomb friction, flexibility, backlash and efficiency stay as they are.
void OxMechanicalActuatorComponent::scaleBy(double a, double b) {
  // At constant density mass grows with a cubed and inertia with a further a squared. For a = 2
  // the factor is 32, which takes 0.004 to 0.128.
  m_inertia.setValue(m_inertia.value() * std::pow(a, 5.0));
  m_frictionCoefficient.setValue(m_frictionCoefficient.value() * a * a);
  // With b = 0.5, limits of -150 and 150 become -75 and 75, and a zone of 0.08 becomes 0.04. The
  // factor must be positive, as a negative one would put the lower limit above the upper.
  m_lowerLimit.setValue(m_lowerLimit.value() * b);
  m_upperLimit.setValue(m_upperLimit.value() * b);
  m_stopperZone.setValue(m_stopperZone.value() * b);
  m_stopperSpringCoefficient.setValue(m_stopperSpringCoefficient.value() * a * a * a);
  m_stopperDampingCoefficient.setValue(m_stopperDampingCoefficient.value() * a * a * a);
}

// Call this before the first torque or acceleration calculation on a set of states, since it gives
// them their size and their starting motor values.
void OxMechanicalActuatorComponent::initializeActuatorStates(OxJointActuatorStates const& states) const {
  OxActuatorMechanics::initializeActuatorStates(parameters(), states, theOwner);
}

double OxMechanicalActuatorComponent::nonRigidOutputTorque(OxJointActuatorStates const& states) const {
  // Takes neither motor torque nor load: the result follows from the settings and the current
  // states alone, in keeping with outputTorqueDependsOnLoad() being false for a flexible joint.
  return OxActuatorMechanics::nonRigidOutputTorque(parameters(), states, theOwner);
}
