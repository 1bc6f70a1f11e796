#ifndef OX_MANIPULATOR_OXCOLLISIONDESCRIPTOR_H
#define OX_MANIPULATOR_OXCOLLISIONDESCRIPTOR_H

#include <cstdint>

#include "foundCore/oxVector.h"
#include "xml/oxXmlCompoundType.h"

class OxContactMaterials;
class OxManipulatorLink;

/// One contact between two links as the link-pair collision check finds
/// it: the two links (not owned), the contact normal, the contact points in
/// each link's primary frame, the separation distance (negative inside) and
/// the shapes and closest mesh points on both sides. In memory only: the
/// XML form is an empty element. Link pointers compare as addresses.
///
/// It may also point to the shape pair's contact materials (not owned, not
/// compared), where the contact model keeps the material values it resolves
/// for the pair; without them it resolves them for every contact.
///
/// Final: the contact model reads a descriptor some thirty times a contact,
/// and only calls bound at compile time cost nothing.
class OxCollisionDescriptor final : public OxXmlCompoundType {
public:
  OxCollisionDescriptor() = default;
  OxCollisionDescriptor(OxCollisionDescriptor const& other) = default;
  OxCollisionDescriptor& operator=(OxCollisionDescriptor const& other) = default;
  ~OxCollisionDescriptor() override;

  bool operator==(OxCollisionDescriptor const& other) const;
  bool operator!=(OxCollisionDescriptor const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  /// Performs no check: false.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override {}

  virtual void setLink1Pointer(OxManipulatorLink const* link) { m_link1 = link; }
  virtual OxManipulatorLink const* link1Pointer() const { return m_link1; }
  virtual void setLink2Pointer(OxManipulatorLink const* link) { m_link2 = link; }
  virtual OxManipulatorLink const* link2Pointer() const { return m_link2; }
  virtual void setCollisionNormal(OxVector const& v) { m_collisionNormal = v; }
  virtual OxVector const& collisionNormal() const { return m_collisionNormal; }
  virtual void setContactPointRel1(OxVector const& v) { m_contactPointRel1 = v; }
  virtual OxVector const& contactPointRel1() const { return m_contactPointRel1; }
  virtual void setContactPointRel2(OxVector const& v) { m_contactPointRel2 = v; }
  virtual OxVector const& contactPointRel2() const { return m_contactPointRel2; }
  virtual void setClosestPointIndex1(unsigned int const& i) { m_closestPointIndex1 = i; }
  virtual void setClosestPointIndex2(unsigned int const& i) { m_closestPointIndex2 = i; }
  virtual unsigned int const& closestPointIndex1() const { return m_closestPointIndex1; }
  virtual unsigned int const& closestPointIndex2() const { return m_closestPointIndex2; }
  virtual void setShapeOneID(unsigned int id) { m_shapeOneID = id; }
  virtual unsigned int const& shapeOneID() const { return m_shapeOneID; }
  virtual void setShapeTwoID(unsigned int id) { m_shapeTwoID = id; }
  virtual unsigned int const& shapeTwoID() const { return m_shapeTwoID; }
  virtual void setSeparationDistance(double const& d) { m_separationDistance = d; }
  virtual double const& separationDistance() const { return m_separationDistance; }
  virtual OxVector const& collisionPointSystem() const { return m_collisionPointSystem; }
  virtual void setCollisionPointSystem(OxVector const& v) { m_collisionPointSystem = v; }
  void setContactMaterials(OxContactMaterials* materials) { m_contactMaterials = materials; }
  OxContactMaterials* contactMaterials() const { return m_contactMaterials; }

  static OxCollisionDescriptor nullObject() { return OxCollisionDescriptor(); }
  static OxCollisionDescriptor testObject() { return OxCollisionDescriptor(); }
  static OxXmlObject* creator() { return new OxCollisionDescriptor(); }

private:
  OxManipulatorLink const* m_link1 = nullptr;
  OxManipulatorLink const* m_link2 = nullptr;
  OxVector m_collisionNormal;
  OxVector m_contactPointRel1;
  OxVector m_contactPointRel2;
  double m_separationDistance = 0.0;
  unsigned int m_shapeOneID = 0;
  unsigned int m_shapeTwoID = 0;
  unsigned int m_closestPointIndex1 = 0;
  unsigned int m_closestPointIndex2 = 0;
  OxVector m_collisionPointSystem;
  OxContactMaterials* m_contactMaterials = nullptr;
};

#endif
