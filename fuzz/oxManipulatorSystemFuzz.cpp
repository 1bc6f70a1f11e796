// Documents read into the manipulator system, its collision exclusions and a
// self-collision link map.
//
// The first byte picks the class (oxManipulatorSystemInput.h), the rest is
// the document. What reads is written, read into a fresh object and written
// again: the two texts must agree up to rounding. A system that was read is
// then copied, asked which links may collide, sized a state and has every
// manipulator un-shared: references a document names (missing ones, cycles)
// must neither fault nor hang.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/oxManipulatorSystemInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/state/oxManipSysState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

namespace {

/// The system's own part of its document.
std::string skeleton(OxManipulatorSystem const& system) {
  std::string text;
  system.environment().writeToBuffer(text, OxManip::OxEnvironmentToken);
  std::string exclusions;
  system.collisonExclusionMap().writeToBuffer(exclusions, OxManip::OxSystemCollisionExclusionSetToken);
  text += exclusions;
  for (OxIndividualManipulator const& manipulator : system.manipulators().vectorContainer()) {
    OxManipulatorReferenceDescription const& reference = manipulator.manipulatorReferenceDescription();
    text += "|" + manipulator.label() + "|" + std::to_string(manipulator.jointDof()) + "|" +
            std::to_string(manipulator.manipulatorIndex()) + "|" +
            (reference.isManipulatorReferenced() ? "->" + reference.referencedManipulatorLabel() : "");
  }
  return text;
}

void exercise(OxManipulatorSystem const& system) {
  unsigned int const n = system.numberOfManipulators();
  for (unsigned int a = 0; a < n; ++a)
    for (unsigned int b = 0; b < n; ++b) {
      system.canCollide(a, 0, b, 0xFFFFFFFEu);
      system.jointDof(a);
    }
  OxManipulatorSystemState state;
  system.rightSizeState(state);
  if (!system.isCompatible(state)) OxFuzz::fail("a sized state does not fit its system");
  system.absoluteBoundingSphere(state);

  OxManipulatorSystem copy(system);
  for (unsigned int k = 0; k < n; ++k) copy.aboutToModifyManipulator(k);
  if (!(system == OxManipulatorSystem(system))) OxFuzz::fail("a copy compares different");
  OxManipulatorSystem converted(system);
  converted.findAndConvertToReferences();
  if (n > 0) converted.deleteManipulator(system.manipulators()[0].label());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string const document(reinterpret_cast<char const*>(bytes) + 1, size - 1);
  if (document.find("OxInclude") != std::string::npos) return -1;
  auto const& kinds = OxFuzz::systemKinds();
  OxFuzz::SystemKind const& kind = kinds[bytes[0] % kinds.size()];
  OxToken const root = OxManip::OxManipNamespace + kind.name;

  auto const [object, fresh, first, second] = OxFuzz::roundTrip(kind.name, kind.make, root, document);
  if (!object) return 0;
  auto const* system = dynamic_cast<OxManipulatorSystem const*>(object.get());
  // The links' mass-property repair settles on the first read, so the whole
  // text must come back, and with it what the system itself holds: the list,
  // the references, the environment and the exclusions.
  bool const same =
      OxFuzz::sameUpToRounding(first, second) &&
      (!system || skeleton(*system) == skeleton(*static_cast<OxManipulatorSystem const*>(fresh.get())));
  if (!same) {
    std::fprintf(stderr, "%s, first:\n%s\nsecond:\n%s\n", kind.name, first.c_str(), second.c_str());
    OxFuzz::fail("a written object reads back different");
  }
  if (system) exercise(*system);
  return 0;
}
