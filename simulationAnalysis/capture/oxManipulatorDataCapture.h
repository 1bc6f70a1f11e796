#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXMANIPULATORDATACAPTURE_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXMANIPULATORDATACAPTURE_H

#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"
#include "simulationAnalysis/capture/oxEndEffectorDataCapture.h"
#include "simulationAnalysis/capture/oxLinkDataCapture.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// What is captured of one manipulator of the simulated system: its
/// manipulator-level capture types, one link capture per captured link and
/// one end-effector capture per captured end-effector. Written alone its
/// root element is "manipulatorDataCapture".
class OxManipulatorDataCapture : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxLinkDataCapture> LinkCaptures;
  typedef OxXmlVectorType<OxEndEffectorDataCapture> EndEffectorCaptures;

  OxManipulatorDataCapture() = default;
  OxManipulatorDataCapture(OxManipulatorDataCapture const& other);
  OxManipulatorDataCapture& operator=(OxManipulatorDataCapture const& other);
  ~OxManipulatorDataCapture() override;

  bool operator==(OxManipulatorDataCapture const& other) const;
  bool operator!=(OxManipulatorDataCapture const& other) const { return !(*this == other); }

  /// Index of the manipulator in the simulated system's manipulator list.
  virtual unsigned int manipulatorIndex() const { return m_manipulatorIndex.value(); }
  virtual void setManipulatorIndex(unsigned int index) { m_manipulatorIndex.value() = index; }
  virtual OxDataCaptureTypeVector const& dataCaptureVector() const { return m_dataCaptureTypeVector; }
  virtual LinkCaptures const& linkDataCaptureVector() const { return m_linkDataCaptureVector; }
  virtual EndEffectorCaptures const& endEffectorDataCaptureVector() const {
    return m_endEffectorDataCaptureVector;
  }
  OxDataCaptureTypeVector& dataCaptureVector() { return m_dataCaptureTypeVector; }
  LinkCaptures& linkDataCaptureVector() { return m_linkDataCaptureVector; }
  EndEffectorCaptures& endEffectorDataCaptureVector() { return m_endEffectorDataCaptureVector; }

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxManipulatorDataCapture(*this); }
  OxXmlObject* newObject() const override { return new OxManipulatorDataCapture(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxManipulatorDataCapture.xml" with copies.
  bool selfTest() const override;

  static OxManipulatorDataCapture nullObject() { return OxManipulatorDataCapture(); }
  /// Manipulator 0 with a capture of the link "link-3"; the capture types
  /// arrive with the capture kinds.
  static OxManipulatorDataCapture testObject();

private:
  OxXmlBasicType<unsigned int> m_manipulatorIndex{0u};
  OxDataCaptureTypeVector m_dataCaptureTypeVector;
  LinkCaptures m_linkDataCaptureVector;
  EndEffectorCaptures m_endEffectorDataCaptureVector;
};

#endif
