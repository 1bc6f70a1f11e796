#ifndef OX_MANIPULATOR_OXLINKCOLLISIONFORCE_H
#define OX_MANIPULATOR_OXLINKCOLLISIONFORCE_H

#include <vector>

#include "manipulator/actuators/oxBaseLinkInteractions.h"
#include "manipulator/actuators/oxCollisionDescriptor.h"
#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxContactMaterials.h"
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
/// states. The descriptors of each link pair in contact go to scratch
/// vectors of this object, so one object serves one simulation at a time.
///
/// As an interaction of the system it is asked about, it keeps the material
/// values of every shape pair in contact (OxContactMaterials) from one pass
/// to the next. They come from the system's manipulators and from the
/// contact model, so they are dropped when the contact model is set, read
/// or assigned, and when the system changes its manipulators
/// (forgetContactMaterials()); the system's copies get interactions of their
/// own, which start without them. A surface changed in any other way, such
/// as through a manipulator pointer the system handed out earlier, advances
/// the surface revision, which makes every pair resolve its values again.
/// An object asked about a system that does not hold it resolves them for
/// every contact.
class OxLinkCollisionForce : public OxBaseLinkInteractions {
public:
  OxLinkCollisionForce() = default;
  /// The base, the container and the precision level; the scratch and the
  /// contact materials start empty.
  OxLinkCollisionForce(OxLinkCollisionForce const& other);
  /// The base, the container and the precision level; the scratch stays, the
  /// contact materials are dropped.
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
  /// Drops the contact materials.
  virtual void setCollisionForceContainer(OxCollisionForceContainer const& container) {
    m_collisionForceContainer = container;
    m_contactMaterials.clear();
  }
  virtual OxCollisionForceContainer const& collisionForceContainer() const { return m_collisionForceContainer; }
  /// Makes every shape pair's material values be resolved again; the
  /// system calls it whenever it changes its manipulators.
  void forgetContactMaterials() { m_contactMaterials.clear(); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxLinkCollisionForce(); }
  static OxLinkCollisionForce nullObject() { return OxLinkCollisionForce(); }
  /// Holds the mass-spring contact model's test object.
  static OxLinkCollisionForce testObject();

private:
  /// The record of the contact's shape pair.
  OxContactMaterials& materialsOf(OxCollisionDescriptor const& contact) const;

  OxCollisionForceContainer m_collisionForceContainer;
  OxXmlBasicType<unsigned int> m_precisionLevel{1u};
  /// The descriptors a pair's test found and how many of them it found.
  struct PairContacts {
    OxXmlVectorType<OxCollisionDescriptor> descriptors;
    unsigned int count = 0;
  };
  /// Each pair that found contacts in the last pass, in pair order.
  mutable std::vector<PairContacts> m_pairContacts;
  mutable OxContactMaterialTable m_contactMaterials;
};

#endif
