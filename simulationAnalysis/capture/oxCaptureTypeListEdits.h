#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXCAPTURETYPELISTEDITS_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXCAPTURETYPELISTEDITS_H

#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"

/// The edits that the manipulator, link and end-effector captures make to
/// their type lists, each capture keeping the types of one level. Lookups
/// by kind take the first type of that kind.
namespace OxCaptureTypeListEdits {

/// True when the kind is held or when a new type of it, registered and of
/// `level`, was appended; false, the list unchanged, otherwise.
bool addKind(OxDataCaptureTypeVector& types, OxToken const& kind, unsigned int level);
/// False when no type of the kind is held.
bool removeKind(OxDataCaptureTypeVector& types, OxToken const& kind);
bool setFlags(OxDataCaptureTypeVector& types, OxToken const& kind, OxDataCaptureType::Flags const& flags);
/// True when `kind` is registered and of `level`.
bool isKindOfLevel(OxToken const& kind, unsigned int level);

}  // namespace OxCaptureTypeListEdits

#endif
