// The one-link sample bodies: spheres, capsules and deformable spheres.

#include <cmath>

#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/samples/oxSampleParts.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"

namespace {

typedef OxIndividualManipulator::SurfaceMap SurfaceMap;

typedef OxSampleParts::Colour Colour;

// A reference rather than a copy, so the metal colour isn't read while static objects are still
// being set up, an order that isn't fixed between source files.
Colour const& theSphereMetal = OxSampleParts::theMetal;
Colour const theCapsuleBlue = {{0.3, 0.3, 0.9, 1, 0.3, 0.3, 0.9, 1, 0.3, 0.3, 0.9, 1, 0.3, 0.3, 0.9, 1}, 5};
Colour const theCapsuleGreen = {{0.3, 0.9, 0.3, 1, 0.3, 0.9, 0.3, 1, 0.3, 0.9, 0.3, 1, 0.3, 0.9, 0.3, 1}, 5};
Colour const theSphereGreen = {{0.7, 0.9, 0.3, 1, 0.7, 0.9, 0.3, 1, 0.7, 0.9, 0.3, 1, 0.7, 0.9, 0.3, 1}, 5};
Colour const theRedBrown = {{0.9, 0.3, 0.3, 1, 0.9, 0.3, 0.3, 1, 0.9, 0.3, 0.3, 1, 0.9, 0.3, 0.3, 1}, 5};
Colour const theRed = {{0.5, 0.1, 0.1, 1, 0.7, 0.2, 0.2, 1, 0.9, 0.9, 0.9, 1, 0, 0, 0, 1}, 10};

OxDataMap surfaceMap(Colour const& colour) {
  OxDataMap map = OxSampleParts::colourMap(colour);
  // Added to every surface in this group of samples, rigid bodies included, on top of the plain
  // colour entries.
  map.add("oxSurfaceTensionSpringConstant", 800.0);
  return map;
}

// The colours are passed as pointers and dereferenced without a check, so none may be null. They
// are needed just for the duration of the call.
SurfaceMap surfaces(std::initializer_list<std::pair<char const*, Colour const*> > entries) {
  SurfaceMap result;
  for (auto const& entry : entries)
    result.add(OxXmlBasicType<std::string>(entry.first), surfaceMap(*entry.second));
  return result;
}

}  // namespace

// Call order for the samples here is start, then a shape, then finish. The reset comes first, so
// nothing set on the manipulator before start survives.
void OxTestManipulatorBuilder::start(std::string const& label, SurfaceMap const& surfaces) {
  m_manipulator = OxIndividualManipulator::nullObject();
  m_manipulator.setLabel(label);
  m_manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  m_manipulator.setSurfaces(surfaces);
}

// Every body gets mass 50 centred at the origin, whatever its size. The sphere is fitted last, as
// it depends on the shape set since start.
OxIndividualManipulator const& OxTestManipulatorBuilder::finish() {
  OxRigidBodyMassProperties mass;
  mass.set(OxNonNegReal(50.0), OxVector(0.0, 0.0, 0.0), OxSecondMoment(2.0, 2.0, 2.0, 0.0, 0.0, 0.0), true);
  m_manipulator.setMassProperties(mass);
  m_manipulator.fitAbsoluteBoundingSphere();
  return m_manipulator;
}

// Gives the manipulator the shape's mesh instead of the shape itself, with polygons coloured in
// bands around the x axis. `stripes` must not exceed the number of "colorN" entries in the surface
// map.
void OxTestManipulatorBuilder::setMeshForm(OxShape const& shape, OxVector const& centre,
                                           unsigned int stripes) {
  auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(shape.physicalExtent());
  if (!mesh) {
    Ox::Print::instance().write(4, "OxTestManipulatorBuilder::Expected an OxPolyPhysicalExtent--not found");
    // Without a mesh the manipulator gets no shape, yet the caller still goes on to finish.
    return;
  }
  OxPolyPhysicalExtent::KeyedPolygonVector polygons;
  OxPolyPhysicalExtent::SurfKeyPolyVecPairVector const& groups = mesh->surfKeyPolyVecPairVector();
  if (groups.size() > 0) {
    // Polygons are copied from the first surface group, because the mesh is const and each copy
    // gets a key of its own below.
    OxPolyPhysicalExtent::PolygonVector const& first = groups[0].second();
    polygons.resize(first.size());
    for (unsigned int i = 0; i < first.size(); ++i) polygons[i] = first[i];
  }
  double const sector = 360.0 / stripes;
  for (unsigned int i = 0; i < polygons.size(); ++i) {
    OxVector const d = polygons[i].point(0) - centre;
    // atan2 gives -pi to pi, so adding pi and converting yields 0 to 360 degrees. An offset along
    // +y gives 90 + 180 = 270: stripe 1 of 2, or stripe 2 of 3, where sectors are 120 wide. The
    // first corner decides for the whole polygon.
    double const angle = (std::atan2(d.y, d.z) + 3.141592653589793) * 57.29577951308232;
    // Stopping at the last stripe matters for an angle of exactly 360, which would otherwise get a
    // key one past the end.
    unsigned int stripe = 0;
    while (stripe + 1 < stripes && angle >= sector * (stripe + 1)) ++stripe;
    polygons[i].setSurfaceKey("color" + std::to_string(stripe));
  }
  OxPolyPhysicalExtent keyed(*mesh);
  keyed.setNormalsAndPolygons(mesh->normals(), polygons);
  m_manipulator.setShape(keyed);
}

namespace {

/// A sphere of `radius` at the origin naming `surface` of `map`.
OxSphere sphereAtOrigin(double radius, bool deformable, char const* surface, SurfaceMap const& map) {
  OxSphere sphere;
  sphere.setRadius(radius);
  sphere.setCenter(OxVector(0.0, 0.0, 0.0));
  sphere.setDeformable(deformable);
  sphere.setSurfaceProperty(surface);
  sphere.setSurfaces(map);
  return sphere;
}

}  // namespace

// "metal" serves the plain sphere; the mesh form uses "color0" and "color1" for its two halves.
OxIndividualManipulator const& OxTestManipulatorBuilder::testSphere(double radius, bool mesh) {
  SurfaceMap const map = surfaces({{"metal", &theSphereMetal},
                                   {"color0", &theSphereMetal},
                                   {"color1", &theSphereGreen},
                                   {"color2", &theRedBrown}});
  start("manipulator", map);
  OxSphere const sphere = sphereAtOrigin(radius, false, "metal", map);
  if (mesh)
    setMeshForm(sphere, sphere.center(), 2);
  else
    m_manipulator.setShape(sphere);
  return finish();
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testCapsule(double const& length,
                                                                     double const& radius, bool const& mesh) {
  SurfaceMap const map = surfaces({{"color0", &theCapsuleBlue},
                                   {"metal", &theCapsuleBlue},
                                   {"color1", &theCapsuleGreen},
                                   {"color2", &theRedBrown}});
  start("capsule", map);
  OxCapsule capsule;
  capsule.setRadius(radius);
  // `length` is that of the axis alone, and the round caps add a radius at each end: length 2 with
  // radius 0.5 puts the endpoints at x = -1 and 1 and makes the body 3 long.
  OxVector const half(length / 2.0, 0.0, 0.0);
  OxLineSegment axis;
  axis.setEndpoint0(OxVector(0.0, 0.0, 0.0) - half);
  axis.setEndpoint1(OxVector(0.0, 0.0, 0.0) + half);
  capsule.setLineSegment(axis);
  capsule.setSurfaceProperty("metal");
  capsule.setSurfaces(map);
  // The stripes run around x, which is also the capsule's axis, so the three colours appear as
  // lengthwise bands.
  if (mesh)
    setMeshForm(capsule, axis.center(), 3);
  else
    m_manipulator.setShape(capsule);
  return finish();
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testSphereCanDeformOrDeformable(
    OxXmlBasicType<double> const& radius, bool const& canDeform, bool const& deformable,
    std::string const& label) {
  SurfaceMap const map = surfaces({{"red", &theRed}});
  start(label, map);
  OxSphere sphere = sphereAtOrigin(radius.value(), deformable, "red", map);
  // Set on the sphere before the link copies it: the flag travels with the copy.
  sphere.setCanDeform(canDeform);
  m_manipulator.setShape(sphere);
  return finish();
}

// Unit sphere with the deformable flag on; the separate setCanDeform flag isn't touched here.
OxIndividualManipulator const& OxTestManipulatorBuilder::testDeformableSphere() {
  SurfaceMap const map = surfaces({{"red", &theRed}});
  start("manipulator", map);
  m_manipulator.setShape(sphereAtOrigin(1.0, true, "red", map));
  return finish();
}

// A rigid metal sphere of radius 0.5, without the extra colours testSphere needs for its mesh
// form.
OxIndividualManipulator const& OxTestManipulatorBuilder::testManipulator8() {
  SurfaceMap const map = surfaces({{"metal", &theSphereMetal}});
  start("manipulator", map);
  m_manipulator.setShape(sphereAtOrigin(0.5, false, "metal", map));
  return finish();
}
