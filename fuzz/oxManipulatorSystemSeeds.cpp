// Seeds of the manipulator system target: each class's sample and empty
// object written by its own writer, and a system whose references form a
// cycle.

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
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
