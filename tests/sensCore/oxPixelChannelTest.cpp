/*
 * Checks the channel copies and the first-and-third byte swap of OxPixelChannel against plain byte
 * loops over random data. Each case builds the expected buffer with a loop, runs the library call
 * on a second buffer and compares the two, guard bytes included. The generators have fixed seeds,
 * so a failing case comes back with the same bytes on the next run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "sensCore/processing/oxPixelChannel.h"

// The shuffled channel copies against the strided byte loops, for every
// channel and for runs that end inside and at the edge of a sixteen-pixel
// group.

namespace {

std::vector<unsigned char> randomBytes(std::mt19937& random, std::size_t n) {
  std::vector<unsigned char> bytes(n);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

TEST(OxPixelChannel, GatherAndScatterMatchTheStridedLoops) {
  std::mt19937 random(21);
  for (std::size_t n : {0, 1, 5, 15, 16, 17, 31, 32, 33, 47, 48, 100, 257}) {
    for (unsigned int channel = 0; channel < 3; ++channel) {
      SCOPED_TRACE(std::to_string(n) + " pixels, channel " + std::to_string(channel));
      // One pixel's bytes past the run show that neither copy reaches beyond it.
      std::vector<unsigned char> const pixels = randomBytes(random, 3 * n + 3);
      // The extra last element stays 7 in expected, so comparing the whole vectors also catches a
      // write at index n. With n of 0 it is the one element compared.
      std::vector<unsigned char> expected(n + 1, 7), actual = expected;
      for (std::size_t k = 0; k < n; ++k) expected[k] = pixels[3 * k + channel];
      OxPixelChannel::gather(pixels.data(), n, channel, actual.data());
      EXPECT_EQ(expected, actual);

      std::vector<unsigned char> const plane = randomBytes(random, n);
      // Both start as full copies of the pixels, so the two channels that scatter must leave alone
      // are compared as well.
      std::vector<unsigned char> expectedPixels = pixels, actualPixels = pixels;
      for (std::size_t k = 0; k < n; ++k) expectedPixels[3 * k + channel] = plane[k];
      OxPixelChannel::scatter(plane.data(), n, channel, actualPixels.data());
      EXPECT_EQ(expectedPixels, actualPixels);

      for (std::size_t k = 0; k < n; ++k)
        for (unsigned int c = 0; c < 3; ++c) expectedPixels[3 * k + c] = plane[k];
      // Runs on what scatter left behind: the three bytes of each pixel in the run are replaced,
      // and the spare pixel must still hold its random bytes.
      OxPixelChannel::spread(plane.data(), n, actualPixels.data());
      EXPECT_EQ(expectedPixels, actualPixels);
    }
  }
}

TEST(OxPixelChannel, SwapsFirstAndThirdBytesApartAndInPlace) {
  std::mt19937 random(22);
  for (unsigned int bytesPerPixel : {3u, 4u}) {
    for (std::size_t n : {0, 1, 4, 5, 6, 10, 11, 16, 17, 63, 100}) {
      SCOPED_TRACE(std::to_string(n) + " pixels of " + std::to_string(bytesPerPixel) + " bytes");
      std::size_t const bytes = n * bytesPerPixel;
      std::vector<unsigned char> const from = randomBytes(random, bytes);
      std::vector<unsigned char> expected = from;
      // A fourth byte stays where it is: 1 2 3 4 becomes 3 2 1 4.
      for (std::size_t k = 0; k < bytes; k += bytesPerPixel) std::swap(expected[k], expected[k + 2]);
      // A byte past the run shows that the swap stays inside it.
      std::vector<unsigned char> apart(bytes + 1, 9);
      OxPixelChannel::swapFirstAndThird(from.data(), n, bytesPerPixel, apart.data());
      EXPECT_EQ(9, apart[bytes]);
      // Expected has no guard byte, so it is dropped before the vectors are compared.
      apart.pop_back();
      EXPECT_EQ(expected, apart);
      std::vector<unsigned char> inPlace = from;
      OxPixelChannel::swapFirstAndThird(inPlace.data(), n, bytesPerPixel, inPlace.data());
      EXPECT_EQ(expected, inPlace);
    }
  }
}

}  // namespace
