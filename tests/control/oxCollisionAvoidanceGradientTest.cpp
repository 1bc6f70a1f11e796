/*
 * Tests a collision-avoidance expression by comparing the gradient it computes with central
 * differences of the collision measure itself. A context holds two capsule arms in a fixed
 * pseudo-random pose, and the expression is evaluated through the context's container. Measure
 * then applies the expression's settings to a proximity function working on the same active state,
 * which is perturbed to get the reference gradient. The remaining tests cover interval processing,
 * results without a usable state, and writing and reading the expression.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/expressions/oxControlExpressionCollisionAvoidanceAB.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "measure/oxCollisionProximityFunction.h"
#include "tests/control/oxCapsuleArms.h"
#include "tests/control/oxGradientTestContext.h"
#include "tests/support/oxSelfTestScratch.h"

// The collision-avoidance gradient of two facing capsule arms against
// central differences of the collision measure.

namespace {

using namespace OxGradientTest;

// The seed is fixed, so separate contexts start in the same pose and their results can be compared
// directly.
OxStatedSystem capsuleArms() {
  OxStatedSystem s;
  s.setSystem(OxCapsuleArms::system());
  std::mt19937 gen(11);
  s.setState(OxCapsuleArms::randomState(gen));
  return s;
}

/// The context over the capsule arms.
struct ArmsContext : Context {
  ArmsContext() : Context(capsuleArms()) {}
};

// Turns on both kinds of check, so pairs within an arm and between the arms can contribute. The
// bases stand about 0.80 apart and have radius 0.08, leaving a gap near 0.64; that is beyond the
// avoidance distance of 0.6, so a nonzero gradient has to come from pairs involving links.
OxControlExpressionCollisionAvoidanceAB checking(bool intervals) {
  OxControlExpressionCollisionAvoidanceAB e;
  e.setExponent(2.0);
  e.setAvoidanceDistance(0.6);
  e.setBoundaryValue(10.0);
  e.setCheckSelfCollision(true);
  e.setCheckEnvironmentCollisions(true);
  e.setUseIntervalProcessing(intervals);
  return e;
}

/// The measure as the expression configures it, evaluated at a given state.
struct Measure {
  // Works through pointers into the context and its active state, so the context must outlive it.
  // Each setting is read from the expression; one left out here would make the reference a
  // different function from the one being differentiated.
  OxCollisionProximityFunction f;
  Measure(Context& c, OxControlExpressionCollisionAvoidanceAB const& e) {
    // The setters need non-const pointers, while the context hands out its active state as const.
    OxSystemActiveState& S = const_cast<OxSystemActiveState&>(c.vcs.systemActiveState());
    f.setManipulatorActiveStateVector(&S.manipulatorActiveStateVector());
    f.setActiveProximityState(&S.shapeProximityState());
    f.setActiveBoundingBoxState(&S.systemActiveBoundingBoxState());
    f.setManipulatorSystem(&c.stated.system());
    f.setManipulator(&c.manipulator());
    f.setExponent(e.exponent());
    f.setBoundaryValue(e.boundaryValue());
    f.setAvoidanceDistance(e.avoidanceDistance());
    f.setCheckSelfCollision(e.checkSelfCollision());
    f.setCheckEnvironmentCollisions(e.checkEnvironmentCollisions());
    f.setUseIntervalProcessing(e.useIntervalProcessing());
  }
  double operator()(OxManipulatorActiveState& s) const { return f.evaluate(s); }
};

// Largest magnitude in v, or 0 when v is empty.
double largest(std::vector<double> const& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

}  // namespace

TEST(OxControlExpressionCollisionAvoidanceAB, MatchesCentralDifferencesOfTheMeasure) {
  struct Case {
    char const* name;
    bool freeBase, intervals, basis;
  };
  Case const cases[] = {
      {"fixed base, unit directions", false, false, false},
      {"free base, unit directions", true, false, false},
      {"fixed base, a basis", false, false, true},
      {"free base, a basis", true, false, true},
      {"free base, interval processing", true, true, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ArmsContext ctx;
    ctx.container.setIsFixedBase(!c.freeBase);
    OxControlExpressionCollisionAvoidanceAB const e = checking(c.intervals);
    ctx.container.setTopElement(e);
    // Seven joints, plus six base directions when the base is free: 7 or 13 entries. The basis
    // must have that many rows.
    unsigned int const d = ctx.joints() + (c.freeBase ? 6 : 0);
    OxReArray const N = randomBasis(d, 3, 19);
    // With a null-space basis set, the result has one derivative per basis column, 3 here, instead
    // of one per direction. The expected gradient is projected on the same basis below.
    if (c.basis) ctx.state().activePositionState().setNullSpace(N);

    Ox::PrintCapture capture;
    // Kept by value and taken before the measure runs, because the differencing perturbs the state
    // the container evaluates at.
    OxReArray const result = ctx.container.value();
    EXPECT_EQ(capture.text(), "");
    Measure const f(ctx, e);
    // By reference: a copy of the measure has no proximity state.
    std::vector<double> const g = centralGradient(std::cref(f), ctx.state(), c.freeBase);
    // Without this check a pose with no close pairs would give zeros on both sides and the
    // comparison would pass without testing anything.
    ASSERT_GT(largest(g), 1e-3);  // the arms are within the avoidance distance
    expectColumn(result, c.basis ? alongBasis(N, g) : g, 1e-5);
  }
}

// Interval processing may change how pairs are examined but not the derivatives. The tolerance
// grows with the result: for a norm of 100 it is 1e-9 * 101, about 1e-7, and near zero it stays at
// 1e-9.
TEST(OxControlExpressionCollisionAvoidanceAB, IntervalProcessingGivesTheSameDerivatives) {
  ArmsContext plain, boxed;
  plain.container.setTopElement(checking(false));
  boxed.container.setTopElement(checking(true));
  OxReArray const a = plain.container.value();
  OxReArray const b = boxed.container.value();
  EXPECT_TRUE(a.approxEq(b, 1e-9 * (1.0 + a.infinityNorm())));
}

TEST(OxControlExpressionCollisionAvoidanceAB, EachEvaluationSetsTheBoxToleranceToTheAvoidanceDistance) {
  ArmsContext ctx;
  OxControlExpressionCollisionAvoidanceAB e = checking(true);
  // A value that differs from both the helper's 0.6 and the default 0.5, so finding 0.37 shows
  // that this evaluation wrote it. The result of value() is dropped; the side effect on the shared
  // box state is what counts.
  e.setAvoidanceDistance(0.37);
  ctx.container.setTopElement(e);
  ctx.container.value();
  EXPECT_EQ(ctx.vcs.systemActiveState().systemActiveBoundingBoxState().tolerance(), 0.37);
}

// Both checks are off by default, so no pair contributes. The result still takes its length from
// the basis, 4 rows rather than the 7 joints, and nothing is printed.
TEST(OxControlExpressionCollisionAvoidanceAB, ADefaultExpressionGivesOneZeroPerBasisColumn) {
  ArmsContext ctx;
  ctx.container.setTopElement(OxControlExpressionCollisionAvoidanceAB());
  ctx.state().activePositionState().setNullSpace(randomBasis(ctx.joints(), 4, 3));
  Ox::PrintCapture capture;
  EXPECT_TRUE(ctx.container.value() == OxReArray(4, 1));
  EXPECT_EQ(capture.text(), "");
}

TEST(OxControlExpressionCollisionAvoidanceAB, WithoutAnActiveStateItWarnsAndGivesZeros) {
  struct Case {
    char const* name;
    bool velocityControl;
    unsigned int index;
    char const* message;
  };
  Case const cases[] = {
      {"index beyond the active states", true, 2,
       "OxControlExpressionCollisionAvoidanceAB::value()-->invalid manipulator index"},
      {"no velocity control system", false, 0,
       "OxControlExpressionCollisionAvoidanceAB::value(): no velocity control system, so no state to "
       "differentiate at.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ArmsContext ctx;
    ctx.container.setIndex(c.index);
    if (!c.velocityControl) ctx.container.setVelocityControlSystem(nullptr);
    ctx.container.setTopElement(checking(false));
    Ox::PrintCapture capture;
    // The zeros keep the full joint length even though there is no state to differentiate at, so a
    // caller still gets a column of the expected size.
    EXPECT_TRUE(ctx.container.value() == OxReArray(ctx.joints(), 1));
    EXPECT_EQ(capture.text(), c.message);
  }
}

// With no enclosing container there is no manipulator to size the result by, so it stays at its
// initial 0 rows, without a message.
TEST(OxControlExpressionCollisionAvoidanceAB, OutsideAControlContainerTheResultStays) {
  OxControlExpressionCollisionAvoidanceAB const e = checking(false);
  Ox::PrintCapture capture;
  EXPECT_EQ(e.value().rows(), 0u);
  EXPECT_EQ(capture.text(), "");
}

TEST(OxControlExpressionCollisionAvoidanceAB, DocumentMembersAndRoundTrip) {
  OxControlExpressionCollisionAvoidanceAB const d;
  EXPECT_EQ(d.exponent(), 3.0);
  EXPECT_EQ(d.avoidanceDistance(), 0.5);
  EXPECT_EQ(d.boundaryValue(), 1e9);
  EXPECT_FALSE(d.checkSelfCollision());
  EXPECT_FALSE(d.checkEnvironmentCollisions());
  EXPECT_EQ(d.precisionLevel(), 1u);
  EXPECT_FALSE(d.useIntervalProcessing());
  OxControlExpressionCollisionAvoidanceAB const t = OxControlExpressionCollisionAvoidanceAB::testObject();
  EXPECT_EQ(t.exponent(), 2.0);
  EXPECT_EQ(t.avoidanceDistance(), 0.25);
  EXPECT_EQ(t.boundaryValue(), 1e8);
  EXPECT_TRUE(t.checkEnvironmentCollisions());
  EXPECT_FALSE(t.checkSelfCollision());

  // Together with the values from the test object, these changes make all seven members differ
  // from their defaults. A member lost in writing or reading would then come back as its default
  // and break the equality below.
  OxControlExpressionCollisionAvoidanceAB sample = t;
  sample.setPrecisionLevel(3);
  sample.setUseIntervalProcessing(true);
  sample.setCheckSelfCollision(true);
  OxControlExpressionContainer container;
  container.setTopElement(sample);
  std::string text;
  // The names are searched without a closing bracket, so an element that carries attributes is
  // still found.
  ASSERT_TRUE(container.writeToBuffer(text, OxControlExpressionContainer::classToken()));
  for (char const* element :
       {"<exponent", "<avoidanceDistance", "<boundaryValue", "<checkSelfCollision",
        "<checkEnvironmentCollision", "<queryDistancePrecisionLevel", "<useIntervalProcessing"})
    EXPECT_NE(text.find(element), std::string::npos) << element;
  OxControlExpressionContainer back;
  ASSERT_TRUE(back.readFromBuffer(text)) << text;
  EXPECT_TRUE(back == container);
  // Shows that the comparison can fail, so the equality above means something.
  EXPECT_FALSE(back == OxControlExpressionContainer());
  EXPECT_TRUE(OxScratchFolder::selfTestOf(t));
}
