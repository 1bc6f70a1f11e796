// Seeds of the text rendering target: lines inside the image, across its
// edges, long texts, Latin-1 bytes and a refused size.

#include <cstdint>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"

namespace {

// Writes the low n bytes of v, highest first, as the target's bytesAt reads them: be(1050, 2)
// gives 04 1A.
std::string be(std::uint32_t v, int n) {
  std::string bytes;
  for (int k = n - 1; k >= 0; --k) bytes += static_cast<char>((v >> (8 * k)) & 0xFF);
  return bytes;
}

// The field order must match the target's 16-byte header. Bytes a pixel is stored less one because
// the target adds one back, so 1 to 4 become 0 to 3.
std::string line(unsigned int width, unsigned int height, unsigned int bytes, unsigned int font,
                 unsigned int size, std::uint32_t x, std::uint32_t y, std::string const& text) {
  return be(width, 2) + be(height, 2) + static_cast<char>(bytes - 1) + static_cast<char>(font) + be(size, 2) +
         be(x, 4) + be(y, 4) + text;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  seeds.add("inside", line(200, 60, 1, 1, 14, 5, 40, "Hello, world"));
  seeds.add("rightEdge", line(120, 40, 3, 0, 20, 100, 30, "WWWWWWWW"));
  seeds.add("topEdge", line(100, 30, 1, 4, 16, 2, 0, "gjpqy"));
  // y lies 15 rows below the 30-row image, so only the upper parts of tall letters could reach it.
  seeds.add("belowImage", line(100, 30, 4, 2, 24, 0, 45, "HHHH"));
  seeds.add("long", line(512, 512, 1, 3, 8, 0, 500, std::string(200, 'm')));
  seeds.add("latin1", line(300, 50, 2, 5, 12, 3, 30, "caf\xe9 na\xefve \xff"));
  // 1050 stays below the target's modulus of 1100 and so arrives unreduced.
  seeds.add("refusedSize", line(64, 64, 1, 0, 1050, 0, 60, "x"));
  seeds.add("empty", line(0, 0, 1, 0, 12, 0, 0, "x"));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
