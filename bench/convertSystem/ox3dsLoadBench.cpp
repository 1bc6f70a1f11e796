// Reading a 3DS file of 200,000 triangles in 50 objects: the chunk reader
// against Assimp::Importer::ReadFile without post-processing, on the same
// file; the whole load to a system document beside them. The two readers are
// checked to agree (objects, faces, vertex bounds) before anything is timed.

#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/convertSystem/ox3dsBenchFile.h"
#include "convertSystem/formats/oxSystem3dsLoader.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

// The first call writes the file into the working directory, and later calls only return its name,
// so the timed loops never pay for building it. A failed write aborts the program.
std::string const& benchFile() {
  static std::string const path = [] {
    std::string const name = "ox3dsLoadBench.3ds";
    if (!Ox3dsChunkWriter::writeFile(name, ox3dsBenchFile())) std::abort();
    return name;
  }();
  return path;
}

// The bounds start inverted, so the first point added sets both ends. A summary without points
// keeps them inverted.
struct Summary {
  unsigned objects = 0;
  unsigned faces = 0;
  float low[3] = {1e30f, 1e30f, 1e30f};
  float high[3] = {-1e30f, -1e30f, -1e30f};
  void add(float const* p) {
    for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], p[k]), high[k] = std::max(high[k], p[k]);
  }
};

// Counts must match exactly, bounds within 1e-5. Vertex counts are not compared; the bounds do not
// depend on how often a reader repeats a vertex.
bool agree(Summary const& a, Summary const& b) {
  bool same = a.objects == b.objects && a.faces == b.faces;
  for (int k = 0; k < 3; ++k)
    same = same && std::abs(a.low[k] - b.low[k]) < 1e-5f && std::abs(a.high[k] - b.high[k]) < 1e-5f;
  return same;
}

Summary ours() {
  OxSystem3dsLoader loader;
  Summary s;
  if (!loader.loadFrom3DS(benchFile().c_str())) return s;
  for (OxGeomObj const& o : loader.objects()) {
    ++s.objects;
    s.faces += o.faceCount;
    // Coordinates lie flat, three to a vertex, so vertex 2 starts at element 6.
    for (std::size_t v = 0; v < o.vertexCount; ++v) s.add(&o.vertices[3 * v]);
  }
  return s;
}

// Each Assimp mesh counts as one object, which fits this file because every object has a single
// material. The scene belongs to the importer, so it is summed up before the importer goes out of
// scope.
Summary assimps() {
  Assimp::Importer importer;
  Summary s;
  aiScene const* scene = importer.ReadFile(benchFile(), 0);
  if (scene == nullptr) return s;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    aiMesh const* mesh = scene->mMeshes[m];
    ++s.objects;
    s.faces += mesh->mNumFaces;
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
      float const p[3] = {mesh->mVertices[v].x, mesh->mVertices[v].y, mesh->mVertices[v].z};
      s.add(p);
    }
  }
  return s;
}

void checkAgreement() {
  static bool const checked = [] {
    Summary const a = ours(), b = assimps();
    std::printf("chunk reader: %u objects, %u faces; Assimp: %u meshes, %u faces\n", a.objects, a.faces,
                b.objects, b.faces);
    // Two failed reads would give equal, empty summaries and pass agree, so the face count is also
    // held to the known total: 50 objects * 40 rows * 50 columns * 2 = 200,000.
    if (a.faces != 200000 || !agree(a, b)) {
      std::fprintf(stderr, "the readers disagree on the benchmark file\n");
      std::abort();
    }
    return true;
  }();
  (void)checked;
}

void BM_3dsChunkReader(benchmark::State& state) {
  checkAgreement();
  OxSystem3dsLoader loader;
  for (auto _ : state) {
    // One loader serves all iterations, so clearing it is part of the timed work.
    loader.clear();
    bool const read = loader.loadFrom3DS(benchFile().c_str());
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(BM_3dsChunkReader)->Unit(benchmark::kMillisecond);

void BM_3dsAssimpReadFile(benchmark::State& state) {
  checkAgreement();
  Assimp::Importer importer;
  for (auto _ : state) {
    // The importer frees the scene of the previous read here, so that cost is timed too.
    aiScene const* scene = importer.ReadFile(benchFile(), 0);
    benchmark::DoNotOptimize(scene);
  }
  state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(BM_3dsAssimpReadFile)->Unit(benchmark::kMillisecond);

void BM_3dsWholeLoadToSystemDocument(benchmark::State& state) {
  checkAgreement();
  OxSystem3dsLoader loader;
  for (auto _ : state) {
    // The document is built and destroyed inside the loop, and both are timed.
    OxVisualizableStatedSystem document;
    bool const loaded = loader.loadVisualizableStatedSystemFromFile(document, benchFile());
    benchmark::DoNotOptimize(loaded);
  }
  state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(BM_3dsWholeLoadToSystemDocument)->Unit(benchmark::kMillisecond);

}  // namespace
