// Force control inside a running simulation: a four-joint arm pushes its tip
// against a hand-built spring wall and the contact force settles at the
// desired one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/force/oxTouchSensorProcessor.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "tests/control/oxPositionControlTestSystem.h"
#include "tests/manipulator/oxArmFixture.h"
#include "tests/simulation/oxSystemSimulationFixture.h"

namespace {

using OxSimulationTest::simulationOf;

double const kWallStiffness = 100.0;
double const kDesiredForce = 5.0;

/// A touch sensor on a wall x = `wall`: it reads the stiffness times how far
/// the sensor point lies beyond the wall, from the plant's state.
class WallTouch : public OxTouchSensorProcessor {
public:
  explicit WallTouch(double wall) : m_wall(wall) {}
  OxXmlObject* clone() const override { return new WallTouch(*this); }
  bool simulateSensorOutput(OxSystemActiveState&, OxStatedSystem const& statedSystem) const override {
    OxIndividualManipulator const& arm = statedSystem.system().manipulators()[manipulatorIndex()];
    OxManipulatorLink const* link = arm.linkByIdentifier(linkName());
    if (link == nullptr) return false;
    OxManipulatorActivePositionState position;
    position.setPositionState(statedSystem.state().positionStates()[manipulatorIndex()]);
    OxCoordinateSystemTransformation const sensor = link->primaryFrameInSystem(position) * sensorFrame();
    m_readings.assign(1, kWallStiffness * std::max(0.0, sensor.translation().x - m_wall));
    setSensorReadingsReady(true);
    return true;
  }

private:
  double m_wall;
};

/// A spatial four-joint arm, links "arm.0" to "arm.3", at rest in a bent
/// pose away from the singular ones.
OxStatedSystem spatialArm() {
  std::vector<OxArmFixture::LinkSpec> const specs = OxArmFixture::randomChain(4, 11);
  OxManipulatorLink tip;
  for (int i = 3; i >= 0; --i) {
    OxManipulatorLink link = OxArmFixture::linkOf(specs[i]);
    link.setLabel("arm." + std::to_string(i));
    if (i < 3) link.addChild(tip);
    tip = link;
  }
  OxIndividualManipulator arm;
  arm.setLabel("arm");
  arm.addChild(tip);
  OxStatedSystem stated = OxSimTest::statedWith(OxVector(0, 0, 1));
  stated.addManipulator(arm, OxSimTest::positions(OxSimTest::reals({0.2, 1.3, 0.4, 0.9})),
                        OxSimTest::velocities(OxSimTest::reals({0, 0, 0, 0})));
  return stated;
}

double reading(OxSystemSimulation const& simulation) {
  OxSensorProcessorContainer const* sensor =
      simulation.forceControlSystem().sensorMapVector()[0].lookupPointer(OxXmlBasicType<std::string>("tip"));
  if (sensor == nullptr || sensor->topElement() == nullptr || sensor->topElement()->sensorReadings().empty())
    return -1.0;
  return sensor->topElement()->sensorReadings()[0];
}

TEST(OxSystemSimulationForceTest, ContactForceSettlesAtTheDesiredForce) {
  OxStatedSystem const stated = spatialArm();
  OxSystemSimulation simulation = simulationOf(stated);

  // No end-effector of the user's: the force end-effector alone steers.
  OxVelocityControlSystem::DescriptionLists lists(1);
  OxIndividualVelocityControlDescription description;
  OxControlExpressionContainer tree;
  OxXmlVectorType<OxXmlBasicType<double> > ones(3, OxXmlBasicType<double>(1.0));
  OxExpressionGeneralColumn weights;
  weights.setColumn(ones);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(weights);
  errorFilter.setUnfilteredRatesElement(OxPositionControlTest::identityCore(4));
  tree.setTopElement(errorFilter);
  description.setControlExpression(tree);
  lists[0].pushBack(description);
  OxVelocityControlSystem velocityControl;
  velocityControl.setControlDescriptionVectors(lists);
  OxPositionControlSystem positionControl = simulation.positionControlSystem();
  positionControl.setVelocityControlSystem(velocityControl);
  simulation.setPositionControlSystem(positionControl);

  OxJointControllerSystemContainer container = simulation.jointControllerSystemContainer();
  auto* joint = dynamic_cast<OxJointControllerSystem*>(container.topElement());
  ASSERT_NE(joint, nullptr);
  OxManipulatorJointControllerVector controllers = joint->variableManipulatorJointControllers();
  controllers[0].setIsOn(true);
  joint->setVariableManipulatorJointControllers(controllers);
  simulation.setJointControllerSystemContainer(container);

  // The sensor sits at the tip's origin with its z along +x, into a wall
  // 2 cm ahead of it.
  OxManipulatorLink const* tip = stated.system().manipulators()[0].linkByIdentifier("arm.3");
  ASSERT_NE(tip, nullptr);
  OxManipulatorActivePositionState position;
  position.setPositionState(stated.state().positionStates()[0]);
  OxCoordinateSystemTransformation const tipFrame = tip->primaryFrameInSystem(position);
  OxOrientation const zAlongX(std::sqrt(0.5), 0, std::sqrt(0.5), 0);
  WallTouch touch(tipFrame.translation().x + 0.02);
  touch.setLinkName("arm.3");
  touch.setSensorFrame(OxCoordinateSystemTransformation(OxVector(), tipFrame.orientation().inverse() * zAlongX));
  OxSensorProcessorContainer sensor;
  sensor.setTopElement(touch);
  OxForceControlSystem::SensorMap sensors;
  sensors.add(OxXmlBasicType<std::string>("tip"), sensor);
  OxForceControlSystem::SensorMapVector maps;
  maps.pushBack(sensors);
  OxForceControlSystem force;
  force.setSensorMapVector(maps);
  OxDesiredForce desired;
  desired.setForce(OxGeneralForce(OxVector(0, 0, kDesiredForce), OxVector()));
  desired.setLinkName("arm.3");
  desired.setType(OxDesiredForce::SCALAR);
  OxSystemSimulation::DesiredForces forces(1);
  forces[0].resize(1);
  forces[0][0].pushBack(desired);
  force.setDesiredForceVec3D(forces);
  simulation.setForceControlSystem(force);
  simulation.setIsForceControlOn(OxXmlBasicType<bool>(true));

  simulation.setTimeStep(0.005);
  simulation.setDynamicallySimulate(true);
  simulation.setState(simulation.statedSystem().state());

  OxManipulatorSystemState state;
  double t = 0.0;
  for (int call = 0; call < 40; ++call) {
    t += 0.1;
    ASSERT_TRUE(simulation.calculateState(t, state)) << "at " << t;
  }
  EXPECT_NEAR(reading(simulation), kDesiredForce, 0.05);
}

}  // namespace
