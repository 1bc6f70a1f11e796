// Drawing the fixed-pattern table of a 1920 x 1080 x 3 sensor (magnitude 15)
// against a plain loop that fills a std::vector<short> with the same offsets
// from std::mt19937. The two must agree value for value before either is
// timed. Each iteration starts from an empty model; building it and freeing
// the table are not timed.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "foundCore/oxRandom.h"
#include "imageSensor/oxFixedPatternNoise.h"
#include "imageSensor/oxSyntheticColorImageSensor.h"

namespace {

unsigned int const theWidth = 1920;
unsigned int const theHeight = 1080;
unsigned int const theChannels = 3;
unsigned char const theMagnitude = 15;
std::uint32_t const theSeed = 74;

void plainTable(std::vector<short>& offsets) {
  std::mt19937 generator(theSeed);
  int const divisor = theMagnitude + 1;
  for (short& offset : offsets)
    offset = static_cast<short>(static_cast<std::int16_t>(generator() & 0xffffu) % divisor);
}

std::unique_ptr<OxFixedPatternNoise> drawnTable(OxImageSensor const& sensor) {
  auto noise = std::make_unique<OxFixedPatternNoise>();
  noise->setIntensityMagnitude(theMagnitude);
  OxRandom::seed(theSeed);
  noise->init(sensor);
  return noise;
}

/// Exits unless the model's table holds the plain loop's offsets in order.
void checkAgreement() {
  static bool const checked = [] {
    OxSyntheticColorImageSensor const sensor(theWidth, theHeight, 30.0);
    std::unique_ptr<OxFixedPatternNoise> const noise = drawnTable(sensor);
    std::vector<short> plain(std::size_t(theWidth) * theHeight * theChannels);
    plainTable(plain);
    auto const& table = noise->intensityVariations();
    bool same = table.size() == theWidth * theHeight;
    for (std::size_t p = 0; same && p < table.size(); ++p) {
      same = table[p].size() == theChannels;
      for (unsigned int c = 0; same && c < theChannels; ++c)
        same = table[p][c].value() == plain[p * theChannels + c];
    }
    if (!same) {
      std::fprintf(stderr, "the fixed-pattern table differs from the plain loop's offsets\n");
      std::exit(1);
    }
    return true;
  }();
  (void)checked;
}

void BM_FixedPatternTable(benchmark::State& state) {
  checkAgreement();
  OxSyntheticColorImageSensor const sensor(theWidth, theHeight, 30.0);
  for (auto _ : state) {
    state.PauseTiming();
    auto noise = std::make_unique<OxFixedPatternNoise>();
    noise->setIntensityMagnitude(theMagnitude);
    OxRandom::seed(theSeed);
    state.ResumeTiming();
    noise->init(sensor);
    benchmark::DoNotOptimize(noise->intensityVariations().size());
    state.PauseTiming();
    noise.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FixedPatternTable)->Unit(benchmark::kMillisecond);

void BM_PlainShortVector(benchmark::State& state) {
  checkAgreement();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<short> offsets;
    state.ResumeTiming();
    offsets.resize(std::size_t(theWidth) * theHeight * theChannels);
    plainTable(offsets);
    benchmark::DoNotOptimize(offsets.data());
    state.PauseTiming();
    offsets = std::vector<short>();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlainShortVector)->Unit(benchmark::kMillisecond);

}  // namespace
