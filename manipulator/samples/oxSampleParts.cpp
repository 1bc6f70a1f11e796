/*
 * Supplies colours, surface maps, block meshes, a base reset and six preset links for sample
 * manipulators. A Colour passes through addColour into a data map, which single() files under a
 * surface name. For a block, appendBlockCorners and appendBlockFaces work as a pair, since the
 * face table relies on the order of the corners. startOnBaseMesh prepares the root body, and
 * linkPatterns fills links that the caller still has to label and join.
 */
#include "manipulator/samples/oxSampleParts.h"

#include <cmath>

#include "foundCore/oxStringConversions.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/primitives/oxBox.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"

namespace OxSampleParts {

// The position in `keys` decides which number goes where, so it must follow the layout of rgba.
// Index 10 is the third channel of the third group, so theYellowMetal stores 0.0 under
// "oxSpecularBlue".
void addColour(OxDataMap& map, Colour const& colour) {
  static char const* const keys[16] = {
      "oxAmbientRed",  "oxAmbientGreen",  "oxAmbientBlue",  "oxAmbientAlpha",
      "oxDiffuseRed",  "oxDiffuseGreen",  "oxDiffuseBlue",  "oxDiffuseAlpha",
      "oxSpecularRed", "oxSpecularGreen", "oxSpecularBlue", "oxSpecularAlpha",
      "oxEmissionRed", "oxEmissionGreen", "oxEmissionBlue", "oxEmissionAlpha"};
  for (int i = 0; i < 16; ++i) map.add(keys[i], colour.rgba[i]);
  map.add("oxShininess", colour.shininess);
}

OxDataMap colourMap(Colour const& colour) {
  OxDataMap map;
  addColour(map, colour);
  return map;
}

Colour const theYellowMetal = {
    {0.8, 0.8, 0.2, 1.0, 0.8, 0.8, 0.4, 1.0, 0.8, 0.8, 0.0, 1.0, 0.4, 0.4, 0.2, 1.0}, 0.1};
Colour const theCloth = {{0.1, 0.2, 0.2, 1.0, 0.2, 0.1, 0.4, 1.0, 0.6, 0.1, 0.0, 1.0, 0.3, 0.2, 0.1, 1.0},
                         0.1};

// `name` is not looked up in `surfaces` here; the caller has to pass matching ones.
OxBox axisBox(OxShape::SurfaceMap const& surfaces, std::string const& name, OxVector const& centre,
              OxVector const& extents) {
  OxBox box;
  box.setSurfaces(surfaces);
  box.setCenter(centre);
  box.setExtents(extents);
  box.setAxes(OxBox::unitAxes());
  box.setSurfaceProperty(name);
  return box;
}

OxShape::SurfaceMap single(std::string const& name, OxDataMap const& map) {
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(name), map);
  return surfaces;
}

// Rows index the corners as appendBlockCorners pushes them: 0 to 3 around `upper`, 4 to 7 around
// `lower`. Changing one order without the other twists faces or turns them inward.
unsigned int const theBlockFaces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {7, 3, 2, 6},
                                          {3, 7, 4, 0}, {0, 4, 5, 1}, {1, 5, 6, 2}};

// Keep hx and hz positive and `upper` at the larger y: one reversed sign mirrors the block, and
// theBlockFaces then winds clockwise seen from outside.
void appendBlockCorners(OxVector const& upper, OxVector const& lower, double hx, double hz,
                        OxXmlVectorVector& points) {
  OxVector const x(hx, 0.0, 0.0);
  OxVector const z(0.0, 0.0, hz);
  for (OxVector const& c : {upper, lower}) {
    points.pushBack((c + x) + z);
    points.pushBack((c + x) - z);
    points.pushBack((c - x) - z);
    points.pushBack((c - x) + z);
  }
}

// `offset` is the index of the block's first corner, so take the point count before the corners
// are appended. With 8 points already there, row {4, 7, 6, 5} becomes 12, 15, 14, 13.
void appendBlockFaces(OxPolygonWithKey polygon, unsigned int offset,
                      OxPolyPhysicalExtent::KeyedPolygonVector& polygons) {
  for (auto const& face : theBlockFaces) {
    polygon.setPointIndices(4, face[0] + offset, face[1] + offset, face[2] + offset, face[3] + offset);
    polygons.pushBack(polygon);
  }
}

Colour const theMetal = {{0.5, 0.5, 0.3, 1, 0.8, 0.8, 0.7, 1, 0.6, 0.6, 0.4, 1, 0, 0, 0, 1}, 5};

OxShape::SurfaceMap defaultManipulatorSurfaces() {
  OxShape::SurfaceMap result;
  result.add(OxXmlBasicType<std::string>("manipulator-default-property"), OxDataMap::defaultManipColor());
  result.add(OxXmlBasicType<std::string>("Bounding"), OxDataMap::boundingColor());
  return result;
}

void startOnBaseMesh(OxIndividualManipulator& manipulator, char const* label,
                     OxCoordinateSystemTransformation const& placement, bool rods) {
  // This must come first: it replaces the whole manipulator, so a label or placement set earlier
  // would be lost.
  manipulator = OxIndividualManipulator::nullObject();
  manipulator.setLabel(label);
  manipulator.setCoordSysXForm(placement);
  OxPolyPhysicalExtent base;
  OxTestManipulatorBuilder::setTestObjectBaseExtent(base, rods, false);
  manipulator.setShape(base);
  manipulator.setSurfaces(defaultManipulatorSurfaces());
}

std::string linkLabel(unsigned int number) { return "link-" + OxINT2STRING(number, 10); }

// The caller can reuse one `face` for many calls: the old corners are cleared first, and the last
// ones stay in it afterwards.
void addFace(OxPolyPhysicalExtent::KeyedPolygonVector& faces, OxPolygonWithKey& face,
             std::initializer_list<unsigned int> corners) {
  face.clearPointIndices();
  for (unsigned int corner : corners) face.addPointIndex(corner);
  faces.pushBack(face);
}

namespace {

struct Pattern {
  unsigned int dhType;  // 0 "paul", 1 "generalPaul"
  // linkPatterns tests precursorX alone: when it is 0, precursorZ is ignored.
  double precursorX, precursorZ;
  double alpha, d, mass;
  double jxx, jyy, jzz;
  double comY, comZ;
  int mesh;  // 1, 2, 3 or 6
};

double const thePi = 3.14159265358979323846;

Pattern const thePatterns[6] = {
    {0, 0, 0, thePi / 2, 0, 1, 0.04224976, 0.04224976, 0.00119952, 0, 0.25, 1},
    {0, 0, 0, -thePi / 2, 0.5, 1, 0.04224976, 0.00119952, 0.04224976, 0.25, 0, 2},
    {0, 0, 0, 0, 0.25, 2, 0.00240048, 0.66920048, 0.66920048, 0, 0.03, 3},
    {1, 0.22, -0.19, -thePi / 2, 0.5, 1, 0.04224976, 0.00119952, 0.04224976, 0.25, 0, 2},
    {1, -0.22, -0.19, -thePi / 2, 0.5, 1, 0.04224976, 0.00119952, 0.04224976, 0.25, 0, 2},
    {1, 0, 0, thePi / 2, 0, 1, 0.04224976, 0.04224976, 0.00119952, 0, 0.25, 6},
};

}  // namespace

void linkPatterns(OxManipulatorLink (&patterns)[6], OxJointActuator const& actuator,
                  OxShape::SurfaceMap const* meshSurfaces) {
  OxPolyPhysicalExtent meshes[4];  // links 1, 2, 3 and 6
  OxTestManipulatorBuilder::setTestObjectLink1Extent(meshes[0]);
  OxTestManipulatorBuilder::setTestObjectLink2Extent(meshes[1]);
  OxTestManipulatorBuilder::setTestObjectLink3Extent(meshes[2]);
  OxTestManipulatorBuilder::setTestObjectLink6Extent(meshes[3]);
  if (meshSurfaces)
    for (OxPolyPhysicalExtent& mesh : meshes) mesh.setSurfaces(*meshSurfaces);

  OxDenavitHartenberg dh;
  dh.setJointType(0);
  for (unsigned int i = 0; i < 6; ++i) {
    Pattern const& p = thePatterns[i];
    dh.setDhType(p.dhType);
    // One `dh` serves all six passes, so the precursor is written in both branches. Without the
    // else, the last row would inherit (-0.22, 0, -0.19) from the row before it.
    if (p.precursorX != 0.0)
      dh.setPrecursor(OxCoordinateSystemTransformation(OxVector(p.precursorX, 0.0, p.precursorZ)));
    else
      dh.setPrecursor(OxCoordinateSystemTransformation::nullObject());
    dh.setDhAlpha(OxAngle(p.alpha));
    dh.setDhD(p.d);
    dh.setDhA(0.0);
    OxRigidBodyMassProperties mass;
    mass.set(OxNonNegReal(p.mass), OxVector(0.0, 0.0, 0.0),
             OxSecondMoment(p.jxx, p.jyy, p.jzz, 0.0, 0.0, 0.0), true);
    mass.transformBy(OxVector(0.0, p.comY, p.comZ));
    OxManipulatorLink& link = patterns[i];
    link.setLinkKinematics(dh);
    link.setJointActuator(actuator);
    link.setMassProperties(mass);
    // Maps mesh numbers 1, 2 and 3 to slots 0, 1 and 2, and any other number to slot 3, the link 6
    // mesh. A new mesh number therefore needs its own case here.
    link.setShape(meshes[p.mesh == 1 ? 0 : p.mesh == 2 ? 1 : p.mesh == 3 ? 2 : 3]);
  }
}

}  // namespace OxSampleParts
