/*
 * Keeps a joint's mechanical component and power converter in two holders and forwards parameter
 * calls to them, with neutral fallback values when a holder is empty. One flag covers both
 * holders: while it is set they are empty, and component() or converter() fills both with defaults
 * before returning a pointer. Reading, writing and the setters that replace a part fill them first
 * too, so even const calls can change the object. Copying, comparing and setting the link work
 * with the flag as it is and create nothing.
 */
#include "manipulator/actuators/oxJointActuator.h"

#include <string>
#include <typeinfo>

#include "manipulator/actuators/oxOldJointActuator.h"
#include "manipulator/actuators/oxPassThroughPowerConverter.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

// What a default-built actuator's parts are copied from; only ever copied
// and compared, so never registered.
OxMechanicalActuatorComponent const& defaultComponent() {
  // Being local to the function, the object is built on the first call, so actuators constructed
  // during static initialisation elsewhere can already use it.
  static OxMechanicalActuatorComponent const component;
  return component;
}

OxBasePowerConverter const& defaultConverter() {
  static OxPassThroughPowerConverter const converter;
  return converter;
}

/// Compares two holders as the holders they stand for: a deferred one holds
/// `deferred`.
template <class Element>
bool sameHolders(OxXmlVariableElementType<Element> const& a, bool aDeferred,
                 OxXmlVariableElementType<Element> const& b, bool bDeferred, Element const& deferred) {
  // With neither side deferred, the holders' own comparison is enough. Otherwise a deferred holder
  // is really empty and would differ from one that holds an actual default part.
  if (!aDeferred && !bDeferred) return a == b;
  // The cast selects the base class comparison, which leaves the held elements to the steps below.
  if (!(static_cast<OxXmlBaseVariableCompoundType const&>(a) == b)) return false;
  Element const* left = aDeferred ? &deferred : a.element();
  Element const* right = bDeferred ? &deferred : b.element();
  // A holder that is not deferred can still be empty: two empty ones are equal, while an empty one
  // differs from a deferred one, which stands for a default part.
  if (!left || !right) return !left && !right;
  return left->equality(right);
}

}  // namespace

OxJointActuator::OxJointActuator() : m_elementsDeferred(true) {}

// Runs once per deferred state, from makeDeferredElements(). The flag is cleared first, so a
// nested call to makeDeferredElements() cannot enter here again.
void OxJointActuator::makeDefaultElements() const {
  m_elementsDeferred = false;
  m_mechanicalComponents.setElement(defaultComponent());
  m_powerConverters.setElement(defaultConverter());
  // The link goes to the holders' own copies, not to the shared defaults. It is m_deferredLink
  // rather than m_link because a copied actuator has a null m_link, yet its parts must carry the
  // link the source's parts would have had.
  m_mechanicalComponents.element()->setManipulatorLink(m_deferredLink);
  m_powerConverters.element()->setManipulatorLink(m_deferredLink);
}

// Sorts the values into the two parts: the torque bounds go to the converter, the rest to the
// component. The flag keeps its false initialiser, so later accesses leave these parts in place.
OxJointActuator::OxJointActuator(double inertia, double frictionCoefficient, double gearRatio,
                                 double lowerLimit, double upperLimit, double maxOutputRate,
                                 double stopperZone, double minTorque, double maxTorque,
                                 double stopperSpringCoefficient, double stopperDampingCoefficient) {
  OxPassThroughPowerConverter converter;
  converter.setMaxTorque(maxTorque);
  converter.setMinTorque(minTorque);
  m_powerConverters.setElement(converter);
  m_mechanicalComponents.setElement(OxMechanicalActuatorComponent(
      inertia, frictionCoefficient, gearRatio, lowerLimit, upperLimit, maxOutputRate, stopperZone,
      stopperSpringCoefficient, stopperDampingCoefficient));
}

// m_link is left out on purpose of the list and starts null, while m_deferredLink is copied along
// with the flag it belongs to. The new owner has to call setManipulatorLink() to point the
// actuator and its parts at its own link.
OxJointActuator::OxJointActuator(OxJointActuator const& other)
    : OxXmlCompoundType(other),
      m_mechanicalComponents(other.m_mechanicalComponents),
      m_powerConverters(other.m_powerConverters),
      m_primeMover(other.m_primeMover),
      m_gearheads(other.m_gearheads),
      m_elementsDeferred(other.m_elementsDeferred),
      m_deferredLink(other.m_deferredLink) {}

OxJointActuator& OxJointActuator::operator=(OxJointActuator const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_mechanicalComponents = other.m_mechanicalComponents;
    m_powerConverters = other.m_powerConverters;
    m_primeMover = other.m_primeMover;
    m_gearheads = other.m_gearheads;
    // Flag, holders and deferred link must be taken over together: a set flag beside filled
    // holders would let the next access overwrite them with defaults.
    m_elementsDeferred = other.m_elementsDeferred;
    m_deferredLink = other.m_deferredLink;
  }
  return *this;
}

OxToken const& OxJointActuator::classToken() { return OxManip::OxCompositeJointActuatorToken; }

OxJointActuator OxJointActuator::testObject() {
  OxJointActuator result;
  result.setMechanicalComponent(OxMechanicalActuatorComponent::testObject());
  result.setPowerConverter(OxPassThroughPowerConverter::testObject());
  return result;
}

OxXmlObject* OxJointActuator::clone() const { return new OxJointActuator(*this); }

OxXmlObject* OxJointActuator::newObject() const { return new OxJointActuator(); }

// The exact type test must precede the static_cast, which relies on it. Null or an object of
// another class, even a derived one, gives false.
bool OxJointActuator::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxJointActuator const*>(other);
}

bool OxJointActuator::selfTest() const {
  // Tests a fresh sample, so the contents of this object play no part.
  return OxXml::roundTripSelfTest(testObject(), "OxJointActuator.xml",
                                  OxManip::OxCompositeJointActuatorToken);
}

bool OxJointActuator::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxJointActuator::read(OxXmlReader& reader) {
  // If the flag were still set after the holders had been read, the next access would replace the
  // parts read by defaults.
  makeDeferredElements();
  return OxXmlCompoundType::read(reader);
}

bool OxJointActuator::write(OxXmlWriter& writer) const {
  // Without this, a deferred actuator would be written with empty holders, which mean no component
  // and no converter instead of the default ones.
  makeDeferredElements();
  return OxXmlCompoundType::write(writer);
}

OxXmlCompoundType::ComponentMap* OxJointActuator::componentMap() {
  makeDeferredElements();
  return OxXmlCompoundType::componentMap();
}

// Registers the addresses of the holders, which are members and stay put when their elements are
// created later, so deferred parts need not be made here.
void OxJointActuator::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxJointActuator));
  registerComponent(OxManip::OxMechanicalActuatorComponentContainerToken, &m_mechanicalComponents);
  registerComponent(OxManip::OxPowerConverterContainerToken, &m_powerConverters);
  registerComponent(OxManip::OxPrimeMoverManufacturerDataToken, &m_primeMover);
  registerComponent(OxManip::OxGearheadManufacturerDataVectorToken, &m_gearheads);
}

bool OxJointActuator::operator==(OxJointActuator const& other) const {
  return OxXmlCompoundType::operator==(other) &&
         sameHolders(m_mechanicalComponents, m_elementsDeferred, other.m_mechanicalComponents,
                     other.m_elementsDeferred, defaultComponent()) &&
         sameHolders(m_powerConverters, m_elementsDeferred, other.m_powerConverters, other.m_elementsDeferred,
                     defaultConverter()) &&
         m_primeMover == other.m_primeMover && m_gearheads == other.m_gearheads;
}

void OxJointActuator::setManipulatorLink(OxManipulatorLink const* link) {
  m_link = link;
  // While deferred, the link is only remembered; makeDefaultElements() hands it on. Once the parts
  // exist it goes straight to them, and m_deferredLink is no longer used for them.
  if (m_elementsDeferred) {
    m_deferredLink = link;
    return;
  }
  if (component()) component()->setManipulatorLink(link);
  if (converter()) converter()->setManipulatorLink(link);
}

void OxJointActuator::setMechanicalPartContainer(OxMechanicalActuatorComponentContainer const& container) {
  // Needed although the component is about to be replaced: with the flag still set, the next
  // access would overwrite the new holder, and merely clearing it would leave the converter
  // missing.
  makeDeferredElements();
  m_mechanicalComponents = container;
}

void OxJointActuator::setMechanicalComponent(OxMechanicalActuatorComponent const& component) {
  makeDeferredElements();
  m_mechanicalComponents.setElement(component);
  // The copy arrives with the argument's link, so it is overwritten by m_link, even a null one.
  // `this->` is needed because the parameter hides the accessor.
  if (this->component()) this->component()->setManipulatorLink(m_link);
}

void OxJointActuator::setPowerConverterContainer(OxPowerConverterContainer const& container) {
  makeDeferredElements();
  // An empty container is accepted and leaves the actuator without a converter: the torque getters
  // then return their fallbacks and the torque setters do nothing.
  m_powerConverters = container;
}

void OxJointActuator::setPowerConverter(OxBasePowerConverter const& converter) {
  makeDeferredElements();
  m_powerConverters.setElement(converter);
  if (this->converter()) this->converter()->setManipulatorLink(m_link);
}

double OxJointActuator::lowerLimit() const { return component() ? component()->lowerLimit() : -1e300; }

void OxJointActuator::setLowerLimit(double limit) {
  // Without a component the value is dropped silently and lowerLimit() keeps returning its
  // fallback; the other forwarding setters behave alike.
  if (component()) component()->setLowerLimit(limit);
}

double OxJointActuator::upperLimit() const { return component() ? component()->upperLimit() : 1e300; }

void OxJointActuator::setUpperLimit(double limit) {
  if (component()) component()->setUpperLimit(limit);
}

double OxJointActuator::maxOutputRate() const { return component() ? component()->maxOutputRate() : 1e300; }

void OxJointActuator::setMaxOutputRate(double rate) {
  if (component()) component()->setMaxOutputRate(rate);
}

// A motor bound of 5 with gear ratio 100 gives 500 at the joint. The fallback bound 1e300 stays
// finite for ordinary ratios: with 100 it becomes 1e302.
double OxJointActuator::maxOutputTorque() const { return maxTorque() * gearRatio(); }

double OxJointActuator::minOutputTorque() const { return minTorque() * gearRatio(); }

double OxJointActuator::maxTorque() const { return converter() ? converter()->maxTorque() : 1e300; }

void OxJointActuator::setMaxTorque(double torque) {
  if (converter()) converter()->setMaxTorque(torque);
}

double OxJointActuator::minTorque() const { return converter() ? converter()->minTorque() : -1e300; }

void OxJointActuator::setMinTorque(double torque) {
  if (converter()) converter()->setMinTorque(torque);
}

double OxJointActuator::inertia() const { return component() ? component()->inertia() : 0.0; }

void OxJointActuator::setInertia(double inertia) {
  if (component()) component()->setInertia(inertia);
}

double OxJointActuator::frictionCoefficient() const {
  return component() ? component()->frictionCoefficient() : 0.0;
}

void OxJointActuator::setFrictionCoefficient(double coefficient) {
  if (component()) component()->setFrictionCoefficient(coefficient);
}

double OxJointActuator::gearRatio() const { return component() ? component()->gearRatio() : 1.0; }

void OxJointActuator::setGearRatio(double ratio) {
  if (component()) component()->setGearRatio(ratio);
}

bool OxJointActuator::isRigid() const { return component() ? component()->isRigid() : true; }

void OxJointActuator::setIsRigid(bool rigid) {
  if (component()) component()->setIsRigid(rigid);
}

double OxJointActuator::effectiveInertia(double jointPosition) const {
  // Qualified: no class derives from the component, and the dynamics ask for
  // this for every joint at every step.
  return component() ? component()->OxMechanicalActuatorComponent::effectiveInertia(jointPosition) : 0.0;
}

void OxJointActuator::scaleBy(double a, double b) {
  if (component()) component()->scaleBy(a, b);
  if (converter()) converter()->scaleBy(a, b);
}

// Only the component takes part; without one the states are left untouched.
void OxJointActuator::initializeActuatorStates(OxJointActuatorStates const& states) const {
  if (component()) component()->initializeActuatorStates(states);
}

void OxJointActuator::setFromOldJointActuator(OxOldJointActuator const& old) {
  // Both parts are replaced below, but the flag has to be cleared first or the next access would
  // put the defaults back. The manufacturer records are not touched.
  makeDeferredElements();
  OxPassThroughPowerConverter converter;
  converter.setManipulatorLink(m_link);
  converter.setMaxTorque(old.maxTorque());
  converter.setMinTorque(old.minTorque());
  m_powerConverters.setElement(converter);

  OxMechanicalActuatorComponent component(old.inertia(), old.frictionCoefficient(), old.gearRatio(),
                                          old.lowerLimit(), old.upperLimit(), old.maxOutputRate(),
                                          old.stopperZone(), old.stopperSpringCoefficient(),
                                          old.stopperDampingCoefficient());
  // These values have no constructor parameter here. They must be set before setElement(), which
  // stores a copy that later changes to the local object would not reach.
  component.setStaticCoulombFriction(old.staticCoulombFriction());
  component.setKineticCoulombFrictionPercentage(old.kineticCoulombFrictionPercentage());
  component.setStaticCoulombSpringCoefficient(old.staticCoulombSpringCoefficient());
  component.setStaticCoulombDamperCoefficient(old.staticCoulombDamperCoefficient());
  component.setLimitingVelocityStickRegion(old.limitingVelocityStickRegion());
  component.setIsRigid(old.isRigid());
  component.setJointFlexibilityStiffness(old.jointFlexibilityStiffness());
  component.setJointFlexibilityDamping(old.jointFlexibilityDamping());
  component.setBacklash(old.backlash());
  component.setManipulatorLink(m_link);
  m_mechanicalComponents.setElement(component);
}
