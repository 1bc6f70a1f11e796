/*
 * Checks what links and manipulators answer about collision, distance and line segments. The tests
 * build small systems from the fixture's helpers, place the bodies by an active state whose
 * entries follow the order of the manipulators, and name each body in a query by a cache key that
 * is its place in that order. The shapes are balls and unit boxes along the x axis, so expected
 * distances can be worked out by hand. Failed queries are checked by their return value together
 * with the text they print.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/actuators/oxLinkPointEvent.h"
#include "manipulator/model/oxManipulatorPointEvent.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "oxStatedSceneFixture.h"

using namespace OxStatedScene;

namespace {

OxVector const kZero(0.0, 0.0, 0.0);

/// Two bodies: a ball of radius 0.5 and a box of half extents 0.5, its
/// faces bounded by a capsule of radius 1 (level 1 of its chain), `gap`
/// apart along x.
struct Pair {
  OxManipulatorSystem system;
  OxSystemActiveState active;
  // The ball ends at x = 0.5 and the box, centred at 1 + gap, begins at 0.5 + gap, which leaves
  // `gap` between them. The capsule begins at x = gap, so its distance to the ball is gap - 0.5:
  // at gap 0.3 it overlaps by 0.2 while the box is still clear.
  explicit Pair(double gap) {
    OxBox box(OxCoordinateSystemTransformation(kZero), OxVector(0.5, 0.5, 0.5));
    // Both ends of the capsule coincide, which makes it a sphere. Radius 1 encloses the box, whose
    // corners lie about 0.87 from the centre.
    box.addExplicitBoundingVolume(capsule(OxVector(0, 0, 0), OxVector(0, 0, 0), 1.0));
    system = systemOf({body(ball(kZero, 0.5), "ball"), body(box, "box")});
    // The entries must stand in the order of the bodies above. The joint lists are empty because
    // neither body has a child link.
    active.setNonredundantState(stateOf({positionAt(kZero, {}), positionAt(OxVector(1.0 + gap, 0, 0), {})}));
  }
  OxIndividualManipulator const& first() const { return system.manipulators()[0]; }
  OxIndividualManipulator const& second() const { return system.manipulators()[1]; }
  bool intersect(unsigned int level, double tolerance) {
    return first().checkIntersect(second(), OxManipulatorStateCacheKey(0), OxManipulatorStateCacheKey(1),
                                  system, active, level, tolerance);
  }
};

}  // namespace

TEST(OxManipulatorLinkQueries, IntersectionWithinATolerance) {
  struct Case {
    char const* name;
    double gap;
    unsigned int level;
    double tolerance;
    bool expected;
  };
  // Level 0 tests the box itself (after the bounding capsule, at 0.5 less
  // than the box); level 1 stops at the capsule.
  Case const cases[] = {
      {"apart", 0.3, 0, 0.0, false},
      {"the tolerance apart (GJK precision)", 0.5, 0, 0.5 + 1e-9, true},
      {"just beyond the tolerance", 0.5, 0, 0.49, false},
      {"penetrating", -0.1, 0, 0.0, true},
      {"capsules overlap, boxes apart", 0.3, 1, 0.0, true},
      {"capsules apart", 0.6, 0, 0.1, false},
      {"capsules apart, fine level too", 0.6, 1, 0.1, false},
      {"capsules apart but within the tolerance", 0.6, 0, 0.65, true},
  };
  // The level decides the answer at gap 0.3: level 0 goes on to the box and finds 0.3 of space,
  // level 1 stops at the overlapping capsule and reports a hit.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Pair pair(c.gap);
    EXPECT_EQ(pair.intersect(c.level, c.tolerance), c.expected);
  }
}

TEST(OxManipulatorLinkQueries, DistancesAndWitnessPointsInTheSystemFrame) {
  Pair pair(0.3);
  OxVector w1, w2;
  // The qualified name selects the link's own version of the query, whatever the manipulator class
  // declares under that name.
  double const d = pair.first().OxManipulatorLink::distanceAndWitnessPointsTo(
      pair.second(), OxManipulatorStateCacheKey(0), OxManipulatorStateCacheKey(1), pair.system, pair.active,
      0.0, 0, false, w1, w2);
  EXPECT_NEAR(d, 0.3, 1e-9);
  EXPECT_TRUE(w1.approxEq(OxVector(0.5, 0, 0), 1e-6));
  // The box is centred at 1.3, so its near face lies at 1.3 - 0.5 = 0.8. In the box's own frame
  // the same point would be at -0.5.
  EXPECT_NEAR(w2.x, 0.8, 1e-6);
  EXPECT_NEAR(pair.first().OxManipulatorLink::distanceTo(pair.second(), OxManipulatorStateCacheKey(0),
                                                         OxManipulatorStateCacheKey(1), pair.system,
                                                         pair.active, 0.0, 0),
              0.3, 1e-9);
  // A link without a shape is no candidate: it is infinitely far, never 0.
  OxManipulatorLink bare;
  EXPECT_EQ(bare.distanceTo(pair.second(), OxManipulatorStateCacheKey(0), OxManipulatorStateCacheKey(1),
                            pair.system, pair.active, 0.0, 0),
            std::numeric_limits<double>::infinity());
}

TEST(OxManipulatorLinkQueries, MissingStatesOrPointersAreRefused) {
  Pair pair(0.3);
  OxSystemActiveState empty;
  Ox::PrintCapture capture;
  // The tolerance of 10 far exceeds the gap of 0.3, so a measured pair would count as colliding.
  // The false answer can therefore come only from the state that has no entries.
  EXPECT_FALSE(pair.first().checkIntersect(pair.second(), OxManipulatorStateCacheKey(0),
                                           OxManipulatorStateCacheKey(1), pair.system, empty, 0, 10.0));
  EXPECT_EQ(capture.text(), "OxManipulatorLink::checkIntersect-->Invalid Link Manipulator Pointer");
  capture.clear();
  OxVector w1, w2;
  // Key 7 names no manipulator in a system of two. The distance query then returns the failure
  // value instead of a number that could pass for a distance.
  EXPECT_EQ(pair.first().OxManipulatorLink::distanceAndWitnessPointsTo(
                pair.second(), OxManipulatorStateCacheKey(0), OxManipulatorStateCacheKey(7), pair.system,
                pair.active, 0.0, 0, false, w1, w2),
            OxShape::failedDistance());
  EXPECT_EQ(capture.text(), "OxManipulatorLink::distanceAndWitnessPointsTo-->NULL manipulator pointers");
}

TEST(OxManipulatorLinkQueries, SegmentHitsTheNearestLinkOfAnArm) {
  // Link 0 a ball at the base, link 1 a ball 2 further along x; the base's
  // own ball sits at x = 1.
  OxIndividualManipulator const chain =
      arm({ball(kZero, 0.25), ball(kZero, 0.25)}, ball(OxVector(1, 0, 0), 0.25), 2.0, "chain");
  OxManipulatorActiveState state;
  state.setPositionState(positionAt(kZero, {0, 0}));
  struct Case {
    char const* name;
    OxVector from;
    unsigned int link;
  };
  // Going along x from +5, the segment first meets link 1 at 2.25; from -5 it first meets link 0
  // at -0.25. The vertical segment at x = 1 passes between both links and meets the base's ball,
  // which is reported as 0xFFFFFFFE.
  Case const cases[] = {{"from the far side", OxVector(5, 0, 0), 1u},
                        {"from the near side", OxVector(-5, 0, 0), 0u},
                        {"from above the base", OxVector(1, 5, 0), 0xFFFFFFFEu}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // A new event for each case, so a hit left from the case before cannot satisfy the assertion.
    OxManipulatorPointEvent event;
    OxVector const to = c.link == 0xFFFFFFFEu ? OxVector(1, -5, 0) : OxVector(-c.from.x, 0, 0);
    chain.intersectLineSegmentWithManipulator(OxLineSegment(c.from, to), event, &state, 1);
    ASSERT_TRUE(event.isImpacted());
    EXPECT_EQ(event.linkID(), c.link);
  }
  // The same segment hit link 1 above; with a null state the event must stay without an impact.
  OxManipulatorPointEvent untouched;
  chain.intersectLineSegmentWithManipulator(OxLineSegment(OxVector(5, 0, 0), OxVector(-5, 0, 0)), untouched,
                                            nullptr, 1);
  EXPECT_FALSE(untouched.isImpacted());
}

// Two open meshes (box surfaces that do not count as convex) have no
// distance without bounding boxes: the query fails, and the link test must
// not read that as "apart". The meshes' facet tests answer at tolerance 0;
// above it the pair counts as colliding, with a message.
TEST(OxManipulatorLinkQueries, AFailedDistanceFallsBackToTheFacetTests) {
  OxBox const box(OxCoordinateSystemTransformation(kZero), OxVector(0.5, 0.5, 0.5));
  // The extent is copied so that its convex flag can be cleared. The cast is unchecked and relies
  // on a box holding a polyhedral extent.
  OxPolyPhysicalExtent surface(*static_cast<OxPolyPhysicalExtent const*>(box.physicalExtent()));
  surface.setIsConvex(false);
  struct Case {
    char const* name;
    double offset;
    double tolerance;
    bool expected;
    bool message;
  };
  // At offset 0.7 the cubes span -0.5 to 0.5 and 0.2 to 1.2, so their surfaces cross. At 2.0 they
  // are 1.0 apart, yet tolerance 0.1 still gives a collision, because no distance could be
  // measured.
  Case const cases[] = {
      {"surfaces crossing", 0.7, 0.0, true, false},
      {"surfaces apart", 2.0, 0.0, false, false},
      {"within a tolerance, unmeasured", 2.0, 0.1, true, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorSystem system = systemOf({body(surface, "a"), body(surface, "b")});
    OxSystemActiveState active;
    active.setNonredundantState(stateOf({positionAt(kZero, {}), positionAt(OxVector(c.offset, 0, 0), {})}));
    Ox::PrintCapture messages;
    EXPECT_EQ(system.manipulators()[0].checkIntersect(system.manipulators()[1], OxManipulatorStateCacheKey(0),
                                                      OxManipulatorStateCacheKey(1), system, active, 0,
                                                      c.tolerance),
              c.expected);
    EXPECT_EQ(
        messages.text().find("OxManipulatorLink::checkIntersect-->distance query failed: the pair counts "
                             "as colliding\n") != std::string::npos,
        c.message);
  }
}
