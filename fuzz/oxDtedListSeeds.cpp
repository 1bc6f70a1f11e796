// Seeds of the DTED cell list target: window lines of every form, cell lines
// with and without textures and coordinates, comments, and the three window
// errors.

#include "fuzz/support/oxFuzzSupport.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  seeds.add("two-cells", "# two cells\n35N 36N 120W 118W\ncellA.dt1\n\n# east\ncellB.dt1.gz\n");
  seeds.add("texture", "35.5n 36N 120.25w\ncellA.dt1 tex.jpg 0.5 0 1 0.75\ncellB.dt1.gz other.jpg\n");
  seeds.add("window-clip", "35.25N 35.75N 119.9W 119.2W\ncellA.dt1\ncellB.dt1.gz 0.1\n");
  seeds.add("skipped-last", "35N 36N 120W 119W\ncellA.dt1\ncellB.dt1.gz\n");
  seeds.add("syntax", "36X\ncellA.dt1\n");
  seeds.add("range", "200E\ncellA.dt1\n");
  seeds.add("longitudes", "10E 11E 12E\ncellA.dt1\n");
  seeds.add("comments-only", "# nothing\n\n");
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
