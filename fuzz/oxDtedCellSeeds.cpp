// Seeds of the DTED cell target: cells of the tests' writer, plain and
// gzip-compressed, with void posts, below sea level and a corrupt record.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "tests/convert/oxDtedTestCells.h"

namespace {

// Compresses by way of a scratch file, because the gzip writer takes a path. Both the write and
// the binary read go through the same name, and the file is removed once its bytes are in memory.
std::string gzipped(std::string const& bytes) {
  std::string const path = OxFuzz::scratchFolder() + "/seed.gz";
  OxDtedTest::writeGzipFile(path, bytes);
  std::ifstream in(path, std::ios::binary);
  std::string const compressed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  return compressed;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  OxDtedTest::Cell hills(5, 4, 0);
  // Twenty heights for the 5 by 4 posts, from -150 to 1014: post 12 gives 1164 - 150 = 1014, then
  // post 13 wraps to 61 - 150 = -89.
  for (int i = 0; i < 20; ++i) hills.heights[i] = (i * 97) % 1200 - 150;
  hills.at(2, 1) = OxDtedTest::theVoid;
  std::string const plain = hills.bytes();
  seeds.add("hills", std::string(1, '\0') + plain);
  seeds.add("hills-gzip", std::string(1, '\1') + gzipped(plain));

  OxDtedTest::Cell sea(3, 3, 0);
  sea.originLatitude = -12;
  sea.originLongitude = 45;
  seeds.add("sea", std::string(1, '\0') + sea.bytes());

  OxDtedTest::Cell voids(3, 3, OxDtedTest::theVoid);
  voids.at(2, 2) = 7;
  seeds.add("voids", std::string(1, '\0') + voids.bytes());

  std::string corrupt = plain;
  // Flipping one bit is sure to change the byte yet keeps the length, so everything after it stays
  // in place. The change is made on a copy.
  corrupt[OxDtedTest::recordOffset(1, 4) + 9] ^= 1;
  seeds.add("checksum", std::string(1, '\0') + corrupt);
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
