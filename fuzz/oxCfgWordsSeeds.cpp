// Seeds of the line reader target: a link line, a structure line, and lines
// whose numbers run into each other, end early or overflow.

#include "fuzz/support/oxFuzzSupport.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  seeds.add("linkLine", "@RIGHT_ARM_0 Arm_J0_R 10 90 5 20 0 -30 40");
  seeds.add("structureLine", " 1.5 -2.25e1 3\r");
  seeds.add("runTogether", "k n 1.5.3-2e+4e5 .5 007");
  seeds.add("endsEarly", "k n 1e+ 2");
  seeds.add("outOfRange", "k n 1e400 -1e400 1e-400 4.9e-324");
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
