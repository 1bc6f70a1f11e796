// Reading decimal reals: the toolkit's conversion against std::from_chars on
// the same texts, those the XML writer writes (20 significant digits) and the
// shortest texts that read back exactly.
#include "foundCore/oxDecimalReal.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr int theCount = 100000;

/// Blank-separated texts of random reals in [-1000, 1000]; `digits` 0 gives
/// the shortest texts.
std::string numberTexts(int digits) {
  // The fixed seed makes both text sets hold the same reals, so they differ only in the number of
  // digits.
  std::mt19937 generator(7);
  std::uniform_real_distribution<double> distribution(-1000.0, 1000.0);
  std::string text;
  // Must hold the longest text, since the result's error code is not examined; twenty digits with
  // sign, point and exponent fit.
  char buffer[40];
  for (int i = 0; i < theCount; ++i) {
    double const value = distribution(generator);
    std::to_chars_result const result =
        digits == 0 ? std::to_chars(buffer, buffer + sizeof buffer, value)
                    : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    text.append(buffer, result.ptr);
    // The last number gets a blank too, so a reader can step one past every number and land
    // exactly on the end.
    text += ' ';
  }
  return text;
}

std::string const& writerTexts() {
  static std::string const text = numberTexts(20);
  return text;
}

std::string const& shortestTexts() {
  static std::string const text = numberTexts(0);
  return text;
}

template <class Convert>
double sumOf(std::string const& text, Convert convert) {
  double sum = 0;
  for (char const *p = text.data(), *end = p + text.size(); p < end;) {
    double value = 0;
    // Steps over the blank after each number: in "1.5 -2 " the pointer goes from 0 to 4 to 7, the
    // end, and the sum is -0.5.
    p = convert(p, end, value).ptr + 1;
    sum += value;
  }
  return sum;
}

// These wrappers have exactly the three-parameter signature that the template argument of
// readTexts() requires.
std::from_chars_result oxConvert(char const* first, char const* last, double& value) {
  return OxDecimalReal::fromChars(first, last, value);
}

std::from_chars_result stdConvert(char const* first, char const* last, double& value) {
  return std::from_chars(first, last, value);
}

/// Both conversions must give the same values before either is timed.
void checkAgreement(std::string const& text) {
  char const* p = text.data();
  char const* const end = p + text.size();
  while (p < end) {
    double ours = 0, theirs = 0;
    std::from_chars_result const a = oxConvert(p, end, ours);
    std::from_chars_result const b = stdConvert(p, end, theirs);
    // Comparing bytes also tells 0.0 from -0.0, which == would not. The end pointer and error code
    // must match as well.
    if (a.ptr != b.ptr || a.ec != b.ec || std::memcmp(&ours, &theirs, sizeof ours) != 0) {
      std::fprintf(stderr, "the conversions disagree at offset %td\n", p - text.data());
      std::abort();
    }
    p = a.ptr + 1;
  }
}

template <std::from_chars_result (*Convert)(char const*, char const*, double&)>
void readTexts(benchmark::State& state, std::string const& text) {
  // Runs before the timed loop, so its cost stays out of the result.
  checkAgreement(text);
  for (auto _ : state) benchmark::DoNotOptimize(sumOf(text, Convert));
  state.SetItemsProcessed(state.iterations() * theCount);
  // The byte count includes the separating blanks.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Paired with the standard conversion on the same cached text, so the two rows differ only in the
// conversion.
void OxDecimalRealWriterTexts(benchmark::State& state) { readTexts<oxConvert>(state, writerTexts()); }
BENCHMARK(OxDecimalRealWriterTexts);

void StdFromCharsWriterTexts(benchmark::State& state) { readTexts<stdConvert>(state, writerTexts()); }
BENCHMARK(StdFromCharsWriterTexts);

void OxDecimalRealShortestTexts(benchmark::State& state) { readTexts<oxConvert>(state, shortestTexts()); }
BENCHMARK(OxDecimalRealShortestTexts);

void StdFromCharsShortestTexts(benchmark::State& state) { readTexts<stdConvert>(state, shortestTexts()); }
BENCHMARK(StdFromCharsShortestTexts);

}  // namespace
