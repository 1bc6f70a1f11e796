#ifndef OX_TESTS_SUPPORT_OXSAMEBITS_H
#define OX_TESTS_SUPPORT_OXSAMEBITS_H

#include <cstring>

#include "foundCore/oxVector.h"

// Bit-for-bit equality for the tests that hold a faster path to its old
// formulation: NaNs of one pattern are equal, 0 and -0 are not.

inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool sameBits(OxVector const& a, OxVector const& b) {
  return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

#endif
