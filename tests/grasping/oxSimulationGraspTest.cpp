// One grasp the way a simulation's caller makes it: the hands stored in the
// simulation document, written and read back, asked for a grasp of an object
// of the same stated system, and the results installed in the simulation.
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "grasping/oxHandGraspingModule.h"
#include "grasping/oxManipulatorGraspingModule.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/grasping/oxGraspScenes.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

using namespace OxGraspScenes;

OxManipulatorLink revolute(std::string const& label, double length) {
  OxDenavitHartenberg dh;
  dh.setDhA(length);
  OxManipulatorLink link;
  link.setLinkKinematics(dh);
  link.setShape(rod(OxVector(-length, 0, 0), OxVector(0, 0, 0), 0.01));
  link.setLabel(label);
  return link;
}

/// A wrist link carrying the palm, with the five fingers hung from it.
OxIndividualManipulator hand() {
  OxManipulatorLink palm = revolute("Arm_J6_R", 0.08);
  for (char const* finger : {"Thumb_J2_R", "Index_J3_R", "Middle_J3_R", "Ring_J3_R", "Pink_J3_R"})
    palm.addChild(revolute(finger, 0.05));
  OxIndividualManipulator arm;
  arm.setLabel("hand");
  arm.setShape(ball(0.03));
  arm.addLinkToEndOfChain(palm);
  return arm;
}

/// The hand (manipulator 0) and a sphere to grasp (manipulator 1).
OxSystemSimulation handAndSphere() {
  OxStatedSystem stated;
  stated.addManipulator(hand(), OxPositionState(), OxVelocityState());
  stated.addCompatibleState();
  stated.addShapeAsManipulator(ball(0.045), OxCoordinateSystemTransformation(OxVector(0.3, 0.0, 0.1)),
                               "sphere");
  OxVisualizableStatedSystem document;
  document.setStatedSystem(stated);
  OxSystemSimulation simulation;
  EXPECT_TRUE(simulation.setFromVisualizableStatedSystem(document));
  OxSystemSimulation::GraspingModules hands(1);
  hands[0].pushBackGraspingModule(OxHandGraspingModule::testObject());
  simulation.setManipulatorGraspingModules(hands);
  return simulation;
}

TEST(OxGraspInASimulation, FromTheDocumentsHandsToTheInstalledGrasp) {
  // The hand's joints cannot reach every target: control reports it, which is not under test.
  Ox::PrintCapture quiet;
  std::string text;
  ASSERT_TRUE(handAndSphere().writeToBuffer(text, OxSim::OxSimulationToken));
  EXPECT_NE(text.find("<manipulatorGraspingModules"), std::string::npos);
  EXPECT_NE(text.find("<ct:handGraspingModule"), std::string::npos);
  EXPECT_NE(text.find("<ct:handDescription>left</ct:handDescription>"), std::string::npos);
  OxSystemSimulation simulation;
  ASSERT_TRUE(simulation.readFromBuffer(text));
  ASSERT_EQ(simulation.manipulatorGraspingModules().size(), 1u);
  unsigned int const handIndex = 0;
  unsigned int const objectIndex = 1;
  OxBaseHandGraspingModule* grasping =
      simulation.manipulatorGraspingModules()[handIndex].getGraspingModule("left");
  ASSERT_NE(grasping, nullptr);
  EXPECT_EQ(simulation.manipulatorGraspingModules()[handIndex].getGraspingModule("right"), nullptr);

  OxStatedSystem const& stated = simulation.statedSystem();
  ASSERT_TRUE(grasping->calculateGrasp(fingertip(), stated, objectIndex, stated, handIndex));

  // Approach: the set and the pre-grasp placement.
  bool changed = false;
  OxEndEffectorSet const set = grasping->endEffectorSet(0.0, changed);
  EXPECT_TRUE(changed);
  simulation.setEndEffectorSet(set, handIndex);
  OxManipulatorEndEffectorPlacement const approach = grasping->endEffectorPositions(0.0);
  simulation.setDesiredPlacement(approach, handIndex);
  EXPECT_EQ(simulation.endEffectorSet(handIndex), set);
  ASSERT_EQ(simulation.desiredPlacementVector()[handIndex].size(), 6u);
  expectNear(simulation.desiredPlacementVector()[handIndex].offsetTransformations()[0].translation(),
             OxVector(0.3, 0.085, 0.1));

  // Closing: the set stays, the placement follows the progress.
  for (double progress : {0.25, 0.5, 1.0}) {
    grasping->endEffectorSet(progress, changed);
    EXPECT_FALSE(changed);
    simulation.setDesiredPlacement(grasping->endEffectorPositions(progress), handIndex);
  }
  EXPECT_EQ(simulation.desiredPlacementVector()[handIndex], grasping->endEffectorPositions(1.0));

  // Holding: the force-control set, its placement and the forces, with an
  // empty entry for the object's manipulator.
  simulation.setEndEffectorSet(grasping->endEffectorSetForForceControl(), handIndex);
  simulation.setDesiredPlacement(grasping->endEffectorPositionsForForceControl(), handIndex);
  OxSystemSimulation::DesiredForces forces = grasping->graspForces();
  forces.resize(stated.system().manipulators().size());
  simulation.setDesiredForceVec3D(forces);
  simulation.setIsForceControlOn(OxXmlBasicType<bool>(true));
  EXPECT_EQ(simulation.endEffectorSet(handIndex).size(), 5u);
  EXPECT_EQ(simulation.desiredPlacementVector()[handIndex].size(), 5u);
  OxSystemSimulation::DesiredForces const& installed = simulation.forceControlSystem().desiredForceVec3D();
  ASSERT_EQ(installed.size(), 2u);
  ASSERT_EQ(installed[0][0].size(), 2u);
  EXPECT_EQ(installed[0][0][0].linkName(), "Thumb_J2_R");
  EXPECT_EQ(installed[0][0][1].force().linear(), OxVector(12.0, 0.0, 0.0));
  EXPECT_EQ(installed[1].size(), 0u);
  EXPECT_TRUE(simulation.isForceControlOn().value());
}

}  // namespace
