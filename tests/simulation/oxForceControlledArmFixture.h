#ifndef OX_TESTS_SIMULATION_OXFORCECONTROLLEDARMFIXTURE_H
#define OX_TESTS_SIMULATION_OXFORCECONTROLLEDARMFIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/force/oxTouchSensorProcessor.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "tests/control/oxPositionControlTestSystem.h"
#include "tests/manipulator/oxArmFixture.h"
#include "tests/simulation/oxSystemSimulationFixture.h"

// A four-joint arm whose tip force control pushes against a wall, shared by
// the tests of the simulation and of the viewer that steps it.
namespace OxForceArmTest {

inline double const kWallStiffness = 100.0;
inline double const kDesiredForce = 5.0;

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
/// pose away from the singular ones; `tipShape`, when given, on "arm.3".
inline OxStatedSystem spatialArm(OxShape const* tipShape = nullptr) {
  std::vector<OxArmFixture::LinkSpec> const specs = OxArmFixture::randomChain(4, 11);
  OxManipulatorLink tip;
  for (int i = 3; i >= 0; --i) {
    OxManipulatorLink link = OxArmFixture::linkOf(specs[i]);
    link.setLabel("arm." + std::to_string(i));
    if (i == 3 && tipShape != nullptr) link.setShape(*tipShape);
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

inline double reading(OxSystemSimulation const& simulation, unsigned int arm = 0) {
  OxSensorProcessorContainer const* sensor =
      simulation.forceControlSystem().sensorMapVector()[arm].lookupPointer(OxXmlBasicType<std::string>("tip"));
  if (sensor == nullptr || sensor->topElement() == nullptr || sensor->topElement()->sensorReadings().empty())
    return -1.0;
  return sensor->topElement()->sensorReadings()[0];
}

/// The primary frame of the tip link "arm.3" of manipulator `arm` in
/// `stated`'s state.
inline OxCoordinateSystemTransformation tipFrameOf(OxStatedSystem const& stated, unsigned int arm = 0) {
  OxManipulatorLink const* tip = stated.system().manipulators()[arm].linkByIdentifier("arm.3");
  if (tip == nullptr) return OxCoordinateSystemTransformation();
  OxManipulatorActivePositionState position;
  position.setPositionState(stated.state().positionStates()[arm]);
  return tip->primaryFrameInSystem(position);
}

/// The sensor frame at the tip's origin with its z along system +x.
inline OxCoordinateSystemTransformation sensorAlongX(OxStatedSystem const& stated, unsigned int arm = 0) {
  OxOrientation const zAlongX(std::sqrt(0.5), 0, std::sqrt(0.5), 0);
  return OxCoordinateSystemTransformation(OxVector(), tipFrameOf(stated, arm).orientation().inverse() * zAlongX);
}

/// The touch sensor of "arm.3" of manipulator `arm` on a wall 2 cm ahead
/// of the tip, its sensor frame's z along system +x.
inline WallTouch wallAheadOfTheTip(OxStatedSystem const& stated, unsigned int arm = 0) {
  WallTouch touch(tipFrameOf(stated, arm).translation().x + 0.02);
  touch.setManipulatorIndex(arm);
  touch.setLinkName("arm.3");
  touch.setSensorFrame(sensorAlongX(stated, arm));
  return touch;
}

/// The default simulation of `stated` in which force control alone steers
/// manipulator `arm` (any others get empty descriptions): `sensor` under the
/// key "tip", a desired force of 5 N on "arm.3", 5 ms control steps.
inline OxSystemSimulation forceControlled(OxStatedSystem const& stated, OxBaseSensorProcessor const& sensor,
                                          unsigned int arm = 0) {
  OxSystemSimulation simulation = OxSimulationTest::simulationOf(stated);
  unsigned int const manipulators = stated.system().numberOfManipulators();
  OxVelocityControlSystem::DescriptionLists lists(manipulators);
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
  for (unsigned int i = 0; i < manipulators; ++i)
    lists[i].pushBack(i == arm ? description : OxIndividualVelocityControlDescription());
  OxVelocityControlSystem velocityControl;
  velocityControl.setControlDescriptionVectors(lists);
  OxPositionControlSystem positionControl = simulation.positionControlSystem();
  positionControl.setVelocityControlSystem(velocityControl);
  simulation.setPositionControlSystem(positionControl);

  OxJointControllerSystemContainer container = simulation.jointControllerSystemContainer();
  auto* joint = dynamic_cast<OxJointControllerSystem*>(container.topElement());
  EXPECT_NE(joint, nullptr);
  if (joint != nullptr) {
    OxManipulatorJointControllerVector controllers = joint->variableManipulatorJointControllers();
    controllers[arm].setIsOn(true);
    joint->setVariableManipulatorJointControllers(controllers);
    simulation.setJointControllerSystemContainer(container);
  }

  OxSensorProcessorContainer held;
  held.setTopElement(sensor);
  OxForceControlSystem::SensorMap sensors;
  sensors.add(OxXmlBasicType<std::string>("tip"), held);
  OxForceControlSystem::SensorMapVector maps(arm);
  maps.pushBack(sensors);
  OxForceControlSystem force;
  force.setSensorMapVector(maps);
  OxDesiredForce desired;
  desired.setForce(OxGeneralForce(OxVector(0, 0, kDesiredForce), OxVector()));
  desired.setLinkName("arm.3");
  desired.setType(OxDesiredForce::SCALAR);
  OxSystemSimulation::DesiredForces forces(arm + 1);
  forces[arm].resize(1);
  forces[arm][0].pushBack(desired);
  force.setDesiredForceVec3D(forces);
  simulation.setForceControlSystem(force);
  simulation.setIsForceControlOn(OxXmlBasicType<bool>(true));

  simulation.setTimeStep(0.005);
  simulation.setDynamicallySimulate(true);
  simulation.setState(simulation.statedSystem().state());
  return simulation;
}

}  // namespace OxForceArmTest

#endif  // OX_TESTS_SIMULATION_OXFORCECONTROLLEDARMFIXTURE_H
