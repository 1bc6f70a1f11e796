/*
 * Converts a system file, a state file and body meshes into a visualizable stated system that the
 * tool keeps as a member. The convert functions open files named after the last argument, while
 * the loadAndConvert functions take open streams and copy the result out; both lead to a load
 * function for the mesh format. For point-polygon, ASC and ASE input, that function clears old
 * results, reads the tables, which give n, collects n + 1 meshes and then builds the stated system
 * before the visualizable one. Parsing is left to reader objects created for each call.
 */
#include "convertSystem/conversion/oxConversionTool.h"

#include "convertSystem/conversion/oxAscMeshTextReader.h"
#include "convertSystem/conversion/oxAseMeshTextReader.h"
#include "convertSystem/conversion/oxPointPolygonReader.h"
#include "convertSystem/conversion/oxSystemStateTablesReader.h"
#include "convertSystem/conversion/oxWordListReader.h"
#include "foundCore/oxPrint.h"

namespace {

// Handed to the readers as their message prefix, so a report from the ASC reader begins
// "OxConversionTool::readASC():".
char const* const theClassName = "OxConversionTool";

}  // namespace

OxConversionTool::OxConversionTool() : m_baseName("out") {}

// Copies the settings only. Converted systems stay behind, so the new tool has to run a conversion
// before it has a result of its own.
OxConversionTool::OxConversionTool(OxConversionTool const& other)
    : m_arguments(other.m_arguments),
      m_rateLimits(other.m_rateLimits),
      m_baseName(other.m_baseName),
      m_systemName(other.m_systemName),
      m_stateName(other.m_stateName) {}

OxConversionTool::~OxConversionTool() = default;

// As in the copy constructor, converted systems are not taken over; the tool assigned to keeps
// whatever it had converted before.
OxConversionTool& OxConversionTool::operator=(OxConversionTool const& other) {
  if (this != &other) {
    m_arguments = other.m_arguments;
    m_baseName = other.m_baseName;
    m_rateLimits = other.m_rateLimits;
    // The input names go with the base name they were made from.
    m_systemName = other.m_systemName;
    m_stateName = other.m_stateName;
  }
  return *this;
}

void OxConversionTool::setInputNames(std::string const& systemName, std::string const& stateName) {
  m_systemName = systemName;
  m_stateName = stateName;
}

// Resets the outcome of a conversion but not its settings: arguments, names and rate limits stay.
void OxConversionTool::clearResults() {
  m_visualizableStatedSystem = OxVisualizableStatedSystem();
  m_statedSystem = OxStatedSystem();
  m_manipulatorSystem = OxManipulatorSystem();
  m_systemState = OxManipulatorSystemState();
  m_manipulator = OxIndividualManipulator();
}

bool OxConversionTool::openInput(std::ifstream& stream, std::string const& name) {
  stream.open(name.c_str());
  if (stream.is_open()) return true;
  Ox::Print::instance().write(4, "Could not load %s\n", name.c_str());
  return false;
}

// The last argument is the base name, so {"x", "arm"} gives "arm", "arm.sys" and "arm.state". With
// an empty list the stored arguments are emptied too, but the base and input names keep their
// former values.
bool OxConversionTool::takeArguments(std::vector<std::string> const& arguments) {
  m_arguments = arguments;
  if (arguments.empty()) return false;
  m_baseName = arguments.back();
  setInputNames(m_baseName + ".sys", m_baseName + ".state");
  return true;
}

// Point-polygon is the format used here; ASE and ASC input are reached through their own
// functions.
bool OxConversionTool::convert(std::vector<std::string> const& arguments) {
  m_arguments = arguments;
  return convertPointPolygon(arguments);
}

bool OxConversionTool::convertPointPolygon(std::vector<std::string> const& arguments) {
  if (!takeArguments(arguments)) return false;
  std::ifstream system, state, pointPolygon;
  bool opened = openInput(system, m_baseName + ".sys");
  // The call stands to the left of `&&` so that it runs even after an earlier failure. One run
  // thus reports every file that cannot be opened; with the operands swapped, it would stop at the
  // first.
  opened = openInput(state, m_baseName + ".state") && opened;
  opened = openInput(pointPolygon, m_baseName + ".pp") && opened;
  // Results are cleared only inside the load function, so a file that does not open leaves the
  // previous conversion in place.
  return opened && loadPointPolygon(system, state, pointPolygon);
}

bool OxConversionTool::convertASE(std::vector<std::string> const& arguments) {
  if (!takeArguments(arguments)) return false;
  std::ifstream system, state, list, textures;
  bool opened = openInput(system, m_baseName + ".sys");
  opened = openInput(state, m_baseName + ".state") && opened;
  opened = openInput(list, m_baseName + ".pase") && opened;
  // On this path the texture list must open, although loadASE itself accepts a stream that did
  // not.
  opened = openInput(textures, m_baseName + ".txtr") && opened;
  // The empty folder means that mesh names in the list are used exactly as written.
  return opened && loadASE(system, state, list, textures, std::string());
}

bool OxConversionTool::convertASC(std::vector<std::string> const& arguments) {
  if (!takeArguments(arguments)) return false;
  std::ifstream system, state, list, textures;
  bool opened = openInput(system, m_baseName + ".sys");
  opened = openInput(state, m_baseName + ".state") && opened;
  opened = openInput(list, m_baseName + ".pasc") && opened;
  opened = openInput(textures, m_baseName + ".txtr") && opened;
  return opened && loadASC(system, state, list, textures);
}

bool OxConversionTool::loadAndConvertPointPolygon(std::ifstream& system, std::ifstream& state,
                                                  std::ifstream& pointPolygon,
                                                  OxVisualizableStatedSystem& result) {
  // `result` is assigned only after success; on failure the caller's object is untouched.
  if (!loadPointPolygon(system, state, pointPolygon)) return false;
  result = m_visualizableStatedSystem;
  return true;
}

bool OxConversionTool::loadAndConvertASE(std::ifstream& system, std::ifstream& state, std::ifstream& aseList,
                                         std::ifstream& textureList, std::string const& folder,
                                         OxVisualizableStatedSystem& result) {
  // A false return can still leave a system in the member, built without the meshes that failed,
  // but it is not copied to `result`.
  if (!loadASE(system, state, aseList, textureList, folder)) return false;
  result = m_visualizableStatedSystem;
  return true;
}

bool OxConversionTool::loadAndConvert3DS(std::ifstream& system, std::ifstream& state, std::ifstream& list,
                                         std::string const& folder, OxVisualizableStatedSystem& result) {
  if (!load3DS(system, state, list, folder)) return false;
  result = m_visualizableStatedSystem;
  return true;
}

bool OxConversionTool::loadSystemAndState(std::ifstream& system, std::ifstream& state, unsigned int& n,
                                          MassPropertiesVector& massProperties, KinematicsVector& kinematics,
                                          FrameVector& primaryFrames, ActuatorVector& actuators,
                                          OxVector& gravity, std::vector<double>& positions,
                                          std::vector<double>& velocities) {
  OxSystemStateTablesReader reader(theClassName);
  // The names are passed on only when set, by takeArguments or setInputNames; otherwise the reader
  // keeps its own.
  if (!m_systemName.empty()) reader.setFileNames(m_systemName, m_stateName);
  return reader.read(system, state, n, massProperties, kinematics, primaryFrames, actuators, gravity,
                     positions, velocities, m_rateLimits);
}

bool OxConversionTool::readPointsAndPolygons(std::ifstream& stream, OxXmlVectorVector& points,
                                             Polygons& polygons) {
  return OxPointPolygonReader(theClassName).read(stream, points, polygons);
}

bool OxConversionTool::readASC(std::ifstream& stream, OxXmlVectorVector& points, RasterPoints& rasterPoints,
                               Polygons& polygons) {
  return OxAscMeshTextReader(theClassName).read(stream, points, rasterPoints, polygons);
}

bool OxConversionTool::readASE(OxVector scale, std::ifstream& stream, OxXmlVectorVector& points,
                               RasterPoints& rasterPoints, Polygons& polygons) {
  return OxAseMeshTextReader(theClassName).read(scale, stream, points, rasterPoints, polygons);
}

// Clearing comes before reading, so tables that cannot be read leave empty results and not those
// of an earlier run. The load functions call this first because the number of bodies comes from
// the tables.
bool OxConversionTool::startConversion(std::ifstream& system, std::ifstream& state, Tables& tables) {
  clearResults();
  return loadSystemAndState(system, state, tables.n, tables.massProperties, tables.kinematics,
                            tables.primaryFrames, tables.actuators, tables.upGravity, tables.positions,
                            tables.velocities);
}

// Spreads the tables over the long argument list of buildStatedSystem. The load functions pass
// mesh and texture lists of n + 1 entries each.
bool OxConversionTool::buildFromTables(Tables const& tables, BodyPoints const& points,
                                       BodyRasterPoints const& rasterPoints, BodyPolygons const& polygons,
                                       std::vector<std::string> const& textureNames) {
  return buildStatedSystem(tables.massProperties, tables.kinematics, tables.primaryFrames, tables.actuators,
                           tables.upGravity, tables.positions, tables.velocities, points, rasterPoints, polygons,
                           textureNames);
}

bool OxConversionTool::loadPointPolygon(std::ifstream& system, std::ifstream& state,
                                        std::ifstream& pointPolygon) {
  Tables tables;
  if (!startConversion(system, state, tables)) return false;
  unsigned int const n = tables.n;
  BodyPoints points;
  BodyRasterPoints rasterPoints;
  BodyPolygons polygons;
  // Indices run from 0 to n inclusive: n = 6 needs seven entries. The texture points are sized as
  // well but stay empty, since the point-polygon reader delivers none.
  points.resize(n + 1);
  rasterPoints.resize(n + 1);
  polygons.resize(n + 1);
  // All bodies are read from one stream, one after another, so the first failure ends the load
  // with nothing built.
  for (unsigned int i = 0; i <= n; ++i)
    if (!readPointsAndPolygons(pointPolygon, points[i], polygons[i])) return false;
  std::vector<std::string> const textureNames(n + 1);
  buildFromTables(tables, points, rasterPoints, polygons, textureNames);
  return buildVisualizableStatedSystem();
}

// Two kinds of failure are treated differently. A mesh list that is too short stops the load
// before anything is built, while a mesh file that cannot be opened or read costs only that body's
// geometry: the rest is still built and false is returned.
bool OxConversionTool::loadASC(std::ifstream& system, std::ifstream& state, std::ifstream& ascList,
                               std::ifstream& textureList) {
  Tables tables;
  if (!startConversion(system, state, tables)) return false;
  unsigned int const n = tables.n;
  std::vector<std::string> textureNames(n + 1);
  // The loop header does all the work. The bound is tested before `textureNames[i]` is touched,
  // and a list that runs out early leaves the later names empty.
  for (unsigned int i = 0; i <= n && OxWordListReader::name(textureList, textureNames[i]); ++i) {
  }
  BodyPoints points;
  BodyRasterPoints rasterPoints;
  BodyPolygons polygons;
  points.resize(n + 1);
  rasterPoints.resize(n + 1);
  polygons.resize(n + 1);
  bool loaded = true;
  for (unsigned int i = 0; i <= n; ++i) {
    std::string name;
    if (!OxWordListReader::name(ascList, name)) {
      // The entry is counted from 0: with n = 6 and four names in the list, the message says entry
      // 4 of 7.
      Ox::Print::instance().write(4, "%s::loadASC(): the ASC list ends at entry %u of %u\n", theClassName, i,
                                  n + 1);
      return false;
    }
    std::ifstream stream(name.c_str());
    if (!stream.is_open()) {
      Ox::Print::instance().write(4, "Could not load %s\n", name.c_str());
      loaded = false;
      continue;
    }
    // The read comes first in the expression so that an earlier failure does not skip it. Whatever
    // a failed read had appended stays in the body's lists.
    loaded = readASC(stream, points[i], rasterPoints[i], polygons[i]) && loaded;
  }
  buildFromTables(tables, points, rasterPoints, polygons, textureNames);
  buildVisualizableStatedSystem();
  return loaded;
}

// Each list entry is a mesh name followed by three scale factors, one per axis. With "hand.ase 2 2
// 1", the vertex (1, 3, 5) becomes (2, 6, 5).
bool OxConversionTool::loadASE(std::ifstream& system, std::ifstream& state, std::ifstream& aseList,
                               std::ifstream& textureList, std::string const& folder) {
  Tables tables;
  if (!startConversion(system, state, tables)) return false;
  unsigned int const n = tables.n;
  // A texture list that could not be opened leaves every name empty.
  std::vector<std::string> textureNames(n + 1);
  if (textureList.good())
    for (unsigned int i = 0; i <= n && OxWordListReader::name(textureList, textureNames[i]); ++i) {
    }
  BodyPoints points;
  BodyRasterPoints rasterPoints;
  BodyPolygons polygons;
  points.resize(n + 1);
  rasterPoints.resize(n + 1);
  polygons.resize(n + 1);
  bool loaded = true;
  for (unsigned int i = 0; i <= n; ++i) {
    std::string name;
    double sx = 0.0, sy = 0.0, sz = 0.0;
    // Evaluated left to right, this takes the name and then x, y and z from the stream. An
    // incomplete entry ends the load before anything is built.
    if (!OxWordListReader::name(aseList, name) || !OxWordListReader::finiteReal(aseList, sx) ||
        !OxWordListReader::finiteReal(aseList, sy) || !OxWordListReader::finiteReal(aseList, sz)) {
      Ox::Print::instance().write(
          4, "%s::loadASE(): the ASE list ends early or holds a bad scale at entry %u of %u\n", theClassName,
          i, n + 1);
      return false;
    }
    // "NULL" marks a body without a mesh, which is no failure. Its three scale factors must still
    // be in the list, as they have been read by now.
    if (name == "NULL") continue;
    // No separator is inserted, so a folder that is not empty has to end with one.
    std::string const path = folder + name;
    std::ifstream stream(path.c_str());
    if (!stream.is_open()) {
      Ox::Print::instance().write(4, "Could not load %s\n", path.c_str());
      loaded = false;
      continue;
    }
    loaded = readASE(OxVector(sx, sy, sz), stream, points[i], rasterPoints[i], polygons[i]) && loaded;
  }
  buildFromTables(tables, points, rasterPoints, polygons, textureNames);
  buildVisualizableStatedSystem();
  // False here means that at least one mesh is absent or incomplete, although the system has been
  // built from the rest.
  return loaded;
}
