#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "sensCore/image/oxRowCopy.h"

namespace {

TEST(OxRowCopy, CopiesEveryByteOfEveryLengthAndNoMore) {
  std::mt19937 random(31);
  // Lengths around the 32- and 128-byte steps and their tails, into
  // destinations at every offset from a 32-byte boundary that matters.
  for (std::size_t n : {0, 1, 31, 32, 33, 40, 63, 64, 127, 128, 129, 160, 161, 255, 1536, 5760, 5761})
    for (std::size_t offset : {0, 1, 8, 17, 31}) {
      SCOPED_TRACE(std::to_string(n) + " bytes at offset " + std::to_string(offset));
      std::vector<unsigned char> from(n + 2), to(n + 64, 7);
      for (unsigned char& byte : from) byte = static_cast<unsigned char>(random());
      // The first 32-byte boundary past the buffer's first byte.
      auto const past = reinterpret_cast<std::uintptr_t>(to.data()) + 1;
      unsigned char* const base = to.data() + 1 + (32 - past % 32) % 32;
      unsigned char* const target = base + offset;
      OxRowCopy::copy(target, from.data() + 1, n);
      // The bytes around the run are left alone.
      EXPECT_EQ(target[-1], 7);
      EXPECT_EQ(target[n], 7);
      EXPECT_TRUE(std::equal(from.begin() + 1, from.begin() + 1 + static_cast<long>(n), target));
    }
}

}  // namespace
