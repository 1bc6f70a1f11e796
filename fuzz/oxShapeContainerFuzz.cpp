// Shape container documents ("shapeContainer"): a top shape with its bounding
// volumes nested inside it, and union and intersection expressions holding
// further shapes. An accepted container must hold chains whose links point
// back, stay within the reading depth, and write and read back with the same
// kinds in the same places; a union within the mesh budget must give its
// merged mesh and capsule.

#include <cmath>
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

// The union's mesh is rebuilt at every level of nesting: inputs whose meshes,
// weighed by their depth, would pass this many triangles are only read and
// written, so that each input stays within the fuzzer's time limit.
double const theMeshBudget = 200000.0;

/// Appends the kinds of every shape below `top` in one fixed order (the
/// chain, then each operand's tree), checks the back links and depth, and
/// adds to `meshCost` a bound on the triangles building the meshes takes.
void walk(OxShape const* top, unsigned int depth, std::vector<std::string>& kinds, double& meshCost) {
  if (depth > OxShape::maxChainReadDepth() + 2) OxFuzz::fail("shapes nested deeper than the reading cap");
  unsigned int level = 0;
  for (OxShape const* shape = top; shape; shape = shape->lowerFidelityRepresentation()) {
    OxShape const* lower = shape->lowerFidelityRepresentation();
    if (lower && lower->higherFidelityRepresentation() != shape) OxFuzz::fail("a volume does not point back");
    if (++level > OxShape::maxChainReadDepth() + 1) OxFuzz::fail("a chain deeper than the reading cap");
    kinds.push_back(shape->token().localName());
    meshCost += 20.0 * std::pow(4.0, shape->detailLevel()) * (depth + level);
    if (auto const* expression = dynamic_cast<OxExtentExpressionBaseBinary const*>(shape)) {
      kinds.push_back(expression->left() ? "(" : "-");
      walk(expression->left(), depth + level, kinds, meshCost);
      kinds.push_back(expression->right() ? "," : "-");
      walk(expression->right(), depth + level, kinds, meshCost);
      kinds.push_back(")");
    }
  }
}

std::vector<std::string> kindsOf(OxShape const* top, double& meshCost) {
  std::vector<std::string> kinds;
  meshCost = 0.0;
  walk(top, 0, kinds, meshCost);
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
  double meshCost = 0.0;
  std::vector<std::string> const kinds = kindsOf(container.topElement(), meshCost);
  if (!accepted || !container.topElement()) return 0;
  std::string written;
  if (!container.writeToBuffer(written, OxGeom::OxShapeContainerToken))
    OxFuzz::fail("an accepted container could not be written");
  OxShapeContainer back;
  if (!back.readFromBuffer(written)) OxFuzz::fail("a written container was refused");
  double backCost = 0.0;
  if (kindsOf(back.topElement(), backCost) != kinds) OxFuzz::fail("a shape changed its kind or place");
  if (meshCost <= theMeshBudget) useUnion(container.topElement());
  return 0;
}
