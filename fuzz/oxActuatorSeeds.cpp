// Seeds of the actuator target: each kind's samples written by its own
// writer, and the empty object's document.

#include <string>

#include "fuzz/oxActuatorInput.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  OxFuzz::addKindSeeds(seeds, OxFuzz::actuatorKinds(),
                       [](char const* name) { return OxToken(OxManip::OxManipNamespace + name); });
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
