/*
 * Checks that copies of a system sharing one manipulator list give the same mesh point totals when
 * read on several threads, and that copying prints nothing for a link with an empty union. The
 * threaded test builds a four-link arm, gives each worker its own copy and compares every total
 * with one taken from the original after the workers have finished.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"

namespace {

OxLineSegment const theAxis(OxVector(0, 0, 0), OxVector(0, 0, 0.4));

/// One arm whose links hold primitives (meshes built on first use), one of
/// them a union, and a bounding volume below one of them.
OxManipulatorSystem armOfPrimitives() {
  OxSphere withVolume(OxVector(0, 0, 0.1), 0.1, 3);
  withVolume.addExplicitBoundingVolume(OxSphere(OxVector(0, 0, 0.1), 0.2, 2));
  OxExtentUnion pair;
  pair.addShapeToUnion(OxSphere(OxVector(0, 0, 0), 0.05, 3));
  pair.addShapeToUnion(OxCapsule(theAxis, 0.05));
  OxCylinder const rod(theAxis, 0.1);
  OxCone const tip(theAxis, 0.1, 0.0);
  std::vector<OxShape const*> const shapes{&withVolume, &pair, &rod, &tip};
  OxManipulatorLink tail;
  // Builds from the tip back to the base, so each link has its child before it is added to a
  // parent. The test runs before the decrement, so the unsigned k takes the values 3, 2, 1, 0 and
  // the loop ends without using a wrapped index.
  for (std::size_t k = shapes.size(); k-- > 0;) {
    OxManipulatorLink link;
    OxDenavitHartenberg dh;
    dh.setDhA(0.5);
    link.setLinkKinematics(dh);
    link.setShape(*shapes[k]);
    // At k = 3 tail is still a blank link; adding it would hang a link without a shape on the tip.
    if (k + 1 < shapes.size()) link.addChild(tail);
    tail = link;
  }
  OxIndividualManipulator arm;
  arm.setLabel("arm");
  arm.addChild(tail);
  OxManipulatorSystem system;
  system.addManipulator(arm);
  return system;
}

/// Every mesh a reader of the link may ask for: the top shape's, its
/// bounding volumes' and its operands'.
unsigned int pointsSeen(OxManipulatorLink const& link) {
  OxShape const* top = link.shapeContainer().topElement();
  if (!top) return 0;
  // The total is a value to compare, not a count of distinct points: the top shape is visited
  // again below. That does no harm, as workers and reference use the same walk.
  unsigned int points = link.physicalExtent().points().size();
  std::vector<OxShape const*> nodes{top};
  top->collectChildPointers(nodes);
  for (OxShape const* node : nodes)
    for (OxShape const* s = node; s; s = s->lowerFidelityRepresentation())
      if (OxBasePhysicalExtent const* mesh = s->physicalExtent()) points += mesh->points().size();
  return points;
}

// Copies of a system share its manipulator list; readers of different copies
// on different threads must find the links' meshes built, not build them.
TEST(OxSharedManipulatorVectorThreads, CopiesReadTheSharedLinkMeshesOnSeveralThreads) {
  OxManipulatorSystem const original = armOfPrimitives();
  unsigned int const links = original.manipulators()[0].jointDof();
  ASSERT_EQ(links, 4u);
  unsigned int const threads = 4;
  // Sized before any thread starts and never resized; each worker writes only its own element, so
  // no lock is needed.
  std::vector<unsigned int> seen(threads, 0);
  std::vector<std::thread> workers;
  for (unsigned int t = 0; t < threads; ++t) {
    OxManipulatorSystem copy(original);
    // Capturing the copy by value keeps it alive after this loop pass ends. Only seen is shared by
    // reference, and it outlives the workers because they are joined below.
    workers.emplace_back([t, &seen, copy]() {
      OxIndividualManipulator const& arm = copy.manipulators()[0];
      for (unsigned int k = 0; k < arm.jointDof(); ++k) seen[t] += pointsSeen(*arm.linkByIndex(k));
    });
  }
  for (std::thread& w : workers) w.join();
  OxIndividualManipulator const& arm = original.manipulators()[0];
  // Counted only after the join: asking the original first would request the shared meshes on this
  // thread before the workers read them.
  unsigned int expected = 0;
  for (unsigned int k = 0; k < links; ++k) expected += pointsSeen(*arm.linkByIndex(k));
  // Without this, totals of zero everywhere would pass the comparison.
  EXPECT_GT(expected, 0u);
  for (unsigned int t = 0; t < threads; ++t) EXPECT_EQ(seen[t], expected) << "thread " << t;
}

TEST(OxSharedManipulatorVector, SharingBuildsNoMeshForAnEmptyExpression) {
  OxManipulatorLink link;
  link.setShape(OxExtentUnion());
  OxIndividualManipulator arm;
  arm.addChild(link);
  OxManipulatorSystem system;
  system.addManipulator(arm);
  // Starts after the setup, so only output from the copy onwards can fail the check.
  Ox::PrintCapture capture;
  OxManipulatorSystem const copy(system);
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(copy.numberOfManipulators(), 1u);
}

}  // namespace
