// Writing a captured run of 10,000 rows of 200 columns (time, path point
// index and 198 values) to a file with each output writer, called as the
// stored-data driver calls them, against the floor: a plain std::to_chars
// loop that writes the same numbers, comma-separated, to the same kind of
// stream (an std::ofstream on a scratch file), number by number; and the
// stricter floor of the same loop into a row buffer written once per row.
// The CSV and MATLAB writers' rows are checked to agree with the loop's
// before timing. The writer rows
// count heap allocations per row ("allocs").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "simulationAnalysis/storage/oxCaptureStorageLayout.h"
#include "simulationAnalysis/storage/oxSystemDataStorage.h"
#include "simulationAnalysis/storage/oxSystemDataVector.h"
#include "simulationAnalysis/writers/oxMathematicaOutputWriter.h"
#include "simulationAnalysis/writers/oxMatlabOutputWriter.h"
#include "simulationAnalysis/writers/oxMrdOutputWriter.h"
#include "simulationAnalysis/writers/oxTextOutputWriter.h"
#include "simulationAnalysis/writers/oxXmlOutputWriter.h"
#include "tests/simulationAnalysis/oxTestCaptureKind.h"

namespace {

constexpr unsigned kRows = 10000;
constexpr unsigned kValues = 198;  // plus time and path point index: 200 columns
constexpr double kTimeStep = 0.005;

/// The run: a capture of one 198-column kind, its laid-out storage and the
/// values of every row (uniform in [-10, 10), full precision).
struct Run {
  OxSystemDataCapture capture;
  OxSystemDataVector data;
  std::vector<OxSystemDataStorage::RealList> rows;
  Run() {
    std::vector<std::string> labels;
    for (unsigned i = 0; i < kValues; ++i) labels.push_back("q" + std::to_string(i));
    OxCaptureTest::TestKind kind("benchDataCaptureType", 0, "Joint Values", labels);
    OxManipulatorDataCapture manipulator;
    manipulator.dataCaptureVector().pushBack(kind);
    capture.addManipulatorDataCapture(manipulator);
    OxSystemDataStorage storage;
    OxCaptureStorageLayout::allocateStorage(capture, storage);
    data.pushBack(capture);
    data.pushBack(storage);
    std::mt19937_64 generator(46);
    std::uniform_real_distribution<double> uniform(-10.0, 10.0);
    rows.assign(kRows, OxSystemDataStorage::RealList(kValues, OxXmlBasicType<double>(0.0)));
    for (auto& row : rows)
      for (unsigned i = 0; i < kValues; ++i) row[i].value() = uniform(generator);
  }
  OxSystemDataStorage& storage() { return static_cast<OxSystemDataStorage&>(data[1]); }
};

Run& theRun() {
  static Run run;
  return run;
}

std::string const& scratchFile() {
  static std::string const name =
      (std::filesystem::temp_directory_path() / ("oxOutputWriterBench." + std::to_string(getpid()) + ".out"))
          .string();
  return name;
}

/// The floor: each number by std::to_chars, then written with its separator.
void plainRows(Run& run, std::ostream& stream, char separator, char const* lineEnd) {
  char buffer[64];
  auto put = [&](auto value, char const* after) {
    std::to_chars_result const r = std::to_chars(buffer, buffer + sizeof(buffer), value);
    stream.write(buffer, r.ptr - buffer);
    stream << after;
  };
  char const between[2] = {separator, '\0'};
  for (unsigned row = 0; row < kRows; ++row) {
    put(row * kTimeStep, between);
    put(0u, between);
    OxSystemDataStorage::RealList const& values = run.rows[row];
    for (unsigned i = 0; i + 1 < kValues; ++i) put(values[i].value(), between);
    put(values[kValues - 1].value(), lineEnd);
  }
}

/// The stricter floor: a row's numbers by std::to_chars into one buffer,
/// written once per row.
void bufferedRows(Run& run, std::ostream& stream) {
  std::vector<char> line(64 * (kValues + 2));
  for (unsigned row = 0; row < kRows; ++row) {
    char* p = line.data();
    char* const end = p + line.size();
    p = std::to_chars(p, end, row * kTimeStep).ptr;
    *p++ = ',';
    p = std::to_chars(p, end, 0u).ptr;
    for (OxXmlBasicType<double> const& value : run.rows[row].vectorContainer()) {
      *p++ = ',';
      p = std::to_chars(p, end, value.value()).ptr;
    }
    *p++ = '\n';
    stream.write(line.data(), p - line.data());
  }
}

/// The whole file as the driver writes it: head, label row, every row, tail.
void writerRows(Run& run, OxBaseOutputWriter& writer, std::ostream& stream, bool labelsAndTail) {
  OxSystemDataStorage& storage = run.storage();
  if (labelsAndTail) {
    writer.initialize(run.data, stream);
    writer.writeComponentOpening(run.data[0], stream);
    writer.writeDataComponent(run.data[0], stream);
    writer.writeComponentClosing(run.data[0], stream);
    writer.writeComponentOpening(storage, stream);
  }
  for (unsigned row = 0; row < kRows; ++row) {
    storage.setTime(row * kTimeStep);
    storage.setSpecificManipulatorLevelData(0, 0, 0, run.rows[row]);
    writer.writeDataComponent(storage, stream);
  }
  if (labelsAndTail) {
    writer.writeComponentClosing(storage, stream);
    writer.finalize(run.data, stream);
  }
}

void checkAgreement() {
  Run& run = theRun();
  struct Pair {
    std::unique_ptr<OxBaseOutputWriter> writer;
    char separator;
    char const* lineEnd;
  } pairs[] = {{std::make_unique<OxTextOutputWriter>(), ',', "\n"},
               {std::make_unique<OxMatlabOutputWriter>(), '\t', ";\n"}};
  std::ostringstream plain, buffered;
  plainRows(run, plain, ',', "\n");
  bufferedRows(run, buffered);
  if (plain.str() != buffered.str()) {
    std::fprintf(stderr, "the two plain loops differ\n");
    std::abort();
  }
  for (Pair& p : pairs) {
    std::ostringstream plain, written;
    plainRows(run, plain, p.separator, p.lineEnd);
    writerRows(run, *p.writer, written, false);
    if (plain.str() != written.str()) {
      std::fprintf(stderr, "%s rows differ from the plain loop's\n", p.writer->formatDescriptor().c_str());
      std::abort();
    }
  }
}

void BM_PlainToChars(benchmark::State& state) {
  Run& run = theRun();
  for (auto _ : state) {
    std::ofstream stream(scratchFile(), std::ios::out | std::ios::trunc);
    plainRows(run, stream, ',', "\n");
    stream.close();
    if (stream.fail()) state.SkipWithError("writing the scratch file failed");
  }
  state.counters["rows/s"] =
      benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_PlainToCharsRowBuffer(benchmark::State& state) {
  Run& run = theRun();
  for (auto _ : state) {
    std::ofstream stream(scratchFile(), std::ios::out | std::ios::trunc);
    bufferedRows(run, stream);
    stream.close();
    if (stream.fail()) state.SkipWithError("writing the scratch file failed");
  }
  state.counters["rows/s"] =
      benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

template <class Writer>
void BM_Writer(benchmark::State& state) {
  Run& run = theRun();
  Writer writer;
  std::size_t allocations = 0;
  for (auto _ : state) {
    std::ofstream stream;
    writer.openFile(scratchFile(), stream);
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    writerRows(run, writer, stream, true);
    OxBench::countAllocations = false;
    allocations = OxBench::allocationCount;
    stream.close();
    if (stream.fail()) state.SkipWithError("writing the scratch file failed");
  }
  state.counters["rows/s"] =
      benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["allocs"] = double(allocations) / kRows;
}

BENCHMARK(BM_PlainToChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainToCharsRowBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Writer, OxTextOutputWriter)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Writer, OxMatlabOutputWriter)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Writer, OxMrdOutputWriter)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Writer, OxMathematicaOutputWriter)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Writer, OxXmlOutputWriter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  checkAgreement();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove(scratchFile());
  return 0;
}
