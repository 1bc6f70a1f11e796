#ifndef OX_SIMULATIONANALYSIS_STORAGE_OXMANIPULATORDATASTORAGE_H
#define OX_SIMULATIONANALYSIS_STORAGE_OXMANIPULATORDATASTORAGE_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// The captured values of one manipulator in one row: one value list per
/// manipulator-level capture type, one group of value lists per link capture
/// and one per end-effector capture, laid out by the capture. It has no
/// element name of its own; it is written as an entry of a storage's
/// "manipulatorDataVector".
///
/// The set operations change a value only when every index reaches an
/// existing list (and element); a list form copies all of its values or,
/// when they would run past the end of the target list, none.
class OxManipulatorDataStorage : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealList;
  typedef OxXmlVectorType<RealList> RealLists;
  typedef OxXmlVectorType<RealLists> RealListGroups;

  OxManipulatorDataStorage() = default;
  OxManipulatorDataStorage(OxManipulatorDataStorage const& other);
  OxManipulatorDataStorage& operator=(OxManipulatorDataStorage const& other);
  ~OxManipulatorDataStorage() override;

  bool operator==(OxManipulatorDataStorage const& other) const;
  bool operator!=(OxManipulatorDataStorage const& other) const { return !(*this == other); }

  virtual RealLists const& manipulatorLevelData() const { return m_manipulatorLevelData; }
  virtual void setManipulatorLevelData(RealLists const& data) { m_manipulatorLevelData = data; }
  virtual void setSpecificManipulatorLevelData(unsigned int typeIndex, unsigned int elementIndex,
                                               double value);
  virtual void setSpecificManipulatorLevelData(unsigned int typeIndex, unsigned int startIndex,
                                               RealList const& values);
  virtual RealListGroups const& linkLevelData() const { return m_linkLevelData; }
  virtual void setLinkLevelData(RealListGroups const& data) { m_linkLevelData = data; }
  virtual void setSpecificLinkLevelData(unsigned int linkIndex, unsigned int typeIndex,
                                        unsigned int elementIndex, double value);
  virtual void setSpecificLinkLevelData(unsigned int linkIndex, unsigned int typeIndex,
                                        unsigned int startIndex, RealList const& values);
  virtual RealListGroups const& endEffectorData() const { return m_endEffectorData; }
  virtual void setEndEffectorData(RealListGroups const& data) { m_endEffectorData = data; }
  virtual void setSpecificEndEffectorData(unsigned int endEffectorIndex, unsigned int typeIndex,
                                          unsigned int elementIndex, double value);
  virtual void setSpecificEndEffectorData(unsigned int endEffectorIndex, unsigned int typeIndex,
                                          unsigned int startIndex, RealList const& values);

  /// Calls `visit(value)` for every value in column order: the
  /// manipulator-level lists, then the link groups, then the end-effector
  /// groups, each list's values in order.
  template <class Visit>
  void forEachValue(Visit visit) const;
  /// The number of values in all lists.
  unsigned int valueCount() const;

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxManipulatorDataStorage(*this); }
  OxXmlObject* newObject() const override { return new OxManipulatorDataStorage(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxManipulatorDataStorage.xml" (root
  /// "default") with copies.
  bool selfTest() const override;

  static OxManipulatorDataStorage nullObject() { return OxManipulatorDataStorage(); }
  /// A list of five values 1.6 taken twice as the manipulator-level data,
  /// as the one list of each of three link groups and of five end-effector
  /// groups.
  static OxManipulatorDataStorage testObject();

private:
  RealLists m_manipulatorLevelData;
  RealListGroups m_linkLevelData;
  RealListGroups m_endEffectorData;
};

template <class Visit>
void OxManipulatorDataStorage::forEachValue(Visit visit) const {
  for (RealList const& list : m_manipulatorLevelData.vectorContainer())
    for (OxXmlBasicType<double> const& value : list.vectorContainer()) visit(value.value());
  for (RealListGroups const* groups : {&m_linkLevelData, &m_endEffectorData})
    for (RealLists const& group : groups->vectorContainer())
      for (RealList const& list : group.vectorContainer())
        for (OxXmlBasicType<double> const& value : list.vectorContainer()) visit(value.value());
}

#endif
