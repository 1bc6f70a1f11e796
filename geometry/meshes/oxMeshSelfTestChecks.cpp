/*
 * Supplies the checks and sample points of the mesh self tests that need no mesh type as a
 * template parameter; the checks answer with a single bool.
 */
#include "geometry/meshes/oxMeshSelfTestChecks.h"

#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/primitives/oxSphere.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

namespace OxMeshSelfTestChecks {

bool leftRotationHolds() {
  OxXmlVectorType<OxXmlBasicType<unsigned int> > u;
  for (unsigned int i = 1; i <= 3; ++i) u.pushBack(OxXmlBasicType<unsigned int>(i));
  u.leftRotate(2);
  return u.size() == 3 && u[0].value() == 3 && u[1].value() == 1 && u[2].value() == 2;
}

bool sampleSphereMeshContainsItsInside() {
  OxSphere const sphere = OxSphere::testObject();
  OxBasePhysicalExtent const* mesh = sphere.physicalExtent();
  if (!mesh) return false;
  bool const origin = mesh->checkIntersect(OxVector(0, 0, 0));
  bool const beyond = mesh->checkIntersect(OxVector(0, 2.6, 0));
  // Measured from the centre (-1, 0, 0), this point is 2.4 away and inside the radius 2.5, while
  // (0, 2.6, 0) is about 2.79 away and outside.
  bool const nearTop = mesh->checkIntersect(OxVector(-1, 0, 2.4));
  return origin && !beyond && nearTop;
}

OxXmlVectorVector tetrahedronCornersAndInnerPoint() {
  OxXmlVectorVector points;
  points.pushBack(OxVector(0, 0, 0));
  points.pushBack(OxVector(1, 0, 0));
  points.pushBack(OxVector(0, 1, 0));
  points.pushBack(OxVector(0, 0, 1));
  // Its coordinates add up to 0.75, below the 1 of the slanted face.
  points.pushBack(OxVector(0.25, 0.25, 0.25));
  return points;
}

}  // namespace OxMeshSelfTestChecks
