/*
 * Holds the settings for controlling one manipulator and yields its rate column, from the
 * expression tree when switched on and as zeros when off. The tree's container refers to the
 * end-effector set stored here and is told the fixed-base flag separately, so both can fall out of
 * step with the members; connect() brings them back into line. Construction, copying, assignment,
 * reading and the setters for container and set therefore end in connect(), while the flag's
 * setter passes on just the flag. New code that replaces one of these members has to do the same.
 */
#include "control/velocity/oxIndividualVelocityControlDescription.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxIndividualVelocityControlDescription::OxIndividualVelocityControlDescription() { connect(); }

OxIndividualVelocityControlDescription::OxIndividualVelocityControlDescription(
    OxIndividualVelocityControlDescription const& other)
    : OxXmlCompoundType(other),
      m_label(other.m_label),
      m_controlExpression(other.m_controlExpression),
      m_endEffectorSet(other.m_endEffectorSet),
      m_isOn(other.m_isOn),
      m_isFixedBase(other.m_isFixedBase) {
  // The copied container may still refer to the source's set, which can be destroyed first; this
  // points it at the set held here.
  connect();
}

OxIndividualVelocityControlDescription& OxIndividualVelocityControlDescription::operator=(
    OxIndividualVelocityControlDescription const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_label = other.m_label;
    m_controlExpression = other.m_controlExpression;
    m_endEffectorSet = other.m_endEffectorSet;
    m_isOn.value() = other.m_isOn.value();
    m_isFixedBase.value() = other.m_isFixedBase.value();
    connect();
  }
  return *this;
}

// The cached zero column is left out, since it depends on earlier value() calls and not on the
// settings.
bool OxIndividualVelocityControlDescription::operator==(OxIndividualVelocityControlDescription const& other) const {
  return OxXmlCompoundType::operator==(other) && m_label.value() == other.m_label.value() &&
         m_controlExpression == other.m_controlExpression && m_endEffectorSet == other.m_endEffectorSet &&
         m_isOn.value() == other.m_isOn.value() && m_isFixedBase.value() == other.m_isFixedBase.value();
}

// The null test has to come first, as typeid on a dereferenced null pointer throws. Demanding the
// exact type makes the cast valid and keeps an object of a derived class from equalling one of
// this class.
bool OxIndividualVelocityControlDescription::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxIndividualVelocityControlDescription const*>(other);
}

OxIndividualVelocityControlDescription OxIndividualVelocityControlDescription::testObject() {
  OxIndividualVelocityControlDescription result;
  result.setControlExpression(OxControlExpressionContainer::testObject());
  result.setEndEffectorSet(OxEndEffectorSet::testObject());
  result.setIsFixedBase(false);
  return result;
}

bool OxIndividualVelocityControlDescription::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxIndividualVelocityControlDescription.xml",
                                  OxControl::OxVelocityControlDescriptionToken);
}

void OxIndividualVelocityControlDescription::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxIndividualVelocityControlDescription));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxControl::OxLabelToken, &m_label);
  registerComponent(OxControlExpressionContainer::classToken(), &m_controlExpression);
  registerComponent(OxControl::OxEndEffectorSetToken, &m_endEffectorSet);
  registerComponent(OxControl::OxIsOnToken, &m_isOn);
  registerComponent(OxControl::OxIsFixedBaseToken, &m_isFixedBase);
}

// The members are registered by address, so reading can change them without the setters. connect()
// runs even after a failed read, since some members may already have been replaced by then.
bool OxIndividualVelocityControlDescription::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  connect();
  return result;
}

void OxIndividualVelocityControlDescription::connect() {
  m_controlExpression.setEndEffectorSet(&m_endEffectorSet);
  m_controlExpression.setIsFixedBase(m_isFixedBase.value());
}

void OxIndividualVelocityControlDescription::setControlExpression(OxControlExpressionContainer const& container) {
  m_controlExpression = container;
  connect();
}

void OxIndividualVelocityControlDescription::setEndEffectorSet(OxEndEffectorSet const& set) {
  m_endEffectorSet = set;
  connect();
}

void OxIndividualVelocityControlDescription::setIsFixedBase(bool fixed) {
  m_isFixedBase.value() = fixed;
  m_controlExpression.setIsFixedBase(fixed);
}

bool OxIndividualVelocityControlDescription::setRelativeLinkData(unsigned int index,
                                                                 OxEndEffectorRelativeLinkData const& data) {
  return m_endEffectorSet.setRelativeLinkData(index, data);
}

OxEndEffectorRelativeLinkData const& OxIndividualVelocityControlDescription::relativeLinkData(
    unsigned int index) const {
  return m_endEffectorSet.relativeLinkData(index);
}

// When off, m_zeroRates grows but never shrinks: after a manipulator of 7 joints, one of 5 still
// gets 7 zero rows. Only joints are counted, even for a free base. Without a manipulator the
// column is returned as it stands, empty if it was never sized.
OxVelocityControlData const& OxIndividualVelocityControlDescription::value() const {
  if (m_isOn.value()) return m_controlExpression.value();
  if (OxIndividualManipulator const* manipulator = m_controlExpression.individualManipulator()) {
    unsigned int const n = manipulator->jointDof();
    if (m_zeroRates.rows() < n) m_zeroRates = std::vector<double>(n, 0.0);
  }
  return m_zeroRates;
}
