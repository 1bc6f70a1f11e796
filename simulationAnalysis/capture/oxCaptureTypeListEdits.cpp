/*
 * Edits a list of capture types by kind and tells the outcome by result alone; a new type is made
 * and checked before the list is touched.
 */
#include "simulationAnalysis/capture/oxCaptureTypeListEdits.h"

#include <memory>

namespace OxCaptureTypeListEdits {

bool addKind(OxDataCaptureTypeVector& types, OxToken const& kind, unsigned int level) {
  // A kind already held succeeds without a look at its level, and no second entry is made.
  if (types.findDataCaptureByToken(kind, nullptr) != nullptr) return true;
  std::unique_ptr<OxDataCaptureType> made(types.newDataCaptureByToken(kind));
  if (made == nullptr || made->type() != level) return false;
  types.pushBack(*made);
  return true;
}

bool removeKind(OxDataCaptureTypeVector& types, OxToken const& kind) {
  unsigned int position = 0;
  if (types.findDataCaptureByToken(kind, &position) == nullptr) return false;
  return types.erase(position);
}

bool setFlags(OxDataCaptureTypeVector& types, OxToken const& kind, OxDataCaptureType::Flags const& flags) {
  unsigned int position = 0;
  if (types.findDataCaptureByToken(kind, &position) == nullptr) return false;
  types[position].setDisableFlags(flags);
  return true;
}

bool isKindOfLevel(OxToken const& kind, unsigned int level) {
  // This empty list serves only to make a type from the token.
  OxDataCaptureTypeVector registry;
  std::unique_ptr<OxDataCaptureType> made(registry.newDataCaptureByToken(kind));
  return made != nullptr && made->type() == level;
}

}  // namespace OxCaptureTypeListEdits
