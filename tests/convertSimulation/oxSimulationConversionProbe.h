/*
 * Gives the tests a view into the conversion tool. The probe overrides the one building step that
 * receives the loaded geometry, keeps copies of it and passes the call on unchanged, so a
 * conversion behaves as it does without the probe. The accessors return references to the tool's
 * own members, which means that they show the latest conversion and must not outlive the tool.
 */
#ifndef OX_TESTS_CONVERTSIMULATION_OXSIMULATIONCONVERSIONPROBE_H
#define OX_TESTS_CONVERTSIMULATION_OXSIMULATIONCONVERSIONPROBE_H

#include <string>
#include <vector>

#include "convertSimulation/conversion/oxSimulationConversionTool.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"

/// The conversion tool with its built objects in view, recording the
/// geometry and texture names that the loaders hand to the builders.
class OxSimulationConversionProbe : public OxSimulationConversionTool {
public:
  bool buildStatedSystem(MassPropertiesVector const& massProperties, KinematicsVector const& kinematics,
                         FrameVector const& primaryFrames, ActuatorVector const& actuators,
                         OxVector const& upGravity, std::vector<double> const& jointPositions,
                         std::vector<double> const& jointVelocities, BodyPoints const& points,
                         BodyRasterPoints const& rasterMapPoints, BodyPolygons const& polygons,
                         std::vector<std::string> const& textureNames) override {
    // The copies are taken before the base class runs, so they can be inspected even when building
    // fails. They stay until the next call of this method, also across a conversion that never
    // gets this far.
    m_points = points;
    m_rasterMapPoints = rasterMapPoints;
    m_polygons = polygons;
    m_textureNames = textureNames;
    return OxSimulationConversionTool::buildStatedSystem(massProperties, kinematics, primaryFrames, actuators,
                                                         upGravity, jointPositions, jointVelocities, points,
                                                         rasterMapPoints, polygons, textureNames);
  }

  std::vector<std::string> const& fileNames() const { return m_FileNames; }
  std::vector<double> const& rateLimits() const { return m_RateLimits; }
  void setRateLimits(std::vector<double> const& limits) { m_RateLimits = limits; }
  std::string const& outputBaseName() const { return m_OutputBaseName; }
  OxSystemSimulation const& simulation() const { return m_Simulation; }
  OxIndividualManipulator const& manipulator() const { return m_Manipulator; }
  OxManipulatorSystem const& system() const { return m_System; }
  OxManipulatorSystemState const& systemState() const { return m_SystemState; }
  OxDynamicSimulatorSystem const& dynamicSimulators() const { return m_DynamicSimulatorSystem; }

  // Indexed by body, with the base at 0 and the link of joint j at j + 1.
  BodyPoints m_points;
  BodyRasterPoints m_rasterMapPoints;
  BodyPolygons m_polygons;
  std::vector<std::string> m_textureNames;
};

// Needs a link whose shape container holds an OxBasePhysicalExtent; a shape of another type throws
// std::bad_cast.
inline OxBasePhysicalExtent const& extentOf(OxManipulatorLink const& link) {
  return dynamic_cast<OxBasePhysicalExtent const&>(*link.shapeContainer().topElement());
}

/// The simulation's one manipulator.
inline OxIndividualManipulator const& manipulatorOf(OxSystemSimulation const& simulation) {
  // Reads element 0 without a check, so call it only after a conversion that succeeded. The
  // reference points into the simulation passed in.
  return simulation.statedSystem().system().manipulators()[0];
}

#endif
