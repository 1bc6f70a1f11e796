// Floor, bounding-box and obstacle samples of OxTestManipulatorBuilder.
#include <string>

#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/samples/oxSampleParts.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"

namespace {

OxSampleParts::Colour const theObstacleRed = {
    {0.8, 0.2, 0.2, 1.0, 0.8, 0.4, 0.4, 1.0, 0.8, 0.0, 0.0, 1.0, 0.4, 0.0, 0.2, 1.0}, 0.5};

/// A colour map with the spring constant and the collision-avoidance
/// metric where they are not negative.
OxShape::SurfaceMap surfaces(std::string const& name, OxSampleParts::Colour const& colour,
                             double springConstant, double metric) {
  OxDataMap map = OxSampleParts::colourMap(colour);
  // A negative argument means "leave the entry out", so the callers pass -1.0 for what they do not
  // want. testBoundingBox() passes 800.0 and -1.0 and gets a spring constant but no metric. Zero
  // is not negative and is still written.
  if (springConstant >= 0.0) map.add("oxSurfaceTensionSpringConstant", springConstant);
  if (metric >= 0.0) map.add("oxCollisionAvoidanceMetric", metric);
  return OxSampleParts::single(name, map);
}

}  // namespace

// m_manipulator is the one object that the samples are built in, so the reset has to come first:
// it drops the shape, children and flags of the sample before. Label and transform follow because
// the assignment would overwrite them. The samples return a reference to this same member, so a
// caller that wants to keep one across the next build must copy it.
void OxTestManipulatorBuilder::startBody(std::string const& label) {
  m_manipulator = OxIndividualManipulator::nullObject();
  m_manipulator.setLabel(label);
  m_manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testFragileBoundingBox() {
  startBody("fragileBoundingBox");
  // This sample passes a value of at least zero for both optional entries, so its surface carries
  // the spring constant 800.0 and the metric 0.2.
  m_manipulator.setShape(OxSampleParts::axisBox(surfaces("cloth", OxSampleParts::theCloth, 800.0, 0.2),
                                                "cloth", OxVector(0.0, 0.0, 0.0),
                                                OxVector(0.06, 0.06, 0.06)));
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testBoundingBox() {
  startBody("half-space-plane");
  m_manipulator.setShape(OxSampleParts::axisBox(surfaces("metal", OxSampleParts::theYellowMetal, 800.0, -1.0),
                                                "metal", OxVector(0.0, 0.0, 0.0), OxVector(2.0, 0.1, 2.0)));
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testBoundingBox2() {
  startBody("half-space-plane");
  m_manipulator.setShape(OxSampleParts::axisBox(surfaces("metal", OxSampleParts::theYellowMetal, 800.0, -1.0),
                                                "metal", OxVector(0.0, 0.0, 0.0),
                                                OxVector(0.06, 0.06, 0.06)));
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testHalfSpace() {
  startBody("half-space-plane");
  OxHalfSpace floor;
  // Both optional entries are left out here. The key "ground-plane" has to match the name given to
  // setSurfaceProperty() below, which selects the entry in this map.
  floor.setSurfaces(surfaces("ground-plane", OxSampleParts::theYellowMetal, -1.0, -1.0));
  // The boundary is the plane y = -2 with its normal along +y. testGroundPlane() centres its box
  // at the same height.
  floor.setBasePoint(OxVector(0.0, -2.0, 0.0));
  floor.setNormal(OxVector(0.0, 1.0, 0.0));
  floor.setSurfaceProperty("ground-plane");
  m_manipulator.setShape(floor);
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testGroundPlane() {
  startBody("ground-plane");
  m_manipulator.setShape(
      OxSampleParts::axisBox(surfaces("ground-plane", OxSampleParts::theYellowMetal, 800.0, -1.0),
                             "ground-plane", OxVector(0.0, -2.0, 0.0), OxVector(2.0, 0.1, 2.0)));
  // Runs after setShape(), so the mapping is made for the manipulator with its shape in place.
  m_manipulator.mapLinkCollisionCandidates();
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testObstacles() {
  startBody("obstacles");
  OxShape::SurfaceMap const map = surfaces("obstacle", theObstacleRed, -1.0, -1.0);
  OxPolyPhysicalExtent mesh;
  mesh.setSurfaces(map);
  OxXmlVectorVector points;
  // Two separate blocks share one point list. Each is given by its end centres, here 0.15 apart
  // along y and 0.1 apart for the second block.
  OxSampleParts::appendBlockCorners(OxVector(0.5, -0.5, 0.5), OxVector(0.5, -0.65, 0.5), 0.05, 0.05, points);
  OxSampleParts::appendBlockCorners(OxVector(0.0, -0.7, 0.6), OxVector(0.0, -0.8, 0.6), 0.05, 0.05, points);
  mesh.setPoints(points);
  mesh.setSurfaces(map);
  OxPolygonWithKey polygon;
  polygon.setSurfaceKey("obstacle");
  OxPolyPhysicalExtent::KeyedPolygonVector polygons;
  OxSampleParts::appendBlockFaces(polygon, 0, polygons);
  // The second argument is the index of the block's first corner. The first block takes points 0
  // to 7, so the second starts at 8; a block put in between would shift this number.
  OxSampleParts::appendBlockFaces(polygon, 8, polygons);
  mesh.setNormalsAndPolygons(mesh.normals(), polygons);
  // Each block is convex but the pair is not: a convex reading would fill the space between them.
  mesh.setIsConvex(false);
  m_manipulator.setShape(mesh);
  m_manipulator.setIsFixedBase(true);
  return m_manipulator;
}
