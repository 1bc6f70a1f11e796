// Shape container documents ("shapeContainer"): a top shape with its bounding
// volumes nested inside it, and union and intersection expressions holding
// further shapes. An accepted container must hold chains whose links point
// back, stay within the reading depth, and write and read back with the same
// kinds in the same places; a union must give its merged mesh and capsule.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/shapes/oxExtentExpressionBaseBinary.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/shapes/oxShapeContainer.h"

namespace {

/// Appends the kinds of every shape below `top` in one fixed order (the
/// chain, then each operand's tree) and checks the back links and depth.
void walk(OxShape const* top, unsigned int depth, std::vector<std::string>& kinds) {
  if (depth > OxShape::maxChainReadDepth() + 2) OxFuzz::fail("shapes nested deeper than the reading cap");
  unsigned int level = 0;
  for (OxShape const* shape = top; shape; shape = shape->lowerFidelityRepresentation()) {
    OxShape const* lower = shape->lowerFidelityRepresentation();
    if (lower && lower->higherFidelityRepresentation() != shape) OxFuzz::fail("a volume does not point back");
    if (++level > OxShape::maxChainReadDepth() + 1) OxFuzz::fail("a chain deeper than the reading cap");
    kinds.push_back(shape->token().localName());
    if (auto const* expression = dynamic_cast<OxExtentExpressionBaseBinary const*>(shape)) {
      kinds.push_back(expression->left() ? "(" : "-");
      walk(expression->left(), depth + level, kinds);
      kinds.push_back(expression->right() ? "," : "-");
      walk(expression->right(), depth + level, kinds);
      kinds.push_back(")");
    }
  }
}

std::vector<std::string> kindsOf(OxShape const* top) {
  std::vector<std::string> kinds;
  walk(top, 0, kinds);
  return kinds;
}

void useUnion(OxShape const* top) {
  auto const* shapes = dynamic_cast<OxExtentUnion const*>(top);
  if (!shapes) return;
  if (shapes->numNonBoundingShapesInUnion() + shapes->numBoundingShapesInUnion() != shapes->numShapesInUnion())
    OxFuzz::fail("the union's shapes do not add up");
  shapes->physicalExtent();
  shapes->capsuleBoundingVolume();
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
  std::vector<std::string> const kinds = kindsOf(container.topElement());
  if (!accepted || !container.topElement()) return 0;
  std::string written;
  if (!container.writeToBuffer(written, OxGeom::OxShapeContainerToken))
    OxFuzz::fail("an accepted container could not be written");
  OxShapeContainer back;
  if (!back.readFromBuffer(written)) OxFuzz::fail("a written container was refused");
  if (kindsOf(back.topElement()) != kinds) OxFuzz::fail("a shape changed its kind or place");
  useUnion(container.topElement());
  return 0;
}
