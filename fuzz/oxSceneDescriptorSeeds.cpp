// Seeds of the scene descriptor target: small robots whose links are the
// target's model files, and descriptors that name files that are missing.

#include <string>

#include "fuzz/oxSceneDescriptorInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "tests/convertSystem/oxConversionToolFiles.h"

namespace {

// Joins descriptor, system, state and list texts in that order, since the target tells them apart
// by position alone. The join adds only "%%" and a newline, so the newline before it must come
// from the text itself.
void makeSeeds(OxFuzz::SeedWriter& seeds) {
  // After the colons come a space, a tab and nothing, in turn.
  std::string const descriptor = "# robot\nsys: robot.sys\nstate:\trobot.state\np3ds:robot.list\n";
  seeds.add("chain", OxFuzz::joinSceneDescriptorInput(
                         {descriptor, OxConversionFiles::systemText(OxConversionFiles::rotational(2)),
                          OxConversionFiles::stateText(2),
                          "square.osgt - 1\npair.osgt square.osgt 0.5\nsquare.osgt pair.osgt 2\n"}));
  seeds.add("siblings", OxFuzz::joinSceneDescriptorInput(
                            {descriptor, OxConversionFiles::systemText(OxConversionFiles::rotational(2)),
                             OxConversionFiles::stateText(2),
                             "pair.osgt - 1\nsquare.osgt pair.osgt 1\nsquare.osgt pair.osgt 1\n"}));
  // The target writes only square.osgt and pair.osgt at start, so gone.osgt has no file.
  seeds.add("missing geometry",
            OxFuzz::joinSceneDescriptorInput(
                {descriptor, OxConversionFiles::systemText(OxConversionFiles::rotational(1)),
                 OxConversionFiles::stateText(1), "square.osgt - 1\ngone.osgt square.osgt 1\n"}));
  // Splitting fills the absent texts with empty ones: robot.sys and robot.list exist but are
  // empty, while gone.state is never written.
  seeds.add("missing state",
            OxFuzz::joinSceneDescriptorInput({"sys: robot.sys\nstate: gone.state\np3ds: robot.list\n"}));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
