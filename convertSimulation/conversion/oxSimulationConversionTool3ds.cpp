// The 3DS path of the simulation conversion tool: a tree of 3DS files, each
// entry of the list naming its file, its parent's file and a scale.

#include <memory>

#include "convertSimulation/conversion/oxSimulationConversionTool.h"
#include "convertSystem/conversion/oxConversionBuild.h"
#include "convertSystem/conversion/oxWordListReader.h"
#include "convertSystem/formats/oxSystem3dsLoader.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxSystemEnvironment.h"

// Turns a depth-first list of 3DS files into one manipulator tree and wraps it in a simulation.
// load3DS reads the tables and n + 1 list entries, and recursiveManipulatorLoader then fills
// m_Manipulator through a shared index that moves forward once per entry. Only a fully consumed
// list with every file read goes on to m_System, m_StatedSystem and buildSimulation, in that
// order, because each takes over what the one before has stored.
bool OxSimulationConversionTool::load3DS(std::ifstream& system, std::ifstream& state, std::ifstream& list3ds,
                                         std::string const& path) {
  Tables tables;
  if (!startConversion(system, state, tables)) return false;
  unsigned int const n = tables.n;

  std::vector<std::string> fileNames(n + 1), parentNames(n + 1);
  std::vector<double> scales(n + 1, 0.0);
  for (unsigned int i = 0; i <= n; ++i) {
    // Entry 0 must also carry a parent word, though it is never compared, since the base has no
    // parent.
    if (!OxWordListReader::name(list3ds, fileNames[i]) || !OxWordListReader::word(list3ds, parentNames[i]) ||
        !OxWordListReader::finiteReal(list3ds, scales[i])) {
      Ox::Print::instance().write(4,
                                  "OxSimulationConversionTool::load3DS(): the 3DS list ends early or holds a "
                                  "bad scale at entry %u of %u\n",
                                  i, n + 1);
      return false;
    }
  }

  unsigned int index = 0;
  if (recursiveManipulatorLoader(index, fileNames, parentNames, path, scales, tables.massProperties,
                                 tables.kinematics, tables.primaryFrames, tables.actuators, m_Manipulator)) {
    Ox::Print::instance().write(
        4,
        "OxSimulationConversionTool::load3DS(): entry %u, %s, names the parent %s, which "
        "is not an entry on the path from the base to the entry before it\n",
        index, fileNames[index].c_str(), parentNames[index].c_str());
    return false;
  }
  // The 3DS loader has said which file it could not read.
  if (m_geometryFailed) return false;

  OxSystemEnvironment environment;
  environment.setCoordSysXForm(
      OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0), OxOrientation(1.0, 0.0, 0.0, 0.0)));
  environment.setUpGravityVector(tables.upGravity);
  m_System.setEnvironment(environment);

  // These come after the tree is complete, as they work on its links; unlike buildManipulator, no
  // convex hulls are added here.
  m_Manipulator.fitAbsoluteBoundingSphere();
  m_Manipulator.buildSelfCollisionLinkMap();
  m_Manipulator.addCapsuleBoundingVolumeToLinks();

  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(m_Manipulator);
  m_System.setManipulators(manipulators);
  m_StatedSystem.setSystem(m_System);
  buildState(tables.positions, tables.velocities);
  m_StatedSystem.setState(m_SystemState);

  buildSimulation();

  // Must follow buildSimulation, which sets its own visualization parameters and would overwrite
  // these.
  m_Simulation.setVisualizationParameters(OxConversionBuild::threeDsVisualizationParameters());
  return true;
}

// For entries base, a (parent base), b (parent a), c (parent base), the call for b stops at index
// 3 and returns true, as does the call for a; the base then matches c and loads it. With repeated
// file names, a child goes to the nearest match on the current path.
bool OxSimulationConversionTool::recursiveManipulatorLoader(
    unsigned int& index, std::vector<std::string> const& fileNames,
    std::vector<std::string> const& parentNames, std::string const& path, std::vector<double> const& scales,
    MassPropertiesVector const& massProperties, KinematicsVector const& kinematics,
    FrameVector const& primaryFrames, ActuatorVector const& actuators, OxIndividualManipulator& link) {
  std::size_t const count = fileNames.size();
  unsigned int const i = index;
  if (i >= count) return false;

  {
    OxSystem3dsLoader loader;
    loader.setCombineObjectsFlag(true);
    double const scale = i < scales.size() ? scales[i] : 1.0;
    // The failure is only recorded, because the return value already tells whether entries remain;
    // the walk continues.
    if (!loader.loadManipulatorFrom3ds(link, fileNames[i], path, scale)) m_geometryFailed = true;
  }
  // Tables have no row for the base, so entry 1 takes row 0; for entry 0 the subtraction wraps,
  // and i > 0 keeps it from being used.
  unsigned int const table = i - 1;
  if (i > 0 && table < massProperties.size() && table < kinematics.size() && table < primaryFrames.size() &&
      table < actuators.size()) {
    link.setMassProperties(massProperties[table]);
    link.setLinkKinematicsContainer(kinematics[table]);
    link.setPrimaryFrame(primaryFrames[table]);
    link.setJointActuator(actuators[table]);
  }

  index = i + 1;
  // One call per tree level, its objects on the heap so that a frame stays
  // small; the system file caps the entries and so the depth.
  while (index < count) {
    if (index >= parentNames.size() || parentNames[index] != fileNames[i]) return true;
    auto const child = std::make_unique<OxIndividualManipulator>();
    bool const more = recursiveManipulatorLoader(index, fileNames, parentNames, path, scales, massProperties,
                                                 kinematics, primaryFrames, actuators, *child);
    // Added before the test of more, otherwise the last child of the list would be lost.
    link.addChild(*child);
    if (!more) return false;
  }
  return false;
}
