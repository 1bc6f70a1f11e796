// Seeds of the function document target: each kind's samples written by its
// own writer, and the empty object's document.

#include "fuzz/oxFunctionDocumentInput.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  auto const& kinds = OxFuzz::functionDocumentKinds();
  OxFuzz::addKindSeeds(seeds, kinds, [&kinds](char const* name) {
    for (auto const& kind : kinds)
      if (std::string(kind.name) == name) return kind.root;
    return OxToken();
  });
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
