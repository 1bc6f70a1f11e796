#ifndef OX_MANIPULATOR_OXDISSIPATIVEFORCEINPUT_H
#define OX_MANIPULATOR_OXDISSIPATIVEFORCEINPUT_H

#include <string>

#include "foundCore/oxVector.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlCompoundType.h"

class OxContactMaterials;
namespace OxContactTwist {
struct FramePair;
struct ContactMotion;
}

/// What the friction of one contact is computed from: the two materials, the
/// bodies' velocities now and at the previous step (linear velocity of the
/// primary-frame origin and angular velocity, system axes), the normal force
/// and unit normal (system axes), the contact point in primary frame 2, the
/// primary frames now and when the current stick began, the stick state and
/// the start point of the stick in both primary frames, and the action
/// radius and inertias of the stick model. Body 1 and 2 are the first and
/// second link of the contact.
///
/// The material names are held by value, so the record never refers to a
/// caller's string. In memory only: the XML form is an empty element.
///
/// It may also point to the contact pair's materials record (not owned, not
/// compared), selected for the two names: the friction model then takes the
/// pair's coefficients from it, or resolves them once into it.
///
/// A caller that has the placements derived from the two primary frames at
/// hand may point the record to them (not owned, not compared); setting
/// either frame forgets them. It may also point it to the contact's motion
/// derived with them (not owned, not compared), which the friction model
/// reads only where the record's velocities, contact point and normal are
/// those it was derived from.
///
/// Final: the friction model reads some twenty members of it a contact, and
/// only calls bound at compile time cost nothing.
class OxDissipativeForceInput final : public OxXmlCompoundType {
public:
  OxDissipativeForceInput() = default;
  OxDissipativeForceInput(OxDissipativeForceInput const& other) = default;
  OxDissipativeForceInput& operator=(OxDissipativeForceInput const& other);
  ~OxDissipativeForceInput() override;

  bool operator==(OxDissipativeForceInput const& other) const;
  bool operator!=(OxDissipativeForceInput const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  /// Assignment and copy of the sample compare equal to it.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override {}

  /// The empty name until one is set.
  virtual std::string const& body1MaterialType() const { return m_body1MaterialType; }
  /// Stores a copy of the name.
  virtual void setBody1MaterialType(std::string const& name) { m_body1MaterialType.assign(name); }
  virtual std::string const& body2MaterialType() const { return m_body2MaterialType; }
  virtual void setBody2MaterialType(std::string const& name) { m_body2MaterialType.assign(name); }
  virtual OxGeneralMotion const& body1Velocity() const { return m_body1Velocity; }
  virtual void setBody1Velocity(OxGeneralMotion const& v) { m_body1Velocity = v; }
  virtual OxGeneralMotion const& body2Velocity() const { return m_body2Velocity; }
  virtual void setBody2Velocity(OxGeneralMotion const& v) { m_body2Velocity = v; }
  virtual OxGeneralMotion const& lastBody1Velocity() const { return m_lastBody1Velocity; }
  virtual void setLastBody1Velocity(OxGeneralMotion const& v) { m_lastBody1Velocity = v; }
  virtual OxGeneralMotion const& lastBody2Velocity() const { return m_lastBody2Velocity; }
  virtual void setLastBody2Velocity(OxGeneralMotion const& v) { m_lastBody2Velocity = v; }
  /// Only its length is used.
  virtual OxVector const& normalForceInSystem() const { return m_normalForceInSystem; }
  virtual void setNormalForceInSystem(OxVector const& f) { m_normalForceInSystem = f; }
  /// Expected of unit length; (1, 0, 0) by default.
  virtual OxVector const& collisionNormalInSystem() const { return m_collisionNormalInSystem; }
  virtual void setCollisionNormalInSystem(OxVector const& n) { m_collisionNormalInSystem = n; }
  virtual OxVector const& currentCollisionPointInPrimary2() const {
    return m_currentCollisionPointInPrimary2;
  }
  virtual void setCurrentCollisionPointInPrimary2(OxVector const& p) {
    m_currentCollisionPointInPrimary2 = p;
  }
  virtual OxCoordinateSystemTransformation const& primaryFrame1InSystem() const {
    return m_primaryFrame1InSystem;
  }
  virtual void setPrimaryFrame1InSystem(OxCoordinateSystemTransformation const& f) {
    m_primaryFrame1InSystem = f;
    m_framePair = nullptr;
  }
  virtual OxCoordinateSystemTransformation const& primaryFrame2InSystem() const {
    return m_primaryFrame2InSystem;
  }
  virtual void setPrimaryFrame2InSystem(OxCoordinateSystemTransformation const& f) {
    m_primaryFrame2InSystem = f;
    m_framePair = nullptr;
  }
  /// The contact stuck at the end of the previous step (true by default).
  virtual bool inStaticFrictionMode() const { return m_inStaticFrictionMode; }
  virtual void setInStaticFrictionMode(bool const& stuck) { m_inStaticFrictionMode = stuck; }
  virtual OxVector const& staticStartCollisionPointInPrimary1() const { return m_staticStartPoint1; }
  virtual void setStaticStartCollisionPointInPrimary1(OxVector const& p) { m_staticStartPoint1 = p; }
  virtual OxVector const& staticStartCollisionPointInPrimary2() const { return m_staticStartPoint2; }
  virtual void setStaticStartCollisionPointInPrimary2(OxVector const& p) { m_staticStartPoint2 = p; }
  virtual OxCoordinateSystemTransformation const& staticStartPrimaryFrame1InSystem() const {
    return m_staticStartFrame1;
  }
  virtual void setStaticStartPrimaryFrame1InSystem(OxCoordinateSystemTransformation const& f) {
    m_staticStartFrame1 = f;
  }
  virtual OxCoordinateSystemTransformation const& staticStartPrimaryFrame2InSystem() const {
    return m_staticStartFrame2;
  }
  virtual void setStaticStartPrimaryFrame2InSystem(OxCoordinateSystemTransformation const& f) {
    m_staticStartFrame2 = f;
  }
  /// Length that turns friction coefficients into moment coefficients (0.1).
  virtual double actionRadius() const { return m_actionRadius; }
  virtual void setActionRadius(double r) { m_actionRadius = r; }
  /// Mass that damps the linear stick spring (1.0).
  virtual double linearInertiaAlongNormal() const { return m_linearInertiaAlongNormal; }
  virtual void setLinearInertiaAlongNormal(double m) { m_linearInertiaAlongNormal = m; }
  /// Moment of inertia that damps the torsional stick spring (0.5).
  virtual double angularInertiaAboutNormal() const { return m_angularInertiaAboutNormal; }
  virtual void setAngularInertiaAboutNormal(double j) { m_angularInertiaAboutNormal = j; }
  void setContactMaterials(OxContactMaterials* materials) { m_contactMaterials = materials; }
  OxContactMaterials* contactMaterials() const { return m_contactMaterials; }
  /// The placements derived from the primary frames now set, or null; they
  /// must be those of these frames.
  void setFramePair(OxContactTwist::FramePair const* frames) { m_framePair = frames; }
  OxContactTwist::FramePair const* framePair() const { return m_framePair; }
  /// The contact's motion derived by the caller, or null.
  void setContactMotion(OxContactTwist::ContactMotion const* motion) { m_contactMotion = motion; }
  OxContactTwist::ContactMotion const* contactMotion() const { return m_contactMotion; }

  static OxDissipativeForceInput nullObject() { return OxDissipativeForceInput(); }
  /// Sample values throughout: sliding, action radius 0.11, inertias 1.02
  /// and 0.45, no material names.
  static OxDissipativeForceInput testObject();
  static OxXmlObject* creator() { return new OxDissipativeForceInput(); }

private:
  std::string m_body1MaterialType;
  std::string m_body2MaterialType;
  OxGeneralMotion m_body1Velocity;
  OxGeneralMotion m_body2Velocity;
  OxGeneralMotion m_lastBody1Velocity;
  OxGeneralMotion m_lastBody2Velocity;
  OxVector m_normalForceInSystem;
  OxVector m_collisionNormalInSystem{1.0, 0.0, 0.0};
  OxVector m_currentCollisionPointInPrimary2;
  OxCoordinateSystemTransformation m_primaryFrame1InSystem;
  OxCoordinateSystemTransformation m_primaryFrame2InSystem;
  OxCoordinateSystemTransformation m_staticStartFrame1;
  OxCoordinateSystemTransformation m_staticStartFrame2;
  bool m_inStaticFrictionMode = true;
  OxVector m_staticStartPoint1;
  OxVector m_staticStartPoint2;
  double m_actionRadius = 0.1;
  double m_linearInertiaAlongNormal = 1.0;
  double m_angularInertiaAboutNormal = 0.5;
  OxContactMaterials* m_contactMaterials = nullptr;
  OxContactTwist::FramePair const* m_framePair = nullptr;
  OxContactTwist::ContactMotion const* m_contactMotion = nullptr;
};

#endif
