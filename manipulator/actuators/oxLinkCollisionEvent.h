#ifndef OX_MANIPULATOR_OXLINKCOLLISIONEVENT_H
#define OX_MANIPULATOR_OXLINKCOLLISIONEVENT_H

#include "foundCore/oxVector.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "xml/oxXmlCompoundType.h"

/// One collision as seen from a link: the contact direction and point, the
/// force on the link, the penetration depth (negative inside) and the
/// manipulator and link that were hit. In memory only: the XML form is an
/// empty element.
class OxLinkCollisionEvent : public OxXmlCompoundType {
public:
  OxLinkCollisionEvent() = default;
  OxLinkCollisionEvent(OxLinkCollisionEvent const& other) = default;
  OxLinkCollisionEvent& operator=(OxLinkCollisionEvent const& other);
  ~OxLinkCollisionEvent() override;

  bool operator==(OxLinkCollisionEvent const& other) const;
  bool operator!=(OxLinkCollisionEvent const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  /// Assignment and copy of the sample compare equal to it.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override {}

  virtual void setContactDirection(OxVector const& v) { m_contactDirection = v; }
  virtual OxVector const& contactDirection() const { return m_contactDirection; }
  virtual void setContactPoint(OxVector const& v) { m_contactPoint = v; }
  virtual OxVector const& contactPoint() const { return m_contactPoint; }
  virtual void setPenetrationDepth(double const& d) { m_penetrationDepth = d; }
  virtual double penetrationDepth() const { return m_penetrationDepth; }
  virtual void setContactManipulatorID(unsigned int id) { m_contactManipulatorID = id; }
  virtual unsigned int contactManipulatorID() const { return m_contactManipulatorID; }
  virtual void setContactLinkID(unsigned int id) { m_contactLinkID = id; }
  virtual unsigned int contactLinkID() const { return m_contactLinkID; }
  virtual void setLinkCollisionForce(OxGeneralForce const& f) { m_linkCollisionForce = f; }
  virtual OxGeneralForce const& linkCollisionForce() const { return m_linkCollisionForce; }

  static OxLinkCollisionEvent nullObject() { return OxLinkCollisionEvent(); }
  /// Depth -0.4, direction (1, 0, 0), link 0, manipulator 3, point
  /// (0.2, 0.5, 0.6).
  static OxLinkCollisionEvent testObject();
  static OxXmlObject* creator() { return new OxLinkCollisionEvent(); }

private:
  OxVector m_contactDirection;
  OxVector m_contactPoint;
  OxGeneralForce m_linkCollisionForce;
  double m_penetrationDepth = 0.0;
  unsigned int m_contactLinkID = 0;
  unsigned int m_contactManipulatorID = 0;
};

#endif
