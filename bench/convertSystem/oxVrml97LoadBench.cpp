// VRML97 loading: one IndexedFaceSet of a square lattice of points, its
// triangles listed in coordIndex, written in the layout that exporters use
// (one point and one triangle to a line), parsed and converted into a
// system document by the VRML97 loader, diagnostics file included. The
// sizes run from about 10 KB to 10 MB; the counter "s_per_MB" (seconds per
// megabyte of text) must stay flat across them, and the file of 20,000
// points must load in under 0.2 s. Before timing, the loaded mesh is checked
// to hold every point and every triangle; the heap allocations of one load
// are counted after the timing.
//
// Where Coin is installed (a benchmark-only dependency), the same files are
// read beside it: SoDB::readAll parses the scene and an SoCallbackAction
// gathers its triangles with their corners in world coordinates, the
// nearest counterpart of a parse and a conversion into a mesh. Coin is checked
// to find the same number of triangles.
//
// Two further rows time the parse alone, so that the parse and the
// conversion can be told apart: the VRML97 parser with a handler that only
// checks that the parse was complete (the syntax tree is built, the
// conversion and the diagnostics file are left out), and Coin's
// SoDB::readAll without gathering triangles.

#include <benchmark/benchmark.h>

#ifdef OX_BENCH_WITH_COIN
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>

#include <vector>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/oxAllocationCounter.h"
#include "convertSystem/formats/oxSystemVrml97Loader.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "vrml97/oxVrml97Parser.h"

namespace {

struct Volume {
  std::string name;
  long long bytes = 0;
  unsigned points = 0;
  unsigned triangles = 0;
};

/// A side x side lattice of points on a wavy sheet, two triangles a cell.
Volume writeFaceSet(unsigned side) {
  Volume volume;
  volume.name = "oxVrml97Bench" + std::to_string(side) + ".wrl";
  std::ofstream out(volume.name);
  out << "#VRML V2.0 utf8\n# benchmark sheet\nTransform {\n  translation 0 0 1\n  children [\n"
      << "    Shape {\n      appearance Appearance { material Material { diffuseColor 0.8 0.2 0.2 } }\n"
      << "      geometry IndexedFaceSet {\n        coord Coordinate {\n          point [\n";
  char line[96];
  for (unsigned j = 0; j < side; ++j)
    for (unsigned i = 0; i < side; ++i) {
      std::snprintf(line, sizeof(line), "            %.6f %.6f %.6f,\n", 0.01 * i, 0.01 * j,
                    0.001 * ((i * 7 + j * 3) % 11));
      out << line;
    }
  out << "          ]\n        }\n        coordIndex [\n";
  for (unsigned j = 0; j + 1 < side; ++j)
    for (unsigned i = 0; i + 1 < side; ++i) {
      unsigned const a = j * side + i, b = a + 1, c = a + side, d = c + 1;
      std::snprintf(line, sizeof(line), "          %u, %u, %u, -1,\n          %u, %u, %u, -1,\n", a, b, d, a,
                    d, c);
      out << line;
      volume.triangles += 2;
    }
  out << "        ]\n        solid TRUE\n      }\n    }\n  ]\n}\n";
  volume.bytes = static_cast<long long>(out.tellp());
  if (!out) std::abort();
  volume.points = side * side;
  return volume;
}

bool load(Volume const& volume, OxVisualizableStatedSystem& system) {
  return OxSystemVrml97Loader().loadVisualizableStatedSystemFromFile(system, volume.name);
}

/// Every point and triangle reached the manipulator's mesh.
bool complete(Volume const& volume) {
  OxVisualizableStatedSystem system;
  if (!load(volume, system)) return false;
  OxIndividualManipulator const& manipulator = system.statedSystem().system().manipulators()[0];
  OxShape const* shape = manipulator.shapeContainer().topElement();
  OxBasePhysicalExtent const* mesh = shape ? shape->physicalExtent() : nullptr;
  if (!mesh || mesh->points().size() != volume.points) return false;
  unsigned facets = 0;
  for (unsigned g = 0; g < mesh->numberOfGroups(); ++g) facets += mesh->numberOfFacetsInGroup(g);
  return facets == volume.triangles;
}

void vrml97FaceSetLoad(benchmark::State& state) {
  Ox::Print::instance().setSink([](int, std::string const&) {});
  Volume const volume = writeFaceSet(static_cast<unsigned>(state.range(0)));
  if (!complete(volume)) {
    state.SkipWithError("the loaded mesh misses points or triangles");
    return;
  }
  for (auto _ : state) {
    OxVisualizableStatedSystem system;
    benchmark::DoNotOptimize(load(volume, system));
  }
  {
    OxVisualizableStatedSystem system;
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    load(volume, system);
    OxBench::countAllocations = false;
    state.counters["allocsPerLoad"] = static_cast<double>(OxBench::allocationCount);
  }
  double const megabytes = static_cast<double>(volume.bytes) / 1e6;
  state.counters["MB"] = megabytes;
  state.counters["points"] = volume.points;
  state.counters["s_per_MB"] = benchmark::Counter(
      megabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::remove(volume.name.c_str());
  std::remove("OxVrml97Loader.xml");
  Ox::Print::instance().setSink(nullptr);
}

/// The parse alone: true when the whole text matched the grammar.
bool parseOnly(Volume const& volume) {
  bool full = false;
  OxVrml97Parser::Handler handler = [&full](OxVrml97Parser::Iterator, OxVrml97Parser::Iterator,
                                            OxVrml97Parser::ParseInfo const& info) { full = info.full; };
  return OxVrml97Parser()(volume.name, handler) && full;
}

void vrml97FaceSetParse(benchmark::State& state) {
  Volume const volume = writeFaceSet(static_cast<unsigned>(state.range(0)));
  if (!parseOnly(volume)) {
    state.SkipWithError("the parse did not match the whole text");
    std::remove(volume.name.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(parseOnly(volume));
  double const megabytes = static_cast<double>(volume.bytes) / 1e6;
  state.counters["MB"] = megabytes;
  state.counters["s_per_MB"] = benchmark::Counter(
      megabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::remove(volume.name.c_str());
}

#ifdef OX_BENCH_WITH_COIN
/// The triangles' corners in world coordinates, three a triangle.
struct CoinMesh {
  std::vector<float> corners;
};

void gatherTriangle(void* data, SoCallbackAction* action, SoPrimitiveVertex const* a,
                    SoPrimitiveVertex const* b, SoPrimitiveVertex const* c) {
  CoinMesh& mesh = *static_cast<CoinMesh*>(data);
  SbMatrix const& toWorld = action->getModelMatrix();
  for (SoPrimitiveVertex const* v : {a, b, c}) {
    SbVec3f p;
    toWorld.multVecMatrix(v->getPoint(), p);
    mesh.corners.insert(mesh.corners.end(), {p[0], p[1], p[2]});
  }
}

/// Parsed and its triangles gathered; false when Coin cannot read the file.
bool coinLoad(Volume const& volume, CoinMesh& mesh) {
  SoInput input;
  if (!input.openFile(volume.name.c_str())) return false;
  SoSeparator* root = SoDB::readAll(&input);
  if (root == nullptr) return false;
  root->ref();
  SoCallbackAction action;
  action.addTriangleCallback(SoShape::getClassTypeId(), gatherTriangle, &mesh);
  action.apply(root);
  root->unref();
  return true;
}

/// Coin's parse alone; false when it cannot read the file.
bool coinParse(Volume const& volume) {
  SoInput input;
  if (!input.openFile(volume.name.c_str())) return false;
  SoSeparator* root = SoDB::readAll(&input);
  if (root == nullptr) return false;
  root->ref();
  root->unref();
  return true;
}

void vrml97FaceSetParseCoin(benchmark::State& state) {
  SoDB::init();
  Volume const volume = writeFaceSet(static_cast<unsigned>(state.range(0)));
  if (!coinParse(volume)) {
    state.SkipWithError("Coin cannot read the file");
    std::remove(volume.name.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(coinParse(volume));
  double const megabytes = static_cast<double>(volume.bytes) / 1e6;
  state.counters["MB"] = megabytes;
  state.counters["s_per_MB"] = benchmark::Counter(
      megabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::remove(volume.name.c_str());
}

void vrml97FaceSetLoadCoin(benchmark::State& state) {
  SoDB::init();
  Volume const volume = writeFaceSet(static_cast<unsigned>(state.range(0)));
  CoinMesh check;
  if (!coinLoad(volume, check) || check.corners.size() != 9u * volume.triangles) {
    state.SkipWithError("Coin misses triangles");
    std::remove(volume.name.c_str());
    return;
  }
  for (auto _ : state) {
    CoinMesh mesh;
    benchmark::DoNotOptimize(coinLoad(volume, mesh));
  }
  double const megabytes = static_cast<double>(volume.bytes) / 1e6;
  state.counters["MB"] = megabytes;
  state.counters["s_per_MB"] = benchmark::Counter(
      megabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::remove(volume.name.c_str());
}
#endif

}  // namespace

// About 10 KB, 100 KB, 1 MB (the 20,000-point file: 142 x 142) and 10 MB.
BENCHMARK(vrml97FaceSetLoad)->Arg(14)->Arg(45)->Arg(142)->Arg(450)->Unit(benchmark::kMillisecond);
#ifdef OX_BENCH_WITH_COIN
BENCHMARK(vrml97FaceSetLoadCoin)->Arg(14)->Arg(45)->Arg(142)->Arg(450)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(vrml97FaceSetParse)->Arg(14)->Arg(45)->Arg(142)->Arg(450)->Unit(benchmark::kMillisecond);
#ifdef OX_BENCH_WITH_COIN
BENCHMARK(vrml97FaceSetParseCoin)->Arg(14)->Arg(45)->Arg(142)->Arg(450)->Unit(benchmark::kMillisecond);
#endif
