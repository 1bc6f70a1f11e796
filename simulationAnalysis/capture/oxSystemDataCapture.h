#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXSYSTEMDATACAPTURE_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXSYSTEMDATACAPTURE_H

#include <string>
#include <vector>

#include "simulationAnalysis/capture/oxBaseSystemDataComponent.h"
#include "simulationAnalysis/capture/oxManipulatorDataCapture.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// Which quantities of a running simulation are recorded: one manipulator
/// capture per captured manipulator, each carrying its manipulator's index.
/// Kind "generalCapture" in a captured-data stream; written alone its root
/// element is "systemDataCapture". The label does not enter the label row.
///
/// Columns, shared by the label row and every stored row: for each
/// manipulator capture in list order its manipulator-level types, then each
/// link capture's types, then each end-effector capture's types; within a
/// type its active elements in index order. The element size (the number of
/// those columns) is kept up to date by every operation that changes them and
/// by reading; it is copied but not compared.
class OxSystemDataCapture : public OxBaseSystemDataComponent {
public:
  typedef OxXmlVectorType<OxManipulatorDataCapture> ManipulatorCaptures;
  typedef OxDataCaptureType::Flags Flags;
  typedef OxDataCaptureType::Values Values;

  OxSystemDataCapture() = default;
  OxSystemDataCapture(OxSystemDataCapture const& other);
  OxSystemDataCapture& operator=(OxSystemDataCapture const& other);
  ~OxSystemDataCapture() override;

  /// Labels and manipulator captures; the element size is not compared.
  bool operator==(OxSystemDataCapture const& other) const;
  bool operator!=(OxSystemDataCapture const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  int type() const override { return captureComponent; }
  /// The label row: "Time", "Point Path Index", then one label per column
  /// ("Manip[m]:", the link identifier and ":" or "EE[e]:", the type's
  /// description, and ":" with the column label when the type has more than
  /// one element).
  void getStringElements(std::vector<std::string>& labels) const override;

  virtual std::string const& label() const { return m_label.value(); }
  virtual void setLabel(std::string const& text) { m_label.value() = text; }
  virtual ManipulatorCaptures const& manipulatorDataCaptureVector() const { return m_manipulatorCaptures; }
  /// Appends a copy, whether or not a capture of that manipulator exists.
  virtual void addManipulatorDataCapture(OxManipulatorDataCapture const& capture);
  /// The capture that `findIndex` reports, or null.
  virtual OxManipulatorDataCapture const* manipulatorDataCapture(unsigned int const& manipulatorIndex) const;
  /// Erases the capture that `findIndex` reports; false when there is none.
  /// The captures of other manipulators keep their indices.
  virtual bool removeManipulatorDataCapture(unsigned int const& manipulatorIndex);
  /// The list position of the last capture of the manipulator; false when
  /// there is none (`position` untouched).
  virtual bool findIndex(unsigned int const& manipulatorIndex, unsigned int& position) const;
  virtual void computeElementSize();
  /// `out` emptied, then every `data` entry whose flag is missing or false.
  virtual void getActiveData(Flags const& flags, Values const& data, Values& out) const;

  bool read(OxXmlReader& reader) override;
  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxSystemDataCapture(*this); }
  OxXmlObject* newObject() const override { return new OxSystemDataCapture(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxSystemDataCapture.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSystemDataCapture(); }
  static OxSystemDataCapture nullObject() { return OxSystemDataCapture(); }
  /// One manipulator capture, that of `OxManipulatorDataCapture::testObject()`.
  static OxSystemDataCapture testObject();

private:
  /// Calls `visit(prefix, type)` for every type in column order, with the
  /// label prefix of the type's manipulator, link or end-effector.
  template <class Visit>
  void forEachType(Visit visit) const;

  OxXmlBasicType<std::string> m_label;
  ManipulatorCaptures m_manipulatorCaptures;
  unsigned int m_elementSize = 0;
};

#endif
