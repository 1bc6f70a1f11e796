// Box and square samples of OxTestManipulatorBuilder.
#include <string>

#include "foundCore/oxOrientation.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/samples/oxSampleParts.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"

namespace {

/// The surfaces of a box or square sample; no texture entry when `texture`
/// is null.
OxShape::SurfaceMap sampleSurfaces(std::string const& key, std::string const* texture) {
  OxDataMap map = OxSampleParts::colourMap(OxSampleParts::theYellowMetal);
  if (texture) map.add("oxTextureFilename", *texture);
  return OxSampleParts::single(key, map);
}

/// A convex mesh whose every face maps the whole unit texture square onto
/// its four corners.
OxPolyPhysicalExtent texturedMesh(OxShape::SurfaceMap const& surfaces, OxXmlVectorVector const& points,
                                  std::string const& polygonKey, bool box) {
  OxPolyPhysicalExtent mesh;
  mesh.setSurfaces(surfaces);
  mesh.setPoints(points);
  OxBasePhysicalExtent::RasterMapPoints raster;
  raster.pushBack(OxPlanarVector(0.0, 0.0));
  raster.pushBack(OxPlanarVector(0.0, 1.0));
  raster.pushBack(OxPlanarVector(1.0, 1.0));
  raster.pushBack(OxPlanarVector(1.0, 0.0));
  mesh.setRasterMapPoints(raster);
  OxPolygonWithKey polygon;
  polygon.setSurfaceKey(polygonKey);
  polygon.setRasterMapIndices(4, 0u, 1u, 2u, 3u);
  OxPolyPhysicalExtent::KeyedPolygonVector polygons;
  if (box) {
    OxSampleParts::appendBlockFaces(polygon, 0, polygons);
  } else {
    polygon.setPointIndices(4, 0u, 1u, 2u, 3u);
    polygons.pushBack(polygon);
  }
  // The mesh's own normal list is still empty: it computes one per face.
  mesh.setNormalsAndPolygons(mesh.normals(), polygons);
  mesh.setIsConvex(true);
  return mesh;
}

OxXmlVectorVector boxPoints(double hx, double hy, double hz) {
  OxXmlVectorVector points;
  OxSampleParts::appendBlockCorners(OxVector(0.0, hy, 0.0), OxVector(0.0, -hy, 0.0), hx, hz, points);
  return points;
}

OxXmlVectorVector squarePoints() {
  OxXmlVectorVector points;
  points.pushBack(OxVector(-0.5, -0.5, 0.0));
  points.pushBack(OxVector(-0.5, 0.5, 0.0));
  points.pushBack(OxVector(0.5, 0.5, 0.0));
  points.pushBack(OxVector(0.5, -0.5, 0.0));
  return points;
}

}  // namespace

OxIndividualManipulator const& OxTestManipulatorBuilder::testBox() {
  startBody("box");
  std::string const texture("texture.jpg");
  m_manipulator.setShape(
      texturedMesh(sampleSurfaces("box", &texture), boxPoints(0.05, 0.1, 0.05), "box", true));
  m_manipulator.setIsFixedBase(true);
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testBox(double const& x, double const& y,
                                                                 double const& z, std::string const& label,
                                                                 double const& a1, double const& a2,
                                                                 double const& a3) {
  startBody(label);
  // The faces name the one surface map, so both go under the label.
  m_manipulator.setShape(
      texturedMesh(sampleSurfaces(label, nullptr), boxPoints(0.5 * x, 0.5 * y, 0.5 * z), label, true));
  OxOrientation orientation;
  orientation.setFrom321Euler(a1, a3, a2);
  // The turn lives in the base frame alone; turning the mesh as well would
  // turn the box twice.
  OxCoordinateSystemTransformation placement;
  placement.setOrientation(orientation);
  m_manipulator.setCoordSysXForm(placement);
  m_manipulator.setIsFixedBase(true);
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testPolygon() {
  return testPolygonWithTexture("texture.jpg");
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testPolygonWithTexture(std::string const& texture) {
  startBody("polygon");
  m_manipulator.setShape(texturedMesh(sampleSurfaces("polygon", &texture), squarePoints(), "polygon", false));
  m_manipulator.setIsFixedBase(true);
  return m_manipulator;
}
