/*
 * Supplies the walking tests with a robot, its standing pose, its control and its converters, each
 * built afresh and returned by value. The links from hexapod() get their pose in
 * standingHexapod(), while legSet() feeds description() and hexapodControl(). walkingControl()
 * then joins control, pose and converter into one system. The parts agree through shared
 * numbering: joints of a leg sit at 3 * leg onwards, foot i is end effector i, and the body frame
 * follows at 6.
 */
#ifndef OX_TESTS_WALKING_OXHEXAPODTESTSYSTEM_H
#define OX_TESTS_WALKING_OXHEXAPODTESTSYSTEM_H

#include <cmath>
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "walking/oxCycloidTrajGenerator.h"
#include "walking/oxHexapodEePlacementConverter.h"
#include "walking/oxLinearTrajGenerator.h"
#include "walking/oxPosContSystemWithConv.h"

// A six-legged robot for the walking tests: a free body "base" (a disc of
// radius 0.1, z up, standing at the height that puts the feet on z = 0) with
// six legs of three joints each (hip about the vertical, then knee and ankle
// pitch) at 30 + 60 i degrees. Feet 0, 2, 4 and 1, 3, 5 form the two
// tripods. Control descriptions 0 (walking) and 1 (standing) both track the
// six feet, then a frame on the body.
namespace OxHexapodTest {

double const thePi = 3.14159265358979323846;
// These lengths enter the mounts, the links and the foot points alike, so the pose and the robot
// change together.
double const theBodyRadius = 0.1;
double const theCoxa = 0.05;
double const theFemur = 0.1;
double const theTibia = 0.12;
/// Femur raised by this angle, tibia vertical.
double const theFemurLift = 0.3;
double const theBodyHeight = theTibia - theFemur * 0.29552020666133957;  // tibia - femur sin(lift)

// For example legLabel(2, 1) gives "knee2". The joint index is not checked and must be 0, 1 or 2.
// The labels double as link identifiers for end effectors and relative links.
inline std::string legLabel(unsigned int leg, unsigned int joint) {
  static char const* const names[3] = {"hip", "knee", "ankle"};
  return std::string(names[joint]) + std::to_string(leg);
}

// A mount places the first joint of a leg on the body and selects the general form with a
// precursor transformation. A null mount means the link follows its parent by alpha and a alone.
inline OxManipulatorLink legLink(std::string const& label, double alpha, double a,
                                 OxCoordinateSystemTransformation const* mount) {
  OxDenavitHartenberg dh;
  dh.setJointType(OxDenavitHartenberg::Rotational);
  if (mount) {
    dh.setDhType(OxDenavitHartenberg::GeneralCraig);
    dh.setPrecursor(*mount);
  } else {
    dh.setDhType(OxDenavitHartenberg::Craig);
  }
  dh.setDhAlpha(OxAngle(alpha));
  dh.setDhA(a);
  OxManipulatorLink link;
  link.setLabel(label);
  link.setLinkKinematics(dh);
  // The flag selects the bound: true sets -pi, false sets pi. The joint goes by the same label as
  // its link.
  link.setJointLimit(label, true, -thePi);
  link.setJointLimit(label, false, thePi);
  return link;
}

// Leg 0 points to 30 degrees, leg 3 to 210 and leg 5 to 330, so legs three apart are opposite each
// other.
inline double legAngle(unsigned int leg) { return thePi / 6.0 + leg * thePi / 3.0; }

inline OxIndividualManipulator hexapod() {
  OxIndividualManipulator m;
  m.setLabel("base");
  m.setIsFixedBase(false);
  OxManipulatorLink::LinkVector legs;
  for (unsigned int leg = 0; leg < 6; ++leg) {
    double const phi = legAngle(leg);
    OxOrientation yaw;
    yaw.setFrom321Euler(phi, 0.0, 0.0);
    // The mount lies on the rim of the body and is turned by phi, so the x axis of the leg points
    // outwards. Leg 0 sits at about (0.0866, 0.05, 0).
    OxCoordinateSystemTransformation const mount(
        OxVector(theBodyRadius * std::cos(phi), theBodyRadius * std::sin(phi), 0.0), yaw);
    OxManipulatorLink hip = legLink(legLabel(leg, 0), 0.0, 0.0, &mount);
    // In the Craig convention a link's a is the offset from the previous joint, so the coxa length
    // belongs to the knee and the femur length to the ankle. The alpha of pi / 2 turns the
    // vertical hip axis into a horizontal knee axis. The tibia appears in no link; foot() adds it.
    OxManipulatorLink knee = legLink(legLabel(leg, 1), thePi / 2.0, theCoxa, nullptr);
    OxManipulatorLink ankle = legLink(legLabel(leg, 2), 0.0, theFemur, nullptr);
    // Assembled from the tip inwards, so each link is complete before its parent receives it.
    knee.addChild(ankle);
    hip.addChild(knee);
    legs.pushBack(hip);
  }
  m.setChildLinks(legs);
  return m;
}

/// The hexapod standing with its body at (x, y, theBodyHeight).
inline OxStatedSystem standingHexapod(double x = 0.0, double y = 0.0) {
  OxStatedSystem stated;
  stated.setFromManipulator(hexapod());
  // This is a copy, and q refers into it. The stated system changes when the copy is handed back
  // at the end.
  OxPositionState position = stated.state().positionStates()[0];
  auto& q = position.jointPositions();
  for (unsigned int leg = 0; leg < 6; ++leg) {
    q[3 * leg].value() = 0.0;
    q[3 * leg + 1].value() = theFemurLift;
    // Knee and ankle angles add up to -pi / 2, which points the tibia straight down. The foot
    // height is then 0.0904480 + 0.0295520 - 0.12 = 0.
    q[3 * leg + 2].value() = -theFemurLift - thePi / 2.0;
  }
  position.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(x, y, theBodyHeight)));
  stated.setIndividualPositionState(0, position);
  return stated;
}

// The foot is a point on the ankle link, one tibia length along its x axis.
inline OxPointEndEffector foot(unsigned int leg) {
  OxPointEndEffector point;
  point.setLinkIdentifier(legLabel(leg, 2));
  point.setPoint(OxVector(theTibia, 0.0, 0.0));
  OxPointMotionFilter filter = OxPointMotionFilter::nullObject();
  filter.setLinearGain(1e6);  // the whole error in one step
  filter.setThreshold(10.0);
  point.setPointMotionFilter(filter);
  return point;
}

// A frame also tracks orientation, so it needs an angular gain beside the linear one used for the
// feet.
inline OxFrameEndEffector bodyFrame() {
  OxFrameEndEffector frame;
  frame.setLinkIdentifier("base");
  OxGeneralMotionFilter filter = OxGeneralMotionFilter::nullObject();
  filter.setLinearGain(1e6);
  filter.setAngularGain(1e6);
  filter.setThreshold(10.0);
  frame.setMotionFilter(filter);
  return frame;
}

/// The six feet, then `bodyEndEffectors` frames on the body.
inline OxEndEffectorSet legSet(unsigned int bodyEndEffectors = 1) {
  OxEndEffectorSet set;
  // The feet have to come first: tests address the body frame as entry 6 and expect seven entries
  // by default.
  for (unsigned int leg = 0; leg < 6; ++leg) set.addEndEffector(foot(leg));
  for (unsigned int k = 0; k < bodyEndEffectors; ++k) set.addEndEffector(bodyFrame());
  return set;
}

inline OxIndividualVelocityControlDescription description(OxEndEffectorSet const& set,
                                                          std::string const& label) {
  OxControlExpressionCore core;
  OxExpressionIdentityMatrix identity;
  // The size comes from the robot itself, so the matrix follows a change in its joints.
  identity.setSize(hexapod().totalDof());
  core.setMatrixElement(identity);
  OxControlExpressionContainer container;
  container.setTopElement(core);
  OxIndividualVelocityControlDescription d;
  d.setLabel(label);
  // Has to agree with the free base set in hexapod().
  d.setIsFixedBase(false);
  d.setEndEffectorSet(set);
  d.setControlExpression(container);
  return d;
}

/// Descriptions 0 ("walking") and 1 ("standing") on the given sets.
inline OxVelocityControlSystem hexapodControl(OxEndEffectorSet const& walking = legSet(),
                                              OxEndEffectorSet const& standing = legSet()) {
  // One list for each manipulator, and there is one manipulator here. The order within the list
  // gives the indices seen when the converter switches descriptions.
  OxVelocityControlSystem::DescriptionLists lists(1);
  lists[0].pushBack(description(walking, "walking"));
  lists[0].pushBack(description(standing, "standing"));
  OxVelocityControlSystem control;
  control.setControlDescriptionVectors(lists);
  return control;
}

/// One point at the body's origin as input; ground plane z = 0.
inline OxHexapodEndEffectorPlacementConverter hexapodConverter(OxBaseTrajectoryGenerator const& generator,
                                                               double footstep = 0.05, double speed = 0.1,
                                                               double trajectoryStep = 0.1) {
  // The manipulator index keeps its default, and the tests look this converter up under
  // manipulator 0.
  OxHexapodEndEffectorPlacementConverter converter;
  OxPointEndEffector point;
  point.setLinkIdentifier("base");
  OxEndEffectorSet input;
  input.addEndEffector(point);
  converter.setEndEffectorSet(input);
  converter.setFootstepSize(footstep);
  converter.setMaximumSpeed(speed);
  converter.setTrajectoryTimeStep(trajectoryStep);
  converter.setWalkingPlane(OxPlane(OxVector(0.0, 0.0, 0.0), OxVector(0.0, 0.0, 1.0)));
  OxTrajectoryGeneratorVector generators;
  generators.pushBack(generator);
  converter.setTrajectoryGeneratorVector(generators);
  return converter;
}

inline OxHexapodEndEffectorPlacementConverter linearConverterFor(double footstep = 0.05, double speed = 0.1) {
  return hexapodConverter(OxLinearTrajectoryGenerator(), footstep, speed, 0.1);
}

inline OxCycloidTrajectoryGenerator liftingCycloid(double height = 0.02) {
  OxCycloidTrajectoryGenerator cycloid;
  cycloid.setTrajectoryHeight(height);
  // Lifts along the normal of the walking plane set in hexapodConverter().
  cycloid.setDirectionVector(OxVector(0.0, 0.0, 1.0));
  return cycloid;
}

/// Position control of the standing hexapod through `converter`, one
/// control step per call of 0.01 s.
inline OxPositionControlSystemWithConverter walkingControl(
    OxBaseEndEffectorPlacementConverter const& converter, OxStatedSystem const& stated = standingHexapod()) {
  OxPositionControlSystemWithConverter system;
  // The descriptions must be in place before the stated system is set, because that call
  // initializes the states and reports a mismatch between description lists and manipulators.
  system.setVelocityControlSystem(hexapodControl());
  system.setTimeStep(0.01);
  system.setMaxIterations(1);
  system.setMaxFinalPropagationSize(0);
  system.setUseTwoPasses(false);
  system.setStatedSystem(&stated);
  OxEndEffectorPlacementConverterVector converters;
  converters.pushBack(converter);
  system.setPlacementConverterVector(converters);
  return system;
}

}  // namespace OxHexapodTest

#endif
