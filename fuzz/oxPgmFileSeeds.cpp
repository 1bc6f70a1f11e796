// Seeds of the Pgm file target: images written by the toolkit's writer.

#include "fuzz/oxImageFileSeeds.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  unsigned int const counts[] = {1u, 2u};
  OxImageFileSeeds::addWritten(seeds, ".pgm", counts);
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
