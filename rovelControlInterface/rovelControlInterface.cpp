#include "rovelControlInterface/rovelControlInterface.h"

#include "control/position/oxPosContContainer.h"
#include "rovelControlInterface/rovelConvert.h"
#include "simulation/oxSystemSimulation.h"

namespace rovel {

bool controlInterface::initializeAll(std::vector<double> const& jointValues,
                                     Ox::coordinateSystemTransformation const& basePose) {
  clearModel();
  if (m_configurationFilename.empty()) {
    OxPositionControlContainer container;
    if (!readDocuments(container)) return false;
    return initializeFromDocuments(container, jointValues, basePose);
  }
  // A simulation of this reading alone: nothing of an earlier file remains,
  // and the model takes copies of what it needs, so none is kept after.
  OxSystemSimulation simulation;
  if (!simulation.readFromFile(m_configurationFilename)) return false;
  simulation.getVisualizableStatedSystem(document());
  return initializeFromDocuments(simulation.positionControlContainer(), jointValues, basePose);
}

bool controlInterface::setDesiredEndEffectorPose(Ox::coordinateSystemTransformation const& pose,
                                                 unsigned int i) {
  if (!controller()) return false;
  return controller()->setDesiredPlacement(0, i, rovelConvert(pose));
}

}  // namespace rovel
