// The two largest data-free demos: the 35-manipulator grid (four merge
// doublings, three merges, the grid and weights, the reference conversion,
// the gzip write and the read-back compared) and the buckyball (90 rods,
// 121 link interactions, built and written as plain XML). Beside the read of
// either file, the same bytes through zlib (gzip) or a plain file read,
// followed by pugixml's parse, which builds a DOM and no objects. Targets:
// the 35-manipulator demo under 1 s, the buckyball under 0.5 s, reading
// within 2x of that pair.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>
#include <system_error>

#include "bench/oxGzipDocumentText.h"
#include "foundCore/oxPrint.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"

namespace {

/// A temporary working folder holding "selfTest", with both demo files
/// written once.
struct Workspace {
  std::filesystem::path folder;
  bool manipulatorsWritten = false;
  bool buckyballWritten = false;

  Workspace() {
    Ox::Print::instance().setSink([](int, std::string const&) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "oxDemoSimulationsBench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    std::filesystem::create_directories(folder / "selfTest");
    std::filesystem::current_path(folder);
    manipulatorsWritten = OxTestSimulationBuilder::build35ManipulatorDemo();
    buckyballWritten = OxTestSimulationBuilder::buildBuckyballDemo();
  }
  ~Workspace() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
  std::string manipulators() const {
    return (folder / "selfTest" / "simulationWith35Manips.xml.gz").string();
  }
  std::string buckyball() const { return (folder / "selfTest" / "buckyball.xml").string(); }
};

Workspace const& workspace() {
  static Workspace const w;
  return w;
}

std::string plainText(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Some "manipulators" vector below `node` holds `count` elements.
bool holdsManipulators(pugi::xml_node node, unsigned count) {
  for (pugi::xml_node child : node.children()) {
    std::string const qualified = child.name();
    if (qualified.substr(qualified.find(':') + 1) == "manipulators" &&
        child.attribute("size").as_uint() == count && OxBench::countElements(child, "element") >= count)
      return true;
    if (holdsManipulators(child, count)) return true;
  }
  return false;
}

/// The file reads back with `manipulators` manipulators, and pugixml finds
/// the simulation root holding a manipulator vector of that size.
bool agree(benchmark::State& state, std::string const& path, std::string const& text, unsigned manipulators) {
  OxSystemSimulation back;
  if (!back.readFromFile(path) || back.statedSystem().system().manipulators().size() != manipulators) {
    state.SkipWithError("the demo file does not read back");
    return false;
  }
  pugi::xml_document dom;
  if (!dom.load_buffer(text.data(), text.size()) ||
      std::string(dom.document_element().name()) != "simulation" ||
      !holdsManipulators(dom.document_element(), manipulators)) {
    state.SkipWithError("the reader and pugixml disagree about the document");
    return false;
  }
  state.counters["kB"] = static_cast<double>(text.size()) / 1e3;
  return true;
}

bool manipulatorsAgree(benchmark::State& state) {
  Workspace const& w = workspace();
  if (!w.manipulatorsWritten) {
    state.SkipWithError("the 35-manipulator demo failed");
    return false;
  }
  return agree(state, w.manipulators(), OxBench::gunzip(w.manipulators()), 35);
}

bool buckyballAgrees(benchmark::State& state) {
  Workspace const& w = workspace();
  if (!w.buckyballWritten) {
    state.SkipWithError("the buckyball demo failed");
    return false;
  }
  return agree(state, w.buckyball(), plainText(w.buckyball()), 91);
}

void BM_35ManipulatorDemo(benchmark::State& state) {
  if (!manipulatorsAgree(state)) return;
  // Each run prints its count line to standard output, as the demo does.
  for (auto _ : state) benchmark::DoNotOptimize(OxTestSimulationBuilder::build35ManipulatorDemo());
}
BENCHMARK(BM_35ManipulatorDemo)->Unit(benchmark::kMillisecond);

void BM_Read35Manipulators(benchmark::State& state) {
  if (!manipulatorsAgree(state)) return;
  for (auto _ : state) {
    OxSystemSimulation simulation;
    benchmark::DoNotOptimize(simulation.readFromFile(workspace().manipulators()));
  }
}
BENCHMARK(BM_Read35Manipulators)->Unit(benchmark::kMillisecond);

void BM_GzreadPugixmlParse35Manipulators(benchmark::State& state) {
  if (!manipulatorsAgree(state)) return;
  for (auto _ : state) {
    std::string const text = OxBench::gunzip(workspace().manipulators());
    pugi::xml_document dom;
    benchmark::DoNotOptimize(dom.load_buffer(text.data(), text.size()));
  }
}
BENCHMARK(BM_GzreadPugixmlParse35Manipulators)->Unit(benchmark::kMillisecond);

void BM_BuckyballDemo(benchmark::State& state) {
  if (!buckyballAgrees(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(OxTestSimulationBuilder::buildBuckyballDemo());
}
BENCHMARK(BM_BuckyballDemo)->Unit(benchmark::kMillisecond);

void BM_ReadBuckyball(benchmark::State& state) {
  if (!buckyballAgrees(state)) return;
  for (auto _ : state) {
    OxSystemSimulation simulation;
    benchmark::DoNotOptimize(simulation.readFromFile(workspace().buckyball()));
  }
}
BENCHMARK(BM_ReadBuckyball)->Unit(benchmark::kMillisecond);

void BM_FileReadPugixmlParseBuckyball(benchmark::State& state) {
  if (!buckyballAgrees(state)) return;
  for (auto _ : state) {
    std::string const text = plainText(workspace().buckyball());
    pugi::xml_document dom;
    benchmark::DoNotOptimize(dom.load_buffer(text.data(), text.size()));
  }
}
BENCHMARK(BM_FileReadPugixmlParseBuckyball)->Unit(benchmark::kMillisecond);

}  // namespace
