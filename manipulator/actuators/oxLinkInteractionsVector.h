#ifndef OX_MANIPULATOR_OXLINKINTERACTIONSVECTOR_H
#define OX_MANIPULATOR_OXLINKINTERACTIONSVECTOR_H

#include "manipulator/actuators/oxBaseLinkInteractions.h"
#include "xml/oxXmlVariableVectorType.h"

/// The link interactions of a manipulator system, in the order they add
/// their forces; each is written under its kind's element name
/// ("springAndDamperBetweenLinks", "linkCollisionForce",
/// "latchedDoorLinks") and created from it. Element
/// "linkInteractionsVector".
class OxLinkInteractionsVector : public OxXmlVariableVectorType<OxBaseLinkInteractions> {
public:
  OxLinkInteractionsVector() = default;
  OxLinkInteractionsVector(OxLinkInteractionsVector const& other) = default;
  OxLinkInteractionsVector& operator=(OxLinkInteractionsVector const& other) = default;
  ~OxLinkInteractionsVector() override;

  OxToken token() const override;
  void registerComponentCreators() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxLinkInteractionsVector(); }
  static OxLinkInteractionsVector nullObject() { return OxLinkInteractionsVector(); }
  /// Two copies of the spring-and-damper sample.
  static OxLinkInteractionsVector testObject();
};

#endif
