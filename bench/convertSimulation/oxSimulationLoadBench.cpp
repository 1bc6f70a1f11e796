// Loading a gzip simulation document of two facing 12-joint arms (24 joints)
// whose links carry grid meshes, about 20 MB uncompressed, into a
// ready-to-run simulation through the simulation loader; beside it, zlib's
// gzread of the same file followed by pugixml's parse of the text, which
// builds a DOM and no objects. Target: the loader within 3x of that pair.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "bench/oxGzipDocumentText.h"
#include "convertSimulation/loaders/oxSimulationAllLoader.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/manipulator/oxArmFixture.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

constexpr int kJoints = 12;
/// Points per side of each link's grid mesh.
constexpr unsigned kGrid = 34;

/// A wavy grid of kGrid x kGrid points and its triangles, shifted by `seed`.
OxPolyPhysicalExtent gridMesh(unsigned seed) {
  OxXmlVectorVector points, normals;
  for (unsigned r = 0; r < kGrid; ++r)
    for (unsigned c = 0; c < kGrid; ++c) {
      points.pushBack(OxVector(0.00123 * c + 1e-4 * seed, 0.00321 * r, 0.0001 * ((c * r + seed) % 7)));
      normals.pushBack(OxVector(0, 0, 1));
    }
  OxXmlVectorType<OxPolygonWithKey> polygons;
  OxPolygonWithKey triangle;
  for (unsigned r = 0; r + 1 < kGrid; ++r)
    for (unsigned c = 0; c + 1 < kGrid; ++c) {
      unsigned const a = r * kGrid + c, b = a + 1, d = a + kGrid, e = d + 1;
      unsigned const corners[2][3] = {{a, b, e}, {a, e, d}};
      for (auto const& corner : corners) {
        triangle.clearIndices();
        for (unsigned i : corner) triangle.addPointIndex(i), triangle.addNormalIndex(i);
        triangle.setSurfaceKey("skin");
        polygons.pushBack(triangle);
      }
    }
  OxPolyPhysicalExtent extent;
  extent.setPoints(points);
  extent.setNormalsAndPolygons(normals, polygons);
  return extent;
}

OxIndividualManipulator arm(std::string const& label, OxCoordinateSystemTransformation const& base,
                            int side) {
  std::vector<OxArmFixture::LinkSpec> const specs = OxArmFixture::randomChain(kJoints, 29);
  OxManipulatorLink tip;
  for (int i = kJoints - 1; i >= 0; --i) {
    OxManipulatorLink link = OxArmFixture::linkOf(specs[i]);
    link.setLabel(label + ".j" + std::to_string(i));
    link.setShape(gridMesh(static_cast<unsigned>(side * kJoints + i)));
    if (i < kJoints - 1) link.addChild(tip);
    tip = link;
  }
  OxIndividualManipulator m;
  m.setLabel(label);
  m.addChild(tip);
  m.setCoordSysXForm(base);
  return m;
}

/// The document, written once per run into the temporary folder.
struct Document {
  std::string path;
  std::size_t uncompressedBytes = 0;
  unsigned joints = 0;

  Document() {
    OxManipulatorSystem system;
    for (int side = 0; side < 2; ++side) {
      OxCoordinateSystemTransformation const base(OxVector(side ? 0.8 : -0.8, 0, 0),
                                                  side ? OxOrientation(0, 0, 0, 1) : OxOrientation());
      system.addManipulator(arm(side ? "right" : "left", base, side));
    }
    OxStatedSystem stated;
    stated.setFromSystem(system);
    // Away from the chains' straight pose, where their Jacobians lose rank and
    // every load would report a singular system.
    OxManipulatorSystemState state = stated.state();
    for (unsigned m = 0; m < state.positionStates().size(); ++m) {
      auto& q = state.positionStates()[m].jointPositions();
      for (unsigned i = 0; i < q.size(); ++i) q[i] = 0.3 + 0.17 * i;
    }
    stated.setState(state);
    OxVisualizableStatedSystem document;
    document.setFromStatedSystem(stated, 2.0);
    OxSystemSimulation simulation;
    OxSimulationExpander().convertVisualizableStatedSystemToSimulation(document, simulation);
    for (OxIndividualManipulator const& m :
         simulation.statedSystem().system().manipulators().vectorContainer())
      joints += m.jointDof();
    path = (std::filesystem::temp_directory_path() /
            ("oxSimulationLoadBench." + std::to_string(getpid()) + ".xml.gz"))
               .string();
    if (!simulation.writeToFile(path, OxSim::OxSimulationToken)) path.clear();
  }
  ~Document() {
    if (!path.empty()) std::remove(path.c_str());
  }
};

Document const& document() {
  static Document const d;
  return d;
}

/// Both sides must see the same document before either is timed.
bool agree(benchmark::State& state) {
  Document const& d = document();
  if (d.path.empty()) {
    state.SkipWithError("the document could not be written");
    return false;
  }
  OxSystemSimulation simulation;
  if (!OxSimulationAllLoader().loadSimulationFromFile(simulation, d.path)) {
    state.SkipWithError("the loader failed");
    return false;
  }
  unsigned joints = 0;
  for (OxIndividualManipulator const& m : simulation.statedSystem().system().manipulators().vectorContainer())
    joints += m.jointDof();
  pugi::xml_document dom;
  std::string const text = OxBench::gunzip(d.path);
  if (!dom.load_buffer(text.data(), text.size())) {
    state.SkipWithError("pugixml cannot parse the document");
    return false;
  }
  // The same links (a kinematics container for each, the bases included)
  // on both sides, and every mesh polygon loaded.
  unsigned polygons = 0;
  for (OxIndividualManipulator const& m : simulation.statedSystem().system().manipulators().vectorContainer())
    for (unsigned j = 0; j < m.jointDof(); ++j)
      if (auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(m.linkByIndex(j)->shapeByIndex(0)))
        for (unsigned g = 0; g < mesh->numberOfGroups(); ++g) polygons += mesh->numberOfFacetsInGroup(g);
  unsigned const written = 2 * kJoints * 2 * (kGrid - 1) * (kGrid - 1);
  if (std::string(dom.document_element().name()) != "simulation" ||
      OxBench::countElements(dom.document_element(), "linkKinematicsContainer") != 2 * (kJoints + 1) ||
      joints != 24 || d.joints != 24 || polygons != written) {
    state.SkipWithError(
        ("the loader and pugixml disagree about the document: root " +
         std::string(dom.document_element().name()) + ", links " +
         std::to_string(OxBench::countElements(dom.document_element(), "linkKinematicsContainer")) +
         ", joints " + std::to_string(joints) + ", polygons " + std::to_string(polygons))
            .c_str());
    return false;
  }
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
  return true;
}

void BM_SimulationAllLoaderGzip(benchmark::State& state) {
  if (!agree(state)) return;
  OxSimulationAllLoader const loader;
  // Heap allocations per load: the objects of the simulation are built anew.
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  for (auto _ : state) {
    OxSystemSimulation simulation;
    benchmark::DoNotOptimize(loader.loadSimulationFromFile(simulation, document().path));
  }
  OxBench::countAllocations = false;
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(OxBench::allocationCount), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimulationAllLoaderGzip)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GzreadPugixmlParse(benchmark::State& state) {
  if (!agree(state)) return;
  for (auto _ : state) {
    std::string const text = OxBench::gunzip(document().path);
    pugi::xml_document dom;
    benchmark::DoNotOptimize(dom.load_buffer(text.data(), text.size()));
  }
}
BENCHMARK(BM_GzreadPugixmlParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
