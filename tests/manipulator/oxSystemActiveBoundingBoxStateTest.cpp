#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "manipulator/stated/oxSystemActiveBoundingBoxState.h"
#include "oxStatedSceneFixture.h"

using namespace OxStatedScene;

namespace {

using LinkId = OxSystemActiveBoundingBoxState::LinkId;
using Pairs = std::set<std::pair<LinkId, LinkId> >;
unsigned int const kBase = 0xFFFFFFFEu;

Pairs asSet(OxSystemActiveBoundingBoxState::IntersectionList const& list) {
  return Pairs(list.begin(), list.end());
}

// A ball of radius 0.5 on link 0 at the arm's base, and the base's own ball
// far away along y so that bases stay out of the way.
OxIndividualManipulator oneLinkArm(std::string const& label, double baseBallY) {
  return arm({ball(OxVector(), 0.5)}, ball(OxVector(0.0, baseBallY, 0.0), 0.5), 0.0, label);
}

}  // namespace

TEST(OxSystemActiveBoundingBoxState, IntervalIdsRunManipulatorByManipulatorWithTheBaseLast) {
  OxCapsule const c = ball(OxVector(), 0.1);
  OxManipulatorSystem const system = systemOf({arm({c, c}, c, 1.0, "a"), arm({c, c, c}, c, 1.0, "b")});
  auto states = activeStatesOf({positionAt(OxVector(), {0, 0}), positionAt(OxVector(10, 0, 0), {0, 0, 0})});
  OxSystemActiveBoundingBoxState boxes;
  boxes.buildAABBDatabase(system, states);
  ASSERT_TRUE(boxes.isInitialized());
  std::vector<LinkId> const expected = {{0, 0}, {0, 1}, {0, kBase}, {1, 0}, {1, 1}, {1, 2}, {1, kBase}};
  EXPECT_EQ(boxes.intervalTable(), expected);
  EXPECT_EQ(boxes.manipulatorTable(), (std::vector<std::pair<unsigned int, unsigned int> >{{0, 2}, {3, 3}}));

  unsigned int id = 0;
  boxes.shapeKeyIDToIntervalID(OxShapeStateCacheKey(1, -2, 0), system, id);
  EXPECT_EQ(id, 6u);
  boxes.shapeKeyIDToIntervalID(OxShapeStateCacheKey(1, 1, 0), system, id);
  EXPECT_EQ(id, 4u);
  OxShapeStateCacheKey key(9, 9, 4);
  boxes.intervalIDtoShapeKeyID(6, system, key);
  EXPECT_EQ(key, OxShapeStateCacheKey(1, -2, 4));
  boxes.intervalIDtoShapeKeyID(2, system, key);
  EXPECT_EQ(key, OxShapeStateCacheKey(0, -2, 4));
  boxes.intervalIDtoShapeKeyID(3, system, key);
  EXPECT_EQ(key, OxShapeStateCacheKey(1, 0, 4));
  OxShapeStateCacheKey unchanged(5, 5, 5);
  boxes.intervalIDtoShapeKeyID(7, system, unchanged);
  EXPECT_EQ(unchanged, OxShapeStateCacheKey(5, 5, 5));
}

TEST(OxSystemActiveBoundingBoxState, EmptyActiveStatesLeaveTheDatabaseUnbuilt) {
  OxManipulatorSystem const system = systemOf({oneLinkArm("a", 50)});
  OxXmlVectorType<OxManipulatorActiveState> none;
  OxSystemActiveBoundingBoxState boxes;
  boxes.buildAABBDatabase(system, none);
  EXPECT_FALSE(boxes.isInitialized());
  OxManipulatorSystem const empty;
  auto one = activeStatesOf({positionAt(OxVector(), {0})});
  boxes.buildAABBDatabase(empty, one);
  EXPECT_TRUE(boxes.isInitialized());
  EXPECT_TRUE(boxes.intersectionList(empty, one).empty());
}

TEST(OxSystemActiveBoundingBoxState, ToleranceGrowsLinkBoxesButNotBaseBoxes) {
  // Link 0 of "a" at the origin, link 0 of "b" and the body "c" 0.08 away
  // from it on either side along x.
  OxManipulatorSystem const system =
      systemOf({oneLinkArm("a", 50), oneLinkArm("b", -50), body(ball(OxVector(), 0.5), "c")});
  std::vector<OxPositionState> const positions = {positionAt(OxVector(), {0}),
                                                  positionAt(OxVector(1.08, 0, 0), {0}),
                                                  positionAt(OxVector(-1.08, 0, 0), {})};
  struct Case {
    char const* name;
    double tolerance;
    Pairs expected;
  };
  Case const cases[] = {{"no tolerance", 0.0, {}}, {"0.05", 0.05, {{{0, 0}, {1, 0}}}}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    auto states = activeStatesOf(positions);
    OxSystemActiveBoundingBoxState boxes;
    boxes.setTolerance(c.tolerance);
    EXPECT_EQ(boxes.tolerance(), c.tolerance);
    EXPECT_EQ(asSet(boxes.intersectionList(system, states)), c.expected);
    EXPECT_TRUE(boxes.positionsValid());
  }
}

TEST(OxSystemActiveBoundingBoxState, MovingAFixedBaseMovesItsBox) {
  OxManipulatorSystem const system =
      systemOf({body(ball(OxVector(), 0.5), "a"), body(ball(OxVector(), 0.5), "b")});
  ASSERT_TRUE(system.manipulators()[0].isFixedBase());
  auto states = activeStatesOf({positionAt(OxVector(), {}), positionAt(OxVector(5, 0, 0), {})});
  OxSystemActiveBoundingBoxState boxes;
  EXPECT_TRUE(boxes.intersectionList(system, states).empty());

  states[0].setPositionState(positionAt(OxVector(4.5, 0, 0), {}));
  boxes.invalidateAll();
  EXPECT_EQ(asSet(boxes.intersectionList(system, states)), (Pairs{{{0, kBase}, {1, kBase}}}));

  states[0].setPositionState(positionAt(OxVector(), {}));
  boxes.invalidateAll();
  EXPECT_TRUE(boxes.intersectionList(system, states).empty());
}

TEST(OxSystemActiveBoundingBoxState, StaleFlagAndRebuild) {
  OxManipulatorSystem system = systemOf({oneLinkArm("a", 50), oneLinkArm("b", -50)});
  auto states = activeStatesOf({positionAt(OxVector(), {0}), positionAt(OxVector(0.5, 0, 0), {0})});
  OxSystemActiveBoundingBoxState boxes;
  Pairs const touching = {{{0, 0}, {1, 0}}};
  EXPECT_EQ(asSet(boxes.intersectionList(system, states)), touching);

  // Without invalidation the boxes are not looked at again.
  states[1].setPositionState(positionAt(OxVector(5, 0, 0), {0}));
  EXPECT_EQ(asSet(boxes.intersectionList(system, states)), touching);
  boxes.invalidateAll();
  EXPECT_FALSE(boxes.positionsValid());
  EXPECT_TRUE(boxes.intersectionList(system, states).empty());

  // A changed system is picked up only after the database is rebuilt.
  system.addManipulator(body(ball(OxVector(), 0.5), "c"));
  states.resize(3);
  states[2].setPositionState(positionAt(OxVector(5, 0, 0), {}));
  boxes.invalidateAll();
  EXPECT_EQ(boxes.intervalTable().size(), 4u);
  boxes.setIsInitialized(false);
  EXPECT_EQ(asSet(boxes.intersectionList(system, states)), (Pairs{{{1, 0}, {2, kBase}}}));
  EXPECT_EQ(boxes.intervalTable().size(), 5u);
}

TEST(OxSystemActiveBoundingBoxState, OneLinkUpdatedByHandIsBoxedAgainWithItsManipulator) {
  OxManipulatorSystem const system = systemOf({oneLinkArm("a", 50), oneLinkArm("b", -50)});
  auto states = activeStatesOf({positionAt(OxVector(), {0}), positionAt(OxVector(5, 0, 0), {0})});
  OxSystemActiveBoundingBoxState boxes;
  EXPECT_TRUE(boxes.intersectionList(system, states).empty());
  // Link 0 of "a" boxed for another position by hand: it now meets "b".
  OxManipulatorActiveState moved;
  moved.setPositionState(positionAt(OxVector(5, 0, 0), {0}));
  boxes.updateLinkPosition(*system.manipulators()[0].linkByIndex(0), moved.activePositionState());
  boxes.sortDatabase();
  EXPECT_EQ(asSet(boxes.intersectionList(system, states)), (Pairs{{{0, 0}, {1, 0}}}));
  // The held positions did not change, yet the hand-made box is replaced.
  boxes.invalidateAll();
  EXPECT_TRUE(boxes.intersectionList(system, states).empty());
}

TEST(OxSystemActiveBoundingBoxState, PairsAgreeWithBruteForceAsArmsMove) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<OxIndividualManipulator> manipulators;
  for (int k = 0; k < 3; ++k) {
    std::vector<OxCapsule> links;
    for (int j = 0; j < 3; ++j) links.push_back(boundedCapsule(OxVector(-0.4, 0, 0), OxVector(0, 0, 0), 0.1));
    manipulators.push_back(arm(links, ball(OxVector(), 0.2), 0.5, "arm" + std::to_string(k)));
  }
  manipulators.push_back(body(boundedCapsule(OxVector(-1, 0, 0), OxVector(1, 0, 0), 0.3), "table"));
  OxIndividualManipulator floating = body(ball(OxVector(), 0.3), "float");
  floating.setIsFixedBase(false);
  manipulators.push_back(floating);
  OxManipulatorSystem const system = systemOf(manipulators);

  auto randomPositions = [&]() {
    std::vector<OxPositionState> p;
    for (int k = 0; k < 3; ++k)
      p.push_back(positionAt(OxVector(0.8 * k - 0.8, 0, 0), {3 * u(gen), 3 * u(gen), 3 * u(gen)}));
    p.push_back(positionAt(OxVector(0, 0.6 * u(gen), 0), {}));
    p.push_back(positionAt(OxVector(u(gen), u(gen), 0.3 * u(gen)), {}));
    return p;
  };
  auto states = activeStatesOf(randomPositions());
  OxSystemActiveBoundingBoxState boxes;
  boxes.setTolerance(0.02);
  for (int step = 0; step < 40; ++step) {
    SCOPED_TRACE(step);
    std::vector<OxPositionState> const p = randomPositions();
    for (unsigned int i = 0; i < p.size(); ++i) states[i].setPositionState(p[i]);
    boxes.invalidateAll();
    Pairs const got = asSet(boxes.intersectionList(system, states));

    std::vector<std::pair<LinkId, OxAxisAlignedBoundingBox> > all;
    for (unsigned int i = 0; i < system.manipulators().size(); ++i) {
      OxIndividualManipulator const& m = system.manipulators()[i];
      for (unsigned int j = 0; j < m.jointDof(); ++j) {
        OxAxisAlignedBoundingBox b;
        m.linkByIndex(j)->axisAlignedBoundingBoxInSystem(states[i].activePositionState(), b);
        b.enlarge(0.04);
        all.push_back({{i, j}, b});
      }
      OxAxisAlignedBoundingBox b;
      m.axisAlignedBoundingBoxInSystem(states[i].activePositionState(), b);
      all.push_back({{i, kBase}, b});
    }
    Pairs expected;
    for (unsigned int a = 0; a < all.size(); ++a)
      for (unsigned int b = a + 1; b < all.size(); ++b)
        if (all[a].second.testIntersection(all[b].second)) expected.insert({all[a].first, all[b].first});
    EXPECT_EQ(got, expected);
  }
}

TEST(OxSystemActiveBoundingBoxState, ValueSemantics) {
  OxManipulatorSystem const system = systemOf({oneLinkArm("a", 50), oneLinkArm("b", -50)});
  auto states = activeStatesOf({positionAt(OxVector(), {0}), positionAt(OxVector(0.5, 0, 0), {0})});
  OxSystemActiveBoundingBoxState boxes;
  boxes.setTolerance(0.01);
  ASSERT_EQ(boxes.intersectionList(system, states).size(), 1u);
  OxSystemActiveBoundingBoxState copy(boxes);
  EXPECT_EQ(copy, boxes);
  EXPECT_TRUE(copy.equality(&boxes));
  EXPECT_EQ(copy.engine().intersections(), boxes.engine().intersections());
  OxSystemActiveBoundingBoxState other;
  EXPECT_NE(other, boxes);
  other = boxes;
  EXPECT_EQ(other, boxes);
  std::unique_ptr<OxXmlObject> clone(boxes.clone());
  EXPECT_TRUE(clone->equality(&boxes));
  std::string text;
  EXPECT_TRUE(boxes.writeToBuffer(text, OxSystemActiveBoundingBoxState::classToken()));
  EXPECT_NE(text.find("systemActiveBoundingBoxState"), std::string::npos);
}
