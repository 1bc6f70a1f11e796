// DTED cells of 1201 x 1201 posts (level 1), plain and gzip: reading into
// heights against GDAL's DTED driver on the same files (the gzip copy through
// GDAL's /vsigzip/ reader), after both readers are checked to give the same
// heights; and the whole load into a system document, texture included, with
// the process's memory reported.

#include <benchmark/benchmark.h>
#include <gdal_priv.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "convert/dted/oxDtedCell.h"
#include "convert/dted/oxSystemDtedLoader.h"
#include "foundCore/oxPrint.h"
#include "tests/convert/oxDtedTestCells.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

// Shared by the generated cell, the size check in readGdal and the index arithmetic in
// checkAgreement. The divisor 1200.0 in terrain() is this value minus one, so change the two
// together to keep x and y within 0 to 1.
int const theSide = 1201;

/// Hills, a valley below sea level, a lake at 0 and a few voids.
OxDtedTest::Cell terrain() {
  OxDtedTest::Cell cell(theSide, theSide, 0);
  for (int l = 0; l < theSide; ++l)
    for (int p = 0; p < theSide; ++p) {
      double const x = l / 1200.0, y = p / 1200.0;
      // The cast truncates towards zero: post (0, 0) gives 300, and l = 942, p = 0 gives about
      // -1199.99, stored as -1199.
      int h = int(1500 * std::sin(6 * x) * std::cos(4 * y) + 800 * x * y + 300);
      // A radius of 0.05 is 60 posts, centred on l = 840, p = 360.
      if (std::hypot(x - 0.7, y - 0.3) < 0.05) h = 0;
      // Tested last, so a void also replaces a lake post. The sum is 0 at l = p = 0, which makes
      // that corner a void.
      if ((l * 31 + p * 17) % 9973 == 0) h = OxDtedTest::theVoid;
      cell.at(l, p) = h;
    }
  return cell;
}

/// The benchmark's cells in a folder of its own, removed at exit.
struct Files {
  std::string folder;
  std::string plain;
  std::string gzip;
  ~Files() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would terminate the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

Files const& files() {
  static Files const made = [] {
    Files f;
    // The process id keeps two simultaneous runs from overwriting or removing each other's cells.
    f.folder =
        (std::filesystem::temp_directory_path() / ("oxDtedBench." + std::to_string(getpid()))).string();
    std::filesystem::create_directories(f.folder);
    f.plain = f.folder + "/n35w120.dt1";
    f.gzip = f.folder + "/n35w120gz.dt1.gz";
    // Both files are written from the same bytes, so the plain and gzip timings differ by
    // compression alone.
    std::string const bytes = terrain().bytes();
    OxDtedTest::writeFile(f.plain, bytes);
    OxDtedTest::writeGzipFile(f.gzip, bytes);
    return f;
  }();
  return made;
}

std::string const& fileOf(int gzip) { return gzip != 0 ? files().gzip : files().plain; }

bool readOx(std::string const& name, OxDtedCell& cell) {
  return cell.open(name.c_str()) && cell.read({-180, 180, -180, 180}) == OxDtedCell::Outcome::Read;
}

/// GDAL's heights, north row first.
bool readGdal(std::string const& name, std::vector<std::int16_t>& heights) {
  GDALDataset* dataset = static_cast<GDALDataset*>(GDALOpen(name.c_str(), GA_ReadOnly));
  if (dataset == nullptr) return false;
  int const width = dataset->GetRasterXSize(), height = dataset->GetRasterYSize();
  heights.resize(std::size_t(width) * height);
  CPLErr const error = dataset->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, width, height, heights.data(),
                                                           width, height, GDT_Int16, 0, 0);
  // Closed before the result is judged, so a failed read releases the dataset too.
  GDALClose(dataset);
  // The size test also protects checkAgreement, which indexes the heights with theSide.
  return error == CE_None && width == theSide && height == theSide;
}

std::string gdalName(int gzip) { return gzip != 0 ? "/vsigzip/" + files().gzip : files().plain; }

/// Both readers agree on every valid post (GDAL leaves voids as they are;
/// this reader fills them).
void checkAgreement() {
  // The static initialiser runs once per process however often the benchmarks are entered. It also
  // registers GDAL's drivers, which GDALOpen needs, so call this before readGdal.
  static bool const checked = [] {
    GDALAllRegister();
    for (int gzip : {0, 1}) {
      OxDtedCell cell;
      std::vector<std::int16_t> reference;
      if (!readOx(fileOf(gzip), cell) || !readGdal(gdalName(gzip), reference)) {
        std::fprintf(stderr, "oxDtedLoadBench: a reader failed\n");
        std::exit(1);
      }
      for (int l = 0; l < theSide; ++l)
        for (int p = 0; p < theSide; ++p) {
          // GDAL stores rows from the north, while p counts from the south: l = 2, p = 0 is at
          // 1200 * 1201 + 2 = 1441202, and l = 2, p = 1200 at index 2.
          std::int16_t const expected = reference[std::size_t(theSide - 1 - p) * theSide + l];
          if (expected != OxDtedTest::theVoid && expected != cell.height(l, p)) {
            std::fprintf(stderr, "oxDtedLoadBench: heights differ at %d, %d\n", l, p);
            std::exit(1);
          }
        }
    }
    return true;
  }();
  (void)checked;
}

void quiet() {
  // An empty sink drops the messages, so printing them does not enter the timings.
  Ox::Print::instance().setSink([](int, std::string const&) {});
}

void BM_OxDtedRead(benchmark::State& state) {
  quiet();
  checkAgreement();
  for (auto _ : state) {
    // Constructed inside the loop, so every iteration also pays for building and destroying the
    // cell.
    OxDtedCell cell;
    if (!readOx(fileOf(int(state.range(0))), cell)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(cell.heights().data());
  }
}
BENCHMARK(BM_OxDtedRead)->ArgName("gzip")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GdalDtedRead(benchmark::State& state) {
  checkAgreement();
  // Kept across iterations: after the first read, resize finds the size unchanged and allocates
  // nothing.
  std::vector<std::int16_t> heights;
  for (auto _ : state) {
    if (!readGdal(gdalName(int(state.range(0))), heights)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(heights.data());
  }
}
BENCHMARK(BM_GdalDtedRead)->ArgName("gzip")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double megabytes(long kilobytes) { return kilobytes / 1024.0; }

long residentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  // The first two fields of statm are total and resident size, both in pages; with 4096-byte
  // pages, 1000 resident pages give 4000 kilobytes.
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_OxDtedWholeLoad(benchmark::State& state) {
  quiet();
  // The first call writes the cells, so this has to stay ahead of the timed loop.
  std::string const& name = fileOf(int(state.range(0)));
  std::string const texture = files().folder + (state.range(0) != 0 ? "/n35w120gz.jpg" : "/n35w120.jpg");
  long before = residentKilobytes();
  long held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Done with the clock stopped, so no iteration finds the texture of the one before. A file
    // that does not exist is no error here.
    std::filesystem::remove(texture);
    before = residentKilobytes();
    state.ResumeTiming();
    OxSystemDtedLoader const loader;
    OxVisualizableStatedSystem document;
    if (!loader.loadVisualizableStatedSystemFromFile(document, name)) state.SkipWithError("load failed");
    state.PauseTiming();
    // Measured while the document is still alive. Each iteration overwrites it, so heldMB reports
    // the last one.
    held = residentKilobytes() - before;
    state.ResumeTiming();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is the peak of the whole process, so benchmarks run earlier in the same process
  // count towards it.
  state.counters["peakRssMB"] = megabytes(usage.ru_maxrss);
  state.counters["heldMB"] = megabytes(held);
}
BENCHMARK(BM_OxDtedWholeLoad)->ArgName("gzip")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
