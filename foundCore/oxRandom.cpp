/*
 * Turns the 32-bit outputs of a per-thread generator into reals, Gaussian samples, directions and
 * integers, so a change in how many values one function draws shifts the results of later calls on
 * that thread.
 */
#include "foundCore/oxRandom.h"

#include "foundCore/oxMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

OxRandom::Generator& OxRandom::randomNumberGenerator() {
  thread_local Generator generator;
  return generator;
}

void OxRandom::seed(std::uint32_t value) {
  randomNumberGenerator().seed(value);
}

double OxRandom::uniformRandom() {
  Generator& generator = randomNumberGenerator();
  // Separate statements fix the order of the two draws; 27 high bits and 26 low bits then form an
  // integer below 2^53.
  std::uint64_t const high = generator() >> 5;
  std::uint64_t const low = generator() >> 6;
  return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

double OxRandom::normalRandom(double mean, double sigma) {
  // 1 - u lies in (0, 1], so the logarithm stays finite.
  double const u = 1.0 - uniformRandom();
  double const v = uniformRandom();
  double const z = std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
  // Tested after the draws, so that sigma 0 advances the generator as far as any other sigma.
  if (sigma == 0.0) {
    return mean;
  }
  return mean + std::fabs(sigma) * z;
}

OxVector OxRandom::randomUnitVector() {
  // Equal steps in z cover equal areas of the sphere, so a uniform z does not crowd the poles.
  double const z = 2.0 * uniformRandom() - 1.0;
  double const phi = 2.0 * M_PI * uniformRandom();
  double const r = OxMath::sqrt(1.0 - z * z);
  return OxVector(r * std::cos(phi), r * std::sin(phi), z);
}

std::vector<int> OxRandom::uniformIntRandoms(int low, int high, unsigned int count) {
  if (low > high) {
    std::swap(low, high);
  }
  // Rejection keeps every value of the range equally likely.
  std::uint64_t const span = std::max<std::uint64_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low), 1u);
  // The largest multiple of span up to 2^32: for span 10 it is 4294967290, and the six draws from
  // there up are repeated, since they would favour remainders 0 to 5.
  std::uint64_t const limit = (std::uint64_t(1) << 32) - (std::uint64_t(1) << 32) % span;
  Generator& generator = randomNumberGenerator();
  std::vector<int> values(count);
  for (int& value : values) {
    std::uint64_t draw = generator();
    while (draw >= limit) {
      draw = generator();
    }
    value = static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw % span));
  }
  return values;
}
