// Reading an ASE file of 100,000 faces in 10 objects: the ASE loader's reader
// (words to a manipulator of triangle meshes) against Assimp's ASE importer
// (Importer::ReadFile without post-processing) on the same file. Reading and
// writing a VEC mesh of 100,000 triangles against plain std::from_chars and
// std::to_chars loops over the same numbers. Results are checked to agree
// before anything is timed. Each row reports its heap allocations per
// iteration.

#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <assimp/Importer.hpp>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "convertSystem/formats/oxSystemAseLoader.h"
#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxIndividualManipulator.h"

namespace {

/// Heap allocations per iteration of the timed loop, as a counter of the row.
class AllocationsPerIteration {
public:
  // Counting starts with construction, so this object is declared last before the timed loop:
  // loaders, importers and input texts made earlier stay out of the count. The total is reset
  // before counting is switched on.
  explicit AllocationsPerIteration(benchmark::State& state) : m_state(state) {
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
  }
  ~AllocationsPerIteration() {
    // Counting stops first, because adding an entry to the counters can itself allocate. The
    // average divides by the iterations: 3,000 allocations in 100 iterations are reported as 30.
    OxBench::countAllocations = false;
    m_state.counters["allocations"] =
        benchmark::Counter(double(OxBench::allocationCount), benchmark::Counter::kAvgIterations);
  }

private:
  benchmark::State& m_state;
};

unsigned const theObjects = 10;
unsigned const theFacesPerObject = 10000;
unsigned const theFaces = theObjects * theFacesPerObject;

/// A strip of 2 x 5001 vertices per object: faces (2i, 2i+1, 2i+2) and
/// (2i+1, 2i+3, 2i+2), with vertex normals.
std::string const& aseFile() {
  // The file is written once, on the first call. The stream is local to this lambda, so it is
  // flushed and closed before any caller gets the path.
  static std::string const path = [] {
    std::string const name = "oxAseVecBench.ase";
    std::ofstream out(name);
    out << "*3DSMAX_ASCIIEXPORT\t200\n*MATERIAL_LIST {\n\t*MATERIAL_COUNT 1\n\t*MATERIAL 0 {\n"
        << "\t\t*MATERIAL_NAME \"m\"\n\t\t*MATERIAL_AMBIENT 0.1 0.1 0.1\n\t\t*MATERIAL_DIFFUSE 0.5 0.5 0.5\n"
        << "\t\t*MATERIAL_SPECULAR 0.9 0.9 0.9\n\t\t*MATERIAL_SHINE 0.1\n\t\t*MATERIAL_TRANSPARENCY "
           "0\n\t}\n}\n";
    // Each step from one column to the next adds two faces, so 10,000 faces need 5,000 steps and
    // 5,001 columns.
    unsigned const columns = theFacesPerObject / 2 + 1;
    for (unsigned o = 0; o < theObjects; ++o) {
      out << "*GEOMOBJECT {\n\t*NODE_NAME \"part" << o
          << "\"\n\t*MESH {\n\t\t*TIMEVALUE 0\n\t\t*MESH_NUMVERTEX " << 2 * columns << "\n\t\t*MESH_NUMFACES "
          << theFacesPerObject << "\n\t\t*MESH_VERTEX_LIST {\n";
      // Column i holds vertices 2i and 2i + 1, the same numbering that the faces below use.
      for (unsigned i = 0; i < columns; ++i)
        for (unsigned r = 0; r < 2; ++r)
          out << "\t\t\t*MESH_VERTEX " << 2 * i + r << "\t" << 0.001 * i << "\t" << 0.5 * r << "\t"
              << 0.25 * o << "\n";
      out << "\t\t}\n\t\t*MESH_FACE_LIST {\n";
      for (unsigned f = 0; f < theFacesPerObject; ++f) {
        unsigned const i = f / 2;
        // Even and odd faces take their corners in different order, so that all of them wind the
        // same way. With i = 1, face 2 is (2, 3, 4) and face 3 is (3, 5, 4).
        unsigned const a = f % 2 == 0 ? 2 * i : 2 * i + 1, b = f % 2 == 0 ? 2 * i + 1 : 2 * i + 3,
                       c = 2 * i + 2;
        out << "\t\t\t*MESH_FACE " << f << ":    A: " << a << " B: " << b << " C: " << c
            << " AB: 1 BC: 1 CA: 0\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0\n";
      }
      out << "\t\t}\n\t\t*MESH_NORMALS {\n";
      // Normals are given per face corner, so this loop must repeat the corners of the face list
      // in the same order.
      for (unsigned f = 0; f < theFacesPerObject; ++f) {
        unsigned const i = f / 2;
        unsigned const a = f % 2 == 0 ? 2 * i : 2 * i + 1, b = f % 2 == 0 ? 2 * i + 1 : 2 * i + 3,
                       c = 2 * i + 2;
        out << "\t\t\t*MESH_FACENORMAL " << f << "\t0.0000\t0.0000\t1.0000\n";
        for (unsigned v : {a, b, c})
          out << "\t\t\t\t*MESH_VERTEXNORMAL " << v << "\t0.0000\t0.0000\t1.0000\n";
      }
      out << "\t\t}\n\t}\n\t*MATERIAL_REF 0\n}\n";
    }
    // A stream keeps its failed state, so a file that could not be opened is noticed here although
    // no single write is tested.
    if (!out) std::abort();
    return name;
  }();
  return path;
}

// Adds up the facets along a chain of links, starting with the manipulator itself, which serves as
// the first link. Only the first child is followed at each step, so facets on a side branch would
// be left out and the total would fall short. A link without a shape counts as zero; a shape that
// is not an OxBasePhysicalExtent makes the reference cast throw std::bad_cast.
unsigned ourFaces(OxIndividualManipulator const& manipulator) {
  auto facets = [](OxManipulatorLink const& link) {
    OxShape const* shape = link.shapeContainer().topElement();
    return shape ? dynamic_cast<OxBasePhysicalExtent const&>(*shape).totalNumberOfFacets() : 0u;
  };
  unsigned faces = facets(manipulator);
  OxManipulatorLink const* link = &manipulator;
  while (link->childLinks().size() > 0) {
    link = &link->childLinks()[0];
    faces += facets(*link);
  }
  return faces;
}

// Runs once, however many benchmarks call it. Only face totals are compared, so it does not matter
// how either reader divides the faces among links or meshes. A failed read counts as zero faces
// and therefore aborts.
void checkAseAgreement() {
  static bool const checked = [] {
    OxSystemAseLoader loader;
    OxIndividualManipulator manipulator;
    bool const read = loader.loadManipulatorFromAse(manipulator, aseFile(), {});
    Assimp::Importer importer;
    aiScene const* scene = importer.ReadFile(aseFile(), 0);
    unsigned theirs = 0;
    if (scene)
      for (unsigned m = 0; m < scene->mNumMeshes; ++m) theirs += scene->mMeshes[m]->mNumFaces;
    unsigned const ours = read ? ourFaces(manipulator) : 0;
    std::printf("ASE reader: %u faces; Assimp: %u meshes, %u faces\n", ours, scene ? scene->mNumMeshes : 0,
                theirs);
    if (ours != theFaces || theirs != theFaces) std::abort();
    return true;
  }();
  (void)checked;
}

void BM_AseReader(benchmark::State& state) {
  checkAseAgreement();
  OxSystemAseLoader loader;
  AllocationsPerIteration const allocations(state);
  for (auto _ : state) {
    // A fresh manipulator for each iteration keeps one read from building on the last; making and
    // destroying it is timed.
    OxIndividualManipulator manipulator;
    bool const read = loader.loadManipulatorFromAse(manipulator, aseFile(), {});
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * theFaces);
}
BENCHMARK(BM_AseReader)->Unit(benchmark::kMillisecond);

void BM_AseAssimpReadFile(benchmark::State& state) {
  checkAseAgreement();
  // The importer is made before counting starts and is reused, so each read after the first also
  // frees the previous scene.
  Assimp::Importer importer;
  AllocationsPerIteration const allocations(state);
  for (auto _ : state) {
    aiScene const* scene = importer.ReadFile(aseFile(), 0);
    benchmark::DoNotOptimize(scene);
  }
  state.SetItemsProcessed(state.iterations() * theFaces);
}
BENCHMARK(BM_AseAssimpReadFile)->Unit(benchmark::kMillisecond);

/// 100,000 triangles in ten surface groups over a grid of 181 x 181 points
/// (a VEC count holds at most 32,767); the groups repeat the grid's 64,800
/// triangles.
OxPolyPhysicalExtent const& vecMesh() {
  static OxPolyPhysicalExtent const mesh = [] {
    unsigned const columns = 181;
    OxXmlVectorVector points, normals;
    for (unsigned r = 0; r < columns; ++r)
      for (unsigned c = 0; c < columns; ++c) {
        // Points are stored row by row, so the point in row r and column c has index r * 181 + c.
        // Each normal is pushed along with its point and shares its index.
        points.pushBack(OxVector(0.0123 * c, 0.0321 * r, 0.001 * ((c * r) % 7)));
        normals.pushBack(OxVector(0, 0, 1));
      }
    OxXmlVectorType<OxPolygonWithKey> polygons;
    OxPolygonWithKey triangle;
    for (unsigned t = 0; t < 100000; ++t) {
      // Two successive triangles share a square, and the remainder wraps round after 180 * 180 =
      // 32,400 squares: triangle 64,800 is back at square 0.
      unsigned const square = (t / 2) % ((columns - 1) * (columns - 1));
      // A row has 180 squares but 181 points, hence the two different factors. Square 180 is the
      // first of row 1: a = 181, b = 182, d = 362, e = 363.
      unsigned const a = (square / (columns - 1)) * columns + square % (columns - 1), b = a + 1,
                     d = a + columns, e = d + 1;
      unsigned const corners[2][3] = {{a, b, e}, {a, e, d}};
      triangle.clearIndices();
      for (unsigned i : corners[t % 2]) triangle.addPointIndex(i), triangle.addNormalIndex(i);
      // The key changes every 10,000 triangles, so the triangles of a group follow one another.
      triangle.setSurfaceKey("s" + std::to_string(t / 10000));
      polygons.pushBack(triangle);
    }
    OxPolyPhysicalExtent extent;
    extent.setPoints(points);
    extent.setNormalsAndPolygons(normals, polygons);
    return extent;
  }();
  return mesh;
}

// Written once by the converter that is being measured, then shared: it is the input of the timed
// VEC read and gives plainWrite its size estimate.
std::string const& vecText() {
  static std::string const text = [] {
    std::ostringstream out;
    OxVecPhysicalExtentConverter().writeExtentToStream(vecMesh(), out);
    return out.str();
  }();
  return text;
}

/// A stream buffer whose get area is a text held elsewhere: the reader reads
/// the text where it lies, as the plain loop does, with no copy of it made
/// for each read.
class TextInPlace : public std::streambuf {
public:
  // Only pointers into the text are kept, so the text must outlive the buffer and stay unchanged
  // meanwhile.
  explicit TextInPlace(std::string const& text) {
    // The get area is only read from; streambuf's interface takes char*.
    char* const first = const_cast<char*>(text.data());
    // No other virtual function is overridden, so reading past the last character gives end of
    // file, and seeking fails as it does in the base class.
    setg(first, first, first + text.size());
  }
};

/// The numbers of the VEC text as the plain loops see them: point and normal
/// coordinates, then the index lists.
struct PlainNumbers {
  std::vector<double> reals;
  std::vector<unsigned> indices;
};

// Collected once from the mesh itself, not from the VEC text, so the plain loops do not depend on
// the converter. Points come before normals and reals before indices, an order that plainWrite and
// plainRead both rely on.
PlainNumbers const& plainNumbers() {
  static PlainNumbers const numbers = [] {
    PlainNumbers n;
    OxPolyPhysicalExtent const& mesh = vecMesh();
    for (unsigned i = 0; i < mesh.points().size(); ++i)
      for (int c = 0; c < 3; ++c) n.reals.push_back(mesh.points()[i][c] * 39.37007874015748);
    for (unsigned i = 0; i < mesh.normals().size(); ++i)
      for (int c = 0; c < 3; ++c) n.reals.push_back(mesh.normals()[i][c]);
    for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
      for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f)
        for (unsigned k = 0; k < 3; ++k) n.indices.push_back(mesh.getFacetPointIndex(g, f, k));
    n.indices.insert(n.indices.end(), n.indices.begin(), n.indices.end());
    return n;
  }();
  return numbers;
}

/// The plain writer: the same numbers with to_chars, one blank after each.
std::string plainWrite(PlainNumbers const& n) {
  std::string out;
  // Reserving the size of the VEC text up front spares the string most of its regrowth.
  out.reserve(vecText().size());
  char buffer[32];
  for (double v : n.reals) {
    // Six significant digits round the value, so the reals do not come back exactly. At that
    // precision, and for any unsigned number, 32 characters are ample, which is why the error code
    // is not looked at.
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    out.append(buffer, r.ptr);
    out += ' ';
  }
  for (unsigned v : n.indices) {
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, r.ptr);
    out += ' ';
  }
  return out;
}

/// The plain reader: every number of the plain text back with from_chars.
void plainRead(std::string const& text, PlainNumbers& n, std::size_t reals) {
  char const* p = text.data();
  char const* const end = p + text.size();
  // Clearing keeps the capacity, so repeated reads into the same object need no new memory.
  n.reals.clear();
  n.indices.clear();
  // Nothing in the text marks where the reals end, so the caller passes their number.
  while (p < end && n.reals.size() < reals) {
    double v = 0;
    // The added 1 steps over the single blank after each number. In "1.5 2 " the first number ends
    // at offset 3 and p moves to 4; the second ends at 5 and p moves to 6, the end. The blank
    // after the last number is therefore needed as well.
    p = std::from_chars(p, end, v).ptr + 1;
    n.reals.push_back(v);
  }
  while (p < end) {
    unsigned v = 0;
    p = std::from_chars(p, end, v).ptr + 1;
    n.indices.push_back(v);
  }
}

// Checks both sides once before timing. The converter must read its own text back with the
// expected triangle and point counts, and identically through both kinds of stream. For the plain
// loops only the indices are compared, since the reals were rounded in writing.
void checkVecAgreement() {
  static bool const checked = [] {
    OxVecPhysicalExtentConverter const converter;
    // Read from a copy and in place alike: the timed read takes the text in place.
    std::istringstream copied(vecText());
    OxPolyPhysicalExtent back;
    bool const read = converter.readExtentFromStream(back, copied, "bench.vec");
    TextInPlace text(vecText());
    std::istream inPlace(&text);
    OxPolyPhysicalExtent backInPlace;
    bool const readInPlace = converter.readExtentFromStream(backInPlace, inPlace, "bench.vec");
    PlainNumbers again;
    plainRead(plainWrite(plainNumbers()), again, plainNumbers().reals.size());
    std::printf("VEC: %u triangles read back, plain loops %zu numbers\n", back.totalNumberOfFacets(),
                again.reals.size() + again.indices.size());
    if (!read || !readInPlace || !(backInPlace == back) || back.totalNumberOfFacets() != 100000 ||
        back.points().size() != vecMesh().points().size() || again.indices != plainNumbers().indices)
      std::abort();
    return true;
  }();
  (void)checked;
}

void BM_VecRead(benchmark::State& state) {
  checkVecAgreement();
  OxVecPhysicalExtentConverter const converter;
  AllocationsPerIteration const allocations(state);
  for (auto _ : state) {
    // Buffer and stream are new in each iteration, since a stream that was read to its end would
    // have nothing left to give.
    TextInPlace text(vecText());
    std::istream in(&text);
    OxPolyPhysicalExtent extent;
    bool const read = converter.readExtentFromStream(extent, in, "bench.vec");
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_VecRead)->Unit(benchmark::kMillisecond);

void BM_VecPlainFromChars(benchmark::State& state) {
  checkVecAgreement();
  std::string const text = plainWrite(plainNumbers());
  // The numbers live outside the loop, so the vectors grow during the first pass and later passes
  // reuse their memory. The average allocation count therefore falls as the iterations rise.
  PlainNumbers numbers;
  AllocationsPerIteration const allocations(state);
  for (auto _ : state) {
    plainRead(text, numbers, plainNumbers().reals.size());
    benchmark::DoNotOptimize(numbers.indices.data());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_VecPlainFromChars)->Unit(benchmark::kMillisecond);

void BM_VecWrite(benchmark::State& state) {
  checkVecAgreement();
  OxVecPhysicalExtentConverter const converter;
  AllocationsPerIteration const allocations(state);
  for (auto _ : state) {
    // A new stream for each iteration starts empty, and the growth of its buffer is part of the
    // time and of the allocation count.
    std::ostringstream out;
    bool const written = converter.writeExtentToStream(vecMesh(), out);
    benchmark::DoNotOptimize(written);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_VecWrite)->Unit(benchmark::kMillisecond);

void BM_VecPlainToChars(benchmark::State& state) {
  checkVecAgreement();
  AllocationsPerIteration const allocations(state);
  for (auto _ : state) {
    std::ostringstream out;
    std::string const text = plainWrite(plainNumbers());
    // The plain text is also copied into a string stream, so that both writers end with their
    // output in the same kind of stream.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_VecPlainToChars)->Unit(benchmark::kMillisecond);

}  // namespace
