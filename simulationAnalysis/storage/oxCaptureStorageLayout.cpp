/*
 * Turns the nested lists of a capture into equally nested value lists in a storage, then fills
 * those lists row by row. Both functions walk manipulators, then manipulator-level types, links
 * and end-effectors, so a position in the capture addresses the same position in the storage.
 * Nothing checks that the two still match: `allocateStorage` has to run before `storeData`, and
 * again after types, captures or disable flags change.
 */
#include "simulationAnalysis/storage/oxCaptureStorageLayout.h"

#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "simulationAnalysis/storage/oxSystemDataStorage.h"

namespace {

typedef OxManipulatorDataStorage::RealList RealList;
typedef OxManipulatorDataStorage::RealLists RealLists;

/// One zero-filled list per type, each of the type's active size.
RealLists listsFor(OxDataCaptureTypeVector const& types) {
  RealLists lists;
  lists.reserve(types.size());
  // A null slot still gets an empty list, because leaving it out would shift every later type away
  // from the position `storeData` uses for it.
  for (OxDataCaptureType const* type : types.vectorContainer())
    lists.pushBack(RealList(type != nullptr ? type->activeDataSize() : 0, OxXmlBasicType<double>(0.0)));
  return lists;
}

}  // namespace

void OxCaptureStorageLayout::allocateStorage(OxSystemDataCapture const& capture,
                                             OxSystemDataStorage& storage) {
  OxSystemDataCapture::ManipulatorCaptures const& manipulators = capture.manipulatorDataCaptureVector();
  OxSystemDataStorage::ManipulatorStorages storages;
  storages.reserve(manipulators.size());
  for (OxManipulatorDataCapture const& manipulator : manipulators.vectorContainer()) {
    OxManipulatorDataStorage entry;
    entry.setManipulatorLevelData(listsFor(manipulator.dataCaptureVector()));
    OxManipulatorDataStorage::RealListGroups links;
    for (OxLinkDataCapture const& link : manipulator.linkDataCaptureVector().vectorContainer())
      links.pushBack(listsFor(link.dataCaptureVector()));
    entry.setLinkLevelData(links);
    OxManipulatorDataStorage::RealListGroups ends;
    for (OxEndEffectorDataCapture const& end : manipulator.endEffectorDataCaptureVector().vectorContainer())
      ends.pushBack(listsFor(end.dataCaptureVector()));
    entry.setEndEffectorData(ends);
    storages.pushBack(entry);
  }
  // The layout is built aside and handed over whole, replacing the previous one; counting earlier
  // would measure the old lists.
  storage.setManipulatorDataVector(storages);
  storage.computeElementSize();
}

// If a disabled element is enabled after a list was laid out for 2 values, the type delivers 3 and
// the list keeps its old contents.
void OxCaptureStorageLayout::storeData(OxSystemDataCapture const& capture, OxSystemDataStorage& storage,
                                       OxDataCaptureType::Values& scratch) {
  // Calls store(k, activeValues) for the type at each position k; an empty
  // slot keeps its list as it was.
  auto forEachType = [&](OxDataCaptureTypeVector const& types, auto store) {
    OxDataCaptureTypeVector::Container const& slots = types.vectorContainer();
    for (unsigned int k = 0; k < slots.size(); ++k) {
      if (slots[k] == nullptr) continue;
      // `scratch` is refilled for each type, so `store` must use it before returning. Flags
      // {false, true} with data {5, 6, 7} give {5, 7}: the third flag is missing, which counts as
      // active.
      capture.getActiveData(slots[k]->disableFlags(), slots[k]->data(), scratch);
      store(k, scratch);
    }
  };
  OxSystemDataCapture::ManipulatorCaptures const& manipulators = capture.manipulatorDataCaptureVector();
  // Captures of manipulators 4 and 7 are stored at `i` = 0 and 1; two captures of one manipulator
  // also stay apart.
  for (unsigned int i = 0; i < manipulators.size(); ++i) {
    OxManipulatorDataCapture const& manipulator = manipulators[i];
    forEachType(manipulator.dataCaptureVector(), [&](unsigned int k, RealList const& values) {
      storage.setSpecificManipulatorLevelData(i, k, 0, values);
    });
    OxManipulatorDataCapture::LinkCaptures const& links = manipulator.linkDataCaptureVector();
    for (unsigned int j = 0; j < links.size(); ++j)
      forEachType(links[j].dataCaptureVector(), [&](unsigned int k, RealList const& values) {
        storage.setSpecificLinkLevelData(i, j, k, 0, values);
      });
    OxManipulatorDataCapture::EndEffectorCaptures const& ends = manipulator.endEffectorDataCaptureVector();
    for (unsigned int j = 0; j < ends.size(); ++j)
      forEachType(ends[j].dataCaptureVector(), [&](unsigned int k, RealList const& values) {
        storage.setSpecificEndEffectorData(i, j, k, 0, values);
      });
  }
}
