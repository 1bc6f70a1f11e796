#ifndef OX_SIMULATIONANALYSIS_STORAGE_OXSYSTEMDATAVECTOR_H
#define OX_SIMULATIONANALYSIS_STORAGE_OXSYSTEMDATAVECTOR_H

#include "simulationAnalysis/capture/oxBaseSystemDataComponent.h"
#include "xml/oxXmlVariableVectorType.h"

/// A captured-data stream in memory: by convention a capture
/// ("generalCapture") that names the columns, followed by the rows
/// ("generalStorage") it laid out. Element "systemDataVector"; it owns and
/// deep-copies its components.
class OxSystemDataVector : public OxXmlVariableVectorType<OxBaseSystemDataComponent> {
public:
  OxSystemDataVector() = default;
  OxSystemDataVector(OxSystemDataVector const& other) = default;
  OxSystemDataVector& operator=(OxSystemDataVector const& other) = default;
  ~OxSystemDataVector() override;

  OxToken token() const override { return classToken(); }
  /// The capture, then the storage.
  void registerComponentCreators() override;

  OxXmlObject* clone() const override { return new OxSystemDataVector(*this); }
  OxXmlObject* newObject() const override { return new OxSystemDataVector(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxSystemDataVector.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSystemDataVector(); }
  static OxSystemDataVector nullObject() { return OxSystemDataVector(); }
  /// The storage's test object, then the capture's.
  static OxSystemDataVector testObject();
};

#endif
