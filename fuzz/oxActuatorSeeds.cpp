// Seeds of the actuator target: each kind's samples written by its own
// writer, and the empty object's document.

#include <string>

#include "fuzz/oxActuatorInput.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  auto const& kinds = OxFuzz::actuatorKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    std::string const selector(1, static_cast<char>(i));
    OxToken const root = OxManip::OxManipNamespace + kinds[i].name;
    std::string text;
    int n = 0;
    for (auto const& sample : kinds[i].samples()) {
      if (sample->writeToBuffer(text, root))
        seeds.add(std::string(kinds[i].name) + "-sample" + std::to_string(n++), selector + text);
    }
    if (kinds[i].make()->writeToBuffer(text, root))
      seeds.add(std::string(kinds[i].name) + "-empty", selector + text);
  }
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
