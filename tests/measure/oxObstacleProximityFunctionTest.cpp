#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxExtentIntersection.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "manipulator/state/oxManipActiveState.h"
#include "measure/oxObstacleProximityFunction.h"
#include "tests/manipulator/oxStatedSceneFixture.h"

namespace {

using namespace OxStatedScene;

/// An arm of two unit links, each carrying a capsule of radius 0.1 on the
/// unit length before its frame's origin along its x axis: stretched out
/// (q = 0) the first spans x from -1 to 0, the second from 0 to 1.
struct TwoLinkArm {
  explicit TwoLinkArm(std::vector<double> const& q = {0.0, 0.0})
      : manipulator(arm({capsule(OxVector(-1, 0, 0), OxVector(0, 0, 0), 0.1),
                         capsule(OxVector(-1, 0, 0), OxVector(0, 0, 0), 0.1)},
                        ball(OxVector(0, 0, 0), 0.1), 1.0, "arm")) {
    state.setPositionState(positionAt(OxVector(0, 0, 0), q));
    function.setManipulator(&manipulator);
    function.setCapsules(&obstacles);
    function.setAvoidanceDistance(0.05);
    function.setBoundaryValue(30.0);
  }
  void addObstacle(OxVector const& a, OxVector const& b, double r) { obstacles.pushBack(capsule(a, b, r)); }
  double evaluate() { return function.evaluate(state); }

  OxIndividualManipulator manipulator;
  OxManipulatorActiveState state;
  OxObstacleProximityFunction::CapsuleVector obstacles;
  OxObstacleProximityFunction function;
};

}  // namespace

TEST(ObstacleProximityFunction, DefaultsAndCopies) {
  OxObstacleProximityFunction f;
  EXPECT_EQ(f.manipulator(), nullptr);
  EXPECT_EQ(f.capsules(), nullptr);
  EXPECT_EQ(f.exponent(), 2.0);
  EXPECT_EQ(f.boundaryValue(), 1.0e9);
  EXPECT_EQ(f.avoidanceDistance(), 0.3);
  EXPECT_TRUE(f.selfTest());
  TwoLinkArm scene;
  OxObstacleProximityFunction copy;
  copy = scene.function;
  EXPECT_EQ(copy.manipulator(), &scene.manipulator);
  EXPECT_EQ(copy.capsules(), &scene.obstacles);
  EXPECT_EQ(copy.avoidanceDistance(), 0.05);
}

TEST(ObstacleProximityFunction, PenaltyOverTheGap) {
  // A vertical obstacle of radius 0.1 beside the second link: the gap is
  // its distance from y = 0 minus 0.2; the first link is far from it.
  struct Case {
    char const* name;
    double gap;
    double expected;
  } const cases[] = {
      {"far", 0.5, 0.0},
      {"at the avoidance distance", 0.05, 0.0},
      {"just inside the avoidance distance", 0.04, 1.2},
      {"inside", 0.02, 10.8},
      {"touching", 0.0, 30.0},
      {"penetrating", -0.01, 43.2},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TwoLinkArm scene;
    scene.addObstacle(OxVector(0.5, 0.2 + c.gap, -1), OxVector(0.5, 0.2 + c.gap, 1), 0.1);
    EXPECT_NEAR(scene.evaluate(), c.expected, 1e-9);
  }
}

TEST(ObstacleProximityFunction, LinksArePlacedByTheEvaluatedState) {
  // Bent by pi/2 the second link stands along y from (0, 0) to (0, 1): an
  // obstacle 0.02 beside it adds 10.8; stretched out, nothing is near it.
  TwoLinkArm bent({0.0, M_PI / 2});
  bent.addObstacle(OxVector(0.22, 0.5, -1), OxVector(0.22, 0.5, 1), 0.1);
  EXPECT_NEAR(bent.evaluate(), 10.8, 1e-9);
  TwoLinkArm straight;
  straight.addObstacle(OxVector(0.22, 0.5, -1), OxVector(0.22, 0.5, 1), 0.1);
  EXPECT_EQ(straight.evaluate(), 0.0);
}

TEST(ObstacleProximityFunction, DistanceAgreesWithSampling) {
  OxRandom::seed(36);
  auto uniform = [](double low, double high) { return low + (high - low) * OxRandom::uniformRandom(); };
  TwoLinkArm scene({0.3, -0.7});
  OxManipulatorLink const& link = *scene.manipulator.linkByIndex(1);
  for (int trial = 0; trial < 20; ++trial) {
    OxVector const a(uniform(-1.5, 1.5), uniform(-1, 1), uniform(-1, 1));
    OxVector const b(uniform(-1.5, 1.5), uniform(-1, 1), uniform(-1, 1));
    OxCapsule const obstacle = capsule(a, b, 0.05);
    OxCoordinateSystemTransformation const X_SL =
        link.primaryFrameInSystem(scene.state.activePositionState());
    double const d = scene.function.linkDistance(link, X_SL, obstacle);
    double const sampled =
        sampledCapsuleDistance(X_SL * OxVector(-1, 0, 0), X_SL * OxVector(0, 0, 0), a, b, 0.15);
    // The capsule pair reports a penetration deeper than the larger radius
    // as that radius.
    EXPECT_NEAR(d, std::max(sampled, -0.1), 1e-4) << "trial " << trial;
  }
}

TEST(ObstacleProximityFunction, NothingToMeasure) {
  TwoLinkArm noList;
  noList.function.setCapsules(nullptr);
  EXPECT_EQ(noList.evaluate(), 0.0);

  TwoLinkArm noDistance;
  noDistance.addObstacle(OxVector(0.5, 0, -1), OxVector(0.5, 0, 1), 0.1);
  noDistance.function.setAvoidanceDistance(0.0);
  EXPECT_EQ(noDistance.evaluate(), 0.0);

  // The base link is not visited: a manipulator without joints measures 0.
  OxIndividualManipulator const lone = body(ball(OxVector(0, 0, 0), 0.1), "lone");
  OxObstacleProximityFunction::CapsuleVector touching;
  touching.pushBack(capsule(OxVector(0, 0, -1), OxVector(0, 0, 1), 0.1));
  OxObstacleProximityFunction f;
  f.setManipulator(&lone);
  f.setCapsules(&touching);
  OxManipulatorActiveState state;
  state.setPositionState(positionAt(OxVector(0, 0, 0), {}));
  EXPECT_EQ(f.evaluate(state), 0.0);

  Ox::PrintCapture capture;
  EXPECT_EQ(OxObstacleProximityFunction().evaluate(state), 0.0);
  EXPECT_EQ(capture.text(), "OxObstacleProximityFunction::evaluate: NULL manipulator pointer.\n");
  EXPECT_EQ(capture.lastType(), 4);
}

TEST(ObstacleProximityFunction, MeshLinksInContactNeedNoProximityRecords) {
  // A one-triangle mesh link (x = 1, y 2..3, z 3..4) and an obstacle
  // through it: the obstacles have no records in any database, so the
  // contact must come without a message.
  OxIndividualManipulator manipulator;
  manipulator.setLabel("meshArm");
  manipulator.addLinkToEndOfChain(dhLink(0.0, 0.0, 0.0, OxTriPhysicalExtent::testObject(), "mesh"));
  OxManipulatorActiveState state;
  state.setPositionState(positionAt(OxVector(0, 0, 0), {0.0}));
  OxObstacleProximityFunction::CapsuleVector obstacles;
  obstacles.pushBack(capsule(OxVector(0, 2.2, 3.2), OxVector(2, 2.2, 3.2), 0.1));
  OxObstacleProximityFunction f;
  f.setManipulator(&manipulator);
  f.setCapsules(&obstacles);
  f.setAvoidanceDistance(0.05);
  f.setBoundaryValue(30.0);
  Ox::PrintCapture capture;
  EXPECT_GE(f.evaluate(state), 30.0);
  EXPECT_EQ(capture.text(), "");
  // Apart by 0.02 along x (GJK, within its tolerance).
  obstacles[0] = capsule(OxVector(1.12, 2.2, 3.2), OxVector(2, 2.2, 3.2), 0.1);
  EXPECT_NEAR(f.evaluate(state), 10.8, 1e-5);
}

namespace {

/// A one-link arm whose link carries `shape`, next to the obstacle capsule
/// that touches the one-triangle mesh sample (x = 1, y 2..3, z 3..4).
struct OneLinkScene {
  explicit OneLinkScene(OxShape const& shape) {
    manipulator.setLabel("one");
    manipulator.addLinkToEndOfChain(dhLink(0.0, 0.0, 0.0, shape, "link"));
    state.setPositionState(positionAt(OxVector(0, 0, 0), {0.0}));
    obstacles.pushBack(capsule(OxVector(0, 2.2, 3.2), OxVector(2, 2.2, 3.2), 0.1));
    function.setManipulator(&manipulator);
    function.setCapsules(&obstacles);
    function.setAvoidanceDistance(0.05);
    function.setBoundaryValue(30.0);
  }
  OxIndividualManipulator manipulator;
  OxManipulatorActiveState state;
  OxObstacleProximityFunction::CapsuleVector obstacles;
  OxObstacleProximityFunction function;
};

}  // namespace

TEST(ObstacleProximityFunction, AUnionHoldingAMeshIsMeasuredThroughItsOperands) {
  // The mesh touches the obstacle, the ball lies far from it.
  OxExtentUnion meshAndBall;
  meshAndBall.setLeft(OxTriPhysicalExtent::testObject());
  meshAndBall.setRight(ball(OxVector(-5, 0, 0), 0.1));
  OxExtentIntersection meshAndNear;
  meshAndNear.setLeft(OxTriPhysicalExtent::testObject());
  meshAndNear.setRight(ball(OxVector(1.0, 2.2, 3.0), 0.1));
  // The ball meets the obstacle exactly: distance 0, penalty 30.
  struct Case {
    char const* name;
    OxShape const* shape;
    double least, most;
  } const cases[] = {
      {"union: the nearer operand, the mesh inside", &meshAndBall, 30.0 + 1e-6, 1e300},
      {"intersection: the farther operand, the ball", &meshAndNear, 30.0 - 1e-6, 30.0 + 1e-6},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OneLinkScene scene(*c.shape);
    Ox::PrintCapture capture;
    double const penalty = scene.function.evaluate(scene.state);
    EXPECT_GE(penalty, c.least);
    EXPECT_LE(penalty, c.most);
    EXPECT_EQ(scene.function.failures(), 0u);
    EXPECT_EQ(capture.text(), "");
  }
}

TEST(ObstacleProximityFunction, ADistanceThatCannotBeComputedIsCountedNotTakenForClear) {
  OxExtentUnion const empty;
  OxCapsule const nowhere = capsule(OxVector(std::nan(""), 0, 0), OxVector(1, 0, 0), 0.1);
  OxTriPhysicalExtent const triangle = OxTriPhysicalExtent::testObject();
  OxCapsule const rod = capsule(OxVector(0, 0, 0), OxVector(1, 0, 0), 0.1);
  // Each scene has the obstacle touching the mesh sample, then `extra`.
  struct Case {
    char const* name;
    OxShape const* shape;
    OxCapsule extra;
    unsigned int failures;
    char const* message;
  } const cases[] = {
      {"an expression without operands", &empty, rod, 2,
       "OxObstacleProximityFunction::evaluate: the distance of link link to obstacle 0 failed.\n"},
      {"an obstacle that is nowhere, to a capsule", &rod, nowhere, 1,
       "OxObstacleProximityFunction::evaluate: the distance of link link to obstacle 1 failed.\n"},
      {"an obstacle that is nowhere, to a mesh", &triangle, nowhere, 1,
       "OxObstacleProximityFunction::evaluate: the distance of link link to obstacle 1 failed.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OneLinkScene scene(*c.shape);
    scene.obstacles.pushBack(c.extra);
    Ox::PrintCapture capture;
    scene.function.evaluate(scene.state);
    EXPECT_EQ(scene.function.failures(), c.failures);
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    // Counted until cleared, with one message.
    int const messages = capture.count();
    scene.function.evaluate(scene.state);
    EXPECT_EQ(scene.function.failures(), 2 * c.failures);
    EXPECT_EQ(capture.count(), messages);
    scene.function.clearFailures();
    EXPECT_EQ(scene.function.failures(), 0u);
  }
}
