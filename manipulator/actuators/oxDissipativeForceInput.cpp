/*
 * Gives the friction input record its value semantics: assignment, comparison, polymorphic copying
 * and a sample for the self test. Assignment and the defaulted copy constructor carry over the
 * three borrowed pointers along with the values, while comparison looks at the values alone, so
 * two equal records may point to different helper data. The virtual clone and equality functions
 * build on the copy constructor and operator==, and the self test runs on the record from
 * testObject.
 */
#include "manipulator/actuators/oxDissipativeForceInput.h"

#include <typeinfo>

#include "xml/oxSelfTestRoundTrip.h"

OxDissipativeForceInput& OxDissipativeForceInput::operator=(OxDissipativeForceInput const& other) {
  // Assigning a record to itself skips all the copying and leaves it as it was.
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_body1MaterialType.assign(other.m_body1MaterialType);
    m_body2MaterialType.assign(other.m_body2MaterialType);
    m_body1Velocity = other.m_body1Velocity;
    m_body2Velocity = other.m_body2Velocity;
    m_lastBody1Velocity = other.m_lastBody1Velocity;
    m_lastBody2Velocity = other.m_lastBody2Velocity;
    m_normalForceInSystem = other.m_normalForceInSystem;
    m_collisionNormalInSystem = other.m_collisionNormalInSystem;
    m_currentCollisionPointInPrimary2 = other.m_currentCollisionPointInPrimary2;
    // The frames are written directly because setPrimaryFrame1InSystem and
    // setPrimaryFrame2InSystem would also clear m_framePair.
    m_primaryFrame1InSystem = other.m_primaryFrame1InSystem;
    m_primaryFrame2InSystem = other.m_primaryFrame2InSystem;
    m_staticStartFrame1 = other.m_staticStartFrame1;
    m_staticStartFrame2 = other.m_staticStartFrame2;
    m_inStaticFrictionMode = other.m_inStaticFrictionMode;
    m_staticStartPoint1 = other.m_staticStartPoint1;
    m_staticStartPoint2 = other.m_staticStartPoint2;
    m_actionRadius = other.m_actionRadius;
    m_linearInertiaAlongNormal = other.m_linearInertiaAlongNormal;
    m_angularInertiaAboutNormal = other.m_angularInertiaAboutNormal;
    // From here on only addresses are copied. Both records then share the caller's objects, which
    // must outlive the use of either one.
    m_contactMaterials = other.m_contactMaterials;
    // This stays valid for the copy because both primary frames were taken from the same source
    // record.
    m_framePair = other.m_framePair;
    m_contactMotion = other.m_contactMotion;
  }
  return *this;
}

OxDissipativeForceInput::~OxDissipativeForceInput() = default;

bool OxDissipativeForceInput::operator==(OxDissipativeForceInput const& other) const {
  // A new value member has to be added here as well as in operator=. The doubles are compared
  // exactly, without tolerance: action radii of 0.11 and 0.1101 make two records unequal, and a
  // NaN in one makes a record unequal even to itself.
  return OxXmlCompoundType::operator==(other) && m_body1MaterialType == other.m_body1MaterialType &&
         m_body2MaterialType == other.m_body2MaterialType && m_body1Velocity == other.m_body1Velocity &&
         m_body2Velocity == other.m_body2Velocity && m_lastBody1Velocity == other.m_lastBody1Velocity &&
         m_lastBody2Velocity == other.m_lastBody2Velocity &&
         m_normalForceInSystem == other.m_normalForceInSystem &&
         m_collisionNormalInSystem == other.m_collisionNormalInSystem &&
         m_currentCollisionPointInPrimary2 == other.m_currentCollisionPointInPrimary2 &&
         m_primaryFrame1InSystem == other.m_primaryFrame1InSystem &&
         m_primaryFrame2InSystem == other.m_primaryFrame2InSystem &&
         m_staticStartFrame1 == other.m_staticStartFrame1 &&
         m_staticStartFrame2 == other.m_staticStartFrame2 &&
         m_inStaticFrictionMode == other.m_inStaticFrictionMode &&
         m_staticStartPoint1 == other.m_staticStartPoint1 &&
         m_staticStartPoint2 == other.m_staticStartPoint2 && m_actionRadius == other.m_actionRadius &&
         m_linearInertiaAlongNormal == other.m_linearInertiaAlongNormal &&
         m_angularInertiaAboutNormal == other.m_angularInertiaAboutNormal;
}

// The caller owns the returned record, which still points to the same borrowed objects as this
// one.
OxXmlObject* OxDissipativeForceInput::clone() const { return new OxDissipativeForceInput(*this); }

OxXmlObject* OxDissipativeForceInput::newObject() const { return new OxDissipativeForceInput(); }

bool OxDissipativeForceInput::equality(OxXmlObject const* other) const {
  // The null test must come first, since typeid of a dereferenced null pointer throws, and the
  // type match is what makes the cast below valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDissipativeForceInput const*>(other);
}

// Tests the fixed sample, so the result does not depend on the values held by this object.
bool OxDissipativeForceInput::selfTest() const { return OxXml::copySelfTest(testObject()); }

OxDissipativeForceInput OxDissipativeForceInput::testObject() {
  OxDissipativeForceInput input;
  // The four velocities all differ, so a copy that mixed up the bodies or the steps would compare
  // unequal.
  input.setBody1Velocity(OxGeneralMotion(OxVector(0.1, -0.2, 0.3), OxVector(0.01, 0.02, -0.03)));
  input.setBody2Velocity(OxGeneralMotion(OxVector(-0.4, 0.5, 0.6), OxVector(0.04, -0.05, 0.06)));
  input.setLastBody1Velocity(OxGeneralMotion(OxVector(0.2, -0.1, 0.3), OxVector(0.02, 0.01, -0.03)));
  input.setLastBody2Velocity(OxGeneralMotion(OxVector(-0.5, 0.4, 0.6), OxVector(0.05, -0.04, 0.06)));
  input.setNormalForceInSystem(OxVector(0.0, 0.0, 12.5));
  input.setCollisionNormalInSystem(OxVector(0.0, 0.0, 1.0));
  input.setCurrentCollisionPointInPrimary2(OxVector(0.3, 0.2, 0.1));
  input.setPrimaryFrame1InSystem(OxCoordinateSystemTransformation::testObject());
  input.setPrimaryFrame2InSystem(OxCoordinateSystemTransformation(OxVector(1.0, 2.0, 3.0)));
  input.setStaticStartPrimaryFrame1InSystem(OxCoordinateSystemTransformation(OxVector(0.5, 0.0, 0.0)));
  input.setStaticStartPrimaryFrame2InSystem(OxCoordinateSystemTransformation(OxVector(0.0, 0.5, 0.0)));
  // The opposite of the default, so a copy that dropped the flag would show; the radius and
  // inertias below also differ from their defaults.
  input.setInStaticFrictionMode(false);
  input.setStaticStartCollisionPointInPrimary1(OxVector(0.01, 0.02, 0.03));
  input.setStaticStartCollisionPointInPrimary2(OxVector(-0.01, -0.02, -0.03));
  input.setActionRadius(0.11);
  input.setLinearInertiaAlongNormal(1.02);
  input.setAngularInertiaAboutNormal(0.45);
  return input;
}
