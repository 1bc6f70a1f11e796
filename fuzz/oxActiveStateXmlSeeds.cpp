// Seeds of the active-state document target: each class's sample written by
// the toolkit's own writer.

#include <string>

#include "fuzz/oxActiveStateXmlInput.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

// T must be the class at position index in activeStateXmlClasses; the compiler does not check
// this, and index is used without a range check.
template <class T>
void addSample(OxFuzz::SeedWriter& seeds, std::size_t index, std::string const& name) {
  std::size_t count = 0;
  OxFuzz::ActiveStateXmlClass const* classes = OxFuzz::activeStateXmlClasses(count);
  std::string text;
  // The sample is written under the root token of its table entry, and a sample that fails to
  // write adds no seed.
  if (T::testObject().writeToBuffer(text, *classes[index].root))
    seeds.add(name, OxFuzz::ActiveStateXmlInput::make(index, text));
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  // The numbers follow the table's order, so reordering the table means renumbering here.
  addSample<OxManipulatorActivePositionState>(seeds, 0, "activePositionState");
  addSample<OxManipulatorActiveVelocityState>(seeds, 1, "activeVelocityState");
  addSample<OxManipulatorActiveAccelerationState>(seeds, 2, "activeAccelerationState");
  addSample<OxManipulatorActiveForceState>(seeds, 3, "activeForceState");
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
