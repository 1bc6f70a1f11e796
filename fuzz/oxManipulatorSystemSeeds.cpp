// Seeds of the manipulator system target: each class's sample and empty
// object written by its own writer, a system whose references form a cycle,
// a stated system whose state does not fit its system, and sample scenes.

#include <string>

#include "fuzz/oxManipulatorSystemInput.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  auto const& kinds = OxFuzz::systemKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    std::string const selector(1, static_cast<char>(i));
    OxToken const root = OxManip::OxManipNamespace + kinds[i].name;
    OxFuzz::addWritten(seeds, std::string(kinds[i].name) + "-sample", selector, *kinds[i].sample(), root);
    OxFuzz::addWritten(seeds, std::string(kinds[i].name) + "-empty", selector, *kinds[i].make(), root);
  }
  OxManipulatorSystem::ManipulatorVector list;
  for (char const* pair : {"AB", "BA", "CC"}) {
    OxIndividualManipulator manipulator;
    manipulator.setLabel(std::string(1, pair[0]));
    OxManipulatorReferenceDescription reference;
    reference.setIsManipulatorReferenced(true);
    reference.setReferencedManipulatorLabel(std::string(1, pair[1]));
    manipulator.setManipulatorReferenceDescription(reference);
    list.pushBack(manipulator);
  }
  OxManipulatorSystem cyclic;
  cyclic.setManipulators(list);
  OxFuzz::addWritten(seeds, "manipulatorSystem-cycle", std::string(1, '\0'), cyclic,
                     OxManip::OxManipulatorSystemToken);

  // The writer does not repair: one short position state for two arms.
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (std::string(kinds[i].name) != "statedSystem") continue;
    OxStatedSystem stated;
    stated.setFromSystem(OxManipulatorSystem::testObject());
    OxManipulatorSystemState state = stated.state();
    state.positionStates().resize(1);
    state.positionStates()[0].jointPositions().resize(3);
    stated.setState(state);
    OxFuzz::addWritten(seeds, "statedSystem-misfit", std::string(1, static_cast<char>(i)), stated,
                       OxManip::OxStatedSystemToken);
    // Sample scenes: boxes, a floor, a union of spheres, the arm's meshes,
    // free bases.
    OxFuzz::addWritten(seeds, "statedSystem-collisionReasoning", std::string(1, static_cast<char>(i)),
                       OxStatedSystem::testObjectCollisionReasoning(), OxManip::OxStatedSystemToken);
    OxFuzz::addWritten(seeds, "statedSystem-union", std::string(1, static_cast<char>(i)),
                       OxStatedSystem::testObject10(), OxManip::OxStatedSystemToken);
    OxFuzz::addWritten(seeds, "statedSystem-table", std::string(1, static_cast<char>(i)),
                       OxStatedSystem::tableWithObjects(0.0, true, true, true), OxManip::OxStatedSystemToken);
  }
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
