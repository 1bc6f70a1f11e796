#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXBASESYSTEMDATACOMPONENT_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXBASESYSTEMDATACOMPONENT_H

#include <string>
#include <vector>

#include "xml/oxXmlCompoundType.h"

/// An element of a captured-data stream: the capture that names the columns
/// (type 0) or one stored row (type 1). Writers ask for its elements as text.
class OxBaseSystemDataComponent : public OxXmlCompoundType {
public:
  /// Values of `type()`.
  enum ComponentType : int { captureComponent = 0, storageComponent = 1 };

  OxBaseSystemDataComponent() = default;
  OxBaseSystemDataComponent(OxBaseSystemDataComponent const& other) = default;
  OxBaseSystemDataComponent& operator=(OxBaseSystemDataComponent const& other) = default;
  ~OxBaseSystemDataComponent() override;

  virtual OxToken token() const = 0;
  /// One of `ComponentType`.
  virtual int type() const = 0;
  /// The component's elements as text: the labels of a capture, the values of
  /// a storage. The list is resized, not rebuilt, so a writer can reuse it.
  virtual void getStringElements(std::vector<std::string>& elements) const = 0;
};

#endif
