#ifndef OX_TESTS_GRASPING_OXGRASPSCENES_H
#define OX_TESTS_GRASPING_OXGRASPSCENES_H

#include <gtest/gtest.h>

#include <string>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "grasping/oxGraspDescriptor.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/stated/oxStatedSystem.h"

/// Object scenes for the grasp tests: each object is a manipulator made of
/// one shape, placed by its base frame.
namespace OxGraspScenes {

inline OxGraspDescriptor fingertip() {
  OxGraspDescriptor request;
  request.graspType = "fingertip";
  request.graspParameter = 5;
  return request;
}

inline OxSphere ball(double radius, OxVector const& centre = OxVector(0.0, 0.0, 0.0)) {
  return OxSphere(centre, radius, 3);
}

inline OxCapsule rod(OxVector const& a, OxVector const& b, double radius) {
  return OxCapsule(OxLineSegment(a, b), radius);
}

inline OxBox box(double half = 0.05) {
  return OxBox(OxCoordinateSystemTransformation(), OxVector(half, half, half));
}

/// A box whose lower-fidelity chain is the given shapes, first one first.
template <class... Volumes>
OxBox boxBoundedBy(Volumes const&... volumes) {
  OxBox b = box();
  (b.addExplicitBoundingVolume(volumes), ...);
  return b;
}

inline OxExtentUnion unionOf(OxShape const& left, OxShape const& right) {
  OxExtentUnion u;
  u.setLeft(left);
  u.setRight(right);
  return u;
}

/// A stated system holding `shape` as its only manipulator (index 0),
/// based at `base`.
inline OxStatedSystem sceneOf(
    OxShape const& shape, OxCoordinateSystemTransformation const& base = OxCoordinateSystemTransformation()) {
  OxStatedSystem scene;
  scene.addShapeAsManipulator(shape, base, "object");
  return scene;
}

/// A stated system whose only manipulator has no shape.
inline OxStatedSystem sceneWithoutShape() {
  OxStatedSystem scene;
  scene.addManipulator(OxIndividualManipulator(), OxPositionState(), OxVelocityState());
  return scene;
}

inline void expectNear(OxVector const& actual, OxVector const& expected, double tolerance = 1e-12) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace OxGraspScenes

#endif
