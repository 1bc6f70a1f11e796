// The grasping scene of the builder on the upper body written into a scratch
// data folder: its objects, touch sensors, force control and the weight set
// at the bottom of the robot's expression tree.
#include <gtest/gtest.h>

#include <string>

#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/force/oxForceControlSystem.h"
#include "control/force/oxTouchSensorProcessor.h"
#include "control/velocity/oxWlsSoftConstraintHandler.h"
#include "foundCore/oxPrint.h"
#include "grasping/oxManipulatorGraspingModule.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"

namespace {

// Checks the scene that testSimulationWithGrasping builds, as it stands before any simulation
// step. The fixture writes the humanoid's files into the data folder before each test, because the
// builder loads its robot from there. The first test goes through the objects, simulators, force
// control and touch sensors, then follows the robot's expression tree down to its soft constraint
// handler. The second swaps in a builder whose humanoid has no such tree and checks that the scene
// is still built, with a message in place of the new weight.
class GraspingScene : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(m_data.path().empty());
    for (OxDemoModelFixture::ModelFile const& file : OxDemoModelFixture::humanoidFiles())
      ASSERT_TRUE(m_data.write(file.folder, file.file, file.bytes));
  }
  OxDemoDataFolder m_data;
};

/// The handler at the bottom of the default tree, null where the chain breaks.
OxWlsSoftConstraintHandler const* wlsHandlerOf(OxIndividualVelocityControlDescription const& d) {
  // The walk goes from the error filter to the joint rate filter, the AB core and the soft
  // constraint handler. A dynamic_cast of a null pointer gives null, so an empty container ends
  // the walk just as an element of another type does.
  auto const* error =
      dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(d.controlExpression().topElement());
  if (!error) return nullptr;
  auto const* rates =
      dynamic_cast<OxControlExpressionJointRateFilter const*>(error->unfilteredRates().topElement());
  if (!rates) return nullptr;
  auto const* core = dynamic_cast<OxControlExpressionABCore const*>(rates->unfilteredRates().topElement());
  if (!core) return nullptr;
  // The last cast is returned unchecked: the caller gets null if the core holds another handler.
  return dynamic_cast<OxWlsSoftConstraintHandler const*>(core->softConstraintHandler().topElement());
}

OxIndividualVelocityControlDescription const& robotDescription(OxSystemSimulation const& s) {
  // The number in parentheses picks the list of descriptions, the one in brackets the first
  // description in it, which is the robot's. TreelessHumanoidBuilder clears the tree of this same
  // entry.
  return s.positionControlSystem().velocityControlSystem().controlDescriptions(0)[0];
}

TEST_F(GraspingScene, HumanoidFeelsThroughFiveFingertipsBesideTwoFreeBodies) {
  OxTestSimulationBuilder builder;
  Ox::PrintCapture capture;
  OxSystemSimulation const& s = *builder.testSimulationWithGrasping();
  EXPECT_EQ(capture.text().find("\t\tLoad Halvik CFG\n"), 0u) << capture.text();
  // Neither complaint may appear: no sensor without its link, and no message starting with "The
  // robot's", such as the one the treeless humanoid causes below.
  EXPECT_EQ(capture.text().find("no sensor link"), std::string::npos) << capture.text();
  EXPECT_EQ(capture.text().find("The robot's"), std::string::npos) << capture.text();

  OxManipulatorSystem::ManipulatorVector const& objects = s.statedSystem().system().manipulators();
  // The humanoid stands at index 0 and the three added objects follow it. The sensors below rely
  // on this order through their manipulator index 0.
  ASSERT_EQ(objects.size(), 4u);
  OxDynamicSimulatorSystem::Simulators const& simulators = s.dynamicSimulatorSystem().dynamicSimulators();
  ASSERT_EQ(simulators.size(), 4u);
  for (unsigned int i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Objects 1 and 2 have a free base and a running simulator. Object 3 is fixed, and its
    // simulator is off.
    bool const free = i < 3;
    EXPECT_EQ(objects[i].isFixedBase(), !free);
    EXPECT_EQ(simulators[i].isOn(), free);
    EXPECT_EQ(simulators[i].timeStep(), 0.002);
  }
  EXPECT_TRUE(s.dynamicallySimulate());
  // The system steps with the same 0.002 as the simulators of the single objects.
  EXPECT_EQ(s.dynamicSimulatorSystem().dynamicSystemTimeStep(), 0.002);
  ASSERT_EQ(s.manipulatorGraspingModules().size(), 1u);
  EXPECT_TRUE(s.manipulatorGraspingModules()[0] == OxManipulatorGraspingModule::testObject());

  OxForceControlSystem const& force = s.forceControlSystem();
  EXPECT_TRUE(s.isForceControlOn().value());
  EXPECT_EQ(force.defaultKp().value(), 0.002);
  EXPECT_EQ(force.defaultKi().value(), 0.001);
  // Force control is switched on but not yet initialized, since nothing has been simulated so far.
  EXPECT_FALSE(force.inited());
  ASSERT_EQ(force.sensorMapVector().size(), 1u);
  OxForceControlSystem::SensorMap const& sensors = force.sensorMapVector()[0];
  // Together with the five successful lookups under different names below, this size leaves no
  // room for a further sensor.
  EXPECT_EQ(sensors.size(), 5u);
  struct Entry {
    char const* name;
    char const* link;
  };
  Entry const entries[] = {{"touch Sensor Thumb 2 R", "Thumb_J2_R"},
                           {"touch Sensor Index 3 R", "Index_J3_R"},
                           {"touch Sensor Middle 3 R", "Middle_J3_R"},
                           {"touch Sensor Ring 3 R", "Ring_J3_R"},
                           {"touch Sensor Pink 3 R", "Pink_J3_R"}};
  for (Entry const& e : entries) {
    SCOPED_TRACE(e.name);
    OxSensorProcessorContainer const* container =
        sensors.lookupPointer(OxXmlBasicType<std::string>(std::string(e.name)));
    ASSERT_NE(container, nullptr);
    auto const* touch = dynamic_cast<OxTouchSensorProcessor const*>(container->topElement());
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->linkName(), e.link);
    // The sensor refers to its link by name only, so the name has to exist on the humanoid that
    // was really loaded.
    EXPECT_NE(objects[0].linkByIdentifier(e.link), nullptr);
    EXPECT_EQ(touch->manipulatorIndex(), 0);
    EXPECT_EQ(touch->sensorShapeName(), "qHull");
    EXPECT_EQ(touch->sensorFrame().translation(), OxVector(0.01, 0, 0));
    // The numbers are the square root of 1/2 rounded to 14 digits, about 2.5e-15 off the nearest
    // double, so the comparison needs a tolerance.
    EXPECT_TRUE(touch->sensorFrame().orientation().approxEq(
        OxOrientation(0.70710678118655, -0.70710678118655, 0, 0), 1e-12));
  }

  OxWlsSoftConstraintHandler const* handler = wlsHandlerOf(robotDescription(s));
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->weight(), 5000.0);
}

/// A humanoid whose first description carries no expression tree.
class TreelessHumanoidBuilder : public OxTestSimulationBuilder {
public:
  // The grasping scene takes its humanoid from this virtual method, so overriding it changes the
  // robot before the scene's additions are made.
  OxSystemSimulation* testSimulationHalvikWithFingers() override {
    OxSystemSimulation* s = OxTestSimulationBuilder::testSimulationHalvikWithFingers();
    // Control system, velocity system and list are copies. The change reaches the simulation only
    // by setting them back from the innermost outwards; leaving out one of the setters would lose
    // it.
    OxPositionControlSystem control = s->positionControlSystem();
    OxVelocityControlSystem velocity = control.velocityControlSystem();
    OxVelocityControlSystem::Descriptions list = velocity.controlDescriptions(0);
    list[0].setControlExpression(OxControlExpressionContainer::nullObject());
    velocity.setControlDescriptions(list, 0);
    control.setVelocityControlSystem(velocity);
    s->setPositionControlSystem(control);
    return s;
  }
};

TEST_F(GraspingScene, ADescriptionWithoutTheDefaultTreeKeepsItsWeight) {
  TreelessHumanoidBuilder builder;
  Ox::PrintCapture capture;
  OxSystemSimulation const& s = *builder.testSimulationWithGrasping();
  // The message names the first step of the walk in wlsHandlerOf, the error filter, as the one
  // that did not match.
  EXPECT_NE(capture.text().find("\t\tThe robot's control expression is not an end-effector error filter\n"),
            std::string::npos)
      << capture.text();
  // The missing tree costs only the weight: all four objects are still there.
  EXPECT_EQ(s.statedSystem().system().manipulators().size(), 4u);
  // The scene must not put a tree of its own in place of the missing one.
  EXPECT_EQ(robotDescription(s).controlExpression().topElement(), nullptr);
}

}  // namespace
