#ifndef OX_TESTS_ROVELCONTROLINTERFACE_OXROVELTESTDOCUMENTS_H
#define OX_TESTS_ROVELCONTROLINTERFACE_OXROVELTESTDOCUMENTS_H

#include <filesystem>
#include <string>
#include <system_error>

#include "control/position/oxPosContContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"

// The documents the arm's control interface reads, written from the sample
// builder's serial arm: a 7-joint arm and a shorter one, each a system
// document with its controller document, and one simulation document that
// holds the 7-joint arm with its controller. The tests, the example, the
// fuzz seeds and the benchmark share them.
namespace OxRovelTestDocuments {

/// The first `joints` links of the builder's serial arm of rotational
/// links, on its base, placed at the system origin (so that the base pose
/// of the position state is the base's placement).
inline OxIndividualManipulator serialArm(unsigned int joints) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator arm(builder.highDofSerialManipulator());
  arm.setCoordSysXForm(OxCoordinateSystemTransformation());
  OxManipulatorLink chain;
  for (unsigned int i = joints; i-- > 0;) {
    OxManipulatorLink link(*arm.linkByIndex(i));
    link.clearChildLinks();
    if (i + 1 < joints) link.addChild(chain);
    chain = link;
  }
  OxManipulatorLink::LinkVector roots;
  roots.pushBack(chain);
  arm.setChildLinks(roots);
  arm.fitAbsoluteBoundingSphere();
  return arm;
}

/// The manipulator alone, every joint at the middle of its limits.
inline OxStatedSystem statedSystemOf(OxIndividualManipulator const& manipulator) {
  OxStatedSystem stated;
  stated.setFromManipulator(manipulator);
  return stated;
}

/// A controller with the default control description of every manipulator.
inline OxPositionControlContainer controllerFor(OxStatedSystem const& stated) {
  OxPositionControlContainer container;
  OxManipulatorSystem::ManipulatorVector const& manipulators = stated.system().manipulators();
  for (unsigned int i = 0; i < manipulators.size(); ++i)
    container.addDefaultControlDescription(manipulators[i], i);
  return container;
}

inline bool writeSystem(OxStatedSystem const& stated, std::string const& file) {
  OxVisualizableStatedSystem document;
  document.setStatedSystem(stated);
  return document.writeToFile(file, OxVis::OxVisualizableStatedSystemToken);
}

inline bool writeController(OxPositionControlContainer const& container, std::string const& file) {
  return container.writeToFile(file, OxPositionControlContainer::classToken());
}

inline bool writeSimulation(OxStatedSystem const& stated, OxPositionControlContainer const& container,
                            std::string const& file) {
  OxSystemSimulation simulation;
  simulation.setPositionControlContainer(container);
  simulation.setStatedSystem(stated);
  return simulation.writeToFile(file, OxSim::OxSimulationToken);
}

/// The file names in `folder`.
struct Files {
  explicit Files(std::string const& folder)
      : arm7(folder + "/arm7.xml"),
        arm7Control(folder + "/arm7Control.xml"),
        arm4(folder + "/arm4.xml"),
        arm4Control(folder + "/arm4Control.xml"),
        simulation(folder + "/arm7Simulation.xml") {}
  std::string arm7, arm7Control, arm4, arm4Control, simulation;
};

/// Writes every document into `folder`, made when missing.
inline bool writeAll(std::string const& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  Files const files(folder);
  OxStatedSystem const arm7 = statedSystemOf(serialArm(7));
  OxStatedSystem const arm4 = statedSystemOf(serialArm(4));
  OxPositionControlContainer const control7 = controllerFor(arm7);
  return writeSystem(arm7, files.arm7) && writeController(control7, files.arm7Control) &&
         writeSystem(arm4, files.arm4) && writeController(controllerFor(arm4), files.arm4Control) &&
         writeSimulation(arm7, control7, files.simulation);
}

}  // namespace OxRovelTestDocuments

#endif
