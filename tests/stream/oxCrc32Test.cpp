#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "stream/oxCrc32.h"

namespace {

std::vector<unsigned char> randomBytes(std::size_t length, std::mt19937& random) {
  std::vector<unsigned char> bytes(length);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

std::uint32_t zlibCrc(std::uint32_t crc, unsigned char const* data, std::size_t length) {
  return static_cast<std::uint32_t>(crc32_z(crc, data, length));
}

}  // namespace

// Every length up to past a few folding blocks, at every alignment, from
// random running values: the folding path with its byte tail, and the table.
TEST(OxCrc32, MatchesZlibForShortBuffersAtAnyAlignment) {
  std::mt19937 random(20261231);
  std::vector<unsigned char> const bytes = randomBytes(300 + 64, random);
  for (std::size_t length = 0; length <= 300; ++length) {
    for (std::size_t offset = 0; offset < 16; ++offset) {
      std::uint32_t const start = length % 3 == 0 ? 0 : static_cast<std::uint32_t>(random());
      unsigned char const* const data = bytes.data() + offset + random() % 4 * 16;
      std::uint32_t const expected = zlibCrc(start, data, length);
      ASSERT_EQ(OxCrc32(start, data, length), expected) << length << " at " << offset;
      ASSERT_EQ(OxCrc32ByTable(start, data, length), expected) << length << " at " << offset;
    }
  }
}

TEST(OxCrc32, MatchesZlibForLongBuffersAndInPieces) {
  std::mt19937 random(7);
  std::vector<unsigned char> const bytes = randomBytes((1 << 20) + 100, random);
  for (std::size_t const length : {std::size_t(4096), std::size_t(65536 + 15), std::size_t(1 << 20)}) {
    for (int trial = 0; trial < 3; ++trial) {
      SCOPED_TRACE(length);
      unsigned char const* const data = bytes.data() + random() % 100;
      std::uint32_t const expected = zlibCrc(0, data, length);
      EXPECT_EQ(OxCrc32(0, data, length), expected);
      EXPECT_EQ(OxCrc32ByTable(0, data, length), expected);
      // Continued over pieces of any size, as a stream computes it.
      std::uint32_t crc = 0;
      for (std::size_t done = 0; done < length;) {
        std::size_t const part = std::min<std::size_t>(length - done, random() % 20000);
        crc = OxCrc32(crc, data + done, part);
        done += part;
      }
      EXPECT_EQ(crc, expected);
    }
  }
  // All zeros and all ones, where a dropped fold or a wrong constant still
  // tends to show.
  for (unsigned char const fill : {0x00, 0xFF}) {
    std::vector<unsigned char> const same(10000, fill);
    EXPECT_EQ(OxCrc32(0, same.data(), same.size()), zlibCrc(0, same.data(), same.size())) << int(fill);
  }
}
