#ifndef OX_MANIPULATOR_OXCOLLISIONFORCECONTAINER_H
#define OX_MANIPULATOR_OXCOLLISIONFORCECONTAINER_H

#include "manipulator/actuators/oxBaseCollisionForceProcessor.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// Holds at most one contact model of a link collision force, created from
/// its element name ("massSpringCollisionForceProcessor"); the held model
/// knows this container. Element "collisionForceContainer".
class OxCollisionForceContainer : public OxBaseExpressionTreeContainer<OxBaseCollisionForceProcessor> {
public:
  OxCollisionForceContainer() = default;
  /// The held model is copied and points at the new container.
  OxCollisionForceContainer(OxCollisionForceContainer const& other);
  OxCollisionForceContainer& operator=(OxCollisionForceContainer const& other) = default;
  ~OxCollisionForceContainer() override;

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  OxToken token() const override;
  void registerComponentCreators() override;
  void setTopElementContainerToThis() override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxCollisionForceContainer(); }
  static OxCollisionForceContainer nullObject() { return OxCollisionForceContainer(); }
  /// Holds the mass-spring contact model's test object.
  static OxCollisionForceContainer testObject();
};

#endif
