#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXSYSTEMDATACAPTURE_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXSYSTEMDATACAPTURE_H

#include <string>
#include <vector>

#include "simulationAnalysis/capture/oxBaseSystemDataComponent.h"
#include "simulationAnalysis/capture/oxCaptureColumnPlan.h"
#include "simulationAnalysis/capture/oxManipulatorDataCapture.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

class OxIndividualManipulator;
class OxSystemDataStorage;
class OxSystemSimulation;
struct OxCaptureSources;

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
  /// Lets every manipulator capture capture, all of them even after a
  /// failure; true when all did (and for none). The values stay in the
  /// types until they are stored.
  virtual bool captureData(OxSystemSimulation const& simulation);
  virtual bool captureFrom(OxCaptureSources const& sources);

  // Adding types: to the manipulator capture of `manipulatorIndex`, or to a
  // new one kept only when the add succeeds (the operations of the same
  // names of the manipulator capture, which say what each adds).
  virtual bool addManipulatorDataCaptureType(unsigned int const& manipulatorIndex, OxToken const& kind);
  virtual bool addLinkDataCaptureType(unsigned int const& manipulatorIndex, OxToken const& kind,
                                      OxIndividualManipulator const& manipulator);
  virtual bool addLinkDataCaptureType(unsigned int const& manipulatorIndex, std::string const& linkIdentifier,
                                      OxToken const& kind);
  virtual bool addEndEffectorDataCaptureType(unsigned int const& manipulatorIndex, OxToken const& kind,
                                             unsigned int const& endEffectorCount);
  virtual bool addEndEffectorDataCaptureType(unsigned int const& manipulatorIndex,
                                             OxDataCaptureType const& captureType,
                                             unsigned int const& endEffectorCount);
  virtual bool addEndEffectorDataCaptureType(unsigned int const& manipulatorIndex,
                                             unsigned int const& endEffectorIndex,
                                             OxDataCaptureType const& captureType);
  virtual bool addEndEffectorDataCaptureType(unsigned int const& manipulatorIndex,
                                             unsigned int const& endEffectorIndex, OxToken const& kind);

  // Removing types: false when the manipulator has no capture or the type
  // is not there; a manipulator capture left without types is erased.
  virtual bool removeManipulatorDataCaptureType(unsigned int const& manipulatorIndex, OxToken const& kind);
  virtual bool removeLinkDataCaptureType(unsigned int const& manipulatorIndex, OxToken const& kind);
  virtual bool removeLinkDataCaptureType(unsigned int const& manipulatorIndex,
                                         std::string const& linkIdentifier, OxToken const& kind);
  virtual bool removeEndEffectorDataCaptureType(unsigned int const& manipulatorIndex, OxToken const& kind);
  virtual bool removeEndEffectorDataCaptureType(unsigned int const& manipulatorIndex,
                                                unsigned int const& endEffectorIndex, OxToken const& kind);

  // Queries and flags of the manipulator capture; false or 0 without one.
  virtual bool isDataCaptureTypeIncluded(unsigned int const& manipulatorIndex, OxToken const& kind) const;
  virtual bool isDataCaptureTypeIncluded(unsigned int const& manipulatorIndex,
                                         std::string const& linkIdentifier, OxToken const& kind) const;
  virtual bool isDataCaptureTypeIncluded(unsigned int const& manipulatorIndex,
                                         unsigned int const& endEffectorIndex, OxToken const& kind) const;
  virtual unsigned int numDataCaptureTypes(unsigned int const& manipulatorIndex) const;
  virtual unsigned int numDataCaptureTypes(unsigned int const& manipulatorIndex,
                                           std::string const& linkIdentifier) const;
  virtual unsigned int numDataCaptureTypes(unsigned int const& manipulatorIndex,
                                           unsigned int const& endEffectorIndex) const;
  virtual bool setDisableFlags(unsigned int const& manipulatorIndex, OxToken const& kind, Flags const& flags);
  virtual bool setDisableFlags(unsigned int const& manipulatorIndex, std::string const& linkIdentifier,
                               OxToken const& kind, Flags const& flags);
  virtual bool setDisableFlags(unsigned int const& manipulatorIndex, unsigned int const& endEffectorIndex,
                               OxToken const& kind, Flags const& flags);

  /// Lays `storage` out for this capture: one manipulator storage per
  /// manipulator capture with one value list per type, sized by its active
  /// columns; repeated whenever types, captures or disable flags change.
  virtual void allocateStorage(OxSystemDataStorage& storage) const;
  /// Copies every type's active values into its list of `storage`; time and
  /// path point index are the caller's. Allocates nothing once warm.
  virtual void storeData(OxSystemDataStorage& storage) const;
  /// The active values of every type in column order, without time and
  /// path point index; `values` is resized to the element size. The first
  /// call after a change of the columns lays the column plan out, so, like
  /// `storeData`, it is never made on one capture from two threads at once.
  virtual void getDataElements(Values& values) const;
  /// Empties the list; the element size becomes 0.
  virtual void removeAllDataCaptureTypes();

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
  /// The document round trip of "OxSystemDataCapture.xml" with copies, then
  /// the test object captured from the test simulation ("link-3" at
  /// 0.994958, at rest, the base at x = 1).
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
  /// Calls `visit(type)` for every type in column order; builds no prefix.
  template <class Visit>
  void forEachTypeInColumnOrder(Visit visit) const;
  /// The add pattern: `add` on the manipulator's capture, or on a new one
  /// appended only when it succeeded; the element size follows a success.
  template <class Add>
  bool addToManipulator(unsigned int manipulatorIndex, Add add);
  /// The remove pattern.
  template <class Remove>
  bool removeFromManipulator(unsigned int manipulatorIndex, Remove remove);
  template <class Query>
  auto query(unsigned int manipulatorIndex, Query query) const;

  OxXmlBasicType<std::string> m_label;
  ManipulatorCaptures m_manipulatorCaptures;
  unsigned int m_elementSize = 0;
  /// One type's active values at a time while a row is stored; never
  /// written, compared or copied.
  mutable Values m_storeScratch;
  /// The row's types in column order, laid out by the first row after a
  /// change of the columns; never written, compared or copied.
  mutable OxCaptureColumnPlan m_columnPlan;
};

#endif
