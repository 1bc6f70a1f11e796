#ifndef OX_CONVERTSYSTEM_CONVERSION_OXCONVERSIONBUILD_H
#define OX_CONVERTSYSTEM_CONVERSION_OXCONVERSIONBUILD_H

#include <string>
#include <type_traits>

#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "visualization/oxVisualizationParameters.h"

/// What the system and the simulation conversion tools give what they
/// build: the fixed surface colours, the one-set surface map, the mesh and
/// the view of a 3DS conversion.
namespace OxConversionBuild {

/// The colours of the base set "aseMat" (with the spring constant, and the
/// texture only when there are texture names) and of the link set "default"
/// (always with the texture name, even an empty one); `renderBothSides`
/// adds that key with 1.
OxDataMap surfaceSet(std::string const& textureName, bool withTexture, bool withSpring, bool renderBothSides);

/// A surface map holding `set` under `key`.
OxShape::SurfaceMap surfaceMap(std::string const& key, OxDataMap const& set);

/// The points, raster map points and polygons of a link's mesh (no normals).
void setGeometry(OxPolyPhysicalExtent& extent, OxXmlVectorVector const& points,
                 OxXmlVectorType<OxPlanarVector> const& rasterPoints,
                 OxXmlVectorType<OxPolygonWithKey> const& polygons);

/// Link `index` of a conversion, labelled "link-<index>": its mesh with the
/// "default" surface set, then kinematics, primary frame, mass properties
/// and actuator, in that order (the primary frame lives in the kinematics
/// container, and the mass properties are carried into the joint frame
/// through it).
OxManipulatorLink link(OxRigidBodyMassProperties const& massProperties,
                       OxLinkKinematicsContainer const& kinematics,
                       OxCoordinateSystemTransformation const& primaryFrame, OxJointActuator const& actuator,
                       OxXmlVectorVector const& points, OxXmlVectorType<OxPlanarVector> const& rasterPoints,
                       OxXmlVectorType<OxPolygonWithKey> const& polygons, std::string const& textureName,
                       unsigned int index, bool renderBothSides);

/// The view of a 3DS conversion: the sample parameters looking along +y
/// from (0, -15, 0.5) at (0, 0, 0.5), z up, with a small centre-of-interest
/// sphere and short guide-frame axes.
OxVisualizationParameters threeDsVisualizationParameters();

/// Entry i, or an empty one for a list a derived tool made too short.
template <class List>
auto const& entryOr(List const& list, unsigned int i) {
  static std::decay_t<decltype(list[0])> const empty{};
  return i < list.size() ? list[i] : empty;
}

}  // namespace OxConversionBuild

#endif
