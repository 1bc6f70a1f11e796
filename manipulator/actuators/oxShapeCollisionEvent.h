#ifndef OX_MANIPULATOR_OXSHAPECOLLISIONEVENT_H
#define OX_MANIPULATOR_OXSHAPECOLLISIONEVENT_H

#include <cstdint>

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// One collision as seen from one shape: the contact normal and point (in
/// the shape's primary frame), the force of the contact on the link, the
/// penetration depth (negative inside) and the manipulator, link and shape
/// that were hit, with the indices of the closest mesh points on both
/// shapes. The system collision state keeps these per shape.
///
/// Final, and copied and destroyed inline: the collision state copies every
/// contact's two events into its lists and destroys them at every state.
class OxShapeCollisionEvent final : public OxXmlCompoundType {
public:
  OxShapeCollisionEvent() = default;
  OxShapeCollisionEvent(OxShapeCollisionEvent const& other) = default;
  OxShapeCollisionEvent& operator=(OxShapeCollisionEvent const& other);
  ~OxShapeCollisionEvent() override = default;

  /// Every member, exactly.
  bool operator==(OxShapeCollisionEvent const& other) const;
  bool operator!=(OxShapeCollisionEvent const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual void setContactDirection(OxVector const& v) { m_contactDirection.value() = v; }
  virtual OxVector const& contactDirection() const { return m_contactDirection.value(); }
  virtual void setContactPoint(OxVector const& v) { m_contactPoint.value() = v; }
  virtual OxVector const& contactPoint() const { return m_contactPoint.value(); }
  virtual void setPenetrationDepth(double const& d) { m_penetrationDepth.value() = d; }
  virtual double penetrationDepth() const { return m_penetrationDepth.value(); }
  virtual void setContactManipulatorID(unsigned int id) { m_contactManipulatorId.value() = id; }
  virtual unsigned int contactManipulatorID() const { return m_contactManipulatorId.value(); }
  virtual void setContactLinkID(unsigned int id) { m_contactLinkId.value() = id; }
  virtual unsigned int contactLinkID() const { return m_contactLinkId.value(); }
  virtual void setContactShapeID(unsigned int id) { m_contactShapeId.value() = id; }
  virtual unsigned int contactShapeID() const { return m_contactShapeId.value(); }
  virtual void setLinkCollisionForce(OxGeneralForce const& f) { m_linkCollisionForce = f; }
  virtual OxGeneralForce const& linkCollisionForce() const { return m_linkCollisionForce; }
  virtual unsigned int closestPointIndexShape1() const { return m_closestPointIndexShape1.value(); }
  virtual void setClosestPointIndexShape1(unsigned int const& i) { m_closestPointIndexShape1.value() = i; }
  virtual unsigned int closestPointIndexShape2() const { return m_closestPointIndexShape2.value(); }
  virtual void setClosestPointIndexShape2(unsigned int const& i) { m_closestPointIndexShape2.value() = i; }

  static OxToken const& classToken();
  static OxShapeCollisionEvent nullObject() { return OxShapeCollisionEvent(); }
  /// Depth -0.4, direction (1, 0, 0), link 0, manipulator 3, shape 1,
  /// point (0.2, 0.5, 0.6).
  static OxShapeCollisionEvent testObject();
  static OxXmlObject* creator() { return new OxShapeCollisionEvent(); }

private:
  OxXmlVector m_contactDirection;
  OxXmlVector m_contactPoint;
  OxGeneralForce m_linkCollisionForce;
  OxXmlBasicType<double> m_penetrationDepth{0.0};
  OxXmlBasicType<std::uint32_t> m_contactLinkId{0u};
  OxXmlBasicType<std::uint32_t> m_contactManipulatorId{0u};
  OxXmlBasicType<std::uint32_t> m_contactShapeId{0u};
  OxXmlBasicType<std::uint32_t> m_closestPointIndexShape1{0u};
  OxXmlBasicType<std::uint32_t> m_closestPointIndexShape2{0u};
};

#endif
