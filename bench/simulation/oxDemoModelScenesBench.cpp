// The test scenes that need no model file (floating base, planar walker,
// collision, deformation) and those built from the demo data's models (force
// control on Sarvo, the TAMSEL grasping, self-avoidance, pole and rail scenes,
// on the tests' stand-ins for the models in a temporary data folder): each
// scene built (the builder's load of its models and, for the TAMSEL scenes,
// its own write included), then written as a gzip document, read back and
// loaded through the all-format simulation loader; beside the read and the
// load, zlib's gzread of the same file followed by pugixml's parse of the
// text, which builds a DOM and no objects. Targets: building under 50 ms,
// reading and loading within 2x of that pair.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "bench/oxGzipDocumentText.h"
#include "convertSimulation/loaders/oxSimulationAllLoader.h"
#include "foundCore/oxPrint.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoModelFixtures.h"

namespace {

struct Scene {
  char const* name;
  std::function<OxSystemSimulation const*(OxTestSimulationBuilder&)> build;
};

OxSystemSimulation const* railScene(OxTestSimulationBuilder&) {
  static OxSystemSimulation rail;
  OxTestSimulationBuilder::buildTAMSEL0nRailWithCollisionAvoidanceDemo();
  rail.readFromFile("./selfTest/simulationTAMSELOnRailWithCollisionAvoidance.xml.gz");
  return &rail;
}

std::vector<Scene> const& scenes() {
  static std::vector<Scene> const table = {
      // Scenes that need no model file.
      {"FloatingBaseMinKin", [](OxTestSimulationBuilder& b) { return b.testFloatingBaseSimulationMinKin(); }},
      {"FloatingBaseMinPot", [](OxTestSimulationBuilder& b) { return b.testFloatingBaseSimulationMinPot(); }},
      {"PlanarWalker", [](OxTestSimulationBuilder& b) { return b.planar5Link(); }},
      {"CollisionReasoning", [](OxTestSimulationBuilder& b) { return b.testCollisionReasoning(); }},
      {"DefaultManipulatorsAvoidance",
       [](OxTestSimulationBuilder& b) { return b.testCollisionAvoidanceDefaultManipulators(); }},
      {"Deformation", [](OxTestSimulationBuilder& b) { return b.testSimulationDeformation(); }},
      // Scenes built from the stand-in models.
      {"SarvoForceControl",
       [](OxTestSimulationBuilder& b) { return b.testSimulationWithForceControlSarvo(); }},
      {"TamselGrasping", [](OxTestSimulationBuilder& b) { return b.tamselGraspingTest(); }},
      {"TamselSelfAvoidance",
       [](OxTestSimulationBuilder& b) { return b.testSimulationTAMSELWithCollisionAvoidance(); }},
      {"TamselPoleAvoidance",
       [](OxTestSimulationBuilder& b) { return b.testSimulationTAMSELWithCollisionAvoidanceAndPoll(); }},
      {"TamselRail", railScene},
  };
  return table;
}

/// A temporary working folder (holding "selfTest") and data folder with the
/// stand-in models, and each scene written once as a gzip document there.
struct Workspace {
  std::filesystem::path folder;
  std::vector<std::string> documents;
  std::vector<OxSystemSimulation> built;

  Workspace() {
    Ox::Print::instance().setSink([](int, std::string const&) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "oxDemoModelScenesBench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    std::filesystem::create_directories(folder / "selfTest");
    std::filesystem::current_path(folder);
    setenv("OX_DATA_DIRECTORY", (folder / "data").c_str(), 1);
    for (OxDemoModelFixture::ModelFile const& m : OxDemoModelFixture::modelFiles()) {
      std::filesystem::path const file = folder / "data" / "norix" / m.folder / m.file;
      std::filesystem::create_directories(file.parent_path());
      FILE* out = std::fopen(file.c_str(), "wb");
      if (out == nullptr) continue;
      std::fwrite(m.bytes.data(), 1, m.bytes.size(), out);
      std::fclose(out);
    }
    built.reserve(scenes().size());
    for (Scene const& scene : scenes()) {
      OxTestSimulationBuilder builder;
      built.push_back(*scene.build(builder));
      std::string const path = (folder / (std::string(scene.name) + ".xml.gz")).string();
      documents.push_back(built.back().writeToFile(path, OxSim::OxSimulationToken) ? path : std::string());
    }
  }
  ~Workspace() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

Workspace const& workspace() {
  static Workspace const w;
  return w;
}

/// The scene was built from its models, its document reads back with the
/// same manipulators and links, and
/// pugixml sees the same links in the same file.
bool agree(benchmark::State& state, std::size_t i) {
  Workspace const& w = workspace();
  if (i >= w.documents.size() || w.documents[i].empty()) {
    state.SkipWithError("the scene could not be built and written");
    return false;
  }
  OxSystemSimulation const& built = w.built[i];
  unsigned const manipulators = built.statedSystem().system().manipulators().size();
  OxSystemSimulation back;
  // Counted, not compared: the read fills in default integrators for the
  // ones written as nil, and the controller compares its own working state.
  auto linksOf = [](OxSystemSimulation const& s) {
    unsigned links = 0;
    for (OxIndividualManipulator const& m : s.statedSystem().system().manipulators().vectorContainer())
      links += m.jointDof() + 1;
    return links;
  };
  unsigned const links = linksOf(built);
  if (manipulators == 0 || !back.readFromFile(w.documents[i]) ||
      back.statedSystem().system().manipulators().size() != manipulators || linksOf(back) != links) {
    state.SkipWithError("the scene does not read back");
    return false;
  }
  std::string const text = OxBench::gunzip(w.documents[i]);
  pugi::xml_document dom;
  if (!dom.load_buffer(text.data(), text.size()) ||
      std::string(dom.document_element().name()) != "simulation" ||
      OxBench::countElements(dom.document_element(), "linkKinematicsContainer") < links) {
    state.SkipWithError("the reader and pugixml disagree about the document");
    return false;
  }
  state.counters["kB"] = static_cast<double>(text.size()) / 1e3;
  return true;
}

void BM_Build(benchmark::State& state, std::size_t i) {
  if (!agree(state, i)) return;
  for (auto _ : state) {
    OxTestSimulationBuilder builder;
    benchmark::DoNotOptimize(scenes()[i].build(builder));
  }
}

void BM_Read(benchmark::State& state, std::size_t i) {
  if (!agree(state, i)) return;
  for (auto _ : state) {
    OxSystemSimulation simulation;
    benchmark::DoNotOptimize(simulation.readFromFile(workspace().documents[i]));
  }
}

void BM_SimulationAllLoaderGzip(benchmark::State& state, std::size_t i) {
  if (!agree(state, i)) return;
  OxSimulationAllLoader const loader;
  for (auto _ : state) {
    OxSystemSimulation simulation;
    benchmark::DoNotOptimize(loader.loadSimulationFromFile(simulation, workspace().documents[i]));
  }
}

void BM_GzreadPugixmlParse(benchmark::State& state, std::size_t i) {
  if (!agree(state, i)) return;
  for (auto _ : state) {
    std::string const text = OxBench::gunzip(workspace().documents[i]);
    pugi::xml_document dom;
    benchmark::DoNotOptimize(dom.load_buffer(text.data(), text.size()));
  }
}

int const theRegistered = [] {
  for (std::size_t i = 0; i < scenes().size(); ++i) {
    std::string const name = scenes()[i].name;
    benchmark::RegisterBenchmark(("BM_Build/" + name).c_str(), BM_Build, i)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Read/" + name).c_str(), BM_Read, i)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_SimulationAllLoaderGzip/" + name).c_str(), BM_SimulationAllLoaderGzip, i)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_GzreadPugixmlParse/" + name).c_str(), BM_GzreadPugixmlParse, i)
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace
