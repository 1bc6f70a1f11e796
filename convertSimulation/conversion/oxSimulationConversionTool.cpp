/*
 * Converts system, state and geometry files into a simulation held in m_Simulation. The convert
 * methods derive file names from a base name and open them, while the loadAndConvert methods take
 * open streams and copy the simulation out on success. A conversion begins with startConversion,
 * which empties the earlier results and reads the tables; buildFromTables then joins these with
 * the geometry of the bodies. Parsing is left to reader classes made for each call. writeResults
 * saves whatever m_Simulation holds, so it belongs after a successful conversion.
 */
#include "convertSimulation/conversion/oxSimulationConversionTool.h"

#include "convertSystem/conversion/oxAscMeshTextReader.h"
#include "convertSystem/conversion/oxAseMeshTextReader.h"
#include "convertSystem/conversion/oxPointPolygonReader.h"
#include "convertSystem/conversion/oxSystemStateTablesReader.h"
#include "foundCore/oxPrint.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"
#include "xml/oxToken.h"

namespace {

// Handed to each text reader made below.
char const* const theClassName = "OxSimulationConversionTool";

}  // namespace

// Until names are taken, writeResults writes to "out.xml".
OxSimulationConversionTool::OxSimulationConversionTool() : m_OutputBaseName("out") {}

// Copies the names and rate limits only. The converted systems, the simulation and the failure
// flag start fresh, so a copy has to run its own conversion before it has results to write.
OxSimulationConversionTool::OxSimulationConversionTool(OxSimulationConversionTool const& other)
    : m_FileNames(other.m_FileNames),
      m_RateLimits(other.m_RateLimits),
      m_OutputBaseName(other.m_OutputBaseName),
      m_systemName(other.m_systemName),
      m_stateName(other.m_stateName) {}

OxSimulationConversionTool::~OxSimulationConversionTool() = default;

// Like the copy constructor, takes over names and rate limits only. The results already in this
// object stay, so they may belong to other names than those it now holds.
OxSimulationConversionTool& OxSimulationConversionTool::operator=(OxSimulationConversionTool const& other) {
  if (this != &other) {
    m_FileNames = other.m_FileNames;
    m_OutputBaseName = other.m_OutputBaseName;
    m_RateLimits = other.m_RateLimits;
    // The input names go with the base name they were made from.
    m_systemName = other.m_systemName;
    m_stateName = other.m_stateName;
  }
  return *this;
}

OxSimulationConversionTool OxSimulationConversionTool::testObject() { return OxSimulationConversionTool(); }

OxSimulationConversionTool OxSimulationConversionTool::nullObject() { return OxSimulationConversionTool(); }

// Names for the table reader, needed because a stream does not know its file. They are not opened
// here.
void OxSimulationConversionTool::setInputNames(std::string const& systemName, std::string const& stateName) {
  m_systemName = systemName;
  m_stateName = stateName;
}

// Puts every result back to its default so that nothing of an earlier conversion shows up in the
// next. The file names, the output base name and the input names are kept, since the conversion
// about to start still needs them.
void OxSimulationConversionTool::clearResults() {
  m_RateLimits.clear();
  m_StatedSystem = OxStatedSystem();
  m_System = OxManipulatorSystem();
  m_SystemState = OxManipulatorSystemState();
  m_Manipulator = OxIndividualManipulator();
  m_VelocityControlSystem = OxVelocityControlSystem();
  m_PositionControlSystem = OxPositionControlSystem();
  m_JointControllerSystem = OxJointControllerSystem();
  m_DynamicSimulatorSystem = OxDynamicSimulatorSystem();
  m_Simulation = OxSystemSimulation();
  m_geometryFailed = false;
}

// Writes the message itself, so callers only have to combine the results.
bool OxSimulationConversionTool::openInput(std::ifstream& stream, std::string const& name) {
  stream.open(name.c_str());
  if (stream.is_open()) return true;
  Ox::Print::instance().write(4, "Could not load %s\n", name.c_str());
  return false;
}

// Only the last name counts as the base name; the ones before it are just stored. The names "a"
// and "robot" give the inputs "robot.sys" and "robot.state" and the output "robot.xml". An empty
// list returns false and leaves the earlier base name in place.
bool OxSimulationConversionTool::takeNames(std::vector<std::string> const& names) {
  m_FileNames = names;
  if (names.empty()) return false;
  m_OutputBaseName = names.back();
  setInputNames(m_OutputBaseName + ".sys", m_OutputBaseName + ".state");
  return true;
}

// The point and polygon format is the default one.
bool OxSimulationConversionTool::convert(std::vector<std::string> const& names) {
  m_FileNames = names;
  return convertPointPolygon(names);
}

bool OxSimulationConversionTool::convertPointPolygon(std::vector<std::string> const& names) {
  if (!takeNames(names)) return false;
  std::ifstream system, state, pointPolygon;
  // Every file is tried, so that each missing one is reported.
  bool opened = openInput(system, m_OutputBaseName + ".sys");
  // The call stands to the left of && so that it runs even when an earlier file failed; the other
  // way round, the first failure would hide the later ones.
  opened = openInput(state, m_OutputBaseName + ".state") && opened;
  opened = openInput(pointPolygon, m_OutputBaseName + ".pp") && opened;
  return opened && loadPointPolygon(system, state, pointPolygon);
}

bool OxSimulationConversionTool::convertASE(std::vector<std::string> const& names) {
  if (!takeNames(names)) return false;
  std::ifstream system, state, aseList, textureNames;
  bool opened = openInput(system, m_OutputBaseName + ".sys");
  opened = openInput(state, m_OutputBaseName + ".state") && opened;
  opened = openInput(aseList, m_OutputBaseName + ".pase") && opened;
  opened = openInput(textureNames, m_OutputBaseName + ".txtr") && opened;
  // The empty string is the path prefix, which callers of loadAndConvertASE supply themselves.
  return opened && loadASE(system, state, aseList, textureNames, std::string());
}

// Needs four files beside each other: for the base name "robot" these are "robot.sys",
// "robot.state", "robot.pasc" and "robot.txtr". Loading starts only if all of them open.
bool OxSimulationConversionTool::convertASC(std::vector<std::string> const& names) {
  if (!takeNames(names)) return false;
  std::ifstream system, state, ascList, textureNames;
  bool opened = openInput(system, m_OutputBaseName + ".sys");
  opened = openInput(state, m_OutputBaseName + ".state") && opened;
  opened = openInput(ascList, m_OutputBaseName + ".pasc") && opened;
  opened = openInput(textureNames, m_OutputBaseName + ".txtr") && opened;
  return opened && loadASC(system, state, ascList, textureNames);
}

bool OxSimulationConversionTool::loadAndConvertPointPolygon(std::ifstream& system, std::ifstream& state,
                                                            std::ifstream& pointPolygon,
                                                            OxSystemSimulation& out) {
  // On failure `out` is left as it was; the simulation is copied only after the whole load
  // succeeded. The two methods below keep the same rule.
  if (!loadPointPolygon(system, state, pointPolygon)) return false;
  out = m_Simulation;
  return true;
}

bool OxSimulationConversionTool::loadAndConvertASE(std::ifstream& system, std::ifstream& state,
                                                   std::ifstream& aseList, std::ifstream& textureNames,
                                                   std::string const& pathPrefix, OxSystemSimulation& out) {
  if (!loadASE(system, state, aseList, textureNames, pathPrefix)) return false;
  out = m_Simulation;
  return true;
}

bool OxSimulationConversionTool::loadAndConvert3DS(std::ifstream& system, std::ifstream& state,
                                                   std::ifstream& list3ds, std::string const& path,
                                                   OxSystemSimulation& out) {
  if (!load3DS(system, state, list3ds, path)) return false;
  out = m_Simulation;
  return true;
}

bool OxSimulationConversionTool::writeResults(bool asVisualizableStatedSystem) {
  std::string const fileName = m_OutputBaseName + ".xml";
  // Opening empties an existing file at once, so its old content is lost even if the writing below
  // fails.
  std::ofstream stream(fileName.c_str(), std::ios_base::out | std::ios_base::trunc);
  if (!stream.is_open()) {
    Ox::Print::instance().write(4, "OxSimulationConversionTool::writeResults(): cannot open %s for output.\n",
                                fileName.c_str());
    return false;
  }
  OxVisualizationParameters const parameters = OxVisualizationParameters::testObject();
  bool written = false;
  if (asVisualizableStatedSystem) {
    OxVisualizableStatedSystem document;
    // Only the stated system goes into this document; the rest of the simulation is written in the
    // other branch alone.
    document.setStatedSystem(m_Simulation.statedSystem());
    document.setVisualizationParameters(parameters);
    written = document.writeToStream(stream, "visualizableStatedSystem", OxXml::OxDefaultToken);
  } else {
    // Changes the member itself, so the parameters stay in m_Simulation after the call.
    m_Simulation.setVisualizationParameters(parameters);
    written = m_Simulation.writeToStream(stream, "simulation", OxXml::OxDefaultToken);
  }
  // Closing flushes the buffered rest, so an error such as a full disk may show up only now. That
  // is why the stream is tested after the close and not before it.
  stream.close();
  if (written && stream.fail()) {
    Ox::Print::instance().write(4, "OxSimulationConversionTool::writeResults(): writing %s failed.\n",
                                fileName.c_str());
    written = false;
  }
  return written;
}

bool OxSimulationConversionTool::selfTest() const {
  OxSimulationConversionTool const first;
  OxSimulationConversionTool const second;
  return true;
}

bool OxSimulationConversionTool::startConversion(std::ifstream& system, std::ifstream& state,
                                                 Tables& tables) {
  // Must come before the reading: the reader fills m_RateLimits, which clearing afterwards would
  // empty again.
  clearResults();
  return loadSystemAndState(system, state, tables.n, tables.massProperties, tables.kinematics,
                            tables.primaryFrames, tables.actuators, tables.upGravity, tables.positions,
                            tables.velocities);
}

// Spreads the tables out into the arguments of buildStatedSystem. The body count n is not passed
// on, and the rate limits are not part of the tables but stay in their member.
bool OxSimulationConversionTool::buildFromTables(Tables const& tables, BodyPoints const& points,
                                                 BodyRasterPoints const& rasterMapPoints,
                                                 BodyPolygons const& polygons,
                                                 std::vector<std::string> const& textureNames) {
  return buildStatedSystem(tables.massProperties, tables.kinematics, tables.primaryFrames, tables.actuators,
                           tables.upGravity, tables.positions, tables.velocities, points, rasterMapPoints,
                           polygons, textureNames);
}

bool OxSimulationConversionTool::loadSystemAndState(std::ifstream& system, std::ifstream& state,
                                                    unsigned int& n, MassPropertiesVector& massProperties,
                                                    KinematicsVector& kinematics, FrameVector& primaryFrames,
                                                    ActuatorVector& actuators, OxVector& upGravity,
                                                    std::vector<double>& jointPositions,
                                                    std::vector<double>& jointVelocities) {
  OxSystemStateTablesReader reader(theClassName);
  // Without a system name the reader keeps the file names it starts with. The state name is not
  // tested by itself, as both are set together.
  if (!m_systemName.empty()) reader.setFileNames(m_systemName, m_stateName);
  // The tables go to the caller's variables, but the rate limits go straight into the member.
  return reader.read(system, state, n, massProperties, kinematics, primaryFrames, actuators, upGravity,
                     jointPositions, jointVelocities, m_RateLimits);
}

bool OxSimulationConversionTool::readPointsAndPolygons(std::ifstream& pointPolygon, OxXmlVectorVector& points,
                                                       Polygons& polygons) {
  return OxPointPolygonReader(theClassName).read(pointPolygon, points, polygons);
}

bool OxSimulationConversionTool::readASC(std::ifstream& asc, OxXmlVectorVector& points,
                                         RasterPoints& rasterMapPoints, Polygons& polygons) {
  return OxAscMeshTextReader(theClassName).read(asc, points, rasterMapPoints, polygons);
}

// Unlike the ASC reader, this one takes a scale, which is passed on ahead of the stream.
bool OxSimulationConversionTool::readASE(OxVector scale, std::ifstream& ase, OxXmlVectorVector& points,
                                         RasterPoints& rasterMapPoints, Polygons& polygons) {
  return OxAseMeshTextReader(theClassName).read(scale, ase, points, rasterMapPoints, polygons);
}
