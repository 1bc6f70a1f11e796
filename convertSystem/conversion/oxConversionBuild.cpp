/*
 * Supplies prepared parts for converted systems: surface colours, a surface map, mesh contents,
 * whole links and a view. The link function combines the first three into an extent, then adds the
 * joint data and a label. The view function stands apart and adjusts a set of sample parameters.
 * Nothing is remembered between calls; results are returned by value or written into the extent
 * passed in.
 */
#include "convertSystem/conversion/oxConversionBuild.h"

#include <cstdio>

#include "manipulator/oxManipTokens.h"
#include "visualization/oxGuiObjectParameters.h"
#include "visualization/oxPovParameters.h"

namespace OxConversionBuild {

OxDataMap surfaceSet(std::string const& textureName, bool withTexture, bool withSpring,
                     bool renderBothSides) {
  using namespace OxManip;
  double const ambient[] = {0.2, 0.2, 0.2, 1.0};
  double const diffuse[] = {0.8, 0.8, 0.8, 1.0};
  double const dark[] = {0.0, 0.0, 0.0, 1.0};
  // The key tables run parallel to the colour arrays in the order red, green, blue, alpha, so one
  // `k` selects the same channel in all of them.
  std::string const* const ambientKeys[] = {&OxAmbientRedToken, &OxAmbientGreenToken, &OxAmbientBlueToken,
                                            &OxAmbientAlphaToken};
  std::string const* const diffuseKeys[] = {&OxDiffuseRedToken, &OxDiffuseGreenToken, &OxDiffuseBlueToken,
                                            &OxDiffuseAlphaToken};
  std::string const* const specularKeys[] = {&OxSpecularRedToken, &OxSpecularGreenToken, &OxSpecularBlueToken,
                                             &OxSpecularAlphaToken};
  std::string const* const emissionKeys[] = {&OxEmissionRedToken, &OxEmissionGreenToken, &OxEmissionBlueToken,
                                             &OxEmissionAlphaToken};
  OxDataMap set;
  // Specular and emission share `dark`, which makes both black with alpha 1.
  for (int k = 0; k < 4; ++k) {
    set.add(*ambientKeys[k], ambient[k]);
    set.add(*diffuseKeys[k], diffuse[k]);
    set.add(*specularKeys[k], dark[k]);
    set.add(*emissionKeys[k], dark[k]);
  }
  set.add(OxShininessToken, 0.0);
  // An option that is off leaves its key out of the set altogether; no zero or empty value is
  // stored in its place. The texture key depends on the flag alone, not on whether the name is
  // empty.
  if (withSpring) set.add(OxSurfaceTensionSpringConstantToken, 100.0);
  if (withTexture) set.add(OxTextureFilenameToken, textureName);
  if (renderBothSides) set.add(OxRenderBothSidesToken, 1u);
  return set;
}

OxShape::SurfaceMap surfaceMap(std::string const& key, OxDataMap const& set) {
  OxShape::SurfaceMap map;
  map.add(OxXmlBasicType<std::string>(key), set);
  return map;
}

void setGeometry(OxPolyPhysicalExtent& extent, OxXmlVectorVector const& points,
                 OxXmlVectorType<OxPlanarVector> const& rasterPoints,
                 OxXmlVectorType<OxPolygonWithKey> const& polygons) {
  extent.setPoints(points);
  extent.setRasterMapPoints(rasterPoints);
  extent.setNormalsAndPolygons(OxXmlVectorVector(), polygons);
}

OxManipulatorLink link(OxRigidBodyMassProperties const& massProperties,
                       OxLinkKinematicsContainer const& kinematics,
                       OxCoordinateSystemTransformation const& primaryFrame, OxJointActuator const& actuator,
                       OxXmlVectorVector const& points, OxXmlVectorType<OxPlanarVector> const& rasterPoints,
                       OxXmlVectorType<OxPolygonWithKey> const& polygons, std::string const& textureName,
                       unsigned int index, bool renderBothSides) {
  OxPolyPhysicalExtent extent;
  extent.setSurfaces(surfaceMap("default", surfaceSet(textureName, true, false, renderBothSides)));
  setGeometry(extent, points, rasterPoints, polygons);
  OxManipulatorLink link;
  link.setShape(extent);
  // The container has to go in before the frame, since it carries a primary frame of its own that
  // would replace the one set.
  link.setLinkKinematicsContainer(kinematics);
  link.setPrimaryFrame(primaryFrame);
  link.setMassProperties(massProperties);
  link.setJointActuator(actuator);
  // The longest label is "link-4294967295", 15 characters and a terminator, so 32 bytes suffice
  // for a 32-bit index.
  char label[32];
  std::snprintf(label, sizeof label, "link-%u", index);
  link.setLabel(label);
  return link;
}

OxVisualizationParameters threeDsVisualizationParameters() {
  OxVisualizationParameters parameters = OxVisualizationParameters::testObject();
  // The view and GUI parts are copies, so each one must be set back after its changes or they
  // would be lost.
  OxPovParameters pov = parameters.povParameters();
  // Eye and centre share the height 0.5, which makes the line of sight level and perpendicular to
  // the up vector.
  pov.setEyepoint(OxVector(0.0, -15.0, 0.5));
  pov.setCenterOfInterest(OxVector(0.0, 0.0, 0.5));
  pov.setUp(OxVector(0.0, 0.0, 1.0));
  parameters.setPovParameters(pov);
  OxGUIObjectParameters gui = parameters.GUIObjectParameters();
  gui.setCOISphereRadius(0.05);
  gui.setGuideFrameAxisLength(0.2);
  parameters.setGUIObjectParameters(gui);
  return parameters;
}

}  // namespace OxConversionBuild
