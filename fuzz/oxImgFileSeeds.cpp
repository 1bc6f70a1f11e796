// Seeds of the IMG file target: 256 x 256 float samples as the tests make
// them (a ramp with values beyond both limits), and a short file.

#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"

namespace {

std::string samples(unsigned int count) {
  std::string bytes(4 * std::size_t(count), '\0');
  for (unsigned int k = 0; k < count; ++k) {
    float const value = static_cast<float>(k % 300) * 0.1f - 5.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    for (int b = 0; b < 4; ++b) bytes[4 * std::size_t(k) + b] = static_cast<char>((bits >> (8 * b)) & 0xff);
  }
  return bytes;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  seeds.add("ramp.img", samples(256 * 256));
  seeds.add("short.img", samples(64));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
