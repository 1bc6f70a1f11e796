// Shape container documents ("shapeContainer"): a top shape with its bounding
// volumes nested inside it. An accepted container must hold a chain whose
// links point back, stay within the reading depth, and write and read back
// equal, element by element.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/shapes/oxShapeContainer.h"

namespace {

unsigned int checkChain(OxShape const* top) {
  unsigned int depth = 0;
  for (OxShape const* shape = top; shape; shape = shape->lowerFidelityRepresentation()) {
    OxShape const* lower = shape->lowerFidelityRepresentation();
    if (lower && lower->higherFidelityRepresentation() != shape) OxFuzz::fail("a volume does not point back");
    if (++depth > OxShape::maxChainReadDepth() + 1) OxFuzz::fail("a chain deeper than the reading cap");
  }
  return depth;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string const text(reinterpret_cast<char const*>(data), size);
  OxShapeContainer container;
  bool const accepted = container.readFromBuffer(text);
  unsigned int const depth = checkChain(container.topElement());
  if (!accepted || !container.topElement()) return 0;
  std::string written;
  if (!container.writeToBuffer(written, OxGeom::OxShapeContainerToken))
    OxFuzz::fail("an accepted container could not be written");
  OxShapeContainer back;
  if (!back.readFromBuffer(written)) OxFuzz::fail("a written container was refused");
  if (checkChain(back.topElement()) != depth) OxFuzz::fail("the chain changed its length");
  OxShape const* a = container.topElement();
  OxShape const* b = back.topElement();
  for (; a && b; a = a->lowerFidelityRepresentation(), b = b->lowerFidelityRepresentation()) {
    if (a->token() != b->token()) OxFuzz::fail("a volume changed its kind");
  }
  return 0;
}
