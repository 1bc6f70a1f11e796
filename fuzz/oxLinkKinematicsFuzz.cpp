// Documents read into the link kinematics container (each joint kind by its
// element name) and into the four-bar bound objects.
//
// The first byte picks the class (oxLinkKinematicsInput.h), the rest is the
// document. What reads is written, read into a fresh object and written
// again: the two texts must agree up to rounding. A joint that was read is
// then asked for its transform, motions and corner frames, which must not
// fault whatever the parameters.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/oxLinkKinematicsInput.h"
#include "fuzz/support/oxFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string const document(reinterpret_cast<char const*>(bytes) + 1, size - 1);
  if (document.find("OxInclude") != std::string::npos) return -1;
  auto const& kinds = OxFuzz::linkKinematicsKinds();
  OxFuzz::LinkKinematicsKind const& kind = kinds[bytes[0] % kinds.size()];
  OxToken const root = OxManip::OxManipNamespace + kind.name;

  auto const [object, fresh, first, second] = OxFuzz::roundTrip(kind.name, kind.make, root, document);
  if (!object) return 0;
  OxFuzz::failUnlessSame(kind.name, first, second);

  if (auto const* container = dynamic_cast<OxLinkKinematicsContainer const*>(object.get())) {
    for (double q : {-0.5, 0.0, 0.3}) {
      container->calculateTransform(q);
      container->calculateVelocity(q, 1.5);
      container->calculateAcceleration(q, 1.5, -0.5);
    }
    if (auto const* quad = dynamic_cast<OxQuadrilateralTypeLink const*>(container->topElement())) {
      quad->frameATransform(0.1);
      quad->frameBTransform(0.1);
      quad->frameCTransform(0.1);
    }
  }
  return 0;
}
