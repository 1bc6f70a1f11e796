#ifndef OX_FOUNDCORE_OXRANDOM_H
#define OX_FOUNDCORE_OXRANDOM_H

#include "foundCore/oxVector.h"

#include <boost/random/mersenne_twister.hpp>

#include <cstdint>
#include <vector>

/// Random numbers from a 32-bit Mersenne Twister (MT19937, the standard
/// output sequence: the 10000th output after the default seed is
/// 4123659995). Each thread owns its own generator, so that worker
/// threads neither share nor race; a thread's generator starts with the
/// standard default seed 5489 and `seed` reseeds the calling thread's one.
/// Every operation draws from the calling thread's generator.
class OxRandom {
public:
  /// Boost.Random's mt19937 (the same output sequence as std::mt19937).
  using Generator = boost::random::mt19937;

  /// The calling thread's generator, to draw 32-bit values from directly.
  static Generator& randomNumberGenerator();
  /// Reseeds the calling thread's generator.
  static void seed(std::uint32_t value);

  /// A uniform real in [0, 1) with 53 random bits (two draws).
  static double uniformRandom();
  /// One Gaussian sample (Box-Muller, four draws); sigma 0 gives mean
  /// exactly. A negative sigma is taken as its magnitude.
  static double normalRandom(double mean, double sigma);
  /// A direction uniformly distributed on the unit sphere (four draws).
  static OxVector randomUnitVector();
  /// count integers, each uniform in [low, high): the upper end is left out,
  /// so that a size gives indices within it (the defective pixels of a
  /// sensor lie on it); all low when the bounds are equal. The bounds are
  /// swapped when low > high.
  static std::vector<int> uniformIntRandoms(int low, int high, unsigned int count);
};

#endif
