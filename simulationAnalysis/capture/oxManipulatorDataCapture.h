#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXMANIPULATORDATACAPTURE_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXMANIPULATORDATACAPTURE_H

#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"
#include "simulationAnalysis/capture/oxEndEffectorDataCapture.h"
#include "simulationAnalysis/capture/oxEndEffectorWorkingStates.h"
#include "simulationAnalysis/capture/oxLinkDataCapture.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxIndividualManipulator;
class OxSystemSimulation;
struct OxCaptureSources;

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

  typedef OxDataCaptureType::Flags Flags;

  /// Lets every manipulator-level type (sub-index 0xFFFFFFFE, the base),
  /// every link capture and every end-effector capture capture, all of them
  /// even after a failure; true when all did (and when there is nothing).
  /// The end-effector kinds compute on working states shared for the row.
  virtual bool captureData(OxSystemSimulation const& simulation);
  virtual bool captureFrom(OxCaptureSources const& sources);

  // Manipulator-level types: as the link capture's operations of the same
  // names, for level 0.
  virtual OxDataCaptureType const* dataCaptureType(OxToken const& kind) const;
  virtual bool addDataCaptureType(OxToken const& kind);
  virtual bool removeDataCaptureType(OxToken const& kind);
  virtual bool isDataCaptureTypeIncluded(OxToken const& kind) const;
  virtual unsigned int numDataCaptureTypes() const { return m_dataCaptureTypeVector.size(); }
  virtual bool setDisableFlags(OxToken const& kind, Flags const& flags);

  /// Adds a link-level kind to every link 0 .. jointDof - 1 of `manipulator`
  /// (by label), making link captures as needed; false, nothing changed,
  /// for a kind not registered or of another level.
  virtual bool addLinkDataCaptureType(OxToken const& kind, OxIndividualManipulator const& manipulator);
  /// Adds the kind to the link capture of `linkIdentifier`, made (and kept)
  /// only when the add succeeds.
  virtual bool addLinkDataCaptureType(std::string const& linkIdentifier, OxToken const& kind);
  /// Adds an end-effector-level kind (or a copy of a type, which replaces a
  /// held one of its kind) to end-effectors 0 .. count - 1; false, nothing
  /// changed, for another level.
  virtual bool addEndEffectorDataCaptureType(OxToken const& kind, unsigned int const& endEffectorCount);
  virtual bool addEndEffectorDataCaptureType(OxDataCaptureType const& captureType,
                                             unsigned int const& endEffectorCount);
  /// The same for one end-effector, whose capture is made (and kept) only
  /// when the add succeeds.
  virtual bool addEndEffectorDataCaptureType(unsigned int const& endEffectorIndex, OxToken const& kind);
  virtual bool addEndEffectorDataCaptureType(unsigned int const& endEffectorIndex,
                                             OxDataCaptureType const& captureType);
  /// Removes the kind from every link (end-effector) capture, last to first,
  /// erasing those left without types; true when it was removed anywhere.
  virtual bool removeLinkDataCaptureType(OxToken const& kind);
  virtual bool removeEndEffectorDataCaptureType(OxToken const& kind);
  /// The same for one link (end-effector) capture; false when there is none.
  virtual bool removeLinkDataCaptureType(std::string const& linkIdentifier, OxToken const& kind);
  virtual bool removeEndEffectorDataCaptureType(unsigned int const& endEffectorIndex, OxToken const& kind);

  /// Appends a copy without looking for one of the same link (end-effector).
  virtual void addLinkDataCapture(OxLinkDataCapture const& capture) {
    m_linkDataCaptureVector.pushBack(capture);
  }
  virtual void addEndEffectorDataCapture(OxEndEffectorDataCapture const& capture) {
    m_endEffectorDataCaptureVector.pushBack(capture);
  }
  /// The first capture of the link (end-effector), or null.
  virtual OxLinkDataCapture const* linkDataCapture(std::string const& linkIdentifier) const;
  virtual OxEndEffectorDataCapture const* endEffectorDataCapture(unsigned int const& endEffectorIndex) const;
  virtual bool removeLinkDataCapture(std::string const& linkIdentifier);
  virtual bool removeEndEffectorDataCapture(unsigned int const& endEffectorIndex);

  virtual bool isDataCaptureTypeIncluded(std::string const& linkIdentifier, OxToken const& kind) const;
  virtual bool isDataCaptureTypeIncluded(unsigned int const& endEffectorIndex, OxToken const& kind) const;
  virtual unsigned int numDataCaptureTypes(std::string const& linkIdentifier) const;
  virtual unsigned int numDataCaptureTypes(unsigned int const& endEffectorIndex) const;
  virtual bool setDisableFlags(std::string const& linkIdentifier, OxToken const& kind, Flags const& flags);
  virtual bool setDisableFlags(unsigned int const& endEffectorIndex, OxToken const& kind, Flags const& flags);
  /// Empties all three lists; the manipulator index stays.
  virtual void removeAllDataCaptureTypes();
  /// Position of the first capture of the link (exact identifier) or the
  /// end-effector; false, `position` untouched, when there is none.
  virtual bool findIndex(std::string const& linkIdentifier, unsigned int& position) const;
  virtual bool findIndex(unsigned int const& endEffectorIndex, unsigned int& position) const;
  /// True when the capture holds no type at any level.
  bool isEmpty() const;

  /// The manipulator-level kinds, one default object each, in registry
  /// order; built once, safely from any thread.
  static OxDataCaptureTypeVector const& allAvailableDataCaptureTypes();

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxManipulatorDataCapture(*this); }
  OxXmlObject* newObject() const override { return new OxManipulatorDataCapture(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxManipulatorDataCapture.xml" with copies.
  bool selfTest() const override;

  static OxManipulatorDataCapture nullObject() { return OxManipulatorDataCapture(); }
  /// Manipulator 0 with the base position and base velocity kinds and the
  /// link capture's test object.
  static OxManipulatorDataCapture testObject();

private:
  OxXmlBasicType<unsigned int> m_manipulatorIndex{0u};
  OxDataCaptureTypeVector m_dataCaptureTypeVector;
  LinkCaptures m_linkDataCaptureVector;
  EndEffectorCaptures m_endEffectorDataCaptureVector;
  /// Shared by the end-effector kinds within a row; a working member,
  /// neither written, copied nor compared (a copy starts fresh, assignment
  /// keeps the target's own).
  OxEndEffectorWorkingStates m_endEffectorWorkingStates;
};

#endif
