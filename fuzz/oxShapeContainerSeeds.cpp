// Seeds of the shape container target: containers written by their own writer.

#include <memory>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxExtentIntersection.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/shapes/oxShapeAccumulator.h"
#include "geometry/shapes/oxShapeContainer.h"

namespace {

// Writes under OxShapeContainerToken, the same root token the target passes when it writes an
// accepted container back, so a seed has the form that the target's own second read meets.
std::string text(OxShapeContainer const& container) {
  std::string out;
  container.writeToBuffer(out, OxGeom::OxShapeContainerToken);
  return out;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  seeds.add("sphere", text(OxShapeContainer::testObject()));
  seeds.add("mesh", text(OxShapeContainer::testObject2()));
  OxShapeContainer chained = OxShapeContainer::testObject();
  chained.addBoundingVolume(OxShape::OxCapsuleType);
  chained.addBoundingVolume(OxShape::OxSphereType);
  seeds.add("sphere-capsule-sphere", text(chained));
  // No top element is set. When the read yields none either, the target's walk collects no kinds
  // and the run ends before anything is written.
  seeds.add("empty", text(OxShapeContainer()));
  OxShapeContainer tetrahedron;
  tetrahedron.setTopElement(OxTetrahedron::testObject());
  tetrahedron.addBoundingVolume(OxShape::OxTetrahedronType);
  seeds.add("tetrahedron-tetrahedron", text(tetrahedron));
  OxShapeContainer halfSpace;
  // A half-space is unbounded, so no finite volume can enclose it; it is stored as the top shape
  // alone.
  halfSpace.setTopElement(OxHalfSpace(OxVector(0, -2, 0), OxVector(0, 1, 0)));
  seeds.add("halfSpace", text(halfSpace));
  OxShapeContainer cylinder;
  cylinder.setTopElement(OxCylinder::testObject());
  cylinder.addBoundingVolume(OxShape::OxCylinderType);
  seeds.add("cylinder-cylinder", text(cylinder));
  OxShapeContainer cone;
  cone.setTopElement(OxCone::testObject());
  cone.addBoundingVolume(OxShape::OxConeType);
  seeds.add("cone-cone", text(cone));
  OxShapeContainer sphere;
  sphere.setTopElement(OxSphere::testObject());
  // Pairs a shape with a volume of another kind, where the tetrahedron, cylinder and cone seeds
  // bound a shape by its own kind.
  sphere.addBoundingVolume(OxShape::OxCylinderType);
  seeds.add("sphere-cylinder", text(sphere));
  OxShapeContainer lozenge;
  lozenge.setTopElement(OxLozenge::testObject());
  seeds.add("lozenge", text(lozenge));

  // Expressions: nested unions and intersections, with bounding volumes.
  auto holding = [](OxShape const& shape) {
    // Takes the base class by reference, so one helper serves unions, intersections and the
    // accumulated shape alike.
    OxShapeContainer container;
    container.setTopElement(shape);
    return container;
  };
  seeds.add("union", text(holding(OxExtentUnion::testObject())));
  seeds.add("union-spheres", text(holding(OxExtentUnion::testObject2())));
  seeds.add("intersection", text(holding(OxExtentIntersection::testObject())));
  OxExtentUnion bounded = OxExtentUnion::testObject();
  // The two calls differ in what they are given: this one names only a type, the next passes a
  // finished sphere.
  bounded.addBoundingVolume(OxShape::OxCapsuleType);
  bounded.addExplicitBoundingVolume(OxSphere(OxVector(0, 0, 0), 9.0, 2));
  seeds.add("union-bounded", text(holding(bounded)));
  // Puts an expression inside an expression: the target walks the union at depth 0, the
  // intersection at depth 1 and the intersection's operands at depth 2. With a union on top, the
  // target's union checks can run as well.
  OxExtentUnion mixed;
  mixed.setLeft(OxExtentIntersection::testObject());
  mixed.setRight(OxTetrahedron::testObject());
  seeds.add("union-intersection-tetrahedron", text(holding(mixed)));
  OxShapeAccumulator accumulator;
  // The centres lie at x = 0 to 4, one unit apart with radius 0.5, so each sphere just touches the
  // next.
  for (int i = 0; i < 5; ++i) accumulator.addShape(std::make_shared<OxSphere>(OxVector(i, 0, 0), 0.5, 1));
  seeds.add("accumulated-chain", text(holding(*accumulator.accumulatedShape())));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
