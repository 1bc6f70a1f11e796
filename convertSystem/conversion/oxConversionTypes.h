#ifndef OX_CONVERTSYSTEM_CONVERSION_OXCONVERSIONTYPES_H
#define OX_CONVERTSYSTEM_CONVERSION_OXCONVERSIONTYPES_H

#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "xml/oxXmlVectorType.h"

/// The lists the system and the simulation conversion tools read from their
/// text tables and geometry files, one entry per link (or per body, the
/// base first).
struct OxConversionTypes {
  typedef OxXmlVectorType<OxRigidBodyMassProperties> MassPropertiesVector;
  typedef std::vector<OxLinkKinematicsContainer> KinematicsVector;
  typedef OxXmlVectorType<OxCoordinateSystemTransformation> FrameVector;
  typedef OxXmlVectorType<OxJointActuator> ActuatorVector;
  typedef OxXmlVectorType<OxPlanarVector> RasterPoints;
  typedef OxXmlVectorType<OxPolygonWithKey> Polygons;
  typedef OxXmlVectorType<OxXmlVectorVector> BodyPoints;
  typedef OxXmlVectorType<RasterPoints> BodyRasterPoints;
  typedef OxXmlVectorType<Polygons> BodyPolygons;

  /// What the system and state tables give every conversion.
  struct Tables {
    unsigned int n = 0;
    MassPropertiesVector massProperties;
    KinematicsVector kinematics;
    FrameVector primaryFrames;
    ActuatorVector actuators;
    OxVector upGravity;
    std::vector<double> positions, velocities;
  };
};

#endif
