#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/force/oxForceControlSystem.h"
#include "control/force/oxTouchSensorProcessor.h"
#include "control/oxControlTokens.h"
#include "control/position/oxPosContSystem.h"
#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "tests/control/oxPositionControlTestSystem.h"
#include "tests/support/oxSelfTestScratch.h"

// The force control system on the two-arm sample: building the force
// end-effectors, one step on a hand-built contact, the tables after reads,
// changes and merges, and the failures.

namespace {

using OxPositionControlTest::attach;
using OxPositionControlTest::pointControl;
typedef OxForceControlSystem::DesiredForces DesiredForces;
typedef OxForceControlSystem::SensorMapVector SensorMapVector;

double const kDt = 0.01;

OxXmlBasicType<std::string> key(std::string const& k) { return OxXmlBasicType<std::string>(k); }

OxDesiredForce forceOn(std::string const& link, unsigned int type = OxDesiredForce::SCALAR,
                       OxVector const& f = OxVector(0, 0, 5)) {
  OxDesiredForce force;
  force.setForce(OxGeneralForce(f, OxVector()));
  force.setLinkName(link);
  force.setType(type);
  return force;
}

/// A container holding a touch sensor on `link` with `frame`; with
/// `reading` >= 0 the sensor holds that fresh reading.
OxSensorProcessorContainer touchOn(std::string const& link, OxCoordinateSystemTransformation const& frame,
                                   double reading = -1.0, std::string const& shape = "") {
  OxTouchSensorProcessor touch;
  touch.setLinkName(link);
  touch.setSensorFrame(frame);
  touch.setSensorShapeName(shape);
  if (reading >= 0.0) {
    touch.setSensorReadings({reading});
    touch.setSensorReadingsReady(true);
  }
  OxSensorProcessorContainer container;
  container.setTopElement(touch);
  return container;
}

/// A quarter turn about x moves the sensor's z onto -y of its link.
OxCoordinateSystemTransformation sensorFrame() {
  return OxCoordinateSystemTransformation(OxVector(0.05, 0.02, 0.1),
                                          OxOrientation(std::sqrt(0.5), std::sqrt(0.5), 0, 0));
}

/// A contact force of size 3 recorded on the first shape of `link` of
/// manipulator 0, in a dynamic simulator system's active state, as the link
/// interactions leave it.
struct ContactOnTip {
  OxDynamicSimulatorSystem dynamics;
  OxShape const* shape = nullptr;

  ContactOnTip(OxStatedSystem const& stated, OxManipulatorLink const* link) {
    OxShape const* top = link->shapeContainer().topElement();
    if (top) shape = link->shapeByIdentifier(top->identifier());
    OxSystemActiveState& active = dynamics.systemActiveState();
    active.setNonredundantState(stated.state());
    active.collisionState().resizeToSystem(stated.system());
    OxShapeCollisionEvent event;
    event.setPenetrationDepth(-0.01);
    event.setLinkCollisionForce(OxGeneralForce(OxVector(3, 0, 0), OxVector()));
    if (shape)
      active.collisionState().insertCollision(0, link->linkIndex(), shape->proximityDatabaseIndex(), event);
    active.setGeneralForceValid(true);
  }
  bool ready() const { return shape != nullptr; }
  std::string shapeName() const { return shape ? shape->identifier() : std::string(); }
};

class OxForceControlSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    stated = OxStatedSystem::testObject();
    attach(positionControl, stated, pointControl(stated));
    OxIndividualManipulator const& arm = stated.system().manipulators()[0];
    tip = arm.linkByIndex(arm.jointDof() - 1);
    parent = arm.linkByIndex(arm.jointDof() - 2);
  }

  /// Manipulator 0 carries `groups`; its sensor map is `sensors`.
  void setUp(std::vector<std::vector<OxDesiredForce> > const& groups,
             OxForceControlSystem::SensorMap const& sensors) {
    DesiredForces forces;
    forces.resize(1);
    forces[0].resize(groups.size());
    for (unsigned int j = 0; j < groups.size(); ++j)
      for (OxDesiredForce const& f : groups[j]) forces[0][j].pushBack(f);
    system.setDesiredForceVec3D(forces);
    SensorMapVector maps;
    maps.pushBack(sensors);
    system.setSensorMapVector(maps);
  }

  /// The primary frame of `link` of manipulator 0 at the sample's state.
  OxCoordinateSystemTransformation linkFrame(OxManipulatorLink const* link) const {
    OxManipulatorActivePositionState position;
    position.setPositionState(stated.state().positionStates()[0]);
    return link->primaryFrameInSystem(position);
  }

  OxStatedSystem stated;
  OxPositionControlSystem positionControl;
  OxForceControlSystem system;
  OxManipulatorLink const* tip = nullptr;
  OxManipulatorLink const* parent = nullptr;
};

TEST_F(OxForceControlSystemTest, BuildsForceEndEffectorsFromForcesAndSensors) {
  OxForceControlSystem::SensorMap sensors;
  sensors.add(key("a tip sensor"), touchOn(tip->label(), sensorFrame()));
  sensors.add(key("b parent sensor"), touchOn(parent->label(), OxCoordinateSystemTransformation()));
  setUp({{forceOn(tip->label())},
         {forceOn(tip->label(), OxDesiredForce::GENERAL_PRIMARY)},
         {forceOn("no sensor here")},
         {forceOn(tip->label(), 7)},
         {forceOn(parent->label()), forceOn(tip->label(), OxDesiredForce::GENERAL_PRIMARY)}},
        sensors);
  EXPECT_FALSE(system.inited());
  ASSERT_TRUE(system.init());
  EXPECT_TRUE(system.inited());
  EXPECT_TRUE(system.needToUpdateEndEffectors());

  ASSERT_EQ(system.desiredForceToSensorMap().size(), 1u);
  auto const& keys = system.desiredForceToSensorMap()[0];
  EXPECT_EQ(keys[0][0], "a tip sensor");
  EXPECT_EQ(keys[2][0], "");
  EXPECT_EQ(keys[4][0], "b parent sensor");
  auto const& indices = system.endEffectorIndexMap()[0];
  EXPECT_EQ(indices[0][0], 0);
  EXPECT_EQ(indices[1][0], 1);
  EXPECT_EQ(indices[2][0], -1);  // no sensor
  EXPECT_EQ(indices[3][0], -1);  // no such type
  EXPECT_EQ(indices[4][0], -1);  // the reference of its group
  EXPECT_EQ(indices[4][1], 2);

  OxEndEffectorSet const& set = system.endEffectorSetVec()[0];
  ASSERT_EQ(set.size(), 3u);
  EXPECT_NE(dynamic_cast<OxPointEndEffector const*>(&set.endEffectors()[0]), nullptr);
  EXPECT_NE(dynamic_cast<OxFrameEndEffector const*>(&set.endEffectors()[1]), nullptr);
  EXPECT_NE(dynamic_cast<OxFrameEndEffector const*>(&set.endEffectors()[2]), nullptr);
  for (unsigned int e = 0; e < 3; ++e) EXPECT_EQ(set.endEffectors()[e].linkIdentifier(), tip->label());
  EXPECT_FALSE(set.relativeLinkData(0).isRelativeLink());
  EXPECT_TRUE(set.relativeLinkData(2).isRelativeLink());
  EXPECT_EQ(set.relativeLinkData(2).relativeLinkID(), parent->label());
  EXPECT_EQ(system.endEffectorTypes()[0],
            (std::vector<OxForceControlSystem::OxEndEffectorType>{OxForceControlSystem::POINT_END_EFFECTOR,
                                                                  OxForceControlSystem::FRAME_END_EFFECTOR,
                                                                  OxForceControlSystem::FRAME_END_EFFECTOR}));
  ASSERT_EQ(system.forcePlacementVector().size(), 1u);
  EXPECT_EQ(system.forcePlacementVector()[0].size(), 3u);
  // Every controller takes the system's default gains.
  auto const& controllers = system.forceContParaVec3D()[0];
  ASSERT_EQ(controllers.size(), 5u);
  EXPECT_EQ(controllers[4].size(), 2u);
  EXPECT_EQ(controllers[4][1].kp().value(), 1.0);
  EXPECT_EQ(controllers[4][1].ki().value(), 1.0);
}

TEST_F(OxForceControlSystemTest, OneStepOnAContactMovesTheGuideFrameAlongTheSensorAxis) {
  ContactOnTip contact(stated, tip);
  ASSERT_TRUE(contact.ready());
  OxForceControlSystem::SensorMap sensors;
  sensors.add(key("tip"), touchOn(tip->label(), sensorFrame(), -1.0, contact.shapeName()));
  setUp({{forceOn(tip->label())}}, sensors);

  ASSERT_TRUE(system.simulateSensorReadings(contact.dynamics, stated));
  ASSERT_TRUE(system.calculatePlacementVector(positionControl, kDt));
  EXPECT_TRUE(system.needToUpdateEndEffectors());

  // Error 5 - 3 = 2 along the sensor's z; kp 1 and no integral on the first
  // step; D = 0.5 I: 1 m/s along the sensor axis, for one step.
  OxCoordinateSystemTransformation const sensorNow = linkFrame(tip) * sensorFrame();
  OxVector const axis = sensorNow.orientation() * OxVector(0, 0, 1);
  OxCoordinateSystemTransformation const& placed =
      system.forcePlacementVector()[0].offsetTransformations()[0];
  EXPECT_TRUE(placed.translation().approxEq(sensorNow.translation() + axis * kDt, 1e-12));
  EXPECT_TRUE(placed.orientation().approxEq(sensorNow.orientation(), 1e-12));
  EXPECT_TRUE(system.forceDelta().linear().approxEq(sensorFrame().orientation() * OxVector(0, 0, 2), 1e-12));
  // The point end-effector sits on the sensor.
  auto const* point =
      dynamic_cast<OxPointEndEffector const*>(&system.endEffectorSetVec()[0].endEffectors()[0]);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->point(), sensorFrame().translation());

  // The reading is used up: a step without a new one fails; with one, the
  // tables stay as they are.
  EXPECT_FALSE(system.calculatePlacementVector(positionControl, kDt));
  ASSERT_TRUE(system.simulateSensorReadings(contact.dynamics, stated));
  ASSERT_TRUE(system.calculatePlacementVector(positionControl, kDt));
  EXPECT_FALSE(system.needToUpdateEndEffectors());
}

TEST_F(OxForceControlSystemTest, AGroupPlacesTheSecondForceRelativeToTheFirst) {
  OxForceControlSystem::SensorMap sensors;
  OxCoordinateSystemTransformation const parentSensor(OxVector(0, 0, 0.1));
  sensors.add(key("p"), touchOn(parent->label(), parentSensor, 1.0));
  sensors.add(key("t"), touchOn(tip->label(), sensorFrame(), 4.0));
  setUp({{forceOn(parent->label()), forceOn(tip->label())}}, sensors);
  ASSERT_TRUE(system.calculatePlacementVector(positionControl, kDt));

  // Each sensor pose moved by 0.5 (5 - reading) along its own z axis.
  auto moved = [&](OxManipulatorLink const* link, OxCoordinateSystemTransformation const& s, double error) {
    OxCoordinateSystemTransformation frame = linkFrame(link) * s;
    frame.setTranslation(frame.translation() + frame.orientation() * OxVector(0, 0, 0.5 * error * kDt));
    return frame;
  };
  OxCoordinateSystemTransformation const a = moved(parent, parentSensor, 4.0);
  OxCoordinateSystemTransformation const b = moved(tip, sensorFrame(), 1.0);
  OxCoordinateSystemTransformation const expected = parentSensor * a.inverse() * b;
  ASSERT_EQ(system.forcePlacementVector()[0].size(), 1u);
  EXPECT_TRUE(system.forcePlacementVector()[0].offsetTransformations()[0].approxEq(expected, 1e-12));
}

TEST_F(OxForceControlSystemTest, ASystemReadFromADocumentRebuildsItsTables) {
  OxForceControlSystem::SensorMap sensors;
  sensors.add(key("tip"), touchOn(tip->label(), sensorFrame()));
  setUp({{forceOn(tip->label())}}, sensors);
  system.init();
  std::string buffer;
  ASSERT_TRUE(system.writeToBuffer(buffer, OxControl::OxForceControlSystemToken));
  OxForceControlSystem back;
  ASSERT_TRUE(back.readFromBuffer(buffer));
  EXPECT_TRUE(back.inited());
  EXPECT_TRUE(back.endEffectorIndexMap().empty());

  // The stored sensor has no reading: the step fails at it, after the tables
  // are rebuilt, and nothing indexes a missing table.
  EXPECT_FALSE(back.calculatePlacementVector(positionControl, kDt));
  EXPECT_TRUE(back.needToUpdateEndEffectors());
  ASSERT_EQ(back.endEffectorIndexMap().size(), 1u);
  EXPECT_EQ(back.endEffectorIndexMap()[0][0][0], 0);
  EXPECT_EQ(back.forceContParaVec3D()[0][0].size(), 1u);
}

TEST_F(OxForceControlSystemTest, NewDesiredForcesRebuildAtTheNextStepOnly) {
  OxForceControlSystem::SensorMap sensors;
  sensors.add(key("tip"), touchOn(tip->label(), sensorFrame(), 1.0));
  setUp({{forceOn("elsewhere")}}, sensors);
  Ox::PrintCapture capture;
  EXPECT_FALSE(system.calculatePlacementVector(positionControl, kDt));  // no sensor under ""
  EXPECT_TRUE(system.needToUpdateEndEffectors());
  EXPECT_FALSE(system.calculatePlacementVector(positionControl, kDt));
  EXPECT_FALSE(system.needToUpdateEndEffectors());
  DesiredForces forces = system.desiredForceVec3D();
  forces[0][0][0] = forceOn(tip->label());
  system.setDesiredForceVec3D(forces);
  EXPECT_FALSE(system.inited());
  EXPECT_TRUE(system.calculatePlacementVector(positionControl, kDt));
  EXPECT_TRUE(system.needToUpdateEndEffectors());
  EXPECT_EQ(system.endEffectorSetVec()[0].size(), 1u);
}

TEST_F(OxForceControlSystemTest, AForceOfUnknownTypeIsSkippedWithAMessage) {
  OxForceControlSystem::SensorMap sensors;
  sensors.add(key("tip"), touchOn(tip->label(), sensorFrame(), 1.0));
  setUp({{forceOn(tip->label(), 5)}}, sensors);
  Ox::PrintCapture capture;
  EXPECT_TRUE(system.calculatePlacementVector(positionControl, kDt));
  EXPECT_EQ(
      capture.text(),
      "OxForceControlSystem::calculatePlacementVector(): force 0 of group 0 of manipulator 0 has the unknown "
      "type 5; skipped.\n");
  EXPECT_EQ(system.endEffectorSetVec()[0].size(), 0u);
}

TEST_F(OxForceControlSystemTest, FailuresOfAStep) {
  struct Case {
    char const* name;
    std::function<void(OxForceControlSystem&)> change;
    char const* message;
  } const cases[] = {
      {"no sensor map for the manipulator",
       [](OxForceControlSystem& s) { s.setSensorMapVector(SensorMapVector()); },
       "OxForceControlSystem::calculatePlacementVector(): the sensors, controllers, end-effectors or states "
       "lack "
       "manipulator 0 (group 0).\n"},
      {"a force no sensor serves",
       [](OxForceControlSystem& s) {
         SensorMapVector maps;
         maps.resize(1);
         maps[0].add(key("tip"), OxSensorProcessorContainer());
         s.setSensorMapVector(maps);
       },
       "OxForceControlSystem::calculatePlacementVector(): no sensor serves force 0 of group 0 of manipulator "
       "0.\n"},
      {"a sensor container that lost its processor",
       [&](OxForceControlSystem& s) {
         s.init();
         SensorMapVector maps;
         maps.resize(1);
         maps[0].add(key("tip"), OxSensorProcessorContainer());
         s.setSensorMapVector(maps);
       },
       "OxForceControlSystem::calculatePlacementVector(): sensor tip of manipulator 0 has no processor.\n"},
      {"a force on a manipulator the system lacks",
       [&](OxForceControlSystem& s) {
         DesiredForces forces = s.desiredForceVec3D();
         forces.resize(3);
         forces[2] = forces[0];
         s.setDesiredForceVec3D(forces);
       },
       "OxForceControlSystem::calculatePlacementVector(): the sensors, controllers, end-effectors or states "
       "lack "
       "manipulator 2 (group 0).\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxForceControlSystem::SensorMap sensors;
    sensors.add(key("tip"), touchOn(tip->label(), sensorFrame(), 1.0));
    setUp({{forceOn(tip->label())}}, sensors);
    c.change(system);
    Ox::PrintCapture capture;
    EXPECT_FALSE(system.calculatePlacementVector(positionControl, kDt));
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    EXPECT_EQ(capture.lastType(), 4);
  }
}

TEST_F(OxForceControlSystemTest, AStepNeedsAStatedSystem) {
  OxForceControlSystem::SensorMap sensors;
  sensors.add(key("tip"), touchOn(tip->label(), sensorFrame(), 1.0));
  setUp({{forceOn(tip->label())}}, sensors);
  Ox::PrintCapture capture;
  EXPECT_FALSE(system.calculatePlacementVector(OxPositionControlSystem(), kDt));
  EXPECT_EQ(capture.text(),
            "OxForceControlSystem::calculatePlacementVector(): the position control has no stated system.\n");
}

TEST_F(OxForceControlSystemTest, SensorReadingsNeedProcessors) {
  OxDynamicSimulatorSystem dynamics;
  EXPECT_TRUE(system.simulateSensorReadings(dynamics, stated));        // no sensors at all
  EXPECT_TRUE(system.calculatePlacementVector(positionControl, kDt));  // no forces at all
  SensorMapVector maps;
  maps.resize(1);
  maps[0].add(key("empty"), OxSensorProcessorContainer());
  system.setSensorMapVector(maps);
  Ox::PrintCapture capture;
  EXPECT_FALSE(system.simulateSensorReadings(dynamics, stated));
  EXPECT_EQ(
      capture.text(),
      "OxForceControlSystem::simulateSensorReadings(): sensor empty of manipulator 0 has no processor.\n");
}

TEST_F(OxForceControlSystemTest, MergeAppendsAndAsksForNewTables) {
  OxForceControlSystem a = OxForceControlSystem::testObject();
  a.init();
  OxForceControlSystem const b = OxForceControlSystem::testObject2();
  ASSERT_TRUE(a.mergeWith(b));
  EXPECT_FALSE(a.inited());
  EXPECT_EQ(a.desiredForceVec3D().size(), 2u);
  EXPECT_EQ(a.sensorMapVector().size(), 2u);
  EXPECT_EQ(a.sensorMapVector()[1], b.sensorMapVector()[0]);
  EXPECT_EQ(a.desiredForceVec3D()[1], b.desiredForceVec3D()[0]);
}

TEST_F(OxForceControlSystemTest, CopiesCompareTheTablesAndTheIntegralStates) {
  OxForceControlSystem a = OxForceControlSystem::testObject();
  a.init();
  OxForceControlSystem const copy(a);
  EXPECT_EQ(copy, a);
  OxForceControlSystem assigned;
  assigned = a;
  EXPECT_EQ(assigned, a);
  EXPECT_NE(OxForceControlSystem::testObject(), a);  // the tables take part
}

using OxForceControlSelfTest = OxSelfTestScratch;

TEST_F(OxForceControlSelfTest, ForceControlSystem) { EXPECT_TRUE(OxForceControlSystem().selfTest()); }

}  // namespace
