#ifndef OX_MANIPULATOR_OXDISSIPATIVEFORCEPROCESSORCONTAINER_H
#define OX_MANIPULATOR_OXDISSIPATIVEFORCEPROCESSORCONTAINER_H

#include "manipulator/actuators/oxBaseDissipativeForceProcessor.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// Holds at most one friction model, created from its element name
/// ("dissipativeForceProcessor"); the held model knows this container.
/// Element "dissipativeForceProcessorContainer".
class OxDissipativeForceProcessorContainer
    : public OxBaseExpressionTreeContainer<OxBaseDissipativeForceProcessor> {
public:
  OxDissipativeForceProcessorContainer() = default;
  /// The held model is copied and points at the new container.
  OxDissipativeForceProcessorContainer(OxDissipativeForceProcessorContainer const& other);
  OxDissipativeForceProcessorContainer& operator=(OxDissipativeForceProcessorContainer const& other) =
      default;
  ~OxDissipativeForceProcessorContainer() override;

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  OxToken token() const override;
  void registerComponentCreators() override;
  void setTopElementContainerToThis() override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDissipativeForceProcessorContainer(); }
  static OxDissipativeForceProcessorContainer nullObject() { return OxDissipativeForceProcessorContainer(); }
  /// Holds the friction model's test object.
  static OxDissipativeForceProcessorContainer testObject();
};

#endif
