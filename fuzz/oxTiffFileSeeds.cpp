// Seeds of the Tiff file target: images written by the toolkit's writer.

#include "fuzz/oxImageFileSeeds.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  unsigned int const counts[] = {1u, 3u, 4u};
  OxImageFileSeeds::addWritten(seeds, ".tif", counts);
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
