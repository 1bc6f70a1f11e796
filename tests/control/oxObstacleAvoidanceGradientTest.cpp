/*
 * Builds a small scene of an arm and obstacles, evaluates two gradient expressions through a
 * container and compares the columns they return with numbers obtained another way. The same
 * capsules go into configured(), which sets up an expression, and into centralOf(), which sets up
 * the measure and differences it at the context's state. Both must carry the same parameters, or
 * the comparison means nothing. The remaining tests cover results that need no differences: a kept
 * gradient, zeros with their warnings, default members and the document round trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "control/expressions/oxControlExpressionObstacleAvoidance.h"
#include "control/expressions/oxControlExpressionObstacleAvoidanceAB.h"
#include "foundCore/oxPrint.h"
#include "measure/oxObstacleProximityFunction.h"
#include "tests/control/oxCapsuleArms.h"
#include "tests/control/oxGradientTestContext.h"
#include "tests/support/oxSelfTestScratch.h"

// The obstacle-avoidance gradient and its null-space form on a capsule arm
// next to an obstacle capsule, against central differences of the
// obstacle measure.

namespace {

using namespace OxGradientTest;
typedef OxControlExpressionObstacleAvoidanceBase::Capsules Capsules;

// Two capsules that differ in radius and direction. With a single obstacle, a gradient that read
// the first capsule alone would still pass.
Capsules obstacles() {
  Capsules c;
  c.pushBack(OxCapsule(OxLineSegment(OxVector(0.15, 0.3, 0.1), OxVector(0.15, -0.3, 0.2)), 0.05));
  c.pushBack(OxCapsule(OxLineSegment(OxVector(-0.2, 0.0, 0.4), OxVector(0.1, 0.1, 0.5)), 0.08));
  return c;
}

// The generator is seeded with 5 at each construction, so a fixed-base and a free-base context
// stand at the same pose and differ in the base flag.
struct ArmContext : Context {
  explicit ArmContext(bool freeBase) : Context(stated()) { container.setIsFixedBase(!freeBase); }
  // Static, because it runs in the initialiser of the base class, before this object's own part
  // exists.
  static OxStatedSystem stated() {
    OxStatedSystem s;
    s.setSystem(OxCapsuleArms::system());
    std::mt19937 gen(5);
    s.setState(OxCapsuleArms::randomState(gen));
    return s;
  }
};

// The exponent, distance and boundary value are repeated in centralOf(). A change here has to be
// made there too, since the tests compare this expression with the derivative of that measure.
template <class T>
T configured(Capsules const& capsules) {
  T e;
  e.setExponent(2.5);
  e.setAvoidanceDistance(0.6);
  e.setBoundaryValue(5.0);
  e.setCapsules(capsules);
  return e;
}

/// The measure as the expressions configure theirs.
std::vector<double> centralOf(Context const& ctx, Capsules const& capsules, bool freeBase) {
  OxObstacleProximityFunction f;
  f.setManipulator(&ctx.manipulator());
  f.setCapsules(&capsules);
  f.setExponent(2.5);
  f.setAvoidanceDistance(0.6);
  f.setBoundaryValue(5.0);
  return centralGradient([&f](OxManipulatorActiveState& s) { return f.evaluate(s); }, ctx.state(), freeBase);
}

// Guards the comparisons: obstacles out of reach would give zeros on both sides, and equal zeros
// prove nothing. An empty vector gives 0 and fails the guard as well.
double largest(std::vector<double> const& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

}  // namespace

TEST(OxControlExpressionObstacleAvoidance, MatchesCentralDifferencesOverTheJointsAndTheBase) {
  Capsules const capsules = obstacles();
  for (bool freeBase : {false, true}) {
    SCOPED_TRACE(freeBase ? "free base" : "fixed base");
    ArmContext ctx(freeBase);
    ctx.container.setTopElement(configured<OxControlExpressionObstacleAvoidance>(capsules));
    Ox::PrintCapture capture;
    OxReArray const result = ctx.container.value();
    EXPECT_EQ(capture.text(), "");
    std::vector<double> const g = centralOf(ctx, capsules, freeBase);
    ASSERT_GT(largest(g), 1e-3);
    expectColumn(result, g, 1e-5);
  }
}

TEST(OxControlExpressionObstacleAvoidanceAB, DifferentiatesAlongTheBasisMovingTheJointsOnly) {
  Capsules const capsules = obstacles();
  struct Case {
    char const* name;
    bool freeBase;
    bool basis;
  };
  Case const cases[] = {
      {"fixed base, a basis", false, true},
      {"free base, a basis over joints and base", true, true},
      {"free base, no basis: the joints' unit directions", true, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ArmContext ctx(c.freeBase);
    unsigned int const n = ctx.joints();
    // One column per direction, so with a basis the result has three rows instead of one per
    // joint. A free base adds six rows to N, 13 in place of 7 for this arm.
    OxReArray const N = randomBasis(c.freeBase ? n + 6 : n, 3, 29);
    // Left out in the last case, where the expected result is the plain joint gradient g.
    if (c.basis) ctx.state().activePositionState().setNullSpace(N);
    ctx.container.setTopElement(configured<OxControlExpressionObstacleAvoidanceAB>(capsules));
    Ox::PrintCapture capture;
    OxReArray const result = ctx.container.value();
    EXPECT_EQ(capture.text(), "");
    // Differenced over the joints even where the base is free. g then has no base entries, so a
    // result that let the base rows of N contribute would differ from the expected column.
    std::vector<double> const g = centralOf(ctx, capsules, false);
    ASSERT_GT(largest(g), 1e-3);
    expectColumn(result, c.basis ? alongBasis(N, g) : g, 1e-5);
  }
}

TEST(OxControlExpressionObstacleAvoidance, AnUnknownDistanceKeepsTheLastGradient) {
  // The second evaluation meets an obstacle that is nowhere: its distance
  // cannot be computed, and unknown must not read as clear.
  Capsules unknown = obstacles();
  // The NaN coordinate leaves this capsule without a distance. Two good obstacles stay in the
  // list, so the test also shows that the whole gradient is kept, not recomputed from the
  // obstacles that can be measured.
  unknown.pushBack(OxCapsule(OxLineSegment(OxVector(std::nan(""), 0, 0), OxVector(0, 0, 0)), 0.05));
  struct Case {
    char const* name;
    bool nullSpaceForm;
    char const* message;
  } const cases[] = {
      {"joint-space gradient", false,
       "OxControlExpressionObstacleAvoidance::value(): an obstacle distance could not be computed; the "
       "gradient "
       "keeps its last value.\n"},
      {"null-space directions", true,
       "OxControlExpressionObstacleAvoidanceAB::value(): an obstacle distance could not be computed; the "
       "gradient keeps its last value.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ArmContext ctx(false);
    if (c.nullSpaceForm)
      ctx.container.setTopElement(configured<OxControlExpressionObstacleAvoidanceAB>(obstacles()));
    else
      ctx.container.setTopElement(configured<OxControlExpressionObstacleAvoidance>(obstacles()));
    OxReArray const known = ctx.container.value();
    ASSERT_GT(known.rows(), 0u);
    // Reaches the element the container holds, so the capsules change between two evaluations of
    // the same expression.
    auto* expression = dynamic_cast<OxControlExpressionObstacleAvoidanceBase*>(ctx.container.topElement());
    ASSERT_NE(expression, nullptr);
    expression->setCapsules(unknown);
    OxPositionState::JointVector q = ctx.state().positionState().jointPositions();
    // Moves the arm so that a fresh gradient would differ. Without this step an unchanged result
    // could also come from an unchanged pose; the last check of the loop confirms that the new
    // pose does give another gradient.
    q[1].value() += 0.2;
    ctx.setJoints(q);
    Ox::PrintCapture capture;
    EXPECT_TRUE(ctx.container.value() == known);
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    // Known again, it follows the new pose.
    expression->setCapsules(obstacles());
    EXPECT_FALSE(ctx.container.value() == known);
  }
}

TEST(OxControlExpressionObstacleAvoidance, WithoutCapsulesTheGradientIsZero) {
  for (bool freeBase : {false, true}) {
    SCOPED_TRACE(freeBase ? "free base" : "fixed base");
    ArmContext ctx(freeBase);
    ctx.container.setTopElement(OxControlExpressionObstacleAvoidance());
    // Seven joint rows, and six more for a free base. The null-space form below has seven rows in
    // both cases, because without a basis it works along the joints alone.
    EXPECT_TRUE(ctx.container.value() == OxReArray(freeBase ? 13 : 7, 1));
    ctx.container.setTopElement(OxControlExpressionObstacleAvoidanceAB());
    EXPECT_TRUE(ctx.container.value() == OxReArray(7, 1));
  }
}

TEST(OxControlExpressionObstacleAvoidance, WithoutAnActiveStateItWarnsAndGivesZeros) {
  ArmContext ctx(true);
  // The valid indices are 0 and 1, so 2 is the first past the end. The result keeps its free-base
  // shape of 13 rows.
  ctx.container.setIndex(2);
  ctx.container.setTopElement(configured<OxControlExpressionObstacleAvoidance>(obstacles()));
  Ox::PrintCapture capture;
  EXPECT_TRUE(ctx.container.value() == OxReArray(13, 1));
  EXPECT_EQ(
      capture.text(),
      "OxControlExpressionObstacleAvoidance::value(): manipulator index 2 is outside the 2 active states.\n");
  // The captured text accumulates, and the next check compares all of it, so the first warning has
  // to go.
  capture.clear();
  ctx.container.setVelocityControlSystem(nullptr);
  ctx.container.setTopElement(configured<OxControlExpressionObstacleAvoidanceAB>(obstacles()));
  EXPECT_TRUE(ctx.container.value() == OxReArray(7, 1));
  EXPECT_EQ(capture.text(),
            "OxControlExpressionObstacleAvoidanceAB::value(): no velocity control system, so no state to "
            "differentiate at.\n");
}

TEST(OxControlExpressionObstacleAvoidance, DocumentMembersAndRoundTrip) {
  OxControlExpressionObstacleAvoidance const d;
  EXPECT_EQ(d.exponent(), 3.0);
  EXPECT_EQ(d.avoidanceDistance(), 0.5);
  EXPECT_EQ(d.boundaryValue(), 1e9);
  EXPECT_EQ(d.capsules().size(), 0u);
  OxControlExpressionObstacleAvoidanceAB const t = OxControlExpressionObstacleAvoidanceAB::testObject();
  EXPECT_EQ(t.exponent(), 2.0);
  EXPECT_EQ(t.avoidanceDistance(), 0.25);
  EXPECT_EQ(t.boundaryValue(), 1e8);
  ASSERT_EQ(t.capsules().size(), 1u);
  EXPECT_TRUE(t.capsules()[0] == OxCapsule::testObject());

  // Held by base pointer so that one loop serves both expressions; the container has to keep the
  // actual kind of what it is given.
  std::vector<std::unique_ptr<OxExpressionElement> > samples;
  samples.push_back(std::make_unique<OxControlExpressionObstacleAvoidance>(
      configured<OxControlExpressionObstacleAvoidance>(obstacles())));
  samples.push_back(std::make_unique<OxControlExpressionObstacleAvoidanceAB>(
      configured<OxControlExpressionObstacleAvoidanceAB>(obstacles())));
  for (auto const& sample : samples) {
    SCOPED_TRACE(sample->token().localName());
    OxControlExpressionContainer container;
    container.setTopElement(*sample);
    std::string text;
    ASSERT_TRUE(container.writeToBuffer(text, OxControlExpressionContainer::classToken()));
    for (char const* element : {"<exponent", "<avoidanceDistance", "<boundaryValue", "<capsules"})
      EXPECT_NE(text.find(element), std::string::npos) << element;
    OxControlExpressionContainer back;
    ASSERT_TRUE(back.readFromBuffer(text)) << text;
    EXPECT_TRUE(back == container);
    // Rules out that the equality above holds merely because both containers are empty.
    EXPECT_FALSE(back == OxControlExpressionContainer());
    EXPECT_TRUE(OxScratchFolder::selfTestOf(*sample));
  }
}
