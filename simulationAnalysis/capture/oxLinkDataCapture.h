#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXLINKDATACAPTURE_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXLINKDATACAPTURE_H

#include <string>

#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxIndividualManipulator;
class OxSystemSimulation;
struct OxCaptureSources;

/// The link-level capture types of one link, named by the link's identifier
/// (its label). Written alone its root element is "linkDataCapture".
class OxLinkDataCapture : public OxXmlCompoundType {
public:
  OxLinkDataCapture() = default;
  OxLinkDataCapture(OxLinkDataCapture const& other);
  OxLinkDataCapture& operator=(OxLinkDataCapture const& other);
  ~OxLinkDataCapture() override;

  bool operator==(OxLinkDataCapture const& other) const;
  bool operator!=(OxLinkDataCapture const& other) const { return !(*this == other); }

  std::string const& linkIdentifier() const { return m_linkIdentification.value(); }
  virtual void setLinkIdentifier(std::string const& identifier) { m_linkIdentification.value() = identifier; }
  virtual OxDataCaptureTypeVector const& dataCaptureVector() const { return m_dataCaptureTypeVector; }
  OxDataCaptureTypeVector& dataCaptureVector() { return m_dataCaptureTypeVector; }

  /// Lets every type capture manipulator `manipulatorIndex`'s link of this
  /// identifier; true when every type captured (and for no types). False,
  /// no type called, when there is no such manipulator; a missing link
  /// fails every type without calling it. The link found is remembered and
  /// looked up by identifier again only when it no longer bears it.
  virtual bool captureData(OxSystemSimulation const& simulation, unsigned int const& manipulatorIndex);
  virtual bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex);
  /// The first type of the kind, or null.
  virtual OxDataCaptureType const* dataCaptureType(OxToken const& kind) const;
  /// True at once when the kind is held; otherwise a new type of the kind
  /// is appended when the kind is registered and of this capture's level.
  virtual bool addDataCaptureType(OxToken const& kind);
  virtual bool removeDataCaptureType(OxToken const& kind);
  virtual bool isDataCaptureTypeIncluded(OxToken const& kind) const;
  virtual unsigned int numDataCaptureTypes() const { return m_dataCaptureTypeVector.size(); }
  /// Replaces the disable flags of the kind's type; false when there is none.
  virtual bool setDisableFlags(OxToken const& kind, OxDataCaptureType::Flags const& flags);
  /// Empties the type list; the identifier stays.
  virtual void removeAllDataCaptureTypes() { m_dataCaptureTypeVector.clear(); }

  /// The capture kinds of this level, one default object each, in registry
  /// order; built once, safely from any thread.
  static OxDataCaptureTypeVector const& allAvailableDataCaptureTypes();

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxLinkDataCapture(*this); }
  OxXmlObject* newObject() const override { return new OxLinkDataCapture(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxLinkDataCapture.xml" with copies, then a
  /// capture of manipulator 0 of the test simulation.
  bool selfTest() const override;

  static OxLinkDataCapture nullObject() { return OxLinkDataCapture(); }
  /// The link "link-3" with the joint position and joint velocity kinds.
  static OxLinkDataCapture testObject();

private:
  OxXmlBasicType<std::string> m_linkIdentification;
  OxDataCaptureTypeVector m_dataCaptureTypeVector;
  /// The index of the link found by the last capture and its manipulator
  /// (compared, never followed); working members, neither written, copied
  /// nor compared.
  OxIndividualManipulator const* m_foundIn = nullptr;
  unsigned int m_foundIndex = 0;
};

#endif
