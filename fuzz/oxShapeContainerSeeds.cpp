// Seeds of the shape container target: containers written by their own writer.

#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxShapeContainer.h"

namespace {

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
  seeds.add("empty", text(OxShapeContainer()));
  OxShapeContainer tetrahedron;
  tetrahedron.setTopElement(OxTetrahedron::testObject());
  tetrahedron.addBoundingVolume(OxShape::OxTetrahedronType);
  seeds.add("tetrahedron-tetrahedron", text(tetrahedron));
  OxShapeContainer halfSpace;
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
  sphere.addBoundingVolume(OxShape::OxCylinderType);
  seeds.add("sphere-cylinder", text(sphere));
  OxShapeContainer lozenge;
  lozenge.setTopElement(OxLozenge::testObject());
  seeds.add("lozenge", text(lozenge));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
