// Seeds of the simulation-document target: each kind's samples written by its
// own writer, and the empty object's document.

#include "fuzz/oxSimulationDocumentInput.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  OxFuzz::addKindSeeds(seeds, OxFuzz::simulationKinds(),
                       [](char const* name) { return OxToken(OxSim::OxSimNamespace + name); });
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
