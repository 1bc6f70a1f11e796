// Seeds of the modular-robot part target: chains of each kind of part.

#include <cstring>
#include <string>

#include "convertSystem/conversion/oxVarnParts.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

// Copies at most one byte less than each text field holds; as p starts zeroed, both texts end
// inside their fields even when cut.
OxVARN_TolvanePartInfo part(char const* kind, char const* label, double length, double radius,
                            std::uint32_t sides, double first, double second) {
  OxVARN_TolvanePartInfo p{};
  std::strncpy(p.kind, kind, sizeof(p.kind) - 1);
  std::strncpy(p.label, label, sizeof(p.label) - 1);
  p.length = length;
  p.radius = radius;
  p.sides = sides;
  p.firstExtent = first;
  p.secondExtent = second;
  return p;
}

// Dumps the records in their memory layout, which the target copies straight back, so seeds fit
// only builds where the struct is laid out alike.
std::string bytesOf(OxVARN_TolvanePartInfo const* parts, std::size_t count) {
  return std::string(reinterpret_cast<char const*>(parts), count * sizeof(OxVARN_TolvanePartInfo));
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  // Four records are as many as the target takes from one input. The nut's 6 sides pass unchanged,
  // since only counts above 64 are reduced there.
  OxVARN_TolvanePartInfo const chain[] = {part("ExtrudedCircle", "base", 0.4, 0.05, 0, 0, 0),
                                          part("ExtrudedRectangle", "middle", 0.3, 0, 0, 0.1, 0.2),
                                          part("Sphere", "head", 0, 0.05, 0, 0, 0),
                                          part("ExtrudedPolygon", "nut", 0.1, 0.2, 6, 0, 0)};
  seeds.add("chain", bytesOf(chain, 4));
  // Combines a kind that the chain does not use with only two sides.
  OxVARN_TolvanePartInfo const refused = part("Hexagon", "bad", 1, 1, 2, 0, 0);
  seeds.add("refused", bytesOf(&refused, 1));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
