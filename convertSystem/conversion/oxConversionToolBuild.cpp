/*
 * Assembles the system objects from tables and geometry that are already in memory. For a serial
 * chain, the stated system hands out an empty manipulator, which is filled with a base shape and a
 * nested chain of links; environment and joint state follow. The state and visualization steps
 * work on members rather than on results passed back, so the state has to be built before it is
 * set on the stated system, and the stated system has to be complete before it is wrapped for
 * visualization. The tree conversion uses these last two steps as well.
 */
#include "convertSystem/conversion/oxConversionBuild.h"
#include "convertSystem/conversion/oxConversionTool.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "visualization/oxVisualizationParameters.h"

using OxConversionBuild::entryOr;
using OxConversionBuild::setGeometry;
using OxConversionBuild::surfaceMap;
using OxConversionBuild::surfaceSet;

// buildManipulator() makes its links through this virtual call, so an override changes each link
// of the chain.
OxManipulatorLink OxConversionTool::buildLink(OxRigidBodyMassProperties const& massProperties,
                                              OxLinkKinematicsContainer const& kinematics,
                                              OxCoordinateSystemTransformation const& primaryFrame,
                                              OxJointActuator const& actuator,
                                              OxXmlVectorVector const& points,
                                              RasterPoints const& rasterPoints, Polygons const& polygons,
                                              std::string const& textureName, unsigned int index) {
  return OxConversionBuild::link(massProperties, kinematics, primaryFrame, actuator, points, rasterPoints,
                                 polygons, textureName, index, true);
}

// Body lists are shifted by one against the link tables: link i takes row i of the tables but
// entry i + 1 of points, raster points, polygons and textures, because entry 0 belongs to the
// base. massProperties alone sets the number of links; the other lists are read through entryOr or
// a bounds check.
bool OxConversionTool::buildManipulator(MassPropertiesVector const& massProperties,
                                        KinematicsVector const& kinematics, FrameVector const& primaryFrames,
                                        ActuatorVector const& actuators, BodyPoints const& points,
                                        BodyRasterPoints const& rasterPoints, BodyPolygons const& polygons,
                                        std::vector<std::string> const& textureNames,
                                        OxIndividualManipulator& manipulator) {
  unsigned int const n = massProperties.size();
  manipulator.setLabel("manipulator");
  manipulator.setCoordSysXForm(OxCoordinateSystemTransformation());

  OxPolyPhysicalExtent base;
  std::string const texture = textureNames.empty() ? std::string() : textureNames[0];
  // The texture flag follows whether the list has entries, not whether the first name is filled.
  base.setSurfaces(surfaceMap("aseMat", surfaceSet(texture, !textureNames.empty(), true, true)));
  if (points.size() != n && points.size() > 0)
    setGeometry(base, points[0], entryOr(rasterPoints, 0), entryOr(polygons, 0));
  manipulator.setShape(base);

  // Without links, n - 1 would wrap around; the manipulator then consists of the base alone.
  if (n > 0) {
    auto const body = [&](unsigned int i) {
      // Gives the conditional below a string to refer to when the texture list is too short; being
      // static, it outlives the call.
      static std::string const none;
      return buildLink(massProperties[i], entryOr(kinematics, i), entryOr(primaryFrames, i),
                       entryOr(actuators, i), entryOr(points, i + 1), entryOr(rasterPoints, i + 1),
                       entryOr(polygons, i + 1), i + 1 < textureNames.size() ? textureNames[i + 1] : none, i);
    };
    // The chain grows from the tip towards the base, so each link already carries its whole
    // subtree when it is added to its parent. With n = 3 it starts as link 2, then link 1 takes it
    // as child, then link 0 takes that, and link 0 goes under the manipulator.
    OxManipulatorLink chain = body(n - 1);
    // The test runs before the decrement, so the body sees n - 2 down to 0 and is skipped for n =
    // 1, without the unsigned counter wrapping inside the loop.
    for (unsigned int i = n - 1; i-- > 0;) {
      OxManipulatorLink link = body(i);
      link.addChild(chain);
      chain = link;
    }
    manipulator.addChild(chain);
  }

  // These steps work on the links, so they come after the chain has been attached.
  manipulator.fitAbsoluteBoundingSphere();
  manipulator.buildSelfCollisionLinkMap();
  manipulator.addConvexHullToLinks();
  manipulator.addCapsuleBoundingVolumeToLinks();
  return true;
}

bool OxConversionTool::buildStatedSystem(MassPropertiesVector const& massProperties,
                                         KinematicsVector const& kinematics, FrameVector const& primaryFrames,
                                         ActuatorVector const& actuators, OxVector const& gravity,
                                         std::vector<double> const& positions,
                                         std::vector<double> const& velocities, BodyPoints const& points,
                                         BodyRasterPoints const& rasterPoints, BodyPolygons const& polygons,
                                         std::vector<std::string> const& textureNames) {
  OxSystemEnvironment environment;
  environment.setCoordSysXForm(OxCoordinateSystemTransformation());
  environment.setUpGravityVector(gravity);
  m_manipulatorSystem.setEnvironment(environment);

  // The reference leads into m_statedSystem, so buildManipulator() fills the system in place;
  // finalizeOneManipulator() may only follow once that is done.
  OxIndividualManipulator& manipulator = m_statedSystem.clearAndInitializeForOneManipulator();
  buildManipulator(massProperties, kinematics, primaryFrames, actuators, points, rasterPoints, polygons,
                   textureNames, manipulator);
  m_statedSystem.finalizeOneManipulator();
  m_statedSystem.setEnvironment(environment);

  buildState(positions, velocities);
  m_statedSystem.setState(m_systemState);
  return true;
}

// The positions decide the joint count. Missing velocities become 0 and surplus ones are dropped:
// three positions with velocities 0.5 and 0.2 give 0.5, 0.2, 0. The outer lists get one entry
// each, for the single manipulator.
bool OxConversionTool::buildState(std::vector<double> const& positions,
                                  std::vector<double> const& velocities) {
  OxPositionState position;
  position.setCoordSysXForm(OxCoordinateSystemTransformation());
  OxPositionState::JointVector q;
  for (double value : positions) q.pushBack(OxXmlBasicType<double>(value));
  position.setJointPositions(q);

  OxVelocityState velocity;
  OxVelocityState::JointVector qd;
  for (std::size_t i = 0; i < positions.size(); ++i)
    qd.pushBack(OxXmlBasicType<double>(i < velocities.size() ? velocities[i] : 0.0));
  velocity.setJointVelocities(qd);

  OxManipulatorSystemState::PositionStates positionStates;
  positionStates.pushBack(position);
  OxManipulatorSystemState::VelocityStates velocityStates;
  velocityStates.pushBack(velocity);
  m_systemState.setPositionStates(positionStates);
  m_systemState.setVelocityStates(velocityStates);
  return true;
}

// Takes m_statedSystem as it stands, so system and state must be set before. A caller that wants
// other visualization parameters sets them afterwards, as load3DS() does.
bool OxConversionTool::buildVisualizableStatedSystem() {
  m_visualizableStatedSystem.setStatedSystem(m_statedSystem);
  m_visualizableStatedSystem.setVisualizationParameters(OxVisualizationParameters::testObject());
  return true;
}
