// Seeds of the Pgm file target: images written by the toolkit's writer, and
// a header laid out as other writers lay it out (numbers sharing lines, a
// comment).

#include "fuzz/oxImageFileSeeds.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  unsigned int const counts[] = {1u, 2u};
  OxImageFileSeeds::addWritten(seeds, ".pgm", counts);
  seeds.add("sharedLines.pgm", std::string("P5\n# by hand\n3 2\n65535\n") + std::string(12, '\x01'));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
