// Sample documents of OxVisualizableStatedSystem.
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/samples/oxSampleParts.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

/// An empty system in which +y is up.
OxManipulatorSystem upwardSystem() {
  OxSystemEnvironment environment;
  // Up is +y here to agree with the up vector (0, 1, 0) that builtView() passes.
  environment.setUpGravityVector(OxVector(0.0, 9.8, 0.0));
  OxManipulatorSystem system;
  system.setEnvironment(environment);
  return system;
}

/// The system with a state of its size, shown from `view` under the sample
/// lights.
OxVisualizableStatedSystem document(OxManipulatorSystem const& system, OxPovParameters const& view) {
  OxStatedSystem stated;
  stated.setSystem(system);
  // Has to follow setSystem, since the state is made to fit the system held at that moment. For
  // the same reason callers add all their manipulators before they call document().
  stated.addCompatibleState();
  // Only the view and the lights are set; render parameters, display options and GUI-object
  // parameters keep their defaults.
  OxVisualizationParameters parameters;
  parameters.setPovParameters(view);
  parameters.setLightParameters(OxLightParameters::testObject());
  OxVisualizableStatedSystem result;
  result.setVisualizationParameters(parameters);
  result.setStatedSystem(stated);
  return result;
}

/// The default point of view moved through its setters.
OxPovParameters view(OxVector const& eye, OxVector const& centre, double fieldOfView) {
  OxPovParameters pov;
  pov.setEyepoint(eye);
  pov.setCenterOfInterest(centre);
  pov.setFieldOfView(fieldOfView);
  return pov;
}

// Built once, on the first call, and then shared by the sphere, capsule and parameterized box
// samples. The reference stays valid because the object is a function-local static.
OxPovParameters const& builtView() {
  static OxPovParameters const pov(OxVector(0.0, 0.0, 3.0), OxVector(0.0, 0.0, 0.0), 0.15,
                                   OxVector(0.0, 1.0, 0.0));
  return pov;
}

// Covers the samples with a single manipulator. testObject5 needs two, so it builds its system
// itself and calls document() directly.
OxVisualizableStatedSystem onePiece(OxIndividualManipulator const& manipulator, OxPovParameters const& pov) {
  OxManipulatorSystem system = upwardSystem();
  system.addManipulator(manipulator);
  return document(system, pov);
}

/// The textured box of testObject6: one raster-map corner set per face.
OxPolyPhysicalExtent texturedBox() {
  // Row f belongs to face f of theBlockFaces. The entries index the 20 raster points made below,
  // five to a row: 12 is row 2, column 2, the point (0.4974, 0.7093). The faces unfold into a
  // cross, with four side by side in the middle band and two in the second column, one in each
  // outer band.
  static unsigned int const rasterCorners[6][4] = {{12, 17, 16, 11}, {7, 6, 1, 2},   {6, 11, 10, 5},
                                                   {11, 6, 7, 12},   {12, 7, 8, 13}, {13, 8, 9, 14}};
  static double const u[5] = {0.0, 0.2107, 0.4974, 0.7082, 1.0};
  static double const v[4] = {0.0, 0.2787, 0.7093, 1.0};

  OxDataMap surface = OxSampleParts::colourMap(OxSampleParts::theYellowMetal);
  surface.add("oxTextureFilename", std::string("./gauze.jpg"));
  OxPolyPhysicalExtent mesh;
  // The key "surface1" must be the same string the faces are given below, as it is their link to
  // this surface.
  mesh.setSurfaces(OxSampleParts::single("surface1", surface));
  mesh.setIsConvex(true);

  double const hx = 0.03075, hy = 0.033, hz = 0.022;
  OxXmlVectorVector points;
  OxSampleParts::appendBlockCorners(OxVector(0.0, hy, 0.0), OxVector(0.0, -hy, 0.0), hx, hz, points);
  mesh.setPoints(points);

  OxBasePhysicalExtent::RasterMapPoints raster;
  // v runs in the outer loop so that a point's index is 5 * row + column. Swapping the loops, or
  // changing the number of u values, would make rasterCorners pick other points.
  for (double vi : v)
    for (double uj : u) raster.pushBack(OxPlanarVector(uj, vi));
  mesh.setRasterMapPoints(raster);

  OxPolyPhysicalExtent::KeyedPolygonVector faces;
  // One polygon object serves all six faces: the surface key is set once, while both index sets
  // are replaced before each pushBack.
  OxPolygonWithKey face;
  face.setSurfaceKey("surface1");
  for (int f = 0; f < 6; ++f) {
    unsigned int const* p = OxSampleParts::theBlockFaces[f];
    unsigned int const* r = rasterCorners[f];
    // The leading 4 is the number of indices that follow. Point and raster corner pair up by
    // position, so reordering one list without the other would turn or mirror the picture on that
    // face.
    face.setPointIndices(4, p[0], p[1], p[2], p[3]);
    face.setRasterMapIndices(4, r[0], r[1], r[2], r[3]);
    faces.pushBack(face);
  }
  // The mesh's own normals are handed back unchanged, because the setter takes normals and
  // polygons together and only the polygons are new.
  mesh.setNormalsAndPolygons(mesh.normals(), faces);
  mesh.setIsConvex(true);
  return mesh;
}

}  // namespace

OxVisualizableStatedSystem OxVisualizableStatedSystem::testObject() {
  OxVisualizableStatedSystem result;
  result.setVisualizationParameters(OxVisualizationParameters::testObject());
  result.setStatedSystem(OxStatedSystem::testObject());
  return result;
}

OxVisualizableStatedSystem OxVisualizableStatedSystem::testObject2() {
  OxTestManipulatorBuilder builder;
  return onePiece(builder.testBox(), view(OxVector(0.0, 0.0, 2.0), OxVector(0.0, 0.0, 0.0), 0.15));
}

OxVisualizableStatedSystem OxVisualizableStatedSystem::testObject3() {
  // The sample already arrives as a stated system, so document(), which starts from a bare system,
  // is not used and the compatible state is added here.
  OxStatedSystem stated = OxStatedSystem::testObject7();
  stated.addCompatibleState();
  OxVisualizationParameters parameters;
  // The eye is about 14.1 from the origin and looks down at 45 degrees; an opening of 0.15 then
  // spans about 1.06 to either side of the centre.
  parameters.setPovParameters(view(OxVector(0.0, 10.0, 10.0), OxVector(0.0, 0.0, 0.0), 0.15));
  parameters.setLightParameters(OxLightParameters::testObject());
  OxVisualizableStatedSystem result;
  result.setVisualizationParameters(parameters);
  result.setStatedSystem(stated);
  return result;
}

OxVisualizableStatedSystem OxVisualizableStatedSystem::testObject4() {
  OxTestManipulatorBuilder builder;
  // The wider opening of 0.5 shows about 0.77 to either side of the origin from a distance of 3,
  // where 0.15 would show about 0.23.
  return onePiece(builder.testPolygon(), view(OxVector(0.0, 0.0, 3.0), OxVector(0.0, 0.0, 0.0), 0.5));
}

OxVisualizableStatedSystem OxVisualizableStatedSystem::testObject5() {
  OxTestManipulatorBuilder builder;
  OxManipulatorSystem system = upwardSystem();
  // The union is added first and so comes before the ground plane in the system's order.
  system.addManipulator(builder.testShapeUnion());
  system.addManipulator(builder.testGroundPlane());
  return document(system, view(OxVector(0.0, 0.0, 3.0), OxVector(0.0, 0.0, 0.0), 0.5));
}

OxVisualizableStatedSystem OxVisualizableStatedSystem::testObject6() {
  OxIndividualManipulator manipulator = OxIndividualManipulator::nullObject();
  manipulator.setLabel("object1");
  manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  manipulator.setIsFixedBase(true);
  manipulator.setShape(texturedBox());
  // From 0.7 away an opening of 0.18 spans about 0.063 to either side of the origin, which leaves
  // room around a box reaching 0.033 along y.
  return onePiece(manipulator, view(OxVector(0.0, 0.0, 0.7), OxVector(0.0, 0.0, 0.0), 0.18));
}

OxVisualizableStatedSystem OxVisualizableStatedSystem::testObjectSphere(double radius, bool banded) {
  OxTestManipulatorBuilder builder;
  return onePiece(builder.testSphere(radius, banded), builtView());
}

OxVisualizableStatedSystem OxVisualizableStatedSystem::testObjectCapsule(double const& length,
                                                                         double const& radius,
                                                                         bool const& banded) {
  OxTestManipulatorBuilder builder;
  return onePiece(builder.testCapsule(length, radius, banded), builtView());
}

OxVisualizableStatedSystem OxVisualizableStatedSystem::testObjectBox(double const& x, double const& y,
                                                                     double const& z,
                                                                     std::string const& label,
                                                                     double const& a1, double const& a2,
                                                                     double const& a3) {
  OxTestManipulatorBuilder builder;
  return onePiece(builder.testBox(x, y, z, label, a1, a2, a3), builtView());
}
