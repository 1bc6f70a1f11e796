/*
 * Runs each gradient expression beside a direct evaluation of the measure it differentiates.
 * kinds() pairs the two, ChainContext supplies the arm, end-effectors and state, and the first
 * test compares the expression's column with a numeric derivative of the measure. Both halves of a
 * pair carry their own copy of the weights, matrices or forces, so a change to one half must be
 * made in the other as well. The remaining tests cover a missing state or container, an unknown
 * link, the matrices derived from the ones set, and writing and reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/expressions/oxControlExpressionErrorReduction.h"
#include "control/expressions/oxControlExpressionErrorSensitivity.h"
#include "control/expressions/oxControlExpressionSingularityAvoidance.h"
#include "control/expressions/oxControlExpressionStrengthOptimization.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipSysState.h"
#include "measure/oxErrorReductionFunction.h"
#include "measure/oxErrorSensitivityFunction.h"
#include "measure/oxSingularityProximityFunction.h"
#include "measure/oxStrengthOptimizationFunction.h"
#include "tests/control/oxGradientTestContext.h"
#include "tests/measure/oxMeasureTestArm.h"
#include "tests/support/oxSelfTestScratch.h"

// The four measure gradients against central differences of their measures,
// on a 7-joint chain with two hard point end-effectors, fixed and free base.

namespace {

using namespace OxGradientTest;
typedef OxXmlVectorType<OxXmlBasicType<double> > Reals;
typedef OxXmlVectorType<Reals> Rows;

Reals reals(std::vector<double> const& values) {
  Reals r;
  for (double v : values) r.pushBack(OxXmlBasicType<double>(v));
  return r;
}

Rows rows(std::vector<std::vector<double> > const& values) {
  Rows r;
  for (auto const& row : values) r.pushBack(reals(row));
  return r;
}

OxReArray matrix(std::vector<std::vector<double> > const& values) {
  OxReArray a;
  a = rows(values);
  return a;
}

// Builds a system of one seven-joint manipulator with its state. There is one position state and
// one velocity state to go with the one manipulator, and the velocity is sized to the seven
// joints.
OxStatedSystem chainSystem(bool freeBase) {
  std::vector<std::pair<double, double> > ranges;
  // Each joint gets its own pair, uneven about zero: joint 0 has (-3, 5) and joint 6 has (-9, 8).
  // A measure that reads these pairs can therefore show when two joints are mixed up.
  for (int k = 0; k < 7; ++k) ranges.push_back({-3.0 - k, 5.0 + 0.5 * k});
  OxIndividualManipulator const chain = OxMeasureTestArm::chain(7, ranges, !freeBase);
  OxManipulatorSystem system;
  system.addManipulator(chain);
  OxStatedSystem stated;
  stated.setSystem(system);
  OxManipulatorSystemState state;
  OxXmlVectorType<OxPositionState> positions;
  positions.pushBack(OxVelocityTestKinds::positionOf(chain, 23));
  OxXmlVectorType<OxVelocityState> velocities;
  OxVelocityState v;
  v.jointVelocities().resize(7);
  velocities.pushBack(v);
  state.setPositionStates(positions);
  state.setVelocityStates(velocities);
  stated.setState(state);
  return stated;
}

// Two points of three rows each make a Jacobian of six rows, which is why the error-reduction A
// matrix is 6 x 6 and forces() has two rows of three.
struct ChainContext : Context {
  explicit ChainContext(bool freeBase) : Context(chainSystem(freeBase)) {
    set.addEndEffector(OxMeasureTestArm::pointOn("l6"));
    set.addEndEffector(OxMeasureTestArm::pointOn("l3"));
    container.setEndEffectorSet(&set);
    container.setIsFixedBase(!freeBase);
  }
};

OxManipulatorEndEffectorForce forces() {
  OxManipulatorEndEffectorForce f;
  f.setGeneralEndEffectorForces(rows({{1.0, -2.0, 0.5}, {0.3, 0.2, -1.0}}));
  return f;
}

/// One kind: a configured expression, and its measure as the expression
/// is documented to configure it, evaluated at a state.
struct Kind {
  char const* name;
  // A factory, not a stored element, so each test starts from a fresh expression that has no
  // container and no earlier result.
  std::function<std::unique_ptr<OxExpressionElement>()> expression;
  // Takes the state as an argument so that the central difference can evaluate the measure at
  // shifted joint positions.
  std::function<double(ChainContext&, OxManipulatorActiveState&)> measure;
};

std::vector<Kind> kinds() {
  return {
      {"singularityAvoidance",
       [] {
         auto e = std::make_unique<OxControlExpressionSingularityAvoidance>();
         // The list is shorter than the seven joints, so the expression and the measure must also
         // agree on how joints beyond its end are weighted.
         e->setInputWeights(reals({1.0, 0.5, 2.0}));
         e->setOutputWeights(reals({0.7, 1.5}));
         return e;
       },
       [](ChainContext& c, OxManipulatorActiveState& s) {
         // The function below is given the addresses of these vectors, so they must live until
         // evaluate has returned.
         std::vector<double> const in = {1.0, 0.5, 2.0}, out = {0.7, 1.5};
         OxSingularityProximityFunction f;
         f.setManipulator(&c.manipulator());
         f.setEndEffectorSet(&c.set);
         f.setInputWeights(&in);
         f.setOutputWeights(&out);
         return f.evaluate(s);
       }},
      {"errorSensitivity",
       [] {
         auto e = std::make_unique<OxControlExpressionErrorSensitivity>();
         // The expression names a link where the measure takes a joint index. Link l2 belongs to
         // joint 2, counted from zero, so the two must be changed together.
         e->setLinkIdentifier("l2");
         e->setEndEffectorWeights(reals({2.0, 0.5}));
         return e;
       },
       [](ChainContext& c, OxManipulatorActiveState& s) {
         std::vector<double> const w = {2.0, 0.5};
         OxErrorSensitivityFunction f;
         f.setManipulator(&c.manipulator());
         f.setEndEffectorSet(&c.set);
         f.setEndEffectorWeights(&w);
         f.setFocusJoint(2);
         return f.evaluate(s);
       }},
      {"errorReduction",
       [] {
         auto e = std::make_unique<OxControlExpressionErrorReduction>();
         // Deliberately not symmetric. The measure gets the symmetric part worked out by hand, so
         // the pair matches if the expression symmetrises A before using it.
         e->setAMatrix(rows({{2, 1, 0, 0, 0, 0},
                             {-1, 3, 0, 0, 0, 1},
                             {0, 0, 1, 0, 0, 0},
                             {0, 0, 0, 1, 0, 0},
                             {0, 4, 0, 0, 1, 0},
                             {0, 0, 0, 0, 0, 2}}));
         // n + 6 entries: a free base's Jacobian has the base columns too.
         e->setCovarianceMatrix(rows(
             {{1.0}, {0.5}, {2.0}, {1.0}, {0.25}, {1.0}, {3.0}, {1.0}, {2.0}, {0.5}, {1.5}, {1.0}, {0.75}}));
         return e;
       },
       [](ChainContext& c, OxManipulatorActiveState& s) {
         // The symmetric part of the A above; the covariance as a diagonal.
         OxReArray A(6, 6);
         double const diagonal[] = {2, 3, 1, 1, 1, 2};
         for (int i = 0; i < 6; ++i) A[i][i] = diagonal[i];
         // Off-diagonal entries are means of mirrored ones: (1 + -1) / 2 = 0 here, then (1 + 0) /
         // 2 = 0.5 and (0 + 4) / 2 = 2. The other entries keep the zeros the array is constructed
         // with.
         A[0][1] = A[1][0] = 0.0;
         A[1][5] = A[5][1] = 0.5;
         A[1][4] = A[4][1] = 2.0;
         OxReArray C = matrix(
             {{1.0}, {0.5}, {2.0}, {1.0}, {0.25}, {1.0}, {3.0}, {1.0}, {2.0}, {0.5}, {1.5}, {1.0}, {0.75}});
         OxErrorReductionFunction f;
         f.setManipulator(&c.manipulator());
         f.setEndEffectorSet(&c.set);
         f.setAMatrix(&A);
         f.setCovMatrix(&C);
         return f.evaluate(s);
       }},
      {"strengthOptimization",
       [] {
         auto e = std::make_unique<OxControlExpressionStrengthOptimization>();
         // Differs from the default order of 2, so an expression that ignored the setting would
         // not match the measure.
         e->setNormOrder(3.0);
         e->setManipulatorEndEffectorForces(forces());
         return e;
       },
       [](ChainContext& c, OxManipulatorActiveState& s) {
         OxManipulatorEndEffectorForce const f0 = forces();
         OxStrengthOptimizationFunction f;
         f.setManipulator(&c.manipulator());
         f.setEndEffectorSet(&c.set);
         f.setEndEffectorForces(&f0);
         f.setNormDegree(3.0);
         return f.evaluate(s);
       }},
  };
}

}  // namespace

TEST(OxMeasureGradients, MatchCentralDifferencesOfTheirMeasuresOverTheJoints) {
  for (Kind const& k : kinds())
    for (bool freeBase : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (freeBase ? ", free base" : ", fixed base"));
      ChainContext ctx(freeBase);
      ctx.container.setTopElement(*k.expression());
      // In place before the evaluation, so the check below sees a warning if the good context
      // draws one.
      Ox::PrintCapture capture;
      OxReArray const result = ctx.container.value();
      EXPECT_EQ(capture.text(), "");
      // The joints only (n rows), also for a free base.
      std::vector<double> const g =
          centralGradient([&](OxManipulatorActiveState& s) { return k.measure(ctx, s); }, ctx.state(), false);
      // Guards against an empty comparison: if the numeric gradient were close to zero, a column
      // of zeros would pass as well.
      double largest = 0.0;
      for (double x : g) largest = std::max(largest, std::fabs(x));
      ASSERT_GT(largest, 1e-6);
      expectColumn(result, g, 1e-5, k.measure(ctx, ctx.state()));
    }
}

TEST(OxMeasureGradients, WithoutAnActiveStateTheyWarnAndGiveZeros) {
  struct Case {
    char const* name;
    bool velocityControl;
    unsigned int index;
    char const* message;
  };
  Case const cases[] = {
      {"no velocity control system", false, 0,
       "%s: no velocity control system, so no state to differentiate at.\n"},
      {"index beyond the active states", true, 3,
       "%s: manipulator index 3 is outside the 1 active states.\n"},
  };
  // Indexed together with kinds(), so the names must stay in the same order as its entries.
  char const* const where[] = {
      "OxControlExpressionSingularityAvoidance::value()", "OxControlExpressionErrorSensitivity::value()",
      "OxControlExpressionErrorReduction::value()", "OxControlExpressionStrengthOptimization::value()"};
  std::vector<Kind> const all = kinds();
  for (Case const& c : cases)
    for (unsigned int i = 0; i < all.size(); ++i) {
      SCOPED_TRACE(std::string(c.name) + ", " + all[i].name);
      ChainContext ctx(false);
      if (!c.velocityControl) ctx.container.setVelocityControlSystem(nullptr);
      // The context has one active state, so index 3 is out of range, while index 0 in the other
      // case leaves the missing velocity control system as the cause.
      ctx.container.setIndex(c.index);
      ctx.container.setTopElement(*all[i].expression());
      Ox::PrintCapture capture;
      // A newly built 7 x 1 array is all zeros, one row per joint. The container is evaluated
      // once, so the captured text must hold the warning exactly once.
      EXPECT_TRUE(ctx.container.value() == OxReArray(7, 1));
      char expected[256];
      std::snprintf(expected, sizeof expected, c.message, where[i]);
      EXPECT_EQ(capture.text(), expected);
    }
}

TEST(OxMeasureGradients, OutsideAControlContainerTheResultStays) {
  for (Kind const& k : kinds()) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<OxExpressionElement> const e = k.expression();
    Ox::PrintCapture capture;
    // Without a container the element stays silent and empty, unlike the missing state above,
    // which gives a warning and zeros sized to the joints.
    EXPECT_EQ(e->value().rows(), 0u);
    EXPECT_EQ(capture.text(), "");
  }
}

TEST(OxControlExpressionErrorSensitivity, AnUnknownLinkIsReportedAndJointZeroDifferentiated) {
  ChainContext ctx(false);
  OxControlExpressionErrorSensitivity e;
  e.setLinkIdentifier("nowhere");
  e.setEndEffectorWeights(reals({1.0, 1.0}));
  ctx.container.setTopElement(e);
  Ox::PrintCapture capture;
  OxReArray const result = ctx.container.value();
  // The second evaluation is there for its output: the warning must come again each time, not just
  // once.
  ctx.container.value();
  std::string const message = "OxControlExpressionErrorSensitivity::value(): bad link identifier: nowhere.\n";
  EXPECT_EQ(capture.text(), message + message);
  std::vector<double> const w = {1.0, 1.0};
  OxErrorSensitivityFunction f;
  f.setManipulator(&ctx.manipulator());
  f.setEndEffectorSet(&ctx.set);
  f.setEndEffectorWeights(&w);
  // Joint 0 is what the expression falls back to when no link has the given name, so the result is
  // still a real gradient and not zeros.
  f.setFocusJoint(0);
  expectColumn(
      result,
      centralGradient([&f](OxManipulatorActiveState& s) { return f.evaluate(s); }, ctx.state(), false), 1e-5);
}

TEST(OxControlExpressionErrorReduction, DerivesASymmetricAAndKeepsTheCovariance) {
  OxControlExpressionErrorReduction e;
  // The mirrored entries 2 and 0 are replaced by their mean, 1, which gives a matrix of ones.
  e.setAMatrix(rows({{1, 2}, {0, 1}}));
  e.setCovarianceMatrix(rows({{1}, {2}}));
  EXPECT_TRUE(e.derivedAMatrix() == matrix({{1, 1}, {1, 1}}));
  EXPECT_TRUE(e.derivedCovarianceMatrix() == matrix({{1}, {2}}));
  // A single column is a diagonal, used as it is.
  e.setAMatrix(rows({{3}, {4}}));
  EXPECT_TRUE(e.derivedAMatrix() == matrix({{3}, {4}}));
  // Editing through the getter does not derive again.
  e.aMatrix()[0][0] = 9.0;
  EXPECT_EQ(e.derivedAMatrix()[0][0], 3.0);

  // Reading derives both.
  OxControlExpressionErrorReduction written;
  // Here the mean is (4 + 2) / 2 = 3. The covariance is not symmetric either, but it has to come
  // back unchanged.
  written.setAMatrix(rows({{1, 4}, {2, 1}}));
  written.setCovarianceMatrix(rows({{1, 0}, {3, 1}}));
  OxControlExpressionContainer container;
  container.setTopElement(written);
  std::string text;
  ASSERT_TRUE(container.writeToBuffer(text, OxControlExpressionContainer::classToken()));
  OxControlExpressionContainer back;
  ASSERT_TRUE(back.readFromBuffer(text)) << text;
  // Points into the container read back, so it can be used while that container lives.
  auto const* read = dynamic_cast<OxControlExpressionErrorReduction const*>(back.topElement());
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->derivedAMatrix() == matrix({{1, 3}, {3, 1}}));
  EXPECT_TRUE(read->derivedCovarianceMatrix() == matrix({{1, 0}, {3, 1}}));
  // The document holds A as it was set, not its symmetric part, so the original entries survive
  // the round trip.
  EXPECT_TRUE(read->aMatrix() == written.aMatrix());
}

TEST(OxMeasureGradients, DocumentMembersRoundTrip) {
  OxControlExpressionSingularityAvoidance singularity;
  singularity.setInputWeights(reals({1, 2}));
  singularity.setOutputWeights(reals({3}));
  OxControlExpressionErrorSensitivity sensitivity;
  sensitivity.setLinkIdentifier("l4");
  sensitivity.setEndEffectorWeights(reals({0.5, 2}));
  OxControlExpressionStrengthOptimization strength = OxControlExpressionStrengthOptimization::testObject();
  // Moved off the default of 2, so an order lost in writing or reading would show.
  strength.setNormOrder(4.0);
  OxControlExpressionErrorReduction reduction;
  reduction.setAMatrix(rows({{1, 2}, {3, 4}}));
  reduction.setCovarianceMatrix(rows({{5}, {6}}));

  // An element compares equal to one that is also in a container.
  std::vector<std::unique_ptr<OxControlExpressionContainer> > holders;
  auto in = [&](OxExpressionElement const& e) {
    holders.push_back(std::make_unique<OxControlExpressionContainer>());
    holders.back()->setTopElement(e);
    return holders.back()->topElement();
  };
  // What to write, the element names the text must contain, and how to compare the element read
  // back. The names are searched without a closing bracket, so attributes may follow them.
  struct Case {
    OxExpressionElement const* element;
    std::vector<char const*> written;
    std::function<bool(OxExpressionElement const*)> same;
  };
  Case const cases[] = {
      {&singularity,
       {"<singularityAvoidance", "<inputWeights", "<outputWeights"},
       [&](OxExpressionElement const* e) { return e->equality(in(singularity)); }},
      {&sensitivity,
       {"<errorSensitivity", "<linkIdentifier", "<endEffectorWeights"},
       [&](OxExpressionElement const* e) { return e->equality(in(sensitivity)); }},
      // These two compare as elements only: their members are checked here.
      {&strength,
       {"<strengthOptimization", "<strengthOptimizationOrder", "<strengthOptimizationForces"},
       [&](OxExpressionElement const* e) {
         // The cast gives null if reading produced another kind of element, and the test on s then
         // fails the comparison without touching a member.
         auto const* s = dynamic_cast<OxControlExpressionStrengthOptimization const*>(e);
         return s && s->normOrder().value() == 4.0 &&
                s->manipulatorEndEffectorForces() == strength.manipulatorEndEffectorForces();
       }},
      {&reduction,
       {"<errorReduction", "<errorReductionConstantMatrix", "<errorReductionCovarianceMatrix"},
       [&](OxExpressionElement const* e) {
         auto const* r = dynamic_cast<OxControlExpressionErrorReduction const*>(e);
         return r && r->aMatrix() == reduction.aMatrix() &&
                r->covarianceMatrix() == reduction.covarianceMatrix();
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.written[0]);
    OxControlExpressionContainer container;
    container.setTopElement(*c.element);
    std::string text;
    ASSERT_TRUE(container.writeToBuffer(text, OxControlExpressionContainer::classToken()));
    for (char const* element : c.written) EXPECT_NE(text.find(element), std::string::npos) << element;
    OxControlExpressionContainer back;
    ASSERT_TRUE(back.readFromBuffer(text)) << text;
    ASSERT_NE(back.topElement(), nullptr);
    EXPECT_TRUE(c.same(back.topElement()));
    EXPECT_TRUE(OxScratchFolder::selfTestOf(*c.element));
  }
  EXPECT_EQ(OxControlExpressionStrengthOptimization().normOrder().value(), 2.0);
  // Equal although the order is 4 on one side and 2 on the other: equality of these two kinds does
  // not look at their members. The singularity element below does compare its weights.
  EXPECT_TRUE(strength == OxControlExpressionStrengthOptimization());
  EXPECT_TRUE(reduction == OxControlExpressionErrorReduction());
  EXPECT_FALSE(singularity == OxControlExpressionSingularityAvoidance());
}

TEST(OxMeasureGradients, TheControlContainerCreatesEveryGradientKindByElementName) {
  OxControlExpressionContainer const c;
  for (char const* kind :
       {"singularityAvoidance", "errorSensitivity", "obstacleAvoidance", "obstacleAvoidanceAb",
        "strengthOptimization", "errorReduction", "collisionAvoidanceAb"}) {
    SCOPED_TRACE(kind);
    // The caller owns the object returned, so it goes straight into a unique_ptr.
    std::unique_ptr<OxXmlObject> node(c.newObjectFromToken(OxControl::OxControlNamespace + kind));
    // Casting a null pointer gives null again, so a name the container does not know fails at the
    // assertion below, as does an object of another type.
    auto const* element = dynamic_cast<OxExpressionElement const*>(node.get());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->token().localName(), kind);
  }
}
