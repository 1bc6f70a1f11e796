// Mesh neighbour tables and support points.
//
// Tables: every table and derived normal of a closed convex mesh of 2,000 and
// 100,000 triangles (initNeighborInformation), against the straightforward
// form of the same tables (membership and edge look-ups by scanning from the
// start of a list) on the smaller mesh; the set-up checks that both give the
// same tables.
//
// Support points: the climb from the previous answer over neighbouring
// vertices against a scan of every vertex, on the same direction sequences:
// slowly turning directions (as GJK asks) and independent random ones. The
// set-up checks that both find the same support value.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "foundCore/oxRandom.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"

namespace {

/// The hull of points on the unit sphere: 2n - 4 triangles for n points.
OxPolyPhysicalExtent const& sphereMesh(unsigned triangles) {
  // Each size is built once and kept. Inserting into a std::map leaves references to its other
  // elements valid, so a mesh handed out earlier survives the building of another size.
  static std::map<unsigned, OxPolyPhysicalExtent> meshes;
  auto it = meshes.find(triangles);
  if (it != meshes.end()) return it->second;
  // Seeding from the size gives each mesh the same points whichever benchmarks ran before it.
  OxRandom::seed(triangles);
  OxXmlVectorVector points;
  // Solves 2n - 4 = triangles for n: 2,000 triangles need 1,002 points. An odd count is rounded
  // down and then fails the check below.
  for (unsigned i = 0; i < triangles / 2 + 2; ++i) points.pushBack(OxRandom::randomUnitVector());
  OxPolyPhysicalExtent mesh;
  mesh.setPoints(points);
  if (!mesh.convexHull()) std::abort();
  mesh.init();
  // The count comes out right only if every point is a hull vertex and every facet a triangle, so
  // a degenerate hull stops the program and is not timed under the wrong size.
  if (mesh.totalNumberOfFacets() != triangles) {
    std::fprintf(stderr, "hull has %u triangles, wanted %u\n", mesh.totalNumberOfFacets(), triangles);
    std::abort();
  }
  return meshes.emplace(triangles, mesh).first->second;
}

/// The tables built by scanning, as a plain first implementation would.
struct ScannedTables {
  // Entries refer to each other by index. An edge is stored lower vertex first, its facets as
  // (group, facet) pairs; vertexEdges[v][k] is the edge to neighbours[v][k], and
  // facetEdges[g][f][k] the edge from corner k to the next.
  std::vector<std::vector<unsigned>> neighbours;
  std::vector<std::array<unsigned, 2>> edges;
  std::vector<std::vector<std::pair<unsigned, unsigned>>> edgeFacets;
  std::vector<std::vector<unsigned>> vertexEdges;
  std::vector<std::vector<std::vector<unsigned>>> facetEdges;
};

// Reads the mesh's vertex-to-facet lists, so those must be built beforehand. Every table is
// cleared or reassigned first, which lets the same object be filled again and again.
void scanTables(OxPolyPhysicalExtent& mesh, ScannedTables& t) {
  unsigned const n = mesh.points().size();
  auto const& vnf = mesh.vertexNeighborFacetsVector();
  t.neighbours.assign(n, {});
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      unsigned const c = mesh.numberOfPointsInFacet(g, f);
      for (unsigned k = 0; k < c; ++k) {
        unsigned const a = mesh.getFacetPointIndexNoCheck(g, f, k);
        // The remainder closes the outline: with three corners the pairs are 0-1, 1-2 and 2-0.
        unsigned const b = mesh.getFacetPointIndexNoCheck(g, f, (k + 1) % c);
        unsigned const lo = std::min(a, b), hi = std::max(a, b);
        bool found = false;
        // Neighbours are entered in both lists together, so looking in the lower vertex's list is
        // enough to tell whether the edge was met before from the facet on its other side.
        for (unsigned v : t.neighbours[lo]) found = found || v == hi;
        if (!found) {
          t.neighbours[lo].push_back(hi);
          t.neighbours[hi].push_back(lo);
        }
      }
    }
  t.edges.clear();
  t.edgeFacets.clear();
  // Written r + 1 < n because n - 1 would wrap round for an empty mesh. The last vertex can be
  // left out, as it is never the lower end of an edge; the test r < b lists each edge once.
  for (unsigned r = 0; r + 1 < n; ++r)
    for (unsigned b : t.neighbours[r])
      if (r < b) t.edges.push_back({r, b});
  for (auto const& e : t.edges) {
    std::vector<std::pair<unsigned, unsigned>> facets;
    auto const& A = vnf[e[0]];
    auto const& B = vnf[e[1]];
    // Keeps the facets found in both endpoints' lists. In a triangle any two corners share an
    // edge, so on the closed hull these are the two facets beside it.
    for (unsigned i = 0; i < A.size(); ++i)
      for (unsigned j = 0; j < B.size(); ++j)
        if (A[i].first().value() == B[j].first().value() && A[i].second().value() == B[j].second().value())
          facets.emplace_back(A[i].first().value(), A[i].second().value());
    t.edgeFacets.push_back(facets);
  }
  auto findEdge = [&](unsigned lo, unsigned hi) {
    for (unsigned e = 0; e < t.edges.size(); ++e)
      if (t.edges[e][0] == lo && t.edges[e][1] == hi) return e;
    // No such edge; the largest 32-bit value stands for a failed look-up.
    return 4294967295u;
  };
  t.vertexEdges.assign(n, {});
  for (unsigned i = 0; i < n; ++i)
    for (unsigned b : t.neighbours[i]) t.vertexEdges[i].push_back(findEdge(std::min(i, b), std::max(i, b)));
  t.facetEdges.assign(mesh.numberOfGroups(), {});
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g) {
    t.facetEdges[g].assign(mesh.numberOfFacetsInGroup(g), {});
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      unsigned const c = mesh.numberOfPointsInFacet(g, f);
      for (unsigned k = 0; k < c; ++k) {
        unsigned const a = mesh.getFacetPointIndexNoCheck(g, f, k);
        unsigned const b = mesh.getFacetPointIndexNoCheck(g, f, (k + 1) % c);
        t.facetEdges[g][f].push_back(findEdge(std::min(a, b), std::max(a, b)));
      }
    }
  }
}

// Compares position by position, so the same neighbours or edges in another order count as a
// difference. A change to the order in which either side fills its tables must be matched in the
// other.
bool sameTables(OxPolyPhysicalExtent const& mesh, ScannedTables const& t) {
  auto const& vv = mesh.vertexNeighborVerticesVector();
  auto const& lines = mesh.lineAndNeighborsVector();
  if (vv.size() != t.neighbours.size() || lines.size() != t.edges.size()) return false;
  for (unsigned i = 0; i < vv.size(); ++i) {
    if (vv[i].size() != t.neighbours[i].size()) return false;
    for (unsigned k = 0; k < vv[i].size(); ++k)
      if (vv[i][k].value() != t.neighbours[i][k]) return false;
    auto const& vl = mesh.vertexNeighborLinesVector()[i];
    if (vl.size() != t.vertexEdges[i].size()) return false;
    for (unsigned k = 0; k < vl.size(); ++k)
      if (vl[k].value() != t.vertexEdges[i][k]) return false;
  }
  for (unsigned e = 0; e < lines.size(); ++e) {
    if (lines[e].vertexIndex0() != t.edges[e][0] || lines[e].vertexIndex1() != t.edges[e][1]) return false;
    auto const& facets = lines[e].facetIndexVector();
    if (facets.size() != t.edgeFacets[e].size()) return false;
    for (unsigned k = 0; k < facets.size(); ++k)
      if (facets[k].first().value() != t.edgeFacets[e][k].first ||
          facets[k].second().value() != t.edgeFacets[e][k].second)
        return false;
  }
  auto const& fl = mesh.facetNeighborLinesVector();
  for (unsigned g = 0; g < fl.size(); ++g)
    for (unsigned f = 0; f < fl[g].size(); ++f)
      for (unsigned k = 0; k < fl[g][f].size(); ++k)
        if (fl[g][f][k].value() != t.facetEdges[g][f][k]) return false;
  return true;
}

void BM_MeshTables(benchmark::State& state) {
  // Works on a copy, since rebuilding the tables changes the mesh and the cached one is const and
  // shared.
  OxPolyPhysicalExtent mesh = sphereMesh(static_cast<unsigned>(state.range(0)));
  for (auto _ : state) {
    mesh.initNeighborInformation();
    benchmark::DoNotOptimize(mesh.normalsOfLines().size());
  }
  state.counters["triangles"] = static_cast<double>(state.range(0));
}

void BM_MeshTablesByScanning(benchmark::State& state) {
  OxPolyPhysicalExtent mesh = sphereMesh(static_cast<unsigned>(state.range(0)));
  // Must come before scanTables, which reads the vertex-to-facet lists, and sameTables, which
  // compares against the rest.
  mesh.initNeighborInformation();
  ScannedTables tables;
  scanTables(mesh, tables);
  if (!sameTables(mesh, tables)) {
    state.SkipWithError("the scanned tables differ from the mesh's");
    return;
  }
  for (auto _ : state) {
    scanTables(mesh, tables);
    benchmark::DoNotOptimize(tables.edges.size());
  }
}

/// Directions that turn by about `step` radians each time.
std::vector<OxVector> directions(unsigned count, double step, unsigned seed) {
  // Reseeding here gives the climb and the scan the same sequence for equal arguments.
  OxRandom::seed(seed);
  std::vector<OxVector> out;
  OxVector d = OxRandom::randomUnitVector();
  for (unsigned i = 0; i < count; ++i) {
    if (step > 0) {
      // Adding a vector of length step to a unit vector turns it by at most asin(step), about 0.05
      // radians for 0.05. A step below 1 also keeps the sum from vanishing before it is
      // normalised.
      d = (d + OxRandom::randomUnitVector() * step).unitVector();
    } else {
      d = OxRandom::randomUnitVector();
    }
    out.push_back(d);
  }
  return out;
}

double scanSupport(OxXmlVectorVector const& points, OxVector const& d) {
  double best = -1e300;
  for (OxVector const& p : points.vectorContainer()) {
    double const x = p.dot(d);
    if (x > best) best = x;
  }
  return best;
}

void supportSetUp(benchmark::State& state, OxPolyPhysicalExtent const& mesh,
                  std::vector<OxVector> const& dirs) {
  for (OxVector const& d : dirs)
    if (mesh.supportPoint(d).dot(d) != scanSupport(mesh.points(), d)) {
      state.SkipWithError("climb and scan disagree");
      return;
    }
}

void BM_SupportClimb(benchmark::State& state) {
  // Uses the cached mesh by reference, without the copy that the table benchmarks need.
  OxPolyPhysicalExtent const& mesh = sphereMesh(static_cast<unsigned>(state.range(0)));
  std::vector<OxVector> const dirs = directions(1024, state.range(1) ? 0.05 : 0.0, 5);
  supportSetUp(state, mesh, dirs);
  // Each lap ends with a jump from the last direction back to the first, so even the slowly
  // turning sequence has one long climb in 1,024 queries.
  for (auto _ : state)
    for (OxVector const& d : dirs) benchmark::DoNotOptimize(mesh.supportPoint(d));
  // Counts single queries: 10 iterations make 10,240 items.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(dirs.size()));
}

void BM_SupportScan(benchmark::State& state) {
  OxPolyPhysicalExtent const& mesh = sphereMesh(static_cast<unsigned>(state.range(0)));
  // Same count, steps and seed as BM_SupportClimb, whose set-up does the comparison, so none is
  // repeated here.
  std::vector<OxVector> const dirs = directions(1024, state.range(1) ? 0.05 : 0.0, 5);
  for (auto _ : state)
    for (OxVector const& d : dirs) benchmark::DoNotOptimize(scanSupport(mesh.points(), d));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(dirs.size()));
}

}  // namespace

BENCHMARK(BM_MeshTables)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Kept to the small mesh because findEdge scans the edge list for every look-up: 2,000 triangles
// have 3,000 edges, but 100,000 have 150,000, and the work grows with the square.
BENCHMARK(BM_MeshTablesByScanning)->Arg(2000)->Unit(benchmark::kMillisecond);
// Second argument: 1 for slowly turning directions, 0 for random ones.
BENCHMARK(BM_SupportClimb)
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SupportScan)
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMicrosecond);
