/*
 * Checks the cache that boxes the links and bases of a manipulator system and reports which boxes
 * overlap. Small scenes of balls and capsules give overlaps that can be worked out by hand, and
 * two random tests compare the cache with boxes computed directly from the same states. A system
 * and its active states go into intersectionList, which builds the interval table if needed, boxes
 * stale positions and returns pairs of link ids. Whoever changes an active state must call
 * invalidateAll afterwards, or the earlier pairs come back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "manipulator/stated/oxSystemActiveBoundingBoxState.h"
#include "oxStatedSceneFixture.h"

using namespace OxStatedScene;

namespace {

using LinkId = OxSystemActiveBoundingBoxState::LinkId;
using Pairs = std::set<std::pair<LinkId, LinkId> >;
// The link number that stands for a manipulator's base. It equals -2 stored in 32 unsigned bits,
// which is why the shape keys below name the same base with -2.
unsigned int const kBase = 0xFFFFFFFEu;

// Makes comparisons independent of the order in which pairs are reported; a pair reported twice
// would count once. The two ids inside a pair are not reordered, so expected values must put the
// lower interval first.
Pairs asSet(OxSystemActiveBoundingBoxState::IntersectionList const& list) {
  return Pairs(list.begin(), list.end());
}

// A ball of radius 0.5 on link 0 at the arm's base, and the base's own ball
// far away along y so that bases stay out of the way.
OxIndividualManipulator oneLinkArm(std::string const& label, double baseBallY) {
  return arm({ball(OxVector(), 0.5)}, ball(OxVector(0.0, baseBallY, 0.0), 0.5), 0.0, label);
}

}  // namespace

// Ids go to the links of manipulator 0, then its base, then the links and base of manipulator 1.
// With two and three links that gives 0 to 2 and 3 to 6, seven in all.
TEST(OxSystemActiveBoundingBoxState, IntervalIdsRunManipulatorByManipulatorWithTheBaseLast) {
  OxCapsule const c = ball(OxVector(), 0.1);
  OxManipulatorSystem const system = systemOf({arm({c, c}, c, 1.0, "a"), arm({c, c, c}, c, 1.0, "b")});
  auto states = activeStatesOf({positionAt(OxVector(), {0, 0}), positionAt(OxVector(10, 0, 0), {0, 0, 0})});
  OxSystemActiveBoundingBoxState boxes;
  boxes.buildAABBDatabase(system, states);
  ASSERT_TRUE(boxes.isInitialized());
  std::vector<LinkId> const expected = {{0, 0}, {0, 1}, {0, kBase}, {1, 0}, {1, 1}, {1, 2}, {1, kBase}};
  EXPECT_EQ(boxes.intervalTable(), expected);
  // An entry holds a manipulator's first interval id and its number of links, so the base of the
  // second one is found at 3 + 3 = 6.
  EXPECT_EQ(boxes.manipulatorTable(), (std::vector<std::pair<unsigned int, unsigned int> >{{0, 2}, {3, 3}}));

  unsigned int id = 0;
  boxes.shapeKeyIDToIntervalID(OxShapeStateCacheKey(1, -2, 0), system, id);
  EXPECT_EQ(id, 6u);
  boxes.shapeKeyIDToIntervalID(OxShapeStateCacheKey(1, 1, 0), system, id);
  EXPECT_EQ(id, 4u);
  // An interval covers a whole link and knows no shape. The conversion back therefore replaces
  // both 9s with manipulator and link but must keep the shape number 4. Id 7, one past the last,
  // must change nothing.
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

// The two empty inputs differ: without active states nothing is built and the flag stays down, so
// the same object can still be built later, whereas an empty system counts as built and has no
// pairs.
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
  // A tolerance of 0.05 moves the faces of a link box out by 0.05. Two links then close 0.05 +
  // 0.05 = 0.1 of the 0.08 gap and meet. Link 0 of "a" alone closes 0.05 towards the body, whose
  // base box does not grow, so that pair stays out.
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

// Joints do not move a fixed base, but its placement in the state can still change and the box
// must follow. At x = 4.5 the centres are 0.5 apart with radii of 0.5, so the balls overlap;
// moving back to 5 apart must remove the pair.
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

// Two separate marks are at work. invalidateAll makes the next query box the positions again but
// keeps the interval table; clearing the initialised flag makes it rebuild the table for the
// system as it then is.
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
  // Arm "b" was moved to x = 5 above and the body stands there too, so link 0 of "b" meets the
  // body's base while "a" stays alone at the origin.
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
  // The box was replaced outside the usual update, so the sort is run by hand before the pairs are
  // read. The query then keeps that box because nothing has been marked stale.
  boxes.sortDatabase();
  EXPECT_EQ(asSet(boxes.intersectionList(system, states)), (Pairs{{{0, 0}, {1, 0}}}));
  // The held positions did not change, yet the hand-made box is replaced.
  boxes.invalidateAll();
  // If "a" were skipped because its position equals the one it was last boxed at, the pair would
  // remain. A hand update must therefore cancel that shortcut for its manipulator.
  EXPECT_TRUE(boxes.intersectionList(system, states).empty());
}

// Fourteen intervals take part: three arms with three links and a base, a table and a free body.
// At each of 40 steps the reported pairs must equal those found by testing all 14 * 13 / 2 = 91
// combinations, pairs within one arm included.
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
        // The argument is the growth of the whole extent, so a tolerance of 0.02 on both sides
        // makes 0.04. The base box below must stay as it is.
        b.enlarge(0.04);
        all.push_back({{i, j}, b});
      }
      OxAxisAlignedBoundingBox b;
      m.axisAlignedBoundingBoxInSystem(states[i].activePositionState(), b);
      all.push_back({{i, kBase}, b});
    }
    Pairs expected;
    // The list is in interval order and b starts after a, so the lower id comes first, as in the
    // reported pairs, and no box is tested against itself.
    for (unsigned int a = 0; a < all.size(); ++a)
      for (unsigned int b = a + 1; b < all.size(); ++b)
        if (all[a].second.testIntersection(all[b].second)) expected.insert({all[a].first, all[b].first});
    EXPECT_EQ(got, expected);
  }
}

namespace {

// The former box update, kept as the oracle: a manipulator is boxed again
// unless its joint count, its joint values and then its whole placement
// (operator==) equal those it was last boxed at; a fixed base again only
// when its frame changed.
struct FormerBoxes {
  std::vector<OxAxisAlignedBoundingBox> boxes;
  // The position at which each manipulator was last boxed. It needs one entry per manipulator
  // before box is called, because entries are assigned and not added.
  std::vector<OxPositionState> boxedAt;
  std::vector<OxCoordinateSystemTransformation> baseFrames;

  static bool same(OxPositionState const& a, OxPositionState const& b) {
    if (a.jointPositions().size() != b.jointPositions().size()) return false;
    for (unsigned int k = 0; k < a.jointPositions().size(); ++k)
      if (a.jointPositions()[k].value() != b.jointPositions()[k].value()) return false;
    return a.coordSysXForm() == b.coordSysXForm();
  }
  // Updates the boxes in place. With all set, stored positions and frames are ignored, which the
  // first call needs because no box or frame has been computed yet. The growth is applied to links
  // and not to bases.
  void box(OxManipulatorSystem const& system, OxXmlVectorType<OxManipulatorActiveState>& states, double grow,
           bool all) {
    unsigned int id = 0;
    for (unsigned int i = 0; i < system.manipulators().size(); ++i) {
      OxIndividualManipulator const& m = system.manipulators()[i];
      OxManipulatorActivePositionState& position = states[i].activePositionState();
      bool const skip = !all && same(position.positionState(), boxedAt[i]);
      if (!skip) boxedAt[i] = position.positionState();
      for (unsigned int j = 0; j < m.jointDof(); ++j, ++id) {
        // The loop header still advances id for a skipped manipulator. Leaving the loop here would
        // shift the boxes of the manipulators after it to wrong intervals.
        if (skip) continue;
        m.linkByIndex(j)->axisAlignedBoundingBoxInSystem(position, boxes[id]);
        boxes[id].enlarge(grow);
      }
      if (!skip) {
        OxCoordinateSystemTransformation const& frame = m.primaryFrameInSystem(position);
        if (all || !m.isFixedBase() || !(frame == baseFrames[i])) {
          baseFrames[i] = frame;
          m.axisAlignedBoundingBoxInSystem(position, boxes[id]);
        }
      }
      ++id;
    }
  }
};

// Compares bytes, so 0.0 and -0.0 differ here although == treats them as equal. This can reveal a
// box that was made again where the old one should have been kept.
bool sameBits(OxVector const& a, OxVector const& b) { return std::memcmp(&a, &b, sizeof(OxVector)) == 0; }

}  // namespace

TEST(OxSystemActiveBoundingBoxState, BoxesAreRedoneExactlyWhenTheFormerComparisonSaidSo) {
  // Two arms (one on a free base), a free body and a fixed one; each step
  // changes, per manipulator, nothing, one joint, one placement component,
  // the orientation, or a translation 0 into -0 (equal, so kept boxed).
  OxIndividualManipulator floatingArm =
      arm({boundedCapsule(OxVector(-0.4, 0, 0), OxVector(), 0.1), ball(OxVector(), 0.2)},
          ball(OxVector(), 0.2), 0.5, "floating");
  floatingArm.setIsFixedBase(false);
  OxManipulatorSystem const system = systemOf(
      {arm({ball(OxVector(), 0.2), boundedCapsule(OxVector(-0.3, 0, 0), OxVector(), 0.1)},
           boundedCapsule(OxVector(0, -0.2, 0), OxVector(0, 0.3, 0), 0.1), 0.5, "fixed"),
       floatingArm, floatingBody(boundedCapsule(OxVector(-0.2, 0, 0), OxVector(0.2, 0, 0), 0.1), "free"),
       body(ball(OxVector(), 0.3), "table")});
  unsigned int const n = system.manipulators().size();
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> pick(0, 5);
  std::vector<OxPositionState> p = {positionAt(OxVector(0, 0, 0), {0.3, -0.2}),
                                    positionAt(OxVector(0.5, 0, 0), {0.1, 0.4}),
                                    positionAt(OxVector(0, 0.4, 0), {}), positionAt(OxVector(0, 0, 0), {})};
  auto states = activeStatesOf(p);
  OxSystemActiveBoundingBoxState boxes;
  boxes.setTolerance(0.01);
  // The first query builds the table, whose size, 3 + 3 + 1 + 1 = 8, sets the number of boxes in
  // the oracle below.
  boxes.intersectionList(system, states);
  FormerBoxes former{std::vector<OxAxisAlignedBoundingBox>(boxes.intervalTable().size()), p,
                     std::vector<OxCoordinateSystemTransformation>(n)};
  former.box(system, states, 0.02, true);
  int redone = 0;
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    for (unsigned int i = 0; i < n; ++i) {
      OxPositionState& q = p[i];
      OxCoordinateSystemTransformation x = q.coordSysXForm();
      OxVector t = x.translation();
      switch (pick(gen)) {
        case 0:
          break;
        case 1:
          if (q.jointPositions().size() > 0)
            q.jointPositions()[step % q.jointPositions().size()].value() = u(gen);
          break;
        case 2:
          t[step % 3] = 0.3 * u(gen);
          x.setTranslation(t);
          break;
        case 3:
          x.setOrientation(OxOrientation::xRotation(u(gen)) * OxOrientation::zRotation(u(gen)));
          break;
        case 4:
          // A zero changes its sign and any other value becomes 0.0. Going from 0.0 to -0.0
          // changes bits but not the result of ==, so the old box must survive if nothing else
          // moved.
          t.z = t.z == 0.0 ? -t.z : 0.0;
          x.setTranslation(t);
          break;
        default:
          x.setTranslation(OxVector(0.3 * u(gen), 0.3 * u(gen), t.z));
          if (q.jointPositions().size() > 0) q.jointPositions()[0].value() = u(gen);
          break;
      }
      // Runs for case 0 as well, so a state equal to the held one is set again and must not lead
      // to a new box.
      q.setCoordSysXForm(x);
      states[i].setPositionState(q);
    }
    std::vector<OxAxisAlignedBoundingBox> const before = former.boxes;
    former.box(system, states, 0.02, false);
    // Counts boxes whose minimum changed its bits in this step. A box made again with the same
    // minimum is not counted, so the total is a lower bound.
    for (unsigned int id = 0; id < before.size(); ++id)
      redone += !sameBits(before[id].minimum(), former.boxes[id].minimum());
    boxes.invalidateAll();
    boxes.intersectionList(system, states);
    // getAABB only reads, but is not const.
    auto& engine = const_cast<OxIntervalIntersectionProcessor&>(boxes.engine());
    for (unsigned int id = 0; id < former.boxes.size(); ++id) {
      SCOPED_TRACE(id);
      ASSERT_TRUE(sameBits(engine.getAABB(id).minimum(), former.boxes[id].minimum()));
      ASSERT_TRUE(sameBits(engine.getAABB(id).maximum(), former.boxes[id].maximum()));
    }
  }
  // Enough boxes moved for the comparison to count.
  EXPECT_GT(redone, 400);
}

// The query comes before the copies, so the comparisons cover a built table, its boxes and one
// touching pair and do not merely match two empty objects.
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
