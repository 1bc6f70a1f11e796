// Documents read into links, manipulators, deformable links, manipulator
// point events and general bound object vectors.
//
// The first byte picks the class (oxLinkTreeInput.h), the rest is the
// document. What reads is written, read into a fresh object and written
// again: the two texts must agree up to rounding. A manipulator that was
// read is then copied, asked for every link by index and label, for its
// self-collision candidates, and converted to shared shapes, which must
// neither fault nor break its numbering.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/oxLinkTreeInput.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

void exercise(OxIndividualManipulator const& read) {
  OxIndividualManipulator copy(read);
  // Compared as text: extreme frames may give NaN in derived values, which
  // no exact comparison accepts.
  std::string original;
  std::string copied;
  read.writeToBuffer(original, OxIndividualManipulator::classToken());
  copy.writeToBuffer(copied, OxIndividualManipulator::classToken());
  if (original != copied) OxFuzz::fail("a copied manipulator differs");
  unsigned int const n = copy.jointDof();
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = copy.linkByIndex(i);
    if (!link || link->linkIndex() != i || link->manipulator() != &copy)
      OxFuzz::fail("a link of the index is not numbered or not owned");
    copy.linkByIdentifier(link->label());
    copy.canCollide(i, 0xFFFFFFFEu);
    link->shapeByIndex(0);
  }
  copy.findAndConvertToReferences();
  if (copy.jointDof() != n) OxFuzz::fail("sharing shapes changed the number of links");
  copy.aboutToModifyLink(copy.label());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string const document(reinterpret_cast<char const*>(bytes) + 1, size - 1);
  if (document.find("OxInclude") != std::string::npos) return -1;
  auto const& kinds = OxFuzz::linkTreeKinds();
  OxFuzz::LinkTreeKind const& kind = kinds[bytes[0] % kinds.size()];
  OxToken const root = OxManip::OxManipNamespace + kind.name;

  auto const [object, fresh, first, second] = OxFuzz::roundTrip(kind.name, kind.make, root, document);
  if (!object) return 0;
  // The mass properties repair what they read; the repair settles on the
  // first read, so their text must be stable like everything else.
  if (!OxFuzz::sameUpToRounding(first, second)) {
    std::fprintf(stderr, "%s, first:\n%s\nsecond:\n%s\n", kind.name, first.c_str(), second.c_str());
    OxFuzz::fail("a written object reads back different");
  }
  if (auto const* manipulator = dynamic_cast<OxIndividualManipulator const*>(object.get()))
    exercise(*manipulator);
  return 0;
}
