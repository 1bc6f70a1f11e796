/*
 * Loads the arm's system and controller, either from one simulation document or from the base's
 * separate documents, and passes desired poses on to the controller. Both ways of loading end in
 * initializeFromDocuments, which receives the position control container by unique_ptr. A pose is
 * accepted only once a controller exists.
 */
#include "rovelControlInterface/rovelControlInterface.h"

#include "control/position/oxPosContContainer.h"
#include "rovelControlInterface/rovelConvert.h"
#include "simulation/oxSystemSimulation.h"

namespace rovel {

controlInterface::controlInterface() = default;

// The copy's m_systemSimulation starts null, as a unique_ptr cannot be copied; initializeAll makes
// one when it reads a configuration file.
controlInterface::controlInterface(controlInterface const& other)
    : Ox::baseControlInterface(other), m_configurationFilename(other.m_configurationFilename) {}

controlInterface& controlInterface::operator=(controlInterface const& other) {
  if (this == &other) return *this;
  m_configurationFilename = other.m_configurationFilename;
  Ox::baseControlInterface::operator=(other);
  return *this;
}

// Defined here, where OxSystemSimulation is complete, as the unique_ptr member needs to delete it.
controlInterface::~controlInterface() = default;

bool controlInterface::initializeAll(std::vector<double> const& jointValues,
                                     Ox::coordinateSystemTransformation const& basePose) {
  clearModel();
  if (m_configurationFilename.empty()) {
    std::unique_ptr<OxPositionControlContainer> container;
    if (!readDocuments(container)) return false;
    return initializeFromDocuments(std::move(container), jointValues, basePose);
  }
  // A new simulation, so that nothing of an earlier file remains.
  m_systemSimulation = std::make_unique<OxSystemSimulation>();
  if (!m_systemSimulation->readFromFile(m_configurationFilename)) return false;
  m_systemSimulation->getVisualizableStatedSystem(document());
  // The container is a new object built from the simulation's own, so m_systemSimulation keeps its
  // container when ownership passes on.
  return initializeFromDocuments(
      std::make_unique<OxPositionControlContainer>(m_systemSimulation->positionControlContainer()), jointValues,
      basePose);
}

bool controlInterface::setDesiredEndEffectorPose(Ox::coordinateSystemTransformation const& pose,
                                                 unsigned int i) {
  if (!controller()) return false;
  return controller()->setDesiredPlacement(0, i, rovelConvert(pose));
}

}  // namespace rovel
