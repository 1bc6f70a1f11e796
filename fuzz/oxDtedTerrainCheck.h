#ifndef OX_FUZZ_OXDTEDTERRAINCHECK_H
#define OX_FUZZ_OXDTEDTERRAINCHECK_H

// What the DTED targets ask of a terrain that loaded: one manipulator whose
// shape is a triangle mesh with finite vertices, one texture point per
// vertex, and triangles naming only vertices and texture points it has.

#include <cmath>

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace OxFuzz {

inline bool isDefaultDocument(OxVisualizableStatedSystem const& document) {
  return document == OxVisualizableStatedSystem();
}

inline void checkTerrain(OxVisualizableStatedSystem const& document) {
  auto const& manipulators = document.statedSystem().system().manipulators();
  if (manipulators.size() != 1) fail("a terrain without one manipulator");
  auto const* mesh = dynamic_cast<OxTriPhysicalExtent const*>(manipulators[0].shapeContainer().topElement());
  if (mesh == nullptr) fail("a terrain that is not a triangle mesh");
  unsigned const points = mesh->points().size();
  if (mesh->rasterMapPoints().size() != points) fail("a terrain without one texture point per vertex");
  for (OxVector const& p : mesh->points().vectorContainer())
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      fail("a terrain vertex not finite");
  for (auto const& group : mesh->surfKeyTriVecPairVector().vectorContainer())
    for (OxTriangle const& triangle : group.second().vectorContainer())
      for (unsigned k = 0; k < 3; ++k)
        if (triangle.pointIndex(k) >= points || triangle.rasterMapIndex(k) >= points)
          fail("a terrain triangle names a vertex it lacks");
}

}  // namespace OxFuzz

#endif
