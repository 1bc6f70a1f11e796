// The robot of a conversion: a serial chain of links "link-0" ... under the
// base "manipulator", each with a polygon mesh and fixed surface colours, in
// one system with its state.

#include "convertSimulation/conversion/oxSimulationConversionTool.h"
#include "convertSystem/conversion/oxConversionBuild.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

using OxConversionBuild::entryOr;
using OxConversionBuild::setGeometry;
using OxConversionBuild::surfaceMap;
using OxConversionBuild::surfaceSet;

// Assembles the robot from the tables and the per-link geometry, then pairs it with its joint
// state. buildStatedSystem runs buildSystem, which has buildManipulator make the chain through
// buildLink, and afterwards buildState. The steps pass their results through m_Manipulator,
// m_System and m_SystemState rather than through return values, so each member must be filled
// before the next step reads it. buildState does not depend on the robot and is also used by the
// 3DS path.
bool OxSimulationConversionTool::buildStatedSystem(
    MassPropertiesVector const& massProperties, KinematicsVector const& kinematics,
    FrameVector const& primaryFrames, ActuatorVector const& actuators, OxVector const& upGravity,
    std::vector<double> const& jointPositions, std::vector<double> const& jointVelocities,
    BodyPoints const& points, BodyRasterPoints const& rasterMapPoints, BodyPolygons const& polygons,
    std::vector<std::string> const& textureNames) {
  buildSystem(massProperties, kinematics, primaryFrames, actuators, upGravity, points, rasterMapPoints,
              polygons, textureNames);
  m_StatedSystem.setSystem(m_System);
  buildState(jointPositions, jointVelocities);
  m_StatedSystem.setState(m_SystemState);
  return true;
}

// Sets the environment and then the single manipulator. buildManipulator has to run before the
// pushBack, which takes m_Manipulator as it stands at that moment.
bool OxSimulationConversionTool::buildSystem(
    MassPropertiesVector const& massProperties, KinematicsVector const& kinematics,
    FrameVector const& primaryFrames, ActuatorVector const& actuators, OxVector const& upGravity,
    BodyPoints const& points, BodyRasterPoints const& rasterMapPoints, BodyPolygons const& polygons,
    std::vector<std::string> const& textureNames) {
  OxSystemEnvironment environment;
  environment.setCoordSysXForm(
      OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0), OxOrientation(1.0, 0.0, 0.0, 0.0)));
  environment.setUpGravityVector(upGravity);
  m_System.setEnvironment(environment);

  buildManipulator(massProperties, kinematics, primaryFrames, actuators, points, rasterMapPoints, polygons,
                   textureNames);
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(m_Manipulator);
  m_System.setManipulators(manipulators);
  return true;
}

// The length of massProperties alone decides the number of links; with none, the manipulator is
// just its base. It adds to m_Manipulator rather than replacing it, so that member must be empty
// on entry, or a second chain would hang from the base.
bool OxSimulationConversionTool::buildManipulator(MassPropertiesVector const& massProperties,
                                                  KinematicsVector const& kinematics,
                                                  FrameVector const& primaryFrames,
                                                  ActuatorVector const& actuators, BodyPoints const& points,
                                                  BodyRasterPoints const& rasterMapPoints,
                                                  BodyPolygons const& polygons,
                                                  std::vector<std::string> const& textureNames) {
  unsigned int const n = massProperties.size();
  m_Manipulator.setLabel("manipulator");
  m_Manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());

  OxPolyPhysicalExtent base;
  std::string const baseTexture = textureNames.empty() ? std::string() : textureNames[0];
  base.setSurfaces(surfaceMap("aseMat", surfaceSet(baseTexture, !textureNames.empty(), true, false)));
  // With n = 6 and the usual 7 point lists, 7 differs from 6 and entry 0 becomes the base's mesh.
  // With no lists, or exactly n, the base gets a surface but no geometry.
  if (points.size() != n && points.size() > 0)
    setGeometry(base, points[0], entryOr(rasterMapPoints, 0), entryOr(polygons, 0));
  m_Manipulator.setShape(base);

  if (n > 0) {
    // A named object lets the conditional below yield a reference in both cases instead of a
    // temporary string.
    static std::string const noTexture;
    // Table rows start at the first link but geometry and texture lists start at the base, hence
    // the shift: link 0 takes massProperties[0] with points[1] and textureNames[1].
    auto const link = [&](unsigned int i) {
      return buildLink(massProperties[i], entryOr(kinematics, i), entryOr(primaryFrames, i),
                       entryOr(actuators, i), entryOr(points, i + 1), entryOr(rasterMapPoints, i + 1),
                       entryOr(polygons, i + 1),
                       i + 1 < textureNames.size() ? textureNames[i + 1] : noTexture, i);
    };
    // From the tip down, each link taking the chain built so far as its child.
    OxManipulatorLink chain = link(n - 1);
    // The test comes before the decrement, so the unsigned counter never indexes after wrapping.
    // For n = 3 the chain starts as link 2, then i = 1 and i = 0 wrap it in links 1 and 0; for n =
    // 1 the body does not run.
    for (unsigned int i = n - 1; i-- > 0;) {
      OxManipulatorLink parent = link(i);
      parent.addChild(chain);
      chain = parent;
    }
    m_Manipulator.addChild(chain);
  }

  // The chain has to be attached by now, since the hulls, capsules and collision map are made for
  // the links under the manipulator.
  m_Manipulator.fitAbsoluteBoundingSphere();
  m_Manipulator.buildSelfCollisionLinkMap();
  m_Manipulator.addConvexHullToLinks();
  m_Manipulator.addCapsuleBoundingVolumeToLinks();
  return true;
}

// buildManipulator makes every link of the chain through this virtual call, so an override changes
// them all; the 3DS path does not come through here.
OxManipulatorLink OxSimulationConversionTool::buildLink(
    OxRigidBodyMassProperties const& massProperties, OxLinkKinematicsContainer const& kinematics,
    OxCoordinateSystemTransformation const& primaryFrame, OxJointActuator const& actuator,
    OxXmlVectorVector const& points, RasterPoints const& rasterMapPoints, Polygons const& polygons,
    std::string const& textureName, unsigned int index) {
  return OxConversionBuild::link(massProperties, kinematics, primaryFrame, actuator, points, rasterMapPoints,
                                 polygons, textureName, index, false);
}

// The position list sets the joint count, and velocities are cut or padded to it: three positions
// with velocities {1} give {1, 0, 0}, and with five velocities only the first three are used.
// Keeping both lists equally long means position and velocity states describe the same joints.
bool OxSimulationConversionTool::buildState(std::vector<double> const& jointPositions,
                                            std::vector<double> const& jointVelocities) {
  std::size_t const m = jointPositions.size();
  OxPositionState position;
  position.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  OxPositionState::JointVector q;
  for (double value : jointPositions) q.pushBack(OxXmlBasicType<double>(value));
  position.setJointPositions(q);

  OxVelocityState velocity;
  velocity.setGeneralVelocity(OxGeneralMotion::nullObject());
  OxVelocityState::JointVector qd;
  for (std::size_t i = 0; i < m; ++i)
    qd.pushBack(OxXmlBasicType<double>(i < jointVelocities.size() ? jointVelocities[i] : 0.0));
  velocity.setJointVelocities(qd);

  // One position and one velocity state, matching the single manipulator in m_System; a further
  // manipulator would need its own entry in both.
  OxManipulatorSystemState::PositionStates positionStates;
  positionStates.pushBack(position);
  OxManipulatorSystemState::VelocityStates velocityStates;
  velocityStates.pushBack(velocity);
  m_SystemState.setPositionStates(positionStates);
  m_SystemState.setVelocityStates(velocityStates);
  return true;
}
