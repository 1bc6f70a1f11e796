#ifndef OX_MANIPULATOR_OXLINKCOLLISIONFORCE_H
#define OX_MANIPULATOR_OXLINKCOLLISIONFORCE_H

#include "manipulator/actuators/oxBaseLinkInteractions.h"
#include "manipulator/actuators/oxCollisionDescriptor.h"
#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// Contact forces from collision detection: the broad phase of the system
/// active state gives the link pairs whose boxes overlap, each pair that
/// may collide (the manipulator's self-collision map within a manipulator,
/// the system's exclusions between manipulators) is tested at the
/// precision level "collisionBvhPrecisionLevel", and the contact model of
/// "collisionForceContainer" turns every contact found into forces on both
/// links, events in the collision state and external force descriptions.
///
/// Without a contact model it only sizes the collision and proximity
/// states. The descriptors of one link pair go to a scratch vector of this
/// object, so one object serves one simulation at a time.
class OxLinkCollisionForce : public OxBaseLinkInteractions {
public:
  OxLinkCollisionForce() = default;
  /// The base, the container and the precision level; the scratch starts
  /// empty.
  OxLinkCollisionForce(OxLinkCollisionForce const& other);
  /// The base, the container and the precision level; the scratch stays.
  OxLinkCollisionForce& operator=(OxLinkCollisionForce const& other);
  ~OxLinkCollisionForce() override;

  /// The base and the containers; the precision level takes no part.
  bool operator==(OxLinkCollisionForce const& other) const;
  bool operator!=(OxLinkCollisionForce const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken token() const override;
  /// Sizes the state's collision and proximity states to the system when
  /// they are not initialised; then, with a contact model, hands every
  /// contact of the candidate link pairs to it in the order the broad phase
  /// and the intersection test give them, and marks the collision state
  /// valid. Pairs with a manipulator outside the system or the active
  /// states, or a link that does not exist, are skipped. Prints nothing
  /// itself.
  void forceBetweenLinks(OxSystemActiveState& state, OxManipulatorSystem const& system, double const& time,
                         OxXmlVectorType<OxManipulatorExternalForce>& forces) const override;

  virtual unsigned int precisionLevel() const { return m_precisionLevel.value(); }
  virtual void setPrecisionLevel(unsigned int level) { m_precisionLevel.value() = level; }
  virtual void setCollisionForceContainer(OxCollisionForceContainer const& container) {
    m_collisionForceContainer = container;
  }
  virtual OxCollisionForceContainer const& collisionForceContainer() const { return m_collisionForceContainer; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxLinkCollisionForce(); }
  static OxLinkCollisionForce nullObject() { return OxLinkCollisionForce(); }
  /// Holds the mass-spring contact model's test object.
  static OxLinkCollisionForce testObject();

private:
  OxCollisionForceContainer m_collisionForceContainer;
  OxXmlBasicType<unsigned int> m_precisionLevel{1u};
  mutable OxXmlVectorType<OxCollisionDescriptor> m_descriptors;
};

#endif
