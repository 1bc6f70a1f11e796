/*
 * Tests the union and intersection extent expressions, the unary expression base and the shape
 * accumulator against hand-worked values, sampled surface points or the operands asked alone.
 * Small helpers build balls and a box and join two shapes into a numbered expression, which the
 * Expressions fixture then measures through ask(). Distance queries in one test share a proximity
 * state and the same two link keys, so invalidateAll() goes between queries about different pairs.
 * The XML tests write expressions through a container and read them back, or feed in documents
 * with bad children and compare the captured messages. A small wrapper class and a container that
 * knows its tag make the unary base concrete enough to be stored and read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxExtentExpressionBaseUnary.h"
#include "geometry/shapes/oxExtentIntersection.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/shapes/oxShapeAccumulator.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "tests/geometry/oxTestShapes.h"
#include "tests/support/oxSelfTestScratch.h"

using oxtest::TestProximityState;

namespace {

// The first shape of a query goes under (1, 0) and the second under (0, 0). The two differ so that
// the keys in a listed pair show which side each shape came from.
OxLinkStateCacheKey const theLink1(1, 0);
OxLinkStateCacheKey const theLink2(0, 0);
// Sphere-box pairs go through GJK: distances agree to about this, witness
// points to its square root.
double const theGjk = 1e-6;
double const theGjkPoint = 1e-3;

OxSphere ball(double x, double y, double z, double r) { return OxSphere(OxVector(x, y, z), r, 3); }

// The extents are half lengths: the box runs from -1 to 1 on each axis. The expected gaps below
// rest on this; a ball of radius 1 at x = -3 ends at -2 and so lies 1 away from the face at -1.
OxBox unitBox() { return OxBox(OxCoordinateSystemTransformation::identity(), OxVector(1, 1, 1)); }

// Gives the shapes in the tree their proximity indices, counting from 0, as a root without a
// parent. The map and the list are thrown away; what matters is the index left in the leaves,
// which becomes the last part of a shape's state key.
void number(OxShape& shape) {
  unsigned int next = 0;
  OxShape::ShapeByIdentifierMap byIdentifier;
  std::vector<OxShape*> shapes;
  shape.setIndexAndBackPointer(next, nullptr, byIdentifier, shapes);
}

// Builds a two-operand expression. The callers pass temporaries and go on using the result, which
// works because setLeft() and setRight() keep copies. Numbering comes last, since it has to walk
// both operands.
template <class Expression>
Expression expressionOf(OxShape const& a, OxShape const& b) {
  Expression e;
  e.setLeft(a);
  e.setRight(b);
  number(e);
  return e;
}

OxExtentUnion unionOf(OxShape const& a, OxShape const& b) { return expressionOf<OxExtentUnion>(a, b); }

OxExtentIntersection intersectionOf(OxShape const& a, OxShape const& b) {
  return expressionOf<OxExtentIntersection>(a, b);
}

/// Points spread evenly over a sphere's surface.
std::vector<OxVector> surfacePoints(OxSphere const& s, unsigned int n) {
  std::vector<OxVector> points;
  // The golden angle, about 2.4 radians. Turning by it from one point to the next keeps
  // neighbouring heights from lining up in columns.
  double const golden = M_PI * (3.0 - std::sqrt(5.0));
  for (unsigned int i = 0; i < n; ++i) {
    // Equal steps in z cut a sphere into bands of equal area, so one point per band is an even
    // spread. For n = 4 the heights are 0.75, 0.25, -0.25 and -0.75; the half step keeps the
    // points off the poles.
    double const z = 1.0 - 2.0 * (i + 0.5) / n;
    double const r = std::sqrt(1.0 - z * z);
    points.push_back(s.center() +
                     OxVector(r * std::cos(golden * i), r * std::sin(golden * i), z) * s.radius());
  }
  return points;
}

/// The least distance from the points (expression frame) to the box placed
/// by xf.
double nearestTo(OxBox const& box, OxCoordinateSystemTransformation const& xf,
                 std::vector<OxVector> const& points) {
  // xf takes box coordinates into the expression's frame, so the points need its inverse before
  // the box can measure them. A rigid motion leaves the distance unchanged.
  OxCoordinateSystemTransformation const back = xf.inverse();
  // This is also the result for an empty list, so callers must make sure there are points before
  // using it as an upper bound.
  double best = 1e300;
  for (OxVector const& p : points) best = std::min(best, box.distanceTo(back * p));
  return best;
}

// GoogleTest builds a fresh fixture for each test, so the state and the lists start clean there.
// Within one test they carry over from query to query.
struct Expressions : ::testing::Test {
  TestProximityState state{2, 2, 8};
  OxShape::ShapeKeyPairList pairs;
  std::vector<bool> flags;

  // Measures a against b, with xf placing b in a's frame. w1 comes back in a's frame and w2 in
  // b's, so the two compare only after xf * w2. The pair and flag lists are filled only when
  // collect is set.
  bool ask(OxShape const& a, OxShape const& b, OxCoordinateSystemTransformation const& xf, double& d,
           OxVector& w1, OxVector& w2, bool collect = false) {
    // The false after the state asks for witness points as well as the distance; passing true
    // there leaves w1 and w2 untouched.
    return a.distanceAndWitnessPointsQuery(b, theLink1, theLink2, xf, true, state, false, d, w1, w2,
                                           collect ? &pairs : nullptr, collect ? &flags : nullptr);
  }
};

// Unions.

TEST_F(Expressions, UnionAnswersWithItsNearerOperand) {
  // Sphere pairs have exact closed forms, so ties are ties.
  OxSphere const partner = ball(0, 0, 0, 1);
  // Gaps are centre distance minus both radii. With balls at 5 and -3 they are 5 - 2 = 3 and 3 - 2
  // = 1, so the ball at -3 answers with its point at -2. In the tie both gaps are 2 and the
  // witness must come from the right operand, so the comparison between operands may not be
  // changed to prefer the left one.
  struct Case {
    char const* name;
    double leftX, rightX, distance;
    OxVector nearOnUnion, nearOnPartner;
  } const cases[] = {
      {"right nearer", 5.0, -3.0, 1.0, OxVector(-2, 0, 0), OxVector(-1, 0, 0)},
      {"left nearer", -3.0, 5.0, 1.0, OxVector(-2, 0, 0), OxVector(-1, 0, 0)},
      {"tie goes right", 4.0, -4.0, 2.0, OxVector(-3, 0, 0), OxVector(-1, 0, 0)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxExtentUnion const u = unionOf(ball(c.leftX, 0, 0, 1), ball(c.rightX, 0, 0, 1));
    OxCoordinateSystemTransformation const xf;
    // The union as the first shape and as the partner.
    double d = 0;
    OxVector w1, w2;
    ASSERT_TRUE(ask(u, partner, xf, d, w1, w2));
    // Exact comparison is meant here: the inputs are small whole numbers and no iteration is
    // involved.
    EXPECT_EQ(d, c.distance);
    EXPECT_EQ(w1, c.nearOnUnion);
    EXPECT_EQ(w2, c.nearOnPartner);
    // The next query puts the same shapes under the opposite link keys, so nothing kept for the
    // earlier pairing may be reused.
    state.invalidateAll();
    // With the roles swapped the distance must stay the same and the two witness points must trade
    // places.
    ASSERT_TRUE(ask(partner, u, xf, d, w1, w2));
    EXPECT_EQ(d, c.distance);
    EXPECT_EQ(w1, c.nearOnPartner);
    EXPECT_EQ(w2, c.nearOnUnion);
    state.invalidateAll();
  }
  // Against a box, computed by the box.
  OxExtentUnion const u = unionOf(ball(5, 0, 0, 1), ball(-3, 0, 0, 1));
  double d = 0;
  OxVector w1, w2;
  // The left ball is 5 - 1 - 1 = 3 from the box and the right one 1, so the right one answers, now
  // with the tolerances of an iterative method.
  ASSERT_TRUE(ask(u, unitBox(), OxCoordinateSystemTransformation(), d, w1, w2));
  EXPECT_NEAR(d, 1.0, theGjk);
  EXPECT_TRUE(w1.approxEq(OxVector(-2, 0, 0), theGjkPoint));
  EXPECT_TRUE(w2.approxEq(OxVector(-1, 0, 0), theGjkPoint));
}

TEST_F(Expressions, UnionDistancesAgreeWithSampledOperands) {
  // The fixed seed makes one build repeat the same twenty placements. Another compiler or standard
  // library may draw different ones, since argument evaluation order and the distribution's
  // algorithm are not fixed by the standard, so the checks may not depend on particular values.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
  std::uniform_real_distribution<double> radius(0.3, 1.0);
  OxBox const box(OxCoordinateSystemTransformation::identity(), OxVector(0.5, 1.0, 1.5));
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    OxSphere const a = ball(coordinate(random), coordinate(random), coordinate(random), radius(random));
    OxSphere const b = ball(coordinate(random), coordinate(random), coordinate(random), radius(random));
    OxOrientation q;
    // The axis always has z = 1 before it is normalised, so it can't be a zero vector.
    q.setFromAngleAxis(coordinate(random),
                       OxVector(coordinate(random), coordinate(random), 1.0).unitVector());
    // The fixed height keeps the shapes apart under any rotation. The balls reach at most y = 3 +
    // 1 = 4, while the box has a half diagonal of about 1.87 and so stays above 6 - 1.87 = 4.13.
    OxCoordinateSystemTransformation const xf(OxVector(coordinate(random), 6.0, coordinate(random)), q);
    std::vector<OxVector> points = surfacePoints(a, 4000);
    std::vector<OxVector> const more = surfacePoints(b, 4000);
    points.insert(points.end(), more.begin(), more.end());
    double const sampled = nearestTo(box, xf, points);
    // Surface points give a gap but no penetration depth, so the comparison below makes sense only
    // for separated shapes. Placements at 0.05 or closer are left out.
    if (sampled <= 0.05) continue;
    OxExtentUnion const u = unionOf(a, b);
    double d = 0;
    OxVector w1, w2;
    ASSERT_TRUE(ask(u, box, xf, d, w1, w2));
    // The samples lie on the union, so their minimum can't fall below the true distance; the small
    // allowance is for rounding.
    EXPECT_LE(d, sampled + 1e-9);
    // From the other side the samples may miss the nearest point. With 4000 points on a ball of
    // radius 1 the spacing is about sqrt(4 * pi / 4000) = 0.056, hence the coarse tolerance.
    EXPECT_NEAR(d, sampled, 2e-2);
    // w2 is in the box's frame, so it is moved into the union's before the length of the gap is
    // taken.
    EXPECT_NEAR((xf * w2 - w1).mag(), d, 1e-6);
    // Either ball may have answered. The witness has to lie on the surface of one of them, so the
    // smaller of the two offsets is the one that must vanish.
    EXPECT_NEAR(std::min(std::fabs(a.distanceTo(w1)), std::fabs(b.distanceTo(w1))), 0.0, theGjk);
    state.invalidateAll();
  }
}

TEST_F(Expressions, PenetratingOperandIsListedInTheComputingShapesOrder) {
  OxBox const box = unitBox();
  // The left ball reaches in to x = 0.5, which is 0.5 behind the box's face at 1. The right one is
  // 8 - 1 - 1 = 6 away, so exactly one pair is in contact.
  OxExtentUnion const u = unionOf(ball(1.5, 0, 0, 1), ball(0, 8, 0, 1));
  double d = 0;
  OxVector w1, w2;
  ASSERT_TRUE(ask(u, box, OxCoordinateSystemTransformation(), d, w1, w2, true));
  EXPECT_LT(d, 0.0);
  ASSERT_EQ(pairs.size(), 1u);
  ASSERT_EQ(flags.size(), 1u);
  // The box computed the pair: its key comes first, the flag says so.
  EXPECT_EQ(pairs[0].first, OxShapeStateCacheKey(0, 0, static_cast<int>(box.proximityDatabaseIndex())));
  // The key is the link key (1, 0) of the union's side followed by the leaf's index 0. It names
  // the ball that penetrates, not the union around it.
  EXPECT_EQ(pairs[0].second, OxShapeStateCacheKey(1, 0, 0));
  EXPECT_TRUE(flags[0]);
  // Witness 1 is on the penetrating sphere, in the union's frame.
  EXPECT_NEAR(u.left()->distanceTo(w1), 0.0, 1e-6);
}

TEST_F(Expressions, OneOperandAnswersAsThatOperand) {
  // This partner is a ball, so the union and its lone operand are measured by the same closed form
  // and can be compared exactly.
  OxSphere const box = ball(0, 0.5, 0, 1);
  OxExtentUnion u;
  // The left side stays empty on purpose. Numbering and the query must both step over the null
  // operand and take the answer from the right one unchanged.
  u.setRight(ball(3, 0, 0, 1));
  number(u);
  double d = 0, alone = 0;
  OxVector w1, w2, v1, v2;
  ASSERT_TRUE(ask(u, box, OxCoordinateSystemTransformation(), d, w1, w2));
  state.invalidateAll();
  // The operand is asked for in place, so it keeps the index it got inside the union.
  ASSERT_TRUE(ask(*u.right(), box, OxCoordinateSystemTransformation(), alone, v1, v2));
  EXPECT_EQ(d, alone);
  EXPECT_EQ(w1, v1);
  EXPECT_EQ(w2, v2);
}

TEST_F(Expressions, DistanceOnlyLeavesTheWitnessPoints) {
  OxExtentUnion const u = unionOf(ball(5, 0, 0, 1), ball(-3, 0, 0, 1));
  OxSphere const partner = ball(0, 0, 0, 1);
  for (bool asPartner : {false, true}) {
    SCOPED_TRACE(asPartner);
    double d = 0;
    // Values that no correct answer would produce, so that a write to either point shows up.
    OxVector w1(7, 7, 7), w2(8, 8, 8);
    // The cast is needed for the conditional to compile: a sphere and a union have no common type
    // until one of them is seen as the base shape.
    OxShape const& first = asPartner ? static_cast<OxShape const&>(partner) : u;
    OxShape const& second = asPartner ? static_cast<OxShape const&>(u) : partner;
    ASSERT_TRUE(first.distanceQuery(second, theLink1, theLink2, OxCoordinateSystemTransformation(), true,
                                    state, d, nullptr, nullptr));
    EXPECT_EQ(d, 1.0);
    // Same pair again, now through the call that takes witness points but with the distance-only
    // flag set. The points passed in must come back as they were.
    ASSERT_TRUE(first.distanceAndWitnessPointsQuery(second, theLink1, theLink2,
                                                    OxCoordinateSystemTransformation(), true, state, true, d,
                                                    w1, w2, nullptr, nullptr));
    EXPECT_EQ(w1, OxVector(7, 7, 7));
    EXPECT_EQ(w2, OxVector(8, 8, 8));
    state.invalidateAll();
  }
}

// An expression without operands reports failure through the distance value and a printed message.
// The texts are compared in full, so a change of wording in the library has to be followed here.
TEST_F(Expressions, EmptyExpressionsAreNoContact) {
  OxExtentUnion const u;
  OxExtentIntersection const i;
  Ox::PrintCapture capture;
  EXPECT_EQ(u.distanceTo(OxVector(0, 0, 0)), OxShape::failedDistance());
  EXPECT_EQ(capture.text(), "OxExtentUnion::distance(pt)-->Null children\n");
  // Emptied so that the next comparison sees only the next message.
  capture.clear();
  EXPECT_EQ(i.distanceTo(OxLineSegment(OxVector(0, 0, 0), OxVector(1, 0, 0))), OxShape::failedDistance());
  EXPECT_EQ(capture.text(), "OxExtentIntersection::distance(ToOxShape)-->Null children\n");
  capture.clear();
  double d = 0;
  OxVector w1, w2;
  // The empty union is the partner here. The query still succeeds, but with a positive distance
  // and no pair, so a caller that tests for contact sees none.
  ASSERT_TRUE(ask(unitBox(), u, OxCoordinateSystemTransformation(), d, w1, w2, true));
  EXPECT_GT(d, 0.0);
  EXPECT_TRUE(pairs.empty());
  EXPECT_EQ(capture.text(), "distanceAndWitnessPointsQuery-->NULL Child Pointers\n");
  EXPECT_FALSE(u.checkIntersect(OxVector(0, 0, 0)));
}

TEST(OxExtentUnion, ConvexOnlyAsOneConvexOperand) {
  // Copies a ball's mesh while the temporary ball is still alive and then marks the copy as
  // non-convex, which gives an operand that differs from a convex one by its flag alone.
  OxPolyPhysicalExtent hollow(*static_cast<OxPolyPhysicalExtent const*>(ball(0, 0, 0, 1).physicalExtent()));
  hollow.setIsConvex(false);
  OxExtentUnion oneBall;
  oneBall.setLeft(ball(0, 0, 0, 1));
  OxExtentUnion oneHollow;
  oneHollow.setRight(hollow);
  OxExtentUnion nested;
  nested.setLeft(oneBall);
  // A union counts as convex only when it has a single operand that is itself convex, and a nested
  // union is judged by the same rule. Two operands give false even when they overlap, as at
  // centres 0 and 0.5 with radius 1, since the joined surface has a crease.
  struct Case {
    char const* name;
    OxExtentUnion shape;
    bool convex;
  };
  Case const cases[] = {
      {"empty", OxExtentUnion(), false},
      {"one convex operand", oneBall, true},
      {"one non-convex operand", oneHollow, false},
      {"a union of one convex operand", nested, true},
      {"two overlapping convex operands", unionOf(ball(0, 0, 0, 1), ball(0.5, 0, 0, 1)), false},
      {"two apart", unionOf(ball(0, 0, 0, 1), ball(5, 0, 0, 1)), false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shape.isConvex(), c.convex);
  }
}

TEST(OxExtentUnion, LeavesCountNumberAndSearch) {
  OxSphere const a = ball(0, 0, 0, 1), b = ball(3, 0, 0, 1), c = ball(6, 0, 0, 1), e = ball(9, 0, 0, 1);
  OxExtentUnion u;
  // The first two shapes fill left and right. After that the right operand is split into a union
  // of itself and the new shape: (A, B) plus C gives (A, (B, C)).
  for (OxSphere const* s : {&a, &b, &c, &e}) u.addShapeToUnion(*s);
  EXPECT_EQ(u.numShapesInUnion(), 4u);
  EXPECT_EQ(u.numberOfShapes(), 4u);
  // (A, (B, (C, D))).
  ASSERT_NE(dynamic_cast<OxExtentUnion const*>(u.right()), nullptr);
  EXPECT_TRUE(u.left()->equality(&a));
  auto const* inner = static_cast<OxExtentUnion const*>(u.right());
  EXPECT_TRUE(inner->left()->equality(&b));
  ASSERT_NE(dynamic_cast<OxExtentUnion const*>(inner->right()), nullptr);
  EXPECT_TRUE(static_cast<OxExtentUnion const*>(inner->right())->right()->equality(&e));
  // children() lists the nested unions as well as the leaves but not the root: four balls and two
  // inner unions make 6.
  EXPECT_EQ(u.children().size(), 6u);

  OxExtentUnion three;
  for (OxSphere const* s : {&a, &b, &c}) three.addShapeToUnion(*s);
  // The counter holds how many leaves have been passed so far. It goes in by reference and is
  // advanced by the search, so it has to be set again before each new one.
  unsigned int counter = 0;
  ASSERT_NE(three.getNthNonBoundingShape(2, counter), nullptr);
  // An assignment yields the variable itself, so it can be reset inside the call. Starting at 0
  // the leaves count as 0, 1, 2 and number 2 is C; starting at 1 they count as 1, 2, 3 and number
  // 2 is B.
  EXPECT_TRUE(three.getNthNonBoundingShape(2, counter = 0)->equality(&c));
  EXPECT_TRUE(three.getNthNonBoundingShape(2, counter = 1)->equality(&b));
  EXPECT_EQ(three.getNthNonBoundingShape(3, counter = 0), nullptr);

  // Numbering gives the leaves the indices; the union keeps its own.
  OxExtentUnion two = unionOf(a, b);
  unsigned int next = 0;
  OxShape::ShapeByIdentifierMap byIdentifier;
  std::vector<OxShape*> shapes;
  two.setIndexAndBackPointer(next, nullptr, byIdentifier, shapes);
  // next ends one past the last index given out. Two leaves move it from 0 to 2, and the union
  // takes none, nor does it enter the list of shapes.
  EXPECT_EQ(next, 2u);
  EXPECT_EQ(two.left()->proximityDatabaseIndex(), 0u);
  EXPECT_EQ(two.right()->proximityDatabaseIndex(), 1u);
  // The union and its left leaf both report 0 here, so an index alone doesn't tell an expression
  // from a leaf.
  EXPECT_EQ(two.proximityDatabaseIndex(), 0u);
  ASSERT_EQ(shapes.size(), 2u);

  // A bounding-level leaf is no plain shape.
  three.setBVHLevel(1);
  EXPECT_EQ(three.numNonBoundingShapesInUnion(), 0u);
  EXPECT_EQ(three.numBoundingShapesInUnion(), 3u);
}

// Adding a union to itself, directly or through the nested union that the
// new pair is split from, adds a copy of the whole union as it was.
TEST(OxExtentUnion, AddingItselfAddsAWholeCopy) {
  OxSphere const a = ball(0, 0, 0, 1), b = ball(3, 0, 0, 1), c = ball(6, 0, 0, 1);
  // Gives null for anything that isn't a union, null included, so the calls can be chained and
  // checked once at the end.
  auto const rightOf = [](OxShape const* shape) {
    auto const* u = dynamic_cast<OxExtentUnion const*>(shape);
    return u ? u->right() : nullptr;
  };
  // (A, B) becomes (A, (B, copy)).
  OxExtentUnion flat = unionOf(a, b);
  // The snapshot has to be taken first, as the addition changes the very object it copies from. A
  // copy made while the union is already being split would differ from this one.
  OxExtentUnion const flatBefore(flat);
  flat.addShapeToUnion(flat);
  OxShape const* flatCopy = rightOf(flat.right());
  ASSERT_NE(flatCopy, nullptr);
  EXPECT_TRUE(flatCopy->equality(&flatBefore));
  // ((A, B), C) becomes ((A, (B, copy)), C).
  OxExtentUnion nested = unionOf(unionOf(a, b), c);
  OxExtentUnion const nestedBefore(nested);
  nested.addShapeToUnion(nested);
  // Two steps down: nested.left() is (A, (B, copy)), its right operand is (B, copy), and the right
  // operand of that is the copy.
  OxShape const* nestedCopy = rightOf(rightOf(nested.left()));
  ASSERT_NE(nestedCopy, nullptr);
  EXPECT_TRUE(nestedCopy->equality(&nestedBefore));
  // Three shapes plus a copy of the same three.
  EXPECT_EQ(nested.numShapesInUnion(), 6u);
}

TEST(OxExtentUnion, MergedMeshAndCapsuleHoldEveryPlainShape) {
  OxExtentUnion u;
  // The balls don't touch each other, so no two meshes share a point. That is why each point must
  // occur in the merged mesh exactly once and the sizes must add up.
  OxSphere const spheres[] = {ball(0, 0, 0, 1), ball(4, 0, 0, 1), ball(0, 5, 0, 0.5)};
  for (OxSphere const& s : spheres) u.addShapeToUnion(s);
  OxBasePhysicalExtent const* mesh = u.physicalExtent();
  ASSERT_NE(mesh, nullptr);
  unsigned int expected = 0;
  for (OxSphere const& s : spheres) {
    OxBasePhysicalExtent const* own = s.physicalExtent();
    expected += own->points().size();
    for (OxVector const& p : own->points().vectorContainer()) {
      EXPECT_EQ(
          std::count(mesh->points().vectorContainer().begin(), mesh->points().vectorContainer().end(), p), 1);
    }
  }
  EXPECT_EQ(mesh->points().size(), expected);

  ASSERT_TRUE(u.addBoundingVolume(OxShape::OxCapsuleType));
  OxCapsule const* capsule = u.capsuleBoundingVolume();
  ASSERT_NE(capsule, nullptr);
  for (OxVector const& p : mesh->points().vectorContainer()) EXPECT_LE(capsule->distanceTo(p), 1e-9);
  // The radius is the greatest distance from the origin: the ball at y = 5 reaches 5 + 0.5 = 5.5,
  // more than the 4 + 1 = 5 of the ball at x = 4.
  EXPECT_NEAR(capsule->radius(), 5.5, 1e-6);
  // The request for a capsule goes down to the operands. The union itself gets no bounding volume
  // in its chain and offers its capsule through capsuleBoundingVolume() instead.
  EXPECT_EQ(u.lowerFidelityRepresentation(), nullptr);
  EXPECT_NE(u.left()->lowerFidelityRepresentation(), nullptr);
}

/// The farthest point from the origin of the merged mesh, and of the
/// meshes of the union's plain shapes as they are now.
double farthestMerged(OxExtentUnion const& shape) {
  double best = 0.0;
  for (OxVector const& p : shape.physicalExtent()->points().vectorContainer()) best = std::max(best, p.mag());
  return best;
}

double farthestOfLeaves(OxExtentUnion const& shape) {
  double best = 0.0;
  for (unsigned int i = 0; i < shape.numNonBoundingShapesInUnion(); ++i) {
    // Reset for every leaf, because the search advances it. The loop reads the leaves' own meshes,
    // so its result doesn't depend on the merged mesh it is compared with.
    unsigned int counter = 0;
    OxShape const* leaf = shape.getNthNonBoundingShape(i, counter);
    for (OxVector const& p : leaf->physicalExtent()->points().vectorContainer())
      best = std::max(best, p.mag());
  }
  return best;
}

TEST(OxExtentUnion, MeshAndCapsuleFollowEveryChangeOfTheOperands) {
  OxExtentUnion u = unionOf(ball(0, 0, 0, 1), ball(2, 0, 0, 1));
  // Asking for the mesh and the capsule before any change matters: it gives each later step an
  // earlier result that would be out of date if it were kept.
  ASSERT_NEAR(farthestMerged(u), 3.0, 1e-9);
  ASSERT_NEAR(u.capsuleBoundingVolume()->radius(), 3.0, 1e-9);
  // The steps build on each other. The farthest point starts at 2 + 1 = 3, becomes 5 + 1 = 6 with
  // the new right ball and 9 + 1 = 10 with the added one. An operation that changes operands needs
  // a row here.
  struct Step {
    char const* name;
    void (*change)(OxExtentUnion&);
  } const steps[] = {
      {"setRight", [](OxExtentUnion& s) { s.setRight(ball(5, 0, 0, 1)); }},
      {"addShapeToUnion", [](OxExtentUnion& s) { s.addShapeToUnion(ball(0, 9, 0, 1)); }},
      {"scaleBy", [](OxExtentUnion& s) { s.scaleBy(0.5); }},
      {"transformBy",
       [](OxExtentUnion& s) { s.transformBy(OxCoordinateSystemTransformation(OxVector(0, 0, 20))); }},
      {"setLeft", [](OxExtentUnion& s) { s.setLeft(ball(0, 0, -40, 2)); }},
      {"assignment", [](OxExtentUnion& s) { s = unionOf(ball(0, 0, 0, 0.5), ball(0, 0, 0, 0.25)); }},
  };
  for (Step const& step : steps) {
    SCOPED_TRACE(step.name);
    double const before = farthestMerged(u);
    step.change(u);
    double const now = farthestOfLeaves(u);
    // Makes sure the step really moved the farthest point; otherwise an outdated mesh would pass
    // the next check unnoticed.
    EXPECT_NE(now, before);
    EXPECT_EQ(farthestMerged(u), now);
    EXPECT_NEAR(u.capsuleBoundingVolume()->radius(), now, 1e-9);
  }
  // Reading replaces the operands as well.
  OxShapeContainer container;
  container.setTopElement(unionOf(ball(0, 0, 0, 7), ball(0, 0, 0, 1)));
  std::string text;
  ASSERT_TRUE(container.writeToBuffer(text, OxGeom::OxShapeContainerToken));
  OxShapeContainer target;
  target.setTopElement(u);
  // The mesh is asked for before reading, for the same reason as above. The document's larger ball
  // has radius 7, so the merged mesh must then reach 7.
  ASSERT_NE(target.topElement()->physicalExtent(), nullptr);
  ASSERT_TRUE(target.readFromBuffer(text));
  EXPECT_NEAR(farthestMerged(static_cast<OxExtentUnion const&>(*target.topElement())), 7.0, 1e-9);
}

TEST(OxExtentUnion, SupportPointIsTheHullsAndChecksUseTheOperands) {
  OxExtentUnion const u = unionOf(ball(-3, 0, 0, 1), ball(3, 0, 0, 1));
  // The support point is that of the hull around both balls, which runs from x = -4 to 4. The
  // checks below go to the operands instead, so the origin lies inside the hull but in the gap
  // between the balls and counts as outside.
  EXPECT_TRUE(u.supportPoint(OxVector(1, 0, 0)).approxEq(OxVector(4, 0, 0), 1e-12));
  EXPECT_TRUE(u.supportPoint(OxVector(-1, 0, 0)).approxEq(OxVector(-4, 0, 0), 1e-12));
  EXPECT_TRUE(u.checkIntersect(OxVector(3, 0.5, 0)));
  EXPECT_FALSE(u.checkIntersect(OxVector(0, 0, 0)));
  EXPECT_TRUE(u.checkIntersect(OxLineSegment(OxVector(3, -5, 0), OxVector(3, 5, 0))));
  EXPECT_FALSE(u.checkIntersect(OxLineSegment(OxVector(0, -5, 0), OxVector(0, 5, 0))));
  TestProximityState state(2, 2, 4);
  OxShapeProximityDescriptor const descriptor(OxShapeStateCacheKey(1, 0, 0), OxShapeStateCacheKey(0, 0, 0));
  OxBox const box = unitBox();
  // Moved to x = 4.5 the box starts at 3.5 and the right ball ends at 4, so they overlap. At the
  // origin it ends at 1 and both balls start 2 away, so it is clear although it lies inside the
  // hull.
  EXPECT_TRUE(u.checkIntersect(box, OxCoordinateSystemTransformation(OxVector(4.5, 0, 0)), descriptor, state,
                               nullptr));
  EXPECT_FALSE(
      u.checkIntersect(box, OxCoordinateSystemTransformation(OxVector(0, 0, 0)), descriptor, state, nullptr));
  OxShapePointEvent event;
  u.intersectLineSegment(OxLineSegment(OxVector(10, 0, 0), OxVector(-10, 0, 0)), event);
  ASSERT_TRUE(event.isImpacted());
  // The segment comes in from x = 10 and first meets the right ball at x = 4, so the hit is 10 - 4
  // = 6 along it.
  EXPECT_NEAR(event.distance(), 6.0, 1e-12);
}

// Intersections.

TEST_F(Expressions, IntersectionIsNeverNearerThanEitherOperand) {
  OxBox const box = unitBox();
  // Operands at distances 1 and 3 from the box: the intersection is at least 3 away.
  OxExtentIntersection const i = intersectionOf(ball(-3, 0, 0, 1), ball(5, 0, 0, 1));
  OxShapeProximityDescriptor const descriptor(OxShapeStateCacheKey(1, 0, 0), OxShapeStateCacheKey(0, 0, 0));
  EXPECT_NEAR(i.distanceTo(box, OxCoordinateSystemTransformation(), descriptor, state), 3.0, theGjk);
  double d = 0;
  OxVector w1, w2;
  ASSERT_TRUE(ask(i, box, OxCoordinateSystemTransformation(), d, w1, w2));
  EXPECT_NEAR(d, 3.0, theGjk);
  // The witness belongs to the farther ball, whose near side is at 5 - 1 = 4.
  EXPECT_TRUE(w1.approxEq(OxVector(4, 0, 0), theGjkPoint));
  state.invalidateAll();
  ASSERT_TRUE(ask(box, i, OxCoordinateSystemTransformation(), d, w1, w2));
  EXPECT_NEAR(d, 3.0, theGjk);
  // The check asks both operands.
  OxExtentIntersection const lens = intersectionOf(ball(1.2, 0, 0, 0.5), ball(1.6, 0, 0, 0.8));
  EXPECT_TRUE(lens.checkIntersect(box, OxCoordinateSystemTransformation(), descriptor, state, nullptr));
  OxExtentIntersection const clear = intersectionOf(ball(1.2, 0, 0, 0.5), ball(2.5, 0, 0, 1.4));
  EXPECT_FALSE(clear.checkIntersect(box, OxCoordinateSystemTransformation(), descriptor, state, nullptr));
  OxExtentIntersection right;
  right.setRight(ball(5, 0, 0, 1));
  // With one operand the result is that operand's own, 5 - 1 = 4. The full intersection gives 4 as
  // well, from max(3 - 1, 5 - 1).
  EXPECT_NEAR(right.distanceTo(OxVector(0, 0, 0)), 4.0, 1e-12);
  EXPECT_NEAR(i.distanceTo(OxVector(0, 0, 0)), 4.0, 1e-12);
}

TEST_F(Expressions, IntersectionDistancesBoundTheSampledLens) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> offset(-0.8, 0.8);
  std::uniform_real_distribution<double> far(3.0, 5.0);
  OxBox const box(OxCoordinateSystemTransformation::identity(), OxVector(1.0, 0.5, 0.7));
  int exact = 0;
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    // Two overlapping balls: a lens.
    OxSphere const a = ball(offset(random), offset(random), offset(random), 1.0);
    // The centres differ by at most 0.96 along x and 0.16 along y and z, less than 1 in all. That
    // is below the radii's sum of 2, so the balls overlap in every trial.
    OxSphere const b = ball(a.center().x + 0.8 + 0.2 * offset(random), a.center().y + 0.2 * offset(random),
                            a.center().z + 0.2 * offset(random), 1.0);
    OxOrientation q;
    q.setFromAngleAxis(offset(random) * 3.0, OxVector(offset(random), 1.0, offset(random)).unitVector());
    OxCoordinateSystemTransformation const xf(OxVector(far(random), offset(random), offset(random)), q);
    std::vector<OxVector> lens;
    for (OxVector const& p : surfacePoints(a, 6000)) {
      // The lens is bounded by the part of each sphere that lies inside the other ball, so the
      // points of one are filtered by the other.
      if (b.distanceTo(p) <= 0.0) lens.push_back(p);
    }
    for (OxVector const& p : surfacePoints(b, 6000)) {
      if (a.distanceTo(p) <= 0.0) lens.push_back(p);
    }
    // Without this stop an empty lens would make the sampled distance 1e300 and the upper check
    // below could not fail.
    ASSERT_FALSE(lens.empty());
    double const sampled = nearestTo(box, xf, lens);
    OxExtentIntersection const i = intersectionOf(a, b);
    double d = 0, dA = 0, dB = 0;
    OxVector w1, w2;
    ASSERT_TRUE(ask(i, box, xf, d, w1, w2));
    state.invalidateAll();
    ASSERT_TRUE(ask(a, box, xf, dA, w1, w2));
    state.invalidateAll();
    ASSERT_TRUE(ask(b, box, xf, dB, w1, w2));
    state.invalidateAll();
    // The answer is held from both sides: no less than either ball's distance, and no more than
    // the distance to actual points of the lens.
    EXPECT_GE(d, std::max(dA, dB) - theGjk);
    EXPECT_LE(d, sampled + 1e-9);
    // Where the farther ball's nearest point lies in the nearer one, the
    // bound is the distance itself.
    if (std::fabs(d - sampled) < 2e-2) ++exact;
  }
  // At least one trial must reach the lens's distance; otherwise a bound that is far too low would
  // go unnoticed.
  EXPECT_GT(exact, 0);
}

TEST_F(Expressions, IntersectionKeepsNoPairOfAnOperandAloneInContact) {
  OxBox const box = unitBox();
  // The left ball dips into the box, the right one stays clear of it.
  OxExtentIntersection const i = intersectionOf(ball(1.5, 0, 0, 1), ball(3.2, 0, 0, 1));
  double d = 0;
  OxVector w1, w2;
  ASSERT_TRUE(ask(i, box, OxCoordinateSystemTransformation(), d, w1, w2, true));
  EXPECT_NEAR(d, 1.2, theGjk);
  EXPECT_TRUE(pairs.empty());
  EXPECT_TRUE(flags.empty());
  // Both in contact: the pairs stay.
  state.invalidateAll();
  // These balls begin at 0.5 and 0.2, both behind the face at 1, so each contributes a pair.
  OxExtentIntersection const both = intersectionOf(ball(1.5, 0, 0, 1), ball(1.2, 0, 0, 1));
  ASSERT_TRUE(ask(both, box, OxCoordinateSystemTransformation(), d, w1, w2, true));
  EXPECT_LT(d, 0.0);
  EXPECT_EQ(pairs.size(), 2u);
}

TEST_F(Expressions, IntersectionIsNoConvexShapeToTheMeshPath) {
  // A convex mesh partner goes to GJK; the intersection is taken apart
  // instead of being measured from the origin.
  OxSphere const source = ball(0, 0, 0, 1);
  OxPolyPhysicalExtent mesh(*static_cast<OxPolyPhysicalExtent const*>(source.physicalExtent()));
  mesh.setIsConvex(true);
  mesh.init();
  OxExtentIntersection const i = intersectionOf(ball(4, 0, 0, 1), ball(5, 0, 0, 1));
  EXPECT_FALSE(i.isConvex());
  double d = 0;
  OxVector w1, w2;
  ASSERT_TRUE(ask(mesh, i, OxCoordinateSystemTransformation(), d, w1, w2));
  // The balls are 2 and 3 away from the source and the larger gap counts. The tolerance is wide
  // because the partner is a faceted mesh of the ball, not the ball itself.
  EXPECT_NEAR(d, 3.0, 1e-2);
  EXPECT_GT(d, 2.5);
}

TEST(OxExtentIntersection, BoundingVolumesTakeIndicesOfTheirOwn) {
  OxExtentIntersection lens;
  lens.setLeft(ball(0, 0, 0, 1));
  lens.setRight(ball(1, 0, 0, 1));
  lens.addExplicitBoundingVolume(ball(0.5, 0, 0, 2));
  lens.addExplicitBoundingVolume(ball(0.5, 0, 0, 3));
  // Operands and bounding volumes draw from the same counter: two of each leave it at 4. The
  // intersection takes no index and isn't listed.
  unsigned int next = 0;
  OxShape::ShapeByIdentifierMap byIdentifier;
  std::vector<OxShape*> shapes;
  lens.setIndexAndBackPointer(next, nullptr, byIdentifier, shapes);
  std::set<unsigned int> indices{lens.left()->proximityDatabaseIndex(),
                                 lens.right()->proximityDatabaseIndex()};
  // Walks the chain of volumes downwards. insert() reports false for an index already taken, by an
  // operand or by an earlier volume.
  for (OxShape const* v = lens.lowerFidelityRepresentation(); v; v = v->lowerFidelityRepresentation())
    EXPECT_TRUE(indices.insert(v->proximityDatabaseIndex()).second) << v->proximityDatabaseIndex();
  EXPECT_EQ(indices.size(), 4u);
  EXPECT_EQ(next, 4u);
  EXPECT_EQ(shapes.size(), 4u);
}

TEST(OxExtentIntersection, PointsAndSegmentsMeetBothOperands) {
  // Along x the left ball ends at 1 and the right one begins at 0.5, so the lens covers 0.5 to 1.
  // The origin and the line at x = -0.2 meet the left ball only and therefore miss the lens.
  OxExtentIntersection const lens = intersectionOf(ball(0, 0, 0, 1), ball(1.5, 0, 0, 1));
  EXPECT_TRUE(lens.checkIntersect(OxVector(0.75, 0, 0)));
  EXPECT_FALSE(lens.checkIntersect(OxVector(0, 0, 0)));
  EXPECT_TRUE(lens.checkIntersect(OxLineSegment(OxVector(0.75, -2, 0), OxVector(0.75, 2, 0))));
  EXPECT_FALSE(lens.checkIntersect(OxLineSegment(OxVector(-0.2, -2, 0), OxVector(-0.2, 2, 0))));

  struct Case {
    char const* name;
    OxSphere a, b;
    bool impacted;
    double distance;
  } const cases[] = {
      // A from 1 to 4, B from 2 to 6 along x: both from 2 on.
      {"overlap", ball(2.5, 0, 0, 1.5), ball(4, 0, 0, 2), true, 2.0},
      // A from 1 to 1.5, B from 2: never both.
      {"apart", ball(1.25, 0, 0, 0.25), ball(4, 0, 0, 2), false, 0.0},
  };
  // It starts at the origin and runs along x, so a distance along it is simply the x coordinate of
  // the hit.
  OxLineSegment const segment(OxVector(0, 0, 0), OxVector(10, 0, 0));
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxShapePointEvent event;
    intersectionOf(c.a, c.b).intersectLineSegment(segment, event);
    EXPECT_EQ(event.isImpacted(), c.impacted);
    if (c.impacted) {
      EXPECT_NEAR(event.distance(), c.distance, 1e-12);
    }
  }
  // An event that already holds a nearer hit must stay as it is: the lens is met at 2, behind the
  // 0.5 recorded before.
  OxShapePointEvent nearer;
  nearer.setDistance(0.5);
  nearer.setIsImpacted(true);
  intersectionOf(cases[0].a, cases[0].b).intersectLineSegment(segment, nearer);
  EXPECT_EQ(nearer.distance(), 0.5);
}

TEST(OxExtentIntersection, OwnershipCountsAndCopies) {
  OxExtentIntersection i;
  i.setLeft(ball(0, 0, 0, 1));
  i.setRight(unionOf(ball(1, 0, 0, 1), ball(2, 0, 0, 1)));
  // Nested expressions are counted by their leaves: one ball on the left and two in the union on
  // the right.
  EXPECT_EQ(i.numberOfShapes(), 3u);
  OxExtentIntersection const copy(i);
  EXPECT_TRUE(copy.equality(&i));
  // Copies are deep: equal in content but with operands of their own. This is why the copy can
  // still be used after i is emptied below.
  EXPECT_NE(copy.left(), i.left());
  // An expression never equals one of another kind, here a union.
  EXPECT_FALSE(i.equality(&static_cast<OxExtentUnion const&>(*i.right())));
  i = OxExtentIntersection();
  EXPECT_EQ(i.left(), nullptr);
  EXPECT_EQ(i.right(), nullptr);
  EXPECT_EQ(i.numberOfShapes(), 0u);
  Ox::PrintCapture capture;
  // An intersection has no support point or mesh of its own and answers with the zero vector and
  // an empty but non-null mesh, so callers must not read either as real geometry.
  EXPECT_EQ(copy.supportPoint(OxVector(1, 0, 0)), OxVector::zeroVector());
  EXPECT_EQ(copy.physicalExtent()->points().size(), 0u);
}

// XML.

TEST(OxExtentExpressions, DocumentsRoundTrip) {
  struct Case {
    char const* name;
    std::unique_ptr<OxShape> shape;
  };
  // Filled by push_back because the cases hold unique_ptrs: a braced initializer list would have
  // to copy them.
  std::vector<Case> cases;
  cases.push_back({"union", std::make_unique<OxExtentUnion>(OxExtentUnion::testObject())});
  cases.push_back({"union2", std::make_unique<OxExtentUnion>(OxExtentUnion::testObject2())});
  cases.push_back(
      {"intersection", std::make_unique<OxExtentIntersection>(OxExtentIntersection::testObject())});
  auto bounded = std::make_unique<OxExtentUnion>(OxExtentUnion::testObject());
  bounded->addExplicitBoundingVolume(ball(0, 0, 0, 9));
  cases.push_back({"union with a bounding volume", std::move(bounded)});
  auto mixed = std::make_unique<OxExtentIntersection>();
  mixed->setLeft(OxExtentUnion::testObject());
  mixed->setRight(ball(0, 1, 0, 2));
  cases.push_back({"mixed", std::move(mixed)});
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxShapeContainer container;
    container.setTopElement(*c.shape);
    std::string text;
    ASSERT_TRUE(container.writeToBuffer(text, OxGeom::OxShapeContainerToken));
    OxShapeContainer back;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_EQ(back, container);
    std::string again;
    // Writing again and comparing the text also catches differences that the shapes' equality
    // might not look at.
    ASSERT_TRUE(back.writeToBuffer(again, OxGeom::OxShapeContainerToken));
    EXPECT_EQ(again, text);
  }
  {
    // The inner block limits the scratch folder's life to the two self tests.
    OxScratchFolder const scratch;
    EXPECT_TRUE(OxExtentUnion().selfTest());
    EXPECT_TRUE(OxExtentIntersection().selfTest());
  }
}

TEST(OxExtentExpressions, IntersectionDocumentHoldsOnlyItsOperands) {
  OxShapeContainer container;
  container.setTopElement(intersectionOf(ball(0, 0, 0, 1), ball(1, 0, 0, 1)));
  std::string text;
  ASSERT_TRUE(container.writeToBuffer(text, OxGeom::OxShapeContainerToken));
  // Counts opening tags as written, with no prefix or attributes; a closing tag doesn't match
  // because of its slash.
  auto count = [&text](std::string const& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<sphere>"), 2);
  // Only the spheres carry shape members.
  EXPECT_EQ(count("<detailLevel>"), 2);
  // Nothing but white space between the intersection's tag and its first
  // operand.
  std::size_t const open = text.find("<extentIntersection>");
  ASSERT_NE(open, std::string::npos);
  // 20 is the length of "<extentIntersection>", so the piece starts right after the tag.
  std::string const between = text.substr(open + 20, text.find("<sphere>") - open - 20);
  EXPECT_EQ(between.find_first_not_of(" \t\r\n"), std::string::npos) << between;

  // A third shape element is the bounding volume.
  std::string const ns = OxGeom::OxGeomNamespace;
  // Position decides the role: radius 1 becomes the left operand, 2 the right one and 3 the
  // bounding volume. The radii differ so that the checks can tell them apart.
  std::string const three = "<mn:shapeContainer xmlns:mn=\"" + ns +
                            "\"><mn:extentIntersection><mn:sphere><mn:radius>1</mn:radius></mn:sphere>"
                            "<mn:sphere><mn:radius>2</mn:radius></mn:sphere>"
                            "<mn:sphere><mn:radius>3</mn:radius></mn:sphere></mn:extentIntersection>"
                            "</mn:shapeContainer>";
  OxShapeContainer read;
  ASSERT_TRUE(read.readFromBuffer(three));
  auto const* i = dynamic_cast<OxExtentIntersection const*>(read.topElement());
  ASSERT_NE(i, nullptr);
  ASSERT_NE(i->left(), nullptr);
  ASSERT_NE(i->right(), nullptr);
  auto const* volume = dynamic_cast<OxSphere const*>(i->lowerFidelityRepresentation());
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->radius(), 3.0);
  EXPECT_EQ(volume->higherFidelityRepresentation(), i);

  // An element that makes no shape takes no operand's place, and makes the
  // read false.
  std::string const unknown = "<mn:extentUnion xmlns:mn=\"" + ns +
                              "\"><mn:extentDifference/><mn:sphere><mn:radius>1</mn:radius>"
                              "</mn:sphere><mn:sphere><mn:radius>2</mn:radius></mn:sphere></mn:extentUnion>";
  Ox::PrintCapture capture;
  OxExtentUnion u;
  // An expression without a container refuses its children, so the union borrows one before it
  // reads on its own.
  u.setContainer(&read);
  EXPECT_FALSE(u.readFromBuffer(unknown));
  ASSERT_NE(u.left(), nullptr);
  ASSERT_NE(u.right(), nullptr);
  EXPECT_EQ(static_cast<OxSphere const*>(u.left())->radius(), 1.0);
  EXPECT_EQ(static_cast<OxSphere const*>(u.right())->radius(), 2.0);
  EXPECT_EQ(u.lowerFidelityRepresentation(), nullptr);
}

// A nested shape of no known kind, or one that its own read refuses, makes
// the read false as a top-level one does: it is reported and dropped, what
// is around it is read.
TEST(OxExtentExpressions, NestedShapesOfNoKindOrRefusedFailTheRead) {
  std::string const ns = OxGeom::OxGeomNamespace;
  // The extra text goes inside the sphere's element, after the radius, which allows a bounding
  // volume nested in a sphere.
  auto sphere = [](char const* radius, char const* extra = "") {
    return std::string("<mn:sphere><mn:radius>") + radius + "</mn:radius>" + extra + "</mn:sphere>";
  };
  // A sphere that is well formed and of a known kind but fails its own read, because of its detail
  // level.
  std::string const refused =
      "<mn:sphere><mn:radius>5</mn:radius><mn:detailLevel>99</mn:detailLevel></mn:sphere>";
  // Gives -1 for null or for anything but a sphere, a value no radius in the cases has, so a check
  // can fail without dereferencing null.
  auto radius = [](OxShape const* s) {
    auto const* ball = dynamic_cast<OxSphere const*>(s);
    return ball ? ball->radius() : -1.0;
  };
  struct Case {
    char const* name;
    std::string body;  // inside the shape's element
    char const* kind;  // "union", "intersection" or "sphere"
    char const* message;
    std::function<void(OxShape const&)> check;
  };
  // A dropped child leaves no gap behind. With a refused sphere followed by one of radius 2, the
  // latter becomes the left operand and the right stays null. A refused third shape leaves both
  // operands and no volume.
  Case const cases[] = {
      {"union operand of no kind",
       "<mn:noSuchShape><mn:radius>3</mn:radius></mn:noSuchShape>" + sphere("1") + sphere("2"), "union",
       "\"noSuchShape\" tag not registered",
       [&](OxShape const& s) {
         auto const& u = static_cast<OxExtentUnion const&>(s);
         EXPECT_EQ(radius(u.left()), 1.0);
         EXPECT_EQ(radius(u.right()), 2.0);
       }},
      {"union operand refused", refused + sphere("2"), "union", "detail level 99 above the highest",
       [&](OxShape const& s) {
         auto const& u = static_cast<OxExtentUnion const&>(s);
         EXPECT_EQ(radius(u.left()), 2.0);
         EXPECT_EQ(u.right(), nullptr);
       }},
      {"union volume refused", sphere("1") + sphere("2") + refused, "union",
       "detail level 99 above the highest",
       [&](OxShape const& s) {
         EXPECT_EQ(radius(static_cast<OxExtentUnion const&>(s).right()), 2.0);
         EXPECT_EQ(s.lowerFidelityRepresentation(), nullptr);
       }},
      {"intersection operand of no kind", sphere("1") + "<mn:noSuchShape/>" + sphere("2"), "intersection",
       "\"noSuchShape\" tag not registered",
       [&](OxShape const& s) {
         EXPECT_EQ(radius(static_cast<OxExtentIntersection const&>(s).right()), 2.0);
       }},
      {"nested union operand refused",
       "<mn:extentUnion>" + refused + sphere("2") + "</mn:extentUnion>" + sphere("3"), "union",
       "detail level 99 above the highest",
       [&](OxShape const& s) {
         // The inner union failed its read: it is dropped, the sphere after
         // it takes its place.
         EXPECT_EQ(radius(static_cast<OxExtentUnion const&>(s).left()), 3.0);
       }},
      {"bounding volume of no kind", "<mn:radius>1</mn:radius><mn:noSuchShape/>", "sphere",
       "\"noSuchShape\" tag not registered",
       [&](OxShape const& s) {
         EXPECT_EQ(radius(&s), 1.0);
         EXPECT_EQ(s.lowerFidelityRepresentation(), nullptr);
       }},
      {"bounding volume refused", "<mn:radius>1</mn:radius>" + refused, "sphere",
       "detail level 99 above the highest",
       [&](OxShape const& s) { EXPECT_EQ(s.lowerFidelityRepresentation(), nullptr); }},
      {"refused volume of a volume", "<mn:radius>1</mn:radius>" + sphere("2", refused.c_str()), "sphere",
       "detail level 99 above the highest",
       [&](OxShape const& s) {
         // The middle volume failed through its own volume: both go.
         EXPECT_EQ(s.lowerFidelityRepresentation(), nullptr);
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxShapeContainer container;
    std::unique_ptr<OxShape> shape;
    std::string token;
    if (std::string(c.kind) == "union") {
      shape = std::make_unique<OxExtentUnion>();
      token = "extentUnion";
    } else if (std::string(c.kind) == "intersection") {
      shape = std::make_unique<OxExtentIntersection>();
      token = "extentIntersection";
    } else {
      shape = std::make_unique<OxSphere>();
      token = "sphere";
    }
    shape->setContainer(&container);
    std::string const body = "<mn:" + token + " xmlns:mn=\"" + ns + "\">" + c.body + "</mn:" + token + ">";
    Ox::PrintCapture capture;
    EXPECT_FALSE(shape->readFromBuffer(body));
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    // The read returned false, yet the shape holds what was read around the bad child. A caller
    // that goes by the contents alone would not notice the failure.
    c.check(*shape);
    // In a container the whole shape is refused, as any refused child.
    OxShapeContainer held;
    // The same body under a container behaves differently: nothing of the new shape is taken over
    // and the previous top element, recognised by its radius of 7, stays in place.
    held.setTopElement(OxSphere(OxVector(), 7.0, 0));
    EXPECT_FALSE(held.readFromBuffer("<mn:shapeContainer xmlns:mn=\"" + ns + "\"><mn:" + token + ">" +
                                     c.body + "</mn:" + token + "></mn:shapeContainer>"));
    EXPECT_EQ(radius(held.topElement()), 7.0);
  }
}

TEST(OxExtentExpressions, HostileDocumentsAreRefusedWithoutHarm) {
  std::string const ns = OxGeom::OxGeomNamespace;
  // Nesting this deep would cost a level of recursion per element. The reader has to stop at its
  // own limit and say so, which is what the message check looks for.
  std::string deep;
  for (int k = 0; k < 5000; ++k) deep += "<mn:extentUnion>";
  for (int k = 0; k < 5000; ++k) deep += "</mn:extentUnion>";
  Ox::PrintCapture capture;
  OxShapeContainer container;
  container.readFromBuffer("<mn:shapeContainer xmlns:mn=\"" + ns + "\">" + deep + "</mn:shapeContainer>");
  EXPECT_NE(capture.text().find("nested deeper than"), std::string::npos);
  // Without a container an expression refuses its children.
  capture.clear();
  // No container is set here, in contrast to the tests above, so even a valid sphere is reported
  // as a bad token and the left operand stays null.
  OxExtentUnion loose;
  loose.readFromBuffer("<mn:extentUnion xmlns:mn=\"" + ns + "\"><mn:sphere/></mn:extentUnion>");
  EXPECT_EQ(loose.left(), nullptr);
  EXPECT_NE(capture.text().find("Bad token: sphere on line"), std::string::npos);
}

// The unary base, through a small kind of its own.

OxToken const TestWrapperToken = OxGeom::OxGeomNamespace + "testWrapper";

/// A unary expression that is its child.
class TestWrapper : public OxExtentExpressionBaseUnary {
public:
  OxToken token() const override { return TestWrapperToken; }
  OxXmlObject* clone() const override { return new TestWrapper(*this); }
  OxXmlObject* newObject() const override { return new TestWrapper(); }
  bool selfTest() const override { return true; }
  // The cast gives null for another kind, which makes the shapes unequal; the rest is left to the
  // base, which compares members and child.
  bool equality(OxXmlObject const* other) const override {
    auto const* wrapper = dynamic_cast<TestWrapper const*>(other);
    return wrapper && OxExtentExpressionBaseUnary::operator==(*wrapper);
  }
  static OxXmlObject* creator() { return new TestWrapper(); }
  void registerComponents() override { OxShape::registerComponents(); }
  bool fitFromShape(OxShape const&) override { return false; }
  // Works on a clone that is handed to setChild() and deleted straight after. This relies on
  // setChild() taking a copy of its own. Without a child there is nothing to scale.
  void scaleBy(double factor) override {
    if (child()) {
      OxShape* own = dynamic_cast<OxShape*>(child()->clone());
      own->scaleBy(factor);
      setChild(*own);
      delete own;
    }
  }
  // Both distance queries go straight to the child, so one must have been set.
  double distanceTo(OxLineSegment const& segment) const override { return child()->distanceTo(segment); }
  double distanceTo(OxVector const& point) const override { return child()->distanceTo(point); }
  // From here on the geometry members give fixed answers. They are there to make the class
  // concrete; the test below looks at storage, copying and XML.
  bool checkIntersect(OxShape const&, OxCoordinateSystemTransformation const&,
                      OxShapeProximityDescriptor const&, OxSystemShapeProximityState&,
                      ShapeKeyPairList*) const override {
    return false;
  }
  bool checkIntersect(OxLineSegment const&) const override { return false; }
  bool checkIntersect(OxVector const&) const override { return false; }
  void intersectLineSegment(OxLineSegment const&, OxShapePointEvent&) const override {}
  bool fitToPoints(OxXmlVectorVector const&) override { return false; }
  void physicalExtent(std::vector<OxBasePhysicalExtent*>&) const override {}
  OxBasePhysicalExtent* physicalExtent() const override { return nullptr; }
  bool isConvex() const override { return true; }
  unsigned int type() const override { return OxSphereType; }
};

class WrapperContainer : public OxShapeContainer {
public:
  // The base call keeps the standard shapes known, such as the sphere used as the child. The added
  // line ties the wrapper's tag to its creator; without it the tag would be reported as not
  // registered.
  void registerComponentCreators() override {
    OxShapeContainer::registerComponentCreators();
    registerComponentCreator(TestWrapperToken, &TestWrapper::creator);
  }
  // Both return this kind rather than the base, so a container copied or created through them
  // still knows the wrapper's tag.
  OxXmlObject* clone() const override { return new WrapperContainer(*this); }
  OxXmlObject* newObject() const override { return new WrapperContainer(); }
};

TEST(OxExtentExpressionBaseUnary, KeepsItsMembersAndChild) {
  TestWrapper wrapper;
  wrapper.setIdentifier("wrapped");
  wrapper.setDetailLevel(1);
  wrapper.setChild(ball(1, 2, 3, 0.5));
  EXPECT_EQ(wrapper.numberOfShapes(), 1u);
  TestWrapper const copy(wrapper);
  EXPECT_TRUE(copy.equality(&wrapper));
  EXPECT_NE(copy.child(), wrapper.child());
  WrapperContainer container;
  container.setTopElement(wrapper);
  EXPECT_EQ(container.topElement()->container(), &container);
  // Placing the wrapper in a container has to pass the container on to the child as well.
  EXPECT_EQ(static_cast<TestWrapper const*>(container.topElement())->child()->container(), &container);
  std::string text;
  ASSERT_TRUE(container.writeToBuffer(text, OxGeom::OxShapeContainerToken));
  EXPECT_LT(text.find("<shapeIdentifier>"), text.find("<sphere>"));
  WrapperContainer back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, container);

  // Every element that is no member is the child: the last one wins.
  TestWrapper bounded(wrapper);
  // The document now holds two spheres, the volume of radius 4 and the child of 0.5. The child is
  // written last and so replaces the other on reading, which leaves no bounding volume. Such a
  // wrapper does not survive a round trip unchanged.
  bounded.addExplicitBoundingVolume(ball(0, 0, 0, 4));
  container.setTopElement(bounded);
  ASSERT_TRUE(container.writeToBuffer(text, OxGeom::OxShapeContainerToken));
  ASSERT_TRUE(back.readFromBuffer(text));
  auto const* read = static_cast<TestWrapper const*>(back.topElement());
  EXPECT_EQ(read->lowerFidelityRepresentation(), nullptr);
  EXPECT_EQ(static_cast<OxSphere const*>(read->child())->radius(), 0.5);

  TestWrapper empty;
  empty = copy;
  EXPECT_TRUE(empty.equality(&copy));
  // Assigning from a wrapper without a child must clear the old child, not keep it.
  empty = TestWrapper();
  EXPECT_EQ(empty.child(), nullptr);
}

// The accumulator.

TEST(OxShapeAccumulator, CollectsAChainLeaningRight) {
  OxShapeAccumulator accumulator;
  EXPECT_EQ(accumulator.numShapesAccumulated(), 0u);
  // Before anything is added the result is an empty union, not null. It is one shared object:
  // another accumulator hands out the same pointer.
  OxShape const* none = accumulator.accumulatedShape();
  ASSERT_NE(dynamic_cast<OxExtentUnion const*>(none), nullptr);
  EXPECT_EQ(none->numberOfShapes(), 0u);
  EXPECT_EQ(OxShapeAccumulator().accumulatedShape(), none);

  auto a = std::make_shared<OxSphere>(ball(0, 0, 0, 1));
  auto b = std::make_shared<OxSphere>(ball(3, 0, 0, 1));
  auto c = std::make_shared<OxSphere>(ball(6, 0, 0, 1));
  auto e = std::make_shared<OxSphere>(ball(9, 0, 0, 1));
  ASSERT_TRUE(accumulator.addShape(a));
  // A single shape is handed back as the very object that was added. From the second on the result
  // is a union that holds copies, so the pointers then differ.
  EXPECT_EQ(accumulator.accumulatedShape(), a.get());
  ASSERT_TRUE(accumulator.addShape(b));
  auto const* two = dynamic_cast<OxExtentUnion const*>(accumulator.accumulatedShape());
  ASSERT_NE(two, nullptr);
  EXPECT_TRUE(two->left()->equality(a.get()));
  EXPECT_NE(two->left(), a.get());
  EXPECT_TRUE(two->right()->equality(b.get()));
  ASSERT_TRUE(accumulator.addShape(c));

  // The copy must not share its chain with the source: adding a fourth shape to it has to leave
  // the source at 3.
  OxShapeAccumulator copy(accumulator);
  ASSERT_TRUE(copy.addShape(e));
  EXPECT_EQ(copy.numShapesAccumulated(), 4u);
  EXPECT_EQ(accumulator.numShapesAccumulated(), 3u);
  auto const* copied = static_cast<OxExtentUnion const*>(copy.accumulatedShape());
  auto const* original = static_cast<OxExtentUnion const*>(accumulator.accumulatedShape());
  EXPECT_EQ(copied->numShapesInUnion(), 4u);
  EXPECT_EQ(original->numShapesInUnion(), 3u);
  // The same chain as adding to a union one by one.
  OxExtentUnion expected;
  // Gives (A, (B, (C, E))), which the accumulator has to match in structure and not just in the
  // number of shapes.
  for (auto const& s : {a, b, c, e}) expected.addShapeToUnion(*s);
  EXPECT_TRUE(copied->equality(&expected));
  // The root's merged mesh follows the added shape.
  double reach = 0.0;
  for (OxVector const& p : copied->physicalExtent()->points().vectorContainer())
    reach = std::max(reach, p.mag());
  // The last ball is centred at x = 9 with radius 1, so the mesh and the capsule must both reach
  // 10. A mesh kept from before the addition would end at 7.
  EXPECT_NEAR(reach, 10.0, 1e-9);
  EXPECT_NEAR(copied->capsuleBoundingVolume()->radius(), 10.0, 1e-9);

  OxShapeAccumulator assigned;
  assigned = copy;
  ASSERT_TRUE(assigned.addShape(a));
  // Assignment separates the chains as copying does: five shapes here, still four in the one
  // assigned from.
  EXPECT_EQ(static_cast<OxExtentUnion const*>(assigned.accumulatedShape())->numShapesInUnion(), 5u);
  EXPECT_EQ(copied->numShapesInUnion(), 4u);

  accumulator.clear();
  EXPECT_EQ(accumulator.numShapesAccumulated(), 0u);
  EXPECT_EQ(accumulator.accumulatedShape(), none);
  // After clear() the first shape counts as a single one again and is returned as it is.
  ASSERT_TRUE(accumulator.addShape(e));
  EXPECT_EQ(accumulator.accumulatedShape(), e.get());
  Ox::PrintCapture capture;
  // A null shape is refused and leaves the count alone.
  EXPECT_FALSE(accumulator.addShape(nullptr));
  EXPECT_EQ(accumulator.numShapesAccumulated(), 1u);
}

TEST(OxExtentUnion, LinkCountsAndFindsTheUnionsShapes) {
  OxManipulatorLink link;
  OxExtentUnion u;
  for (double x : {0.0, 3.0, 6.0}) u.addShapeToUnion(ball(x, 0, 0, 1));
  link.setShape(u);
  // The link looks through the union: it counts three leaves and not one shape. Positions start at
  // 0, so 2 is the ball at x = 6 and 3 is past the end and gives null.
  EXPECT_EQ(link.numShapesInPhysicalRepresentation(), 3u);
  ASSERT_NE(link.getNthNonBoundingShape(2), nullptr);
  EXPECT_EQ(static_cast<OxSphere const*>(link.getNthNonBoundingShape(2))->center(), OxVector(6, 0, 0));
  EXPECT_EQ(link.getNthNonBoundingShape(3), nullptr);
}

}  // namespace
