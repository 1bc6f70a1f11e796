/*
 * Builds a robot as a tree from a list that gives a 3DS file name, a parent name and a scale for
 * each entry. The tables and the list are read first, then one walk over the entries loads
 * geometry and joins children to parents, and the finished tree goes into the manipulator system,
 * the stated system and the visualizable system in that order. The walk needs the list in
 * depth-first order. It reports unplaced entries through its result and unreadable geometry
 * through m_geometryFailed, so the caller has to look at both.
 */
#include <memory>

#include "convertSystem/conversion/oxConversionBuild.h"
#include "convertSystem/conversion/oxConversionTool.h"
#include "convertSystem/conversion/oxWordListReader.h"
#include "convertSystem/formats/oxSystem3dsLoader.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxSystemEnvironment.h"

bool OxConversionTool::load3DS(std::ifstream& system, std::ifstream& state, std::ifstream& list,
                               std::string const& folder) {
  m_geometryFailed = false;
  Tables tables;
  if (!startConversion(system, state, tables)) return false;
  unsigned int const n = tables.n;

  // The tables describe n links and the list has one more entry for the base, hence n + 1. With n
  // = 2 the entries are 0 (base), 1 and 2.
  std::vector<std::string> names(n + 1), parents(n + 1);
  std::vector<double> scales(n + 1, 0.0);
  for (unsigned int i = 0; i <= n; ++i) {
    if (!OxWordListReader::name(list, names[i]) || !OxWordListReader::word(list, parents[i]) ||
        !OxWordListReader::finiteReal(list, scales[i])) {
      Ox::Print::instance().write(
          4, "OxConversionTool::load3DS(): the 3DS list ends early or holds a bad scale at entry %u of %u\n",
          i, n + 1);
      return false;
    }
  }

  unsigned int index = 0;
  // True means the walk stopped early, so index is below n + 1 and names the first entry that
  // found no open parent.
  if (recursiveManipulatorLoader(index, names, parents, folder, scales, tables.massProperties,
                                 tables.kinematics, tables.primaryFrames, tables.actuators, m_manipulator)) {
    Ox::Print::instance().write(4,
                                "OxConversionTool::load3DS(): entry %u, %s, names the parent %s, which is "
                                "not an entry on the path from the base to the entry before it\n",
                                index, names[index].c_str(), parents[index].c_str());
    return false;
  }
  if (m_geometryFailed) return false;

  OxSystemEnvironment environment;
  environment.setCoordSysXForm(OxCoordinateSystemTransformation());
  environment.setUpGravityVector(tables.upGravity);
  m_manipulatorSystem.setEnvironment(environment);
  m_manipulator.fitAbsoluteBoundingSphere();
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(m_manipulator);
  m_manipulatorSystem.setManipulators(manipulators);
  m_statedSystem.setSystem(m_manipulatorSystem);
  buildState(tables.positions, tables.velocities);
  m_statedSystem.setState(m_systemState);
  buildVisualizableStatedSystem();

  // Has to follow buildVisualizableStatedSystem(), which sets visualization parameters of its own.
  m_visualizableStatedSystem.setVisualizationParameters(OxConversionBuild::threeDsVisualizationParameters());
  return true;
}

bool OxConversionTool::recursiveManipulatorLoader(
    unsigned int& index, std::vector<std::string> const& names, std::vector<std::string> const& parents,
    std::string const& folder, std::vector<double> const& scales, MassPropertiesVector const& massProperties,
    KinematicsVector const& kinematics, FrameVector const& primaryFrames, ActuatorVector const& actuators,
    OxIndividualManipulator& link) {
  return loadEntryTree(index, names, parents, massProperties, kinematics, primaryFrames, actuators, link,
                       [&](unsigned int entry, OxIndividualManipulator& target) {
                         OxSystem3dsLoader loader;
                         loader.setCombineObjectsFlag(true);
                         double const scale = entry < scales.size() ? scales[entry] : 1.0;
                         return loader.loadManipulatorFrom3ds(target, names[entry], folder, scale);
                       });
}

bool OxConversionTool::loadEntryTree(unsigned int& index, std::vector<std::string> const& names,
                                     std::vector<std::string> const& parents,
                                     MassPropertiesVector const& massProperties,
                                     KinematicsVector const& kinematics, FrameVector const& primaryFrames,
                                     ActuatorVector const& actuators, OxIndividualManipulator& link,
                                     EntryGeometryLoader const& loadGeometry) {
  std::size_t const count = names.size();
  if (index >= count) return false;

  // A failed geometry load only sets the flag, so the walk goes on to the remaining entries. Entry
  // 0 keeps no table values; entry 3 takes row 2. For entry 0 the subtraction wraps, which is why
  // entry == 0 is tested before i is used.
  auto const loadEntry = [&](unsigned int entry, OxIndividualManipulator& target) {
    if (!loadGeometry(entry, target)) m_geometryFailed = true;
    unsigned int const i = entry - 1;
    if (entry == 0 || i >= massProperties.size() || i >= kinematics.size() || i >= primaryFrames.size() ||
        i >= actuators.size())
      return;
    target.setMassProperties(massProperties[i]);
    target.setLinkKinematicsContainer(kinematics[i]);
    target.setPrimaryFrame(primaryFrames[i]);
    target.setJointActuator(actuators[i]);
  };

  // The open path from `link` down to the entry loaded last. A child joins
  // its parent (by copy) once its subtree is complete, as a recursion would
  // add it, without a call frame per level.
  struct Open {
    // Empty for the starting entry, which belongs to the caller. The other nodes live on the heap,
    // so node stays valid when the path vector grows.
    std::unique_ptr<OxIndividualManipulator> owned;
    OxIndividualManipulator* node;
    unsigned int entry;
  };
  std::vector<Open> path;
  loadEntry(index, link);
  path.push_back(Open{nullptr, &link, index});
  ++index;
  // Needs at least two open entries, since the new back after the pop is the parent. done keeps
  // the child alive until addChild has returned.
  auto const close = [&path]() {
    Open done = std::move(path.back());
    path.pop_back();
    path.back().node->addChild(*done.node);
  };
  while (index < count) {
    // Only the deepest open entry is compared; a mismatch closes it and tries the one above. For
    // names base, A, B, C with parents -, base, A, base, entry C closes B into A, then A into
    // base, and then opens under base.
    if (index < parents.size() && parents[index] == names[path.back().entry]) {
      auto child = std::make_unique<OxIndividualManipulator>();
      loadEntry(index, *child);
      OxIndividualManipulator* const node = child.get();
      path.push_back(Open{std::move(child), node, index});
      ++index;
      continue;
    }
    if (path.size() == 1) return true;
    close();
  }
  while (path.size() > 1) close();
  return false;
}
