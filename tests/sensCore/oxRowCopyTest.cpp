#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "sensCore/image/oxRowCopy.h"

namespace {

TEST(OxRowCopy, CopiesEveryByteOfEveryLengthAndNoMore) {
  std::mt19937 random(31);
  // Lengths around the 32- and 128-byte steps and their tails.
  for (std::size_t n : {0, 1, 31, 32, 33, 63, 127, 128, 129, 160, 161, 255, 1536, 5760, 5761}) {
    SCOPED_TRACE(std::to_string(n) + " bytes");
    std::vector<unsigned char> from(n + 2), to(n + 2, 7);
    for (unsigned char& byte : from) byte = static_cast<unsigned char>(random());
    // From an odd address into another, the byte past the run left alone.
    OxRowCopy::copy(to.data() + 1, from.data() + 1, n);
    EXPECT_EQ(to[0], 7);
    EXPECT_EQ(to[n + 1], 7);
    EXPECT_TRUE(std::equal(from.begin() + 1, from.begin() + 1 + static_cast<long>(n), to.begin() + 1));
  }
}

}  // namespace
