#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXENDEFFECTORDATACAPTURE_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXENDEFFECTORDATACAPTURE_H

#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxSystemSimulation;
struct OxCaptureSources;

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

  /// Lets every type capture this end-effector of manipulator
  /// `manipulatorIndex`; true when every type captured (and for no types).
  virtual bool captureData(OxSystemSimulation const& simulation, unsigned int const& manipulatorIndex);
  virtual bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex);
  /// The first type of the kind, or null.
  virtual OxDataCaptureType const* dataCaptureType(OxToken const& kind) const;
  /// True at once when the kind is held; otherwise a new type of the kind
  /// is appended when the kind is registered and of this capture's level.
  virtual bool addDataCaptureType(OxToken const& kind);
  /// Replaces any type of the same kind by a copy of `captureType`,
  /// appended at the end; false, nothing changed, for a type of another
  /// level.
  virtual bool addDataCaptureType(OxDataCaptureType const& captureType);
  virtual bool removeDataCaptureType(OxToken const& kind);
  virtual bool isDataCaptureTypeIncluded(OxToken const& kind) const;
  virtual unsigned int numDataCaptureTypes() const { return m_dataCaptureTypeVector.size(); }
  /// Replaces the disable flags of the kind's type; false when there is none.
  virtual bool setDisableFlags(OxToken const& kind, OxDataCaptureType::Flags const& flags);
  /// Empties the type list; the index stays.
  virtual void removeAllDataCaptureTypes() { m_dataCaptureTypeVector.clear(); }

  /// The capture kinds of this level, one default object each, in registry
  /// order; built once, safely from any thread.
  static OxDataCaptureTypeVector const& allAvailableDataCaptureTypes();

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxEndEffectorDataCapture(*this); }
  OxXmlObject* newObject() const override { return new OxEndEffectorDataCapture(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxEndEffectorDataCapture.xml" with copies,
  /// then a capture of manipulator 0 of the test simulation.
  bool selfTest() const override;

  static OxEndEffectorDataCapture nullObject() { return OxEndEffectorDataCapture(); }
  /// End-effector 0 without capture types.
  static OxEndEffectorDataCapture testObject() { return OxEndEffectorDataCapture(); }

private:
  OxXmlBasicType<unsigned int> m_endEffectorIndex{0u};
  OxDataCaptureTypeVector m_dataCaptureTypeVector;
};

#endif
