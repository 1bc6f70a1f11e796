// Tecplot grid volumes against VTK's vtkTecplotReader on the same files: an
// ordered 100 x 100 x 100 zone with four variables through the grid path, and
// a FEBRICK zone of 200,000 bricks (100 x 40 x 50 cells) through the polygon
// path. Each is timed as the whole load into a system document and as the
// reading alone (configuration, header, blocks, lattice and bricks), which is
// what VTK's reader does. Before timing, the point, cell and value counts of
// both readers are checked to agree, and the polygon path's emitted faces
// are checked against an ordered set of sorted face corners.

#include <benchmark/benchmark.h>
#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkDataSet.h>
#include <vtkMultiBlockDataSet.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkTecplotReader.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "bench/oxAllocationCounter.h"
#include "convertSystem/formats/oxSystemTecplotLoader.h"
#include "convertSystem/formats/oxTecplotConfigReader.h"
#include "convertSystem/formats/oxTecplotDataReader.h"
#include "convertSystem/formats/oxTecplotGridData.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

// Counts nodes, not cells, along each axis, so each variable block holds 1,000,000 values and the
// zone has 99 cells a side.
unsigned const theSide = 100;
unsigned const theCells[3] = {100, 40, 50};
unsigned const theBricks = theCells[0] * theCells[1] * theCells[2];

// Takes lattice indices rather than the coordinates scaled by 0.01, so the sines run through
// several periods across the volume's 100 steps.
double field(double x, double y, double z) {
  return std::sin(0.07 * x) + std::cos(0.05 * y) * std::sin(0.03 * z);
}

// The generator is a plain function pointer, so the lambdas passed here must capture nothing; they
// reach the sizes through namespace constants. Eight values go to a row, and the closing newline
// ends a partial row or leaves an empty line when n is a multiple of 8.
void writeBlock(std::ofstream& out, unsigned n, double (*value)(unsigned)) {
  for (unsigned i = 0; i < n; ++i) out << value(i) << ((i + 1) % 8 == 0 ? '\n' : ' ');
  out << '\n';
}

/// The files of one volume: "<name>.dat" and "<name>.stec" in the working
/// folder; the configuration builds a grid or polygons.
void writeConfig(std::string const& name, char const* mainLine) {
  // The stream closes when the function returns, so the configuration is complete before a loader
  // opens it. The two callers differ in the last number of mainLine: 1 for the volume that must
  // load as a grid, 0 for the one that must load as polygons.
  std::ofstream config(name + ".stec");
  config << "# benchmark volume\n" << name << ".dat " << mainLine << "\nEnd\n";
}

std::string const& orderedVolume() {
  // The static initializer writes the files on the first call; later calls return only the name.
  // That lets the timed loops call this function without timing any writing, provided
  // checkAgreement() has run first.
  static std::string const name = [] {
    std::string const base = "oxTecplotOrderedBench";
    std::ofstream out(base + ".dat");
    unsigned const n = theSide * theSide * theSide;
    out << "TITLE = \"ordered\"\nVARIABLES = \"X\", \"Y\", \"Z\", \"T\"\n"
        << "ZONE T=\"grid\", I=" << theSide << ", J=" << theSide << ", K=" << theSide
        << ", ZONETYPE=Ordered, DATAPACKING=BLOCK\n";
    out.precision(9);
    // The first index runs fastest. Value 10203 belongs to lattice point (3, 2, 1): 10203 % 100 =
    // 3, 10203 / 100 % 100 = 2 and 10203 / 10000 = 1, which gives the position 0.03, 0.02, 0.01.
    writeBlock(out, n, [](unsigned i) { return 0.01 * (i % theSide); });
    writeBlock(out, n, [](unsigned i) { return 0.01 * (i / theSide % theSide); });
    writeBlock(out, n, [](unsigned i) { return 0.01 * (i / (theSide * theSide)); });
    writeBlock(out, n,
               [](unsigned i) { return field(i % theSide, i / theSide % theSide, i / (theSide * theSide)); });
    if (!out) std::abort();
    writeConfig(base, "\"T\" 0.5 1");
    return base;
  }();
  return name;
}

// A row of cells has one node more than it has cells: 101 x 41 x 51 nodes, 211,191 in all.
unsigned const theNodes[3] = {theCells[0] + 1, theCells[1] + 1, theCells[2] + 1};
unsigned const theNodeCount = theNodes[0] * theNodes[1] * theNodes[2];

std::string const& brickVolume() {
  static std::string const name = [] {
    std::string const base = "oxTecplotBrickBench";
    std::ofstream out(base + ".dat");
    // VARLOCATION puts the fourth variable on the cells, so the three coordinate blocks hold
    // theNodeCount values each and the block of T holds theBricks. The block lengths below must
    // follow this header.
    out << "TITLE = \"bricks\"\nVARIABLES = \"X\", \"Y\", \"Z\", \"T\"\n"
        << "ZONE T=\"cells\", N=" << theNodeCount << ", E=" << theBricks
        << ", ZONETYPE=FEBRICK, DATAPACKING=BLOCK, VARLOCATION=([4]=CELLCENTERED)\n";
    out.precision(9);
    writeBlock(out, theNodeCount, [](unsigned i) { return 0.01 * (i % theNodes[0]); });
    writeBlock(out, theNodeCount, [](unsigned i) { return 0.01 * (i / theNodes[0] % theNodes[1]); });
    writeBlock(out, theNodeCount, [](unsigned i) { return 0.01 * (i / (theNodes[0] * theNodes[1])); });
    // Here the index counts cells, so it is split by theCells and not by theNodes: brick 4321 is
    // cell (21, 3, 1).
    writeBlock(out, theBricks, [](unsigned b) {
      return field(b % theCells[0], b / theCells[0] % theCells[1], b / (theCells[0] * theCells[1]));
    });
    // Node numbers in the connectivity list start at 1, hence the leading 1. They follow the order
    // of the coordinate blocks, first axis fastest.
    auto node = [](unsigned i, unsigned j, unsigned k) {
      return 1 + i + theNodes[0] * (j + theNodes[1] * k);
    };
    for (unsigned b = 0; b < theBricks; ++b) {
      unsigned const i = b % theCells[0], j = b / theCells[0] % theCells[1],
                     k = b / (theCells[0] * theCells[1]);
      // Corners go round the lower face and then round the upper one in the same order. Brick 0
      // becomes 1 2 103 102 4142 4143 4244 4243. The face table in referenceFaceCount() relies on
      // this order.
      out << node(i, j, k) << ' ' << node(i + 1, j, k) << ' ' << node(i + 1, j + 1, k) << ' '
          << node(i, j + 1, k) << ' ' << node(i, j, k + 1) << ' ' << node(i + 1, j, k + 1) << ' '
          << node(i + 1, j + 1, k + 1) << ' ' << node(i, j + 1, k + 1) << '\n';
    }
    if (!out) std::abort();
    writeConfig(base, "\"T\" 0.5 0");
    return base;
  }();
  return name;
}

/// Messages of the loader go nowhere while the benchmarks run.
struct QuietMessages {
  // Installed through a function-local static, so the sink is set on the first load or read and
  // stays in place for the rest of the process.
  QuietMessages() {
    Ox::Print::instance().setSink([](int, std::string const&) {});
  }
};

bool loadVolume(std::string const& name, OxVisualizableStatedSystem& document) {
  static QuietMessages const quiet;
  OxSystemTecplotLoader const loader;
  return loader.loadVisualizableStatedSystemFromFile(document, name + ".stec");
}

// The configuration must be read first, since it fills the grid description that the data reader
// then works on; if it fails, the data file is not read.
bool readVolume(std::string const& name, OxTecplotGridData& grid) {
  static QuietMessages const quiet;
  OxSystemTecplotLoader const loader;
  return OxTecplotConfigReader().read(name + ".stec", grid) && OxTecplotDataReader(loader).read(grid);
}

struct VtkCounts {
  long long points = 0, cells = 0, values = 0;
};

// Reads the ".dat" file directly, without the configuration. A new reader for each call makes
// Update() parse the file again instead of reusing an earlier result, and the counts are taken
// while the reader still holds its output.
VtkCounts readWithVtk(std::string const& name) {
  vtkNew<vtkTecplotReader> reader;
  reader->SetFileName((name + ".dat").c_str());
  reader->Update();
  VtkCounts counts;
  vtkMultiBlockDataSet* output = reader->GetOutput();
  for (unsigned b = 0; output != nullptr && b < output->GetNumberOfBlocks(); ++b) {
    // The cast gives null for an empty block or one that is not a plain data set; such blocks add
    // nothing to the counts.
    vtkDataSet* block = vtkDataSet::SafeDownCast(output->GetBlock(b));
    if (block == nullptr) continue;
    counts.points += block->GetNumberOfPoints();
    counts.cells += block->GetNumberOfCells();
    // T lies on the points in the ordered zone and on the cells in the brick zone, so the cell
    // data is tried when the point data has no such array.
    vtkDataArray* values = block->GetPointData()->GetArray("T");
    if (values == nullptr) values = block->GetCellData()->GetArray("T");
    if (values != nullptr) counts.values += values->GetNumberOfTuples();
  }
  return counts;
}

// Null unless the document holds exactly one manipulator. A null result also makes the callers'
// dynamic_cast null, which ends in their abort.
OxShape const* shapeOf(OxVisualizableStatedSystem const& document) {
  OxManipulatorSystem const& system = document.statedSystem().system();
  return system.manipulators().size() == 1 ? system.manipulators()[0].shapeContainer().topElement() : nullptr;
}

/// The faces the polygon path should emit: the six faces of every brick at
/// or above the threshold, each kept once, in an ordered set.
std::size_t referenceFaceCount(OxTecplotGridData const& grid) {
  // The threshold lies at a fraction of the value range: values from -1 to 3 with a fraction of
  // 0.5 give 1. The values must not be empty, because both iterators are dereferenced.
  auto const range = std::minmax_element(grid.dataValues.begin(), grid.dataValues.end());
  double const threshold = *range.first + (*range.second - *range.first) * grid.thresholdFraction;
  // Each row lists corner positions within a brick, not node numbers. The winding has no effect
  // here, as the corners are sorted before they are compared.
  static unsigned const faces[6][4] = {{0, 3, 2, 1}, {0, 4, 7, 3}, {4, 5, 6, 7},
                                       {1, 2, 6, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}};
  std::set<std::array<unsigned, 4> > emitted;
  for (OxBrick const& brick : grid.bricks.vectorContainer()) {
    if (brick.data() < threshold || brick.indices().size() != 8) continue;
    for (auto const& face : faces) {
      // Sorting gives a face shared by two bricks the same key from both sides. In the file's
      // numbering, bricks 0 and 1 both yield 2, 103, 4143, 4244, so the set keeps that face once
      // and the pair counts 11 faces instead of 12.
      std::array<unsigned, 4> sorted;
      for (unsigned k = 0; k < 4; ++k) sorted[k] = brick.indices()[face[k]].value();
      std::sort(sorted.begin(), sorted.end());
      emitted.insert(sorted);
    }
  }
  return emitted.size();
}

void checkAgreement() {
  // Every benchmark calls this function, but the static runs the checks once per process. It also
  // writes both volumes, so no timed loop has to create them.
  static bool const checked = [] {
    OxTecplotGridData ordered;
    bool const readOrdered = readVolume(orderedVolume(), ordered);
    VtkCounts const vtkOrdered = readWithVtk(orderedVolume());
    std::printf("ordered: ours %u points, %u values; VTK %lld points, %lld cells, %lld values\n",
                ordered.vertices.size(), unsigned(ordered.dataValues.size()), vtkOrdered.points,
                vtkOrdered.cells, vtkOrdered.values);
    unsigned const n = theSide * theSide * theSide;
    // A mismatch ends the process, because timings of readers that read different amounts could
    // not be compared. VTK's cell count for this zone is printed but not compared.
    if (!readOrdered || ordered.vertices.size() != n || vtkOrdered.points != n || vtkOrdered.values != n)
      std::abort();

    OxTecplotGridData bricks;
    bool const readBricks = readVolume(brickVolume(), bricks);
    VtkCounts const vtkBricks = readWithVtk(brickVolume());
    std::printf("FEBRICK: ours %u points, %u bricks; VTK %lld points, %lld cells, %lld values\n",
                bricks.vertices.size(), bricks.bricks.size(), vtkBricks.points, vtkBricks.cells,
                vtkBricks.values);
    if (!readBricks || bricks.vertices.size() != theNodeCount || bricks.bricks.size() != theBricks ||
        vtkBricks.points != theNodeCount || vtkBricks.cells != theBricks || vtkBricks.values != theBricks)
      std::abort();

    OxVisualizableStatedSystem document;
    // The files already exist at this point, so the count covers the load and not the writing.
    // Counting stops before the reference set is built, which allocates a node for each face.
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    bool const loaded = loadVolume(brickVolume(), document);
    OxBench::countAllocations = false;
    auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(shapeOf(document));
    // The reference comes from the bricks read by readVolume() above, while the mesh comes from a
    // separate full load.
    std::size_t const expected = referenceFaceCount(bricks);
    std::printf(
        "polygon path: %u faces emitted, %zu in the ordered reference set; %.1f allocations per brick\n",
        mesh ? mesh->totalNumberOfFacets() : 0u, expected, double(OxBench::allocationCount) / theBricks);
    if (!loaded || mesh == nullptr || mesh->totalNumberOfFacets() != expected) std::abort();

    OxVisualizableStatedSystem gridDocument;
    // The ordered volume must arrive as a grid; otherwise the grid row would time a different
    // path.
    if (!loadVolume(orderedVolume(), gridDocument) ||
        dynamic_cast<OxGridPhysicalExtent const*>(shapeOf(gridDocument)) == nullptr)
      std::abort();
    return true;
  }();
  (void)checked;
}

void BM_OxOrderedGridLoad(benchmark::State& state) {
  checkAgreement();
  for (auto _ : state) {
    // The document is created and destroyed inside the loop, so its destruction is part of the
    // measured time.
    OxVisualizableStatedSystem document;
    benchmark::DoNotOptimize(loadVolume(orderedVolume(), document));
  }
  // One item is one lattice point. The product starts from the 64-bit iteration count, which keeps
  // it from overflowing unsigned.
  state.SetItemsProcessed(state.iterations() * theSide * theSide * theSide);
}

void BM_OxOrderedRead(benchmark::State& state) {
  checkAgreement();
  for (auto _ : state) {
    OxTecplotGridData grid;
    benchmark::DoNotOptimize(readVolume(orderedVolume(), grid));
  }
  state.SetItemsProcessed(state.iterations() * theSide * theSide * theSide);
}

void BM_VtkOrderedRead(benchmark::State& state) {
  checkAgreement();
  // Passing on a count from the result keeps the read from being optimized away.
  for (auto _ : state) benchmark::DoNotOptimize(readWithVtk(orderedVolume()).points);
  state.SetItemsProcessed(state.iterations() * theSide * theSide * theSide);
}

void BM_OxBrickPolygonLoad(benchmark::State& state) {
  checkAgreement();
  for (auto _ : state) {
    OxVisualizableStatedSystem document;
    benchmark::DoNotOptimize(loadVolume(brickVolume(), document));
  }
  // Items are bricks in all three brick rows, so their rates can be compared directly.
  state.SetItemsProcessed(state.iterations() * theBricks);
}

void BM_OxBrickRead(benchmark::State& state) {
  checkAgreement();
  for (auto _ : state) {
    OxTecplotGridData grid;
    benchmark::DoNotOptimize(readVolume(brickVolume(), grid));
  }
  state.SetItemsProcessed(state.iterations() * theBricks);
}

void BM_VtkBrickRead(benchmark::State& state) {
  checkAgreement();
  for (auto _ : state) benchmark::DoNotOptimize(readWithVtk(brickVolume()).cells);
  state.SetItemsProcessed(state.iterations() * theBricks);
}

}  // namespace

BENCHMARK(BM_OxOrderedGridLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OxOrderedRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VtkOrderedRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OxBrickPolygonLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OxBrickRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VtkBrickRead)->Unit(benchmark::kMillisecond);
