#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxExtentIntersection.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeQueryData.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"

// Copies of a system share their manipulator list, and the shapes on it build
// their meshes and capsules, the links their query data, on first use: copies
// read on several threads at once must each see one complete build.
namespace {

std::vector<std::function<OxShape*()>> everyLazyKind() {
  return {
      [] { return new OxSphere(OxVector(0.1, 0, 0), 0.5, 4); },
      [] { return new OxBox(OxBox::unitCube(OxDataMap::redColor())); },
      [] { return new OxCapsule(OxLineSegment(OxVector(0, 0, -0.5), OxVector(0, 0, 0.5)), 0.3); },
      [] { return new OxCylinder(OxLineSegment(OxVector(0, 0, -0.5), OxVector(0, 0.2, 0.5)), 0.4); },
      [] { return new OxCone(OxLineSegment(OxVector(0, 0, -0.6), OxVector(0, 0.2, 0.6)), 0.7, 0.2); },
      [] { return new OxEllipsoid(0.5, 0.7, 0.9); },
      [] {
        return new OxLozenge(OxRectangle(OxVector(-1, -1, 0), OxVector(2, 0, 0), OxVector(0, 2, 0)), 0.5);
      },
      [] {
        return new OxTetrahedron(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(0, 0, 1));
      },
      [] { return new OxHalfSpace(OxVector(0, 0, -2), OxVector(0, 0, 1)); },
      [] {
        auto* both = new OxExtentUnion();
        both->setLeft(OxSphere(OxVector(-1, 0, 0), 0.5, 3));
        both->setRight(OxCapsule(OxLineSegment(OxVector(1, 0, 0), OxVector(1, 0, 1)), 0.2));
        return both;
      },
      [] {
        auto* common = new OxExtentIntersection();
        common->setLeft(OxSphere(OxVector(0, 0, 0), 1.0, 2));
        common->setRight(OxBox(OxBox::unitCube(OxDataMap::redColor())));
        return common;
      },
  };
}

// One body a kind, each of a shape never asked for its mesh.
OxManipulatorSystem bodiesOfEveryKind() {
  OxManipulatorSystem system;
  for (auto const& make : everyLazyKind()) {
    std::unique_ptr<OxShape> const shape(make());
    OxIndividualManipulator body;
    body.setLabel("body" + std::to_string(system.manipulators().size()));
    body.setShape(*shape);
    system.addManipulator(body);
  }
  return system;
}

// What a thread reads of body i of its copy.
struct Reading {
  OxBasePhysicalExtent const* mesh = nullptr;
  unsigned int points = 0;
  OxCapsule const* capsule = nullptr;
  double capsuleRadius = 0.0;
  double extent = 0.0;
  double distance = 0.0;
  OxShapeQueryData const* queryData = nullptr;
};

Reading read(OxIndividualManipulator const& body) {
  Reading r;
  OxShape const* shape = body.shapeContainer().topElement();
  if (!shape) return r;
  r.mesh = shape->physicalExtent();
  r.points = r.mesh ? r.mesh->points().size() : 0u;
  r.capsule = shape->capsuleBoundingVolume();
  r.capsuleRadius = r.capsule ? r.capsule->radius() : -1.0;
  // The bound of a half space or an intersection comes from support points,
  // whose mesh walk keeps a warm start of its own: run-time state of one
  // querying thread, not a cache.
  if (shape->type() != OxShape::OxHalfSpaceType && shape->type() != OxShape::OxIntersectionType)
    r.extent = body.upperBoundSubmanipulatorExtentDistance();
  r.distance = shape->distanceTo(OxVector(3, 2, 1));
  r.queryData = &body.queryData();
  return r;
}

TEST(OxSharedManipulatorListThreads, CopiesReadOnSeveralThreadsBuildEachCacheOnce) {
  OxManipulatorSystem const reference = bodiesOfEveryKind();
  std::vector<Reading> expected;
  for (OxIndividualManipulator const& body : reference.manipulators().vectorContainer())
    expected.push_back(read(body));

  OxManipulatorSystem const original = bodiesOfEveryKind();
  unsigned int const threads = 6;
  std::vector<OxManipulatorSystem> copies(threads, original);
  for (OxManipulatorSystem const& copy : copies) ASSERT_TRUE(copy.sharesManipulatorsWith(original));
  std::vector<std::vector<Reading>> readings(threads);
  std::atomic<unsigned int> waiting{threads};
  std::vector<std::thread> workers;
  for (unsigned int t = 0; t < threads; ++t) {
    workers.emplace_back([t, &copies, &readings, &waiting] {
      // Every thread asks at once, so that the first uses meet.
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      // Half the threads go through the bodies backwards.
      auto const& bodies = copies[t].manipulators().vectorContainer();
      readings[t].resize(bodies.size());
      for (std::size_t k = 0; k < bodies.size(); ++k) {
        std::size_t const i = t % 2 == 0 ? k : bodies.size() - 1 - k;
        readings[t][i] = read(bodies[i]);
      }
    });
  }
  for (std::thread& w : workers) w.join();

  for (unsigned int t = 0; t < threads; ++t) {
    ASSERT_EQ(readings[t].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("thread " + std::to_string(t) + ", body " + std::to_string(i));
      Reading const& got = readings[t][i];
      ASSERT_NE(got.mesh, nullptr);
      EXPECT_EQ(got.mesh, readings[0][i].mesh) << "one mesh built";
      EXPECT_EQ(got.capsule, readings[0][i].capsule) << "one capsule fitted";
      EXPECT_EQ(got.queryData, readings[0][i].queryData) << "one query workspace made";
      EXPECT_EQ(got.points, expected[i].points);
      EXPECT_EQ(got.capsuleRadius, expected[i].capsuleRadius);
      EXPECT_EQ(got.extent, expected[i].extent);
      EXPECT_EQ(got.distance, expected[i].distance);
    }
  }
  // The copies kept sharing: reading never unshares the list.
  for (OxManipulatorSystem const& copy : copies) EXPECT_TRUE(copy.sharesManipulatorsWith(original));
}

}  // namespace
