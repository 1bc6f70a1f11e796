// Documents read into the manipulator system, its collision exclusions, a
// self-collision link map and the stated system.
//
// The first byte picks the class (oxManipulatorSystemInput.h), the rest is
// the document. What reads is written, read into a fresh object and written
// again: the two texts must agree up to rounding. A system that was read is
// then copied, asked which links may collide, sized a state and has every
// manipulator un-shared: references a document names (missing ones, cycles)
// must neither fault nor hang. A stated system that was read must hold a
// state that fits its system exactly; it is then copied, detached and
// edited. A system document is checked as its stated system, then framed.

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
  system.collisonExclusionMap().writeToBuffer(exclusions, OxManip::OxSystemCollisionExclusionMapToken);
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

void exercise(OxStatedSystem const& stated) {
  OxStatedSystem copy(stated);
  // Reading repaired the state: a second check finds nothing to correct.
  if (!copy.validateTopLevelDimensions() || !copy.validateLowLevelDimensions())
    OxFuzz::fail("a stated system read with a state that does not fit its system");
  if (!stated.system().isCompatible(stated.state())) OxFuzz::fail("a read state is not compatible");
  if (copy.deformationStates().size() != stated.system().numberOfManipulators())
    OxFuzz::fail("deformation states do not follow the manipulators");
  copy.detach();
  if (!(copy == stated)) OxFuzz::fail("a detached copy compares different");
  unsigned int const n = stated.system().numberOfManipulators();
  for (unsigned int i = 0; i < n; ++i) {
    copy.shapeByKey(OxShapeStateCacheKey(static_cast<int>(i), -2, 0));
    copy.shapeByKey(OxShapeStateCacheKey(static_cast<int>(i), 0, 0));
  }
  copy.absoluteBoundingSphere();
  copy.setToMidpointState();
  OxStatedSystem merged(stated);
  if (n < 8) merged.mergeWith(stated);
  if (n > 0) merged.deleteManipulator(stated.system().manipulators()[0].label());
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
  auto const* stated = dynamic_cast<OxStatedSystem const*>(object.get());
  if (auto const* document = dynamic_cast<OxVisualizableStatedSystem const*>(object.get()))
    stated = &document->statedSystem();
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
  if (stated) exercise(*stated);
  if (auto const* document = dynamic_cast<OxVisualizableStatedSystem const*>(object.get())) {
    OxVisualizableStatedSystem framed(*document);
    framed.setFromStatedSystem(document->statedSystem(), 2.0);
  }
  return 0;
}
