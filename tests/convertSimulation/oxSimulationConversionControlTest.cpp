/*
 * Converts generated chains of rotational joints through the probe and inspects the control side
 * of the resulting simulation. convertChain writes the input files and runs the conversion;
 * expressionOf then walks the nested velocity control expression and flattens its weights into
 * plain vectors that can be compared. The tests vary the joint count and the rateLimits line,
 * which together decide the end-effector and the weights. The last test turns to the time steps,
 * the dynamic simulator and the joint controllers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "foundCore/oxPrint.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/control/oxManipJointController.h"
#include "tests/convertSimulation/oxSimulationConversionProbe.h"
#include "tests/convertSystem/oxConversionToolFiles.h"
#include "tests/support/oxSelfTestScratch.h"

// The control and simulation set-up of a converted chain.
namespace {

using namespace OxConversionFiles;

/// The parts of the control expression that the rate limits weigh.
struct Expression {
  // After a conversion, core and rateFilter hold one weight per joint, while errorColumn holds six
  // whatever the joint count.
  std::vector<double> core, rateFilter, errorColumn;
  double scalar = 0.0, exponent = 0.0, zone = 0.0;
  bool stopsAtLimits = false;
  OxEndEffectorSet set;
};

std::vector<double> valuesOf(OxXmlVectorType<OxXmlBasicType<double> > const& v) {
  std::vector<double> out;
  for (unsigned int i = 0; i < v.size(); ++i) out.push_back(v[i].value());
  return out;
}

// Descends from the error filter through the joint rate filter to the core, where the matrix, the
// scalar and the joint limit vector hang. Below the top element the casts are to references, so an
// element of another type throws std::bad_cast and fails the test instead of yielding wrong
// numbers.
Expression expressionOf(OxSystemSimulation const& simulation) {
  Expression e;
  OxIndividualVelocityControlDescription const& description =
      simulation.positionControlSystem().velocityControlSystem().controlDescriptions(0)[0];
  e.set = description.endEffectorSet();
  auto const* error = dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(
      description.controlExpression().topElement());
  // With another element on top the vectors stay empty, and the size or vector comparisons in the
  // tests then fail.
  if (error == nullptr) return e;
  e.stopsAtLimits = error->stopsAtLimits();
  e.errorColumn =
      valuesOf(dynamic_cast<OxExpressionGeneralColumn const&>(*error->weights().topElement()).column());
  auto const& rate =
      dynamic_cast<OxControlExpressionJointRateFilter const&>(*error->unfilteredRates().topElement());
  e.rateFilter =
      valuesOf(dynamic_cast<OxExpressionDiagonalMatrix const&>(*rate.weights().topElement()).diagonal());
  auto const& core = dynamic_cast<OxControlExpressionCore const&>(*rate.unfilteredRates().topElement());
  e.core = valuesOf(dynamic_cast<OxExpressionDiagonalMatrix const&>(*core.matrix().topElement()).diagonal());
  e.scalar = dynamic_cast<OxExpressionScalarConstant const&>(*core.scalar().topElement()).scalar();
  auto const& avoidance =
      dynamic_cast<OxControlExpressionJointLimitAvoidance const&>(*core.vector().topElement());
  e.exponent = avoidance.exponent();
  e.zone = avoidance.avoidanceZone();
  return e;
}

/// A chain of n rotational links with square blocks, converted.
void convertChain(OxSimulationConversionProbe& tool, std::size_t n, std::string const& tail = "") {
  write("robot.sys", systemText(rotational(n), tail));
  write("robot.state", stateText(n));
  std::string blocks;
  // The base has geometry too, so there is one block more than there are joints: n = 3 writes
  // blocks 0 to 3.
  for (std::size_t j = 0; j <= n; ++j) blocks += squareBlock(double(j));
  write("robot.pp", blocks);
  // A failed ASSERT_TRUE leaves this helper but not the test that called it.
  ASSERT_TRUE(tool.convert({"robot"}));
}

using SimulationConversionControl = OxSelfTestScratch;

TEST_F(SimulationConversionControl, RateLimitsWeighTheCoreAndTheErrors) {
  OxSimulationConversionProbe tool;
  convertChain(tool, 6, "rateLimits 2 2 2 2 2 2\n");
  Expression const e = expressionOf(tool.simulation());
  // The core weight is the inverse square of the limit, 1 / (2 * 2) = 0.25, and the error weight
  // further down is the plain inverse, 1 / 2 = 0.5. The rate filter stays at 0.1 with or without
  // limits.
  EXPECT_EQ(e.core, std::vector<double>(6, 0.25));
  EXPECT_EQ(e.rateFilter, std::vector<double>(6, 0.1));
  EXPECT_EQ(e.errorColumn, std::vector<double>(6, 0.5));
  EXPECT_EQ(e.scalar, -3.0);
  EXPECT_EQ(e.exponent, 3.0);
  EXPECT_EQ(e.zone, 0.5);
  EXPECT_TRUE(e.stopsAtLimits);
  ASSERT_EQ(e.set.size(), 1u);
  auto const* frame = dynamic_cast<OxFrameEndEffector const*>(&e.set.endEffectors()[0]);
  ASSERT_NE(frame, nullptr);
  // Labels count from 0, so the leaf of six links is link-5.
  EXPECT_EQ(frame->linkIdentifier(), "link-5");
}

TEST_F(SimulationConversionControl, EndEffectorAndWeightsByJointCount) {
  struct Case {
    char const* name;
    std::size_t n;
    std::string tail;
    std::size_t endEffectors;
    bool point;
    std::vector<double> core, errorColumn;
  };
  // Without limits the core weights are 0.1 and the error weights 10. With limits, the error
  // column takes one inverse per joint and pads the rest of its six rows with 10: limits 4 and 5
  // give 0.25, 0.2 and then four times 10.
  std::vector<Case> const cases = {
      {"six joints without rate limits", 6, "", 1, false, std::vector<double>(6, 0.1),
       std::vector<double>(6, 10.0)},
      {"four joints get a point", 4, "", 1, true, std::vector<double>(4, 0.1), std::vector<double>(6, 10.0)},
      {"two joints get none",
       2,
       "rateLimits 4 5\n",
       0,
       false,
       {1.0 / 16, 1.0 / 25},
       {0.25, 0.2, 10.0, 10.0, 10.0, 10.0}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSimulationConversionProbe tool;
    convertChain(tool, c.n, c.tail);
    Expression const e = expressionOf(tool.simulation());
    ASSERT_EQ(e.set.size(), c.endEffectors);
    // The two-joint chain has an empty set, so element 0 may be read only where the case promises
    // an end-effector.
    if (c.point) {
      EXPECT_NE(dynamic_cast<OxPointEndEffector const*>(&e.set.endEffectors()[0]), nullptr);
    }
    EXPECT_EQ(e.core, c.core);
    EXPECT_EQ(e.rateFilter, std::vector<double>(c.n, 0.1));
    EXPECT_EQ(e.errorColumn, c.errorColumn);
  }
}

TEST_F(SimulationConversionControl, AZeroRateLimitGivesAFiniteWeight) {
  OxSimulationConversionProbe tool;
  // Plain inverses of these limits would divide by zero for the first joint. The limit of 1 must
  // still give exactly 1 / (1 * 1) = 1, so a bad neighbour does not disturb a good one.
  convertChain(tool, 3, "rateLimits 0 1 -1\n");
  Expression const e = expressionOf(tool.simulation());
  ASSERT_EQ(e.core.size(), 3u);
  for (double w : e.core) EXPECT_TRUE(std::isfinite(w)) << w;
  for (double w : e.errorColumn) EXPECT_TRUE(std::isfinite(w)) << w;
  EXPECT_EQ(e.core[1], 1.0);
}

TEST_F(SimulationConversionControl, ControllersAreOffAndTheSimulationIsKinematic) {
  OxSimulationConversionProbe tool;
  convertChain(tool, 3);
  OxSystemSimulation const& simulation = tool.simulation();
  // Kinematic here means that dynamic simulation is switched off, although one dynamic simulator
  // is still installed.
  EXPECT_FALSE(simulation.dynamicallySimulate());
  EXPECT_DOUBLE_EQ(simulation.timeStep(), 0.004);
  EXPECT_DOUBLE_EQ(simulation.positionControlSystem().timeStep(), 0.004);
  EXPECT_TRUE(simulation.positionControlSystem().useTwoPasses());
  EXPECT_EQ(simulation.positionControlSystem().maxIterations(), 16u);
  EXPECT_EQ(simulation.dynamicSimulatorSystem().dynamicSimulators().size(), 1u);

  auto const* system =
      dynamic_cast<OxJointControllerSystem const*>(simulation.jointControllerSystemContainer().topElement());
  ASSERT_NE(system, nullptr);
  ASSERT_EQ(system->variableManipulatorJointControllers().size(), 1u);
  auto const& controller =
      dynamic_cast<OxManipulatorJointController const&>(system->variableManipulatorJointControllers()[0]);
  EXPECT_FALSE(controller.isOn());
  OxManipulatorJointController::CollectionMap const& map = controller.jointControllerCollection();
  EXPECT_EQ(map.size(), 3u);
  for (char const* label : {"link-0", "link-1", "link-2"}) {
    // A fresh servo for each label keeps the result of one lookup from passing for the next.
    OxIndividualJointController servo;
    EXPECT_TRUE(map.lookup(OxXmlBasicType<std::string>(label), servo)) << label;
    EXPECT_TRUE(servo == OxIndividualJointController::testObject());
  }
}

}  // namespace
