#ifndef OX_CONTROL_FORCE_OXSENSORPROCESSORCONTAINER_H
#define OX_CONTROL_FORCE_OXSENSORPROCESSORCONTAINER_H

#include "control/force/oxBaseSensorProcessor.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// Holds at most one sensor processor ("sensorProcessorContainer"), created
/// by its element name (the touch and six-axis kinds) and owned; copies are
/// deep and the held processor always knows this container.
class OxSensorProcessorContainer : public OxBaseExpressionTreeContainer<OxBaseSensorProcessor> {
public:
  OxSensorProcessorContainer() = default;
  OxSensorProcessorContainer(OxSensorProcessorContainer const& other);
  OxSensorProcessorContainer& operator=(OxSensorProcessorContainer const& other) = default;
  ~OxSensorProcessorContainer() override;

  bool operator==(OxSensorProcessorContainer const& other) const {
    return OxBaseExpressionTreeContainer<OxBaseSensorProcessor>::operator==(other);
  }
  bool operator!=(OxSensorProcessorContainer const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxSensorProcessorContainer(*this); }
  OxXmlObject* newObject() const override { return new OxSensorProcessorContainer(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void setTopElementContainerToThis() override;
  /// Hands `owner` on to the held processor.
  virtual void setContainer(OxXmlBaseVariableCompoundType const* owner);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSensorProcessorContainer(); }
  static OxSensorProcessorContainer nullObject() { return OxSensorProcessorContainer(); }
  /// Holds the touch processor's test object.
  static OxSensorProcessorContainer testObject();
};

#endif
