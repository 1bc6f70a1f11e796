/*
 * Applies a change to a simulation's manipulator system by way of a copy, leaving the change
 * itself to derived classes. modifySimulation copies the stated system, lets modifyStatedSystem
 * work on it and hands it back on success. Derived classes use addressedLink to turn the two
 * stored indices into a link, and labelIsUnique to make sure that a replacement by label reaches
 * that same link.
 */
#include "simulationStudy/modifications/oxSystemModification.h"

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"

OxSystemModification::~OxSystemModification() = default;

bool OxSystemModification::modifySimulation(OxSystemSimulation& simulation) const {
  OxStatedSystem statedSystem(simulation.statedSystem());
  if (!modifyStatedSystem(statedSystem)) return false;
  simulation.setStatedSystem(statedSystem);
  return true;
}

void OxSystemModification::registerComponents() {
  OxSimulationModification::registerComponents();
  // The inherited minor index is registered itself, under the link's element name, so there is no
  // second index to keep in step.
  registerComponent(OxSimStudy::OxLinkIndexToken, &minorIndexMember());
}

OxManipulatorLink const* OxSystemModification::addressedLink(OxStatedSystem const& statedSystem) const {
  OxManipulatorSystem::ManipulatorVector const& manipulators = statedSystem.system().manipulators();
  if (manipulatorIndex() >= manipulators.size()) return nullptr;
  OxIndividualManipulator const& manipulator = manipulators[manipulatorIndex()];
  OxManipulatorLink const* link = manipulator.linkByIndex(linkIndex());
  // The null test must come first, since the label is read through the pointer.
  if (link == nullptr || !labelIsUnique(manipulator, manipulatorIndex(), link->label())) return nullptr;
  return link;
}

bool OxSystemModification::labelIsUnique(OxIndividualManipulator const& manipulator, unsigned int index,
                                         std::string const& label) {
  unsigned int count = 0;
  // The base is counted apart because the loop runs over joint indices 0 to jointDof() - 1. A base
  // and link 2 with the same label give a count of 2 and a refusal.
  OxManipulatorLink const* base = manipulator.linkByIndex(BaseIndex);
  if (base != nullptr && base->label() == label) ++count;
  for (unsigned int j = 0; j < manipulator.jointDof(); ++j) {
    OxManipulatorLink const* link = manipulator.linkByIndex(j);
    if (link != nullptr && link->label() == label) ++count;
  }
  if (count <= 1) return true;
  Ox::Print::instance().write(4,
                              "OxSystemModification: manipulator %u has %u links labelled \"%s\"; the "
                              "modification is refused, since it would change the first of them\n",
                              index, count, label.c_str());
  return false;
}
