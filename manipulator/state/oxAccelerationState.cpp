/*
 * Holds the accelerations of a manipulator at one instant: a list with one value per joint and a
 * general acceleration for the base. Both members are registered with the compound base type under
 * their tokens, and reading and writing are left to that base. Comparison, exact or within a
 * tolerance, covers both members. A state can be filled from an array, or sized to match a
 * velocity state.
 */
#include "manipulator/state/oxAccelerationState.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxStateDetail.h"
#include "manipulator/state/oxVelocityState.h"
#include "xml/oxSelfTestRoundTrip.h"

// A new member has to be added here as well as in operator==, approxEq() and registerComponents(),
// or it would be lost in one of them.
OxAccelerationState& OxAccelerationState::operator=(OxAccelerationState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_jointAccelerations = other.m_jointAccelerations;
    m_generalAcceleration = other.m_generalAcceleration;
  }
  return *this;
}

OxXmlObject* OxAccelerationState::clone() const { return new OxAccelerationState(*this); }

OxXmlObject* OxAccelerationState::newObject() const { return new OxAccelerationState(); }

bool OxAccelerationState::equality(OxXmlObject const* other) const {
  // The exact type match makes the cast below valid. Null compares unequal, and so does an object
  // of a derived class.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxAccelerationState const*>(other);
}

bool OxAccelerationState::operator==(OxAccelerationState const& other) const {
  return OxXmlCompoundType::operator==(other) && OxStateDetail::sameJoints(m_jointAccelerations, other.m_jointAccelerations) &&
         m_generalAcceleration == other.m_generalAcceleration;
}

OxAccelerationState OxAccelerationState::testObject() {
  OxAccelerationState state;
  state.setGeneralAcceleration(OxGeneralMotion(OxVector(1, 2, 3), OxVector(-3, -2, -1)));
  for (double qdd : {1.2, 2.2, -3.2, 0.2}) state.m_jointAccelerations.pushBack(OxXmlBasicType<double>(qdd));
  return state;
}

bool OxAccelerationState::selfTest() const {
  OxAccelerationState const sample = testObject();
  bool ok = OxXml::roundTripSelfTest(sample, "OxAccelerationState.xml", OxManip::OxAccelerationStateToken);
  OxAccelerationState changed(sample);
  // The call stands to the left of `ok`, so it runs even when the round trip has failed.
  ok = changed.approxEq(sample, 1e-10) && ok;
  // Only the base acceleration differs: an approxEq that skipped it would pass.
  changed.setGeneralAcceleration(OxGeneralMotion(OxVector(1, 1, 1), OxVector(1, 1, 1)));
  return !changed.approxEq(sample, 1e-10) && ok;
}

bool OxAccelerationState::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxAccelerationState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  // Registers the addresses of this object's own members, after the base class has registered its
  // components.
  registerComponent(OxManip::OxJointAccelerationsToken, &m_jointAccelerations);
  registerComponent(OxManip::OxGeneralAccelerationToken, &m_generalAcceleration);
}

bool OxAccelerationState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxAccelerationState::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Takes the joint values from the array's first column and passes on the helper's result, so
// callers should check it.
bool OxAccelerationState::setJointAccelerations(OxReArray const& array) {
  return OxStateDetail::setFromFirstColumn(m_jointAccelerations, array,
                                           "OxAccelerationState::setJointAccelerations()");
}

void OxAccelerationState::resize(unsigned int n) { m_jointAccelerations.resize(n); }

// The one tolerance applies to the base and to the joints alike. Unlike operator==, this does not
// compare the compound base part.
bool OxAccelerationState::approxEq(OxAccelerationState const& other, double tol) const {
  return m_generalAcceleration.approxEq(other.m_generalAcceleration, tol) &&
         OxStateDetail::jointsApproxEq(m_jointAccelerations, other.m_jointAccelerations, tol);
}

OxAccelerationState OxAccelerationState::zeroCompatibleState(OxVelocityState const& velocity) {
  OxAccelerationState state;
  // Matches the joint count of the velocity state: six joint velocities give six accelerations. No
  // value is assigned here, so the contents come from the default constructor and from resize().
  state.resize(velocity.jointVelocities().size());
  return state;
}
