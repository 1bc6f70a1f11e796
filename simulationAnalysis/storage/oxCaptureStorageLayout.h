#ifndef OX_SIMULATIONANALYSIS_STORAGE_OXCAPTURESTORAGELAYOUT_H
#define OX_SIMULATIONANALYSIS_STORAGE_OXCAPTURESTORAGELAYOUT_H

#include "simulationAnalysis/capture/oxDataCaptureType.h"

class OxSystemDataCapture;
class OxSystemDataStorage;

/// How a capture's columns map onto a storage row: the layout of one value
/// list per capture type (sized by its active columns) and the copy of each
/// type's active values into its list. Positions are list positions, not
/// manipulator, link or end-effector indices.
class OxCaptureStorageLayout {
public:
  /// Gives `storage` one manipulator storage per manipulator capture with one
  /// value list per type, then recounts its element size.
  static void allocateStorage(OxSystemDataCapture const& capture, OxSystemDataStorage& storage);
  /// Copies every type's active values into its list of `storage`, through
  /// `scratch`; time and path point index are left to the caller. A list
  /// too short for its type's values is left as it was. Allocates nothing
  /// once `scratch` has grown to the largest active size.
  static void storeData(OxSystemDataCapture const& capture, OxSystemDataStorage& storage,
                        OxDataCaptureType::Values& scratch);
};

#endif
