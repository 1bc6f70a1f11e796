// The mesh paths of the simulation conversion tool: point-polygon, ASC and
// ASE geometry, each after the system and state tables, each ending with the
// stated system and the simulation.

#include "convertSimulation/conversion/oxSimulationConversionTool.h"
#include "convertSystem/conversion/oxWordListReader.h"
#include "foundCore/oxPrint.h"

namespace {

/// The n + 1 names of a texture list, comments skipped; names past the end
/// of the list stay empty.
std::vector<std::string> readTextureNames(std::istream& list, unsigned int n) {
  // Sized up front, so entries 0 to n exist even for a short list: with n = 2 and a single name in
  // the list, the result is that name and two empty strings.
  std::vector<std::string> names(n + 1);
  // The bound is tested before the read, so nothing past the first n + 1 names is taken from the
  // list.
  for (unsigned int k = 0; k <= n && OxWordListReader::name(list, names[k]); ++k) {
  }
  return names;
}

}  // namespace

// Reads the blocks of all bodies from one stream, in index order 0 to n. A short stream gives
// false, yet the simulation is still built from what was read; only a failed startConversion
// returns before the build.
bool OxSimulationConversionTool::loadPointPolygon(std::ifstream& system, std::ifstream& state,
                                                  std::ifstream& pointPolygon) {
  Tables tables;
  if (!startConversion(system, state, tables)) return false;
  unsigned int const n = tables.n;

  BodyPoints points(n + 1);
  BodyRasterPoints rasterMapPoints(n + 1);
  BodyPolygons polygons(n + 1);
  // A block cut short leaves the stream failed: the entries after it stay empty.
  bool loaded = true;
  for (unsigned int j = 0; j <= n && loaded; ++j)
    loaded = readPointsAndPolygons(pointPolygon, points[j], polygons[j]);
  // This path has no texture list and fills no raster map points, but buildFromTables takes both,
  // so they are passed with n + 1 empty entries.
  std::vector<std::string> const textureNames(n + 1);

  buildFromTables(tables, points, rasterMapPoints, polygons, textureNames);
  buildSimulation();
  return loaded;
}

// Entry j of the list names the file for body j. A missing or bad file costs only that body its
// geometry and turns the result false; the build still runs.
bool OxSimulationConversionTool::loadASC(std::ifstream& system, std::ifstream& state, std::ifstream& ascList,
                                         std::ifstream& textureNames) {
  Tables tables;
  if (!startConversion(system, state, tables)) return false;
  unsigned int const n = tables.n;

  std::vector<std::string> const names = readTextureNames(textureNames, n);
  BodyPoints points(n + 1);
  BodyRasterPoints rasterMapPoints(n + 1);
  BodyPolygons polygons(n + 1);
  bool loaded = true;
  for (unsigned int j = 0; j <= n; ++j) {
    std::string name;
    if (!OxWordListReader::name(ascList, name)) {
      Ox::Print::instance().write(
          4, "OxSimulationConversionTool::loadASC(): the ASC list ends at entry %u of %u\n", j, n + 1);
      loaded = false;
      // Once the list has ended no later entry can be read, so the loop stops; a file that does
      // not open only skips its own entry.
      break;
    }
    std::ifstream asc(name.c_str());
    if (!asc.is_open()) {
      Ox::Print::instance().write(4, "Could not load %s\n", name.c_str());
      loaded = false;
      continue;
    }
    // The read stands left of the &&, so it runs even after an earlier file has failed.
    loaded = readASC(asc, points[j], rasterMapPoints[j], polygons[j]) && loaded;
  }

  buildFromTables(tables, points, rasterMapPoints, polygons, names);
  buildSimulation();
  return loaded;
}

// Works like loadASC, but each list entry is a file name followed by three scale factors, as in
// "arm.ase 1 1 2", which readASE receives as one vector.
bool OxSimulationConversionTool::loadASE(std::ifstream& system, std::ifstream& state, std::ifstream& aseList,
                                         std::ifstream& textureNames, std::string const& pathPrefix) {
  Tables tables;
  if (!startConversion(system, state, tables)) return false;
  unsigned int const n = tables.n;

  // A texture list that failed to open leaves every name empty.
  std::vector<std::string> const names =
      textureNames.good() ? readTextureNames(textureNames, n) : std::vector<std::string>(n + 1);
  BodyPoints points(n + 1);
  BodyRasterPoints rasterMapPoints(n + 1);
  BodyPolygons polygons(n + 1);
  bool loaded = true;
  for (unsigned int j = 0; j <= n; ++j) {
    std::string name;
    double sx = 1.0, sy = 1.0, sz = 1.0;
    // The || chain reads the four words in their list order and stops at the first bad one. The
    // loop then ends, since the following words could no longer be matched to entries.
    if (!OxWordListReader::name(aseList, name) || !OxWordListReader::finiteReal(aseList, sx) ||
        !OxWordListReader::finiteReal(aseList, sy) || !OxWordListReader::finiteReal(aseList, sz)) {
      Ox::Print::instance().write(4,
                                  "OxSimulationConversionTool::loadASE(): the ASE list ends early or holds a "
                                  "bad scale at entry %u of %u\n",
                                  j, n + 1);
      loaded = false;
      break;
    }
    // Tested only after the scales are consumed, so the next entry starts at the right word. The
    // body keeps empty geometry and the result is not affected.
    if (name == "NULL") continue;
    // Joined without a separator: the prefix "parts/" and the name "arm.ase" open "parts/arm.ase",
    // so a folder prefix must bring its own slash.
    std::string const fileName = pathPrefix + name;
    std::ifstream ase(fileName.c_str());
    if (!ase.is_open()) {
      Ox::Print::instance().write(4, "Could not load %s\n", fileName.c_str());
      loaded = false;
      continue;
    }
    loaded = readASE(OxVector(sx, sy, sz), ase, points[j], rasterMapPoints[j], polygons[j]) && loaded;
  }

  buildFromTables(tables, points, rasterMapPoints, polygons, names);
  buildSimulation();
  return loaded;
}
