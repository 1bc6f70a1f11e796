#ifndef OX_GEOMETRY_OXMESHSELFTESTCHECKS_H
#define OX_GEOMETRY_OXMESHSELFTESTCHECKS_H

#include "geometry/elements/oxPlane.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

/// The checks that the polygon-mesh and triangle-mesh self tests share.
namespace OxMeshSelfTestChecks {

/// The mesh transformed by the identity is the mesh; transforming a copy and
/// transforming in place by the sample transformation agree.
template <class Mesh>
bool transformsAlike(Mesh const& mesh) {
  Mesh const same = transform(OxCoordinateSystemTransformation(), mesh);
  bool result = mesh == same;
  Mesh moved = mesh;
  OxCoordinateSystemTransformation const xf = OxCoordinateSystemTransformation::testObject();
  Mesh const copy = transform(xf, moved);
  moved.transformBy(xf);
  return moved == copy && result;
}

/// The mesh merged with a copy of itself moved 1000 along x.
template <class Mesh>
Mesh mergedWithShiftedCopy(Mesh const& mesh) {
  Mesh merged = mesh;
  merged.transformBy(OxCoordinateSystemTransformation(OxVector(1000, 0, 0)));
  merged.mergeWith(mesh);
  return merged;
}

/// The merge of the mesh with a copy has twice its vertices and texture
/// points and keeps their common surfaces once.
template <class Mesh>
bool mergeDoublesTheLists(Mesh const& mesh, Mesh const& merged) {
  return merged.points().size() == 2 * mesh.points().size() &&
         merged.rasterMapPoints().size() == 2 * mesh.rasterMapPoints().size() &&
         merged.surfaces().size() == mesh.surfaces().size();
}

/// [1, 2, 3] rotated left by 2 is [3, 1, 2].
bool leftRotationHolds();

/// The mesh's plane runs through its first three vertices, which the samples
/// place at (1, 2, 3), (1, 3, 3), (1, 2, 4): normal (1, 0, 0) exactly.
template <class Mesh>
bool planeThroughTheFirstVertices(Mesh const& mesh) {
  OxPlane const plane = mesh.plane();
  return plane.normal() == OxVector(1, 0, 0) && plane.basePoint() == OxVector(1, 2, 3);
}

/// The mesh of the sample sphere (centre (-1, 0, 0), radius 2.5) contains
/// its centre region and not a point beyond it.
bool sampleSphereMeshContainsItsInside();

/// The corners of the unit tetrahedron and a point inside it.
OxXmlVectorVector tetrahedronCornersAndInnerPoint();

}  // namespace OxMeshSelfTestChecks

#endif
