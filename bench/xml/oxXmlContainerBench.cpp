// Reading and writing large containers, against pugixml parsing and saving
// the same document text.

#include <benchmark/benchmark.h>

#include <charconv>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <string>

#include "bench/oxAllocationCounter.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlVectorType.h"

namespace {
using Doubles = OxXmlVectorType<OxXmlBasicType<double> >;
using RealMap = OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<double> >;

const OxToken RootToken(OxXml::OxXmlNamespace + "values");

Doubles makeDoubles(std::size_t n) {
  // The fixed seed gives the same numbers on every run with the same standard library, so the
  // document's size and the timings stay comparable.
  std::mt19937 generator(7);
  std::uniform_real_distribution<double> distribution(-1000.0, 1000.0);
  Doubles vector;
  vector.reserve(static_cast<unsigned int>(n));
  for (std::size_t i = 0; i < n; ++i) vector.pushBack(OxXmlBasicType<double>(distribution(generator)));
  return vector;
}

RealMap makeMap(std::size_t n) {
  std::mt19937 generator(11);
  std::uniform_real_distribution<double> distribution(0.0, 1.0);
  RealMap map;
  // The running number makes each key different, "link0" to "link99999" for 100000 entries, so no
  // entry meets an existing key.
  for (std::size_t i = 0; i < n; ++i)
    map.add(OxXmlBasicType<std::string>("link" + std::to_string(i)),
            OxXmlBasicType<double>(distribution(generator)));
  return map;
}

const Doubles& doubles() {
  static const Doubles vector = makeDoubles(1000000);
  return vector;
}

const RealMap& realMap() {
  static const RealMap map = makeMap(100000);
  return map;
}

// The text is kept once per container type, not per object: a second container of the same type
// would get the first one's text. This holds here because doubles() and realMap() are the only
// containers passed and differ in type.
template <class Container>
const std::string& textOf(const Container& container) {
  static const std::string text = [&] {
    std::string buffer;
    container.writeToBuffer(buffer, RootToken);
    return buffer;
  }();
  return text;
}

// pugixml hands its output over in pieces, so write must append and not assign.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, std::size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
};

// Heap allocations of the timed loop, per iteration: a warm container read
// or written again allocates per document, never per element.
class AllocationCount {
public:
  // Create this after the warming call and right before the loop, since everything allocated from
  // here until report() is counted.
  AllocationCount() {
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
  }
  void report(benchmark::State& state) {
    OxBench::countAllocations = false;
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(OxBench::allocationCount), benchmark::Counter::kAvgIterations);
  }
};

template <class Container>
void writeContainer(benchmark::State& state, const Container& container) {
  std::string buffer;
  // The first write makes the buffer large enough outside the count, so the loop measures writing
  // into existing room.
  container.writeToBuffer(buffer, RootToken);
  AllocationCount allocations;
  for (auto _ : state) {
    container.writeToBuffer(buffer, RootToken);
    benchmark::DoNotOptimize(buffer.data());
  }
  allocations.report(state);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
}

// Container appears in no parameter, so callers must name it. The same object is read into again
// and again, and the first read, outside the count, lets it reach its size.
template <class Container>
void readContainer(benchmark::State& state, const std::string& text) {
  Container container;
  container.readFromBuffer(text);
  AllocationCount allocations;
  for (auto _ : state) {
    container.readFromBuffer(text);
    benchmark::DoNotOptimize(container.size());
  }
  allocations.report(state);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void pugiParse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    // A new document each time: building and freeing the tree are part of the time, unlike the
    // reused container in readContainer.
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void pugiSave(benchmark::State& state, const std::string& text) {
  pugi::xml_document document;
  document.load_buffer(text.data(), text.size());
  for (auto _ : state) {
    StringWriter writer;
    document.save(writer, " ");
    benchmark::DoNotOptimize(writer.text.data());
  }
  // The rate is based on the text that was parsed, not on the saved one, which can differ in
  // length through indentation.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// The number texts alone, as the documents hold them: 20 significant digits
// in the general notation, separated by blanks.
std::string rawText(const Doubles& vector) {
  std::string text;
  // The longest text has 27 characters: a sign, 20 digits, a point and an exponent such as e-308.
  // So 32 is enough, and the conversion cannot run out of room.
  char buffer[32];
  for (const auto& element : vector.vectorContainer()) {
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, element.value(), std::chars_format::general, 20);
    // to_chars writes no terminating zero; result.ptr marks the end of the digits.
    text.append(buffer, result.ptr);
    text += ' ';
  }
  return text;
}
}  // namespace

static void BM_VectorOfDoublesRawFormatting(benchmark::State& state) {
  std::string text;
  for (auto _ : state) {
    text = rawText(doubles());
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

static void BM_VectorOfDoublesRawParsing(benchmark::State& state) {
  const std::string text = rawText(doubles());
  for (auto _ : state) {
    double sum = 0;
    for (const char *p = text.data(), *end = p + text.size(); p < end;) {
      double value = 0;
      // from_chars stops at the blank after the number, and the 1 steps over it. For "1.5 2 " p
      // goes from 0 to 4 and then to 6, the end. This relies on the blank that rawText puts after
      // the last number too.
      p = std::from_chars(p, end, value).ptr + 1;
      sum += value;
    }
    // Using the sum keeps the compiler from dropping the conversions.
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

static void BM_VectorOfDoublesWrite(benchmark::State& state) { writeContainer(state, doubles()); }
// textOf runs while the arguments are evaluated, so making the text stays outside the timed loop.
static void BM_VectorOfDoublesRead(benchmark::State& state) {
  readContainer<Doubles>(state, textOf(doubles()));
}
static void BM_VectorOfDoublesPugixmlParse(benchmark::State& state) { pugiParse(state, textOf(doubles())); }
static void BM_VectorOfDoublesPugixmlSave(benchmark::State& state) { pugiSave(state, textOf(doubles())); }
static void BM_MapWrite(benchmark::State& state) { writeContainer(state, realMap()); }
static void BM_MapRead(benchmark::State& state) { readContainer<RealMap>(state, textOf(realMap())); }
static void BM_MapPugixmlParse(benchmark::State& state) { pugiParse(state, textOf(realMap())); }
static void BM_MapPugixmlSave(benchmark::State& state) { pugiSave(state, textOf(realMap())); }

// The unit only changes how times are shown; the byte rates do not depend on it.
BENCHMARK(BM_VectorOfDoublesRawFormatting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorOfDoublesRawParsing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorOfDoublesWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorOfDoublesRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorOfDoublesPugixmlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorOfDoublesPugixmlSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapPugixmlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapPugixmlSave)->Unit(benchmark::kMillisecond);
