/*
 * Checks how a stated system, a single manipulator or a bare mesh is expanded into a full
 * simulation. The joint count of each manipulator decides its end-effector and the sizes in its
 * control expression, and its joints get servos looked up by link label. The main test runs a
 * table of joint counts and follows the expression from the error filter down to the scalar gain.
 * The others cover what surrounds the controllers, an empty system and the two entry points that
 * wrap their input first.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxXyEndEffector.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionCoreBase.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/position/oxPosContSystem.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "convertSimulation/loaders/oxSimulationExpander.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "simulation/control/oxIndividualJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/control/oxManipJointController.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/convertSimulation/oxConvertSimTestSupport.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxConvertSimTest::chain;
using OxConvertSimTest::documentOf;

// The end-effector a case expects; None stands for an empty set.
enum class Kind { None, Frame, Xy, Point };

// Fetches the joint controller system that the expander puts on top of the container. EXPECT_NE is
// used because the ASSERT macros need a function that returns void.
OxJointControllerSystem const& jointControllers(OxSystemSimulation const& simulation) {
  auto const* top =
      dynamic_cast<OxJointControllerSystem const*>(simulation.jointControllerSystemContainer().topElement());
  EXPECT_NE(top, nullptr);
  return *top;
}

TEST(OxSimulationExpander, EndEffectorAndExpressionFollowTheJointCount) {
  struct Case {
    unsigned int joints;
    Kind kind;
    bool fixedBase;
  };
  // The counts sit at the borders of the ranges: one joint gets no end-effector, two an xy one,
  // three to nine a point and ten or more a frame. A chain without joints is a free body, so it
  // gets a frame as well and its base is not fixed.
  Case const cases[] = {{0, Kind::Frame, false},
                        {1, Kind::None, true},
                        {2, Kind::Xy, true},
                        {3, Kind::Point, true},
                        {7, Kind::Point, true},
                        {9, Kind::Point, true},
                        {10, Kind::Frame, true},
                        {12, Kind::Frame, true}};
  for (Case const& c : cases) {
    SCOPED_TRACE("joints " + std::to_string(c.joints));
    OxSystemSimulation simulation;
    ASSERT_TRUE(OxSimulationExpander().convertVisualizableStatedSystemToSimulation(
        documentOf({chain(c.joints)}), simulation));
    OxVelocityControlSystem const& velocity = simulation.positionControlSystem().velocityControlSystem();
    ASSERT_EQ(velocity.getNumSupportedManipulators(), 1u);
    OxIndividualVelocityControlDescription const& description = velocity.activeControlDescription(0);
    EXPECT_EQ(description.isFixedBase(), c.fixedBase);

    OxEndEffectorSet const& set = description.endEffectorSet();
    // The end-effector sits on the last link: three joints give link2, and without joints only the
    // base is left.
    std::string const leaf = c.joints == 0 ? "linkBase" : "link" + std::to_string(c.joints - 1);
    if (c.kind == Kind::None) {
      EXPECT_EQ(set.size(), 0u);
    } else {
      ASSERT_EQ(set.size(), 1u);
      OxEndEffector const& endEffector = set.endEffectors()[0];
      EXPECT_EQ(endEffector.linkIdentifier(), leaf);
      switch (c.kind) {
        case Kind::Frame: {
          auto const* frame = dynamic_cast<OxFrameEndEffector const*>(&endEffector);
          ASSERT_NE(frame, nullptr);
          // A frame on a chain keeps the default motion filter. The free body has to differ from
          // it in angular weight, in both gains and in the threshold, so the expected filter is
          // adjusted for zero joints alone.
          OxGeneralMotionFilter expected;
          if (c.joints == 0) {
            expected.setAngularWeight(0.2);
            expected.setLinearGain(100.0);
            expected.setAngularGain(100.0);
            expected.setThreshold(10.0);
          }
          EXPECT_TRUE(frame->motionFilter() == expected);
          break;
        }
        case Kind::Xy:
          EXPECT_NE(dynamic_cast<OxXyEndEffector const*>(&endEffector), nullptr);
          break;
        // Only Point gets here, since None was handled above. Comparing the typeid demands exactly
        // this class, where a dynamic_cast would also accept one derived from it.
        default:
          EXPECT_EQ(typeid(endEffector), typeid(OxPointEndEffector));
          break;
      }
    }

    // Error filter (ten per row, stops at limits) over a d + 6 diagonal of 0.1.
    auto const* error = dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(
        description.controlExpression().topElement());
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->stopsAtLimits());
    auto const* column = dynamic_cast<OxExpressionGeneralColumn const*>(error->weights().topElement());
    ASSERT_NE(column, nullptr);
    // The error column has six rows for every joint count, also for chains that have no
    // end-effector.
    ASSERT_EQ(column->column().size(), 6u);
    for (unsigned int k = 0; k < 6; ++k) EXPECT_EQ(column->column()[k].value(), 10.0);
    auto const* rate =
        dynamic_cast<OxControlExpressionJointRateFilter const*>(error->unfilteredRates().topElement());
    ASSERT_NE(rate, nullptr);
    auto const* diagonal = dynamic_cast<OxExpressionDiagonalMatrix const*>(rate->weights().topElement());
    ASSERT_NE(diagonal, nullptr);
    // Six more than the joints: three joints give a 9 by 9 matrix, and the free body still has 6
    // by 6.
    EXPECT_EQ(diagonal->rowSize(), c.joints + 6);
    EXPECT_EQ(diagonal->columnSize(), c.joints + 6);
    ASSERT_EQ(diagonal->diagonal().size(), c.joints + 6);
    EXPECT_EQ(diagonal->diagonal()[0].value(), 0.1);
    // Casts to the base class of the core, because the scalar is all that is read here.
    auto const* core = dynamic_cast<OxControlExpressionCoreBase const*>(rate->unfilteredRates().topElement());
    ASSERT_NE(core, nullptr);
    auto const* gain = dynamic_cast<OxExpressionScalarConstant const*>(core->scalar().topElement());
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->scalar(), -1.0);

    // One switched-on PD servo per joint, keyed by the joint's link label.
    OxManipulatorJointControllerVector const& controllers =
        jointControllers(simulation).variableManipulatorJointControllers();
    ASSERT_EQ(controllers.size(), 1u);
    auto const* controller = dynamic_cast<OxManipulatorJointController const*>(&controllers[0]);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->isOn());
    EXPECT_EQ(controller->jointControllerCollection().size(), c.joints);
    // A free body has no joints and so an empty collection, in which link0 cannot be found.
    if (c.joints > 0) {
      OxIndividualJointController const* servo =
          controller->jointControllerCollection().lookupPointer(std::string("link0"));
      ASSERT_NE(servo, nullptr);
      EXPECT_TRUE(*servo == OxIndividualJointController::testObject());
    }
  }
}

TEST(OxSimulationExpander, SetsUpTheSimulationAroundTheControllers) {
  OxSystemSimulation simulation;
  // Switched on beforehand, so the false expected below has to come from the expander and not from
  // a default.
  simulation.setDynamicallySimulate(true);
  // Different label prefixes and lengths make it possible to see which description belongs to
  // which manipulator.
  OxVisualizableStatedSystem const document = documentOf({chain(3, "a"), chain(2, "b")});
  ASSERT_TRUE(OxSimulationExpander().convertVisualizableStatedSystemToSimulation(document, simulation));
  EXPECT_EQ(simulation.timeStep(), 0.008);
  EXPECT_FALSE(simulation.dynamicallySimulate());
  OxPositionControlSystem const& position = simulation.positionControlSystem();
  EXPECT_EQ(position.timeStep(), 0.008);
  EXPECT_EQ(position.maxIterations(), 16u);
  EXPECT_TRUE(position.useTwoPasses());
  EXPECT_EQ(position.velocityControlSystem().getNumSupportedManipulators(), 2u);
  // The second chain has two joints, b0 and b1, so its leaf is b1. This shows that the
  // descriptions follow the order of the manipulators.
  EXPECT_EQ(position.velocityControlSystem()
                .activeControlDescription(1)
                .endEffectorSet()
                .endEffectors()[0]
                .linkIdentifier(),
            "b1");
  EXPECT_TRUE(simulation.dynamicSimulatorSystem() == OxDynamicSimulatorSystem::testObject());
  EXPECT_TRUE(simulation.visualizationParameters() == document.visualizationParameters());
  EXPECT_EQ(simulation.statedSystem().system().manipulators().size(), 2u);
  EXPECT_EQ(jointControllers(simulation).variableManipulatorJointControllers().size(), 2u);
}

// An empty system is not an error: the lists that run over manipulators have no entries, but the
// time step and the kinematic mode are set all the same.
TEST(OxSimulationExpander, NoManipulatorsGiveEmptyListsAndAStillSetUpSimulation) {
  OxSystemSimulation simulation;
  ASSERT_TRUE(OxSimulationExpander().convertVisualizableStatedSystemToSimulation(documentOf({}), simulation));
  EXPECT_EQ(simulation.positionControlSystem().velocityControlSystem().getNumSupportedManipulators(), 0u);
  EXPECT_EQ(simulation.positionControlSystem().velocityControlSystem().endEffectorVelocities().size(), 0u);
  EXPECT_EQ(jointControllers(simulation).variableManipulatorJointControllers().size(), 0u);
  EXPECT_EQ(simulation.timeStep(), 0.008);
  EXPECT_FALSE(simulation.dynamicallySimulate());
}

TEST(OxSimulationExpander, AManipulatorIsWrappedIntoASystemFirst) {
  OxSystemSimulation simulation;
  EXPECT_TRUE(OxSimulationExpander().convertIndividualManipulatorToSimulation(chain(7), simulation));
  // One manipulator with its seven joints must arrive in the stated system, and it gets the point
  // end-effector that the table above gives for seven.
  ASSERT_EQ(simulation.statedSystem().system().manipulators().size(), 1u);
  EXPECT_EQ(simulation.statedSystem().system().manipulators()[0].jointDof(), 7u);
  auto const& effector = simulation.positionControlSystem().endEffectorSet(0).endEffectors()[0];
  EXPECT_EQ(typeid(effector), typeid(OxPointEndEffector));
}

TEST(OxSimulationExpander, AMeshBecomesAFreeObjectSimulation) {
  OxSystemSimulation simulation;
  // The mesh turns into a manipulator without joints, so it follows the zero-joint row of the
  // table: a base that is free to move and a frame end-effector.
  ASSERT_TRUE(OxSimulationExpander().convertExtentToSimulation(OxPolyPhysicalExtent::testBox(1, 2, 3, "red"),
                                                               simulation));
  ASSERT_EQ(simulation.statedSystem().system().manipulators().size(), 1u);
  EXPECT_EQ(simulation.statedSystem().system().manipulators()[0].jointDof(), 0u);
  OxVelocityControlSystem const& velocity = simulation.positionControlSystem().velocityControlSystem();
  EXPECT_FALSE(velocity.activeControlDescription(0).isFixedBase());
  auto const& effector = velocity.activeControlDescription(0).endEffectorSet().endEffectors()[0];
  // The object behind the reference is polymorphic, so typeid gives its real class and not the
  // declared one.
  EXPECT_EQ(typeid(effector), typeid(OxFrameEndEffector));
  EXPECT_EQ(simulation.timeStep(), 0.008);
}

TEST(OxSimulationExpander, SelfTestAndEquality) {
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxSimulationExpander()));
  // A newly made expander equals the test object.
  EXPECT_TRUE(OxSimulationExpander() == OxSimulationExpander::testObject());
}

}  // namespace
