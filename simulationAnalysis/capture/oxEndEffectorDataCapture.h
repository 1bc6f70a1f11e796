#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXENDEFFECTORDATACAPTURE_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXENDEFFECTORDATACAPTURE_H

#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// The end-effector-level capture types of one end-effector, named by its
/// index in the manipulator's end-effector set. Written alone its root
/// element is "endEffectorDataCapture".
class OxEndEffectorDataCapture : public OxXmlCompoundType {
public:
  OxEndEffectorDataCapture() = default;
  OxEndEffectorDataCapture(OxEndEffectorDataCapture const& other);
  OxEndEffectorDataCapture& operator=(OxEndEffectorDataCapture const& other);
  ~OxEndEffectorDataCapture() override;

  bool operator==(OxEndEffectorDataCapture const& other) const;
  bool operator!=(OxEndEffectorDataCapture const& other) const { return !(*this == other); }

  unsigned int endEffectorIndex() const { return m_endEffectorIndex.value(); }
  virtual void setEndEffectorIndex(unsigned int index) { m_endEffectorIndex.value() = index; }
  virtual OxDataCaptureTypeVector const& dataCaptureVector() const { return m_dataCaptureTypeVector; }
  OxDataCaptureTypeVector& dataCaptureVector() { return m_dataCaptureTypeVector; }

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxEndEffectorDataCapture(*this); }
  OxXmlObject* newObject() const override { return new OxEndEffectorDataCapture(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxEndEffectorDataCapture.xml" with copies.
  bool selfTest() const override;

  static OxEndEffectorDataCapture nullObject() { return OxEndEffectorDataCapture(); }
  /// End-effector 1 without capture types.
  static OxEndEffectorDataCapture testObject();

private:
  OxXmlBasicType<unsigned int> m_endEffectorIndex{0u};
  OxDataCaptureTypeVector m_dataCaptureTypeVector;
};

#endif
