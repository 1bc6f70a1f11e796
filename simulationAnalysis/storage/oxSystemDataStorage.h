#ifndef OX_SIMULATIONANALYSIS_STORAGE_OXSYSTEMDATASTORAGE_H
#define OX_SIMULATIONANALYSIS_STORAGE_OXSYSTEMDATASTORAGE_H

#include <string>
#include <vector>

#include "simulationAnalysis/capture/oxBaseSystemDataComponent.h"
#include "simulationAnalysis/storage/oxManipulatorDataStorage.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// One row of captured data: the sample's time, its path point index and
/// one manipulator storage per captured manipulator, laid out by the capture.
/// Kind "generalStorage" of a captured-data stream (`type()` 1).
///
/// The element size, 2 plus the number of values, is kept apart from the
/// values: it is copied and compared but not written, and reading recomputes
/// it. `setManipulatorDataVector` leaves it as it was; call
/// `computeElementSize` after changing the layout that way. The element
/// operations never write past the element size: when the layout changed
/// without a recount, surplus values are left out and missing ones stay
/// empty (text) or 0 (reals).
class OxSystemDataStorage : public OxBaseSystemDataComponent {
public:
  typedef OxXmlVectorType<OxManipulatorDataStorage> ManipulatorStorages;
  typedef OxManipulatorDataStorage::RealList RealList;

  OxSystemDataStorage() = default;
  OxSystemDataStorage(OxSystemDataStorage const& other);
  OxSystemDataStorage& operator=(OxSystemDataStorage const& other);
  ~OxSystemDataStorage() override;

  /// Members and element size.
  bool operator==(OxSystemDataStorage const& other) const;
  bool operator!=(OxSystemDataStorage const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  int type() const override { return storageComponent; }
  /// The row as text: the time, the path point index in decimal, then every
  /// value in column order (the text of `OxDOUBLE2STRING`). The list is
  /// resized to the element size and its strings are reused, so a writer
  /// that passes the same list for every row allocates nothing per row.
  void getStringElements(std::vector<std::string>& elements) const override;

  virtual ManipulatorStorages const& manipulatorDataVector() const { return m_manipulatorDataVector; }
  virtual void setManipulatorDataVector(ManipulatorStorages const& storages) {
    m_manipulatorDataVector = storages;
  }
  /// The set operations of manipulator `manipulatorIndex`'s storage; nothing
  /// happens when there is no such manipulator.
  virtual void setSpecificManipulatorLevelData(unsigned int manipulatorIndex, unsigned int typeIndex,
                                               unsigned int elementIndex, double value);
  virtual void setSpecificManipulatorLevelData(unsigned int manipulatorIndex, unsigned int typeIndex,
                                               unsigned int startIndex, RealList const& values);
  virtual void setSpecificLinkLevelData(unsigned int manipulatorIndex, unsigned int linkIndex,
                                        unsigned int typeIndex, unsigned int elementIndex, double value);
  virtual void setSpecificLinkLevelData(unsigned int manipulatorIndex, unsigned int linkIndex,
                                        unsigned int typeIndex, unsigned int startIndex,
                                        RealList const& values);
  virtual void setSpecificEndEffectorData(unsigned int manipulatorIndex, unsigned int endEffectorIndex,
                                          unsigned int typeIndex, unsigned int elementIndex, double value);
  virtual void setSpecificEndEffectorData(unsigned int manipulatorIndex, unsigned int endEffectorIndex,
                                          unsigned int typeIndex, unsigned int startIndex,
                                          RealList const& values);
  /// Simulation time of the sample, in seconds.
  virtual double time() const { return m_time.value(); }
  virtual void setTime(double time) { m_time.value() = time; }
  virtual unsigned int pathPointIndex() const { return m_pathPointIndex.value(); }
  virtual void setPathPointIndex(unsigned int index) { m_pathPointIndex.value() = index; }
  /// Recounts the element size from the layout.
  virtual void computeElementSize();
  /// The element size; without time and index when `valuesOnly` is set.
  virtual unsigned int elementSize(bool valuesOnly) const;
  /// The row as reals: time and index (unless `valuesOnly`), then the values.
  virtual void getRealElements(std::vector<double>& elements, bool valuesOnly) const;

  /// Reads the members, then recomputes the element size.
  bool read(OxXmlReader& reader) override;
  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxSystemDataStorage(*this); }
  OxXmlObject* newObject() const override { return new OxSystemDataStorage(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxSystemDataStorage.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSystemDataStorage(); }
  static OxSystemDataStorage nullObject() { return OxSystemDataStorage(); }
  /// Two copies of the manipulator storage's test object, time 1.2.
  static OxSystemDataStorage testObject();

private:
  /// The manipulator storage at `manipulatorIndex`, or null.
  OxManipulatorDataStorage* manipulatorAt(unsigned int manipulatorIndex);

  ManipulatorStorages m_manipulatorDataVector;
  OxXmlBasicType<double> m_time{0.0};
  OxXmlBasicType<unsigned int> m_pathPointIndex{0u};
  unsigned int m_elementSize = 0;
};

#endif
