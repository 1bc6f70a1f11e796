// Seeds of the MAP file target: grids as the tests make them, with comments
// and an extra line.

#include <string>

#include "fuzz/support/oxFuzzSupport.h"

namespace {

std::string map(unsigned int n) {
  std::string text = std::to_string(n) + "\n% generated\n";
  for (int axis = 0; axis < 2; ++axis)
    for (unsigned int k = 0; k < n; ++k) text += std::to_string(k * (axis + 1)) + "\n";
  for (unsigned int s = 0; s < n * n; ++s) text += std::to_string(1 + s % 7) + ".5\n";
  return text;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  seeds.add("two.map", map(2) + "9\n");
  seeds.add("eight.map", map(8));
  seeds.add("single.map", map(1));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
