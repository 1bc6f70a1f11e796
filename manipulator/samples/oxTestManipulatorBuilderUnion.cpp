// Union, barbell and extruded-polygon samples of OxTestManipulatorBuilder.
#include <cmath>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/samples/oxSampleParts.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"

namespace {

OxSampleParts::Colour const theBarbellMetal = {
    {0.3, 0.3, 0.3, 1.0, 0.7, 0.7, 0.7, 1.0, 0.4, 0.2, 0.2, 1.0, 0.5, 0.5, 0.5, 1.0}, 10.7};

// The spring constant is added whatever its sign. The map has the single key "metal", so the
// shapes that use it must name "metal" as their surface.
OxShape::SurfaceMap metal(OxSampleParts::Colour const& colour, double springConstant) {
  OxDataMap map = OxSampleParts::colourMap(colour);
  map.add("oxSurfaceTensionSpringConstant", springConstant);
  return OxSampleParts::single("metal", map);
}

}  // namespace

OxIndividualManipulator const& OxTestManipulatorBuilder::testShapeUnion() {
  startBody("union-shape");
  OxShape::SurfaceMap const surfaces = metal(OxSampleParts::theYellowMetal, 800.0);

  // The base box is centred at y = 1, midway between the two spheres of the child link.
  m_manipulator.setShape(
      OxSampleParts::axisBox(surfaces, "metal", OxVector(0.0, 1.0, 0.0), OxVector(0.5, 0.5, 0.5)));

  OxManipulatorLink child;
  child.setLabel("link-1");
  OxSphere first;
  first.setSurfaceProperty("metal");
  first.setSurfaces(surfaces);
  first.setRadius(1.0);
  // With radius 1 the spheres cover y from -2 to 0 and from 2 to 4, which leaves a gap of 2 around
  // the base box's centre.
  first.setCenter(OxVector(0.0, -1.0, 0.0));
  OxSphere second;
  second.setRadius(1.0);
  second.setCenter(OxVector(0.0, 3.0, 0.0));
  second.setSurfaceProperty("metal");
  second.setSurfaces(surfaces);
  OxExtentUnion spheres;
  spheres.setLeft(first);
  spheres.setRight(second);
  child.setShape(spheres);

  // The child gets its label and shape before it is added, and the collision candidates are mapped
  // last, when both links are in the manipulator.
  m_manipulator.addChild(child);
  m_manipulator.mapLinkCollisionCandidates();
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testBarbell(OxVector const& ends, double const& w,
                                                                     double const& length) {
  startBody("barbell");
  OxShape::SurfaceMap const surfaces = metal(theBarbellMetal, 30000.0);
  OxVector const centre(0.0, 0.0, 0.0);
  // Distance from the centre of the bar to the centre of an end box: half the bar plus ends.x.
  // Taking the box sizes as half lengths, length = 2 and ends.x = 0.3 put the end boxes at x =
  // -1.3 and 1.3, with their inner faces at -1 and 1, just where the bar ends.
  OxVector const offset = OxVector(1.0, 0.0, 0.0) * (0.5 * length + ends.x);

  // A union has one left and one right operand, so three boxes need two levels: the end boxes form
  // one union, which then becomes the right side of the bar's.
  OxExtentUnion endBoxes;
  endBoxes.setLeft(OxSampleParts::axisBox(surfaces, "metal", centre - offset, ends));
  endBoxes.setRight(OxSampleParts::axisBox(surfaces, "metal", centre + offset, ends));
  OxExtentUnion barbell;
  barbell.setLeft(OxSampleParts::axisBox(surfaces, "metal", centre, OxVector(0.5 * length, w, w)));
  barbell.setRight(endBoxes);
  m_manipulator.setShape(barbell);
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testExtrudedPolygon(unsigned int const& corners,
                                                                             double const& radius,
                                                                             double const& height) {
  // The reset comes before the checks, so a refused count returns the null manipulator and not the
  // sample built before it. No label is set on any path here.
  m_manipulator = OxIndividualManipulator::nullObject();
  unsigned int const n = corners;
  // The count comes from converted files: refuse it before it divides or
  // sizes anything.
  if (n < 3) {
    Ox::Print::instance().write(
        4, "OxTestManipulatorBuilder::testExtrudedPolygon(): expected at least 3 corners, got %u\n", n);
    return m_manipulator;
  }
  if (n > theMaxExtrudedCorners) {
    Ox::Print::instance().write(
        4, "OxTestManipulatorBuilder::testExtrudedPolygon(): expected at most %u corners, got %u\n",
        theMaxExtrudedCorners, n);
    return m_manipulator;
  }
  // A full turn in radians shared among the corners: n = 4 gives steps of a quarter turn.
  double const step = 6.283185307179586 / static_cast<double>(n);

  OxPolyPhysicalExtent mesh;
  mesh.setIsConvex(true);
  mesh.setSurfaces(OxSampleParts::single("color0", OxSampleParts::colourMap(OxSampleParts::theCloth)));

  // The rings run clockwise seen from +z: top ring (z = height) first.
  OxXmlVectorVector points;
  points.reserve(2 * n);
  // The top ring takes points 0 to n - 1 and the bottom ring n to 2n - 1, so top point j and
  // bottom point n + j lie on the same vertical edge. The faces below rely on this numbering, and
  // their outward winding relies on height being above zero.
  for (double const z : {height, 0.0}) {
    for (unsigned int j = 0; j < n; ++j) {
      double const angle = static_cast<double>(j) * step;
      // The minus sign makes the ring clockwise: n = 4 and radius 1 give (1, 0), (0, -1), (-1, 0),
      // (0, 1).
      points.pushBack(OxVector(radius * std::cos(angle), -radius * std::sin(angle), z));
    }
  }

  OxPolyPhysicalExtent::KeyedPolygonVector polygons;
  polygons.reserve(n + 2);
  OxPolygonWithKey top;
  OxPolygonWithKey bottom;
  top.setSurfaceKey("color0");
  bottom.setSurfaceKey("color0");
  top.reservePointIndices(n);
  bottom.reservePointIndices(n);
  // The top cap runs against its ring so that its normal points to +z,
  // out of the prism, as the bottom cap's points to -z.
  for (unsigned int j = 0; j < n; ++j) {
    // For n = 4 the top cap lists 3, 2, 1, 0 and the bottom cap 4, 5, 6, 7.
    top.addPointIndex(n - 1 - j);
    bottom.addPointIndex(n + j);
  }
  polygons.pushBack(top);
  polygons.pushBack(bottom);
  OxPolygonWithKey side;
  side.setSurfaceKey("");
  for (unsigned int i = 0; i < n; ++i) {
    // The last side wraps round to corner 0. With n = 4, side 0 is 0, 1, 5, 4 and side 3 is 3, 0,
    // 4, 7; in this order the side normals point away from the axis.
    unsigned int const k = i + 1 < n ? i + 1 : 0;
    side.setPointIndices(4, i, k, n + k, n + i);
    polygons.pushBack(side);
  }

  mesh.setPoints(points);
  mesh.setNormalsAndPolygons(mesh.normals(), polygons);
  m_manipulator.setShape(mesh);
  return m_manipulator;
}
