#ifndef OX_TESTS_SIMULATION_OXDEFORMATIONFIXTURE_H
#define OX_TESTS_SIMULATION_OXDEFORMATIONFIXTURE_H

#include <string>
#include <vector>

#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "simulation/deformation/oxDeformationProcessorInput.h"
#include "tests/geometry/oxMeshFixtures.h"

namespace OxDeformationFixture {

unsigned int const theBase = 0xFFFFFFFEu;

/// An n x n grid of squares (two triangles each) over [-0.5, 0.5]^2 at
/// height z, taken through `place`, under the surface key `material`.
/// Vertex (i, j) has index j (n + 1) + i; the centre is vertex
/// (n/2)(n + 2) for even n.
inline OxTriPhysicalExtent grid(unsigned n, double z, std::string const& material,
                                OxCoordinateSystemTransformation const& place = OxCoordinateSystemTransformation()) {
  std::vector<OxVector> points;
  for (unsigned j = 0; j <= n; ++j)
    for (unsigned i = 0; i <= n; ++i) points.push_back(place * OxVector(-0.5 + double(i) / n, -0.5 + double(j) / n, z));
  std::vector<std::vector<unsigned>> facets;
  for (unsigned j = 0; j < n; ++j)
    for (unsigned i = 0; i < n; ++i) {
      unsigned const a = j * (n + 1) + i;
      facets.push_back({a, a + 1, a + n + 2});
      facets.push_back({a, a + n + 2, a + n + 1});
    }
  OxTriPhysicalExtent mesh = OxMeshFixtures::triMesh(points, facets, material);
  mesh.findNormalOfPoints();
  return mesh;
}

/// The shape's surface map `material` holding the given reals.
inline void setSurface(OxShape& shape, std::string const& material,
                       std::vector<std::pair<std::string, double>> const& values) {
  OxDataMap map;
  for (auto const& v : values) map.add(v.first, v.second);
  OxShape::SurfaceMap surfaces = shape.surfaces();
  surfaces.add(OxXmlBasicType<std::string>(material), map);
  shape.setSurfaces(surfaces);
}

/// Two jointless bodies, A (manipulator 0) and B (manipulator 1), each with
/// one shape on its base, their deformation states, an active state whose
/// proximity database knows the pair, and external forces. Not copyable:
/// the deformation states point into the system.
struct Scene {
  OxManipulatorSystem system;
  OxXmlVectorType<OxDeformationState> states;
  OxSystemActiveState active;
  OxXmlVectorType<OxManipulatorExternalForce> forces;

  Scene(OxShape const& a, OxShape const& b) {
    for (OxShape const* s : {&a, &b}) {
      OxIndividualManipulator m;
      m.setShape(*s);
      m.setLabel(s == &a ? "a" : "b");
      system.addManipulator(m);
    }
    states.resize(2);
    for (unsigned i = 0; i < 2; ++i) states[i].init(system.manipulators()[i]);
    forces.resize(2);
    active.shapeProximityState().allocateAndGetData(key(0), key(1), system);
  }
  Scene(Scene const&) = delete;
  Scene& operator=(Scene const&) = delete;

  OxShapeStateCacheKey key(unsigned m) const {
    return OxShapeStateCacheKey(int(m), -2, int(system.manipulators()[m].shapeByIndex(0)->proximityDatabaseIndex()));
  }
  OxShape* working(unsigned m) { return states[m].getDeformableShape(theBase, key(m).shapeID()); }
  OxBasePhysicalExtent const& rest(unsigned m) const { return *system.manipulators()[m].shapeByIndex(0)->physicalExtent(); }
  /// The working mesh, or the model's when the body cannot deform.
  OxBasePhysicalExtent& mesh(unsigned m) {
    OxShape* w = working(m);
    return *(w ? w : system.manipulators()[m].shapeByIndex(0))->physicalExtent();
  }
  OxVector moved(unsigned m, unsigned vertex) { return mesh(m).points()[vertex] - rest(m).points()[vertex]; }
  void setFirstCollision(bool first) {
    active.shapeProximityState().getData(key(0), key(1))->setFirstCollisionOccurred(first);
  }
  OxDeformationProcessorInput input(OxVector const& pointA, OxVector const& pointB, unsigned indexA, unsigned indexB,
                                    OxCoordinateSystemTransformation const& bToA = OxCoordinateSystemTransformation()) const {
    OxDeformationProcessorInput in;
    in.setShapeKeyA(key(0));
    in.setShapeKeyB(key(1));
    in.setPointA(pointA);
    in.setPointB(pointB);
    in.setPointIndexA(indexA);
    in.setPointIndexB(indexB);
    in.setTransBToA(bToA);
    return in;
  }
  /// A restore call: only the keys are set.
  OxDeformationProcessorInput release() const {
    OxDeformationProcessorInput in;
    in.setShapeKeyA(key(0));
    in.setShapeKeyB(key(1));
    in.setResetDeformation(true);
    return in;
  }
};

inline OxTriPhysicalExtent deformable(OxTriPhysicalExtent mesh, bool canDeform = true) {
  mesh.setDeformable(canDeform);
  return mesh;
}

}  // namespace OxDeformationFixture

#endif
